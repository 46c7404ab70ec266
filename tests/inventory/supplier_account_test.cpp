// A supplier's account against the fake back end: a purchase day opened from the history (what is
// asked for, what is shown, what a failure does) and the day's lines paged in the dialog.
#include "inventory/inventory_fixture.h"

#include "app/modules/base/controller_dialogs.h"
#include "app/modules/vendors/shared/controllers/vendor_detail_web_controller.h"
#include "app/modules/vendors/shared/controllers/vendor_purchase_history.h"
#include "framework/clock.h"
#include "support/async.h"
#include "support/virtual_clock.h"

#include <gtest/gtest.h>

using testsupport::await;
using testsupport::ScriptedReply;

namespace {

// The ids run from "1" to n in order, so a test can tell which slice of the list it got from the
// ids alone. With n at 0 the loop never runs and the list is empty.
std::vector<VendorPurchaseLine> accountLines(int n)
{
    std::vector<VendorPurchaseLine> lines;
    for (int i = 1; i <= n; ++i) {
        VendorPurchaseLine l;
        l.id = QString::number(i);
        lines.push_back(l);
    }
    return lines;
}

// Reduces lines to their ids in the order given, so one comparison checks which lines were kept,
// how many, and their order.
QStringList accountLineIds(const std::vector<VendorPurchaseLine>& lines)
{
    QStringList ids;
    for (const auto& l : lines)
        ids << l.id;
    return ids;
}

// Stands in for the user at the confirm dialog. A test sets the answer before the call and reads
// the counter afterwards to prove the question was put. Success messages are acknowledged at once
// and not counted.
struct AccountDialogs : ControllerDialogs {
    bool yes = true;
    int asked = 0;
    QCoro::Task<bool> confirm(QString, QString, QString) override
    {
        ++asked;
        co_return yes;
    }
    QCoro::Task<bool> success(QString, QString, QString) override { co_return true; }
};

// A page of purchase days for the year read: `keys` in the order given, hasNext as said.
std::string accountDayPage(const std::vector<std::string>& keys, int page, bool hasNext)
{
    // The keys go into the JSON unescaped, so they must be plain text such as 2025-08-28. Every
    // day gets the same purchaseDate, so the newest-first order the year test expects from these
    // pages has to come from dateKey.
    std::string list = "[";
    for (size_t i = 0; i < keys.size(); ++i)
        list += std::string(i ? "," : "") + R"({"dateKey":")" + keys[i]
            + R"(","purchaseDate":"2026-05-01T08:00:00Z","itemCount":2,"totalQuantity":5,"totalAmountMinor":700,"productPreview":["Flour"]})";
    list += "]";
    // As the back end pages: the count of pages known, one more while there is a next one.
    const int pages = hasNext ? page + 1 : page;
    // The total is made to agree with the page count, not with the number of keys: page 1 with a
    // next page states 2 pages and 200 days, page 3 as the last states 3 pages and 300.
    return R"({"success":true,"data":)" + list + R"(,"meta":{"pagination":{"page":)" + std::to_string(page)
        + R"(,"limit":100,"total":)" + std::to_string(pages * 100) + R"(,"totalPages":)" + std::to_string(pages)
        + R"(,"hasNext":)" + (hasNext ? "true" : "false") + "}}}";
}

class SupplierAccount : public invtest::InventoryFixture {
protected:
    // Builds the account without the phone argument and with callbacks in place of real dialogs.
    // The controller keeps the raw pointer to the caller's vector, so that vector must outlive it.
    // The space in the supplier id is deliberate: it makes the requests show whether the id is
    // encoded into the path.
    std::shared_ptr<VendorDetailWebController> account(std::vector<std::shared_ptr<VendorPurchaseDetailController>>* shown)
    {
        return std::make_shared<VendorDetailWebController>(
            business, QStringLiteral("ven 1"),
            [](std::shared_ptr<VendorPaymentFormController>) -> QCoro::Task<std::optional<VendorPaymentRecord>> {
                // An empty result stands for a payment form that recorded nothing.
                co_return std::nullopt;
            },
            [shown](std::shared_ptr<VendorPurchaseDetailController> day) -> QCoro::Task<void> {
                // The day's controller is kept, not just counted, so a test can look into what the
                // dialog would have shown.
                shown->push_back(std::move(day));
                co_return;
            });
    }
};

