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
HttpClient::Options typedClientOptions()
{
    // 30 s without progress; the whole reply within 120 s and 64 MB, so a server can neither
    // hold a request open for ever nor fill the memory.
    HttpClient::Options options;
    options.limits = ClientLimits{std::chrono::seconds(30), kTypedClientDeadline, kCatalogueBodyLimit};
    options.jsonContentType = true;
    return options;
}
std::shared_ptr<HttpClient> buildMain()
{
    std::vector<std::unique_ptr<Interceptor>> chain;
    chain.push_back(std::make_unique<PathNormalizerInterceptor>());
    chain.push_back(std::make_unique<V1LoggingInterceptor>());
    chain.push_back(std::make_unique<CredentialsInterceptor>(true));
    chain.push_back(std::make_unique<TokenRefreshInterceptor>());
    chain.push_back(std::make_unique<BusinessDayErrorInterceptor>());
    return HttpClient::create(UrlContants::V1_DIO_BASE_URL(), std::move(chain), typedClientOptions());
}
std::shared_ptr<HttpClient> buildRefresh()
{
    // The main client's settings, and only the first two steps, so a refresh never re-enters
    // the refresh logic.
    std::vector<std::unique_ptr<Interceptor>> chain;
    chain.push_back(std::make_unique<PathNormalizerInterceptor>());
    chain.push_back(std::make_unique<V1LoggingInterceptor>());
    return HttpClient::create(UrlContants::V1_DIO_BASE_URL(), std::move(chain), typedClientOptions());
}
std::shared_ptr<HttpClient> buildDirect(DirectClient which)
{
    // A 401 is a reply here, left to the caller. The document and gateway clients refresh a token
    // that expired before sending, as the main client does; the small JSON client sends the held
    // token as it is.
    std::vector<std::unique_ptr<Interceptor>> chain;
    chain.push_back(std::make_unique<V1LoggingInterceptor>());
    if (which != DirectClient::Json)
        chain.push_back(std::make_unique<TokenRefreshInterceptor>());
    chain.push_back(std::make_unique<CredentialsInterceptor>(which == DirectClient::Gateway));
    HttpClient::Options options;
    options.everyStatusIsAReply = true;
    options.jsonContentType = true;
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
        options.limits = ClientLimits{std::chrono::seconds(30), std::chrono::seconds(30), kJsonBodyLimit};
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
