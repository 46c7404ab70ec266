/*
 * Gives the team controllers their session lookups, permission checks and calls to the roles API.
 * Business, user and grants are read from the session at each call, so a change there takes effect
 * without rebuilding the controller. The submit methods answer nullopt when they stop before
 * sending, with the message already shown, and otherwise hand the API result to the caller, who
 * has to report its failure. deleteRoleUser() reports failures itself and answers a plain bool.
 * Each API request is awaited through fw::guarded with lifeToken().
 */
#include "app/modules/team/shared/controllers/role_management_base_controller.h"

#include "app/core/constants/translation_keys.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/session/session_view.h"
#include "app/core/utils/object_storage_paths.h"
#include "app/models/business.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/team/shared/controllers/role_management_logic.h"
#include "data/remote/v1/roles/roles_api.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"

using remote::ApiResult;

namespace {

// Without a default business no task is granted.
bool taskGranted(const QString& taskId)
{
    const Business* business = session_view::defaultBusiness();
    return business && RoleBasedPermissions::hasTaskPermission(taskId, *business);
}

// With nobody signed in the role is empty, and allowedRoleCreationCodes() passes that empty role
// on.
QString signedInRole()
{
    const User* user = session_view::signedInUser();
    return user ? user->role.trimmed() : QString();
}

QString signedInId()
{
    const User* user = session_view::signedInUser();
    return user ? user->id : QString();
}

} // namespace

RoleManagementBaseController::RoleManagementBaseController(std::shared_ptr<ControllerDialogs> dialogs)
    : m_dialogs(std::move(dialogs))
{}

QString RoleManagementBaseController::businessId() const
{
    return session_view::defaultBusinessId();
}

QStringList RoleManagementBaseController::allowedRoleCreationCodes() const
{
    return role_management::allowedRoleCreationCodes(signedInRole());
}

QCoro::Task<ApiResult<QList<User>>> RoleManagementBaseController::fetchRolesList(remote::CancelToken cancel, bool showLoading)
{
    const QString id = businessId().trimmed();
    // No request is sent without a business. The refusal has the form of an API failure, so
    // callers handle it in the same branch as a remote one.
    if (id.isEmpty())
        co_return ApiResult<QList<User>>::failure(remote::ApiError::local(QStringLiteral("BUSINESS_ID_REQUIRED"),
                                                                          QStringLiteral("businessId is empty"),
                                                                          QStringLiteral("Please select a business first.")));
    auto request = RolesApi::listAll(id, showLoading, cancel);
    auto result = co_await fw::guarded(lifeToken(), std::move(request));
    // A list exactly at the limit sets the flag too. A failed load leaves its previous value.
    if (result.isSuccess())
        listCapReached.set(result.data()->size() >= RolesApi::kWalkMaxRecords);
    co_return result;
}

// Shows the failure itself and answers an empty list, so a caller cannot tell a failed or
// cancelled load from a team with no members; fetchRolesList() keeps that difference.
QCoro::Task<QList<User>> RoleManagementBaseController::fetchRolesWithCallback(remote::CancelToken cancel, bool showLoading)
{
    auto request = fetchRolesList(cancel, showLoading);
    const auto result = co_await std::move(request);
    if (result.isSuccess())
        co_return *result.data();
    if (result.error()->code() != QLatin1String("REQUEST_CANCELLED"))
        fw::toastError(result.error()->userMessage());
    co_return QList<User>();
}

QCoro::Task<User> RoleManagementBaseController::fetchFullRoleUser(User member)
{
    // A member without an id cannot be looked up and is returned as given.
    if (member.id.trimmed().isEmpty())
        co_return member;
    auto request = RolesApi::getById(member.id);
    const auto result = co_await fw::guarded(lifeToken(), std::move(request));
    // A success without data matches neither this test nor the next one, so the member passed in
    // is returned with no message.
    if (result.isSuccess() && result.data())
        co_return *result.data();
    // A failure without a text of its own still gets a general message, so the toast is not blank.
    if (result.isFailure() && result.error()->code() != QLatin1String("REQUEST_CANCELLED"))
        fw::toastError(result.error()->userMessage().isEmpty() ? QStringLiteral("Error While requesting")
                                                               : result.error()->userMessage());
    co_return member;
}

// Stamps a new member with its business, creator and UTC creation time. submitCreateRoleUser()
// does not call this and sends the member as it receives it.
void RoleManagementBaseController::assignCreateMetadata(User& member) const
{
    const QString business = businessId().trimmed();
    member.defaultBusinessId = business;
    // A blank business gives an empty list, not a list holding one empty id.
    member.allowedBusinessIds = business.isEmpty() ? QStringList() : QStringList{business};
    member.createdBy = signedInId();
    member.createdDate = fw::Clock::instance().now().toUTC();
}