// The page of lines the dialog shows, and the page count its pager gets.
TEST_F(SupplierAccount, TheDayIsPagedOnTheClient)
{
    // Pages count from 0. With 23 lines at 10 a page, page 2 starts at the 21st line and holds the
    // last three, while page 3 would start at 30 and is empty. With exactly 20 lines, page 2
    // starts right at the end and must be empty too.
    const struct {
        int lines, page, rows;
        QStringList ids;
    } rows[] = {
        {23, 0, 10, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
        {23, 2, 10, {"21", "22", "23"}},
        {23, 3, 10, {}}, // past the end
        {20, 2, 10, {}},
        {0, 0, 10, {}},
        {5, 0, 0, {}}, // a nonsense page size shows nothing rather than everything
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.lines << " lines, page " << r.page << " of " << r.rows);
        EXPECT_EQ(accountLineIds(VendorPurchaseDetailController::pagedLines(accountLines(r.lines), r.page, r.rows)), r.ids);
    }

    VendorPurchaseEventDetail d;
    d.lines = accountLines(23);
    VendorPurchaseDetailController day(d);
    // No page size has been set yet, so this also pins the starting size of ten: 23 lines make two
    // full pages and one of three.
    EXPECT_EQ(day.totalPages(), 3);
    day.pageIndex.set(2);
    EXPECT_EQ(accountLineIds(day.shownLines()), (QStringList{"21", "22", "23"}));
    day.setRowsPerPage(20);
    EXPECT_EQ(day.pageIndex.value(), 0) << "a new page size starts at the first page";
    EXPECT_EQ(day.totalPages(), 2);
    EXPECT_EQ(day.shownLines().size(), 20u);

    // A day without lines has no pages at all, not one empty page. The braces matter: with
    // parentheses in their place this line would declare a function instead of an object.
    VendorPurchaseDetailController none(VendorPurchaseEventDetail{});
    EXPECT_EQ(none.totalPages(), 0);
}

// A line's cells: the name or a dash, and the amounts unscaled behind the currency.
TEST_F(SupplierAccount, ALineShowsItsAmountsAsStored)
{
    VendorPurchaseLine named;
    named.productName = QStringLiteral("Flour");
    named.quantity = 4;
    named.perUnitPrice = 250;
    // The total differs on purpose from quantity times price, which would be 1000. The expected
    // "Rs. 1250" therefore proves that the stored total is shown and not worked out again.
    named.lineTotalCostMinor = 1250;
    EXPECT_EQ(VendorPurchaseDetailController::lineCells(named),
              (QStringList{"Flour", "4", "Rs. 250", "Rs. 1250"}));
    VendorPurchaseLine blank;
    // A name made only of spaces counts as missing, so the dash replaces it just as it would an
    // empty name.
    blank.productName = QStringLiteral("  ");
    EXPECT_EQ(VendorPurchaseDetailController::lineCells(blank).first(), QStringLiteral("—"));

    // The virtual clock has to be in place before dayText is called, since the fallback date is
    // read from it. Noon UTC stays on May 29 for zones many hours either side, so the expected day
    // does not hang on a nearby midnight.
    fw::ScopedVirtualClock clock;
    clock->setNow(QDateTime(QDate(2026, 5, 29), QTime(12, 0), Qt::UTC));
    VendorPurchaseEventDetail undated;
    EXPECT_EQ(VendorPurchaseDetailController(undated).dayText(), QStringLiteral("Friday, May 29, 2026"))
        << "a reply without a date shows today";
}

