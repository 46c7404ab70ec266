#include "data/remote/remote_env.h"

namespace remote {

RemoteSwitches& switches()
{
    static RemoteSwitches s;
    return s;
}

SessionHooks& sessionHooks()
{
    static SessionHooks h;
    return h;
}

namespace {
std::shared_ptr<BusinessDayGate>& gateSlot()
{
    static std::shared_ptr<BusinessDayGate> g;
    return g;
}
} // namespace

BusinessDayGate* businessDayGate()
{
    return gateSlot().get();
}

void setBusinessDayGate(std::shared_ptr<BusinessDayGate> gate)
{
    gateSlot() = std::move(gate);
}

QString currentDefaultBusinessId()
{
    auto& h = sessionHooks().defaultBusinessId;
    return h ? h().trimmed() : QString();
}

QString currentUserId()
{
    auto& h = sessionHooks().loggedInUserId;
    return h ? h().trimmed() : QString();
}

QString currentSessionEpoch()
{
    auto& h = sessionHooks().sessionEpoch;
    return h ? h() : QString();
}

} // namespace remote
