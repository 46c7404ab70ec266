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
    std::vector<std::unique_ptr<Interceptor>> chain;
    chain.push_back(std::make_unique<PathNormalizerInterceptor>());
    chain.push_back(std::make_unique<V1LoggingInterceptor>());
    chain.push_back(std::make_unique<AuthInterceptor>());
    chain.push_back(std::make_unique<TokenRefreshInterceptor>());
    chain.push_back(std::make_unique<BusinessDayErrorInterceptor>());
    return HttpClient::create(UrlContants::V1_DIO_BASE_URL(), std::move(chain));
}
std::shared_ptr<HttpClient> buildRefresh()
{
    std::vector<std::unique_ptr<Interceptor>> chain;
    chain.push_back(std::make_unique<PathNormalizerInterceptor>());
    chain.push_back(std::make_unique<V1LoggingInterceptor>());
    return HttpClient::create(UrlContants::V1_DIO_BASE_URL(), std::move(chain));
}
} // namespace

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