// A payment's cells: the hour it was paid on the business's clock, the amount unscaled, and the
// method as the back end keeps it, a dash for whatever is missing.
TEST_F(SupplierAccount, APaymentRowShowsItsMethodCodeAndTheHourPaid)
{
    business.addressInfo.countryCode = QStringLiteral("PK"); // the business keeps UTC+5
    // paymentCells is given only the payment record, so the country that decides the hour has to
    // reach it through the session. This must be set before the rows are checked.
    session->business = business;
    // Each payment has the same amount, so the rows differ only in date, method, reference and
    // notes. An empty optional leaves the payment undated.
    const auto payment = [](std::optional<QDateTime> at, const char* method, const char* reference, const char* notes) {
        VendorPaymentRecord p;
        p.amountMinor = 600;
        p.paidDate = at;
        p.paymentMethod = QString::fromUtf8(method);
        p.referenceNumber = QString::fromUtf8(reference);
        p.notes = QString::fromUtf8(notes);
        return p;
    };
    // Five hours are added to each UTC time: 12:05 becomes 5:05 PM the same day, while 19:30 on
    // January 31 becomes 12:30 AM on February 1, so the date moves along with the hour. The padded
    // reference comes out trimmed, and text of spaces only turns into a dash.
    const struct {
        const char* what;
        VendorPaymentRecord p;
        QStringList cells;
    } rows[] = {
        {"a bank transfer in the afternoon", payment(QDateTime(QDate(2026, 5, 29), QTime(12, 5), Qt::UTC), "BANK_TRANSFER",
                                                     " TRX-77 ", "May"),
         {"5/29/2026, 5:05 PM", "Rs. 600", "BANK_TRANSFER", "TRX-77", "May"}},
        {"a code the app does not know, past midnight", payment(QDateTime(QDate(2026, 1, 31), QTime(19, 30), Qt::UTC),
                                                                "CHEQUE", "", ""),
         {"2/1/2026, 12:30 AM", "Rs. 600", "CHEQUE", "\u2014", "\u2014"}},
        {"nothing but the amount", payment(std::nullopt, "  ", "", " "),
         {"\u2014", "Rs. 600", "\u2014", "\u2014", "\u2014"}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(VendorDetailWebController::paymentCells(r.p), r.cells) << r.what;
}

// "View Details": the day is asked for with the business, the range and the encoded supplier id,
// and shown as it came; a blank key sends nothing; a refusal is told and opens nothing.
TEST_F(SupplierAccount, ViewDetailsAsksForTheDayAndShowsItOrTheFailure)
{
    std::vector<std::shared_ptr<VendorPurchaseDetailController>> shown;
    auto c = account(&shown);
    await(c->openPurchaseDetail(QStringLiteral("  ")));
    // The whole request log is checked, so this also holds that building the controller sends
    // nothing by itself.
    EXPECT_TRUE(backend.requests().empty()) << "a blank day sends nothing";
    EXPECT_TRUE(shown.empty());

    backend.on("GET", "/api/v1/vendors/ven%201/purchase-events/2026-05-29",
               ScriptedReply::json(200, invtest::envelope(R"({"dateKey":"2026-05-29","purchaseDate":"2026-05-29T08:00:00Z",
                   "lines":[{"id":"l1","productName":"Flour","quantity":4,"perUnitPrice":250,"lineTotalCostMinor":1000}],
                   "totals":{"itemCount":1,"totalQuantity":4,"totalAmountMinor":1000}})")));
    // The range is read when the day is opened, so it has to be set before the call for startDate
    // to appear in the request.
    c->range.set(VendorDetailRange::Days30);
    await(c->openPurchaseDetail(QStringLiteral("2026-05-29")));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->detail.totalAmountMinor, 1000);
    ASSERT_EQ(shown[0]->detail.lines.size(), 1u);
    EXPECT_EQ(shown[0]->detail.lines[0].productName, QStringLiteral("Flour"));
    // Requests are looked up by path without the query, and the query is then searched in the
    // recorded target.
    const auto asked = backend.requestsTo("GET", "/api/v1/vendors/ven%201/purchase-events/2026-05-29");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].target.find("businessId=b1"), std::string::npos) << asked[0].target;
    EXPECT_NE(asked[0].target.find("startDate="), std::string::npos) << "the chosen range goes with it";

    c->range.set(VendorDetailRange::AllTime);
    backend.on("GET", "/api/v1/vendors/ven%201/purchase-events/2026-05-28",
               ScriptedReply::json(404, R"({"error":{"code":"PURCHASE_EVENT_NOT_FOUND","message":"No purchases on that day."}})"));
    // Emptied first so that the last toast can only come from the refused day.
    toasts.clear();
    await(c->openPurchaseDetail(QStringLiteral("2026-05-28")));
    // The one entry is the day opened earlier; the refused one must add nothing to it.
    EXPECT_EQ(shown.size(), 1u) << "a failed day opens no dialog";
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back().kind, fw::ToastKind::Error);
    const auto allTime = backend.requestsTo("GET", "/api/v1/vendors/ven%201/purchase-events/2026-05-28");
    ASSERT_EQ(allTime.size(), 1u);
    EXPECT_EQ(allTime[0].target.find("startDate="), std::string::npos) << "all time sends no bounds";
}

