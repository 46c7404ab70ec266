/*
 * Runs a business day from the screen's side: loads the active day, opens and closes it, and holds
 * the past days and the end-of-day report. State sits in observable fields, and two sources write
 * the active day: loadData from the server and syncFromGate from the shared gate service, which
 * loadData also updates. Opening and closing check for a refusal, send a body and, on success,
 * load the day again. Server calls are awaited under the controller's life token.
 */
#include "app/modules/business_day/shared/controllers/manage_business_day_controller.h"

#include "app/core/utils/business_date_time.h"

#include "app/base/decimal.h"
#include "app/base/json/json_write.h"
#include "app/core/export/report_export_labels.h"
#include "app/core/export/report_files.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/services/business_day_gate_service.h"
#include "app/core/session/session_view.h"
#include "app/core/utils/business_day_balance.h"
#include "app/models/business.h"
#include "app/models/user.h"
#include "app/modules/business_day/shared/services/eod_report_export_service.h"
#include "data/remote/v1/business_day/business_day_api.h"
#include "framework/clock.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/registry.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSysInfo>

#include <boost/json.hpp>

namespace {

// With no default business, permission is denied.
bool allowed(const QString& menuId)
{
    const Business* business = session_view::defaultBusiness();
    return business && RoleBasedPermissions::hasMenuAllocation(menuId, *business);
}

// The signed-in user as the request names them; the server records the caller from the token.
boost::json::object actorFromSession()
{
    // Without a signed-in user the object stays empty, and the request still carries it.
    boost::json::object actor;
    const User* user = session_view::signedInUser();
    if (!user)
        return actor;
    actor["userId"] = jsonio::str(user->id);
    actor["name"] = jsonio::str(user->name);
    actor["role"] = jsonio::str(user->role);
    actor["email"] = jsonio::str(user->email.trimmed());
    return actor;
}

boost::json::object deviceInfo()
{
    boost::json::object info;
    info["platform"] = jsonio::str(QSysInfo::kernelType());
    info["appVersion"] = jsonio::str(QCoreApplication::applicationVersion());
    info["deviceName"] = jsonio::str(QSysInfo::kernelType());
    info["deviceId"] = "";
    info["ipAddress"] = "";
    return info;
}

// Hundredths as the JSON number the back end reads; built from the exact amount.
boost::json::value balanceValue(int64_t hundredths)
{
    // One hundredth is kScale / 100 raw units, so 1250 becomes 12.5 with integer arithmetic alone.
    // That is exact only while kScale is a multiple of 100.
    return jsonio::decimalValue(Decimal::fromRaw(hundredths * (Decimal::kScale / 100)));
}

QString exportBusinessName()
{
    const Business* business = session_view::defaultBusiness();
    return business && !business->name.isEmpty() ? business->name : QStringLiteral("Business");
}

bool locksNewDay(const BusinessDay& day)
{
    return day.requiresEodCompletion();
}

// Why the day cannot start or close now: the first of `checks` that holds, else what is wrong
// with the balance typed; nothing when it can.
std::optional<QString> refusal(std::initializer_list<std::pair<bool, QString>> checks, const QString& balance)
{
    // The order of the pairs decides which reason the user sees when several hold. The balance
    // comes last, so a missing permission is told before a mistyped amount.
    for (const auto& [holds, why] : checks)
        if (holds)
            return why;
    return BusinessDayBalanceValidation::validate(balance);
}

} // namespace

ManageBusinessDayController::ManageBusinessDayController(BusinessDayScreenFlow flow, bool largeScreen)
    : screenFlow(flow),
      m_largeScreen(largeScreen)
{}

ManageBusinessDayController::~ManageBusinessDayController() = default;

bool ManageBusinessDayController::canOpenDay() const
{
    return allowed(kStartMenu);
}

bool ManageBusinessDayController::canCloseDay() const
{
    return allowed(kEndMenu);
}

