/*
 * Feeds JSON documents to AppConfig::fromMap and checks the record that comes out, the map it
 * writes and the text it prints. Cases that must succeed go through parse(), which fails the test
 * on a bad status, and those that must survive storage go through roundTrip(), which adds a write
 * to JSON text and a second read. Expected values come from DefaultConfigData or from a
 * default-built AppConfig, so a change to the built-in tables shows up here as changed sizes, keys
 * or order. Documents that must be refused skip parse() and look at the ReadStatus themselves.
 */
#include "config_test_util.h"
#include "app/base/json/json_read.h"

#include "app/models/config/app_config.h"
#include "app/models/config/default_config_data.h"

using namespace jsonio;

namespace {

// Meant for documents that should read without error: a failed status is recorded as a test
// failure, but the record is still returned and the caller goes on. A test of a refused document
// has to call fromMap directly.
AppConfig parse(const Object& doc, QString* error = nullptr)
{
    ReadStatus status;
    AppConfig c = AppConfig::fromMap(doc, status);
    // The message is copied out before the expectation, so the caller gets it whether or not the
    // read succeeded.
    if (error)
        *error = status.message();
    EXPECT_TRUE(status.ok()) << status.message().toStdString();
    return c;
}

// The result has passed through toMap, the text writer, the text parser and fromMap, so a value or
// an order lost in any of the four makes the comparison in the caller fail.
AppConfig roundTrip(const AppConfig& c)
{
    // Through JSON text, as the local cache stores it.
    auto text = toJsonText(c.toMap());
    auto back = parseText(text);
    EXPECT_TRUE(back && back->is_object());
    return parse(back->as_object());
}

} // namespace

TEST(AppConfigTest, EmptyDocumentGivesTheBuiltInRecord)
{
    // No key is present, so each field has to fall back by itself. Comparing whole records covers
    // the fields that the lines below do not name.
    const AppConfig parsed = parse(Object());
    const AppConfig built;
    EXPECT_EQ(parsed, built);
    EXPECT_EQ(parsed.appVersion, "0.0.1");
    EXPECT_EQ(parsed.configRevision, 1);
    EXPECT_FALSE(parsed.forceLogoutOnConfigSync);
    EXPECT_TRUE(parsed.forceDesktopUpdate);
    EXPECT_TRUE(parsed.desktopUpdateUrl.isEmpty());
    // The access maps are the shared built-in templates themselves.
    EXPECT_EQ(parsed.businessDashboardAccess, DefaultConfigData::businessDashboardAccessDefault());
    EXPECT_EQ(parsed.systemAdminDashboardAccess, SystemAdminDashboardAccessDefault::defaultConfig());
    EXPECT_EQ(parsed.expenseCategories.size(), 13u);
    // The first key stands for the template's own order, which is not alphabetical.
    EXPECT_EQ(keysOf(parsed.businessDashboardAccess->menus()).first(), "dashboardData");
}

TEST(AppConfigTest, RecordWrittenAndReadBackIsEqual)
{
    const AppConfig defaults;
    EXPECT_EQ(roundTrip(defaults), defaults);

    // A record changed in every kind of field, including the access maps.
    const Object doc = parseObject(R"({
        "appVersion": "2.4.0", "configRevision": "12", "forceLogoutOnConfigSync": true,
        "desktopUpdateUrl": "  https://example.test/setup.exe  ", "minDesktopVersion": "2.0.0",
        "forceDesktopUpdate": false, "desktopReleaseNotes": "Fixes",
        "customerDashboardSideMenus": {"zeta": [{"id": "Z"}], "alpha": []},
        "businessDashboardAccess": {"ordersAndFulfilment": {"allocation": ["CASHIER"]}},
        "systemAdminDashboardAccess": {"menus": {"configuration": {"allocation": ["SA_CTO"]}}},
        "myOrderStatusMap": {"CASHIER": [{"key": "PENDING", "label": "P", "transId": "textPending"}]},
        "expenseCategories": [], "orderRejectionReasons": [{"id": "9", "label": "x"}],
        "oneTimePasswordConfig": {"CASHIER": true}, "onBoardingData": [{"icon": "a", "title": "b", "description": "c"}],
        "appTranslations": {"en": {"textA": "A"}}, "productCategories": {"FOOD": {"categories": []}},
        "appUnits": [{"id": "U", "showOrder": 2, "subUnits": []}], "formFieldsConfig": {"productFormFields": {}}
    })");
    // The revision arrives as the text "12" and the address with two spaces on each side, so this
    // first read also normalises. The record compared after the round trip already holds the
    // number and the trimmed text.
    const AppConfig changed = parse(doc);
    EXPECT_EQ(changed.configRevision, 12);
    EXPECT_EQ(changed.desktopUpdateUrl, "https://example.test/setup.exe");
    EXPECT_FALSE(changed.forceDesktopUpdate);
    EXPECT_TRUE(changed.forceLogoutOnConfigSync);
    // Without this check the round trip below could pass on a record that had ignored the document
    // and kept its defaults.
    EXPECT_NE(changed, defaults);
    EXPECT_EQ(roundTrip(changed), changed);
}

