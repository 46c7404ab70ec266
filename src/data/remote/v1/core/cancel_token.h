// A cancel token: a list controller keeps one per request and cancels it with a reason
// ("superseded", "controller_disposed"); the client aborts the request and the call ends with
// "REQUEST_CANCELLED".
#pragma once

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

namespace remote {

class CancelToken {
public:
    CancelToken() : d(std::make_shared<State>()) {}

    void cancel(const QString& reason = QString())
    {
        if (d->cancelled)
            return;
        d->cancelled = true;
        d->reason = reason;
        auto listeners = std::move(d->listeners);
        for (auto& l : listeners)
            if (l)
                l();
    }
    bool isCancelled() const { return d->cancelled; }
    QString reason() const { return d->reason; }

    // Called once when the token is cancelled (at once when it already is). Returns an index
    // usable with forget().
    size_t onCancel(std::function<void()> listener) const
    {
        if (d->cancelled) {
            listener();
            return size_t(-1);
        }
        d->listeners.push_back(std::move(listener));
        return d->listeners.size() - 1;
    }
    void forget(size_t index) const
    {
        if (index < d->listeners.size())
            d->listeners[index] = nullptr;
    }

private:
    struct State {
        bool cancelled = false;
        QString reason;
        std::vector<std::function<void()>> listeners;
    };
    std::shared_ptr<State> d;
};

} // namespace remote
