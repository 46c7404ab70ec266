// The work after the first frame and its 12-second safety timeout, on the virtual clock.
#include "app/core/custom_controllers/option_data_controllers.h"
#include "app/core/utils/app_init_helper.h"
#include "app/shell/post_run_initializer.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/completer.h"
#include "framework/registry.h"
#include "shell_log_capture.h"
#include "support/async.h"
#include "support/virtual_clock.h"
#include "support/program_probes.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QWidget>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class PostRunInitializer : public ::testing::Test {
protected:
    void SetUp() override { AppInitHelperProbe::reset(); }
    void TearDown() override { AppInitHelperProbe::reset(); }

    // A step that writes its name into `ran`.
    AppPostRunInitializer::Step recorded(const QString& name)
    {
        return {name, [this, name]() -> QCoro::Task<void> {
                    ran << name;
                    co_return;
                }};
    }
    // The core controllers step as the program has it (the option-data holder only here).
    AppPostRunInitializer::Step coreControllers()
    {
        return {QStringLiteral("core controllers"), [this]() -> QCoro::Task<void> {
                    ran << QStringLiteral("core controllers");
                    fw::Registry::instance().put<CustomBaseController>(std::make_shared<CustomBaseController>());
                    co_return;
                }};
    }
    static void pump()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    static QStringList initLines() { return ShellLogCapture::lines().filter(QStringLiteral("App init")); }

    fw::ScopedVirtualClock clock;
    ShellLogCapture log;
    QStringList ran;
};

TEST_F(PostRunInitializer, WaitsForTheFirstFrameThenCompletesAndTheTimeoutFindsNothingToDo)
{
    QWidget window;
    window.resize(320, 200);
    AppPostRunInitializer::initialize(&window, {recorded(QStringLiteral("a")), coreControllers()});
    pump();
    // Nothing runs before the window has drawn its first frame.
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_FALSE(AppInitHelper::isComplete());

    window.show();
    ASSERT_TRUE(testsupport::waitUntil([] { return AppInitHelper::isComplete(); }));
    EXPECT_EQ(ran, (QStringList{QStringLiteral("a"), QStringLiteral("core controllers")}));
    EXPECT_TRUE(fw::Registry::instance().isRegistered<CustomBaseController>());

    clock->advance(AppPostRunInitializer::kSafetyTimeout);
    EXPECT_TRUE(initLines().isEmpty()) << initLines().join(u'|').toStdString();
    EXPECT_TRUE(ShellLogCapture::startingWith(QStringLiteral("Deferred init error")).isEmpty());
}

// The timeout is the start's own: once its window is gone (a second start in the same process
// clears the services the first registered), it registers nothing into what comes after.
TEST_F(PostRunInitializer, TheTimeoutOfAWindowThatIsGoneDoesNothing)
{
    auto window = std::make_unique<QWidget>();
    // Held here, not in the step: the step waits on it for as long as the test looks, and is let
    // go at the end.
    fw::Completer<bool> never;
    AppPostRunInitializer::Step hanging{QStringLiteral("never answers"), [pending = never.completion()]() -> QCoro::Task<void> {
                                            co_await pending;
                                        }};
    AppPostRunInitializer::initialize(window.get(), {hanging});
    window->show();
    pump();
    window.reset();
    fw::Registry::instance().clear();
    clock->advance(AppPostRunInitializer::kSafetyTimeout);
    pump();
    EXPECT_FALSE(fw::Registry::instance().isRegistered<CustomBaseController>());
    EXPECT_FALSE(AppInitHelper::isComplete());
    EXPECT_TRUE(initLines().isEmpty()) << initLines().join(u'|').toStdString();
    never.complete(true);
    pump();
}

TEST_F(PostRunInitializer, AFailingOrHangingStepLeavesTheRestToTheSafetyTimeout)
{
    enum class Second { Throws, Hangs };
    const struct {
        const char* name;
        Second second;
        bool completeAtOnce;   // the signal completes before the timeout
        bool timeoutCompletes; // the timeout's own completion line is written
    } rows[] = {
        {"a step throws", Second::Throws, true, false},
        {"a step never answers", Second::Hangs, false, true},
    };
    for (const auto& row : rows) {
        fw::Registry::instance().clear();
        AppInitHelperProbe::reset();
        ShellLogCapture::lines().clear();
        ran.clear();
        fw::Completer<bool> answer;
        auto pending = answer.completion();

        AppPostRunInitializer::Step second{QStringLiteral("push permission"), [&row, pending]() -> QCoro::Task<void> {
                                               if (row.second == Second::Throws)
                                                   throw std::runtime_error("no push client");
                                               co_await pending;
                                           }};
        AppPostRunInitializer::initialize(nullptr, {recorded(QStringLiteral("a")), second, coreControllers()});
        pump();
        EXPECT_EQ(ran, QStringList{QStringLiteral("a")}) << row.name;
        EXPECT_EQ(AppInitHelper::isComplete(), row.completeAtOnce) << row.name;
        EXPECT_EQ(ShellLogCapture::startingWith(QStringLiteral("Deferred init error: no push client")).size(),
                  row.second == Second::Throws ? 1 : 0)
            << row.name;

        clock->advance(AppPostRunInitializer::kSafetyTimeout - fw::Millis(1));
        EXPECT_FALSE(fw::Registry::instance().isRegistered<CustomBaseController>()) << row.name;
        clock->advance(fw::Millis(1));
        pump();
        // The screens after the splash find the controllers, and the splash goes on.
        EXPECT_TRUE(fw::Registry::instance().isRegistered<CustomBaseController>()) << row.name;
        EXPECT_TRUE(AppInitHelper::isComplete()) << row.name;
        QStringList expected{QStringLiteral(
            "[MORVESSA_TRACE] App init timeout – registered CustomBaseController so post-splash screens can find it")};
        if (row.timeoutCompletes)
            expected << QStringLiteral(
                "[MORVESSA_TRACE] App init safety timeout (12s) – complete() called so splash can proceed");
        EXPECT_EQ(initLines(), expected) << row.name;

        // A hanging step that answers late lets the rest run; completing again changes nothing.
        if (row.second == Second::Hangs) {
            const auto holder = fw::Registry::instance().find<CustomBaseController>();
            answer.complete(true);
            pump();
            EXPECT_EQ(ran, (QStringList{QStringLiteral("a"), QStringLiteral("core controllers")})) << row.name;
            EXPECT_EQ(fw::Registry::instance().find<CustomBaseController>(), holder) << row.name;
            EXPECT_TRUE(AppInitHelper::isComplete()) << row.name;
        }
    }
}

} // namespace
