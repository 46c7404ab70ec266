// ControllerDialogs: the few dialogs a screen controller asks a person to answer, behind a small
// interface so that controllers include no widgets and tests answer for the person. A controller
// gets it in its constructor from its binding; the program's own, over the kit's PopDialog, is
// registered by provideControllerDialogs() (widgets/pop_dialog_controller_dialogs.h).
#pragma once

#include "framework/feedback.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

#include <qcoro/qcorotask.h>

class ControllerDialogs {
public:
    virtual ~ControllerDialogs() = default;
    // A confirmation with the default cancel button; true only when the confirm button was pressed.
    // A confirm text that names a deletion gives the destructive look that no outside tap closes.
    virtual QCoro::Task<bool> confirm(QString title, QString message, QString confirmText) = 0;
    // The success dialog (not closed by an outside tap); completes when it closes, true when its
    // button closed it.
    virtual QCoro::Task<bool> success(QString title, QString message, QString buttonText) = 0;
    // An error with its details under "View more" and an OK button; completes when it closes.
    // Without a dialog of its own the details are told in the error's place.
    virtual QCoro::Task<void> errorDetails(QString title, QString message, QStringList details)
    {
        QStringList lines{title, message};
        lines += details;
        lines.removeAll(QString());
        fw::toastError(lines.join(QLatin1Char('\n')));
        co_return;
    }
};
