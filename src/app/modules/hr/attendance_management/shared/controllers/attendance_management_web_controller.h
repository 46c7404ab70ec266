// Attendance management on the desktop: the business's attendance records of a range of its
// calendar days, by state and searched by name, a page at a time; a record's regularisation
// approved by a manager; a whole day marked "Present" for every active member of staff who has no
// record of it; and the list's exports.
//
// Marking and approving need the attendance menu's right and exports the report menu's (the back
// end asks again, and takes the approver from the session). A bulk mark closes each day it makes
// at the end of the person's shift: an open check-in would show everyone on duty to the pickers,
// and the back end keeps one open day per person, so the staff could not check themselves in.
#pragma once

#include "app/models/attendance.h"
#include "app/models/business.h"
#include "app/models/user.h"
#include "app/modules/hr/shared/hr_list_controller.h"
#include "framework/listing.h"
#include "framework/rx.h"

#include <QtCore/QDate>
#include <QtCore/QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class ControllerDialogs;

namespace boost::json {
class object;
}

// One record's texts as the list and its exports show them.
struct AttendanceDisplayRow {
    QString employeeName;
    QString attendanceDate; // the day key as stored ("20261220")
    QString checkIn;        // "14:05 PM" on the business's clock, "-" without one
    QString checkOut;
    QString status;
    QString isLate; // "Yes" / "No"
    QString isOvertime;
    QString workHours; // "8.50", "-" without
};

// One cell of the attendance calendar: a day of the month with its records in list order, or
// an empty cell before the first or after the last day (`day` 0).
struct AttendanceCalendarDay {
    int day = 0;
    bool today = false;
    std::vector<Attendance> records;
};
using AttendanceCalendarWeek = std::array<AttendanceCalendarDay, 7>; // Monday first

struct AttendanceManagementPorts {
    // The business's shifts (a bulk mark closes each day at the end of the person's shift).
    std::function<QCoro::Task<std::vector<Shift>>()> loadShifts;
    // Asks for the day to mark; none when the person cancels.
    std::function<QCoro::Task<std::optional<QDate>>(QDate suggested)> askBulkDate;
};

struct BulkMarkOutcome {
    int marked = 0;
    int failed = 0;
    int skipped = 0; // already had a record of the day
    QString refusal; // set: the run did not start (no employees, not allowed)
};

class AttendanceManagementWebController : public HrListController {
public:
    static inline const QString kMenuId = QStringLiteral("ID_BD_HR_ATTENDANCE_MANAGEMENT");
    static inline const QString kPresent = QStringLiteral("Present");

    AttendanceManagementWebController(Business business, User signedIn, std::shared_ptr<ControllerDialogs> dialogs,
                                      AttendanceManagementPorts ports);

    // Tabs: "" (all), "Present", "Absent", "Late", "On Leave".
    fw::Listing<Attendance> attendances;
    fw::Rx<QDate> startDate;
    fw::Rx<QDate> endDate;
    fw::Rx<bool> isMarking{false};

    bool canManage() const;
    // Every record the filters show, not only the page.
    const std::vector<Attendance>& shownRecords() const { return m_shown; }

    // A picked start or end of the range; the list loads again from its first page.
    void setRange(const QDate& start, const QDate& end);
    QCoro::Task<void> refresh() override;
    QCoro::Task<void> approveRegularization(Attendance record);
    QCoro::Task<void> bulkMarkAttendance();
    QCoro::Task<BulkMarkOutcome> processBulkAttendance(QDate day);
    // Every record the filters show (not only the page); `excel` true: a workbook, else CSV.
    QCoro::Task<void> exportAttendance(bool excel);

    static AttendanceDisplayRow displayRow(const Attendance& record);
    static boost::json::object exportRow(const AttendanceDisplayRow& row);
    // "Marked attendance for 3 employee(s). 1 failed."
    static QString markedText(int marked, int failed);
    // The day's bulk record: in at 09:00 on the business's clock (today before 09:00: in at
    // `now`), out after the shift's hours (eight when the person has no shift or it has none)
    // once that end has passed at `now`; a day still being worked is left open, for the person
    // to check out.
    static Attendance presentRecord(const User& employee, const QDate& day, const std::vector<Shift>& shifts,
                                    const QDateTime& now, const QString& businessId);

    // The weeks of `month` (Monday first) with the records of each day: the weeks its days reach,
    // and one more where they fill the last one exactly.
    static std::vector<AttendanceCalendarWeek> calendarWeeks(const QDate& month, const std::vector<Attendance>& records,
                                                             const QDate& today);
    // A name as a calendar chip shows it: its first eight characters (whole letters, never half
    // of one) and "..." when it is longer.
    static QString chipName(const QString& name);

protected:
    void onReady() override;

private:
    QCoro::Task<fw::ListingPage<Attendance>> fetch(fw::ListingQuery query, fw::CancelToken token);

    User m_signedIn;
    std::shared_ptr<ControllerDialogs> m_dialogs;
    AttendanceManagementPorts m_ports;
    std::vector<Attendance> m_shown;
    QString m_loadedKey; // the filters m_shown was loaded for
};
