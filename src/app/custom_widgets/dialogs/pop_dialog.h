// PopDialog: the program's dialogs for confirming, reporting success or an error, and informing.
//
// Each named dialog fills the dialog body with its defaults (an empty text counts as absent),
// opens it in the dialog frame on the root navigator and returns the dialog's own handle at
// once. A button first closes that dialog, by its handle, and then runs the caller's callback,
// so a callback that opens a page or another dialog is never closed with it. The outcome is also
// typed: `co_await handle.outcome<DialogChoice>()` gives Primary or Secondary, or no value when
// the dialog closed by its close icon or the barrier (neither of which runs a callback).
//
// Keyboard: neither Enter nor Escape presses a button or closes a dialog. A tap on the barrier
// closes a dialog that is dismissible (all but a destructive confirmation and a success dialog).
//
//   dialog        title default   primary                  secondary shown        destructive
//   confirmation  Confirmation    positive text or OK      always (Cancel)        by its label
//   success       Success         positive text or OK      with onNegativeTap     never
//   error         Error           negative text or OK      never                  never
//   expandable    Error           OK                       never                  never
//   information   Information     positive, negative, OK   with a positive text   never
//   logout        none            positive text            always (Cancel)        always
//
// showNoProductAvailableDialog asks to add a first product and, on "Yes, Add", closes and runs
// the owner's action (which opens product management for the business).
#pragma once

#include "app/custom_widgets/dialogs/pop_dialog_frame.h"
#include "framework/routes.h"

#include <QtCore/QStringList>

#include <functional>
#include <optional>

enum class DialogChoice { Primary, Secondary };

struct PopDialogOptions {
    QString negativeButtonText; // empty: the dialog's default
    std::function<void()> onNegativeTap;
    QString title; // the success dialog's title (the others take it as an argument)
};

struct LogoutDialogOptions {
    std::optional<QString> negativeButtonText; // only an absent one takes the default; an empty one stays empty
    std::function<void()> onNegativeTap;
};

class PopDialog {
public:
    // Shows `content` in the dialog frame on the root navigator; an inert handle when there is
    // no root navigator. `name` is the route name observers see.
    static fw::DialogHandle showBaseDialog(bool barrierDismissible, fw::PageFactory content,
                                           std::optional<PopDialogVariant> accentVariant = std::nullopt, const QString& name = {},
                                           PopDialogMotion motion = {}, PopDialogShape shape = {});

    static fw::DialogHandle confirmationDialog(const QString& message, std::function<void()> onPositive,
                                               const QString& positiveText, const QString& title, PopDialogOptions options = {});
    static fw::DialogHandle successDialog(const QString& message, std::function<void()> onPositive, const QString& positiveText,
                                          PopDialogOptions options = {});
    static fw::DialogHandle errorDialog(const QString& message, const QString& title, PopDialogOptions options = {});
    static fw::DialogHandle errorDialogExpandable(const QString& message, const QStringList& details, const QString& title);
    static fw::DialogHandle infoDialog(const QString& message, std::function<void()> onPositive, const QString& positiveText,
                                       const QString& title, PopDialogOptions options = {});
    static fw::DialogHandle logoutDialog(const QString& message, std::function<void()> onPositive, const QString& positiveText,
                                         const QString& title, LogoutDialogOptions options = {});
    static fw::DialogHandle showNoProductAvailableDialog(std::function<void()> onAddProduct);
};
