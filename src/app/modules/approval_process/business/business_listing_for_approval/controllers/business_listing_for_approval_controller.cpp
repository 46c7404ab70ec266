/*
 * Shows organisations as one row per head office, sorted into tabs, and lets the operator approve,
 * open, create, delete or restore them. A load builds its businesses, groups and tab rows in
 * locals and puts them into the members at the end; switching tabs and searching then work on
 * those stored rows without another request. The row's businessId links the parts: it is the head
 * office's ID, and it leads to the full record and to the members of its group that wait for
 * approval. Actions that change data on the server finish by running the load again. Waits in the
 * actions go through the controller's life token, while the load relies on a ticket that tells
 * whether it is still the current one.
 */
#include "app/modules/approval_process/business/business_listing_for_approval/controllers/business_listing_for_approval_controller.h"

#include "app/core/constants/routes.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/session/session.h"
#include "app/core/utils/business_deletion_utility.h"
#include "app/core/utils/status_utils.h"
#include "app/modules/approval_process/business/business_deletion/controllers/business_deletion_dialogs.h"
#include "app/modules/approval_process/business/business_orga_group_utils.h"
#include "app/modules/approval_process/models/backup_step.h"
#include "app/modules/approval_process/models/client_pages.h"
#include "app/modules/approval_process/models/listed_businesses.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/manage_business/manage_business_feature.h"
#include "data/remote/v1/business/business_api.h"
#include "data/remote/v1/business/business_approval_api.h"
#include "data/remote/v1/deletions/business_deletion_api.h"
#include "data/remote/v1/users/users_api.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/navigator.h"
#include "framework/route_context.h"


#include <algorithm>

namespace business_approvals {

// Describes a whole group through one member, the head office. An empty ownerPhone, which is what
// the load passes when no user lookup gave a number, falls back to that member's own phone.
ViewBusiness rowOf(const Business& representative, const QString& ownerPhone, int64_t total, int64_t pending)
{
    ViewBusiness row;
    row.businessId = representative.id;
    row.imageUrl = representative.imageUrl;
    row.name = representative.name;
    row.address = representative.addressInfo.address;
    row.cityName = representative.addressInfo.cityName;
    row.phoneNo = representative.phoneNo;
    row.ownerPhoneNo = ownerPhone.isEmpty() ? representative.phoneNo : ownerPhone;
    row.totalBranches = total;
    row.pendingApproval = pending;
    return row;
}

} // namespace business_approvals

namespace {

// Wraps the dialogs as the callable that a backup step uses to ask for the password. The lambda
// owns a share of the dialogs, so they live as long as the callable does, even if the controller
// lets go of its own share.
approval::PasswordAsk askingThrough(std::shared_ptr<BusinessDeletionDialogs> deletion)
{
    return [deletion = std::move(deletion)](QString title, QString message, QString setting) {
        return deletion->askPassword(std::move(title), std::move(message), std::move(setting));
    };
}

} // namespace

// Each of the three collaborators may be null, and the methods check for it: without dialogs
// approval does nothing, without a create flow canCreateBusiness() is false, and without deletion
// dialogs the deleted businesses are not loaded and the delete and restore actions return at once.
BusinessListingForApprovalController::BusinessListingForApprovalController(std::shared_ptr<ControllerDialogs> dialogs,
                                                                           std::shared_ptr<BusinessCreateFlow> createFlow,
                                                                           std::shared_ptr<BusinessDeletionDialogs> deletion)
    : m_dialogs(std::move(dialogs)),
      m_createFlow(std::move(createFlow)),
      m_deletion(std::move(deletion)),
      m_tabs{{kAll, QStringLiteral("All")},
             {kActive, QStringLiteral("Active")},
             {kInactive, QStringLiteral("inActive")},
             {kPending, QStringLiteral("Pending For Approval")},
             {kDeleted, QStringLiteral("Restore Data")}}
{
}

// Leaves out the deleted tab and keeps the order of m_tabs. The rows of that tab are still stored
// in m_tabRows under kDeleted and shown when that key is selected.
std::vector<RoleManagementTabData> BusinessListingForApprovalController::visibleBusinessFilterTabs() const
{
    std::vector<RoleManagementTabData> tabs;
    for (const RoleManagementTabData& tab : m_tabs)
        if (tab.key != kDeleted)
            tabs.push_back(tab);
    return tabs;
}

