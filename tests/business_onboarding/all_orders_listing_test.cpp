// The platform administrator's list of every business's orders against the fake back end: which
// tab an order lists under, the business filter, the search and the pages; the selection; and the
// deletion, restore and removal of a backup, each behind its own password, with what the panel
// shows afterwards.
#include "app/core/navigation/nav_handling_utils.h"
#include "app/modules/approval_process/orders/all_orders_listing/controllers/all_orders_listing_controller.h"
#include "app/modules/approval_process/orders/order_deletion/controllers/order_deletion_dialogs.h"
#include "app/modules/base/controller_dialogs.h"
#include "business_onboarding/signed_in_fixture.h"

#include <boost/json.hpp>

#include <algorithm>

namespace all_orders_listing_test {

using testsupport::ScriptedReply;
using Controller = AllOrdersListingController;

// Stands in for the person at the controller's dialogs: a confirmation is declined and a success
// dialog is accepted at once, so no step waits. Only the success message is kept, and a test
// compares it with the whole list to prove that exactly one dialog, or none, was shown.
struct AnsweringDialogs final : ControllerDialogs {
    QStringList told;
    QCoro::Task<bool> confirm(QString, QString, QString) override { co_return false; }
    QCoro::Task<bool> success(QString, QString message, QString) override
    {
        told << message;
        co_return true;
    }
};

// Answers the password dialog for the person (nothing: cancelled) and records each deletion run.
struct AnsweringDeletion final : OrderDeletionDialogs {
    // Read at the moment of each call, so a test can change the answer between two steps of one
    // controller; reset() makes the next prompt a cancelled one.
    std::optional<QString> password = QStringLiteral("Secret1");
    // Filled before the answer is given, so a cancelled prompt is recorded too.
    QStringList asked; // "title|message|setting"
    QStringList runs;  // "order ids|business ids|label|password"
    QCoro::Task<std::optional<QString>> askPassword(QString title, QString message, QString setting) override
    {
        asked << title + QLatin1Char('|') + message + QLatin1Char('|') + setting;
        co_return password;
    }
    // Records the run and deletes nothing. A test that expects the order to be gone after the
    // reload has to script a new listing reply itself. The two id lists are joined in the order
    // received, which shows whether each order still stands opposite its own business.
    QCoro::Task<void> deleteWithProgress(QStringList orderIds, QStringList businessIds, QString title, QString pass) override
    {
        runs << orderIds.join(',') + QLatin1Char('|') + businessIds.join(',') + QLatin1Char('|') + title + QLatin1Char('|') + pass;
        co_return;
    }
};

// Hands the order back as it was, counting the calls.
struct CompleteLoader final : OrderDetailLoader {
    // The order comes back unchanged and the flag is ignored, so this count is the only trace of
    // the controller having asked for the full order before showing it.
    int calls = 0;
    QCoro::Task<Order> ensureFullAny(Order order, bool) override
    {
        ++calls;
        co_return order;
    }
};

// biz-2 has no address, and biz-gone, which one order below names, is deliberately absent from the
// list, so a business without a name can be checked.
const char* const kBusinesses = R"({"data":[
  {"id":"biz-1","name":"Harbour Grill","status":"01","approvalStatus":"01","addressInfo":{"address":"1 Quay"}},
  {"id":"biz-2","name":"Corner Cafe","status":"01","approvalStatus":"01"}
 ],"meta":{"pagination":{"page":1,"totalPages":1}}})";

// One online order in the board's form.
std::string online(const std::string& id, int serial, const std::string& state, const std::string& business, const std::string& customer,
                   int amount, const std::string& at)
{
    // The texts are pasted in without JSON escaping, so an argument must not contain a quote or a
    // backslash. The serial and the amount are written bare, as numbers.
    return R"({"id":")" + id + R"(","serialNo":)" + std::to_string(serial) + R"(,"currentState":")" + state +
           R"(","senderInfo":{"id":")" + business + R"("},"receiverInfo":{"id":"c","name":")" + customer +
           R"("},"settlementAmount":)" + std::to_string(amount) + R"(,"orderType":"ONLINE","createdDate":")" + at + R"("})";
}

