#include "app/base/date_pattern.h"
#include "app/modules/hr/attendance_management/web/views/attendance_management_web_view.h"
#include "app/base/typed_value.h"
#include "app/core/constants/form_field_constants.h"
#include "app/custom_widgets/dialogs/cancellable_sheet.h"
#include "app/custom_widgets/pickers/custom_date_picker.h"

#include "app/custom_widgets/dialogs/kit_sheet.h"
#include "app/custom_widgets/dialogs/sheet_result.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/modules/hr/attendance_management/shared/controllers/attendance_management_web_controller.h"
#include "app/modules/hr/shared/hr_list_parts.h"
#include "app/theme/app_colors.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/layout/flat_layout.h"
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
constexpr int kEndColumnWidth = 300;

QLabel* statusPill(const QString& status, QWidget* parent)
{
    const QString lower = status.toLower();
    const BadgeTone tone = lower == QLatin1String("present") || lower == QLatin1String("checked out") ? BadgeTone::success
                           : lower == QLatin1String("absent")                                         ? BadgeTone::danger
                           : lower == QLatin1String("late") || lower == QLatin1String("on leave")    ? BadgeTone::primary
                                                                                                       : BadgeTone::neutral;
    return hr_list::statusPill(status, tone, parent);
}

QWidget* attendanceRow(AttendanceManagementWebController* c, const Attendance& record, QWidget* holder)
{
    const AttendanceDisplayRow row = AttendanceManagementWebController::displayRow(record);
    const auto [box, h, key, who] =
        hr_list::rowCard(holder, QStringLiteral("attendance_"), record.id, row.employeeName, row.attendanceDate);
    who.detail->setObjectName(QStringLiteral("attendanceDate_") + key);
    h->addLayout(hr_list::figure(QStringLiteral("Check In"), row.checkIn, QStringLiteral("attendanceCheckIn_") + key, box), 2);
    h->addLayout(hr_list::figure(QStringLiteral("Check Out"), row.checkOut, QStringLiteral("attendanceCheckOut_") + key, box), 2);
    h->addLayout(hr_list::figure(QStringLiteral("Late"), row.isLate, QStringLiteral("attendanceLate_") + key, box), 1);
    h->addLayout(hr_list::figure(QStringLiteral("Overtime"), row.isOvertime, QStringLiteral("attendanceOvertime_") + key, box), 1);
    h->addLayout(hr_list::figure(QStringLiteral("Work Hours"), row.workHours, QStringLiteral("attendanceHours_") + key, box), 1);
    // The state and the row's action share one column of a fixed width, so the figures of a row
    // without an action stand under those of the rows with one.
    auto* end = new QWidget(box);
    end->setFixedWidth(kEndColumnWidth);
    auto* tail = kit::flatLayout<QHBoxLayout>(end, theme::space::m);
    QLabel* status = statusPill(row.status, end);
    status->setObjectName(QStringLiteral("attendanceStatus_") + key);
    tail->addWidget(status);
    if (record.isRegularized) {
        QLabel* done = hr_list::statusPill(QStringLiteral("Regularized"), BadgeTone::success, end);
        done->setObjectName(QStringLiteral("attendanceRegularized_") + key);
        tail->addWidget(done);
    } else if (c->canRegularize(record)) {
        tail->addWidget(hr_list::rowButton(
            QStringLiteral("Approve Regularization"), QStringLiteral("attendanceRegularize_") + key, end,
            [c, record] { fw::spawn(c->approveRegularization(record), QStringLiteral("attendance.regularize")); }));
    }
    tail->addStretch(1);
    h->addWidget(end);
    return box;
}

// The range of days the list shows: a picked start or end replaces that end of the range.
QWidget* rangeFilter(AttendanceManagementWebController* c, QWidget* parent)
{
    auto* strip = new QWidget(parent);
    auto* row = kit::flatLayout<QHBoxLayout>(strip, theme::space::m);
    const int offset = BusinessDateTime::offsetHoursForBusiness();
    row->addWidget(kit::registeredFilterDateField(
        QStringLiteral("attendanceStartDate"), QStringLiteral("attendanceStartDate"), QStringLiteral("Start Date"), offset,
        [c](QDate day) { c->setRange(day, c->endDate.value()); }, strip));
    row->addWidget(kit::registeredFilterDateField(
        QStringLiteral("attendanceEndDate"), QStringLiteral("attendanceEndDate"), QStringLiteral("End Date"), offset,
        [c](QDate day) { c->setRange(c->startDate.value(), day); }, strip));
    row->addStretch(1);
    return strip;
}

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
        o.businessOffsetHours = BusinessDateTime::offsetHoursForBusiness();
        return kit::registeredDateField(kBulkDate, std::move(o), holder);
    })};
    setup.sections = {std::move(main)};
    return kit::form(std::move(setup), parent);
}

QLabel* chip(const Attendance& record, QWidget* parent)
{
    const QString lower = record.status.toLower();
    const BadgeTone tone = lower == QLatin1String("present")  ? BadgeTone::success
                           : lower == QLatin1String("absent") ? BadgeTone::danger
                                                              : BadgeTone::neutral;
    const QColor colour = badgeToneColour(tone);
    return card::pill(AttendanceManagementWebController::chipName(record.employeeName),
                      colourAtOpacity(colour, kBadgeToneFillOpacity), colour, parent);
}