// Starts the first load without waiting for it, so the screen is ready before any rows exist.
void BusinessListingForApprovalController::onReady()
{
    BaseController::onReady();
    fw::spawn(fetchDataFromServer(), QStringLiteral("businessApprovals.load"));
}

// Gives "Active (3)" for three rows and plain "Active" for none. A tab without an entry, as before
// the first load, counts as empty.
QString BusinessListingForApprovalController::tabLabel(const RoleManagementTabData& tab) const
{
    // The tab's rows before any search.
    const auto it = m_tabRows.find(tab.key);
    const auto count = it == m_tabRows.end() ? size_t(0) : it->second.size();
    return count == 0 ? tab.label : QStringLiteral("%1 (%2)").arg(tab.label).arg(count);
}

// Loads the businesses, the owners' phones and the deleted businesses one after the other, then
// replaces the stored data in one go. After every wait it checks that it may go on before it
// touches a member; keep that order when adding a request, because a newer load may have started
// meanwhile.
QCoro::Task<void> BusinessListingForApprovalController::fetchDataFromServer()
{
    const fw::RequestGuard::Ticket ticket = m_listGuard.next();
    auto listing = approval::listedBusinesses(ticket, isLoading);
    const std::optional<QList<Business>> listed = co_await std::move(listing);
    // No list means nothing to publish: the rows of the previous load stay on screen.
    if (!listed)
        co_return;

    std::vector<Business> businesses;
    // Maps an ID to its position in businesses. Records arriving as A, B, A give two entries, the
    // second A at position 0 and B at 1. Positions stay right because the vector is only appended
    // to or overwritten in place.
    QHash<QString, size_t> byId;
    for (const Business& business : *listed) {
        if (business.id.isEmpty()) {
            qCDebug(lcBusiness).noquote() << "Skipped business (no ID): name=" + business.name; // no phone numbers in logs
            continue;
        }
        const auto known = byId.constFind(business.id);
        if (known != byId.constEnd()) {
            businesses[*known] = business; // the later record, at the first one's place
            continue;
        }
        byId.insert(business.id, businesses.size());
        businesses.push_back(business);
    }
    const BusinessOrgaGroupUtils::Groups groups = BusinessOrgaGroupUtils::groupBusinesses(businesses);

    // The owner's phone per organisation: its first super administrator's, else the head office's.
    QHash<QString, QString> ownerPhones;
    // Trimmed organisation codes without blanks or repeats, so that no organisation's users are
    // asked for twice.
    QStringList codes;
    for (const auto& [key, group] : groups)
        if (const auto head = BusinessOrgaGroupUtils::headOfficeInGroup(group)) {
            const QString code = head->orgaCode.trimmed();
            if (!code.isEmpty() && !codes.contains(code))
                codes.append(code);
        }
    for (const QString& code : codes) {
        auto lookup = UsersApi::listOrgUsersByOrga(code);
        const auto users = co_await std::move(lookup);
        if (!ticket.isCurrent())
            co_return;
        // A failed lookup costs only the owner's phone: rowOf() then shows the head office's
        // number, and the other organisations are still looked up.
        if (!users.isSuccess())
            continue;
        // Takes the first user in the reply's order whose phone is not blank, then stops. If none
        // has one, the code gets no entry and the head office's number is used.
        for (const User& user : users.data().value_or(std::vector<User>{}))
            if (!user.phoneNo.trimmed().isEmpty()) {
                ownerPhones.insert(code, user.phoneNo.trimmed());
                break;
            }
    }

    // The four live tabs get an entry even when no row falls into them. The deleted tab gets one
    // further down, and only when there are deletion dialogs.
    std::map<QString, std::vector<ViewBusiness>> rows{{kAll, {}}, {kActive, {}}, {kInactive, {}}, {kPending, {}}};
    // Head office ID to the IDs in its group that wait for approval, which
    // handleApproveSelectedClick() needs to turn a ticked row into the businesses to approve.
    QHash<QString, QStringList> waitingOf;
    for (const auto& [key, group] : groups) {
        const auto head = BusinessOrgaGroupUtils::headOfficeInGroup(group);
        if (!head)
            continue; // branches whose head office is not listed
        // Counts the head office and its branches alike. A group of one approved head office and
        // two pending branches gives a total of 3 and 2 pending.
        const auto pending =
            int64_t(std::count_if(group.begin(), group.end(), [](const Business& b) { return BusinessOrgaGroupUtils::isPendingApproval(b); }));
        QStringList waiting;
        for (const Business& member : group)
            if (BusinessOrgaGroupUtils::isPendingApproval(member) && !waiting.contains(member.id))
                waiting.append(member.id);
        waitingOf.insert(head->id, waiting);
        const ViewBusiness row = business_approvals::rowOf(*head, ownerPhones.value(head->orgaCode.trimmed()), int64_t(group.size()), pending);
        rows[kAll].push_back(row);
        // The head office's status alone decides between active and inactive; any other status
        // leaves the row out of both, though it still stands under all.
        if (head->status == QLatin1String("01"))
            rows[kActive].push_back(row);
        else if (head->status == QLatin1String("02"))
            rows[kInactive].push_back(row);
        // Independent of the status test above, so one organisation can stand in two of these
        // tabs: an active head office with a pending branch is listed as active and as pending.
        if (pending > 0)
            rows[kPending].push_back(row);
    }
    QHash<QString, Business> deletedById;
    if (m_deletion) {
        auto deleted = fetchDeletedBusinesses();
        DeletedBusinesses backups = co_await std::move(deleted);
        if (!ticket.isCurrent())
            co_return;
        rows[kDeleted] = std::move(backups.rows);
        deletedById = std::move(backups.records);
    }
    // No wait follows from here on, so the members change together. m_businessById holds positions
    // in m_businesses, so the two must be replaced as a pair; a new list with old positions would
    // open the wrong business.
    m_deletedBusinessById = std::move(deletedById);
    m_businesses = std::move(businesses);
    m_businessById = std::move(byId);
    m_membersOf = std::move(waitingOf);
    m_tabRows = std::move(rows);
    // Selects the current tab again to show the new rows, which also clears the search and returns
    // to the first page.
    onBusinessTabClicked(selectedTab.value());
    // Cleared last, once the new rows are in place. A load that stopped early does not get here
    // and leaves the flag alone.
    isLoading.set(false);
}

