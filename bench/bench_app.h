// The one QApplication of a widget benchmark, on the offscreen platform unless one is chosen.
#pragma once

#include <QtWidgets/QApplication>

inline QApplication& benchApp()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QApplication instance(argc, argv);
    return instance;
}
