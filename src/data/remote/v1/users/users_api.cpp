/*
 * Signs users in, and registers, looks up, lists, edits and deletes them over the v1 HTTP
 * interface. A typed method fills an ApiOperation (path, body or query, guard, decoder) and hands
 * it to V1ApiInvoker; its decoder reads the JSON, mostly through UsersPayload, where an empty
 * optional means an unreadable reply. Calls that sign in go through runSigningIn, which also
 * passes the reply's PIN to the session and stores its tokens before the caller resumes. The
 * map-returning methods run a typed call or operation through mapReply and give back plain JSON
 * maps. readUser clears the PIN from each user it reads.
 */
#include "data/remote/record_defaults.h"
#include "data/remote/v1/users/users_api.h"

#include "app/base/json/json_read.h"
#include "data/remote/session_ports.h"
#include "data/remote/v1/auth/auth_api.h"
#include "data/remote/v1/users/user_paths.h"
#include "data/remote/v1/core/area_frame.h"
#include "data/remote/v1/core/v1_api_invoker.h"
#include "data/remote/v1/core/v1_dio_client.h"

#include <boost/json.hpp>

using namespace remote;

namespace users_area {

// Both texts are read as Latin-1, so they must stay within it. The first is the technical text,
// the second is the one worded for the user.
ApiError validation(const char* technical, const char* userMessage)
{
    return ApiError::local(QStringLiteral("VALIDATION_ERROR"), QString::fromLatin1(technical), QString::fromLatin1(userMessage));
}

boost::json::string userJsonText(const QString& s)
{
    return jsonio::toJsonString(s);
}

// A user read from a reply map, with its PIN dropped: the PIN is never kept in the clear.
std::optional<User> readUser(const boost::json::object& map, QString* problem)
{
    jsonio::ReadStatus status;
    User user = User::fromMap(map, status);
    if (!status.ok()) {
        // `problem` may be null, so a caller that only needs to know that the read failed can
        // leave it out.
        if (problem)
            *problem = status.message();
        return std::nullopt;
    }
    user.pinCode.clear();
    return user;
}

// A PIN a reply's user map carries goes to the session's PIN sink (which keeps only a hash of
// it) before the map is read; the returned user never holds it.
void handOverPin(const boost::json::value& data, bool signIn)
{
    const auto* map = data.if_object();
    if (!map)
        return;
    const auto* pin = map->if_contains("pinCode");
    const auto* id = map->if_contains("id");
    // Both keys must hold strings: with a numeric id or a missing PIN nothing is handed over. The
    // id is trimmed for the sink, but the PIN goes on as received.
    if (!pin || !pin->is_string() || !id || !id->is_string())
        return;
    session_ports::pinReceived(jsonio::toQString(id->get_string()).trimmed(), jsonio::toQString(pin->get_string()), signIn);
}

// Every object element of `list` as a user; one that does not read fails the whole list.
std::optional<std::vector<User>> readUsers(const boost::json::array& list, QString* problem)
{
    std::vector<User> out;
    for (const auto& item : list) {
        // Elements that are not objects are skipped, so [{...}, 5, {...}] gives two users, while
        // one object that does not read gives nullopt and drops the users read before it. PINs
        // found in a list are cleared by readUser and not handed to the session.
        if (!item.is_object())
            continue;
        auto user = readUser(item.get_object(), problem);
        if (!user)
            return std::nullopt;
        out.push_back(std::move(*user));
    }
    return out;
}

// The sign-in calls are anonymous and carry the client's platform and version.
void signInOptions(ApiOperation<UsersLoginResult>& op)
{
    op.method = "POST";
    op.extra.anonymous = true;
    // Registration does not pass through here: registerUser sets the anonymous flag itself and
    // adds none of these headers.
    for (const auto& header : ClientRequestHeaders::forLogin())
        op.headers.append(header);
}

// Runs a call whose reply signs the user in (a sign-in, a registration): the reply is read by
// `read`, its PIN handed over, and its tokens reach the token service before the caller sees the
// result; a refused call or an unreadable reply stores nothing.
template <typename T>
QCoro::Task<ApiResult<T>> runSigningIn(ApiOperation<T> op, std::optional<T> (*read)(const boost::json::value&, QString*))
{
    // Shared by this coroutine and the decoder, which is moved away with the operation: the
    // decoder fills it while the call runs and the coroutine reads it afterwards. The tokens
    // travel beside the result, so T needs no place for them.
    auto tokens = std::make_shared<std::optional<AuthTokens>>();
    // This replaces any decoder the operation came with. For registerUser the one set by userWrite
    // therefore does not run, and the PIN is reported with signIn true instead of false.
    op.decode = [tokens, read](const boost::json::value& data, const boost::json::value&) {
        QString problem;
        auto result = read(data, &problem);
        if (!result)
            return Decoded<T>::fail(problem);
        // Reached only when `read` succeeded, so an unreadable reply neither reports a PIN nor
        // leaves tokens to store. Both steps look at the raw `data`, because readUser has already
        // cleared the PIN from the result.
        handOverPin(data, true);
        *tokens = UsersPayload::tokensIn(data);
        return Decoded<T>::ok(std::move(*result));
    };
    auto task = V1ApiInvoker::run<T>(std::move(op));
    ApiResult<T> result = co_await std::move(task);
    // A successful reply without usable tokens is still a success; only the store step is skipped.
    // Waiting for the store to finish keeps a caller that sends its next request at once from
    // getting ahead of the new tokens.
    if (result.isSuccess() && tokens->has_value()) {
        auto store = AuthApi::storeSignInTokens(**tokens);
        co_await std::move(store);
    }
    co_return result;
}

QCoro::Task<ApiResult<UsersLoginResult>> runSignIn(ApiOperation<UsersLoginResult> op)
{
    return runSigningIn<UsersLoginResult>(std::move(op), &UsersPayload::decodeLoginWithPin);
}

// A sign-in with the login id and one secret, sent under `secretKey`; a pair the form refuses is
// the operation's guard with its own words, and nothing is sent.
struct SecretSignIn {
    const char* name;
    const char* path;
    const char* secretKey;
    const char* technical;
    const char* userMessage;
};
constexpr SecretSignIn kPinSignIn{"users.login_with_pin", "users/auth/login-with-pin", "pinCode", "login id or pin invalid",
                                  "Please enter your user ID and a 6-digit PIN."};
constexpr SecretSignIn kPasswordSignIn{"users.login_with_password", "users/auth/login-with-password", "password",
                                       "login id or password invalid", "Please enter your user ID and password."};

// This is a plain function and not a coroutine: the references are used up in building the
// operation before it returns, so they need not outlive the call. Callers pass trimmed values, and
// their verdict on them in `accepted`.
QCoro::Task<ApiResult<UsersLoginResult>> signInWith(const SecretSignIn& row, const QString& loginId, const QString& secret,
                                                    bool accepted)
{
    ApiOperation<UsersLoginResult> op;
    op.name = QString::fromLatin1(row.name);
    op.path = QString::fromLatin1(row.path);
    signInOptions(op);
    if (!accepted)
        op.guard = validation(row.technical, row.userMessage);
    op.body =
        V1ApiInvoker::encode(boost::json::object{{"loginId", userJsonText(loginId)}, {row.secretKey, userJsonText(secret)}});
    return runSignIn(std::move(op));
}

// Turns the optional-and-problem form of UsersPayload into the Decoded form an operation needs.
// Data that is not an array counts as an empty list, not as a failure.
Decoded<std::vector<User>> decodeUserArrayReply(const boost::json::value& data, const boost::json::value&)
{
    QString problem;
    auto users = UsersPayload::decodeUserArray(data, &problem);
    if (!users)
        return Decoded<std::vector<User>>::fail(problem);
    return Decoded<std::vector<User>>::ok(std::move(*users));
}

boost::json::array userMaps(const std::vector<User>& users)
{
    boost::json::array out;
    for (const User& u : users)
        out.push_back(u.toMap());
    return out;
}

// The message is fixed, so the back end's own message is not carried into the map form.
UsersApi::MapResult okResponse(boost::json::object data)
{
    return UsersApi::MapResult::success(std::move(data), QStringLiteral("success"));
}

// The older map form of a call's reply: its failure as it came, else its data shaped by `shape`.
template <typename T, typename Shape>
QCoro::Task<UsersApi::MapResult> mapReply(QCoro::Task<ApiResult<T>> call, Shape shape)
{
    // `call` and `shape` are held by value in the coroutine, so they stay alive while it is
    // suspended even though the calling methods pass temporaries. `shape` runs only on success and
    // need not deal with a missing value.
    const ApiResult<T> result = co_await std::move(call);
    if (result.isFailure())
        co_return UsersApi::MapResult::failure(*result.error());
    co_return okResponse(shape(*result.data()));
}

// The map methods return this before they build an operation, so a blank id makes no request. The
// technical and the user text are the same words here, unlike in the guards of the typed calls.
UsersApi::MapResult userIdRequired()
{
    const QString text = QStringLiteral("user id required");
    return UsersApi::MapResult::failure(ApiError(QStringLiteral("VALIDATION_ERROR"), text, text, 0));
}

// Lookups answer in the form {"Users": [...]} even for a single user, so their callers can read
// one key whichever lookup they used.
boost::json::object usersMap(boost::json::array users)
{
    boost::json::object o;
    o["Users"] = std::move(users);
    return o;
}

Decoded<User> decodeUserReply(const boost::json::value& data, const boost::json::value&)
{
    QString problem;
    auto user = UsersPayload::decodeUser(data, &problem);
    if (!user)
        return Decoded<User>::fail(problem);
    // Taken from `data`, since the decoded user no longer has its PIN. signIn is false because
    // reading or writing a user record does not start a session.
    handOverPin(data, false);
    return Decoded<User>::ok(std::move(*user));
}

ApiOperation<User> userWrite(const char* name, QByteArray method, std::optional<QString> path, const boost::json::object& body,
                             bool showLoading)
{
    return area::bodyOperation<User>(QString::fromLatin1(name), std::move(method), std::move(path), body, &decodeUserReply,
                                     showLoading);
}

} // namespace users_area

