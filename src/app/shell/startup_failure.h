// What the user sees when the start cannot go on (for example an unreadable credential store):
// a minimal error dialog naming the cause; closing it ends the program with a non-zero code,
// instead of leaving an empty window behind.
#pragma once

#include <QtCore/QString>

#include <functional>

class QMessageBox;

class StartupFailure {
public:
    static constexpr int kExitCode = 1;

    // The dialog, not yet shown (object name "startupFailureDialog"); the cause is plain text.
    static QMessageBox* dialog(const QString& cause);
    // Opens the dialog without blocking; once it is closed, `exit` gets kExitCode.
    static void report(const QString& cause, std::function<void(int)> exit);
    // Shows the dialog and waits for it to close; for a failure before the event loop runs.
    static int reportAndWait(const QString& cause);
};
