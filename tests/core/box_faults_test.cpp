/*
 * Puts a sealed box and the service that owns it through faults on real files, then checks what
 * was kept, reported and told to the user. The fixture holds a temporary folder and an in-memory
 * credential store, and starting the service again over both plays a restart. The faults come from
 * outside the service: a second SQLite connection takes the write lock or overwrites a record, the
 * key entry is taken or swapped, files are removed or emptied, a tiny disk is filled or made
 * read-only. Where stored data is tampered with between two starts, the service is flushed and
 * reset first.
 */
#include "app/core/secure/secure_store.h"
#include "app/core/storage/box_cipher.h"
#include "app/core/storage/hive_service.h"
#include "app/core/storage/key_value_box.h"
#include "app/core/storage/legacy_preferences.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/session/session.h"
#include "framework/clock.h"
#include "support/async.h"
#include "support/virtual_clock.h"
#include "support/program_probes.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSize>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/mount.h>

using storage::BoxValue;
using storage::KeyValueBox;

namespace {

// An old preferences store held in memory; every removal sticks.
class BoxFaultsLegacy final : public storage::LegacyPreferences {
public:
    explicit BoxFaultsLegacy(QVariantMap values) : stored(std::move(values)) {}
    QStringList keys() override { return stored.keys(); }
    // An unknown key gives an invalid QVariant, as QMap::value() does, so a removed entry reads
    // like one that was never there.
    QVariant value(const QString& key) override { return stored.value(key); }
    void remove(const QString& key) override { stored.remove(key); }
    bool sync() override { return true; }
    // Public so that a test can see what a migration left behind.
    QVariantMap stored;
};

class BoxFaultsTest : public ::testing::Test {
protected:
    // Runs after a failed ASSERT too, and before the members are destroyed, so the service is
    // reset while the credential store and the folder it was given still exist.
    void TearDown() override { HiveServiceProbe::reset(); }

    // Resets before it starts, so a second call within a test is a restart over the same folder
    // and credential store. The service gets a pointer to legacy, which the caller has to keep
    // alive.
    HiveService::InitResult startHive(storage::LegacyPreferences& legacy)
    {
        HiveServiceProbe::reset();
        HiveService::InitOptions options;
        options.secureStore = &secure;
        options.folder = folder();
        options.legacy = &legacy;
        auto result = testsupport::await(HiveService::init(options));
        // An await that comes back empty is turned into a failed result, so callers can test ok
        // alone.
        return result.value_or(HiveService::InitResult{false, QStringLiteral("timeout")});
    }
    // The fixture does not create this subfolder, so the first open has to.
    QString folder() const { return dir.path() + QStringLiteral("/appdata"); }
    // The file name comes from KeyValueBox itself. The first test leaves the name in its options
    // at the default and still looks here, so that default has to match kBoxName.
    QString boxFile() const { return folder() + u'/' + KeyValueBox::fileName(HiveService::kBoxName); }

    QTemporaryDir dir;
    // Lives as long as the test, across its restarts. Tests change its entries directly to play a
    // credential store that lost the key or holds another one.
    InMemorySecureStore secure;
};

// A second connection on the box file, as another reader would have.
class BoxFaultsRawConnection {
public:
    explicit BoxFaultsRawConnection(const QString& path)
    {
        // sqlite3_open() may create the database, so ok tells that the handle opened and not that
        // a box was already there.
        ok = sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK;
    }
    // A failed open can still leave a handle to release, and closing null does nothing. If a
    // failed ASSERT leaves a transaction open, closing rolls it back and frees the write lock.
    ~BoxFaultsRawConnection() { sqlite3_close(db); }
    // Changes whenever another connection commits.
    qint64 dataVersion()
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA data_version", -1, &st, nullptr);
        qint64 v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
        // Finalizing each time leaves no read open on the box between two readings.
        sqlite3_finalize(st);
        return v;
    }
    int exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
    sqlite3* db = nullptr;
    bool ok = false;
};

} // namespace

