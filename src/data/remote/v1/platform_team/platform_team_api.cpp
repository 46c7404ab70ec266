/*
 * Manages the platform's own team: lists members and roles, creates both, changes a member's role
 * and seeds the default roles. Each call fills an ApiOperation and passes it through runTeam to
 * the invoker. The lists share readRecordsMember, the member changes share memberReply, and roles
 * are turned into PlatformTeamRole by fromMap. Members stay plain JSON objects. No call sets a
 * guard, so inputs go to the back end as given.
 */
#include "data/remote/v1/platform_team/platform_team_api.h"

#include "app/base/json/json_read.h"
#include "data/remote/v1/platform_team/platform_team_paths.h"
#include "data/remote/v1/core/area_frame.h"
#include "data/remote/v1/core/v1_api_invoker.h"

#include <boost/json.hpp>

using namespace remote;

namespace platform_team_area {

// The "records" array of a list reply: data that is not an object gives no records; a
// "records" that is present but not an array cannot be read.
template <typename T, typename Read>
Decoded<QList<T>> readRecordsMember(const boost::json::value& data, Read read)
{
    QList<T> out;
    const auto* map = data.if_object();
    if (!map)
        return Decoded<QList<T>>::ok(out);
    const auto* records = map->if_contains("records");
    // A missing "records" is an empty list, but a null one is present and not an array, so it
    // fails at the next check: {} succeeds with nothing, {"records": null} does not.
    if (!records)
        return Decoded<QList<T>>::ok(out);
    if (!records->is_array())
        return Decoded<QList<T>>::fail(QStringLiteral("records is not a list"));
    // Elements that are not objects are skipped without failing the reply: an object followed by 5
    // gives one entry.
    for (const auto& item : records->get_array())
        if (const auto* element = item.if_object())
            out.append(read(*element));
    return Decoded<QList<T>>::ok(std::move(out));
}

// Shared by createMember and updateMemberRole. Stricter than the list reader: a reply without an
// object is a failure, since there is no member to hand back.
Decoded<boost::json::object> memberReply(const boost::json::value& data, const boost::json::value&)
{
    if (!data.is_object())
        return Decoded<boost::json::object>::fail(QStringLiteral("member reply is not an object"));
    return Decoded<boost::json::object>::ok(data.get_object());
}

template <typename T>
QCoro::Task<ApiResult<T>> runTeam(ApiOperation<T> op)
{
    return V1ApiInvoker::run<T>(std::move(op));
}

} // namespace platform_team_area

using namespace platform_team_area;

// Cannot fail: texts are read leniently, so a role with odd or missing fields still gives a
// record.
PlatformTeamRole PlatformTeamRole::fromMap(const boost::json::object& map)
{
    PlatformTeamRole r;
    r.id = jsonio::readAnyAsText(jsonio::find(map, "id"));
    r.code = jsonio::readAnyAsText(jsonio::find(map, "code"));
    r.name = jsonio::readAnyAsText(jsonio::find(map, "name"));
    r.description = jsonio::readAnyAsText(jsonio::find(map, "description"));
    // The two flags lean opposite ways. isSystem needs an exact true, while isActive is lost only
    // to an exact false, so a role that carries neither flag reads as active and not system.
    r.isSystem = jsonio::readExactlyTrue(jsonio::find(map, "isSystem"));
    r.isActive = jsonio::readNotExactlyFalse(jsonio::find(map, "isActive"));
    return r;
}

QCoro::Task<ApiResult<QList<boost::json::object>>> PlatformTeamApi::listMembers()
{
    ApiOperation<QList<boost::json::object>> op;
    op.name = QStringLiteral("platformTeam.listMembers");
    op.path = QStringLiteral("platform-team/members");
    // Only the first page of 50 is asked for, and no later page is fetched, so a longer team is
    // not listed in full by this call.
    addQueryItem(op.query, QStringLiteral("page"), QStringLiteral("1"));
    addQueryItem(op.query, QStringLiteral("limit"), QStringLiteral("50"));
    op.decode = [](const boost::json::value& data, const boost::json::value&) {
        // Copies each member's object as it came, so the result does not depend on the reply
        // staying alive.
        return readRecordsMember<boost::json::object>(data, [](const boost::json::object& m) { return m; });
    };
    return runTeam(std::move(op));
}

