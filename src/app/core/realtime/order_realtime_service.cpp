#include "app/core/realtime/order_realtime_service.h"

#include "app/base/json/json_read.h"
#include "app/core/constants/app_enums.h"
#include "data/remote/api_root_policy.h"
#include "framework/async.h"
#include "framework/log.h"

#include <QtCore/QMetaObject>
#include <QtCore/QStringList>

#include <algorithm>
#include <exception>

bool RealtimeIdentity::wantsChannel() const
{
    // The platform's team belongs to no business: its channel carries the pending online orders of
    // every business, which the back end gives only to those whose role may read them.
    if (businessId.isEmpty() && (AppRoles::isPlatformTeamRole(role) || role.startsWith(QLatin1String("SA_"))))
        return true;
    return (profileKind == QLatin1String("business") || role == QLatin1String("DELIVERY_PERSON")) && !businessId.isEmpty();
}

QString RealtimeIdentity::key() const
{
    return QStringList{profileKind, role, businessId, userId, environment}.join(u'|');
}

std::optional<QUrl> realtimeOrigin(const QString& configured, bool production)
{
    QUrl url(configured.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https") || scheme == QLatin1String("wss"))
        url.setScheme(QStringLiteral("https"));
    else if ((scheme == QLatin1String("http") || scheme == QLatin1String("ws")) && !production
             && remote::isLoopbackHost(url.host()))
        url.setScheme(QStringLiteral("http"));
    else
        return std::nullopt;
    url.setPath({});
    url.setQuery(QString());
    url.setFragment({});
    return url;
}

OrderRealtimeService::OrderRealtimeService(std::shared_ptr<RealtimeEnvironment> environment) : m_env(std::move(environment)) {}

OrderRealtimeService::~OrderRealtimeService()
{
    *m_alive = false;
    m_retry.cancel();
    m_socketSubscriptions.clear();
    if (m_socket)
        m_socket->close();
}

fw::Millis OrderRealtimeService::retryStep(int failures)
{
    if (failures <= 1)
        return kRetryBase;
    if (failures == 2)
        return std::min(kRetryBase * 2, kRetryCap);
    return kRetryCap;
}

void OrderRealtimeService::connect()
{
    m_wanted = true;
    // A session that now calls for another channel (a switch of business, another user) must
    // not hear the old one for a moment longer: the old socket goes before anything is awaited.
    if (m_socket && !m_key.isEmpty()) {
        const RealtimeIdentity identity = m_env->identity();
        if (identity.wantsChannel() && identity.key() != m_key)
            dropSocket();
    }
    if (m_connecting)
        return; // one preparation at a time; the running one reads the session afresh
    fw::spawn(run(), QStringLiteral("OrderRealtimeService.connect"));
}

QCoro::Task<> OrderRealtimeService::run()
{
    if (!m_env->isOnline()) {
        scheduleRetry();
        co_return;
    }
    RealtimeIdentity identity = m_env->identity();
    if (!identity.wantsChannel())
        co_return;
    // The key is kept while the socket connects or is connected, and cleared when it ends or
    // fails: a socket for the same identity is already right.
    if (m_socket && !m_key.isEmpty() && identity.key() == m_key)
        co_return;

    const std::optional<QUrl> origin = realtimeOrigin(m_env->socketBaseUrl(), m_env->isProduction());
    if (!origin) {
        // A refused address does not get better by trying again.
        qCWarning(lcRealtime) << "OrderRealtimeService: refused socket address" << m_env->socketBaseUrl()
                              << "(https only; plain http only to this machine outside production)";
        co_return;
    }
    m_connecting = true;
    struct Clear {
        std::weak_ptr<bool> alive;
        bool* flag;
        ~Clear()
        {
            if (alive.lock())
                *flag = false;
        }
    } clear{m_alive, &m_connecting};
    const std::weak_ptr<bool> alive = m_alive;
    m_address = origin->toString();

    auto reachable = m_env->isBackendReachable(*origin);
    const bool up = co_await std::move(reachable);
    if (!alive.lock() || !m_wanted)
        co_return;
    if (!up) {
        if (m_failures == 0)
            qCInfo(lcRealtime).noquote() << "OrderRealtimeService: backend unreachable at " + m_address
                    + " — start Node backend (port 3000) and retrying in 15s";
        ++m_failures;
        scheduleRetry();
        co_return;
    }

    dropSocket();
    auto token = m_env->accessToken(std::exchange(m_refreshToken, false));
    const QString accessToken = (co_await std::move(token)).trimmed();
    if (!alive.lock() || !m_wanted)
        co_return;
    // The session may have changed while the token was fetched.
    identity = m_env->identity();
    if (!identity.wantsChannel())
        co_return;

    qCInfo(lcRealtime).noquote() << "OrderRealtimeService: connecting to " + m_address + " business=" + identity.businessId;
    auto auth = std::make_shared<jsonio::Object>();
    auto put = [&auth](std::string_view key, const QString& value) {
        if (!value.trimmed().isEmpty())
            (*auth)[key] = jsonio::toJsonString(value.trimmed());
    };
    put("token", accessToken);
    put("userId", identity.userId);
    put("role", identity.role);
    put("businessId", identity.businessId);
    SocketIoOptions options;
    options.origin = *origin;
    options.auth = std::move(auth);
    adopt(m_env->makeSocket(std::move(options)), identity);
}

void OrderRealtimeService::adopt(std::unique_ptr<RealtimeSocket> socket, const RealtimeIdentity& identity)
{
    m_socket = std::move(socket);
    m_key = identity.key();
    m_businessId = identity.businessId;
    m_userId = identity.userId;
    const quint64 generation = ++m_generation;
    m_socketSubscriptions.clear();
    m_socketSubscriptions += m_socket->connected.connect([this, generation] { onConnected(generation); });
    m_socketSubscriptions +=
        m_socket->disconnected.connect([this, generation](const QString& reason) { onDisconnected(generation, reason); });
    m_socketSubscriptions += m_socket->connectError.connect(
        [this, generation](const QString& message, const QString& code) { onConnectError(generation, message, code); });
    m_socketSubscriptions += m_socket->event.connect(
        [this, generation](const QString& name, const jsonio::Array& args) { onEvent(generation, name, args); });
    m_socket->open();
}

void OrderRealtimeService::dropSocket()
{
    if (!m_socket)
        return;
    ++m_generation; // whatever the old socket still raises is not ours any more
    m_socketSubscriptions.clear();
    const bool wasConnected = m_socket->isConnected();
    RealtimeSocket* old = m_socket.get();
    // Destroyed later: this may run inside one of the socket's own signals (a listener that
    // disconnects on an event), and the socket must outlive its emission.
    m_retired.push_back(std::move(m_socket));
    QMetaObject::invokeMethod(
        this, [this] { m_retired.clear(); }, Qt::QueuedConnection);
    old->close();
    m_key.clear();
    if (wasConnected)
        announceDisconnected(QStringLiteral("io client disconnect"));
}

void OrderRealtimeService::disconnect()
{
    m_wanted = false;
    m_retry.cancel();
    dropSocket();
    m_key.clear();
}

void OrderRealtimeService::endSession()
{
    disconnect();
    m_everConnected = false;
}

bool OrderRealtimeService::isConnected() const
{
    return m_socket && m_socket->isConnected();
}

void OrderRealtimeService::scheduleRetry()
{
    m_retry.cancel();
    if (!m_wanted)
        return;
    const fw::Millis step = retryStep(m_failures);
    const double spread = std::clamp(m_env->jitter(), 0.0, 1.0) * kJitterShare;
    const fw::Millis delay = step + fw::Millis(static_cast<qint64>(static_cast<double>(step.count()) * spread));
    std::weak_ptr<bool> alive = m_alive;
    m_retry = fw::Clock::instance().singleShot(delay, this, [this, alive] {
        if (alive.lock() && m_wanted)
            connect();
    });
}

void OrderRealtimeService::onConnected(quint64 generation)
{
    if (generation != m_generation)
        return;
    m_failures = 0;
    m_retry.cancel();
    qCInfo(lcRealtime) << "OrderRealtimeService: connected";
    const RealtimeIdentity identity = m_env->identity();
    jsonio::Object subscribe;
    subscribe["environment"] = jsonio::toJsonString(identity.environment);
    subscribe["role"] = jsonio::toJsonString(identity.role);
    subscribe["userId"] = jsonio::toJsonString(identity.userId);
    if (!m_businessId.isEmpty())
        subscribe["businessId"] = jsonio::toJsonString(m_businessId);
    m_socket->send(QStringLiteral("subscribe"), jsonio::Value(std::move(subscribe)), [](const jsonio::Array& answer) {
        // Only whether the room was granted: the answer may echo what was sent.
        const bool ok = !answer.empty() && answer.front().is_object()
            && jsonio::readExactlyTrue(jsonio::find(answer.front().get_object(), "ok"));
        qCInfo(lcRealtime) << "OrderRealtimeService: subscribe ack" << (ok ? "ok" : "refused");
    });
    announceConnected(std::exchange(m_everConnected, true));
}

void OrderRealtimeService::onDisconnected(quint64 generation, const QString& reason)
{
    if (generation != m_generation)
        return;
    qCInfo(lcRealtime).noquote() << "OrderRealtimeService: disconnected " + reason;
    m_key.clear();
    announceDisconnected(reason);
    scheduleRetry();
}

void OrderRealtimeService::onConnectError(quint64 generation, const QString& message, const QString& code)
{
    if (generation != m_generation)
        return;
    ++m_failures;
    if (m_failures <= 2 || m_failures % 10 == 0)
        qCWarning(lcRealtime).noquote() << QStringLiteral("OrderRealtimeService: connect error (#%1) to %2 — %3")
                                               .arg(m_failures)
                                               .arg(m_address, code.isEmpty() ? message : code);
    if (m_failures == 1)
        qCInfo(lcRealtime).noquote() << "[MORVESSA-SOCKET] tip: ensure backend is running at " + m_address
                + " (SOCKET_ENABLED=true). Random port in SocketException is the local client port.";
    // A refused token is refreshed before the next attempt rather than sent again.
    if (code.startsWith(QLatin1String("AUTH_")) || message.startsWith(QLatin1String("AUTH_")))
        m_refreshToken = true;
    m_key.clear();
    scheduleRetry();
}

void OrderRealtimeService::onEvent(quint64 generation, const QString& name, const jsonio::Array& args)
{
    if (generation != m_generation)
        return;
    const std::optional<RealtimeEvent> event = realtimeEventFromName(name);
    if (!event)
        return;
    try {
        receive(*event, args.empty() ? nullptr : &args.front(), m_businessId, m_userId);
    } catch (...) {
        // Decoding runs on data from the network; nothing it throws may end the program.
        qCWarning(lcRealtime).noquote() << "OrderRealtimeService: dropped" << name
                                        << "event:" << fw::describeError(std::current_exception());
    }
}
