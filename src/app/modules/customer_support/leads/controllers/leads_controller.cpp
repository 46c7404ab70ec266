/*
 * Loads partner requests a page at a time, keeps one of them open and moves its status on. The
 * listing calls back into fetch for its rows, while opening a row goes through handleViewDetail,
 * which shows the listed record first and the fetched one after it. A saved move reloads the rows
 * and then opens the same request again, so table and panel both show the new status. Views follow
 * the reactive fields; the open record itself is a plain member, so a change to it is announced
 * through detailRevision.
 */
#include "app/modules/customer_support/leads/controllers/leads_controller.h"

#include "app/base/json/json_read.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/navigation/system_admin_sidebar_menu_controller.h"
#include "app/core/session/session.h"
#include "app/modules/base/listing_reply.h"
#include "data/remote/v1/leads/lead_api.h"
#include "framework/async.h"
#include "framework/feedback.h"

#include <boost/json.hpp>

namespace leads_desk {

const QString kViewTask = QStringLiteral("SA_LEADS_VIEW");
const QString kManageTask = QStringLiteral("SA_LEADS_MANAGE");

} // namespace leads_desk

// The listing starts on tab "all", which is also the id of the first filter option, so the filter
// has a matching entry before anything is chosen.
LeadsController::LeadsController()
    : leads(this, [this](fw::ListingQuery q, fw::CancelToken t) { return fetch(std::move(q), std::move(t)); },
            {.pageSize = 10, .tab = QStringLiteral("all"), .tag = QStringLiteral("leads.load")})
{
    selectedNewStatus.setRequired(true, QStringLiteral("Please select a new status"));
}

void LeadsController::onReady()
{
    BaseController::onReady();
    systemAdminSidebarController()->selectedMenuId.set(QStringLiteral("LEADS"));
    fw::spawn(leads.reload(), QStringLiteral("leads.load"));
}

// The ids are what fetch sends as the status, the labels only what is read: choosing CONTACTED
// asks for "inprogress". An id must stay in lower case, as fetch lowers the tab before using it.
std::vector<LeadsController::FilterOption> LeadsController::statusFilterOptions()
{
    return {{QStringLiteral("all"), QStringLiteral("All statuses")},
            {QStringLiteral("new"), QStringLiteral("NEW")},
            {QStringLiteral("inprogress"), QStringLiteral("CONTACTED")},
            {QStringLiteral("completed"), QStringLiteral("COMPLETED")},
            {QStringLiteral("rejected"), QStringLiteral("REJECTED")}};
}

// Choosing the status already shown is ignored, so it causes no second load.
void LeadsController::setStatusFilter(const QString& id)
{
    if (id != leads.tab.value())
        leads.setTab(id);
}

void LeadsController::filterList(const QString& text)
{
    // The debouncer goes with the controller, so a pending search never outlives the screen.
    m_searchDebounce.run([this, text] { leads.setSearch(text); });
}

QCoro::Task<fw::ListingPage<PartnerRequest>> LeadsController::fetch(fw::ListingQuery query, fw::CancelToken token)
{
    // A refused user gets an empty page carrying an error, and no request is sent.
    fw::ListingPage<PartnerRequest> page;
    if (!PlatformRolePermissions::allowTaskOrRefuse(leads_desk::kViewTask)) {
        page.error = QStringLiteral("You do not have permission for this action.");
        co_return page;
    }
    jsonio::JsonMap filters;
    const QString status = query.tab.trimmed().toLower();
    // Both a blank tab and "all" leave the status key out, which asks for requests of every
    // status; " New " would be sent as "new".
    if (!status.isEmpty() && status != QLatin1String("all"))
        filters.get()["status"] = jsonio::toJsonString(status);
    // The listing counts pages from 0 and the request from 1, so the first page goes out as 1.
    auto request = LeadApi::list(token, filters, query.pageSize, query.page + 1, query.search);
    const auto reply = co_await std::move(request);
    // A failure is told in a toast and the rows shown stay; a cancelled request says nothing.
    if (reply.isFailure() && !token.isCancelled() && reply.error()->code() != QLatin1String("REQUEST_CANCELLED"))
        fw::toastError(reply.error()->userMessage());
    fw::ListingPage<PartnerRequest> read = listing_reply::pageOf<PartnerRequest>(reply, token);
    // The back end's page size is the desk's, when it is one the pager offers: a limit it does not
    // offer would be shown as 10 and asked for again, and a server that keeps answering with it
    // would be asked for ever.
    if (read.error.isEmpty() && !token.isCancelled() && reply.data() && reply.data()->pagination) {
        const int limit = reply.data()->pagination->limit;
        if (limit == 5 || limit == 10 || limit == 20 || limit == 50) // the pager's choices
            read.pageSize = limit;
    }
    co_return read;
}

