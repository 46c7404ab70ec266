/*
 * Loads one customer's figures, till orders and settlements, and records settlements against the
 * credit balance. Once ready, start checks the id and the viewing right, and refreshAll then runs
 * the detail load and both listings side by side. The chosen period is shared state: fetchDetail
 * and orderPage read it while building a request, so it has to be set before they start;
 * settlements ignore it. Recording goes through prepareSettlement, which resets the form and the
 * request key, and submitSettlement, which afterwards reloads the detail and the settlements.
 */
#include "app/modules/customers/web/controllers/customer_detail_web_controller.h"

#include "app/base/typed_value.h"

#include "app/core/constants/routes.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/utils/app_utils.h"
#include "app/modules/base/newest_reply.h"
#include "app/modules/customers/shared/customer_management_logic.h"
#include "app/modules/customers/web/controllers/manage_customers_web_controller.h"
#include "app/modules/order_detail/order_detail_feature.h"
#include "app/modules/base/listing_reply.h"
#include "data/remote/v1/customers/customer_api.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

#include <QtCore/QUuid>

namespace customer_detail_rules {
namespace {

// The paging of a sub-list as the listing keeps it.
template <typename Row>
fw::ListingPage<Row> pageOf(const remote::PaginatedList<Row>& list)
{
    fw::ListingPage<Row> out;
    out.rows.assign(list.items.begin(), list.items.end());
    const remote::ApiPagination paging = list.pagination.value_or(remote::ApiPagination::emptyPaging());
    // Without a positive total the rows at hand are counted: 7 rows and a total of 0 give 7.
    // hasMore still comes from the paging alone.
    out.total = paging.total > 0 ? paging.total : int(out.rows.size());
    out.hasMore = paging.hasNext;
    return out;
}

// Answers 0 for allTime, which rangeStart and rangeEnd take as "no bound". There is no default
// case, so a compiler that warns about unhandled enum values can point out a preset added later.
int daysOf(CustomerDetailRangePreset preset)
{
    switch (preset) {
    case CustomerDetailRangePreset::days30: return 30;
    case CustomerDetailRangePreset::days90: return 90;
    case CustomerDetailRangePreset::days365: return 365;
    case CustomerDetailRangePreset::allTime: break;
    }
    return 0;
}

} // namespace
} // namespace customer_detail_rules

// Trimming the id turns a blank one into an empty one, which start then refuses. The two listings
// fetch through callbacks that capture `this`, so they must not be used beyond the controller's
// life.
CustomerDetailWebController::CustomerDetailWebController(fw::Navigator* navigator, Business business, QString id,
                                                         int businessUtcOffsetMinutes)
    : customerId(id.trimmed()),
      orders(this, [this](fw::ListingQuery q, fw::CancelToken t) { return orderPage(std::move(q), std::move(t)); },
             {.pageSize = 20, .clearOnFailure = true, .tag = QStringLiteral("customerDetail.orders")}),
      settlements(this, [this](fw::ListingQuery q, fw::CancelToken t) { return settlementPage(std::move(q), std::move(t)); },
                  {.pageSize = 20, .clearOnFailure = true, .tag = QStringLiteral("customerDetail.settlements")}),
      m_navigator(navigator),
      m_business(std::move(business)),
      m_offsetMinutes(businessUtcOffsetMinutes)
{
    settlementMethodField.setChoices({{QStringLiteral("CASH"), QStringLiteral("Cash")},
                                      {QStringLiteral("CREDIT_CARD"), QStringLiteral("Credit Card")},
                                      {QStringLiteral("BANK_TRANSFER"), QStringLiteral("Bank Transfer")}});
    // CASH is preselected here and at each opening of the form, and submitSettlement falls back to
    // it for an empty value.
    settlementMethodField.text.set(QStringLiteral("CASH"));
}

CustomerDetailWebController::~CustomerDetailWebController() = default;

