// ControllerDialogs: the few dialogs a screen controller asks a person to answer, behind a small
// interface so that controllers include no widgets and tests answer for the person. A controller
// gets it in its constructor from its binding; the program's own, over the kit's PopDialog, is
// registered by provideControllerDialogs() (widgets/pop_dialog_controller_dialogs.h).
#pragma once

#include <QtCore/QString>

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
};
