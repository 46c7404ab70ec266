/*
 * Drives one supplier's page: the figures for a chosen date range, a paged history of purchases or
 * payments, recording a payment and opening one purchase day. A range change or a saved payment
 * leads back to the server reads, so figures and rows are fetched again rather than adjusted in
 * place. With a phone setup the purchases come from a year of events read once and then searched
 * and paged locally; without one each page is requested. The payment form keeps its stored record
 * as a member, and the page refreshes only after that record comes back through the dialog.
 */
#include "app/base/number_format.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/base/listing_reply.h"
#include "app/modules/vendors/shared/controllers/vendor_detail_web_controller.h"
#include "app/core/utils/business_date_time.h"

#include "app/base/typed_value.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/modules/vendors/shared/controllers/vendor_desk_common.h"
#include "data/remote/v1/suppliers/supplier_api.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/ui_text.h"

#include <QtCore/QLocale>

#include <algorithm>
#include <limits>

namespace {

// Both kinds of history row use this, so a missing or invalid date becomes a dash in either tab.
QString vendorDayText(const QDateTime& at)
{
    return at.isValid() ? BusinessDateTime::formatQt(at, QStringLiteral("M/d/yyyy")) : QStringLiteral("—");
}

QString vendorMethodLabel(const QString& code)
{
    // These are the same three codes the payment form offers as choices; keep the two lists in
    // step when a method is added.
    return fw::codeName(code, {{"CASH", "Cash"}, {"CREDIT_CARD", "Credit Card"}, {"BANK_TRANSFER", "Bank Transfer"}});
}

} // namespace

// ---- the payment form -------------------------------------------------------------------------

RegisteredFormFields VendorPaymentFormController::freshInputs()
{
    // Every opening starts empty: whatever an earlier one left is removed and disposed.
    removeDialogFormFields(kDialog);
    // Plain names, not a scope: a form that goes leaves the entries to a newer one (release()).
    return RegisteredFormFields();
}

// freshInputs() has to run before the three fields are registered, because it removes the entries
// held under the dialog's names and would otherwise take the new ones with it.
VendorPaymentFormController::VendorPaymentFormController(Business business, QString vendorId)
    : m_inputs(freshInputs()),
      amount(m_inputs.field(kDialog + QStringLiteral("amount"), RegisteredFormFields::Rules::kept)),
      reference(m_inputs.field(kDialog + QStringLiteral("reference"), RegisteredFormFields::Rules::kept)),
      notes(m_inputs.field(kDialog + QStringLiteral("notes"), RegisteredFormFields::Rules::kept)),
      m_business(std::move(business)),
      m_vendorId(std::move(vendorId))
{
    // Typed as it stands: a payment is whole rupees, so "12.50" is refused, never kept as 1250.
    amount.setRequired(true, QStringLiteral("Enter a valid payment amount."));
    // An empty string means the text is accepted. The check goes through amountOf(), which post()
    // also uses, so the form and the request agree on what counts as an amount.
    amount.addValidator(
        [](const QString& t) { return amountOf(t) ? QString() : QStringLiteral("Enter a valid payment amount."); },
        fw::FormField::RuleKind::Reading);
    method.setChoices({{QStringLiteral("CASH"), QStringLiteral("Cash")},
                       {QStringLiteral("CREDIT_CARD"), QStringLiteral("Credit Card")},
                       {QStringLiteral("BANK_TRANSFER"), QStringLiteral("Bank Transfer")}},
                      QStringLiteral("Select a payment method."));
    // Cash is chosen from the start, so the required rule below is already met unless the choice
    // is cleared.
    method.text.set(QStringLiteral("CASH"));
    method.setRequired(true, QStringLiteral("Select a payment method."));
    notes.addFormatter(fw::formatters::maxLength(1000));
    reference.addFormatter(fw::formatters::maxLength(120));
    for (fw::FormField* f : {&amount, &method, &reference, &notes})
        form.add(*f);
    // submit() reaches post() only through the form's save, so the field rules above stand in
    // front of the request.
    form.setOnSave([this] { return post(); });
}

