// The program's core start-up pointed at the local back end, with a fresh box in `folder`: what
// the journeys that drive a signed-in point of sale share before their own steps.
#pragma once

#include "app/core/session/session.h"

#include "app/core/secure/secure_store.h"
#include "app/core/storage/hive_service.h"
#include "app/shell/app_startup.h"
#include "data/local/offline_db.h"
#include "support/async.h"
#include "support/local_backend.h"
#include "support/program_probes.h"

#include <QtCore/QProcessEnvironment>

namespace journey {

// True once the start-up ran and found the back end configured.
inline bool startCoreAgainst(const testsupport::LocalBackend& backend, const QString& folder)
{
    HiveServiceProbe::reset();
    // A new process holds no session: an earlier journey in this one may have left its signed-in
    // state and the orders its sign-in moved.
    Session::resetForTests();
    // Opened once a process: this start opens the one beside its own box.
    OfflineDbProbe::reset();
    StartupOptions options;
    options.secureStore = std::make_shared<InMemorySecureStore>();
    options.boxFolder = folder + QStringLiteral("/box");
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("MORVESSA_API_ROOT"), backend.apiRoot());
    options.settingsSources = operator_settings::Sources{environment, {}};
    options.appVersion = QStringLiteral("0.1.0");
    const auto started = testsupport::await(runCoreStartup(options));
    return started && started->ok && started->backEndConfigured;
}

} // namespace journey