using namespace users_area;

// ---- payload ---------------------------------------------------------------------------------

std::optional<UsersLoginResult> UsersPayload::decodeLoginWithPin(const boost::json::value& data, QString* problem)
{
    // Data that is not a map returns this default result as a success. A missing "Businesses" or
    // "activeBusinessDays" key likewise leaves its member at the default; only content that is
    // there and does not read fails the reply.
    UsersLoginResult out;
    const auto* map = data.if_object();
    if (!map)
        return out;
    if (const auto* list = map->if_contains("Businesses")) {
        auto businesses = decodeBusinessesList(*list, problem);
        if (!businesses)
            return std::nullopt;
        out.businesses = std::move(*businesses);
    }
    if (const auto* days = map->if_contains("activeBusinessDays")) {
        // One snapshot that does not read fails the whole reply, as a bad user or business does.
        jsonio::ReadStatus status;
        {
            jsonio::ReadStatus::Scope scope(status, "activeBusinessDays");
            out.activeBusinessDays = BusinessDayStatusSnapshot::mapFromDynamic(*days, status);
        }
        if (!status.ok()) {
            if (problem)
                *problem = status.message();
            return std::nullopt;
        }
    }
    // The user's fields lie at the top level of the reply, beside the lists and the tokens, so a
    // copy without those three keys is what gets read as the user. `data` itself stays whole,
    // which runSigningIn relies on when it looks there for the PIN and the tokens afterwards.
    boost::json::object userMap = *map;
    userMap.stable_erase("Businesses");
    userMap.stable_erase("activeBusinessDays");
    userMap.stable_erase("tokens");
    auto user = readUser(userMap, problem);
    if (!user)
        return std::nullopt;
    out.user = std::move(*user);
    return out;
}