TEST_F(BoxFaultsTest, WritingTheStoredValueAgainCommitsNothing)
{
    KeyValueBox::Options options;
    options.folder = folder();
    auto opened = KeyValueBox::open(options, QByteArray(32, 'k'));
    ASSERT_TRUE(opened.ok()) << opened.error.toStdString();
    KeyValueBox& box = *opened.box;

    // The stored value goes in first and the written one is put over it. The commits flag answers
    // two questions: whether put() queues a write, and whether another connection sees a commit.
    struct Row {
        const char* key;
        BoxValue stored;
        BoxValue written;
        bool commits;
    };
    const Row rows[] = {
        {"text", QStringLiteral("a"), QStringLiteral("a"), false},
        {"int", qint64(7), qint64(7), false},
        {"list", QStringList{QStringLiteral("x"), QStringLiteral("y")}, QStringList{QStringLiteral("x"), QStringLiteral("y")},
         false},
        {"changed", QStringLiteral("a"), QStringLiteral("b"), true},
        {"kind", qint64(1), true, true}, // same "1", another kind: the kind is part of the record
    };
    for (const Row& row : rows)
        box.put(QString::fromLatin1(row.key), row.stored);
    // Has to be done before the second connection takes its first reading, so that later changes
    // of the data version come from the second put() alone.
    ASSERT_TRUE(box.commitNow());

    BoxFaultsRawConnection other(boxFile());
    ASSERT_TRUE(other.ok);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        // Read afresh for each row, because rows that do commit move the number. Putting 7 over 7
        // must leave it alone, while "b" over "a" must change it.
        const qint64 before = other.dataVersion();
        box.put(QString::fromLatin1(row.key), row.written);
        // Asked before commitNow(), which leaves nothing queued.
        EXPECT_EQ(box.hasPendingWrites(), row.commits);
        // Must report success with an empty queue too, as in the first three rows.
        ASSERT_TRUE(box.commitNow());
        EXPECT_EQ(other.dataVersion() != before, row.commits);
        EXPECT_EQ(box.value(QString::fromLatin1(row.key)), row.written);
    }
}

TEST_F(BoxFaultsTest, MigrationSkipsValuesOfOtherTypesAndEmptiesTheOldStore)
{
    // QVariant can turn the bytes and the date into text. A migration that asked for a string
    // without looking at the type would carry those two over, and the checks below would catch it.
    BoxFaultsLegacy legacy({{QStringLiteral("plain"), QStringLiteral("p")},
                            {QStringLiteral("bytes"), QByteArray("raw text")},
                            {QStringLiteral("date"), QDate(2026, 3, 4)},
                            {QStringLiteral("size"), QSize(3, 4)}});
    ASSERT_TRUE(startHive(legacy).ok);

    EXPECT_TRUE(legacy.stored.isEmpty()) << legacy.stored.keys().join(u',').toStdString();
    // The marker is set although three of the four values were dropped: skipping counts as a
    // finished migration.
    EXPECT_EQ(HiveService::getBool(HiveService::kMigrationMarker), true);
    EXPECT_EQ(HiveServiceProbe::getValue(QStringLiteral("plain")), BoxValue(QStringLiteral("p")));
    for (const char* skipped : {"bytes", "date", "size"}) {
        EXPECT_FALSE(HiveServiceProbe::getValue(QString::fromLatin1(skipped))) << skipped;
    }
}

