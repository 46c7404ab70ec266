/*
 * Sets up the desktop update as three permanent registry entries that build on one another: the
 * prompts, the update service that uses them, and the gate that wraps the service. Each factory
 * gets what it needs from the registry when it runs.
 */
#include "app/modules/desktop_update/desktop_update_feature.h"

#include "app/core/offline/desktop_update_service.h"
#include "app/core/offline/installer_launcher.h"
#include "app/modules/desktop_update/shared/services/desktop_update_gate_adapter.h"
#include "app/modules/desktop_update/shared/services/dialog_update_prompts.h"
#include "app/shell/feature.h"
#include "data/remote/remote_env.h"
#include "framework/registry.h"

#include <QtCore/QCoreApplication>

Feature desktopUpdateFeature()
{
    auto services = [] {
        auto& registry = fw::Registry::instance();
        const fw::Registry::PutOptions permanent{.permanent = true};
        registry.provide<DesktopUpdatePrompts>([] { return std::make_shared<DialogUpdatePrompts>(); }, permanent);
        registry.provide<DesktopUpdateService>(
            [] {
                DesktopUpdateService::Setup setup;
                setup.launcher = makeSystemInstallerLauncher();
                setup.prompts = fw::Registry::instance().require<DesktopUpdatePrompts>();
                // A function and not a stored value, so the version is read from the switches
                // whenever the service asks.
                setup.installedVersion = [] { return remote::switches().appVersion; };
                // Through the event loop, so the stores close as on any other exit.
                setup.endProgram = [] { QCoreApplication::exit(0); };
                return std::make_shared<DesktopUpdateService>(std::move(setup));
            },
            permanent);
        // The adapter wraps the registry's DesktopUpdateService entry, so code that looks up the
        // gate does not need the service's own type.
        registry.provide<DesktopUpdateGate>(
            [] { return std::make_shared<DesktopUpdateGateAdapter>(fw::Registry::instance().require<DesktopUpdateService>()); },
            permanent);
    };
    return {.name = QStringLiteral("desktop update"), .services = services, .ports = {fw::Port::of<DesktopUpdatePrompts>()}};
}
