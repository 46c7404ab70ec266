// Workers: reactions to an observable (Rx<T>, RxList, RxSet, RxMap).
//
//   ever      - on every change;
//   once      - on the first change only, then stops;
//   debounce  - once the value has not changed for `delay` (every change restarts the wait);
//   interval  - at most once per `period`: the first change opens a window and, when it ends,
//               the callback gets the value as it then stands (changes inside are folded).
//
// Each comes in two forms. Without an owner it returns a Subscription: the worker runs until
// that handle is dropped or cancelled (keep it in the controller and drop it in its close hook).
// With a QObject owner it lives exactly as long as the owner and nothing is returned: once the
// owner is destroyed no callback and no pending timer runs.
//
// Callbacks take the value (`const V&`) or nothing. debounce and interval run on fw::Clock,
// so tests move them with a virtual clock, and they read the observable when they fire: if it
// has been destroyed by then, they do nothing.
//
// bind(rx, widget, setter) writes an observable into a widget: the setter runs at once and on
// every change, until the widget or the observable goes. The setter is a member function of
// the widget (`&QLabel::setText`) or any callable taking (widget, value).
#pragma once

#include "framework/clock.h"
#include "framework/log.h"
#include "framework/subscription.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QtGlobal>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace fw {

namespace detail {

template <typename F, typename V>
void invokeWorker(F& fn, const V& value)
{
    if constexpr (std::is_invocable_v<F&, const V&>)
        fn(value);
    else
        fn();
}

// A child of the owner that holds one worker's subscription; the owner's death deletes it.
class WorkerAnchor final : public QObject {
public:
    explicit WorkerAnchor(QObject* owner) : QObject(owner) {}
    Subscription subscription;
};

// Builds the worker with the anchor as its timer context and ties it to `owner`.
template <typename Make>
void anchorTo(QObject* owner, Make make)
{
    if (!owner) {
        qCWarning(lcFramework, "fw: a worker was given no owner and was not started");
        return;
    }
    auto* anchor = new WorkerAnchor(owner);
    anchor->subscription = make(static_cast<QObject*>(anchor));
}

// Wraps a subscription and extra clean-up into one handle.
inline Subscription combine(Subscription inner, std::function<void()> alsoOnCancel)
{
    auto held = std::make_shared<Subscription>(std::move(inner));
    return Subscription([held, extra = std::move(alsoOnCancel)] {
        held->cancel();
        extra();
    });
}

template <typename Source, typename F>
Subscription makeEver(Source& source, F fn)
{
    using V = typename Source::value_type;
    return source.subscribe([fn = std::move(fn)](const V& value) mutable { invokeWorker(fn, value); });
}

template <typename Source, typename F>
Subscription makeOnce(Source& source, F fn)
{
    using V = typename Source::value_type;
    auto self = std::make_shared<Subscription>();
    std::weak_ptr<Subscription> weakSelf = self;
    *self = source.subscribe([fn = std::move(fn), weakSelf, fired = false](const V& value) mutable {
        if (fired)
            return;
        fired = true;
        // Stop listening before the callback, which may change the value again.
        if (auto s = weakSelf.lock())
            s->cancel();
        invokeWorker(fn, value);
    });
    return Subscription([self] { self->cancel(); });
}

// Shared by debounce and interval: the pending timer and a way to read the source when it fires.
template <typename Source, typename F>
struct TimedWorker {
    F fn;
    Source* source;
    std::weak_ptr<const void> sourceAlive;
    QPointer<QObject> context;
    bool hasContext;
    Timer timer;

    void fire()
    {
        if (sourceAlive.expired() || (hasContext && !context))
            return;
        invokeWorker(fn, source->value());
    }
};

template <typename Source, typename F>
Subscription makeDebounce(Source& source, Millis delay, F fn, QObject* context)
{
    using V = typename Source::value_type;
    auto state = std::make_shared<TimedWorker<Source, F>>(
        TimedWorker<Source, F>{std::move(fn), &source, source.lifetime(), context, context != nullptr, {}});
    auto sub = source.subscribe([state, delay](const V&) {
        state->timer.cancel();
        std::weak_ptr<TimedWorker<Source, F>> weak = state;
        state->timer = Clock::instance().singleShot(delay, state->context, [weak] {
            if (auto s = weak.lock())
                s->fire();
        });
    });
    return combine(std::move(sub), [state] { state->timer.cancel(); });
}

template <typename Source, typename F>
Subscription makeInterval(Source& source, Millis period, F fn, QObject* context)
{
    using V = typename Source::value_type;
    auto state = std::make_shared<TimedWorker<Source, F>>(
        TimedWorker<Source, F>{std::move(fn), &source, source.lifetime(), context, context != nullptr, {}});
    auto sub = source.subscribe([state, period](const V&) {
        if (state->timer.active())
            return; // inside an open window: folded into its end
        std::weak_ptr<TimedWorker<Source, F>> weak = state;
        state->timer = Clock::instance().singleShot(period, state->context, [weak] {
            if (auto s = weak.lock())
                s->fire();
        });
    });
    return combine(std::move(sub), [state] { state->timer.cancel(); });
}

} // namespace detail

template <typename Source, typename F>
[[nodiscard]] Subscription ever(Source& source, F fn)
{
    return detail::makeEver(source, std::move(fn));
}
template <typename Source, typename F>
void ever(Source& source, QObject* owner, F fn)
{
    detail::anchorTo(owner, [&](QObject*) { return detail::makeEver(source, std::move(fn)); });
}

template <typename Source, typename F>
[[nodiscard]] Subscription once(Source& source, F fn)
{
    return detail::makeOnce(source, std::move(fn));
}
template <typename Source, typename F>
void once(Source& source, QObject* owner, F fn)
{
    detail::anchorTo(owner, [&](QObject*) { return detail::makeOnce(source, std::move(fn)); });
}

template <typename Source, typename F>
[[nodiscard]] Subscription debounce(Source& source, Millis delay, F fn)
{
    return detail::makeDebounce(source, delay, std::move(fn), nullptr);
}
template <typename Source, typename F>
void debounce(Source& source, QObject* owner, Millis delay, F fn)
{
    detail::anchorTo(owner, [&](QObject* anchor) { return detail::makeDebounce(source, delay, std::move(fn), anchor); });
}

template <typename Source, typename F>
[[nodiscard]] Subscription interval(Source& source, Millis period, F fn)
{
    return detail::makeInterval(source, period, std::move(fn), nullptr);
}
template <typename Source, typename F>
void interval(Source& source, QObject* owner, Millis period, F fn)
{
    detail::anchorTo(owner, [&](QObject* anchor) { return detail::makeInterval(source, period, std::move(fn), anchor); });
}

template <typename Source, typename W, typename Setter>
void bind(Source& source, W* widget, Setter setter)
{
    static_assert(std::is_base_of_v<QObject, W>, "bind() needs a QObject (a widget) to write into");
    using V = typename Source::value_type;
    if (!widget)
        return;
    std::invoke(setter, widget, source.value());
    detail::anchorTo(widget, [&](QObject*) {
        return source.subscribe([widget, setter](const V& value) { std::invoke(setter, widget, value); });
    });
}

} // namespace fw
