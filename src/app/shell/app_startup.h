// The ordered start of the program's core before the first window: platform flags, environment
// settings, the encrypted box, the saved tokens, the saved theme, and the session's hooks. Each
// step waits for the one before; a box that cannot open stops the start with its cause.
#pragma once

#include <QtCore/QString>

#include <memory>

#include <qcoro/qcorotask.h>

class SecureStore;
namespace storage {
class LegacyPreferences;
}

struct StartupOptions {
    std::shared_ptr<SecureStore> secureStore; // required: the credential store of the box and tokens
    QString boxFolder;                        // empty: the per-user application data folder
    storage::LegacyPreferences* legacy = nullptr; // empty: the application's old settings store
};

struct StartupResult {
    bool ok = false;
    QString error; // why the start stopped; shown to the user
};

QCoro::Task<StartupResult> runCoreStartup(StartupOptions options);
