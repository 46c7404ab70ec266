#include "app/core/services/no_internet_manager.h"

#include "app/core/config/connectivity_flag.h"
#include "app/core/services/connectivity_service.h"
#include "data/remote/remote_env.h"
#include "data/remote/v1/core/http_types.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/registry.h"

#include <QtCore/QUuid>

#include <boost/json.hpp>

namespace no_internet_detail {

ServerResponse failure(QString code, QString message)
{
    ServerResponse r;
    r.success = false;
    r.code = std::move(code);
    r.message = std::move(message);
    return r;
}

QString idempotencyKeyOf(const RequestAttr& attr)
{
    const auto* key = attr.headers.if_contains(NoInternetManager::kIdempotencyHeader);
    return key && key->is_string() ? QString::fromUtf8(key->as_string().data(), qsizetype(key->as_string().size())) : QString();
}

// The parked form of a request back into a request; nothing when the text does not read.
std::optional<RequestAttr> requestFromParked(const QString& text, QString* userId, QString* businessId)
{
    boost::system::error_code ec;
    const QByteArray utf8 = text.toUtf8();
    boost::json::value v = boost::json::parse(boost::json::string_view(utf8.constData(), size_t(utf8.size())), ec);
    if (ec || !v.is_object())
        return std::nullopt;
    const boost::json::object& p = v.as_object();
    const auto str = [&p](const char* key) {
        const auto* s = p.if_contains(key);
        return s && s->is_string() ? QString::fromUtf8(s->as_string().data(), qsizetype(s->as_string().size())) : QString();
    };
    const auto obj = [&p](const char* key) {
        const auto* o = p.if_contains(key);
        return o && o->is_object() ? o->as_object() : boost::json::object();
    };
    RequestAttr attr;
    attr.url = str("url");
    attr.requestType = httpMethodFromName(str("requestType"));
    attr.headers = obj("headers");
    attr.queryParams = obj("queryParams");
    attr.pathParams = obj("pathParams");
    if (const auto* body = p.if_contains("body"))
        attr.body = *body;
    *userId = str("userId");
    *businessId = str("businessId");
    if (attr.url.isEmpty())
        return std::nullopt;
    return attr;
}

// Whether any key anywhere in the value names a credential; such a write is never put on disk.
bool carriesSecret(const boost::json::value& v)
{
    if (v.is_object()) {
        for (const auto& [key, item] : v.as_object())
            if (remote::isSecretKey(QString::fromUtf8(key.data(), qsizetype(key.size()))) || carriesSecret(item))
                return true;
    } else if (v.is_array()) {
        for (const auto& item : v.as_array())
            if (carriesSecret(item))
                return true;
    }
    return false;
}

QCoro::Task<ServerResponse> awaitCompletion(fw::Completion<ServerResponse> completion)
{
    ServerResponse r = co_await completion;
    co_return r;
}

} // namespace no_internet_detail

using no_internet_detail::failure;

NoInternetManager::NoInternetManager(std::shared_ptr<ParkedWriteStore> store, Replayer replay)
    : m_store(std::move(store)),
      m_replay(std::move(replay))
{
    if (!m_replay)
        m_replay = [](RequestAttr attr) { return ServerRequest::request(std::move(attr)); };
}

NoInternetManager::~NoInternetManager() = default;

void NoInternetManager::onInit()
{
    restoreParkedWrites();
    m_flag = isConnectionAvailable().subscribe([this](const bool& connected) {
        if (connected)
            onConnectivityRestored();
    });
}

void NoInternetManager::onClose()
{
    m_flag.cancel();
}

std::shared_ptr<ConnectivityService> NoInternetManager::connectivity()
{
    auto& registry = fw::Registry::instance();
    if (auto found = registry.find<ConnectivityService>())
        return found;
    fw::Registry::PutOptions options;
    options.permanent = true;
    return registry.put<ConnectivityService>(std::make_shared<ConnectivityService>(std::make_shared<NetworkInformationSource>()),
                                             options);
}

fw::Completion<ServerResponse> NoInternetManager::append(Entry entry)
{
    fw::Completion<ServerResponse> completion = entry.completer->completion();
    m_pending.push_back(std::move(entry));
    if (m_pending.size() == 1)
        fw::toastError(QStringLiteral("No internet connection"));
    return completion;
}

QCoro::Task<ServerResponse> NoInternetManager::queueRequest(std::function<QCoro::Task<ServerResponse>()> action)
{
    return queueRequest(std::move(action), std::nullopt);
}

QCoro::Task<ServerResponse> NoInternetManager::queueRequest(std::function<QCoro::Task<ServerResponse>()> action,
                                                            std::optional<fw::Millis> limit)
{
    Entry entry;
    entry.completer = std::make_shared<fw::Completer<ServerResponse>>();
    entry.run = std::move(action);
    auto completer = entry.completer;
    auto started = entry.started;
    fw::Completion<ServerResponse> completion = append(std::move(entry));
    return waitBounded(std::move(completion), std::move(started), limit, std::move(completer), std::nullopt);
}

QCoro::Task<ServerResponse> NoInternetManager::queueWrite(RequestAttr attr)
{
    return queueWrite(std::move(attr), std::nullopt);
}

