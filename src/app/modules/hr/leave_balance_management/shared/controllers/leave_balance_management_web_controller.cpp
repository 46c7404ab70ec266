/*
 * Runs the leave balance list and the forms behind its add and edit dialogs. The list controller
 * reads the balances of a business into m_all, then filters and pages that copy locally; m_loaded
 * says whether the copy may be used or fetch must read again. Each dialog form validates its
 * fields, checks the right to manage again at save, sends the balance and keeps the stored one in
 * m_saved for submit to return. After a successful dialog the controller clears m_loaded before it
 * reloads, so that the list is read anew.
 */
#include "app/modules/hr/leave_balance_management/shared/controllers/leave_balance_management_web_controller.h"
#include "app/core/utils/business_date_time.h"

#include "app/core/navigation/role_based_permissions.h"
#include "app/modules/hr/shared/hr_list_parts.h"
#include "app/modules/hr/shared/hr_messages.h"
#include "app/modules/hr/shared/leave_types.h"
#include "data/remote/v1/leave/leave_api.h"
#include "data/remote/v1/roles/roles_api.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"

#include <QtCore/QLoggingCategory>

namespace leave_balance {

Q_LOGGING_CATEGORY(lcLeaveBalance, "morvessa.leave_balance")

QString daysText(Decimal days)
{
    // One decimal always; a quarter day (not offered, but read) keeps its own digits.
    const QString one = days.toFixed(1);
    // Parsing the rounded text back shows whether rounding lost anything: 12 becomes "12.0" and is
    // equal, so it is used; 2.25 cannot survive one decimal, so its full text "2.25" is returned.
    return Decimal::parse(one) == days ? one : days.toString();
}

std::optional<Decimal> parseDays(const QString& text)
{
    return Decimal::parse(text.trimmed());
}

std::vector<int> yearChoices(int current)
{
    // Two years back to one year ahead, in ascending order: 2024 gives 2022, 2023, 2024 and 2025.
    return {current - 2, current - 1, current, current + 1};
}

namespace {

const QString kFillRequired = QStringLiteral("Please fill all required fields");
const QString kNotValidTotal = QStringLiteral("Please enter valid total leaves");
const QString kNotValidCarry = QStringLiteral("Please enter valid carry forward leaves");
const QString kNotValidYear = QStringLiteral("Please enter a valid year");

// The year typed as a whole number; none otherwise (it is refused, never taken as another year).
std::optional<int> parseYear(const QString& text)
{
    // toInt returns 0 on failure, so the flag is what tells unreadable text from a typed 0. " 2024
    // " gives 2024; "2024.5" and an empty text give none.
    bool ok = false;
    const int year = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(year) : std::nullopt;
}

std::vector<fw::FormField::Choice> yearFieldChoices(int current)
{
    std::vector<fw::FormField::Choice> out;
    for (int y : yearChoices(current))
        out.push_back({QString::number(y), QString::number(y)});
    return out;
}

std::vector<fw::FormField::Choice> staffChoices(const std::vector<User>& staff)
{
    std::vector<fw::FormField::Choice> out;
    // A person with a blank id is left out, and one with a blank name is listed under the id. The
    // choice value is the trimmed id, so code that looks a person up from the field must compare
    // trimmed ids.
    for (const User& u : staff)
        if (!u.id.trimmed().isEmpty())
            out.push_back({u.id.trimmed(), u.name.trimmed().isEmpty() ? u.id.trimmed() : u.name.trimmed()});
    return out;
}

fw::FormField::Validator daysValidator(QString message, bool emptyIsNone)
{
    // The returned rule answers with an empty string when the text is acceptable and with the
    // message when it is not. With emptyIsNone, blank text passes before any parsing is tried.
    return [message = std::move(message), emptyIsNone](const QString& text) -> QString {
        if (emptyIsNone && text.trimmed().isEmpty())
            return {};
        return parseDays(text) ? QString() : message;
    };
}

int currentYear()
{
    // Taken from the business's calendar day, so around New Year it can differ from the year on
    // the device.
    return BusinessDateTime::today().year();
}

// The dialog's form saved, and the balance its save stored; none when refused or failed.
QCoro::Task<std::optional<LeaveBalance>> saved(fw::FormGroup& form, const LeaveBalance& stored)
{
    // Both parameters are references used across the await, so the form object that owns them must
    // live until this task ends.
    auto saving = form.save();
    const fw::SaveResult result = co_await std::move(saving);
    if (!result.isSaved())
        co_return std::nullopt;
    // Copied only after the save has finished, because the save handler is what writes the stored
    // balance; a copy taken earlier would hold the previous value.
    LeaveBalance copy = stored;
    co_return copy;
}

// A dialog's save refused, with its toast, while the person may not manage leave balances; none
// when they may.
std::optional<fw::SaveResult> refusedUnlessManaging(const Business& business)
{
    // Asked at the moment of saving, in addition to the controller's check before the dialog
    // opens, so a right that has gone in the meantime still stops the save. The caller must return
    // the refusal before it sends anything.
    if (RoleBasedPermissions::hasMenuAllocation(kMenuId, business))
        return std::nullopt;
    fw::toastError(hr_messages::notAllowed());
    return fw::SaveResult::failed(hr_messages::notAllowed());
}

// A dialog's save answered: the balance stored (the one sent when the reply holds none) kept in
// `saved` and `done` told; a failure told and given back.
template <typename Reply>
fw::SaveResult takeSaved(const Reply& reply, const LeaveBalance& sent, LeaveBalance& saved, const QString& done)
{
    if (reply.isFailure()) {
        const QString message = hr_messages::failureText(reply.error());
        fw::toastError(message);
        return fw::SaveResult::failed(message);
    }
    // Written before the saved result is returned, since submit reads it as soon as it sees that
    // result. On failure the function has already returned and `saved` is untouched.
    saved = reply.data() ? *reply.data() : sent;
    fw::toastSuccess(done);
    return fw::SaveResult::saved();
}

} // namespace
} // namespace leave_balance