void ManageBusinessDayController::onInit()
{
    m_gate = fw::Registry::instance().find<BusinessDayGateService>();
    if (m_gate) {
        // One handler serves all three values, since syncFromGate reads the gate's whole state
        // afresh whichever of them changed.
        const auto follow = [this](const auto&) { syncFromGate(); };
        m_gateWorker += m_gate->isDayOpen.subscribe(follow);
        m_gateWorker += m_gate->activeDay.subscribe(follow);
        m_gateWorker += m_gate->pendingEodCompletion.subscribe(follow);
    }
    fw::spawn(loadData(), QStringLiteral("businessDay.load"));
}

void ManageBusinessDayController::onClose()
{
    // The subscriptions go first, because their callbacks capture this controller and read the
    // gate.
    m_gateWorker.clear();
    m_gate.reset();
}

QCoro::Task<void> ManageBusinessDayController::loadData()
{
    // While this is set, syncFromGate returns at once, so gate changes do not mix with the load.
    isLoading.set(true);
    loadError.set(QString());
    const QString businessId = session_view::defaultBusinessId();
    if (businessId.isEmpty()) {
        isLoading.set(false);
        loadError.set(QStringLiteral("Please select a business first."));
        co_return;
    }
    auto ticket = m_loads.next();
    auto call = BusinessDayApi::getActive(businessId, false);
    const remote::ApiResult<BusinessDay> reply = co_await fw::guarded(lifeToken(), std::move(call));
    // A newer load has taken over. This one leaves without touching isLoading or the day, which
    // now belong to the newer load.
    if (!ticket.isCurrent())
        co_return;
    if (reply.isFailure() || !reply.data()) {
        isLoading.set(false);
        loadError.set(reply.isFailure() ? reply.error()->userMessage() : QString());
        co_return;
    }
    const BusinessDay day = *reply.data();
    if (!day.id.isEmpty()) {
        activeDay.set(day);
        // A day that still needs its end-of-day completion counts as active too, even if it is no
        // longer open.
        hasActiveDay.set(day.isOpen() || day.requiresEodCompletion());
        const Decimal expected = day.expectedClosingBalance();
        // The closing field is prefilled with the expected amount to two places, so 1250.5 reads
        // "1250.50"; zero or less leaves it empty. Each load that finds a day replaces what was
        // typed there.
        closingBalance.text.set(expected > Decimal() ? expected.roundedTo(2).toFixed(2) : QString());
    } else {
        hasActiveDay.set(false);
        activeDay.set(BusinessDay::empty());
    }
    // The gate is told while isLoading is still set, so a notice it sends back during this call is
    // ignored by syncFromGate. A closed day is passed on as not open, even when it counts as
    // active here.
    if (m_gate)
        m_gate->syncFromManageScreen(activeDay(), hasActiveDay() && !activeDay().isClosed());
    isLoading.set(false);
    // The phone does not load the past days here; it asks for them when the list is unfolded.
    if (m_largeScreen)
        fw::spawn(loadHistory(), QStringLiteral("businessDay.history"));
}

void ManageBusinessDayController::syncFromGate()
{
    if (isLoading() || !m_gate)
        return;
    const BusinessDay& gateDay = m_gate->activeDay();
    // A pending completion outranks the open flag: the day stays active here whatever isDayOpen
    // says, so that it can still be closed.
    if (m_gate->pendingEodCompletion()) {
        if (!gateDay.id.isEmpty()) {
            activeDay.set(gateDay);
            hasActiveDay.set(true);
        }
        return;
    }
    // An empty value says neither open nor closed, so the screen keeps what it shows.
    const std::optional<bool> open = m_gate->isDayOpen();
    if (!open)
        return;
    if (*open) {
        // The same id with the same status is no news, and the day already held is kept.
        if (gateDay.id.isEmpty() || (gateDay.id == activeDay().id && gateDay.status == activeDay().status))
            return;
        activeDay.set(gateDay);
        hasActiveDay.set(true);
        if (gateDay.isClosed())
            dayClosedElsewhere();
        return;
    }
    // Checked first so that repeated closed notices do not load the history again.
    if (hasActiveDay())
        dayClosedElsewhere();
}

