// What an OverlayHost keeps: its layers, the live toast card, the barriers of the pop-ups it
// shows and the page frame. Kept apart from overlay_host.cpp so the host's code stays about how
// these are stacked and placed; only the host and code that checks it include this.
#pragma once

#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/overlay_host.h"
#include "framework/route_context.h"
#include "framework/subscription.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <map>
#include <vector>

class QEvent;

namespace fw {

namespace overlay_detail {
class Barrier;
}

struct OverlayHost::Impl {
    QPointer<Navigator> navigator;
    Subscription navigatorEvents;
    QWidget* pageLayer = nullptr;
    std::map<RouteId, QPointer<QWidget>> barriers; // each a Barrier
    std::vector<QPointer<QWidget>> passThrough;
    ToastCardBase* toast = nullptr;
    Timer toastTimer;
    QWidget* loader = nullptr;
    int loaderCount = 0;
    bool busy = false;
    bool sinkInstalled = false;
    FeedbackSink previousSink;
    PageFrameFactory frameFactory;
    std::function<bool(const RouteInfo&)> frameWraps;
    QPointer<QWidget> frameShell;
    QPointer<QWidget> frameSlot;
    std::function<QWidget*(const RouteInfo&)> frameSlotFor;
    QPointer<QWidget> topPage;
    QPointer<overlay_detail::Barrier> topBarrier; // the pop-up that holds the keyboard, if any
};

} // namespace fw