std::optional<QString> RoleManagementBaseController::documentsUploadPathForUser(const User& member)
{
    // The path is built from the id, so a member not yet created has none.
    if (member.id.trimmed().isEmpty())
        return std::nullopt;
    return ObjectStoragePaths::userDocuments(member.id.trimmed());
}

bool RoleManagementBaseController::canViewRoles() const
{
    return taskGranted(kRolesView);
}

bool RoleManagementBaseController::canCreateRoles() const
{
    return taskGranted(kRolesCreate);
}

bool RoleManagementBaseController::canUpdateRoles() const
{
    return taskGranted(kRolesUpdate);
}

bool RoleManagementBaseController::canDeleteRoles() const
{
    return taskGranted(kRolesDelete);
}

QString RoleManagementBaseController::deniedRolesMessage(const QString& taskId) const
{
    const Business* business = session_view::defaultBusiness();
    std::optional<QString> configured;
    if (business)
        configured = RoleBasedPermissions::getTaskErrorMessage(taskId, *business);
    // A message configured for the task wins; a missing or empty one falls back to the general
    // refusal.
    return configured && !configured->isEmpty() ? *configured : TranslationKeys::textOperationNotAllowed();
}

// The answer is inverted: true means refused, with the message already shown, so callers leave at
// once on true.
bool RoleManagementBaseController::refuseUnless(bool allowed, const QString& taskId) const
{
    if (!allowed)
        fw::toastError(deniedRolesMessage(taskId));
    return !allowed;
}

QCoro::Task<std::optional<ApiResult<User>>> RoleManagementBaseController::submitCreateRoleUser(User member, QString password)
{
    // nullopt marks a refusal made here, before any request, as distinct from a failure result
    // that came back from the API.
    if (refuseUnless(canCreateRoles(), kRolesCreate))
        co_return std::nullopt;
    auto request = RolesApi::create(member, businessId(), password);
    co_return co_await fw::guarded(lifeToken(), std::move(request));
}

QCoro::Task<std::optional<ApiResult<User>>> RoleManagementBaseController::submitUpdateRoleUser(User stored, User edited)
{
    // Who may change whom is the back end's rule; its refusal comes back as the result's message.
    if (refuseUnless(canUpdateRoles(), kRolesUpdate))
        co_return std::nullopt;
    // The id comes from `stored`, so a different id in `edited` does not change which user is
    // addressed.
    auto request = RolesApi::update(stored.id, edited, businessId());
    co_return co_await fw::guarded(lifeToken(), std::move(request));
}

QCoro::Task<std::optional<ApiResult<User>>> RoleManagementBaseController::submitResetRoleCredentials(QString password,
                                                                                                     QString pin, User member)
{
    // Checked before the permission, so a missing id is reported as such even to a user who may
    // not update roles.
    if (member.id.trimmed().isEmpty()) {
        fw::toastError(QStringLiteral("Role user id is missing."));
        co_return std::nullopt;
    }
    if (refuseUnless(canUpdateRoles(), kRolesUpdate))
        co_return std::nullopt;
    auto request = RolesApi::resetCredentials(member.id, businessId(), password.trimmed(), pin.trimmed());
    co_return co_await fw::guarded(lifeToken(), std::move(request));
}

QCoro::Task<bool> RoleManagementBaseController::deleteRoleUser(User member)
{
    if (member.id.trimmed().isEmpty()) {
        fw::toastError(QStringLiteral("Role user id is missing."));
        co_return false;
    }
    // The permission comes before the question, so nobody is asked to confirm a deletion that
    // would then be refused.
    if (refuseUnless(canDeleteRoles(), kRolesDelete))
        co_return false;
    auto asking = m_dialogs->confirm(TranslationKeys::textConfirmation(), TranslationKeys::textDeleteEmployeeDescription(),
                                     TranslationKeys::textYesDelete());
    // Declining ends without a toast, as it is the user's own choice.
    if (!co_await fw::guarded(lifeToken(), std::move(asking)))
        co_return false;
    auto request = RolesApi::remove(member.id, false);
    const auto result = co_await fw::guarded(lifeToken(), std::move(request));
    if (result.isFailure()) {
        fw::toastError(result.error()->userMessage());
        co_return false;
    }
    // Only this path answers true; false covers a missing id, a refusal, a declined question and a
    // failed request. Refreshing a list that still shows the member is left to the caller.
    co_return true;
}
