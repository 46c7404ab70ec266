// Finishes the start once the root window is on screen, so the first frame (the splash) is not
// held up by work that can wait: it registers the core controllers the later screens look up,
// starts the world-time fetch, limits the image cache, and then completes the initialisation
// signal (AppInitHelper) the splash waits for.
//
// A safety timeout of 12 seconds on fw::Clock always fires: it registers the controllers the
// screens after the splash need if they are still absent, and completes the signal if nothing
// did, so a deferred step that hangs never holds the splash for good. Both only ever register
// what is absent and complete a signal that completes once, so their order does not matter.
#pragma once

#include "framework/clock.h"

#include <QtCore/QString>

#include <functional>
#include <vector>

#include <qcoro/qcorotask.h>

class QWidget;

class AppPostRunInitializer {
public:
    static constexpr fw::Millis kSafetyTimeout{12000};
    static constexpr int kImageCacheMaxImages = 200;
    static constexpr qint64 kImageCacheMaxBytes = 104857600;

    // One deferred step; a step that throws ends the deferred work early.
    struct Step {
        QString name;
        std::function<QCoro::Task<void>()> run;
    };

    // The program's deferred steps on this build, in order: the fingerprint controller, the
    // notifications, the core controllers (services under `dataFolder`), the large-screen menu
    // controller, the world-time fetch (not awaited), the app links and the image cache limits.
    static std::vector<Step> deferredSteps(QString dataFolder);

    // Arms the safety timeout and runs `steps` after `window`'s first frame. Call once, after the
    // root window has been started.
    static void initialize(QWidget* window, std::vector<Step> steps);

    // Runs the steps in order and then completes the signal. An error ends the steps early: it is
    // written as "Deferred init error: " with the error, and the signal is still completed.
    static QCoro::Task<void> runDeferredInitialization(std::vector<Step> steps);

    // What the safety timeout does when it fires.
    static void onSafetyTimeout();
};
