#include "app/core/realtime/program_realtime_environment.h"

#include "app/core/realtime/realtime_session_link.h"

#include "app/core/config/connectivity_flag.h"
#include "app/core/session/business_context.h"
#include "app/core/session/session.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/storage/app_shared_preferences.h"
#include "app/core/services/order_realtime_port.h"
#include "app/core/utils/app_settings.h"
#include "data/remote/api_root_policy.h"
#include "framework/registry.h"

#include "data/remote/v1/core/http_client.h"

#include <QtCore/QRandomGenerator>

namespace {
const QString kProductionEnvironment = QStringLiteral("morvessa_production");
}

ProgramRealtimeEnvironment::ProgramRealtimeEnvironment() = default;

ProgramRealtimeEnvironment::~ProgramRealtimeEnvironment()
{
    // Closing ends the check's request at once, and its waiter sees the service gone.
    if (auto health = m_health.lock())
        health->close();
}

bool ProgramRealtimeEnvironment::isOnline()
{
    return isConnectionAvailable().value();
}

RealtimeIdentity ProgramRealtimeEnvironment::identity()
{
    const User user = Session::getLoggedInUser();
    RealtimeIdentity who;
    // Read as stored, never through the default-profile reader: that one rewrites the default
    // business when the kind and the business disagree, which they do for a moment in the middle
    // of a profile switch, and this is read at every switch.
    const QString kind = AppSharedPreferences::getString(SharedPrefQuery::kDefault);
    const std::optional<Business> business = SharedPrefQuery::readDefaultBusiness();
    const QString defaultBusinessId = business ? business->id.trimmed() : QString();
    who.profileKind = !kind.isEmpty() && kind != SharedPrefQuery::kUser && !defaultBusinessId.isEmpty()
        ? SharedPrefQuery::kBusiness
        : SharedPrefQuery::kUser;
    who.role = user.role.trimmed();
    who.userId = user.id.trimmed();
    who.businessId = defaultBusinessId;
    if (who.businessId.isEmpty() && who.role == QLatin1String("DELIVERY_PERSON"))
        who.businessId = user.homeBusinessId().trimmed();
    who.environment = AppSettings::envType.isEmpty() ? kProductionEnvironment : AppSettings::envType;
    return who;
}

QString ProgramRealtimeEnvironment::socketBaseUrl()
{
    return AppSettings::resolveSocketBaseUrl();
}

bool ProgramRealtimeEnvironment::isProduction()
{
    // A program bound to a back end on this machine (the local development back end) is not
    // production whatever its environment map says: its token never leaves the machine.
    if (remote::isLoopbackHost(QUrl(AppSettings::restRoot()).host()))
        return false;
    return AppSettings::envType.isEmpty() || AppSettings::envType == kProductionEnvironment;
}

std::shared_ptr<remote::HttpClient> ProgramRealtimeEnvironment::makeHealthClient()
{
    remote::HttpClient::Options options;
    options.everyStatusIsAReply = true;
    options.cookies = false;
    options.limits.idle = std::chrono::seconds(3);
    options.limits.deadline = std::chrono::seconds(3);
    options.limits.maxBodyBytes = 64 * 1024;
    return remote::HttpClient::create(QString(), {}, options);
}

QCoro::Task<bool> ProgramRealtimeEnvironment::checkHealth(std::shared_ptr<remote::HttpClient> client, QUrl origin)
{
    QString path = origin.path();
    while (path.endsWith(u'/'))
        path.chop(1);
    origin.setPath(path + QStringLiteral("/api/health"));
    remote::HttpRequest request;
    request.path = origin.toString(QUrl::FullyEncoded);
    auto sending = client->send(std::move(request));
    const remote::HttpOutcome outcome = co_await std::move(sending);
    co_return outcome.response && outcome.response->status == 200;
}

QCoro::Task<bool> ProgramRealtimeEnvironment::isBackendReachable(QUrl origin)
{
    auto client = makeHealthClient();
    m_health = client;
    auto check = checkHealth(std::move(client), std::move(origin));
    const bool reachable = co_await std::move(check);
    co_return reachable;
}

QCoro::Task<QString> ProgramRealtimeEnvironment::accessToken(bool refresh)
{
    V1AuthTokenService& tokens = V1AuthTokenService::instance();
    if (AppSettings::apiAuthEnabled && (refresh || tokens.isAccessTokenExpired())) {
        // A failed refresh does not sign the user out: the channel is not worth a session.
        auto refreshing = tokens.refreshTokens(false);
        co_await std::move(refreshing);
    }
    co_return tokens.accessToken().trimmed();
}

std::unique_ptr<RealtimeSocket> ProgramRealtimeEnvironment::makeSocket(SocketIoOptions options)
{
    // Made at the first socket, on the thread the channel runs on.
    if (!m_polling)
        m_polling = SocketIoClient::makePollingClient(options.maxPacketBytes);
    return std::make_unique<SocketIoClient>(std::move(options), m_polling);
}

double ProgramRealtimeEnvironment::jitter()
{
    return QRandomGenerator::global()->generateDouble();
}

namespace {

// What a screen asks for when it opens for a business user or a rider: the channel, connected
// once for the session (the service itself decides whom it connects for).
class ChannelListener final : public OrderRealtimeListenerPort {
public:
    void addListener() override
    {
        if (auto channel = fw::Registry::instance().find<RealtimeEventSource>())
            channel->connect();
    }
};

} // namespace

void provideOrderRealtimeService()
{
    auto& registry = fw::Registry::instance();
    registry.provide<RealtimeEventSource>(
        [] { return std::make_shared<OrderRealtimeService>(std::make_shared<ProgramRealtimeEnvironment>()); },
        {.permanent = true});
    registry.provide<OrderRealtimeListenerPort>([] { return std::make_shared<ChannelListener>(); }, {.permanent = true});
    // The channel follows the session from here on, whichever screen is open; its status events
    // reach their handlers.
    registry.provide<RealtimeSessionLink>([] { return std::make_shared<RealtimeSessionLink>(); }, {.permanent = true});
    if (auto channel = registry.find<RealtimeEventSource>())
        registry.provide<StatusEventRouting>([channel] { return std::make_shared<StatusEventRouting>(*channel); },
                                             {.permanent = true});
}