// Gives tokens only when the access token is not blank. An access token " abc " with a blank
// refresh token yields "abc" and an empty refresh token, while a blank access token yields nullopt
// even if a refresh token came with it.
std::optional<AuthTokens> UsersPayload::tokensIn(const boost::json::value& data)
{
    const auto* map = data.if_object();
    if (!map)
        return std::nullopt;
    const auto* tokens = map->if_contains("tokens");
    if (!tokens || !tokens->is_object())
        return std::nullopt;
    AuthTokens read = AuthTokens::fromJson(*tokens);
    read.accessToken = read.accessToken.trimmed();
    read.refreshToken = read.refreshToken.trimmed();
    if (read.accessToken.isEmpty())
        return std::nullopt;
    return read;
}

// Sign-in, the phone check and myBusinesses all read their businesses here. `if_array` gives null
// for a value of another type, and readAllRecords has to accept that null.
std::optional<std::vector<Business>> UsersPayload::decodeBusinessesList(const boost::json::value& value, QString* problem)
{
    // Looked up once per list, not once per record: a list can hold thousands of businesses.
    const BusinessConfigDefaults& defaults = remote::businessDefaults();
    return area::readAllRecords<Business>(
        value.if_array(),
        [&defaults](const jsonio::Object& map, jsonio::ReadStatus& status) { return Business::fromMap(map, status, defaults); },
        problem);
}

