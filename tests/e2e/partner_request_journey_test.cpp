// Nobody signed in, on the phone layout of the real program against the local back end, by clicks
// on the window: the first-run choice (opened as the location screens open it, the whole stack
// replaced) leads to the partner request form; the owner types their details, finds the
// restaurant's place in the real place picker, and sends the request; the confirmation's OK leaves
// the form for the choice again. The back end keeps one new request with the texts as typed, the
// number in international form and the place's coordinates, and only the platform's
// administrator reads it. "Order Food" then leads on to the restaurants.
#include "app/shell/location/address_suggestion_list.h"
#include "e2e/customers_journey.h"
#include "e2e/place_search_clicks.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>

namespace partner_request_journey_test {

using namespace std::chrono_literals;

class PartnerRequestJourney : public journey::CustomersJourney {
protected:
    PartnerRequestJourney() { m_phoneLayout = true; }
};

TEST_F(PartnerRequestJourney, TheFirstRunChoiceLeadsToAPartnerRequestTheBackEndKeeps)
{
    m_backend.expectRefusal({"GET", "leads", 403, "a business owner asks directly for the platform's leads"});
    ASSERT_TRUE(settleUntil([&] { return !route().isEmpty() && route() != Routes::PATH_WELCOME; })) << route().toStdString();
    settle(600ms);
    (void)navigator().offAllNamed(Routes::OPTION_SELECTION_MOB);
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("optionPartnerWithUs")) != nullptr; })) << route().toStdString();
    EXPECT_EQ(navigator().stack().size(), 1u) << "the choice is the only route";
    screenshot(QStringLiteral("journey_option_selection_light"));
    setDark(true);
    screenshot(QStringLiteral("journey_option_selection_dark"));
    setDark(false);

    click(QStringLiteral("optionPartnerWithUs"));
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::PARTNER_WITH_US_FORM_MOB && shown(QStringLiteral("partnerNameInput"));
    })) << route().toStdString();
    // Sending an empty form names what is missing and sends nothing.
    click(QStringLiteral("partnerSubmitButton"));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Please input and then proceed")); }))
        << toastText().toStdString();
    typeInto(QStringLiteral("partnerNameInput"), QStringLiteral("Sana Malik"));
    typeInto(QStringLiteral("partnerPhoneInput"), QStringLiteral("03001234567"));
    typeInto(QStringLiteral("partnerBusinessNameInput"), QStringLiteral("Sana's Kitchen"));
    auto* description = shown<QWidget>(QStringLiteral("partnerBusinessDescriptionInput"));
    ASSERT_NE(description, nullptr);
    description->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(description, QStringLiteral("Home-style karahi and BBQ."));
    settle();

    // The place: searched in the place picker, confirmed; it fills the address.
    click(QStringLiteral("partnerLocationButton"));
    ASSERT_TRUE(settleUntil([&] { return e2e::inDesktopPicker<QLineEdit>(QStringLiteral("addressFieldInput")) != nullptr; }))
        << route().toStdString();
    ASSERT_EQ(e2e::chooseInDesktopPicker([this] { settle(); }, QStringLiteral("F-7 Markaz")), "") << toastText().toStdString();
    EXPECT_EQ(e2e::desktopPickerAddress(), QStringLiteral("F-7 Markaz, Islamabad"));
    screenshot(QStringLiteral("journey_partner_place_picker"));
    ASSERT_EQ(e2e::confirmPlacePicker([this] { settle(); }), "") << toastText().toStdString();
    ASSERT_TRUE(settleUntil([&] {
        auto* address = shown<QLineEdit>(QStringLiteral("partnerBusinessAddressInput"));
        return route() == Routes::PARTNER_WITH_US_FORM_MOB && address
            && address->text() == QStringLiteral("F-7 Markaz, Islamabad");
    })) << route().toStdString();
    screenshot(QStringLiteral("journey_partner_form_filled_light"));
    setDark(true);
    screenshot(QStringLiteral("journey_partner_form_filled_dark"));
    setDark(false);

    click(QStringLiteral("partnerSubmitButton"));
    QAbstractButton* ok = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (ok = buttonWithText(QStringLiteral("OK"))) != nullptr; })) << toastText().toStdString();
    screenshot(QStringLiteral("journey_partner_request_sent"));
    click(ok);
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::OPTION_SELECTION_MOB; })) << route().toStdString();

    // The back end's record, as the platform's administrator reads it.
    e2e::SecondTill admin(m_backend.apiRoot());
    ASSERT_TRUE(admin.signIn(QStringLiteral("sysadmin")));
    const auto [listed, leads] = admin.call("GET", QStringLiteral("leads?page=1&limit=10"));
    ASSERT_EQ(listed, 200) << boost::json::serialize(leads);
    const boost::json::array& kept = leads.at("data").at("Leads").as_array();
    ASSERT_EQ(kept.size(), 1u) << "one request";
    const boost::json::value& lead = kept.front();
    EXPECT_EQ(lead.at("status").as_string(), "new");
    EXPECT_EQ(lead.at("userName").as_string(), "Sana Malik");
    EXPECT_EQ(lead.at("contactNumber").as_string(), "+923001234567");
    EXPECT_EQ(lead.at("alternativeNumber").as_string(), "");
    EXPECT_EQ(lead.at("restaurantName").as_string(), "Sana's Kitchen");
    EXPECT_EQ(lead.at("restaurantDescription").as_string(), "Home-style karahi and BBQ.");
    EXPECT_EQ(lead.at("addressInfo").at("address").as_string(), "F-7 Markaz, Islamabad");
    EXPECT_EQ(lead.at("addressInfo").at("latitude").as_string(), "33.721");
    EXPECT_EQ(lead.at("addressInfo").at("longitude").as_string(), "73.056");
    EXPECT_EQ(lead.at("addressInfo").at("countryCode").as_string(), "PK");
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    EXPECT_EQ(owner.call("GET", QStringLiteral("leads")).first, 403) << "a business owner does not read the platform's leads";

    // "Order Food" leads on to the restaurants (through the sign-in, as nobody is signed in).
    click(QStringLiteral("optionOrderFood"));
    ASSERT_TRUE(settleUntil([&] { return route() != Routes::OPTION_SELECTION_MOB; })) << route().toStdString();
    EXPECT_GE(navigator().stack().size(), 2u) << route().toStdString();
}

} // namespace partner_request_journey_test
