// The support desk of new online orders against the fake back end: who may load it, how the
// businesses are ordered by their live pending counts and searched, which orders of a business
// are shown (and that a reply for one business never lands under another), the table's pages,
// the owner's phone lookup, and what the order sheet works out of an order.
#include "app/core/notifications/my_order_realtime_listeners.h"
#include "app/modules/customer_support/orders_by_business/controllers/orders_by_business_controller.h"
#include "app/modules/customer_support/orders_by_business/controllers/orders_by_business_detail.h"
#include "config/console_fixture.h"

#include <QtCore/QUrlQuery>

#include <boost/json.hpp>

namespace orders_by_business_test {

using testsupport::ScriptedReply;

// Three businesses, newest first as the back end lists them.
const char* kBusinesses = R"({"data":[
  {"id":"b-zest","name":"zest kitchen","phoneNo":"+92300111","orgaCode":"ZEST","addressInfo":{"address":"Blue Area","cityName":"Islamabad"}},
  {"id":"b-apple","name":"Apple Grill","phoneNo":"+92300222","orgaCode":"APL","addressInfo":{"address":"Mall Road","cityName":"Lahore"}},
  {"id":"","name":"No Id Cafe","phoneNo":"+92300333"},
  {"id":"b-mango","name":"Mango House","phoneNo":"+92300444","orgaCode":"","addressInfo":{"address":"Saddar","cityName":"Karachi"}}],
  "meta":{"pagination":{"page":1,"limit":100,"total":4,"totalPages":1,"hasNext":false}}})";

// A notification for an online order still pending. The text given to the constructor is made from
// business and number, so pending("b-mango", "4") gives "ntf-b-mango4" each time; the ordering
// test relies on this when it sends the same order again as accepted.
OrderRealtimeNotification pending(const QString& business, const QString& number)
{
    OrderRealtimeNotification n(QStringLiteral("ntf-") + business + number);
    n.orderNo = number;
    n.senderId = business;
    n.orderMode = QStringLiteral("ONLINE");
    n.currentStatus = QStringLiteral("PENDING");
    return n;
}

// Both callbacks answer with empty values, so the feed holds just what a test pushes in through
// applyRemoteMyOrderNotification.
std::shared_ptr<MyOrderRealtimeListeners> realtimeFeed()
{
    MyOrderRealtimeListeners::Sources sources;
    sources.context = [] { return ListenerContext{}; };
    sources.statusKeys = [] { return QStringList(); };
    return std::make_shared<MyOrderRealtimeListeners>(sources);
}

// Keeps the order of the rows, so comparing the result checks the sorting as well as which
// businesses are there.
std::vector<QString> idsOf(const std::vector<ViewBusiness>& rows)
{
    std::vector<QString> ids;
    for (const ViewBusiness& b : rows)
        ids.push_back(b.businessId);
    return ids;
}

// Gives each test a fake back end that already lists the businesses and an empty feed of its own.
// The feed is shared with the controller under test, so a notification applied to it here reaches
// that controller.
class OrdersByBusiness : public console_test::ConsoleFixture {
protected:
    void SetUp() override
    {
        ConsoleFixture::SetUp();
        backend.on("GET", "/api/v1/businesses", ScriptedReply::json(200, kBusinesses));
    }
    std::shared_ptr<MyOrderRealtimeListeners> feed = realtimeFeed();
};

