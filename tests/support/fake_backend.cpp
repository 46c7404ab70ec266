#include "support/fake_backend.h"

#include <httplib.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>

#include <arpa/inet.h>
#include <csignal>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <thread>

namespace testsupport {

namespace {

constexpr auto kMaxDelay = std::chrono::seconds(30);
constexpr auto kClientCloseWait = std::chrono::seconds(5);
// Workers of the server: one for each connection the program keeps open (Qt opens up to six to a
// host for each of the program's network managers).
constexpr size_t kWorkers = 64;

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Finds the accepted sockets of the server's connections by their ports and resets them: one
// connection (remotePort > 0), so the client sees it drop before any byte of a reply, or all of
// them (remotePort = 0), so a stop does not wait out idle keep-alive connections.
void resetConnections(int localPort, int remotePort)
{
    DIR* dir = opendir("/proc/self/fd");
    if (!dir)
        return;
    while (dirent* entry = readdir(dir)) {
        const int fd = std::atoi(entry->d_name);
        if (fd <= 2)
            continue;
        sockaddr_in local{}, peer{};
        socklen_t ll = sizeof local, pl = sizeof peer;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &ll) != 0 || local.sin_family != AF_INET)
            continue;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &pl) != 0)
            continue;
        if (ntohs(local.sin_port) == localPort && (remotePort == 0 || ntohs(peer.sin_port) == remotePort)) {
            linger lg{1, 0};
            setsockopt(fd, SOL_SOCKET, SO_LINGER, &lg, sizeof lg);
            ::shutdown(fd, SHUT_RDWR);
            if (remotePort != 0)
                break;
        }
    }
    closedir(dir);
}

std::string socketIdentity(int fd)
{
    char link[64] = {};
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = readlink(path.c_str(), link, sizeof link - 1);
    return n > 0 ? std::string(link, std::size_t(n)) : std::string();
}

// The sockets of this process that are connected to `serverPort` as clients, by descriptor and
// the kernel's identity of the socket ("socket:[inode]"), which tells a closed descriptor whose
// number was reused from the one seen here.
std::vector<std::pair<int, std::string>> clientSocketsTo(int serverPort)
{
    std::vector<std::pair<int, std::string>> out;
    DIR* dir = opendir("/proc/self/fd");
    if (!dir)
        return out;
    while (dirent* entry = readdir(dir)) {
        const int fd = std::atoi(entry->d_name);
        if (fd <= 2)
            continue;
        sockaddr_in local{}, peer{};
        socklen_t ll = sizeof local, pl = sizeof peer;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &ll) != 0 || local.sin_family != AF_INET)
            continue;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &pl) != 0)
            continue;
        if (ntohs(peer.sin_port) == serverPort && ntohs(local.sin_port) != serverPort)
            out.emplace_back(fd, socketIdentity(fd));
    }
    closedir(dir);
    return out;
}

} // namespace

