/*
 * Runs the list of customers by points and the screen of one customer's ledger. Each controller
 * gives its fw::Listing a private page() as loader, and the replies of both go through readPage,
 * which builds the rows and corrects a page past the end. Listing pages count from 0 and the API's
 * from 1, so page() adds one and readPage takes it off again. On opening, a screen whose business
 * has the loyalty program off shows a message and goes back without asking for anything.
 */
#include "app/modules/loyalty/loyalty_controllers.h"

#include "app/core/constants/routes.h"
#include "app/modules/base/listing_reply.h"
#include "data/remote/v1/customers/loyalty_api.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

namespace loyalty_screens {
namespace {

// The reply's page, or when the back end reports fewer pages than the one asked for, nothing
// and the last page it has (asked for once: the listing loads it again).
template <typename Row>
std::optional<int> pastTheEnd(const std::vector<Row>& rows, const remote::ApiPagination& paging, int askedPage)
{
    // Asked for page 3 with no rows and 2 pages reported, this gives 2. The result is always lower
    // than the page asked for, and page 1 is never corrected, so the reloads it causes can't go on
    // for ever. A reported total of 0 pages corrects nothing.
    if (rows.empty() && askedPage > 1 && paging.totalPages >= 1 && paging.totalPages < askedPage)
        return paging.totalPages;
    return std::nullopt;
}

// One page of a loyalty list as both lists read it: a cancelled request shows nothing, a failure
// its message, the rows by `Row::fromMap`, and a page past the end sends `listing` back to the
// last page the back end has.
template <typename Row>
fw::ListingPage<Row> readPage(const remote::ApiResult<remote::PaginatedList<jsonio::JsonMap>>& reply,
                              fw::CancelToken token, int askedPage, fw::Listing<Row>& listing, const QString& tag)
{
    fw::ListingPage<Row> out;
    // On this path `out` goes back as usable() left it, and the reply's data isn't touched.
    if (!listing_reply::usable(reply, token, out))
        return out;
    // A reply may come without pagination; emptyPaging then stands in for it, so the lines below
    // need no check.
    const remote::ApiPagination paging = reply.data()->pagination.value_or(remote::ApiPagination::emptyPaging());
    for (const jsonio::JsonMap& m : reply.data()->items)
        out.rows.push_back(Row::fromMap(m.get()));
    if (const auto last = pastTheEnd(out.rows, paging, askedPage)) {
        // The listing counts from 0, so last page 2 is set as 1. It has to be set before the
        // reload starts, or the same missing page would be asked for again. The reload is spawned
        // because this function is no coroutine and can't wait for it.
        listing.page.set(*last - 1);
        fw::spawn(listing.reload(), tag);
    }
    out.total = paging.total;
    return out;
}

} // namespace

// A screen that has nothing to show says why and goes back.
void leaveWith(BaseController& screen, const QString& message, const QString& tag)
{
    // This only starts the way back and returns at once, so callers must return themselves to keep
    // the rest of their opening from running.
    fw::toastError(message);
    fw::spawn(screen.handleBackClicked(), tag);
}

} // namespace loyalty_screens

// `customers` is declared before m_business and so is built first. The loader captures only `this`
// and reads m_business when a load runs, so no load may start before the constructor is done; the
// first one comes from onReady.
LoyaltyCustomersController::LoyaltyCustomersController(Business business)
    : customers(this, [this](fw::ListingQuery q, fw::CancelToken t) { return page(std::move(q), std::move(t)); },
                {.pageSize = 10, .clearOnFailure = true, .tag = QStringLiteral("loyaltyCustomers.load")}),
      m_business(std::move(business))
{}

LoyaltyCustomersController::~LoyaltyCustomersController() = default;

void LoyaltyCustomersController::onReady()
{
    BaseController::onReady();
    if (!m_business.loyaltyProgramEnabled) {
        loyalty_screens::leaveWith(
            *this, QStringLiteral("Enable the loyalty program in Manage Business before viewing customer loyalty points."),
            QStringLiteral("loyaltyCustomers.back"));
        return;
    }
    fw::spawn(customers.reload(), QStringLiteral("loyaltyCustomers.load"));
}

QCoro::Task<fw::ListingPage<LoyaltyCustomerWalletRow>> LoyaltyCustomersController::page(fw::ListingQuery query,
                                                                                        fw::CancelToken token)
{
    fw::ListingPage<LoyaltyCustomerWalletRow> out;
    if (m_business.id.trimmed().isEmpty()) {
        // The message is both shown and put in the page's error, and no request is sent. An id of
        // spaces alone counts as no business.
        out.error = QStringLiteral("Please select a business first.");
        fw::toastError(out.error);
        co_return out;
    }
    auto searching = LoyaltyApi::searchCustomerWallets(m_business.id, token, query.pageSize, query.page + 1, query.search);
    const auto reply = co_await std::move(searching);
    // Takes the same 1-based page number the request used; passing query.page instead would make
    // the past-the-end check compare the wrong page.
    co_return loyalty_screens::readPage(reply, token, query.page + 1, customers, QStringLiteral("loyaltyCustomers.load"));
}

