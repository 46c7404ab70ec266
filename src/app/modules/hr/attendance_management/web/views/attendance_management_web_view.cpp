/*
 * Builds the desktop attendance page and its two sheets, a calendar of the current month and a
 * date form for bulk marking. buildScreen wires the controller's listing to a searchable table,
 * and each click or pick goes back to the controller, which changes the listing; the watched
 * regions then redraw. The calendar sheet reads the same controller, so it follows the filters set
 * on the page behind it. The bulk sheet only collects a day and hands it back to whoever awaits
 * it. Its date field is shared by name through the form-field registry, so the form must be built
 * before its button reads it.
 */
#include "app/base/date_pattern.h"
#include "app/modules/hr/attendance_management/web/views/attendance_management_web_view.h"
#include "app/base/typed_value.h"
#include "app/core/constants/form_field_constants.h"
#include "app/custom_widgets/dialogs/cancellable_sheet.h"
#include "app/custom_widgets/pickers/custom_date_picker.h"

#include "app/custom_widgets/dialogs/kit_sheet.h"
#include "app/custom_widgets/dialogs/sheet_result.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/layout/filled_shapes.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/modules/hr/attendance_management/shared/controllers/attendance_management_web_controller.h"
#include "app/modules/hr/shared/hr_list_parts.h"
#include "app/theme/app_colors.h"
#include "app/theme/status_colors.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "app/custom_widgets/controls/filter_dropdown.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/theme/custom_font_style.h"
#include "framework/region.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/form_field.h"

#include <QtWidgets/QBoxLayout>
#include <QtCore/QLocale>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

