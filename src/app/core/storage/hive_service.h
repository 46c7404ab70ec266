// HiveService: the one encrypted key-value box of the program ("app_secure_data"), opened once
// at start-up before anything reads it, with typed, lenient access to single values.
//
// The box key (32 random bytes, base64url text) lives in the credential store under
// "hive_secure_key"; without a credential store the start stops: there is no plain fallback. A
// desktop start that finds no key there carries over the one an older installation kept in its
// plain key box ("_web_secure_keys"). A missing or undecodable key is replaced by a new one; a
// box sealed with the old key is then kept aside, and the user told.
// Reads are synchronous and see every write at once; writes reach the disk in issue order on
// the next turn of the event loop, and flush() waits for them. Only one copy of the program runs
// per user (SingleCopy); reload() picks up what another process wrote to the same box.
#pragma once

#include "app/core/storage/box_value.h"
#include "framework/rx.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <chrono>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

class SecureStore;

namespace storage {
class BoxCipher;
class KeyValueBox;
class LegacyPreferences;
} // namespace storage

class HiveService {
public:
    static inline const QString kBoxName = QStringLiteral("app_secure_data");
    static inline const QString kKeyEntry = QStringLiteral("hive_secure_key");
    static inline const QString kMigrationMarker = QStringLiteral("__hive_migration_from_shared_prefs_v1__");
    static inline const QString kMovedAsideNotice = QStringLiteral("__hive_moved_aside_notice__");
    static inline const char* kNotInitialized = "HiveService not initialized! Call HiveService.init() first.";

    struct InitOptions {
        SecureStore* secureStore = nullptr;           // required
        QString folder;                               // empty: the per-user application data folder
        storage::LegacyPreferences* legacy = nullptr; // empty: the application's QSettings
        std::chrono::milliseconds busyLimit{5000};    // how long a commit waits for the file lock
        // The desktop build (the platform flag): a start without a key in the credential store
        // then looks for the one an older installation kept in its plain key box.
        bool desktop = false;
    };
    struct InitResult {
        bool ok = false;
        QString error; // names the cause; shown to the user when the start stops
    };

    // Opens the box; does nothing when already open. A failure is logged and returned; the
    // service then stays uninitialised.
    static QCoro::Task<InitResult> init(InitOptions options);
    static bool isInitialized();

    // Every accessor below throws std::logic_error(kNotInitialized) before init has succeeded.
    static std::optional<QString> getString(const QString& key);
    static std::optional<QStringList> getStringList(const QString& key);
    static std::optional<qint64> getInt(const QString& key);
    static std::optional<bool> getBool(const QString& key);
    static std::optional<double> getDouble(const QString& key);
    static std::vector<std::pair<QString, storage::BoxValue>> getAll();

    static void putString(const QString& key, const QString& value);
    static void putStringList(const QString& key, const QStringList& value);
    static void putInt(const QString& key, qint64 value);
    static void putBool(const QString& key, bool value);
    static void putDouble(const QString& key, double value);
    static void remove(const QString& key);

    // Commits queued writes; true when all of them reached the disk. Callers saving the session
    // or money-bearing data check it: a false means the data is only in memory for now.
    static QCoro::Task<bool> flush();
    // True while commits fail (disk full, file not writable, lock held too long); writes stay
    // queued and are retried. The shell shows it; it clears once a commit goes through.
    static const fw::Rx<bool>& storageFailing();
    // When the box could not be read and was moved aside, was missing or empty although its key
    // is held, or lost records to damage, the notice saying so (naming the file kept aside or
    // the records lost), once: it stays in the box across restarts until taken here.
    static std::optional<QString> takeMovedAsideNotice();
    // Picks up rows other instances committed; returns how many keys changed. 0 before init.
    static int reload();

    // The box's cipher, for records kept outside the box under the same key; null before init.
    static const storage::BoxCipher* cipher();

private:
    friend struct HiveServiceProbe; // closes the box between tests and reads raw values
    static storage::KeyValueBox& box();
    // The one box of the process and whether its commits fail now.
    static std::unique_ptr<storage::KeyValueBox>& openBox();
    static fw::Rx<bool>& hiveStorageFailingState();
};
