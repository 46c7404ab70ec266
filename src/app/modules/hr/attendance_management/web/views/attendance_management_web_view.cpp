#include "app/modules/hr/attendance_management/web/views/attendance_management_web_view.h"

#include "app/custom_widgets/dialogs/kit_sheet.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/modules/hr/attendance_management/shared/controllers/attendance_management_web_controller.h"
#include "app/modules/hr/shared/hr_list_parts.h"
#include "app/shell/theme/app_colors.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/form_field.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

namespace attendance_management_view {

using theme::TextRole;
namespace card = kit::listing_card;

using hr_list::cell;

const QString kDateText = QStringLiteral("yyyy-MM-dd");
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
    QFrame* box = card::plain(holder);
    const QString key = hr_list::rowKey(record.id);
    box->setObjectName(QStringLiteral("attendance_") + key);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(theme::space::xl, theme::space::m, theme::space::l, theme::space::m);
    h->setSpacing(theme::space::l);
    auto* who = new QVBoxLayout();
    who->addWidget(cell(row.employeeName, box, TextRole::BodyStrong));
    QLabel* day = card::muted(row.attendanceDate, TextRole::Label, box);
    day->setObjectName(QStringLiteral("attendanceDate_") + key);
    who->addWidget(day);
    h->addLayout(who, 3);
    h->addLayout(hr_list::figure(QStringLiteral("Check In"), row.checkIn, QStringLiteral("attendanceCheckIn_") + key, box), 2);
    h->addLayout(hr_list::figure(QStringLiteral("Check Out"), row.checkOut, QStringLiteral("attendanceCheckOut_") + key, box), 2);
    h->addLayout(hr_list::figure(QStringLiteral("Late"), row.isLate, QStringLiteral("attendanceLate_") + key, box), 1);
    h->addLayout(hr_list::figure(QStringLiteral("Overtime"), row.isOvertime, QStringLiteral("attendanceOvertime_") + key, box), 1);
    h->addLayout(hr_list::figure(QStringLiteral("Work Hours"), row.workHours, QStringLiteral("attendanceHours_") + key, box), 1);
    // The state and the row's action share one column of a fixed width, so the figures of a row
    // without an action stand under those of the rows with one.
    auto* end = new QWidget(box);
    end->setFixedWidth(kEndColumnWidth);
    auto* tail = new QHBoxLayout(end);
    tail->setContentsMargins(0, 0, 0, 0);
    tail->setSpacing(theme::space::m);
    QLabel* status = statusPill(row.status, end);
    status->setObjectName(QStringLiteral("attendanceStatus_") + key);
    tail->addWidget(status);
    if (record.isRegularized) {
        QLabel* done = hr_list::statusPill(QStringLiteral("Regularized"), BadgeTone::success, end);
        done->setObjectName(QStringLiteral("attendanceRegularized_") + key);
        tail->addWidget(done);
    } else if (c->canRegularize(record)) {
        auto* approve = new QToolButton(end);
        approve->setText(QStringLiteral("Approve Regularization"));
        approve->setObjectName(QStringLiteral("attendanceRegularize_") + key);
        QObject::connect(approve, &QToolButton::clicked, approve, [c, record] {
            fw::spawn(c->approveRegularization(record), QStringLiteral("attendance.regularize"));
        });
        tail->addWidget(approve);
    }
    tail->addStretch(1);
    h->addWidget(end);
    return box;
}

QDateEdit* dayPicker(const QString& name, const QDate& day, QWidget* parent)
{
    auto* edit = new QDateEdit(day, parent);
    edit->setObjectName(name);
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setCalendarPopup(true);
    return edit;
}

// The range of days the list shows.
QWidget* rangeFilter(AttendanceManagementWebController* c, QWidget* parent)
{
    auto* strip = new QWidget(parent);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(theme::space::m);
    QDateEdit* start = dayPicker(QStringLiteral("attendanceStartDate"), c->startDate.value(), strip);
    QDateEdit* end = dayPicker(QStringLiteral("attendanceEndDate"), c->endDate.value(), strip);
    row->addWidget(card::muted(QStringLiteral("Start Date"), TextRole::Label, strip));
    row->addWidget(start);
    row->addWidget(card::muted(QStringLiteral("End Date"), TextRole::Label, strip));
    row->addWidget(end);
    row->addStretch(1);
    const auto apply = [c, start, end] { c->setRange(start->date(), end->date()); };
    QObject::connect(start, &QDateEdit::dateChanged, strip, apply);
    QObject::connect(end, &QDateEdit::dateChanged, strip, apply);
    return strip;
}

QWidget* bulkBody(const std::shared_ptr<fw::FormField>& day, QWidget* parent)
{
    kit::FormSetup setup;
    setup.names = QStringLiteral("bulkAttendanceForm");
    setup.look = kit::FormLook::SheetBody;
    kit::FormSection main;
    main.rows = {kit::dateRow(*day, QStringLiteral("bulkAttendanceDate"), QStringLiteral("Attendance Date"))};
    setup.sections = {std::move(main)};
    return kit::form(std::move(setup), parent);
}

} // namespace attendance_management_view

QCoro::Task<std::optional<QDate>> askBulkAttendanceDate(QDate suggested)
{
    auto day = std::make_shared<fw::FormField>();
    day->text.set(suggested.toString(attendance_management_view::kDateText));
    kit::SheetSetup<QDate> sheet;
    sheet.title = QStringLiteral("Bulk Mark Attendance");
    sheet.names = QStringLiteral("bulkAttendanceSheet");
    sheet.body = [day](const fw::RouteContext&, QWidget* parent) { return attendance_management_view::bulkBody(day, parent); };
    sheet.primaryText = QStringLiteral("Mark Attendance");
    sheet.busyText = QStringLiteral("Marking…");
    sheet.primary = [day]() -> QCoro::Task<std::optional<QDate>> {
        const QDate picked = QDate::fromString(day->text.value(), attendance_management_view::kDateText);
        if (!picked.isValid()) {
            fw::toastError(QStringLiteral("Please select a date"));
            co_return std::nullopt;
        }
        co_return picked;
    };
    sheet.secondaryText = QStringLiteral("Cancel");
    auto opened = kit::openSheet<QDate>(std::move(sheet));
    fw::RouteOutcome<QDate> outcome = co_await std::move(opened);
    if (!outcome.hasValue())
        co_return std::nullopt;
    QDate picked = *outcome.value;
    co_return picked;
}

AttendanceManagementWebView::AttendanceManagementWebView(std::shared_ptr<AttendanceManagementWebController> controller,
                                                         std::function<void()> onBack, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller))
{
    setObjectName(QStringLiteral("AttendanceManagementWebView"));
    AttendanceManagementWebController* c = m_controller.get();
    kit::ListingPageOptions o;
    o.names = QStringLiteral("attendance");
    o.title = QStringLiteral("Attendance Management");
    o.onBack = std::move(onBack);
    o.searchPlaceholder = QStringLiteral("Search attendance...");
    if (c->canManage())
        o.actions.push_back({QStringLiteral("+ Bulk Mark Attendance"), QStringLiteral("attendanceBulkMark"),
                             [c] { fw::spawn(c->bulkMarkAttendance(), QStringLiteral("attendance.bulk")); }, true});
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
    o.cards = [c](QVBoxLayout* into, QWidget* holder) {
        for (const Attendance& record : c->attendances.rows.value())
            into->addWidget(attendance_management_view::attendanceRow(c, record, holder));
    };
    o.watchBody = [c](fw::Region& body) { body.watch(c->isMarking); };
    kit::followListing(o, c->attendances);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(kit::listingPage(std::move(o), this));
}
