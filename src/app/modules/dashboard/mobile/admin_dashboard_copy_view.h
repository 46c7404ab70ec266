// The phone's business dashboard: the header card (business, greeting, date, the alerts control
// while the order tone is locked, period chips, the two switches), the business-day banner with
// its actions, the low-stock card, five figure cards two to a row and seven chart cards stacked.
// It shows the controller's values and hands taps to it; the page is built again when what it
// reads changes.
//
// Object names: "AdminDashboardCopyView", "mobDashboardHeader", "mobDashboardEnableAlertsButton",
// "mobDashboardChip_<key>", "mobDashboardStoreOpen", "mobDashboardCopyOrders", cards
// "mob_tc_<name>_<revision>", charts "mob_gc_<name>_<revision>", the empty panels
// "mobTopCardsEmpty" and "mobGraphsEmpty".
#pragma once

#include <QtCore/QString>
#include <QtCore/QTime>

#include <memory>

class QWidget;
class AdminDashboardCopyController;

namespace mob_dashboard {

// "Good Morning" before noon, "Good After noon" until 18:00, then "Good Evening".
QString greetingFor(const QTime& time);
// The header's one letter: the business name's first, else the user's, else "B".
QString avatarLetter(const QString& businessName, const QString& userName);

// The page's body; the role shell around it (roleDashboardMobShell) gives its top bar, drawer and
// back press.
QWidget* adminDashboardCopyView(std::shared_ptr<AdminDashboardCopyController> controller);

} // namespace mob_dashboard
