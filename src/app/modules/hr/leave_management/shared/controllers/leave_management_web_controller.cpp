/*
 * Runs the desktop's leave management: the form that adds or changes a request, and the list that
 * filters, decides and exports them. In the form, choosing an employee reads that person's
 * balances, and submit runs the form's save, which calls post to check the request against them
 * and send it. In the list, fetch reads the back end once into m_all and serves searches, filters
 * and pages from that copy until refresh clears m_loaded. Replies that arrive too late are
 * dropped, by a ticket in the form and by a cancel token in the list.
 */
#include "app/modules/hr/leave_management/shared/controllers/leave_management_web_controller.h"
#include "app/base/typed_value.h"

#include "app/base/json/json_read.h"
#include "app/core/export/report_export_labels.h"
#include "app/core/export/report_export_service.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/core/utils/business_date_time.h"
#include "app/modules/hr/shared/hr_export.h"
#include "app/modules/hr/shared/hr_list_parts.h"
#include "app/modules/hr/shared/hr_messages.h"
#include "app/modules/hr/shared/leave_decision.h"
#include "app/modules/hr/shared/leave_types.h"
#include "app/theme/app_colors.h"
#include "data/remote/v1/leave/leave_api.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"

#include <boost/json.hpp>

namespace {

// How the kit's date field shows a day: a request opened for a change shows its days so.
const QString kShownDay = QStringLiteral("dd-MM-yyyy");

// The day a date field holds: the kit's date field shows "dd-MM-yyyy"; a day set from elsewhere
// may be ISO. Read as every date field is read.
QDate dayIn(const fw::FormField& field)
{
    // Text that cannot be read as a day gives an invalid QDate, which leaveDays counts as no days.
    return typed::readDate(field.text.value()).value.value_or(QDate());
}
const QString kFirstHalf = QStringLiteral("First Half");
const QString kFieldRequired = QStringLiteral("This field is required");
const QString kSecondHalf = QStringLiteral("Second Half");

} // namespace

// ---- the form -----------------------------------------------------------------------------------

LeaveRequestFormController::LeaveRequestFormController(Business business, std::vector<User> staff)
    : m_business(std::move(business)),
      m_staff(std::move(staff))
{
    // The choices come first and the watch on the employee last, so that setting up the fields
    // does not start a reading of balances.
    offerStaff();
    employee.setRequired(true, kFieldRequired);
    leaveType.setChoices(hr_leave::leaveTypeChoices(), kFieldRequired);
    leaveType.setRequired(true, kFieldRequired);
    // Picked in the kit's date field: an empty one is "Date is required", a day that cannot be read
    // "Invalid date format", never dropped.
    typed::makeDateField(startDate);
    typed::makeDateField(endDate);
    reason.setRequired(true, kFieldRequired);
    halfDayPart.setChoices({{kFirstHalf, kFirstHalf}, {kSecondHalf, kSecondHalf}}, kFieldRequired);
    // Chosen from the start, so the part of the day has a value even while the half day is off.
    halfDayPart.text.set(kFirstHalf);
    status.setChoices(hr_leave::leaveStatusChoices(), kFieldRequired);
    // A new request has no state to choose; edit() shows this field and makes it required.
    status.visible.set(false);
    for (fw::FormField* f : {&employee, &leaveType, &startDate, &endDate, &reason, &halfDay, &halfDayPart, &emergencyContact,
                             &handoverNotes, &status, &comments})
        form.add(*f);
    // submit() reaches post() through here, by way of form.save().
    form.setOnSave([this] { return post(); });
    // The balances shown and checked are always the chosen employee's.
    m_watch += employee.text.subscribe([this](const QString&) { fw::spawn(loadBalances(), QStringLiteral("leaveForm.balances")); });
}

// People without an id are left out, as the id is what gets stored. One with the id " 7 " and a
// blank name is offered as "7", with "7" as the label. Called again by edit() when it adds a
// person.
void LeaveRequestFormController::offerStaff()
{
    std::vector<fw::FormField::Choice> people;
    for (const User& u : m_staff)
        if (!u.id.trimmed().isEmpty())
            people.push_back({u.id.trimmed(), u.name.trimmed().isEmpty() ? u.id.trimmed() : u.name.trimmed()});
    employee.setChoices(std::move(people), kFieldRequired);
}

