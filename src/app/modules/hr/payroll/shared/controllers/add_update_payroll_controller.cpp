/*
 * Builds the payroll form's rules, fills its fields from a record and sends the typed values back
 * as a create or an update. The constructor registers the fields and does a first fill, so the
 * form has values before anything is loaded; the ready hook then runs load, which may replace
 * m_record with a fresh reading and fills the fields again. A press on Save goes through
 * checkFromCollection to the form group, whose save hook is save(). That method copies the fields
 * into m_record, so m_record is both the source of the fill and the body of the request.
 */
#include "app/modules/hr/payroll/shared/controllers/add_update_payroll_controller.h"
#include "app/base/typed_value.h"

#include "app/core/navigation/role_based_permissions.h"
#include "app/core/utils/business_date_time.h"
#include "app/models/config/app_config.h"
#include "app/modules/hr/shared/hr_messages.h"
#include "data/remote/v1/payroll/payroll_api.h"
#include "data/remote/v1/roles/roles_api.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"

#include <boost/json.hpp>

namespace payroll_form {
namespace {

// The text form that setValues writes into the salary month field, and that dayPicked then gets to
// read.
const QString kDayFormat = QStringLiteral("yyyy-MM-dd");

// The built-in payroll states, never the synced ones: the back end keeps these two only.
std::vector<fw::FormField::Choice> statusChoices()
{
    std::vector<fw::FormField::Choice> out;
    const AppConfig defaults; // held: the list lives in it
    for (const boost::json::value& entry : defaults.payrollStatuses.get()) {
        const auto* map = entry.if_object();
        const auto* id = map ? map->if_contains("id") : nullptr;
        const auto* name = map ? map->if_contains("name") : nullptr;
        // An entry without a text id and a text name is left out, so each choice offered has both
        // a value to save and a label.
        if (!id || !id->is_string() || !name || !name->is_string())
            continue;
        out.push_back({QString::fromUtf8(id->as_string().data(), int(id->as_string().size())),
                       QString::fromUtf8(name->as_string().data(), int(name->as_string().size()))});
    }
    return out;
}

// Any decimal number passes; text that is not one would be saved as nothing, so it is refused.
QString decimalRule(const QString& text)
{
    // Empty text passes here because the required rule has its own message for it. Text with
    // spaces round it is judged trimmed, just as typedAmount reads it.
    return text.trimmed().isEmpty() || Decimal::parse(text.trimmed()) ? QString() : QStringLiteral("Enter a number");
}

// The input field's own message for a required field left empty.
const QString kRequired = QStringLiteral("This field is required");

Decimal typedAmount(const fw::FormField& field)
{
    // Unreadable text falls back to a default Decimal instead of failing, so decimalRule on the
    // six amount fields is what keeps a mistyped amount from being saved as that default.
    return Decimal::parse(field.text.value().trimmed()).value_or(Decimal());
}

} // namespace
} // namespace payroll_form

namespace pf = payroll_form;

