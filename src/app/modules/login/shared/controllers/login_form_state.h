// The sign-in form both sign-in screens share: the login ID, the password and the 6-digit PIN
// fields, the password-or-PIN switch and the back-button flag. The controllers hand what it
// reads to the login-flow base's staff sign-in; the checks on the secret happen there.
#pragma once

#include "framework/form_field.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <any>
#include <optional>

class LoginFormState {
public:
    static constexpr int kPinLength = 6;

    struct Submission {
        QString loginId; // as typed; the sign-in trims it
        QString secret;  // the shown field's text
        bool usePassword = true;
    };

    LoginFormState();

    fw::FormField loginIdField; // required: blank after trimming fails
    fw::FormField passwordField;
    fw::FormField otpField; // the PIN: digits only, at most 6 of them
    fw::Rx<bool> usePassword{true};
    fw::Rx<bool> showBackButton{false};

    // PIN when true; the text of neither field is touched.
    void setUsePinCode(bool usePin) { usePassword.set(!usePin); }

    // The form to send, or nothing after the login ID failed its check (the field shows the
    // required-field error and the "input and then proceed" toast is raised).
    std::optional<Submission> takeSubmission();

    // The route arguments the sign-in screens read themselves (an fw::ArgMap, else nothing).
    static bool showBackButtonArgument(const std::any& arguments);
};