TEST_F(OrdersByBusiness, OnlyRolesHoldingTheRightLoadTheDeskAndTheOthersAreRefusedWithoutARequest)
{
    // One role and whether it may load the desk; a refused role must cause no request and show the
    // permission toast.
    struct Case {
        const char* role;
        bool loads;
    };
    const Case cases[] = {{"SYSTEM_ADMIN", true}, {"SA_SUPPORT", true}, {"SA_OPERATIONS", true}, {"SA_FINANCE", false}, {"SA_CTO", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.role);
        signInAs(QString::fromUtf8(k.role));
        toasts.clear();
        // The back end keeps the requests of earlier rows, so the count before is subtracted to
        // get those of this role alone.
        const size_t before = backend.requestsTo("GET", "/api/v1/businesses").size();
        OrdersByBusinessController c(feed);
        ASSERT_TRUE(finish(c.loadBusinesses()));
        EXPECT_EQ(backend.requestsTo("GET", "/api/v1/businesses").size() - before, k.loads ? 1u : 0u);
        EXPECT_EQ(c.businesses.value().size(), k.loads ? 3u : 0u) << "a business without an id is left out";
        EXPECT_EQ(toastTexts().contains(QStringLiteral("You do not have permission for this action.")), !k.loads);
        // The feed holds nothing pending, so even a role with the right has no orders to wait for
        // and the loading flag must be down at once.
        c.handleViewOrders(QStringLiteral("b-zest"));
        EXPECT_FALSE(c.isLoadingOrders.value());
    }
}