QCoro::Task<ServerResponse> NoInternetManager::queueWrite(RequestAttr attr, std::optional<fw::Millis> limit)
{
    // The key travels with the request, so every repetition is the same write to the back end.
    if (no_internet_detail::idempotencyKeyOf(attr).isEmpty())
        attr.headers[kIdempotencyHeader] = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    Entry entry;
    entry.completer = std::make_shared<fw::Completer<ServerResponse>>();
    if (m_store && !no_internet_detail::carriesSecret(attr.body) && !no_internet_detail::carriesSecret(attr.queryParams)) {
        const QString request = QString::fromStdString(boost::json::serialize(ServerRequest::offlinePayload(attr)));
        entry.seq = m_store->park(no_internet_detail::idempotencyKeyOf(attr), request);
        if (!entry.seq)
            qCWarning(lcStorage) << "NoInternetManager: a parked write could not be kept on disk";
    }
    entry.run = replayOf(std::move(attr));
    auto completer = entry.completer;
    auto started = entry.started;
    const auto seq = entry.seq;
    fw::Completion<ServerResponse> completion = append(std::move(entry));
    return waitBounded(std::move(completion), std::move(started), limit, std::move(completer), seq);
}

std::function<QCoro::Task<ServerResponse>()> NoInternetManager::replayOf(RequestAttr attr) const
{
    Replayer replay = m_replay;
    return [replay, attr]() { return replay(attr); };
}

QCoro::Task<ServerResponse> NoInternetManager::waitBounded(fw::Completion<ServerResponse> completion,
                                                           std::shared_ptr<bool> started, std::optional<fw::Millis> limit,
                                                           std::shared_ptr<fw::Completer<ServerResponse>> completer,
                                                           std::optional<int64_t> seq)
{
    if (!limit) {
        ServerResponse r = co_await completion;
        co_return r;
    }
    const fw::LifeToken life(aliveToken());
    auto waiting = no_internet_detail::awaitCompletion(completion);
    std::optional<ServerResponse> answer = co_await fw::withTimeout(std::move(waiting), *limit);
    if (answer)
        co_return *answer;
    if (*started)
        co_return failure(QStringLiteral("TIMEOUT"), QStringLiteral("The request is still being sent"));
    // Not started: withdraw it, so nothing is sent for a caller that has given up.
    completer->complete(failure(QStringLiteral("NETWORK_ERROR"), QStringLiteral("No internet connection")));
    if (life) {
        std::erase_if(m_pending, [&](const Entry& e) { return e.completer == completer; });
        if (seq && m_store)
            m_store->remove(*seq);
    }
    co_return failure(QStringLiteral("NETWORK_ERROR"), QStringLiteral("No internet connection"));
}

void NoInternetManager::restoreParkedWrites()
{
    if (!m_store)
        return;
    for (const ParkedWriteStore::Row& row : m_store->unsent()) {
        QString userId, businessId;
        std::optional<RequestAttr> attr = no_internet_detail::requestFromParked(row.request, &userId, &businessId);
        if (!attr) {
            m_store->markFailed(row.seq, QStringLiteral("unreadable parked request"));
            continue;
        }
        // A write made for another user or business is never sent under this one.
        if (userId != remote::currentUserId() || businessId != remote::currentDefaultBusinessId()) {
            m_store->markFailed(row.seq, QStringLiteral("parked under another user or business"));
            continue;
        }
        attr->headers[kIdempotencyHeader] = row.idempotencyKey.toStdString();
        Entry entry;
        entry.completer = std::make_shared<fw::Completer<ServerResponse>>(); // nobody waits any more
        entry.run = replayOf(std::move(*attr));
        entry.seq = row.seq;
        m_pending.push_back(std::move(entry));
    }
}

void NoInternetManager::onConnectivityRestored()
{
    if (!m_pending.empty())
        fw::spawn(retry(), QStringLiteral("noInternet.retry"));
}

std::vector<ParkedWriteStore::Row> NoInternetManager::failedWrites() const
{
    return m_store ? m_store->failed() : std::vector<ParkedWriteStore::Row>{};
}

QCoro::Task<void> NoInternetManager::retry()
{
    const fw::LifeToken life(aliveToken());
    std::shared_ptr<ConnectivityService> service = connectivity();
    const bool connected = co_await service->checkNow();
    if (!life)
        co_return;
    if (!connected) {
        fw::toastError(QStringLiteral("No connection. Please check and try again."));
        co_return;
    }
    std::deque<Entry> batch = std::exchange(m_pending, {});
    std::shared_ptr<ParkedWriteStore> store = m_store; // kept by this frame, whatever happens to the manager
    for (Entry& entry : batch) {
        *entry.started = true;
        if (entry.completer->isCompleted())
            continue; // withdrawn by its caller
        if (entry.seq && store)
            store->markSending(*entry.seq);
        ServerResponse result;
        try {
            auto running = entry.run();
            result = co_await std::move(running);
        } catch (const std::exception& e) {
            result = failure(QStringLiteral("REPLAY_FAILED"), QString::fromUtf8(e.what()));
        }
        if (entry.seq && store) {
            if (result.success)
                store->remove(*entry.seq);
            else
                store->markFailed(*entry.seq, result.code.isEmpty() ? result.message : result.code);
        }
        entry.completer->complete(std::move(result));
    }
}
