// The customer requests of the collection-style path, served by the versioned back end's
// "/customers" resource and answered in the older response form, in which customer lists stand
// under "Customers". Requests for any other route, and customer routes with a method it does not
// serve, are left to the collection-style gateway (no response).
#pragma once

#include "data/remote/base_client/request_attr.h"
#include "data/remote/source/mongo_rest_request_handler.h"

#include <QtCore/QString>

#include <optional>

#include <qcoro/qcorotask.h>

class CustomerV1Handler final : public CustomerRequestHandler {
public:
    static inline const QString kPartialFailure = QStringLiteral("PARTIAL_FAILURE");
    static inline const QString kPhoneDuplicate = QStringLiteral("CUSTOMER_PHONE_DUPLICATE");

    QCoro::Task<std::optional<ServerResponse>> handle(const RequestAttr& request) override;

    // The route name and the trailing part of a request's address.
    struct Route {
        QString name;
        QString rest;
    };
    static Route splitAddress(const QString& url);
    static bool isCustomerRoute(const QString& route);
    // The customer id a request names: "id", then "customerId", in the query or path parameters,
    // then in the body; failing those, `rest`.
    static QString extractId(const RequestAttr& request, const QString& rest);
    // The bodies sent on create and on update: the customer's own fields only.
    static boost::json::object stripForCreate(const boost::json::value& body);
    static boost::json::object stripForUpdate(const boost::json::value& body);

private:
    static QCoro::Task<std::optional<ServerResponse>> dispatch(RequestAttr request, Route route);
    static QCoro::Task<ServerResponse> read(QString id);
    static QCoro::Task<ServerResponse> create(boost::json::value body);
    static QCoro::Task<ServerResponse> update(QString id, boost::json::value body);
    static QCoro::Task<ServerResponse> remove(QString id);
    static QCoro::Task<ServerResponse> list(boost::json::object query);
    static QCoro::Task<ServerResponse> listAllPages(boost::json::object query);
    static QCoro::Task<ServerResponse> searchByPhones(boost::json::value body, boost::json::object query);
    static QCoro::Task<ServerResponse> bulkCreate(boost::json::value body);
};
