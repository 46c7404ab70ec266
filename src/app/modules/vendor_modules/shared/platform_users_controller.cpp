#include "app/modules/vendor_modules/shared/platform_users_controller.h"

#include "app/core/session/session.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/team/team_feature.h"
#include "data/remote/v1/business/business_api.h"
#include "data/remote/v1/users/users_api.h"
#include "framework/async.h"
#include "framework/feedback.h"

#include <QtCore/QSet>

#include <boost/json.hpp>

namespace {

// Only the system administrator changes the platform's users (the back end holds to the same).
bool signedInAsSystemAdmin()
{
    return Session::getLoggedInUser().role.trimmed() == QLatin1String("SYSTEM_ADMIN");
}

} // namespace

PlatformUsersController::PlatformUsersController(std::shared_ptr<ControllerDialogs> dialogs, BusinessPicker showBusinesses)
    : m_dialogs(std::move(dialogs)),
      m_showBusinesses(std::move(showBusinesses))
{}

const std::vector<std::pair<QString, QString>>& PlatformUsersController::tabs()
{
    static const std::vector<std::pair<QString, QString>> list = {
        {QStringLiteral("ALL_USERS"), QStringLiteral("All Users")},
        {QStringLiteral("INDIVIDUAL_USERS"), QStringLiteral("Customers")},
        {QStringLiteral("BUSINESS_USERS"), QStringLiteral("Business Users")},
        {QStringLiteral("OTHER_USER_ROLES"), QStringLiteral("Other Roles")},
    };
    return list;
}

std::optional<QString> PlatformUsersController::roleFilterForTab(const QString& code)
{
    if (code == QLatin1String("INDIVIDUAL_USERS"))
        return QStringLiteral("CUSTOMER");
    if (code == QLatin1String("BUSINESS_USERS"))
        return QStringLiteral("SUPER_ADMIN");
    if (code == QLatin1String("OTHER_USER_ROLES")) {
        QStringList codes;
        for (const auto& [role, label] : teamRoleLabels())
            if (role != QLatin1String("CUSTOMER") && role != QLatin1String("SUPER_ADMIN"))
                codes << role;
        return codes.join(QLatin1Char(','));
    }
    return std::nullopt;
}

QString PlatformUsersController::roleLabel(const QString& code)
{
    for (const auto& [role, label] : teamRoleLabels())
        if (role == code)
            return label;
    return {};
}

void PlatformUsersController::onReady()
{
    BaseController::onReady();
    fw::spawn(users.reload(), QStringLiteral("platformUsers.load"));
}

QString PlatformUsersController::linkedBusiness(const User& user) const
{
    const auto found = m_businessNames.find(user.homeBusinessId());
    return found == m_businessNames.end() ? QString() : found->second;
}

QCoro::Task<fw::ListingPage<User>> PlatformUsersController::fetch(fw::ListingQuery query, fw::CancelToken token)
{
    fw::ListingPage<User> page;
    boost::json::object filters;
    if (const std::optional<QString> role = roleFilterForTab(query.tab))
        filters["role"] = role->toStdString();
    auto listing = UsersApi::list(token, std::move(filters), query.pageSize, query.page + 1, query.search);
    const auto reply = co_await std::move(listing);
    if (token.isCancelled())
        co_return page;
    if (reply.isFailure()) {
        page.error = reply.error()->userMessage();
        if (page.error.isEmpty())
            page.error = QStringLiteral("Error fetching users");
        co_return page;
    }
    const auto& list = *reply.data();
    page.rows.assign(list.items.begin(), list.items.end());
    page.total = list.pagination ? list.pagination->total : int(page.rows.size());
    page.hasMore = list.pagination && list.pagination->hasNext;
    // The page's businesses whose names are not known yet, in one request; a failure leaves them
    // unnamed until the next load.
    QSet<QString> wanted;
    for (const User& u : page.rows) {
        for (const QString& id : u.allowedBusinessIds)
            wanted.insert(id.trimmed());
        wanted.insert(u.homeBusinessId());
    }
    QStringList missing;
    for (const QString& id : wanted)
        if (!id.isEmpty() && !m_businessNames.count(id))
            missing << id;
    if (!missing.isEmpty()) {
        auto naming = BusinessApi::namesByIds(missing);
        const auto names = co_await std::move(naming);
        if (token.isCancelled())
            co_return page;
        if (names.isSuccess())
            for (auto it = names.data()->cbegin(); it != names.data()->cend(); ++it)
                m_businessNames[it.key()] = it.value();
    }
    co_return page;
}

bool PlatformUsersController::offersBusinesses(const User& user) const
{
    return user.role.trimmed() == QLatin1String("SUPER_ADMIN");
}

bool PlatformUsersController::offersDelete(const User& user) const
{
    const QString role = user.role.trimmed();
    return role != QLatin1String("SUPER_ADMIN") && role != QLatin1String("SYSTEM_ADMIN")
        && user.id != Session::getLoggedInUser().id;
}

QCoro::Task<void> PlatformUsersController::deleteUserInfo(User user)
{
    if (!offersDelete(user) || user.id.trimmed().isEmpty())
        co_return;
    if (!signedInAsSystemAdmin()) {
        fw::toastError(QStringLiteral("Operation not allowed"));
        co_return;
    }
    const fw::LifeToken life = lifeToken();
    auto asking = m_dialogs->confirm(QStringLiteral("Confirmation"), QStringLiteral("Are you sure you want to delete this?"),
                                     QStringLiteral("Yes, Delete"));
    if (!co_await fw::guarded(life, std::move(asking)))
        co_return;
    auto deleting = UsersApi::deleteUser(user.id);
    const auto reply = co_await fw::guarded(life, std::move(deleting));
    if (reply.isFailure()) {
        const QString message = reply.error()->userMessage();
        fw::toastError(message.isEmpty() ? QStringLiteral("Error deleting user") : message);
        co_return;
    }
    auto reloading = users.reload();
    co_await fw::guarded(life, std::move(reloading));
}

QCoro::Task<void> PlatformUsersController::viewAllBusinesses(User user)
{
    QStringList ids;
    for (const QString& id : user.allowedBusinessIds)
        if (!id.trimmed().isEmpty() && !ids.contains(id.trimmed()))
            ids << id.trimmed();
    if (ids.isEmpty() || !m_showBusinesses)
        co_return;
    const fw::LifeToken life = lifeToken();
    std::vector<Business> found;
    {
        fw::LoaderScope loader;
        std::vector<QCoro::Task<remote::ApiResult<Business>>> reads;
        for (const QString& id : ids)
            reads.push_back(BusinessApi::getById(id, false));
        auto all = fw::whenAll(std::move(reads));
        const auto replies = co_await fw::guarded(life, std::move(all));
        // In the order the user's record holds their ids.
        for (const auto& reply : replies)
            if (reply.isSuccess() && reply.data())
                found.push_back(*reply.data());
    }
    if (found.empty())
        co_return;
    auto showing = m_showBusinesses(std::move(found));
    co_await fw::guarded(life, std::move(showing));
}
