#include "app/base/date_pattern.h"
#include "app/modules/hr/leave_management/web/views/leave_management_web_view.h"

#include "app/custom_widgets/dialogs/kit_sheet.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/forms/radio_choices.h"
#include "app/custom_widgets/controls/filter_dropdown.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/custom_widgets/layout/tinted_box.h"
#include "app/custom_widgets/pickers/custom_date_picker.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/core/constants/form_field_constants.h"
#include "app/core/utils/business_date_time.h"
#include "app/modules/hr/leave_management/shared/controllers/leave_management_web_controller.h"
#include "app/modules/hr/shared/hr_list_parts.h"
#include "app/theme/app_colors.h"
#include "app/theme/material_icon.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "framework/async.h"
#include "framework/region.h"

#include <QtCore/QLocale>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

namespace leave_management_view {
namespace {

using theme::TextRole;
namespace card = kit::listing_card;

using hr_list::cell;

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
    QLabel* mark = card::icon(MaterialIcon::infoOutline, AppColors::primary(), 18, box);
    mark->setObjectName(QStringLiteral("leaveFormTotalIcon"));
    h->addWidget(mark);
    QLabel* total = cell(QStringLiteral("Total Leave Days: ") + QString::number(days), box, TextRole::BodyStrong);
    total->setObjectName(QStringLiteral("leaveFormTotalDays"));
    h->addWidget(total, 1);
    into->addWidget(box);
}

} // namespace
} // namespace leave_management_view

