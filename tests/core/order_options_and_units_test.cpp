// What the synced and built-in configuration decide for a record: the unit label of a product and
// the status actions an order detail offers.
#include "app/base/json/json_read.h"
#include "app/core/config/config_readers.h"
#include "app/core/config/order_status_options.h"
#include "app/models/config/app_config.h"
#include "app/models/order.h"
#include "app/models/product.h"

#include <boost/json/parse.hpp>
#include <gtest/gtest.h>

#include <set>

namespace order_options_units_test {

TEST(ProductUnitLabel, NameOfTheConfiguredSubUnit)
{
    jsonio::ReadStatus status;
    // Units and sub-units without an isAvailable key count as available, since Gram and Litre are
    // found below. Only an explicit false hides an entry, and hiding a unit hides its sub-units
    // too: Cup has no flag of its own but gets no label.
    const AppConfig config = AppConfig::fromMap(boost::json::parse(R"json({"appUnits": [
        {"id": "UNIT_VOLUME", "name": "Volume", "showOrder": 2, "subUnits": [
            {"id": "UNIT_LITRE", "name": "Litre (l)", "showOrder": 0}]},
        {"id": "UNIT_WEIGHT", "name": "Weight", "showOrder": 1, "subUnits": [
            {"id": "UNIT_GRAM", "name": "Gram (g)", "showOrder": 0},
            {"id": "UNIT_POUND", "name": "Pound (lb)", "showOrder": 1, "isAvailable": false}]},
        {"id": "UNIT_OLD", "name": "Old", "isAvailable": false, "subUnits": [{"id": "UNIT_CUP", "name": "Cup"}]}]})json")
                                                    .as_object(),
                                                status);
    // The status collects the outcome of the reads, so it is checked once after the map is parsed
    // and again after the units are taken out. A bad fragment then fails here and not as a
    // puzzling empty label.
    ASSERT_TRUE(status.ok());
    const std::vector<Unit> units = config::configUnits(config, status);
    ASSERT_TRUE(status.ok());

    // A code that cannot be resolved gives an empty label, not the code itself. That holds for
    // hidden, unknown and empty codes alike.
    const std::pair<const char*, const char*> cases[] = {
        {"UNIT_GRAM", "Gram (g)"}, {"UNIT_LITRE", "Litre (l)"},
        {"UNIT_POUND", ""}, // a hidden sub-unit
        {"UNIT_CUP", ""},   // a sub-unit of a hidden unit
        {"UNIT_GALLON", ""},       {"", ""},
    };
    for (const auto& [code, label] : cases) {
        Product p = Product::empty();
        p.unitCode = QString::fromLatin1(code);
        EXPECT_EQ(p.getUnitLabel(units), QString::fromUtf8(label)) << code;
    }
}

// Sets only what the cases vary: status, delivery type and the role of the sales person. The last
// defaults to a cashier, so the taker assignment stays out unless a case asks for an order taker's
// order.
Order orderIn(const char* status, const char* deliveryType, const char* salesRole = "CASHIER")
{
    Order o = Order::empty();
    o.currentState = QString::fromLatin1(status);
    o.deliveryType = QString::fromLatin1(deliveryType);
    o.salesPersonInfo.role = QString::fromLatin1(salesRole);
    return o;
}

// Holding all four permissions takes them out of the picture: when an assignment is still missing
// from a case that uses this set, the reason lies in the order or the table entry.
const std::set<QString> kEveryAssignment{QStringLiteral("ORDERS_ASSIGN_PREPARING"), QStringLiteral("ORDERS_ASSIGN_PACKAGING"),
                                         QStringLiteral("ORDERS_ASSIGN_RIDER"), QStringLiteral("ORDERS_ASSIGN_TAKER")};

// Two roles are in play and must not be confused: role is that of the user looking at the order,
// while the sales person's role is inside the order itself.
struct ResolveCase {
    const char* name;
    Order order;
    const char* role;
    std::set<QString> permissions;
    std::vector<const char*> titles; // all options, in the order offered
    // Whether the options become direct buttons. In the table this is true for one or two options
    // and false for none or for four and more; no case has three.
    bool quick;
    // An action tied to the status itself and not listed among the options. It is empty in all
    // cases but the delivered order.
    const char* staticListener;
};