// Fills the form from a stored request and turns it into a change. m_editing is set first because
// availableFor and post tell a change from a new request by it, and the employee last because
// setting that field starts the reading of balances.
void LeaveRequestFormController::edit(const LeaveRequest& request)
{
    m_editing = request;
    // The request's own person is always one to choose, even when nobody was handed in.
    const QString person = request.employeeId.trimmed();
    // A request without a person counts as known, so no blank entry is added to the choices.
    bool known = person.isEmpty();
    for (const User& u : m_staff)
        known = known || u.id.trimmed() == person;
    // The person added carries an id and a name, which is what the choices and post use. The
    // choices are built again, since they were made from the staff before this.
    if (!known) {
        User u = User::empty();
        u.id = person;
        u.name = request.employeeName;
        m_staff.push_back(u);
        offerStaff();
    }
    status.setRequired(true, kFieldRequired);
    status.visible.set(true);
    const auto dayOf = [](const QDateTime& moment) {
        return moment.isValid() ? BusinessDateTime::toBusinessLocal(moment).date().toString(kShownDay) : QString();
    };
    startDate.text.set(dayOf(request.startDate));
    endDate.text.set(dayOf(request.endDate));
    // A type or state none of the choices has is left for the person to choose.
    const auto choose = [](fw::FormField& field, const QString& value) {
        // Compared letter for letter, and the field is set only on a match.
        for (const fw::FormField::Choice& c : field.choices.value())
            if (c.value == value)
                field.text.set(value);
    };
    choose(leaveType, request.leaveType);
    // Brought to its canonical spelling first, since the comparison is exact and "PENDING" would
    // not equal "Pending".
    choose(status, LeaveStatus::canonical(request.status));
    reason.text.set(request.reason);
    comments.text.set(request.note);
    // Kept as the request has them: saving a change must not turn a half day into a whole one
    // or drop the contact and the handover notes.
    halfDay.text.set(request.isHalfDay ? QStringLiteral("true") : QString());
    // Whatever is not the second half shows as the first, which is also what post falls back to.
    halfDayPart.text.set(request.isHalfDay && request.halfDayType == kSecondHalf ? kSecondHalf : kFirstHalf);
    emergencyContact.text.set(request.emergencyContact.value_or(QString()));
    handoverNotes.text.set(request.handoverNotes.value_or(QString()));
    // Setting this runs the employee watch, and so loadBalances for this person.
    employee.text.set(person);
}

QString LeaveRequestFormController::savedMessage() const
{
    return isCreate() ? QStringLiteral("New Leave information added successfully")
                      : QStringLiteral("Leave information is updated successfully");
}

// Reads the chosen employee's balances into m_balances. It can run several times at once when the
// choice changes quickly; the ticket lets the last call win, whichever reply comes first.
QCoro::Task<void> LeaveRequestFormController::loadBalances()
{
    // Taken before the check for empty ids: clearing the employee then also outdates a reading
    // under way, whose reply would otherwise fill the list again.
    const fw::RequestGuard::Ticket ticket = m_balanceReads.next();
    const QString businessId = m_business.id.trimmed();
    const QString employeeId = employee.text.value().trimmed();
    if (businessId.isEmpty() || employeeId.isEmpty()) {
        m_balances.clear();
        // Raised after m_balances has changed, so whoever watches it finds the new balances. It
        // also rises when the list was cleared.
        balanceReads.set(balanceReads.value() + 1);
        co_return;
    }
    boost::json::object only;
    only["employeeId"] = employeeId.toStdString();
    auto reading = LeaveBalanceApi::listAll(businessId, std::move(only), 50, 500);
    const auto reply = co_await fw::guarded(lifeToken(), std::move(reading));
    // A later choice has its own reading, so this reply is dropped without touching the balances
    // or the count.
    if (!ticket.isCurrent())
        co_return;
    // A failed reading leaves none: a request is then checked against nothing left, not against
    // another employee's days.
    m_balances = reply.isFailure() || !reply.data() ? QList<LeaveBalance>{} : *reply.data();
    // Worked out here, as availableFor reads availableLeaves as it stands.
    for (LeaveBalance& b : m_balances)
        b.calculateAvailableLeaves();
    balanceReads.set(balanceReads.value() + 1);
}

