#include "data/remote/v1/core/v1_dio_client.h"

#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/remote_env.h"
#include "data/remote/v1/core/interceptors/interceptors.h"

#include <boost/json.hpp>

namespace remote {

V1DioClient& V1DioClient::instance()
{
    static V1DioClient c;
    return c;
}

namespace {
std::shared_ptr<HttpClient> buildMain()
{
    // Refresh runs before the credentials step, so a request whose token expired before sending
    // leaves with the refreshed token.
    std::vector<std::unique_ptr<Interceptor>> chain;
    chain.push_back(std::make_unique<PathNormalizerInterceptor>());
    chain.push_back(std::make_unique<V1LoggingInterceptor>());
    chain.push_back(std::make_unique<TokenRefreshInterceptor>());
    chain.push_back(std::make_unique<CredentialsInterceptor>(true));
    chain.push_back(std::make_unique<BusinessDayErrorInterceptor>());
    HttpClient::Options options;
    options.limits = ClientLimits{std::chrono::seconds(30), std::chrono::seconds(120), kCatalogueBodyLimit};
    return HttpClient::create(UrlContants::V1_DIO_BASE_URL(), std::move(chain), options);
}
std::shared_ptr<HttpClient> buildRefresh()
{
    // A slow reply is waited for: a refresh given up on may still rotate the token at the back
    // end, and the token is never sent twice, so giving up early costs the session. Requests
    // wait on it meanwhile.
    std::vector<std::unique_ptr<Interceptor>> chain;
    chain.push_back(std::make_unique<PathNormalizerInterceptor>());
    chain.push_back(std::make_unique<V1LoggingInterceptor>());
    chain.push_back(std::make_unique<RefreshCallMarker>());
    HttpClient::Options options;
    options.limits = ClientLimits{kRefreshIdleLimit, kRefreshDeadline, 64 * 1024};
    return HttpClient::create(UrlContants::V1_DIO_BASE_URL(), std::move(chain), options);
}
std::shared_ptr<HttpClient> buildDirect(DirectClient which)
{
    // A token that expired before sending is refreshed first, as on the main client; a 401 is a
    // reply here, left to the caller.
    std::vector<std::unique_ptr<Interceptor>> chain;
    chain.push_back(std::make_unique<V1LoggingInterceptor>());
    chain.push_back(std::make_unique<TokenRefreshInterceptor>());
    chain.push_back(std::make_unique<CredentialsInterceptor>(which == DirectClient::Gateway));
    HttpClient::Options options;
    options.everyStatusIsAReply = true;
    switch (which) {
    case DirectClient::Documents:
        // At most 45 seconds for the whole reply.
        options.limits = ClientLimits{std::chrono::seconds(45), std::chrono::seconds(45), 16LL * 1024 * 1024};
        break;
    case DirectClient::Gateway:
        // At most 30 seconds for the whole reply.
        options.limits = ClientLimits{std::chrono::seconds(30), std::chrono::seconds(30), kCatalogueBodyLimit};
        break;
    case DirectClient::Json:
        // At most 30 seconds for the whole reply.
        options.limits = ClientLimits{std::chrono::seconds(30), std::chrono::seconds(30), 8LL * 1024 * 1024};
        break;
    }
    return HttpClient::create(QString(), std::move(chain), options);
}
} // namespace

std::shared_ptr<HttpClient> directClient(DirectClient which)
{
    // Kept to the end of the process (never destroyed after the application object).
    static auto* clients = new std::shared_ptr<HttpClient>[3];
    auto& c = clients[int(which)];
    if (!c)
        c = buildDirect(which);
    return c;
}

std::shared_ptr<HttpClient> V1DioClient::dio()
{
    if (!m_client)
        m_client = buildMain();
    return m_client;
}

void V1DioClient::reset()
{
    if (m_client)
        m_client->close();
    V1AuthRefreshClient::instance().reset();
    TokenRefreshInterceptor::resetShared();
    m_client = buildMain();
}

V1AuthRefreshClient& V1AuthRefreshClient::instance()
{
    static V1AuthRefreshClient c;
    return c;
}

std::shared_ptr<HttpClient> V1AuthRefreshClient::dio()
{
    if (!m_client)
        m_client = buildRefresh();
    return m_client;
}

void V1AuthRefreshClient::reset()
{
    if (m_client)
        m_client->close();
    m_client.reset();
}

QList<std::pair<QByteArray, QByteArray>> ClientRequestHeaders::forLogin()
{
    QList<std::pair<QByteArray, QByteArray>> h;
    h.append(std::pair<QByteArray, QByteArray>("x-client-platform", switches().isLargeScreen ? "web" : "mobile"));
    if (!switches().appVersion.trimmed().isEmpty())
        h.append(std::pair<QByteArray, QByteArray>("x-app-version", switches().appVersion.trimmed().toUtf8()));
    return h;
}

boost::json::object BusinessScope::query(const QString& businessId)
{
    const auto id = businessId.trimmed().toStdString();
    return boost::json::object{{"businessId", id}};
}

boost::json::object BusinessScope::body(const QString& businessId)
{
    const auto id = businessId.trimmed().toStdString();
    return boost::json::object{{"businessId", id}, {"homeBusinessId", id}};
}

} // namespace remote