// Registers the amount and notes fields under names that begin with kSettlementDialog. While the
// amount is registered a further call changes nothing, so text already typed is kept.
void CustomerDetailWebController::takeSettlementForm()
{
    if (m_settlement.isRegistered(kSettlementDialog + QStringLiteral("amount")))
        return;
    fw::FormField& amount = m_settlement.field(kSettlementDialog + QStringLiteral("amount"), RegisteredFormFields::Rules::kept);
    amount.setRequired(true, QStringLiteral("Enter amount"));
    // Whole rupees typed as they stand: "12.50" is refused under the field, never kept as 1250.
    typed::AmountRule whole;
    // This rule refuses zero and caps the figure; the limit set by the customer's remaining
    // balance is applied later, in submitSettlement.
    whole.allowZero = false;
    whole.most = 999'999'999'999;
    typed::makeAmountField(amount, whole);
    m_settlement.field(kSettlementDialog + QStringLiteral("notes"), RegisteredFormFields::Rules::kept)
        .addFormatter(fw::formatters::maxLength(500));
}

// Answers a shared pointer, so an input can keep its field alive after the form has let go of it.
// Asking for a field that is not held yet creates the form first.
std::shared_ptr<fw::FormField> CustomerDetailWebController::settlementAmountInput()
{
    const QString name = kSettlementDialog + QStringLiteral("amount");
    if (!m_settlement.heldField(name))
        takeSettlementForm();
    return m_settlement.heldField(name);
}

// Amount and notes belong to one form: whichever input is asked for first brings both fields into
// being.
std::shared_ptr<fw::FormField> CustomerDetailWebController::settlementNotesInput()
{
    const QString name = kSettlementDialog + QStringLiteral("notes");
    if (!m_settlement.heldField(name))
        takeSettlementForm();
    return m_settlement.heldField(name);
}

void CustomerDetailWebController::closeSettlementForm()
{
    // Only this opening's entries: a late close never takes the names from a newer opening.
    if (m_settlement.isRegistered(kSettlementDialog + QStringLiteral("amount")))
        removeDialogFormFields(kSettlementDialog);
}

void CustomerDetailWebController::onClose()
{
    // Covers a page that closes while the settlement dialog is still open, whose fields would
    // otherwise stay registered.
    closeSettlementForm();
    BaseController::onClose();
}

// Opens the edit form with the customer as shown and leaves this page too once the form reports a
// save. A blank id or a missing navigator makes it do nothing.
QCoro::Task<void> CustomerDetailWebController::updateCustomer(CustomerInfo shown)
{
    if (!m_navigator || shown.id.trimmed().isEmpty())
        co_return;
    auto opened = m_navigator->toNamed(Routes::CREATE_UPDATE_CUSTOMER,
                                       fw::ArgMap{{QStringLiteral("isCreate"), false}, {QStringLiteral("customer"), shown}});
    const std::any result = co_await fw::guarded(lifeToken(), std::move(opened));
    // A missing "result" and a false one both mean that nothing was saved, and the page stays.
    if (const auto saved = fw::argValue<bool>(result, QStringLiteral("result")); saved && *saved)
        m_navigator->back(fw::ArgMap{{QStringLiteral("result"), true}});
}

// Confirmation and deletion are the customer list's own routine, so both places follow the same
// rules. The page is left only when that routine answers true, since its customer is then gone.
QCoro::Task<void> CustomerDetailWebController::deleteCustomer(CustomerInfo shown)
{
    auto deleting = ManageCustomersWebController::confirmAndDeleteCustomer(dialogs, m_business, std::move(shown));
    const bool deleted = co_await fw::guarded(lifeToken(), std::move(deleting));
    if (deleted && m_navigator)
        m_navigator->back(fw::ArgMap{{QStringLiteral("result"), true}});
}

