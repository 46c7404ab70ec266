// What the point-of-sale catalogue benchmarks share: a session of one business, a catalogue
// source that answers both passes from the local store (as the sync service does when nothing
// changed), the 50,000 fixture products written once into a store over a temporary database, and
// a heartbeat that records the longest time the UI thread gave the event loop no turn, the bare
// SELECT of the stored rows a first opening is measured against, the wait for the worker pool to
// be idle (watched from a thread of its own) and the load of the other processors.
#pragma once

#include "app/core/session/session_view.h"
#include "app/models/business.h"
#include "app/models/pos_catalog_delta.h"
#include "app/models/user.h"
#include "app/modules/pos/shared/controllers/pos_catalogue_source.h"
#include "data/remote/v1/pos/pos_catalog_api.h"
#include "framework/work_pool.h"

#include "catalogue_fixture.h"
#include "catalogue_store_fixture.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QThreadPool>
#include <QtCore/QTimer>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <thread>
#include <vector>

namespace benchpos {

constexpr int kProducts = 50000;
inline const QString kBusiness = QStringLiteral("b1");

struct BenchSession final : SessionView {
    Business business;
    User user;
    const Business* defaultBusiness() const override { return &business; }
    const User* signedInUser() const override { return &user; }
    QString defaultProfileState() const override { return QStringLiteral("business"); }
    const AppConfig* appConfig() const override { return nullptr; }
};

inline std::shared_ptr<BenchSession> cashierSession()
{
    auto session = std::make_shared<BenchSession>();
    session->business.id = kBusiness;
    session->business.name = QStringLiteral("Bench");
    session->user.id = QStringLiteral("u1");
    session->user.role = QStringLiteral("CASHIER");
    return session;
}

class StoreSource final : public PosCatalogueSource {
public:
    explicit StoreSource(std::shared_ptr<PosCatalogStore> store) : m_store(std::move(store)) {}
    PosCatalogSnapshot openCached(const QString& businessId) override
    {
        m_store->ensurePayloadVersion(businessId);
        m_store->bind(businessId);
        return m_store->snapshot(businessId);
    }
    // As the program's source does: the first read on a worker.
    QCoro::Task<PosCatalogSnapshot> openCachedOffThread(QString businessId) override
    {
        m_store->ensurePayloadVersion(businessId);
        auto warming = PosCatalogStore::bindOffThread(m_store, businessId);
        co_await std::move(warming);
        co_return m_store->snapshot(businessId);
    }
    std::vector<SubCategory> storedSubCategories(const QString& businessId) override
    {
        return m_store->subCategoriesFor(businessId);
    }
    QCoro::Task<CatalogueResult> ensureFresh(QString businessId, bool, bool) override
    {
        co_return CatalogueResult::success(m_store->snapshot(businessId));
    }
    QCoro::Task<ProductsResult> searchRemote(QString, remote::CancelToken, QString) override
    {
        co_return ProductsResult::success({});
    }

private:
    std::shared_ptr<PosCatalogStore> m_store;
};

// The 50,000 fixture products (variations, option groups), as the store writes them.
inline benchfixture::CatalogueDb& filled()
{
    static benchfixture::CatalogueDb db = [] {
        benchfixture::CatalogueDb fresh;
        const std::string reply = "{\"items\":[" + benchfixture::catalogueProductRows(kProducts) + "]}";
        auto delta = PosCatalogPayload::decodeCatalog(boost::json::parse(reply));
        const std::vector<Product> products = delta.value ? delta.value->products : std::vector<Product>{};
        benchfixture::storeOver(*fresh.db)->ensurePayloadVersion(kBusiness);
        benchfixture::storeOver(*fresh.db)->mergeDelta(kBusiness, {}, products, true, {},
                                                       QStringLiteral("2026-03-01T10:00:00.000Z"));
        return fresh;
    }();
    return db;
}

// The bare read of a business's stored rows, the anchor of a first opening: one SELECT over the
// rows in storage order on a connection of its own, each row's payload copied out as it is read
// and nothing parsed. Milliseconds; `rows` is how many were read.
inline double bareSelectMs(OfflineDb& db, size_t& rows)
{
    QElapsedTimer timer;
    timer.start();
    rows = 0;
    sqlite3* connection = nullptr;
    if (sqlite3_open_v2(db.filePath().toUtf8().constData(), &connection, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(connection, "SELECT payload_json FROM pos_product WHERE business_id = ?1 ORDER BY id", -1, &st,
                           nullptr);
        const QByteArray business = kBusiness.toUtf8();
        sqlite3_bind_text(st, 1, business.constData(), int(business.size()), SQLITE_TRANSIENT);
        std::vector<QByteArray> payloads;
        while (sqlite3_step(st) == SQLITE_ROW)
            payloads.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_bytes(st, 0));
        sqlite3_finalize(st);
        rows = payloads.size();
    }
    sqlite3_close(connection);
    return double(timer.nsecsElapsed()) / 1e6;
}

// Records the longest time the UI thread gave the event loop no turn while it runs.
class Heartbeat {
public:
    // Ticks every millisecond, the thread waiting for its events in between as the program's UI
    // thread does: a thread that never waits (a 0-ms timer) competes for a processor with busy
    // threads on equal terms, so on a loaded machine it waited behind them where the program's,
    // woken by its events, is taken first.
    Heartbeat()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { beat(); });
        m_clock.start();
        m_lastCpu = threadCpuNs();
        m_timer.start();
    }
    double longestMs()
    {
        // The gap still open when the work ends counts too.
        beat();
        return double(m_longest) / 1e6;
    }
    // The most processor time the UI thread itself spent between two turns of its event loop.
    // On a busy machine a gap also holds the time the thread waited for a processor; this part
    // is the thread's own work.
    double longestCpuMs()
    {
        beat();
        return double(m_longestCpu) / 1e6;
    }