void ManageBusinessDayController::dayClosedElsewhere()
{
    hasActiveDay.set(false);
    activeDay.set(BusinessDay::empty());
    // The day just closed belongs among the past days, so the list is fetched again wherever it is
    // on view.
    if (m_largeScreen || showHistory())
        fw::spawn(loadHistory(), QStringLiteral("businessDay.history"));
}

std::optional<boost::json::object> ManageBusinessDayController::openBody() const
{
    const std::optional<int64_t> balance = BusinessDayBalanceValidation::parseRounded(openingBalance.text());
    if (!balance)
        return std::nullopt;
    boost::json::object body;
    body["businessId"] = jsonio::str(session_view::defaultBusinessId());
    body["openingBalance"] = balanceValue(*balance);
    body["openingNotes"] = jsonio::str(openingNotes.text().trimmed());
    body["eodMode"] = jsonio::str(eodMode());
    // A time left over from the automatic mode is not sent in manual mode. The chosen time goes
    // out in UTC.
    if (eodMode() == QLatin1String("auto") && scheduledEodAt())
        body["scheduledEodAt"] = jsonio::timestampValue(scheduledEodAt()->toUTC());
    body["openedBy"] = actorFromSession();
    body["deviceInfo"] = deviceInfo();
    return body;
}

std::optional<boost::json::object> ManageBusinessDayController::closeBody() const
{
    const std::optional<int64_t> balance = BusinessDayBalanceValidation::parseRounded(closingBalance.text());
    if (!balance)
        return std::nullopt;
    boost::json::object body;
    body["actualClosingBalance"] = balanceValue(*balance);
    body["closingNotes"] = jsonio::str(closingNotes.text().trimmed());
    body["closedBy"] = actorFromSession();
    body["deviceInfo"] = deviceInfo();
    return body;
}

QCoro::Task<void> ManageBusinessDayController::openDay()
{
    // A second click while a request is under way is dropped here, before any message.
    if (isSubmitting())
        co_return;
    if (const auto refused = refusal(
            {{locksNewDay(activeDay()), QStringLiteral("Complete end of day with closing amount before starting a new day.")},
             {!canOpenDay(), QStringLiteral("You do not have permission to start the business day.")}},
            openingBalance.text())) {
        fw::toastError(*refused);
        co_return;
    }
    // Set only after the refusals, as their early returns would otherwise leave the form locked.
    isSubmitting.set(true);
    // Dereferenced without a check: refusal() has just passed the same text, with no await in
    // between. This relies on validate refusing everything that parseRounded cannot read.
    boost::json::object body = *openBody();
    auto call = BusinessDayApi::openDay(std::move(body));
    const remote::ApiResult<BusinessDay> reply = co_await fw::guarded(lifeToken(), std::move(call));
    // Cleared before the reply is looked at, so the user can try again after a failure.
    isSubmitting.set(false);
    if (reply.isFailure()) {
        fw::toastError(reply.error()->userMessage());
        co_return;
    }
    fw::toastSuccess(QStringLiteral("Business day started successfully."));
    // Cleared only on success; a failed request keeps what was typed.
    clearOpenForm();
    auto reload = loadData();
    co_await fw::guarded(lifeToken(), std::move(reload));
}

