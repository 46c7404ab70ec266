/*
 * Runs order-status tables through DefaultConfigData::filterAndSortOrders for one role at a time
 * and checks which tabs come out, in what order and with what labels. A table is either the
 * built-in one or a small JSON literal. The result holds, for online and for offline, a vector of
 * top tabs and a map from a top tab's value to its second-level tabs. build makes that result and
 * expects a good status, and describe flattens one side to text, so that a whole layout is
 * compared as one string. Malformed tables skip build, because there the status has to be bad.
 */
#include "config_test_util.h"
#include "app/base/json/json_read.h"

#include "../l10n/l10n_fixture.h"
#include "app/models/config/default_config_data.h"

using namespace jsonio;

namespace {

// Top tabs are written in vector order and their second-level tabs in list order, so a sorting
// mistake changes the text. A with X and Y followed by B without tabs gives "A[X,Y] B[]". A top
// tab with no entry in the map prints the same as one with an empty list. Labels do not appear
// here and need checks of their own.
template <typename Top, typename Second>
QString describe(const std::vector<Top>& tops, const std::map<QString, std::vector<Second>>& seconds)
{
    QStringList parts;
    for (const auto& top : tops) {
        QStringList ids;
        auto it = seconds.find(top.value);
        if (it != seconds.end())
            for (const auto& s : it->second)
                ids.append(s.value);
        parts.append(top.value + '[' + ids.join(',') + ']');
    }
    return parts.join(' ');
}

// The status check is an EXPECT because ASSERT macros work only in functions that return void.
// After a bad status the set is still returned, so the caller's comparisons run and may fail as
// well.
OrderStatusTabSet build(const Object& table, const char* role)
{
    ReadStatus status;
    OrderStatusTabSet out = DefaultConfigData::filterAndSortOrders(table, role, status);
    EXPECT_TRUE(status.ok()) << status.message().toStdString();
    return out;
}

} // namespace

class StatusTabsTest : public EnglishInstalled {};

TEST_F(StatusTabsTest, BuiltInTabsPerRole)
{
    // Kept as an object rather than a reference, since the temporary DefaultConfigData is gone at
    // the end of this statement while the loop goes on using the table.
    const Object table = DefaultConfigData().orderStatusTabs.get();
    // The expected texts fix both membership and order, so a change to the built-in table for
    // these roles has to be made here too. CUSTOMER is allocated nothing, which gives no top tabs
    // at all and therefore an empty text, not empty brackets.
    const struct {
        const char* role;
        const char* online;
        const char* offline;
    } cases[] = {
        {"DELIVERY_PERSON", "HOME_DELIVERY[ASSIGNED_TO_DELIVERY_PERSON,HOME_DELIVERY,DELIVERED]",
         "HOME_DELIVERY[ASSIGNED_TO_DELIVERY_PERSON,HOME_DELIVERY,DELIVERED]"},
        {"ORDER_TAKER",
         "TAKE_AWAY[ASSIGNED_TO_ORDER_TAKER,ORDER_HISTORY_FOR_TAKER] "
         "IN_STORE[ASSIGNED_TO_ORDER_TAKER,SERVED,ORDER_HISTORY_FOR_TAKER] "
         "HOME_DELIVERY[ASSIGNED_TO_ORDER_TAKER,ORDER_HISTORY_FOR_TAKER]",
         "TAKE_AWAY[ASSIGNED_TO_ORDER_TAKER,ORDER_HISTORY_FOR_TAKER] "
         "IN_STORE[ASSIGNED_TO_ORDER_TAKER,SERVED,ORDER_HISTORY_FOR_TAKER] "
         "HOME_DELIVERY[ASSIGNED_TO_ORDER_TAKER,ORDER_HISTORY_FOR_TAKER]"},
        {"ORDER_PACKAGING",
         "TAKE_AWAY[ASSIGNED_TO_PACKAGING,PACKAGING,PACKAGING_COMPLETED] "
         "IN_STORE[ASSIGNED_TO_PACKAGING,PACKAGING,PACKAGING_COMPLETED,SERVED] "
         "HOME_DELIVERY[ASSIGNED_TO_PACKAGING,PACKAGING,PACKAGING_COMPLETED]",
         "TAKE_AWAY[ASSIGNED_TO_PACKAGING,PACKAGING,PACKAGING_COMPLETED] "
         "IN_STORE[ASSIGNED_TO_PACKAGING,PACKAGING,PACKAGING_COMPLETED,SERVED] "
         "HOME_DELIVERY[ASSIGNED_TO_PACKAGING,PACKAGING,PACKAGING_COMPLETED]"},
        {"CUSTOMER", "", ""},
    };
    for (const auto& c : cases) {
        const OrderStatusTabSet tabs = build(table, c.role);
        EXPECT_EQ(describe(tabs.onlineTopTabs, tabs.onlineSecondLevelTabsMap), QString::fromUtf8(c.online)) << c.role;
        EXPECT_EQ(describe(tabs.offlineTopTabs, tabs.offlineSecondLevelTabsMap), QString::fromUtf8(c.offline)) << c.role;
    }
}