// The days the form may ask for in this type. A request being changed already takes its own days
// out of the balance, so they are added back: with 3 days left and an approved request of 5, the
// answer is 8, and the request can be saved again at 5. A type without a balance starts from zero.
Decimal LeaveRequestFormController::availableFor(const QString& type) const
{
    Decimal left;
    for (const LeaveBalance& b : m_balances)
        if (b.leaveType == type) {
            // An entry without an id is no stored balance and counts as zero, whatever days it
            // carries.
            left = b.id.trimmed().isEmpty() ? Decimal() : b.availableLeaves;
            break;
        }
    if (m_editing && m_editing->leaveType == type) {
        // These states hold days, as used or as pending. Rejected and cancelled requests hold
        // none, so adding theirs would count days twice. A request without a state is taken as
        // holding its days.
        const QString state = LeaveStatus::canonical(m_editing->status);
        const bool held = state == LeaveStatus::Pending || state == LeaveStatus::UnderReview || state == LeaveStatus::Approved
                          || state == LeaveStatus::Taken || state.isEmpty();
        // The half day is asked first, because such a request is stored with leaveDays 1 and would
        // give back a whole day. Half of kScale as the raw value is exactly 0.5.
        if (held)
            left = left + (m_editing->isHalfDay ? Decimal::fromRaw(Decimal::kScale / 2) : Decimal::fromInt(m_editing->leaveDays));
    }
    return left;
}

// What the request takes from the balance: a half day is 0.5 here but 1 in totalLeaveDays, which
// fills the stored whole number. Checks against the balance must use this one.
Decimal LeaveRequestFormController::requestedDays() const
{
    if (halfDay.text.value() == QLatin1String("true"))
        return Decimal::fromRaw(Decimal::kScale / 2);
    return Decimal::fromInt(leaveDays(dayIn(startDate),
                                      dayIn(endDate)));
}

// The count stored with the request. It has no fractions, so a half day is 1, and isHalfDay tells
// it from a whole one.
int64_t LeaveRequestFormController::totalLeaveDays() const
{
    if (halfDay.text.value() == QLatin1String("true"))
        return 1;
    return leaveDays(dayIn(startDate), dayIn(endDate));
}

// Tells the same figure post checks against. Before the balances are read, a new request gives
// "0.0 days".
void LeaveRequestFormController::announceAvailable() const
{
    fw::toastInfo(QStringLiteral("Available balance: ") + availableFor(leaveType.text.value()).toFixed(1) + QStringLiteral(" days"),
                  QStringLiteral("Info"));
}

// Both ends count: the 3rd to the 5th is 3 days, and the same day twice is 1. A missing day or an
// end before the start gives 0, not a negative number.
int64_t LeaveRequestFormController::leaveDays(const QDate& start, const QDate& end)
{
    if (!start.isValid() || !end.isValid() || end < start)
        return 0;
    return start.daysTo(end) + 1;
}

// None covers both a refused form and a failed save. The dialog needs no further message, as post
// shows its own for each failure and the toast below covers invalid fields.
QCoro::Task<std::optional<LeaveRequest>> LeaveRequestFormController::submit()
{
    auto saving = form.save();
    const fw::SaveResult result = co_await std::move(saving);
    if (result.outcome == fw::SaveOutcome::Invalid)
        fw::toastError(QStringLiteral("Please input and then proceed"));
    if (!result.isSaved())
        co_return std::nullopt;
    // Set by post just before it reports success, so it belongs to this save.
    LeaveRequest saved = m_saved;
    co_return saved;
}

