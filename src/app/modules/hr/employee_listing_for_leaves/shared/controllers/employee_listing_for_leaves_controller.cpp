/*
 * Loads the staff when the screen is ready and keeps the full fetched list in m_allUsers; the rows
 * on screen are derived from it by applySearch. A successful fetch and a typed query both end
 * there, so the rows reflect the latest list and the latest text. Opening a member clears the
 * search, awaits the opened route and fetches again only if that route reports a change.
 */
#include "app/modules/hr/employee_listing_for_leaves/shared/controllers/employee_listing_for_leaves_controller.h"

#include "app/base/named_like.h"
#include "app/core/constants/app_enums.h"
#include "app/core/constants/routes.h"
#include "app/modules/hr/shared/hr_messages.h"
#include "app/modules/team/team_feature.h"
#include "data/remote/v1/roles/roles_api.h"
#include "framework/async.h"
#include "framework/feedback.h"

#include <algorithm>

EmployeeListingForLeavesController::EmployeeListingForLeavesController(Business business, User signedIn, Open open)
    : m_business(std::move(business)),
      m_signedIn(std::move(signedIn)),
      m_open(std::move(open))
{}

void EmployeeListingForLeavesController::onReady()
{
    fw::spawn(fetchDataFromServer(), QStringLiteral("leaveStaff.load"));
}

boost::json::object EmployeeListingForLeavesController::roleFilterFor(const QString& signedInRole)
{
    const QStringList roles = AppEnums::roleCreationOptionsFor(signedInRole.trimmed().toUpper());
    boost::json::object filter;
    if (!roles.isEmpty())
        filter["role"] = roles.join(QLatin1Char(',')).toStdString();
    return filter;
}

QString EmployeeListingForLeavesController::roleText(const QString& role)
{
    // Only the record's role is trimmed and upper-cased, so " cashier" finds the code "CASHIER";
    // the table's codes must already be in capitals.
    for (const auto& [code, label] : teamRoleLabels())
        if (code == role.trimmed().toUpper())
            return label;
    return {};
}

bool EmployeeListingForLeavesController::isInactive(const User& user)
{
    return user.status == QLatin1String("02") || user.status == QLatin1String("03");
}

QCoro::Task<void> EmployeeListingForLeavesController::fetchDataFromServer()
{
    // Taken before the request is built, because the request carries this ticket's token.
    auto ticket = m_guard.next();
    // The rows shown stay on a failure: it is told, never shown as "no employees".
    auto loading =
        hr_messages::newestReply(ticket, isLoading, lifeToken(),
                                 RolesApi::listAll(m_business.id.trimmed(), false, ticket.token, roleFilterFor(m_signedIn.role)));
    const auto reply = co_await std::move(loading);
    if (!reply)
        co_return;
    std::vector<User> fetched(reply->data()->begin(), reply->data()->end());
    // Newest first; the sort is stable, so members with equal creation dates keep the reply's
    // order.
    std::stable_sort(fetched.begin(), fetched.end(),
                     [](const User& a, const User& b) { return a.createdDate > b.createdDate; });
    m_allUsers = std::move(fetched);
    applySearch();
}

void EmployeeListingForLeavesController::filterList(const QString& query)
{
    searchText.text.set(query);
    applySearch();
}

void EmployeeListingForLeavesController::applySearch()
{
    // The name alone is searched, in any case; the rows follow the field after every fetch too.
    users.set(named_like::kept(m_allUsers, searchText.text.value()));
}

QCoro::Task<void> EmployeeListingForLeavesController::updateUser(User user)
{
    if (isInactive(user)) {
        fw::toastError(QStringLiteral("User is inactive"));
        co_return;
    }
    // Cleared before the route opens, so the full list is back on return even when nothing
    // changed.
    filterList(QString());
    if (!m_open)
        co_return;
    auto opening = m_open(Routes::EMPLOYEE_LEAVE_DETAILS, fw::ArgMap{{QStringLiteral("user"), user}});
    const std::any result = co_await fw::guarded(lifeToken(), std::move(opening));
    // A route that hands back no "result" counts as unchanged, which saves a fetch.
    if (!fw::argValue<bool>(result, QStringLiteral("result")).value_or(false))
        co_return;
    auto reload = fetchDataFromServer();
    co_await fw::guarded(lifeToken(), std::move(reload));
}