namespace attendance_management_view {

using theme::TextRole;
namespace card = kit::listing_card;

// The bulk sheet's date, kept in the form-field registry: the sheet shows the day last picked.
const QString kBulkDate = QStringLiteral("bulkAttendanceDate");
// Design sizes, not pixels: the width is turned into a fraction of the design window and the
// height is scaled when the sheet is built.
constexpr qreal kCalendarWidth = 800;
constexpr qreal kCalendarHeight = 600;
// Used twice, as the fixed height of a day's box and as the least height of its grid row; the two
// must stay equal for a box to fill its row.
constexpr int kDayCellHeight = 60;
constexpr int kCalendarRadius = 6;

// One record's row: its display texts under the columns' keys, and the fallbacks of a record the
// row map does not hold.
grid::DataGridRow attendanceRow(const Attendance& record)
{
    // The exports describe a record through the same AttendanceDisplayRow, so a change of wording
    // belongs in displayRow, where the table and the files both get it.
    const AttendanceDisplayRow row = AttendanceManagementWebController::displayRow(record);
    grid::DataGridRow out;
    // These eight keys stand in the same order as the column list in buildScreen; a key renamed or
    // added here has to be changed there too.
    for (const auto& [key, text] : std::initializer_list<std::pair<const char*, QString>>{
             {"employeeName", row.employeeName},
             {"attendanceDate", row.attendanceDate},
             {"checkIn", row.checkIn},
             {"checkOut", row.checkOut},
             {"status", row.status},
             {"isLate", row.isLate},
             {"isOvertime", row.isOvertime},
             {"workHours", row.workHours}})
        out.cells.push_back(grid::TableDesignUtil::normalDataGridCell(QString::fromLatin1(key), text));
    return out;
}

// The filter row beside the search: the range's two ends and the state.
QWidget* filters(AttendanceManagementWebController* c, QWidget* parent)
{
    auto* strip = new QWidget(parent);
    auto* row = kit::flatLayout<QHBoxLayout>(strip, theme::space::m);
    const int offset = BusinessDateTime::offsetHoursForBusiness();
    // Each field replaces only its own end. The other end is read from the controller at the
    // moment of the pick, not when the strip is built: after a start of 5 March, picking 20 March
    // as the end calls setRange(5 March, 20 March).
    row->addWidget(kit::registeredFilterDateField(
        QStringLiteral("attendanceStartDate"), QStringLiteral("attendanceStartDate"), QStringLiteral("Start Date"), offset,
        [c](QDate day) { c->setRange(day, c->endDate.value()); }, strip));
    row->addWidget(kit::registeredFilterDateField(
        QStringLiteral("attendanceEndDate"), QStringLiteral("attendanceEndDate"), QStringLiteral("End Date"), offset,
        [c](QDate day) { c->setRange(c->startDate.value(), day); }, strip));
    // The state filter: the listing's tab holds the state chosen ("" for All).
    kit::FilterDropdownOptions states;
    // The first text of each pair is the key handed to setTab, the second is what the person
    // reads. The keys are the controller's tab names to the letter, the space in "On Leave"
    // included, so a label may be reworded but a key may not.
    states.options = {{QString(), QStringLiteral("All")},
                      {QStringLiteral("Present"), QStringLiteral("Present")},
                      {QStringLiteral("Absent"), QStringLiteral("Absent")},
                      {QStringLiteral("Late"), QStringLiteral("Late")},
                      {QStringLiteral("On Leave"), QStringLiteral("On Leave")}};
    // Read once, so a strip built again later starts on the state already filtered by, not on All.
    states.selectedKey = c->attendances.tab.value();
    states.onChanged = [c](const QString& key) { c->attendances.setTab(key); };
    states.width = 140;
    auto* status = new kit::ProfessionalFilterDropdown(std::move(states), strip);
    status->setObjectName(QStringLiteral("attendanceStatusFilter"));
    row->addWidget(status);
    return strip;
}

// The form has a single custom row, which hosts a registered date field. Registering it under
// kBulkDate is what lets askBulkAttendanceDate find its text and its validator without holding a
// pointer to the widget.
QWidget* bulkBody(QWidget* parent)
{
    kit::FormSetup setup;
    setup.names = QStringLiteral("bulkAttendanceForm");
    setup.look = kit::FormLook::SheetBody;
    setup.instruction = QStringLiteral("Select date and employees to mark attendance");
    kit::FormSection main;
    main.rows = {kit::customRow(kBulkDate, [](QWidget* holder) -> QWidget* {
        kit::DatePickerOptions o;
        o.label = QStringLiteral("Attendance Date");
        // The field counts days by the business's clock, which near midnight can be on another
        // date than this computer's.
        o.businessOffsetHours = BusinessDateTime::offsetHoursForBusiness();
        return kit::registeredDateField(kBulkDate, std::move(o), holder);
    })};
    setup.sections = {std::move(main)};
    return kit::form(std::move(setup), parent);
}

// A record's chip: the name cut to eight letters, white on its state's colour.
QLabel* chip(const Attendance& record, QWidget* parent)
{
    // Lower-casing makes "Present" and "PRESENT" take the same colour. Every state but present and
    // absent, such as "Late" or "On Leave", falls to the neutral tone.
    const QString lower = record.status.toLower();
    const QColor fill = lower == QLatin1String("present") ? status_colors::goodDot()
                        : lower == QLatin1String("absent") ? status_colors::badDot()
                                                           : badgeToneColour(BadgeTone::neutral);
    // By chipName's rule "Alexander" becomes "Alexande...", while "Fatima" is shown whole.
    QLabel* shown = card::pill(AttendanceManagementWebController::chipName(record.employeeName), fill, Qt::white, parent);
    shown->setObjectName(QStringLiteral("attendanceCalendarChip"));
    return shown;
}

// One day of the month: its number, the first two records' chips and how many more there are;
// today in the primary tint with a primary border, a day with records in a green one.
QFrame* dayCell(const AttendanceCalendarDay& cell, QWidget* parent)
{
    // Today is tested first, so today with records keeps the primary tint and shows its records by
    // the chips alone.
    const QColor fill = cell.today               ? colourAtOpacity(AppColors::primary(), 0.20)
                        : !cell.records.empty() ? colourAtOpacity(badgeToneColour(BadgeTone::success), 0.10)
                                                : QColor(Qt::transparent);
    const QColor border = cell.today ? AppColors::primary() : AppColors::instance().borderSoft;
    QFrame* box = kit::filledBox(fill, kCalendarRadius, parent, cell.today ? 2 : 1, border);
    box->setObjectName(QStringLiteral("attendanceCalendarDay_%1").arg(cell.day));
    box->setFixedHeight(qRound(customSizeScaler(kDayCellHeight)));
    auto* inner = new QVBoxLayout(box);
    inner->setContentsMargins(theme::space::xs, theme::space::xs, theme::space::xs, theme::space::xs);
    inner->setSpacing(2);
    inner->addWidget(card::text(QString::number(cell.day), TextRole::Label, box));
    // The smaller of two and the count keeps the index in range on a day with one record or none.
    for (size_t r = 0; r < std::min<size_t>(2, cell.records.size()); ++r)
        inner->addWidget(chip(cell.records[r], box), 0, Qt::AlignLeft);
    // The test also guards the subtraction, which is unsigned and would wrap to a huge number
    // below two. With five records the cell shows two chips and "+3".
    if (cell.records.size() > 2) {
        QLabel* more = card::muted(QStringLiteral("+%1").arg(cell.records.size() - 2), TextRole::Caption, box);
        more->setObjectName(QStringLiteral("attendanceCalendarMore_%1").arg(cell.day));
        inner->addWidget(more);
    }
    inner->addStretch(1);
    return box;
}

// This month's days with the loaded records of each; it follows the list while it is open.
QWidget* calendarBody(AttendanceManagementWebController* c, QWidget* parent)
{
    auto* body = new QWidget(parent);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    // Taken once and captured by value below: the heading, the month laid out and the highlighted
    // day agree with one another, and stay as they are if midnight passes while the sheet is open.
    const QDate today = BusinessDateTime::now().date();
    // The month's row: the arrows stand beside the month and move nowhere.
    auto* monthRow = new QHBoxLayout;
    auto* before = card::icon(MaterialIcon::chevronLeft, AppColors::primary(), 24, body);
    before->setObjectName(QStringLiteral("attendanceCalendarPrevious"));
    monthRow->addWidget(before);
    QLabel* month = card::text(date_pattern::qt(today, QStringLiteral("MMMM yyyy")), TextRole::BodyStrong, body);
    month->setObjectName(QStringLiteral("attendanceCalendarMonth"));
    month->setAlignment(Qt::AlignCenter);
    monthRow->addWidget(month, 1);
    auto* after = card::icon(MaterialIcon::chevronRight, AppColors::primary(), 24, body);
    after->setObjectName(QStringLiteral("attendanceCalendarNext"));
    monthRow->addWidget(after);
    column->addLayout(monthRow);
    // The builder runs again on each watched change and makes the whole grid anew, so nothing
    // outside it may keep a pointer to a cell.
    auto* days = new fw::Region([c, today](QVBoxLayout* into) {
        into->setContentsMargins(0, 0, 0, 0);
        auto* grid = new QGridLayout;
        grid->setSpacing(theme::space::xs);
        const QStringList heads = {QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"), QStringLiteral("Thu"),
                                   QStringLiteral("Fri"), QStringLiteral("Sat"), QStringLiteral("Sun")};
        // Added before the weekday labels that share row 0, because Qt paints later siblings on
        // top; added after them it would cover them with its tint.
        QFrame* band = kit::filledBox(colourAtOpacity(AppColors::primary(), 0.10), kCalendarRadius, nullptr);
        band->setObjectName(QStringLiteral("attendanceCalendarHeads"));
        grid->addWidget(band, 0, 0, 1, 7);
        for (int i = 0; i < heads.size(); ++i) {
            grid->addWidget(card::text(heads[i], TextRole::Label, nullptr), 0, i, Qt::AlignCenter);
            grid->setColumnStretch(i, 1); // seven equal columns, whatever a day holds
        }
        // These are the records the page's range, state and search let through, over all pages. A
        // day without chips may therefore still have records that the filters leave out.
        const auto weeks = AttendanceManagementWebController::calendarWeeks(today, c->shownRecords(), today);
        for (size_t w = 0; w < weeks.size(); ++w) {
            // Row 0 holds the weekday heads, so week w goes to row w + 1. The least height matters
            // for a week with no days: a 28-day February starting on a Monday fills four weeks and
            // gets a blank fifth, which would otherwise collapse.
            grid->setRowMinimumHeight(int(w) + 1, qRound(customSizeScaler(kDayCellHeight)));
            // Cells with day 0 are left out, yet the others keep their weekday's column: in a
            // month that starts on a Wednesday the 1st lands in column 2 and columns 0 and 1 stay
            // bare.
            for (size_t d = 0; d < 7; ++d)
                if (weeks[w][d].day != 0)
                    grid->addWidget(dayCell(weeks[w][d], nullptr), int(w) + 1, int(d));
        }
        // The band, labels and day boxes were made without a parent. Joining the grid to this
        // layout is what makes Qt hand them to the widget the layout belongs to.
        into->addLayout(grid);
        into->addStretch(1);
    }, body);
    days->setObjectName(QStringLiteral("attendanceCalendarDays"));
    // shownRecords is a plain vector and cannot be watched itself, so the page's rows stand in for
    // it: a change to the records is drawn when the rows change with it.
    days->watch(c->attendances.rows);
    column->addWidget(days, 1);
    return body;
}

} // namespace attendance_management_view