// Switches the tab, or refreshes it when key is already selected. The selection is settled first
// because those tests compare key with the tab being left; setting selectedTab earlier would make
// each click look like a refresh.
void BusinessListingForApprovalController::onBusinessTabClicked(const QString& key)
{
    if (key == kPending) {
        // Switching to the pending tab starts with an empty selection; a reload on it keeps it.
        if (selectedTab.value() != kPending || !isSelectionMode.value())
            selectedBusinessIds.set({});
        isSelectionMode.set(true);
    } else if (selectedTab.value() != key) {
        // Ticks do not carry over to a different tab, where approving can mean something else. A
        // refresh of the same tab leaves them as they are.
        exitSelectionMode();
    }
    selectedTab.set(key);
    searchText.set(QString());
    showRows();
}

// Narrows the rows of the current tab by name. The ticks are not touched, so a ticked row that the
// search hides stays selected.
void BusinessListingForApprovalController::filterList(const QString& query)
{
    searchText.set(query);
    showRows();
}

// Filters the stored rows of the selected tab into businessList. It goes back to page 0 first,
// since a shorter list may not have the page that was open. A tab without stored rows shows an
// empty list.
void BusinessListingForApprovalController::showRows()
{
    const auto it = m_tabRows.find(selectedTab.value());
    std::vector<ViewBusiness> shown;
    if (it != m_tabRows.end())
        for (const ViewBusiness& row : it->second)
            if (matchesSearchQuery(searchText.value(), row.name))
                shown.push_back(row);
    page.set(0);
    businessList.set(std::move(shown));
}

void BusinessListingForApprovalController::enterSelectionMode()
{
    m_ticks.enter();
}

void BusinessListingForApprovalController::exitSelectionMode()
{
    m_ticks.exit();
}

// Ticks the whole filtered list in businessList, not just what shownRows() returns.
void BusinessListingForApprovalController::selectAllVisible()
{
    std::vector<QString> ids;
    for (const ViewBusiness& row : businessList.value())
        ids.push_back(row.businessId);
    m_ticks.tickAll(ids);
}

void BusinessListingForApprovalController::clearSelection()
{
    m_ticks.clear();
}