void VendorPaymentFormController::release()
{
    // Both addPayment() and onClose() can call this for the same form. The amount field stands for
    // all three: when its name is no longer this form's, a newer form holds the entries and they
    // are left alone.
    if (m_inputs.isRegistered(kDialog + QStringLiteral("amount")))
        removeDialogFormFields(kDialog);
}

// None means the text is no usable payment: unreadable text and zero are both turned down, and the
// callers supply the message.
std::optional<int64_t> VendorPaymentFormController::amountOf(const QString& typed)
{
    typed::AmountRule rule;
    rule.allowZero = false;
    return typed::readAmount(typed, rule).value;
}

QCoro::Task<std::optional<VendorPaymentRecord>> VendorPaymentFormController::submit()
{
    // The save works on references to form and m_saved, and m_saved is read only after post() has
    // filled it. This controller must therefore stay alive until the returned task ends.
    return vendor_desk::savedRecord(form, m_saved);
}

QCoro::Task<fw::SaveResult> VendorPaymentFormController::post()
{
    // The text is read again here because the request needs the number itself, not just the
    // validator's verdict.
    const std::optional<int64_t> value = amountOf(amount.text.value());
    if (!value) {
        const QString message = QStringLiteral("Enter a valid payment amount.");
        fw::toastError(message);
        // A refusal points at the amount field, while a failed request below carries only its
        // message, as no single field caused it.
        co_return fw::SaveResult::refused(message, &amount);
    }
    auto request = VendorApi::createPayment(m_business.id, m_vendorId, *value, method.text.value(), reference.text.value(),
                                            notes.text.value());
    auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    if (reply.isFailure()) {
        const QString message = reply.error()->userMessage();
        fw::toastError(message);
        co_return fw::SaveResult::failed(message);
    }
    // A success without a body still stores a default record, so submit() returns a record rather
    // than none and the page refreshes as after any other saved payment.
    m_saved = reply.data() ? *reply.data() : VendorPaymentRecord{};
    fw::toastSuccess(QStringLiteral("Payment recorded successfully."));
    co_return fw::SaveResult::saved();
}

// ---- one purchase day ------------------------------------------------------------------------

VendorPurchaseDetailController::VendorPurchaseDetailController(VendorPurchaseEventDetail d, bool canSearch)
    : detail(std::move(d)),
      searchable(canSearch)
{
    // A new search starts at the first page of what it leaves.
    m_bindings += lineSearch.text.subscribe([this](const QString&) { pageIndex.set(0); });
}

// The filter runs anew on each call, over the full list. shownLines() and totalPages() both build
// on it, so the rows and the page count follow the same search text.
std::vector<VendorPurchaseLine> VendorPurchaseDetailController::matchingLines() const
{
    return VendorPurchaseHistory::filterLines(detail.lines, lineSearch.text.value());
}

std::vector<VendorPurchaseLine> VendorPurchaseDetailController::pagedLines(const std::vector<VendorPurchaseLine>& lines, int page,
                                                                           int rows)
{
    // A negative page or a row count below 1 gives an empty page instead of an iterator outside
    // the list.
    if (lines.empty() || page < 0 || rows < 1)
        return {};
    // The product is taken in 64 bits, so a large page index cannot overflow int. With 45 lines
    // and 20 rows, page 2 starts at 40 and the end is cut from 60 to 45, giving five lines; page 3
    // starts at 60 and is empty.
    const qint64 start = qint64(page) * rows;
    if (start >= qint64(lines.size()))
        return {};
    const qint64 end = std::min<qint64>(start + rows, qint64(lines.size()));
    return {lines.begin() + start, lines.begin() + end};
}

std::vector<VendorPurchaseLine> VendorPurchaseDetailController::shownLines() const
{
    return pagedLines(matchingLines(), pageIndex.value(), rowsPerPage.value());
}

int VendorPurchaseDetailController::totalPages() const
{
    const qint64 n = qint64(matchingLines().size());
    const int rows = std::max(rowsPerPage.value(), 1);
    // Rounds up without floating point: 45 lines at 20 rows give (45 + 19) / 20 = 3 pages. No
    // matching lines give 0 pages, not 1.
    return n == 0 ? 0 : int((n + rows - 1) / rows);
}