ScriptedReply ScriptedReply::json(int status, std::string body)
{
    ScriptedReply r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

ScriptedReply ScriptedReply::dropped()
{
    ScriptedReply r;
    r.drop = true;
    return r;
}

bool RecordedRequest::hasHeader(const std::string& name) const
{
    return headers.count(lower(name)) > 0;
}

std::string RecordedRequest::header(const std::string& name) const
{
    auto it = headers.find(lower(name));
    return it == headers.end() ? std::string() : it->second;
}

struct FakeBackend::Impl {
    struct Route {
        std::vector<ScriptedReply> replies;
        size_t next = 0;
        Handler handler;
    };

    httplib::Server server;
    std::thread thread;
    int port = 0;
    bool running = false;

    mutable std::mutex mutex;
    std::condition_variable stopping;
    bool stopRequested = false;
    std::map<std::pair<std::string, std::string>, Route> routes;
    std::vector<RecordedRequest> recorded;

    void handle(const httplib::Request& req, httplib::Response& res, std::vector<RecordedFormPart> parts = {})
    {
        RecordedRequest rec;
        rec.method = req.method;
        rec.target = req.target;
        rec.path = req.target.substr(0, req.target.find('?'));
        for (const auto& [name, value] : req.headers)
            rec.headers.emplace(lower(name), value);
        rec.body = req.body;
        rec.formParts = std::move(parts);

        ScriptedReply reply;
        Handler handler;
        bool found = false;
        {
            std::lock_guard lock(mutex);
            recorded.push_back(rec);
            auto it = routes.find({req.method, rec.target});
            if (it == routes.end())
                it = routes.find({req.method, rec.path});
            if (it != routes.end()) {
                Route& route = it->second;
                if (route.handler) {
                    handler = route.handler;
                    found = true;
                } else if (!route.replies.empty()) {
                    reply = route.replies[std::min(route.next, route.replies.size() - 1)];
                    ++route.next;
                    found = true;
                }
            }
        }
        // A scripted handler runs outside the lock, so it may read the recorded requests.
        if (handler)
            reply = handler(rec);
        else if (!found)
            reply = ScriptedReply::json(404,
                                        R"({"error":{"code":"NOT_SCRIPTED","message":"no reply scripted for )" + req.method + " "
                                            + rec.path + R"("}})");

        if (reply.delay.count() > 0) {
            std::unique_lock lock(mutex);
            stopping.wait_for(lock, std::min<std::chrono::milliseconds>(reply.delay, kMaxDelay),
                              [this] { return stopRequested; });
        }
        if (reply.drop) {
            resetConnections(req.local_port, req.remote_port);
            res.status = 500;
            return;
        }
        res.status = reply.status;
        for (const auto& [name, value] : reply.headers)
            res.set_header(name, value);
        if (reply.trickleEvery.count() > 0) {
            const std::string body = reply.body;
            const auto pause = reply.trickleEvery;
            // Sent as a type the server does not compress: a compressor would hold the bytes back.
            res.set_chunked_content_provider("application/octet-stream",
                                             [this, body, pause](size_t offset, httplib::DataSink& sink) {
                                                 {
                                                     std::unique_lock lock(mutex);
                                                     if (stopping.wait_for(lock, pause, [this] { return stopRequested; }))
                                                         return false;
                                                 }
                                                 if (offset >= body.size()) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 return sink.write(body.data() + offset, 1);
                                             });
            return;
        }
        if (!reply.compress) {
            // A body of known length from a provider goes out as it is, never compressed.
            auto body = std::make_shared<const std::string>(reply.body);
            res.set_content_provider(body->size(), reply.contentType,
                                     [body](size_t offset, size_t length, httplib::DataSink& sink) {
                                         return sink.write(body->data() + offset, std::min(length, body->size() - offset));
                                     });
            return;
        }
        res.set_content(reply.body, reply.contentType);
    }
};

FakeBackend::FakeBackend() : d(std::make_unique<Impl>()) {}

FakeBackend::~FakeBackend()
{
    stop();
}

