#include "app/modules/hr/payroll/shared/controllers/add_update_payroll_controller.h"
#include "app/base/typed_value.h"

#include "app/core/navigation/role_based_permissions.h"
#include "app/core/utils/app_utils.h"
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

const QString kDayFormat = QStringLiteral("yyyy-MM-dd");
const QString kWholeAmount = QStringLiteral("Enter a whole amount of at least 0");
constexpr qint64 kMostAmount = 1'000'000'000'000;

// A whole amount as typed ("50,000" is 50000); nothing for a fraction, a sign or text.
std::optional<qint64> wholeAmount(const QString& typed)
{
    const std::optional<qint64> amount = fw::minorUnits(typed.trimmed(), 0);
    if (!amount || *amount < 0 || *amount > kMostAmount)
        return std::nullopt;
    return amount;
}

fw::FormField::Validator wholeAmountRule(QString message)
{
    return [message = std::move(message)](const QString& text) -> QString {
        return text.trimmed().isEmpty() || wholeAmount(text) ? QString() : message;
    };
}

// The built-in payroll states, never the synced ones: the back end keeps these two only.
std::vector<fw::FormField::Choice> statusChoices()
{
    std::vector<fw::FormField::Choice> out;
    const AppConfig defaults; // held: the list lives in it
    for (const boost::json::value& entry : defaults.payrollStatuses.get()) {
        const auto* map = entry.if_object();
        const auto* id = map ? map->if_contains("id") : nullptr;
        const auto* name = map ? map->if_contains("name") : nullptr;
        if (!id || !id->is_string() || !name || !name->is_string())
            continue;
        out.push_back({QString::fromUtf8(id->as_string().data(), int(id->as_string().size())),
                       QString::fromUtf8(name->as_string().data(), int(name->as_string().size()))});
    }
    return out;
}

QString amountText(Decimal amount)
{
    return QString::number(amount.roundedHalfAwayFromZero());
}

} // namespace
} // namespace payroll_form

namespace pf = payroll_form;

AddUpdatePayrollController::AddUpdatePayrollController(Business business, User signedIn, std::optional<Payroll> record,
                                                       User forEmployee, AddUpdatePayrollPorts ports)
    : m_business(std::move(business)),
      m_signedIn(std::move(signedIn)),
      m_record(record ? *record : Payroll::empty()),
      m_employee(std::move(forEmployee)),
      m_create(!record.has_value()),
      m_ports(std::move(ports))
{
    employee.setRequired(true, QStringLiteral("Choose an employee"));
    basicSalary.setRequired(true);
    basicSalary.addValidator([](const QString& text) -> QString {
        const std::optional<qint64> amount = pf::wholeAmount(text);
        return amount && *amount > 0 ? QString() : QStringLiteral("Enter a whole amount above 0");
    });
    overtimeHours.setRequired(true);
    overtimeHours.addValidator(fw::validators::wholeNumber(0, 744, QStringLiteral("Enter whole hours from 0 to 744")));
    for (fw::FormField* f : {&overtimePay, &bonuses, &deductions}) {
        f->setRequired(true);
        f->addValidator(pf::wholeAmountRule(pf::kWholeAmount));
    }
    typed::makeDateField(salaryMonth, false); // a typed month that cannot be read is refused
    salaryMonth.setRequired(true, QStringLiteral("Choose the salary month"));
    status.setChoices(pf::statusChoices(), QStringLiteral("Choose a status"));
    status.setRequired(true, QStringLiteral("Choose a status"));
    for (fw::FormField* f : {&employee, &basicSalary, &overtimeHours, &overtimePay, &bonuses, &deductions, &salaryMonth, &status})
        form.add(*f);
    form.setOnSave([this] { return save(); });
    // Until the staff is read, the employee passed in (or the record's) is the one choice.
    if (!m_record.employeeId.trimmed().isEmpty() || !m_employee.id.trimmed().isEmpty()) {
        User only = m_employee;
        if (only.id.trimmed().isEmpty()) {
            only.id = m_record.employeeId;
            only.name = m_record.employeeName;
        }
        setStaff({only});
    } else {
        setStaff({});
    }
    for (fw::FormField* f : {&basicSalary, &overtimePay, &bonuses, &deductions})
        m_watch.push_back(f->text.subscribe([this](const QString&) { amountsChanged(); }));
    setValues();
}

