/*
 * Implements a one-way cancellation flag whose state is shared by all copies of a token. Listeners
 * added before cancelling wait on the signal; later ones are called immediately with the stored
 * reason.
 */
#include "framework/cancel_token.h"

namespace fw {

struct CancelToken::State {
    bool cancelled = false;
    QString reason;
    Signal<const QString&> signal;
};

CancelToken::CancelToken() : m_state(std::make_shared<State>()) {}

void CancelToken::cancel(const QString& reason)
{
    if (m_state->cancelled)
        return;
    // Set before emitting, so a listener that calls cancel() again returns early instead of
    // emitting twice.
    m_state->cancelled = true;
    m_state->reason = reason;
    // The state is held here: a listener may drop the last other copy of the token.
    auto state = m_state;
    state->signal.emit(state->reason);
}

bool CancelToken::isCancelled() const
{
    return m_state->cancelled;
}

QString CancelToken::reason() const
{
    return m_state->reason;
}

Subscription CancelToken::onCancel(std::function<void(const QString&)> listener) const
{
    if (m_state->cancelled) {
        listener(m_state->reason);
        // Nothing was registered, so there is nothing to unsubscribe.
        return {};
    }
    return m_state->signal.connect(std::move(listener));
}

size_t CancelToken::listenerCount() const
{
    return m_state->signal.listenerCount();
}

} // namespace fw
