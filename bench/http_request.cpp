// One request and its parsed reply on the program's HTTP client (libcurl's multi interface on
// Qt's event loop, under the client's chain, limits and coroutines) beside its anchor: raw
// libcurl doing the same requests. The anchor keeps one easy handle from request to request, and
// with it its connection; sends the client's headers, offers gzip and deflate as the client does
// (libcurl inflating), keeps cookies in memory as the client does, holds the body under the
// client's cap and parses it as the client parses a reply (Boost.JSON, the same depth limit).
// Both run alternately in one benchmark on one kept connection each, so a busy machine slows
// both alike. Microseconds per request, medians of the rounds:
//   BM_RequestAndDecodedReply/app_configs: a GET of the application's configuration (a JSON
//     reply of some kilobytes) from the local back end, started as the journeys start it.
//   BM_RequestAndDecodedReply/one_byte: a GET answered with a one-byte JSON body by a raw server
//     on loopback (its own thread in this process), where the cost around the exchange shows.
//   us is the program's client, anchor_us the anchor and ratio us / anchor_us (below 1: faster
//   than the anchor). cpu_us and anchor_cpu_us: the CPU time of this thread per request (the
//   servers' work not counted), cpu_ratio the one over the other. bytes is the reply body's size.
//   BM_GzipBombHeap: a gibibyte of zeroes as gzip (about a mebibyte on the wire) from a raw
//     server, refused at the client's 8 MiB cap. peak_mib is the most heap the program's client
//     held at once above what was held before the request (every allocation of the process, the
//     server's thread included), anchor_peak_mib the same for raw libcurl reading it under the
//     same cap.
#include "data/remote/proxy_from_environment.h"
#include "data/remote/v1/core/http_client.h"
#include "data/remote/v1/core/reply_reading.h"

#include "heap_meter.h"
#include "support/local_backend.h"
#include "support/raw_http_server.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>

#include <boost/json.hpp>

#include <curl/curl.h>
#include <zlib.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <mutex>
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

// The program's client: a GET through HttpClient::send, the reply parsed as JSON.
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

// The anchor: raw libcurl, one easy handle for every request of a side.
class RawCurl {
public:
    enum class End { Reply, TooLarge, Failed };

    explicit RawCurl(const QString& url)
    {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        m_easy = curl_easy_init();
        m_url = url.toUtf8();
        // The client's proxy choice, read from the same variables (none on loopback).
        m_proxy = remote::proxyFor(QUrl(url)).url.toUtf8();
        // The headers the client sends on a GET it is given no header for; Accept-Encoding comes
        // from CURLOPT_ACCEPT_ENCODING, with the client's value.
        for (const char* line : {"Accept: application/json", "Accept-Language: en-US,*", "User-Agent: Mozilla/5.0",
                                 "Connection: keep-alive", "Expect:", "Content-Type:"})
            m_headers = curl_slist_append(m_headers, line);
        CURL* e = m_easy;
        curl_easy_setopt(e, CURLOPT_URL, m_url.constData());
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(e, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_2TLS));
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(e, CURLOPT_PROXY, m_proxy.constData());
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, m_headers);
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
        curl_easy_setopt(e, CURLOPT_COOKIEFILE, "");
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &RawCurl::bodyBytes);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    }
    ~RawCurl()
    {
        curl_easy_cleanup(m_easy);
        curl_slist_free_all(m_headers);
    }
    RawCurl(const RawCurl&) = delete;
    RawCurl& operator=(const RawCurl&) = delete;

    // One GET, its reply held whole and parsed: the body's size, or -1 for a failure, a status
    // other than 200 or a body that is not JSON.
    qsizetype get()
    {
        if (send() != End::Reply)
            return -1;
        long status = 0;
        curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &status);
        if (status != 200 || m_body.isEmpty())
            return -1;
        boost::json::parse_options options;
        options.max_depth = remote::kMaxReplyDepth;
        boost::system::error_code ec;
        const boost::json::value parsed =
            boost::json::parse(boost::json::string_view(m_body.constData(), size_t(m_body.size())), ec, {}, options);
        if (ec)
            return -1;
        return m_body.size();
    }

    End send()
    {
        m_body = QByteArray();
        m_tooLarge = false;
        m_sized = false;
        const CURLcode rc = curl_easy_perform(m_easy);
        long opened = 0;
        curl_easy_getinfo(m_easy, CURLINFO_NUM_CONNECTS, &opened);
        m_connectionsOpened += opened;
        if (m_tooLarge)
            return End::TooLarge;
        return rc == CURLE_OK ? End::Reply : End::Failed;
    }

    // Connections opened over every request so far: one while the connection stays kept.
    long connectionsOpened() const { return m_connectionsOpened; }

private:
    static size_t bodyBytes(char* data, size_t size, size_t count, void* self)
    {
        auto* c = static_cast<RawCurl*>(self);
        const qint64 n = qint64(size * count);
        const qint64 cap = remote::ClientLimits{}.maxBodyBytes;
        if (!c->m_sized) {
            // Reserved for the stated length, as the client reserves (a compressed reply's
            // length counts the wire's bytes, a lower bound).
            c->m_sized = true;
            curl_off_t stated = -1;
            curl_easy_getinfo(c->m_easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &stated);
            if (stated > 0)
                c->m_body.reserve(qsizetype(std::min<qint64>(cap, stated)));
        }
        const qint64 needed = c->m_body.size() + n;
        if (needed > cap) {
            c->m_tooLarge = true;
            return 0;
        }
        // Grown as the client grows its body: never past the cap.
        if (needed > c->m_body.capacity())
            c->m_body.reserve(qsizetype(std::min<qint64>(cap, std::max<qint64>(needed, 2 * c->m_body.capacity()))));
        c->m_body.append(data, qsizetype(n));
        return size_t(n);
    }

    CURL* m_easy = nullptr;
    curl_slist* m_headers = nullptr;
    QByteArray m_url;
    QByteArray m_proxy;
    QByteArray m_body;
    bool m_tooLarge = false;
    bool m_sized = false;
    long m_connectionsOpened = 0;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double threadCpuUs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

