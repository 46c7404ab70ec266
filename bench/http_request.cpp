// One request and its decoded reply against the local back end (started as the journeys start
// it), on the program's HTTP client (libcurl's multi interface on Qt's event loop) beside its
// anchor: the client the program had before (the same HttpClient over our own HTTP/1.1 reader on
// Qt's sockets), kept only here (legacy_http1/) to be measured. Both run alternately in one benchmark on one kept
// connection each, so a busy machine slows both alike. Each iteration is a GET of the
// application's configuration (a JSON reply of some kilobytes) read whole and parsed as JSON.
// Microseconds per request, medians of the rounds:
//   BM_RequestAndDecodedReply: us is the program's client, anchor_us the anchor, and ratio
//     us / anchor_us (below 1: faster than the anchor). cpu_us and anchor_cpu_us: the CPU time
//     of the client's thread per request (the back end's work not counted). bytes is the reply
//     body's size.
//   BM_GzipBombHeap: a gibibyte of zeroes as gzip (about a mebibyte on the wire) from a raw
//     server, refused at the client's 8 MiB cap. peak_mib is the most heap the program's client
//     held at once above what was held before the request (every allocation of the process, the
//     server's thread included), anchor_peak_mib the same for the anchor reading it.
#include "data/remote/v1/core/http_client.h"
#include "data/remote/v1/core/reply_reading.h"

#include "heap_meter.h"
#include "legacy_http1/http1_connection.h"
#include "legacy_http1/http_client.h"
#include "support/local_backend.h"
#include "support/raw_http_server.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>

#include <boost/json.hpp>

#include <zlib.h>

#include <algorithm>
#include <ctime>
#include <optional>
#include <vector>