TEST_F(OrdersByBusiness, BusinessesAreOrderedByTheirLivePendingCountThenByNameWithoutRegardToCase)
{
    OrdersByBusinessController c(feed);
    ASSERT_TRUE(finish(c.loadBusinesses()));
    EXPECT_EQ(idsOf(c.businesses.value()), (std::vector<QString>{"b-zest", "b-apple", "b-mango"})) << "the back end's order";
    // The start sorts at once: nothing pending, so by name, small letters among the capitals.
    ASSERT_TRUE(finish(c.start()));
    EXPECT_EQ(idsOf(c.businesses.value()), (std::vector<QString>{"b-apple", "b-mango", "b-zest"}));
    // The steps build on each other, since the feed is not emptied between them. After the second
    // one b-apple and b-mango have 3 each and b-zest still has its 1, so the names settle the tie
    // and b-zest comes last.
    struct Step {
        const char* what;
        std::vector<OrderRealtimeNotification> added;
        std::vector<QString> order;
    };
    const Step steps[] = {
        {"3, 1 and 0 pending",
         {pending("b-mango", "4"), pending("b-mango", "5"), pending("b-mango", "6"), pending("b-zest", "9")},
         {"b-mango", "b-zest", "b-apple"}},
        {"a tie at 3 goes by name", {pending("b-apple", "1"), pending("b-apple", "2"), pending("b-apple", "3")}, {"b-apple", "b-mango", "b-zest"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // A search is put in place before the events so that there is one to clear. "lahore"
        // matches the city of b-apple alone, and the size check proves that the filter was active.
        c.businessSearch.text.set(QStringLiteral("lahore"));
        ASSERT_EQ(c.filteredBusinesses.value().size(), 1u);
        for (const auto& n : step.added)
            feed->applyRemoteMyOrderNotification(QStringLiteral("added"), n);
        EXPECT_EQ(idsOf(c.businesses.value()), step.order);
        EXPECT_EQ(idsOf(c.filteredBusinesses.value()), step.order) << "an event clears the search and shows the whole list";
        EXPECT_TRUE(c.businessSearch.text.value().isEmpty());
    }
    // Counts are asked by business id, and an id the feed has never seen gives 0 rather than an
    // error.
    EXPECT_EQ(c.pendingCountOf(QStringLiteral("b-mango")), 3);
    EXPECT_EQ(c.pendingCountOf(QStringLiteral("b-unknown")), 0);
    // A reload shows the back end's order until the next event sorts again; an order accepted
    // leaves its business's count.
    ASSERT_TRUE(finish(c.loadBusinesses()));
    EXPECT_EQ(idsOf(c.businesses.value()), (std::vector<QString>{"b-zest", "b-apple", "b-mango"}));
    // The same order as the earlier "4", now with another status. The count of b-mango falls from
    // 3 to 2, and the event sorts the list again: b-apple 3, b-mango 2, b-zest 1.
    OrderRealtimeNotification accepted = pending("b-mango", "4");
    accepted.currentStatus = QStringLiteral("ACCEPTED");
    feed->applyRemoteMyOrderNotification(QStringLiteral("modified"), accepted);
    EXPECT_EQ(c.pendingCountOf(QStringLiteral("b-mango")), 2);
    EXPECT_EQ(idsOf(c.businesses.value()), (std::vector<QString>{"b-apple", "b-mango", "b-zest"}));
}

TEST_F(OrdersByBusiness, ABusinessSearchFindsEveryWordInAnyFieldAnyOrderAndAnyCase)
{
    OrdersByBusinessController c(feed);
    ASSERT_TRUE(finish(c.loadBusinesses()));
    struct Case {
        const char* typed;
        std::vector<QString> found;
    };
    // Each typed word has to be found in the same business. "grill karachi" finds nothing because
    // "grill" belongs to b-apple and "karachi" to b-mango. "kitchenblue" is the end of a name
    // followed by the start of an address, so the fields are searched as one text with no gap
    // between them.
    const Case cases[] = {
        {"", {"b-zest", "b-apple", "b-mango"}},
        {"mall LAHORE", {"b-apple"}},
        {"lahore mall", {"b-apple"}},
        {"kitchenblue", {"b-zest"}}, // across the border of two fields
        {"+92300444", {"b-mango"}},
        {"grill karachi", {}},
    };
    // Moved off the first page once, before the loop: the first row shows the page brought back to
    // 0, the later rows show that it stays there.
    c.pageNotifier.set(1);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        c.businessSearch.text.set(QString::fromUtf8(k.typed));
        EXPECT_EQ(idsOf(c.filteredBusinesses.value()), k.found);
        EXPECT_EQ(c.pageNotifier.value(), 0) << "a search shows its first page";
    }
}

TEST_F(OrdersByBusiness, TheTablePagesAreClampedToThePagesThereAre)
{
    // The id of each row is its index in the full list, so an id seen on a page tells where that
    // page begins.
    auto rows = [](int n) {
        std::vector<ViewBusiness> list;
        list.resize(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            list[size_t(i)].businessId = QString::number(i);
        return list;
    };
    struct Case {
        const char* what;
        int count;
        int page;
        int size;
        int pages;
        int shownPage;
        size_t shown;
        int shownSize;
    };
    // Pages count from 0. With 25 rows by 10 there are 3 pages, so page 7 becomes page 2 and shows
    // the 5 rows left over. No rows give 0 pages but still page 0. Sizes are held between 1 and
    // 1000: 0 becomes 1, which makes 3 pages of 3 rows, and 5000 becomes 1000.
    const Case cases[] = {
        {"25 by 10", 25, 0, 10, 3, 0, 10, 10},
        {"the last page of 25 by 10", 25, 2, 10, 3, 2, 5, 10},
        {"50 a page", 25, 0, 50, 1, 0, 25, 50},
        {"a page beyond the end", 25, 7, 10, 3, 2, 5, 10},
        {"no rows", 0, 3, 10, 0, 0, 0, 10},
        {"a size below 1", 3, 0, 0, 3, 0, 1, 1},
        {"a size above 1000", 3, 0, 5000, 1, 0, 3, 1000},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        orders_by_business::TableDataSource source;
        // The rows go in first, because the page can be clamped only against a known number of
        // rows.
        source.updateData(rows(k.count));
        // A size change counts the pages at the size before it; a second call settles the page.
        source.updatePagination(k.page, k.size);
        // Hands back the size the source has settled on, not the one asked for, so this call
        // changes the page alone.
        source.updatePagination(k.page, source.rowsPerPage());
        EXPECT_EQ(source.totalPages(), k.pages);
        EXPECT_EQ(source.currentPage(), k.shownPage);
        EXPECT_EQ(source.rows().size(), k.shown);
        EXPECT_EQ(source.rowsPerPage(), k.shownSize);
    }
    // A reload with fewer pages than the page shown shows the last page instead.
    orders_by_business::TableDataSource source;
    source.updateData(rows(25));
    source.updatePagination(2, 10);
    source.updateData(rows(12));
    // Twelve rows by 10 make 2 pages, so page 2 falls back to page 1, which holds the rows with
    // ids 10 and 11.
    EXPECT_EQ(source.currentPage(), 1);
    EXPECT_EQ(source.rows().size(), 2u);
    EXPECT_EQ(source.rows().front().businessId, QStringLiteral("10"));
}

// Orders of b-zest as the back end answers them: 5 pending online, 7 accepted since, 8 pending
// online but not in the realtime map, 6 an offline order with a pending number.
const char* kZestOrders = R"({"data":{"Orders":[
  {"id":"o5","serialNo":5,"currentState":"PENDING","orderType":"ONLINE","createdDate":"2026-06-01T09:00:00Z","reference":"REF-AB12","senderInfo":{"id":"b-zest"}},
  {"id":"o7","serialNo":7,"currentState":"ACCEPTED","orderType":"ONLINE","createdDate":"2026-06-01T09:05:00Z","senderInfo":{"id":"b-zest"}},
  {"id":"o8","serialNo":8,"currentState":"PENDING","orderType":"ONLINE","createdDate":"2026-06-01T09:06:00Z","senderInfo":{"id":"b-zest"}},
  {"id":"o6","serialNo":6,"currentState":"PENDING","orderType":"OFFLINE","createdDate":"2026-06-01T09:07:00Z","senderInfo":{"id":"b-zest"}},
  {"id":"o42","serialNo":42,"currentState":"pending","orderType":"ONLINE","createdDate":"2026-06-01T09:10:00Z","senderInfo":{"id":"b-zest"}}]}})";

