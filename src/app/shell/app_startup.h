// The ordered start of the program's core before the first window: platform flags, environment
// settings (the compiled map with the operator's settings over it), the REST client bound to the
// configured root with its switches, the encrypted box, the saved tokens, the saved theme, and
// the session's hooks. Each step waits for the one before; a box that cannot open stops the
// start with its cause.
#pragma once

#include "app/core/config/operator_settings.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class SecureStore;
namespace storage {
class LegacyPreferences;
}

struct StartupOptions {
    std::shared_ptr<SecureStore> secureStore;     // required: the credential store of the box and tokens
    QString boxFolder;                            // empty: the per-user application data folder
    storage::LegacyPreferences* legacy = nullptr; // empty: the application's old settings store
    // Where the operator's settings are read; empty: the process environment and the usual files.
    std::optional<operator_settings::Sources> settingsSources;
    // The version sent to the back end; empty: the application's version.
    QString appVersion;
};

struct StartupResult {
    bool ok = false;
    QString error; // why the start stopped; shown to the user
    // Whether the operator configured a back end; when not, `notice` says how to.
    bool backEndConfigured = false;
    // For the first screen: no back end configured, or settings refused; empty when all is well.
    QString notice;
};

QCoro::Task<StartupResult> runCoreStartup(StartupOptions options);