QCoro::Task<void> LoyaltyCustomersController::openCustomerDetail(LoyaltyCustomerWalletRow row)
{
    // A row without a customer id opens nothing, since the detail screen could not ask for its
    // customer.
    if (row.customerId.isEmpty())
        co_return;
    fw::Navigator* navigator = fw::Navigator::root();
    if (!navigator)
        co_return;
    // The detail route reads "customerId" from these arguments by name, so the key must match the
    // one in loyaltyFeature.
    fw::ArgMap args{{QStringLiteral("customerId"), row.customerId},
                    {QStringLiteral("name"), row.name},
                    {QStringLiteral("email"), row.email},
                    {QStringLiteral("phoneNo"), row.phoneNo}};
    auto opening = navigator->toNamed(Routes::CUSTOMER_LOYALTY_DETAIL_WEB, std::any(std::move(args)));
    // This waits for as long as the detail is open, and the list's screen may go in that time;
    // hence the life token, as the reload below uses a member.
    co_await fw::guarded(lifeToken(), std::move(opening));
    fw::spawn(customers.reload(), QStringLiteral("loyaltyCustomers.load"));
}

void LoyaltyCustomersController::onSearchChanged(const QString& text)
{
    // The text is captured by copy because the step runs after this call has returned, when the
    // caller's string may be gone. The life token is checked before `customers` is touched.
    m_searchDebounce.run([life = lifeToken(), this, text] {
        if (life.alive())
            customers.setSearch(text);
    });
}

// As in the customers' controller, the listing is built before the members its loader reads, so
// loading has to wait for onReady.
LoyaltyCustomerDetailController::LoyaltyCustomerDetailController(Business business, QString customerId)
    : transactions(this, [this](fw::ListingQuery q, fw::CancelToken t) { return page(std::move(q), std::move(t)); },
                   {.pageSize = 20, .clearOnFailure = true, .tag = QStringLiteral("loyaltyDetail.transactions")}),
      m_business(std::move(business)),
      m_customerId(std::move(customerId))
{}

LoyaltyCustomerDetailController::~LoyaltyCustomerDetailController() = default;

void LoyaltyCustomerDetailController::onReady()
{
    BaseController::onReady();
    if (!m_business.loyaltyProgramEnabled) {
        loyalty_screens::leaveWith(
            *this, QStringLiteral("Enable the loyalty program in Manage Business before viewing customer loyalty."),
            QStringLiteral("loyaltyDetail.back"));
        return;
    }
    // Reached when the route was opened without a customer id; both requests need one, so neither
    // is sent.
    if (m_customerId.isEmpty()) {
        loyalty_screens::leaveWith(*this, QStringLiteral("Customer not found."), QStringLiteral("loyaltyDetail.back"));
        return;
    }
    fw::spawn(refreshAll(), QStringLiteral("loyaltyDetail.load"));
}

QCoro::Task<void> LoyaltyCustomerDetailController::refreshAll()
{
    // QCoro tasks start when called, so both requests are under way before the first wait and run
    // side by side. No member is touched after a wait here, so this method needs no life check of
    // its own.
    auto reading = fetchDetail();
    auto listing = transactions.reload();
    co_await std::move(reading);
    co_await std::move(listing);
}

void LoyaltyCustomerDetailController::onTxSearchChanged(const QString& text)
{
    m_searchDebounce.run([life = lifeToken(), this, text] {
        if (life.alive())
            transactions.setSearch(text);
    });
}

QCoro::Task<void> LoyaltyCustomerDetailController::fetchDetail()
{
    // Taken before the wait: afterwards the controller may be gone, and even asking it for a token
    // would be too late.
    auto life = lifeToken();
    detailLoading.set(true);
    auto reading = LoyaltyApi::getCustomerDetail(m_business.id, m_customerId);
    const auto reply = co_await std::move(reading);
    if (!life.alive())
        co_return;
    // Comes after the life check, as the flag is a member, and before the failure check, so that a
    // failed read ends the loading state too.
    detailLoading.set(false);
    if (reply.isFailure()) {
        // A failure leaves `detail` as it was, so a refresh that fails keeps the figures already
        // shown.
        fw::toastError(reply.error()->userMessage());
        co_return;
    }
    detail.set(LoyaltyCustomerDetail::fromMap(reply.data()->get()));
}

QCoro::Task<fw::ListingPage<LoyaltyLedgerEntry>> LoyaltyCustomerDetailController::page(fw::ListingQuery query,
                                                                                       fw::CancelToken token)
{
    auto listing =
        LoyaltyApi::listCustomerTransactions(m_business.id, m_customerId, query.pageSize, query.page + 1, query.search, token);
    const auto reply = co_await std::move(listing);
    co_return loyalty_screens::readPage(reply, token, query.page + 1, transactions, QStringLiteral("loyaltyDetail.transactions"));
}
