// Leave management on the desktop: the business's leave requests a page at a time, by state,
// searched by name or type; a request asked for on someone's behalf; and the one decision on a
// pending request, approve or reject. Each change needs the leave menu's right (asked here, and
// again by the back end), and a decision is taken on the request as it stands now, read again by
// id: a request decided meanwhile is not decided twice. Nobody decides their own request.
#pragma once

#include "app/core/export/export_guard.h"
#include "app/models/business.h"
#include "app/models/leave.h"
#include "app/models/user.h"
#include "framework/controller.h"
#include "framework/form_field.h"
#include "framework/form_group.h"
#include "framework/listing.h"
#include "framework/request_guard.h"
#include "framework/rx.h"

#include <QtCore/QDate>

#include <boost/json/object.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The request form: whose leave, which type, from and to (calendar days), and why. It asks for
// a new request, or, once `edit` was given one, changes that request, its state among the rest.
class LeaveRequestFormController : public fw::Controller {
public:
    LeaveRequestFormController(Business business, std::vector<User> staff);

    // Edit mode from here on: the form holds `request` (its employee, type, days, half, reason,
    // extras and state), and Save writes the changed copy back to it.
    void edit(const LeaveRequest& request);
    bool isCreate() const { return !m_editing.has_value(); }
    // What the saved request is announced with: added, or updated.
    QString savedMessage() const;

    fw::FormField employee;
    fw::FormField leaveType;
    fw::FormField startDate; // "yyyy-MM-dd"
    fw::FormField endDate;
    fw::FormField reason;
    // "true" while the request is for half a day; then which half.
    fw::FormField halfDay;
    fw::FormField halfDayPart;
    fw::FormField emergencyContact; // optional
    fw::FormField handoverNotes;    // optional
    fw::FormField comments;         // optional; kept as the request's note
    // Edit mode only (hidden and not judged otherwise): one of the six leave states.
    fw::FormField status;
    fw::FormGroup form;
    // Off where the page says it with its own dialog on saving.
    bool toastWhenSaved = true;

    // The chosen employee's leave balances, read afresh whenever the employee changes; grows
    // with each reading, for the form to redraw them.
    const QList<LeaveBalance>& balances() const { return m_balances; }
    fw::Rx<int> balanceReads{0};
    QCoro::Task<void> loadBalances();
    // The days left of `leaveType` (total and carried forward, less used and pending, never
    // below 0); 0 without a balance of that type. The request being changed already holds its
    // own days of its type, so they count as left for it.
    Decimal availableFor(const QString& leaveType) const;
    // What the request asks of the balance: half a day, or the days from start to end.
    Decimal requestedDays() const;
    // The days the request is stored with: 1 for half a day, else the days from start to end.
    int64_t totalLeaveDays() const;
    // An info toast with the days left of the chosen leave type.
    void announceAvailable() const;

    // The calendar days from start to end, both included; 0 when either is missing or the end
    // comes first.
    static int64_t leaveDays(const QDate& start, const QDate& end);
    // The sheet's primary action: the stored request, or none when refused or failed.
    QCoro::Task<std::optional<LeaveRequest>> submit();

private:
    QCoro::Task<fw::SaveResult> post();
    void offerStaff();

    Business m_business;
    std::vector<User> m_staff;
    std::optional<LeaveRequest> m_editing;
    LeaveRequest m_saved;
    QList<LeaveBalance> m_balances;
    fw::RequestGuard m_balanceReads{this};
    fw::SubscriptionBag m_watch;
};

using LeaveFormOpener = std::function<QCoro::Task<std::optional<LeaveRequest>>(std::shared_ptr<LeaveRequestFormController>)>;

class LeaveManagementWebController : public fw::Controller {
public:
    static inline const QString kMenuId = QStringLiteral("ID_BD_HR_LEAVE_MANAGEMENT");

    LeaveManagementWebController(Business business, User signedIn, LeaveFormOpener openForm);

    // Tabs: "" (all), "PENDING", "APPROVED", "REJECTED".
    fw::Listing<LeaveRequest> leaves;

    // Where the exports go; the user's Downloads folder when empty.
    QString exportFolder;

    bool canManage() const;
    bool canExport() const;
    // Whether the signed-in person may decide this request now.
    bool canDecide(const LeaveRequest& leave) const;
    QCoro::Task<void> addRequest();
    // `status` is "APPROVED" or "REJECTED".
    QCoro::Task<void> decide(LeaveRequest leave, QString status);

    // Every request of the selected state (not only the page shown); `excel` true: a workbook,
    // else CSV.
    QCoro::Task<void> exportLeaves(bool excel);

    // "20/12/2026" on the business's calendar.
    static QString dateText(const QDateTime& moment);
    // One request's texts as the exports write them.
    static boost::json::object exportRow(const LeaveRequest& leave);

protected:
    void onReady() override;

private:
    QCoro::Task<fw::ListingPage<LeaveRequest>> fetch(fw::ListingQuery query, fw::CancelToken token);

    Business m_business;
    User m_signedIn;
    LeaveFormOpener m_openForm;
    report_export::ExportGuard m_exports;
};
