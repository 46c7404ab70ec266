/*
 * Checks which order tabs and status lists a person gets from the signed-in role, the default
 * business and the configuration. Each test stores that state through the real session classes, on
 * a test box in a temporary directory, and then asks StatusContents for its lists. Nothing is
 * passed to StatusContents directly, so signIn, the default business or the adopted configuration
 * must be in place before the lists are read. Labels are compared with fw::tr of the expected key,
 * which ties the checks to the key and not to its wording.
 */
#include "app/core/secure/secure_store.h"
#include "app/core/storage/hive_service.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/utils/status_contents.h"
#include "app/core/session/session.h"
#include "app/core/session/app_config_store.h"
#include "app/core/session/app_config_sync.h"
#include "app/shell/service_wiring.h"
#include "framework/translations.h"
#include "l10n/app_translation.h"
#include "l10n/english.h"
#include "support/async.h"
#include "support/test_box.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>
#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace {

class StatusContentsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The directory must exist before the box is opened inside it, and the box is opened
        // before the session is installed. ASSERT leaves SetUp at the first failure, so later
        // steps do not run on missing storage.
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(testsupport::openTestBox(secure, dir.path() + QStringLiteral("/appdata")));
        Session::resetForTests();
        Session::install();
        wireAppServices();
        // The translations are shared by the whole process; clearing them first keeps texts from
        // an earlier test out of this one.
        fw::Translations::instance().clear();
        l10n::installTranslations();
    }
    void TearDown() override
    {
        fw::Translations::instance().clear();
        HiveServiceProbe::reset();
    }

    // Can be called repeatedly within a test: the id stays u1 and only the role changes, so a
    // difference in the lists comes from the role.
    void signIn(const QString& role)
    {
        User u = User::empty();
        u.id = QStringLiteral("u1");
        u.role = role;
        Session::storeLoggedInUser(u);
    }

    template <typename List>
    static std::vector<QString> values(const List& list)
    {
        std::vector<QString> out;
        for (const auto& t : list)
            out.push_back(t.value);
        return out;
    }

    // Removed from disk when the fixture is destroyed, which is after TearDown has reset the
    // storage.
    QTemporaryDir dir;
    InMemorySecureStore secure;
};

