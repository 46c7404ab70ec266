/*
 * Holds the one set of process-wide switches and looks up other subsystems' services in the
 * registry at every call, so a service registered later is seen by the next reader.
 */
#include "data/remote/remote_env.h"

#include "framework/registry.h"

namespace remote {

RemoteSwitches& switches()
{
    static RemoteSwitches s;
    return s;
}

// The raw pointer keeps nothing alive: the shared pointer it comes from ends with this statement,
// so the registration must outlast the caller's use.
BusinessDayGate* businessDayGate()
{
    return fw::Registry::instance().find<BusinessDayGate>().get();
}

BusinessInactiveSink* businessInactiveSink()
{
    return fw::Registry::instance().find<BusinessInactiveSink>().get();
}

QString currentDefaultBusinessId()
{
    const auto source = fw::Registry::instance().find<SessionSource>();
    return source ? source->defaultBusinessId().trimmed() : QString();
}

QString currentUserId()
{
    const auto source = fw::Registry::instance().find<SessionSource>();
    return source ? source->loggedInUserId().trimmed() : QString();
}

QString currentDefaultBusinessName()
{
    const auto source = fw::Registry::instance().find<SessionSource>();
    return source ? source->defaultBusinessName().trimmed() : QString();
}

QString currentOrderDataModeTag()
{
    const auto source = fw::Registry::instance().find<SessionSource>();
    return source && source->defaultBusinessUsesCopiedOrders() ? QStringLiteral("copy") : QStringLiteral("actual");
}

} // namespace remote