// Orders of both channels: the till's sale is the newest.
std::string platformOrders()
{
    // The times fall by an hour per order, which fixes the expected sequence. on-3 combines the
    // edge cases: no usable number (-1), an amount of 0 and a business that is not in the list.
    const std::string orders = "[" + online("on-1", 42, "ACCEPTED", "biz-1", "Ayesha Khan", 1500, "2026-06-01T09:00:00.000Z") + "," +
                               online("on-2", 7, "REJECTED_BY_PREPARING", "biz-2", "Bilal", 800, "2026-06-01T08:00:00.000Z") + "," +
                               online("on-3", -1, "POS_ACCEPTED", "biz-gone", "Chen", 0, "2026-06-01T07:00:00.000Z") + "," +
                               online("on-4", 9, "REJECTED_BY_ADMIN", "biz-1", "Dana", 300, "2026-06-01T06:00:00.000Z") + "]";
    // A till order has another shape: the business id stands at the top level, the number is
    // orderNo and the state is workflowState. It is placed at 10:00, one hour after on-1, so it
    // must come first although its array comes second.
    const std::string pos = R"([{"id":"pos-1","businessId":"biz-1","orderNo":4242,"status":"confirmed","workflowState":"DELIVERED",
      "totals":{"total":3480,"paid":3500,"change":20},"customer":{"name":"Walk-in"},"lines":[],"placedAt":"2026-06-01T10:00:00.000Z",
      "createdAt":"2026-06-01T10:00:00.000Z"}])";
    return R"({"data":{"Orders":)" + orders + R"(,"PosOrders":)" + pos + "}}";
}

// Two of the four entries can be listed. on-7 gives its id as orderId, pos-9 gives it only as
// originalId. The third has an id only inside its data, which does not count, and the last has an
// id but no data.
const char* const kBackups = R"({"data":[
  {"_docId":"orders-on-7","collection":"orders","orderId":"on-7","originalId":"on-7","businessId":"biz-2","channel":"online",
   "backupDate":"2026-06-01T09:00:00.000Z",
   "data":{"id":"on-7","serialNo":70,"currentState":"DELIVERED","senderInfo":{"id":"biz-2"},"receiverInfo":{"name":"Esra"},"settlementAmount":1200}},
  {"_docId":"orders-x","collection":"orders","originalId":"pos-9","businessId":"biz-1","channel":"pos","backupDate":"2026-06-01T08:00:00.000Z",
   "data":{"id":"pos-9","businessId":"biz-1","orderNo":90,"workflowState":"DELIVERED","totals":{"paid":500,"change":0},"customer":{"name":"Farah"}}},
  {"_docId":"orders-empty","collection":"orders","businessId":"biz-1","channel":"pos","data":{"id":"pos-0"}},
  {"_docId":"orders-nodata","collection":"orders","orderId":"pos-5","businessId":"biz-1","channel":"pos"}
 ]})";

// Builds each controller on fakes the fixture also holds, so a test can read afterwards what the
// controller asked, deleted or loaded. GoogleTest makes a new fixture for every test, so no record
// carries over from one to the next.
class AllOrdersListing : public business_onboarding_test::SignedInFixture {
protected:
    // The base is set up first because signing in and scripting replies build on it. The replies
    // are defaults: a test scripts the same path again, before or after the first load, to change
    // what later requests get.
    void SetUp() override
    {
        SignedInFixture::SetUp();
        signInAs(QStringLiteral("sa-1"), QStringLiteral("SYSTEM_ADMIN"));
        backend.on("GET", "/api/v1/businesses", ScriptedReply::json(200, kBusinesses));
        backend.on("GET", "/api/v1/admin/orders", ScriptedReply::json(200, platformOrders()));
        backend.on("GET", "/api/v1/admin/order-backups", ScriptedReply::json(200, kBackups));
    }
    // Withholding the deletion dialogs is how a controller is told that its user may not delete. A
    // true result means the load came to an end, not that it succeeded: the test of a refused load
    // passes through here too. EXPECT is used because ASSERT cannot return from a function that
    // has a result.
    std::unique_ptr<Controller> loaded(bool mayDelete = true)
    {
        auto c = std::make_unique<Controller>(dialogs, mayDelete ? deletion : nullptr, picker(), loader);
        EXPECT_TRUE(testsupport::await(c->fetchDataFromServer()));
        return c;
    }
    Controller::BusinessPicker picker()
    {
        // A coroutine lambda reads its captures from the lambda object, so that object and the
        // fixture must both outlive the call. Because pick is read when the picker opens, a test
        // may set it after the controller is built. An id that matches no option gives nullopt,
        // the same as closing without a choice.
        return [this](std::vector<DropDown> options) -> QCoro::Task<std::optional<DropDown>> {
            offered = std::move(options);
            for (const DropDown& d : offered)
                if (d.id == pick)
                    co_return d;
            co_return std::nullopt;
        };
    }
    // Keeps the order of the rows, so one comparison checks both which orders are listed and their
    // sequence.
    static QStringList ids(const std::vector<ViewOrderRow>& rows)
    {
        QStringList out;
        for (const ViewOrderRow& r : rows)
            out << r.orderId;
        return out;
    }
    std::shared_ptr<AnsweringDialogs> dialogs = std::make_shared<AnsweringDialogs>();
    std::shared_ptr<AnsweringDeletion> deletion = std::make_shared<AnsweringDeletion>();
    std::shared_ptr<CompleteLoader> loader = std::make_shared<CompleteLoader>();
    // The id the picker will choose; set it before openBusinessSelection().
    QString pick;
    // The options of the latest opening, replaced each time the picker opens.
    std::vector<DropDown> offered;
};