namespace lb = leave_balance;

// ---- the add dialog -----------------------------------------------------------------------------

LeaveBalanceAddForm::LeaveBalanceAddForm(Business business, std::vector<User> staff, int currentYear)
    : employee(m_fields.field(QStringLiteral("addEmployee"))),
      leaveType(m_fields.field(QStringLiteral("addLeaveType"))),
      totalLeaves(m_fields.field(QStringLiteral("addTotalLeaves"))),
      year(m_fields.field(QStringLiteral("addYear"))),
      m_business(std::move(business)),
      m_staff(std::move(staff))
{
    // A person no longer on the staff list is not kept: the choices drop an id they do not hold.
    employee.setChoices(lb::staffChoices(m_staff), QStringLiteral("Please select an employee"));
    employee.setRequired(true, lb::kFillRequired);
    // The leave types offered here come from the shared fixed choices, while the list's filter
    // offers the types found in the loaded balances.
    leaveType.setChoices(hr_leave::leaveTypeChoices(), lb::kFillRequired);
    leaveType.setRequired(true, lb::kFillRequired);
    totalLeaves.setRequired(true, lb::kFillRequired);
    // Typed, starting at the current year on every opening. A year that is not a whole number is
    // refused, never saved as another year.
    year.text.set(QString::number(currentYear));
    year.setRequired(true, lb::kNotValidYear);
    year.addValidator([](const QString& text) { return lb::parseYear(text) ? QString() : lb::kNotValidYear; },
                      fw::FormField::RuleKind::Reading);
    // The form works on the fields added to it and calls post through the save handler, so a new
    // field has to be added here as well as declared.
    for (fw::FormField* f : {&employee, &leaveType, &totalLeaves, &year})
        form.add(*f);
    form.setOnSave([this] { return post(); });
}

