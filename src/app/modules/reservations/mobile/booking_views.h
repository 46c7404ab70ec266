// The customer's booking screens: a reservable product's detail, the booking form and the review.
// The same views stand in the till's pop-ups.
#pragma once

#include "framework/page_fwd.h"

#include <functional>
#include <memory>

class ReservationConfirmationMobController;
class ReservationDetailMobController;
class ReservationFormMobController;

namespace booking_views {
QWidget* detailView(std::shared_ptr<ReservationDetailMobController> controller, std::function<void()> onBack,
                    QWidget* parent = nullptr);
QWidget* formView(std::shared_ptr<ReservationFormMobController> controller, std::function<void()> onBack,
                  QWidget* parent = nullptr);
QWidget* confirmationView(std::shared_ptr<ReservationConfirmationMobController> controller, std::function<void()> onBack,
                          QWidget* parent = nullptr);

QWidget* detailPage(const fw::RouteContext& ctx);
QWidget* formPage(const fw::RouteContext& ctx);
QWidget* confirmationPage(const fw::RouteContext& ctx);
} // namespace booking_views
