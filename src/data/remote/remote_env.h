// Process-wide switches, and the small interfaces through which the REST layer reaches services
// of other subsystems (session values, the business-day gate, business-inactive handling). The
// service that owns each registers an implementation in the framework registry
// (fw::Registry::instance().put<remote::SessionSource>(…)); tests register fakes in their
// fixtures. Nothing registered means "no such service", which every reader here treats the way
// an absent service is treated.
#pragma once

#include <QtCore/QString>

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

// The session values the REST layer reads (the business header, offline write stamps, the
// session-expired check).
class SessionSource {
public:
    virtual ~SessionSource() = default;
    virtual QString defaultBusinessId() const = 0;
    virtual QString loggedInUserId() const = 0;
    // The default business's display name (reports carry it); empty when unknown.
    virtual QString defaultBusinessName() const { return QString(); }
    // Whether the default business works on its copied orders; false when it cannot be read.
    virtual bool defaultBusinessUsesCopiedOrders() const { return false; }
};

// The business-day gate as the business-day step sees it.
class BusinessDayGate {
public:
    virtual ~BusinessDayGate() = default;
    virtual void signalBusinessDayNotOpen() = 0;
    virtual void signalPendingEodCompletion() = 0;
    virtual QCoro::Task<bool> blockIfDayClosed(bool showMessage, bool navigateToSod) = 0;
    virtual QCoro::Task<void> refreshActiveDay(bool flag, bool force) = 0;
};

// Told about a business-inactive reply, with the error's details (null when none); returns
// false when no screen context exists to show it.
class BusinessInactiveSink {
public:
    virtual ~BusinessInactiveSink() = default;
    virtual bool onBusinessInactive(const boost::json::object* details) = 0;
};

// The registered implementations, or null.
BusinessDayGate* businessDayGate();
BusinessInactiveSink* businessInactiveSink();

// Session values from the registered source (trimmed), empty without one.
QString currentDefaultBusinessId();
QString currentUserId();
QString currentDefaultBusinessName();
// The order data mode of the default business: "copy" when it works on its copied orders, else
// "actual" (also without a session).
QString currentOrderDataModeTag();

} // namespace remote