void VendorPurchaseDetailController::setRowsPerPage(int rows)
{
    // The count is kept at 1 or more. The page index goes back to 0 because it means another place
    // under a new size: page 2 of 45 lines starts at 40 with 20 rows, but at 100 with 50 rows,
    // which would show nothing.
    rowsPerPage.set(std::max(rows, 1));
    pageIndex.set(0);
}

QString VendorPurchaseDetailController::dayText() const
{
    // A day without a purchase date is headed with the clock's current day.
    const QDateTime at = detail.purchaseDate.value_or(fw::Clock::instance().now());
    return BusinessDateTime::formatQt(at, QStringLiteral("dddd, MMM d, yyyy"));
}

QStringList VendorPurchaseDetailController::lineCells(const VendorPurchaseLine& line)
{
    // The order is fixed: product, quantity, price per unit, line total. Only a blank name is
    // replaced by a dash; a zero quantity or price is shown as a number.
    return {line.productName.trimmed().isEmpty() ? QStringLiteral("—") : line.productName, QString::number(line.quantity),
            VendorDetailWebController::amountText(line.perUnitPrice),
            VendorDetailWebController::amountText(line.lineTotalCostMinor)};
}

// ---- the detail -------------------------------------------------------------------------------

VendorDetailWebController::VendorDetailWebController(Business business, QString vendorId, VendorPaymentOpener openPayment,
                                                     VendorPurchaseDetailOpener openPurchase,
                                                     std::optional<VendorDetailPhone> phone)
    : history(this, [this](fw::ListingQuery q, fw::CancelToken t) { return fetch(std::move(q), std::move(t)); },
              {.pageSize = 20, .tab = PURCHASES, .clearOnFailure = true, .tag = QStringLiteral("vendorDetail.history")}),
      m_business(std::move(business)),
      m_vendorId(std::move(vendorId)),
      m_openPayment(std::move(openPayment)),
      m_openPurchase(std::move(openPurchase)),
      m_phone(std::move(phone))
{
    // m_year exists only for the phone, and its presence is what makes fetch() and
    // openPurchaseDetail() work from the year read instead of a request per page or day.
    if (m_phone)
        m_year = std::make_unique<VendorPurchaseHistory>(m_business);
}

void VendorDetailWebController::onClose()
{
    // addPayment() releases the form only after its wait on the dialog, so a page closed during
    // that wait does it here. The pointer is weak: once the form is gone there is nothing to
    // release.
    if (const auto form = m_paymentForm.lock())
        form->release();
    fw::Controller::onClose();
}

void VendorDetailWebController::onReady()
{
    // Without an id neither the figures nor the history is requested. The loading flag is cleared
    // here because fetchDetail(), which otherwise clears it, does not run.
    if (m_vendorId.isEmpty()) {
        isDetailLoading.set(false);
        fw::toastError(QStringLiteral("Supplier not found."));
        return;
    }
    fw::spawn(refreshAll(), QStringLiteral("vendorDetail.refresh"));
}

QStringList VendorDetailWebController::paymentCells(const VendorPaymentRecord& p)
{
    const auto orDash = [](const QString& text) {
        const QString t = text.trimmed();
        return t.isEmpty() ? QStringLiteral("\u2014") : t;
    };
    // The table lists the payment as the back end keeps it: the method's own code, the hour paid.
    const QString when = p.paidDate && p.paidDate->isValid()
                             ? BusinessDateTime::formatQt(*p.paidDate, QStringLiteral("M/d/yyyy, h:mm AP"))
                             : QStringLiteral("\u2014");
    // The method stays as its code in these cells, while the row built in fetch() shows its label.
    return {when, amountText(p.amountMinor), orDash(p.paymentMethod), orDash(p.referenceNumber), orDash(p.notes)};
}

QString VendorDetailWebController::amountText(int64_t amount)
{
    // The amount is passed on as a whole number with no division: 1250 goes in as "1250".
    return number_format::withCurrency(QString::number(amount));
}