// The built-in table read for one order: the first entry for its status and the role, options
// that apply to the order's delivery type and sales person, assignments the user may make.
TEST(OrderStatusOptions, ResolveOffersWhatAppliesToTheOrder)
{
    // The store manager cases on a PREPARING order change one input at a time. Home delivery swaps
    // "Served" for "Delivered" and adds the rider, an order taker as sales person adds "Assign to
    // Taker", and cutting the permissions to packaging drops the rider again. In the case of the
    // rider on the way, HOME_DELIVERY appears twice with different meanings, first as the status
    // and then as the delivery type. Cases with no titles cover statuses and roles for which
    // nothing is offered.
    const ResolveCase cases[] = {
        {"cashier on a pending order: two direct buttons",
         orderIn("PENDING", "IN_STORE"),
         "CASHIER",
         kEveryAssignment,
         {"Accept Order", "Reject Order"},
         true,
         ""},
        {"kitchen user matches its own entry, not the first for the status",
         orderIn("ASSIGNED_TO_PREPARING", "IN_STORE"),
         "ORDER_PREPARATION",
         {},
         {"Accept and Start Preparing", "Reject Order"},
         true,
         ""},
        {"in-store order in preparation: served, never delivered or sent with a rider",
         orderIn("PREPARING", "IN_STORE"),
         "STORE_MANAGER",
         kEveryAssignment,
         {"Self Packaging", "Served", "Modify Order", "Assign to Packaging Person"},
         false,
         ""},
        {"home delivery in preparation: delivered and rider, not served",
         orderIn("PREPARING", "HOME_DELIVERY"),
         "STORE_MANAGER",
         kEveryAssignment,
         {"Self Packaging", "Delivered", "Modify Order", "Assign to Packaging Person", "Assign to Rider"},
         false,
         ""},
        {"taker assignment only for an order taker's order",
         orderIn("PREPARING", "IN_STORE", "ORDER_TAKER"),
         "STORE_MANAGER",
         kEveryAssignment,
         {"Self Packaging", "Served", "Modify Order", "Assign to Packaging Person", "Assign to Taker"},
         false,
         ""},
        {"an assignment needs its picker's permission",
         orderIn("PREPARING", "HOME_DELIVERY"),
         "STORE_MANAGER",
         {QStringLiteral("ORDERS_ASSIGN_PACKAGING")},
         {"Self Packaging", "Delivered", "Modify Order", "Assign to Packaging Person"},
         false,
         ""},
        {"completing a served in-store order names its delivery type",
         orderIn("SERVED", "IN_STORE"),
         "CASHIER",
         {},
         {"Completed"},
         true,
         ""},
        {"entry without assignments", orderIn("ASSIGNED_TO_ORDER_TAKER", "IN_STORE"), "ORDER_TAKER", {}, {"Served"}, true, ""},
        {"delivered order: the refund action, no options",
         orderIn("DELIVERED", "IN_STORE"),
         "STORE_MANAGER",
         kEveryAssignment,
         {},
         false,
         "refundOrder"},
        {"role without an entry", orderIn("PENDING", "IN_STORE"), "DELIVERY_PERSON", kEveryAssignment, {}, false, ""},
        {"point-of-sale in-store order: no delivery, no rider, six options",
         orderIn("POS_ACCEPTED", "IN_STORE"),
         "CASHIER",
         kEveryAssignment,
         {"Accept Order", "Self Preparing", "Prepare & Packaging", "Served", "Assign to Preparing Person",
          "Assign to Packaging Person"},
         false,
         ""},
        {"point-of-sale home delivery: delivered and rider, not served",
         orderIn("POS_ACCEPTED", "HOME_DELIVERY"),
         "CASHIER",
         kEveryAssignment,
         {"Accept Order", "Self Preparing", "Prepare & Packaging", "Delivered", "Assign to Preparing Person",
          "Assign to Packaging Person", "Assign to Rider"},
         false,
         ""},
        {"rider on the way: one direct button",
         orderIn("HOME_DELIVERY", "HOME_DELIVERY"),
         "DELIVERY_PERSON",
         {},
         {"Delivered"},
         true,
         ""},
        {"taker assignment hidden for a cashier's order, even for a manager",
         orderIn("ACCEPTED", "IN_STORE"),
         "ADMIN",
         kEveryAssignment,
         {"Self Preparing", "Prepare & Packaging", "Served", "Modify Order", "Assign to Preparing Person",
          "Assign to Packaging Person"},
         false,
         ""},
        {"kitchen user without the packaging permission keeps the radio options",
         orderIn("PREPARING", "HOME_DELIVERY"),
         "ORDER_PREPARATION",
         {QStringLiteral("ORDERS_ASSIGN_RIDER"), QStringLiteral("ORDERS_ASSIGN_TAKER")},
         {"Self Packaging", "Delivered", "Complete Preparation", "Assign to Rider"},
         false,
         ""},
        {"refunded order", orderIn("REFUNDED", "IN_STORE"), "SUPER_ADMIN", kEveryAssignment, {}, false, ""},
        {"held order", orderIn("HOLD", "IN_STORE"), "SUPER_ADMIN", kEveryAssignment, {}, false, ""},
        {"rejected order", orderIn("REJECTED_BY_ADMIN", "IN_STORE"), "CASHIER", kEveryAssignment, {}, false, ""},
        {"platform administrator", orderIn("PENDING", "IN_STORE"), "SYSTEM_ADMIN", kEveryAssignment, {}, false, ""},
        {"status compared exactly", orderIn("pending", "IN_STORE"), "CASHIER", kEveryAssignment, {}, false, ""},
    };
    for (const ResolveCase& c : cases) {
        // The resolver asks this predicate for each permission by name. It refers to the current
        // case and is used only within this pass of the loop.
        const auto holds = [&c](const QString& task) { return c.permissions.count(task) > 0; };
        const OrderStatusVisibleOptions visible =
            OrderStatusOptionsResolver::resolve(c.order, QString::fromLatin1(c.role), holds);
        // The titles are compared as a list, so an option in the wrong place fails just as a
        // missing one does.
        QStringList titles;
        for (const OrderStatusOption& o : visible.allOptions())
            titles << o.title;
        QStringList expected;
        for (const char* t : c.titles)
            expected << QString::fromLatin1(t);
        EXPECT_EQ(titles, expected) << c.name;
        // The count is checked apart from the list, so the two ways of asking for the options
        // cannot drift apart.
        EXPECT_EQ(visible.totalCount(), expected.size()) << c.name;
        EXPECT_EQ(visible.shouldUseQuickActions(), c.quick) << c.name;
        // Checked even when there are no options: the delivered order offers none and still has
        // its refund action.
        EXPECT_EQ(visible.staticListener, QString::fromLatin1(c.staticListener)) << c.name;
    }
    // Every entry for the status and role is kept, the first one decides.
    const auto kitchen = OrderStatusOptionsResolver::resolve(orderIn("ASSIGNED_TO_PREPARING", "IN_STORE"),
                                                             QStringLiteral("ORDER_PREPARATION"), {});
    // Has to hold before the first entry is read below; an empty list would make that access
    // undefined.
    ASSERT_EQ(kitchen.matchedEntries.size(), 1u);
    // The allocation names only the kitchen role, which shows that the entry was picked by status
    // and role together and not by status alone.
    EXPECT_EQ(kitchen.matchedEntries[0].allocation, QStringList{QStringLiteral("ORDER_PREPARATION")});
}