// Checks the request, sends it and keeps what was stored. The checks run in order and the first
// that fails ends the save with its own message, before anything is sent.
QCoro::Task<fw::SaveResult> LeaveRequestFormController::post()
{
    const Decimal available = availableFor(leaveType.text.value());
    // Days in the wrong order count as 0 here, so they pass this check and are left to the date
    // checks below.
    if (available < requestedDays()) {
        const QString message = QStringLiteral("Insufficient leave balance. Available: ") + available.toFixed(1) + QStringLiteral(" days");
        fw::toastWarning(message);
        co_return fw::SaveResult::failed(message);
    }
    if (!RoleBasedPermissions::hasMenuAllocation(LeaveManagementWebController::kMenuId, m_business)) {
        fw::toastError(hr_messages::notAllowed());
        co_return fw::SaveResult::failed(hr_messages::notAllowed());
    }
    const QDate first = dayIn(startDate);
    const QDate last = dayIn(endDate);
    // Today on the business's calendar. A change that keeps the request's own first day is not a
    // new ask for a day gone by (an approved leave is marked taken once it has begun).
    const QDate today = BusinessDateTime::now().date();
    // The stored start is a moment, so it is turned into the business's calendar day before it is
    // compared with the picked one; near midnight the two could otherwise differ by a day.
    const bool keepsItsStart =
        m_editing && m_editing->startDate.isValid() && BusinessDateTime::toBusinessLocal(m_editing->startDate).date() == first;
    if (first < today && !keepsItsStart) {
        const QString message = QStringLiteral("Start date cannot be before today's date. Please choose a valid future date.");
        fw::toastError(message);
        co_return fw::SaveResult::failed(message);
    }
    // The same day for both is allowed and makes a leave of one day.
    if (first > last) {
        const QString message = QStringLiteral("End date must after start date");
        fw::toastError(message);
        co_return fw::SaveResult::failed(message);
    }
    const QString businessId = m_business.id.trimmed();
    if (businessId.isEmpty()) {
        const QString message = QStringLiteral("Please select a business first.");
        fw::toastError(message);
        co_return fw::SaveResult::failed(message);
    }
    // A change is made on the request as it was given, so its approval and other fields go back
    // as they were.
    LeaveRequest request = m_editing ? *m_editing : LeaveRequest::empty();
    request.employeeId = employee.text.value();
    // When nobody in the staff has this id, the name the request came with stays.
    for (const User& u : m_staff)
        if (u.id.trimmed() == request.employeeId)
            request.employeeName = u.name.trimmed();
    request.leaveType = leaveType.text.value();
    // Each day goes as its midday on the business's clock: the day it names stays the same day
    // whichever zone reads it back (the end of a day, read an hour further east, is the next day).
    const int offset = BusinessDateTime::offsetHoursForBusiness();
    // For a business 6 hours ahead of UTC, 12:00 less 6 hours is stored as 06:00 UTC, which is
    // noon there.
    const auto middayOf = [offset](const QDate& day) { return QDateTime(day, QTime(12, 0), Qt::UTC).addSecs(-offset * 3600); };
    request.startDate = middayOf(first);
    request.endDate = middayOf(last);
    const bool half = halfDay.text.value() == QLatin1String("true");
    // Gives 1 for a half day, so isHalfDay has to be sent with it.
    request.leaveDays = totalLeaveDays();
    request.isHalfDay = half;
    // Emptied first, so a request changed from a half day to whole days does not keep its old
    // part.
    request.halfDayType = std::nullopt;
    if (half)
        request.halfDayType = halfDayPart.text.value().isEmpty() ? kFirstHalf : halfDayPart.text.value();
    // Text of nothing but spaces is sent as no value at all.
    const auto optionalText = [](const fw::FormField& f) -> std::optional<QString> {
        const QString text = f.text.value().trimmed();
        return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    };
    request.emergencyContact = optionalText(emergencyContact);
    request.handoverNotes = optionalText(handoverNotes);
    request.reason = reason.text.value().trimmed();
    request.note = comments.text.value().trimmed();
    // Both branches below fill one of these two or neither. Neither means the call succeeded
    // without sending the request back.
    std::optional<remote::ApiError> failure;
    std::optional<LeaveRequest> stored;
    if (m_editing) {
        request.status = status.text.value();
        auto sending = LeaveApi::update(request.id, request, businessId);
        const auto reply = co_await fw::guarded(lifeToken(), std::move(sending));
        // A failure without details still becomes an error object; otherwise the check below would
        // take it for a success.
        if (reply.isFailure())
            failure = reply.error() ? *reply.error() : remote::ApiError{};
        else if (reply.data())
            stored = *reply.data();
    } else {
        // The id and the state are emptied, and the creation time is set from the clock here. A
        // change leaves its own creation time alone.
        request.id.clear();
        // No state of its own: the back end gives a new request its first one.
        request.status.clear();
        request.createdDate = fw::Clock::instance().now();
        auto sending = LeaveApi::create(request, businessId);
        const auto reply = co_await fw::guarded(lifeToken(), std::move(sending));
        if (reply.isFailure())
            failure = reply.error() ? *reply.error() : remote::ApiError{};
        else if (reply.data())
            stored = *reply.data();
    }
    if (failure) {
        // A cancelled request gets a general text, and other failures the text made from the
        // error.
        const QString message = failure->code() == QLatin1String("REQUEST_CANCELLED") ? QStringLiteral("Error While requesting")
                                                                                         : hr_messages::failureText(failure);
        fw::toastError(message);
        co_return fw::SaveResult::failed(message);
    }
    // What the back end sent back is preferred, as it has the id and state given there. Without
    // it, the request as sent stands in.
    m_saved = stored ? *stored : request;
    // A further save in the same form then starts from the stored request, and availableFor gives
    // back the days held now, not those from before.
    if (m_editing)
        m_editing = m_saved;
    co_return fw::SaveResult::saved();
}