// Data that is not a map gives User::empty() as a success, so a write whose reply carries no user
// still succeeds. A caller cannot take success as proof that the fields are filled; only a map
// that does not read gives nullopt.
std::optional<User> UsersPayload::decodeUser(const boost::json::value& data, QString* problem)
{
    if (!data.is_object()) {
        User empty = User::empty();
        return empty;
    }
    return readUser(data.get_object(), problem);
}

boost::json::object UsersPayload::forRegister(const User& user)
{
    // Only what a person enters at sign-up: role, status, access lists, PIN and every other
    // field the back end decides are never offered by the client.
    boost::json::object body;
    // The pointers refer to `user`, which outlives this local table. Values are trimmed and blank
    // ones left out, so the name " Ana " with no email, phone or address gives {"name": "Ana"}.
    const std::pair<const char*, const QString*> entered[] = {
        {"name", &user.name}, {"email", &user.email}, {"phoneNo", &user.phoneNo}, {"address", &user.address}};
    for (const auto& [key, value] : entered)
        if (!value->trimmed().isEmpty())
            body[key] = userJsonText(value->trimmed());
    return body;
}

std::optional<UsersPhoneCheckResult> UsersPayload::decodePhoneCheck(const boost::json::value& data, QString* problem)
{
    UsersPhoneCheckResult out;
    const auto* map = data.if_object();
    // The mere presence of "phoneInUse" ends the read, whatever its value: the default result is
    // returned and any "Users" or "Businesses" in the same reply are not looked at.
    if (!map || map->contains("phoneInUse"))
        return out;
    auto users = decodeUsersListKey(data, problem);
    if (!users)
        return std::nullopt;
    out.users = std::move(*users);
    if (const auto* list = map->if_contains("Businesses")) {
        auto businesses = decodeBusinessesList(*list, problem);
        if (!businesses)
            return std::nullopt;
        out.businesses = std::move(*businesses);
    }
    return out;
}

// A missing "Users" key, or one that is not an array, gives an empty list. nullopt is kept for a
// user that does not read, so callers can tell "none" from "unreadable".
std::optional<std::vector<User>> UsersPayload::decodeUsersListKey(const boost::json::value& data, QString* problem)
{
    const auto* map = data.if_object();
    if (!map)
        return std::vector<User>{};
    const auto* list = map->if_contains("Users");
    if (!list || !list->is_array())
        return std::vector<User>{};
    return readUsers(list->get_array(), problem);
}

std::optional<std::vector<User>> UsersPayload::decodeUserArray(const boost::json::value& data, QString* problem)
{
    const auto* list = data.if_array();
    return list ? readUsers(*list, problem) : std::vector<User>{};
}

// ---- typed operations --------------------------------------------------------------------------

QCoro::Task<ApiResult<UsersLoginResult>> UsersApi::loginWithPin(QString loginId, QString pin)
{
    const QString id = loginId.trimmed();
    const QString code = pin.trimmed();
    // The trimmed PIN must be six characters long: " 123456 " is sent as "123456", while "12345"
    // is refused by the guard.
    return signInWith(kPinSignIn, id, code, !id.isEmpty() && code.size() == 6);
}

