/*
 * Loads the customers who owe a business, opens one customer's summary, takes settlements and
 * saves statements, for desktop and phone screens. onReady spawns start, which checks the role's
 * right for the screen and then reloads the list through page or, for the one-summary screen,
 * loads that summary's orders. start and selectRow raise m_selection before calling
 * loadLinkedOrders, which drops its reply once that counter has moved on. recordPayment opens a
 * sheet whose Confirm runs confirmedAmount, then hands the amount to performSettlement. Failures
 * reach the user as toasts.
 */
#include "app/modules/credit_book/credit_book_controller.h"

#include "app/base/json/json_read.h"
#include "app/custom_widgets/dialogs/cancellable_sheet.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/core/export/export_saver.h"
#include "app/core/export/report_export_labels.h"
#include "app/core/export/report_pdf.h"
#include "app/core/constants/routes.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/dialogs/kit_sheet.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/modules/credit_book/credit_book_rules.h"
#include "app/modules/credit_book/shared/widgets/settlement_receipt_upload_section.h"
#include "app/modules/order_detail/order_detail_feature.h"
#include "app/core/export/credit_statement_pdf.h"
#include "app/core/session/shared_pref_query.h"
#include "data/remote/v1/core/error_translator.h"
#include "data/remote/v1/credit_book/credit_book_api.h"
#include "data/remote/v1/workflow/workflow_orders_api.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

#include <QtCore/QUuid>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

namespace {

// A blank configured message counts as none, so the refusal toast always has words in it.
QString creditRefusalOf(const QString& task, const Business& business)
{
    const auto configured = RoleBasedPermissions::getTaskErrorMessage(task, business);
    return configured && !configured->trimmed().isEmpty() ? *configured : QStringLiteral("Operation not allowed");
}

// Answers nothing unless the whole map reads without an error. Callers then keep the summary they
// already hold instead of showing a half-read one.
std::optional<CustomerOrders> creditSummaryFrom(const jsonio::Object& map)
{
    jsonio::ReadStatus status;
    CustomerOrders summary = CustomerOrders::fromMap(map, status);
    if (!status.ok())
        return std::nullopt;
    return summary;
}

} // namespace

// summaries is declared before m_business and m_opening, so it is built first: the starting tab is
// read from the opening before that is moved away. The loader only captures this, and page reads
// m_business when it is called, so the listing must not load until construction is over.
CreditBookController::CreditBookController(Business business, CreditBookOpening opening,
                                           std::shared_ptr<ControllerDialogs> dialogs)
    : summaries(this, [this](fw::ListingQuery q, fw::CancelToken t) { return page(std::move(q), std::move(t)); },
                {.pageSize = 10,
                 .tab = opening.screen == CreditBookScreen::history ? credit_book::kZeroPayment : credit_book::kDuePayment,
                 .clearOnFailure = true,
                 .tag = QStringLiteral("creditBook.load")}),
      m_business(std::move(business)),
      m_opening(std::move(opening)),
      m_dialogs(std::move(dialogs))
{
    // The summary screen shows its summary (its name in the bar) from the first frame.
    if (m_opening.screen == CreditBookScreen::clientOrders) {
        // An opening without a summary gives an empty one here; its blank id later makes start
        // skip the request for orders.
        CustomerOrders shown = m_opening.summary.value_or(CustomerOrders{});
        shown.tempStatus = credit_book::kAllReceiving;
        selected.set(std::move(shown));
    }
    // Typed as it stands; a settlement is whole rupees, so a fraction is refused, never stripped.
    typed::makeAmountField(settlementAmount, credit_book::settlementAmountRule());
}

CreditBookController::~CreditBookController() = default;

QString CreditBookController::title() const
{
    return m_business.name;
}

// onReady is no coroutine and cannot wait, so the permission check and first load run as a spawned
// task.
void CreditBookController::onReady()
{
    BaseController::onReady();
    fw::spawn(start(), QStringLiteral("creditBook.start"));
}

