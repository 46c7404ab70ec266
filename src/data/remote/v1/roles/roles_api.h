// The back end's "roles" area: the staff accounts of a business (each a User with one staff
// role): listing, reading, creating, updating, resetting a password or PIN and deleting.
#pragma once

#include "app/models/user.h"
#include "data/remote/v1/core/api_result.h"
#include "data/remote/v1/core/cancel_token.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <boost/json/object.hpp>

#include <qcoro/qcorotask.h>

struct RolesPayload {
    // Every member in order, texts trimmed and sent even when blank; the PIN is sent; the
    // password only when not blank.
    static boost::json::object forCreate(const User& user, const QString& businessId, const QString& password);
    // Each text trimmed and only when not blank, the documents only when there are some (the
    // server clears the optional ones an update leaves out); never the PIN or a password.
    static boost::json::object forUpdate(const User& user, const QString& businessId);
    static boost::json::object forResetCredentials(const QString& businessId, const QString& password, const QString& pin);
    // A user object or its "role" member, without its PIN.
    static std::optional<User> decode(const boost::json::value& data, QString* problem = nullptr);
};

class RolesApi {
public:
    static constexpr int kWalkPageSize = 100;
    static constexpr int kWalkMaxPages = 50;
    static constexpr int kWalkMaxRecords = 5000;

    static QCoro::Task<remote::ApiResult<remote::PaginatedList<User>>>
    list(QString businessId, remote::CancelToken cancel, boost::json::object extraFilters, int limit, int page, bool showLoading);
    // With `showLoading` the loader shows during the first page only.
    static QCoro::Task<remote::ApiResult<QList<User>>>
    listAll(QString businessId, bool showLoading, remote::CancelToken cancel = {}, boost::json::object extraFilters = {});
    static QCoro::Task<remote::ApiResult<User>> getById(QString id);
    static QCoro::Task<remote::ApiResult<User>> create(User user, QString businessId, QString password = QString());
    static QCoro::Task<remote::ApiResult<User>> update(QString id, User user, QString businessId);
    static QCoro::Task<remote::ApiResult<User>> resetCredentials(QString id, QString businessId, QString password, QString pin);
    // DELETE "roles/<id>"; true whatever the reply holds.
    static QCoro::Task<remote::ApiResult<bool>> remove(QString id, bool showLoading);
};