// The request headers of one server-side request, as a sorted list (names in lower case).
QList<std::pair<QByteArray, QByteArray>> sortedHeaders(const testsupport::RawRequest& request)
{
    auto headers = request.headers;
    std::sort(headers.begin(), headers.end());
    return headers;
}

QByteArray shown(const QList<std::pair<QByteArray, QByteArray>>& headers)
{
    QByteArray out;
    for (const auto& [name, value] : headers)
        out += name + ": " + value + "; ";
    return out;
}

enum class Reply { AppConfigs, OneByte };

void BM_RequestAndDecodedReply(benchmark::State& state, Reply reply)
{
    app();
    testsupport::LocalBackend backend;
    testsupport::RawHttpServer raw;
    QString url;
    if (reply == Reply::AppConfigs) {
        if (!backend.start()) {
            state.SkipWithError(("the local back end did not start: " + backend.error()).toStdString().c_str());
            return;
        }
        url = backend.apiRoot() + QStringLiteral("/v1/app-configs");
    } else {
        if (!raw.start()) {
            state.SkipWithError("the raw server did not start");
            return;
        }
        testsupport::RawReply one = testsupport::RawReply::json(200, "1");
        one.close = false;
        raw.reply(one);
        url = raw.baseUrl() + QStringLiteral("/one");
    }
    remote::HttpClient::Options options;
    options.everyStatusIsAReply = true;
    auto client = remote::HttpClient::create(QString(), {}, options);
    RawCurl anchor(url);
    auto ourOne = [&] {
        const auto got = run(clientRequest(client, url));
        return got ? *got : qsizetype(-1);
    };
    auto anchorOne = [&] { return anchor.get(); };

    // Both connections opened and warm before the first measured round.
    for (int i = 0; i < 5; ++i) {
        if (ourOne() < 0 || anchorOne() < 0) {
            state.SkipWithError("a warm-up request failed");
            return;
        }
    }
    if (reply == Reply::OneByte) {
        // The anchor is fair only while it sends what the client sends.
        const QList<testsupport::RawRequest> seen = raw.requests();
        const auto ours = sortedHeaders(seen.at(seen.size() - 2));
        const auto theirs = sortedHeaders(seen.at(seen.size() - 1));
        if (ours != theirs) {
            state.SkipWithError(
                ("the anchor's headers differ from the client's: client " + shown(ours) + " anchor " + shown(theirs))
                    .constData());
            return;
        }
    }

    std::vector<double> ours, anchors, oursCpu, anchorCpu;
    qsizetype bytes = 0;
    constexpr int kPerRound = 20;
    // The side that goes first in a round alternates: the back end's own pauses (its collector,
    // its compiler) come in rhythm with the rounds and must not fall on one side. Besides the
    // wall time, the CPU time of this thread: the side's own work, without the server's.
    struct Round {
        double us = 0;
        double cpuUs = 0;
    };
    auto timeRound = [&](const std::function<qsizetype()>& once) -> std::optional<Round> {
        QElapsedTimer t;
        t.start();
        const double cpuBefore = threadCpuUs();
        for (int i = 0; i < kPerRound; ++i) {
            const qsizetype got = once();
            if (got < 0)
                return std::nullopt;
            bytes = got;
        }
        return Round{double(t.nsecsElapsed()) / 1000.0 / kPerRound, (threadCpuUs() - cpuBefore) / kPerRound};
    };
    bool oursFirst = true;
    for (auto _ : state) {
        for (int side = 0; side < 2; ++side) {
            const bool isOurs = (side == 0) == oursFirst;
            const auto round = timeRound(isOurs ? std::function<qsizetype()>(ourOne) : std::function<qsizetype()>(anchorOne));
            if (!round) {
                state.SkipWithError(isOurs ? "the program's client failed a request" : "the anchor failed a request");
                return;
            }
            (isOurs ? ours : anchors).push_back(round->us);
            (isOurs ? oursCpu : anchorCpu).push_back(round->cpuUs);
        }
        oursFirst = !oursFirst;
    }
    if (anchor.connectionsOpened() != 1) {
        state.SkipWithError("the anchor did not keep its connection");
        return;
    }
    const double us = median(ours);
    const double anchorUs = median(anchors);
    const double cpuUs = median(oursCpu);
    const double anchorCpuUs = median(anchorCpu);
    state.counters["us"] = us;
    state.counters["anchor_us"] = anchorUs;
    state.counters["ratio"] = anchorUs > 0 ? us / anchorUs : 0;
    state.counters["cpu_us"] = cpuUs;
    state.counters["anchor_cpu_us"] = anchorCpuUs;
    state.counters["cpu_ratio"] = anchorCpuUs > 0 ? cpuUs / anchorCpuUs : 0;
    state.counters["bytes"] = double(bytes);
}

BENCHMARK_CAPTURE(BM_RequestAndDecodedReply, app_configs, Reply::AppConfigs)->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RequestAndDecodedReply, one_byte, Reply::OneByte)->Iterations(30)->Unit(benchmark::kMillisecond);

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
    QByteArray out =
        QByteArray("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10) + block.repeated(mebibytes) + QByteArray("\x03\x00", 2);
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
                             RawCurl rawCurl(url);
                             anchorRefused = rawCurl.send() == RawCurl::End::TooLarge;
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
