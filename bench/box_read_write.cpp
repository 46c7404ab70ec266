// 10,000 reads and 10,000 writes of the encrypted key-value box. Writes are committed the way
// the program commits them: queued, then one transaction per turn of the event loop (here every
// 100 writes, and once at the end). The writes run beside their anchor: the same writes straight
// into SQLite, each value sealed with AES-256-GCM under one keyed cipher context, which is the
// least an encrypted box must do. The opening over 500 records runs beside the same records read
// back by those library calls.
#include "app/core/storage/key_value_box.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sqlite3.h>

#include <map>

namespace {

// Operations per iteration. Keys repeat every 500 (i % 500), so each key is written or read 20
// times and a table stops growing at 500 rows.
constexpr int kOps = 10000;

// Creates the application on the first call and returns the same one afterwards, since Qt allows
// one at a time. The arguments are static because QCoreApplication keeps referring to argc and
// argv for as long as it lives.
QCoreApplication& app()
{
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

// Keeps only the box from the result of open. The 32-byte key is the same on each call, so a
// folder filled through one box can be opened again by a later call, as BM_OpenWith500Records
// does.
std::unique_ptr<storage::KeyValueBox> openBox(const QTemporaryDir& dir)
{
    storage::KeyValueBox::Options options;
    options.folder = dir.path();
    return std::move(storage::KeyValueBox::open(options, QByteArray(32, 'b')).box);
}

void BM_Write10000(benchmark::State& state)
{
    app();
    for (auto _ : state) {
        // The new folder and the opening are left out of the time, and each iteration starts with
        // an empty box. The box is declared after the folder, so it is destroyed before the folder
        // is removed.
        state.PauseTiming();
        QTemporaryDir dir;
        auto box = openBox(dir);
        state.ResumeTiming();
        for (int i = 0; i < kOps; ++i) {
            box->put(QStringLiteral("key%1").arg(i % 500), QStringLiteral("value number %1").arg(i));
            // True at i = 99, 199 and so on up to 9999, which makes 100 commits of 100 writes.
            if (i % 100 == 99)
                box->commitNow();
        }
        benchmark::DoNotOptimize(box->commitNow());
    }
}
BENCHMARK(BM_Write10000)->Unit(benchmark::kMillisecond);

// The anchor of BM_Write10000: one table like the box's, the same pragmas and transactions, each
// value sealed under a fresh nonce with its key name as associated data.
class RawSealedTable {
public:
    explicit RawSealedTable(const QString& folder)
    {
        sqlite3_open_v2(QFile::encodeName(folder + QStringLiteral("/raw.db")).constData(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
        sqlite3_exec(m_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        // With a write-ahead log, FULL syncs the log at each commit, so the disk's share is part
        // of the time of a commit.
        sqlite3_exec(m_db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        sqlite3_exec(m_db,
                     "CREATE TABLE entries(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, nonce BLOB NOT NULL,"
                     " data BLOB NOT NULL) WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
        const unsigned char key[32] = {'b'};
        // The cipher is chosen first, then the nonce length, then the key. Later calls pass only a
        // nonce, so the key is expanded once and not for each value.
        EVP_EncryptInit_ex(m_ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr);
        EVP_CIPHER_CTX_ctrl(m_ctx, EVP_CTRL_GCM_SET_IVLEN, 12, nullptr);
        EVP_EncryptInit_ex(m_ctx, nullptr, nullptr, key, nullptr);
    }
    // sqlite3_close refuses while a prepared statement exists, so a begin() must have been matched
    // by commit() before this runs.
    ~RawSealedTable()
    {
        EVP_CIPHER_CTX_free(m_ctx);
        sqlite3_close(m_db);
    }

    // Takes the write lock at once and prepares the statement put() uses. Calls go begin, any
    // number of puts, commit; a second begin without a commit would overwrite the statement
    // pointer.
    void begin()
    {
        sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(m_db, "INSERT OR REPLACE INTO entries(key, kind, nonce, data) VALUES(?, ?, ?, ?)", -1, &m_upsert,
                           nullptr);
    }
    // Stores the ciphertext followed by its 16-byte tag: "value number 7" is 14 bytes, so its data
    // column holds 30. RawSealedReader relies on this layout.
    void put(const QString& key, const QString& value)
    {
        const QByteArray keyBytes = key.toUtf8();
        const QByteArray plain = value.toUtf8();
        unsigned char nonce[12];
        // GCM loses its protection if a nonce repeats under one key, so each write draws its own,
        // even when it replaces the same entry.
        RAND_bytes(nonce, sizeof nonce);
        QByteArray sealed(plain.size() + 16, Qt::Uninitialized);
        auto* out = reinterpret_cast<unsigned char*>(sealed.data());
        int len = 0;
        EVP_EncryptInit_ex(m_ctx, nullptr, nullptr, nullptr, nonce);
        // A null output buffer marks the bytes as associated data: authenticated but not
        // encrypted. They must go in before the value, and the reader must supply the same name or
        // the tag will not match.
        EVP_EncryptUpdate(m_ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(keyBytes.constData()),
                          int(keyBytes.size()));
        EVP_EncryptUpdate(m_ctx, out, &len, reinterpret_cast<const unsigned char*>(plain.constData()), int(plain.size()));
        int written = len;
        // GCM adds no padding, so this writes no bytes, but the tag can be fetched only after it.
        EVP_EncryptFinal_ex(m_ctx, out + written, &len);
        written += len;
        EVP_CIPHER_CTX_ctrl(m_ctx, EVP_CTRL_GCM_GET_TAG, 16, out + written);
        // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the statement never
        // depends on these local buffers.
        sqlite3_bind_text(m_upsert, 1, keyBytes.constData(), int(keyBytes.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(m_upsert, 2, 1);
        sqlite3_bind_blob(m_upsert, 3, nonce, sizeof nonce, SQLITE_TRANSIENT);
        sqlite3_bind_blob(m_upsert, 4, sealed.constData(), written + 16, SQLITE_TRANSIENT);
        sqlite3_step(m_upsert);
        // A statement must be reset before it can be bound and run again for the next put.
        sqlite3_reset(m_upsert);
    }
    bool commit()
    {
        sqlite3_finalize(m_upsert);
        m_upsert = nullptr;
        return sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    // Created by the member initializer, so it exists before the constructor body sets the cipher
    // on it.
    EVP_CIPHER_CTX* m_ctx = EVP_CIPHER_CTX_new();
};

void BM_AnchorRawSqliteAesGcmWrite10000(benchmark::State& state)
{
    app();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        auto table = std::make_unique<RawSealedTable>(dir.path());
        state.ResumeTiming();
        table->begin();
        for (int i = 0; i < kOps; ++i) {
            table->put(QStringLiteral("key%1").arg(i % 500), QStringLiteral("value number %1").arg(i));
            if (i % 100 == 99) {
                table->commit();
                // No transaction is opened after the last batch (i = 9999), so the table is
                // destroyed with no statement left.
                if (i + 1 < kOps)
                    table->begin();
            }
        }
        benchmark::DoNotOptimize(table.get());
    }
}
BENCHMARK(BM_AnchorRawSqliteAesGcmWrite10000)->Unit(benchmark::kMillisecond);

void BM_Read10000(benchmark::State& state)
{
    app();
    QTemporaryDir dir;
    auto box = openBox(dir);
    for (int i = 0; i < 500; ++i)
        box->put(QStringLiteral("key%1").arg(i), QStringLiteral("value number %1").arg(i));
    box->commitNow();
    // The names are built beforehand, so the loop times lookups and not string formatting.
    QStringList keys;
    for (int i = 0; i < kOps; ++i)
        keys.append(QStringLiteral("key%1").arg(i % 500));
    for (auto _ : state)
        for (const QString& key : keys)
            benchmark::DoNotOptimize(box->value(key));
}
BENCHMARK(BM_Read10000)->Unit(benchmark::kMillisecond);

// The anchor of BM_OpenWith500Records: a file of the same 500 records written as RawSealedTable
// writes them, opened the same way (WAL, synced), every row read and opened under one keyed
// cipher context into a map of names to values, then closed.
class RawSealedReader {
public:
    // Opens without the create flag, so the file must already have been written by RawSealedTable.
    // The key bytes must match that class, or no row will pass its tag check.
    explicit RawSealedReader(const QString& folder)
    {
        sqlite3_open_v2(QFile::encodeName(folder + QStringLiteral("/raw.db")).constData(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
        sqlite3_exec(m_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(m_db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        const unsigned char key[32] = {'b'};
        EVP_DecryptInit_ex(m_ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr);
        EVP_CIPHER_CTX_ctrl(m_ctx, EVP_CTRL_GCM_SET_IVLEN, 12, nullptr);
        EVP_DecryptInit_ex(m_ctx, nullptr, nullptr, key, nullptr);
    }
    ~RawSealedReader()
    {
        EVP_CIPHER_CTX_free(m_ctx);
        sqlite3_close(m_db);
    }

    // The number of rows that opened.
    int readAll()
    {
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(m_db, "SELECT key, nonce, data FROM entries", -1, &select, nullptr);
        int opened = 0;
        while (sqlite3_step(select) == SQLITE_ROW) {
            // Reading the text column as a blob gives the stored UTF-8 bytes, which is what was
            // authenticated. These column pointers hold only until the next step.
            const auto* key = static_cast<const unsigned char*>(sqlite3_column_blob(select, 0));
            const int keyLen = sqlite3_column_bytes(select, 0);
            const auto* nonce = static_cast<const unsigned char*>(sqlite3_column_blob(select, 1));
            const auto* data = static_cast<const unsigned char*>(sqlite3_column_blob(select, 2));
            // The last 16 bytes are the tag: 30 stored bytes leave 14 of ciphertext. Data shorter
            // than a tag gives a negative length and the row is skipped.
            const int dataLen = sqlite3_column_bytes(select, 2) - 16;
            if (dataLen < 0)
                continue;
            QByteArray plain(dataLen, Qt::Uninitialized);
            auto* out = reinterpret_cast<unsigned char*>(plain.data());
            int len = 0;
            EVP_DecryptInit_ex(m_ctx, nullptr, nullptr, nullptr, nonce);
            EVP_DecryptUpdate(m_ctx, nullptr, &len, key, keyLen);
            EVP_DecryptUpdate(m_ctx, out, &len, data, dataLen);
            // The expected tag must be set before the final call, which compares it. The cast is
            // there because the control call takes a non-const pointer.
            EVP_CIPHER_CTX_ctrl(m_ctx, EVP_CTRL_GCM_SET_TAG, 16, const_cast<unsigned char*>(data + dataLen));
            // Anything but 1 means the tag did not match, so the decrypted bytes are dropped and
            // the row is not counted.
            if (EVP_DecryptFinal_ex(m_ctx, out + len, &len) != 1)
                continue;
            m_values[QString::fromUtf8(reinterpret_cast<const char*>(key), keyLen)] = QString::fromUtf8(plain);
            ++opened;
        }
        sqlite3_finalize(select);
        return opened;
    }

private:
    sqlite3* m_db = nullptr;
    EVP_CIPHER_CTX* m_ctx = EVP_CIPHER_CTX_new();
    std::map<QString, QString> m_values;
};

// One box opening over 500 records (the time per iteration), beside its anchor in the same loop,
// alternately, so a busy machine slows them alike: box_ms, anchor_ms and their ratio.
void BM_OpenWith500Records(benchmark::State& state)
{
    app();
    QTemporaryDir dir;
    {
        // The inner scope closes this box before the timed openings start.
        auto box = openBox(dir);
        for (int i = 0; i < 500; ++i)
            box->put(QStringLiteral("key%1").arg(i), QStringLiteral("value number %1").arg(i));
        box->commitNow();
    }
    QTemporaryDir rawDir;
    {
        RawSealedTable table(rawDir.path());
        table.begin();
        for (int i = 0; i < 500; ++i)
            table.put(QStringLiteral("key%1").arg(i), QStringLiteral("value number %1").arg(i));
        table.commit();
    }
    qint64 boxTotal = 0;
    qint64 anchorTotal = 0;
    int anchorRead = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // The returned box is a temporary destroyed at the end of this statement, so its closing
        // counts in the box's time, as the reader's does in the anchor's.
        benchmark::DoNotOptimize(openBox(dir));
        const qint64 box = timer.nsecsElapsed();
        timer.restart();
        anchorRead = RawSealedReader(rawDir.path()).readAll();
        benchmark::DoNotOptimize(anchorRead);
        const qint64 anchor = timer.nsecsElapsed();
        boxTotal += box;
        anchorTotal += anchor;
        // Manual time is given in seconds: 2,500,000 ns becomes 0.0025. Only the box's part is
        // reported as the iteration time.
        state.SetIterationTime(double(box) / 1e9);
    }
    // Checked after the loop, so the check adds nothing to the time. The anchor's count is that of
    // its last pass.
    if (anchorRead != 500 || openBox(dir)->all().size() != 500) {
        state.SkipWithError("the box or its anchor did not read back every record");
        return;
    }
    const double n = double(state.iterations());
    // Total nanoseconds over iterations, then to milliseconds: 300,000,000 ns over 100 iterations
    // is 3 ms.
    state.counters["box_ms"] = boxTotal / n / 1e6;
    state.counters["anchor_ms"] = anchorTotal / n / 1e6;
    state.counters["ratio"] = anchorTotal > 0 ? double(boxTotal) / double(anchorTotal) : 0.0;
}
BENCHMARK(BM_OpenWith500Records)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
