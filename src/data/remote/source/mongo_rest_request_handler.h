// The collection-style gateway: serves the older request form (RequestAttr) by routing it onto
// the back end's collection interface, answering every request with a ServerResponse.
#pragma once

#include "data/remote/base_client/request_attr.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

// The customer handler the gateway consults first; null means "not mine".
class CustomerRequestHandler {
public:
    virtual ~CustomerRequestHandler() = default;
    virtual QCoro::Task<std::optional<ServerResponse>> handle(const RequestAttr& request) = 0;
};

enum class RouteAction {
    List,
    Get,
    GetOrList,
    Add,
    BulkAdd,
    Update,
    Delete,
    Batch,
    ConfigRead,
    ConfigWrite,
    OrderListSender,
    OrderListReceiver,
    OrderUpdate,
    LocalRead,
    LocalWrite
};

struct RouteRow {
    int seq;
    const char* name;
    RouteAction action;
    const char* collection;
    const char* responseKey;
    std::vector<const char*> idKeys;
    const char* fixedReply; // JSON text of a local row's reply
};

struct DocPrefixRow {
    const char* routeConstant;
    const char* collection;
    const char* responseKey;
    std::vector<const char*> idKeys;
    bool wrapGetList;
    bool getAllOnEmptyIdGet;
};

// What the router picked for a request, before anything is sent.
struct ResolvedRoute {
    enum class Kind { DocPrefix, Row, NotFound } kind = Kind::NotFound;
    const DocPrefixRow* docRow = nullptr;
    const RouteRow* row = nullptr;
    QString baseUrl;
    QString trailingId;
};

class MongoRestRequestHandler {
public:
    explicit MongoRestRequestHandler(std::shared_ptr<CustomerRequestHandler> customers = nullptr);
    QCoro::Task<ServerResponse> handle(RequestAttr request);

    static ResolvedRoute resolve(const RequestAttr& request);
    static QString extractIdWithFallback(const RequestAttr& request, const std::vector<const char*>& idKeys,
                                         const QString& fallback);

private:
    QCoro::Task<ServerResponse> route(RequestAttr request);
    std::shared_ptr<CustomerRequestHandler> m_customers;
};

struct MongoBatchUtils {
    static boost::json::array normalizeOperations(const boost::json::array& ops);
    static boost::json::object normalizeOperation(const boost::json::object& op);
    static QString resolveCollectionPath(const boost::json::object& op);
};

namespace mongo {
// Text-keyed deep copies and the date-time conversion of request bodies.
boost::json::value sanitize(const boost::json::value& v);
} // namespace mongo