// Skipping empty parts matters for the table below: "" has to give an empty list, where a plain
// split would give one empty text.
std::vector<QString> split(const char* text)
{
    std::vector<QString> out;
    for (const QString& part : QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out.push_back(part);
    return out;
}

TEST_F(StatusContentsTest, TabsByRole)
{
    // The sizes and first entries tell the roles apart. An order taker, for example, has no online
    // tabs at all but three offline ones with 2 statuses each, while a delivery person has only
    // the HOME_DELIVERY tab, with 3 statuses under it and none for take-away.
    struct Case {
        const char* role;
        const char* onlineTop;
        const char* offlineTop;
        size_t onlineTakeAway, onlineDelivery, offlineTakeAway, offlineDelivery;
        const char* firstOnlineSecond;  // first of the online take-away list, "" for none
        const char* firstOfflineSecond; // first of the offline take-away list
    } cases[] = {
        {"CASHIER", "TAKE_AWAY IN_STORE HOME_DELIVERY", "TAKE_AWAY IN_STORE HOME_DELIVERY", 16, 16, 16, 16, "PENDING",
         "ACCEPTED"},
        {"SUPER_ADMIN", "TAKE_AWAY IN_STORE HOME_DELIVERY", "TAKE_AWAY IN_STORE HOME_DELIVERY", 16, 16, 16, 16, "PENDING",
         "ACCEPTED"},
        {"ORDER_PREPARATION", "TAKE_AWAY IN_STORE HOME_DELIVERY", "TAKE_AWAY IN_STORE HOME_DELIVERY", 3, 3, 3, 3,
         "ASSIGNED_TO_PREPARING", "ASSIGNED_TO_PREPARING"},
        {"ORDER_PACKAGING", "TAKE_AWAY IN_STORE HOME_DELIVERY", "TAKE_AWAY IN_STORE HOME_DELIVERY", 3, 3, 3, 3,
         "ASSIGNED_TO_PACKAGING", "ASSIGNED_TO_PACKAGING"},
        {"DELIVERY_PERSON", "HOME_DELIVERY", "HOME_DELIVERY", 0, 3, 0, 3, "", ""},
        {"ORDER_TAKER", "", "TAKE_AWAY IN_STORE HOME_DELIVERY", 0, 0, 2, 2, "", "ASSIGNED_TO_ORDER_TAKER"},
        {"CUSTOMER", "", "", 0, 0, 0, 0, "", ""},
        {"cashier", "", "", 0, 0, 0, 0, "", ""}, // roles are exact text
        {"", "", "", 0, 0, 0, 0, "", ""},
    };
    for (const auto& c : cases) {
        signIn(QString::fromLatin1(c.role));
        auto s = StatusContents::getInstance();
        EXPECT_EQ(values(s->getOnlineOrdersTabTopStatuses()), split(c.onlineTop)) << c.role;
        EXPECT_EQ(values(s->getOfflineOrdersTabTopStatuses()), split(c.offlineTop)) << c.role;
        // Both lists are held by reference while the other getters run, so they have to be
        // separate objects: for ORDER_TAKER one must still have 0 entries and the other 2.
        const auto& onlineTa = s->getOnlineOrdersTabSecondLevelStatusesForTakeAwayAndInStore();
        const auto& offlineTa = s->getOfflineOrdersTabSecondLevelStatusesForTakeAwayAndInStore();
        EXPECT_EQ(onlineTa.size(), c.onlineTakeAway) << c.role;
        EXPECT_EQ(s->getOnlineOrdersTabSecondLevelInDeliveryStatuses().size(), c.onlineDelivery) << c.role;
        EXPECT_EQ(offlineTa.size(), c.offlineTakeAway) << c.role;
        EXPECT_EQ(s->getOfflineOrdersTabSecondLevelInDeliveryStatuses().size(), c.offlineDelivery) << c.role;
        // front() must not be called on an empty list, so an empty one is read as "", which is
        // also how the table writes it.
        EXPECT_EQ(onlineTa.empty() ? QString() : onlineTa.front().value, QString::fromLatin1(c.firstOnlineSecond)) << c.role;
        EXPECT_EQ(offlineTa.empty() ? QString() : offlineTa.front().value, QString::fromLatin1(c.firstOfflineSecond)) << c.role;
    }
}

TEST_F(StatusContentsTest, AdminTablesOrderAndLabels)
{
    signIn(QStringLiteral("ADMIN"));
    auto s = StatusContents::getInstance();
    const auto online = values(s->getOnlineOrdersTabSecondLevelStatusesForTakeAwayAndInStore());
    const auto offline = values(s->getOfflineOrdersTabSecondLevelStatusesForTakeAwayAndInStore());
    // The offline list is worked out from the online one: the first status is dropped and
    // ASSIGNED_TO_ORDER_TAKER is put right after PACKAGING_COMPLETED. One out and one in leaves
    // both lists equally long, so a check of sizes alone would not notice the difference.
    std::vector<QString> expectedOffline(online.begin() + 1, online.end());
    const auto at = std::find(expectedOffline.begin(), expectedOffline.end(), QStringLiteral("PACKAGING_COMPLETED"));
    expectedOffline.insert(at + 1, QStringLiteral("ASSIGNED_TO_ORDER_TAKER"));
    EXPECT_EQ(offline, expectedOffline);
    EXPECT_EQ(online[9], QStringLiteral("HOME_DELIVERY"));
    EXPECT_EQ(online.back(), QStringLiteral("REFUNDED"));

    const auto offlineTabs = s->getOfflineOrdersTabSecondLevelInDeliveryStatuses();
    for (const auto& t : offlineTabs) {
        if (t.value == QLatin1String("ASSIGNED_TO_ORDER_TAKER")) {
            EXPECT_EQ(t.resId, QStringLiteral("Assigned to Taker"));
        }
        // The value HOME_DELIVERY has two labels: "in delivery" as a status in this list, and
        // "home delivery" as a top tab, checked below.
        if (t.value == QLatin1String("HOME_DELIVERY")) {
            EXPECT_EQ(t.resId, fw::tr(QStringLiteral("textInDelivery")));
        }
    }
    const auto top = s->getOnlineOrdersTabTopStatuses();
    EXPECT_EQ(top[2].resId, fw::tr(QStringLiteral("textHomeDelivery")));
    // resId holds the finished text, not the key. If the key had no translation and came back as
    // it was, the line above could still pass; this one would not.
    EXPECT_NE(top[2].resId, QStringLiteral("textHomeDelivery"));
}

TEST_F(StatusContentsTest, InStoreLabelFollowsTheDefaultBusinessType)
{
    signIn(QStringLiteral("ADMIN"));
    struct Case {
        const char* type;
        const char* key;
    } cases[] = {{"RESTAURANT", "totalDineIn"}, {"RETAIL", "textInStoreOnly"}};
    // Both rounds store a business with the same id, so only its type can change the label. Index
    // 1 is the IN_STORE tab: a restaurant shows the dine-in text there, a shop the in-store one.
    for (const auto& c : cases) {
        Business b = Business::empty(BusinessConfigDefaults::builtIn());
        b.id = QStringLiteral("b1");
        b.businessType = QString::fromLatin1(c.type);
        SharedPrefQuery::setBusinessAsDefault(b);
        auto s = StatusContents::getInstance();
        EXPECT_EQ(s->getOnlineOrdersTabTopStatuses()[1].resId, fw::tr(QString::fromLatin1(c.key))) << c.type;
    }
}

TEST_F(StatusContentsTest, WorkingListsAreRefilledDeliveryListsAreNew)
{
    signIn(QStringLiteral("ADMIN"));
    auto s = StatusContents::getInstance();
    // Only the address is kept. The getter hands out a reference to a list it fills again on each
    // call, so a caller who needs the old entries after another call has to copy them.
    const auto* first = &s->getOnlineOrdersTabTopStatuses();
    signIn(QStringLiteral("DELIVERY_PERSON"));
    const auto* second = &s->getOnlineOrdersTabTopStatuses();
    EXPECT_EQ(first, second);
    // The admin's tabs are gone and only HOME_DELIVERY is left. The role is read on each call,
    // since the same instance is used before and after the sign-in.
    EXPECT_EQ(second->size(), 1u); // refilled for the role signed in now
}

TEST_F(StatusContentsTest, MyOrdersTabsFollowTheConfiguration)
{
    auto parsed = boost::json::parse(R"({
        "CUSTOMER": [
            {"key": "PENDING", "label": "Waiting", "transId": "textReceived"},
            {"key": "X", "label": "Kept", "transId": "noSuchTextKey"},
            {"transId": "noSuchTextKey"}
        ]})");
    {
        // Starts from the current configuration and changes one field, so everything else the
        // session relies on stays as it was.
        AppConfig config = AppConfigStore::current();
        config.myOrderStatusMap = parsed.as_object();
        AppConfigSync::adopt(config);
    }

    signIn(QStringLiteral("CUSTOMER"));
    auto s = StatusContents::getInstance();
    // The third entry has neither key nor label and still gets a tab; incomplete entries are not
    // left out.
    ASSERT_EQ(s->myOrdersTabs.size(), 3u);
    // A known text key wins over the label, so "Waiting" is not shown. An unknown key falls back
    // to the label, "Kept", and without a label the text is empty, never the key itself.
    EXPECT_EQ(s->myOrdersTabs[0].resId, fw::tr(QStringLiteral("textReceived")));
    EXPECT_EQ(s->myOrdersTabs[1].resId, QStringLiteral("Kept"));
    EXPECT_EQ(s->myOrdersTabs[2].resId, QString());
    EXPECT_EQ(s->myOrdersTabs[2].value, QString());
    // The customer's tabs come from the configured map alone; the order tabs for staff stay empty
    // for this role.
    EXPECT_TRUE(s->getOnlineOrdersTabTopStatuses().empty());

    // An empty role has no entry in the map, which gives no tabs and no error.
    signIn(QString());
    EXPECT_TRUE(StatusContents::getInstance()->myOrdersTabs.empty());

    // The map adopted above holds none of these values; the credit book and invoice tabs are
    // filled without it.
    ASSERT_EQ(s->creditBookTabs.size(), 3u);
    EXPECT_EQ(s->creditBookTabs[1].value, QStringLiteral("ALL_RECEIVING"));
    EXPECT_EQ(s->invoiceTabs[1].value, QStringLiteral("Invoice"));
}

} // namespace