// The pointer is taken by value, so the coroutine holds its own share of the controller while it
// waits on the sheet; calendarBody and its region use only a raw pointer.
QCoro::Task<void> openAttendanceCalendar(std::shared_ptr<AttendanceManagementWebController> controller)
{
    kit::SheetSetup<bool> sheet;
    sheet.title = QStringLiteral("Attendance Calendar");
    sheet.names = QStringLiteral("attendanceCalendar");
    sheet.body = [controller](const fw::RouteContext&, QWidget* parent) {
        // 600 less 140 leaves 460 for the body, before scaling.
        QWidget* body = attendance_management_view::calendarBody(controller.get(), parent);
        // 600 high with the sheet's title and margins.
        body->setMinimumHeight(qRound(customSizeScaler(attendance_management_view::kCalendarHeight - 140)));
        return body;
    };
    // 800 wide at the design window's 1280.
    sheet.widthFraction = attendance_management_view::kCalendarWidth / 1280.0;
    auto opened = kit::openSheet<bool>(std::move(sheet));
    co_await std::move(opened);
}

// The dialog of the date field opens on the business's today by itself when it holds no day.
QCoro::Task<std::optional<QDate>> askBulkAttendanceDate(QDate)
{
    kit::SheetSetup<QDate> sheet = kit::cancellableSheet<QDate>(
        {QStringLiteral("Bulk Mark Attendance"), QStringLiteral("bulkAttendanceSheet"), QStringLiteral("Mark Attendance"),
         QStringLiteral("Marking…")});
    sheet.body = [](const fw::RouteContext&, QWidget* parent) { return attendance_management_view::bulkBody(parent); };
    // Runs when the sheet's main button is pressed. A returned day is the sheet's answer; an empty
    // optional means there is no usable day.
    sheet.primary = []() -> QCoro::Task<std::optional<QDate>> {
        auto& registry = FormFieldConstants::instance();
        const QString name = attendance_management_view::kBulkDate;
        const QString text = registry.getController(name)->text().trimmed();
        // The field says why under its box ("Date is required", "Invalid date format").
        const QString refused = registry.getFormKey(name)->validate();
        if (text.isEmpty()) {
            fw::toastError(QStringLiteral("Please select a date"));
            co_return std::nullopt;
        }
        const typed::Reading<QDate> day = typed::readDate(text);
        // Both tests count: the text may fail to read as a date, or read well and still be refused
        // by the field's validator. Past this point the value is known to be there.
        if (!day || !refused.isEmpty())
            co_return std::nullopt;
        co_return *day.value;
    };
    auto asking = kit::sheetResult<QDate>(std::move(sheet));
    co_return co_await std::move(asking);
}

