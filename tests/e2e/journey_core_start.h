// The program's core start-up pointed at the local back end, with a fresh box in `folder`: what
// the journeys that drive a signed-in point of sale share before their own steps.
#pragma once

#include "app/core/session/session.h"
#include "app/core/session/v1_auth_token_service.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/core/v1_dio_client.h"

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

// Undoes what the start-up and a sign-in left in the process (the box, the tokens, the client
// pointed at the local back end), the API root back to `rootBefore`.
inline void endCoreRun(const QString& rootBefore)
{
    HiveServiceProbe::reset();
    V1AuthTokenService::instance().setStore(nullptr);
    V1AuthTokenService::instance().resetForTests();
    UrlContants::rebindFromApiRoot(rootBefore);
    remote::V1DioClient::instance().reset();
}

} // namespace journey