QCoro::Task<void> ManageBusinessDayController::closeDay()
{
    if (isSubmitting())
        co_return;
    if (const auto refused = refusal({{!canCloseDay(), QStringLiteral("You do not have permission to close the business day.")},
                                      {activeDay().id.isEmpty(), QStringLiteral("No active business day to close.")}},
                                     closingBalance.text())) {
        fw::toastError(*refused);
        co_return;
    }
    isSubmitting.set(true);
    // Copied out because the gate may replace the active day while the request is pending.
    const QString dayId = activeDay().id;
    boost::json::object body = *closeBody();
    auto call = BusinessDayApi::closeDay(dayId, std::move(body));
    const remote::ApiResult<BusinessDay> reply = co_await fw::guarded(lifeToken(), std::move(call));
    isSubmitting.set(false);
    if (reply.isFailure() || !reply.data()) {
        fw::toastError(reply.isFailure() ? reply.error()->userMessage() : QString());
        co_return;
    }
    fw::toastSuccess(QStringLiteral("Business day closed successfully."));
    clearCloseForm();
    if (!m_largeScreen) {
        if (showHistory())
            history.clear();
        showHistory.set(false);
    }
    // The report takes its own copy of the day from the close reply, so the reload below can empty
    // activeDay without disturbing it.
    presentEodReport(*reply.data());
    auto reload = loadData();
    co_await fw::guarded(lifeToken(), std::move(reload));
}

QCoro::Task<void> ManageBusinessDayController::loadHistory()
{
    // On the phone a second request is dropped while one is running; on a large screen it goes
    // ahead.
    if (!m_largeScreen && isHistoryLoading())
        co_return;
    const QString businessId = session_view::defaultBusinessId();
    if (businessId.isEmpty()) {
        isHistoryLoading.set(false);
        co_return;
    }
    isHistoryLoading.set(true);
    auto call = BusinessDayApi::list(businessId);
    const auto reply = co_await fw::guarded(lifeToken(), std::move(call));
    isHistoryLoading.set(false);
    // A cancelled request ends without a message; other failures are told.
    if (reply.isFailure() || !reply.data()) {
        // A failed load keeps the list shown before.
        if (reply.isFailure() && reply.error()->code() != QLatin1String("REQUEST_CANCELLED"))
            fw::toastError(reply.error()->userMessage());
        co_return;
    }
    history.set(std::vector<BusinessDay>(reply.data()->items.begin(), reply.data()->items.end()));
    // The total can be larger than the number of items received, and it keeps its former value
    // when the reply has no pagination.
    if (reply.data()->pagination)
        historyTotal.set(reply.data()->pagination->total);
}

void ManageBusinessDayController::toggleHistory()
{
    showHistory.set(!showHistory());
    // Unfolding fetches only while the list is empty; a filled list is shown as it stands.
    if (showHistory() && history.size() == 0)
        fw::spawn(loadHistory(), QStringLiteral("businessDay.history"));
}

void ManageBusinessDayController::refresh()
{
    // Report and forms are emptied before the load starts, because the load fills the closing
    // balance in again.
    dismissEodReport();
    clearOpenForm();
    clearCloseForm();
    if (!m_largeScreen) {
        showHistory.set(false);
        history.clear();
    }
    fw::spawn(loadData(), QStringLiteral("businessDay.load"));
}

void ManageBusinessDayController::presentEodReport(const BusinessDay& day)
{
    eodReport.set(day);
    eodReportDayId.set(day.id);
    // Raised last, so whoever reacts to it finds the report and its id already in place.
    showEodReport.set(true);
}

void ManageBusinessDayController::dismissEodReport()
{
    // Lowered first, so the report is no longer on show when its data is emptied.
    showEodReport.set(false);
    eodReport.set(BusinessDay::empty());
    eodReportDayId.set(QString());
}

void ManageBusinessDayController::clearOpenForm()
{
    openingBalance.text.set(QString());
    openingNotes.text.set(QString());
    eodMode.set(QStringLiteral("manual"));
    scheduledEodAt.set(std::nullopt);
}

void ManageBusinessDayController::clearCloseForm()
{
    closingBalance.text.set(QString());
    closingNotes.text.set(QString());
}