// ---- the list -----------------------------------------------------------------------------------

LeaveManagementWebController::LeaveManagementWebController(Business business, User signedIn, LeaveManagementPorts ports)
    : HrListController(std::move(business)),
      leaves(this, [this](fw::ListingQuery q, fw::CancelToken t) { return fetch(std::move(q), std::move(t)); },
             {.pageSize = 20, .tag = QStringLiteral("leaves.load")}),
      m_signedIn(std::move(signedIn)),
      m_ports(std::move(ports))
{
    // One reading of the clock serves both ends. The range starts as the last 30 days, and the
    // first load may widen it.
    const QDateTime now = fw::Clock::instance().now();
    fromDate.set(now.addDays(-30));
    toDate.set(now);
}

void LeaveManagementWebController::onReady()
{
    fw::spawn(leaves.reload(), QStringLiteral("leaves.load"));
}

bool LeaveManagementWebController::canManage() const
{
    return RoleBasedPermissions::hasMenuAllocation(kMenuId, m_business);
}

bool LeaveManagementWebController::canDecide(const LeaveRequest& leave) const
{
    return hr_leave::mayDecide(m_business, leave);
}

QString LeaveManagementWebController::dateText(const QDateTime& moment)
{
    if (!moment.isValid())
        return {};
    return BusinessDateTime::formatQt(moment, QStringLiteral("dd/MM/yyyy"));
}

// Keeps the order of the list given and reads no state of the controller. A request has to pass
// the text, the state and the dates together.
std::vector<LeaveRequest> LeaveManagementWebController::filtered(const std::vector<LeaveRequest>& all, const QString& search,
                                                                 const QString& status, const QDateTime& from,
                                                                 const QDateTime& to)
{
    const QString needle = search.toLower();
    const QDateTime after = from.addSecs(-24 * 3600);
    // A picked day arrives as its start, so the end is moved on by 24 hours: with `to` at 20 June
    // 00:00, a leave starting at noon on the 20th still passes.
    const QDateTime before = to.addSecs(24 * 3600);
    std::vector<LeaveRequest> out;
    for (const LeaveRequest& l : all) {
        // The needle may be in the name or in the type. An empty one lets everything through.
        if (!needle.isEmpty() && !l.employeeName.toLower().contains(needle) && !l.leaveType.toLower().contains(needle))
            continue;
        // The back end starts a request at "PENDING", a decision writes "Approved": the filter
        // chooses the state, however it is spelt.
        if (status != kAllStatuses && !LeaveStatus::matches(l.status, status))
            continue;
        // A request without a valid start cannot be placed in the range and is left out, whatever
        // the other filters say.
        if (!l.startDate.isValid() || !(l.startDate > after) || !(l.startDate < before))
            continue;
        out.push_back(l);
    }
    return out;
}