// The first option of the given title in the first entry for a status and role.
OrderStatusOption optionOf(const char* status, const char* role, const char* title)
{
    // Searches the matching entries in table order, and in each one the radio options before the
    // assignments. The match is returned as a copy, so it does not depend on the list it was found
    // in.
    for (const OrderStatusEntry& e :
         OrderStatusOptionsResolver::filterDataByStatusAndRole(QString::fromLatin1(status), QString::fromLatin1(role)))
        for (const auto* list : {&e.radioButtonOptions, &e.orderAssignmentOptions})
            for (const OrderStatusOption& o : *list)
                if (o.title == QLatin1String(title))
                    return o;
    // ADD_FAILURE marks the test as failed but carries on, which also makes it usable in a
    // function that returns a value; the fatal ASSERT macros need a void one. The caller gets a
    // default option, and the message names the lookup that went wrong.
    ADD_FAILURE() << "no option " << title << " for " << status << ' ' << role;
    return {};
}

// What an option prints when applied without the dialog, and whether it first asks for staff.
TEST(OrderStatusOptions, DefaultReceiptsAndAssignmentOptions)
{
    // Most rows take an option from the built-in table, so they also pin that table's content. The
    // last two parse their own maps to reach malformed print lists that the built-in rows do not
    // show.
    const struct {
        const char* name;
        OrderStatusOption option;
        // The ids in list order. Of the parsed choices only A and D remain: B has the text "true"
        // in place of a boolean, 7 is no map, one id is empty and C has no flag.
        QStringList receipts;
        // True when staff must be picked before the option can be applied. Rejecting an order also
        // runs a step first, but that step is no picker, so it counts as false.
        bool assignment;
    } rows[] = {
        {"accept prints the customer receipt",
         optionOf("POS_ACCEPTED", "CASHIER", "Accept Order"),
         {"CUSTOMER_FROM_ACCEPTED"},
         false},
        {"served prints nothing", optionOf("POS_ACCEPTED", "CASHIER", "Served"), {}, false},
        {"an empty print list", optionOf("PENDING", "CASHIER", "Accept Order"), {}, false},
        {"reject runs a step, not a picker", optionOf("PENDING", "CASHIER", "Reject Order"), {}, false},
        {"another rider is picked",
         optionOf("ASSIGNED_TO_DELIVERY_PERSON", "ADMIN", "Assign to Another Rider"),
         {"CUSTOMER_FROM_ASSIGNED_TO_DELIVERY_PERSON"},
         true},
        {"kitchen assignment",
         optionOf("ACCEPTED", "STORE_MANAGER", "Assign to Preparing Person"),
         {"PREPARING_FROM_ASSIGNED_TO_PREPARING"},
         true},
        {"taker assignment", optionOf("PACKAGING", "ORDER_PACKAGING", "Assign to Taker"), {}, true},
        {"only print choices offered as true",
         OrderStatusOption::fromMap(boost::json::parse(R"({
            "selectRoleFromFunction": "selectPackagingPerson",
            "receiptPrinting": [{"id": "A", "isOptionAvailable": true}, {"id": "B", "isOptionAvailable": "true"},
                                7, {"id": "", "isOptionAvailable": true}, {"id": "C"},
                                {"id": "D", "isOptionAvailable": true}]})")
                                        .as_object()),
         {"A", "D"},
         true},
        {"print list of another kind",
         OrderStatusOption::fromMap(
             boost::json::parse(R"({"receiptPrinting": {"id": "A", "isOptionAvailable": true}})").as_object()),
         {},
         false},
    };
    for (const auto& r : rows) {
        // Receipts and the picker rule are checked separately, because neither follows from the
        // other: the taker assignment needs a picker and prints nothing, while accepting an order
        // prints without a picker.
        EXPECT_EQ(OrderStatusOptionsResolver::defaultReceiptIds(r.option), r.receipts) << r.name;
        EXPECT_EQ(OrderStatusOptionsResolver::isAssignmentOption(r.option), r.assignment) << r.name;
    }
    // The list an option stands in agrees with the picker rule, across the whole built-in table.
    for (const OrderStatusEntry& e : OrderStatusOptionsResolver::entries()) {
        // Goes through every entry and not just samples, so an option added to the wrong list of
        // the table fails here, with its status and title in the message.
        for (const OrderStatusOption& o : e.radioButtonOptions)
            EXPECT_FALSE(OrderStatusOptionsResolver::isAssignmentOption(o))
                << e.status.toStdString() << ' ' << o.title.toStdString();
        // The reverse direction: an assignment without a recognised picker would be taken for a
        // plain option. Entries without assignments pass through this loop with nothing to check.
        for (const OrderStatusOption& o : e.orderAssignmentOptions)
            EXPECT_TRUE(OrderStatusOptionsResolver::isAssignmentOption(o))
                << e.status.toStdString() << ' ' << o.title.toStdString();
    }
}

} // namespace order_options_units_test