// Fetches the full order behind a row of the list. A blank id, or a click while another order is
// being fetched, answers nothing, and both callers then stop without a message.
QCoro::Task<std::optional<Order>> CustomerDetailWebController::completedOrder(const CustomerOrderRecord& record)
{
    if (record.id.trimmed().isEmpty() || m_openingOrder)
        co_return std::nullopt;
    m_openingOrder = true;
    // The row carries too little for a detail view, so an empty order with just its id and serial
    // number is handed over to be filled.
    Order order = Order::empty();
    order.id = record.id;
    order.serialNo = record.serialNo;
    auto completing = ensureFullOrderForDetail(std::move(order), true);
    Order full = co_await fw::guarded(lifeToken(), std::move(completing));
    // Cleared before the order is shown: the flag covers the fetching, not the time the detail
    // stays open.
    m_openingOrder = false;
    co_return full;
}

QCoro::Task<void> CustomerDetailWebController::onOrderClick(CustomerOrderRecord record)
{
    auto completing = completedOrder(record);
    const std::optional<Order> full = co_await fw::guarded(lifeToken(), std::move(completing));
    if (!full || !m_navigator)
        co_return;
    fw::ArgMap arguments;
    // clone may answer nothing; the fetched order itself is passed in that case.
    arguments[QStringLiteral("order")] = full->clone().value_or(*full);
    arguments[QStringLiteral("isCreate")] = false;
    // The order is opened for reading: status change and person assignment are off, while map,
    // contact and download stay available.
    arguments[QStringLiteral("enableStatusChange")] = false;
    arguments[QStringLiteral("enablePersonAssignment")] = false;
    arguments[QStringLiteral("showCustomerVerification")] = false;
    arguments[QStringLiteral("enableMapNavigation")] = true;
    arguments[QStringLiteral("enableContactCustomer")] = true;
    arguments[QStringLiteral("enableDownload")] = true;
    arguments[QStringLiteral("showCurrentState")] = false;
    auto opening = m_navigator->toNamed(Routes::ORDER_DETAILS_MOB, std::any(std::move(arguments)));
    co_await fw::guarded(lifeToken(), std::move(opening));
}

// Shows the order in a popup over this page, where onOrderClick moves to the order's own route;
// both get it from completedOrder and share its guard against a second click.
QCoro::Task<void> CustomerDetailWebController::openOrderDetail(CustomerOrderRecord record)
{
    auto completing = completedOrder(record);
    const std::optional<Order> full = co_await fw::guarded(lifeToken(), std::move(completing));
    if (!full)
        co_return;
    OrderDetailPopupOptions options;
    options.showCurrentState = true;
    auto showing = showOrderDetailPopup(*full, options);
    co_await fw::guarded(lifeToken(), std::move(showing));
}

void CustomerDetailWebController::onReady()
{
    BaseController::onReady();
    fw::spawn(start(), QStringLiteral("customerDetail.start"));
}

QCoro::Task<void> CustomerDetailWebController::start()
{
    // Both refusals below show a toast and leave the page before any customer data is requested.
    if (customerId.isEmpty()) {
        fw::toastError(QStringLiteral("Customer not found."));
        auto leaving = handleBackClicked();
        co_await fw::guarded(lifeToken(), std::move(leaving));
        co_return;
    }
    // The detail shows what the customer list shows: the same right opens both.
    if (!RoleBasedPermissions::hasTaskPermission(QStringLiteral("CUSTOMERS_VIEW"), m_business)) {
        const QString configured =
            RoleBasedPermissions::getTaskErrorMessage(QStringLiteral("CUSTOMERS_VIEW"), m_business).value_or(QString());
        fw::toastError(configured.trimmed().isEmpty() ? QStringLiteral("Operation not allowed") : configured);
        auto leaving = handleBackClicked();
        co_await fw::guarded(lifeToken(), std::move(leaving));
        co_return;
    }
    auto loading = refreshAll();
    co_await fw::guarded(lifeToken(), std::move(loading));
}

