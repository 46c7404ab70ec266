// The second brand's address screens: its address list (the shared list, whose add and edit open
// its customer form route) and three pages that stand for its forms and its address selection.
// They are opened by their paths alone.
#pragma once

#include "app/modules/base/base_controller.h"
#include "framework/page_fwd.h"

#include <QtWidgets/QWidget>

#include <memory>

// The three stand-in pages hold nothing of their own: the base controller's hooks and back.
class SelectShippingAddressDolvaneController final : public BaseController {};
class CreateUpdateShippingAddressForBusinessDolvaneController final : public BaseController {};
class CreateUpdateShippingAddressForCustomerDolvaneController final : public BaseController {};

namespace dolvane_address_views {
// The address list, on the shared list's page.
QWidget* managePage(const fw::RouteContext& ctx);
// A page with the route's title, its back control and nothing else.
QWidget* selectShippingAddressPage(const fw::RouteContext& ctx);
QWidget* businessFormPage(const fw::RouteContext& ctx);
QWidget* customerFormPage(const fw::RouteContext& ctx);
} // namespace dolvane_address_views
