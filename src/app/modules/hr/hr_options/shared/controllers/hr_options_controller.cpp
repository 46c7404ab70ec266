/*
 * Holds the HR menu's options and the business that travels with them. onReady publishes the fixed
 * option list and takes the business out of the route arguments. Choosing an option maps its id to
 * a route, opens it through the open port with the current business, and adopts the business that
 * comes back. The dashboard goes through the show port, which returns nothing, so the held
 * business stays as it was.
 */
#include "app/modules/hr/hr_options/shared/controllers/hr_options_controller.h"

#include "app/core/constants/routes.h"
#include "framework/async.h"

#include <algorithm>

namespace hr_options {

// The one key for reading the business from arguments and results and for writing it into outgoing
// maps; the screens at both ends have to use the same key.
const QString kBusinessKey = QStringLiteral("business");

} // namespace hr_options

// The business starts blank, and the arguments are only stored here; they are read in onReady, so
// business() is blank until then.
HrOptionsController::HrOptionsController(std::any arguments, HrOptionsPorts ports)
    : m_arguments(std::move(arguments)),
      m_ports(std::move(ports)),
      m_business(Business::empty(BusinessConfigDefaults::builtIn()))
{}

const std::vector<CustomAllocationItem>& HrOptionsController::allOptions()
{
    static const QString people = QStringLiteral("assets/common/svgs/ic_buisness_type3.svg");
    // The row order is the menu order and is independent of the ids: 03, 02, 04, 05, 01. An id
    // added here also needs a row in routeOf, or its tile opens nothing.
    static const std::vector<CustomAllocationItem> rows = {
        {QStringLiteral("03"), people, QStringLiteral("Attendance"), QStringLiteral("Click to add/update employee's attendance")},
        {QStringLiteral("02"), people, QStringLiteral("Employee Management"), QStringLiteral("Click to manage employees")},
        {QStringLiteral("04"), people, QStringLiteral("Leave Management"), QStringLiteral("Click to manage employee's leaves")},
        {QStringLiteral("05"), people, QStringLiteral("Payroll Management"), QStringLiteral("Click to manage payrolls")},
        {QStringLiteral("01"), QStringLiteral("assets/common/svgs/ic_buisness_type1.svg"), QStringLiteral("Shift Management"),
         QStringLiteral("Click to manage the shifts")},
    };
    return rows;
}

QString HrOptionsController::routeOf(const QString& id)
{
    static const std::vector<std::pair<QString, QString>> table = {
        {QStringLiteral("01"), Routes::MANAGE_SHIFTS},
        {QStringLiteral("02"), Routes::MANAGE_TEAM},
        {QStringLiteral("03"), Routes::EMPLOYEE_LISTING_FOR_ATTENDANCE},
        {QStringLiteral("04"), Routes::EMPLOYEE_LISTING_FOR_LEAVES},
        {QStringLiteral("05"), Routes::ADD_UPDATE_PAYROLL},
    };
    // For example "04" gives the leave listing's route, while an id without a row, such as "09",
    // gives an empty string that onSelectedOption treats as nothing to open.
    const auto row = std::find_if(table.begin(), table.end(), [&](const auto& r) { return r.first == id; });
    return row == table.end() ? QString() : row->second;
}

void HrOptionsController::onReady()
{
    // Every option always: the screens it opens check their own rights.
    options.set(allOptions());
    // Opened with arguments: their business, or a blank one when they name none.
    if (m_arguments.has_value())
        m_business = fw::argValue<Business>(m_arguments, hr_options::kBusinessKey)
                         .value_or(Business::empty(BusinessConfigDefaults::builtIn()));
}

fw::ArgMap HrOptionsController::withBusiness() const
{
    return fw::ArgMap{{hr_options::kBusinessKey, m_business}};
}

QCoro::Task<void> HrOptionsController::onSelectedOption(CustomAllocationItem item)
{
    const QString route = routeOf(item.id);
    // Calling an empty std::function would throw, so a port that was not set ends the call here.
    if (route.isEmpty() || !m_ports.open)
        co_return;
    auto opening = m_ports.open(route, withBusiness());
    const std::any result = co_await fw::guarded(lifeToken(), std::move(opening));
    // A screen that closes without handing back a business leaves the current one in place.
    // Otherwise the returned one replaces it and goes to the next screen opened and into
    // backResult.
    if (auto returned = fw::argValue<Business>(result, hr_options::kBusinessKey))
        m_business = std::move(*returned);
}

void HrOptionsController::openDashboard()
{
    if (m_ports.show)
        m_ports.show(Routes::HR_DASHBOARD_MOB, withBusiness());
}

std::any HrOptionsController::backResult() const
{
    return std::any(withBusiness());
}
