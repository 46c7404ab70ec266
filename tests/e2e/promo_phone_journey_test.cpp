// Promo codes in the phone layout of the whole program over the local back end: the owner opens
// Promo Codes from the phone shell's menu, taps a code's card for its details, edits it through
// "Edit Code" on the form screen and saves; back on the list the card shows the new discount and
// the back end holds it. A new fixed-amount code is then added from "Add Promo Code". Taken in the
// light and dark look.
#include "app/core/constants/routes.h"
#include "e2e/customers_journey.h"
#include "e2e/second_till.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

namespace promo_phone_journey_test {

class PromoPhoneJourney : public journey::CustomersJourney {
protected:
    PromoPhoneJourney() { m_phoneLayout = true; }

    boost::json::object storedCode(const QString& code)
    {
        e2e::SecondTill office(m_backend.apiRoot());
        EXPECT_TRUE(office.signIn(QStringLiteral("owner")));
        const auto [status, reply] = office.call("GET", QStringLiteral("promo-codes?businessId=%1&search=%2&page=1&limit=10").arg(kDemoBusiness, code));
        EXPECT_EQ(status, 200) << boost::json::serialize(reply);
        if (status == 200)
            for (const auto& p : reply.at("data").at("PromoCodes").as_array())
                if (p.at("code") == boost::json::value(code.toStdString()))
                    return p.as_object();
        return {};
    }
    QString cardDiscount(const QString& code)
    {
        QWidget* card = shown(QStringLiteral("promoCard_") + code);
        auto* label = card ? card->findChild<QLabel*>(QStringLiteral("promoCardDiscount")) : nullptr;
        return label ? label->text() : QString();
    }
};

TEST_F(PromoPhoneJourney, ACodeIsEditedFromItsDetailsAndANewOneAdded)
{
    openDay();
    m_window->usePhoneFrame();
    signInAsDemo(QStringLiteral("owner"));
    ASSERT_NO_FATAL_FAILURE(openFromPhoneMenu(QStringLiteral("ID_BD_PROMO_CODE")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::Manage_PROMO_CODE_S1 && shown(QStringLiteral("promoCard_WELCOME10")); }))
        << route().toStdString() << " " << toastText().toStdString();
    EXPECT_EQ(cardDiscount(QStringLiteral("WELCOME10")), QStringLiteral("10%"));
    for (const bool dark : {false, true}) {
        setDarkLook(dark);
        settle();
        screenshot(dark ? QStringLiteral("journey_phone_promo_list_dark") : QStringLiteral("journey_phone_promo_list_light"));
    }
    setDarkLook(false);

    // The card's details, then "Edit Code".
    click(shown(QStringLiteral("promoCard_WELCOME10")));
    ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("promoDetailsPrimary")) != nullptr; })) << toastText().toStdString();
    EXPECT_EQ(qobject_cast<QLabel*>(shownAnywhere(QStringLiteral("promoDetail1")))->text(), QStringLiteral("WELCOME10"));
    EXPECT_EQ(qobject_cast<QLabel*>(shownAnywhere(QStringLiteral("promoDetail4")))->text(), QStringLiteral("Not Set"))
        << "a code without a per-customer limit says so";
    screenshot(QStringLiteral("journey_phone_promo_details"));
    click(shownAnywhere(QStringLiteral("promoDetailsPrimary")));
    ASSERT_TRUE(settleUntil([&] {
        auto* code = qobject_cast<QLineEdit*>(shown(QStringLiteral("promoCodeInput")));
        return route() == Routes::CREATE_UPDATE_PROMO_CODE_S2 && code && code->text() == QStringLiteral("WELCOME10");
    })) << route().toStdString() << " " << toastText().toStdString();
    typeInto(QStringLiteral("promoDiscountInput"), QStringLiteral("12"));
    screenshot(QStringLiteral("journey_phone_promo_form"));
    click(shown(QStringLiteral("promoSave")));
    ASSERT_TRUE(settleUntil([&] { return successSaid(QStringLiteral("Promo code updated successfully")); })) << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(pressDialogPrimary());
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::Manage_PROMO_CODE_S1 && cardDiscount(QStringLiteral("WELCOME10")) == QStringLiteral("12%"); }))
        << route().toStdString() << " " << cardDiscount(QStringLiteral("WELCOME10")).toStdString();
    const boost::json::object changed = storedCode(QStringLiteral("WELCOME10"));
    ASSERT_FALSE(changed.empty());
    EXPECT_EQ(changed.at("discount").as_int64(), 12);
    EXPECT_EQ(changed.at("discountTypeCode"), "02");
    EXPECT_EQ(changed.at("minOrderAmount").as_int64(), 1000);
    EXPECT_EQ(changed.at("totalOrderUsingPromo").as_int64(), 100);
    EXPECT_EQ(changed.at("isPublic"), true);

    // A new fixed-amount code from "Add Promo Code".
    click(shown(QStringLiteral("promosMobAdd")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::CREATE_UPDATE_PROMO_CODE_S2 && shown(QStringLiteral("promoSave")); }));
    typeInto(QStringLiteral("promoTitleInput"), QStringLiteral("Rs. 100 off"));
    auto* description = find<QPlainTextEdit>(QStringLiteral("promoDescriptionInput"));
    if (description) {
        description->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(description, QStringLiteral("Rs. 100 off any order"));
        settle();
    } else {
        typeInto(QStringLiteral("promoDescriptionInput"), QStringLiteral("Rs. 100 off any order"));
    }
    typeInto(QStringLiteral("promoCodeInput"), QStringLiteral("HUNDRED"));
    typeInto(QStringLiteral("promoMaxOrdersInput"), QStringLiteral("20"));
    choose(QStringLiteral("promoDiscountType"), QStringLiteral("01"));
    typeInto(QStringLiteral("promoDiscountInput"), QStringLiteral("100"));
    click(shown(QStringLiteral("promoSave")));
    ASSERT_TRUE(settleUntil([&] { return successSaid(QStringLiteral("New Promo code added successfully")); })) << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(pressDialogPrimary());
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::Manage_PROMO_CODE_S1 && shown(QStringLiteral("promoCard_HUNDRED")); }));
    EXPECT_EQ(cardDiscount(QStringLiteral("HUNDRED")), QStringLiteral("Rs. 100"));
    const boost::json::object added = storedCode(QStringLiteral("HUNDRED"));
    ASSERT_FALSE(added.empty());
    EXPECT_EQ(added.at("discountTypeCode"), "01");
    EXPECT_EQ(added.at("discount").as_int64(), 100);
    EXPECT_EQ(added.at("totalOrderUsingPromo").as_int64(), 20);
    EXPECT_EQ(added.at("izPromoAppliedOnProducts"), false);
    EXPECT_TRUE(added.at("promoProducts").as_array().empty());
}

} // namespace promo_phone_journey_test