bool FakeBackend::start()
{
    if (d->running)
        return true;
    // A reset connection must not end the test process when the server writes to it.
    std::signal(SIGPIPE, SIG_IGN);
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { d->handle(req, res); };
    // Requests with a body are read here, so multipart parts keep the order they were sent in.
    auto reading = [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
        httplib::Request copy = req;
        std::vector<RecordedFormPart> parts;
        if (req.is_multipart_form_data()) {
            reader(
                [&parts](const httplib::MultipartFormData& part) {
                    parts.push_back({part.name, part.filename, part.content_type, std::string()});
                    return true;
                },
                [&parts](const char* data, size_t length) {
                    if (!parts.empty())
                        parts.back().content.append(data, length);
                    return true;
                });
        } else {
            reader([&copy](const char* data, size_t length) {
                copy.body.append(data, length);
                return true;
            });
        }
        d->handle(copy, res, std::move(parts));
    };
    const std::string any = ".*";
    d->server.Get(any, handler);
    d->server.Post(any, reading);
    d->server.Put(any, reading);
    d->server.Patch(any, reading);
    d->server.Delete(any, handler);
    d->server.Options(any, handler);
    // A connection the program keeps for its next request stays open far longer than any gap
    // between two requests of a test, as a real back end's does. Closed after 2 s, it could be
    // closed as a request went out on it when a loaded machine stretched a test's gap (seen
    // under 24 tests at once on 4 cores): Qt does not send a write again on a new connection
    // (the program forbids it, so an order is never placed twice), and the test's report request
    // failed as "Could not reach the server" without reaching the back end. Each kept connection
    // holds a worker of the server, so there are workers for many.
    d->server.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    d->server.set_keep_alive_timeout(30);
    d->server.set_read_timeout(5, 0);
    d->server.set_write_timeout(5, 0);
    d->port = d->server.bind_to_any_port("127.0.0.1");
    if (d->port <= 0)
        return false;
    d->stopRequested = false;
    d->thread = std::thread([this] { d->server.listen_after_bind(); });
    // A stop() that arrives before the accept loop runs would be lost and the join would hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!d->server.is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!d->server.is_running()) {
        d->server.stop();
        d->thread.join();
        return false;
    }
    d->running = true;
    return true;
}

void FakeBackend::stop(ClientWait wait)
{
    if (!d->running)
        return;
    {
        std::lock_guard lock(d->mutex);
        d->stopRequested = true;
    }
    d->stopping.notify_all();
    // The program's own connections to this server, kept alive for the next request.
    const auto kept = clientSocketsTo(d->port);
    d->server.stop();
    resetConnections(d->port, 0);
    if (d->thread.joinable())
        d->thread.join();
    d->running = false;
    if (wait == ClientWait::WithoutRunningEvents)
        return;
    // The client notices the reset only when its thread next runs its event loop; a request sent
    // before then can go onto the dead connection. A stopped back end stands for one that went
    // down a while ago, so stop() returns once the client has closed the connections it kept,
    // running the calling thread's events meanwhile (the client's sockets live on the thread that
    // uses them, most often this one). Bounded: a socket nobody closes must not hang the test.
    const auto deadline = std::chrono::steady_clock::now() + kClientCloseWait;
    for (const auto& [fd, identity] : kept) {
        while (socketIdentity(fd) == identity && std::chrono::steady_clock::now() < deadline) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

int FakeBackend::port() const
{
    return d->port;
}

QString FakeBackend::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(d->port);
}

void FakeBackend::on(const std::string& method, const std::string& target, ScriptedReply reply)
{
    onSequence(method, target, {std::move(reply)});
}

void FakeBackend::onSequence(const std::string& method, const std::string& target, std::vector<ScriptedReply> replies)
{
    std::lock_guard lock(d->mutex);
    auto& route = d->routes[{method, target}];
    route = {};
    route.replies = std::move(replies);
}

void FakeBackend::onRequest(const std::string& method, const std::string& target, Handler handler)
{
    std::lock_guard lock(d->mutex);
    auto& route = d->routes[{method, target}];
    route = {};
    route.handler = std::move(handler);
}

std::vector<RecordedRequest> FakeBackend::requests() const
{
    std::lock_guard lock(d->mutex);
    return d->recorded;
}

std::vector<RecordedRequest> FakeBackend::requestsTo(const std::string& method, const std::string& path) const
{
    std::lock_guard lock(d->mutex);
    std::vector<RecordedRequest> out;
    for (const auto& r : d->recorded)
        if (r.method == method && r.path == path)
            out.push_back(r);
    return out;
}

void FakeBackend::clearRequests()
{
    std::lock_guard lock(d->mutex);
    d->recorded.clear();
}

} // namespace testsupport