TEST_F(StatusTabsTest, ManagerSeesPendingFirstOnlineOnlyAndLabels)
{
    const OrderStatusTabSet tabs = build(DefaultConfigData().orderStatusTabs.get(), "CASHIER");
    // Stops the test on a wrong count: the loop below would pass without checking anything on an
    // empty vector, and the label check further down indexes element 0.
    ASSERT_EQ(tabs.onlineTopTabs.size(), 3u);
    for (const auto& top : tabs.onlineTopTabs)
        EXPECT_EQ(tabs.onlineSecondLevelTabsMap.at(top.value).front().value, "PENDING");
    for (const auto& top : tabs.offlineTopTabs)
        EXPECT_EQ(tabs.offlineSecondLevelTabsMap.at(top.value).front().value, "ACCEPTED");
    EXPECT_EQ(tabs.onlineSecondLevelTabsMap.at("TAKE_AWAY").size(), 14u); // the taker's history is not the cashier's
    // Top labels come through the text lookup; second-level labels are the titles as written.
    EXPECT_EQ(tabs.onlineTopTabs[0].resId, "Take Away");
    const auto& inStore = tabs.offlineSecondLevelTabsMap.at("IN_STORE");
    // Searched by value, so the label check does not depend on where DELIVERED stands in the list.
    // Its title differs from its id, which shows that the label comes from the title.
    const auto delivered = std::find_if(inStore.begin(), inStore.end(), [](const auto& t) { return t.value == "DELIVERED"; });
    ASSERT_NE(delivered, inStore.end());
    EXPECT_EQ(delivered->resId, "Completed");
}

