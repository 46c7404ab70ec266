// The account deletion screen's controller. After the person confirms, the signed-in user's
// record is marked "07" (deletion asked for) at the back end and the person is signed out; the
// back end removes the account later. Only the status travels: a whole stored record sent back
// would overwrite what the back end changed since (such as withdrawn access rights).
#pragma once

#include "app/modules/base/base_controller.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <memory>

class ControllerDialogs;

class DeleteUserAccountController : public BaseController {
public:
    explicit DeleteUserAccountController(std::shared_ptr<ControllerDialogs> dialogs);

    static inline const QString kDeletionRequested = QStringLiteral("07");
    static inline const QString kRequestFailed = QStringLiteral("Error While requesting");

    // Set from the confirmation until the request has ended: a second "Continue" meanwhile is
    // ignored.
    fw::Rx<bool> isDeleting{false};

    // Asks for confirmation; on confirm sends {"status": "07"} for the signed-in user. A refusal
    // is an error toast and the person stays signed in; success signs out to the sign-in screen.
    QCoro::Task<void> confirmAccountDelete();

private:
    std::shared_ptr<ControllerDialogs> m_dialogs;
};
