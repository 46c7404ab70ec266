#include "app/modules/hr/leave_balance_management/web/views/leave_balance_management_web_view.h"

#include "app/custom_widgets/dialogs/form_sheet.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/forms/sheet_form.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/modules/hr/leave_balance_management/shared/controllers/leave_balance_management_web_controller.h"
#include "app/modules/hr/shared/hr_list_parts.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "framework/async.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

namespace leave_balance_view {
namespace {

using hr_list::figure;

QWidget* balanceRow(LeaveBalanceManagementWebController* c, const LeaveBalance& balance, QWidget* holder)
{
    const LeaveBalanceDisplayRow row = LeaveBalanceManagementWebController::displayRow(balance);
    const auto [box, h, key, who] = hr_list::rowCard(holder, QStringLiteral("leaveBalance_"), balance.id, row.employeeName,
                                                     row.leaveType + QStringLiteral(" · ") + row.year);
    h->addLayout(figure(QStringLiteral("Total"), row.totalLeaves, QStringLiteral("balanceTotal_") + key, box), 1);
    h->addLayout(figure(QStringLiteral("Used"), row.usedLeaves, QStringLiteral("balanceUsed_") + key, box), 1);
    h->addLayout(figure(QStringLiteral("Pending"), row.pendingLeaves, QStringLiteral("balancePending_") + key, box), 1);
    h->addLayout(figure(QStringLiteral("Available"), row.availableLeaves, QStringLiteral("balanceAvailable_") + key, box), 1);
    h->addLayout(figure(QStringLiteral("Carry Forward"), row.carryForwardLeaves, QStringLiteral("balanceCarry_") + key, box), 1);
    if (c->canManage())
        h->addWidget(hr_list::rowButton(
            QStringLiteral("Edit"), QStringLiteral("balanceEdit_") + key, box,
            [c, balance] { fw::spawn(c->editLeaveBalance(balance), QStringLiteral("leave_balances.edit")); },
            QStringLiteral("Edit Leave Balance")));
    return box;
}

// The person, type and year the list shows.
QWidget* filters(LeaveBalanceManagementWebController* c, QWidget* parent)
{
    auto* strip = new QWidget(parent);
    auto* row = kit::flatLayout<QHBoxLayout>(strip, theme::space::m);
    row->addWidget(kit::formRowWidget(kit::choiceRow(c->employeeFilter, QStringLiteral("balanceEmployeeFilter"),
                                                     QStringLiteral("Employee")),
                                      strip),
                   2);
    row->addWidget(kit::formRowWidget(kit::choiceRow(c->leaveTypeFilter, QStringLiteral("balanceTypeFilter"),
                                                     QStringLiteral("Leave Type")),
                                      strip),
                   2);
    row->addWidget(
        kit::formRowWidget(kit::choiceRow(c->yearFilter, QStringLiteral("balanceYearFilter"), QStringLiteral("Year")), strip), 1);
    return strip;
}

QWidget* addBody(const std::shared_ptr<LeaveBalanceAddForm>& f, QWidget* parent)
{
    kit::FormSection main;
    main.rows = {kit::choiceRow(f->employee, QStringLiteral("balanceEmployee"), QStringLiteral("Employee"),
                                QStringLiteral("Choose an employee")),
                 kit::choiceRow(f->leaveType, QStringLiteral("balanceLeaveType"), QStringLiteral("Leave Type"),
                                QStringLiteral("Choose a leave type")),
                 kit::pairRow(kit::quantityRow(f->totalLeaves, QStringLiteral("balanceTotalLeaves"), QStringLiteral("Total Leaves")),
                              kit::choiceRow(f->year, QStringLiteral("balanceYear"), QStringLiteral("Year")))};
    return kit::sheetForm(QStringLiteral("balanceAddForm"), std::move(main), parent, &f->form);
}

QWidget* editBody(const std::shared_ptr<LeaveBalanceEditForm>& f, QWidget* parent)
{
    kit::FormSection main;
    main.title = f->heading();
    main.rows = {kit::pairRow(
        kit::quantityRow(f->totalLeaves, QStringLiteral("balanceEditTotal"), QStringLiteral("Total Leaves")),
        kit::quantityRow(f->carryForward, QStringLiteral("balanceEditCarry"), QStringLiteral("Carry Forward Leaves")))};
    return kit::sheetForm(QStringLiteral("balanceEditForm"), std::move(main), parent, &f->form);
}

template <typename Form>
QCoro::Task<std::optional<LeaveBalance>> openSheet(std::shared_ptr<Form> form, QString title, QString names,
                                                    QString primary, QWidget* (*body)(const std::shared_ptr<Form>&, QWidget*))
{
    return kit::formSheet<LeaveBalance>(form, {std::move(title), std::move(names), std::move(primary)},
                                        [form, body](QWidget* parent) { return body(form, parent); });
}

} // namespace
} // namespace leave_balance_view

LeaveBalancePorts leaveBalanceSheets()
{
    LeaveBalancePorts ports;
    ports.openAdd = [](std::shared_ptr<LeaveBalanceAddForm> form) {
        return leave_balance_view::openSheet<LeaveBalanceAddForm>(std::move(form), QStringLiteral("Add Leave Balance"),
                                                                  QStringLiteral("balanceAddSheet"), QStringLiteral("Add"),
                                                                  &leave_balance_view::addBody);
    };
    ports.openEdit = [](std::shared_ptr<LeaveBalanceEditForm> form) {
        return leave_balance_view::openSheet<LeaveBalanceEditForm>(std::move(form), QStringLiteral("Edit Leave Balance"),
                                                                   QStringLiteral("balanceEditSheet"), QStringLiteral("Update"),
                                                                   &leave_balance_view::editBody);
    };
    return ports;
}

void buildScreen(LeaveBalanceManagementWebView& view, std::function<void()> onBack)
{
    LeaveBalanceManagementWebController* c = view.controller();
    kit::ListingPageOptions o =
        kit::listingOptions(QStringLiteral("leaveBalances"), QStringLiteral("Leave Balance Management"), std::move(onBack));
    o.searchPlaceholder = QStringLiteral("Search leave balances...");
    if (c->canManage())
        o.actions.push_back({QStringLiteral("+ Add Leave Balance"), QStringLiteral("leaveBalancesAdd"),
                             [c] { fw::spawn(c->addLeaveBalance(), QStringLiteral("leave_balances.add")); }, true});
    o.actions.push_back({QStringLiteral("⟳ Refresh"), QStringLiteral("leaveBalancesRefresh"),
                         [c] { fw::spawn(c->refresh(), QStringLiteral("leave_balances.load")); }});
    o.header = [c](QWidget* parent) { return leave_balance_view::filters(c, parent); };
    o.loadingText = QStringLiteral("Loading leave balances…");
    o.emptyText = QStringLiteral("No leave balances found\nAdd a balance, or pick another employee, leave type or year.");
    o.cards = hr_list::cardsOf(c->balances.rows, &leave_balance_view::balanceRow, c);
    kit::followListing(o, c->balances);
    hr_list::fillWebPage(&view, std::move(o));
}
