// The business dashboard of the phone: the owner's dashboard with its period, header switches,
// access rule, reloads and current-only loads, whose figures come from the back end's ready
// metrics (the cards keep the reply's own titles) and, when those fail, from the period's raw
// records counted here. A first back press only warns; a second one within two seconds leaves.
#pragma once

#include "app/modules/dashboard/shared/controllers/business_dashboard_desktop_controller.h"
#include "app/modules/dashboard/shared/services/double_back_press.h"
#include "app/base/json/json_fwd.h"

#include <map>

struct AdminDashboardMetricsPayload;

class AdminDashboardCopyController : public BusinessDashboardDesktopController {
public:
    using BusinessDashboardDesktopController::BusinessDashboardDesktopController;

    // Today's date as the header shows it ("Sunday, December 20, 2026").
    fw::Rx<QString> headerDateText;

    QCoro::Task<void> refreshDashboardGraphs() override;
    // The period tree of each chart of the last ready figures, by the chart card's name
    // ("orders", "products", "cash", "expense", "waste", "users", "repeat"); empty after figures
    // counted from the records, whose charts have no tree.
    const jsonio::Object& graphTree(const QString& name) const;
    // True when the route may be left.
    bool handleDoubleBackPress() { return m_backPress.press(); }

protected:
    void onReady() override;
    void onClose() override;

private:
    void applyMetrics(const AdminDashboardMetricsPayload& payload);

    dashboard::DoubleBackPress m_backPress;
    std::map<QString, jsonio::Object> m_trees;
};
