// The REST client facing a broken or hostile server: truncated and malformed replies written
// byte by byte from a raw socket, endless replies, refresh failures under a burst of 401s,
// oversized texts, unreadable and deeply nested bodies.
#include "remote_fixture.h"

#include "data/remote/mongo/mongo_api_operations.h"
#include "data/remote/v1/core/error_translator.h"
#include "framework/clock.h"
#include "support/raw_http_server.h"
#include "support/virtual_clock.h"

#include <boost/json.hpp>

#include <zlib.h>

#include <QtCore/QFile>
#include <QtCore/QScopeGuard>

#include <algorithm>
#include <atomic>
#include <iostream>
#include <thread>
#include <vector>

using namespace remote;
using namespace remotetest;
using testsupport::await;
using testsupport::RawHttpServer;
using testsupport::RawReply;
using testsupport::ScriptedReply;

namespace {

// A reply cut short or badly framed is no reply: a failure of no kind the client names.
const QString kUnreadable = QStringLiteral("Something went wrong. Please try again.");

class HostileServer : public RemoteFixture {
protected:
    void SetUp() override
    {
        RemoteFixture::SetUp();
        ASSERT_TRUE(raw.start());
    }
    RawHttpServer raw;
};

// ---- truncated and malformed framing ----

const QByteArray kJson = R"({"data":[1,2]})";

// The JSON body compressed as `encoding` ("gzip" or HTTP's "deflate", a zlib stream). Cut: the
// stream is flushed, so all of the JSON inflates from it, but its end (the last block and the
// checksum) never comes.
QByteArray compressedJson(const char* encoding, bool cut)
{
    const bool gzip = qstrcmp(encoding, "gzip") == 0;
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, gzip ? 16 + 15 : 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    QByteArray out(512, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(kJson.constData()));
    z.avail_in = uInt(kJson.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int rc = deflate(&z, cut ? Z_SYNC_FLUSH : Z_FINISH);
    out.resize(out.size() - qsizetype(z.avail_out));
    deflateEnd(&z);
    return rc == (cut ? Z_OK : Z_STREAM_END) ? out : QByteArray();
}

enum class Frame { Length, Chunked, UntilClose };

QByteArray compressedReply(const char* encoding, bool cut, Frame frame)
{
    const QByteArray body = compressedJson(encoding, cut);
    QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Encoding: " + QByteArray(encoding) + "\r\n";
    switch (frame) {
    case Frame::Length: return head + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    case Frame::Chunked:
        return head + "Transfer-Encoding: chunked\r\n\r\n" + QByteArray::number(body.size(), 16) + "\r\n" + body + "\r\n0\r\n\r\n";
    case Frame::UntilClose: return head + "Connection: close\r\n\r\n" + body;
    }
    return {};
}

struct FramingCase {
    const char* name;
    QByteArray bytes; // the whole reply, then the server closes the connection
    bool readable;
};

// Whole replies (each framing, plain and compressed) and replies cut short or framed so that
// their end cannot be known. A cut reply is refused even when what came is itself a whole JSON
// body: only its framing (or its compressed stream's end) says it is cut.
std::vector<FramingCase> framingCases()
{
    return {
        FramingCase{"CompleteWithLength", "HTTP/1.1 200 OK\r\nContent-Length: 14\r\n\r\n{\"data\":[1,2]}", true},
        FramingCase{"CompleteChunked",
                    "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n7\r\n{\"data\"\r\n7\r\n:[1,2]}\r\n0\r\n\r\n", true},
        FramingCase{"CompleteUntilTheClose", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n{\"data\":[1,2]}", true},
        FramingCase{"GzipWithItsLength", compressedReply("gzip", false, Frame::Length), true},
        FramingCase{"DeflateChunked", compressedReply("deflate", false, Frame::Chunked), true},
        FramingCase{"GzipUntilTheClose", compressedReply("gzip", false, Frame::UntilClose), true},
        FramingCase{"BodyShorterThanItsLength", "HTTP/1.1 200 OK\r\nContent-Length: 40\r\n\r\n{\"data\":[1,2]}", false},
        FramingCase{"WholeJsonShorterThanItsLength", "HTTP/1.1 200 OK\r\nContent-Length: 15\r\n\r\n{\"data\":[1,2]}", false},
        FramingCase{"ChunkedWithoutItsLastChunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nb\r\n{\"data\":[1,\r\n",
                    false},
        FramingCase{"WholeJsonChunkWithoutTheLastChunk",
                    "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\ne\r\n{\"data\":[1,2]}\r\n", false},
        FramingCase{"ClosedInsideAChunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n28\r\n{\"data\":[1,2", false},
        FramingCase{"ConflictingLengths", "HTTP/1.1 200 OK\r\nContent-Length: 14\r\nContent-Length: 9\r\n\r\n{\"data\":[1,2]}",
                    false},
        FramingCase{"NegativeLength", "HTTP/1.1 200 OK\r\nContent-Length: -14\r\n\r\n{\"data\":[1,2]}", false},
        FramingCase{"GzipStreamWithoutItsEnd", compressedReply("gzip", true, Frame::Length), false},
        FramingCase{"DeflateStreamWithoutItsEnd", compressedReply("deflate", true, Frame::Chunked), false},
        FramingCase{"GzipStreamWithoutItsEndUntilTheClose", compressedReply("gzip", true, Frame::UntilClose), false},
        FramingCase{"HeadLargerThanTheClientReads",
                    "HTTP/1.1 200 OK\r\nX-Padding: " + QByteArray(70 * 1024, 'a') + "\r\nContent-Length: 14\r\n\r\n{\"data\":[1,2]}",
                    false},
        FramingCase{"ChunkLongerThanItsSize",
                    "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\n{\"data\":[1,2]}\r\n0\r\n\r\n", false},
        FramingCase{"GzipCutInsideItsLength",
                    "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 200\r\n\r\n" + compressedJson("gzip", false), false},
    };
}

class ReplyFraming : public HostileServer, public ::testing::WithParamInterface<FramingCase> {};

TEST_P(ReplyFraming, OnlyACompleteWellFramedReplyIsData)
{
    const FramingCase& c = GetParam();
    ASSERT_FALSE(c.bytes.isEmpty());
    RawReply reply;
    reply.bytes = c.bytes;
    raw.reply(reply);

    auto result = await(invokeForJson(getRequest(raw.baseUrl() + QStringLiteral("/r"))));
    ASSERT_TRUE(result);
    if (c.readable) {
        ASSERT_TRUE(result->isSuccess()) << result->toString().toStdString();
        EXPECT_EQ(*result->data(), boost::json::value({1, 2}));
        return;
    }
    ASSERT_TRUE(result->isFailure()) << "partial data returned as a success: " << result->toString().toStdString();
    EXPECT_EQ(result->error()->code().toStdString(), "UNKNOWN_ERROR");
    EXPECT_EQ(result->error()->userMessage().toStdString(), kUnreadable.toStdString());
    EXPECT_EQ(result->error()->statusCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(, ReplyFraming, ::testing::ValuesIn(framingCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Every framing case again and again, with the machine's other cores kept busy and the server
// closing the connection at once after its last byte or a moment later: when the close is seen
// against the bytes before it must never decide whether a reply is whole.
TEST_F(HostileServer, EveryCutReplyIsRefusedOnEveryRoundUnderLoad)
{
    std::atomic<bool> spinning{true};
    std::atomic<std::uint64_t> spun{0};
    std::vector<std::thread> spinners;
    const unsigned others = std::clamp(std::thread::hardware_concurrency(), 2u, 5u) - 1;
    for (unsigned i = 0; i < others; ++i)
        spinners.emplace_back([&spinning, &spun] {
            std::uint64_t n = 0;
            while (spinning.load(std::memory_order_relaxed))
                ++n;
            spun += n;
        });
    auto stopSpinners = qScopeGuard([&] {
        spinning = false;
        for (auto& t : spinners)
            t.join();
    });

    HttpClient::Options options;
    options.everyStatusIsAReply = true;
    auto client = HttpClient::create(QString(), {}, options);
    const std::vector<FramingCase> cases = framingCases();
    constexpr int kRounds = 50;
    int cutSent = 0, cutRefused = 0, wrongAcceptances = 0, wholeSent = 0, wholeRead = 0;
    for (int round = 0; round < kRounds; ++round) {
        for (const auto pause : {std::chrono::milliseconds(0), std::chrono::milliseconds(3)}) {
            for (const FramingCase& c : cases) {
                RawReply reply;
                reply.bytes = c.bytes;
                reply.pauseBeforeClose = pause;
                raw.reply(reply);
                HttpRequest request;
                request.path = raw.baseUrl() + QStringLiteral("/r");
                auto outcome = await(client->send(std::move(request)));
                ASSERT_TRUE(outcome) << c.name << " never ended";
                if (c.readable) {
                    ++wholeSent;
                    const bool read = outcome->response && outcome->response->status == 200 && outcome->response->body == kJson;
                    wholeRead += read;
                    EXPECT_TRUE(read) << c.name << " round " << round << " not read: "
                                      << (outcome->error ? outcome->error->message.toStdString() : std::string("wrong body"));
                } else {
                    ++cutSent;
                    if (outcome->response) {
                        ++wrongAcceptances;
                        ADD_FAILURE() << c.name << " round " << round << " taken as a reply of "
                                      << outcome->response->body.toStdString();
                    } else {
                        cutRefused += outcome->error->kind == HttpErrorKind::MalformedReply;
                        EXPECT_EQ(outcome->error->kind, HttpErrorKind::MalformedReply) << c.name << ": "
                                                                                       << outcome->error->message.toStdString();
                    }
                }
            }
        }
    }
    stopSpinners.dismiss();
    spinning = false;
    for (auto& t : spinners)
        t.join();
    std::cout << "rounds " << kRounds << " (each with and without a pause before the close), cut replies sent " << cutSent
              << ", refused " << cutRefused << ", wrong acceptances " << wrongAcceptances << "; whole replies sent "
              << wholeSent << ", read " << wholeRead << '\n';
    EXPECT_GT(spun.load(), 0u) << "the other cores were not kept busy";
    EXPECT_EQ(wrongAcceptances, 0);
    EXPECT_EQ(cutRefused, cutSent);
    EXPECT_EQ(wholeRead, wholeSent);
}

// ---- replies without a body, on a kept connection ----

struct BodilessCase {
    const char* name;
    QByteArray method;
    QByteArray head; // states a length (or a coding) its reply never carries
};

class BodilessReply : public HostileServer, public ::testing::WithParamInterface<BodilessCase> {};

// A reply to HEAD, a 204 and a 304 end at their head whatever length they state; the next reply
// on the same kept connection is read from its own first byte.
TEST_P(BodilessReply, EndsAtItsHeadAndTheNextReplyIsReadWhole)
{
    const BodilessCase& c = GetParam();
    std::atomic<int> served{0};
    raw.setHandler([&](const testsupport::RawRequest&) {
        RawReply r = served++ == 0 ? RawReply{c.head, false, 0} : RawReply::json(200, kJson);
        r.close = false;
        return r;
    });
    HttpClient::Options options;
    options.everyStatusIsAReply = true;
    auto client = HttpClient::create(QString(), {}, options);
    HttpRequest first;
    first.method = c.method;
    first.path = raw.baseUrl() + QStringLiteral("/first");
    auto a = await(client->send(std::move(first)));
    ASSERT_TRUE(a && a->response) << (a && a->error ? a->error->message.toStdString() : std::string("no reply"));
    EXPECT_TRUE(a->response->body.isEmpty());
    HttpRequest second;
    second.path = raw.baseUrl() + QStringLiteral("/second");
    auto b = await(client->send(std::move(second)));
    ASSERT_TRUE(b && b->response) << (b && b->error ? b->error->message.toStdString() : std::string("no reply"));
    EXPECT_EQ(b->response->status, 200);
    EXPECT_EQ(b->response->body, kJson);
    EXPECT_EQ(raw.requests().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    , BodilessReply,
    ::testing::Values(BodilessCase{"Head", "HEAD", "HTTP/1.1 200 OK\r\nContent-Length: 14\r\n\r\n"},
                      BodilessCase{"NoContent", "DELETE", "HTTP/1.1 204 No Content\r\nContent-Encoding: gzip\r\n\r\n"},
                      BodilessCase{"NotModified", "GET", "HTTP/1.1 304 Not Modified\r\nContent-Length: 14\r\n\r\n"},
                      BodilessCase{"AfterAnInterimReply", "GET",
                                   "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 204 No Content\r\n\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- time limits ----

// A GET under these time limits, sent at once: its body gathered as it comes, its outcome kept
// once it ends. It stays where it is made, as the request's coroutine writes into it.
struct LimitedSend {
    LimitedSend(const QString& url, std::chrono::milliseconds idle, std::chrono::milliseconds deadline)
    {
        HttpClient::Options options;
        options.everyStatusIsAReply = true;
        options.limits.idle = idle;
        options.limits.deadline = deadline;
        client = HttpClient::create(QString(), {}, options);
        HttpRequest request;
        request.path = url;
        request.bodySink = [this](const QByteArray& chunk, qint64) {
            received += chunk;
            return true;
        };
        sending = run(this, std::move(request));
    }
    LimitedSend(const LimitedSend&) = delete;
    LimitedSend& operator=(const LimitedSend&) = delete;

    static QCoro::Task<void> run(LimitedSend* self, HttpRequest request)
    {
        self->outcome = co_await self->client->send(std::move(request));
    }

    std::shared_ptr<HttpClient> client;
    QByteArray received;
    std::optional<HttpOutcome> outcome;
    QCoro::Task<void> sending;
};

// The idle limit counts from the last byte that moved: a stalled reply ends there, as a time-out
// after its head, and not a moment before.
TEST_F(HostileServer, AStalledReplyEndsAtTheIdleLimitCountedFromItsLastByte)
{
    fw::ScopedVirtualClock clock;
    // The head and the start of the body, then nothing more on an open connection.
    raw.reply(RawReply{"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 64\r\n\r\n{\"data\":", false});
    LimitedSend sent(raw.baseUrl() + QStringLiteral("/stall"), std::chrono::seconds(30), std::chrono::seconds(120));
    const QByteArray& received = sent.received;
    const std::optional<HttpOutcome>& outcome = sent.outcome;
    ASSERT_TRUE(testsupport::waitUntil([&] { return received == "{\"data\":"; }));

    clock->advance(std::chrono::seconds(29));
    QCoreApplication::processEvents();
    EXPECT_FALSE(outcome) << "ended before the idle limit";
    clock->advance(std::chrono::seconds(2));
    ASSERT_TRUE(testsupport::waitUntil([&] { return outcome.has_value(); }));
    ASSERT_TRUE(outcome->error) << "a stalled reply was read as data";
    EXPECT_EQ(outcome->error->kind, HttpErrorKind::ReceiveTimeout);
}

// Bytes that keep coming restart the idle limit: a slow reply that never pauses as long as the
// limit is read whole, however many times the limit has passed since it began.
TEST_F(HostileServer, ASlowReplyWithSteadyProgressOutlastsTheIdleLimit)
{
    fw::ScopedVirtualClock clock;
    ScriptedReply trickle = ScriptedReply::json(200, std::string(R"({"data":")") + std::string(400, 'x') + "\"}");
    trickle.trickleEvery = std::chrono::milliseconds(10);
    backend.on("GET", "/api/v1/slow", trickle);
    LimitedSend sent(backend.baseUrl() + QStringLiteral("/api/v1/slow"), std::chrono::seconds(30), std::chrono::minutes(10));
    const QByteArray& received = sent.received;
    const std::optional<HttpOutcome>& outcome = sent.outcome;
    // Each step of 25 s (under the limit) comes only once a byte moved after the last one: five
    // steps make 125 s, four times the limit.
    for (int step = 0; step < 5; ++step) {
        const qsizetype before = received.size();
        ASSERT_TRUE(testsupport::waitUntil([&] { return received.size() > before || outcome.has_value(); }));
        ASSERT_FALSE(outcome) << "ended at step " << step << ": the reply came whole too soon for this test, or timed out";
        clock->advance(std::chrono::seconds(25));
    }
    ASSERT_TRUE(testsupport::waitUntil([&] { return outcome.has_value(); }));
    ASSERT_TRUE(outcome->response) << outcome->error->message.toStdString();
    EXPECT_EQ(outcome->response->status, 200);
    EXPECT_EQ(received.size(), qsizetype(9 + 400 + 2));
}

// ---- kept connections ----

// Client-side sockets to `port` that are open or that the server has closed but this side has
// not (established or close-wait, from the kernel's table of IPv4 connections).
int openClientSocketsTo(quint16 port)
{
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray remote = ':' + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    int open = 0;
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 3 && fields[2].endsWith(remote) && (fields[3] == "01" || fields[3] == "08"))
            ++open;
    }
    return open;
}

// A kept connection that the server closes while no request is on it is closed here too, not
// left half open until the next request comes to find it dead.
TEST_F(HostileServer, AKeptConnectionTheServerClosesIsClosedHereToo)
{
    RawReply reply = RawReply::json(200, kJson);
    reply.close = true;
    reply.pauseBeforeClose = std::chrono::milliseconds(300); // the reply whole, then the close while kept
    raw.reply(reply);
    HttpClient::Options options;
    options.everyStatusIsAReply = true;
    auto client = HttpClient::create(QString(), {}, options);
    HttpRequest request;
    request.path = raw.baseUrl() + QStringLiteral("/kept");
    const auto outcome = await(client->send(std::move(request)));
    ASSERT_TRUE(outcome && outcome->response);
    EXPECT_EQ(outcome->response->body, kJson);
    ASSERT_NE(openClientSocketsTo(raw.port()), -1) << "the kernel's connection table cannot be read";
    EXPECT_TRUE(testsupport::waitUntil([&] { return openClientSocketsTo(raw.port()) == 0; }))
        << "the connection the server closed is still open on this side";
}

// ---- size cap while reading ----

TEST_F(HostileServer, AnEndlessReplyIsCutOffOnceItPassesTheCap)
{
    RawReply endless;
    endless.bytes = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n";
    endless.streamBytes = 1LL << 30;
    raw.reply(endless);

    HttpClient::Options options;
    options.limits.maxBodyBytes = 1 << 20;
    auto client = HttpClient::create(QString(), {}, options);
    HttpRequest request;
    request.path = raw.baseUrl() + QStringLiteral("/huge");
    auto outcome = await(client->send(std::move(request)), std::chrono::seconds(30));
    ASSERT_TRUE(outcome);
    ASSERT_TRUE(outcome->error);
    EXPECT_EQ(outcome->error->kind, HttpErrorKind::ResponseTooLarge);
    // What the server got rid of bounds what the client read; the rest is what the two sockets'
    // kernel buffers hold.
    EXPECT_LT(raw.bytesWritten(), 48LL << 20) << "the client kept reading past its cap";
}

// ---- compression bombs ----

// `mebibytes` MiB of zero bytes as HTTP's "deflate" (a zlib stream) or "gzip". One mebibyte of
// zeroes is deflated on its own (fully flushed: it refers to nothing before it) to about a
// kilobyte, so the stream is that block again and again, an empty last block and the format's
// checksum: a gibibyte is built in milliseconds and is never in memory or on disk.
QByteArray zeroesEncoded(const char* encoding, qint64 mebibytes)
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
    const bool whole = rc == Z_OK && z.avail_in == 0;
    deflateEnd(&z);
    if (!whole)
        return {};
    // The last block: final, fixed codes, holding only its end code.
    const QByteArray data = block.repeated(mebibytes) + QByteArray("\x03\x00", 2);

    const bool gzip = qstrcmp(encoding, "gzip") == 0;
    const auto* bytes = reinterpret_cast<const Bytef*>(zeroes.constData());
    const uLong one = gzip ? crc32(0, bytes, uInt(zeroes.size())) : adler32(1, bytes, uInt(zeroes.size()));
    uLong sum = one;
    for (qint64 n = 1; n < mebibytes; ++n)
        sum = gzip ? crc32_combine(sum, one, zeroes.size()) : adler32_combine(sum, one, zeroes.size());
    QByteArray out;
    if (gzip) {
        out = QByteArray("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10) + data;
        const quint64 size = quint64(mebibytes) << 20;
        for (int i = 0; i < 4; ++i)
            out += char((sum >> (8 * i)) & 0xFF);
        for (int i = 0; i < 4; ++i)
            out += char((size >> (8 * i)) & 0xFF); // the size modulo 2^32, as gzip keeps it
        return out;
    }
    out = QByteArray("\x78\xda", 2) + data; // deflate, 32 KiB window, best compression
    for (int i = 3; i >= 0; --i)
        out += char((sum >> (8 * i)) & 0xFF);
    return out;
}

class CompressionBomb : public HostileServer, public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

TEST_P(CompressionBomb, EndsAtOnceAsTooLargeNotAsATimeOut)
{
    const auto [encoding, chunked] = GetParam();
    // A gibibyte sent as about one mebibyte: well inside the client's cap as it goes over the wire.
    const QByteArray body = zeroesEncoded(encoding, 1024);
    const HttpClient::Options options;
    ASSERT_GT(body.size(), 1000 * 1000);
    ASSERT_LT(body.size(), options.limits.maxBodyBytes / 4);
    QByteArray framed = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Encoding: " + QByteArray(encoding);
    if (chunked)
        framed += "\r\nTransfer-Encoding: chunked\r\n\r\n" + QByteArray::number(body.size(), 16) + "\r\n" + body + "\r\n0\r\n\r\n";
    else
        framed += "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    raw.reply(RawReply{framed, true, 0});
    auto client = HttpClient::create(QString(), {}, options);
    HttpRequest request;
    request.path = raw.baseUrl() + QStringLiteral("/bomb");
    // A reply that stalls ends at the client's idle limit (30 s) as a time-out, which the kind
    // below tells apart; the wait is only a backstop past that limit.
    auto outcome = await(client->send(std::move(request)), std::chrono::seconds(90));
    ASSERT_TRUE(outcome) << "the reply never ended";
    ASSERT_TRUE(outcome->error) << "read as a reply of " << outcome->response->body.size() << " bytes, status "
                                << outcome->response->status;
    EXPECT_EQ(outcome->error->kind, HttpErrorKind::ResponseTooLarge) << outcome->error->message.toStdString();
}

INSTANTIATE_TEST_SUITE_P(, CompressionBomb,
                         ::testing::Values(std::pair{"gzip", false}, std::pair{"deflate", false}, std::pair{"gzip", true},
                                           std::pair{"deflate", true}),
                         [](const auto& info) {
                             return std::string(info.param.first) + (info.param.second ? "Chunked" : "WithItsLength");
                         });

// ---- refresh under a burst of 401s ----

TEST_F(HostileServer, AFailingRefreshFailsItsRequestKeepsTheSessionAndIsTriedAgainByTheNextRequest)
{
    backend.on("POST", "/api/v1/auth/refresh", ScriptedReply::json(500, R"({"error":{"code":"INTERNAL_SERVER_ERROR"}})"));
    backend.on("GET", "/api/v1/items", ScriptedReply::json(200, R"({"data":1})"));
    holdTokens(QStringLiteral("old"), QStringLiteral("ref"), past());

    for (size_t round = 1; round <= 3; ++round) {
        auto r = await(invokeForJson(getRequest(QStringLiteral("items"))));
        ASSERT_TRUE(r);
        ASSERT_TRUE(r->isFailure());
        EXPECT_EQ(backend.requestsTo("POST", "/api/v1/auth/refresh").size(), round) << "every request asks once";
        EXPECT_TRUE(backend.requestsTo("GET", "/api/v1/items").empty()) << "nothing goes out with an expired token";
    }
    EXPECT_EQ(V1AuthTokenService::instance().refreshToken(), QStringLiteral("ref")) << "a server error is not a sign-out";
    EXPECT_EQ(V1AuthTokenService::instance().accessToken(), QStringLiteral("old"));
    EXPECT_EQ(store->entries.value(QStringLiteral("v1RefreshToken")), QByteArray("ref"));
}

TEST_F(HostileServer, RequestsRefusedDuringARefreshShareItAndAreResentOnceWithTheNewToken)
{
    fw::ScopedVirtualClock clock;
    std::atomic<bool> refuse{false};
    std::atomic<bool> release{false};
    backend.onRequest("POST", "/api/v1/auth/refresh", [&](const testsupport::RecordedRequest&) {
        for (int i = 0; i < 500 && !release.load(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return ScriptedReply::json(200, kRotatedTokens);
    });
    backend.onRequest("GET", "/api/v1/items", [&refuse](const testsupport::RecordedRequest& r) {
        if (r.header("authorization") == "Bearer new-access")
            return ScriptedReply::json(200, R"({"data":1})");
        for (int i = 0; i < 500 && !refuse.load(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return ScriptedReply::json(401, R"({"error":{"code":"AUTH_TOKEN_EXPIRED"}})");
    });
    holdTokens(QStringLiteral("old"), QStringLiteral("ref"), expiringWithin15s());

    // Three requests leave with the token the clock still calls valid; it runs out on the way.
    auto first = invokeForJson(getRequest(QStringLiteral("items")));
    auto second = invokeForJson(getRequest(QStringLiteral("items")));
    auto third = invokeForJson(getRequest(QStringLiteral("items")));
    ASSERT_TRUE(testsupport::waitUntil([&] { return backend.requestsTo("GET", "/api/v1/items").size() == 3; }));
    clock->advance(std::chrono::seconds(15));
    refuse = true;
    // The refusals meet one refresh: it is asked for once, and they wait for it.
    ASSERT_TRUE(testsupport::waitUntil([&] { return backend.requestsTo("POST", "/api/v1/auth/refresh").size() == 1; }));
    release = true;
    for (auto* t : {&first, &second, &third}) {
        auto r = await(std::move(*t));
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->isSuccess()) << r->toString().toStdString();
    }
    int withOld = 0;
    int withNew = 0;
    for (const auto& r : backend.requestsTo("GET", "/api/v1/items")) {
        withOld += r.header("authorization") == "Bearer old";
        withNew += r.header("authorization") == "Bearer new-access";
    }
    EXPECT_EQ(withOld, 3);
    EXPECT_EQ(withNew, 3) << "each request is resent once";
    EXPECT_EQ(backend.requestsTo("POST", "/api/v1/auth/refresh").size(), 1u);
}

struct DirectCase {
    const char* name;
    DirectClient which;
    bool refreshes;
};

class DirectClientExpiry : public HostileServer, public ::testing::WithParamInterface<DirectCase> {};

TEST_P(DirectClientExpiry, AnExpiredTokenIsRefreshedBeforeSendingByTheClientsThatRefresh)
{
    backend.on("POST", "/api/v1/auth/refresh", ScriptedReply::json(200, kRotatedTokens));
    backend.on("GET", "/api/v1/things", ScriptedReply::json(200, R"({"data":1})"));
    holdTokens(QStringLiteral("old"), QStringLiteral("ref"), past());

    HttpRequest request;
    request.path = root() + QStringLiteral("/v1/things");
    auto outcome = await(directClient(GetParam().which)->send(std::move(request)));
    ASSERT_TRUE(outcome && outcome->response);
    const auto sent = backend.requestsTo("GET", "/api/v1/things");
    ASSERT_EQ(sent.size(), 1u);
    if (GetParam().refreshes) {
        EXPECT_EQ(backend.requestsTo("POST", "/api/v1/auth/refresh").size(), 1u);
        EXPECT_EQ(sent[0].header("authorization"), "Bearer new-access");
    } else {
        // The small JSON client sends the held token as it is.
        EXPECT_TRUE(backend.requestsTo("POST", "/api/v1/auth/refresh").empty());
        EXPECT_EQ(sent[0].header("authorization"), "Bearer old");
        EXPECT_EQ(V1AuthTokenService::instance().refreshToken(), QStringLiteral("ref"));
    }
}

INSTANTIATE_TEST_SUITE_P(, DirectClientExpiry,
                         ::testing::Values(DirectCase{"Documents", DirectClient::Documents, true},
                                           DirectCase{"Gateway", DirectClient::Gateway, true},
                                           DirectCase{"Json", DirectClient::Json, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- what the user reads ----

TEST_F(HostileServer, ALongServerMessageReachesTheCallerWhole)
{
    const std::string longText(600, 'm');
    backend.on("GET", "/api/v1/bad", ScriptedReply::json(400, R"({"error":{"code":"SOMETHING_ODD","message":")" + longText + "\"}}"));
    backend.on("GET", "/api/v1/good", ScriptedReply::json(200, R"({"data":1,"message":")" + longText + "\"}"));

    auto bad = await(invokeForJson(getRequest(QStringLiteral("bad"))));
    ASSERT_TRUE(bad && bad->isFailure());
    EXPECT_EQ(bad->error()->message().toStdString(), longText);
    EXPECT_EQ(bad->error()->userMessage().toStdString(), longText);

    auto good = await(invokeForJson(getRequest(QStringLiteral("good"))));
    ASSERT_TRUE(good && good->isSuccess() && good->message());
    EXPECT_EQ(good->message()->toStdString(), longText);
}

struct UnreadableCase {
    const char* name;
    const char* body;
};

class UnreadableReply : public HostileServer, public ::testing::WithParamInterface<UnreadableCase> {};

// A complete reply of a success status that is no envelope fails as its status does: there is
// no data to hand on, and no code of the server's.
TEST_P(UnreadableReply, FailsAsItsStatus)
{
    raw.reply(RawReply::json(200, GetParam().body));
    auto result = await(invokeForJson(getRequest(raw.baseUrl() + QStringLiteral("/r"))));
    ASSERT_TRUE(result && result->isFailure());
    EXPECT_EQ(result->error()->code().toStdString(), "HTTP_200");
    EXPECT_EQ(result->error()->statusCode(), 200);
    EXPECT_EQ(result->error()->message().toStdString(), "Request failed (HTTP 200).");
    EXPECT_EQ(result->error()->userMessage().toStdString(), "Request failed (HTTP 200).");
}

INSTANTIATE_TEST_SUITE_P(, UnreadableReply,
                         ::testing::Values(UnreadableCase{"Html", "<html>maintenance</html>"},
                                           UnreadableCase{"CutJson", "{\"data\":{\"a\":"}, UnreadableCase{"Empty", ""},
                                           UnreadableCase{"NotAnObject", "[1,2]"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostileServer, AnUnauthorisedAnswerFromAnotherHostIsNotASessionExpiry)
{
    raw.reply(RawReply::json(401, R"({"error":{"code":"AUTH_TOKEN_EXPIRED","message":"expired"}})"));
    holdTokens(QStringLiteral("tok"), QStringLiteral("ref"), future());
    auto result = await(invokeForJson(getRequest(raw.baseUrl() + QStringLiteral("/elsewhere"))));
    ASSERT_TRUE(result && result->isFailure());
    EXPECT_EQ(result->error()->statusCode(), 401);
    EXPECT_EQ(result->error()->code(), QStringLiteral("AUTH_TOKEN_EXPIRED"));
    EXPECT_EQ(result->error()->userMessage(), ErrorTranslator::resolve(QStringLiteral("AUTH_TOKEN_EXPIRED"), nullptr, QStringLiteral("expired")));
    // Its refusal changes nothing of this program's session: no refresh, no sign-out.
    EXPECT_TRUE(backend.requestsTo("POST", "/api/v1/auth/refresh").empty());
    EXPECT_EQ(V1AuthTokenService::instance().accessToken(), QStringLiteral("tok"));
    EXPECT_EQ(V1AuthTokenService::instance().refreshToken(), QStringLiteral("ref"));
}

// ---- nesting depth ----

QByteArray nested(int depth)
{
    return "{\"data\":" + QByteArray(depth, '[') + "1" + QByteArray(depth, ']') + "}";
}

struct DepthCase {
    const char* name;
    int depth;
    bool readable;
};

class ReplyDepth : public HostileServer, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(ReplyDepth, GenerousDepthIsReadAndBeyondItTheReplyFailsClearly)
{
    const DepthCase c = GetParam();
    raw.reply(RawReply::json(200, nested(c.depth)));
    auto result = await(invokeForJson(getRequest(raw.baseUrl() + QStringLiteral("/deep"))));
    ASSERT_TRUE(result);
    if (c.readable) {
        ASSERT_TRUE(result->isSuccess()) << result->toString().toStdString();
        const boost::json::value* v = &*result->data();
        int depth = 0;
        while (v->is_array()) {
            v = &v->as_array().at(0);
            ++depth;
        }
        EXPECT_EQ(depth, c.depth);
        return;
    }
    ASSERT_TRUE(result->isFailure());
    EXPECT_EQ(result->error()->code().toStdString(), "HTTP_200");
    EXPECT_EQ(result->error()->userMessage().toStdString(), "Request failed (HTTP 200).");
}

INSTANTIATE_TEST_SUITE_P(, ReplyDepth,
                         ::testing::Values(DepthCase{"Shallow", 5, true}, DepthCase{"FortyLevels", 40, true},
                                           DepthCase{"ThreeHundredLevels", 300, true},
                                           DepthCase{"TenThousandLevels", 10000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