TEST_F(StatusTabsTest, BuilderRulesOnSmallTables)
{
    // A side that a table leaves out must come back empty. In the sorting row the top orders 2, 0,
    // 1 give A, B, C, and inside A the order -1 puts X before Y at 5. In the row with the id T
    // twice, both top tabs stay, but the map has one entry per id: the list with B replaces the
    // one with A, so both print as T[B].
    const struct {
        const char* name;
        const char* table;
        const char* online;
        const char* offline;
    } cases[] = {
        {"hidden top kept for its allocated status tab",
         R"({"ONLINE": [{"showOrder": 0, "id": "T", "title": "T", "allocation": ["CASHIER"], "isSelected": false,
             "secondLevelTabs": [{"showOrder": 0, "id": "ACCEPTED", "title": "A", "allocation": ["CASHIER"], "isSelected": true}]}]})",
         "T[ACCEPTED]", ""},
        {"allocated top without status tabs",
         R"({"OFFLINE": [{"showOrder": 0, "id": "T", "title": "T", "allocation": ["CASHIER"]}]})", "", "T[]"},
        {"missing isSelected counts as selected; false hides",
         R"({"ONLINE": [{"showOrder": 0, "id": "T", "title": "T", "allocation": ["CASHIER"], "secondLevelTabs": [
             {"showOrder": 0, "id": "A", "title": "A", "allocation": ["CASHIER"]},
             {"showOrder": 1, "id": "B", "title": "B", "allocation": ["CASHIER"], "isSelected": false}]}]})",
         "T[A]", ""},
        {"both levels sorted by showOrder",
         R"({"ONLINE": [
             {"showOrder": 2, "id": "C", "title": "C", "allocation": ["CASHIER"]},
             {"showOrder": 0, "id": "A", "title": "A", "allocation": ["CASHIER"], "secondLevelTabs": [
                 {"showOrder": 5, "id": "Y", "title": "Y", "allocation": ["CASHIER"]},
                 {"showOrder": -1, "id": "X", "title": "X", "allocation": ["CASHIER"]}]},
             {"showOrder": 1, "id": "B", "title": "B", "allocation": ["CASHIER"]}]})",
         "A[X,Y] B[] C[]", ""},
        {"entries of the wrong kind dropped",
         R"({"ONLINE": [5, {"showOrder": 0, "id": "T", "title": "T", "allocation": ["CASHIER"],
             "secondLevelTabs": ["x", {"showOrder": 0, "id": "A", "title": "A", "allocation": ["CASHIER"]}]}]})",
         "T[A]", ""},
        {"unallocated tabs need no showOrder", R"({"ONLINE": [{"id": "T", "title": "T", "allocation": ["ADMIN"]}]})", "", ""},
        {"same id twice: the later list stands", R"({"ONLINE": [
             {"showOrder": 0, "id": "T", "title": "T", "allocation": ["CASHIER"], "secondLevelTabs": [
                 {"showOrder": 0, "id": "A", "title": "A", "allocation": ["CASHIER"]}]},
             {"showOrder": 1, "id": "T", "title": "T2", "allocation": ["CASHIER"], "secondLevelTabs": [
                 {"showOrder": 0, "id": "B", "title": "B", "allocation": ["CASHIER"]}]}]})",
         "T[B] T[B]", ""},
    };
    for (const auto& c : cases) {
        // build also expects a good status, so the dropped entries 5 and "x", and the unallocated
        // tab without showOrder, must not count as errors.
        const OrderStatusTabSet tabs = build(parseObject(c.table), "CASHIER");
        EXPECT_EQ(describe(tabs.onlineTopTabs, tabs.onlineSecondLevelTabsMap), QString::fromUtf8(c.online)) << c.name;
        EXPECT_EQ(describe(tabs.offlineTopTabs, tabs.offlineSecondLevelTabsMap), QString::fromUtf8(c.offline)) << c.name;
    }
}

TEST_F(StatusTabsTest, MalformedSurvivingDefinitionsFail)
{
    // Here the entries are maps, unlike the 5 and "x" dropped above, but a field has the wrong
    // type: an order as text, an allocation that is not a list, second-level tabs that are not a
    // list, a numeric id, and an order of 1.5 that is no whole number. These must fail the whole
    // read instead of quietly losing a tab.
    for (const char* table : {
             R"({"ONLINE": [{"showOrder": "0", "id": "T", "allocation": ["CASHIER"]}]})",
             R"({"ONLINE": [{"showOrder": 0, "id": "T", "allocation": "CASHIER"}]})",
             R"({"ONLINE": [{"showOrder": 0, "id": "T", "allocation": ["CASHIER"], "secondLevelTabs": {}}]})",
             R"({"ONLINE": [{"showOrder": 0, "id": "T", "allocation": ["CASHIER"], "secondLevelTabs": [
                 {"showOrder": 0, "id": 5, "title": "A", "allocation": ["CASHIER"]}]}]})",
             R"({"ONLINE": [{"showOrder": 0, "id": "T", "allocation": ["CASHIER"], "secondLevelTabs": [
                 {"showOrder": 1.5, "id": "A", "title": "A", "allocation": ["CASHIER"]}]}]})",
         }) {
        // A new status for each table, so that one table's failure cannot make the next one look
        // failed.
        ReadStatus status;
        DefaultConfigData::filterAndSortOrders(parseObject(table), "CASHIER", status);
        EXPECT_FALSE(status.ok()) << table;
    }
}