TEST_F(BoxFaultsTest, ABoxWhoseKeyIsGoneIsKeptAsideUnderANewKeyAndTheUserTold)
{
    BoxFaultsLegacy none({});
    ASSERT_TRUE(startHive(none).ok);
    HiveService::putString(QStringLiteral("user"), QStringLiteral("u1"));
    // The value has to be on disk before the reset, or the old box opened at the end could lack
    // it. An await without an answer counts as a failed flush.
    ASSERT_TRUE(testsupport::await(HiveService::flush()).value_or(false));
    HiveServiceProbe::reset();

    // take() removes the entry and hands it back: the next start finds no key, while the test can
    // still open the old box with it.
    const QByteArray key = secure.entries.take(HiveService::kKeyEntry);
    const auto started = startHive(none);
    ASSERT_TRUE(started.ok) << started.error.toStdString();
    EXPECT_FALSE(HiveService::getString(QStringLiteral("user")));
    const QByteArray fresh = secure.entries.value(HiveService::kKeyEntry);
    // 32 key bytes fill 11 base64 groups of 4 characters, padding included, which makes 44.
    EXPECT_EQ(fresh.size(), 44);
    EXPECT_NE(fresh, key);
    // The pattern ends in .box, so a log file lying beside the box kept aside is not counted.
    const QStringList aside = QDir(folder()).entryList({QStringLiteral("*.unreadable-*.box")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    const auto notice = HiveService::takeMovedAsideNotice();
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->contains(folder() + u'/' + aside.front())) << notice->toStdString();

    // What was kept aside still opens with the old key: nothing was lost on disk.
    KeyValueBox::Options kept;
    kept.folder = folder();
    // The name option goes without the extension, so the four characters of ".box" come off.
    kept.name = aside.front().chopped(4);
    // The credential store holds the key as URL-safe base64 text, while open() takes the raw
    // bytes.
    auto decoded = QByteArray::fromBase64Encoding(key, QByteArray::Base64UrlEncoding);
    auto reopened = KeyValueBox::open(kept, decoded.decoded);
    ASSERT_TRUE(reopened.ok()) << reopened.error.toStdString();
    EXPECT_EQ(reopened.box->value(QStringLiteral("user")), BoxValue(QStringLiteral("u1")));
}

TEST_F(BoxFaultsTest, ACommitThatKeepsFailingIsShownAndClearsOnceWritesGoThrough)
{
    BoxFaultsLegacy none({});
    HiveServiceProbe::reset();
    HiveService::InitOptions options;
    options.secureStore = &secure;
    options.folder = folder();
    options.legacy = &none;
    // startHive() has no way to set this limit, so the options are spelled out here. With 50 ms, a
    // commit soon gives up on the lock held below.
    options.busyLimit = std::chrono::milliseconds(50);
    ASSERT_TRUE(testsupport::await(HiveService::init(options)).value_or(HiveService::InitResult{}).ok);
    EXPECT_FALSE(HiveService::storageFailing().value());
    // Declared before the subscription whose callback refers to it, so that it is destroyed after
    // the subscription.
    std::vector<bool> seen;
    auto subscription = HiveService::storageFailing().subscribe([&seen](const bool& failing) { seen.push_back(failing); });

    // Another holder keeps the write lock past the busy limit (file modes would not stop root).
    BoxFaultsRawConnection other(boxFile());
    ASSERT_TRUE(other.ok);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would take none until its first write.
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
    HiveService::putString(QStringLiteral("sale"), QStringLiteral("s1"));
    // With true as the fallback, an await that gets no answer fails this check. It passes only
    // when flush() itself reports false.
    EXPECT_FALSE(testsupport::await(HiveService::flush()).value_or(true));
    EXPECT_TRUE(HiveService::storageFailing().value());

    // Nothing was written under the lock, so this only releases it. No further put or flush
    // follows, which leaves the retry to the service.
    ASSERT_EQ(other.exec("COMMIT"), SQLITE_OK);
    // The queued write goes through on its own retry, and the state clears.
    EXPECT_TRUE(testsupport::waitUntil([] { return !HiveService::storageFailing().value(); }));
    // One change each way. Subscribing must not report the current state, and a retry that fails
    // again must not add a second true.
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    HiveServiceProbe::reset();
    // After a restart the value has to come from the file, not from what the earlier run held in
    // memory.
    ASSERT_TRUE(startHive(none).ok);
    EXPECT_EQ(HiveService::getString(QStringLiteral("sale")), QStringLiteral("s1"));
}

TEST_F(BoxFaultsTest, ABoxMovedAsideLeavesOneNoticeNamingTheFileUntilItIsShown)
{
    BoxFaultsLegacy none({});
    ASSERT_TRUE(startHive(none).ok);
    EXPECT_FALSE(HiveService::takeMovedAsideNotice());
    HiveService::putString(QStringLiteral("user"), QStringLiteral("u1"));
    ASSERT_TRUE(testsupport::await(HiveService::flush()).value_or(false));
    HiveServiceProbe::reset();

    // Another valid key: the box no longer opens with it and is moved aside.
    secure.entries[HiveService::kKeyEntry] = QByteArray(32, 'o').toBase64(QByteArray::Base64UrlEncoding);
    ASSERT_TRUE(startHive(none).ok);
    EXPECT_FALSE(HiveService::getString(QStringLiteral("user")));
    const QStringList aside = QDir(folder()).entryList({QStringLiteral("*.unreadable-*.box")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);

    ASSERT_TRUE(startHive(none).ok); // not shown yet: it survives a restart
    // The start just above finds nothing wrong, as the new box opens with the swapped key. The
    // notice must therefore have been carried over from the start before it.
    const auto notice = HiveService::takeMovedAsideNotice();
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->contains(folder() + u'/' + aside.front())) << notice->toStdString();
    // Gone within this run, and after one more start gone from what is carried over as well.
    EXPECT_FALSE(HiveService::takeMovedAsideNotice());
    ASSERT_TRUE(startHive(none).ok);
    EXPECT_FALSE(HiveService::takeMovedAsideNotice());
}

TEST_F(BoxFaultsTest, ReadingTheDefaultStateAgainWritesNothing)
{
    // The empty placeholder records carry the time they were made; the clock stands still so
    // they come out equal.
    fw::ScopedVirtualClock clock;
    BoxFaultsLegacy none({});
    ASSERT_TRUE(startHive(none).ok);
    User user = User::empty();
    user.id = QStringLiteral("u1");
    Session::storeLoggedInUser(user);
    // This first call may still write placeholder records. They are flushed before the baseline is
    // read, so only the repeated calls are measured.
    EXPECT_EQ(SharedPrefQuery::getDefaultState(), SharedPrefQuery::kUser);
    ASSERT_TRUE(testsupport::await(HiveService::flush()).value_or(false));

    BoxFaultsRawConnection other(boxFile());
    ASSERT_TRUE(other.ok);
    const qint64 before = other.dataVersion();
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(SharedPrefQuery::getDefaultState(), SharedPrefQuery::kUser);
    }
    // A write still waiting in the queue would not have moved the data version yet, so the flush
    // has to come before the comparison.
    ASSERT_TRUE(testsupport::await(HiveService::flush()).value_or(false));
    EXPECT_EQ(other.dataVersion(), before);
}