QString AddUpdatePayrollController::amountText(Decimal amount)
{
    QString text = amount.toString();
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

// m_chooses must read the member m_employee, since the parameter has been moved from by then. That
// works because the class declares m_employee ahead of m_chooses, and members are initialised in
// declaration order.
AddUpdatePayrollController::AddUpdatePayrollController(Business business, Payroll record, User employee, bool create,
                                                       AddUpdatePayrollPorts ports)
    : m_business(std::move(business)),
      m_record(std::move(record)),
      m_employee(std::move(employee)),
      m_create(create),
      m_chooses(create && m_employee.id.trimmed().isEmpty()),
      m_ports(std::move(ports))
{
    // The parameter hides the form field of the same name, hence this->. The field joins the form
    // only when an employee has to be chosen; otherwise a required field that nobody fills would
    // be part of it.
    if (m_chooses) {
        this->employee.setRequired(true, pf::kRequired);
        form.add(this->employee);
    }
    selectedSalaryMonth.set(fw::Clock::instance().now());
    for (fw::FormField* f : {&basicSalary, &overtimeHours, &overtimePay, &bonuses, &deductions, &netSalary}) {
        f->setRequired(true, pf::kRequired);
        f->addValidator(&pf::decimalRule, fw::FormField::RuleKind::Reading);
    }
    typed::makeDateField(salaryMonth, true);
    // The choices have to be in place before setValues runs below, because it picks the status
    // from among them and would find no match in an empty list.
    status.setChoices(pf::statusChoices(), pf::kRequired);
    status.setRequired(true, pf::kRequired);
    for (fw::FormField* f : {&basicSalary, &overtimeHours, &overtimePay, &bonuses, &deductions, &netSalary, &salaryMonth, &status})
        form.add(*f);
    form.setOnSave([this] { return save(); });
    // The watch is in place before the first fill, so dayPicked has to cope with text written by
    // setValues as well as with days the user picks.
    m_watch.push_back(salaryMonth.text.subscribe([this](const QString& text) { dayPicked(text); }));
    setValues();
}

// Turns the picked day into the moment that is saved. Text that is no date, or that names the day
// already held, changes nothing: a record dated the 15th at 09:30 keeps 09:30 while the field
// still says the 15th, and picking the 16th gives the 16th at 12:00.
void AddUpdatePayrollController::dayPicked(const QString& text)
{
    const typed::Reading<QDate> day = typed::readDate(text);
    if (!day || (selectedSalaryMonth.value().isValid() && BusinessDateTime::dateOf(selectedSalaryMonth.value()) == *day.value))
        return;
    // Midday on the business's clock: the same calendar day whichever zone reads the moment.
    selectedSalaryMonth.set(BusinessDateTime::fromBusinessLocal(*day.value, QTime(12, 0)));
}

// Offers the staff who may get new pay and keeps the same people in m_staff, where save() looks up
// the name that belongs to the chosen id.
void AddUpdatePayrollController::setStaff(const std::vector<User>& staff)
{
    m_staff.clear();
    std::vector<fw::FormField::Choice> choices;
    for (const User& u : staff) {
        const QString id = u.id.trimmed();
        // Staff who are inactive or have left get no new pay.
        if (id.isEmpty() || u.status == QLatin1String("02") || u.status == QLatin1String("03"))
            continue;
        m_staff.push_back(u);
        // The trimmed id is the value, and save() trims ids in the same way when it compares.
        // Someone without a name is listed by id, so the row is not blank.
        choices.push_back({id, u.name.trimmed().isEmpty() ? id : u.name.trimmed()});
    }
    // Read before the choices are replaced and written back afterwards, so a pick made earlier is
    // what the field holds, whatever setChoices does to the text.
    const QString chosen = employee.text.value();
    employee.setChoices(std::move(choices), pf::kRequired);
    if (!chosen.isEmpty())
        employee.text.set(chosen);
}

// Fills the fields from m_record. It runs in the constructor and again in load, so it must give
// the same result over fields that already hold text.
void AddUpdatePayrollController::setValues()
{
    form.clearErrors();
    // The status has to be blanked here, because the loop below writes it only on a match and an
    // earlier choice would otherwise stay.
    for (fw::FormField* f : {&basicSalary, &overtimeHours, &overtimePay, &bonuses, &deductions, &netSalary, &status})
        f->text.set(QString());
    // Only an option of exactly the record's status is chosen; any other spelling leaves the
    // choice blank.
    for (const fw::FormField::Choice& c : status.choices.value())
        if (c.value == m_record.paidStatus)
            status.text.set(c.value);
    // The record's own month stays the one saved until another day is picked.
    const QDateTime month = m_record.salaryMonth.isValid() ? m_record.salaryMonth : fw::Clock::instance().now();
    // Set ahead of the text: writing the text wakes dayPicked, which then finds the same day and
    // returns without touching the record's own time.
    selectedSalaryMonth.set(month);
    salaryMonth.text.set(BusinessDateTime::dateOf(month).toString(pf::kDayFormat));
    basicSalary.text.set(amountText(m_record.basicSalary));
    overtimeHours.text.set(amountText(m_record.overtimeHours));
    overtimePay.text.set(amountText(m_record.overtimePay));
    bonuses.text.set(amountText(m_record.bonuses));
    deductions.text.set(amountText(m_record.deductions));
    netSalary.text.set(amountText(m_record.netSalary));
    // Cleared once more, since the blanking and filling above may have raised messages on fields
    // the user has not touched yet.
    form.clearErrors();
}

void AddUpdatePayrollController::onReady()
{
    fw::spawn(load(), QStringLiteral("payroll_form.load"));
}

// Only an edit with an id is read afresh. The fields are filled in either case, and the staff list
// is asked for last, when an employee must be chosen.
QCoro::Task<void> AddUpdatePayrollController::load()
{
    if (!m_create && !m_record.id.trimmed().isEmpty()) {
        auto reading = PayrollApi::getById(m_record.id, true);
        const auto fresh = co_await fw::guarded(lifeToken(), std::move(reading));
        // A reply without a record counts as a failure too. The user is told, and the form carries
        // on with the record it was opened with.
        if (fresh.isFailure() || !fresh.data())
            fw::toastError(hr_messages::failureText(fresh.error()));
        else
            m_record = *fresh.data();
    }
    setValues();
    if (m_chooses) {
        auto loading = RolesApi::listAll(m_business.id.trimmed(), false);
        const auto staff = co_await fw::guarded(lifeToken(), std::move(loading));
        if (hr_messages::toldFailure(staff))
            co_return;
        setStaff(std::vector<User>(staff.data()->begin(), staff.data()->end()));
    }
}

// A press during a running save is dropped. The form group checks its fields and calls save()
// through the hook set in the constructor.
QCoro::Task<void> AddUpdatePayrollController::checkFromCollection()
{
    if (isSaving->value())
        co_return;
    auto saving = form.save();
    const fw::SaveResult result = co_await fw::guarded(lifeToken(), std::move(saving));
    // Only fields that break a rule are reported here; save() has already shown a message for the
    // failures it returns, so adding one would tell the user twice.
    if (result.outcome == fw::SaveOutcome::Invalid)
        fw::toastError(QStringLiteral("Please input and then proceed"));
}

// Asks for the right first, copies the fields into m_record, refuses a past day and then sends.
// Each refusal is both shown and returned, so the form group learns the outcome as well.
QCoro::Task<fw::SaveResult> AddUpdatePayrollController::save()
{
    if (!RoleBasedPermissions::hasMenuAllocation(kMenuId, m_business)) {
        fw::toastError(hr_messages::notAllowed());
        co_return fw::SaveResult::failed(hr_messages::notAllowed());
    }
    m_record.salaryMonth = selectedSalaryMonth.value();
    m_record.paidStatus = status.text.value();
    m_record.basicSalary = pf::typedAmount(basicSalary);
    m_record.overtimeHours = pf::typedAmount(overtimeHours);
    m_record.overtimePay = pf::typedAmount(overtimePay);
    m_record.bonuses = pf::typedAmount(bonuses);
    m_record.deductions = pf::typedAmount(deductions);
    m_record.netSalary = pf::typedAmount(netSalary);
    // An edit opened without its employee keeps the record's own: saving it must not wipe whose
    // pay it is.
    if (m_chooses) {
        // The form's rule lets no save through without a choice.
        m_record.employeeId = employee.text.value().trimmed();
        // Emptied first, so an id that is not found in m_staff does not keep the name of an
        // earlier choice.
        m_record.employeeName.clear();
        for (const User& u : m_staff)
            if (u.id.trimmed() == m_record.employeeId)
                m_record.employeeName = u.name.trimmed();
    } else if (m_create || !m_employee.id.trimmed().isEmpty()) {
        // Reached by a new record opened for a given employee and by an edit opened with one.
        m_record.employeeId = m_employee.id;
        m_record.employeeName = m_employee.name;
    }
    m_record.businessId = m_business.id.trimmed();
    // Days are compared, not moments: on the 15th, a salary month of the 15th at 12:00 is still
    // accepted in the afternoon, while the 14th is refused. The rule holds for edits as well as
    // new records.
    if (BusinessDateTime::dateOf(m_record.salaryMonth) < BusinessDateTime::today()) {
        fw::toastError(kPastMonth);
        co_return fw::SaveResult::failed(kPastMonth);
    }
    isSaving->set(true);
    // These three carry the outcome out of the two branches, whose replies end with their own
    // scope, so that success and failure are handled once below.
    QString done;
    bool failed = false;
    std::optional<remote::ApiError> error;
    if (m_create) {
        // A new record is sent without an id, whatever the record passed in carried.
        m_record.id.clear();
        m_record.createdDate = fw::Clock::instance().now();
        auto sending = PayrollApi::create(m_record, m_business.id.trimmed());
        const auto reply = co_await fw::guarded(lifeToken(), std::move(sending));
        failed = reply.isFailure();
        error = reply.error();
        done = QStringLiteral("New Payroll information added successfully");
    } else {
        auto sending = PayrollApi::update(m_record.id, m_record, m_business.id.trimmed());
        const auto reply = co_await fw::guarded(lifeToken(), std::move(sending));
        failed = reply.isFailure();
        error = reply.error();
        done = QStringLiteral("Payroll information is updated successfully");
    }
    // Released before the outcome is handled, so the form does not count as saving while the
    // success dialog is awaited.
    isSaving->set(false);
    if (failed) {
        const QString message = hr_messages::failureText(error);
        fw::toastError(message);
        co_return fw::SaveResult::failed(message);
    }
    // The port may be unset. When it is set, its dialog is awaited before the form group hears
    // that the record is saved.
    if (m_ports.saved) {
        auto telling = m_ports.saved(done);
        co_await fw::guarded(lifeToken(), std::move(telling));
    }
    co_return fw::SaveResult::saved();
}