// This month's days with the first two loaded records of each and how many more there are.
QWidget* calendarBody(AttendanceManagementWebController* c, QWidget* parent)
{
    auto* body = new QWidget(parent);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    const QDate today = BusinessDateTime::now().date();
    QLabel* month = card::text(date_pattern::qt(today, QStringLiteral("MMMM yyyy")), TextRole::BodyStrong, body);
    month->setObjectName(QStringLiteral("attendanceCalendarMonth"));
    column->addWidget(month);
    auto* grid = new QGridLayout;
    grid->setSpacing(theme::space::s);
    const QStringList heads = {QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"), QStringLiteral("Thu"),
                               QStringLiteral("Fri"), QStringLiteral("Sat"), QStringLiteral("Sun")};
    for (int i = 0; i < heads.size(); ++i) {
        grid->addWidget(card::muted(heads[i], TextRole::Caption, body), 0, i, Qt::AlignHCenter);
        grid->setColumnStretch(i, 1); // seven equal columns, whatever a day holds
    }
    const auto weeks = AttendanceManagementWebController::calendarWeeks(today, c->shownRecords(), today);
    for (size_t w = 0; w < weeks.size(); ++w)
        for (size_t d = 0; d < 7; ++d) {
            const AttendanceCalendarDay& cell = weeks[w][d];
            if (cell.day == 0)
                continue;
            QFrame* box = card::plain(body);
            box->setObjectName(QStringLiteral("attendanceCalendarDay_%1").arg(cell.day));
            auto* inner = new QVBoxLayout(box);
            inner->setContentsMargins(theme::space::s, theme::space::s, theme::space::s, theme::space::s);
            inner->setSpacing(2);
            inner->addWidget(cell.today ? card::text(QString::number(cell.day) + QStringLiteral(" · Today"), TextRole::BodyStrong, box)
                                        : card::muted(QString::number(cell.day), TextRole::Label, box));
            for (size_t r = 0; r < std::min<size_t>(2, cell.records.size()); ++r)
                inner->addWidget(chip(cell.records[r], box));
            if (cell.records.size() > 2) {
                QLabel* more = card::muted(QStringLiteral("+%1").arg(cell.records.size() - 2), TextRole::Caption, box);
                more->setObjectName(QStringLiteral("attendanceCalendarMore_%1").arg(cell.day));
                inner->addWidget(more);
            }
            inner->addStretch(1);
            grid->addWidget(box, int(w) + 1, int(d));
        }
    column->addLayout(grid);
    return body;
}

} // namespace attendance_management_view

QCoro::Task<void> openAttendanceCalendar(std::shared_ptr<AttendanceManagementWebController> controller)
{
    kit::SheetSetup<bool> sheet;
    sheet.title = QStringLiteral("Attendance Calendar");
    sheet.names = QStringLiteral("attendanceCalendar");
    sheet.body = [controller](const fw::RouteContext&, QWidget* parent) {
        return attendance_management_view::calendarBody(controller.get(), parent);
    };
    sheet.secondaryText = QStringLiteral("Close");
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
        if (!day || !refused.isEmpty())
            co_return std::nullopt;
        co_return *day.value;
    };
    auto asking = kit::sheetResult<QDate>(std::move(sheet));
    co_return co_await std::move(asking);
}

void buildScreen(AttendanceManagementWebView& view, std::function<void()> onBack)
{
    AttendanceManagementWebController* c = view.controller();
    kit::ListingPageOptions o =
        kit::listingOptions(QStringLiteral("attendance"), QStringLiteral("Attendance Management"), std::move(onBack));
    o.searchPlaceholder = QStringLiteral("Search attendance...");
    if (c->canManage())
        o.actions.push_back({QStringLiteral("+ Bulk Mark Attendance"), QStringLiteral("attendanceBulkMark"),
                             [c] { fw::spawn(c->bulkMarkAttendance(), QStringLiteral("attendance.bulk")); }, true});
    o.actions.push_back({QStringLiteral("Calendar View"), QStringLiteral("attendanceCalendarView"),
                         [controller = view.sharedController()] { fw::spawn(openAttendanceCalendar(controller), QStringLiteral("attendance.calendar")); }});
    hr_list::addExportAndRefresh(
        o, QStringLiteral("attendance"), c->canExport(),
        [c](bool excel) { fw::spawn(c->exportAttendance(excel), QStringLiteral("attendance.export")); },
        [c] { fw::spawn(c->refresh(), QStringLiteral("attendance.load")); });
    o.header = [c](QWidget* parent) { return attendance_management_view::rangeFilter(c, parent); };
    o.tabs = [] {
        return std::vector<kit::ListingTab>{{QString(), QStringLiteral("All")},
                                            {QStringLiteral("Present"), QStringLiteral("Present")},
                                            {QStringLiteral("Absent"), QStringLiteral("Absent")},
                                            {QStringLiteral("Late"), QStringLiteral("Late")},
                                            {QStringLiteral("On Leave"), QStringLiteral("On Leave")}};
    };
    o.loadingText = QStringLiteral("Loading attendance…");
    o.emptyText = QStringLiteral("No attendance records found\nPick other days or another state to see their attendance.");
    o.isLoading = [c] { return c->attendances.loading.value() || c->isMarking.value(); };
    o.cards = hr_list::cardsOf(c->attendances.rows, &attendance_management_view::attendanceRow, c);
    o.watchBody = [c](fw::Region& body) { body.watch(c->isMarking); };
    kit::followListing(o, c->attendances);
    // Five actions beside the title would run past the right edge of a 1280-wide window: they
    // get a row of their own under it.
    o.actionsRow = true;
    hr_list::fillWebPage(&view, std::move(o));
}