// The toast comes first, so the reason is told before a phone screen closes. Without
// leaveOnRefusal the screen stays open with nothing loaded, because start returns right after this
// call.
QCoro::Task<void> CreditBookController::refuse(const QString& task)
{
    fw::toastError(creditRefusalOf(task, m_business));
    if (m_opening.leaveOnRefusal) {
        auto leaving = handleBackClicked();
        co_await fw::guarded(lifeToken(), std::move(leaving));
    }
}

// Each case either returns early or breaks out to the list reload at the end. The one-summary
// screen returns from its own case and never loads the list.
QCoro::Task<void> CreditBookController::start()
{
    auto life = lifeToken();
    const auto allowed = [this](const char* task) {
        return RoleBasedPermissions::hasTaskPermission(QString::fromLatin1(task), m_business);
    };
    switch (m_opening.screen) {
    case CreditBookScreen::book:
        // The business switch is tested before the rights, so a disabled book is reported as
        // disabled even to a role that lacks the right as well.
        if (!m_business.creditBookEnabled) {
            fw::toastError(QStringLiteral("Credit book is disabled for this business."));
            if (m_opening.leaveOnRefusal) {
                auto leaving = handleBackClicked();
                co_await fw::guarded(life, std::move(leaving));
            }
            co_return;
        }
        // Either right is enough to open the book. Only when both are missing is it refused, with
        // the message configured for the first.
        if (!allowed("CREDIT_BOOK_VIEW_RECEIVED") && !allowed("CREDIT_BOOK_VIEW_PAID")) {
            auto refusing = refuse(QStringLiteral("CREDIT_BOOK_VIEW_RECEIVED"));
            co_await std::move(refusing);
            co_return;
        }
        break;
    case CreditBookScreen::history:
        if (!allowed("CREDIT_BOOK_VIEW_HISTORY")) {
            auto refusing = refuse(QStringLiteral("CREDIT_BOOK_VIEW_HISTORY"));
            co_await std::move(refusing);
            co_return;
        }
        break;
    case CreditBookScreen::clientOrders: {
        if (!allowed("CREDIT_BOOK_VIEW_CLIENT_ORDERS")) {
            auto refusing = refuse(QStringLiteral("CREDIT_BOOK_VIEW_CLIENT_ORDERS"));
            co_await std::move(refusing);
            co_return;
        }
        CustomerOrders shown = m_opening.summary.value_or(CustomerOrders{});
        shown.tempStatus = credit_book::kAllReceiving;
        // Raised before loadLinkedOrders takes its copy of the counter, so a reply still under way
        // for an earlier selection no longer matches.
        ++m_selection;
        selected.set(shown);
        detailTab.set(0);
        // A summary without an id is never asked for: its orders are none.
        if (shown.id.trimmed().isEmpty()) {
            isLoadingOrders.set(false);
            linkedOrders.set({});
            co_return;
        }
        auto loading = loadLinkedOrders(shown);
        co_await std::move(loading);
        co_return;
    }
    }
    // Reached by the book and the history only. What they list differs by the tab the constructor
    // chose, not by anything done here.
    auto loading = summaries.reload();
    co_await fw::guarded(life, std::move(loading));
}

// Completes the order first, then shows the pop-up. A blank id is ignored, since there is nothing
// to look up by.
QCoro::Task<void> CreditBookController::fetchInvoiceDetails(Order order)
{
    if (m_openingOrder || order.id.trimmed().isEmpty())
        co_return;
    m_openingOrder = true;
    auto completing = ensureFullOrderForDetail(std::move(order), true);
    Order full = co_await fw::guarded(lifeToken(), std::move(completing));
    // Cleared before the pop-up is shown, so the flag covers the loading alone and does not stay
    // set for as long as the pop-up is open.
    m_openingOrder = false;
    auto showing = showOrderDetailPopup(std::move(full));
    co_await fw::guarded(lifeToken(), std::move(showing));
}

