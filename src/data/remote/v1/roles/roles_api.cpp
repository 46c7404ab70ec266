/*
 * Turns staff accounts into request bodies and replies back into User records. Most calls go
 * through the one kRolesResource, which supplies the path and the reply decoder; resetCredentials
 * assembles its operation itself. Guards are attached to an operation after its body is built and
 * before it is run. Both the single-record decoder and the page decoder read users through
 * readRoleUser, so a PIN in a reply does not get past this layer, although create and reset do
 * send one.
 */
#include "data/remote/v1/roles/roles_api.h"

#include "app/base/json/json_read.h"
#include "data/remote/v1/roles/role_paths.h"
#include "data/remote/v1/core/area_frame.h"
#include "data/remote/v1/core/resource.h"
#include "data/remote/v1/core/v1_api_invoker.h"
#include "data/remote/v1/core/v1_dio_client.h"

#include <boost/json.hpp>

using namespace remote;

namespace roles_area {

// A staff account read without its PIN: a PIN is never kept in the clear.
User readRoleUser(const jsonio::Object& map, jsonio::ReadStatus& status)
{
    User user = User::fromMap(map, status);
    // Cleared after the map is read and whatever the status says, so even a partly read user
    // carries no PIN.
    user.pinCode.clear();
    return user;
}

// Writes the key even for blank text: "  " is sent as "". putTrimmedIfSet, used for updates,
// leaves the key out instead, so swapping the two changes what the server receives.
void putText(boost::json::object& body, std::string_view key, const QString& text)
{
    body[key] = jsonio::toJsonString(text.trimmed());
}

// The one decoder for a single account, shared by kRolesResource, resetCredentials and
// RolesPayload::decode. Its second argument is ignored.
Decoded<User> decodeRoleReply(const boost::json::value& data, const boost::json::value&)
{
    return area::decodeRecord<User>(data, "role", &readRoleUser, User::empty());
}

ApiError roleIdRequired()
{
    return area::Guards::badRequestId(QStringLiteral("Role user id is required."));
}

// The write guard of create and update, in order: business, name, phone, role.
template <typename T>
void requireWritable(ApiOperation<T>& op, const User& user, const QString& businessId)
{
    // These checks read the same user that the body was built from. Update relies on them too: its
    // body drops a blank name, phone or role, and without the guard the request would simply lack
    // that member.
    area::require(op, businessId, area::Guards::businessIdRequired());
    area::require(op, user.name, area::Guards::local("VALIDATION_ERROR", "name is required", "Name is required."));
    area::require(op, user.phoneNo, area::Guards::local("VALIDATION_ERROR", "phoneNo is required", "Phone number is required."));
    area::require(op, user.role, area::Guards::local("VALIDATION_ERROR", "role is required", "Role is required."));
}

// Namespace-scope constant shared by the calls below; it holds no per-request state. roleById is a
// compile-time constant, so its use here does not depend on the order in which files are
// initialised.
const area::Resource<User> kRolesResource{"roles", "roles", role_paths::roleById, &decodeRoleReply};

} // namespace roles_area

using namespace roles_area;

boost::json::object RolesPayload::forCreate(const User& user, const QString& businessId, const QString& password)
{
    boost::json::object body;
    putText(body, "name", user.name);
    putText(body, "userId", user.userId);
    putText(body, "email", user.email);
    putText(body, "imageUrl", user.imageUrl);
    putText(body, "phoneNo", user.phoneNo);
    putText(body, "pinCode", user.pinCode);
    putText(body, "department", user.department);
    boost::json::array documents;
    // Document entries go out as they are, untrimmed and with blank ones kept, and an account
    // without documents sends an empty array. Update leaves the member out in that case.
    for (const QString& d : user.documents)
        documents.push_back(jsonio::toJsonString(d));
    body["documents"] = std::move(documents);
    putText(body, "emergencyContact", user.emergencyContact);
    putText(body, "status", user.status);
    putText(body, "loginMode", user.loginMode);
    putText(body, "address", user.address);
    putText(body, "role", user.role);
    putText(body, "shiftCode", user.shiftCode);
    putText(body, "createdBy", user.createdBy);
    putText(body, "firebaseToken", user.firebaseToken);
    area::putBusinessScope(body, businessId);
    area::putTrimmedIfSet(body, "password", password);
    return body;
}

boost::json::object RolesPayload::forUpdate(const User& user, const QString& businessId)
{
    // Every text goes only when set and the documents only when there are some: the server
    // clears the optional texts and documents an update leaves out, so an emptied field of the
    // staff form still clears. The PIN and password change only through a credential reset.
    boost::json::object body;
    // The business scope goes in whatever the other fields hold, so an update with nothing else
    // set still names its business.
    area::putBusinessScope(body, businessId);
    area::putTrimmedIfSet(body, "name", user.name);
    area::putTrimmedIfSet(body, "userId", user.userId);
    area::putTrimmedIfSet(body, "email", user.email);
    area::putTrimmedIfSet(body, "imageUrl", user.imageUrl);
    area::putTrimmedIfSet(body, "phoneNo", user.phoneNo);
    area::putTrimmedIfSet(body, "department", user.department);
    area::putTrimmedIfSet(body, "emergencyContact", user.emergencyContact);
    area::putTrimmedIfSet(body, "status", user.status);
    area::putTrimmedIfSet(body, "loginMode", user.loginMode);
    area::putTrimmedIfSet(body, "address", user.address);
    area::putTrimmedIfSet(body, "role", user.role);
    area::putTrimmedIfSet(body, "shiftCode", user.shiftCode);
    area::putTrimmedIfSet(body, "createdBy", user.createdBy);
    area::putTrimmedIfSet(body, "firebaseToken", user.firebaseToken);
    // An empty list sends no "documents" member at all, which is how removing the last document
    // reaches the server.
    if (!user.documents.isEmpty()) {
        boost::json::array documents;
        for (const QString& d : user.documents)
            documents.push_back(jsonio::toJsonString(d));
        body["documents"] = std::move(documents);
    }
    return body;
}