void buildScreen(AttendanceManagementWebView& view, std::function<void()> onBack)
{
    // The lambdas below keep this raw pointer inside the page and its table, so they must not
    // outlive the controller that the view shares.
    AttendanceManagementWebController* c = view.controller();
    kit::ListingPageOptions o =
        kit::listingOptions(QStringLiteral("attendance"), QStringLiteral("Attendance Management"), std::move(onBack));
    o.searchPlaceholder = QStringLiteral("Search attendance...");
    // The controller refuses what the role may not do, with its own message.
    hr_list::addIconAction(o, MaterialIcon::calendarToday, QStringLiteral("attendanceCalendarView"), QStringLiteral("Calendar View"),
                           [controller = view.sharedController()] {
                               // The sheet gets a share of the controller instead of the raw
                               // pointer, since it opens over the page and has a life of its own.
                               fw::spawn(openAttendanceCalendar(controller), QStringLiteral("attendance.calendar"));
                           });
    // While an export runs a small ring stands in the download icon's place.
    hr_list::addExportMenu(o, QStringLiteral("attendance"), QStringLiteral("Export"),
                           [c](bool excel) { fw::spawn(c->exportAttendance(excel), QStringLiteral("attendance.export")); },
                           [c] { return c->exports().isExporting().value(); });
    hr_list::addIconAction(o, MaterialIcon::add, QStringLiteral("attendanceBulkMark"), QStringLiteral("Bulk Mark Attendance"),
                           [c] { fw::spawn(c->bulkMarkAttendance(), QStringLiteral("attendance.bulk")); });
    o.besideSearch = [c](QWidget* parent) { return attendance_management_view::filters(c, parent); };
    o.emptyText = QStringLiteral("No attendance records found");
    // A bulk mark counts as loading too, so the page shows itself busy for the whole run and not
    // only while the list is fetched.
    o.isLoading = [c] { return c->attendances.loading.value() || c->isMarking.value(); };
    // Neither value belongs to the listing, so both are watched by name: isMarking for the loading
    // state above, isExporting for the ring in the export menu.
    o.watchBody = [c](fw::Region& body) { body.watch(c->isMarking).watch(c->exports().isExporting()); };
    kit::followListing(o, c->attendances);

    kit::ListingTable table;
    table.objectName = QStringLiteral("attendanceTable");
    // The widths add up to 890, or 1010 with the 120 of the actions; fitWidth below then fits them
    // to the page.
    table.columns = {{QStringLiteral("employeeName"), QStringLiteral("Employee"), 150},
                     {QStringLiteral("attendanceDate"), QStringLiteral("Date"), 120},
                     {QStringLiteral("checkIn"), QStringLiteral("Check In"), 120},
                     {QStringLiteral("checkOut"), QStringLiteral("Check Out"), 120},
                     {QStringLiteral("status"), QStringLiteral("Status"), 100},
                     {QStringLiteral("isLate"), QStringLiteral("Late"), 80},
                     {QStringLiteral("isOvertime"), QStringLiteral("Overtime"), 100},
                     {QStringLiteral("workHours"), QStringLiteral("Work Hours"), 100}};
    // Both callbacks read the rows of the current page at the time of the call, so an index means
    // a place on this page and not in shownRecords.
    table.rowCount = [c] { return int(c->attendances.rows.value().size()); };
    table.rowAt = [c](int i) { return attendance_management_view::attendanceRow(c->attendances.rows.value()[size_t(i)]); };
    // Edit approves a record's regularisation (a regularised one's does nothing); delete does
    // nothing on this screen.
    table.actionsCell = [](int) -> std::optional<grid::GridCell> {
        // Every row gets the same two buttons, whatever its record. The two ids are what
        // onRowAction receives and compares.
        return grid::TableDesignUtil::updateDeleteActionsDataGridCell(QStringLiteral("edit"), QStringLiteral("delete"));
    };
    table.onRowAction = [c](int i, const QString& id) {
        const auto& rows = c->attendances.rows.value();
        // The order matters: the index is checked against the rows as they are now, which may be
        // fewer than when the button was drawn, before the record is looked at.
        if (id != QLatin1String("edit") || i < 0 || size_t(i) >= rows.size() || rows[size_t(i)].isRegularized)
            return;
        // approveRegularization takes its record by value, so the coroutine works on a copy and a
        // reload of the rows meanwhile cannot pull it away.
        fw::spawn(c->approveRegularization(rows[size_t(i)]), QStringLiteral("attendance.regularize"));
    };
    table.actionsTitle = QStringLiteral("Actions");
    table.actionsWidth = 120;
    // The columns share the page's width, so the actions stay in sight beside the side menu.
    table.fitWidth = true;
    // A pointer to the live value, not a copy, so the listing has to outlast the table.
    table.loading = &c->attendances.loading;
    table.watch = [c](fw::Region& rows) { rows.watch(c->attendances.rows).watch(c->attendances.loading).watch(c->isMarking); };
    table.pages = kit::listingTablePages(c->attendances);
    o.table = std::move(table);
    // Paging is given to the table through table.pages, so the page around it gets no pager of its
    // own.
    o.pager = nullptr;
    hr_list::fillWebPage(&view, std::move(o));
}
