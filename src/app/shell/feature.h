// A feature entry: the one place a part of the program declares what it adds. The program's
// entry lists the features; the start-up registers their services after the core's, the route
// table takes their rows, and a start-up check fails when a port they need has no provider.
//
//   auto routes = [] { return std::vector<PageRow>{AppPages::screenRow<ManageShiftsView>(Routes::MANAGE_SHIFTS, …)}; };
//   return {.name = QStringLiteral("manage shifts"),
//           .services = [] { fw::Registry::instance().provide<ShiftSource>(makeShiftSource, {.permanent = true}); },
//           .routes = routes,
//           .ports = {fw::Port::of<ShiftSource>(), fw::Port::of<SessionView>()}};
#pragma once

#include "app/shell/frame/system_admin_web_shell.h"
#include "framework/ports.h"
#include "framework/routes.h"

#include <QtCore/QString>

#include <functional>
#include <vector>

namespace AppPages {

enum class Access {
    business, // signed in, with a business profile (switched to one when the user has it)
    signedIn, // signed in
    open,     // anyone
};

enum class Wrap { responsive, bare };

// One row of the route table. The flags are what the guards read besides the path; the menu
// guard and the platform-team guard come from the route tables of app/core/constants/routes.h
// by path (route_entries.h turns a row into its entry and guards).
struct PageRow {
    QString path;
    QString title;
    QString screenName; // the view's class name, unless the screen is known by another
    Access access = Access::business;
    Wrap wrap = Wrap::responsive;
    WebShellKind shell = WebShellKind::none; // the shell the page is shown in (web_shell_page_frame.h)
    fw::PageFactory page;
    std::vector<fw::Binding> bindings;
    bool dayBound = false;             // opens only while the business day allows it
    bool shippingAddressFirst = false; // the storefront asks for a delivery address before sign-in
    bool unguarded = false;            // no guard at all: the not-found page and table links
};

} // namespace AppPages

struct Feature {
    QString name;
    // Registers the feature's services (Registry::provide), once the core has started.
    std::function<void()> services;
    std::function<std::vector<AppPages::PageRow>()> routes;
    // The ports the feature's screens and services reach; each needs a provider, or a place in
    // the pending list (pending_ports.h).
    std::vector<fw::Port> ports;
};

// Every port the features name, in their order, each once.
std::vector<fw::Port> requiredPortsOf(const std::vector<Feature>& features);
// Runs each feature's services, in the order of the list.
void wireFeatureServices(const std::vector<Feature>& features);
