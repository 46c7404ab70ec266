/*
 * Checks the built-in configuration tables and the readers that look things up in them: side
 * menus, asset paths, order status rules, notification rules, units and the REST root. Most tests
 * walk a table of cases, give each row to one lookup and compare the answer as joined text, so
 * order counts along with content. Several then go through the tables from the other side and
 * check that each entry can be found through its lookup. Nearly all work on locally built records;
 * the test of the stored unit list uses the shared AppConfigStore and resets it before and after.
 */
#include "config_test_util.h"
#include "app/base/json/json_read.h"

#include "../l10n/l10n_fixture.h"
#include "app/models/config/app_config.h"
#include "app/core/config/config_readers.h"
#include "app/core/session/app_config_store.h"
#include "app/core/session/app_config_sync.h"
#include "app/models/config/default_config_data.h"
#include "l10n/english.h"
#include "app/core/config/environment_setup.h"
#include "app/core/config/order_status_options.h"

#include <QtCore/QFile>

#include <cstdlib>

using namespace jsonio;

TEST(DefaultConfigTest, ConstructionsAreEqualAndIndependent)
{
    // One copy is altered after both are built, by adding to a list and by erasing from a map.
    // Neither the second copy nor a copy built later may see the change, since other code takes
    // its defaults from the same tables.
    DefaultConfigData a;
    const DefaultConfigData b;
    EXPECT_EQ(a.expenseCategories.get(), b.expenseCategories.get());
    a.expenseCategories.get().emplace_back(Object());
    a.customerDashboardSideMenus.get().erase("user");
    EXPECT_EQ(b.expenseCategories.size(), 13u);
    EXPECT_TRUE(DefaultConfigData().customerDashboardSideMenus.get().contains("user"));
    // Every field was filled from the resource.
    for (const auto* list :
         {&b.expenseCategories, &b.orderRejectionReasons, &b.orderRefundReasons, &b.productWasteReasons, &b.onBoardingData,
          &b.leaveTypes, &b.leaveStatuses, &b.payrollStatuses, &b.appCategories, &b.appUnits, &b.orderStatusOptions, &b.faqs})
        EXPECT_FALSE(list->empty());
    // Maps are checked apart from lists because the pointers in one braced list must all have the
    // same type.
    for (const auto* map :
         {&b.customerDashboardSideMenus, &b.senderReceiverOrderNotifications, &b.orderNotificationMessagesByRecipient,
          &b.senderReceiverReservationNotifications, &b.myOrderStatusMap, &b.appImagesData, &b.oneTimePasswordConfig,
          &b.appTranslations, &b.productCategories, &b.orderStatusTabs, &b.formFieldsConfig})
        EXPECT_FALSE(map->empty());
    // The order matters as well as the names: en_US stands before en.
    EXPECT_EQ(keysOf(b.appTranslations.get()), QStringList({"en_US", "en"}));
    EXPECT_TRUE(DefaultConfigData::section("nothing").is_null());
}

// The built-in configuration keeps the program's English texts under both names they are
// installed under, each language complete and in the table's order: in the built configuration
// and in the section a synced configuration without texts of its own falls back to.
TEST(DefaultConfigTest, TranslationsHoldEveryEnglishTextUnderBothNames)
{
    const fw::TextTable& english = l10n::englishTable();
    // An empty table would let the comparisons below pass without checking a single text, so the
    // size is asserted first.
    ASSERT_GT(english.size(), 100);
    const DefaultConfigData built;
    // Held in a local value because the loop below keeps a pointer to the object inside it.
    const Value section = DefaultConfigData::section("appTranslations");
    ASSERT_TRUE(section.is_object());
    for (const Object* tables : {&built.appTranslations.get(), &section.get_object()}) {
        EXPECT_EQ(keysOf(*tables), QStringList({"en_US", "en"}));
        for (const char* language : {"en_US", "en"}) {
            const Value* texts = find(*tables, language);
            ASSERT_TRUE(texts && texts->is_object()) << language;
            // Comparing the key lists catches extra texts and a changed order, which the walk over
            // the English keys further down would not notice.
            EXPECT_EQ(keysOf(texts->get_object()), english.keys()) << language;
            // Wrong keys are gathered and reported once per language with their number and the
            // first five names, so one broken table does not print a failure for each text.
            QStringList wrong;
            for (const QString& key : english.keys()) {
                const Value* text = find(texts->get_object(), key.toStdString());
                // The order of the conditions matters: a missing text and a value of another kind
                // have to be ruled out before the string is read.
                if (!text || !text->is_string() || toQString(text->get_string()) != english.value(key))
                    wrong.append(key);
            }
            EXPECT_TRUE(wrong.isEmpty()) << language << ": " << wrong.size() << " texts missing or wrong, the first "
                                         << wrong.mid(0, 5).join(u',').toStdString();
        }
    }
}

