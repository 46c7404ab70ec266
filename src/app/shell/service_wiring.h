// The one place that registers the shell's own services in the service registry (fw::Registry),
// behind the small interfaces their consumers declare; a feature's services come through its
// feature entry (feature.h). Every registration is Registry::provide: a new permanent instance
// only when its type is absent, so a step that runs twice never builds a second instance nor
// runs a start hook again, and a test's fake registered first is kept.
#pragma once

#include <QtCore/QString>

#include <optional>

// The program's own adapters the core reads through (session, sign-in screen, notices, …).
void wireAppServices();

// The connectivity service, the no-internet manager (its parked writes under
// `<dataFolder>/parked`), the connection banner, the position source (Qt Positioning) and the
// location prompts, each unless one is registered already.
void wireConnectivityServices(const QString& dataFolder);

// Once, after the no-internet manager was made: what the user must hear about its store of
// parked writes (a damaged file moved aside, or a store that cannot be kept at all).
std::optional<QString> takeParkedWritesNotice();

// Services the start names that later parts of the program provide. Until a part registers its
// service here itself, a registrar found in the registry may register it; without one the step
// does nothing, and says so once (the registrar is a pending port, pending_ports.h).
enum class LaterService {
    OfflineRuntime,  // the offline runtime (offline queue restore and its connection watch)
    DesktopUpdate,   // the desktop update service
    BusinessDayGate, // the business-day gate (persisted state, poll timer)
};
class LaterServiceRegistrar {
public:
    virtual ~LaterServiceRegistrar() = default;
    // Registers a new permanent instance of `service` unless one is registered.
    virtual void registerIfAbsent(LaterService service) = 0;
};

// Large-screen mode: the large-screen flag, or the desktop flag with "forceDesktopWebLikeUi" on.
bool largeScreenMode();

// The start's permanent services, in this order: connectivity, no-internet manager, connection
// banner (with the position source and location prompts), then the offline runtime, the desktop
// update and the business-day gate when present.
void registerStartupServices(const QString& dataFolder);

// The root window's initial bindings, run once before the first route's own: the large-screen
// menu controller with the header's adapter over it (large-screen mode, once the box is open),
// the business-day gate (when present) and the low-stock alert service.
void registerInitialBindings();

// The core controllers the screens after the splash look up: the option-data controller holder,
// then the connectivity services, the offline runtime and the desktop update again (present after
// a normal start: kept).
void ensureCoreControllersRegistered(const QString& dataFolder);

// The large-screen menu controller (and the header's adapter over it) when the large-screen flag
// is set and the box is open, unless it is registered already.
void registerLargeScreenMenuIfAbsent();
