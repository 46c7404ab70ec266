/*
 * Translates Qt's application state and mirrors it into one shared observable. instance() tries
 * attach() on each call, so the state keeps its Resumed default until a call finds a
 * QGuiApplication.
 */
#include "framework/lifecycle.h"

#include <QtGui/QGuiApplication>

namespace fw {

AppLifecycleState lifecycleStateFrom(Qt::ApplicationState state)
{
    switch (state) {
    case Qt::ApplicationActive: return AppLifecycleState::Resumed;
    case Qt::ApplicationInactive: return AppLifecycleState::Inactive;
    case Qt::ApplicationHidden: return AppLifecycleState::Hidden;
    case Qt::ApplicationSuspended: return AppLifecycleState::Paused;
    }
    return AppLifecycleState::Resumed;
}

AppLifecycle& AppLifecycle::instance()
{
    static AppLifecycle lifecycle;
    lifecycle.attach();
    return lifecycle;
}

void AppLifecycle::attach()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    // Returning when already attached keeps repeated instance() calls from connecting twice.
    if (m_attached || !app)
        return;
    m_attached = true;
    // Read once here, because the signal reports only changes that come after connecting.
    m_state.set(lifecycleStateFrom(QGuiApplication::applicationState()));
    QObject::connect(app, &QGuiApplication::applicationStateChanged, app,
                     [this](Qt::ApplicationState state) { m_state.set(lifecycleStateFrom(state)); });
    // A later application (tests construct one per binary, but be safe) attaches afresh.
    QObject::connect(app, &QObject::destroyed, [this] { m_attached = false; });
}

} // namespace fw
