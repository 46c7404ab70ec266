// The account deletion screen's controller. After the person confirms, the signed-in user's
// record is marked "07" (deletion asked for) at the back end and the person is signed out; the
// back end removes the account later. Only the status travels: the record this device keeps
// holds no PIN, so the whole record sent back would carry an empty "pinCode" (a back end that
// takes it loses the person's PIN, a careful one refuses the whole request and the account is
// never marked), along with access rights the back end may have withdrawn since.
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

    // Asks for confirmation; on confirm sends {"status": "07"} for the signed-in user. A refusal
    // is an error toast and the person stays signed in; success signs out to the sign-in screen.
    QCoro::Task<void> confirmAccountDelete();

private:
    std::shared_ptr<ControllerDialogs> m_dialogs;
};