QCoro::Task<ApiResult<UsersLoginResult>> UsersApi::loginWithPassword(QString loginId, QString password)
{
    const QString id = loginId.trimmed();
    // The password is trimmed too, so spaces at its ends are not sent and one made only of spaces
    // counts as empty.
    const QString secret = password.trimmed();
    return signInWith(kPasswordSignIn, id, secret, !id.isEmpty() && !secret.isEmpty());
}

QCoro::Task<ApiResult<UsersLoginResult>> UsersApi::sessionBootstrap(QString userId)
{
    const QString id = userId.trimmed();
    ApiOperation<UsersLoginResult> op;
    op.name = QStringLiteral("users.session_bootstrap");
    op.path = QStringLiteral("users/auth/session-bootstrap");
    signInOptions(op);
    // The held refresh token is the proof of the session: it goes in the body when there is one,
    // and the call stays anonymous (an access token alone never resumes a session). Without it
    // the back end refuses, and the caller treats that as a session that has ended.
    const auto held = session_ports::tokens();
    const QString refresh = held->refreshToken().trimmed();
    op.extra.anonymous = true;
    if (id.isEmpty())
        op.guard = validation("user id required", "Please sign in again.");
    boost::json::object body{{"userId", userJsonText(id)}};
    if (!refresh.isEmpty())
        body["refreshToken"] = userJsonText(refresh);
    op.body = V1ApiInvoker::encode(body);
    // The reply is handled as a sign-in: tokens in it are stored, and the user, businesses and
    // business days come back in the same form as after a login.
    return runSignIn(std::move(op));
}

QCoro::Task<ApiResult<User>> UsersApi::registerUser(User user)
{
    ApiOperation<User> op =
        userWrite("users.register", "POST", QStringLiteral("users/auth/register"), UsersPayload::forRegister(user), false);
    op.extra.anonymous = true;
    // Registration takes the signing-in path, so tokens in its reply are stored and no separate
    // login call is needed.
    return runSigningIn<User>(std::move(op), &UsersPayload::decodeUser);
}

QCoro::Task<ApiResult<UsersPhoneCheckResult>> UsersApi::checkPhoneAndBusinesses(QString phoneNumber, bool showLoading)
{
    const QString phone = phoneNumber.trimmed();
    auto decode = [](const boost::json::value& data, const boost::json::value&) {
        QString problem;
        auto read = UsersPayload::decodePhoneCheck(data, &problem);
        if (!read)
            return Decoded<UsersPhoneCheckResult>::fail(problem);
        return Decoded<UsersPhoneCheckResult>::ok(std::move(*read));
    };
    auto op = area::bodyOperation<UsersPhoneCheckResult>(
        QStringLiteral("users.check_phone"), "POST", QStringLiteral("users/auth/check-phone"),
        boost::json::object{{"phoneNumber", userJsonText(phone)}}, decode, showLoading);
    op.extra.anonymous = true;
    if (phone.isEmpty())
        op.guard = validation("phoneNumber is empty", "Please enter a valid phone number.");
    return V1ApiInvoker::run<UsersPhoneCheckResult>(std::move(op));
}

QCoro::Task<ApiResult<std::vector<Business>>> UsersApi::myBusinesses()
{
    ApiOperation<std::vector<Business>> op;
    op.name = QStringLiteral("users.myBusinesses");
    op.path = QStringLiteral("users/my-businesses");
    // The data is the list itself; data of another shape reads as no businesses.
    op.decode = [](const boost::json::value& data, const boost::json::value&) {
        QString problem;
        auto businesses = UsersPayload::decodeBusinessesList(data, &problem);
        if (!businesses)
            return Decoded<std::vector<Business>>::fail(problem);
        return Decoded<std::vector<Business>>::ok(std::move(*businesses));
    };
    return V1ApiInvoker::run<std::vector<Business>>(std::move(op));
}

