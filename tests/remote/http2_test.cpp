// HTTP/2 over TLS where the server offers it in the handshake, HTTP/1.1 otherwise: a Node.js
// server (the test certificate, trusted through the client's own trust store) answers each request
// with the protocol version it was spoken in and the client port it came from. Requests sent at
// once to an HTTP/2 server share one connection as streams; to an HTTP/1.1 one they take several,
// never more than six.
#include "data/remote/v1/core/http_client.h"
#include "support/async.h"
#include "support/raw_http_server.h"

#include <boost/json.hpp>

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>

#include <gtest/gtest.h>

#include <set>

using namespace remote;

namespace {

// The server: prints "PORT <n>" once it listens on 127.0.0.1, answers every request after 300 ms
// (so requests sent together are under way together) with {"version","port"}.
const char* kServer = R"JS(
const fs = require('fs');
const dir = process.argv[1];
const options = { key: fs.readFileSync(dir + '/loopback_key.pem'), cert: fs.readFileSync(dir + '/loopback_cert.pem') };
const answer = (req, res) => setTimeout(() => {
  res.writeHead(200, { 'content-type': 'application/json' });
  res.end(JSON.stringify({ version: req.httpVersion, port: req.socket.remotePort }));
}, 300);
const server = process.argv[2] === 'h2'
  ? require('http2').createSecureServer({ ...options, allowHTTP1: true }, answer)
  : require('https').createServer(options, answer);
server.listen(0, '127.0.0.1', () => console.log('PORT ' + server.address().port));
)JS";

struct ProtocolRow {
    const char* name;
    const char* offer;   // "h2": HTTP/2 offered beside HTTP/1.1; "h1": HTTP/1.1 alone
    const char* version; // what every request is spoken in
    // For eight requests at once: the connections they took, at least and at most (HTTP/1.1
    // takes one per request under way, up to six to a host; the rest wait for one of them).
    size_t fewest;
    size_t most;
};

class Protocol : public ::testing::TestWithParam<ProtocolRow> {};

TEST_P(Protocol, IsTheBestTheServerOffersAndRequestsShareItsConnections)
{
    const ProtocolRow& row = GetParam();
    QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty())
        node = QStandardPaths::findExecutable(QStringLiteral("nodejs"));
    ASSERT_FALSE(node.isEmpty()) << "node is needed (tools/deps installs it)";
    QProcess server;
    server.start(node, {QStringLiteral("-e"), QString::fromLatin1(kServer), QStringLiteral(MORVESSA_TEST_SOURCE_DIR "/support/tls"),
                        QString::fromLatin1(row.offer)});
    ASSERT_TRUE(server.waitForStarted(10000));
    QByteArray first;
    while (!first.contains('\n') && server.waitForReadyRead(20000))
        first += server.readAllStandardOutput();
    ASSERT_TRUE(first.startsWith("PORT ")) << first.toStdString() << server.readAllStandardError().toStdString();
    const QString origin = QStringLiteral("https://127.0.0.1:") + QString::fromLatin1(first.mid(5).trimmed());

    HttpClient::Options options;
    options.tls = testsupport::trustingTestCa();
    auto client = HttpClient::create(QString(), {}, options);
    std::vector<QCoro::Task<HttpOutcome>> sent;
    for (int i = 0; i < 8; ++i) {
        HttpRequest request;
        request.path = origin + QStringLiteral("/r/") + QString::number(i);
        sent.push_back(client->send(std::move(request)));
    }
    std::set<int64_t> ports;
    for (auto& task : sent) {
        const auto outcome = testsupport::await(std::move(task), std::chrono::seconds(30));
        ASSERT_TRUE(outcome && outcome->response) << (outcome && outcome->error ? outcome->error->message.toStdString() : "no reply");
        const boost::json::value* body = outcome->response->json();
        ASSERT_TRUE(body && body->is_object()) << outcome->response->body.toStdString();
        EXPECT_EQ(body->at("version").as_string(), row.version);
        ports.insert(body->at("port").to_number<int64_t>());
    }
    EXPECT_GE(ports.size(), row.fewest);
    EXPECT_LE(ports.size(), row.most);
    server.kill();
    server.waitForFinished(5000);
}

INSTANTIATE_TEST_SUITE_P(, Protocol,
                         ::testing::Values(ProtocolRow{"Http2WhereOffered", "h2", "2.0", 1, 1},
                                           ProtocolRow{"Http11Otherwise", "h1", "1.1", 2, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