QCoro::Task<ApiResult<QList<PlatformTeamRole>>> PlatformTeamApi::listRoles()
{
    ApiOperation<QList<PlatformTeamRole>> op;
    op.name = QStringLiteral("platformTeam.listRoles");
    op.path = QStringLiteral("platform-team/roles");
    // Unlike the member list, no paging is sent; the roles are whatever the one reply holds.
    op.decode = [](const boost::json::value& data, const boost::json::value&) {
        return readRecordsMember<PlatformTeamRole>(data, &PlatformTeamRole::fromMap);
    };
    return runTeam(std::move(op));
}

QCoro::Task<ApiResult<boost::json::object>> PlatformTeamApi::createMember(boost::json::object body)
{
    ApiOperation<boost::json::object> op;
    op.name = QStringLiteral("platformTeam.createMember");
    op.method = "POST";
    op.path = QStringLiteral("platform-team/members");
    op.showLoading = true;
    // The caller's object is the whole body; no field is checked or added here.
    op.body = V1ApiInvoker::encode(body);
    op.decode = &memberReply;
    return runTeam(std::move(op));
}

QCoro::Task<ApiResult<PlatformTeamRole>> PlatformTeamApi::createRole(QString code, QString description, QString name)
{
    ApiOperation<PlatformTeamRole> op;
    op.name = QStringLiteral("platformTeam.createRole");
    op.method = "POST";
    op.path = QStringLiteral("platform-team/roles");
    op.showLoading = true;
    // All three texts are sent even when empty, and untrimmed.
    op.body = V1ApiInvoker::encode(boost::json::object{{"code", jsonio::toJsonString(code)},
                                                       {"name", jsonio::toJsonString(name)},
                                                       {"description", jsonio::toJsonString(description)}});
    op.decode = [](const boost::json::value& data, const boost::json::value&) {
        // Checked first because fromMap needs an object and has no way to report a failure; data
        // that is a list or null fails the call here.
        if (!data.is_object())
            return Decoded<PlatformTeamRole>::fail(QStringLiteral("role reply is not an object"));
        return Decoded<PlatformTeamRole>::ok(PlatformTeamRole::fromMap(data.get_object()));
    };
    return runTeam(std::move(op));
}

QCoro::Task<ApiResult<boost::json::object>> PlatformTeamApi::updateMemberRole(QString memberId, QString role)
{
    ApiOperation<boost::json::object> op;
    op.name = QStringLiteral("platformTeam.updateMemberRole");
    op.method = "PATCH";
    op.showLoading = true;
    // The id goes into the path as the console holds it; the back end judges it.
    op.path = platform_team_paths::platformTeamMemberRole(memberId);
    // Only the role is sent; the member is named by the path alone.
    op.body = V1ApiInvoker::encode(boost::json::object{{"role", jsonio::toJsonString(role)}});
    op.decode = &memberReply;
    return runTeam(std::move(op));
}

QCoro::Task<ApiResult<NoPayload>> PlatformTeamApi::seedDefaultRoles()
{
    ApiOperation<NoPayload> op;
    op.name = QStringLiteral("platformTeam.seedDefaults");
    op.method = "POST";
    op.path = QStringLiteral("platform-team/roles/seed-defaults");
    op.showLoading = true;
    // The reply's data is not read, so success carries no roles; a caller that wants the seeded
    // ones has to call listRoles afterwards.
    op.decode = &area::ignoreData;
    return runTeam(std::move(op));
}
