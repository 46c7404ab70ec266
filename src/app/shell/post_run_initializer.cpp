/*
 * Runs the start-up work that was put off until the window has drawn, one step after another, and
 * then completes the signal in AppInitHelper. initialize sets up two independent paths to that
 * signal: the steps, begun after the first frame, and a timer. The two share no state of their
 * own; they meet only in the registry and in AppInitHelper, which the timer path checks before it
 * acts.
 */
#include "app/shell/post_run_initializer.h"

#include "app/core/custom_controllers/option_data_controllers.h"
#include "app/core/services/app_link_service.h"
#include "app/core/ui/image_cache.h"
#include "app/core/utils/app_init_helper.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/finger_print_controller.h"
#include "app/core/navigation/notification_controller.h"
#include "app/core/utils/world_time_service.h"
#include "app/custom_widgets/images/bundled_picture.h"
#include "app/shell/first_frame.h"
#include "app/shell/service_wiring.h"
#include "framework/async.h"
#include "framework/log.h"
#include "framework/registry.h"

#include <QtWidgets/QWidget>

#include <exception>
#include <memory>

// Only builds the list; nothing runs until runDeferredInitialization calls each step. The order
// matters because a step that throws keeps the later ones from running.
std::vector<AppPostRunInitializer::Step> AppPostRunInitializer::deferredSteps(QString dataFolder)
{
    // The push messaging client, the map renderer, the notification action handler and the push
    // registration exist on mobile builds only: this build has no step for them.
    std::vector<Step> steps;
    steps.push_back({QStringLiteral("fingerprint controller"), []() -> QCoro::Task<void> {
                         FingerPrintController::instance();
                         co_return;
                     }});
    steps.push_back({QStringLiteral("notifications"), []() -> QCoro::Task<void> {
                         auto preparing = NotificationController::initializeNotifications();
                         co_await std::move(preparing);
                     }});
    // The folder is captured by copy because the step runs long after this function has returned.
    steps.push_back({QStringLiteral("core controllers"), [dataFolder]() -> QCoro::Task<void> {
                         ensureCoreControllersRegistered(dataFolder);
                         co_return;
                     }});
    steps.push_back({QStringLiteral("large-screen menu"), []() -> QCoro::Task<void> {
                         registerLargeScreenMenuIfAbsent();
                         co_return;
                     }});
    steps.push_back({QStringLiteral("world time"), []() -> QCoro::Task<void> {
                         // Spawned rather than awaited, so a slow reply holds up neither the later
                         // steps nor the completion signal.
                         fw::spawn(WorldTimeService::fetchCurrentTimeFromBackend(false), QStringLiteral("world time"));
                         co_return;
                     }});
    steps.push_back({QStringLiteral("app links"), []() -> QCoro::Task<void> {
                         AppLinkService::init();
                         co_return;
                     }});
    steps.push_back({QStringLiteral("image cache limits"), []() -> QCoro::Task<void> {
                         ImageCache::instance().setLimits(kImageCacheMaxImages, kImageCacheMaxBytes);
                         co_return;
                     }});
    steps.push_back({QStringLiteral("pictures decoded ahead"), []() -> QCoro::Task<void> {
                         // The first frame has drawn: one nothing took by then is not waited for.
                         bundled_picture::dropDecodedAhead();
                         co_return;
                     }});
    return steps;
}

// The timer is armed before the steps are scheduled, so it also covers a first frame that is late
// or does not come.
void AppPostRunInitializer::initialize(QWidget* window, std::vector<Step> steps)
{
    // When it fires after the deferred work, it finds nothing to do. It belongs to this start's
    // window: a window gone by then (the program started again in the same process) leaves the
    // next start's services alone instead of registering into them halfway through that start.
    fw::Clock::instance().singleShot(kSafetyTimeout, window, [] { onSafetyTimeout(); });
    // The list is held through a shared pointer, so copying the callback does not copy the steps.
    // Running the callback moves the list out, which makes it good for one run.
    auto shared = std::make_shared<std::vector<Step>>(std::move(steps));
    runAfterFirstFrame(
        window, [shared] { fw::spawn(runDeferredInitialization(std::move(*shared)), QStringLiteral("post-run initializer")); });
}

// The steps are taken by value so that they live in the coroutine's own frame. A step's lambda is
// itself a coroutine that reads its captures from the closure in this list, so the list has to
// outlast each await.
QCoro::Task<void> AppPostRunInitializer::runDeferredInitialization(std::vector<Step> steps)
{
    try {
        for (const Step& step : steps) {
            auto work = step.run();
            co_await std::move(work);
        }
    } catch (const std::exception& error) {
        qCWarning(lcStartup).noquote() << QStringLiteral("Deferred init error: ") + QString::fromUtf8(error.what());
    } catch (...) {
        qCWarning(lcStartup).noquote() << QStringLiteral("Deferred init error: an unknown error");
    }
    // Stands after the handlers so that it is reached both when the steps finish and when one
    // throws. A step that never finishes does not get here; onSafetyTimeout covers that case.
    AppInitHelper::complete();
}

// Registers first and completes last, so whatever waits for the signal finds the controllers in
// place when it goes on.
void AppPostRunInitializer::onSafetyTimeout()
{
    auto& registry = fw::Registry::instance();
    // An instance that is already registered is kept, along with any state it has gathered.
    if (!registry.isRegistered<CustomBaseController>()) {
        registry.provide<CustomBaseController>([] { return std::make_shared<CustomBaseController>(); }, {.permanent = true});
        qCDebug(lcStartup).noquote()
            << "[MORVESSA_TRACE] App init timeout – registered CustomBaseController so post-splash screens can find it";
    }
    registerLargeScreenMenuIfAbsent();
    // The check keeps the trace line out of a normal start, where the steps completed the signal
    // before the timer fired. The 12000 ms limit is printed as 12s.
    if (!AppInitHelper::isComplete()) {
        AppInitHelper::complete();
        qCDebug(lcStartup).noquote() << QStringLiteral(
                                            "[MORVESSA_TRACE] App init safety timeout (%1s) – complete() called so splash "
                                            "can proceed")
                                            .arg(kSafetyTimeout.count() / 1000);
    }
}
