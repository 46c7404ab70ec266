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

// The body limit of clients that may carry a whole catalogue (typed calls, the gateway).
inline constexpr qint64 kCatalogueBodyLimit = 64LL * 1024 * 1024;
// The body limit of the small JSON client, whose calls answer one record or a short list: a reply
// is held whole in memory before it is read, so one without a bound could take all of it.
inline constexpr qint64 kJsonBodyLimit = 8LL * 1024 * 1024;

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

// The longest a typed call, the token refresh among them, may take in all.
inline constexpr std::chrono::seconds kTypedClientDeadline{120};

class V1AuthRefreshClient {
public:
    static V1AuthRefreshClient& instance();
    std::shared_ptr<HttpClient> dio();
    void reset();

private:
    std::shared_ptr<HttpClient> m_client;
};

// The clients of whole addresses that read every status as a reply, each with the one
// credentials step (the token only to the API root; the gateway adds the business header).
enum class DirectClient {
    Documents, // document and query requests of the collection API
    Gateway,   // the collection-style gateway of the older request form
    Json,      // the small JSON client of the versioned API
};
std::shared_ptr<HttpClient> directClient(DirectClient which);

struct ClientRequestHeaders {
    // "x-client-platform" ("web" on large screens, else "mobile") and "x-app-version" when known.
    static QList<std::pair<QByteArray, QByteArray>> forLogin();
};

struct BusinessScope {
    static boost::json::object query(const QString& businessId);
    static boost::json::object body(const QString& businessId);
};

} // namespace remote
