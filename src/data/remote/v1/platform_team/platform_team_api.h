// The back end's "platform-team" area: the platform operator's own staff and their roles.
// Members travel as plain objects; roles are read into PlatformTeamRole.
#pragma once

#include "data/remote/v1/core/api_result.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <boost/json/object.hpp>

#include <qcoro/qcorotask.h>

struct PlatformTeamRole {
    QString id;
    QString code;
    QString name;
    QString description;
    bool isSystem = false; // only the boolean true
    bool isActive = true;  // false only for the boolean false

    static PlatformTeamRole fromMap(const boost::json::object& map);
    bool operator==(const PlatformTeamRole&) const = default;
};

class PlatformTeamApi {
public:
    static QCoro::Task<remote::ApiResult<QList<boost::json::object>>> listMembers();
    static QCoro::Task<remote::ApiResult<QList<PlatformTeamRole>>> listRoles();
    static QCoro::Task<remote::ApiResult<boost::json::object>> createMember(boost::json::object body);
    static QCoro::Task<remote::ApiResult<PlatformTeamRole>> createRole(QString code, QString description, QString name);
    static QCoro::Task<remote::ApiResult<boost::json::object>> updateMemberRole(QString memberId, QString role);
    static QCoro::Task<remote::ApiResult<remote::NoPayload>> seedDefaultRoles();
};
