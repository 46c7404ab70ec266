// One request and its decoded reply against the local back end (started as the journeys start
// it), on the program's HTTP client (libcurl's multi interface on Qt's event loop) beside its
// anchor: the client the program had before, our own HTTP/1.1 reader over Qt's sockets, kept
// only here (legacy_http1/) to be measured. Both run alternately in one benchmark on one kept
// connection each, so a busy machine slows both alike. Each iteration is a GET of the
// application's configuration (a JSON reply of some kilobytes) read whole and parsed as JSON.
// Microseconds per request, medians of the rounds:
//   BM_RequestAndDecodedReply: us is the program's client, anchor_us the anchor, and ratio
//     us / anchor_us (below 1: faster than the anchor). bytes is the reply body's size.
#include "data/remote/v1/core/http_client.h"
#include "data/remote/v1/core/reply_reading.h"

#include "legacy_http1/http1_connection.h"
#include "support/local_backend.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>

#include <boost/json.hpp>

#include <algorithm>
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

// The anchor: one exchange on the old reader's pool, the reply body collected and parsed.
QCoro::Task<qsizetype> anchorRequest(legacy_http1::Pool& pool, QUrl url)
{
    legacy_http1::WireRequest req;
    req.url = url;
    req.headers = {{"Accept", "application/json"}};
    auto* ex = new legacy_http1::Exchange(pool, req);
    QByteArray body;
    ex->onBody = [&body](const QByteArray& piece) {
        body += piece;
        return true;
    };
    ex->start();
    co_await ex->finished();
    const bool whole = ex->end() == legacy_http1::WireEnd::Reply && ex->head().status == 200;
    ex->deleteLater();
    if (!whole)
        co_return -1;
    co_return remote::parseJsonBody(body) ? body.size() : -1;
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
    legacy_http1::Pool anchorPool(nullptr, true);

    // Both connections opened and warm before the first measured round.
    for (int i = 0; i < 5; ++i) {
        run(clientRequest(client, url));
        run(anchorRequest(anchorPool, QUrl(url)));
    }
    std::vector<double> ours, anchor;
    qsizetype bytes = 0;
    constexpr int kPerRound = 20;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < kPerRound; ++i) {
            const auto got = run(clientRequest(client, url));
            if (!got || *got < 0) {
                state.SkipWithError("the program's client failed a request");
                return;
            }
            bytes = *got;
        }
        ours.push_back(double(t.nsecsElapsed()) / 1000.0 / kPerRound);
        t.restart();
        for (int i = 0; i < kPerRound; ++i) {
            const auto got = run(anchorRequest(anchorPool, QUrl(url)));
            if (!got || *got < 0) {
                state.SkipWithError("the anchor failed a request");
                return;
            }
        }
        anchor.push_back(double(t.nsecsElapsed()) / 1000.0 / kPerRound);
    }
    const double us = median(ours);
    const double anchorUs = median(anchor);
    state.counters["us"] = us;
    state.counters["anchor_us"] = anchorUs;
    state.counters["ratio"] = anchorUs > 0 ? us / anchorUs : 0;
    state.counters["bytes"] = double(bytes);
}

BENCHMARK(BM_RequestAndDecodedReply)->Iterations(30)->Unit(benchmark::kMillisecond);

} // namespace