TEST(DefaultConfigTest, ResourceMatchesItsGenerator)
{
    // The committed JSON is what the generator writes from its tables.
    const QString script = QStringLiteral(MORVESSA_TEST_SOURCE_DIR "/../tools/config/gen_default_config.py");
    // The script is looked for before the interpreter, so a missing script fails the test even on
    // a machine where the rest would be skipped.
    ASSERT_TRUE(QFile::exists(script));
    if (std::system("command -v python3 >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 is not installed";
    // Relies on the script's --check mode returning zero when the resource matches its tables.
    // std::system gives 0 for such a run, so any other result fails the test.
    const int rc = std::system(("python3 " + script.toStdString() + " --check").c_str());
    EXPECT_EQ(rc, 0);
}

// The expected titles are English wording, so these tests run on the EnglishInstalled fixture and
// not as plain tests.
class SideMenuTest : public EnglishInstalled {};

TEST_F(SideMenuTest, EveryEntryIsReachableAndShownToItsRoles)
{
    const AppConfig cfg;
    // The kind picks the menu, then role and business type narrow it. SUPER_ADMIN of a RESTAURANT
    // gets four entries, CASHIER of the same business only two, and the same SUPER_ADMIN with
    // RETAILER none at all.
    const struct {
        const char* kind;
        const char* role;
        const char* businessType;
        const char* expected;
    } cases[] = {
        {"user", "CUSTOMER", "", "My Order,Settings,Logout"},
        {"user", "CASHIER", "", "Settings,Logout"},
        {"business", "SUPER_ADMIN", "RESTAURANT", "Switch Profile,Manage businesses,Settings,Logout"},
        {"business", "CASHIER", "RESTAURANT", "Settings,Logout"},
        {"business", "SUPER_ADMIN", "RETAILER", ""},
    };
    for (const auto& c : cases) {
        QStringList titles;
        for (const auto& e : config::visibleSideMenuEntries(cfg, c.kind, c.role, c.businessType, true))
            titles.append(e.title);
        // Titles are joined in the order returned, so an entry that moves fails just like one that
        // goes missing.
        EXPECT_EQ(titles.join(','), QString::fromUtf8(c.expected)) << c.kind << ' ' << c.role;
    }
    // This walk uses the unfiltered list, so entries hidden from the roles above are checked for
    // both flags as well.
    for (const char* kind : {"user", "business"})
        for (const auto& e : config::sideMenuEntries(cfg, kind))
            EXPECT_TRUE(e.web && e.mobile) << e.id.toStdString();
    // A missing availability flag counts as false.
    EXPECT_FALSE(SideMenuEntry::fromMap(parseObject(R"({"isAvailable": {"web": true}})")).mobile);
}

TEST(ConfigAssetTest, PathsResolveOnlyUnderOurResources)
{
    // The one accepted path comes back unchanged behind the resource prefix. The others are
    // refused for their form and not for a missing target: parent steps even behind the right
    // first folder, absolute and drive paths, backslashes, a scheme, an empty segment and an empty
    // path.
    const struct {
        const char* path;
        const char* expected; // "" refused
    } cases[] = {
        {"assets/common/svgs/ic_sidebar_settings.svg", ":/assets/common/svgs/ic_sidebar_settings.svg"},
        {"assets/../secret.txt", ""},
        {"assets/common/../../etc/passwd", ""},
        {"/etc/passwd", ""},
        {"C:/Windows/win.ini", ""},
        {"assets\\common\\x.svg", ""},
        {"file:///assets/x.svg", ""},
        {"https://example.test/x.png", ""},
        {"assets//x.svg", ""},
        {"", ""},
    };
    // A refusal has no value and becomes a null QString here, which Qt compares as equal to the
    // empty expected text.
    for (const auto& c : cases)
        EXPECT_EQ(config::resolveConfigAsset(c.path).value_or(QString()), QString::fromUtf8(c.expected)) << c.path;
}

TEST(StatusRuleTest, EveryRuleOfTheTableIsReachableThroughTheLookup)
{
    const auto all = OrderStatusOptionsResolver::entries();
    ASSERT_EQ(all.size(), 24u);
    // An entry can be hidden by an earlier one with the same status that covers its roles. With
    // entries for roles A and then A and B, the second is first match only for B, and that is
    // enough. If the earlier one covered both roles, the second would never be reached and the
    // test would fail.
    for (size_t i = 0; i < all.size(); ++i) {
        bool reached = false;
        for (const QString& role : all[i].allocation) {
            const auto found = OrderStatusOptionsResolver::filterDataByStatusAndRole(all[i].status, role);
            // front() below needs at least one match, and an entry looked up by its own status and
            // role must give one.
            ASSERT_FALSE(found.empty());
            // Reached as the first match for at least one of its roles.
            reached = reached || (found.front().status == all[i].status && found.front().allocation == all[i].allocation);
        }
        EXPECT_TRUE(reached) << i;
    }
}

TEST(StatusRuleTest, LookupByStatusAndRole)
{
    // Two kinds of nothing are kept apart: "-" means that no entry matches, while "" means that an
    // entry exists but has no option of that sort. DELIVERED for STORE_MANAGER is the second kind,
    // an entry with only a listener. ASSIGNED_TO_PREPARING appears twice because the role decides
    // which options are offered.
    const struct {
        const char* status;
        const char* role;
        const char* radios; // titles joined by ","; "-" for no entry
        const char* assignments;
        const char* listener;
    } cases[] = {
        {"PENDING", "CASHIER", "Accept Order,Reject Order", "", ""},
        {"ASSIGNED_TO_PREPARING", "ORDER_PREPARATION", "Accept and Start Preparing,Reject Order", "", ""},
        {"ASSIGNED_TO_PREPARING", "ADMIN", "Self Preparing", "Assign to Another Preparing Person", ""},
        {"POS_ACCEPTED_ORDER_TAKER", "ORDER_TAKER", "Accept Order", "Assign to Preparing Person", ""},
        {"POS_ACCEPTED", "ORDER_PREPARATION", "-", "", ""},
        {"ASSIGNED_TO_ORDER_TAKER", "ORDER_TAKER", "Delivered,Served", "", ""},
        {"DELIVERED", "STORE_MANAGER", "", "", "refundOrder"},
        {"REJECTED_BY_ADMIN", "SUPER_ADMIN", "-", "", ""},
        {"HOLD", "SUPER_ADMIN", "-", "", ""},
    };
    for (const auto& c : cases) {
        const auto found = OrderStatusOptionsResolver::filterDataByStatusAndRole(c.status, c.role);
        // The wrapping makes this a comparison of characters; two plain char pointers would be
        // compared by address. The continue is needed because there is no front entry to read
        // below.
        if (QLatin1String(c.radios) == QLatin1String("-")) {
            EXPECT_TRUE(found.empty()) << c.status << ' ' << c.role;
            continue;
        }
        // Only the first match is examined below, so the order of the entries in the table decides
        // which options a role gets.
        ASSERT_FALSE(found.empty()) << c.status << ' ' << c.role;
        QStringList radios, assignments;
        for (const auto& o : found.front().radioButtonOptions)
            radios.append(o.title);
        for (const auto& o : found.front().orderAssignmentOptions)
            assignments.append(o.title);
        EXPECT_EQ(radios.join(','), QString::fromUtf8(c.radios)) << c.status;
        EXPECT_EQ(assignments.join(','), QString::fromUtf8(c.assignments)) << c.status;
        EXPECT_EQ(found.front().staticListener, QString::fromUtf8(c.listener)) << c.status;
    }
}

TEST(StatusRuleTest, OptionDetailsAndReceipts)
{
    const auto completed = OrderStatusOptionsResolver::filterDataByStatusAndRole("PACKAGING_COMPLETED", "ORDER_PACKAGING");
    ASSERT_FALSE(completed.empty());
    // The reference points into the result held by completed, which therefore has to stay alive
    // until the last use. Position counts too: the order taker's option is at 0 and the rider's at
    // 1, and at() throws if the list is shorter.
    const auto& rider = completed.front().orderAssignmentOptions.at(1);
    EXPECT_EQ(rider.selectRoleFromFunction, "selectDeliveryPerson");
    EXPECT_EQ(rider.labelText, "Select Rider");
    EXPECT_EQ(rider.deliveryType, "HOME_DELIVERY");
    // The size is asserted before the element is read, since operator[] does no range check.
    ASSERT_EQ(rider.receiptPrinting.size(), 1u);
    EXPECT_EQ(rider.receiptPrinting[0].id, "CUSTOMER_ASSIGNED_TO_DELIVERY_PERSON");
    EXPECT_EQ(rider.receiptPrinting[0].description, "Print Customer Receipt");
    EXPECT_TRUE(rider.receiptPrinting[0].isOptionAvailable);
    const auto& taker = completed.front().orderAssignmentOptions.at(0);
    EXPECT_EQ(taker.availableForRole, "ORDER_TAKER");
    EXPECT_TRUE(taker.receiptPrinting.empty());

    // Every receipt description matches its id's prefix.
    for (const auto& e : OrderStatusOptionsResolver::entries())
        for (const auto* list : {&e.radioButtonOptions, &e.orderAssignmentOptions})
            for (const auto& o : *list)
                for (const auto& r : o.receiptPrinting) {
                    // The start of the id decides the wording:
                    // CUSTOMER_ASSIGNED_TO_DELIVERY_PERSON must say "Print Customer Receipt", and
                    // PREPARING goes with the kitchen. An id with neither start is expected to
                    // have the packaging text, so a new kind of receipt needs a branch here.
                    const QString expected = r.id.startsWith("CUSTOMER") ? "Print Customer Receipt"
                        : r.id.startsWith("PREPARING")                   ? "Print Kitchen Receipt"
                                                                         : "Print Packaging Receipt";
                    EXPECT_EQ(r.description, expected) << r.id.toStdString();
                }
    // Gaps read as empty, never as failures.
    const auto sparse = OrderStatusEntry::fromMap(parseObject(R"({"status": "X", "radioButtonOptions": 4})"));
    // One option list has the wrong kind and the other is missing, and both read as empty. This
    // reader is more lenient than AppConfig::fromMap, which refuses a wrong kind in a section.
    EXPECT_TRUE(sparse.radioButtonOptions.empty());
    EXPECT_TRUE(sparse.orderAssignmentOptions.empty());
}

TEST(NotificationRuleTest, AllocationByChannelAndStatus)
{
    const AppConfig cfg;
    // Refers to the object inside cfg, so cfg has to outlive each lookup made with it.
    const Object& rules = cfg.senderReceiverOrderNotifications.get();
    // The channel is as much a part of the key as the status: ASSIGNED_TO_ORDER_TAKER has two
    // recipients in OFFLINE and none in ONLINE. A status without a sender rule gives an empty list
    // and no error.
    const struct {
        const char* channel;
        const char* status;
        const char* expected;
    } cases[] = {
        {"OFFLINE", "ASSIGNED_TO_ORDER_TAKER", "CUSTOMER,ORDER_TAKER"},
        {"ONLINE", "ASSIGNED_TO_ORDER_TAKER", ""},
        {"OFFLINE", "REJECTED_BY_DELIVERY_PERSON", "SUPER_ADMIN,CUSTOMER"},
        {"ONLINE", "REJECTED_BY_DELIVERY_PERSON", "SUPER_ADMIN"},
        {"ONLINE", "PENDING", ""}, // a receiver-side rule, not a sender's
        {"ONLINE", "REFUNDED", "CUSTOMER"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(config::orderNotificationAllocation(rules, c.channel, c.status).join(','), QString::fromUtf8(c.expected))
            << c.channel << ' ' << c.status;
    // Every sender rule of both channels is reachable and allocated to someone.
    for (const char* channel : {"ONLINE", "OFFLINE"})
        for (const auto& status : rules.at(channel).as_object().at("fromSender").as_object())
            EXPECT_FALSE(config::orderNotificationAllocation(rules, channel, toQString(status.key())).isEmpty());
    // The OFFLINE entry has to be present and empty: at() throws if the key is missing, so leaving
    // it out would fail as well.
    EXPECT_TRUE(cfg.senderReceiverReservationNotifications.get().at("OFFLINE").as_object().empty());
    // Wording: the customer's texts equal the rule's.
    const Object& wording = cfg.orderNotificationMessagesByRecipient.get();
    EXPECT_EQ(wording.at("SERVED").as_object().at("CUSTOMER").as_object().at("title").as_string(), "Order Served");
    // The order of the recipients is fixed here too, with the customer first.
    EXPECT_EQ(keysOf(wording.at("PREPARING").as_object()),
              QStringList({"CUSTOMER", "ASSIGNED_USER", "SUPER_ADMIN", "LINKED_USER"}));
}

TEST(UnitReaderTest, EveryUnitIsReachableAndHiddenOnesFindNothing)
{
    const AppConfig cfg;
    ReadStatus status;
    const auto units = config::configUnits(cfg, status);
    ASSERT_TRUE(status.ok());
    QStringList groups;
    for (const auto& u : units)
        groups.append(u.name + ':' + QString::number(u.subUnits.size()));
    // The numbers count only the sub-units on offer. Volume shows 2, although its stored list has
    // at least seven, as the read at index 6 below shows.
    EXPECT_EQ(groups, QStringList({"Weight:3", "Volume:2", "Quantity:6"}));

    // Finding nothing is reported as a unit with an empty name. An id that is left out of the
    // listing and one that was never defined, such as NOPE, look the same to the caller.
    const struct {
        const char* id;
        const char* name;
    } cases[] = {{"UNIT_GRAM", "Gram (g)"},
                 {"UNIT_LITER", "Liter (L)"},
                 {"UNIT_PAIR", "Pair (pr)"},
                 {"UNIT_POUND", ""},
                 {"UNIT_METER", ""},
                 {"UNIT_CUBIC_METER", ""},
                 {"NOPE", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(config::findConfigUnit(cfg, c.id, status).second.name, QString::fromUtf8(c.name)) << c.id;
    // Every listed sub-unit id of every available unit is found again through the lookup.
    for (const auto& u : units)
        for (const auto& s : u.subUnits)
            EXPECT_EQ(config::findConfigUnit(cfg, s.id, status).first.id, u.id);
    // The superscript is one character.
    const Object& volume = cfg.appUnits.get().at(1).as_object();
    // Read from the stored list because the lookup above gives an empty name for UNIT_CUBIC_METER.
    EXPECT_EQ(toQString(volume.at("subUnits").as_array()[6].as_object().at("name").as_string()),
              QString::fromUtf8("Cubic Meter (m\u00b3)"));
}

// A unit entry's showOrder that is no integer reads as 0 (the program never writes one); a
// sub-unit's of the wrong kind fails the listing and the lookup.
TEST(UnitReaderTest, ShowOrderOfTheWrongKind)
{
    struct Case {
        const char* name;
        const char* units;
        // Expected for the listing and for the lookup alike, as both have to judge the same data
        // in the same way.
        bool listed;
    };
    const Case cases[] = {
        {"unit order as text", R"([{"id": "B", "showOrder": 1}, {"id": "A", "showOrder": "3", "subUnits": [{"id": "a1"}]}])", true},
        {"sub-unit order as text", R"([{"id": "B", "showOrder": 1, "subUnits": [{"id": "b1", "showOrder": "x"}]}])", false},
        {"sub-unit order as fraction", R"([{"id": "A", "showOrder": 2, "subUnits": [{"id": "a1", "showOrder": 2.5}]}])", false},
    };
    for (const auto& c : cases) {
        // The checks below print no case name of their own, so the trace adds it to their
        // failures.
        SCOPED_TRACE(c.name);
        AppConfig cfg;
        // parseObject accepts only an object, so the list is wrapped under the key "u" and taken
        // out again.
        cfg.appUnits = JsonList(parseObject((std::string(R"({"u": )") + c.units + "}").c_str()).at("u").as_array());
        ReadStatus status;
        const auto units = config::configUnits(cfg, status);
        EXPECT_EQ(status.ok(), c.listed) << status.message().toStdString();
        // A failed listing returns no units at all, so a caller that overlooks the status does not
        // get a partial list.
        EXPECT_EQ(units.empty(), !c.listed);
        // A second status keeps the failure of the listing from showing up as one of the lookup.
        ReadStatus lookup;
        config::findConfigUnit(cfg, QStringLiteral("a1"), lookup);
        // The second case has no sub-unit a1, only a b1 with a bad order, and its lookup must
        // still fail. A bad entry is therefore reported even when it is not the one asked for.
        EXPECT_EQ(lookup.ok(), c.listed);
    }
    AppConfig cfg;
    cfg.appUnits = JsonList(parseObject(R"({"u": [{"id": "B", "showOrder": 1}, {"id": "A", "showOrder": "3"}]})").at("u").as_array());
    ReadStatus status;
    const auto units = config::configUnits(cfg, status);
    ASSERT_EQ(units.size(), 2u);
    // The text "3" reads as 0, which puts A before B with its 1. Read as 3, it would have left B
    // in front.
    EXPECT_EQ(units[0].id, "A");
    EXPECT_EQ(units[0].showOrder, 0);
}

// The configuration's own unit list stands in showOrder order once the store has it, so after any
// listing it is in that order.
TEST(UnitReaderTest, TheStoredUnitListIsInShowOrder)
{
    // The store is shared by the whole process, so whatever an earlier test left in it is cleared
    // first.
    AppConfigStore::resetForTests();
    AppConfig synced;
    synced.appUnits = JsonList(parseObject(R"({"u": [{"id": "C", "showOrder": 3}, {"id": "A", "showOrder": 1},
                                                      {"id": "B", "showOrder": 2}]})")
                                   .at("u")
                                   .as_array());
    // The units go in as C 3, A 1, B 2. Adopting the record makes it the one that current()
    // returns, which the rest of the test reads.
    AppConfigSync::adopt(synced);
    ReadStatus status;
    EXPECT_EQ(config::configUnits(AppConfigStore::current(), status).size(), 3u);
    QStringList stored;
    // Looks at the stored list itself and not at the listing's result, so it shows that the
    // configuration's own copy is in order.
    for (const auto& u : AppConfigStore::current().appUnits.get())
        stored << toQString(u.as_object().at("id").as_string());
    EXPECT_EQ(stored, (QStringList{"A", "B", "C"}));
    // Keeps the three made-up units out of tests that run later in the same process.
    AppConfigStore::resetForTests();
}

TEST(BuiltInTablesTest, ContentsTheScreensRelyOn)
{
    // The tables are read with at() and the as_ calls, which throw on a missing key, a short list
    // or another kind. A changed shape therefore fails the test as surely as a changed value.
    const DefaultConfigData d;
    // Own-order tabs: eleven roles, nine tabs each; no entry for the order taker.
    const Object& myOrders = d.myOrderStatusMap.get();
    EXPECT_EQ(myOrders.size(), 11u);
    EXPECT_FALSE(myOrders.contains("ORDER_TAKER"));
    // Tabs are addressed by position, so a tab inserted before the eighth would break this line.
    EXPECT_EQ(myOrders.at("CUSTOMER").as_array().at(7).as_object().at("transId").as_string(), "textRejected");
    // Waste reasons end with the refund reason; one-time codes off for every role.
    EXPECT_EQ(d.productWasteReasons.get().back().as_object().at("id").as_string(), "FROM_REFUND");
    for (const auto& role : d.oneTimePasswordConfig.get())
        EXPECT_FALSE(role.value().as_bool());
    // The loop above would also pass on an empty map; the count makes sure that there were 21
    // roles to check.
    EXPECT_EQ(d.oneTimePasswordConfig.size(), 21u);
    EXPECT_FALSE(d.leaveTypes.get().at(3).as_object().at("isPaid").as_bool());
    // Categories: restaurant order and the 64-bit stamp; retail keys from names.
    const Object& restaurant = d.productCategories.get().at("RESTAURANT").as_object();
    // The number does not fit into 32 bits, and as_int64 throws if it was stored as a double, so
    // both the size and the kind are checked.
    EXPECT_EQ(restaurant.at("lastUpdated").as_int64(), 1764398501098);
    QStringList names;
    for (const Value& c : restaurant.at("categories").as_array())
        names.append(toQString(c.as_object().at("name").as_string()));
    EXPECT_EQ(names,
              QStringList({"Local Dishes", "Fast Food", "Traditional & BBQ", "Global Cuisine", "Sweets & Drinks",
                           "Healthy & Specialties"}));
    // FOOD has to keep its entry even though it has no categories, because at() would throw
    // without it.
    EXPECT_TRUE(d.productCategories.get().at("FOOD").as_object().at("categories").as_array().empty());
    const Array& retail = d.productCategories.get().at("RETAILER").as_object().at("categories").as_array();
    // Reaches the ninth sub-category of the sixth category, so the key also depends on the order
    // of both lists.
    EXPECT_EQ(retail.at(5).as_object().at("subCategories").as_array().at(8).as_object().at("key").as_string(),
              "textSubCategoryKidsFurnitureDecorStorage");
    // App categories: same ids as the tree, retail and restaurant interleaved by list order.
    const Array& app = d.appCategories.get();
    ASSERT_EQ(app.size(), 26u);
    EXPECT_EQ(app.at(8).as_object().at("id").as_string(), "1723279029017j172327");
    EXPECT_EQ(textsOf(app.at(8).as_object().at("businessTypes")), QStringList({"RESTAURANT"}));
    // The last of the 26 entries matches index 19 of the retail list. The shift of 25 - 19 = 6
    // equals the number of restaurant names listed above, as both kinds share this list.
    EXPECT_EQ(app.at(25).as_object().at("id").as_string(), retail.at(19).as_object().at("id").as_string());
    // Form fields: the image has no availability flag.
    const Object& fields = d.formFieldsConfig.get().at("productFormFields").as_object();
    // Code that reads this flag has to allow for its absence, since at() on this field would
    // throw.
    EXPECT_FALSE(fields.at("PRODUCTS_FILED_IMAGE").as_object().contains("isAvailable"));
    EXPECT_FALSE(fields.at("PRODUCTS_FILED_NAME").as_object().at("isModifiable").as_bool());
    // FAQs: ten, with two answers each.
    ASSERT_EQ(d.faqs.size(), 10u);
    for (const Value& f : d.faqs.get())
        EXPECT_EQ(f.as_object().at("answers").as_array().size(), 2u);
}

TEST(EnvironmentTest, RestRoot)
{
    // The rows follow the order of choice. A filled apiBaseUrl wins over the host, and
    // mongoApiBaseUrl is used when apiBaseUrl is missing. With an empty apiBaseUrl the root is
    // built from host and port: corePort with /api, or middlewarePort with /mw/api when
    // useMiddleware is true. Plain HTTP is accepted for the loopback hosts but refused for a LAN
    // host and for a production root.
    const struct {
        const char* name;
        const char* map;
        bool lan;
        const char* expected; // "" refused
    } cases[] = {
        {"production root wins", R"({"apiBaseUrl": "https://api.example.test/api", "apiHost": "127.0.0.1"})", false,
         "https://api.example.test/api"},
        {"older key only when the new one is missing", R"({"mongoApiBaseUrl": "https://old.example.test/api"})", false,
         "https://old.example.test/api"},
        {"development core port", R"({"apiBaseUrl": "", "apiHost": "127.0.0.1", "corePort": 3000, "useMiddleware": false})",
         false, "http://127.0.0.1:3000/api"},
        {"development middleware", R"({"apiBaseUrl": "", "apiHost": "localhost", "middlewarePort": 4000, "useMiddleware": true})",
         false, "http://localhost:4000/mw/api"},
        {"plain HTTP to a LAN host refused", R"({"apiBaseUrl": "", "mobileLanHost": "192.168.1.10", "corePort": 3000})", true,
         ""},
        {"plain HTTP production root refused", R"({"apiBaseUrl": "http://api.example.test/api"})", false, ""},
        {"other scheme refused", R"({"apiBaseUrl": "ftp://api.example.test/api"})", false, ""},
    };
    for (const auto& c : cases) {
        // Declared inside the loop so that the message of a refused row cannot be counted against
        // the next one.
        QString error;
        EXPECT_EQ(EnviromentSetup::restRoot(parseObject(c.map), c.lan, &error).value_or(QString()), QString::fromUtf8(c.expected))
            << c.name;
        // Looks at the first character of the expected text. For a refused row it is the
        // terminating zero, so the comparison is false and the error must not be empty; for an
        // accepted row the error has to stay empty.
        EXPECT_EQ(error.isEmpty(), *c.expected != 0) << c.name;
    }
    // The shipped map names no installation's address and no secret: without the operator's
    // settings its root is the development server on this machine.
    const Object& env = EnviromentSetup::enviromentSetupMap();
    // The root has the middleware form, so the built-in map by itself leads to the development
    // branch and not to a production address.
    EXPECT_EQ(EnviromentSetup::restRoot(env, false).value_or(QString()), "http://127.0.0.1:4000/mw/api");
    for (const char* key : {"apiBaseUrl", "mongoApiBaseUrl", "socketBaseUrl", "desktopUpdateManifestUrl", "desktopUpdateUrl",
                            "supportEmail", "supportWhatsapp", "socialHandles"})
        EXPECT_FALSE(env.contains(key)) << key;
    // First and last key together notice an entry added at either end of the map, while one added
    // in between passes.
    EXPECT_EQ(keysOf(env).first(), "enableBusinessLevelRating");
    EXPECT_EQ(keysOf(env).last(), "appTheme");
    // Judges the names of the keys and not their values, ignoring case, so a new entry called
    // apiKey or ApiKey fails here.
    for (const QString& key : keysOf(env))
        EXPECT_FALSE(key.contains("secret", Qt::CaseInsensitive) || key.contains("password", Qt::CaseInsensitive)
                     || key.contains("apiKey", Qt::CaseInsensitive))
            << key.toStdString();
    const Object& name = FormsStaticData::formConstants().at("lengthConstants").as_object().at("nameField").as_object();
    // Both limits are read as integers, so a limit stored as text or as a fraction throws here.
    EXPECT_EQ(name.at("minLength").as_int64(), 5);
    EXPECT_EQ(name.at("maxLength").as_int64(), 50);
}
