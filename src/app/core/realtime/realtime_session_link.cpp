#include "app/core/realtime/realtime_session_link.h"

#include "app/core/realtime/realtime_event_source.h"
#include "app/core/services/business_day_gate_service.h"
#include "app/core/services/business_inactive_handler.h"
#include "app/core/services/low_stock_alert_service.h"
#include "app/core/services/permission_change_handler.h"
#include "app/core/services/user_inactive_handler.h"
#include "app/core/session/business_context.h"
#include "app/core/session/session.h"
#include "framework/async.h"
#include "framework/log.h"
#include "framework/registry.h"

#include <QtCore/QMetaObject>

#include <boost/json.hpp>

RealtimeSessionLink::RealtimeSessionLink(std::shared_ptr<BusinessContext> context) : m_context(std::move(context))
{
    if (!m_context)
        m_context = BusinessContext::instance().shared_from_this();
    m_subscriptions += Session::userLoginInState().subscribe([this](const bool& signedIn) { onSignedIn(signedIn); });
    m_subscriptions += m_context->defaultBusinessStored().subscribe([this](const Business&) { onBusinessSwitched(); });
}

void RealtimeSessionLink::onSignedIn(bool signedIn)
{
    auto channel = fw::Registry::instance().find<RealtimeEventSource>();
    if (!channel)
        return;
    // The channel itself decides whom it connects for (a business session or a rider).
    if (signedIn)
        channel->connect();
    else
        channel->endSession();
}

void RealtimeSessionLink::onBusinessSwitched()
{
    // The channel at once, so the old business's events stop before anything else runs; and
    // again once the switch has finished (the profile switch stores the business before its
    // kind, so a switch from the personal profile asks for a channel only then).
    reconnectChannel();
    QMetaObject::invokeMethod(
        &m_queue,
        [this] {
            reconnectChannel();
            auto& registry = fw::Registry::instance();
            if (auto gate = registry.find<BusinessDayGateService>())
                fw::spawn(gate->onBusinessSwitched(), QStringLiteral("businessSwitch.businessDayGate"));
            if (auto lowStock = registry.find<LowStockAlertService>())
                fw::spawn(lowStock->onBusinessSwitched(), QStringLiteral("businessSwitch.lowStock"));
        },
        Qt::QueuedConnection);
}

void RealtimeSessionLink::reconnectChannel()
{
    if (!Session::userLoginInState().value())
        return;
    if (auto channel = fw::Registry::instance().find<RealtimeEventSource>())
        channel->connect();
}

StatusEventRouting::StatusEventRouting(RealtimeEventSource& source)
{
    using E = RealtimeEvent;
    // Each handler is the process-wide one, found when the event arrives.
    m_subscriptions += source.on(E::PermissionUpdated, [](const RealtimeEventPayload& p) {
        if (p.object)
            fw::spawn(PermissionChangeHandler::instance().handlePermissionUpdated(jsonio::Value(*p.object)),
                      QStringLiteral("permission.updated"));
    });
    m_subscriptions += source.on(E::BusinessStatusChanged, [](const RealtimeEventPayload& p) {
        if (p.object)
            fw::spawn(BusinessInactiveHandler::instance().handleStatusChanged(jsonio::Value(*p.object)),
                      QStringLiteral("business.status.changed"));
    });
    m_subscriptions += source.on(E::UserStatusChanged, [](const RealtimeEventPayload& p) {
        if (p.object)
            fw::spawn(UserInactiveHandler::instance().handleStatusChanged(jsonio::Value(*p.object)),
                      QStringLiteral("user.status.changed"));
    });
}
