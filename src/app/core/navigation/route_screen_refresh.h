// Keeping open screens current without opening them twice.
//
// RouteScreenRefresh reloads the screen of a route that is already shown, through the
// Refreshable controller its route registered; and opens a route by name unless it is shown, in
// which case it reloads it. Screens are found on the root navigator's stack: a route's own scope
// holds its controllers, so a route opened again gets fresh ones of its own.
//
// DashboardRefreshBus is the process-wide broadcast through which code that changes sales,
// expenses, waste or orders tells the dashboards and order boards to reload. Delivery is queued:
// listeners hear an event after the emitting code has returned, in the order emitted, and a
// listener that subscribes later does not hear earlier events.
#pragma once

#include "framework/subscription.h"

#include <QtCore/QString>

#include <any>
#include <functional>
#include <vector>

#include <qcoro/qcorotask.h>

namespace fw {
class Service;
}

class RouteScreenRefresh {
public:
    // Reloads the screen of `route` (compared exactly with the opened path) when the route is one
    // of the screens reloaded in place, is on the stack and one of its controllers is
    // Refreshable (for the phone's waste history and HR dashboard: the large-screen waste and HR
    // dashboard screens, when they are on the stack): true when the reload was started (or,
    // for an awaited one, ended), false otherwise. A failure to start it is logged and answered
    // with false; a reload that fails later does not change the answer.
    static QCoro::Task<bool> refreshIfCurrent(QString route);
    // The current route is the chosen route, the mobile route or the large-screen route.
    static bool isAlreadyOnRoute(const QString& mobileRoute, const QString& chosenRoute, const QString& largeScreenRoute);
    // Opens `route` with an empty argument map and completes with its result; when it is the
    // current route, reloads it instead and completes with nothing.
    static QCoro::Task<std::any> menuToNamed(QString route);

    // The first controller implementing I among the services of the topmost route named
    // `route`; null when that route is not on the stack or has none.
    template <typename I>
    static I* screenOf(const QString& route)
    {
        for (fw::Service* service : servicesOfRoute(route))
            if (auto* found = dynamic_cast<I*>(service))
                return found;
        return nullptr;
    }
    // The first service implementing I, looking through the routes from the top of the stack
    // down and then among the app-wide services; null when none implements it.
    template <typename I>
    static I* topmost()
    {
        for (fw::Service* service : servicesTopDown())
            if (auto* found = dynamic_cast<I*>(service))
                return found;
        return nullptr;
    }

private:
    static std::vector<fw::Service*> servicesOfRoute(const QString& route);
    static std::vector<fw::Service*> servicesTopDown();
};

enum class DashboardRefreshEvent {
    sales,                 // sales figures changed: dashboards reload their charts
    expense,               // an expense was saved: dashboards reload their charts
    waste,                 // waste was recorded: dashboards reload their charts
    orderWorkflow,         // orders changed: order boards update their counter and reload
    orderWorkflowBadgeSync // only badge counts changed: order boards update their tab badges
};

// An event's text form: "DashboardRefreshEvent." and the value's name ("DashboardRefreshEvent.sales").
QString textOf(DashboardRefreshEvent event);

class DashboardRefreshBus {
public:
    // Hands the event to every listener present when it is delivered, after the caller returned.
    static void emit(DashboardRefreshEvent event);
    // The subscriber keeps the subscription and drops it when it closes.
    [[nodiscard]] static fw::Subscription listen(std::function<void(DashboardRefreshEvent)> listener);
};
