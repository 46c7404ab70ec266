// The program's one way to tell the user how an action went: a toast over the whole window for
// two seconds (error, success, information, warning). The titles "Error", "Success" and
// "Warning" are fixed words; the message is the caller's (translated text or the back end's user
// message). A toast raised before the main window exists is dropped without a word.
#pragma once

#include <QtCore/QString>

class SnackBarHelper {
public:
    static void error(const QString& message);
    static void success(const QString& message);
    static void info(const QString& message, const QString& title);
    static void warning(const QString& message);
};

// The second door to the same toasts.
class Toasty {
public:
    static void error(const QString& message) { SnackBarHelper::error(message); }
    static void success(const QString& message) { SnackBarHelper::success(message); }
    static void warning(const QString& message) { SnackBarHelper::warning(message); }
    static void info(const QString& message, const QString& info = QStringLiteral("Info"))
    {
        SnackBarHelper::info(message, info);
    }
};
