/*
 * Checks small stateless helpers and a few that read the session. The pure ones get a literal
 * input and are compared with a literal result. The session-backed ones read a fake view that
 * ViewedSession registers, so a test changes a field through that object's references and calls
 * the helper again, with nothing passed in. Because of this, the order of statements in those
 * tests matters: each expectation holds for the session state left by the lines above it. The
 * debouncer is driven by a virtual clock, so its delay is tested to the millisecond without
 * waiting.
 */
#include "app/models/config/app_config.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/drop_down_data.h"
#include "app/core/session/session_view.h"
#include "app/core/utils/small_helpers.h"
#include "app/models/business.h"
#include "app/models/category.h"
#include "app/models/customer_orders.h"
#include "app/models/product.h"
#include "app/models/user.h"
#include "framework/clock.h"
#include "support/fake_session_view.h"
#include "support/registered.h"
#include "l10n/english.h"
#include "support/virtual_clock.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

// Registers a session view with the given configuration, default business, user and profile
// state, each changeable during the test.
class ViewedSession {
public:
    ViewedSession()
    {
        m_view->config.emplace();
        m_view->business = Business::empty(BusinessConfigDefaults::builtIn());
        m_view->user = User::empty();
    }

private:
    // Has to stay declared ahead of the references below: members are initialised in declaration
    // order, and each reference is bound through m_view. The references alias the registered view,
    // so a write through them is what the helpers read next.
    testsupport::Registered<SessionView, testsupport::FakeSessionView> m_view;

public:
    AppConfig& config = *m_view->config;
    Business& business = *m_view->business;
    User& user = *m_view->user;
    QString& state = m_view->profileState;
};

// Keeps the order of the list, so comparing the result checks order and duplicates as well as
// which ids are present.
QStringList idsOf(const std::vector<DropDown>& list)
{
    QStringList out;
    for (const auto& d : list)
        out.append(d.id);
    return out;
}

} // namespace

TEST(DropDownData, ReasonListsFromTheConfiguration)
{
    l10n::installTranslations();
    ViewedSession session;
    // The first entry has showOrder 2 and the second 1, yet the expected result starts with
    // EXPIRED: the order is that of the array, and showOrder is carried along without sorting by
    // it.
    session.config.productWasteReasons = boost::json::parse(R"([
        {"id": "EXPIRED", "label": "Expired stock", "transId": "noSuchTextKey", "showOrder": 2},
        {"id": "SPILT", "label": "Spilt", "showOrder": 1},
        {"id": 7, "label": "bad entry"}
    ])")
                                             .as_array();
    session.config.orderRejectionReasons = boost::json::parse(R"([{"id": "BUSY", "label": "Kitchen busy"}])").as_array();
    // An empty configured list stays empty in the result; no built-in refund reasons take its
    // place.
    session.config.orderRefundReasons = jsonio::JsonList();

    // Configured order kept; an unknown text key keeps the label; a non-text id is left out.
    const auto recording = DropDownData::getProductWasteReasons();
    EXPECT_EQ(idsOf(recording), (QStringList{"EXPIRED", "SPILT"}));
    EXPECT_EQ(recording[0].label, QStringLiteral("Expired stock"));
    // Stops the test here if the entry has no data, because the next line dereferences it. The
    // data gives access to configured fields that DropDown itself does not show, such as
    // showOrder.
    ASSERT_TRUE(recording[0].data);
    EXPECT_EQ(recording[0].data->as_object().at("showOrder").as_int64(), 2);
    // The history list is the configured one with FROM_REFUND added at the end, so that waste
    // booked by a refund can be picked there too.
    EXPECT_EQ(idsOf(DropDownData::getProductWasteReasonsForHistory()), (QStringList{"EXPIRED", "SPILT", "FROM_REFUND"}));
    EXPECT_EQ(idsOf(DropDownData::getOrderRejectionReasons()), QStringList{"BUSY"});
    EXPECT_TRUE(DropDownData::getRefundReasons().empty());

    // The four cases of the label look-up: a blank id gives a long dash, REFUND has a fixed label
    // although the list's own id is FROM_REFUND, blanks around an id are trimmed before the
    // search, and an id not found is shown as it is.
    EXPECT_EQ(DropDownData::wasteReasonLabel(QStringLiteral("  ")), QStringLiteral("\u2014"));
    EXPECT_EQ(DropDownData::wasteReasonLabel(QStringLiteral("REFUND")), QStringLiteral("From Refund"));
    EXPECT_EQ(DropDownData::wasteReasonLabel(QStringLiteral(" SPILT ")), QStringLiteral("Spilt"));
    EXPECT_EQ(DropDownData::wasteReasonLabel(QStringLiteral("LOST")), QStringLiteral("LOST"));

    // A configuration that already has the from-refund reason gets no second one, and the list
    // for recording waste by hand has none.
    session.config.productWasteReasons.get().push_back(boost::json::object{{"id", "FROM_REFUND"}, {"label", "Refunded"}});
    EXPECT_EQ(idsOf(DropDownData::getProductWasteReasonsForHistory()), (QStringList{"EXPIRED", "SPILT", "FROM_REFUND"}));
    EXPECT_EQ(idsOf(DropDownData::getProductWasteReasons()), (QStringList{"EXPIRED", "SPILT"}));
}