QCoro::Task<ApiResult<User>> UsersApi::update(boost::json::object body, QString id, bool showLoading)
{
    const QString userId = id.trimmed();
    ApiOperation<User> op = userWrite("users.update", "PUT", user_paths::userById(userId), body, showLoading);
    // The path and body are built even for a blank id; it is the guard below that keeps such an
    // operation from being sent.
    if (userId.isEmpty())
        op.guard = validation("user id required", "Something went wrong. Please try again.");
    return V1ApiInvoker::run<User>(std::move(op));
}

QCoro::Task<ApiResult<PaginatedList<User>>> UsersApi::list(CancelToken cancel, boost::json::object extraFilters, int limit,
                                                           int page, QString search)
{
    ApiOperation<PaginatedList<User>> op;
    op.name = QStringLiteral("users.list");
    op.path = QStringLiteral("users");
    op.decode = [](const boost::json::value& data, const boost::json::value& meta) {
        PaginatedList<User> out;
        QString problem;
        auto users = UsersPayload::decodeUserArray(data, &problem);
        if (!users)
            return Decoded<PaginatedList<User>>::fail(problem);
        for (User& u : *users)
            out.items.append(std::move(u));
        // The page position comes from the envelope's `meta`, not from the number of users read,
        // which can be lower than the number sent when elements were skipped.
        out.pagination = area::readPaging(meta, area::Paging::Flexible);
        return Decoded<PaginatedList<User>>::ok(std::move(out));
    };
    area::ListQuery q = area::pageQuery({}, page, limit, search, QStringLiteral("summary"));
    // This list is not tied to one business. getUsersByBusinessId is the call for that, and it
    // puts the scope into its own query.
    q.businessScoped = false;
    return area::runPage(
        std::move(op), q,
        {.filters = extraFilters, .cancel = cancel, .fixedItems = {{QStringLiteral("all"), QStringLiteral("true")}}});
}

// Asks for page 1 with a limit of 1 and the role SUPER_ADMIN, so in spite of the list type the
// request is for one such user of the organization, not for all of them.
QCoro::Task<ApiResult<std::vector<User>>> UsersApi::listOrgUsersByOrga(QString orgaCode)
{
    const QString code = orgaCode.trimmed();
    ApiOperation<std::vector<User>> op;
    op.name = QStringLiteral("users.list_org_admins");
    op.path = QStringLiteral("users");
    if (code.isEmpty())
        op.guard = ApiError::local(QStringLiteral("ORGA_CODE_REQUIRED"), QStringLiteral("orgaCode is empty"),
                                   QStringLiteral("Organization code is required."));
    addQueryItem(op.query, QStringLiteral("orgaCode"), code);
    addQueryItem(op.query, QStringLiteral("role"), QStringLiteral("SUPER_ADMIN"));
    addQueryItem(op.query, QStringLiteral("page"), QStringLiteral("1"));
    addQueryItem(op.query, QStringLiteral("limit"), QStringLiteral("1"));
    op.decode = &decodeUserArrayReply;
    return V1ApiInvoker::run<std::vector<User>>(std::move(op));
}