void fillLeaveRequestForm(kit::FormSetup& setup, const std::shared_ptr<LeaveRequestFormController>& f)
{
    setup.group = &f->form;
    kit::FormSection main;
    main.title = QStringLiteral("Leave Request Details");
    // Each date on a row of its own: side by side in the sheet, the boxes cut their "Select date".
    // The kit's date field: picked in its dialog, required, the label naming the box.
    for (const auto& [field, name, label] : {std::tuple{&f->startDate, "leaveStart", "Start Date"},
                                             std::tuple{&f->endDate, "leaveEnd", "End Date"}}) {
        fw::FormField* day = field;
        const QString shownLabel = QString::fromLatin1(label);
        main.rows.push_back(kit::customRow(QString::fromLatin1(name), [day, name = QString::fromLatin1(name), shownLabel](QWidget* parent) {
            kit::DatePickerOptions o;
            o.name = name;
            o.label = shownLabel;
            o.businessOffsetHours = BusinessDateTime::offsetHoursForBusiness();
            return static_cast<QWidget*>(new kit::CustomDatePicker(*day, std::move(o), parent));
        }));
    }
    main.rows.push_back(kit::toggleRow(f->halfDay, QStringLiteral("leaveHalfDay"), QStringLiteral("Half Day Leave")));
    main.rows.back().checkBox = true;
    // The two halves as radio buttons in a box, "First Half" chosen until the other is.
    main.rows.push_back(kit::customRow(QStringLiteral("leaveHalfDayPartRow"), [f](QWidget* parent) {
        return kit::radioChoices(f->halfDayPart, QStringLiteral("leaveHalfDayPart"), parent);
    }));
    // The row follows its field: shown, and judged, only for a half day.
    main.rows.back().field = &f->halfDayPart;
    // The rule is kept by the form's own group, so it holds the form by a plain pointer: a shared
    // one would keep the form (and the group, and the rule) alive for good once the page is gone.
    LeaveRequestFormController* form = f.get();
    main.rows.back().visibleWhen = [form] { return form->halfDay.text.value() == QStringLiteral("true"); };
    main.rows.push_back(kit::customRow(QStringLiteral("leaveTotalRow"), [f](QWidget* parent) -> QWidget* {
        auto* region = new fw::Region([f](QVBoxLayout* into) { leave_management_view::leaveTotalBox(f.get(), into); }, parent);
        region->setObjectName(QStringLiteral("leaveFormTotal"));
        region->watch(f->startDate.text).watch(f->endDate.text).watch(f->halfDay.text);
        return region;
    }));
    main.rows.push_back(kit::choiceRow(f->leaveType, QStringLiteral("leaveType"), QStringLiteral("Leave Type")));
    main.rows.push_back(kit::multiLineRow(f->reason, QStringLiteral("leaveReason"), QStringLiteral("Reason")));
    main.rows.push_back(kit::textRow(f->emergencyContact, QStringLiteral("leaveEmergencyContact"),
                                     QStringLiteral("Emergency Contact (Optional)")));
    main.rows.push_back(kit::multiLineRow(f->handoverNotes, QStringLiteral("leaveHandoverNotes"),
                                          QStringLiteral("Work Handover Notes (Optional)")));
    main.rows.back().lines = 3;
    // A request being changed shows its state, to be moved on with the change.
    if (!f->isCreate())
        main.rows.push_back(kit::choiceRow(f->status, QStringLiteral("leaveStatus"), QStringLiteral("Status")));
    main.rows.push_back(kit::multiLineRow(f->comments, QStringLiteral("leaveComments"), QStringLiteral("Comments (Optional)")));
    main.rows.back().lines = 2;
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

const QString kApprove = QStringLiteral("approve");
// The form-field registry's entries of the two date boxes.
const QString kStartRegistered = QStringLiteral("leaveStartDate");
const QString kEndRegistered = QStringLiteral("leaveEndDate");
const QString kReject = QStringLiteral("reject");

std::vector<kit::ListingColumn> columns()
{
    return {{QStringLiteral("employeeName"), QStringLiteral("Employee"), 150},
            {QStringLiteral("leaveType"), QStringLiteral("Leave Type"), 120},
            {QStringLiteral("startDate"), QStringLiteral("Start Date"), 120},
            {QStringLiteral("endDate"), QStringLiteral("End Date"), 120},
            {QStringLiteral("leaveDays"), QStringLiteral("Days"), 80},
            {QStringLiteral("status"), QStringLiteral("Status"), 100},
            {QStringLiteral("reason"), QStringLiteral("Reason"), 200},
            {QStringLiteral("createdDate"), QStringLiteral("Applied Date"), 120}};
}

const LeaveRequest* leaveOnPage(LeaveManagementWebController* c, int row)
{
    const auto& rows = c->leaves.rows.value();
    return row >= 0 && size_t(row) < rows.size() ? &rows[size_t(row)] : nullptr;
}

// Start and end of the dates the requests start between, and their state.
QWidget* filters(LeaveManagementWebController* c, QWidget* parent)
{
    auto* strip = new QWidget(parent);
    auto* row = kit::flatLayout<QHBoxLayout>(strip, theme::space::m);
    const int offset = BusinessDateTime::offsetHoursForBusiness();
    // The boxes' texts are the form-field registry's; the view keeps them on the range the list
    // holds (see the view's constructor). A cleared box changes nothing.
    row->addWidget(kit::registeredFilterDateField(kStartRegistered, QStringLiteral("leavesStartDate"),
                                                  QStringLiteral("Start Date"), offset,
                                                  [c](QDate day) { c->setFromDate(day); }, strip));
    row->addWidget(kit::registeredFilterDateField(kEndRegistered, QStringLiteral("leavesEndDate"),
                                                  QStringLiteral("End Date"), offset, [c](QDate day) { c->setToDate(day); },
                                                  strip));
    kit::FilterDropdownOptions states;
    for (const char* state : {"All", "Pending", "Approved", "Rejected"})
        states.options.push_back({QString::fromLatin1(state), QString::fromLatin1(state)});
    states.selectedKey = c->selectedStatus.value();
    states.onChanged = [c](const QString& key) { c->setStatus(key); };
    states.width = 130;
    auto* status = new kit::ProfessionalFilterDropdown(std::move(states), strip);
    status->setObjectName(QStringLiteral("leavesStatusFilter"));
    row->addWidget(status, 0, Qt::AlignVCenter);
    return strip;
}

// The month of today on the business's calendar, a cell a day, each with the first two
// requests that cover it and how many more.
void calendarBody(LeaveManagementWebController* c, QVBoxLayout* into)
{
    QWidget* holder = into->parentWidget();
    const QDate today = BusinessDateTime::today();
    QLabel* month =
        card::text(date_pattern::qt(today, QStringLiteral("MMMM yyyy")), TextRole::SheetTitle, holder);
    month->setObjectName(QStringLiteral("teamCalendarMonth"));
    month->setAlignment(Qt::AlignCenter);
    into->addWidget(month);
    auto* grid = new QGridLayout;
    grid->setSpacing(theme::space::xs);
    // The weekday names stand on a light tint of the primary colour.
    QFrame* heads = card::tinted(AppColors::primary(), holder);
    heads->setObjectName(QStringLiteral("teamCalendarHeads"));
    grid->addWidget(heads, 0, 0, 1, 7);
    int column = 0;
    for (const char* name : {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}) {
        QLabel* head = card::text(QString::fromLatin1(name), TextRole::BodyStrong, holder);
        head->setAlignment(Qt::AlignCenter);
        grid->addWidget(head, 0, column++);
    }
    const auto weeks = LeaveManagementWebController::teamCalendar(today, today, c->filteredLeaves.value());
    for (size_t r = 0; r < weeks.size(); ++r)
        for (size_t d = 0; d < 7; ++d) {
            const TeamCalendarDay& day = weeks[r][d];
            // Today on a light primary tint inside a primary border 2 wide; a day someone is away
            // on a light orange; the rest plain. Every other border is a hairline.
            QFrame* cell = day.day > 0 && day.isToday   ? kit::tintedBox(AppColors::primary(), AppColors::primary(), 2, holder)
                : day.day > 0 && !day.leaves.empty() ? kit::tintedBox(AppColors::leaveAwayDay(), AppColors::instance().borderSoft, 1, holder)
                                                     : card::plain(holder);
            cell->setMinimumHeight(60);
            auto* lines = new QVBoxLayout(cell);
            lines->setContentsMargins(theme::space::xs, theme::space::xs, theme::space::xs, theme::space::xs);
            lines->setSpacing(2);
            if (day.day > 0) {
                cell->setObjectName(QStringLiteral("teamCalendarDay_") + QString::number(day.day));
                QLabel* number = card::text(QString::number(day.day), day.isToday ? TextRole::BodyStrong : TextRole::Label, cell);
                lines->addWidget(number);
                for (size_t i = 0; i < std::min<size_t>(2, day.leaves.size()); ++i) {
                    const LeaveRequest& l = day.leaves[i];
                    QLabel* chip = card::pill(LeaveManagementWebController::chipName(l.employeeName),
                                              LeaveManagementWebController::chipColour(l.status), Qt::white, cell);
                    chip->setObjectName(QStringLiteral("teamCalendarChip_%1_%2").arg(day.day).arg(i));
                    chip->setToolTip(l.employeeName);
                    lines->addWidget(chip);
                }
                if (day.leaves.size() > 2) {
                    QLabel* more =
                        card::muted(QStringLiteral("+") + QString::number(day.leaves.size() - 2), TextRole::Label, cell);
                    more->setObjectName(QStringLiteral("teamCalendarMore_") + QString::number(day.day));
                    lines->addWidget(more);
                }
            }
            lines->addStretch(1);
            grid->addWidget(cell, int(r) + 1, int(d));
        }
    into->addLayout(grid);
}

} // namespace
} // namespace leave_management_view

