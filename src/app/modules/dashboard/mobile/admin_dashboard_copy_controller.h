// The business dashboard of the phone: the owner's dashboard with its period, header switches,
// access rule, reloads and current-only loads, whose figures come from the back end's ready
// metrics (the cards keep the reply's own titles) and, when those fail, from the period's raw
// records counted here. A first back press only warns; a second one within two seconds leaves.
#pragma once

#include "app/modules/dashboard/shared/controllers/business_dashboard_desktop_controller.h"
#include "app/modules/base/double_back_press.h"
#include "app/base/json/json_fwd.h"

#include <map>

struct AdminDashboardMetricsPayload;

class AdminDashboardCopyController : public BusinessDashboardDesktopController {
public:
    using BusinessDashboardDesktopController::BusinessDashboardDesktopController;

    // Today's date as the header shows it ("Sunday, December 20, 2026").
    fw::Rx<QString> headerDateText;

    // The period tree of each chart of the figures shown, by the chart card's name ("orders",
    // "products", "cash", "expense", "waste", "users", "repeat"): the back end's, or the one
    // built here from the records; empty for a chart that has none.
    const jsonio::Object& graphTree(const QString& name) const;
    // True when the route may be left.
    bool handleDoubleBackPress() { return m_backPress.press(); }

protected:
    void onReady() override;
    void onClose() override;
    QCoro::Task<ReadyFigures> fetchReadyFigures(QString businessId, dashboard::Range range, QString mode,
                                                fw::CancelToken token) override;
    bool toastsMissingBusiness() const override { return true; }
    // The phone's cards offer the period, so figures counted here carry the period trees too.
    bool wantsPeriodTrees() const override { return true; }
    void applyLocal(const dashboard::AggregationResult& result) override;

private:
    void applyMetrics(const AdminDashboardMetricsPayload& payload);

    DoubleBackPress m_backPress;
    std::map<QString, jsonio::Object> m_trees;
};