private:
    static qint64 threadCpuNs()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    }
    void beat()
    {
        const qint64 now = m_clock.nsecsElapsed();
        const qint64 cpu = threadCpuNs();
        m_longest = std::max(m_longest, now - m_last);
        m_longestCpu = std::max(m_longestCpu, cpu - m_lastCpu);
        m_last = now;
        m_lastCpu = cpu;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
    qint64 m_lastCpu = 0;
    qint64 m_longestCpu = 0;
};

// Watches the program's worker pool from a thread of its own, so the UI thread never takes the
// pool's lock to ask whether it is idle: asked between turns of the event loop, that lock held the
// measured thread behind the workers taking and handing back their jobs.
class PoolWatch {
public:
    static PoolWatch& instance()
    {
        static PoolWatch watch;
        return watch;
    }
    // The number of the latest reading; a reading numbered higher was taken after this call.
    uint64_t reading() const { return m_state.load(std::memory_order_acquire) >> 1; }
    // Whether a reading numbered above `after` has been taken, and it found the pool idle.
    bool idleAfter(uint64_t after) const
    {
        const uint64_t state = m_state.load(std::memory_order_acquire);
        return (state >> 1) > after && (state & 1) != 0;
    }
    bool readAfter(uint64_t after) const { return reading() > after; }

private:
    PoolWatch()
    {
        (void)fw::workPool(); // made first, so it outlives the watching thread
        m_thread = std::thread([this] {
            for (uint64_t n = 1; !m_stop.load(std::memory_order_relaxed); ++n) {
                const bool idle = fw::workPool().activeThreadCount() == 0;
                m_state.store(n << 1 | uint64_t(idle), std::memory_order_release);
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
    }
    ~PoolWatch()
    {
        m_stop = true;
        m_thread.join();
    }
    std::atomic<uint64_t> m_state{0};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// Turns the event loop until `done` holds and the worker pool is idle (as the watching thread
// found it after `done` held). Between turns the thread waits for its events, as the program's
// does (see Heartbeat), a 1-ms timer waking it to look again.
inline void spinUntil(const std::function<bool()>& done)
{
    const PoolWatch& watch = PoolWatch::instance();
    QTimer look;
    look.setTimerType(Qt::PreciseTimer);
    look.start(1);
    const auto turn = [] { QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents); };
    for (;;) {
        if (!done()) {
            turn();
            continue;
        }
        // The reading under way may have begun before `done` held: the one after it has not.
        const uint64_t asked = watch.reading() + 1;
        while (!watch.readAfter(asked))
            turn();
        if (watch.idleAfter(asked) && done())
            break;
    }
    QCoreApplication::processEvents();
}

// Keeps every processor but one busy while it lives (when `on`), as the other programs of a busy
// till or a loaded machine do: the measured thread then competes for a processor with them.
class OtherCoresBusy {
public:
    explicit OtherCoresBusy(bool on)
    {
        if (!on)
            return;
        const unsigned others = std::max(2u, std::thread::hardware_concurrency()) - 1;
        for (unsigned i = 0; i < others; ++i)
            m_threads.emplace_back([this] {
                while (!m_stop.load(std::memory_order_relaxed)) {
                }
            });
    }
    ~OtherCoresBusy()
    {
        m_stop = true;
        for (std::thread& t : m_threads)
            t.join();
    }
    OtherCoresBusy(const OtherCoresBusy&) = delete;
    OtherCoresBusy& operator=(const OtherCoresBusy&) = delete;

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

} // namespace benchpos