// The year of days: pages read one after another until the last, a failure or page 50; the days
// newest first; a user without the right asks for nothing.
TEST_F(SupplierAccount, TheYearIsReadPageByPageAndListedNewestFirst)
{
    const char* path = "/api/v1/vendors/ven-1/purchase-events";
    // Each row scripts the replies in page order and states how many requests they should cause.
    // An empty page ends the read even when it claims a next one. The last row gives a single
    // reply and relies on the back end repeating it; its 50 equal dates show that duplicates are
    // not merged.
    const struct {
        const char* name;
        std::vector<ScriptedReply> replies;
        size_t pagesAsked;
        QStringList dates;
    } rows[] = {
        {"three pages, the last says no more",
         {ScriptedReply::json(200, accountDayPage({"2025-08-28", "2025-09-01"}, 1, true)),
          ScriptedReply::json(200, accountDayPage({"2025-07-15"}, 2, true)), ScriptedReply::json(200, accountDayPage({"2025-10-02"}, 3, false))},
         3,
         {"2025-10-02", "2025-09-01", "2025-08-28", "2025-07-15"}},
        {"an empty first page", {ScriptedReply::json(200, accountDayPage({}, 1, true))}, 1, {}},
        // A reply without a page count reads as the only page, whatever "hasNext" it states.
        {"a page without a count is the only one",
         {ScriptedReply::json(200, R"({"success":true,"data":[{"dateKey":"2025-08-28","purchaseDate":"2025-08-28T08:00:00Z","itemCount":1}],)"
                                   R"("meta":{"pagination":{"page":1,"limit":100,"hasNext":true}}})"),
          ScriptedReply::json(200, R"({"success":true,"data":[{"dateKey":"2025-07-15","purchaseDate":"2025-07-15T08:00:00Z","itemCount":1}],)"
                                   R"("meta":{"pagination":{"page":2,"limit":100,"hasNext":false}}})")},
         1,
         {"2025-08-28"}},
        {"a failure on page 3 keeps pages 1 and 2",
         {ScriptedReply::json(200, accountDayPage({"2025-08-28"}, 1, true)), ScriptedReply::json(200, accountDayPage({"2025-07-15"}, 2, true)),
          ScriptedReply::json(500, R"({"error":{"code":"BOOM","message":"down"}})")},
         3,
         {"2025-08-28", "2025-07-15"}},
        // The same reply again and again: the read stops at page 50, each page's day kept as it came.
        {"every page says there is more", {ScriptedReply::json(200, accountDayPage({"2025-01-01"}, 1, true))}, 50,
         QStringList(50, QStringLiteral("2025-01-01"))},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The request log outlives a row, so it is cleared to keep the page count exact. The
        // history object is new for each row for the same reason: no dates carry over from the row
        // before.
        backend.clearRequests();
        backend.onSequence("GET", path, r.replies);
        VendorPurchaseHistory year(business);
        toasts.clear();
        await(year.fetch(QStringLiteral("ven-1")));
        const auto asked = backend.requestsTo("GET", path);
        EXPECT_EQ(asked.size(), r.pagesAsked);
        if (!asked.empty()) {
            EXPECT_NE(asked[0].target.find("limit=100"), std::string::npos) << asked[0].target;
        }
        EXPECT_EQ(year.dates.value(), r.dates);
        // With no search text the filtered list must equal the full one.
        EXPECT_EQ(year.filteredDates.value(), r.dates);
        // Checked for each row, so the loading flag has to be dropped after a failed page as well
        // as after a full read.
        EXPECT_FALSE(year.isLoading.value());
        EXPECT_TRUE(toasts.empty()) << "a failed page is not told";
    }

    // The rows above left requests to this same path in the log, which would spoil the check that
    // the guest asks for nothing.
    backend.clearRequests();
    User guest = User::empty();
    guest.id = QStringLiteral("u2");
    guest.role = QStringLiteral("CUSTOMER");
    session->user = guest;
    Session::storeLoggedInUser(guest);
    VendorPurchaseHistory refused(business);
    // A hard stop: if this user were allowed, the checks below would no longer be about a missing
    // right.
    ASSERT_FALSE(refused.allowed());
    await(refused.fetch(QStringLiteral("ven-1")));
    EXPECT_TRUE(backend.requestsTo("GET", path).empty()) << "without the right nothing is asked";
    EXPECT_TRUE(refused.dates.value().isEmpty());
}