// Toggles a row by its position in shownRows(). It does nothing outside selection mode, for a
// position out of range, or for an ID that is not among the loaded live businesses.
void BusinessListingForApprovalController::handleTapOnRow(int shownIndex)
{
    const std::vector<ViewBusiness> rows = shownRows();
    if (isSelectionMode.value() && shownIndex >= 0 && size_t(shownIndex) < rows.size() && m_businessById.contains(rows[size_t(shownIndex)].businessId))
        m_ticks.toggle(rows[size_t(shownIndex)].businessId);
}

// Works outside selection mode too, unlike a tap. It does not check that the business is loaded;
// approval drops unknown IDs later.
void BusinessListingForApprovalController::handleLongPressOnRow(int shownIndex)
{
    const std::vector<ViewBusiness> rows = shownRows();
    if (shownIndex >= 0 && size_t(shownIndex) < rows.size())
        m_ticks.tickAll({rows[size_t(shownIndex)].businessId});
}

// Confirms, turns the ticked rows into business IDs, and approves them in one request. On failure
// it returns before the selection is cleared; on success the operator acknowledges the message
// first, then the selection ends and the list is loaded again.
QCoro::Task<void> BusinessListingForApprovalController::handleApproveSelectedClick()
{
    if (!m_dialogs)
        co_return;
    if (!isSelectionMode.value() || selectedBusinessIds.value().isEmpty())
        co_return;
    auto asking = m_dialogs->confirm(TranslationKeys::textConfirmation(), QStringLiteral("Approve all selected businesses?"),
                                     QStringLiteral("Yes, Approve"));
    const bool confirmed = co_await fw::guarded(lifeToken(), std::move(asking));
    if (!confirmed)
        co_return;
    // On the inactive tab the request activates the head offices themselves; on other tabs it
    // approves the waiting members behind each row.
    const bool activate = selectedTab.value() == kInactive;
    QStringList ids;
    for (const QString& id : selectedBusinessIds.value()) {
        // A tick may refer to a business that the latest load no longer returned. If that drops
        // all of them, the error below is shown and no request is sent.
        if (!m_businessById.contains(id))
            continue;
        const QStringList waiting = m_membersOf.value(id);
        // The condition reads as (activate or nothing waiting). With H1 waiting on B1 and B2, and
        // H2 on nothing, ticking both sends B1, B2 and H2; on the inactive tab it sends H1 and H2.
        for (const QString& member : activate || waiting.isEmpty() ? QStringList{id} : waiting)
            if (!ids.contains(member))
                ids.append(member);
    }
    if (ids.isEmpty()) {
        fw::toastError(QStringLiteral("No valid businesses to approve"));
        co_return;
    }
    ids.sort(); // one request names them in a stable order
    fw::showLoader();
    auto approving = BusinessApprovalApi::approveBusinesses(ids, activate);
    const remote::ApiResult<bool> reply = co_await fw::guarded(lifeToken(), std::move(approving));
    fw::hideLoader();
    if (reply.isFailure()) {
        const QString message = reply.error()->userMessage();
        fw::toastError(message.isEmpty() ? QStringLiteral("Error approving businesses") : message);
        co_return; // the selection stays for another try
    }
    auto telling = m_dialogs->success(QString(), QStringLiteral("Selected businesses have been approved successfully"),
                                      TranslationKeys::textContinue());
    co_await fw::guarded(lifeToken(), std::move(telling));
    exitSelectionMode();
    co_await fw::guarded(lifeToken(), fetchDataFromServer());
}

// Collects the loaded businesses that share the group key of the given one. If none match, the
// result holds the given business alone, so it goes to sorting with at least one entry.
std::vector<Business> BusinessListingForApprovalController::getRelatedBusinesses(const Business& business) const
{
    const QString key = BusinessOrgaGroupUtils::groupKey(business);
    std::vector<Business> group;
    for (const Business& b : m_businesses)
        if (!b.id.isEmpty() && BusinessOrgaGroupUtils::groupKey(b) == key)
            group.push_back(b);
    if (group.empty())
        group.push_back(business);
    return BusinessOrgaGroupUtils::sortRelatedBusinesses(std::move(group));
}