std::optional<QDateTime> VendorDetailWebController::rangeStart() const
{
    const QDateTime now = fw::Clock::instance().now().toUTC();
    switch (range.value()) {
    // The spans are whole days in seconds: 30 × 86400 = 2592000, 90 × 86400 = 7776000 and 365 ×
    // 86400 = 31536000. Counting back in UTC keeps daylight saving changes out of the result.
    case VendorDetailRange::Days30: return now.addSecs(-2592000);
    case VendorDetailRange::Days90: return now.addSecs(-7776000);
    case VendorDetailRange::Days365: return now.addSecs(-31536000);
    case VendorDetailRange::AllTime: break;
    }
    return std::nullopt;
}

std::optional<QDateTime> VendorDetailWebController::rangeEnd() const
{
    // All time has neither a start nor an end; the other ranges end at the moment of the call.
    if (range.value() == VendorDetailRange::AllTime)
        return std::nullopt;
    return fw::Clock::instance().now().toUTC();
}

QCoro::Task<void> VendorDetailWebController::refreshAll()
{
    // This must come before history.reload(), whose fetch() looks at the flag to decide whether
    // the year is read again.
    m_yearRead = false; // a refresh reads the year again
    // Both tasks are created before the first wait, so the figures and the rows load side by side
    // instead of one after the other.
    auto figures = fetchDetail();
    auto rows = history.reload();
    co_await fw::guarded(lifeToken(), std::move(figures));
    co_await fw::guarded(lifeToken(), std::move(rows));
}

QCoro::Task<void> VendorDetailWebController::fetchDetail()
{
    isDetailLoading.set(true);
    auto request = VendorApi::getDetail(m_business.id, m_vendorId, rangeStart(), rangeEnd());
    auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    // Cleared before the reply is examined, so success and failure both end the loading state. A
    // failed or empty reply leaves the earlier figures in place.
    isDetailLoading.set(false);
    if (vendor_desk::toldFailure(reply))
        co_return;
    if (reply.data())
        detail.set(*reply.data());
}

void VendorDetailWebController::setRange(VendorDetailRange next)
{
    if (range.value() == next)
        return;
    // The range is set before the refresh because the requests read it as they are built. The page
    // returns to 0, since its number counted rows of the previous range.
    range.set(next);
    history.page.set(0);
    fw::spawn(refreshAll(), QStringLiteral("vendorDetail.refresh"));
}

QCoro::Task<void> VendorDetailWebController::addPayment()
{
    if (!vendor_desk::allowedTask(QStringLiteral("VENDORS_UPDATE"), m_business))
        co_return;
    auto form = std::make_shared<VendorPaymentFormController>(m_business, m_vendorId);
    // The page remembers the form so that onClose() can release it while the dialog is still open.
    m_paymentForm = form;
    auto opened = m_openPayment(form);
    const std::optional<VendorPaymentRecord> saved = co_await fw::guarded(lifeToken(), std::move(opened));
    // Saved or cancelled, what was typed goes with the dialog.
    form->release();
    if (!saved)
        co_return;
    // The figures and the payments both changed; the payments tab shows the new one first.
    if (history.tab.value() != PAYMENTS) {
        // Only the figures are fetched in this branch; the rows are left to the tab change. When
        // the payments tab is already showing, refreshAll() below reads both.
        history.setTab(PAYMENTS);
        auto figures = fetchDetail();
        co_await fw::guarded(lifeToken(), std::move(figures));
        co_return;
    }
    auto refresh = refreshAll();
    co_await fw::guarded(lifeToken(), std::move(refresh));
}

