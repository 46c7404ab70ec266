#include "framework/dialog_wait.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>

#include <optional>

namespace fw {

struct DialogWait::State {
    QPointer<QDialog> dialog;
    std::optional<int> result;
    std::coroutine_handle<> caller;
    QMetaObject::Connection finished;
    QMetaObject::Connection destroyed;
    bool resumeQueued = false;

    ~State() { disconnect(); }

    void disconnect()
    {
        QObject::disconnect(finished);
        QObject::disconnect(destroyed);
    }

    // The caller resumes from the event loop, never inside the dialog's own done(): the dialog is
    // still mid-close there.
    static void settle(const std::shared_ptr<State>& self, int code)
    {
        if (self->result)
            return;
        self->result = code;
        self->disconnect();
        if (!self->caller || self->resumeQueued)
            return;
        self->resumeQueued = true;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self] {
                auto caller = std::exchange(self->caller, {});
                if (caller)
                    caller.resume();
            },
            Qt::QueuedConnection);
    }
};

DialogWait::DialogWait(QDialog* dialog) : m_state(std::make_shared<State>())
{
    m_state->dialog = dialog;
    if (!dialog) {
        m_state->result = QDialog::Rejected;
        return;
    }
    std::weak_ptr<State> weak = m_state;
    m_state->finished = QObject::connect(dialog, &QDialog::finished, [weak](int code) {
        if (auto self = weak.lock())
            State::settle(self, code);
    });
    m_state->destroyed = QObject::connect(dialog, &QObject::destroyed, [weak] {
        if (auto self = weak.lock())
            State::settle(self, QDialog::Rejected);
    });
}

bool DialogWait::await_ready() const noexcept
{
    return m_state->result.has_value();
}

void DialogWait::await_suspend(std::coroutine_handle<> caller)
{
    m_state->caller = caller;
}

int DialogWait::await_resume() const noexcept
{
    return m_state->result.value_or(QDialog::Rejected);
}

QCoro::Task<int> dialogResult(QDialog* dialog)
{
    QPointer<QDialog> guard(dialog);
    if (guard)
        guard->setAttribute(Qt::WA_DeleteOnClose, false);
    // Connected before the dialog opens, so even a dialog that finishes at once is heard.
    DialogWait wait(dialog);
    if (guard)
        guard->open();
    const int code = co_await wait;
    if (guard)
        guard->deleteLater();
    co_return code;
}

} // namespace fw
