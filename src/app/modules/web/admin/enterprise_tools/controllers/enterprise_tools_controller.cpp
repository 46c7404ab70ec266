/*
 * Runs the back end's enterprise calls for the console and turns their replies into titled JSON
 * cards. Reads go through capture(), which stores a card for success and failure alike; actions go
 * through runAction(), which lets one run at a time and reports through lastMessage and a toast.
 * The button methods check their input, bind it into a Call and hand it on, directly or by way of
 * idAction(). Every wait is tied to the controller's life token, so a reply that arrives after the
 * screen has closed does not touch its state.
 */
#include "app/modules/web/admin/enterprise_tools/controllers/enterprise_tools_controller.h"
#include "app/base/date_pattern.h"
#include "app/core/utils/business_date_time.h"

#include "app/base/json/json_indented.h"
#include "app/base/json/json_write.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/navigation/system_admin_sidebar_menu_controller.h"
#include "app/core/session/business_context.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <boost/json.hpp>

namespace enterprise_tools {

using MapResult = EnterpriseFeaturesApi::MapResult;

// success() and failure() build the two outcome shapes that EnterpriseSnapshot::ok() and the cards
// read; keep the key names in step with them.
boost::json::object success(boost::json::object data)
{
    boost::json::object outcome;
    outcome["ok"] = true;
    outcome["data"] = std::move(data);
    return outcome;
}

boost::json::object failure(const QString& message)
{
    boost::json::object outcome;
    outcome["ok"] = false;
    outcome["error"] = jsonio::str(message);
    return outcome;
}

// ISO-8601 text of a moment in UTC with milliseconds.
QString utcText(const QDateTime& at)
{
    // The pattern carries no zone, so the time is turned to UTC first and the Z is added by hand:
    // 12:30:05 at UTC+3 ends as 09:30:05.000Z.
    return date_pattern::qt(at.toUTC(), QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + u'Z';
}

} // namespace enterprise_tools

bool EnterpriseSnapshot::ok() const
{
    const auto* flag = outcome.if_contains("ok");
    // A missing "ok" or one that is not a boolean counts as failed; the type is checked before
    // get_bool() reads it.
    return flag && flag->is_bool() && flag->get_bool();
}

EnterpriseToolsController::EnterpriseToolsController() : stripeAmountField(QStringLiteral("1000")) {}

void EnterpriseToolsController::onReady()
{
    // onReady() is no coroutine and cannot wait, so the first load runs as a spawned task.
    fw::spawn(bootstrap(), QStringLiteral("enterpriseTools.start"));
}

void EnterpriseToolsController::onClose()
{
    // The text fields go with the controller; a reply that comes later is stopped by the life
    // token before it reaches them.
    fw::Controller::onClose();
}

QCoro::Task<void> EnterpriseToolsController::bootstrap()
{
    ensureSystemAdminSidebarMenus();
    systemAdminSidebarController()->selectedMenuId.set(QStringLiteral("ENTERPRISE_TOOLS"));
    const QString defaultId = BusinessContext::getDefaultBusiness().id.trimmed();
    // With no default business the field is left as it is, and businessId() may then be empty.
    if (!defaultId.isEmpty())
        businessIdField.text.set(defaultId);
    auto refreshing = refreshOverview();
    co_await fw::guarded(lifeToken(), std::move(refreshing));
}

QString EnterpriseToolsController::businessId() const
{
    const QString typed = businessIdField.text.value().trimmed();
    // The default is looked up on each call, so clearing the field falls back to the default
    // business of that moment.
    return typed.isEmpty() ? BusinessContext::getDefaultBusiness().id.trimmed() : typed;
}

// The title is the card's key. The list is copied, changed and set as a whole, so that watchers of
// snapshots see one complete change.
void EnterpriseToolsController::store(const QString& title, boost::json::object outcome)
{
    std::vector<EnterpriseSnapshot> next = snapshots.value();
    for (EnterpriseSnapshot& s : next)
        if (s.title == title) {
            // `s` refers into `next`, which is moved away on the following line, so the function
            // must return without going on with the loop.
            s.outcome = std::move(outcome);
            snapshots.set(std::move(next));
            return;
        }
    next.push_back({title, std::move(outcome)});
    snapshots.set(std::move(next));
}

// The result points into the list held by snapshots; use it at once, because the next store() or
// refresh replaces that list.
const boost::json::object* EnterpriseToolsController::snapshotOf(const QString& title) const
{
    for (const EnterpriseSnapshot& s : snapshots.value())
        if (s.title == title)
            return &s.outcome;
    return nullptr;
}

// A failed reply becomes a card rather than an exception, so one failing read does not stop the
// others. The title and the call are taken by value because they must outlive the caller's wait.
QCoro::Task<void> EnterpriseToolsController::capture(QString title, Call call)
{
    auto request = call();
    const auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    // A success without data is stored as an empty object, so the card still has its "data" key.
    if (reply.isSuccess())
        store(title, enterprise_tools::success(reply.data().value_or(boost::json::object())));
    else
        store(title, enterprise_tools::failure(reply.error()->userMessage()));
}

QCoro::Task<void> EnterpriseToolsController::refreshOverview()
{
    // The permission is checked before anything is cleared, so a refusal leaves the present cards
    // on screen.
    if (!PlatformRolePermissions::allowTaskOrRefuse(kViewTask))
        co_return;
    isLoading.set(true);
    // This drops the cards of earlier actions too, not just those of the overview.
    snapshots.set({});
    // Read once, so the six reads that take a business id agree on it even if the field is edited
    // meanwhile.
    const QString id = businessId();
    using E = EnterpriseFeaturesApi;
    // The first of each pair is the card's title. "Recurring schedules" must match the title used
    // in runAction(), or the reread there would add a second card instead of replacing this one.
    const std::vector<std::pair<QString, Call>> reads = {
        {QStringLiteral("Queue"), [] { return E::queueStats(); }},
        {QStringLiteral("Email logs"), [id] { return E::listEmailLogs(id); }},
        {QStringLiteral("Document folders"), [] { return E::listDocumentFolders(); }},
        {QStringLiteral("Documents"), [id] { return E::listDocuments(id); }},
        {QStringLiteral("Recurring schedules"), [id] { return E::listRecurringSchedules(id); }},
        {QStringLiteral("Scheduler jobs"), [] { return E::listSchedulerJobs(); }},
        {QStringLiteral("Scheduler runs"), [] { return E::listSchedulerRuns(); }},
        {QStringLiteral("Stripe payments"), [id] { return E::listStripePayments(id); }},
        {QStringLiteral("DOCX templates"), [id] { return E::listDocxTemplates(id); }},
        {QStringLiteral("Audit logs"), [id] { return E::listAuditLogs(id); }},
    };
    // All ten are in flight together; each card is written as its reply comes.
    std::vector<QCoro::Task<void>> running;
    running.reserve(reads.size());
    // A QCoro task starts running when it is made, so this loop sends the requests and the next
    // one just waits for them. Waiting inside this loop would send them one after another.
    for (const auto& read : reads)
        running.push_back(capture(read.first, read.second));
    for (auto& task : running)
        co_await fw::guarded(lifeToken(), std::move(task));
    // Reached after the slowest read has been stored. Cards stand in the order of the replies: if
    // Documents answers before Queue, it comes first.
    isLoading.set(false);
}

// `name` has three uses: the busy mark that the buttons compare with, the start of the message,
// and the title of the card. Running the same action again therefore replaces its card.
QCoro::Task<void> EnterpriseToolsController::runAction(QString name, Call call, bool rereadSchedules)
{
    // A second action is dropped without a message while one runs. The busy mark is set below
    // before the first wait, so no other action can slip in between.
    if (!busyAction.value().isEmpty())
        co_return;
    if (!PlatformRolePermissions::allowTaskOrRefuse(kRunTask))
        co_return;
    busyAction.set(name);
    const fw::LifeToken life = lifeToken();
    try {
        auto request = call();
        const auto reply = co_await fw::guarded(life, std::move(request));
        // A failure writes the message and a toast but no card; a card from an earlier success of
        // this action stays.
        if (reply.isFailure()) {
            lastMessage.set(name + QStringLiteral(" failed: ") + reply.error()->userMessage());
            fw::toastError(lastMessage.value());
        } else {
            lastMessage.set(name + QStringLiteral(" completed"));
            store(name, enterprise_tools::success(reply.data().value_or(boost::json::object())));
            fw::toastSuccess(lastMessage.value());
            // The reread finishes before the busy mark is cleared, so the buttons stay disabled
            // until the schedule card shows the new state.
            if (rereadSchedules) {
                const QString id = businessId();
                Call reread = [id] { return EnterpriseFeaturesApi::listRecurringSchedules(id); };
                const QString title = QStringLiteral("Recurring schedules");
                auto rereading = capture(title, std::move(reread));
                co_await fw::guarded(life, std::move(rereading));
            }
        }
    } catch (const fw::OwnerGone&) {
        throw; // the screen is gone: nothing of it may be touched
    } catch (...) {
        // Without this an unexpected exception would leave the busy mark set, and every later
        // action would be dropped.
        busyAction.set(QString());
        throw;
    }
    busyAction.set(QString());
}

QCoro::Task<void> EnterpriseToolsController::idAction(const fw::FormField& field, QString missing, QString name,
                                                      std::function<EnterpriseFeaturesApi::MapResult(QString)> call,
                                                      bool rereadSchedules)
{
    // The field is read before the first wait, and the trimmed text is bound into the call, so
    // typing afterwards does not alter the request.
    const QString id = field.text.value().trimmed();
    if (id.isEmpty()) {
        fw::toastError(missing);
        co_return;
    }
    Call bound = [call, id] { return call(id); };
    auto running = runAction(name, std::move(bound), rereadSchedules);
    co_await fw::guarded(lifeToken(), std::move(running));
}

QCoro::Task<void> EnterpriseToolsController::scheduleAction(QString name,
                                                            std::function<EnterpriseFeaturesApi::MapResult(QString)> call)
{
    // No coroutine of its own: it passes on the task of idAction(). The final true asks for the
    // schedule list to be read again after a success.
    return idAction(recurringScheduleIdField, QStringLiteral("Enter recurring schedule id first."), std::move(name),
                    std::move(call), true);
}

QCoro::Task<void> EnterpriseToolsController::runCreditReminders()
{
    Call call = [] { return EnterpriseFeaturesApi::runCreditBookOverdueReminders(); };
    const QString name = QStringLiteral("Credit overdue reminders");
    auto running = runAction(name, std::move(call), false);
    co_await fw::guarded(lifeToken(), std::move(running));
}

QCoro::Task<void> EnterpriseToolsController::runRecurringNow()
{
    return scheduleAction(QStringLiteral("Recurring run-now"), &EnterpriseFeaturesApi::runRecurringScheduleNow);
}

QCoro::Task<void> EnterpriseToolsController::pauseRecurringSchedule()
{
    return scheduleAction(QStringLiteral("Pause recurring schedule"), &EnterpriseFeaturesApi::pauseRecurringSchedule);
}

QCoro::Task<void> EnterpriseToolsController::resumeRecurringSchedule()
{
    return scheduleAction(QStringLiteral("Resume recurring schedule"), &EnterpriseFeaturesApi::resumeRecurringSchedule);
}

QCoro::Task<void> EnterpriseToolsController::generateQuotationPdf()
{
    // The false leaves the schedule list alone, since a PDF does not change it.
    return idAction(quotationIdField, QStringLiteral("Enter quotation id first."), QStringLiteral("Generate quotation PDF"),
                    &EnterpriseFeaturesApi::generateQuotationPdf, false);
}

QCoro::Task<void> EnterpriseToolsController::generateInvoicePdf()
{
    return idAction(orderIdField, QStringLiteral("Enter order id first."), QStringLiteral("Generate invoice PDF"),
                    &EnterpriseFeaturesApi::generateInvoicePdf, false);
}

// For a business at UTC+3 in a month of 30 days, the period runs from 21:00:00.000Z on the last
// day of the month before to 20:59:59.000Z on the 30th.
std::pair<QString, QString> EnterpriseToolsController::creditStatementPeriod(const QDateTime& now)
{
    const QDate today = BusinessDateTime::dateOf(now);
    const QDate first(today.year(), today.month(), 1);
    // daysInMonth() is also the number of the last day, 28 to 31, leap years included.
    const QDate last(today.year(), today.month(), today.daysInMonth());
    // The month's bounds are the business's midnight and last millisecond-free second; they go
    // out in UTC so the back end reads the same moments whatever zone it runs in.
    const QDateTime from = BusinessDateTime::fromBusinessLocal(first, QTime(0, 0, 0));
    const QDateTime to = BusinessDateTime::fromBusinessLocal(last, QTime(23, 59, 59));
    return {enterprise_tools::utcText(from), enterprise_tools::utcText(to)};
}

QCoro::Task<void> EnterpriseToolsController::generateCreditStatementPdf()
{
    const QString business = businessId();
    const QString customer = customerIdField.text.value().trimmed();
    // Two inputs are needed here, so the check is made in place instead of through idAction(),
    // which handles one field.
    if (business.isEmpty() || customer.isEmpty()) {
        fw::toastError(QStringLiteral("Business id and customer id are required."));
        co_return;
    }
    const auto [from, to] = creditStatementPeriod(fw::Clock::instance().now());
    // The structured bindings are copied into plain variables, which the lambda below captures by
    // value.
    const QString dateFrom = from;
    const QString dateTo = to;
    Call call = [business, customer, dateFrom, dateTo] {
        return EnterpriseFeaturesApi::generateCreditStatementPdf(business, customer, dateFrom, dateTo);
    };
    const QString name = QStringLiteral("Generate credit statement PDF");
    auto running = runAction(name, std::move(call), false);
    co_await fw::guarded(lifeToken(), std::move(running));
}

QCoro::Task<void> EnterpriseToolsController::generateDocx()
{
    // Sample values to fill the template. The business name is that of the default business,
    // whatever the Business ID field holds.
    boost::json::object data;
    data["businessName"] = jsonio::str(BusinessContext::getDefaultBusiness().name);
    data["customerName"] = "Sample Customer";
    data["total"] = "1000";
    data["date"] = jsonio::str(fw::Clock::instance().now().toString(Qt::ISODateWithMs));
    return idAction(
        docxTemplateIdField, QStringLiteral("Enter DOCX template id first."), QStringLiteral("Generate DOCX"),
        [data](QString id) { return EnterpriseFeaturesApi::generateDocx(data, id); }, false);
}

std::optional<Decimal> EnterpriseToolsController::stripeAmountOf(const QString& text)
{
    // Plain digits with at most two decimals: no sign, exponent, "Infinity" or thousands marks,
    // so what is sent is exactly what was typed.
    static const QRegularExpression shape(QStringLiteral("^\\d{1,9}(\\.\\d{1,2})?$"));
    const QString trimmed = text.trimmed();
    // "1000" and "12.5" pass; "12.345", "1,000", ".5" and "-3" do not. The largest amount is
    // 999999999.99.
    if (!shape.match(trimmed).hasMatch())
        return std::nullopt;
    const auto amount = Decimal::parse(trimmed);
    // "0" and "0.00" fit the shape, so zero has to be refused here.
    if (!amount || amount->isNegative() || amount->isZero())
        return std::nullopt;
    return amount;
}

QCoro::Task<void> EnterpriseToolsController::createStripeCheckout()
{
    const QString business = businessId();
    if (business.isEmpty()) {
        fw::toastError(QStringLiteral("Business id is required."));
        co_return;
    }
    const std::optional<Decimal> amount = stripeAmountOf(stripeAmountField.text.value());
    if (!amount) {
        fw::toastError(QStringLiteral("Enter a valid Stripe amount."));
        co_return;
    }
    const Decimal value = *amount;
    Call call = [value, business] { return EnterpriseFeaturesApi::createStripeCheckoutSession(value, business); };
    const QString name = QStringLiteral("Create Stripe checkout");
    auto running = runAction(name, std::move(call), false);
    co_await fw::guarded(lifeToken(), std::move(running));
}

QCoro::Task<void> EnterpriseToolsController::sendTestEmail()
{
    boost::json::object context;
    context["title"] = "Morvessa Enterprise test";
    // idAction() serves any single text input; here the typed address takes the place of the id.
    return idAction(
        testEmailField, QStringLiteral("Enter email address first."), QStringLiteral("Send test email"),
        [context](QString address) { return EnterpriseFeaturesApi::sendTestEmail(context, address); }, false);
}

QString EnterpriseToolsController::indentedJson(const boost::json::object& outcome)
{
    return jsonio::toIndentedJsonText(boost::json::value(outcome));
}

QString EnterpriseToolsController::previewOf(const boost::json::object& outcome)
{
    const QString full = indentedJson(outcome);
    // A text of exactly 600 characters is shown whole; one of 601 becomes its first 600 plus
    // "...", 603 in all.
    return full.size() > kPreviewLimit ? full.left(kPreviewLimit) + QStringLiteral("...") : full;
}

void EnterpriseToolsController::copySnapshot(const QString& title)
{
    const boost::json::object* outcome = snapshotOf(title);
    if (!outcome)
        return;
    // The full text is copied, not the shortened preview that the card shows.
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(indentedJson(*outcome));
    fw::toastSuccess(QStringLiteral("Copied ") + title + QStringLiteral(" response"));
}