QCoro::Task<void> openTeamLeaveCalendar(LeaveManagementWebController* screen)
{
    kit::SheetSetup<bool> sheet;
    sheet.title = QStringLiteral("Team Leave Calendar");
    sheet.names = QStringLiteral("teamCalendar");
    // A month of seven columns wide enough for the names on its days.
    sheet.widthFraction = 0.62;
    sheet.body = [screen](const fw::RouteContext&, QWidget* parent) -> QWidget* {
        auto* region = new fw::Region([screen](QVBoxLayout* into) { leave_management_view::calendarBody(screen, into); }, parent);
        region->setObjectName(QStringLiteral("teamCalendarBody"));
        region->watch(screen->filteredLeaves);
        return region;
    };
    auto opened = kit::openSheet<bool>(std::move(sheet));
    co_await std::move(opened);
}

void buildScreen(LeaveManagementWebView& view, std::function<void()> onBack)
{
    LeaveManagementWebController* c = view.controller();
    kit::ListingPageOptions o =
        kit::listingOptions(QStringLiteral("leaves"), QStringLiteral("Leave Management"), std::move(onBack));
    o.searchPlaceholder = QStringLiteral("Search leaves...");
    // The kit's search field: its small ring turns while the requests load.
    o.searchBinding = &c->search;
    // Icon actions, each named by its tooltip.
    hr_list::addIconAction(o, MaterialIcon::calendarToday, QStringLiteral("leavesTeamCalendar"), QStringLiteral("Team Calendar"),
                           [c] { fw::spawn(c->viewTeamCalendar(), QStringLiteral("leaves.calendar")); });
    hr_list::addIconAction(o, MaterialIcon::accountBalance, QStringLiteral("leavesManageBalances"),
                           QStringLiteral("Manage Leave Balances"), [c] { c->manageLeaveBalances(); });
    // The two exports behind one menu; while one runs a small ring stands in the download icon's
    // place.
    if (c->canExport())
        hr_list::addExportMenu(o, QStringLiteral("leaves"), QStringLiteral("Export"),
                               [c](bool excel) { fw::spawn(c->exportLeaves(excel), QStringLiteral("leaves.export")); },
                               [c] { return c->exports().isExporting().value(); });
    o.watchBody = [c](fw::Region& body) { body.watch(c->exports().isExporting()); };
    o.besideSearch = [c](QWidget* parent) { return leave_management_view::filters(c, parent); };
    // The date boxes show the range in effect: the one the list opens on (and stretches to the
    // pending requests), not a day picked on an earlier visit, nor an empty box that reads as no
    // range at all.
    const auto showDay = [](const QString& registered, const QDateTime& moment) {
        FormFieldConstants::instance().getController(registered)->field().text.set(
            moment.isValid() ? kit::businessDayOf(moment, BusinessDateTime::offsetHoursForBusiness()).toString(kit::kDateFieldFormat)
                             : QString());
    };
    showDay(leave_management_view::kStartRegistered, c->fromDate.value());
    showDay(leave_management_view::kEndRegistered, c->toDate.value());
    view.bindings() += c->fromDate.subscribe([showDay](const QDateTime& m) { showDay(leave_management_view::kStartRegistered, m); });
    view.bindings() += c->toDate.subscribe([showDay](const QDateTime& m) { showDay(leave_management_view::kEndRegistered, m); });
    o.emptyText = QStringLiteral("No leave requests found");

    kit::ListingTable table;
    table.objectName = QStringLiteral("leavesTable");
    table.columns = leave_management_view::columns();
    table.rowCount = [c] { return int(c->leaves.rows.value().size()); };
    table.rowAt = [c](int i) {
        grid::DataGridRow row;
        const LeaveRequest* leave = leave_management_view::leaveOnPage(c, i);
        if (!leave)
            return row;
        for (const kit::ListingColumn& column : leave_management_view::columns())
            row.cells.push_back(grid::TableDesignUtil::normalDataGridCell(
                column.key, LeaveManagementWebController::cellText(*leave, column.key)));
        return row;
    };
    table.loading = &c->leaves.loading;
    // A pending request of someone else's is decided from its row, by whoever holds the right.
    table.rowActions = [c](int i) {
        std::vector<kit::ListingRowAction> actions;
        const LeaveRequest* leave = leave_management_view::leaveOnPage(c, i);
        if (leave && LeaveStatus::matches(leave->status, LeaveStatus::Pending) && c->canDecide(*leave)) {
            actions.push_back({leave_management_view::kApprove, grid::ActionIcon::Approve, QStringLiteral("Approve")});
            actions.push_back({leave_management_view::kReject, grid::ActionIcon::Reject, QStringLiteral("Reject")});
        }
        return actions;
    };
    table.onRowAction = [c](int i, const QString& id) {
        const LeaveRequest* leave = leave_management_view::leaveOnPage(c, i);
        if (!leave)
            return;
        const LeaveRequest chosen = *leave;
        if (id == leave_management_view::kApprove)
            fw::spawn(c->approveLeave(chosen), QStringLiteral("leaves.decide"));
        else if (id == leave_management_view::kReject)
            fw::spawn(c->rejectLeave(chosen), QStringLiteral("leaves.decide"));
    };
    table.actionsTitle = QStringLiteral("Actions");
    table.actionsWidth = 150;
    table.fitWidth = true;
    table.watch = [c](fw::Region& rows) { rows.watch(c->leaves.rows).watch(c->leaves.loading); };
    table.pages = kit::ListingTablePages{&c->leaves.page, &c->leaves.pageSize, [c] { return c->leaves.pageCount(); },
                                         [c](int rows) { c->leaves.setPageSize(rows); }};
    o.table = std::move(table);
    // The table's own pager moves through the pages, not the plain one.
    o.pager = [] { return kit::ListingPager{}; };
    kit::followListing(o, c->leaves);
    // A page chosen in the table's pager is read from the filtered requests.
    view.bindings() += c->leaves.page.subscribe([c](const int&) { fw::spawn(c->leaves.reload(), QStringLiteral("leaves.load")); });
    // Its actions beside the title would run past the right edge of a 1280-wide window: they
    // get a row of their own under it.
    o.actionsRow = true;
    hr_list::fillWebPage(&view, std::move(o));
}
