// The state of the dialog in which a manager sets a new password and/or PIN for a member. Its
// fields belong to one opening only: they start empty and are wiped when the dialog closes, so a
// secret typed for one member can never be applied to the next. The secrets go only into the
// request; nothing here logs or stores them.
#pragma once

#include "app/models/user.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <memory>

#include <qcoro/qcorotask.h>

class RoleManagementBaseController;

class RoleResetCredentialsForm {
public:
    enum class Outcome { reset, stayOpen };

    RoleResetCredentialsForm(std::shared_ptr<RoleManagementBaseController> controller, User member);
    ~RoleResetCredentialsForm();

    // "Set a new password and/or PIN for <name>."
    QString prompt() const;

    QString password;
    QString pin;
    QString passwordError;
    QString pinError;
    fw::Rx<bool> submitting{false};

    // Checks the input, sends it and answers whether the dialog closes (a successful reset).
    // A refusal or failure leaves the dialog open with the text kept and its toast shown.
    QCoro::Task<Outcome> submit();
    // Empties both fields; run when the dialog closes, whichever way.
    void wipe();

private:
    std::shared_ptr<RoleManagementBaseController> m_controller;
    User m_member;
};
