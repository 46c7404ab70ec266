// CancelToken: a shared flag that asks work in flight to stop, with a reason text. Copies share
// one state; the first cancel() wins and its reason sticks. Work that can stop early (an HTTP
// request) listens with onCancel() for as long as it runs: the returned Subscription removes the
// listener when dropped, so a token reused for many requests does not collect their listeners.
// Work that cannot stop simply checks isCancelled() before applying its result. The REST client
// takes this same token (a list controller hands its request ticket's token to the API call).
#pragma once

#include "framework/subscription.h"

#include <QtCore/QString>

#include <memory>

namespace fw {

class CancelToken {
public:
    CancelToken();

    // Marks the token cancelled and tells the listeners once; later calls change nothing.
    void cancel(const QString& reason = {});
    bool isCancelled() const;
    QString reason() const;

    // Called with the reason when the token is cancelled; at once when it already is. Keep the
    // Subscription while the work runs and drop it when the work ends.
    [[nodiscard]] Subscription onCancel(std::function<void(const QString&)> listener) const;
    // The listeners registered now (work in flight that listens to this token).
    size_t listenerCount() const;

    bool operator==(const CancelToken& other) const { return m_state == other.m_state; }

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace fw
