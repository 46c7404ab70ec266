#include "app/core/storage/key_value_box.h"
#include "framework/clock.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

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
    rawSql(GetParam().sql);
    auto box = open();
    EXPECT_FALSE(box->value(QStringLiteral("victim")));
    EXPECT_EQ(box->value(QStringLiteral("other")), BoxValue(QStringLiteral("intact")));
    EXPECT_EQ(box->value(QStringLiteral("flag")), BoxValue(true));
    EXPECT_TRUE(asideFiles().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Tampering, BoxTamperTest,
    ::testing::Values(TamperCase{"flippedByte",
                                 "UPDATE entries SET data = (CASE WHEN substr(data,1,1) = x'00' THEN x'01' ELSE x'00' END)"
                                 " || substr(data,2) WHERE key = 'victim'"},
                      TamperCase{"kindRelabelled", "UPDATE entries SET kind = 4 WHERE key = 'victim'"},
                      TamperCase{"copiedFromAnotherKey",
                                 "UPDATE entries SET kind = (SELECT kind FROM entries WHERE key = 'other'),"
                                 " nonce = (SELECT nonce FROM entries WHERE key = 'other'),"
                                 " data = (SELECT data FROM entries WHERE key = 'other') WHERE key = 'victim'"},
                      TamperCase{"truncated", "UPDATE entries SET data = substr(data, 1, 5) WHERE key = 'victim'"}),
    [](const auto& info) { return std::string(info.param.name); });