TEST(AppConfigTest, WritesTheTwentyNineKeysInOrderAndReadsEachBack)
{
    // The order is part of the check, as QStringList compares position by position. A key added to
    // toMap, dropped from it or moved needs the same change here. The built-in orderStatusTabs,
    // orderStatusOptions and faqs are not among the written keys.
    const QStringList expected = {"appVersion",
                                  "desktopUpdateUrl",
                                  "minDesktopVersion",
                                  "forceDesktopUpdate",
                                  "desktopReleaseNotes",
                                  "configRevision",
                                  "forceLogoutOnConfigSync",
                                  "customerDashboardSideMenus",
                                  "businessDashboardAccess",
                                  "systemAdminDashboardAccess",
                                  "myOrderStatusMap",
                                  "expenseCategories",
                                  "orderRejectionReasons",
                                  "orderRefundReasons",
                                  "productWasteReasons",
                                  "appImagesData",
                                  "oneTimePasswordConfig",
                                  "onBoardingData",
                                  "appTranslations",
                                  "senderReceiverOrderNotifications",
                                  "orderNotificationMessagesByRecipient",
                                  "senderReceiverReservationNotifications",
                                  "appCategories",
                                  "productCategories",
                                  "appUnits",
                                  "leaveTypes",
                                  "leaveStatuses",
                                  "payrollStatuses",
                                  "formFieldsConfig"};
    const Object written = AppConfig().toMap();
    EXPECT_EQ(keysOf(written), expected);

    // Every written key is read: a document holding only that key, changed, gives a record
    // that differs from the built-in one.
    for (const QString& key : expected) {
        Object doc;
        const std::string k = key.toStdString();
        const Value& v = written.at(k);
        // The replacement keeps the JSON kind of the built-in value, because another kind could
        // fail the parse instead of changing the record. Text becomes "changed", a switch is
        // flipped, a number becomes 5, and lists and maps become empty, which differs from the
        // filled built-in ones.
        if (v.is_string())
            doc[k] = "changed";
        else if (v.is_bool())
            doc[k] = !v.get_bool();
        else if (v.is_int64())
            doc[k] = 5;
        else if (v.is_array())
            doc[k] = Array();
        else if (key.endsWith("DashboardAccess")) {
            // An access map needs its own branch, since an empty one reads as the template and
            // would leave the record unchanged. The first written section is copied, its
            // allocation is replaced by one unknown role, and it goes back under the same key.
            Object section = v.get_object().begin()->value().get_object();
            section["allocation"] = Array{"SOMEONE"};
            Object access;
            access[v.get_object().begin()->key()] = section;
            doc[k] = access;
        } else
            doc[k] = Object();
        // parse() also expects a good status here, so a replacement the reader refuses fails the
        // test as well.
        EXPECT_NE(parse(doc), AppConfig()) << k;
    }
}