QCoro::Task<void> ManageBusinessDayController::viewHistoryReport(BusinessDay day)
{
    if (day.id.isEmpty()) {
        fw::toastError(QStringLiteral("Invalid business day record."));
        co_return;
    }
    // An open day has no final figures, and a closed one may have come without them.
    if (day.isClosed() && !day.summary.empty()) {
        presentEodReport(day);
        co_return;
    }
    fw::showLoader();
    auto call = BusinessDayApi::getById(day.id);
    const remote::ApiResult<BusinessDay> reply = co_await fw::guarded(lifeToken(), std::move(call));
    // Hidden before the reply is judged, so none of the returns below leaves the loader up.
    fw::hideLoader();
    if (reply.isFailure()) {
        fw::toastError(reply.error()->userMessage());
        co_return;
    }
    if (!reply.data() || reply.data()->id.isEmpty()) {
        fw::toastError(QStringLiteral("Business day record not found."));
        co_return;
    }
    presentEodReport(*reply.data());
}

void ManageBusinessDayController::onEodExportSelected(const QString& kind)
{
    // An unknown kind matches no branch and does nothing.
    if (kind == QLatin1String("pdf"))
        fw::spawn(exportEodPdf(), QStringLiteral("businessDay.exportPdf"));
    else if (kind == QLatin1String("excel"))
        fw::spawn(exportEodExcel(), QStringLiteral("businessDay.exportExcel"));
    else if (kind == QLatin1String("csv"))
        fw::spawn(exportEodCsv(), QStringLiteral("businessDay.exportCsv"));
}

QCoro::Task<void> ManageBusinessDayController::exportEodPdf()
{
    return exportEod(ExportKind::pdf);
}

QCoro::Task<void> ManageBusinessDayController::exportEodExcel()
{
    return exportEod(ExportKind::excel);
}

QCoro::Task<void> ManageBusinessDayController::exportEodCsv()
{
    return exportEod(ExportKind::csv);
}

QCoro::Task<void> ManageBusinessDayController::exportEod(ExportKind kind)
{
    // Nothing is exported unless a report is on show and has figures in its summary.
    if (!showEodReport() || eodReport().summary.empty()) {
        fw::toastError(QStringLiteral("No report data to export."));
        co_return;
    }
    // Texts and times are read here, on the UI thread; the worker gets only this copy.
    const EodReportContent content = EodReportExportService::content(exportBusinessName(), eodReport());
    // The business's wall clock, as every time the report prints.
    const QDateTime now = BusinessDateTime::now();
    report_export::ExportJob job;
    // A folder set on the controller takes the place of the downloads folder.
    job.folder = exportFolder.isEmpty() ? export_saver::downloadsFolder() : exportFolder;
    // The file name and the PDF share this one reading of the clock, so they cannot disagree.
    job.baseName = EodReportExportService::fileBaseName(eodReport(), now);
    QString success;
    // Each case sets the extension, the success text and the writer together; a new kind needs all
    // three. The writers capture copies, so a report dismissed or replaced during the export does
    // not change the file.
    switch (kind) {
    case ExportKind::pdf:
        job.extension = QStringLiteral("pdf");
        success = ReportExportLabels::pdfDownloaded();
        job.write = [content, now](report_export::Progress&) { return EodReportExportService::exportToPdf(content, now); };
        break;
    case ExportKind::excel:
        job.extension = QStringLiteral("xlsx");
        success = ReportExportLabels::excelDownloaded();
        job.write = [content](report_export::Progress&) { return EodReportExportService::exportToExcel(content); };
        break;
    case ExportKind::csv:
        job.extension = QStringLiteral("csv");
        success = ReportExportLabels::csvDownloaded();
        job.write = [content](report_export::Progress&) { return EodReportExportService::exportToCsv(content); };
        break;
    }
    (void)co_await report_export::exportAndAnnounce(m_exports, std::move(job), success, lifeToken());
}