// Sends only the credentials being changed: a password of "  " with the PIN " 1234 " gives the
// business scope and "pinCode" "1234", and no "password" member. That at least one is present is
// checked by resetCredentials, not here.
boost::json::object RolesPayload::forResetCredentials(const QString& businessId, const QString& password, const QString& pin)
{
    boost::json::object body;
    area::putBusinessScope(body, businessId);
    area::putTrimmedIfSet(body, "password", password);
    area::putTrimmedIfSet(body, "pinCode", pin);
    return body;
}

std::optional<User> RolesPayload::decode(const boost::json::value& data, QString* problem)
{
    // The data is passed twice only to fill the decoder's unused second parameter.
    Decoded<User> d = decodeRoleReply(data, data);
    // `problem` is written only on failure and may be null; after a success it still holds
    // whatever the caller had in it.
    if (!d.value && problem)
        *problem = d.problem;
    return d.value;
}

QCoro::Task<ApiResult<PaginatedList<User>>>
RolesApi::list(QString businessId, CancelToken cancel, boost::json::object extraFilters, int limit, int page, bool showLoading)
{
    // Asks for the "summary" view, so listed users may hold less than the record getById reads.
    const area::ListQuery q = area::pageQuery(businessId, page, limit, {}, QStringLiteral("summary"));
    // Records only from a data array.
    return kRolesResource.page(q, area::pageDecoder<User>({}, area::Paging::Nested, &readRoleUser),
                               {.filters = extraFilters, .cancel = cancel, .showLoading = showLoading});
}

QCoro::Task<ApiResult<QList<User>>> RolesApi::listAll(QString businessId, bool showLoading, CancelToken cancel,
                                                      boost::json::object extraFilters)
{
    // The caps meet at the same point: 50 pages of 100 records are exactly 5000. Raising the page
    // cap alone would therefore not let the walk go further.
    area::ListAllLimits limits{kWalkPageSize, kWalkMaxPages, kWalkMaxRecords};
    // Captures by copy, as the walk calls this again for later pages across suspensions. With
    // showLoading true, page 1 passes true and page 2 onwards false, so the loader does not flash
    // again for each page. The same token goes to every page.
    auto walk = area::listAll<User>(std::nullopt, limits, [=](int page, int pageSize) {
        return list(businessId, cancel, extraFilters, pageSize, page, showLoading && page == 1);
    });
    auto all = co_await std::move(walk);
    // Only the records are kept; whatever else the walk's result says about its pages is dropped
    // here.
    co_return all.map([](const area::AllPages<User>& pages) { return pages.items; });
}

QCoro::Task<ApiResult<User>> RolesApi::getById(QString id)
{
    const QString roleId = id.trimmed();
    return kRolesResource.getOne(roleId, roleIdRequired(), true);
}

QCoro::Task<ApiResult<User>> RolesApi::create(User user, QString businessId, QString password)
{
    // The body is built before the guards are attached, so forCreate has to cope with blank
    // fields.
    auto op = kRolesResource.create(RolesPayload::forCreate(user, businessId, password));
    requireWritable(op, user, businessId);
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<User>> RolesApi::update(QString id, User user, QString businessId)
{
    const QString roleId = id.trimmed();
    auto op = kRolesResource.update(roleId, RolesPayload::forUpdate(user, businessId));
    // The id guard is attached ahead of the shared write guards, so the order of checks is id,
    // business, name, phone, role.
    area::require(op, roleId, roleIdRequired());
    requireWritable(op, user, businessId);
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<User>> RolesApi::resetCredentials(QString id, QString businessId, QString password, QString pin)
{
    const QString roleId = id.trimmed();
    // Put together by hand because this is a PATCH with its own name and body, on the same path as
    // the other single-account calls.
    ApiOperation<User> op;
    op.name = QStringLiteral("roles.resetCredentials");
    op.method = "PATCH";
    area::require(op, roleId, roleIdRequired());
    area::require(op, businessId, area::Guards::businessIdRequired());
    // One of the two is enough: a blank password with the PIN "1234" passes, while "" with "  " is
    // refused. Both are trimmed for the test, matching the body, which leaves blank ones out.
    area::requireThat(op, !password.trimmed().isEmpty() || !pin.trimmed().isEmpty(),
                      area::Guards::local("VALIDATION_ERROR", "password or pinCode required",
                                          "Enter a new password or PIN to reset credentials."));
    op.path = role_paths::roleById(roleId);
    op.body = V1ApiInvoker::encode(RolesPayload::forResetCredentials(businessId, password, pin));
    // The reply goes through the PIN-clearing decoder, so a newly set PIN does not come back to
    // the caller in the User.
    op.decode = &decodeRoleReply;
    return V1ApiInvoker::run(std::move(op));
}

// Differs from getById in its guard message, which names the delete.
QCoro::Task<ApiResult<bool>> RolesApi::remove(QString id, bool showLoading)
{
    const QString roleId = id.trimmed();
    return kRolesResource.removeOne(roleId, area::Guards::badRequestId(QStringLiteral("Role user id is required for delete.")),
                                    showLoading);
}
