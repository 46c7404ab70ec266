// Whom the checkout's order goes to when its delivery address names nobody: the default profile's
// name and number, filled in as the checkout opens; an address naming both keeps them.
#include "app/core/constants/routes.h"
#include "app/core/custom_controllers/option_data_controllers.h"
#include "app/core/session/shared_pref_query.h"
#include "app/modules/storefront/shared/bindings/storefront_bindings.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_restaurants_checkout_mob_controller.h"
#include "app/modules/storefront/web/views/storefront_order_views.h"
#include "framework/route_bindings.h"
#include "storefront/sfr_web_fixture.h"

namespace storefront_checkout_contact {

using namespace sfr_web_tests;
using Checkout = MorvessaSfrRestaurantsCheckoutMobController;

// One case of the fill. The name becomes the suffix of the generated test's name, so it must be
// unique within the table and hold only characters that GoogleTest accepts there, with no spaces.
// The want fields are what the address should carry afterwards.
struct ContactRow {
    const char* name;
    const char* fullName;
    const char* contactNo;
    const char* id;
    const char* wantName;
    const char* wantContact;
    bool linked;  // the profile's id is taken as the address's link
    bool keepsId; // the address keeps its own id (else it gets a fresh one)
};

class ProfileContactFill : public ::testing::TestWithParam<ContactRow> {};

// Builds an address from the row, passes it with one fixed profile through withProfileContact, and
// compares the returned address with the row. The street address must come through unchanged in
// every row.
TEST_P(ProfileContactFill, CompletesAnAddressThatLacksANameOrANumber)
{
    const ContactRow& row = GetParam();
    ShippingAddress address = ShippingAddress::empty();
    address.address = QStringLiteral("House 12, Street 5, F-7/2, Islamabad");
    address.fullName = QString::fromUtf8(row.fullName);
    address.contactNo = QString::fromUtf8(row.contactNo);
    address.id = QString::fromUtf8(row.id);
    const Checkout::ProfileContact profile{QStringLiteral("Sana Customer"), QStringLiteral("+923001110004"),
                                           QStringLiteral("usr-customer-004")};
    const ShippingAddress filled = Checkout::withProfileContact(address, profile);
    EXPECT_EQ(filled.fullName, QString::fromUtf8(row.wantName));
    EXPECT_EQ(filled.contactNo, QString::fromUtf8(row.wantContact));
    // An unlinked row expects an empty link, which Qt's comparison treats the same as a null
    // QString.
    EXPECT_EQ(filled.linkedWithId, row.linked ? profile.id : QString());
    // A generated key can't be predicted, so that branch only checks that it isn't blank.
    if (row.keepsId)
        EXPECT_EQ(filled.id, address.id);
    else
        EXPECT_FALSE(filled.id.trimmed().isEmpty()) << "a fresh local key";
    EXPECT_EQ(filled.address, address.address);
}

// Name and number are replaced as a pair, never singly: with "Ali Raza" and no number, the result
// is "Sana Customer" with +923001110004, so one person's name is not joined to another's number. A
// name of three spaces counts as missing, and only the row with an empty id expects a new one.
INSTANTIATE_TEST_SUITE_P(
    Rows, ProfileContactFill,
    ::testing::Values(
        ContactRow{"BothGivenKept", "Ali Raza", "+923211234567", "adr-1", "Ali Raza", "+923211234567", false, true},
        ContactRow{"NoNumberBothFromTheProfile", "Ali Raza", "", "adr-1", "Sana Customer", "+923001110004", true, true},
        ContactRow{"NoNameBothFromTheProfile", "", "+923211234567", "adr-1", "Sana Customer", "+923001110004", true, true},
        ContactRow{"BlankNameCountsAsNone", "   ", "+923211234567", "adr-1", "Sana Customer", "+923001110004", true, true},
        ContactRow{"NeitherAndNoIdAFreshKey", "", "", "", "Sana Customer", "+923001110004", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The checkout opened by its route, as the cart opens it.
void openCheckout(fw::Navigator& navigator)
{
    // The route has to be registered before toNamed can resolve it; the checkout binding is
    // attached to the page here.
    navigator.routes().add({Routes::MORVESSA_SFR_RESTAURANTS_CHECKOUT_MOB,
                            QStringLiteral("Checkout"),
                            fw::viewPage<MorvessaSfrRestaurantsCheckoutMobView, MorvessaSfrRestaurantsCheckoutMobController>(),
                            {storefront_bindings::checkout},
                            {},
                            {}});
    (void)navigator.toNamed(Routes::MORVESSA_SFR_RESTAURANTS_CHECKOUT_MOB);
}

// An address with an id, a street and coordinates but no name or number set, so any contact seen
// later in the order must have come from elsewhere.
ShippingAddress nobodysAddress()
{
    ShippingAddress address = ShippingAddress::empty();
    address.id = QStringLiteral("adr-7");
    address.address = QStringLiteral("House 12, Street 5, F-7/2, Islamabad");
    address.latitude = QStringLiteral("33.7296");
    address.longitude = QStringLiteral("73.0553");
    return address;
}

// Storage open, the customer's own profile the default: the order goes to them.
TEST_F(WebStorefront, TheCheckoutFillsAnAddressNamingNobodyFromTheDefaultProfile)
{
    // The user is stored and marked as logged in before being made the default, and all of it
    // precedes openCheckout, because the contact is filled in while the checkout opens.
    User user;
    user.id = QStringLiteral("usr-customer-004");
    user.name = QStringLiteral("Sana Customer");
    user.phoneNo = QStringLiteral("+923001110004");
    Session::storeLoggedInUser(user);
    Session::userLoginInState().set(true);
    SharedPrefQuery::setUserAsDefault();
    OnlineOrderUtil::getInstance().onlineBusiness = webRestaurant();
    StorefrontCart().quickAdd(burger);
    // Selected before the page opens, so the checkout finds this address already in place.
    CustomBaseController::instance()->shippingAddressController()->selectedShippingAddress.set(nobodysAddress());
    openCheckout(navigator());
    // Reads the order in progress afresh on each call and returns a copy of its address, so the
    // polling below sees later updates.
    const auto sent = [] { return OnlineOrderUtil::getInstance().orderInProgress.value().order.shippingAddress; };
    // The number starts out empty, so a non-empty one signals that the fill has reached the order.
    // Each poll calls settle first, and a timeout ends the test before the field checks.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return !sent().contactNo.isEmpty();
    })) << "the checkout never took the address";
    EXPECT_EQ(sent().fullName, QStringLiteral("Sana Customer"));
    EXPECT_EQ(sent().contactNo, QStringLiteral("+923001110004"));
    EXPECT_EQ(sent().linkedWithId, QStringLiteral("usr-customer-004"));
    // The address already had an id, so it stays adr-7 even though the contact and link now come
    // from the profile.
    EXPECT_EQ(sent().id, QStringLiteral("adr-7"));
    // Checks that the page shows the filled number too, not just the order; the assertion stops
    // the test before a null label is dereferenced.
    auto* contact = find<QLabel>(QStringLiteral("checkoutAddressContact"));
    ASSERT_TRUE(contact);
    EXPECT_EQ(contact->text(), QStringLiteral("+923001110004"));
}

} // namespace storefront_checkout_contact