// ---- tabs, business filter and search ----

struct TabRow {
    // Becomes part of the test's name, so it must be unique within the suite and hold only
    // letters, digits and underscores.
    const char* name;
    QString tab;
    QString business; // empty: all
    QStringList rows;
    // The tab's text with its count, or the bare text when the tab has no rows.
    QString label;
};

class Tabs : public AllOrdersListing, public ::testing::WithParamInterface<TabRow> {};

TEST_P(Tabs, EachOrderListsUnderAllAndItsOneStatusTabForTheChosenBusiness)
{
    const TabRow& row = GetParam();
    auto c = loaded();
    // The picker is not opened for an empty business, so those cases run with the controller's
    // initial choice, every business.
    if (!row.business.isEmpty()) {
        pick = row.business;
        ASSERT_TRUE(testsupport::await(c->openBusinessSelection()));
    }
    c->onOrderTabClicked(row.tab);
    if (row.tab == all_orders::kRestore) { // the newest read of the backup store is the one applied
        ASSERT_TRUE(testsupport::await(c->fetchDeletedOrdersFromBackup()));
    }
    EXPECT_EQ(ids(c->orderList.value()), row.rows);
    const auto& tabs = c->orderFilterTabs();
    const auto it = std::find_if(tabs.begin(), tabs.end(), [&](const RoleManagementTabData& t) { return t.key == row.tab; });
    // Stops the test here if the key is unknown, because the next check dereferences the iterator.
    ASSERT_NE(it, tabs.end());
    EXPECT_EQ(c->tabLabel(*it), row.label);
}