// Stretches the range until it holds the start of each pending request. From 1 to 31 May, with one
// pending from 12 June, it becomes 1 May to 12 June. With nothing pending outside, both ends come
// back unchanged.
std::pair<QDateTime, QDateTime> LeaveManagementWebController::reachingPending(const std::vector<LeaveRequest>& all,
                                                                              const QDateTime& from, const QDateTime& to)
{
    QDateTime first = from;
    QDateTime last = to;
    for (const LeaveRequest& l : all) {
        if (!LeaveStatus::matches(l.status, LeaveStatus::Pending) || !l.startDate.isValid())
            continue;
        if (l.startDate < first)
            first = l.startDate;
        if (l.startDate > last)
            last = l.startDate;
    }
    return {first, last};
}

// Sets the whole filtered list, not one page of it. fetch cuts its page from this and exportLeaves
// writes it out, so it has to run after a filter or m_all changes.
void LeaveManagementWebController::refilter()
{
    filteredLeaves.set(filtered(m_all, leaves.search.value(), selectedStatus.value(), fromDate.value(), toDate.value()));
}

// Asks the back end only while m_loaded is false. After that, a new page, search or filter is
// answered from m_all without waiting.
QCoro::Task<fw::ListingPage<LeaveRequest>> LeaveManagementWebController::fetch(fw::ListingQuery query, fw::CancelToken token)
{
    fw::ListingPage<LeaveRequest> page;
    if (!m_loaded) {
        auto request = LeaveApi::listAll(false, m_business.id.trimmed());
        const auto reply = co_await std::move(request);
        // Left before m_all and m_loaded are touched, so a cancelled reading cannot replace newer
        // data.
        if (token.isCancelled())
            co_return page;
        if (reply.isFailure() || !reply.data()) {
            // The table keeps the rows it had.
            page.error = reply.error() && reply.error()->code() == QLatin1String("REQUEST_CANCELLED")
                ? QString()
                : hr_messages::failureText(reply.error());
            // A cancelled request leaves the error empty and shows nothing. m_loaded stays false
            // after a failure, so the next reload asks the back end again.
            if (!page.error.isEmpty())
                fw::toastError(page.error);
            page.rows = leaves.rows.value();
            page.total = leaves.total.value();
            co_return page;
        }
        m_all.assign(reply.data()->begin(), reply.data()->end());
        m_loaded = true;
        // Only ever wider: a request decided here stays in the list it was decided from.
        if (!m_rangeChosen) {
            // Done on each reading from the back end until the person picks a date; a range they
            // chose is not widened behind their back. It comes before refilter, which uses both
            // ends.
            const auto [first, last] = reachingPending(m_all, fromDate.value(), toDate.value());
            fromDate.set(first);
            toDate.set(last);
        }
    }
    refilter();
    // Cut from the filtered list, so the page's position counts the requests that passed the
    // filters.
    co_return hr_list::pageOf(filteredLeaves.value(), query);
}

// Clearing the flag is what makes the reload reach the back end; leaves.reload() alone would
// filter the copy already held. m_all is kept until a good reply replaces it.
QCoro::Task<void> LeaveManagementWebController::refresh()
{
    m_loaded = false;
    auto reload = leaves.reload();
    co_await std::move(reload);
}

void LeaveManagementWebController::setStatus(const QString& status)
{
    // An empty status means no choice and becomes kAllStatuses, which filtered() lets through
    // without comparing.
    hr_list::setFilter(selectedStatus, status.isEmpty() ? kAllStatuses : status, leaves, QStringLiteral("leaves.load"));
}

