// Process-wide switches and the narrow hooks through which the REST layer reaches services of
// other subsystems (session cache, business-day gate, offline runtime, business-inactive
// handling). Each hook is installed by the service that owns it; an empty hook means "not
// registered", which every caller here treats the way an absent service is treated.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

namespace boost::json {
class object;
}

namespace remote {

struct RemoteSwitches {
    // Token expiry handling, 401 handling and the session-expired handler.
    bool apiAuthEnabled = true;
    // Plain-HTTP API roots to hosts other than loopback are refused unless this is set from the
    // environment map (development builds only).
    bool allowInsecureRoots = false;
    bool isDesktop = true;
    bool isLargeScreen = true;
    bool isMobileBuild = false;
    // The program's version text; empty when unknown.
    QString appVersion;
};
RemoteSwitches& switches();

// The business-day gate as the business-day interceptor sees it.
class BusinessDayGate {
public:
    virtual ~BusinessDayGate() = default;
    virtual void signalBusinessDayNotOpen() = 0;
    virtual void signalPendingEodCompletion() = 0;
    virtual QCoro::Task<bool> blockIfDayClosed(bool showMessage, bool navigateToSod) = 0;
    virtual QCoro::Task<void> refreshActiveDay(bool flag, bool force) = 0;
};

// The session values the REST layer reads.
struct SessionHooks {
    std::function<QString()> defaultBusinessId; // trimmed by the reader
    std::function<QString()> loggedInUserId;
    std::function<QString()> sessionEpoch;
    // Business-inactive reply: called with the error's details (null when none) only while a
    // screen context exists; returns false when there is none.
    std::function<bool(const boost::json::object* details)> businessInactive;
};
SessionHooks& sessionHooks();

// The registered gate, or null.
BusinessDayGate* businessDayGate();
void setBusinessDayGate(std::shared_ptr<BusinessDayGate> gate);

// Session values with the hooks' fallbacks applied.
QString currentDefaultBusinessId();
QString currentUserId();
QString currentSessionEpoch();

} // namespace remote
