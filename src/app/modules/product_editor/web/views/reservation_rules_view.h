// The reservation rules editor (date, capacity, hours, prices, booking limits) and the time-deal
// schedule editor (date range, weekdays, each day's window), shown in the product form.
#pragma once

#include "framework/controller_view.h"
#include <QtWidgets/QWidget>

#include <memory>

class ReservationRulesController;
class TimeDealScheduleController;

namespace fw {
class Navigator;
}

class ReservationRulesView : public fw::ControllerView<ReservationRulesController> {
public:
    ReservationRulesView(std::shared_ptr<ReservationRulesController> controller, fw::Navigator* navigator,
                         QWidget* parent = nullptr);
    ~ReservationRulesView() override;
};

class TimeDealScheduleView : public fw::ControllerView<TimeDealScheduleController> {
public:
    TimeDealScheduleView(std::shared_ptr<TimeDealScheduleController> controller, fw::Navigator* navigator,
                         QWidget* parent = nullptr);
    ~TimeDealScheduleView() override;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