void AddUpdatePayrollController::setStaff(const std::vector<User>& staff)
{
    m_staff.clear();
    std::vector<fw::FormField::Choice> choices;
    for (const User& u : staff) {
        const QString id = u.id.trimmed();
        // One's own pay is written by someone else.
        if (id.isEmpty() || id == m_signedIn.id.trimmed() || u.status == QLatin1String("02") || u.status == QLatin1String("03"))
            continue;
        m_staff.push_back(u);
        choices.push_back({id, u.name.trimmed().isEmpty() ? id : u.name.trimmed()});
    }
    const QString chosen = employee.text.value();
    employee.setChoices(std::move(choices), QStringLiteral("Choose an employee"));
    if (!chosen.isEmpty())
        employee.text.set(chosen);
}

void AddUpdatePayrollController::setValues()
{
    const QString who = !m_record.employeeId.trimmed().isEmpty() ? m_record.employeeId.trimmed() : m_employee.id.trimmed();
    employee.text.set(who);
    employee.enabled.set(m_create && m_employee.id.trimmed().isEmpty());
    basicSalary.text.set(pf::amountText(m_record.basicSalary));
    overtimeHours.text.set(QString::number(m_record.overtimeHours.roundedHalfAwayFromZero()));
    overtimePay.text.set(pf::amountText(m_record.overtimePay));
    bonuses.text.set(pf::amountText(m_record.bonuses));
    deductions.text.set(pf::amountText(m_record.deductions));
    const QDateTime month = m_record.salaryMonth.isValid() ? m_record.salaryMonth : fw::Clock::instance().now();
    salaryMonth.text.set(BusinessDateTime::toBusinessLocal(month).date().toString(pf::kDayFormat));
    const QString state = PayrollStatus::canonical(m_record.paidStatus);
    bool offered = false;
    for (const fw::FormField::Choice& c : status.choices.value())
        offered = offered || c.value == state;
    status.text.set(m_create || !offered ? QString() : state);
    form.clearErrors();
    amountsChanged();
}

std::optional<Payroll> AddUpdatePayrollController::withAmounts(Payroll base, const QString& basic, const QString& hours,
                                                               const QString& overtimePay, const QString& bonuses,
                                                               const QString& deductions)
{
    const std::optional<qint64> b = pf::wholeAmount(basic);
    const std::optional<qint64> h = pf::wholeAmount(hours);
    const std::optional<qint64> o = pf::wholeAmount(overtimePay);
    const std::optional<qint64> n = pf::wholeAmount(bonuses);
    const std::optional<qint64> d = pf::wholeAmount(deductions);
    if (!b || !h || !o || !n || !d)
        return std::nullopt;
    base.basicSalary = Decimal::fromInt(*b);
    base.overtimeHours = Decimal::fromInt(*h);
    base.overtimePay = Decimal::fromInt(*o);
    base.bonuses = Decimal::fromInt(*n);
    base.deductions = Decimal::fromInt(*d);
    base.calculateNetSalary();
    return base;
}

void AddUpdatePayrollController::amountsChanged()
{
    const std::optional<Payroll> worked =
        withAmounts(m_record, basicSalary.text.value(), QStringLiteral("0"), overtimePay.text.value(), bonuses.text.value(),
                    deductions.text.value());
    netSalaryText.set(worked ? AppUtils::formatCurrency(worked->netSalary) : QStringLiteral("—"));
}

void AddUpdatePayrollController::onReady()
{
    fw::spawn(load(), QStringLiteral("payroll_form.load"));
}