TEST(SmallHelpers, AddressesAndNames)
{
    struct Case {
        const char* in;
        const char* out;
    };
    // A short first part with a plus sign, like 7JVW+X2, is dropped up to its comma. The second
    // row also has a plus in its first part, but that part is 37 characters long and stays. A
    // leading unnamed road or street goes whatever its case. Runs of blanks shrink to one, while a
    // single blank before a comma is kept, hence "III ,".
    const Case addresses[] = {
        {"7JVW+X2, Main Boulevard, Lahore", "Main Boulevard, Lahore"},
        {"Plot 4+5 Industrial Estate Area Phase, Road", "Plot 4+5 Industrial Estate Area Phase, Road"}, // 26+ chars
        {"Block 5, Gulberg", "Block 5, Gulberg"},
        {"unnamed   road,   Gulberg  III ,  Lahore", "Gulberg III , Lahore"},
        {"Unnamed Street, DHA", "DHA"},
    };
    for (const auto& c : addresses)
        EXPECT_EQ(AppUtils::cleanAddressString(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;

    // Comparing two normalised texts only shows that they agree, so the next check pins the form
    // itself: lower case, no blanks beside brackets or slashes, one blank between words. Text
    // already in that form comes back unchanged.
    EXPECT_EQ(AppUtils::normalizeString(QStringLiteral("  Chicken  ( Large ) / Spicy  Wings ")),
              AppUtils::normalizeString(QStringLiteral("chicken(large)/spicy wings")));
    EXPECT_EQ(AppUtils::normalizeString(QStringLiteral("chicken(large)/spicy wings")),
              QStringLiteral("chicken(large)/spicy wings"));

    // Placeholders count from 1, so value1 is the first argument. One opening brace is enough for
    // a match, and a placeholder without an argument stays in the text. The second call adds that
    // {{value10}} is not read as value1 followed by a 0, and that a backslash or dollar sign in a
    // value has no special meaning.
    EXPECT_EQ(AppUtils::replaceArguments({QStringLiteral("A")}, QStringLiteral("x {value1}} {{value1}} {{value2}}")),
              QStringLiteral("x A A {{value2}}"));
    // Values go in as they stand: a placeholder inside a value is not filled again.
    EXPECT_EQ(AppUtils::replaceArguments({QStringLiteral("{{value2}}"), QStringLiteral("\\1$")},
                                         QStringLiteral("{{value1}}|{{value2}}|{{value10}}")),
              QStringLiteral("{{value2}}|\\1$|{{value10}}"));

    for (const char* good : {"a.b@c.io", "first_last-1@mail.co.uk"})
        EXPECT_TRUE(AppUtils::isValidEmail(QString::fromLatin1(good))) << good;
    // In order: a domain without a dot, a plus in the name, no name at all, and nothing between
    // the @ and the dot. The plus is a rule of this helper; mail standards allow it.
    for (const char* bad : {"a@localhost", "a+tag@mail.com", "@mail.com", "a@.com"})
        EXPECT_FALSE(AppUtils::isValidEmail(QString::fromLatin1(bad))) << bad;

    const QString key = AppUtils::newLocalTempKey();
    // The text form of a UUID: 32 hex digits and 4 hyphens. Index 14 is the first digit of the
    // third group (8 + 1 + 4 + 1 characters come before it), which holds the version, and 4 means
    // random.
    EXPECT_EQ(key.size(), 36);
    EXPECT_EQ(key[14], u'4');
    EXPECT_NE(key, AppUtils::newLocalTempKey());
}

TEST(SmallHelpers, CityAndCountry)
{
    // No part has the type locality, so the city is taken from the sublocality, Gulberg. A part
    // may have several types, and the match must not depend on it having just one.
    const auto r = AppUtils::getCityAndCountry(
        {{QStringLiteral("12"), {QStringLiteral("street_number")}},
         {QStringLiteral("Mall Road"), {QStringLiteral("route")}},
         {QStringLiteral("Gulberg"), {QStringLiteral("sublocality_level_1"), QStringLiteral("political")}},
         {QStringLiteral("Pakistan"), {QStringLiteral("country")}}});
    EXPECT_EQ(r.city, QStringLiteral("Gulberg"));
    EXPECT_EQ(r.country, QStringLiteral("Pakistan"));
    EXPECT_EQ(r.route, QStringLiteral("Mall Road"));
    EXPECT_EQ(r.streetNumber, QStringLiteral("12"));
    // QString() equals every empty string, so this accepts a null or an empty city.
    EXPECT_EQ(AppUtils::getCityAndCountry({}).city, QString());
}

TEST(SmallHelpers, ProductCodeLength)
{
    // Blanks around the code are not counted; 120 characters pass, 121 do not.
    const std::pair<QString, bool> cases[] = {
        {QString(), true},
        {QString(120, u'x'), true},
        {QStringLiteral("  ") + QString(120, u'x') + QStringLiteral("  "), true},
        {QString(121, u'x'), false},
        {QStringLiteral(" ") + QString(121, u'x'), false},
    };
    // No value means the code passes, and an empty code does because the field is optional. The
    // third case is 124 characters long as typed and 120 once trimmed. On failure the untrimmed
    // length is printed.
    for (const auto& [code, passes] : cases)
        EXPECT_EQ(ProductCodeValidation::validateOptional(code),
                  passes ? std::nullopt : std::optional<QString>(QStringLiteral("Product code must be at most 120 characters.")))
            << code.size();
}

TEST(SmallHelpers, VariantsAsProducts)
{
    Product tea = Product::empty();
    tea.id = QStringLiteral("tea");
    tea.sellingPrice = 100;
    // A product without variants comes back as a single entry with its own price.
    const auto alone = AppUtils::convertProductInfoWithVarients(tea);
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(alone[0].sellingPrice, 100);
    for (auto [id, price, qty] : std::vector<std::tuple<const char*, int64_t, int64_t>>{{"s", 80, 2}, {"l", 120, 1}}) {
        CombinedVariant v = CombinedVariant::empty();
        v.id = QString::fromLatin1(id);
        v.price = price;
        v.selectedQuantity.set(qty);
        tea.variations.combinedVariants.push_back(v);
    }
    auto split = AppUtils::convertProductInfoWithVarients(tea);
    // Must hold before the loop, which uses the same index into the two expected pairs and the
    // product's variants.
    ASSERT_EQ(split.size(), 2u);
    const std::pair<int64_t, int64_t> expected[] = {{80, 2}, {120, 1}};
    for (size_t i = 0; i < split.size(); ++i) {
        // Every entry keeps the product's id, not the variant's "s" or "l", so the id alone does
        // not tell the entries apart; price and quantity come from the variant.
        EXPECT_EQ(split[i].id, QStringLiteral("tea")) << i;
        EXPECT_EQ(split[i].sellingPrice, expected[i].first) << i;
        EXPECT_EQ(split[i].selectedQuantity.value(), expected[i].second) << i;
        EXPECT_FALSE(split[i].selectedQuantity.sharesWith(tea.variations.combinedVariants[i].selectedQuantity)) << i;
    }
    // The copies are the product's own: a change to one leaves the product as it was.
    split[0].selectedQuantity.set(9);
    EXPECT_EQ(tea.variations.combinedVariants[0].selectedQuantity.value(), 2);
    EXPECT_EQ(tea.sellingPrice, 100);
}

TEST(SmallHelpers, InvoiceDirectionAndRole)
{
    ViewedSession session;
    session.business.id = QStringLiteral("b1");
    session.user.id = QStringLiteral("u1");
    CustomerOrders sent;
    sent.senderInfo.id = QStringLiteral("b1");
    sent.receiverInfo.id = QStringLiteral("u1");
    CustomerOrders received;
    received.receiverInfo.id = QStringLiteral("b1");

    // The profile state decides whose id is looked for in the order. With none set there is no
    // direction, even though both ids are present.
    EXPECT_EQ(AppUtils::getInvoiceHistoryStatus(sent), QString()); // no default profile
    session.state = QStringLiteral("business");
    EXPECT_EQ(AppUtils::getInvoiceHistoryStatus(sent), QStringLiteral("ALL_RECEIVING"));
    EXPECT_EQ(AppUtils::getInvoiceHistoryStatus(received), QStringLiteral("ALL_PAYMENT"));
    // An order without ids must not match a business without an id: two empty texts are equal, but
    // they name nobody.
    session.business.id.clear();
    EXPECT_EQ(AppUtils::getInvoiceHistoryStatus(CustomerOrders{}), QString());
    session.state = QStringLiteral("user");
    // The same order now reads the other way round: u1 is its receiver, whereas b1 was its sender.
    // The other order does not name u1, so it has no direction.
    EXPECT_EQ(AppUtils::getInvoiceHistoryStatus(sent), QStringLiteral("ALL_PAYMENT"));
    EXPECT_EQ(AppUtils::getInvoiceHistoryStatus(received), QString());

    EXPECT_FALSE(AppUtils::isSystemAdminRole());
    session.user.role = QStringLiteral("SYSTEM_ADMIN");
    EXPECT_TRUE(AppUtils::isSystemAdminRole());
}

TEST(SmallHelpers, SyntheticTabsAndSearchDebounce)
{
    l10n::installTranslations();
    EXPECT_EQ(AppUtils::allCategoriesOption().id, QStringLiteral("all"));
    EXPECT_EQ(AppUtils::allCategoriesOption().name, QStringLiteral("All"));
    EXPECT_EQ(AppUtils::allSubCategoriesOption().emoji, QStringLiteral("\U0001F4CB"));
    EXPECT_EQ(AppUtils::rawItemsSubCategoriesOption().id, QStringLiteral("RawItemsSubCategory"));
    EXPECT_EQ(AppUtils::rawItemsSubCategoriesOption().name, QStringLiteral("Raw Items"));
    EXPECT_EQ(AppUtils::rawItemsSubCategoriesOption().emoji, QStringLiteral("\U0001F9EA"));

    fw::ScopedVirtualClock clock;
    // Declared before the debouncer and so destroyed after it, because the callbacks hold a
    // reference to this list.
    QStringList ran;
    SearchDebouncer debouncer;
    debouncer.run([&] { ran.append(QStringLiteral("first")); });
    clock->advance(std::chrono::milliseconds(200));
    // A new run replaces the waiting callback and starts the delay again. The first would have
    // been due at 300 ms; the second, started at 200 ms, is due at 500 ms. The clock stands at 499
    // ms when nothing has run yet, and one more millisecond runs only the second.
    debouncer.run([&] { ran.append(QStringLiteral("second")); });
    clock->advance(std::chrono::milliseconds(299));
    EXPECT_TRUE(ran.isEmpty());
    clock->advance(std::chrono::milliseconds(1));
    EXPECT_EQ(ran, QStringList{QStringLiteral("second")});
    debouncer.run([&] { ran.append(QStringLiteral("third")); });
    debouncer.cancel();
    // Far beyond the 300 ms delay, so a callback that survived the cancel would have run by now.
    clock->advance(std::chrono::seconds(1));
    EXPECT_EQ(ran.size(), 1);

    const boost::json::value map = boost::json::object{{"a", 1}};
    const boost::json::value list = boost::json::array{1};
    // Only a JSON object has keys; an array and a null pointer both give an empty result, so
    // callers need no check of their own.
    EXPECT_EQ(mapStringKeys(&map).size(), 1u);
    EXPECT_TRUE(mapStringKeys(&list).empty());
    EXPECT_TRUE(mapStringKeys(nullptr).empty());
}