QCoro::Task<void> VendorDetailWebController::openPurchaseDetail(QString dateKey)
{
    if (dateKey.trimmed().isEmpty() || !m_openPurchase)
        co_return;
    if (m_year) {
        // On the phone only a day found in the year already read can be opened; another key ends
        // here without a message.
        if (!m_year->eventFor(dateKey))
            co_return;
        auto loading = m_year->fetchDetail(m_vendorId, dateKey);
        const std::optional<VendorPurchaseEventDetail> day = co_await fw::guarded(lifeToken(), std::move(loading));
        if (!day) {
            fw::toastError(QStringLiteral("Could not load purchase details."));
            co_return;
        }
        auto opened = m_openPurchase(std::make_shared<VendorPurchaseDetailController>(*day, true));
        co_await fw::guarded(lifeToken(), std::move(opened));
        co_return;
    }
    // The chosen range goes along with the day, the same bounds the purchase list is requested
    // with.
    auto request = VendorApi::getPurchaseEventDetail(m_business.id, m_vendorId, dateKey, rangeStart(), rangeEnd());
    auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    if (vendor_desk::toldFailure(reply))
        co_return;
    // A success without a body opens an empty day rather than nothing.
    auto shown = std::make_shared<VendorPurchaseDetailController>(reply.data() ? *reply.data() : VendorPurchaseEventDetail{});
    auto opened = m_openPurchase(std::move(shown));
    co_await fw::guarded(lifeToken(), std::move(opened));
}

QCoro::Task<void> VendorDetailWebController::editVendor()
{
    if (!m_phone || !m_phone->openForm)
        co_return;
    if (!vendor_desk::allowedTask(QStringLiteral("VENDORS_UPDATE"), m_business))
        co_return;
    // The form is given a copy of the supplier, so typing there does not alter the figures on this
    // page. A blank id is refused before the form opens.
    VendorInfo shown = detail.value().vendor;
    if (shown.id.trimmed().isEmpty()) {
        fw::toastError(QStringLiteral("Supplier id is missing."));
        co_return;
    }
    auto form = std::make_shared<VendorFormController>(m_business, std::move(shown));
    auto opened = m_phone->openForm(form);
    const std::optional<VendorInfo> saved = co_await fw::guarded(lifeToken(), std::move(opened));
    // A cancelled form leaves the page open; only a saved one closes it and reports a change.
    if (saved && m_phone->closeChanged)
        m_phone->closeChanged();
}

QCoro::Task<void> VendorDetailWebController::deleteVendor()
{
    if (!m_phone || !m_phone->dialogs)
        co_return;
    if (!vendor_desk::allowedTask(QStringLiteral("VENDORS_DELETE"), m_business))
        co_return;
    // The permission is checked before the question, so nobody confirms a deletion they are not
    // allowed to make.
    auto question = m_phone->dialogs->confirm(QStringLiteral("Confirmation"),
                                              QStringLiteral("Are you sure you want to delete this Supplier?"),
                                              QStringLiteral("Yes, Delete"));
    const bool yes = co_await fw::guarded(lifeToken(), std::move(question));
    // Declining ends quietly, with no request and no toast.
    if (!yes)
        co_return;
    const QString id = m_vendorId.trimmed();
    if (id.isEmpty()) {
        fw::toastError(QStringLiteral("Supplier id is missing."));
        co_return;
    }
    auto request = VendorApi::remove(id);
    auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    if (vendor_desk::toldFailure(reply))
        co_return;
    if (m_phone->closeChanged)
        m_phone->closeChanged();
}

// The phone's purchase tab: the year read once, searched by date and paged here.
fw::ListingPage<VendorHistoryRow> VendorDetailWebController::yearPage(const fw::ListingQuery& query)
{
    fw::ListingPage<VendorHistoryRow> page;
    // filterByDate() has to run first, as it settles the filteredDates read on the next line.
    m_year->filterByDate(query.search);
    const QStringList keys = m_year->filteredDates.value();
    page.total = int(keys.size());
    // Pages count from 0. With 45 dates and a size of 20, page 1 covers 20 to 39 and more follow;
    // page 2 covers 40 to 44 and is the last. A page past the end skips the loop and comes back
    // without rows.
    const qint64 from = qint64(query.page) * std::max(query.pageSize, 1);
    const qint64 to = std::min<qint64>(from + std::max(query.pageSize, 1), keys.size());
    for (qint64 i = from; i < to; ++i) {
        const auto e = m_year->eventFor(keys[i]);
        if (!e)
            continue;
        page.rows.push_back({e->dateKey, e->dateKey, VendorPurchaseHistory::dayLabel(e->dateKey),
                             e->productPreview.join(QStringLiteral(", ")), VendorPurchaseHistory::itemsText(e->itemCount),
                             amountText(e->totalAmountMinor)});
    }
    page.hasMore = to < keys.size();
    return page;
}

