// The fake back end: a real HTTP server on 127.0.0.1 (cpp-httplib in its own thread) that
// answers scripted replies and records every request it receives. Routes are matched on the
// raw request target, because ids arrive percent-encoded and must be checked as sent.
#pragma once

#include <QtCore/QString>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace testsupport {

struct ScriptedReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::multimap<std::string, std::string> headers;
    // Wait this long before answering (bounded; cut short when the server stops).
    std::chrono::milliseconds delay{0};
    // Close the connection before sending a single byte of the reply.
    bool drop = false;
    // When set, the body goes out one byte at a time with this pause before each byte (chunked),
    // uncompressed, so the client sees steady progress and never an idle connection.
    std::chrono::milliseconds trickleEvery{0};
    // cpp-httplib compresses a JSON body with brotli at its slowest setting whenever the client
    // accepts it: about a second per megabyte, spent in the server before the first byte goes
    // out. Timing tests with large bodies turn this off so they measure the program, not that.
    bool compress = true;

    static ScriptedReply json(int status, std::string body);
    static ScriptedReply dropped();
};

// One part of a multipart/form-data request, as sent.
struct RecordedFormPart {
    std::string name;
    std::string fileName;    // empty for a plain field
    std::string contentType; // empty when the part named none
    std::string content;
};

struct RecordedRequest {
    std::string method;
    std::string target;                              // raw, as it arrived: path and query still percent-encoded
    std::string path;                                // raw path without the query
    std::multimap<std::string, std::string> headers; // names in lower case
    std::string body;                                // empty for a multipart request: see formParts
    std::vector<RecordedFormPart> formParts;         // a multipart request's parts, in the order sent

    bool hasHeader(const std::string& name) const;
    std::string header(const std::string& name) const; // first value, or empty
};

class FakeBackend {
public:
    using Handler = std::function<ScriptedReply(const RecordedRequest&)>;

    FakeBackend();
    ~FakeBackend();
    FakeBackend(const FakeBackend&) = delete;
    FakeBackend& operator=(const FakeBackend&) = delete;

    // Binds a free port on 127.0.0.1 and serves in a background thread.
    bool start();
    // By default stop() returns once the program has closed the connections it kept to this
    // server, running the calling thread's events meanwhile. `WithoutRunningEvents` is for a stop
    // from inside a widget's destruction, where a reply delivered meanwhile would resume a screen's
    // coroutine over widgets half torn down.
    enum class ClientWait { UntilClosed, WithoutRunningEvents };
    void stop(ClientWait wait = ClientWait::UntilClosed);
    int port() const;
    QString baseUrl() const; // "http://127.0.0.1:<port>"

    // `target` is matched first against the raw target with its query, then against the raw
    // path alone. A request nobody scripted gets 404 with an error envelope.
    void on(const std::string& method, const std::string& target, ScriptedReply reply);
    // Replies in order; the last one repeats.
    void onSequence(const std::string& method, const std::string& target, std::vector<ScriptedReply> replies);
    // Computes the reply from the request (runs on the server thread).
    void onRequest(const std::string& method, const std::string& target, Handler handler);

    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> requestsTo(const std::string& method, const std::string& path) const;
    void clearRequests();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace testsupport