// The date search (the label or the key, every word), the line search, and the count wording.
TEST_F(SupplierAccount, DaysAndLinesAreSearchedByWhatTheyShow)
{
    const QStringList days{"2025-09-01", "2025-08-28", "2024-08-03"};
    // Words are matched separately and without regard to case or order. "Aug 2025" drops
    // 2024-08-03 because its year does not match, "2025-09" is found only through the key, since
    // the label spells the month, and the kept days stay in their given order.
    const struct {
        const char* query;
        QStringList kept;
    } dateRows[] = {
        {"", days}, {"28 aug", {"2025-08-28"}}, {"Aug 2025", {"2025-08-28"}}, {"aug", {"2025-08-28", "2024-08-03"}},
        {"2025-09", {"2025-09-01"}}, {"march", {}},
    };
    for (const auto& r : dateRows)
        EXPECT_EQ(VendorPurchaseHistory::filterDates(days, QString::fromLatin1(r.query)), r.kept) << r.query;
    EXPECT_EQ(VendorPurchaseHistory::dayLabel(QStringLiteral("2025-08-28")), QStringLiteral("28 Aug 2025"));

    VendorPurchaseLine flour;
    flour.id = QStringLiteral("f");
    flour.productName = QStringLiteral("Flour");
    flour.quantity = 12;
    VendorPurchaseLine oil;
    oil.id = QStringLiteral("o");
    oil.productName = QStringLiteral("Cooking Oil");
    oil.quantity = 3;
    const std::vector<VendorPurchaseLine> lines{flour, oil};
    // The quantity is searched along with the name, so "12" finds the flour. All words must match
    // the same line: "oil 12" finds nothing, because 12 belongs to the flour.
    const struct {
        const char* query;
        QStringList kept;
    } lineRows[] = {{"", {"f", "o"}}, {"flour", {"f"}}, {"COOKING oil", {"o"}}, {"12", {"f"}}, {"oil 12", {}}};
    for (const auto& r : lineRows)
        EXPECT_EQ(accountLineIds(VendorPurchaseHistory::filterLines(lines, QString::fromLatin1(r.query))), r.kept) << r.query;

    // Zero takes the singular wording, the same text as one.
    const struct {
        int64_t n;
        const char* text;
    } counts[] = {{0, "1 item purchased"}, {1, "1 item purchased"}, {2, "2 items purchased"}};
    for (const auto& c : counts)
        EXPECT_EQ(VendorPurchaseHistory::itemsText(c.n), QString::fromLatin1(c.text));

    VendorPurchaseEventDetail d;
    d.lines = lines;
    VendorPurchaseDetailController sheet(d, true);
    // The index is moved off 0 before the search text is set; otherwise the reset checked below
    // would pass without having happened.
    sheet.pageIndex.set(1);
    sheet.lineSearch.text.set(QStringLiteral("oil"));
    EXPECT_EQ(sheet.pageIndex.value(), 0) << "a new search starts at the first page";
    EXPECT_EQ(accountLineIds(sheet.shownLines()), QStringList{"o"});
    EXPECT_EQ(sheet.totalPages(), 1);
}