QCoro::Task<void> CreditBookController::openSummary(CustomerOrders row)
{
    if (isOpeningSummary.value())
        co_return;
    isOpeningSummary.set(true);
    // Taken before the first wait: the controller may be gone when the reply arrives, and no
    // member may be touched then.
    auto life = lifeToken();
    // The listed row is the fallback. It is replaced only by a reply that succeeded and could be
    // read, so the screen opens either way.
    CustomerOrders shown = row;
    auto reading = CreditBookApi::getById(row.id);
    const auto reply = co_await std::move(reading);
    if (!life.alive())
        co_return;
    if (reply.isFailure()) {
        if (reply.error()->code() != QLatin1String("REQUEST_CANCELLED"))
            fw::toastError(reply.error()->userMessage());
    } else if (auto fresh = creditSummaryFrom(reply.data()->get())) {
        shown = std::move(*fresh);
    }
    fw::Navigator* navigator = fw::Navigator::root();
    // The flag is reset on this early exit too; left set, it would make every later tap return at
    // the top.
    if (!navigator) {
        isOpeningSummary.set(false);
        co_return;
    }
    // These keys are read back by name in the route's bindings in credit_book_feature.cpp, so both
    // places must change together. isTopCardVisible is sent only from the history, as the bindings
    // take a missing value as true.
    fw::ArgMap args;
    args[QStringLiteral("invoiceHistory")] = shown;
    args[QStringLiteral("isFromHistoryScreen")] = m_opening.screen == CreditBookScreen::history;
    if (m_opening.screen == CreditBookScreen::history)
        args[QStringLiteral("isTopCardVisible")] = false;
    auto opened = navigator->toNamed(Routes::CREDIT_BOOK_CLIENT_ORDERS_S2, std::any(std::move(args)));
    // Reset before waiting for the screen's result, so the busy state ends with the opening and
    // not with the closing of that screen.
    isOpeningSummary.set(false);
    const std::any result = co_await fw::guarded(life, std::move(opened));
    // No value means the screen handed nothing back, and the list is left as it is. recordPayment
    // hands back the updated summary after a settlement, which leads to the reload below.
    if (!life.alive() || !result.has_value())
        co_return;
    auto reloading = summaries.reload();
    co_await fw::guarded(life, std::move(reloading));
}

// The loader behind summaries: it fetches one page, keeps the rows that fit the tab and updates
// the amount shown above the list. An error text in the returned page marks a failure, while a
// cancelled request returns an empty page without one.
QCoro::Task<fw::ListingPage<CustomerOrders>> CreditBookController::page(fw::ListingQuery query, fw::CancelToken token)
{
    fw::ListingPage<CustomerOrders> out;
    // No business to list for: an empty list, no request and no toast.
    if (m_business.id.trimmed().isEmpty()) {
        out.total = 0;
        receivingAmountText.set(AppUtils::getAmountWithCurrency(QStringLiteral("0")));
        co_return out;
    }
    // The old sum is taken away before the request, so it is not read as the balance of the tab or
    // search now loading.
    receivingAmountText.set(QStringLiteral("---"));
    // The listing counts pages from 0 and the request from 1: its page 0 is asked for as 1, its
    // page 2 as 3.
    auto listing = CreditBookApi::list(credit_book::balanceStateFromSelectedType(query.tab), m_business.id, token, query.pageSize,
                                       query.page + 1, QString(), query.search);
    const auto reply = co_await std::move(listing);
    // Tested before the reply and before any member is used. A load that was cancelled must not
    // write its amount over that of the load that took its place.
    if (token.isCancelled())
        co_return out;
    if (reply.isFailure()) {
        if (reply.error()->code() == QLatin1String("REQUEST_CANCELLED"))
            co_return out;
        // The amount stays unknown ("---"): a failed load is not a balance of nothing.
        out.error = reply.error()->userMessage();
        fw::toastError(out.error);
        co_return out;
    }
    const jsonio::JsonMap& snapshot = *reply.data();
    const auto total = credit_book::totalRecordsFromMeta(credit_book::kAllReceiving, false, snapshot);
    // A total of the wrong type fails the whole page. A missing one arrives here as 0 and passes.
    if (!total) {
        qCWarning(lcBusiness) << "Error fetching credit book orders: the page's total is not a number";
        out.error = QStringLiteral("Error fetching credit book orders");
        fw::toastError(out.error);
        co_return out;
    }
    std::vector<CustomerOrders> rows = credit_book::recordsForInvoiceTab(credit_book::kAllReceiving, snapshot);
    for (CustomerOrders& r : rows)
        r.tempStatus = credit_book::kAllReceiving;
    // The tab's rule is applied again to the rows received. With balances 500, 0 and 250, the due
    // tab keeps 500 and 250, and the amount below becomes 750. The total is the one the reply
    // gave, not a count of the kept rows.
    out.rows = credit_book::filterRowsForBalanceTab(std::move(rows), query.tab);
    out.total = *total;
    receivingAmountText.set(AppUtils::getAmountWithCurrency(QString::number(credit_book::sumRemainingAmount(out.rows))));
    co_return out;
}