// Replaces the open record and the moves offered for it together. The revision is raised last, so
// a panel redrawn by it finds both already in place; with no record the choices are empty.
void LeadsController::setSelected(std::optional<PartnerRequest> request)
{
    m_selected = std::move(request);
    std::vector<fw::FormField::Choice> next;
    if (m_selected)
        for (const QString& code : PartnerRequest::allowedNextStatuses(m_selected->status))
            next.push_back({code, PartnerRequest::statusLabel(code)});
    selectedNewStatus.setChoices(std::move(next), QStringLiteral("Invalid status transition"));
    detailRevision.set(detailRevision() + 1);
}

QCoro::Task<void> LeadsController::handleViewDetail(QString id)
{
    if (!PlatformRolePermissions::allowTaskOrRefuse(leads_desk::kViewTask))
        co_return;
    // The id is set before the fetch because it marks who owns the panel: the check after the wait
    // compares against it. The form is emptied too, so a status or note meant for the previous
    // request is not carried over.
    selectedRequestId.set(id);
    selectedNewStatus.text.set(QString());
    selectedNewStatus.clearError();
    statusNotes.text.set(QString());
    std::optional<PartnerRequest> fromList;
    for (const PartnerRequest& r : leads.rows.value())
        if (r.id == id)
            fromList = r;
    // The listed row fills the panel while the full record is fetched. If the fetch fails, this
    // record stays; if the id is not among the rows, the panel has no record until the reply.
    setSelected(fromList);
    isLoadingDetail.set(true);
    auto fetching = LeadApi::getById(id);
    const auto reply = co_await fw::guarded(lifeToken(), std::move(fetching));
    // Another request opened meanwhile owns the panel.
    if (selectedRequestId.value() != id)
        co_return;
    if (reply.isSuccess() && reply.data())
        setSelected(*reply.data());
    isLoadingDetail.set(false);
}

QCoro::Task<void> LeadsController::saveStatusChange()
{
    if (!m_selected || isUpdatingStatus.value())
        co_return;
    if (!PlatformRolePermissions::allowTaskOrRefuse(leads_desk::kManageTask))
        co_return;
    const QString next = selectedNewStatus.text.value().toLower();
    if (next.isEmpty()) {
        fw::toastError(QStringLiteral("Please select a new status"));
        co_return;
    }
    if (!PartnerRequest::allowedNextStatuses(m_selected->status).contains(next)) {
        fw::toastError(QStringLiteral("Invalid status transition"));
        co_return;
    }
    // Set before the first wait, so a second click during the save is turned away by the check at
    // the top.
    isUpdatingStatus.set(true);
    const User me = Session::getLoggedInUser();
    LeadStatusChange change;
    change.newStatus = next;
    change.notes = statusNotes.text.value().trimmed();
    change.changedBy = me.id;
    change.changedByName = me.name.isEmpty() ? me.id : me.name;
    // Copied now, since another request may replace m_selected while the update is under way.
    const QString id = m_selected->id;
    auto updating = LeadApi::updateStatus(id, change);
    const auto reply = co_await fw::guarded(lifeToken(), std::move(updating));
    // Cleared before the reply is looked at, so a failed save also frees the button. The chosen
    // status and the notes are kept then, ready for another try.
    isUpdatingStatus.set(false);
    if (reply.isFailure()) {
        fw::toastError(reply.error()->userMessage());
        co_return;
    }
    fw::toastSuccess(QStringLiteral("Status updated successfully"));
    selectedNewStatus.text.set(QString());
    statusNotes.text.set(QString());
    co_await fw::guarded(lifeToken(), leads.reload());
    co_await fw::guarded(lifeToken(), handleViewDetail(id));
}