// An order is shown when both sides agree: the feed has its number as pending, and the reply has
// it as online and pending.
TEST_F(OrdersByBusiness, ABusinessShowsOnlyItsOnlineOrdersStillPendingInTheRealtimeMapNewestFirst)
{
    backend.on("GET", "/api/v1/workflow/orders", ScriptedReply::json(200, kZestOrders));
    // Number 8 is left out here although the reply has it as pending. 7 and 6 are put in, and must
    // be dropped because the reply calls one accepted and the other offline. The text that is no
    // number must do no harm to the others.
    for (const char* number : {"5", "7", "6", "42", "not-a-number"})
        feed->applyRemoteMyOrderNotification(QStringLiteral("added"), pending(QStringLiteral("b-zest"), QString::fromUtf8(number)));
    OrdersByBusinessController c(feed);
    ASSERT_TRUE(finish(c.loadBusinesses()));
    // The business has to be chosen before its orders are loaded, since a reply for a business
    // that is not the chosen one is dropped.
    c.selectedBusinessId.set(QStringLiteral("b-zest"));
    ASSERT_TRUE(finish(c.loadOrdersForBusiness(QStringLiteral("b-zest"))));
    std::vector<int64_t> shown;
    for (const Order& o : c.orders.value())
        shown.push_back(o.serialNo);
    // 42 was created at 09:10 and 5 at 09:00, so the newer comes first. The state of 42 is written
    // in small letters in the reply and still counts as pending.
    EXPECT_EQ(shown, (std::vector<int64_t>{42, 5}));
    EXPECT_EQ(c.filteredOrders.value().size(), 2u);
    EXPECT_FALSE(c.isLoadingOrders.value());
    const auto sent = backend.requestsTo("GET", "/api/v1/workflow/orders");
    // One request serves all the pending numbers of the business; it is not one request per order.
    ASSERT_EQ(sent.size(), 1u);
    const QString target = QString::fromStdString(sent.back().target);
    const QUrlQuery q(target.mid(target.indexOf(u'?') + 1));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("senderId")), QStringLiteral("b-zest"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("view")), QStringLiteral("summary"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("orderDataMode")), QStringLiteral("actual"));
    // The orders carry just the sender's id, so the name has to come from the businesses loaded
    // above.
    EXPECT_EQ(c.selectedBusinessName(), QStringLiteral("zest kitchen"));
    // The mode is the session's, not the chosen business's: with the session's business on its
    // copied orders the desk asks for the copies of the business it shows.
    defaultBusinessOnCopiedOrders = true;
    ASSERT_TRUE(finish(c.loadOrdersForBusiness(QStringLiteral("b-zest"))));
    defaultBusinessOnCopiedOrders = false;
    // The request of the first load is still in the list, so the last one is taken.
    const QString copied = QString::fromStdString(backend.requestsTo("GET", "/api/v1/workflow/orders").back().target);
    const QUrlQuery cq(copied.mid(copied.indexOf(u'?') + 1));
    EXPECT_EQ(cq.queryItemValue(QStringLiteral("senderId")), QStringLiteral("b-zest"));
    EXPECT_EQ(cq.queryItemValue(QStringLiteral("orderDataMode")), QStringLiteral("copy"));

    struct Case {
        const char* typed;
        std::vector<int64_t> found;
    };
    // An order is found by its plain number, by the number filled up to six digits, with or
    // without "#", and by part of its reference in any case: "ab1" is in REF-AB12. An empty search
    // brings back both orders, newest first.
    const Case cases[] = {{"42", {42}}, {"000005", {5}}, {"#000042", {42}}, {"ab1", {5}}, {"", {42, 5}}, {"999", {}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        c.orderSearch.text.set(QString::fromUtf8(k.typed));
        std::vector<int64_t> found;
        for (const Order& o : c.filteredOrders.value())
            found.push_back(o.serialNo);
        EXPECT_EQ(found, k.found);
    }
}