// Five orders list under All: four online and one from the till. The Pending, Processing, Rejected
// and Delivered cases account for four of them; on-3 is expected in none of those. With biz-1
// chosen the count follows the filter: pos-1, on-1 and on-4 give "All (3)", and its Processing tab
// is empty because on-2 belongs to biz-2.
INSTANTIATE_TEST_SUITE_P(
    Orders, Tabs,
    ::testing::Values(
        // Both channels in one list, newest first; an order of an unknown business still lists.
        TabRow{"allNewestFirst", all_orders::kAll, "", {"pos-1", "on-1", "on-2", "on-3", "on-4"}, "All (5)"},
        TabRow{"acceptedIsPending", all_orders::kPending, "", {"on-1"}, "Pending (1)"},
        TabRow{"rejectedByTheKitchenIsProcessing", all_orders::kProcessing, "", {"on-2"}, "Processing (1)"},
        TabRow{"rejectedByTheAdministrator", all_orders::kRejected, "", {"on-4"}, "Rejected (1)"},
        TabRow{"theTillsDeliveredSale", all_orders::kDelivered, "", {"pos-1"}, "Delivered (1)"},
        TabRow{"aTabWithoutRowsHasItsBareLabel", all_orders::kRefunded, "", {}, "Refunded"},
        // The backup store's orders, of both channels; entries without an id or an order are left out.
        TabRow{"deletedOrders", all_orders::kRestore, "", {"on-7", "pos-9"}, "Restore (2)"},
        TabRow{"oneBusiness", all_orders::kAll, "biz-1", {"pos-1", "on-1", "on-4"}, "All (3)"},
        TabRow{"oneBusinessProcessing", all_orders::kProcessing, "biz-1", {}, "Processing"},
        TabRow{"oneBusinessDeleted", all_orders::kRestore, "biz-2", {"on-7"}, "Restore (1)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AllOrdersListing, RowsCarryTheOrdersNumberCustomerAmountStatusAndBusiness)
{
    auto c = loaded();
    const std::vector<ViewOrderRow>& rows = c->orderList.value();
    // Must stop the test on a wrong size, since the rows are read by index below: 0 is pos-1, 1 is
    // on-1 and 3 is on-3.
    ASSERT_EQ(rows.size(), 5u);
    // The till's sale: its number, its customer, what was kept of the payment (paid less change).
    EXPECT_EQ(rows[0].serialNo, 4242);
    EXPECT_EQ(rows[0].customerName, QStringLiteral("Walk-in"));
    EXPECT_EQ(rows[0].settlementAmount, 3480);
    EXPECT_EQ(rows[0].currentState, QStringLiteral("DELIVERED"));
    EXPECT_EQ(rows[0].businessId, QStringLiteral("biz-1"));
    EXPECT_EQ(rows[0].businessName, QStringLiteral("Harbour Grill"));
    EXPECT_EQ(rows[1].settlementAmount, 1500);
    EXPECT_EQ(rows[3].businessName, QString()) << "a business not in the list has no name";
    // The filter offers "All" first, then each business with its address.
    pick = QStringLiteral("none");
    // No option has the id "none", so the picker returns nothing and the earlier choice must
    // stand.
    ASSERT_TRUE(testsupport::await(c->openBusinessSelection()));
    // "All" plus the two listed businesses; biz-gone is not offered even though an order names it.
    ASSERT_EQ(offered.size(), 3u);
    EXPECT_EQ(offered[0].id, QStringLiteral("ALL"));
    EXPECT_EQ(offered[0].description, QStringLiteral("Show all orders"));
    EXPECT_EQ(offered[1].label, QStringLiteral("Harbour Grill"));
    EXPECT_EQ(offered[1].description, QStringLiteral("1 Quay"));
    EXPECT_EQ(c->selectedBusiness.value().id, QStringLiteral("ALL")) << "closed without a choice: nothing changes";
}

TEST_F(AllOrdersListing, TheSearchLooksAtNumberCustomerAndBusinessAndNeverChangesACount)
{
    auto c = loaded();
    // Numbers are searched in their six-digit form: 42 is 000042 and 4242 is 004242. So "42" finds
    // both, while "#000042" finds on-1 alone. Words may match in different fields but all must
    // match: three orders belong to Harbour Grill, and "harbour dana" leaves only on-4.
    const struct {
        QString query;
        QStringList rows;
    } rows[] = {
        {"42", {"pos-1", "on-1"}}, // 42 and 4242
        {"#000042", {"on-1"}},
        {"000007", {"on-2"}},
        {"ayesha khan", {"on-1"}},
        {"corner", {"on-2"}},
        {"harbour dana", {"on-4"}},
        {"chen", {"on-3"}},                                         // found by customer though its business is unknown
        {"-----", {}},                                              // an order without a number adds nothing
        {"   ", {"pos-1", "on-1", "on-2", "on-3", "on-4"}},         // spaces only match every row
        {"", {"pos-1", "on-1", "on-2", "on-3", "on-4"}},
    };
    for (const auto& row : rows) {
        // The queries run one after another on the same controller, so each must search the full
        // list again and not the rows the previous query left.
        c->filterList(row.query);
        EXPECT_EQ(ids(c->orderList.value()), row.rows) << row.query.toStdString();
        // The tab's count stays 5 even for a query that leaves no rows.
        EXPECT_EQ(c->getFilteredTabCount(all_orders::kAll), 5) << row.query.toStdString();
    }
}

TEST_F(AllOrdersListing, ChangingTheTabClearsTheSearchAndTheSelectionAndKeepsTheBusiness)
{
    auto c = loaded();
    pick = QStringLiteral("biz-1");
    ASSERT_TRUE(testsupport::await(c->openBusinessSelection()));
    // Of the three orders of biz-1 this leaves on-4 alone, so the held press on row 0 below
    // selects that order.
    c->filterList(QStringLiteral("dana"));
    c->handleLongPressOnRow(0);
    ASSERT_TRUE(c->isSelectionMode.value());
    c->onOrderTabClicked(all_orders::kRejected);
    EXPECT_EQ(c->searchText.value(), QString());
    EXPECT_FALSE(c->isSelectionMode.value());
    EXPECT_TRUE(c->selectedOrderIds.value().isEmpty());
    EXPECT_EQ(c->selectedBusiness.value().id, QStringLiteral("biz-1"));
    EXPECT_EQ(ids(c->orderList.value()), QStringList{"on-4"});
    // An unknown key is ignored and the current tab stays.
    c->onOrderTabClicked(QStringLiteral("NO_SUCH_TAB"));
    EXPECT_EQ(c->selectedTab.value(), all_orders::kRejected);

    // The next load asks the back end for that business alone; a reload keeps tab and business.
    ASSERT_TRUE(testsupport::await(c->fetchDataFromServer()));
    const auto asked = backend.requestsTo("GET", "/api/v1/admin/orders");
    // The first load and this reload make two requests. Choosing the business sent none of its
    // own, so the filter worked on the orders already loaded.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].target, "/api/v1/admin/orders?limit=2000");
    EXPECT_EQ(asked[1].target, "/api/v1/admin/orders?limit=2000&senderId=biz-1");
    EXPECT_EQ(c->selectedTab.value(), all_orders::kRejected);
}

// ---- selection and pages ----

TEST_F(AllOrdersListing, ASelectionStartsWithAHeldPressAndCoversEveryPage)
{
    auto c = loaded();
    // Five orders at two a page: pos-1 and on-1, then on-2 and on-3, then on-4.
    c->setRowsPerPage(2);
    c->handleTapOnRow(0);
    EXPECT_FALSE(c->isSelectionMode.value()) << "a tap outside a selection selects nothing";
    // Pages count from 0, so this is the second page. A row index counts within the shown page:
    // page 1, row 1 is order 1 * 2 + 1 = 3 of the full list, on-3.
    c->page.set(1);
    c->handleLongPressOnRow(1); // the fourth order: on-3
    EXPECT_TRUE(c->isSelectionMode.value());
    EXPECT_EQ(c->selectedOrderIds.value(), (QSet<QString>{"on-3"}));
    c->handleLongPressOnRow(0); // held again: added, the selection kept
    EXPECT_EQ(c->selectedOrderIds.value(), (QSet<QString>{"on-2", "on-3"}));
    // Inside a selection a tap toggles, so on-2 is taken out again, whereas a held press only
    // adds.
    c->handleTapOnRow(0);
    EXPECT_EQ(c->selectedOrderIds.value(), (QSet<QString>{"on-3"}));
    // The page has rows 0 and 1. An index outside it is ignored, so neither call may reach an
    // order of another page.
    c->handleTapOnRow(5); // past the page's rows
    c->handleLongPressOnRow(-1);
    EXPECT_EQ(c->selectedOrderIds.value(), (QSet<QString>{"on-3"}));
    // Takes all five orders, not just the two on the shown page.
    c->selectAllVisible();
    EXPECT_EQ(c->selectedOrderIds.value().size(), 5);
    c->exitSelectionMode();
    EXPECT_TRUE(c->selectedOrderIds.value().isEmpty());
    // The deleted orders are not selected to be deleted again.
    c->onOrderTabClicked(all_orders::kRestore);
    ASSERT_TRUE(testsupport::await(c->fetchDeletedOrdersFromBackup()));
    // Without rows the presses below would select nothing anyway and the check would prove
    // nothing.
    ASSERT_FALSE(c->orderList.value().empty());
    c->handleLongPressOnRow(0);
    c->selectAllVisible();
    EXPECT_FALSE(c->isSelectionMode.value());
}

TEST_F(AllOrdersListing, PagesCountFromTheRowsAndAShorterListShowsItsLastPage)
{
    std::string orders = "[";
    // Order i is dated 31 - i May, so o-1 is the 30th and o-25 the 6th. Newest first therefore
    // keeps the numbering, and the padding to two digits keeps the dates valid, as in 06.
    for (int i = 1; i <= 25; ++i)
        orders += (i > 1 ? "," : "") + online("o-" + std::to_string(i), i, "DELIVERED", "biz-1", "C", 10,
                                              QStringLiteral("2026-05-%1T10:00:00.000Z").arg(31 - i, 2, 10, QLatin1Char('0')).toStdString());
    backend.on("GET", "/api/v1/admin/orders", ScriptedReply::json(200, R"({"data":{"Orders":)" + orders + R"(],"PosOrders":[]}})"));
    auto c = loaded();
    // 25 orders at the initial ten a page give pages of 10, 10 and 5, and the last one starts at
    // o-21.
    EXPECT_EQ(c->totalPages(), 3);
    c->page.set(2);
    EXPECT_EQ(ids(c->shownRows()), (QStringList{"o-21", "o-22", "o-23", "o-24", "o-25"}));
    c->handleLongPressOnRow(0);
    EXPECT_EQ(c->selectedOrderIds.value(), (QSet<QString>{"o-21"})) << "the 21st order, the one on that row";
    backend.on("GET", "/api/v1/admin/orders", ScriptedReply::json(200, R"({"data":{"Orders":[)" +
                                                                          online("o-1", 1, "DELIVERED", "biz-1", "C", 10, "2026-05-30T10:00:00.000Z") +
                                                                          R"(],"PosOrders":[]}})"));
    ASSERT_TRUE(testsupport::await(c->fetchDataFromServer()));
    // One order leaves one page, so page 2 no longer exists and the view falls back to page 0, not
    // to an empty page.
    EXPECT_EQ(c->page.value(), 0);
    EXPECT_EQ(ids(c->shownRows()), QStringList{"o-1"});
    // The page size is held between 1 and 1000, so 5000 becomes 1000 and 0 becomes 1.
    c->setRowsPerPage(5000);
    EXPECT_EQ(c->rowsPerPage.value(), 1000);
    c->setRowsPerPage(0);
    EXPECT_EQ(c->rowsPerPage.value(), 1);
}

// ---- loads ----

TEST_F(AllOrdersListing, AFailedLoadKeepsTheRowsAndSaysSoAndAFirstOneIsNeverAnEmptyList)
{
    // Scripted before the controller is built, so its very first load is the one refused.
    backend.on("GET", "/api/v1/admin/orders",
               ScriptedReply::json(403, R"({"error":{"code":"PERMISSION_DENIED","message":"Only platform administrators list every order."}})"));
    auto c = loaded();
    EXPECT_TRUE(c->orderList.value().empty());
    // The code's own text, whatever the server said.
    EXPECT_EQ(c->loadError.value(), QStringLiteral("You do not have permission to perform this action."));
    EXPECT_EQ(toastTexts(), QStringList{"You do not have permission to perform this action."});
    // The loading state has to end on the failure path as well.
    EXPECT_FALSE(c->isLoading.value());

    backend.on("GET", "/api/v1/admin/orders", ScriptedReply::json(200, platformOrders()));
    ASSERT_TRUE(testsupport::await(c->fetchDataFromServer()));
    EXPECT_EQ(c->loadError.value(), QString());
    backend.on("GET", "/api/v1/admin/orders", ScriptedReply::json(500, R"({"error":{"code":"INTERNAL","message":"disk full"}})"));
    // Drops the first failure's toast so that only the second one is compared.
    toasts.clear();
    ASSERT_TRUE(testsupport::await(c->fetchDataFromServer()));
    // A failed reload leaves the five rows of the last good load in place.
    EXPECT_EQ(c->orderList.value().size(), 5u);
    // For this code the server's own message is shown, unlike the permission error above, which
    // has a fixed text.
    EXPECT_EQ(toastTexts(), QStringList{"disk full"});
}

TEST_F(AllOrdersListing, WithoutTheBusinessListTheOrdersStillLoadUnderAllAlone)
{
    backend.on("GET", "/api/v1/businesses", ScriptedReply::json(500, R"({"success":false,"error":{"code":"SERVER","message":""}})"));
    auto c = loaded();
    EXPECT_EQ(c->orderList.value().size(), 5u);
    // Row 1 is on-1 of biz-1. Its name comes from the business list, so it is empty when that list
    // fails, while the order itself still lists.
    EXPECT_EQ(c->orderList.value()[1].businessName, QString());
    ASSERT_EQ(c->businessOptions().size(), 1u);
    EXPECT_EQ(c->businessOptions()[0].id, QStringLiteral("ALL"));
}

// ---- the detail panel ----

TEST_F(AllOrdersListing, OpeningAnOrderShowsItOnceUnderItsNumber)
{
    auto c = loaded();
    // An unknown id gives a toast and opens nothing: the serial stays 0 and the loader is not
    // called, as the total of 3 calls below confirms.
    ASSERT_TRUE(testsupport::await(c->handleViewDetailClick(QStringLiteral("nope"))));
    EXPECT_EQ(toastTexts(), QStringList{"Order not found"});
    EXPECT_EQ(c->shownOrderSerial.value(), 0);
    const struct {
        QString id;
        QString title;
    } rows[] = {{"on-1", "Order # 000042"}, {"on-3", "Order # -----"}, {"pos-1", "Order # 004242"}};
    // shownOrderSerial goes up by one with each order opened, which tells a new showing apart from
    // a mere reload of the list.
    int serial = 0;
    for (const auto& row : rows) {
        ASSERT_TRUE(testsupport::await(c->handleViewDetailClick(row.id)));
        EXPECT_EQ(c->detailPanelTitle.value(), row.title);
        EXPECT_EQ(c->selectedOrder.id, row.id);
        EXPECT_EQ(c->shownOrderSerial.value(), ++serial);
    }
    EXPECT_EQ(loader->calls, 3);
    // A reload does not show the order again.
    ASSERT_TRUE(testsupport::await(c->fetchDataFromServer()));
    EXPECT_EQ(c->shownOrderSerial.value(), serial);
}

// ---- deletion, restore and removal of a backup ----

TEST_F(AllOrdersListing, DeletingAnOrderAsksItsPasswordRunsTheProgressReloadsAndEmptiesThePanel)
{
    auto c = loaded();
    ASSERT_TRUE(testsupport::await(c->handleViewDetailClick(QStringLiteral("on-1"))));
    deletion->password.reset(); // cancelled: nothing runs
    ASSERT_TRUE(testsupport::await(c->handleDeleteClick(QStringLiteral("on-1"))));
    EXPECT_TRUE(deletion->runs.isEmpty());
    // Still only the first load: a cancelled prompt causes no reload.
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/admin/orders").size(), 1u);

    deletion->password = QStringLiteral("Secret1");
    // The back end no longer lists the order once it is deleted.
    backend.on("GET", "/api/v1/admin/orders", ScriptedReply::json(200, R"({"data":{"Orders":[],"PosOrders":[]}})"));
    ASSERT_TRUE(testsupport::await(c->handleDeleteClick(QStringLiteral("on-1"))));
    // Two identical prompts, the cancelled one and the answered one, but a single run follows.
    EXPECT_EQ(deletion->asked, (QStringList{"Delete Order|Enter password to delete this order|orderDeletePassword",
                                            "Delete Order|Enter password to delete this order|orderDeletePassword"}));
    EXPECT_EQ(deletion->runs, (QStringList{"on-1|biz-1|Order # 000042|Secret1"}));
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/admin/orders").size(), 2u);
    EXPECT_EQ(c->detailPanelTitle.value(), QString()) << "the panel never goes on showing a deleted order";
    EXPECT_TRUE(c->orderList.value().empty());
}

TEST_F(AllOrdersListing, DeletingTheSelectionSendsEachOrderWithItsBusinessInTheRowsOrder)
{
    auto c = loaded();
    ASSERT_TRUE(testsupport::await(c->handleDeleteSelectedClick()));
    EXPECT_TRUE(deletion->asked.isEmpty()) << "nothing selected, nothing asked";
    // Rows 2, 0 and 3 are held in that order, yet pos-1, on-2 and on-3 must be sent in the
    // sequence of the list. The selection is a QSet, which keeps no order of its own.
    c->handleLongPressOnRow(2);
    c->handleLongPressOnRow(0);
    c->handleLongPressOnRow(3);
    ASSERT_TRUE(testsupport::await(c->handleDeleteSelectedClick()));
    EXPECT_EQ(deletion->asked, QStringList{"Delete Selected Orders|Enter password to delete 3 order(s)|orderDeletePassword"});
    // Order and business ids pair up by position, and on-3 is sent with biz-gone although that
    // business is not in the list.
    EXPECT_EQ(deletion->runs, QStringList{"pos-1,on-2,on-3|biz-1,biz-2,biz-gone|3 order(s)|Secret1"});
    EXPECT_FALSE(c->isSelectionMode.value());
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/admin/orders").size(), 2u);
}

TEST_F(AllOrdersListing, WhoMayNotDeleteIsNeverAskedAndTheDeletedTabsStepsNeedThatTab)
{
    // This controller has no deletion dialogs at all, so the click has to end before it would use
    // them.
    auto readOnly = loaded(false);
    ASSERT_TRUE(testsupport::await(readOnly->handleDeleteClick(QStringLiteral("on-1"))));
    EXPECT_FALSE(readOnly->mayDelete());
    auto c = loaded();
    ASSERT_TRUE(c->mayDelete());
    // Outside the Restore tab, restoring and permanent removal do nothing, even for an order that
    // is listed.
    ASSERT_TRUE(testsupport::await(c->handleRestoreClick(QStringLiteral("on-1"))));
    ASSERT_TRUE(testsupport::await(c->handlePermanentlyDeleteClick(QStringLiteral("on-1"))));
    c->onOrderTabClicked(all_orders::kRestore);
    ASSERT_TRUE(testsupport::await(c->fetchDeletedOrdersFromBackup()));
    ASSERT_FALSE(c->orderList.value().empty());
    // on-7 is among the rows here, so it is the tab that stops an ordinary deletion, not a missing
    // order.
    ASSERT_TRUE(testsupport::await(c->handleDeleteClick(QStringLiteral("on-7"))));
    EXPECT_TRUE(deletion->asked.isEmpty());
    EXPECT_TRUE(deletion->runs.isEmpty());
}

// One backup step with the scripted reply to it. Each case fills either told or toast and leaves
// the other empty.
struct StepRow {
    const char* name;
    // True restores the backup, false removes it for good; this picks the path, the handler and
    // the expected prompt.
    bool restore;
    int status;
    const char* body;
    QString told;  // the success dialog's text; empty: none
    QString toast; // the error toast; empty: none
};

class BackupSteps : public AllOrdersListing, public ::testing::WithParamInterface<StepRow> {};

TEST_P(BackupSteps, ASuccessIsToldAndReloadsAndAFailureIsOnlyAnError)
{
    const StepRow& row = GetParam();
    const char* path = row.restore ? "/api/v1/admin/order-backups/on-7/restore" : "/api/v1/admin/order-backups/on-7/permanent-delete";
    backend.on("POST", path, ScriptedReply::json(row.status, row.body));
    auto c = loaded();
    c->onOrderTabClicked(all_orders::kRestore);
    ASSERT_TRUE(testsupport::await(c->fetchDeletedOrdersFromBackup()));
    ASSERT_FALSE(c->orderList.value().empty());
    // Opens the order first, so that the last check can tell an emptied panel from one that was
    // never filled.
    ASSERT_TRUE(testsupport::await(c->handleViewDetailClick(QStringLiteral("on-7"))));
    toasts.clear();
    // Counted after the set-up's own load, so the difference is what the step itself caused.
    const size_t loadsBefore = backend.requestsTo("GET", "/api/v1/admin/orders").size();
    ASSERT_TRUE(testsupport::await(row.restore ? c->handleRestoreClick(QStringLiteral("on-7"))
                                               : c->handlePermanentlyDeleteClick(QStringLiteral("on-7"))));
    EXPECT_EQ(deletion->asked, QStringList{row.restore ? "Restore Order|Enter password to restore this order|orderRestorePassword"
                                                       : "Permanently Delete|Enter password to permanently delete this order from "
                                                         "backup|orderPermanentDeletePassword"});
    const auto sent = backend.requestsTo("POST", path);
    ASSERT_EQ(sent.size(), 1u);
    // Compared as parsed JSON, so spacing does not matter, but any member besides the password
    // would fail the check.
    EXPECT_EQ(boost::json::parse(sent[0].body), boost::json::parse(R"({"password":"Secret1"})"));
    EXPECT_EQ(dialogs->told, row.told.isEmpty() ? QStringList{} : QStringList{row.told});
    EXPECT_EQ(toastTexts(), row.toast.isEmpty() ? QStringList{} : QStringList{row.toast});
    // A success reloads the list once; a failure sends no further listing request.
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/admin/orders").size(), loadsBefore + (row.told.isEmpty() ? 0u : 1u));
    // Only a backup removed for good takes the order out of the panel.
    const bool removed = !row.restore && !row.told.isEmpty();
    // After a restore, as after any failure, the panel goes on showing order 70 under its padded
    // number.
    EXPECT_EQ(c->detailPanelTitle.value(), removed ? QString() : QStringLiteral("Order # 000070"));
}

// noBackup is answered with status 200 but success false, so the body decides and not the status
// alone. Its message is shown as it is, while an error status puts "Error during restoration: " or
// "Error during permanent deletion: " in front of the server's text.
INSTANTIATE_TEST_SUITE_P(
    Steps, BackupSteps,
    ::testing::Values(
        StepRow{"restored", true, 200, R"({"data":{"success":true,"orderId":"on-7","message":"Order restored successfully","error":null}})",
                "Order has been restored successfully", ""},
        StepRow{"noBackup", true, 200, R"({"data":{"success":false,"message":"Backup data not found for this order","error":"BACKUP_NOT_FOUND"}})",
                "", "Backup data not found for this order"},
        StepRow{"restoreRefused", true, 403, R"({"error":{"code":"CONFIRMATION_PASSWORD_WRONG","message":"Incorrect password"}})", "",
                "Error during restoration: Incorrect password"},
        StepRow{"removed", false, 200,
                R"({"data":{"success":true,"orderId":"on-7","deletedCount":1,"message":"Backup entries deleted successfully","error":null}})",
                "Order has been permanently deleted from backup", ""},
        StepRow{"removalFailed", false, 500, R"({"error":{"code":"INTERNAL","message":"disk full"}})", "",
                "Error during permanent deletion: disk full"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace all_orders_listing_test
