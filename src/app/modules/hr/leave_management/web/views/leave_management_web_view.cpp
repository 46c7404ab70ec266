#include "app/modules/hr/leave_management/web/views/leave_management_web_view.h"

#include "app/custom_widgets/dialogs/kit_sheet.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/modules/hr/leave_management/shared/controllers/leave_management_web_controller.h"
#include "app/modules/hr/shared/hr_list_parts.h"
#include "app/shell/theme/app_colors.h"
#include "framework/async.h"
#include "framework/region.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

namespace leave_management_view {
namespace {

using theme::TextRole;
namespace card = kit::listing_card;

using hr_list::cell;

QLabel* statusPill(const QString& status, QWidget* parent)
{
    const QString canonical = LeaveStatus::canonical(status);
    const BadgeTone tone = canonical == LeaveStatus::Approved   ? BadgeTone::success
                           : canonical == LeaveStatus::Rejected ? BadgeTone::danger
                           : canonical == LeaveStatus::Pending  ? BadgeTone::primary
                                                                : BadgeTone::neutral;
    return hr_list::statusPill(canonical, tone, parent);
}

QWidget* leaveRow(LeaveManagementWebController* c, const LeaveRequest& leave, QWidget* holder)
{
    QFrame* box = card::plain(holder);
    const QString key = hr_list::rowKey(leave.id);
    box->setObjectName(QStringLiteral("leave_") + key);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(theme::space::xl, theme::space::m, theme::space::l, theme::space::m);
    h->setSpacing(theme::space::l);
    auto* who = new QVBoxLayout();
    who->addWidget(cell(leave.employeeName, box, TextRole::BodyStrong));
    who->addWidget(card::muted(leave.leaveType, TextRole::Label, box));
    h->addLayout(who, 3);
    h->addWidget(cell(LeaveManagementWebController::dateText(leave.startDate) + QStringLiteral(" – ")
                          + LeaveManagementWebController::dateText(leave.endDate),
                      box),
                 3);
    QLabel* days = cell(QString::number(leave.leaveDays) + (leave.leaveDays == 1 ? QStringLiteral(" day") : QStringLiteral(" days")),
                        box);
    days->setObjectName(QStringLiteral("leaveDays_") + key);
    h->addWidget(days, 1);
    h->addWidget(cell(leave.reason, box, TextRole::Label), 3);
    QLabel* status = statusPill(leave.status, box);
    status->setObjectName(QStringLiteral("leaveStatus_") + key);
    h->addWidget(status);
    if (c->canDecide(leave)) {
        for (const auto& [text, word, name] : {std::tuple{"Approve", LeaveStatus::Approved, "leaveApprove_"},
                                               std::tuple{"Reject", LeaveStatus::Rejected, "leaveReject_"}}) {
            auto* b = new QToolButton(box);
            b->setText(QString::fromLatin1(text));
            b->setObjectName(QString::fromLatin1(name) + key);
            const QString decision = word;
            QObject::connect(b, &QToolButton::clicked, b,
                             [c, leave, decision] { fw::spawn(c->decide(leave, decision), QStringLiteral("leaves.decide")); });
            h->addWidget(b);
        }
    }
    return box;
}

// One card per balance: its type and the days left, over its total, used and pending days.
void leaveBalanceCards(LeaveRequestFormController* f, QVBoxLayout* into)
{
    into->setContentsMargins(0, 0, 0, 0);
    if (f->balances().isEmpty())
        return;
    into->addWidget(card::text(QStringLiteral("Leave Balance"), TextRole::BodyStrong, nullptr));
    int at = 0;
    for (const LeaveBalance& b : f->balances()) {
        const QString key = QString::number(at++);
        QFrame* box = card::plain(nullptr);
        box->setObjectName(QStringLiteral("leaveFormBalance_") + key);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(theme::space::l, theme::space::m, theme::space::l, theme::space::m);
        auto* top = new QHBoxLayout();
        top->addWidget(cell(b.leaveType, box, TextRole::BodyStrong), 1);
        QLabel* chip = card::tonePill(b.availableLeaves.toFixed(1) + QStringLiteral(" Available"),
                                      b.availableLeaves > Decimal() ? BadgeTone::primary : BadgeTone::neutral, box);
        chip->setObjectName(QStringLiteral("leaveFormBalanceAvailable_") + key);
        top->addWidget(chip);
        column->addLayout(top);
        auto* figures = new QHBoxLayout();
        for (const auto& [caption, value, name] :
             {std::tuple{"Total", b.totalLeaves, "leaveFormBalanceTotal_"}, std::tuple{"Used", b.usedLeaves, "leaveFormBalanceUsed_"},
              std::tuple{"Pending", b.pendingLeaves, "leaveFormBalancePending_"}})
            figures->addLayout(hr_list::figure(QString::fromLatin1(caption), value.toFixed(1), QString::fromLatin1(name) + key, box), 1);
        column->addLayout(figures);
        into->addWidget(box);
    }
}

// The days the request is stored with, once there are any.
void leaveTotalBox(LeaveRequestFormController* f, QVBoxLayout* into)
{
    into->setContentsMargins(0, 0, 0, 0);
    const int64_t days = f->totalLeaveDays();
    if (days <= 0)
        return;
    QFrame* box = card::plain(nullptr);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(theme::space::l, theme::space::m, theme::space::l, theme::space::m);
    h->addWidget(cell(QStringLiteral("ℹ"), box));
    QLabel* total = cell(QStringLiteral("Total Leave Days: ") + QString::number(days), box, TextRole::BodyStrong);
    total->setObjectName(QStringLiteral("leaveFormTotalDays"));
    h->addWidget(total, 1);
    into->addWidget(box);
}

} // namespace
} // namespace leave_management_view