QCoro::Task<std::optional<LeaveBalance>> LeaveBalanceAddForm::submit()
{
    // post fills m_saved while the form saves, and the helper reads it through the reference
    // afterwards.
    return lb::saved(form, m_saved);
}

QCoro::Task<fw::SaveResult> LeaveBalanceAddForm::post()
{
    if (const std::optional<fw::SaveResult> refused = lb::refusedUnlessManaging(m_business))
        co_return *refused;
    // The field holds a trimmed id from staffChoices, so the staff ids are trimmed for the
    // comparison too; an id stored as " 7 " is still found for the choice "7".
    const auto person = std::find_if(m_staff.begin(), m_staff.end(),
                                     [this](const User& u) { return u.id.trimmed() == employee.text.value(); });
    if (person == m_staff.end()) {
        fw::toastError(QStringLiteral("Please select an employee"));
        co_return fw::SaveResult::refused(QStringLiteral("Please select an employee"), &employee);
    }
    // The field's own rule asks only that something was typed; whether it reads as a number is
    // decided here.
    const std::optional<Decimal> total = lb::parseDays(totalLeaves.text.value());
    if (!total) {
        fw::toastError(lb::kNotValidTotal);
        co_return fw::SaveResult::refused(lb::kNotValidTotal);
    }
    LeaveBalance balance = LeaveBalance::empty();
    // The balance is new, so it is sent without an id.
    balance.id.clear();
    balance.employeeId = person->id.trimmed();
    balance.employeeName = person->name.trimmed();
    balance.businessId = m_business.id.trimmed();
    balance.leaveType = leaveType.text.value();
    balance.totalLeaves = *total;
    // The year field's validator turns unreadable text down, so the fallback 0 serves only to give
    // the optional a value.
    balance.year = lb::parseYear(year.text.value()).value_or(0);
    // Has to come after totalLeaves is set, so that the available days are worked out from the
    // typed total.
    balance.calculateAvailableLeaves();
    auto sending = LeaveBalanceApi::create(balance, m_business.id.trimmed());
    const auto reply = co_await fw::guarded(lifeToken(), std::move(sending));
    // When the reply carries no balance, the one built above stands in as the saved result.
    co_return lb::takeSaved(reply, balance, m_saved, QStringLiteral("Leave balance added successfully"));
}

// ---- the edit dialog ----------------------------------------------------------------------------

LeaveBalanceEditForm::LeaveBalanceEditForm(Business business, LeaveBalance balance, QString signedInId)
    : totalLeaves(m_fields.field(QStringLiteral("editTotalLeaves"))),
      carryForward(m_fields.field(QStringLiteral("editCarryForward"))),
      m_business(std::move(business)),
      m_balance(std::move(balance)),
      m_signedInId(std::move(signedInId))
{
    // Blank text gets the same message as text that is not a number, which put() checks when it
    // parses the total.
    totalLeaves.setRequired(true, lb::kNotValidTotal);
    // Carried days that are not a number are refused, never saved as no days.
    carryForward.addValidator(lb::daysValidator(lb::kNotValidCarry, true), fw::FormField::RuleKind::Reading);
    // Filled through daysText, so 12 days open as "12.0", and a finer value such as 2.25 keeps its
    // digits and is not changed by saving the form untouched.
    totalLeaves.text.set(lb::daysText(m_balance.totalLeaves));
    carryForward.text.set(lb::daysText(m_balance.carryForwardLeaves));
    form.add(totalLeaves);
    form.add(carryForward);
    form.setOnSave([this] { return put(); });
}

QString LeaveBalanceEditForm::heading() const
{
    return m_balance.employeeName + QStringLiteral(" - ") + m_balance.leaveType;
}

QCoro::Task<std::optional<LeaveBalance>> LeaveBalanceEditForm::submit()
{
    return lb::saved(form, m_saved);
}