namespace {

// Either end of the dates shown, from a picked day (its start on the business's calendar).
void setBound(fw::Rx<QDateTime>& bound, const QDate& day, fw::Listing<LeaveRequest>& leaves, bool& chosen)
{
    // An emptied or unreadable date field leaves the range as it was.
    if (!day.isValid())
        return;
    // Set before the reload, since fetch reads it to decide whether it may still widen the range.
    chosen = true;
    bound.set(BusinessDateTime::fromBusinessLocal(day, QTime(0, 0)));
    hr_list::reloadFromFirstPage(leaves, QStringLiteral("leaves.load"));
}

} // namespace

void LeaveManagementWebController::setFromDate(const QDate& day)
{
    setBound(fromDate, day, leaves, m_rangeChosen);
}

void LeaveManagementWebController::setToDate(const QDate& day)
{
    setBound(toDate, day, leaves, m_rangeChosen);
}

// Checks the right, asks for confirmation, sends the decision and reads the list again. The
// request and the state are taken by value because the coroutine waits for the person's answer,
// and the row they came from may be replaced meanwhile.
QCoro::Task<void> LeaveManagementWebController::decide(LeaveRequest leave, QString status)
{
    // Refused before anything is asked: no question for a decision that cannot be taken.
    if (!canManage()) {
        fw::toastError(hr_messages::notAllowed());
        co_return;
    }
    // Chooses the wording alone: a state other than approved is asked about as a rejection, while
    // the state itself is passed on unchanged.
    const bool approve = LeaveStatus::matches(status, LeaveStatus::Approved);
    // Without dialogs to ask through, the decision is taken without a question.
    if (m_ports.dialogs) {
        auto asking = m_ports.dialogs->confirm(approve ? QStringLiteral("Approve Leave") : QStringLiteral("Reject Leave"),
                                               (approve ? QStringLiteral("Approve leave request for ")
                                                        : QStringLiteral("Reject leave request for "))
                                                   + leave.employeeName + QStringLiteral("?"),
                                               approve ? QStringLiteral("Approve") : QStringLiteral("Reject"));
        const bool confirmed = co_await fw::guarded(lifeToken(), std::move(asking));
        if (!confirmed)
            co_return;
    }
    auto deciding = hr_leave::decideLeave(m_business, m_signedIn, std::move(leave), std::move(status));
    const hr_leave::DecisionOutcome outcome = co_await fw::guarded(lifeToken(), std::move(deciding));
    // A request already decided is reloaded too, as the list then still shows its former state.
    // Other outcomes leave the list alone.
    if (outcome != hr_leave::DecisionOutcome::Decided && outcome != hr_leave::DecisionOutcome::AlreadyDecided)
        co_return;
    auto reload = refresh();
    co_await fw::guarded(lifeToken(), std::move(reload));
}

// The calendar is handed this controller itself, so it works on the same requests and filters as
// the list.
QCoro::Task<void> LeaveManagementWebController::viewTeamCalendar()
{
    if (!m_ports.openTeamCalendar)
        co_return;
    auto opening = m_ports.openTeamCalendar(this);
    co_await fw::guarded(lifeToken(), std::move(opening));
}

void LeaveManagementWebController::manageLeaveBalances()
{
    if (m_ports.openLeaveBalances)
        m_ports.openLeaveBalances();
}

// Names of up to 8 characters stay whole; "Alexander", with 9, becomes "Alexande...".
QString LeaveManagementWebController::chipName(const QString& name)
{
    return name.size() > 8 ? name.left(8) + QStringLiteral("...") : name;
}

// States other than approved and rejected, such as taken or cancelled, share the pending colour.
QColor LeaveManagementWebController::chipColour(const QString& status)
{
    if (LeaveStatus::matches(status, LeaveStatus::Approved))
        return AppColors::leaveApproved();
    if (LeaveStatus::matches(status, LeaveStatus::Rejected))
        return AppColors::leaveRejected();
    return AppColors::leavePending();
}