namespace {

QCoreApplication& app()
{
    static int argc = 1;
    static char name[] = "bench_http_request";
    static char* argv[] = {name, nullptr};
    static auto* instance = new QCoreApplication(argc, argv);
    return *instance;
}

// Runs the event loop until `task` ends (or 10 s pass) and gives its value.
template <typename T>
std::optional<T> run(QCoro::Task<T> task)
{
    std::optional<T> out;
    QEventLoop loop;
    auto body = [&]() -> QCoro::Task<void> {
        out = co_await std::move(task);
        loop.quit();
    };
    auto running = body();
    if (!out) {
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return out;
}

// The anchor: the same request through the client the program had before (its HttpClient over
// its own reader), the reply parsed as JSON.
QCoro::Task<qsizetype> anchorRequest(std::shared_ptr<legacy_http1::HttpClient> client, QString url)
{
    remote::HttpRequest request;
    request.path = url;
    auto sending = client->send(std::move(request));
    const remote::HttpOutcome outcome = co_await std::move(sending);
    if (!outcome.response || outcome.response->status != 200 || !outcome.response->json())
        co_return -1;
    co_return outcome.response->body.size();
}

// The program's client: the same request through HttpClient::send, the reply parsed as JSON.
QCoro::Task<qsizetype> clientRequest(std::shared_ptr<remote::HttpClient> client, QString url)
{
    remote::HttpRequest request;
    request.path = url;
    auto sending = client->send(std::move(request));
    const remote::HttpOutcome outcome = co_await std::move(sending);
    if (!outcome.response || outcome.response->status != 200 || !outcome.response->json())
        co_return -1;
    co_return outcome.response->body.size();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_RequestAndDecodedReply(benchmark::State& state)
{
    app();
    testsupport::LocalBackend backend;
    if (!backend.start()) {
        state.SkipWithError(("the local back end did not start: " + backend.error()).toStdString().c_str());
        return;
    }
    const QString url = backend.apiRoot() + QStringLiteral("/v1/app-configs");
    remote::HttpClient::Options options;
    options.everyStatusIsAReply = true;
    auto client = remote::HttpClient::create(QString(), {}, options);
    legacy_http1::HttpClient::Options anchorOptions;
    anchorOptions.everyStatusIsAReply = true;
    auto anchorClient = legacy_http1::HttpClient::create(QString(), {}, anchorOptions);

    // Both connections opened and warm before the first measured round.
    for (int i = 0; i < 5; ++i) {
        run(clientRequest(client, url));
        run(anchorRequest(anchorClient, url));
    }
    std::vector<double> ours, anchor;
    qsizetype bytes = 0;
    constexpr int kPerRound = 20;
    // The side that goes first in a round alternates: the back end's own pauses (its collector,
    // its compiler) come in rhythm with the rounds and must not fall on one side. Besides the
    // wall time, the CPU time of this thread: the client's own work, without the back end's.
    struct Round {
        double us = 0;
        double cpuUs = 0;
    };
    auto threadCpuUs = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
    };
    auto timeRound = [&](auto request, auto on) -> std::optional<Round> {
        QElapsedTimer t;
        t.start();
        const double cpuBefore = threadCpuUs();
        for (int i = 0; i < kPerRound; ++i) {
            const auto got = run(request(on, url));
            if (!got || *got < 0)
                return std::nullopt;
            bytes = *got;
        }
        return Round{double(t.nsecsElapsed()) / 1000.0 / kPerRound, (threadCpuUs() - cpuBefore) / kPerRound};
    };
    std::vector<double> oursCpu, anchorCpu;
    bool oursFirst = true;
    for (auto _ : state) {
        for (int side = 0; side < 2; ++side) {
            if ((side == 0) == oursFirst) {
                const auto round = timeRound(clientRequest, client);
                if (!round) {
                    state.SkipWithError("the program's client failed a request");
                    return;
                }
                ours.push_back(round->us);
                oursCpu.push_back(round->cpuUs);
            } else {
                const auto round = timeRound(anchorRequest, anchorClient);
                if (!round) {
                    state.SkipWithError("the anchor failed a request");
                    return;
                }
                anchor.push_back(round->us);
                anchorCpu.push_back(round->cpuUs);
            }
        }
        oursFirst = !oursFirst;
    }
    const double us = median(ours);
    const double anchorUs = median(anchor);
    state.counters["us"] = us;
    state.counters["anchor_us"] = anchorUs;
    state.counters["ratio"] = anchorUs > 0 ? us / anchorUs : 0;
    state.counters["bytes"] = double(bytes);
    state.counters["cpu_us"] = median(oursCpu);
    state.counters["anchor_cpu_us"] = median(anchorCpu);
}

BENCHMARK(BM_RequestAndDecodedReply)->Iterations(30)->Unit(benchmark::kMillisecond);

// `mebibytes` MiB of zero bytes as gzip: one fully flushed deflate block of a mebibyte repeated,
// the last block and the trailer, built without the gibibyte ever being in memory.
QByteArray gzipZeroes(qint64 mebibytes)
{
    const QByteArray zeroes(1 << 20, '\0');
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    QByteArray block(qsizetype(deflateBound(&z, uLong(zeroes.size()))) + 16, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeroes.constData()));
    z.avail_in = uInt(zeroes.size());
    z.next_out = reinterpret_cast<Bytef*>(block.data());
    z.avail_out = uInt(block.size());
    const int rc = deflate(&z, Z_FULL_FLUSH);
    block.resize(block.size() - qsizetype(z.avail_out));
    deflateEnd(&z);
    if (rc != Z_OK)
        return {};
    const auto* bytes = reinterpret_cast<const Bytef*>(zeroes.constData());
    const uLong one = crc32(0, bytes, uInt(zeroes.size()));
    uLong sum = one;
    for (qint64 n = 1; n < mebibytes; ++n)
        sum = crc32_combine(sum, one, zeroes.size());
    QByteArray out = QByteArray("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10) + block.repeated(mebibytes)
        + QByteArray("\x03\x00", 2);
    const quint64 size = quint64(mebibytes) << 20;
    for (int i = 0; i < 4; ++i)
        out += char((sum >> (8 * i)) & 0xFF);
    for (int i = 0; i < 4; ++i)
        out += char((size >> (8 * i)) & 0xFF);
    return out;
}

void BM_GzipBombHeap(benchmark::State& state)
{
    app();
    const QByteArray body = gzipZeroes(1024);
    const QByteArray framed = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Encoding: gzip\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    testsupport::RawHttpServer raw;
    if (body.isEmpty() || !raw.start()) {
        state.SkipWithError("the bomb or its server could not be made");
        return;
    }
    raw.setHandler([&framed](const testsupport::RawRequest&) { return testsupport::RawReply{framed, true, 0}; });
    const QString url = raw.baseUrl() + QStringLiteral("/bomb");
    std::vector<double> ours, anchor;
    for (auto _ : state) {
        bool refused = false;
        ours.push_back(double(heap_meter::peakOf([&] {
                           auto client = remote::HttpClient::create(QString(), {});
                           remote::HttpRequest request;
                           request.path = url;
                           const auto outcome = run(client->send(std::move(request)));
                           refused = outcome && outcome->error && outcome->error->kind == remote::HttpErrorKind::ResponseTooLarge;
                           client.reset();
                           QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                       }))
                       / (1 << 20));
        if (!refused) {
            state.SkipWithError("the program's client did not refuse the bomb as too large");
            return;
        }
        bool anchorRefused = false;
        anchor.push_back(double(heap_meter::peakOf([&] {
                             auto client = legacy_http1::HttpClient::create(QString(), {});
                             remote::HttpRequest request;
                             request.path = url;
                             const auto outcome = run(client->send(std::move(request)));
                             anchorRefused =
                                 outcome && outcome->error && outcome->error->kind == remote::HttpErrorKind::ResponseTooLarge;
                             client.reset();
                             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                         }))
                         / (1 << 20));
        if (!anchorRefused) {
            state.SkipWithError("the anchor did not refuse the bomb as too large");
            return;
        }
    }
    state.counters["peak_mib"] = median(ours);
    state.counters["anchor_peak_mib"] = median(anchor);
}

BENCHMARK(BM_GzipBombHeap)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