bool CreditBookController::canRecordSettlement() const
{
    const auto& s = selected.value();
    // Only the party owed the money records what it received: the summary's direction for the
    // signed-in profile, and an open balance to settle.
    return s && !m_opening.fromHistory && AppUtils::getInvoiceHistoryStatus(*s) == credit_book::kAllReceiving
        && s->remainingAmount > 0;
}

void CreditBookController::onSearchQueryChanged(const QString& text)
{
    // The closure runs after the delay, so it looks at the life token before it touches summaries.
    // It holds its own copy of the text.
    m_searchDebounce.run([life = lifeToken(), this, text] {
        if (life.alive())
            summaries.setSearch(text);
    });
}

void CreditBookController::clearSelection()
{
    // Makes replies still on their way for the cleared summary fail their comparison, so they
    // cannot fill the panel again.
    ++m_selection;
    selected.set(std::nullopt);
    linkedOrders.set({});
}

// Shows the listed row at once, then swaps in the summary read afresh, then loads its orders. If
// the fresh read fails, the listed row stays and its orders are still asked for.
QCoro::Task<void> CreditBookController::selectRow(CustomerOrders row)
{
    const int mine = ++m_selection;
    auto life = lifeToken();
    selected.set(row);
    detailTab.set(0);
    isLoadingOrders.set(true);
    auto reading = CreditBookApi::getById(row.id);
    const auto reply = co_await std::move(reading);
    // With two quick clicks the first call holds, say, 4 while the counter is already 5, so its
    // reply is dropped and the second call fills the panel.
    if (!life.alive() || mine != m_selection)
        co_return;
    if (reply.isFailure()) {
        if (reply.error()->code() != QLatin1String("REQUEST_CANCELLED"))
            fw::toastError(reply.error()->userMessage());
    } else if (auto fresh = creditSummaryFrom(reply.data()->get())) {
        fresh->tempStatus = credit_book::kAllReceiving;
        selected.set(std::move(*fresh));
    }
    // No wait lies between the check above and this call, so loadLinkedOrders starts under the
    // same selection number.
    auto loading = loadLinkedOrders(selected.value().value_or(row));
    co_await std::move(loading);
}

