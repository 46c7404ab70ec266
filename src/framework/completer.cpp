#include "framework/completer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>

namespace fw::detail {

void CompletionState::resumeAll()
{
    auto pending = std::exchange(waiters, {});
    for (auto handle : pending) {
        if (auto* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app, [handle] { handle.resume(); }, Qt::QueuedConnection);
        else
            handle.resume();
    }
}

void CompletionState::resumeNow()
{
    for (auto handle : std::exchange(waiters, {}))
        handle.resume();
}

} // namespace fw::detail
