// GoogleTest main of every test binary: a QApplication on the offscreen platform and a
// watchdog that fails a test that hangs instead of letting the run stall.
#include "support/watchdog.h"

#include <QtWidgets/QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Keep tests away from the user's own settings and caches.
    qputenv("QT_LOGGING_RULES", qgetenv("QT_LOGGING_RULES").isEmpty() ? "qt.qpa.*=false" : qgetenv("QT_LOGGING_RULES"));
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("morvessa-tests"));

    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::TestWatchdog());
    return RUN_ALL_TESTS();
}