TEST(AppConfigTest, ParseConfigRevision)
{
    // Only a positive whole number counts, given as a JSON integer or as text: 7 and "7" both give
    // 7. Zero, negatives, fractions, other text and other kinds give 1, and so does 3.0, which
    // JSON parsing stores as a double and not as an integer.
    const struct {
        const char* json;
        int64_t expected;
    } cases[] = {
        {"7", 7},   {"\"7\"", 7}, {"0", 1},    {"-3", 1},   {"\"0\"", 1}, {"\"abc\"", 1},
        {"2.5", 1}, {"3.0", 1},   {"true", 1}, {"null", 1}, {"[]", 1},
    };
    for (const auto& c : cases) {
        const auto v = parseText(QByteArray(c.json));
        ASSERT_TRUE(v);
        EXPECT_EQ(AppConfig::parseConfigRevision(&*v), c.expected) << c.json;
    }
    // A null pointer stands for a key that is not there and takes the same fallback as a bad
    // value.
    EXPECT_EQ(AppConfig::parseConfigRevision(nullptr), 1);
}

TEST(AppConfigTest, SwitchesAndDesktopTexts)
{
    // The two switches lean opposite ways. forceDesktopUpdate stays on unless the value is the
    // JSON false, so "false", 0 and null all leave it on; forceLogoutOnConfigSync stays off unless
    // the value is the JSON true, so "true" and 1 leave it off.
    const struct {
        const char* doc;
        bool forceDesktopUpdate;
        bool forceLogout;
        const char* url;
    } cases[] = {
        {R"({})", true, false, ""},
        {R"({"forceDesktopUpdate": null, "forceLogoutOnConfigSync": "true"})", true, false, ""},
        {R"({"forceDesktopUpdate": "false", "forceLogoutOnConfigSync": 1})", true, false, ""},
        {R"({"forceDesktopUpdate": 0, "forceLogoutOnConfigSync": true})", true, true, ""},
        {R"({"forceDesktopUpdate": false, "desktopUpdateUrl": 5})", false, false, "5"},
        {R"({"desktopUpdateUrl": " https://x.test/a "})", true, false, "https://x.test/a"},
    };
    for (const auto& c : cases) {
        // Going through parse() also shows that a switch of the wrong kind, or a number as the
        // address, is no read error. The address 5 becomes the text "5", whereas a number as
        // appVersion fails the whole parse.
        const AppConfig cfg = parse(parseObject(c.doc));
        EXPECT_EQ(cfg.forceDesktopUpdate, c.forceDesktopUpdate) << c.doc;
        EXPECT_EQ(cfg.forceLogoutOnConfigSync, c.forceLogout) << c.doc;
        EXPECT_EQ(cfg.desktopUpdateUrl, QString::fromUtf8(c.url)) << c.doc;
    }
}

TEST(AppConfigTest, PresentSectionsReplaceDefaultsWholeAndEmptyStaysEmpty)
{
    // Three ways of being without content are told apart: an empty list or map is kept as empty,
    // null counts as not given, and a key left out, such as orderRejectionReasons, takes the
    // built-in list.
    const AppConfig cfg = parse(parseObject(R"({"expenseCategories": [], "productCategories": {},
        "appCategories": null, "businessDashboardAccess": {}})"));
    EXPECT_TRUE(cfg.expenseCategories.empty());
    EXPECT_TRUE(cfg.productCategories.empty());
    EXPECT_EQ(cfg.appCategories.size(), 26u); // null takes the built-in list
    // Access maps are the exception to the rule of staying empty: an empty one leaves the template
    // as it is, so no dashboard entry is lost.
    EXPECT_EQ(cfg.businessDashboardAccess, DefaultConfigData::businessDashboardAccessDefault());
    EXPECT_EQ(cfg.orderRejectionReasons.size(), 8u);
}

TEST(AppConfigTest, ValueOfTheWrongKindFailsTheWholeParse)
{
    // The wrong kind sits at a different depth from case to case, from the section itself down to
    // a single text. Null is refused inside a translation table although it is accepted in place
    // of a whole section, and the text "false" is refused for a one-time password role although
    // the top-level switches tolerate it.
    const char* cases[] = {
        R"({"appVersion": 3})",
        R"({"customerDashboardSideMenus": []})",
        R"({"customerDashboardSideMenus": {"user": {}}})",
        R"({"customerDashboardSideMenus": {"user": [5]}})",
        R"({"senderReceiverOrderNotifications": {"ONLINE": {"fromSender": {"ACCEPTED": []}}}})",
        R"({"orderNotificationMessagesByRecipient": {"ACCEPTED": {"CUSTOMER": {"title": 1}}}})",
        R"({"myOrderStatusMap": {"CASHIER": [{"key": true}]}})",
        R"({"oneTimePasswordConfig": {"CASHIER": "false"}})",
        R"({"onBoardingData": [{"title": 2}]})",
        R"({"appTranslations": {"en": {"textA": null}}})",
        R"({"expenseCategories": {}})",
        R"({"appUnits": ["UNIT_GRAM"]})",
        R"({"businessDashboardAccess": {"ordersAndFulfilment": 5}})",
        R"({"systemAdminDashboardAccess": {"configuration": []}})",
    };
    for (const char* c : cases) {
        // A new status for each document keeps the failure of one case from being counted for the
        // next.
        ReadStatus status;
        // The returned record is dropped on purpose, because the status alone tells whether the
        // document was refused.
        AppConfig::fromMap(parseObject(c), status);
        EXPECT_FALSE(status.ok()) << c;
    }
}

TEST(AppConfigTest, EachConfigurationOwnsItsValues)
{
    AppConfig a = AppConfig::empty();
    const AppConfig b = AppConfig::empty();
    // get() hands out the list for changing. The new item must show up in this record alone: 8
    // reasons become 9 here, while the second record and a newly built default still have 8. A
    // list shared between records would fail here.
    a.orderRejectionReasons.get().emplace_back(Object{{"id", "999"}});
    EXPECT_EQ(a.orderRejectionReasons.size(), 9u);
    EXPECT_EQ(b.orderRejectionReasons.size(), 8u);
    EXPECT_EQ(DefaultConfigData().orderRejectionReasons.size(), 8u);
}

TEST(AppConfigTest, KeyOrderSurvivesParseWriteAndText)
{
    // Keys deliberately out of alphabetical order at every level a reader walks in order.
    const Object doc = parseObject(R"({
        "customerDashboardSideMenus": {"zeta": [], "alpha": [], "mid": []},
        "myOrderStatusMap": {"ORDER_TAKER": [], "ADMIN": [], "CASHIER": []},
        "businessDashboardAccess": {"menus": {"logoutOption": {"allocation": ["X"]}, "customers": {"allocation": ["Y"]}}}
    })");
    const AppConfig back = roundTrip(parse(doc));
    // Sorting anywhere on the way would give alpha, mid, zeta.
    EXPECT_EQ(keysOf(back.customerDashboardSideMenus.get()), QStringList({"zeta", "alpha", "mid"}));
    EXPECT_EQ(keysOf(back.myOrderStatusMap.get()), QStringList({"ORDER_TAKER", "ADMIN", "CASHIER"}));
    // The access map follows the template's order, not the saved one's and not the alphabet.
    const QStringList parents = keysOf(back.businessDashboardAccess->menus());
    EXPECT_EQ(parents.first(), "dashboardData");
    EXPECT_EQ(parents.last(), "_orphanFeatures");
    // The saved document has logoutOption before customers, so this line rules out the saved
    // order. The next one rules out the alphabet, in which catalogAndStock would come before
    // salesAndService.
    EXPECT_LT(parents.indexOf("customers"), parents.indexOf("logoutOption"));
    EXPECT_LT(parents.indexOf("salesAndService"), parents.indexOf("catalogAndStock"));
    // The built-in status tabs keep "OFFLINE" before "ONLINE" and their tab order.
    EXPECT_EQ(keysOf(DefaultConfigData().orderStatusTabs.get()), QStringList({"OFFLINE", "ONLINE"}));
}

TEST(AppConfigTest, DebugTextNamesTheVersionFirst)
{
    // The printed text has an order of its own: after the version it goes straight to the side
    // menus, leaving out the desktop fields and the revision that toMap writes between them.
    const QString text = AppConfig().toString();
    EXPECT_TRUE(text.startsWith("AppConfig{appVersion: 0.0.1, customerDashboardSideMenus: ")) << text.left(80).toStdString();
    EXPECT_TRUE(text.endsWith("}"));
    EXPECT_FALSE(text.contains("configRevision"));
}
