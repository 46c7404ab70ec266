// The guard that keeps the day-bound screens (the point of sale and the order board) closed until
// the business day is started.
//
// BusinessDayRouteMiddleware reads the day through BusinessDayRouteGate, which the business-day
// gate service registers; without one every route opens.
#pragma once

#include "framework/routes.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

// The business day as the route guard sees it.
class BusinessDayRouteGate {
public:
    virtual ~BusinessDayRouteGate() = default;
    // An end of day was begun and waits to be completed.
    virtual bool isEodCompletionPending() const = 0;
    // Open, not open, or not yet known (none).
    virtual std::optional<bool> dayOpenState() const = 0;
    // Starts a refresh when the cached state is stale; does not wait for it.
    virtual void refreshIfStale() = 0;
};

class BusinessDayGateService;

// The route guard's view of the business-day gate service.
class GateServiceRouteGate final : public BusinessDayRouteGate {
public:
    explicit GateServiceRouteGate(std::weak_ptr<BusinessDayGateService> gate) : m_gate(std::move(gate)) {}
    bool isEodCompletionPending() const override;
    std::optional<bool> dayOpenState() const override;
    void refreshIfStale() override;

private:
    std::weak_ptr<BusinessDayGateService> m_gate;
};

class BusinessDayRouteMiddleware {
public:
    // Nothing (the route opens), or the end-of-day route while an end of day waits for completion,
    // or the start-of-day route while the day is known to be closed. The business-day screens
    // themselves always open. While the day is not yet known the gate is asked to refresh and the
    // route opens.
    std::optional<fw::Redirect> redirect(const QString& route) const;
    std::optional<fw::Redirect> operator()(const QString& route) const { return redirect(route); }

    // The routes of the layout in use.
    static QString startOfDayRoute();
    static QString endOfDayRoute();
    static bool isBusinessDayRoute(const QString& route);
};
