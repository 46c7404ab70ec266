// Rows read from the leaf pages of a damaged file: every kind of value a record holds comes back
// as it was written, under each page size, through pages above destroyed and the schema gone;
// rows of a table not ours, and rows deleted before the damage, stay out; and bytes of any kind
// (a file mutated at random, random bytes) are read without a crash, whatever is inserted fitting
// the table it goes to.
#include "data/local/parked_write_store.h"
#include "data/local/sqlite_file.h"
#include "data/local/sqlite_pages.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <limits>
#include <random>

namespace sqlite_pages_test {

const char* const kOurs = "CREATE TABLE ours(id INTEGER PRIMARY KEY AUTOINCREMENT, n INTEGER NOT NULL, t TEXT NOT NULL, "
                          "b BLOB, r REAL, maybe TEXT, added INTEGER NOT NULL DEFAULT 7)";
const char* const kOther = "CREATE TABLE other(id INTEGER PRIMARY KEY, x TEXT NOT NULL, y TEXT NOT NULL)";

sqlite3* openFile(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    return db;
}

// Every row of `table` as text (each value quoted as SQL would), by row id.
QStringList rowsOf(sqlite3* db, const char* table)
{
    QStringList rows;
    const QByteArray sql = QByteArray("SELECT id, quote(n), quote(t), quote(b), quote(r), quote(maybe), quote(added) FROM ") +
        table + " ORDER BY id";
    sqlite_file::Statement st(db, sql.constData());
    while (st && st.step() == SQLITE_ROW) {
        QStringList values;
        for (int c = 0; c < 7; ++c)
            values << st.text(c);
        rows << values.join(u'|');
    }
    return rows;
}

struct Value {
    int64_t n;
    QString text;
    QByteArray blob; // empty: NULL
    double real;
};

// One value of each kind and width a record stores: the integer widths at their edges, text
// from none to several overflow pages, blobs, reals, NULL.
std::vector<Value> everyKind()
{
    std::vector<Value> values;
    const int64_t edges[] = {0,
                             1,
                             -1,
                             127,
                             -128,
                             128,
                             32767,
                             -32768,
                             (int64_t(1) << 23) - 1,
                             -(int64_t(1) << 23),
                             std::numeric_limits<int32_t>::max(),
                             std::numeric_limits<int32_t>::min(),
                             (int64_t(1) << 47) - 1,
                             -(int64_t(1) << 47),
                             std::numeric_limits<int64_t>::max(),
                             std::numeric_limits<int64_t>::min()};
    for (const int64_t n : edges)
        values.push_back({n, QStringLiteral("edge %1").arg(n), QByteArray(), double(n) / 3});
    const int lengths[] = {0, 1, 400, 3000, 5000, 20000, 70000};
    for (const int length : lengths) {
        QString text;
        for (int i = 0; i < length; ++i)
            text += QChar(u'a' + i % 26);
        values.push_back({length, text + QStringLiteral(" \u00e9\u20ac"), QByteArray(length / 2, '\x07'), -0.5});
    }
    return values;
}

// A file of `pageSize` pages holding `values` in `ours`, filler rows in `other`, the tree of
// `ours` tall enough to have an interior root; with the rows of `deleted` deleted (their pages
// freed, their bytes left there).
QString writeFile(const QString& folder, int pageSize, const std::vector<Value>& values, int deleted = 0)
{
    const QString path = QDir(folder).filePath(QStringLiteral("damaged.db"));
    sqlite3* db = openFile(path);
    const QByteArray setup = "PRAGMA secure_delete=OFF; PRAGMA page_size=" + QByteArray::number(pageSize) + ";";
    sqlite3_exec(db, setup.constData(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, kOurs, nullptr, nullptr, nullptr);
    sqlite3_exec(db, kOther, nullptr, nullptr, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    {
        sqlite_file::Statement put(db, "INSERT INTO ours(n, t, b, r, maybe) VALUES(?1, ?2, ?3, ?4, ?5)");
        for (std::size_t i = 0; i < values.size(); ++i) {
            const Value& v = values[i];
            put.bindInt(1, v.n);
            put.bindText(2, v.text);
            if (v.blob.isEmpty())
                sqlite3_bind_null(put.get(), 3);
            else
                sqlite3_bind_blob(put.get(), 3, v.blob.constData(), int(v.blob.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(put.get(), 4, v.real);
            if (i % 2 == 0)
                put.bindText(5, QStringLiteral("even"));
            else
                sqlite3_bind_null(put.get(), 5);
            EXPECT_TRUE(put.run()) << sqlite3_errmsg(db);
            sqlite3_reset(put.get());
            sqlite3_clear_bindings(put.get());
        }
        sqlite_file::Statement other(db, "INSERT INTO other(x, y) VALUES(?1, ?1)");
        for (int i = 0; i < 40; ++i) {
            other.bindText(1, QString(300, QLatin1Char('o')));
            EXPECT_TRUE(other.run());
            sqlite3_reset(other.get());
        }
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // Deleted in a transaction of its own, so the pages it frees were written before.
    const QByteArray remove = "DELETE FROM ours WHERE id <= " + QByteArray::number(deleted);
    sqlite3_exec(db, remove.constData(), nullptr, nullptr, nullptr);
    EXPECT_EQ(sqlite_file::countIn(db, "PRAGMA freelist_count") > 0, deleted > 0);
    sqlite3_close(db);
    return path;
}

int64_t rootOf(const QString& path, const char* table)
{
    sqlite3* db = openFile(path);
    int64_t root = -1;
    {
        // The statement is finalized before the connection closes: a connection closed with a
        // statement still open stays open.
        sqlite_file::Statement st(db, "SELECT rootpage FROM sqlite_master WHERE name = ?1");
        st.bindText(1, QLatin1String(table));
        if (st.step() == SQLITE_ROW)
            root = st.integer(0);
    }
    EXPECT_EQ(sqlite3_close(db), SQLITE_OK);
    return root;
}

void zeroPage(const QString& path, int pageSize, int64_t page)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek((page - 1) * pageSize);
    file.write(QByteArray(pageSize, '\0'));
}

// A fresh database of our schema, to salvage into.
sqlite3* freshInto(const QString& folder)
{
    sqlite3* db = openFile(QDir(folder).filePath(QStringLiteral("fresh.db")));
    sqlite3_exec(db, kOurs, nullptr, nullptr, nullptr);
    return db;
}

TEST(LeafPageRows, EveryKindOfValueComesBackUnderEachPageSizeThroughADestroyedPageAbove)
{
    struct Case {
        const char* harm;
        int pageSize;
        bool schemaPage; // the first page zeroed, else the root of the table's tree
    };
    const Case cases[] = {{"root", 512, false},   {"root", 1024, false},  {"root", 4096, false},
                          {"root", 65536, false}, {"schema", 4096, true}, {"schema", 1024, true}};
    const std::vector<Value> values = everyKind();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.harm) + " " + std::to_string(c.pageSize));
        QTemporaryDir dir;
        const QString path = writeFile(dir.path(), c.pageSize, values);
        QStringList written;
        {
            sqlite3* db = openFile(path);
            written = rowsOf(db, "ours");
            sqlite3_close(db);
        }
        ASSERT_EQ(written.size(), int(values.size()));
        const int64_t root = rootOf(path, "ours");
        if (!c.schemaPage && c.pageSize < 65536) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            file.seek((root - 1) * c.pageSize);
            ASSERT_EQ(file.read(1), QByteArray("\x05", 1)) << "the root is an interior page";
        }
        zeroPage(path, c.pageSize, c.schemaPage ? 1 : root);

        sqlite3* fresh = freshInto(dir.path());
        const auto copied = sqlite_pages::copyLeafRows(path, fresh, {QStringLiteral("ours")});
        EXPECT_EQ(copied.at(QStringLiteral("ours")), int(values.size()));
        EXPECT_EQ(rowsOf(fresh, "ours").join(u'\n').toStdString(), written.join(u'\n').toStdString());
        // The row ids handed out go on from the highest recovered.
        EXPECT_EQ(sqlite_file::countIn(fresh, "SELECT seq FROM sqlite_sequence WHERE name = 'ours'"), int(values.size()));
        sqlite3_close(fresh);
    }
}

TEST(LeafPageRows, RowsOfAnotherTableAndRowsDeletedBeforeTheDamageStayOut)
{
    std::vector<Value> values;
    for (int i = 0; i < 60; ++i)
        values.push_back({i, QString(900, QLatin1Char('r')) + QString::number(i), QByteArray(), 0.25});
    struct Case {
        const char* harm;
        int deleted;
        bool schemaPage;
    };
    // The list of free pages is read from the header: with the first page zeroed it is gone too,
    // so that row stays without deletions.
    const Case cases[] = {{"root, none deleted", 0, false}, {"root, 30 deleted", 30, false}, {"schema page", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.harm);
        QTemporaryDir dir;
        const QString path = writeFile(dir.path(), 4096, values, c.deleted);
        zeroPage(path, 4096, c.schemaPage ? 1 : rootOf(path, "ours"));
        sqlite3* fresh = freshInto(dir.path());
        sqlite_pages::copyLeafRows(path, fresh, {QStringLiteral("ours")});
        EXPECT_EQ(sqlite_file::countIn(fresh, "SELECT count(*) FROM ours"), 60 - c.deleted);
        EXPECT_EQ(sqlite_file::countIn(fresh, "SELECT min(id) FROM ours"), c.deleted + 1);
        EXPECT_EQ(sqlite_file::countIn(fresh, "SELECT count(*) FROM ours WHERE t LIKE 'o%'"), 0) << "no row of the other table";
        sqlite3_close(fresh);
    }
}

TEST(LeafPageRows, BytesOfAnyKindAreReadWithoutACrashAndOnlyRowsThatFitGoIn)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir.path(), 1024, everyKind());
    QFile source(path);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray valid = source.readAll();
    const QString damaged = QDir(dir.path()).filePath(QStringLiteral("mutated.db"));
    sqlite3* fresh = freshInto(dir.path());
    int rowsIn = 0;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::mt19937 random(seed);
        QByteArray bytes = valid;
        if (seed % 10 == 0) {
            bytes = QByteArray(int(random() % 70000), '\0'); // random bytes alone
            for (char& b : bytes)
                b = char(random());
        } else {
            // A few bytes changed at random, and sometimes the file cut at random.
            const int changes = 1 + int(random() % 64);
            for (int i = 0; i < changes; ++i)
                bytes[qsizetype(random() % quint32(bytes.size()))] = char(random());
            if (seed % 3 == 0)
                bytes.truncate(qsizetype(random() % quint32(bytes.size())));
        }
        QFile out(damaged);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        out.close();
        sqlite3_exec(fresh, "DELETE FROM ours", nullptr, nullptr, nullptr);
        sqlite_pages::copyLeafRows(damaged, fresh, {QStringLiteral("ours")});
        // Whatever went in is of the table's shape: its constraints held, its types are its own.
        rowsIn += sqlite_file::countIn(fresh, "SELECT count(*) FROM ours");
        EXPECT_EQ(sqlite_file::countIn(fresh, "SELECT count(*) FROM ours WHERE typeof(n) <> 'integer' OR typeof(t) <> 'text' "
                                              "OR typeof(added) <> 'integer'"),
                  0)
            << "seed " << seed;
    }
    EXPECT_GT(rowsIn, 0) << "rows on pages left whole still come back";
    sqlite3_close(fresh);
}