QCoro::Task<fw::SaveResult> LeaveBalanceEditForm::put()
{
    if (const std::optional<fw::SaveResult> refused = lb::refusedUnlessManaging(m_business))
        co_return *refused;
    // Parsed before the balance is read again, so a total that cannot be read is turned down
    // without a request.
    const std::optional<Decimal> typedTotal = lb::parseDays(totalLeaves.text.value());
    if (!typedTotal) {
        fw::toastError(lb::kNotValidTotal);
        co_return fw::SaveResult::refused(lb::kNotValidTotal);
    }
    const Decimal total = *typedTotal;
    // A blank field passes the validator and becomes a default Decimal here.
    const Decimal carried = lb::parseDays(carryForward.text.value()).value_or(Decimal());
    // The balance as it stands now: the days counted since the list was read are kept.
    auto reading = LeaveBalanceApi::getById(m_balance.id);
    const auto fresh = co_await fw::guarded(lifeToken(), std::move(reading));
    if (fresh.isFailure() || !fresh.data()) {
        const QString message = hr_messages::failureText(fresh.error());
        fw::toastError(message);
        co_return fw::SaveResult::failed(message);
    }
    // Only the fields assigned below differ from the record just read; its used and pending days
    // go back as read. Building on m_balance instead would overwrite days counted while the dialog
    // was open.
    LeaveBalance record = *fresh.data();
    record.totalLeaves = total;
    record.carryForwardLeaves = carried;
    // Run after both the total and the carried days are in place, so the available days do not
    // reflect the old figures.
    record.calculateAvailableLeaves();
    record.lastUpdated = fw::Clock::instance().now();
    record.updatedBy = m_signedInId; // the back end takes the editor from the session
    auto updating = LeaveBalanceApi::update(record.id, record, m_business.id.trimmed());
    const auto reply = co_await fw::guarded(lifeToken(), std::move(updating));
    co_return lb::takeSaved(reply, record, m_saved, QStringLiteral("Leave balance updated successfully"));
}

// ---- the list -----------------------------------------------------------------------------------

LeaveBalanceManagementWebController::LeaveBalanceManagementWebController(Business business, User signedIn,
                                                                         LeaveBalancePorts ports)
    : balances(this, [this](fw::ListingQuery q, fw::CancelToken t) { return fetch(std::move(q), std::move(t)); },
               {.pageSize = 20, .tag = QStringLiteral("leave_balances.load")}),
      m_business(std::move(business)),
      m_signedIn(std::move(signedIn)),
      m_ports(std::move(ports))
{
    employeeFilter.setChoices({{lb::kAll, QStringLiteral("All Employees")}});
    employeeFilter.text.set(lb::kAll);
    leaveTypeFilter.setChoices({{lb::kAll, lb::kAll}});
    leaveTypeFilter.text.set(lb::kAll);
    // Read once, so the choices and the selected year agree even if the year changes between the
    // two calls.
    const int year = lb::currentYear();
    yearFilter.setChoices(lb::yearFieldChoices(year));
    yearFilter.text.set(QString::number(year));
    // Subscribed after the starting values are set, so that setup does not reach filtersChanged.
    // The subscriptions are kept in m_filterWatch.
    for (fw::FormField* f : {&employeeFilter, &leaveTypeFilter, &yearFilter})
        m_filterWatch.push_back(f->text.subscribe([this](const QString&) { filtersChanged(); }));
}

void LeaveBalanceManagementWebController::onReady()
{
    fw::spawn(refresh(), QStringLiteral("leave_balances.load"));
}

bool LeaveBalanceManagementWebController::canManage() const
{
    return RoleBasedPermissions::hasMenuAllocation(lb::kMenuId, m_business);
}