namespace {

// The first two take the whole box away, the last a single record; the check on "kept" below
// divides along that line.
enum class BoxLoss { FileMissing, FileEmpty, RecordDamaged };

struct BoxLossRow {
    // Becomes the last part of the test's name, so it has to be unique among the rows and made of
    // letters, digits or underscores.
    const char* name;
    BoxLoss loss;
    const char* noticeSays; // a phrase the notice must hold; none when nothing is told
};

// Uses WithParamInterface because the fixture already derives from testing::Test, which
// TestWithParam would bring in a second time.
class BoxLossTest : public BoxFaultsTest, public ::testing::WithParamInterface<BoxLossRow> {};

} // namespace

// What the box held is lost while its key is still in the credential store: the start goes on,
// but the user is told once, never handed an empty box as if it were the first start.
TEST_P(BoxLossTest, IsToldOnTheFirstScreenNotOnlyLogged)
{
    BoxFaultsLegacy none({});
    ASSERT_TRUE(startHive(none).ok);
    // Two records, so that damage to one can be shown to leave the other readable.
    HiveService::putString(QStringLiteral("kept"), QStringLiteral("k"));
    HiveService::putString(QStringLiteral("LoggedInUser"), QStringLiteral("u1"));
    ASSERT_TRUE(testsupport::await(HiveService::flush()).value_or(false));
    ASSERT_TRUE(HiveService::cipher());
    // Rows are found by a digest of the record's name, so the running service's cipher is needed
    // to work out the id, before the reset. The result is an SQL blob literal: the bytes 0a ff
    // would become x'0aff'.
    const QByteArray userRow = "x'" + HiveService::cipher()->nameDigest("LoggedInUser").toHex() + "'";
    HiveServiceProbe::reset();

    switch (GetParam().loss) {
    case BoxLoss::FileMissing:
        // The write-ahead log can hold committed records that are not in the main file yet, so it
        // has to go as well. A file that is not there is passed over.
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(boxFile() + QLatin1String(suffix));
        break;
    case BoxLoss::FileEmpty: {
        for (const char* suffix : {"-wal", "-shm"})
            QFile::remove(boxFile() + QLatin1String(suffix));
        // Opening with Truncate is the whole fault: the file stays, with zero bytes. The next
        // start has to tell this from a missing file, since the rows expect a notice here and none
        // there. The handle closes at the end of this block, before that start.
        QFile file(boxFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        break;
    }
    case BoxLoss::RecordDamaged: {
        // Damage inside a data page: the record's sealed bytes change, its row stays.
        BoxFaultsRawConnection raw(boxFile());
        ASSERT_TRUE(raw.ok);
        // zeroblob() keeps the length, so a record of 60 sealed bytes becomes 60 zero bytes.
        // SQLite still finds a well-formed row.
        ASSERT_EQ(raw.exec(("UPDATE records SET data = zeroblob(length(data)) WHERE id = " + userRow).constData()), SQLITE_OK);
        break;
    }
    }

    const auto started = startHive(none);
    ASSERT_TRUE(started.ok) << started.error.toStdString();
    EXPECT_FALSE(HiveService::getString(QStringLiteral("LoggedInUser")));
    // Both sides are true only for RecordDamaged, where this row was not touched.
    EXPECT_EQ(HiveService::getString(QStringLiteral("kept")).has_value(), GetParam().loss == BoxLoss::RecordDamaged);
    const auto notice = HiveService::takeMovedAsideNotice();
    if (GetParam().noticeSays) {
        ASSERT_TRUE(notice) << "a file kept aside is named to the user";
        EXPECT_TRUE(notice->contains(QLatin1String(GetParam().noticeSays))) << notice->toStdString();
    } else {
        EXPECT_FALSE(notice) << "settings started afresh without a word: " << notice.value_or(QString()).toStdString();
    }
    if (GetParam().loss == BoxLoss::FileEmpty) {
        EXPECT_EQ(QDir(folder()).entryList({QStringLiteral("*.unreadable-*.box")}, QDir::Files).size(), 1)
            << "kept aside like a damaged box";
    }

    // Told once: the next start is an ordinary one.
    ASSERT_TRUE(startHive(none).ok);
    // Holds for the rows without a notice too: none may turn up a start late.
    EXPECT_FALSE(HiveService::takeMovedAsideNotice());
}

// The prefix is empty, so an instance is named like
// BoxLossTest.IsToldOnTheFirstScreenNotOnlyLogged/FileEmpty.
INSTANTIATE_TEST_SUITE_P(, BoxLossTest,
                         ::testing::Values(BoxLossRow{"FileMissing", BoxLoss::FileMissing, nullptr},
                                           BoxLossRow{"FileEmpty", BoxLoss::FileEmpty, "kept aside"},
                                           BoxLossRow{"RecordDamaged", BoxLoss::RecordDamaged, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// A small disk of its own under the test's folder (tmpfs), where the system lets this process
// mount one; unmounted at the end.
class BoxSmallDisk {
public:
    explicit BoxSmallDisk(const QString& path) : m_path(path)
    {
        // The mount point has to exist before the mount.
        QDir().mkpath(path);
        mounted = ::mount("tmpfs", QFile::encodeName(path).constData(), "tmpfs", 0, "size=256k,mode=0700") == 0;
    }
    ~BoxSmallDisk()
    {
        // MNT_DETACH works even while files on the disk are still open, as after a failed ASSERT,
        // when the service is reset only later, in TearDown(). A plain unmount would be refused as
        // busy.
        if (mounted)
            ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
    }
    bool makeReadOnly()
    {
        // A remount changes the flags of the existing disk and keeps its files, so the box made
        // earlier is still there.
        return ::mount("tmpfs", QFile::encodeName(m_path).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=256k,mode=0700")
            == 0;
    }
    // Writes a file until the disk has no room left.
    bool fill()
    {
        QFile filler(m_path + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly))
            return false;
        const QByteArray block(4096, 'f');
        // QFile buffers, so write() alone can succeed on a full disk; flush() brings the error
        // out. At most 64 blocks of 4096 bytes fit into 256k, so the loop is short.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        return true;
    }
    bool mounted = false;

private:
    QString m_path;
};

struct DiskRow {
    const char* name;
    // Also decides the history: a read-only disk already holds a box, a full one sees its first
    // start.
    bool readOnly; // else full
    const char* causeSays;
};

class BoxDiskTest : public BoxFaultsTest, public ::testing::WithParamInterface<DiskRow> {};

} // namespace

// The data folder's disk is full or read-only: the start stops, and its message names that
// cause and the folder rather than only an SQLite code.
TEST_P(BoxDiskTest, TheStartStopsNamingTheDiskAsTheCause)
{
    const QString diskPath = dir.path() + QStringLiteral("/disk");
    BoxSmallDisk disk(diskPath);
    if (!disk.mounted)
        GTEST_SKIP() << "this process may not mount a small disk";
    const QString dataFolder = diskPath + QStringLiteral("/appdata");
    HiveService::InitOptions options;
    options.secureStore = &secure;
    options.folder = dataFolder;
    BoxFaultsLegacy none({});
    options.legacy = &none;
    HiveServiceProbe::reset();
    if (GetParam().readOnly) {
        // A box made earlier, on a disk that has since become read-only.
        ASSERT_TRUE(testsupport::await(HiveService::init(options)).value_or(HiveService::InitResult{}).ok);
        HiveService::putString(QStringLiteral("user"), QStringLiteral("u1"));
        ASSERT_TRUE(testsupport::await(HiveService::flush()).value_or(false));
        // Closes the box before the remount, which the kernel refuses while a file on the disk is
        // open for writing.
        HiveServiceProbe::reset();
        ASSERT_TRUE(disk.makeReadOnly());
    } else {
        // The first start, on a disk with no room left.
        ASSERT_TRUE(disk.fill());
    }
    // Awaited directly, because startHive() would use the fixture's folder and turn a missing
    // answer into a failed start. Here the stop has to be a real answer.
    const auto started = testsupport::await(HiveService::init(options));
    ASSERT_TRUE(started.has_value());
    EXPECT_FALSE(started->ok);
    EXPECT_TRUE(started->error.contains(QLatin1String(GetParam().causeSays))) << started->error.toStdString();
    EXPECT_TRUE(started->error.contains(dataFolder)) << started->error.toStdString();
    // Not left to TearDown(): the disk and the old preferences are locals and are gone by then.
    HiveServiceProbe::reset();
}

INSTANTIATE_TEST_SUITE_P(, BoxDiskTest,
                         ::testing::Values(DiskRow{"ReadOnlyDisk", true, "is on a read-only disk"},
                                           DiskRow{"FullDisk", false, "the disk holding the data folder"}),
                         [](const auto& info) { return std::string(info.param.name); });