// The store of parked changes reads its rows the same way: with the page above its rows
// destroyed, every parked change comes back as it was parked, its state kept.
TEST(LeafPageRows, ParkedChangesUnderADestroyedPageAboveAreAllRecovered)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("parked_writes.db"));
    const auto body = [](int i) { return QString(400, QLatin1Char('a' + i % 26)) + QString::number(i); };
    {
        auto store = ParkedWriteStore::open(dir.path());
        ASSERT_TRUE(store);
        for (int i = 0; i < 60; ++i)
            ASSERT_TRUE(store->park(QStringLiteral("key-%1").arg(i), body(i)));
        ASSERT_TRUE(store->markFailed(2, QStringLiteral("refused")));
    }
    const int64_t root = rootOf(path, "parked_writes");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        file.seek((root - 1) * 4096);
        ASSERT_EQ(file.read(1), QByteArray("\x05", 1)) << "the root is an interior page";
    }
    zeroPage(path, 4096, root);

    QString notice;
    auto store = ParkedWriteStore::open(dir.path(), nullptr, &notice);
    ASSERT_TRUE(store);
    EXPECT_TRUE(notice.contains(QStringLiteral("Changes waiting to be sent: 60 recovered, 0 could not be recovered.")))
        << notice.toStdString();
    auto rows = store->unsent();
    const auto failed = store->failed();
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed.front().idempotencyKey, QStringLiteral("key-1"));
    rows.insert(rows.end(), failed.begin(), failed.end());
    ASSERT_EQ(rows.size(), 60u);
    for (const auto& row : rows)
        EXPECT_EQ(row.request, body(row.idempotencyKey.mid(4).toInt())) << row.idempotencyKey.toStdString();
}

} // namespace sqlite_pages_test
