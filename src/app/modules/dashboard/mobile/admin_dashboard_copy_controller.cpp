/*
 * Feeds the owner's dashboard on the phone. fetchReadyFigures asks the back end for its metrics
 * and wraps the reply in a closure. Running that closure calls applyMetrics, while figures counted
 * from records come in through applyLocal. Both paths refill m_trees, which graphTree reads for
 * the chart cards, before the base class takes the figures, so charts and trees come from the same
 * source.
 */
#include "app/modules/dashboard/mobile/admin_dashboard_copy_controller.h"
#include "app/core/utils/business_date_time.h"

#include "app/core/session/session_view.h"
#include "app/core/ui/ui_interaction.h"
#include "app/core/utils/app_utils.h"
#include "app/modules/dashboard/mobile/admin_dashboard_metrics.h"
#include "app/modules/dashboard/shared/services/dashboard_aggregation.h"
#include "data/remote/v1/dashboards/dashboard_apis.h"
#include "framework/clock.h"
#include "framework/feedback.h"

void AdminDashboardCopyController::onReady()
{
    headerDateText.set(AppUtils::formatDateWithLocale(BusinessDateTime::now()));
    BusinessDashboardDesktopController::onReady();
}

void AdminDashboardCopyController::onClose()
{
    m_backPress.cancel();
    BusinessDashboardDesktopController::onClose();
}

auto AdminDashboardCopyController::fetchReadyFigures(QString businessId, dashboard::Range range, QString mode,
                                                     fw::CancelToken token) -> QCoro::Task<ReadyFigures>
{
    // The end of the range is passed before its start, both in UTC.
    auto request = AdminDashboardApi::fetchMetrics(businessId, range.to.toUTC(), mode, range.from.toUTC(), std::move(token));
    auto reply = co_await std::move(request);
    ReadyFigures out;
    if (reply.isSuccess() && reply.data()) {
        auto payload = std::make_shared<AdminDashboardMetricsPayload>(std::move(*reply.data()));
        // Nothing shown changes yet: the closure keeps the payload alive, and the figures move
        // only when apply is run.
        out.apply = [this, payload] { applyMetrics(*payload); };
    } else {
        // A success without data counts as a failure too, with the unknown error where the reply
        // names none.
        out.failure = std::make_shared<remote::ApiError>(reply.error().value_or(remote::ApiError::unknown()));
    }
    co_return out;
}

void AdminDashboardCopyController::applyLocal(const dashboard::AggregationResult& result)
{
    // The records' own trees replace the back end's: each card's period follows what it draws.
    m_trees.clear();
    for (const auto& [name, tree] : result.periodTrees)
        m_trees[name] = tree;
    BusinessDashboardDesktopController::applyLocal(result);
}

const jsonio::Object& AdminDashboardCopyController::graphTree(const QString& name) const
{
    // Shared empty object, so an unknown name gets a valid reference and adds nothing to the map.
    // A reference to a stored tree lasts only until the next m_trees.clear().
    static const jsonio::Object none;
    const auto it = m_trees.find(name);
    return it == m_trees.end() ? none : it->second;
}

void AdminDashboardCopyController::applyMetrics(const AdminDashboardMetricsPayload& payload)
{
    // The sections as the back end sent them, for the cards' period choice.
    m_trees.clear();
    const std::pair<const char*, const char*> sections[] = {
        {"orders", "salesSource"}, {"products", "topProducts"}, {"cash", "cashNonCash"}, {"expense", "expense"},
        {"waste", "waste"},        {"users", "newUsers"},       {"repeat", "newRepeat"}};
    // A section that is missing or not an object gets no entry, so graphTree gives the empty
    // object for it.
    for (const auto& [name, key] : sections)
        if (const auto* section = payload.graphs.if_contains(key); section && section->is_object())
            m_trees[QString::fromLatin1(name)] = section->get_object();
    // Shown as a local count's figures are, without this screen's own step (which would put the
    // records' trees in place of the sections just kept).
    BusinessDashboardDesktopController::applyLocal(dashboard::figuresFromMetrics(payload));
}