// Works under the current selection number and does not raise it. A caller that changes the
// selection must raise the counter first, as start and selectRow do.
QCoro::Task<void> CreditBookController::loadLinkedOrders(CustomerOrders summary)
{
    const int mine = m_selection;
    auto life = lifeToken();
    const auto query = credit_book::summaryOrdersQuery(summary, SharedPrefQuery::getDefaultState(), m_business.id);
    // No query can be formed without a summary id or without an id to ask by. That counts as no
    // orders, not as an error.
    if (!query) {
        isLoadingOrders.set(false);
        linkedOrders.set({});
        co_return;
    }
    isLoadingOrders.set(true);
    // The orders come unpaged in their summary view and are sorted out here: a real back end is
    // not held to leave out the orders of other summaries.
    auto reading = OrderWorkflowOrdersApi::legacyGetAllOrders(*query);
    const LegacyOrdersResponse reply = co_await std::move(reading);
    // A late reply leaves even the loading flag alone, because the flag now belongs to the newer
    // selection's load.
    if (!life.alive() || mine != m_selection)
        co_return;
    isLoadingOrders.set(false);
    if (!reply.success) {
        if (!reply.message.isEmpty())
            fw::toastError(reply.message);
        linkedOrders.set({});
        co_return;
    }
    // Nothing here means the reply was unreadable, while an empty list means the summary has no
    // part-paid orders. The two are handled differently.
    auto kept = credit_book::summaryOrdersOfReply(summary.id, reply.data.get());
    if (!kept) {
        // A reply with an order that cannot be read is not taken as "no orders"; what was shown stays.
        qCWarning(lcBusiness) << "Error fetching orders: an order of the reply could not be read";
        fw::toastError(remote::ApiErrorResolver::fromException(nullptr));
        co_return;
    }
    linkedOrders.set(std::move(*kept));
}

// Runs in a fixed order: right, sheet, sending, message, then closing or reloading. Leaving at any
// step before the sending records nothing.
QCoro::Task<void> CreditBookController::recordPayment()
{
    if (!RoleBasedPermissions::hasTaskPermission(QStringLiteral("CREDIT_BOOK_RECORD_PAYMENT"), m_business)) {
        fw::toastError(creditRefusalOf(QStringLiteral("CREDIT_BOOK_RECORD_PAYMENT"), m_business));
        co_return;
    }
    if (!selected.value())
        co_return;
    // Amount and receipts are emptied before the sheet opens, so nothing entered for an earlier
    // settlement is carried into this one.
    settlementAmount.input(QString());
    receipts.resetSettlementReceiptUpload();
    // Copied for the label in the sheet. confirmedAmount does not use this copy; it reads the
    // selected summary again when Confirm is pressed.
    const int64_t remaining = selected.value()->remainingAmount;
    kit::SheetSetup<int64_t> sheet = kit::cancellableSheet<int64_t>(
        {QStringLiteral("Record Payment"), QStringLiteral("recordPaymentSheet"), QStringLiteral("Confirm"),
         QStringLiteral("Recording…")});
    // The phone's screens take it from the bottom edge, the width of the screen.
    if (m_opening.leaveOnRefusal)
        sheet.placement = kit::SheetPlacement::Bottom;
    sheet.body = [this, remaining](const fw::RouteContext&, QWidget* parent) -> QWidget* {
        kit::FormSetup f;
        f.names = QStringLiteral("recordPayment");
        f.look = kit::FormLook::SheetBody;
        kit::FormRow amount = kit::textRow(settlementAmount, QStringLiteral("settlementAmountField"),
                                           QStringLiteral("Enter amount"), QStringLiteral("Enter amount"));
        amount.kind = kit::FormRowKind::Money;
        amount.prefix = QStringLiteral("PKR-  ");
        kit::FormSection section;
        section.rows = {amount,
                        kit::customRow(QStringLiteral("settlementRemainingRow"),
                                       [remaining](QWidget* p) -> QWidget* {
                                           auto* l = new QLabel(number_format::withCurrency(QString::number(remaining))
                                                                    + QStringLiteral("  Remaining"),
                                                                p);
                                           l->setTextFormat(Qt::PlainText);
                                           l->setObjectName(QStringLiteral("settlementRemaining"));
                                           return l;
                                       }),
                        kit::customRow(QStringLiteral("settlementReceiptsRow"),
                                       [this](QWidget* p) -> QWidget* { return credit_book::receiptSection(receipts, p); })};
        f.sections = {section};
        return kit::form(std::move(f), parent);
    };
    sheet.primary = [this] { return confirmedAmount(); };
    auto opened = kit::openSheet<int64_t>(std::move(sheet));
    fw::RouteOutcome<int64_t> outcome = co_await fw::guarded(lifeToken(), std::move(opened));
    // The sheet was closed without a confirmed amount.
    if (!outcome.hasValue())
        co_return;
    // The field can be emptied now, because the confirmed number travels in the outcome.
    settlementAmount.input(QString());
    auto sending = performSettlement(*outcome.value, receipts.applyPendingSettlementUploadMeta());
    const bool recorded = co_await fw::guarded(lifeToken(), std::move(sending));
    if (!recorded)
        co_return;
    if (m_dialogs) {
        // Told in a dialog the cashier closes, so the screen changes only after OK.
        auto told =
            m_dialogs->success(QStringLiteral("Success"), QStringLiteral("Record updated successfully"), QStringLiteral("OK"));
        co_await fw::guarded(lifeToken(), std::move(told));
    } else {
        fw::toastSuccess(QStringLiteral("Record updated successfully"));
    }
    // The phone's summary screen closes with the updated summary; its opener reloads its list.
    // Elsewhere the list reloads once the cashier has read the message.
    if (m_opening.screen == CreditBookScreen::clientOrders) {
        // performSettlement has put the updated summary here if the reply carried one; otherwise
        // the summary shown before is handed back. Either way the opener gets a value, and that is
        // what makes it reload.
        if (selected.value()) {
            auto leaving = handleBackClicked(std::any(*selected.value()));
            co_await fw::guarded(lifeToken(), std::move(leaving));
        }
    } else {
        auto reloading = summaries.reload();
        co_await fw::guarded(lifeToken(), std::move(reloading));
    }
}

