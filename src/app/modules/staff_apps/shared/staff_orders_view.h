// The kitchen's and the rider's order list: "My Orders" with Refresh, a search, three tabs and
// one card per order; the chip of a card follows the tab it is shown in.
#pragma once

#include "app/modules/staff_apps/shared/staff_orders_list_base.h"

#include <QtCore/QMargins>
#include <QtGui/QColor>

#include <array>
#include <functional>
#include <memory>

class QWidget;

struct StaffOrdersLook {
    QString names;                // prefix of the parts' object names
    std::array<QString, 3> tabs;  // the three tab labels
    std::array<QString, 3> chips; // the chip of each tab ("Completed"/"Rejected" decided per order in the kitchen's third)
    bool kitchenHistoryChips = false;
    bool showPhone = false; // the rider's cards show the receiver's phone
    std::array<QColor, 3> chipColours;
    QMargins margins; // around the whole page (a phone page no shell frames)
    // The loading skeleton opens with a search bar's and three tabs' placeholders (the rider's).
    bool skeletonSearchAndTabs = false;
};

QWidget* staffOrdersPage(std::shared_ptr<StaffOrdersListBase> controller, StaffOrdersLook look, QWidget* parent = nullptr);