TEST_F(OrdersByBusiness, NoRequestIsSentWhenTheMapHoldsNoUsableNumberAndAFailureIsShownAsOne)
{
    // Neither "x1" nor "0" can be an order number, so b-apple has notifications but nothing to ask
    // for. b-zest has no notification at all, and b-mango with "3" is the one business that leads
    // to a request.
    feed->applyRemoteMyOrderNotification(QStringLiteral("added"), pending(QStringLiteral("b-apple"), QStringLiteral("x1")));
    feed->applyRemoteMyOrderNotification(QStringLiteral("added"), pending(QStringLiteral("b-apple"), QStringLiteral("0")));
    feed->applyRemoteMyOrderNotification(QStringLiteral("added"), pending(QStringLiteral("b-mango"), QStringLiteral("3")));
    backend.on("GET", "/api/v1/workflow/orders",
               ScriptedReply::json(500, R"({"error":{"code":"ORDERS_BEING_MOVED","message":"Orders are being moved"}})"));
    OrdersByBusinessController c(feed);
    struct Case {
        const char* business;
        size_t requests;
        bool failed;
    };
    const Case cases[] = {{"b-zest", 0, false}, {"b-apple", 0, false}, {"b-mango", 1, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.business);
        // The controller and the back end are shared by the rows, so the toasts are cleared and
        // the requests counted from here.
        toasts.clear();
        const size_t before = backend.requestsTo("GET", "/api/v1/workflow/orders").size();
        c.selectedBusinessId.set(QString::fromUtf8(k.business));
        ASSERT_TRUE(finish(c.loadOrdersForBusiness(QString::fromUtf8(k.business))));
        EXPECT_EQ(backend.requestsTo("GET", "/api/v1/workflow/orders").size() - before, k.requests);
        EXPECT_TRUE(c.orders.value().empty());
        EXPECT_FALSE(c.isLoadingOrders.value());
        // A failed read is said in the desk's error toast, never left to read as no orders.
        EXPECT_EQ(toastTexts(), k.failed ? QStringList{QStringLiteral("Orders are being moved")} : QStringList());
    }
}