// The checks go from coarse to fine: empty, unreadable, then against the balance. Each failure
// shows its own toast and returns nothing.
QCoro::Task<std::optional<int64_t>> CreditBookController::confirmedAmount()
{
    if (settlementAmount.text.value().trimmed().isEmpty()) {
        fw::toastError(QStringLiteral("Please input and then proceed"));
        co_return std::nullopt;
    }
    // What cannot be read is said under the field and in the toast; nothing is sent.
    if (!settlementAmount.validate()) {
        fw::toastError(settlementAmount.error.value());
        co_return std::nullopt;
    }
    // Reads the text under the same rule the constructor gave the field, so the field and the
    // parser agree on what is valid.
    const auto amount = credit_book::parseSettlementAmountInput(settlementAmount.text.value());
    if (!amount) {
        fw::toastError(QStringLiteral("Please input and then proceed"));
        co_return std::nullopt;
    }
    // Checked while the sheet is open, so a wrong amount is mended there instead of typed again.
    const QString refusal = credit_book::settlementRefusal(*amount, selected.value() ? selected.value()->remainingAmount : 0);
    // Without a selected summary the balance counts as 0, so every amount is refused: a positive
    // one as more than is owed, the rest as zero.
    if (!refusal.isEmpty()) {
        fw::toastError(refusal);
        co_return std::nullopt;
    }
    co_return amount;
}

