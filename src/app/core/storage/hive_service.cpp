#include "app/core/storage/hive_service.h"

#include "app/core/secure/secure_store.h"
#include "app/core/storage/box_cipher.h"
#include "app/core/storage/key_value_box.h"
#include "app/core/storage/legacy_key_box.h"
#include "app/core/storage/legacy_preferences.h"
#include "app/core/storage/single_copy.h"
#include "framework/clock.h"
#include "framework/log.h"

#include <QtCore/QStandardPaths>

#include <openssl/crypto.h>

#include <memory>
#include <stdexcept>

std::unique_ptr<storage::KeyValueBox>& HiveService::openBox()
{
    static std::unique_ptr<storage::KeyValueBox> box;
    return box;
}

fw::Rx<bool>& HiveService::hiveStorageFailingState()
{
    static fw::Rx<bool> failing{false};
    return failing;
}

namespace {

struct KeyResult {
    QByteArray key;
    QString error;
    // Held from creating a key until the box has its key check, so a start running at the same
    // time reads that key rather than making its own.
    std::shared_ptr<storage::FileLock> lock;
    // The key was held already (in the credential store, or in the older desktop box), so a box
    // was made with it before.
    bool found = false;
};

enum class KeyEntryState { Missing, Usable, Undecodable, WrongSize };

KeyEntryState decodeKeyEntry(const std::optional<QByteArray>& entry, QByteArray* key, qsizetype* size)
{
    if (!entry || entry->trimmed().isEmpty())
        return KeyEntryState::Missing;
    auto decoded =
        QByteArray::fromBase64Encoding(entry->trimmed(), QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return KeyEntryState::Undecodable;
    *size = decoded.decoded.size();
    if (decoded.decoded.size() != storage::BoxCipher::KeySize)
        return KeyEntryState::WrongSize;
    *key = decoded.decoded;
    return KeyEntryState::Usable;
}

KeyResult wrongKeySize(qsizetype size)
{
    return KeyResult{{}, QStringLiteral("the box key in the credential store has %1 bytes, 32 expected").arg(size), {}};
}

// Reads the box key; carries one over or makes one only under the box's lock, after reading
// again, so a usable entry another start has just written is used, never overwritten.
QCoro::Task<KeyResult> loadOrCreateKey(SecureStore& store, QString folder, bool desktop)
{
    QByteArray key;
    qsizetype size = 0;
    auto read = co_await store.read(HiveService::kKeyEntry);
    if (!read.status.ok())
        co_return KeyResult{{}, QStringLiteral("the credential store cannot be read: ") + read.status.message, {}};
    KeyEntryState state = decodeKeyEntry(read.value, &key, &size);
    if (state == KeyEntryState::Usable)
        co_return KeyResult{key, {}, {}, true};
    if (state == KeyEntryState::WrongSize)
        co_return wrongKeySize(size);

    if (!storage::KeyValueBox::makePrivateFolder(folder))
        co_return KeyResult{{},
                            storage::KeyValueBox::withStorageCause(
                                folder, QStringLiteral("cannot create the private data folder \"%1\"").arg(folder)),
                            {}};
    auto lock = std::make_shared<storage::FileLock>(
        storage::FileLock::acquire(folder + u'/' + HiveService::kBoxName + QStringLiteral(".lock"), std::chrono::seconds(30)));
    if (!lock->held())
        co_return KeyResult{
            {}, storage::KeyValueBox::withStorageCause(folder, QStringLiteral("cannot lock the box: ") + lock->error), {}};

    read = co_await store.read(HiveService::kKeyEntry);
    if (!read.status.ok())
        co_return KeyResult{{}, QStringLiteral("the credential store cannot be read: ") + read.status.message, {}};
    state = decodeKeyEntry(read.value, &key, &size);
    if (state == KeyEntryState::Usable)
        co_return KeyResult{key, {}, lock, true};
    if (state == KeyEntryState::WrongSize)
        co_return wrongKeySize(size);
    if (state == KeyEntryState::Missing && desktop) {
        // An older desktop installation kept the key in a plain box beside the box. It goes to the
        // credential store first and leaves the plain box only once it is there, so a failing
        // store loses no key.
        if (std::optional<QByteArray> legacy = storage::LegacyKeyBox::read(folder, HiveService::kKeyEntry)) {
            auto written = co_await store.write(HiveService::kKeyEntry, *legacy);
            if (!written.ok()) {
                OPENSSL_cleanse(legacy->data(), size_t(legacy->size()));
                co_return KeyResult{{}, QStringLiteral("the credential store cannot be written: ") + written.message, {}};
            }
            if (!storage::LegacyKeyBox::remove(folder, HiveService::kKeyEntry))
                qCWarning(lcStorage).noquote() << "[HiveService] the box key was carried over but could not be removed from"
                                               << storage::LegacyKeyBox::filePath(folder);
            state = decodeKeyEntry(legacy, &key, &size);
            OPENSSL_cleanse(legacy->data(), size_t(legacy->size()));
            if (state == KeyEntryState::Usable)
                co_return KeyResult{key, {}, lock, true};
            if (state == KeyEntryState::WrongSize)
                co_return wrongKeySize(size);
        }
    }
    // No key, or one that does not decode: a new key replaces it. A box sealed with the old one
    // then fails its key check at the open and is kept aside, and the user is told.
    auto fresh = storage::BoxCipher::randomBytes(storage::BoxCipher::KeySize);
    if (!fresh)
        co_return KeyResult{{}, QStringLiteral("the random source failed"), {}};
    const QByteArray text = fresh->toBase64(QByteArray::Base64UrlEncoding);
    auto written = co_await store.write(HiveService::kKeyEntry, text);
    if (!written.ok())
        co_return KeyResult{{}, QStringLiteral("the credential store cannot be written: ") + written.message, {}};
    co_return KeyResult{*fresh, {}, lock};
}

std::optional<storage::BoxValue> fromLegacy(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QStringList:
    case QMetaType::QVariantList: return storage::BoxValue(v.toStringList());
    case QMetaType::QString: return storage::BoxValue(v.toString());
    case QMetaType::Bool: return storage::BoxValue(v.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short: return storage::BoxValue(qint64(v.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float: return storage::BoxValue(v.toDouble());
    default: return std::nullopt; // a value of any other kind is skipped
    }
}

// Copies the old store's values into the box key by key (the box wins where it already holds a
// key; a value of another kind is skipped), makes the copies durable, and only then removes them
// from the old store. The marker is set only once the old store is empty, so a failed run is
// retried on the next start.
void migrateFromLegacy(storage::KeyValueBox& box, storage::LegacyPreferences& legacy)
{
    if (auto marker = box.value(HiveService::kMigrationMarker); marker && storage::readBool(*marker) == true)
        return;
    const QStringList keys = legacy.keys();
    QStringList copied;
    for (const QString& key : keys) {
        if (box.contains(key)) {
            copied.append(key);
            continue;
        }
        auto value = fromLegacy(legacy.value(key));
        if (!value) {
            // Skipped, and removed with the rest: left behind it would stay in the clear.
            qCWarning(lcStorage).noquote() << "[HiveService] migration skipped a value of another kind, key:" << key;
            copied.append(key);
            continue;
        }
        box.put(key, std::move(*value));
        copied.append(key);
    }
    if (!box.commitNow()) {
        qCWarning(lcStorage).noquote() << "[HiveService] migration from the old preferences store failed: the box did not "
                                          "commit; it will be retried";
        return;
    }
    for (const QString& key : copied)
        legacy.remove(key);
    if (!legacy.sync() || !legacy.keys().isEmpty()) {
        qCWarning(lcStorage).noquote() << "[HiveService] migration from the old preferences store is incomplete; it will be "
                                          "retried on the next start";
        return;
    }
    box.put(HiveService::kMigrationMarker, true);
    box.commitNow();
}

} // namespace

QCoro::Task<HiveService::InitResult> HiveService::init(InitOptions options)
{
    if (openBox())
        co_return InitResult{true, {}};
    auto fail = [](const QString& why) {
        qCWarning(lcStorage).noquote() << "HiveService.init FAILED: " + why;
        return InitResult{false, why};
    };
    if (!options.secureStore)
        co_return fail(QStringLiteral("no credential store was given"));
    QString folder = options.folder;
    if (folder.isEmpty()) {
        if (qEnvironmentVariableIsSet("MORVESSA_TEST"))
            co_return fail(QStringLiteral("tests must give the box a folder of their own"));
        folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    }

    KeyResult key = co_await loadOrCreateKey(*options.secureStore, folder, options.desktop);
    if (key.key.isEmpty())
        co_return fail(key.error);

    storage::KeyValueBox::Options boxOptions;
    boxOptions.folder = folder;
    boxOptions.name = kBoxName;
    boxOptions.busyLimitMs = int(options.busyLimit.count());
    boxOptions.expectExisting = key.found;
    auto opened = storage::KeyValueBox::open(boxOptions, key.key);
    OPENSSL_cleanse(key.key.data(), size_t(key.key.size()));
    key.lock.reset(); // the box has its key check now (or did not open)
    if (!opened.ok())
        co_return fail(opened.error);

    std::unique_ptr<storage::LegacyPreferences> ownLegacy;
    storage::LegacyPreferences* legacy = options.legacy;
    if (!legacy) {
        ownLegacy = std::make_unique<storage::SettingsLegacyPreferences>();
        legacy = ownLegacy.get();
    }
    migrateFromLegacy(*opened.box, *legacy);

    // A box kept aside is named once, on the first screen, so its file can be found again. A file
    // gone, or records that no longer read, start those settings afresh without a word.
    QString notice;
    for (const QString& file : std::as_const(opened.movedAside)) {
        if (!file.endsWith(QStringLiteral(".box")))
            continue;
        notice = QStringLiteral("The saved settings could not be read and were kept aside in \"%1\"; the "
                                "program started with empty settings.")
                     .arg(file);
    }
    if (!notice.isEmpty()) {
        opened.box->put(kMovedAsideNotice, notice);
        opened.box->commitNow();
    }
    opened.box->onFailingChanged = [](bool failing) { hiveStorageFailingState().set(failing); };
    hiveStorageFailingState().set(opened.box->failing()); // the migration may have failed to commit
    openBox() = std::move(opened.box);
    co_return InitResult{true, {}};
}

bool HiveService::isInitialized()
{
    return openBox() != nullptr;
}

storage::KeyValueBox& HiveService::box()
{
    if (!openBox())
        throw std::logic_error(kNotInitialized);
    return *openBox();
}

const storage::BoxCipher* HiveService::cipher()
{
    return openBox() ? &openBox()->cipher() : nullptr;
}

namespace hive_detail {

// The value under `key` read as `T` by `read`; nothing when the key holds nothing.
template <typename T, typename Read>
std::optional<T> readKey(storage::KeyValueBox& box, const QString& key, Read read)
{
    const std::optional<storage::BoxValue> v = box.value(key);
    if (!v)
        return std::nullopt;
    return read(*v);
}

} // namespace hive_detail

std::optional<QString> HiveService::getString(const QString& key)
{
    return hive_detail::readKey<QString>(box(), key, storage::textForm);
}

std::optional<QStringList> HiveService::getStringList(const QString& key)
{
    return hive_detail::readKey<QStringList>(box(), key, storage::readStringList);
}

std::optional<qint64> HiveService::getInt(const QString& key)
{
    return hive_detail::readKey<qint64>(box(), key, storage::readInt);
}

std::optional<bool> HiveService::getBool(const QString& key)
{
    return hive_detail::readKey<bool>(box(), key, storage::readBool);
}

std::optional<double> HiveService::getDouble(const QString& key)
{
    return hive_detail::readKey<double>(box(), key, storage::readDouble);
}

std::vector<std::pair<QString, storage::BoxValue>> HiveService::getAll()
{
    return box().all();
}

void HiveService::putString(const QString& key, const QString& value)
{
    box().put(key, value);
}

void HiveService::putStringList(const QString& key, const QStringList& value)
{
    box().put(key, value);
}

void HiveService::putInt(const QString& key, qint64 value)
{
    box().put(key, value);
}

void HiveService::putBool(const QString& key, bool value)
{
    box().put(key, value);
}

void HiveService::putDouble(const QString& key, double value)
{
    box().put(key, value);
}

void HiveService::remove(const QString& key)
{
    box().remove(key);
}

QCoro::Task<bool> HiveService::flush()
{
    co_return box().commitNow();
}

std::optional<QString> HiveService::takeMovedAsideNotice()
{
    auto notice = getString(kMovedAsideNotice);
    if (notice)
        box().remove(kMovedAsideNotice);
    return notice;
}

const fw::Rx<bool>& HiveService::storageFailing()
{
    return hiveStorageFailingState();
}

int HiveService::reload()
{
    return openBox() ? openBox()->reload() : 0;
}