QCoro::Task<void> AddUpdatePayrollController::load()
{
    if (!m_create && !m_record.id.trimmed().isEmpty()) {
        auto reading = PayrollApi::getById(m_record.id, true);
        const auto fresh = co_await fw::guarded(lifeToken(), std::move(reading));
        if (fresh.isFailure() || !fresh.data())
            fw::toastError(hr_messages::failureText(fresh.error()));
        else
            m_record = *fresh.data();
        setValues();
    }
    if (m_create && m_employee.id.trimmed().isEmpty()) {
        auto loading = RolesApi::listAll(m_business.id.trimmed(), false);
        const auto staff = co_await fw::guarded(lifeToken(), std::move(loading));
        if (hr_messages::toldFailure(staff))
            co_return;
        setStaff(std::vector<User>(staff.data()->begin(), staff.data()->end()));
    }
}

QCoro::Task<void> AddUpdatePayrollController::checkFromCollection()
{
    if (isSaving->value())
        co_return;
    auto saving = form.save();
    const fw::SaveResult result = co_await fw::guarded(lifeToken(), std::move(saving));
    if (result.outcome == fw::SaveOutcome::Invalid)
        fw::toastError(QStringLiteral("Please input and then proceed"));
}

QCoro::Task<fw::SaveResult> AddUpdatePayrollController::save()
{
    if (!RoleBasedPermissions::hasMenuAllocation(kMenuId, m_business)) {
        fw::toastError(hr_messages::notAllowed());
        co_return fw::SaveResult::failed(hr_messages::notAllowed());
    }
    std::optional<Payroll> record = withAmounts(m_record, basicSalary.text.value(), overtimeHours.text.value(),
                                                overtimePay.text.value(), bonuses.text.value(), deductions.text.value());
    if (!record) // the fields' rules let only whole amounts through
        co_return fw::SaveResult{fw::SaveOutcome::Invalid, {}, nullptr};
    const QString who = employee.text.value();
    record->employeeId = who;
    for (const User& u : m_staff)
        if (u.id.trimmed() == who)
            record->employeeName = u.name.trimmed();
    if (record->employeeName.isEmpty() && who == m_record.employeeId.trimmed())
        record->employeeName = m_record.employeeName;
    // The month as its first day at midday on the business's clock: the same month whichever
    // zone reads it.
    const QDate day = QDate::fromString(salaryMonth.text.value(), pf::kDayFormat);
    const int offset = BusinessDateTime::offsetHoursForBusiness();
    record->salaryMonth = QDateTime(QDate(day.year(), day.month(), 1), QTime(12, 0), Qt::UTC).addSecs(-offset * 3600);
    record->paidStatus = status.text.value();
    record->businessId = m_business.id.trimmed();
    isSaving->set(true);
    QString done;
    bool failed = false;
    std::optional<remote::ApiError> error;
    if (m_create) {
        record->id.clear();
        record->createdDate = fw::Clock::instance().now();
        auto sending = PayrollApi::create(*record, m_business.id.trimmed());
        const auto reply = co_await fw::guarded(lifeToken(), std::move(sending));
        failed = reply.isFailure();
        error = reply.error();
        done = QStringLiteral("New Payroll information added successfully");
    } else {
        auto sending = PayrollApi::update(record->id, *record, m_business.id.trimmed());
        const auto reply = co_await fw::guarded(lifeToken(), std::move(sending));
        failed = reply.isFailure();
        error = reply.error();
        done = QStringLiteral("Payroll information is updated successfully");
    }
    isSaving->set(false);
    if (failed) {
        const QString message = hr_messages::failureText(error);
        fw::toastError(message);
        co_return fw::SaveResult::failed(message);
    }
    if (m_ports.saved) {
        auto telling = m_ports.saved(done);
        co_await fw::guarded(lifeToken(), std::move(telling));
    }
    co_return fw::SaveResult::saved();
}