QCoro::Task<fw::ListingPage<VendorHistoryRow>> VendorDetailWebController::fetch(fw::ListingQuery query, fw::CancelToken token)
{
    fw::ListingPage<VendorHistoryRow> page;
    // Any tab other than payments is treated as purchases, here and at the end of the method.
    if (m_year && query.tab != PAYMENTS) {
        if (!m_year->allowed()) {
            // The refusal travels as the page's error, so the listing receives it in the same
            // field as a failed read.
            page.error = vendor_desk::refusalOf(QStringLiteral("VENDORS_VIEW_PURCHASE_HISTORY"), m_business);
            co_return page;
        }
        // Later pages and searches reuse the year until refreshAll() clears the flag. It is set
        // before the cancel check, so a read finished for an overtaken query still serves the next
        // one.
        if (!m_yearRead) {
            auto reading = m_year->fetch(m_vendorId);
            co_await fw::guarded(lifeToken(), std::move(reading));
            m_yearRead = true;
            if (token.isCancelled())
                co_return page;
        }
        co_return yearPage(query);
    }
    if (query.tab == PAYMENTS) {
        // The listing counts pages from 0 and the request from 1, hence the added one; the
        // purchase request below does the same.
        auto request = VendorApi::listPayments(m_business.id, m_vendorId, query.page + 1, query.pageSize, query.search, token);
        auto reply = co_await std::move(request);
        co_return vendor_desk::rowsPageOf<VendorHistoryRow>(
            listing_reply::pageOf<VendorPaymentRecord>(reply, token), [](const VendorPaymentRecord& p, int at) {
                // Blank parts are dropped before joining, so a payment with only a reference shows
                // no stray separator, and one with neither shows a dash.
                QStringList said;
                for (const QString& part : {p.referenceNumber.trimmed(), p.notes.trimmed()})
                    if (!part.isEmpty())
                        said << part;
                const QString day = vendorDayText(p.paidDate.value_or(QDateTime()));
                // A payment without an id takes its place on the page as its key, "0" for the
                // first row. The empty second value sits where a purchase row has its date key,
                // and openPurchaseDetail() does nothing with an empty key.
                return VendorHistoryRow{p.id.isEmpty() ? QString::number(at) : p.id,
                                        QString(),
                                        day,
                                        vendorMethodLabel(p.paymentMethod),
                                        said.isEmpty() ? QStringLiteral("—") : said.join(QStringLiteral(" · ")),
                                        amountText(p.amountMinor),
                                        paymentCells(p)};
            });
    }
    // Purchases are requested by date range and payments by search text; the search is not sent
    // here.
    auto request =
        VendorApi::listPurchaseEvents(m_business.id, m_vendorId, query.page + 1, query.pageSize, rangeStart(), rangeEnd(), token);
    auto reply = co_await std::move(request);
    co_return vendor_desk::rowsPageOf<VendorHistoryRow>(
        listing_reply::pageOf<VendorPurchaseEvent>(reply, token), [](const VendorPurchaseEvent& e, int at) {
            const QString day = vendorDayText(e.purchaseDate);
            const QString products = e.productPreview.join(QStringLiteral(", "));
            // The date key appears twice: first as the row's key, replaced by the place on the
            // page when empty, then unchanged as the key that opens the day.
            return VendorHistoryRow{e.dateKey.isEmpty() ? QString::number(at) : e.dateKey,
                                    e.dateKey,
                                    day,
                                    products,
                                    QStringLiteral("%1 items · %2 units").arg(e.itemCount).arg(e.totalQuantity),
                                    amountText(e.totalAmountMinor),
                                    {day, QString::number(e.itemCount), QString::number(e.totalQuantity),
                                     amountText(e.totalAmountMinor), products}};
        });
}
