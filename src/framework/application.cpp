#include "framework/application.h"

#include "framework/async.h"
#include "framework/lifecycle.h"

#include <QtCore/QEvent>

#include <exception>

namespace fw {

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    AppLifecycle::instance();
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    // Read before delivery: the handler may delete the receiver or the event.
    const int type = event ? int(event->type()) : 0;
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportUnhandledError(QStringLiteral("event %1").arg(type), std::current_exception());
        return false;
    }
}

} // namespace fw