// Fetches page after page, each only once the one before has arrived. A failed page fails the
// whole walk and drops what was gathered. The walk ends at a page with no next one, at an empty
// page or after kWalkMaxPages, and what was gathered by then is returned as a success.
QCoro::Task<ApiResult<std::vector<User>>> UsersApi::listUsersAllPages(boost::json::object query)
{
    struct UsersPage {
        std::vector<User> users;
        bool hasNext = false;
    };
    std::vector<User> gathered;
    for (int page = 1; page <= kWalkMaxPages; ++page) {
        // Each round starts from a fresh copy of the query. "page" and "limit" overwrite values
        // the caller may have set, so the size asked for matches the one the full-page test below
        // compares with.
        boost::json::object pageQuery = query;
        pageQuery["page"] = page;
        pageQuery["limit"] = kWalkPageSize;
        ApiOperation<UsersPage> op;
        op.name = QStringLiteral("users.list_page");
        op.path = QStringLiteral("users");
        V1ApiInvoker::addQuery(op.query, pageQuery);
        op.decode = [](const boost::json::value& data, const boost::json::value& meta) {
            UsersPage out;
            QString problem;
            auto users = UsersPayload::decodeUserArray(data, &problem);
            if (!users)
                return Decoded<UsersPage>::fail(problem);
            out.users = std::move(*users);
            const auto paging = ApiPagination::tryFromEnvelopeMeta(meta);
            // Paging data decides when it is there. Without it a full page is taken to mean more
            // will follow: if kWalkPageSize were 100, 100 users would lead to another request and
            // 99 would end the walk. A total that is an exact multiple then costs one extra, empty
            // page.
            out.hasNext = paging ? paging->hasNext : int(out.users.size()) >= kWalkPageSize;
            return Decoded<UsersPage>::ok(std::move(out));
        };
        auto task = V1ApiInvoker::run<UsersPage>(std::move(op));
        ApiResult<UsersPage> result = co_await std::move(task);
        if (result.isFailure())
            co_return ApiResult<std::vector<User>>::failure(*result.error());
        // Held by a non-const reference so that the users can be moved out of the result instead
        // of copied.
        UsersPage& got = *result.data();
        const bool empty = got.users.empty();
        for (User& u : got.users)
            gathered.push_back(std::move(u));
        // An empty page stops the walk even when its paging data claims a next one; otherwise such
        // replies would keep it asking up to kWalkMaxPages.
        if (!got.hasNext || empty)
            break;
    }
    co_return ApiResult<std::vector<User>>::success(std::move(gathered));
}

// ---- the older map form ----------------------------------------------------------

QCoro::Task<UsersApi::MapResult> UsersApi::getUserById(QString id)
{
    const QString userId = id.trimmed();
    if (userId.isEmpty())
        co_return userIdRequired();
    ApiOperation<User> op;
    op.name = QStringLiteral("users.by_id");
    op.path = user_paths::userById(userId);
    op.decode = &decodeUserReply;
    auto reply = mapReply(V1ApiInvoker::run<User>(std::move(op)),
                          [](const User& user) { return usersMap(boost::json::array{user.toMap()}); });
    co_return co_await std::move(reply);
}

QCoro::Task<UsersApi::MapResult> UsersApi::getUserPhoneById(QString id)
{
    const QString userId = id.trimmed();
    if (userId.isEmpty())
        co_return userIdRequired();
    ApiOperation<boost::json::object> op;
    op.name = QStringLiteral("users.phone_by_id");
    op.path = user_paths::userPhoneById(userId);
    op.decode = [](const boost::json::value& data, const boost::json::value&) {
        boost::json::object o = data.is_object() ? data.get_object() : boost::json::object();
        // This reply stays a raw map and does not pass through readUser, so the PIN has to be
        // erased here. Data that is not a map becomes an empty one, and "Users" then holds one
        // empty object, not an empty list.
        o.stable_erase("pinCode");
        return Decoded<boost::json::object>::ok(std::move(o));
    };
    auto reply = mapReply(V1ApiInvoker::run<boost::json::object>(std::move(op)),
                          [](const boost::json::object& user) { return usersMap(boost::json::array{user}); });
    co_return co_await std::move(reply);
}

QCoro::Task<UsersApi::MapResult> UsersApi::getUsersAndBusinessesByPhone(QString phoneNumber, bool showLoading)
{
    // A blank number is answered with two empty lists and no request, where the typed call would
    // fail with a validation error.
    if (phoneNumber.trimmed().isEmpty())
        co_return okResponse(boost::json::object{{"Users", boost::json::array()}, {"Businesses", boost::json::array()}});
    auto reply = mapReply(checkPhoneAndBusinesses(phoneNumber, showLoading), [](const UsersPhoneCheckResult& found) {
        boost::json::array businesses;
        for (const Business& b : found.businesses)
            businesses.push_back(b.toMap());
        return boost::json::object{{"Users", userMaps(found.users)}, {"Businesses", std::move(businesses)}};
    });
    co_return co_await std::move(reply);
}

