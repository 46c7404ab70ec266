#include "app/core/storage/box_cipher.h"
#include "app/core/storage/key_value_box.h"
#include "framework/clock.h"
#include "support/virtual_clock.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>

using storage::BoxValue;
using storage::KeyValueBox;
using namespace std::chrono_literals;

namespace {

QByteArray keyOf(char fill)
{
    return QByteArray(32, fill);
}

class BoxTest : public ::testing::Test {
protected:
    KeyValueBox::Options options() const
    {
        KeyValueBox::Options o;
        o.folder = dir.path() + QStringLiteral("/data");
        return o;
    }
    std::unique_ptr<KeyValueBox> open(char keyFill = 'k')
    {
        auto result = KeyValueBox::open(options(), keyOf(keyFill));
        EXPECT_TRUE(result.ok()) << result.error.toStdString();
        EXPECT_TRUE(result.movedAside.isEmpty());
        return std::move(result.box);
    }
    QString boxFile() const { return options().folder + u'/' + KeyValueBox::fileName(QStringLiteral("app_secure_data")); }
    QStringList asideFiles() const
    {
        return QDir(options().folder).entryList({QStringLiteral("app_secure_data.unreadable-*.box")}, QDir::Files);
    }
    // Runs SQL straight on the file, as something outside the box would.
    void rawSql(const char* sql)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(boxFile()).constData(), &db), SQLITE_OK);
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
        sqlite3_free(err);
        sqlite3_close(db);
    }

    // The SQL literal of the row id a record of that name is stored under in a box of that key.
    static QByteArray rowIdOf(const char* name, char keyFill = 'k')
    {
        const storage::BoxCipher cipher(keyOf(keyFill));
        return "x'" + cipher.nameDigest(QByteArray(name)).toHex() + "'";
    }
    // Writes a record the way files were written before names were hidden: one row under the plain
    // name, sealed with the name as associated data.
    void putPlainRow(const char* name, const QByteArray& plainValue, int kind = 1, char keyFill = 'k')
    {
        const storage::BoxCipher cipher(keyOf(keyFill));
        const auto sealed = cipher.seal(plainValue, QByteArray("mbox1") + char(kind) + QByteArray(name));
        ASSERT_TRUE(sealed);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(boxFile()).constData(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO entries(key, kind, nonce, data) VALUES(?, ?, ?, ?)", -1, &st, nullptr),
                  SQLITE_OK);
        sqlite3_bind_text(st, 1, name, -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 2, kind);
        sqlite3_bind_blob(st, 3, sealed->nonce.constData(), int(sealed->nonce.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(st, 4, sealed->data.constData(), int(sealed->data.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    int rowCount(const char* table)
    {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(QFile::encodeName(boxFile()).constData(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = QByteArray("SELECT count(*) FROM ") + table;
        int count = -1;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            count = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        sqlite3_close(db);
        return count;
    }
    // Every byte of the box's files (the database, its write-ahead log and index) together.
    QByteArray fileBytes() const
    {
        QByteArray all;
        for (const char* suffix : {"", "-wal", "-shm"}) {
            QFile file(boxFile() + QLatin1String(suffix));
            if (file.open(QIODevice::ReadOnly))
                all += file.readAll();
        }
        return all;
    }

    QTemporaryDir dir;
};

struct RoundTripCase {
    const char* name;
    BoxValue value;
};

} // namespace

TEST_F(BoxTest, EveryKindSurvivesReopenWithItsKind)
{
    const RoundTripCase cases[] = {
        {"text", BoxValue(QStringLiteral("Grüße · 🍕"))},
        {"emptyText", BoxValue(QString())},
        {"true", BoxValue(true)},
        {"false", BoxValue(false)},
        {"intMax", BoxValue(std::numeric_limits<qint64>::max())},
        {"intMin", BoxValue(std::numeric_limits<qint64>::min())},
        {"double", BoxValue(-1234.0625)},
        {"doubleWhole", BoxValue(12.0)},
        {"list", BoxValue(QStringList{QStringLiteral("a"), QString(), QStringLiteral("ü,\"x\"")})},
        {"emptyList", BoxValue(QStringList{})},
    };
    {
        auto box = open();
        for (const auto& c : cases)
            box->put(QString::fromLatin1(c.name), c.value);
        ASSERT_TRUE(box->commitNow());
    }
    auto box = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto read = box->value(QString::fromLatin1(c.name));
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->index(), c.value.index());
        EXPECT_EQ(*read, c.value);
    }
}

// Every entry is listed in QString's order of names (UTF-16 code units, a prefix first), as
// written and as read back: a character outside the BMP (a surrogate pair, 0xD83D...) comes
// before U+E000 and U+FFFD, where an order of code points or of UTF-8 bytes would put it last.
TEST_F(BoxTest, EntriesAreListedInTheOrderOfTheirNames)
{
    const QStringList inOrder = {
        QString(),
        QStringLiteral("A"),
        QStringLiteral("Z"),
        QStringLiteral("a"),
        QStringLiteral("ab"),
        QStringLiteral("abc"),
        QStringLiteral("b"),
        QStringLiteral("\u00e9"),
        QStringLiteral("\U0001F355"),
        QStringLiteral("\U0001F355x"),
        QStringLiteral("\ue000"),
        QStringLiteral("\ufffd"),
    };
    QStringList byQString = inOrder;
    std::sort(byQString.begin(), byQString.end());
    ASSERT_EQ(byQString, inOrder) << "the table itself follows QString's order";

    const auto names = [](const KeyValueBox& box) {
        QStringList out;
        for (const auto& [name, value] : box.all())
            out.append(name);
        return out;
    };
    {
        auto box = open();
        // Written in an order that is none of the sorted ones.
        for (const int i : {7, 0, 11, 3, 9, 1, 5, 10, 2, 8, 4, 6})
            box->put(inOrder[i], BoxValue(qint64(i)));
        EXPECT_EQ(names(*box), inOrder);
        ASSERT_TRUE(box->commitNow());
    }
    auto box = open();
    EXPECT_EQ(names(*box), inOrder);
    for (int i = 0; i < inOrder.size(); ++i)
        EXPECT_EQ(box->value(inOrder[i]), BoxValue(qint64(i))) << i;
}

TEST_F(BoxTest, PrivateFolderAndFile)
{
    auto box = open();
    box->put(QStringLiteral("k"), true);
    ASSERT_TRUE(box->commitNow());
    auto mode = [](const QString& path) {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
        return st.st_mode & 0777;
    };
    EXPECT_EQ(mode(options().folder), 0700u);
    EXPECT_EQ(mode(boxFile()), 0600u);
    EXPECT_EQ(mode(boxFile() + QStringLiteral("-wal")), 0600u);

    // Left wider by something else meanwhile: the next open narrows both again.
    box.reset();
    ASSERT_EQ(::chmod(QFile::encodeName(options().folder).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(boxFile()).constData(), 0644), 0);
    box = open();
    EXPECT_EQ(box->value(QStringLiteral("k")), BoxValue(true));
    EXPECT_EQ(mode(options().folder), 0700u);
    EXPECT_EQ(mode(boxFile()), 0600u);
}

TEST_F(BoxTest, WritesAreVisibleAtOnceAndReachDiskOnTheNextEventLoopTurnInOrder)
{
    auto box = open();
    auto watcher = open(); // a second connection on the same file
    box->put(QStringLiteral("k"), QStringLiteral("first"));
    box->put(QStringLiteral("k"), QStringLiteral("second"));
    box->put(QStringLiteral("gone"), true);
    box->remove(QStringLiteral("gone"));
    EXPECT_EQ(box->value(QStringLiteral("k")), BoxValue(QStringLiteral("second")));
    EXPECT_FALSE(box->value(QStringLiteral("gone")));

    EXPECT_EQ(watcher->reload(), 0);
    EXPECT_FALSE(watcher->value(QStringLiteral("k")));

    QCoreApplication::processEvents();
    EXPECT_FALSE(box->hasPendingWrites());
    EXPECT_EQ(watcher->reload(), 1);
    EXPECT_EQ(watcher->value(QStringLiteral("k")), BoxValue(QStringLiteral("second")));
    EXPECT_FALSE(watcher->value(QStringLiteral("gone")));

    box->remove(QStringLiteral("k"));
    ASSERT_TRUE(box->commitNow());
    EXPECT_EQ(watcher->reload(), 1);
    EXPECT_FALSE(watcher->value(QStringLiteral("k")));
}

TEST_F(BoxTest, ReloadKeepsLocalWritesThatAreStillQueued)
{
    auto box = open();
    auto other = open();
    other->put(QStringLiteral("k"), QStringLiteral("theirs"));
    ASSERT_TRUE(other->commitNow());
    box->put(QStringLiteral("k"), QStringLiteral("mine"));
    box->reload();
    EXPECT_EQ(box->value(QStringLiteral("k")), BoxValue(QStringLiteral("mine")));
    ASSERT_TRUE(box->commitNow());
    other->reload();
    EXPECT_EQ(other->value(QStringLiteral("k")), BoxValue(QStringLiteral("mine")));
}

// A writer knows the rows it committed itself: after its own batch (whatever mix of writes,
// removals and rewrites of one key it held), a look at the file finds only what others changed.
TEST_F(BoxTest, AWritersOwnCommitsAreNotSeenAsOutsideChanges)
{
    struct Row {
        const char* name;
        std::vector<std::pair<QString, std::optional<BoxValue>>> batch; // nothing: remove
        std::vector<std::pair<QString, BoxValue>> held;                 // what the box holds after it
    };
    const QString k = QStringLiteral("k"), j = QStringLiteral("j");
    const std::vector<Row> rows{
        {"rewritten",
         {{k, BoxValue(QStringLiteral("a"))}, {k, BoxValue(QStringLiteral("b"))}},
         {{k, BoxValue(QStringLiteral("b"))}}},
        {"removedThenWrittenAgain",
         {{k, BoxValue(QStringLiteral("a"))}, {k, std::nullopt}, {k, BoxValue(qint64(3))}},
         {{k, BoxValue(qint64(3))}}},
        {"writtenThenRemoved",
         {{k, BoxValue(true)}, {j, BoxValue(QStringLiteral("x"))}, {k, std::nullopt}},
         {{j, BoxValue(QStringLiteral("x"))}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QDir(options().folder).removeRecursively();
        auto box = open();
        auto other = open();
        for (const auto& [key, value] : row.batch) {
            if (value)
                box->put(key, *value);
            else
                box->remove(key);
        }
        ASSERT_TRUE(box->commitNow());
        other->put(QStringLiteral("theirs"), QStringLiteral("t"));
        ASSERT_TRUE(other->commitNow());
        EXPECT_EQ(box->reload(), 1) << "only the other writer's key is new";
        for (const auto& [key, value] : row.held)
            EXPECT_EQ(box->value(key), value);
        EXPECT_EQ(int(box->all().size()), int(row.held.size()) + 1);
    }
}

TEST_F(BoxTest, WrongKeyMovesTheBoxAsideAndTheOldFileStillOpensWithItsKey)
{
    {
        auto box = open('a');
        box->put(QStringLiteral("user"), QStringLiteral("kept"));
        ASSERT_TRUE(box->commitNow());
    }
    auto fresh = KeyValueBox::open(options(), keyOf('b'));
    ASSERT_TRUE(fresh.ok()) << fresh.error.toStdString();
    EXPECT_FALSE(fresh.movedAside.isEmpty());
    EXPECT_TRUE(fresh.box->all().empty());
    fresh.box->put(QStringLiteral("new"), true);
    ASSERT_TRUE(fresh.box->commitNow());

    const QStringList aside = asideFiles();
    ASSERT_EQ(aside.size(), 1);
    KeyValueBox::Options old = options();
    old.name = aside.first().chopped(4); // the name without ".box"
    auto reopened = KeyValueBox::open(old, keyOf('a'));
    ASSERT_TRUE(reopened.ok()) << reopened.error.toStdString();
    EXPECT_EQ(reopened.box->value(QStringLiteral("user")), BoxValue(QStringLiteral("kept")));
}

// A file with the box's tables but no key check: empty, it becomes the box under this key (the
// key check written then refuses another key); holding records, it is unreadable and goes aside.
TEST_F(BoxTest, AFileWithTheTablesButNoKeyCheckIsTakenWhenEmptyAndMovedAsideWhenNot)
{
    for (const bool withRecords : {false, true}) {
        SCOPED_TRACE(withRecords ? "with records" : "empty");
        QDir(options().folder).removeRecursively();
        {
            auto box = open('a');
            box->put(QStringLiteral("user"), QStringLiteral("kept"));
            ASSERT_TRUE(box->commitNow());
        }
        rawSql(withRecords ? "DELETE FROM meta" : "DELETE FROM meta; DELETE FROM records");

        auto taken = KeyValueBox::open(options(), keyOf('b'));
        ASSERT_TRUE(taken.ok()) << taken.error.toStdString();
        EXPECT_EQ(taken.movedAside.isEmpty(), !withRecords);
        EXPECT_EQ(asideFiles().size(), withRecords ? 1 : 0);
        EXPECT_TRUE(taken.box->all().empty());
        taken.box->put(QStringLiteral("mine"), true);
        ASSERT_TRUE(taken.box->commitNow());
        taken.box.reset();

        auto again = KeyValueBox::open(options(), keyOf('b'));
        ASSERT_TRUE(again.ok());
        EXPECT_TRUE(again.movedAside.isEmpty());
        EXPECT_EQ(again.box->value(QStringLiteral("mine")), BoxValue(true));
        again.box.reset();
        auto other = KeyValueBox::open(options(), keyOf('c'));
        ASSERT_TRUE(other.ok());
        EXPECT_FALSE(other.movedAside.isEmpty()) << "the key check written with the first open refuses another key";
    }
}

TEST_F(BoxTest, DamagedFileIsMovedAsideNotDeleted)
{
    ASSERT_TRUE(QDir().mkpath(options().folder));
    QFile file(boxFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray garbage = QByteArray("this is not a database").repeated(300);
    file.write(garbage);
    file.close();

    auto result = KeyValueBox::open(options(), keyOf('k'));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    ASSERT_EQ(asideFiles().size(), 1);
    QFile kept(options().folder + u'/' + asideFiles().first());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), garbage);
}

TEST_F(BoxTest, OnlyTheNewestFewUnreadableFilesAreKept)
{
    fw::ScopedVirtualClock clock;
    for (int i = 0; i < 5; ++i) {
        auto result = KeyValueBox::open(options(), keyOf(char('a' + i)));
        ASSERT_TRUE(result.ok());
        result.box->put(QStringLiteral("round"), qint64(i));
        ASSERT_TRUE(result.box->commitNow());
        clock->advance(1s);
    }
    QStringList aside = asideFiles();
    aside.sort();
    ASSERT_EQ(aside.size(), 3);
    // The newest three hold rounds 1..3 (round 0 was dropped, round 4 is the live box).
    KeyValueBox::Options old = options();
    old.name = aside.first().chopped(4);
    auto oldest = KeyValueBox::open(old, keyOf('b'));
    ASSERT_TRUE(oldest.ok()) << oldest.error.toStdString();
    EXPECT_EQ(oldest.box->value(QStringLiteral("round")), BoxValue(qint64(1)));
}

struct TamperCase {
    const char* name;
    const char* sql;
};

class BoxTamperTest : public BoxTest, public ::testing::WithParamInterface<TamperCase> {};

TEST_P(BoxTamperTest, OnlyTheTamperedRecordIsDropped)
{
    {
        auto box = open();
        box->put(QStringLiteral("victim"), QStringLiteral("secret"));
        box->put(QStringLiteral("flag"), true);
        box->put(QStringLiteral("other"), QStringLiteral("intact"));
        ASSERT_TRUE(box->commitNow());
    }
    QByteArray sql = GetParam().sql;
    sql.replace("{victim}", rowIdOf("victim")).replace("{other}", rowIdOf("other")).replace("{stranger}", rowIdOf("stranger"));
    rawSql(sql.constData());
    auto result = KeyValueBox::open(options(), keyOf('k'));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    auto& box = result.box;
    EXPECT_FALSE(box->value(QStringLiteral("victim")));
    EXPECT_EQ(box->value(QStringLiteral("other")), BoxValue(QStringLiteral("intact")));
    EXPECT_EQ(box->value(QStringLiteral("flag")), BoxValue(true));
    EXPECT_EQ(result.dropped.size(), 1) << "named by its row, the name being sealed with what was lost";
    EXPECT_TRUE(asideFiles().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Tampering, BoxTamperTest,
    ::testing::Values(TamperCase{"flippedByte",
                                 "UPDATE records SET data = (CASE WHEN substr(data,1,1) = x'00' THEN x'01' ELSE x'00' END)"
                                 " || substr(data,2) WHERE id = {victim}"},
                      TamperCase{"kindRelabelled", "UPDATE records SET kind = 4 WHERE id = {victim}"},
                      TamperCase{"copiedFromAnotherKey",
                                 "UPDATE records SET kind = (SELECT kind FROM records WHERE id = {other}),"
                                 " nonce = (SELECT nonce FROM records WHERE id = {other}),"
                                 " data = (SELECT data FROM records WHERE id = {other}) WHERE id = {victim}"},
                      TamperCase{"truncated", "UPDATE records SET data = substr(data, 1, 5) WHERE id = {victim}"},
                      TamperCase{"movedUnderAnotherName", "UPDATE records SET id = {stranger} WHERE id = {victim}"}),
    [](const auto& info) { return std::string(info.param.name); });

// Another writer's commit that leaves a row this box holds unreadable (a row is known as changed
// by its nonce): the box's next look at the file lets the record go and keeps the rest, and a
// record it still has queued keeps its local value.
TEST_F(BoxTest, AHeldRecordLeftUnreadableByAnotherCommitIsLetGoAtTheNextLook)
{
    const std::pair<const char*, const char*> cases[] = {
        {"copiedFromAnotherKey",
         "UPDATE records SET kind = (SELECT kind FROM records WHERE id = {other}),"
         " nonce = (SELECT nonce FROM records WHERE id = {other}),"
         " data = (SELECT data FROM records WHERE id = {other}) WHERE id = {victim}"},
        {"newNonceOldData", "UPDATE records SET nonce = randomblob(12) WHERE id = {victim}"},
    };
    for (const auto& [name, tamper] : cases) {
        SCOPED_TRACE(name);
        QDir(options().folder).removeRecursively();
        auto box = open();
        box->put(QStringLiteral("victim"), QStringLiteral("secret"));
        box->put(QStringLiteral("flag"), true);
        box->put(QStringLiteral("other"), QStringLiteral("intact"));
        ASSERT_TRUE(box->commitNow());
        QByteArray sql = tamper;
        sql.replace("{victim}", rowIdOf("victim")).replace("{other}", rowIdOf("other"));
        rawSql(sql.constData());
        EXPECT_EQ(box->reload(), 1);
        EXPECT_FALSE(box->value(QStringLiteral("victim")));
        EXPECT_EQ(box->value(QStringLiteral("other")), BoxValue(QStringLiteral("intact")));
        EXPECT_EQ(box->value(QStringLiteral("flag")), BoxValue(true));

        box->put(QStringLiteral("victim"), QStringLiteral("again"));
        rawSql(sql.constData());
        box->reload();
        EXPECT_EQ(box->value(QStringLiteral("victim")), BoxValue(QStringLiteral("again")));
    }
}

// The file shows no record's name: neither while the box is open (its write-ahead log) nor once it
// is closed, and another key finds no name either.
TEST_F(BoxTest, NoRecordNameIsReadableInTheFile)
{
    const QString name = QStringLiteral("business_day_gate_v1_biz-demo-001");
    {
        auto box = open();
        box->put(name, QStringLiteral("{\"open\":true}"));
        box->put(QStringLiteral("LoggedInUser"), QStringLiteral("u1"));
        ASSERT_TRUE(box->commitNow());
        box->remove(QStringLiteral("LoggedInUser"));
        ASSERT_TRUE(box->commitNow());
        const QByteArray open = fileBytes();
        EXPECT_FALSE(open.contains(name.toUtf8()));
        EXPECT_FALSE(open.contains("biz-demo-001"));
        EXPECT_FALSE(open.contains("LoggedInUser"));
    }
    const QByteArray closed = fileBytes();
    ASSERT_FALSE(closed.isEmpty());
    EXPECT_FALSE(closed.contains("biz-demo-001"));
    EXPECT_FALSE(closed.contains("LoggedInUser"));
    EXPECT_EQ(rowCount("records"), 1);
    EXPECT_EQ(rowCount("entries"), 0);

    auto box = open();
    EXPECT_EQ(box->value(name), BoxValue(QStringLiteral("{\"open\":true}")));
    EXPECT_FALSE(box->value(QStringLiteral("LoggedInUser")));
    EXPECT_NE(rowIdOf("LoggedInUser", 'k'), rowIdOf("LoggedInUser", 'j')) << "the row id depends on the box key";
}

// A file written before names were hidden: every record reads as before, a damaged one is dropped
// by its name, and the open moves the rest under hidden names in the same commit that empties
// the plain rows; the next open reads them from there.
TEST_F(BoxTest, AFileWithPlainNamesStillReadsAndLosesNoRecordWhenMoved)
{
    open().reset(); // a fresh file with its key check
    putPlainRow("LoggedInUser", "u1");
    putPlainRow("sidebarOpen", QByteArray(1, '\1'), 2);
    putPlainRow("kept", "old"); // a hidden-name row of the same name, written later, wins
    putPlainRow("broken", "x");
    rawSql("UPDATE entries SET data = zeroblob(length(data)) WHERE key = 'broken'");
    {
        auto later = KeyValueBox::open(options(), keyOf('k'));
        ASSERT_TRUE(later.ok());
        EXPECT_EQ(later.box->value(QStringLiteral("kept")), BoxValue(QStringLiteral("old")));
        later.box->put(QStringLiteral("kept"), QStringLiteral("new"));
        ASSERT_TRUE(later.box->commitNow());
    }
    EXPECT_EQ(rowCount("entries"), 0) << "the first open moved them";

    // Again with the plain rows back, as an older program would have left them next to new ones.
    putPlainRow("kept", "old");
    putPlainRow("broken", "x");
    rawSql("UPDATE entries SET data = zeroblob(length(data)) WHERE key = 'broken'");
    auto result = KeyValueBox::open(options(), keyOf('k'));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(result.dropped, QStringList{QStringLiteral("broken")});
    EXPECT_EQ(result.box->value(QStringLiteral("LoggedInUser")), BoxValue(QStringLiteral("u1")));
    EXPECT_EQ(result.box->value(QStringLiteral("sidebarOpen")), BoxValue(true));
    EXPECT_EQ(result.box->value(QStringLiteral("kept")), BoxValue(QStringLiteral("new")));
    EXPECT_EQ(rowCount("entries"), 0);
    EXPECT_EQ(rowCount("records"), 3);
    result.box.reset();
    EXPECT_FALSE(fileBytes().contains("LoggedInUser"));

    auto reopened = open();
    EXPECT_EQ(reopened->value(QStringLiteral("LoggedInUser")), BoxValue(QStringLiteral("u1")));
    EXPECT_EQ(reopened->value(QStringLiteral("sidebarOpen")), BoxValue(true));
    EXPECT_EQ(reopened->value(QStringLiteral("kept")), BoxValue(QStringLiteral("new")));
    EXPECT_EQ(int(reopened->all().size()), 3);
}

// When the move cannot be committed, the plain rows stay on disk untouched and their values are
// held; the first commit that goes through moves them, and a restart before it finds them again.
TEST_F(BoxTest, PlainRowsThatCannotBeMovedYetStayUntilACommitGoesThrough)
{
    open().reset();
    putPlainRow("LoggedInUser", "u1");
    rawSql("CREATE TRIGGER refuse_records BEFORE INSERT ON records BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        auto box = open();
        EXPECT_EQ(box->value(QStringLiteral("LoggedInUser")), BoxValue(QStringLiteral("u1")));
        EXPECT_TRUE(box->hasPendingWrites());
        EXPECT_FALSE(box->commitNow());
        EXPECT_EQ(rowCount("entries"), 1) << "kept as it was";
        EXPECT_EQ(rowCount("records"), 0);
    }
    auto box = open();
    rawSql("DROP TRIGGER refuse_records");
    ASSERT_TRUE(box->commitNow());
    EXPECT_EQ(rowCount("entries"), 0);
    EXPECT_EQ(rowCount("records"), 1);
    box.reset();
    EXPECT_EQ(open()->value(QStringLiteral("LoggedInUser")), BoxValue(QStringLiteral("u1")));
}
