/*
 * Steers navigation by the state of the business day: a pending end-of-day completion comes first,
 * then a day known to be closed. The middleware decides at once from what the gate already knows
 * and never waits for a refresh.
 */
#include "app/core/navigation/business_day_routing.h"

#include "app/core/constants/routes.h"
#include "app/core/services/business_day_gate_service.h"
#include "framework/async.h"
#include "framework/ports.h"
#include "framework/registry.h"

bool GateServiceRouteGate::isEodCompletionPending() const
{
    const auto gate = m_gate.lock();
    // The service is held weakly; once it is gone, nothing counts as pending.
    return gate && gate->pendingEodCompletion();
}

std::optional<bool> GateServiceRouteGate::dayOpenState() const
{
    const auto gate = m_gate.lock();
    return gate ? gate->isDayOpen() : std::nullopt;
}

void GateServiceRouteGate::refreshIfStale()
{
    if (const auto gate = m_gate.lock())
        fw::spawn(gate->refreshIfStale(), QStringLiteral("businessDayRoute.refresh"));
}

QString BusinessDayRouteMiddleware::startOfDayRoute()
{
    return BusinessDayGateService::startOfDayRoute();
}

QString BusinessDayRouteMiddleware::endOfDayRoute()
{
    return BusinessDayGateService::endOfDayRoute();
}

bool BusinessDayRouteMiddleware::isBusinessDayRoute(const QString& route)
{
    return route == Routes::START_OF_DAY_WEB || route == Routes::START_OF_DAY_MOB || route == Routes::END_OF_DAY_WEB
        || route == Routes::END_OF_DAY_MOB || route == Routes::MANAGE_BUSINESS_DAY_WEB
        || route == Routes::MANAGE_BUSINESS_DAY_MOB;
}

std::optional<fw::Redirect> BusinessDayRouteMiddleware::redirect(const QString& route) const
{
    // Must come first, or the start-of-day screen would itself be redirected while the day is
    // closed.
    if (isBusinessDayRoute(route))
        return std::nullopt;
    const std::shared_ptr<BusinessDayRouteGate> gate = fw::pending<BusinessDayRouteGate>();
    if (!gate)
        return std::nullopt;
    if (gate->isEodCompletionPending())
        return fw::Redirect{endOfDayRoute(), {}};
    const std::optional<bool> open = gate->dayOpenState();
    // An empty optional does not equal false, so an unknown state never redirects.
    if (open == false)
        return fw::Redirect{startOfDayRoute(), {}};
    // This navigation still passes; the refresh can only inform later ones.
    if (!open)
        gate->refreshIfStale();
    return std::nullopt;
}
