// Leave balances on the desktop: every balance of the business (one per person, leave type and
// year), searched by name or type and narrowed by person, type and year; a balance added for a
// staff member; and the days granted or carried over changed on one. The used and pending days
// are the back end's own count of the person's approved and waiting requests: this screen never
// writes them, and shows what is left as granted plus carried over less both.
//
// Adding and changing need the balances menu's right (asked here, and again by the back end). A
// change is made on the balance as it stands now, read again by id, so days counted meanwhile
// are not overwritten with the list's copy.
#pragma once

#include "app/core/constants/registered_form_field.h"
#include "app/core/navigation/refreshable.h"
#include "app/models/business.h"
#include "app/models/leave.h"
#include "app/models/user.h"
#include "framework/controller.h"
#include "framework/form_field.h"
#include "framework/form_group.h"
#include "framework/listing.h"
#include "framework/rx.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

namespace leave_balance {

inline const QString kMenuId = QStringLiteral("ID_BD_HR_LEAVE_BALANCE_MANAGEMENT");
// The filters' "every one" choice.
inline const QString kAll = QStringLiteral("All");

// Days as the list shows them, with one decimal: 12 gives "12.0", 2.5 gives "2.5".
QString daysText(Decimal days);
// Typed days: the number typed; nothing when the text is no number.
std::optional<Decimal> parseDays(const QString& text);
// The years a balance may be for and the list may show: two before `current` to one after.
std::vector<int> yearChoices(int current);

} // namespace leave_balance

// The dialogs' fields are the form-field registry's entries under their plain names
// ("addEmployee", "editTotalLeaves", ...), kept for the program's run: a dialog opened again, or
// its body built again, shows what was last typed in it.
// The add dialog: whose balance, which leave type, how many days, which year. The person, type
// and days show what was last typed in them; the year starts at the current one on every opening.
class LeaveBalanceAddForm : public fw::Controller {
    RegisteredFormFields m_fields; // first: the fields below are its

public:
    LeaveBalanceAddForm(Business business, std::vector<User> staff, int currentYear);

    fw::FormField& employee; // a staff member's id
    fw::FormField& leaveType;
    fw::FormField& totalLeaves;
    fw::FormField& year;
    fw::FormGroup form;

    // The dialog's "Add": the stored balance, or none when refused or failed (the dialog stays).
    QCoro::Task<std::optional<LeaveBalance>> submit();

private:
    QCoro::Task<fw::SaveResult> post();

    Business m_business;
    std::vector<User> m_staff;
    LeaveBalance m_saved;
};

// The edit dialog: the days granted and carried over of one balance, set from it on opening.
class LeaveBalanceEditForm : public fw::Controller {
    RegisteredFormFields m_fields; // first: the fields below are its

public:
    LeaveBalanceEditForm(Business business, LeaveBalance balance, QString signedInId);

    // "Demo Cashier - Casual Leave"
    QString heading() const;

    fw::FormField& totalLeaves;
    fw::FormField& carryForward; // empty: none
    fw::FormGroup form;

    // The dialog's "Update": the stored balance, or none when refused or failed.
    QCoro::Task<std::optional<LeaveBalance>> submit();

private:
    QCoro::Task<fw::SaveResult> put();

    Business m_business;
    LeaveBalance m_balance;
    QString m_signedInId;
    LeaveBalance m_saved;
};

struct LeaveBalancePorts {
    std::function<QCoro::Task<std::optional<LeaveBalance>>(std::shared_ptr<LeaveBalanceAddForm>)> openAdd;
    std::function<QCoro::Task<std::optional<LeaveBalance>>(std::shared_ptr<LeaveBalanceEditForm>)> openEdit;
};

// One balance's texts as the list shows them.
struct LeaveBalanceDisplayRow {
    QString employeeName;
    QString leaveType;
    QString totalLeaves; // "12.0"
    QString usedLeaves;
    QString pendingLeaves;
    QString availableLeaves;
    QString carryForwardLeaves;
    QString year;
};

class LeaveBalanceManagementWebController : public fw::Controller, public Refreshable {
public:
    LeaveBalanceManagementWebController(Business business, User signedIn, LeaveBalancePorts ports);

    // A page of the balances the filters let through.
    fw::Listing<LeaveBalance> balances;
    // The search field's text; each edit searches the list.
    fw::FormField search;
    // The filters: a staff member's id, a leave type, a year ("All" for the first two: every one).
    fw::FormField employeeFilter;
    fw::FormField leaveTypeFilter;
    fw::FormField yearFilter;

    bool canManage() const;
    // The staff and every balance again from the back end, then the filters.
    QCoro::Task<void> refresh();
    QCoro::Task<void> addLeaveBalance();
    QCoro::Task<void> editLeaveBalance(LeaveBalance balance);

    // The balances, in the order given, whose name or type holds `search` (any case), of that
    // person and type ("All": any) and of that year.
    static std::vector<LeaveBalance> filtered(const std::vector<LeaveBalance>& all, const QString& search,
                                              const QString& employeeId, const QString& leaveType, int year);
    static LeaveBalanceDisplayRow displayRow(const LeaveBalance& balance);
    // The distinct non-empty leave types, in the order they first occur.
    static QStringList leaveTypesOf(const std::vector<LeaveBalance>& all);

    // The menu entry chosen again while the screen is shown reloads what it shows.
    QCoro::Task<void> refreshScreen() override { return refresh(); }

protected:
    void onReady() override;

private:
    QCoro::Task<fw::ListingPage<LeaveBalance>> fetch(fw::ListingQuery query, fw::CancelToken token);
    QCoro::Task<bool> loadStaff();
    void setStaffChoices();
    void setLeaveTypeChoices();
    void filtersChanged();

    Business m_business;
    User m_signedIn;
    LeaveBalancePorts m_ports;
    std::vector<User> m_staff;
    std::vector<LeaveBalance> m_all;
    bool m_loaded = false;
    std::vector<fw::Subscription> m_filterWatch;
};
