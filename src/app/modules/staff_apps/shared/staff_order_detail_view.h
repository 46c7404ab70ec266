// The kitchen's and the rider's order detail: "Order Details" with Back, the order in cards
// (status, information, customer, restaurant, items, payment, special instructions) and the
// steps its status allows in a bar at the bottom, drawn again while a step runs.
#pragma once

#include "app/modules/staff_apps/shared/staff_order_detail_base.h"

#include <QtCore/QString>
#include <QtGui/QColor>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

// What the bar at the bottom offers now: the steps the order's status allows, side by side, each
// turning while a step runs; or, when none is left, a line saying where the order stands.
struct StaffActionBar {
    struct Step {
        QString name;
        QString label;
        QColor colour;
        std::function<void()> tap;
    };
    std::vector<Step> steps;
    QString finalName; // with no step: the line's object name and text
    QString finalText;
};
// Read again each time the bar is drawn (a step starts or ends).
using StaffActions = std::function<StaffActionBar()>;

// One role's steps of an order. A step is named `role` + its word and runs as "<role> <word in
// lower case>".
struct StaffSteps {
    QString role;
    // While the order waits for the role: "Reject" (red) and the acceptance (the primary colour).
    bool waiting = false;
    std::function<QCoro::Task<void>()> reject;
    QString acceptWord;
    QString acceptLabel;
    std::function<QCoro::Task<void>()> accept;
    // While the order is the role's to finish: the finishing step.
    bool finishing = false;
    QString finishWord;
    QString finishLabel;
    QColor finishColour;
    std::function<QCoro::Task<void>()> finish;
    // With neither: the line saying where the order stands.
    QString finalName;
    QString finalText;
};
StaffActionBar staffStepBar(const StaffSteps& steps);

// The rider's ways to the two stops: the quick actions card (when `showQuickActions` answers
// true) with "Pickup Location" and "Delivery Location", and the address row's map button.
struct StaffPlaces {
    std::function<bool()> showQuickActions;
    std::function<void()> toRestaurant;
    std::function<void()> toCustomer;
    // The customer's only number (none: that number is dialled as shown).
    std::function<void()> callCustomer;
};

// `riderForm`: the rider's cards (an alternate phone row, the rider's divider).
QWidget* staffOrderDetailPage(std::shared_ptr<StaffOrderDetailBase> controller, bool riderForm, StaffActions actions,
                              QWidget* parent = nullptr, StaffPlaces places = {});