// Opens the details of a live business together with its group. An unknown ID or a missing
// navigator ends it silently.
QCoro::Task<void> BusinessListingForApprovalController::handleFullDetailsClick(QString businessId)
{
    const auto at = m_businessById.find(businessId);
    fw::Navigator* navigator = fw::Navigator::root();
    if (at == m_businessById.end() || !navigator)
        co_return;
    // A copy, so the page's arguments do not depend on m_businesses, which a load may replace
    // while the page is open.
    const Business business = m_businesses[*at];
    fw::ArgMap arguments{{QStringLiteral("business"), business}, {QStringLiteral("relatedBusinesses"), getRelatedBusinesses(business)}};
    fw::RouteResult opening = navigator->toNamed(Routes::BUSINESS_DETAIL_STATISTICS, std::move(arguments));
    co_await fw::guarded(lifeToken(), std::move(opening));
}

// Reads the role from the session at each call, so the answer follows the user signed in at that
// moment.
bool BusinessListingForApprovalController::canCreateBusiness() const
{
    return m_createFlow && BusinessEditPolicy::isSystemAdmin(Session::getLoggedInUser().role);
}

// Checks the permission itself rather than trusting that the button was hidden. The list is loaded
// again only if the flow reports that a business was created.
QCoro::Task<void> BusinessListingForApprovalController::createNewBusiness()
{
    if (!canCreateBusiness()) {
        fw::toastError(QStringLiteral("Only system admin can create businesses."));
        co_return;
    }
    // The flow outlives this screen if the form replaces it; it is held here for the call.
    const std::shared_ptr<BusinessCreateFlow> flow = m_createFlow;
    auto creating = flow->startCreateAndNavigate(Routes::SYSTEM_ADMIN_BUSINESS_ONBOARDING_WEB, true);
    const bool created = co_await fw::guarded(lifeToken(), std::move(creating));
    if (created)
        co_await fw::guarded(lifeToken(), fetchDataFromServer());
}

// Fetches the backups and returns them as rows plus full records by ID. It uses no member of the
// controller, so the load can check its ticket after this wait before it touches anything.
QCoro::Task<BusinessListingForApprovalController::DeletedBusinesses> BusinessListingForApprovalController::fetchDeletedBusinesses()
{
    auto listing = BusinessDeletionApi::listBackups();
    const remote::ApiResult<QList<BusinessBackupEntry>> reply = co_await std::move(listing);
    DeletedBusinesses deleted;
    std::vector<ViewBusiness>& rows = deleted.rows;
    if (reply.isFailure()) {
        // The live businesses are shown all the same; the deleted tab says it could not load.
        qCDebug(lcBusiness).noquote() << "Error fetching deleted businesses: " + reply.error()->code();
        co_return deleted;
    }
    for (const BusinessBackupEntry& entry : reply.data().value_or(QList<BusinessBackupEntry>{})) {
        // Without an ID the entry could be neither opened nor restored, as both go by businessId.
        if (entry.businessId.isEmpty())
            continue;
        ViewBusiness row;
        row.businessId = entry.businessId;
        row.imageUrl = entry.imageUrl;
        row.name = entry.name;
        row.phoneNo = entry.phoneNo;
        // Each backup entry is one business on its own, not a group, hence a total of 1. Address,
        // city and owner's phone are left at their defaults.
        row.totalBranches = 1;
        rows.push_back(row);
        deleted.records.insert(entry.businessId, entry.business);
    }
    co_return deleted;
}

// Looks in the deleted records, not in m_businessById, which holds the live ones. It therefore
// works on the deleted tab only.
QCoro::Task<void> BusinessListingForApprovalController::handleBackupBusinessDetailsClick(QString businessId)
{
    if (!isDeletedTab())
        co_return;
    const auto at = m_deletedBusinessById.constFind(businessId);
    if (at == m_deletedBusinessById.constEnd()) {
        fw::toastError(QStringLiteral("Backup data not found"));
        co_return;
    }
    fw::Navigator* navigator = fw::Navigator::root();
    if (!navigator)
        co_return;
    // A deleted business has no organisation left to switch to: the page shows it alone.
    fw::ArgMap arguments{{QStringLiteral("business"), *at}};
    fw::RouteResult opening = navigator->toNamed(Routes::BUSINESS_DETAIL_STATISTICS, std::move(arguments));
    co_await fw::guarded(lifeToken(), std::move(opening));
}