// Lays the month out in rows of seven days from Monday and puts a copy of each request on the days
// it covers. Cells before the 1st and after the last day keep their default values. Only the year
// and month of `month` are used.
std::vector<std::vector<TeamCalendarDay>> LeaveManagementWebController::teamCalendar(const QDate& month, const QDate& today,
                                                                                     const std::vector<LeaveRequest>& leaves)
{
    const QDate first(month.year(), month.month(), 1);
    const int days = first.daysInMonth();
    const int weekday = first.dayOfWeek(); // 1 Monday … 7 Sunday
    const int weeks = (days + weekday - 1) / 7 + 1;
    std::vector<std::vector<TeamCalendarDay>> grid(size_t(weeks), std::vector<TeamCalendarDay>(7));
    for (int r = 0; r < weeks; ++r)
        for (int c = 0; c < 7; ++c) {
            // With the 1st on a Wednesday, weekday is 3: row 0, column 2 gives 0 + 2 - 3 + 2 = 1,
            // the 1st itself, and column 0 gives -1, which is left blank.
            const int d = 7 * r + c - weekday + 2;
            if (d < 1 || d > days)
                continue;
            TeamCalendarDay& cell = grid[size_t(r)][size_t(c)];
            cell.day = d;
            cell.isToday = QDate(first.year(), first.month(), d) == today;
        }
    // Each request covers its days on the business's calendar, from its start while they come
    // before its end plus a day.
    for (const LeaveRequest& l : leaves) {
        if (!l.startDate.isValid() || !l.endDate.isValid())
            continue;
        // The end is exclusive: a leave from noon on the 3rd to noon on the 5th runs up to noon on
        // the 6th, so the steps fall on the 3rd, 4th and 5th.
        const QDateTime end = l.endDate.addSecs(24 * 3600);
        for (QDateTime t = l.startDate; t < end; t = t.addSecs(24 * 3600)) {
            const QDate day = BusinessDateTime::toBusinessLocal(t).date();
            // A leave that crosses into another month shows just its days in this one. Without the
            // check, the index below would put the others on wrong cells.
            if (day.year() != first.year() || day.month() != first.month())
                continue;
            // The reverse of the formula above: the 1st on a Wednesday is 1 + 3 - 2 = 2, so row 0,
            // column 2.
            const int index = day.day() + weekday - 2;
            grid[size_t(index / 7)][size_t(index % 7)].leaves.push_back(l);
        }
    }
    return grid;
}

// Takes its values from cellText, so an export reads as the list does, with dates as dd/MM/yyyy
// text. A key added here needs a branch there too.
boost::json::object LeaveManagementWebController::exportRow(const LeaveRequest& leave)
{
    boost::json::object out;
    for (const char* key : {"employeeName", "leaveType", "startDate", "endDate", "leaveDays", "status", "reason", "createdDate"})
        out[key] = cellText(leave, QString::fromLatin1(key)).toStdString();
    return out;
}

QString LeaveManagementWebController::cellText(const LeaveRequest& leave, const QString& column)
{
    if (column == QLatin1String("employeeName"))
        return leave.employeeName;
    if (column == QLatin1String("leaveType"))
        return leave.leaveType;
    if (column == QLatin1String("startDate"))
        return dateText(leave.startDate);
    if (column == QLatin1String("endDate"))
        return dateText(leave.endDate);
    if (column == QLatin1String("leaveDays"))
        return QString::number(leave.leaveDays);
    if (column == QLatin1String("status"))
        return leave.status;
    if (column == QLatin1String("reason"))
        return leave.reason;
    if (column == QLatin1String("createdDate"))
        return dateText(leave.createdDate);
    // An unknown column gives an empty text.
    return {};
}

// Writes out the filtered list across all its pages, not just the page shown, as Excel or CSV.
QCoro::Task<void> LeaveManagementWebController::exportLeaves(bool excel)
{
    // A second click while an export is running does nothing.
    if (hr_messages::refusedUnless(canExport()) || m_exports.isExporting().value())
        co_return;
    // The rows are made before the wait, so filters changed during the export do not alter what is
    // written.
    auto running = exportShown(hr_export::rowsOf(filteredLeaves.value(), &LeaveManagementWebController::exportRow), excel,
                               ReportExportLabels::noLeaveToExport(),
                               {QStringLiteral("leaves_"), &ReportExportService::exportLeavesToExcel,
                                &ReportExportService::exportLeavesToCsv, ReportExportLabels::leaveExported()});
    co_await std::move(running);
}