TEST_F(OrdersByBusiness, AReplyForABusinessNoLongerChosenNeverLandsUnderTheOneChosenNow)
{
    // The delay keeps the reply under way long enough for another business to be chosen. The reply
    // holds order 5, which the feed has as pending, so it would show up in the list if it were
    // taken for the business chosen by then.
    ScriptedReply slow = ScriptedReply::json(200, kZestOrders);
    slow.delay = std::chrono::milliseconds(200);
    backend.on("GET", "/api/v1/workflow/orders", slow);
    feed->applyRemoteMyOrderNotification(QStringLiteral("added"), pending(QStringLiteral("b-zest"), QStringLiteral("5")));
    OrdersByBusinessController c(feed);
    ASSERT_TRUE(finish(c.loadBusinesses()));
    c.selectedBusinessId.set(QStringLiteral("b-zest"));
    // The task is kept and not waited for here, so that the load is still running when the choice
    // changes.
    QCoro::Task<void> zest = c.loadOrdersForBusiness(QStringLiteral("b-zest"));
    // The choice may change only once the request has gone out; before that, the test would not be
    // about a late reply.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !backend.requestsTo("GET", "/api/v1/workflow/orders").empty(); }));
    c.handleViewOrders(QStringLiteral("b-apple")); // nothing pending: shown at once as no orders
    // Waits for the late reply to be dealt with. Checked any earlier, the lists would be empty
    // merely because nothing had arrived.
    ASSERT_TRUE(finish(std::move(zest)));
    EXPECT_EQ(c.selectedBusinessId.value(), QStringLiteral("b-apple"));
    EXPECT_TRUE(c.orders.value().empty());
    EXPECT_TRUE(c.filteredOrders.value().empty());
    EXPECT_FALSE(c.isLoadingOrders.value());
}

TEST_F(OrdersByBusiness, TheOwnersPhoneIsAskedOncePerOrganisationAndAFailureIsAskedAgain)
{
    // The first request fails and the second answers. The phone in the reply has blanks around it,
    // and the steps below expect it without them.
    backend.onSequence("GET", "/api/v1/users",
                       {ScriptedReply::json(500, R"({"error":{"code":"INTERNAL_SERVER_ERROR","message":"boom"}})"),
                        ScriptedReply::json(200, R"({"data":[{"id":"u1","phoneNo":" +923001110001 ","role":"SUPER_ADMIN"}]})")});
    OrdersByBusinessController c(feed);
    // A lookup that gives no value at all becomes "?", which no step expects, so it cannot pass
    // for an empty phone.
    auto ask = [&](const QString& code) { return testsupport::await(c.getOrgContactPhoneFuture(code)).value_or(QStringLiteral("?")); };
    struct Step {
        const char* code;
        const char* phone;
        size_t requests; // in all, after the step
    };
    // No code means no request. The first "DEMO" fails, gives an empty phone and is not
    // remembered, so the second asks again and brings the count to 2. From then on the phone is
    // answered from memory and the count stays at 2.
    const Step steps[] = {{"", "", 0}, {"DEMO", "", 1}, {"DEMO", "+923001110001", 2}, {"DEMO", "+923001110001", 2},
                          {"DEMO", "+923001110001", 2}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.code);
        EXPECT_EQ(ask(QString::fromUtf8(step.code)), QString::fromUtf8(step.phone));
        EXPECT_EQ(backend.requestsTo("GET", "/api/v1/users").size(), step.requests);
    }
    const QString target = QString::fromStdString(backend.requestsTo("GET", "/api/v1/users").back().target);
    const QUrlQuery q(target.mid(target.indexOf(u'?') + 1));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("orgaCode")), QStringLiteral("DEMO"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("role")), QStringLiteral("SUPER_ADMIN"));
}

// Builds an order the way the reader of back end replies does, through Order::fromMap, and reports
// any field it could not read. The check is an EXPECT because GoogleTest's ASSERT macros cannot be
// used in a function that returns a value.
Order orderFrom(const char* json)
{
    jsonio::ReadStatus status;
    Order order = Order::fromMap(boost::json::parse(json).as_object(), status);
    EXPECT_TRUE(status.ok()) << status.message().toStdString();
    return order;
}

