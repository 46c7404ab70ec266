// What every team screen does with the staff of the default business: load them, and create,
// update, reset the password or PIN of and delete a member. Each action checks its task right;
// who may change whom beyond that is the back end's rule, and its refusal comes back as the
// result's message.
// The typed password and PIN go only into the request; they are never logged or kept here.
#pragma once

#include "app/models/user.h"
#include "app/modules/base/base_controller.h"
#include "data/remote/v1/core/api_result.h"
#include "data/remote/v1/core/cancel_token.h"
#include "framework/rx.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

class ControllerDialogs;

class RoleManagementBaseController : public BaseController, public std::enable_shared_from_this<RoleManagementBaseController> {
public:
    static inline const QString kRolesView = QStringLiteral("ROLES_VIEW");
    static inline const QString kRolesCreate = QStringLiteral("ROLES_CREATE");
    static inline const QString kRolesUpdate = QStringLiteral("ROLES_UPDATE");
    static inline const QString kRolesDelete = QStringLiteral("ROLES_DELETE");

    explicit RoleManagementBaseController(std::shared_ptr<ControllerDialogs> dialogs);

    QString businessId() const;
    // The roles the signed-in user may create (and so choose in the form and see as tabs).
    QStringList allowedRoleCreationCodes() const;
    // Set when the last load stopped at the most members one list reads: the screen says the
    // list may be incomplete instead of showing a partial team as the whole team.
    fw::Rx<bool> listCapReached{false};

    QCoro::Task<remote::ApiResult<QList<User>>> fetchRolesList(remote::CancelToken cancel, bool showLoading);
    // The members, or an empty list after the failure's toast (none for a cancelled load).
    QCoro::Task<QList<User>> fetchRolesWithCallback(remote::CancelToken cancel = {}, bool showLoading = false);
    // The full record of a listed member; the member as given when it has no id or the read fails.
    QCoro::Task<User> fetchFullRoleUser(User member);

    // The creation details of a new member: the default business and the signed-in author.
    void assignCreateMetadata(User& member) const;
    // The storage folder of the member's documents; none for an unsaved member.
    static std::optional<QString> documentsUploadPathForUser(const User& member);

    bool canViewRoles() const;
    bool canCreateRoles() const;
    bool canUpdateRoles() const;
    bool canDeleteRoles() const;
    // The task's configured refusal text, or "Operation not allowed".
    QString deniedRolesMessage(const QString& taskId) const;

    // None when refused (the refusal is already shown); otherwise the back end's answer.
    QCoro::Task<std::optional<remote::ApiResult<User>>> submitCreateRoleUser(User member, QString password);
    QCoro::Task<std::optional<remote::ApiResult<User>>> submitUpdateRoleUser(User stored, User edited);
    QCoro::Task<std::optional<remote::ApiResult<User>>> submitResetRoleCredentials(QString password, QString pin, User member);
    // Confirms, then deletes; true when the member was deleted.
    QCoro::Task<bool> deleteRoleUser(User member);

private:
    bool refuseUnless(bool allowed, const QString& taskId) const;

    std::shared_ptr<ControllerDialogs> m_dialogs;
};
