// The back end's "users" area and its sign-in endpoints under "users/auth/": sign-in with a PIN
// or a password, the session bootstrap of a remembered sign-in, registration, the phone check,
// user lists and the older calls that answer with a text-keyed map ("Users", "Businesses").
//
// Secrets: the tokens of a sign-in reply go to the token service and are taken out of the user
// map before it is read; a "pinCode" a reply carries is never kept in a returned user. The
// request bodies of these calls are never logged.
#pragma once

#include "app/models/business.h"
#include "app/models/business_day.h"
#include "app/models/user.h"
#include "data/remote/v1/core/api_result.h"
#include "data/remote/v1/core/cancel_token.h"

#include <QtCore/QMap>
#include <QtCore/QString>

#include <boost/json/fwd.hpp>
#include <boost/json/object.hpp>

#include <vector>

#include <qcoro/qcorotask.h>

struct AuthTokens;

struct UsersLoginResult {
    User user = User::empty();
    std::vector<Business> businesses;
    QMap<QString, BusinessDayStatusSnapshot> activeBusinessDays;
};

struct UsersPhoneCheckResult {
    std::vector<User> users;
    std::vector<Business> businesses;
};

struct UsersPayload {
    // A sign-in or bootstrap reply: the user (without "Businesses", "activeBusinessDays",
    // "tokens" and the PIN), its businesses and their business-day states. Data that is not an
    // object gives the empty result; a user or business that does not read fails with `problem`.
    static std::optional<UsersLoginResult> decodeLoginWithPin(const boost::json::value& data, QString* problem = nullptr);
    // The tokens of a reply's "tokens" object, when it holds a non-blank access token.
    static std::optional<AuthTokens> tokensIn(const boost::json::value& data);
    // Each object element of an array through the business reader; any other value gives none.
    // A business that does not read fails the list with `problem`.
    static std::optional<std::vector<Business>> decodeBusinessesList(const boost::json::value& value,
                                                                     QString* problem = nullptr);
    // A user object without its PIN; a non-object gives the empty user.
    static std::optional<User> decodeUser(const boost::json::value& data, QString* problem = nullptr);
    // The registration body: the fields a person enters ("name", "email", "phoneNo", "address"),
    // trimmed, each only when set. Role, status, access and the PIN are never sent.
    static boost::json::object forRegister(const User& user);
    static std::optional<UsersPhoneCheckResult> decodePhoneCheck(const boost::json::value& data, QString* problem = nullptr);
    // The object elements of the data's "Users" array (a user that does not read fails it).
    static std::optional<std::vector<User>> decodeUsersListKey(const boost::json::value& data, QString* problem = nullptr);
    // The object elements of a data array (a user that does not read fails it).
    static std::optional<std::vector<User>> decodeUserArray(const boost::json::value& data, QString* problem = nullptr);
};

class UsersApi {
public:
    // The all-pages walk's limits.
    static constexpr int kWalkPageSize = 100;
    static constexpr int kWalkMaxPages = 100;

    static QCoro::Task<remote::ApiResult<UsersLoginResult>> loginWithPin(QString loginId, QString pin);
    static QCoro::Task<remote::ApiResult<UsersLoginResult>> loginWithPassword(QString loginId, QString password);
    // Proof of the session: the held refresh token in the body, never a bearer; without a
    // refresh token it fails with "AUTH_SESSION_PROOF_REQUIRED", unsent.
    static QCoro::Task<remote::ApiResult<UsersLoginResult>> sessionBootstrap(QString userId);
    static QCoro::Task<remote::ApiResult<User>> registerUser(User user);
    static QCoro::Task<remote::ApiResult<UsersPhoneCheckResult>> checkPhoneAndBusinesses(QString phoneNumber, bool showLoading);
    static QCoro::Task<remote::ApiResult<std::vector<Business>>> myBusinesses();
    // PUT "users/<id>" with the fields; the user the reply holds, without its PIN.
    static QCoro::Task<remote::ApiResult<User>> update(boost::json::object body, QString id, bool showLoading);
    static QCoro::Task<remote::ApiResult<remote::PaginatedList<User>>>
    list(remote::CancelToken cancel, boost::json::object extraFilters, int limit, int page, QString search);
    static QCoro::Task<remote::ApiResult<std::vector<User>>> listOrgUsersByOrga(QString orgaCode);
    // Every page of "users" for the query, 100 a page and at most 100 pages; a failed page fails
    // the whole walk.
    static QCoro::Task<remote::ApiResult<std::vector<User>>> listUsersAllPages(boost::json::object query);

    // The older map form: the users under "Users" (and "Businesses" for the phone check).
    using MapResult = remote::ApiResult<boost::json::object>;
    static QCoro::Task<MapResult> getUserById(QString id);
    static QCoro::Task<MapResult> getUserPhoneById(QString id);
    static QCoro::Task<MapResult> getUsersAndBusinessesByPhone(QString phoneNumber, bool showLoading);
    // A business's users, newest first; its active users of one role. Blank input answers an
    // empty list unsent.
    static QCoro::Task<MapResult> getUsersByBusinessId(QString businessId);
    static QCoro::Task<MapResult> getUsersByBusinessAndRole(QString businessId, QString role);
    static QCoro::Task<MapResult> addUser(boost::json::object user);
    static QCoro::Task<MapResult> updateUser(boost::json::object body, QString id, bool showLoading = true);
    static QCoro::Task<MapResult> deleteUser(QString id);
};