TEST(OrdersByBusinessSheet, ItemRowsPriceOptionsAndVariantsAsTheCustomerChoseThem)
{
    struct Case {
        const char* what;
        const char* product;
        const char* name;
        int64_t quantity;
        int64_t unitPrice;
        const char* options;
    };
    // The unit price is the product plus its chosen options, each times its own quantity: the
    // burger is 650 + 2 × 350 = 1350. The free ketchup is listed but adds nothing; the cheese (not
    // available) and the onion (not selected) are neither listed nor charged. An empty displayName
    // falls back to the name. The combined variant brings its own title, price and quantity: 180 +
    // 20 = 200, taken 2 times instead of the product's 1.
    const Case cases[] = {
        {"a plain product", R"({"productName":"Chai","sellingPrice":120,"selectedQuantity":2})", "Chai", 2, 120, ""},
        {"a quantity of 0 counts once", R"({"productName":"Chai","sellingPrice":120,"selectedQuantity":0})", "Chai", 1, 120, ""},
        {"a paid option, a free one and one not available",
         R"({"productName":"Burger","sellingPrice":650,"selectedQuantity":1,"selectedOptionGroups":[{"id":"g","options":[
            {"id":"a","name":"Fries","displayName":"","price":350,"isSelected":true,"isAvailable":true,"quantity":2},
            {"id":"b","name":"Ketchup","displayName":"Extra ketchup","price":50,"isSelected":true,"isAvailable":true,"isFree":true},
            {"id":"c","name":"Cheese","price":100,"isSelected":true,"isAvailable":false},
            {"id":"d","name":"Onion","price":40,"isSelected":false,"isAvailable":true}]}]})",
         "Burger", 1, 1350, " × 2 Fries (Rs. 700)\n × 1 Extra ketchup (Free)"},
        {"an option of quantity 0 counts once",
         R"({"productName":"Naan","sellingPrice":60,"selectedQuantity":3,"selectedOptionGroups":[{"id":"g","options":[
            {"id":"a","name":"Butter","price":30,"isSelected":true,"isAvailable":true,"quantity":0}]}]})",
         "Naan", 3, 90, " × 1 Butter (Rs. 30)"},
        {"a combined variant takes over, with the option extras",
         R"json({"productName":"Tea","sellingPrice":100,"selectedQuantity":1,
            "variations":{"combinedVariants":[{"id":"v1","combinedTitle":"Tea(Large)","price":180,"selectedQuantity":2}]},
            "selectedOptionGroups":[{"id":"g","options":[{"id":"a","name":"Honey","price":20,"isSelected":true,"isAvailable":true,"quantity":1}]}]})json",
         "Tea(Large)", 2, 200, " × 1 Honey (Rs. 20)"},
        {"special instructions and what to do when not available",
         R"({"productName":"Soup","sellingPrice":300,"selectedQuantity":1,"specialInstructions":"  no salt ","ifNotAvailableOption":"call_me"})",
         "Soup", 1, 300, " × Special: no salt\n × If not available: Call me"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Wraps the product in the smallest order that can hold it, so that each row of the table
        // states just what matters to it.
        const Order order = orderFrom((std::string(R"({"id":"o1","cart":{"productsList":[)") + k.product + "]}}").c_str());
        const auto rows = orders_by_business::itemRows(order);
        // One row even for the tea: a combined variant takes the place of its product's row and is
        // not added beside it.
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].name, QString::fromUtf8(k.name));
        EXPECT_EQ(rows[0].quantity, k.quantity);
        EXPECT_EQ(rows[0].unitPrice, k.unitPrice);
        // The options are part of the unit price, so they are multiplied along with the product: 3
        // naan with butter come to 3 × 90 = 270.
        EXPECT_EQ(rows[0].lineTotal(), k.quantity * k.unitPrice);
        EXPECT_EQ(rows[0].optionText, QString::fromUtf8(k.options));
    }
    // Deals follow the products in the list. As with products, a quantity of 0 counts as one, so
    // the total is 2500 and not 0.
    const Order withDeal = orderFrom(R"({"id":"o2","cart":{"productsList":[{"productName":"Chai","sellingPrice":120,"selectedQuantity":1}],
        "dealsList":[{"id":"d1","name":"Family Deal","sellingPrice":2500,"selectedQuantity":0}]}})");
    const auto rows = orders_by_business::itemRows(withDeal);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].name, QStringLiteral("Family Deal"));
    EXPECT_EQ(rows[1].lineTotal(), 2500);
}