void fillLeaveRequestForm(kit::FormSetup& setup, const std::shared_ptr<LeaveRequestFormController>& f, bool chooseEmployee)
{
    setup.group = &f->form;
    kit::FormSection main;
    main.title = QStringLiteral("Leave Request Details");
    if (chooseEmployee)
        main.rows.push_back(kit::pairRow(kit::choiceRow(f->employee, QStringLiteral("leaveEmployee"), QStringLiteral("Employee")),
                                         kit::choiceRow(f->leaveType, QStringLiteral("leaveType"), QStringLiteral("Leave Type"))));
    main.rows.push_back(kit::pairRow(kit::dateRow(f->startDate, QStringLiteral("leaveStart"), QStringLiteral("Start Date")),
                                     kit::dateRow(f->endDate, QStringLiteral("leaveEnd"), QStringLiteral("End Date"))));
    main.rows.push_back(kit::toggleRow(f->halfDay, QStringLiteral("leaveHalfDay"), QStringLiteral("Half Day Leave")));
    main.rows.push_back(kit::choiceRow(f->halfDayPart, QStringLiteral("leaveHalfDayPart"), QStringLiteral("Which half")));
    main.rows.back().visibleWhen = [f] { return f->halfDay.text.value() == QStringLiteral("true"); };
    main.rows.push_back(kit::customRow(QStringLiteral("leaveTotalRow"), [f](QWidget* parent) -> QWidget* {
        auto* region = new fw::Region([f](QVBoxLayout* into) { leave_management_view::leaveTotalBox(f.get(), into); }, parent);
        region->setObjectName(QStringLiteral("leaveFormTotal"));
        region->watch(f->startDate.text).watch(f->endDate.text).watch(f->halfDay.text);
        return region;
    }));
    if (!chooseEmployee)
        main.rows.push_back(kit::choiceRow(f->leaveType, QStringLiteral("leaveType"), QStringLiteral("Leave Type")));
    main.rows.push_back(kit::multiLineRow(f->reason, QStringLiteral("leaveReason"), QStringLiteral("Reason")));
    main.rows.push_back(kit::textRow(f->emergencyContact, QStringLiteral("leaveEmergencyContact"),
                                     QStringLiteral("Emergency Contact (Optional)")));
    main.rows.push_back(kit::multiLineRow(f->handoverNotes, QStringLiteral("leaveHandoverNotes"),
                                          QStringLiteral("Work Handover Notes (Optional)")));
    // A request being changed shows its state, to be moved on with the change.
    if (!f->isCreate())
        main.rows.push_back(kit::choiceRow(f->status, QStringLiteral("leaveStatus"), QStringLiteral("Status")));
    main.rows.push_back(kit::multiLineRow(f->comments, QStringLiteral("leaveComments"), QStringLiteral("Comments (Optional)")));
    // The employee's balances over the form, so the days asked can be weighed against them.
    kit::FormSection balances;
    balances.rows = {kit::customRow(QStringLiteral("leaveBalancesRow"), [f](QWidget* parent) -> QWidget* {
        auto* region = new fw::Region([f](QVBoxLayout* into) { leave_management_view::leaveBalanceCards(f.get(), into); }, parent);
        region->setObjectName(QStringLiteral("leaveFormBalances"));
        region->watch(f->balanceReads);
        return region;
    })};
    setup.sections = {std::move(balances), std::move(main)};
}

