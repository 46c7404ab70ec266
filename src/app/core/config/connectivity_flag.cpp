#include "app/core/config/connectivity_flag.h"

fw::Rx<bool>& isConnectionAvailable()
{
    static fw::Rx<bool> flag(true);
    return flag;
}

namespace {
ConnectivityRecheck& recheckSlot()
{
    static ConnectivityRecheck r;
    return r;
}
} // namespace

void setConnectivityRecheck(ConnectivityRecheck recheck)
{
    recheckSlot() = std::move(recheck);
}

QCoro::Task<bool> checkConnectionNow()
{
    if (auto& r = recheckSlot())
        co_return co_await r();
    co_return isConnectionAvailable().value();
}