void LeaveBalanceManagementWebController::filtersChanged()
{
    // A choice taken away (a type no longer among the balances) reads as empty: every one. The
    // change comes back here and filters then.
    for (fw::FormField* f : {&employeeFilter, &leaveTypeFilter})
        if (f->text.value().isEmpty()) {
            // Setting the text calls this method again through the subscription. That inner call
            // finds "all" and goes on to the reload, so the outer one returns to avoid starting a
            // second.
            f->text.set(lb::kAll);
            return;
        }
    // While the balances still have to be read there is no list to filter. fetch reads the filter
    // fields after its load, so a choice made meanwhile is still applied.
    if (!m_loaded)
        return;
    // Goes back to the first page because a narrower filter may leave fewer pages than the one
    // being shown.
    hr_list::reloadFromFirstPage(balances, QStringLiteral("leave_balances.load"));
}

QCoro::Task<bool> LeaveBalanceManagementWebController::loadStaff()
{
    auto loading = RolesApi::listAll(m_business.id.trimmed(), false);
    const auto staff = co_await fw::guarded(lifeToken(), std::move(loading));
    if (staff.isFailure() || !staff.data()) {
        // The failure is only logged: the previous staff and employee choices stay, and the caller
        // gets false.
        qCDebug(lb::lcLeaveBalance) << "Error fetching employees:" << hr_messages::failureText(staff.error());
        co_return false;
    }
    m_staff.assign(staff.data()->begin(), staff.data()->end());
    setStaffChoices();
    co_return true;
}

void LeaveBalanceManagementWebController::setStaffChoices()
{
    // The "all" entry comes first and must be put back each time, since setChoices is given the
    // complete list and the filter falls back to that value.
    std::vector<fw::FormField::Choice> choices{{lb::kAll, QStringLiteral("All Employees")}};
    for (fw::FormField::Choice& c : lb::staffChoices(m_staff))
        choices.push_back(std::move(c));
    employeeFilter.setChoices(std::move(choices));
}

void LeaveBalanceManagementWebController::setLeaveTypeChoices()
{
    std::vector<fw::FormField::Choice> choices{{lb::kAll, lb::kAll}};
    // Built from the whole of m_all and not from the filtered rows, so choosing one type does not
    // remove the others from the menu.
    for (const QString& type : leaveTypesOf(m_all))
        choices.push_back({type, type});
    leaveTypeFilter.setChoices(std::move(choices));
}

QCoro::Task<void> LeaveBalanceManagementWebController::refresh()
{
    auto staff = loadStaff();
    // The outcome is not used: the balances load even if the staff could not be read.
    co_await std::move(staff);
    // Cleared only after the staff have arrived, so on a later refresh the filters keep working on
    // the old list during that wait. It must come before the reload, or fetch would reuse m_all.
    m_loaded = false;
    auto loading = balances.reload();
    co_await std::move(loading);
}

QStringList LeaveBalanceManagementWebController::leaveTypesOf(const std::vector<LeaveBalance>& all)
{
    QStringList out;
    // Keeps the order of first appearance and compares exactly: Sick, Annual, Sick and a blank
    // give Sick, Annual.
    for (const LeaveBalance& b : all)
        if (!b.leaveType.isEmpty() && !out.contains(b.leaveType))
            out.push_back(b.leaveType);
    return out;
}

std::vector<LeaveBalance> LeaveBalanceManagementWebController::filtered(const std::vector<LeaveBalance>& all,
                                                                        const QString& search, const QString& employeeId,
                                                                        const QString& leaveType, int year)
{
    // Lowered once here and compared with lowered names and types, so "LEE" finds "Ann Lee". An
    // empty search lets every row through this test.
    const QString needle = search.toLower();
    std::vector<LeaveBalance> out;
    for (const LeaveBalance& b : all) {
        if (!needle.isEmpty() && !b.employeeName.toLower().contains(needle) && !b.leaveType.toLower().contains(needle))
            continue;
        if (employeeId != lb::kAll && b.employeeId != employeeId)
            continue;
        if (leaveType != lb::kAll && b.leaveType != leaveType)
            continue;
        // The year has no "all" value, unlike the employee and the type, so a row always has to
        // match it exactly.
        if (b.year != year)
            continue;
        out.push_back(b);
    }
    return out;
}