// The phone's Delete: asked first, refused without the right, and the account closes only after
// the back end removed the supplier.
TEST_F(SupplierAccount, DeleteOnThePhoneAsksAndClosesOnlyWhenRemoved)
{
    // Shared with the controller, so the test can change the answer between deletes and still read
    // the count. The counter and the list below are captured by reference and are declared before
    // the controller so that they outlive it.
    auto dialogs = std::make_shared<AccountDialogs>();
    int closed = 0;
    std::vector<std::shared_ptr<VendorPurchaseDetailController>> shown;
    VendorDetailPhone phone{dialogs,
                            [](std::shared_ptr<VendorFormController>) -> QCoro::Task<std::optional<VendorInfo>> {
                                co_return std::nullopt;
                            },
                            [&closed] { ++closed; }};
    // Built directly because the fixture's helper passes no phone argument; that argument is what
    // makes isPhone true.
    VendorDetailWebController c(
        business, QStringLiteral("ven-1"),
        [](std::shared_ptr<VendorPaymentFormController>) -> QCoro::Task<std::optional<VendorPaymentRecord>> { co_return std::nullopt; },
        [&shown](std::shared_ptr<VendorPurchaseDetailController> day) -> QCoro::Task<void> {
            shown.push_back(std::move(day));
            co_return;
        },
        phone);
    ASSERT_TRUE(c.isPhone());

    dialogs->yes = false;
    await(c.deleteVendor());
    EXPECT_EQ(dialogs->asked, 1);
    // The question was asked once and declined, so the delete must stop before any request is
    // made.
    EXPECT_TRUE(backend.requestsTo("DELETE", "/api/v1/vendors/ven-1").empty()) << "Cancel sends nothing";

    dialogs->yes = true;
    backend.on("DELETE", "/api/v1/vendors/ven-1",
               ScriptedReply::json(409, R"({"error":{"code":"VENDOR_IN_USE","message":"The supplier has open demands."}})"));
    toasts.clear();
    await(c.deleteVendor());
    EXPECT_EQ(closed, 0) << "a refused delete keeps the account open";
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back().kind, fw::ToastKind::Error);

    // Replaces the 409 for the same path. The answer is still yes from before, so this delete is
    // confirmed and goes through.
    backend.on("DELETE", "/api/v1/vendors/ven-1", ScriptedReply::json(200, invtest::envelope(R"({"deleted":true})")));
    await(c.deleteVendor());
    // Exactly one close over three attempts: none for the cancelled delete, none for the refused
    // one, one for the last.
    EXPECT_EQ(closed, 1);

    // A day opened from the year: one the year does not hold opens nothing; a failed one is told.
    await(c.openPurchaseDetail(QStringLiteral("2025-08-28")));
    EXPECT_TRUE(shown.empty());
    // The phone account has not read its year yet, so the day is unknown and is not even asked
    // for. The account without the phone argument, in the earlier test, opens a day with no year
    // read.
    EXPECT_TRUE(backend.requestsTo("GET", "/api/v1/vendors/ven-1/purchase-events/2025-08-28").empty());
    // Only the list of days is scripted, not the day itself. After the fetch the year holds
    // 2025-08-28, so opening it gets past the lookup and then fails on the day's own request.
    backend.onSequence("GET", "/api/v1/vendors/ven-1/purchase-events",
                       {ScriptedReply::json(200, accountDayPage({"2025-08-28"}, 1, false))});
    await(c.yearHistory()->fetch(QStringLiteral("ven-1")));
    toasts.clear();
    await(c.openPurchaseDetail(QStringLiteral("2025-08-28")));
    EXPECT_TRUE(shown.empty());
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back().message, QStringLiteral("Could not load purchase details."));
}

} // namespace
