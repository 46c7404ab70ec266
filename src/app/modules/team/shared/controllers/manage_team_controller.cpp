/*
 * Keeps the staff list in three stages: the last full reply, that reply grouped by role, and the
 * members shown after the tab and name filters. refreshTeamList() fills the first two, while a
 * change of tab or search text rebuilds just the third through applyFilter(), without a new
 * request. Paging is arithmetic over the shown members, so pageCount() and pageSlice() follow each
 * refilter. Screens opened from here report back through a result map, and the list is read again
 * when that map says something was saved.
 */
#include "app/modules/team/shared/controllers/manage_team_controller.h"

#include "app/core/constants/routes.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

#include <algorithm>

bool teamScreenSaved(const std::any& result)
{
    const auto saved = fw::argValue<bool>(result, QStringLiteral("result"));
    // A missing value and a stored false both count as not saved.
    return saved && *saved;
}

void viewRoleReportOf(const User& member)
{
    const fw::ArgMap args{{QStringLiteral("user"), member}};
    const QString role = member.role.trimmed();
    if (role == QLatin1String("ORDER_TAKER"))
        fw::spawn(NavHandlingUtils::goToOrderTakerSalesReport(args), QStringLiteral("team.report"));
    else if (role == QLatin1String("ORDER_PREPARATION"))
        fw::spawn(NavHandlingUtils::goToPreparingReport(args), QStringLiteral("team.report"));
    else if (role == QLatin1String("ORDER_PACKAGING"))
        fw::spawn(NavHandlingUtils::goToPackagingReport(args), QStringLiteral("team.report"));
    else if (role == QLatin1String("DELIVERY_PERSON"))
        fw::spawn(NavHandlingUtils::goToRiderReport(args), QStringLiteral("team.report"));
    else
        fw::toastInfo(QStringLiteral("Coming Soon..."));
}

ManageTeamController::ManageTeamController(std::shared_ptr<ControllerDialogs> dialogs, fw::Navigator* navigator)
    : RoleManagementBaseController(std::move(dialogs)),
      m_navigator(navigator)
{
    // The tabs are built once, from the signed-in user's role at construction; a later change of
    // role does not rebuild them.
    tabs = role_management::buildRoleTabsWithAll(allowedRoleCreationCodes());
}

void ManageTeamController::onReady()
{
    RoleManagementBaseController::onReady();
    if (!canViewRoles()) {
        fw::toastError(deniedRolesMessage(kRolesView));
        fw::spawn(handleBackClicked(fw::ArgMap{}), QStringLiteral("team.list.refusedBack"));
        // Returning here keeps a refused user from starting a list request.
        return;
    }
    fw::spawn(refreshTeamList(), QStringLiteral("team.list.load"));
}

QCoro::Task<void> ManageTeamController::refreshTeamList()
{
    auto ticket = m_listGuard.next();
    loading.set(true);
    auto request = fetchRolesList(ticket.token, false);
    const auto result = co_await std::move(request);
    // A superseded load leaves before touching `loading`: the newer load has set it and clears it
    // itself.
    if (!ticket.isCurrent())
        co_return;
    loading.set(false);
    if (result.isFailure()) {
        // A cancelled request ends quietly; other failures show their message.
        if (result.error()->code() != QLatin1String("REQUEST_CANCELLED"))
            fw::toastError(result.error()->userMessage());
        co_return;
    }
    m_all = *result.data();
    m_byRole = role_management::organizeByRole(m_all);
    applyFilter();
}

void ManageTeamController::applyFilter()
{
    const QList<User> inTab = role_management::usersForTab(m_byRole, selectedTabId.value());
    const QList<User> shown = role_management::filterByName(inTab, searchText.value());
    // Set before the page is clamped, because pageCount() reads this list. On page 2 of 21 members
    // at 10 rows, a filter that leaves 5 gives one page, so the page becomes 0.
    shownMembers.set(std::vector<User>(shown.begin(), shown.end()));
    // A shorter list never leaves the screen on a page past its end.
    page.set(std::clamp(page.value(), 0, std::max(0, pageCount() - 1)));
}

void ManageTeamController::filterList(const QString& text)
{
    searchText.set(text);
    page.set(0);
    applyFilter();
}

void ManageTeamController::selectTab(const QString& tabId)
{
    // The search text is dropped before the refilter, so the new tab opens with its full
    // membership.
    searchText.set(QString());
    selectedTabId.set(tabId);
    applyFilter();
}

int ManageTeamController::pageCount() const
{
    const int n = int(shownMembers.size());
    const int r = std::max(1, rowsPerPage.value());
    // Rounds up without floating point: 20 members at 10 rows give 19 / 10 + 1 = 2 pages, 21 give
    // 3. The floor of 1 on the row count prevents a division by zero.
    return n == 0 ? 0 : (n - 1) / r + 1;
}

std::vector<User> ManageTeamController::pageSlice() const
{
    const int n = int(shownMembers.size());
    const int r = std::max(1, rowsPerPage.value());
    const int start = std::clamp(page.value() * r, 0, n);
    // The last page may be short: 23 members at 10 rows on page 2 give the range 20 to 23. With no
    // members both ends are 0 and the slice is empty.
    const int end = std::clamp(start + r, 0, n);
    return std::vector<User>(shownMembers.value().begin() + start, shownMembers.value().begin() + end);
}

void ManageTeamController::setRowsPerPage(int rows)
{
    rowsPerPage.set(std::max(1, rows));
    page.set(0);
}

QCoro::Task<void> ManageTeamController::addNewUser()
{
    if (!canCreateRoles()) {
        fw::toastError(deniedRolesMessage(kRolesCreate));
        co_return;
    }
    searchText.set(QString());
    auto opening = openTeamScreen(Routes::CREATE_UPDATE_TEAM, fw::ArgMap{{QStringLiteral("isCreate"), true}});
    co_await std::move(opening);
}

QCoro::Task<void> ManageTeamController::openMember(User member)
{
    return openTeamScreen(Routes::DETAIL_TEAM, fw::ArgMap{{QStringLiteral("user"), std::move(member)}});
}

// The parameters are taken by value because the coroutine suspends while the screen is open,
// longer than a caller's locals may live.
QCoro::Task<void> ManageTeamController::openTeamScreen(QString route, std::any arguments)
{
    if (!m_navigator)
        co_return;
    auto opened = m_navigator->toNamed(route, std::move(arguments));
    const std::any result = co_await fw::guarded(lifeToken(), std::move(opened));
    if (teamScreenSaved(result)) {
        auto reload = refreshTeamList();
        co_await fw::guarded(lifeToken(), std::move(reload));
    }
}
