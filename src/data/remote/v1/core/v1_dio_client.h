// The long-lived typed clients: the main client with the full interceptor chain, and the
// refresh client that carries only the token refresh call (path normaliser and logging only,
// so a refresh never re-enters the refresh logic). Also the login headers and the business
// scope maps that area classes merge into queries and bodies.
#pragma once

#include "data/remote/v1/core/http_client.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <utility>

namespace boost::json {
class object;
}

namespace remote {

class V1DioClient {
public:
    static V1DioClient& instance();
    std::shared_ptr<HttpClient> dio();
    // Closes the current main client (errors ignored), resets the refresh client and builds a
    // new main client on the current base address.
    void reset();

private:
    std::shared_ptr<HttpClient> m_client;
};

class V1AuthRefreshClient {
public:
    static V1AuthRefreshClient& instance();
    std::shared_ptr<HttpClient> dio();
    void reset();

private:
    std::shared_ptr<HttpClient> m_client;
};

struct ClientRequestHeaders {
    // "x-client-platform" ("web" on large screens, else "mobile") and "x-app-version" when known.
    static QList<std::pair<QByteArray, QByteArray>> forLogin();
};

struct BusinessScope {
    static boost::json::object query(const QString& businessId);
    static boost::json::object body(const QString& businessId);
};

} // namespace remote
