// The application's lifecycle as an observable: resumed (in front, taking input), inactive
// (visible, not focused), hidden (no window shown) and paused (suspended by the platform). It
// follows QGuiApplication::applicationStateChanged once a QGuiApplication exists; fw::Application
// connects it at start. Subscribe with a worker, e.g. fw::ever(AppLifecycle::instance().state(), ...).
#pragma once

#include "framework/rx.h"

#include <QtCore/Qt>

namespace fw {

enum class AppLifecycleState { Resumed, Inactive, Hidden, Paused };

// The lifecycle state a platform application state stands for.
AppLifecycleState lifecycleStateFrom(Qt::ApplicationState state);

class AppLifecycle {
public:
    // The one instance; connects to the running QGuiApplication on first use after it exists.
    static AppLifecycle& instance();

    const Rx<AppLifecycleState>& state() const { return m_state; }

private:
    AppLifecycle() = default;
    void attach();

    Rx<AppLifecycleState> m_state{AppLifecycleState::Resumed};
    bool m_attached = false;
};

} // namespace fw
