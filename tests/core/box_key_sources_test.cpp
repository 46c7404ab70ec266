// Where the box key comes from at a start: the credential store, the older desktop installation's
// plain key box, or a new key; and what happens to a box sealed with a key that is not the one
// found.
#include "app/core/secure/secure_store.h"
#include "app/core/storage/hive_service.h"
#include "app/core/storage/key_value_box.h"
#include "app/core/storage/legacy_key_box.h"
#include "app/core/storage/legacy_preferences.h"
#include "support/async.h"
#include "support/program_probes.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>

namespace {

// Offers nothing to migrate, so what a test finds in the box comes from makeBox() or from the
// start itself.
class EmptyLegacy final : public storage::LegacyPreferences {
public:
    QStringList keys() override { return {}; }
    QVariant value(const QString&) override { return {}; }
    void remove(const QString&) override {}
    bool sync() override { return true; }
};

// A credential store whose reads work and whose writes may be made to fail.
class WriteFailingStore final : public SecureStore {
public:
    // A missing key is no error: the status is the default one and the value is nullopt, which
    // differs from an entry that is present but empty.
    QCoro::Task<ReadResult> read(QString key) override
    {
        auto it = entries.constFind(key);
        co_return ReadResult{{}, it == entries.constEnd() ? std::nullopt : std::optional<QByteArray>(*it)};
    }
    QCoro::Task<Status> write(QString key, QByteArray value) override
    {
        // A refused write leaves the entries as they were, so a later start with the same store
        // finds the state from before.
        if (failWrites)
            co_return Status{Error::AccessDenied, QStringLiteral("write refused")};
        entries.insert(key, value);
        co_return Status{};
    }
    QCoro::Task<Status> remove(QString key) override
    {
        entries.remove(key);
        co_return Status{};
    }
    QHash<QString, QByteArray> entries;
    bool failWrites = false;
};

// Makes an entry as the credential store holds it. 32 bytes give 44 characters; 16 bytes give 24,
// which still decode, but to a key of another length.
QByteArray keyText(char fill, int size = 32)
{
    return QByteArray(size, fill).toBase64(QByteArray::Base64UrlEncoding);
}

class BoxKeySourcesTest : public ::testing::Test {
protected:
    void TearDown() override { HiveServiceProbe::reset(); }

    // The old preferences live for this call only, so the service may use them during init() and
    // not after it. Calling this again with the same store plays a restart.
    HiveService::InitResult start(SecureStore& store, bool desktop)
    {
        HiveServiceProbe::reset();
        EmptyLegacy none;
        HiveService::InitOptions options;
        options.secureStore = &store;
        options.folder = folder();
        options.legacy = &none;
        options.desktop = desktop;
        auto result = testsupport::await(HiveService::init(options));
        return result.value_or(HiveService::InitResult{false, QStringLiteral("timeout")});
    }
    // A box sealed with `key` holding "user" = "u1", made by an earlier run.
    void makeBox(const QByteArray& key)
    {
        // Works without the service, so no key entry is written anywhere. The test alone decides
        // where a start can find the key.
        storage::KeyValueBox::Options options;
        options.folder = folder();
        auto decoded = QByteArray::fromBase64Encoding(key, QByteArray::Base64UrlEncoding);
        auto opened = storage::KeyValueBox::open(options, decoded.decoded);
        // A fatal assertion leaves only this helper; the calling test runs on and shows the
        // failure at its end.
        ASSERT_TRUE(opened.ok()) << opened.error.toStdString();
        opened.box->put(QStringLiteral("user"), QStringLiteral("u1"));
        // Committed before the box goes out of scope, so that the start finds the record in the
        // file.
        ASSERT_TRUE(opened.box->commitNow());
    }
    // The older installation's plain box of texts.
    void makeLegacyBox(const std::optional<QByteArray>& keyEntry)
    {
        ASSERT_TRUE(QDir().mkpath(folder()));
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(storage::LegacyKeyBox::filePath(folder())).constData(), &db), SQLITE_OK);
        // The "other" row shows whether taking the key out leaves its neighbours alone.
        EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE texts(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                                   "INSERT INTO texts VALUES('other', 'kept');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        if (keyEntry) {
            sqlite3_stmt* st = nullptr;
            EXPECT_EQ(sqlite3_prepare_v2(db, "INSERT INTO texts VALUES('hive_secure_key', ?)", -1, &st, nullptr), SQLITE_OK);
            // An empty entry is bound as a text of length 0 and not as NULL, because constData()
            // does not return null. The NOT NULL column therefore accepts it.
            sqlite3_bind_text(st, 1, keyEntry->constData(), int(keyEntry->size()), SQLITE_TRANSIENT);
            EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
            // Has to come before the close, which SQLite refuses while a statement is still open.
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
    }
    // Every byte of the older box's files, log and journal included.
    QByteArray legacyFileBytes() const
    {
        // A query would not show a deleted row, yet SQLite can leave its bytes in free space or in
        // the log, so the raw files are read. One that does not exist adds nothing.
        QByteArray all;
        for (const char* suffix : {"", "-wal", "-journal"}) {
            QFile file(storage::LegacyKeyBox::filePath(folder()) + QLatin1String(suffix));
            if (file.open(QIODevice::ReadOnly))
                all += file.readAll();
        }
        return all;
    }
    int asideCount() const
    {
        return int(QDir(folder()).entryList({QStringLiteral("app_secure_data.unreadable-*.box")}, QDir::Files).size());
    }
    QString folder() const { return dir.path() + QStringLiteral("/appdata"); }

