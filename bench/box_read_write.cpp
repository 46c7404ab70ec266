// 10,000 reads and 10,000 writes of the encrypted key-value box. Writes are committed the way
// the program commits them: queued, then one transaction per turn of the event loop (here every
// 100 writes, and once at the end). The writes run beside their anchor: the same writes straight
// into SQLite, each value sealed with AES-256-GCM under one keyed cipher context, which is the
// least an encrypted box must do.
#include "app/core/storage/key_value_box.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sqlite3.h>

namespace {

constexpr int kOps = 10000;

QCoreApplication& app()
{
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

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
        state.PauseTiming();
        QTemporaryDir dir;
        auto box = openBox(dir);
        state.ResumeTiming();
        for (int i = 0; i < kOps; ++i) {
            box->put(QStringLiteral("key%1").arg(i % 500), QStringLiteral("value number %1").arg(i));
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
        sqlite3_exec(m_db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        sqlite3_exec(m_db,
                     "CREATE TABLE entries(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, nonce BLOB NOT NULL,"
                     " data BLOB NOT NULL) WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
        const unsigned char key[32] = {'b'};
        EVP_EncryptInit_ex(m_ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr);
        EVP_CIPHER_CTX_ctrl(m_ctx, EVP_CTRL_GCM_SET_IVLEN, 12, nullptr);
        EVP_EncryptInit_ex(m_ctx, nullptr, nullptr, key, nullptr);
    }
    ~RawSealedTable()
    {
        EVP_CIPHER_CTX_free(m_ctx);
        sqlite3_close(m_db);
    }

    void begin()
    {
        sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(m_db, "INSERT OR REPLACE INTO entries(key, kind, nonce, data) VALUES(?, ?, ?, ?)", -1, &m_upsert,
                           nullptr);
    }
    void put(const QString& key, const QString& value)
    {
        const QByteArray keyBytes = key.toUtf8();
        const QByteArray plain = value.toUtf8();
        unsigned char nonce[12];
        RAND_bytes(nonce, sizeof nonce);
        QByteArray sealed(plain.size() + 16, Qt::Uninitialized);
        auto* out = reinterpret_cast<unsigned char*>(sealed.data());
        int len = 0;
        EVP_EncryptInit_ex(m_ctx, nullptr, nullptr, nullptr, nonce);
        EVP_EncryptUpdate(m_ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(keyBytes.constData()),
                          int(keyBytes.size()));
        EVP_EncryptUpdate(m_ctx, out, &len, reinterpret_cast<const unsigned char*>(plain.constData()), int(plain.size()));
        int written = len;
        EVP_EncryptFinal_ex(m_ctx, out + written, &len);
        written += len;
        EVP_CIPHER_CTX_ctrl(m_ctx, EVP_CTRL_GCM_GET_TAG, 16, out + written);
        sqlite3_bind_text(m_upsert, 1, keyBytes.constData(), int(keyBytes.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(m_upsert, 2, 1);
        sqlite3_bind_blob(m_upsert, 3, nonce, sizeof nonce, SQLITE_TRANSIENT);
        sqlite3_bind_blob(m_upsert, 4, sealed.constData(), written + 16, SQLITE_TRANSIENT);
        sqlite3_step(m_upsert);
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
    QStringList keys;
    for (int i = 0; i < kOps; ++i)
        keys.append(QStringLiteral("key%1").arg(i % 500));
    for (auto _ : state)
        for (const QString& key : keys)
            benchmark::DoNotOptimize(box->value(key));
}
BENCHMARK(BM_Read10000)->Unit(benchmark::kMillisecond);

void BM_OpenWith500Records(benchmark::State& state)
{
    app();
    QTemporaryDir dir;
    {
        auto box = openBox(dir);
        for (int i = 0; i < 500; ++i)
            box->put(QStringLiteral("key%1").arg(i), QStringLiteral("value number %1").arg(i));
        box->commitNow();
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(openBox(dir));
}
BENCHMARK(BM_OpenWith500Records)->Unit(benchmark::kMillisecond);

} // namespace
