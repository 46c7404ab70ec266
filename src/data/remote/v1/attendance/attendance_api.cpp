#include "data/remote/v1/attendance/attendance_api.h"

#include "data/remote/v1/attendance/attendance_paths.h"
#include "data/remote/v1/hr/hr_record_area.h"

using namespace remote;

namespace attendance_area {

const hr_area::RecordArea kAttendances{
    "attendances", "attendances", "Attendance", "Attendances", attendance_paths::attendanceById, "Invalid attendance id."};

template <typename T>
bool readObjects(const boost::json::object& map, std::string_view key, QList<T>& out, QString& problem)
{
    const auto* list = map.if_contains(key);
    if (!list || !list->is_array())
        return true;
    return area::readRecords<T>(&list->get_array(), &T::fromMap, out, problem);
}

} // namespace attendance_area

using namespace attendance_area;

Decoded<AttendanceLeavesBundle> AttendanceLeavesBundle::decode(const boost::json::value& data)
{
    AttendanceLeavesBundle out;
    const auto* map = data.if_object();
    if (!map)
        return Decoded<AttendanceLeavesBundle>::ok(out);
    QString problem;
    if (!readObjects(*map, "ApprovedLeaves", out.approvedLeaves, problem)
        || !readObjects(*map, "Attendances", out.attendances, problem))
        return Decoded<AttendanceLeavesBundle>::fail(problem);
    return Decoded<AttendanceLeavesBundle>::ok(std::move(out));
}

boost::json::object AttendancePayload::forCreate(const Attendance& attendance, const QString& businessId)
{
    return hr_area::recordBody(attendance, businessId.trimmed());
}

QCoro::Task<ApiResult<PaginatedList<Attendance>>> AttendanceApi::list(boost::json::object filters, int limit, int page,
                                                                      QString search, QString businessId, QString view)
{
    return hr_area::list<Attendance>(kAttendances,
                                     hr_area::pageRequest(businessId, std::move(filters), view, page, limit, search));
}

QCoro::Task<ApiResult<QList<Attendance>>> AttendanceApi::listAll(boost::json::object filters, int maxPages, int maxRecords,
                                                                 QString businessId, int pageSize, QString search, QString view)
{
    return hr_area::listAll<Attendance>(kAttendances, hr_area::pageRequest(businessId, std::move(filters), view, 1, 10, search),
                                        area::ListAllLimits{pageSize, maxPages, maxRecords});
}

QCoro::Task<ApiResult<Attendance>> AttendanceApi::getById(QString id)
{
    return hr_area::getById<Attendance>(kAttendances, std::move(id), true);
}

QCoro::Task<ApiResult<Attendance>> AttendanceApi::create(Attendance attendance, QString businessId, bool showLoading)
{
    return hr_area::create<Attendance>(kAttendances, std::move(attendance), std::move(businessId), showLoading);
}

QCoro::Task<ApiResult<Attendance>> AttendanceApi::update(QString id, Attendance attendance, QString businessId, bool showLoading)
{
    return hr_area::update<Attendance>(kAttendances, std::move(id), std::move(attendance), std::move(businessId), showLoading);
}

QCoro::Task<ApiResult<AttendanceLeavesBundle>> AttendanceApi::fetchWithLeaves(QString businessId, QString employeeId)
{
    const QString business = businessId.trimmed();
    const QString employee = employeeId.trimmed();
    auto op = area::businessOperation<AttendanceLeavesBundle>(QStringLiteral("attendances.withLeaves"),
                                                              QStringLiteral("attendances/with-leaves"), business);
    area::require(op, employee,
                  area::Guards::local("EMPLOYEE_ID_REQUIRED", "employeeId is empty", "Employee information is missing."));
    addQueryItem(op.query, QStringLiteral("employeeId"), employee);
    op.decode = [](const boost::json::value& data, const boost::json::value&) { return AttendanceLeavesBundle::decode(data); };
    return V1ApiInvoker::run<AttendanceLeavesBundle>(std::move(op));
}