QCoro::Task<UsersApi::MapResult> UsersApi::getUsersByBusinessId(QString businessId)
{
    const QString id = businessId.trimmed();
    // A blank business id counts as "no users" and succeeds, unlike a blank user id in
    // getUserById, which is an error.
    if (id.isEmpty())
        co_return okResponse(usersMap({}));
    boost::json::object query = BusinessScope::query(id);
    // Asks for the newest users first. The pages are joined in the order they are fetched, so the
    // back end's order carries over to the whole list.
    query["sortBy"] = "createdDate";
    query["sortDir"] = "desc";
    auto reply = mapReply(listUsersAllPages(std::move(query)),
                          [](const std::vector<User>& users) { return usersMap(userMaps(users)); });
    co_return co_await std::move(reply);
}

QCoro::Task<UsersApi::MapResult> UsersApi::getUsersByBusinessAndRole(QString businessId, QString role)
{
    const QString id = businessId.trimmed();
    const QString wanted = role.trimmed();
    if (id.isEmpty() || wanted.isEmpty())
        co_return okResponse(usersMap({}));
    boost::json::object query = BusinessScope::query(id);
    query["role"] = userJsonText(wanted);
    query["status"] = "01";
    query["sortBy"] = "createdDate";
    query["sortDir"] = "desc";
    // The back end's status filter is not trusted alone: only active users are handed on.
    auto reply = mapReply(listUsersAllPages(std::move(query)), [](const std::vector<User>& users) {
        std::vector<User> active;
        for (const User& u : users) {
            // Matches "01" or the word "active" in any letter case after trimming: " Active " is
            // kept, while "02" and a blank status are dropped.
            const QString status = u.status.trimmed();
            if (status == QLatin1String("01") || status.toLower() == QLatin1String("active"))
                active.push_back(u);
        }
        return usersMap(userMaps(active));
    });
    co_return co_await std::move(reply);
}

QCoro::Task<UsersApi::MapResult> UsersApi::addUser(boost::json::object user)
{
    // `user` is this call's own copy, so erasing keys does not touch the caller's map. Neither key
    // is sent for a new user, even when the map was made from an existing one.
    user.stable_erase("id");
    user.stable_erase("createdDate");
    ApiOperation<User> op = userWrite("users.create", "POST", QStringLiteral("users"), user, true);
    // The map returned is the user itself, not wrapped in "Users" as in the lookups; updateUser
    // does the same.
    auto reply = mapReply(V1ApiInvoker::run<User>(std::move(op)), [](const User& created) { return created.toMap(); });
    co_return co_await std::move(reply);
}

QCoro::Task<UsersApi::MapResult> UsersApi::updateUser(boost::json::object body, QString id, bool showLoading)
{
    // Checked here although `update` has its own guard, so that a blank id gives the same error as
    // in the other map methods that take one. The id is passed on untrimmed because `update` trims
    // it.
    if (id.trimmed().isEmpty())
        co_return userIdRequired();
    auto reply =
        mapReply(update(std::move(body), std::move(id), showLoading), [](const User& updated) { return updated.toMap(); });
    co_return co_await std::move(reply);
}

QCoro::Task<UsersApi::MapResult> UsersApi::deleteUser(QString id)
{
    const QString userId = id.trimmed();
    if (userId.isEmpty())
        co_return userIdRequired();
    ApiOperation<boost::json::object> op;
    op.name = QStringLiteral("users.delete");
    op.method = "DELETE";
    op.path = user_paths::userById(userId);
    op.showLoading = true;
    // The id is captured by value because the decoder runs later, inside the call. When the reply
    // carries no map, the caller still learns which user was removed: deleting "u1" then gives
    // {"id": "u1"}.
    op.decode = [userId](const boost::json::value& data, const boost::json::value&) {
        if (data.is_object())
            return Decoded<boost::json::object>::ok(data.get_object());
        return Decoded<boost::json::object>::ok(boost::json::object{{"id", jsonio::toJsonString(userId)}});
    };
    auto reply = mapReply(V1ApiInvoker::run<boost::json::object>(std::move(op)),
                          [](const boost::json::object& removed) { return removed; });
    co_return co_await std::move(reply);
}