// Needs the credit book switched on as well as the task permission. It is asked when the form is
// prepared and again when it is submitted.
bool CustomerDetailWebController::canRecordSettlement() const
{
    return creditBookEnabled()
        && RoleBasedPermissions::hasTaskPermission(QStringLiteral("CREDIT_BOOK_RECORD_PAYMENT"), m_business);
}

// Answers midnight, in the business's own time, of the day the period begins, expressed in UTC;
// nothing for all time. rangeEnd has to use the same offset, or the two bounds would belong to
// different days.
std::optional<QDateTime> CustomerDetailWebController::rangeStart() const
{
    const int days = customer_detail_rules::daysOf(rangePreset.value());
    if (days == 0)
        return std::nullopt;
    // Shifted by the offset, the UTC fields read as the business's wall clock: with an offset of
    // 300, 20:30 UTC becomes 01:30 of the next day, and the days are counted back from that date.
    const QDateTime nowLocal = fw::Clock::instance().now().toUTC().addSecs(qint64(m_offsetMinutes) * 60);
    const QDate first = nowLocal.date().addDays(-days);
    // Taking the offset away again gives the real instant: local midnight at an offset of 300 is
    // 19:00 UTC on the day before.
    return QDateTime(first, QTime(0, 0), Qt::UTC).addSecs(-qint64(m_offsetMinutes) * 60);
}

// The period runs to the last millisecond of the business's current day, so today's orders count.
// At an offset of 300 that is 18:59:59.999 UTC.
std::optional<QDateTime> CustomerDetailWebController::rangeEnd() const
{
    if (customer_detail_rules::daysOf(rangePreset.value()) == 0)
        return std::nullopt;
    const QDateTime nowLocal = fw::Clock::instance().now().toUTC().addSecs(qint64(m_offsetMinutes) * 60);
    return QDateTime(nowLocal.date(), QTime(23, 59, 59, 999), Qt::UTC).addSecs(-qint64(m_offsetMinutes) * 60);
}

QCoro::Task<void> CustomerDetailWebController::refreshAll()
{
    isRefreshing.set(true);
    // A QCoro task starts running when it is called, so the three loads overlap; awaiting them one
    // by one only sets when isRefreshing may be cleared.
    auto detailLoad = fetchDetail();
    auto orderLoad = orders.reload();
    auto settlementLoad = settlements.reload();
    co_await fw::guarded(lifeToken(), std::move(detailLoad));
    co_await fw::guarded(lifeToken(), std::move(orderLoad));
    co_await fw::guarded(lifeToken(), std::move(settlementLoad));
    isRefreshing.set(false);
}

QCoro::Task<void> CustomerDetailWebController::fetchDetail()
{
    // Detail loads are numbered: a quick change of period shows only the newest period's figures.
    auto ticket = m_detailGuard.next();
    auto request = CustomerApi::getDetail(m_business.id, customerId, rangeEnd(), rangeStart());
    auto taken = newest_reply::take(ticket, isDetailLoading, std::move(request));
    const auto reply = co_await std::move(taken);
    // No reply to use: the figures already shown and detailVersion stay as they are.
    if (!reply)
        co_return;
    // The detail is replaced before the version rises, so whoever reacts to the version reads the
    // new figures.
    m_detail = *reply->data();
    detailVersion.set(detailVersion.value() + 1);
}

QCoro::Task<fw::ListingPage<CustomerOrderRecord>> CustomerDetailWebController::orderPage(fw::ListingQuery query,
                                                                                         fw::CancelToken token)
{
    // The desk's table lists the customer's till sales; the channel donut above counts the rest.
    auto request = CustomerApi::listOrders(m_business.id, customerId, query.pageSize, query.page + 1, QStringLiteral("pos"), query.search,
                                           rangeStart(), rangeEnd());
    // The listing counts pages from 0 and the request from 1, hence the added one: page 0 asks for
    // page 1.
    const auto reply = co_await std::move(request);
    fw::ListingPage<CustomerOrderRecord> out;
    if (!listing_reply::usable(reply, token, out))
        co_return out;
    co_return customer_detail_rules::pageOf(*reply.data());
}