// Answers true only after the back end has confirmed the settlement. It can be called without the
// sheet, so it repeats the balance check itself.
QCoro::Task<bool> CreditBookController::performSettlement(int64_t amount, std::vector<StoredObject> attachments)
{
    if (!selected.value())
        co_return false;
    // A copy, because the selection may change during the request; the id sent and the id compared
    // afterwards must be the same.
    const CustomerOrders summary = *selected.value();
    const QString refusal = credit_book::settlementRefusal(amount, summary.remainingAmount);
    if (!refusal.isEmpty()) {
        fw::toastError(refusal);
        co_return false;
    }
    auto life = lifeToken();
    // The receipts are part of what is sent: another set of receipts is another request.
    QString keyBody = QStringLiteral("%1|%2").arg(summary.id).arg(amount);
    for (const StoredObject& receipt : attachments)
        keyBody += u'|' + receipt.key;
    // The body for summary A, amount 500 and one receipt r1 is "A|500|r1". Sending that again
    // after a failure finds the same body and keeps the key, while 600 or a second receipt gives a
    // new one. The body is stored with the key so that the next call can compare.
    if (m_settlementKey.isEmpty() || keyBody != m_settlementKeyBody) {
        m_settlementKey = QStringLiteral("stl-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        m_settlementKeyBody = keyBody;
    }
    auto sending = CreditBookApi::addSettlement(std::move(attachments), m_business.id, QStringLiteral("CASH"), amount, summary.id,
                                                m_settlementKey);
    const auto reply = co_await std::move(sending);
    if (!life.alive())
        co_return false;
    // The key is kept on this path, which is what lets a retry be recognised as the same
    // settlement.
    if (reply.isFailure()) {
        fw::toastError(reply.error()->userMessage());
        co_return false;
    }
    // Once recorded, the key is spent. A second payment of the same amount on the same summary is
    // a new settlement and must not reuse it.
    m_settlementKey.clear();
    const jsonio::Object& data = reply.data()->get();
    // The reply's summary is taken only if it can be read and carries the id that was sent.
    // Without it the settlement still counts as recorded, and the balance shown is not replaced
    // here.
    if (const auto it = data.find("updated"); it != data.end() && it->value().is_object())
        if (auto updated = creditSummaryFrom(it->value().as_object()); updated && updated->id == summary.id) {
            updated->tempStatus = credit_book::kAllReceiving;
            selected.set(std::move(*updated));
        }
    co_return true;
}

// Builds the document, renders it and saves it in the downloads folder. The first step that fails
// supplies the text for the log, while the user sees a general message.
QCoro::Task<void> CreditBookController::exportStatementPdf()
{
    if (!selected.value() || selected.value()->id.isEmpty()) {
        fw::toastError(QStringLiteral("Select a customer from the list to export."));
        co_return;
    }
    // A second press during an export, or one while the linked orders still load (the statement
    // would list the orders of the record shown before), does nothing.
    if (isExportingPdf.value() || isLoadingOrders.value())
        co_return;
    isExportingPdf.set(true);
    const CustomerOrders record = *selected.value();
    const std::vector<Order> orders = linkedOrders.value();
    // The clock is read once, so the document, which takes UTC, and the file name, which takes
    // local time, speak of the same moment.
    const QDateTime now = fw::Clock::instance().now();
    const printing::Document doc = credit_book::statementDocument(m_business, orders, record, now.toUTC());
    const report_export::ExportBytes bytes = report_pdf::renderReportPdf(doc);
    // Carries the failure of either step: it starts with the rendering's and is replaced by the
    // saving's if the rendering worked. Empty at the end means the file was written.
    QString failure = bytes.failure;
    if (bytes.ok()) {
        const export_saver::Saved saved =
            export_saver::save(export_saver::downloadsFolder(),
                               credit_book::statementFileName(record.receiverInfo.name, now.toLocalTime()),
                               QStringLiteral("pdf"), bytes.bytes);
        failure = saved.failure;
        // The path changes only after a successful save, so a failed export leaves the previous
        // statement's path in place.
        if (saved.ok())
            lastStatementPath.set(saved.path);
    }
    isExportingPdf.set(false);
    if (failure.isEmpty()) {
        fw::toastSuccess(ReportExportLabels::pdfDownloaded());
    } else {
        qCWarning(lcBusiness) << "Credit statement export failed:" << failure;
        fw::toastError(ReportExportLabels::exportFailed());
    }
}
