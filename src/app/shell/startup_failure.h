// What the user sees when the program cannot claim its one running copy (the lock beside its data
// cannot be made): a minimal error dialog naming the cause; closing it ends the program with a
// non-zero code, before the box or the database was touched.
#pragma once

#include <QtCore/QString>

class QMessageBox;

class StartupFailure {
public:
    static constexpr int kExitCode = 1;

    // The dialog, not yet shown (object name "startupFailureDialog"); the cause is plain text.
    static QMessageBox* dialog(const QString& cause);
    // Shows the dialog and waits for it to close; for a failure before the event loop runs.
    static int reportAndWait(const QString& cause);
};
