#include "app/core/services/no_internet_manager.h"

#include "app/core/config/connectivity_flag.h"
#include "app/core/services/connectivity_service.h"
#include "data/remote/remote_env.h"
#include "data/remote/v1/core/error_translator.h"
#include "data/remote/v1/core/http_types.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/registry.h"

#include <QtCore/QUuid>

#include <algorithm>
#include <set>

#include <boost/json.hpp>

namespace no_internet_detail {

// The text shown for the code is resolved as for the gateway's own failures.
NoInternetManager::Result failure(const QString& code, const QString& message)
{
    return NoInternetManager::Result::failure(
        remote::ApiError(code, message, remote::ApiErrorResolver::resolve(code, message), 0));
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

} // namespace no_internet_detail

using no_internet_detail::failure;

NoInternetManager::NoInternetManager(std::shared_ptr<ParkedWriteStore> store, Replayer replay,
                                     std::shared_ptr<ConnectivityService> connectivity)
    : m_store(std::move(store)),
      m_replay(std::move(replay)),
      m_connectivity(std::move(connectivity))
{
    if (!m_replay)
        m_replay = [](RequestAttr attr) { return ServerRequest::sendNowResult(std::move(attr)); };
}

NoInternetManager::~NoInternetManager()
{
    m_pauseTimer.cancel();
}

void NoInternetManager::onInit()
{
    takeUpParkedWrites();
    refreshCounts();
    m_flag = isConnectionAvailable().subscribe([this](const bool& connected) {
        if (connected)
            onConnectivityRestored();
    });
    // Writes kept from an earlier run go as soon as the back end answers.
    if (!m_pending.empty() && isConnectionAvailable().value())
        fw::spawn(replay(true), QStringLiteral("noInternet.replay"));
}

void NoInternetManager::onClose()
{
    m_flag.cancel();
    m_pauseTimer.cancel();
}

std::shared_ptr<ConnectivityService> NoInternetManager::connectivity()
{
    if (!m_connectivity)
        m_connectivity = fw::Registry::instance().provide<ConnectivityService>(
            [] { return std::make_shared<ConnectivityService>(std::make_shared<NetworkInformationSource>()); },
            fw::Registry::PutOptions{.permanent = true});
    return m_connectivity;
}

fw::Completion<NoInternetManager::Result> NoInternetManager::append(Entry entry)
{
    fw::Completion<Result> completion = entry.completer->completion();
    m_pending.push_back(std::move(entry));
    if (m_pending.size() == 1)
        fw::toastError(QStringLiteral("No internet connection"));
    // Queued while the system says it is online: the back end itself is out of reach, and no
    // change of the connection flag will come to replay it.
    if (isConnectionAvailable().value())
        schedulePause();
    return completion;
}

QCoro::Task<NoInternetManager::Result> NoInternetManager::queueRequest(std::function<QCoro::Task<Result>()> action)
{
    Entry entry;
    entry.completer = std::make_shared<fw::Completer<Result>>();
    entry.run = std::move(action);
    fw::Completion<Result> completion = append(std::move(entry));
    Result answer = co_await completion;
    co_return answer;
}

QCoro::Task<NoInternetManager::Result> NoInternetManager::queueWrite(RequestAttr attr)
{
    // Runs to its first suspension at once: the write is on disk before the caller goes on.
    // The key travels with the request, so every repetition is the same write to the back end.
    if (no_internet_detail::idempotencyKeyOf(attr).isEmpty())
        attr.headers[kIdempotencyHeader] = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    Entry entry;
    entry.completer = std::make_shared<fw::Completer<Result>>();
    entry.write = true;
    entry.url = attr.url;
    if (!no_internet_detail::carriesSecret(attr.body) && !no_internet_detail::carriesSecret(attr.queryParams)) {
        if (m_store) {
            const QString request = QString::fromStdString(boost::json::serialize(ServerRequest::offlinePayload(attr)));
            entry.seq = m_store->park(no_internet_detail::idempotencyKeyOf(attr), request);
        }
        if (!entry.seq) {
            // Held in memory only, the write would vanish with the program while its caller was
            // told nothing; the caller learns now instead.
            qCWarning(lcStorage) << "NoInternetManager: a write could not be kept on disk and was refused";
            co_return failure(QStringLiteral("PARK_FAILED"),
                              QStringLiteral("This change could not be saved for sending later. Please try again."));
        }
    }
    entry.run = replayOf(std::move(attr));
    fw::Completion<Result> completion = append(std::move(entry));
    refreshCounts();
    Result answer = co_await completion;
    co_return answer;
}

std::function<QCoro::Task<NoInternetManager::Result>()> NoInternetManager::replayOf(RequestAttr attr) const
{
    Replayer replay = m_replay;
    return [replay, attr]() { return replay(attr); };
}

void NoInternetManager::takeUpParkedWrites()
{
    if (!m_store)
        return;
    std::set<int64_t> queued;
    for (const Entry& entry : m_pending)
        if (entry.seq)
            queued.insert(*entry.seq);
    std::deque<Entry> taken;
    for (const ParkedWriteStore::Row& row : m_store->unsent()) {
        if (queued.count(row.seq))
            continue;
        QString userId, businessId;
        std::optional<RequestAttr> attr = no_internet_detail::requestFromParked(row.request, &userId, &businessId);
        if (!attr) {
            m_store->markFailed(row.seq, QStringLiteral("unreadable parked request"));
            refreshCounts();
            continue;
        }
        // A write made for another user or business is never sent under this one; it waits on
        // disk until they are back.
        if (userId != remote::currentUserId() || businessId != remote::currentDefaultBusinessId())
            continue;
        attr->headers[kIdempotencyHeader] = row.idempotencyKey.toStdString();
        Entry entry;
        entry.completer = std::make_shared<fw::Completer<Result>>(); // nobody waits any more
        entry.write = true;
        entry.url = attr->url;
        entry.run = replayOf(std::move(*attr));
        entry.seq = row.seq;
        taken.push_back(std::move(entry));
    }
    // Rows not queued yet were parked before anything queued in this run: they go first.
    while (!taken.empty()) {
        m_pending.push_front(std::move(taken.back()));
        taken.pop_back();
    }
}

void NoInternetManager::onConnectivityRestored()
{
    if (!m_pending.empty() || (m_store && !m_store->unsent().empty()))
        fw::spawn(replay(false), QStringLiteral("noInternet.retry"));
}

void NoInternetManager::refreshCounts()
{
    if (!m_store) {
        waitingWrites.set(int(std::count_if(m_pending.begin(), m_pending.end(), [](const Entry& e) { return e.write; })));
        return;
    }
    waitingWrites.set(int(m_store->unsent().size()));
    failedWriteCount.set(int(m_store->failed().size()));
}

void NoInternetManager::noteOvertaken(const QString& url)
{
    if (!m_store || url.isEmpty())
        return;
    for (const ParkedWriteStore::Row& row : m_store->failed()) {
        if (row.overtaken)
            continue;
        QString userId, businessId;
        const std::optional<RequestAttr> attr = no_internet_detail::requestFromParked(row.request, &userId, &businessId);
        if (attr && attr->url == url)
            m_store->markOvertaken(row.seq);
    }
}

QCoro::Task<void> NoInternetManager::retryFailed()
{
    if (!m_store)
        co_return;
    for (const ParkedWriteStore::Row& row : m_store->failed())
        if (!row.overtaken)
            m_store->markWaiting(row.seq, row.error);
    refreshCounts();
    auto replaying = replay(false);
    co_await std::move(replaying);
}

QCoro::Task<void> NoInternetManager::retry()
{
    auto replaying = replay(false);
    co_await std::move(replaying);
}

void NoInternetManager::schedulePause()
{
    if (m_replaying) {
        m_pauseAfter = true; // it waits for a replay after this one
        return;
    }
    if (m_pauseTimer.active())
        return;
    m_pause = m_pause.count() == 0 ? kFirstPause : std::min(m_pause * 2, kLongestPause);
    const fw::LifeToken life(aliveToken());
    m_pauseTimer = fw::Clock::instance().singleShot(m_pause, nullptr, [this, life] {
        if (life)
            fw::spawn(replay(true), QStringLiteral("noInternet.repeat"));
    });
}

namespace {

template <typename Entries>
void endUnsent(Entries& entries)
{
    for (auto& entry : entries) {
        if (!entry.completer->isCompleted())
            entry.completer->complete(
                failure(QStringLiteral("NOT_SENT"),
                        QStringLiteral("The app closed before this was sent; it is sent at the next start.")));
    }
    entries.clear();
}

} // namespace

QCoro::Task<void> NoInternetManager::replay(bool quiet)
{
    // One replay at a time keeps the writes in their order and never sends a row twice; a further
    // replay asked for meanwhile runs as another round over what was queued after this one took
    // its copy.
    if (m_replaying) {
        m_again = true;
        co_return;
    }
    const fw::LifeToken life(aliveToken());
    m_replaying = true;
    m_pauseAfter = false;
    replaying.set(true);
    m_pauseTimer.cancel();
    std::shared_ptr<ParkedWriteStore> store = m_store; // kept by this frame, whatever happens to the manager
    std::shared_ptr<ConnectivityService> service = connectivity();
    bool outOfReach = false;
    do {
        m_again = false;
        const bool connected = co_await service->checkNow();
        if (!life)
            co_return;
        if (!connected) {
            if (!quiet)
                fw::toastError(QStringLiteral("No connection. Please check and try again."));
            break; // the flag turning true replays again
        }
        takeUpParkedWrites();
        std::deque<Entry> batch = std::exchange(m_pending, {});
        while (!batch.empty()) {
            Entry entry = std::move(batch.front());
            batch.pop_front();
            if (entry.completer->isCompleted())
                continue;
            if (entry.seq && store)
                store->markSending(*entry.seq);
            Result result;
            try {
                auto running = entry.run();
                result = co_await std::move(running);
            } catch (const std::exception& e) {
                result = failure(QStringLiteral("REPLAY_FAILED"), QString::fromUtf8(e.what()));
            }
            if (ServerRequest::isOutOfReach(result)) {
                // Not an answer: this request and all after it wait for the back end, in order.
                if (life)
                    lastWriteError.set(result.error()->message());
                if (entry.seq && store)
                    store->markWaiting(*entry.seq, result.error()->message());
                batch.push_front(std::move(entry));
                outOfReach = true;
                break;
            }
            if (entry.seq && store) {
                if (result.isSuccess()) {
                    store->remove(*entry.seq);
                    if (life)
                        noteOvertaken(entry.url);
                } else {
                    // The error as the back end gave it (its message names the HTTP status), so
                    // the failed write is shown with it.
                    store->markFailed(*entry.seq,
                                      result.error()->message().isEmpty() ? result.error()->code() : result.error()->message());
                }
            }
            if (life && entry.write)
                lastWriteError.set(result.isSuccess() ? QString() : result.error()->message());
            if (life)
                refreshCounts();
            entry.completer->complete(std::move(result));
            if (!life) {
                // The program ends: what is left stays on disk for the next start, and its callers
                // are answered now instead of waiting on a queue that is gone.
                endUnsent(batch);
                co_return;
            }
        }
        if (!life) {
            endUnsent(batch);
            co_return;
        }
        while (!batch.empty()) {
            m_pending.push_front(std::move(batch.back()));
            batch.pop_back();
        }
    } while (!outOfReach && m_again && !m_pending.empty());
    m_replaying = false;
    replaying.set(false);
    refreshCounts();
    if (!outOfReach)
        m_pause = fw::Millis(0);
    if (outOfReach || (m_pauseAfter && !m_pending.empty() && isConnectionAvailable().value()))
        schedulePause();
    m_pauseAfter = false;
}