namespace leave_management_view {
namespace {

QWidget* formBody(const std::shared_ptr<LeaveRequestFormController>& f, QWidget* parent)
{
    kit::FormSetup setup;
    setup.names = QStringLiteral("leaveForm");
    setup.look = kit::FormLook::SheetBody;
    fillLeaveRequestForm(setup, f, true);
    return kit::form(std::move(setup), parent);
}

} // namespace
} // namespace leave_management_view

QCoro::Task<std::optional<LeaveRequest>> openLeaveRequestSheet(std::shared_ptr<LeaveRequestFormController> form)
{
    kit::SheetSetup<LeaveRequest> sheet;
    sheet.title = QStringLiteral("Add Leave Request");
    sheet.names = QStringLiteral("leaveSheet");
    sheet.body = [form](const fw::RouteContext&, QWidget* parent) { return leave_management_view::formBody(form, parent); };
    sheet.primaryText = QStringLiteral("Submit");
    sheet.busyText = QStringLiteral("Submitting…");
    sheet.primary = [form] { return form->submit(); };
    sheet.secondaryText = QStringLiteral("Cancel");
    auto opened = kit::openSheet<LeaveRequest>(std::move(sheet));
    fw::RouteOutcome<LeaveRequest> outcome = co_await std::move(opened);
    if (!outcome.hasValue())
        co_return std::nullopt;
    LeaveRequest saved = *outcome.value;
    co_return saved;
}

LeaveManagementWebView::LeaveManagementWebView(std::shared_ptr<LeaveManagementWebController> controller,
                                               std::function<void()> onBack, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller))
{
    setObjectName(QStringLiteral("LeaveManagementWebView"));
    LeaveManagementWebController* c = m_controller.get();
    kit::ListingPageOptions o;
    o.names = QStringLiteral("leaves");
    o.title = QStringLiteral("Leave Management");
    o.onBack = std::move(onBack);
    o.searchField = false;
    if (c->canManage())
        o.actions.push_back({QStringLiteral("+ Add Leave Request"), QStringLiteral("leavesAdd"),
                             [c] { fw::spawn(c->addRequest(), QStringLiteral("leaves.add")); }, true});
    if (c->canExport()) {
        o.actions.push_back({QStringLiteral("Export Excel"), QStringLiteral("leavesExportExcel"),
                             [c] { fw::spawn(c->exportLeaves(true), QStringLiteral("leaves.export")); }});
        o.actions.push_back({QStringLiteral("Export CSV"), QStringLiteral("leavesExportCsv"),
                             [c] { fw::spawn(c->exportLeaves(false), QStringLiteral("leaves.export")); }});
    }
    o.actions.push_back(
        {QStringLiteral("⟳ Refresh"), QStringLiteral("leavesRefresh"), [c] { fw::spawn(c->leaves.reload(), QStringLiteral("leaves.load")); }});
    o.tabs = [] {
        return std::vector<kit::ListingTab>{{QString(), QStringLiteral("All")},
                                            {LeaveStatus::Pending, QStringLiteral("Pending")},
                                            {LeaveStatus::Approved, QStringLiteral("Approved")},
                                            {LeaveStatus::Rejected, QStringLiteral("Rejected")}};
    };
    o.loadingText = QStringLiteral("Loading leave requests…");
    o.emptyText = QStringLiteral("No leave requests\nRequests the staff make, and those added here, show in this list.");
    o.cards = [c](QVBoxLayout* into, QWidget* holder) {
        for (const LeaveRequest& leave : c->leaves.rows.value())
            into->addWidget(leave_management_view::leaveRow(c, leave, holder));
    };
    kit::followListing(o, c->leaves);
    auto* layout = new QVBoxLayout(this);
    // Its actions beside the title would run past the right edge of a 1280-wide window: they
    // get a row of their own under it.
    o.actionsRow = true;
    // Room between the page and the side menu, and at the window's right edge.
    layout->setContentsMargins(theme::space::xxl, theme::space::m, theme::space::xxl, 0);
    layout->addWidget(kit::listingPage(std::move(o), this));
}
