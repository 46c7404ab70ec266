// The ordered start of the program's core before the root window: the toolkit, platform flags,
// environment settings (the compiled map with the operator's settings over it) and the REST
// client bound to the configured root, the encrypted box, the local object database (when the
// program has one), the saved tokens, the saved theme and the permanent services. Each step is
// awaited before the next. A step that cannot let the start go on throws: the run stops at that
// step, the error goes to the unhandled-error handler (its "UNCAUGHT ZONE ERROR" line) and the
// steps after it never run.
#pragma once

#include "app/core/config/operator_settings.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class SecureStore;
namespace storage {
class LegacyPreferences;
}

// The local object database, when the program has one: opened (and migrated) by its own step
// of the start, after the box, handed in through StartupOptions by whoever starts the program.
// Opening it never fails the start (offline mode then keeps to the box).
class StartupObjectDatabase {
public:
    virtual ~StartupObjectDatabase() = default;
    virtual QCoro::Task<void> init() = 0;
};

struct StartupOptions {
    std::shared_ptr<SecureStore> secureStore;     // required: the credential store of the box and tokens
    QString boxFolder;                            // empty: the per-user application data folder
    storage::LegacyPreferences* legacy = nullptr; // empty: the application's old settings store
    // Where the operator's settings are read; empty: the process environment and the usual files.
    std::optional<operator_settings::Sources> settingsSources;
    // The version sent to the back end; empty: the application's version.
    QString appVersion;
    // The local object database, when the program has one; empty: the built-in offline database.
    std::shared_ptr<StartupObjectDatabase> objectDatabase;
    // The phone layout on this desktop build ("--layout=phone"): the platform flags are set as a
    // phone build chooses its screens, while the desktop services (box, offline, updates) stay.
    bool phoneLayout = false;
};

// Whether the command line asks for the phone layout ("--layout=phone"). "--layout=large" or no
// such argument keeps the large-screen layout; another value is written to the log and ignored.
bool phoneLayoutRequested(const QStringList& arguments);

struct StartupResult {
    bool ok = false;
    QString error;     // why the start stopped; shown to the user
    QString stoppedAt; // the name of the step that stopped it
    // Whether the operator configured a back end; when not, `notice` says how to.
    bool backEndConfigured = false;
    // For the first screen: no back end configured, or settings refused; empty when all is well.
    QString notice;
};

// One step of the ordered start: a name (for the trace, the failure and tests) and its work.
struct StartupStep {
    QString name;
    std::function<QCoro::Task<void>()> run;
};

// Runs the steps in order, each awaited before the next. An exception escaping a step ends the
// run there: it is handed to the unhandled-error handler with the tag "start-up: <step>", and
// the result names the step and the error. `ok` is set when every step ran.
QCoro::Task<StartupResult> runStartupSteps(std::vector<StartupStep> steps);

// The program's own steps, in their order. What they find out for the first screen (the
// notice, whether a back end is configured) is written into `result`.
namespace startup_step {
inline const QString kToolkit = QStringLiteral("toolkit binding");
inline const QString kPlatform = QStringLiteral("platform flags");
inline const QString kPlugins = QStringLiteral("plug-in registrant");
inline const QString kSettings = QStringLiteral("app settings");
inline const QString kBox = QStringLiteral("key-value box");
inline const QString kDatabase = QStringLiteral("object database");
inline const QString kTokens = QStringLiteral("token restore");
inline const QString kTheme = QStringLiteral("saved theme");
inline const QString kServices = QStringLiteral("permanent services");
} // namespace startup_step
std::vector<StartupStep> coreStartupSteps(StartupOptions options, std::shared_ptr<StartupResult> result);

// Where the program keeps its data: the box folder, or the per-user application data folder.
QString startupDataFolder(const StartupOptions& options);

// coreStartupSteps run by runStartupSteps, with the results merged.
QCoro::Task<StartupResult> runCoreStartup(StartupOptions options);