LeaveBalanceDisplayRow LeaveBalanceManagementWebController::displayRow(const LeaveBalance& balance)
{
    LeaveBalanceDisplayRow row;
    row.employeeName = balance.employeeName;
    row.leaveType = balance.leaveType;
    // The days become text through the same helper the edit dialog uses, so a figure reads alike
    // in the table and in the form.
    row.totalLeaves = lb::daysText(balance.totalLeaves);
    row.usedLeaves = lb::daysText(balance.usedLeaves);
    row.pendingLeaves = lb::daysText(balance.pendingLeaves);
    row.availableLeaves = lb::daysText(balance.availableLeaves);
    row.carryForwardLeaves = lb::daysText(balance.carryForwardLeaves);
    row.year = QString::number(balance.year);
    return row;
}

QCoro::Task<fw::ListingPage<LeaveBalance>> LeaveBalanceManagementWebController::fetch(fw::ListingQuery query,
                                                                                    fw::CancelToken token)
{
    // Paging, searching and filtering reuse m_all while m_loaded is set; the server is asked only
    // when it is not.
    if (!m_loaded) {
        auto keeping = hr_messages::keepList(
            LeaveBalanceApi::listAll(m_business.id.trimmed(), {}, 200, 20000, QStringLiteral("summary")), m_all, m_loaded, token);
        // A page handed back here ends the fetch at once, before the type choices are rebuilt or
        // the filters applied.
        if (auto early = co_await std::move(keeping))
            co_return std::move(*early);
        setLeaveTypeChoices();
    }
    // The filters are read after the load and after the type choices are renewed, so a type that
    // has disappeared is already back at "all". Year text that is not a number becomes 0 and
    // matches only balances of year 0.
    co_return hr_list::pageOf(filtered(m_all, query.search, employeeFilter.text.value(), leaveTypeFilter.text.value(),
                                       yearFilter.text.value().toInt()),
                              query);
}

QCoro::Task<void> LeaveBalanceManagementWebController::addLeaveBalance()
{
    if (hr_messages::refusedUnless(canManage()))
        co_return;
    // Covers a staff list that is still empty, for example after a failed first load. The result
    // is not checked, so the dialog opens either way.
    if (m_staff.empty()) {
        auto staff = loadStaff();
        co_await fw::guarded(lifeToken(), std::move(staff));
    }
    // Shared with the dialog, and still held here after it closes because its year field is read
    // below.
    auto form = std::make_shared<LeaveBalanceAddForm>(m_business, m_staff, lb::currentYear());
    auto opened = m_ports.openAdd(form);
    const std::optional<LeaveBalance> saved = co_await fw::guarded(lifeToken(), std::move(opened));
    if (!saved)
        co_return;
    // Must precede the change of year: filtersChanged then returns early, and the one reload below
    // reads the server. In the other order the filter change would start a reload of its own over
    // the old list.
    m_loaded = false;
    // The list shows the year of the balance just added, so it is seen at once.
    yearFilter.text.set(form->year.text.value().trimmed());
    auto reload = balances.reload();
    co_await fw::guarded(lifeToken(), std::move(reload));
}

QCoro::Task<void> LeaveBalanceManagementWebController::editLeaveBalance(LeaveBalance balance)
{
    if (hr_messages::refusedUnless(canManage()))
        co_return;
    // The form gets the balance as the list showed it, for its heading and starting texts; the
    // save reads the record again by id.
    auto form = std::make_shared<LeaveBalanceEditForm>(m_business, std::move(balance), m_signedIn.id);
    auto opened = m_ports.openEdit(form);
    const std::optional<LeaveBalance> saved = co_await fw::guarded(lifeToken(), std::move(opened));
    if (!saved)
        co_return;
    // Without this the reload would filter the old m_all and show the figures from before the
    // edit. The filters stay as they are.
    m_loaded = false;
    auto reload = balances.reload();
    co_await fw::guarded(lifeToken(), std::move(reload));
}