// Returns a copy of the row at a shown position, or nothing if the position is out of range. The
// copy matters to the callers: they wait for a password, and a reload in that time could put
// another business at the same position.
std::optional<ViewBusiness> BusinessListingForApprovalController::shownRow(int shownIndex) const
{
    const std::vector<ViewBusiness> rows = shownRows();
    if (shownIndex < 0 || size_t(shownIndex) >= rows.size())
        return std::nullopt;
    return rows[size_t(shownIndex)];
}

// Deletes the live business of a row after asking for the password; closing the question without
// one cancels. On the deleted tab it does nothing, as rows there are handled by the restore and
// permanent delete actions.
QCoro::Task<void> BusinessListingForApprovalController::handleDeleteClick(int shownIndex)
{
    const std::optional<ViewBusiness> row = shownRow(shownIndex);
    if (!row || !m_deletion || isDeletedTab())
        co_return;
    // Held in the coroutine, so the dialogs survive the waits below even if the controller drops
    // its share.
    const std::shared_ptr<BusinessDeletionDialogs> deletion = m_deletion;
    // The question names the business, so the password is never given for the wrong row.
    auto asking = deletion->askPassword(QStringLiteral("Delete Business"),
                                        QStringLiteral("Enter password to delete this business") + QLatin1Char('\n') + row->name,
                                        QStringLiteral("businessDeletePassword"));
    const std::optional<QString> password = co_await fw::guarded(lifeToken(), std::move(asking));
    if (!password)
        co_return;
    auto deleting = deletion->deleteWithProgress(row->businessId, row->name, *password);
    co_await fw::guarded(lifeToken(), std::move(deleting));
    // Runs whatever came of the deletion, since its result is not read here; the fresh list shows
    // what the server now holds.
    co_await fw::guarded(lifeToken(), fetchDataFromServer());
}

// Restores a deleted business from its backup. The texts and the work are handed to
// runBackupStep() as a step and a callable; the success message and the reload follow only when it
// returns true.
QCoro::Task<void> BusinessListingForApprovalController::handleRestoreClick(int shownIndex)
{
    const std::optional<ViewBusiness> row = shownRow(shownIndex);
    if (!row || !m_deletion || !isDeletedTab())
        co_return;
    const approval::BackupStep step{QStringLiteral("Restore Business"), QStringLiteral("Enter password to restore this business"),
                                    QStringLiteral("businessRestorePassword"), QStringLiteral("Business restored successfully"),
                                    QStringLiteral("Failed to restore business")};
    // Captures the ID by value, so the work does not depend on row. The password comes in as an
    // argument when the callable is run, and progress lines go to the debug log.
    approval::BackupRun run = [businessId = row->businessId](QString password) {
        return BusinessDeletionUtility::restoreBusinessData(businessId, std::move(password),
                                                            [](const QString& line) { qCDebug(lcBusiness).noquote() << line; });
    };
    auto stepping = approval::runBackupStep(lifeToken(), step, askingThrough(m_deletion), std::move(run));
    if (!co_await std::move(stepping))
        co_return;
    fw::toastSuccess(step.told);
    co_await fw::guarded(lifeToken(), fetchDataFromServer());
}

// Removes the backup itself, by the same path as handleRestoreClick() but with its own texts and
// password setting, and without a progress callback. The reload afterwards brings the deleted tab
// and its records up to date.
QCoro::Task<void> BusinessListingForApprovalController::handlePermanentlyDeleteClick(int shownIndex)
{
    const std::optional<ViewBusiness> row = shownRow(shownIndex);
    if (!row || !m_deletion || !isDeletedTab())
        co_return;
    const approval::BackupStep step{
        QStringLiteral("Permanently Delete"), QStringLiteral("Enter password to permanently delete this business from backup"),
        QStringLiteral("businessPermanentDeletePassword"), QStringLiteral("Business permanently deleted from backup"),
        QStringLiteral("Error deleting backup")};
    approval::BackupRun run = [businessId = row->businessId](QString password) {
        return BusinessDeletionUtility::permanentlyDeleteBusiness(businessId, std::move(password), {});
    };
    // Only a removal the server made reads as done; a failed or refused one says why.
    auto stepping = approval::runBackupStep(lifeToken(), step, askingThrough(m_deletion), std::move(run));
    if (!co_await std::move(stepping))
        co_return;
    fw::toastSuccess(step.told);
    co_await fw::guarded(lifeToken(), fetchDataFromServer());
}