// Follows orderPage but sends no period, which is why a change of preset leaves this list alone.
QCoro::Task<fw::ListingPage<CustomerSettlementRecord>> CustomerDetailWebController::settlementPage(fw::ListingQuery query,
                                                                                                   fw::CancelToken token)
{
    auto request = CustomerApi::listSettlements(m_business.id, {}, customerId, query.pageSize, query.page + 1, query.search);
    const auto reply = co_await std::move(request);
    fw::ListingPage<CustomerSettlementRecord> out;
    if (!listing_reply::usable(reply, token, out))
        co_return out;
    co_return customer_detail_rules::pageOf(*reply.data());
}

// Applies a new period to the figures and the orders; choosing the current one again loads
// nothing.
QCoro::Task<void> CustomerDetailWebController::setRangePreset(CustomerDetailRangePreset preset)
{
    if (preset == rangePreset.value())
        co_return;
    // Has to precede the loads below, which ask rangeStart and rangeEnd as they build their
    // requests.
    rangePreset.set(preset);
    // A shorter period may have fewer pages than the one now shown, so the orders start again from
    // the first.
    orders.page.set(0);
    isRangeLoading.set(true);
    auto detailLoad = fetchDetail();
    auto orderLoad = orders.reload();
    co_await fw::guarded(lifeToken(), std::move(detailLoad));
    co_await fw::guarded(lifeToken(), std::move(orderLoad));
    isRangeLoading.set(false);
}

// 0 is the orders tab and 1 the settlements tab; other values, and the tab already open, are
// ignored.
void CustomerDetailWebController::onMainTabClicked(int index)
{
    if ((index != 0 && index != 1) || index == mainTabIndex.value())
        return;
    fw::spawn(switchMainTab(index), QStringLiteral("customerDetail.tab"));
}

// Each switch reads the opened tab's list afresh from its first page, so a page reached earlier is
// not remembered.
QCoro::Task<void> CustomerDetailWebController::switchMainTab(int index)
{
    isTabSwitching.set(true);
    mainTabIndex.set(index);
    if (index == 1) {
        settlements.page.set(0);
        auto loading = settlements.reload();
        co_await fw::guarded(lifeToken(), std::move(loading));
    } else {
        orders.page.set(0);
        auto loading = orders.reload();
        co_await fw::guarded(lifeToken(), std::move(loading));
    }
    isTabSwitching.set(false);
}

// Makes the form ready for a new settlement and answers whether it may be opened; each refusal has
// shown its toast by then.
bool CustomerDetailWebController::prepareSettlement()
{
    if (!canRecordSettlement()) {
        const QString configured =
            RoleBasedPermissions::getTaskErrorMessage(QStringLiteral("CREDIT_BOOK_RECORD_PAYMENT"), m_business)
                .value_or(QString());
        fw::toastError(configured.trimmed().isEmpty() ? QStringLiteral("Operation not allowed") : configured);
        return false;
    }
    // A remaining balance of 99 is refused here, while 100 goes on.
    if (remainingMinor() < 100) {
        fw::toastError(QStringLiteral("No outstanding credit balance for this customer."));
        return false;
    }
    // Every opening starts empty: whatever an earlier one left is removed and disposed.
    removeDialogFormFields(kSettlementDialog);
    // Works only after the removal above: while the old amount field is registered, this call
    // returns without making new ones.
    takeSettlementForm();
    settlementMethodField.text.set(QStringLiteral("CASH"));
    // Without a key the first submit of this opening draws a new one, even when its entries equal
    // those of an earlier settlement.
    m_settlementKey.clear();
    m_settlementKeyBody.clear();
    return true;
}

