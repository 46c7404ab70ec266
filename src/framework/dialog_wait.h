// Awaiting a modal dialog without a nested event loop.
//
//   const int code = co_await fw::dialogResult(dialog);
//
// opens `dialog` (window-modal, as QDialog::open() does), resumes the caller once the dialog has
// finished with its result code, and deletes the dialog later, after the caller has read what it
// needs from it. A dialog destroyed before it finished (its parent window closed) ends the wait
// as QDialog::Rejected.
//
// Why not WA_DeleteOnClose with qCoro(dialog, &QDialog::finished): QCoro resumes through a
// queued call addressed to the dialog, and the dialog's own deferred delete, posted as it
// closes, runs first and drops that call, so the caller never resumes. Here the result is taken
// in the signal itself and the caller resumes from a queued call that belongs to no dialog.
#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

#include <coroutine>
#include <memory>

#include <qcoro/qcorotask.h>

namespace fw {

class DialogWait {
public:
    // Copies share one wait (the coroutine machinery may copy an awaiter).
    explicit DialogWait(QDialog* dialog);

    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<> caller);
    int await_resume() const noexcept;

    struct State;

private:
    std::shared_ptr<State> m_state;
};

// The dialog must not carry WA_DeleteOnClose: it is deleted later once the caller has resumed.
// The caller keeps a QPointer when it reads the dialog after the wait.
QCoro::Task<int> dialogResult(QDialog* dialog);

} // namespace fw