    QTemporaryDir dir;
};

// Each value picks one block of checks in the table test. They differ in which key the credential
// store ends up with and in whether the box on disk stays in place or is kept aside.
enum class KeyOutcome { OldKeyOpensTheBox, StoreEntryKept, NewKeyBoxKeptAside, StartStops };

struct KeySourceRow {
    const char* name;
    bool desktop;
    std::optional<QByteArray> storeEntry;  // the credential store's entry at the start
    std::optional<QByteArray> legacyEntry; // the older box's entry; nothing: no older box at all
    // Goes before legacyEntry: when set, no table is written, whatever that entry says.
    bool legacyIsGarbage;                  // an older box file that is no database
    KeyOutcome outcome;
    // Compared only in rows with a readable older box.
    bool legacyEmptied; // the older box no longer holds the key afterwards
};

class BoxKeySourceTable : public BoxKeySourcesTest, public ::testing::WithParamInterface<KeySourceRow> {};

} // namespace

// The box on disk is always sealed with key 'a'.
TEST_P(BoxKeySourceTable, FindsTheKeyWhereTheRowKeepsIt)
{
    const KeySourceRow& row = GetParam();
    const QByteArray oldKey = keyText('a');
    // Has to come first: it also creates the folder, which the garbage branch below writes into
    // without making it.
    makeBox(oldKey);
    if (row.legacyIsGarbage) {
        QFile garbage(storage::LegacyKeyBox::filePath(folder()));
        ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
        // The right key stands in the garbage as plain text. A start that searched the bytes for
        // it would open the box, and the row, which expects a new key, would fail.
        garbage.write("this is not a database, hive_secure_key=" + oldKey);
    } else if (row.legacyEntry) {
        makeLegacyBox(*row.legacyEntry);
    }
    WriteFailingStore store;
    if (row.storeEntry)
        store.entries.insert(HiveService::kKeyEntry, *row.storeEntry);

    const auto started = start(store, row.desktop);

    // Taken after the start through the older box's own reader; nullopt means that it finds no key
    // there any more.
    const std::optional<QByteArray> legacyAfter = storage::LegacyKeyBox::read(folder(), HiveService::kKeyEntry);
    if (row.legacyEntry && !row.legacyIsGarbage) {
        EXPECT_EQ(!legacyAfter.has_value(), row.legacyEmptied);
        // Every byte string contains the empty one, so for an empty entry the search would prove
        // nothing.
        if (!row.legacyEntry->isEmpty()) {
            // Deleted means gone from every byte of the file, not only from the table.
            EXPECT_EQ(legacyFileBytes().contains(*row.legacyEntry), !row.legacyEmptied) << "left in the clear";
        }
        EXPECT_EQ(storage::LegacyKeyBox::read(folder(), QStringLiteral("other")), QByteArray("kept"));
    }
    switch (row.outcome) {
    case KeyOutcome::OldKeyOpensTheBox:
        ASSERT_TRUE(started.ok) << started.error.toStdString();
        EXPECT_EQ(HiveService::getString(QStringLiteral("user")), QStringLiteral("u1"));
        // The key has to arrive in the credential store unchanged, so that a later start can find
        // it there.
        EXPECT_EQ(store.entries.value(HiveService::kKeyEntry), oldKey);
        EXPECT_EQ(asideCount(), 0);
        EXPECT_FALSE(HiveService::takeMovedAsideNotice());
        break;
    case KeyOutcome::StoreEntryKept:
        ASSERT_TRUE(started.ok) << started.error.toStdString();
        // The store holds key 'a' and the older box key 'b'. The store's entry must stay, and the
        // older box must keep its own.
        EXPECT_EQ(store.entries.value(HiveService::kKeyEntry), *row.storeEntry);
        break;
    case KeyOutcome::NewKeyBoxKeptAside: {
        ASSERT_TRUE(started.ok) << started.error.toStdString();
        EXPECT_FALSE(HiveService::getString(QStringLiteral("user")));
        const QByteArray fresh = store.entries.value(HiveService::kKeyEntry);
        EXPECT_EQ(fresh.size(), 44);
        EXPECT_NE(fresh, oldKey);
        EXPECT_EQ(store.entries.size(), 1) << "nothing else is kept in the credential store";
        EXPECT_EQ(asideCount(), 1);
        EXPECT_TRUE(HiveService::takeMovedAsideNotice());
        break;
    }
    case KeyOutcome::StartStops:
        EXPECT_FALSE(started.ok);
        EXPECT_FALSE(HiveService::isInitialized());
        // A stopped start leaves the box where it was, not renamed as one that cannot be opened.
        EXPECT_EQ(asideCount(), 0);
        break;
    }
}