// Records the settlement and answers true once it is stored and the page's figures are read again.
// On false the typed entries remain and can be sent once more.
QCoro::Task<bool> CustomerDetailWebController::submitSettlement()
{
    if (isSubmittingSettlement.value())
        co_return false;
    // The right is asked again at the moment of recording, not only when the dialog opened.
    if (!canRecordSettlement()) {
        fw::toastError(QStringLiteral("Operation not allowed"));
        co_return false;
    }
    // The amount is checked against the balance known now, and a text that yields no valid amount
    // stops here, before a key is drawn.
    const std::optional<int64_t> amount =
        CustomerManagementLogic::settlementAmount(settlementAmountField().text.value(), remainingMinor());
    if (!amount) {
        fw::toastError(QStringLiteral("Enter a valid amount up to the remaining balance."));
        co_return false;
    }
    const QString notes = settlementNotesField().text.value().trimmed();
    const QString method =
        settlementMethodField.text.value().isEmpty() ? QStringLiteral("CASH") : settlementMethodField.text.value();
    // The entries joined as one text, for example "500|CASH|" for 500 in cash without notes. The
    // notes were trimmed before, so a trailing space does not count as a change.
    const QString body = QStringLiteral("%1|%2|%3").arg(*amount).arg(method, notes);
    // Sending unchanged entries again after a failure reuses the key, so both requests carry the
    // same mark; a changed amount, method or note gets a new key, as it is a different settlement.
    if (m_settlementKey.isEmpty() || body != m_settlementKeyBody) {
        m_settlementKey = QStringLiteral("stl-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        m_settlementKeyBody = body;
    }
    isSubmittingSettlement.set(true);
    auto sending = CustomerApi::addSettlement(m_business.id, customerId, notes, method, *amount, m_settlementKey);
    const auto reply = co_await fw::guarded(lifeToken(), std::move(sending));
    // Lowered before the reply is examined, so a failure does not block the next try.
    isSubmittingSettlement.set(false);
    if (reply.isFailure()) {
        fw::toastError(reply.error()->userMessage());
        co_return false;
    }
    fw::toastSuccess(QStringLiteral("Settlement recorded successfully."));
    // This settlement is finished: an equal one entered next must not travel under its key.
    m_settlementKey.clear();
    // A settlement changes the remaining balance as well as the list, so both are read again; the
    // orders are not affected.
    auto detailLoad = fetchDetail();
    auto settlementLoad = settlements.reload();
    co_await fw::guarded(lifeToken(), std::move(detailLoad));
    co_await fw::guarded(lifeToken(), std::move(settlementLoad));
    co_return true;
}

// A serial number below 1 counts as none and shows a dash; from 1 on it is "#" and the formatted
// number.
QString CustomerDetailWebController::orderSerialText(const CustomerOrderRecord& order)
{
    return order.serialNo < 1 ? QStringLiteral("\u2014") : QStringLiteral("#") + AppUtils::formatDatabaseNumber(order.serialNo);
}

// Just "online" is recognised, whatever its case or outer spaces; an empty or unknown channel
// reads as POS.
QString CustomerDetailWebController::channelText(const QString& channel)
{
    return channel.trimmed().compare(QStringLiteral("online"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Online")
                                                                                         : QStringLiteral("POS");
}

// Compares a trimmed, upper-case copy, so " credit_card " and "CARD" both read "Card".
QString CustomerDetailWebController::paymentLabel(const QString& method)
{
    const QString m = method.trimmed().toUpper();
    if (m == QStringLiteral("CASH"))
        return QStringLiteral("Cash");
    if (m == QStringLiteral("CARD") || m == QStringLiteral("CREDIT_CARD"))
        return QStringLiteral("Card");
    if (m == QStringLiteral("BANK_TRANSFER"))
        return QStringLiteral("Bank Transfer");
    if (m == QStringLiteral("CREDIT"))
        return QStringLiteral("Credit");
    // An unknown method is shown as it came, trimmed but in its own case: "Wallet" stays "Wallet".
    // A blank one reads "Other".
    return m.isEmpty() ? QStringLiteral("Other") : method.trimmed();
}
