// GoogleTest main of every test binary: the program's own application object (so exceptions
// from event handlers reach the unhandled-error handler, as in the program) on the offscreen
// platform, animations made instant, a service registry emptied around every test (each fixture
// registers what it needs), and a watchdog that fails a test that hangs instead of letting the
// run stall.
#include "app/core/session/v1_shared_session_epoch.h"
#include "app/core/ui/image_cache.h"
#include "framework/animation.h"
#include "framework/application.h"
#include "framework/registry.h"
#include "support/crash_report.h"
#include "support/local_backend.h"
#include "support/watchdog.h"
#include "support/program_probes.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Empties the registry before a test and after its fixture is gone, so no service a test
// registered (or a session it created) reaches the next one.
class RegistryPerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& info) override
    {
        testsupport::setCrashReportTest(info.test_suite_name(), info.name());
        fw::Registry::instance().clear();
    }
    void OnTestEnd(const ::testing::TestInfo&) override { fw::Registry::instance().clear(); }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen display is the 1280×800 one every screen has to fit, with no frame around
    // windows, so the program's maximised window is that size exactly, as on such a monitor.
    QTemporaryDir platformFolder;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && platformFolder.isValid()) {
        const QString config = platformFolder.filePath(QStringLiteral("offscreen.json"));
        QFile file(config);
        const QByteArray display = R"({"windowFrameMargins":false,"screens":[{"name":"","x":0,"y":0,"width":1280,)"
                                   R"("height":800,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1.0}]})";
        if (file.open(QIODevice::WriteOnly) && file.write(display) == display.size()) {
            file.close();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
        }
    }
    // Keep tests away from the user's own settings and caches.
    qputenv("QT_LOGGING_RULES", qgetenv("QT_LOGGING_RULES").isEmpty() ? "qt.qpa.*=false" : qgetenv("QT_LOGGING_RULES"));
    fw::Application application(argc, argv);
    fw::setAnimationsEnabled(false);
    QApplication::setApplicationName(QStringLiteral("morvessa-tests"));
    // The session's epoch and lock files of every test live here, not in the user's runtime folder.
    QTemporaryDir sessionRuntime;
    V1SharedSessionEpochProbe::setRuntimeFolder(sessionRuntime.path());
    // Web pictures kept on disk by this run stay in a folder of its own.
    QTemporaryDir pictureCache;
    ImageCache::instance().setDiskCache(pictureCache.path());

    ::testing::InitGoogleTest(&argc, argv);
#if !defined(__SANITIZE_ADDRESS__)
    // The sanitizers report a crash themselves, with more than a stack.
    testsupport::installCrashReport();
#endif
    // A refusal of the local back end that a test does not expect fails that test.
    testsupport::LocalBackend::setRefusalReporter([](const QString& text) { ADD_FAILURE() << text.toStdString(); });
    ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::TestWatchdog());
    ::testing::UnitTest::GetInstance()->listeners().Append(new RegistryPerTest());
    const int result = RUN_ALL_TESTS();
    // What the last test left posted runs before the end, as it would have in a next test: a
    // request whose reply came as that test ended resumes from a posted call, and left unrun
    // its coroutines would be reported as leaks at exit.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return result;
}