// Two bad older keys part ways here. "%%% not base64 %%%" cannot be decoded, so a new key is made
// and the box kept aside. keyText('a', 16) decodes, but to 16 bytes instead of 32, and the start
// stops. Where the box opens, the key found is the 'a' it was sealed with.
INSTANTIATE_TEST_SUITE_P(
    , BoxKeySourceTable,
    ::testing::Values(
        KeySourceRow{"DesktopCarriesTheOlderBoxKeyOver", true, std::nullopt, keyText('a'), false,
                     KeyOutcome::OldKeyOpensTheBox, true},
        KeySourceRow{"CredentialStoreWinsOverTheOlderBox", true, keyText('a'), keyText('b'), false,
                     KeyOutcome::StoreEntryKept, false},
        KeySourceRow{"PhoneBuildsDoNotLookAtTheOlderBox", false, std::nullopt, keyText('a'), false,
                     KeyOutcome::NewKeyBoxKeptAside, false},
        KeySourceRow{"EmptyOlderEntryCountsAsNone", true, std::nullopt, QByteArray(), false,
                     KeyOutcome::NewKeyBoxKeptAside, true},
        KeySourceRow{"UndecodableOlderKeyIsReplaced", true, std::nullopt, QByteArray("%%% not base64 %%%"), false,
                     KeyOutcome::NewKeyBoxKeptAside, true},
        KeySourceRow{"OlderKeyOfTheWrongLengthStopsTheStart", true, std::nullopt, keyText('a', 16), false,
                     KeyOutcome::StartStops, true},
        KeySourceRow{"UnreadableOlderBoxCountsAsNone", true, std::nullopt, keyText('a'), true,
                     KeyOutcome::NewKeyBoxKeptAside, false},
        KeySourceRow{"NoKeyAnywhereMakesANewOne", true, std::nullopt, std::nullopt, false,
                     KeyOutcome::NewKeyBoxKeptAside, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoxKeySourcesTest, OlderKeyStaysInItsBoxWhenTheCredentialStoreRefusesIt)
{
    const QByteArray oldKey = keyText('a');
    makeBox(oldKey);
    makeLegacyBox(oldKey);
    WriteFailingStore store;
    // The start can read the older key but cannot hand it on, which shows the order of the two
    // steps: store first, then delete.
    store.failWrites = true;

    const auto stopped = start(store, true);
    EXPECT_FALSE(stopped.ok);
    EXPECT_TRUE(stopped.error.contains(QStringLiteral("credential store"))) << stopped.error.toStdString();
    EXPECT_FALSE(stopped.error.contains(QString::fromLatin1(oldKey))) << "the key is never shown";
    // At this point the older box holds the only stored copy of the key. Deleting it before the
    // credential store had accepted it would leave the sealed box without a key.
    EXPECT_EQ(storage::LegacyKeyBox::read(folder(), HiveService::kKeyEntry), oldKey);

    // Same folder and same store: the stopped start must have left everything in a state from
    // which the next one can finish the move.
    store.failWrites = false;
    ASSERT_TRUE(start(store, true).ok);
    EXPECT_EQ(HiveService::getString(QStringLiteral("user")), QStringLiteral("u1"));
    EXPECT_EQ(storage::LegacyKeyBox::read(folder(), HiveService::kKeyEntry), std::nullopt);
    EXPECT_EQ(store.entries.value(HiveService::kKeyEntry), oldKey);
}