TEST(OrdersByBusinessSheet, ThePaymentSummaryShowsOnlyTheRowsThatApply)
{
    struct Case {
        const char* what;
        const char* order;
        QStringList rows;
    };
    // Rows for a discount, tax or service charge of 0 are left out. The first order carries a
    // delivery charge of 150 that must not show, because it is taken away. In the second the
    // blanks around HOME_DELIVERY are ignored, and the rows add up: 3670 - 100 + 150 + 480 = 4200.
    const Case cases[] = {
        {"no discount, no tax, taken away",
         R"({"id":"o","deliveryType":"TAKE_AWAY","cart":{"productsTotalAmount":700,"discount":0,"taxCalculatedAmount":0,"deliveryCharges":150,"cartGrandTotalAmount":700}})",
         {"Sub Total=Rs. 700", "Total Amount=Rs. 700"}},
        {"delivered home (written with blanks), with a discount and tax",
         R"({"id":"o","deliveryType":" HOME_DELIVERY ","cart":{"productsTotalAmount":3670,"discount":100,"taxCalculatedAmount":480,"deliveryCharges":150,"serviceChargeAmount":0,"cartGrandTotalAmount":4200}})",
         {"Sub Total=Rs. 3670", "Discount=-Rs. 100", "Delivery Fee=Rs. 150", "Tax=Rs. 480", "Total Amount=Rs. 4200"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        QStringList shown;
        // Label and value are joined so that one comparison covers the texts, their order and the
        // absence of further rows.
        for (const auto& row : orders_by_business::paymentSummaryRows(orderFrom(k.order)))
            shown << row.label + u'=' + row.value;
        EXPECT_EQ(shown, k.rows);
    }
}

TEST(OrdersByBusinessSheet, TheBusinessRowsPreferTheLoadedBusinessAndFallBackToTheSender)
{
    Business loaded;
    loaded.id = QStringLiteral("b1");
    loaded.name = QStringLiteral(" Demo Grill ");
    loaded.phoneNo = QStringLiteral("+92300");
    loaded.orgaCode = QStringLiteral("DEMO");
    loaded.addressInfo.address = QStringLiteral("F-7");
    loaded.addressInfo.cityName = QStringLiteral("Islamabad");
    // A copy with the street and the organisation code removed: the address shrinks to the city
    // without a stray comma, and the owner's phone row goes away, as there is no code to look it
    // up by.
    Business cityOnly = loaded;
    cityOnly.addressInfo.address.clear();
    cityOnly.orgaCode.clear();
    const Order sent = orderFrom(R"({"id":"o","senderInfo":{"id":"b1","name":"Sender Name","address":"Sender Street","phoneNo":"+92311"}})");
    // A sender known by its id alone, which leaves nothing to show.
    const Order bare = orderFrom(R"({"id":"o","senderInfo":{"id":"b9"}})");
    struct Case {
        const char* what;
        const Order* order;
        const Business* business;
        QStringList rows;
    };
    // The sender in the order has a name, address and phone of its own, so the first two rows
    // prove that the loaded business wins. The value of "Owner Phone" is empty because the phone
    // is looked up separately. When nothing is known, a single row says so instead of an empty
    // table.
    const Case cases[] = {
        {"the loaded business, with the owner's phone to look up", &sent, &loaded,
         {"Business Name=Demo Grill", "Address=F-7, Islamabad", "Phone Number=+92300", "Owner Phone="}},
        {"a city alone", &sent, &cityOnly, {"Business Name=Demo Grill", "Address=Islamabad", "Phone Number=+92300"}},
        {"the sender when the business is not loaded: no city, no owner's phone", &sent, nullptr,
         {"Business Name=Sender Name", "Address=Sender Street", "Phone Number=+92311"}},
        {"nothing known", &bare, nullptr, {"Business=No business information available"}},
    };
    // A null business stands for one that is not loaded, and the rows are then made from the
    // order's sender.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        QStringList shown;
        for (const auto& row : orders_by_business::businessInfoRows(*k.order, k.business))
            shown << row.label + u'=' + row.value;
        EXPECT_EQ(shown, k.rows);
    }
}

} // namespace orders_by_business_test
