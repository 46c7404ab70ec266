// Promo codes in the phone layout of the whole program over the local back end: the owner opens
// Promo Codes from the phone shell's menu, taps a code's card for its details, edits it through
// "Edit Code" on the form screen and saves; back on the list the card shows the new discount and
// the back end holds it. A new fixed-amount code is then added from "Add Promo Code". Taken in the
// light and dark look.
#include "app/core/constants/routes.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/text/custom_text.h"
#include "e2e/customers_journey.h"
#include "e2e/kit_picker_clicks.h"
#include "e2e/second_till.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QApplication>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollArea>

namespace promo_phone_journey_test {

// Drives the phone layout and checks a change at both ends: cardDiscount reads what the list
// shows, storedCode asks the back end through a sign-in of its own. A test first waits for the
// screen to settle on the expected route and widget, then compares the stored record, so a value
// that is right on screen but was not sent still fails.
class PromoPhoneJourney : public journey::CustomersJourney {
public:
    using journey::CustomersJourney::settle; // the picker clicks settle the program between steps

protected:
    // Set in the constructor because GoogleTest builds the fixture before SetUp and the test body
    // run, so the flag is in place for whatever they start. A new fixture is built for each test.
    PromoPhoneJourney() { m_phoneLayout = true; }

    // Signs in as the owner on every call, so the answer does not depend on the session in the
    // window. An empty object means the code was not found or the request failed; callers check
    // for that before using at(), which throws on a missing key.
    boost::json::object storedCode(const QString& code)
    {
        e2e::SecondTill office(m_backend.apiRoot());
        EXPECT_TRUE(office.signIn(QStringLiteral("owner")));
        const auto [status, reply] = office.call("GET", QStringLiteral("promo-codes?businessId=%1&search=%2&page=1&limit=10").arg(kDemoBusiness, code));
        EXPECT_EQ(status, 200) << boost::json::serialize(reply);
        // A failed reply may have no "data" to walk, so it is left unread and the failed
        // expectation above reports it.
        if (status == 200)
            for (const auto& p : reply.at("data").at("PromoCodes").as_array())
                if (p.at("code") == boost::json::value(code.toStdString()))
                    return p.as_object();
        return {};
    }
    // Gives an empty string when the card or its label is not there. A wait can therefore poll it
    // while the list is being rebuilt: the comparison is simply false until the card is back.
    QString cardDiscount(const QString& code)
    {
        QWidget* card = shown(QStringLiteral("promoCard_") + code);
        auto* label = card ? card->findChild<QLabel*>(QStringLiteral("promoCardDiscount")) : nullptr;
        return label ? label->text() : QString();
    }
};

// Follows one record around the whole loop: list, details, form, list, back end. WELCOME10 must
// start at 10% with a minimum order of 1000, a limit of 100 uses and no per-customer limit; the
// later checks compare against those figures. The second half adds a code of the other discount
// type.
TEST_F(PromoPhoneJourney, ACodeIsEditedFromItsDetailsAndANewOneAdded)
{
    openDay();
    m_window->usePhoneFrame();
    signInAsDemo(QStringLiteral("owner"));
    // A fatal assertion inside a helper returns from that helper alone. The wrapper makes the test
    // stop here too, instead of carrying on from the wrong screen.
    ASSERT_NO_FATAL_FAILURE(openFromPhoneMenu(QStringLiteral("ID_BD_PROMO_CODE")));
    // Both the route and a known card are awaited, as the route by itself does not show that the
    // rows have arrived.
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::Manage_PROMO_CODE_S1 && shown(QStringLiteral("promoCard_WELCOME10")); }))
        << route().toStdString() << " " << toastText().toStdString();
    EXPECT_EQ(cardDiscount(QStringLiteral("WELCOME10")), QStringLiteral("10%"));
    // "Add Promo Code" stands in the bar beside the title; each card leads with the promo picture;
    // under the cards the pager with "Previous", "Next" and the rows per page.
    {
        QWidget* title = shown(QStringLiteral("promosMobTitle"));
        QWidget* add = shown(QStringLiteral("promosMobAdd"));
        ASSERT_TRUE(title && add);
        // Both widgets are mapped to the window, since positions relative to different parents
        // cannot be compared. The button's middle must fall within the title's height: with a
        // title from 10 to 49, a button centred at 30 passes whatever its own height.
        const QRect titleAt(title->mapTo(m_window.get(), QPoint(0, 0)), title->size());
        const int addMiddle = add->mapTo(m_window.get(), QPoint(0, add->height() / 2)).y();
        EXPECT_TRUE(addMiddle >= titleAt.top() && addMiddle <= titleAt.bottom()) << "in the title's row";
        EXPECT_GT(add->mapTo(m_window.get(), QPoint(0, 0)).x(), titleAt.left());
        QWidget* card = shown(QStringLiteral("promoCard_WELCOME10"));
        ASSERT_NE(card, nullptr);
        QWidget* picture = card->findChild<QWidget*>(QStringLiteral("promoCardPicture"));
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(picture->isVisible());
        QWidget* pages = shown(QStringLiteral("promosMobPages"));
        ASSERT_NE(pages, nullptr) << "the pager with rows per page";
        // On the phone too "Previous" and "Next" carry their words, with the rows per page beside
        // them.
        const std::pair<const char*, const char*> parts[] = {
            {"paginationPrevious", "Previous"}, {"paginationNext", "Next"}, {"paginationRowsPerPage", nullptr}};
        // A null text means the part is checked for presence and visibility but not for its words,
        // as with the rows per page, whose text depends on the chosen number.
        for (const auto& [part, words] : parts) {
            auto* w = pages->findChild<QAbstractButton*>(QString::fromLatin1(part));
            ASSERT_TRUE(w && w->isVisible()) << part;
            if (words) {
                EXPECT_EQ(w->text(), QString::fromLatin1(words)) << part;
            }
        }
    }
    for (const bool dark : {false, true}) {
        setDarkLook(dark);
        settle();
        screenshot(dark ? QStringLiteral("journey_phone_promo_list_dark") : QStringLiteral("journey_phone_promo_list_light"));
    }
    // The loop ends in the dark look, so the light one is restored for the screenshots that
    // follow.
    setDarkLook(false);

    // The card's details, then "Edit Code".
    click(shown(QStringLiteral("promoCard_WELCOME10")));
    ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("promoDetailsPrimary")) != nullptr; })) << toastText().toStdString();
    EXPECT_EQ(qobject_cast<QLabel*>(shownAnywhere(QStringLiteral("promoDetail1")))->text(), QStringLiteral("WELCOME10"));
    EXPECT_EQ(qobject_cast<QLabel*>(shownAnywhere(QStringLiteral("promoDetail4")))->text(), QStringLiteral("Not Set"))
        << "a code without a per-customer limit says so";
    screenshot(QStringLiteral("journey_phone_promo_details"));
    click(shownAnywhere(QStringLiteral("promoDetailsPrimary")));
    // Waiting for the code in its field shows that the record has been filled in, not just that
    // the form is open. The discount is typed after that.
    ASSERT_TRUE(settleUntil([&] {
        auto* code = qobject_cast<QLineEdit*>(shown(QStringLiteral("promoCodeInput")));
        return route() == Routes::CREATE_UPDATE_PROMO_CODE_S2 && code && code->text() == QStringLiteral("WELCOME10");
    })) << route().toStdString() << " " << toastText().toStdString();
    {
        // Changing a code, the bar reads "Add Promo Code" as when adding one.
        auto* bar = dynamic_cast<CustomAppBarCustom*>(shown(QStringLiteral("promoFormAppBar")));
        ASSERT_TRUE(bar && bar->titleText());
        EXPECT_EQ(bar->titleText()->shownText(), QStringLiteral("Add Promo Code"));
        // Both dates read as day-month-year with dashes.
        for (const char* date : {"promoStartDate", "promoEndDate"}) {
            QWidget* row = shown(QString::fromLatin1(date));
            ASSERT_NE(row, nullptr) << date;
            // Line edits and labels are both gathered, so the check holds whichever kind of widget
            // shows the date.
            QStringList texts;
            for (QLineEdit* e : row->findChildren<QLineEdit*>())
                texts << e->text();
            for (QLabel* l : row->findChildren<QLabel*>())
                texts << l->text();
            // Anchored at both ends, so the date must be the widget's whole text: 05-03-2030
            // matches, while 2030-03-05 and 5-3-2030 do not. It checks the shape alone and cannot
            // tell day from month.
            static const QRegularExpression dashed(QStringLiteral("^\\d{2}-\\d{2}-\\d{4}$"));
            EXPECT_TRUE(!texts.filter(dashed).isEmpty()) << date << ": " << texts.join('|').toStdString();
        }
    }
    // Differs from the stored 10, so "12%" on the card later can come only from this edit.
    typeInto(QStringLiteral("promoDiscountInput"), QStringLiteral("12"));
    screenshot(QStringLiteral("journey_phone_promo_form"));
    click(shown(QStringLiteral("promoSave")));
    ASSERT_TRUE(settleUntil([&] { return successSaid(QStringLiteral("Promo code updated successfully")); })) << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(pressDialogPrimary());
    // The new figure is awaited together with the route, because the list may appear before its
    // cards are refreshed.
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::Manage_PROMO_CODE_S1 && cardDiscount(QStringLiteral("WELCOME10")) == QStringLiteral("12%"); }))
        << route().toStdString() << " " << cardDiscount(QStringLiteral("WELCOME10")).toStdString();
    const boost::json::object changed = storedCode(QStringLiteral("WELCOME10"));
    ASSERT_FALSE(changed.empty());
    EXPECT_EQ(changed.at("discount").as_int64(), 12);
    // From here on the fields were not touched in the form. They are compared because saving must
    // carry them through unchanged along with the new discount.
    EXPECT_EQ(changed.at("discountTypeCode"), "02");
    EXPECT_EQ(changed.at("minOrderAmount").as_int64(), 1000);
    EXPECT_EQ(changed.at("totalOrderUsingPromo").as_int64(), 100);
    EXPECT_EQ(changed.at("isPublic"), true);

    // A new fixed-amount code from "Add Promo Code".
    click(shown(QStringLiteral("promosMobAdd")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::CREATE_UPDATE_PROMO_CODE_S2 && shown(QStringLiteral("promoSave")); }));
    typeInto(QStringLiteral("promoTitleInput"), QStringLiteral("Rs. 100 off"));
    auto* description = find<QPlainTextEdit>(QStringLiteral("promoDescriptionInput"));
    // The description is typed straight into a multi-line field when there is one; otherwise
    // typeInto handles it. The text is not cleared first, as the form for a new code starts empty.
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
    // Type "01" is shown as an amount in rupees, where type "02" above was shown as a percentage.
    EXPECT_EQ(cardDiscount(QStringLiteral("HUNDRED")), QStringLiteral("Rs. 100"));
    const boost::json::object added = storedCode(QStringLiteral("HUNDRED"));
    ASSERT_FALSE(added.empty());
    EXPECT_EQ(added.at("discountTypeCode"), "01");
    EXPECT_EQ(added.at("discount").as_int64(), 100);
    EXPECT_EQ(added.at("totalOrderUsingPromo").as_int64(), 20);
    // A code for the whole order still carries the product list, but empty: at() would throw if
    // the key were left out.
    EXPECT_EQ(added.at("izPromoAppliedOnProducts"), false);
    EXPECT_TRUE(added.at("promoProducts").as_array().empty());
}

// The phone's form picks the promo's products on a page of its own: the products chosen there
// (a burger and one size of the pizza, a variant of its own) come back as the form's rows; opened
// again the page shows them chosen, and leaving it by Cancel changes nothing; the back end holds
// the code limited to exactly those products at the promo's discount.
TEST_F(PromoPhoneJourney, ACodeLimitedToProductsPickedOnTheirOwnPage)
{
    openDay();
    m_window->usePhoneFrame();
    signInAsDemo(QStringLiteral("owner"));
    ASSERT_NO_FATAL_FAILURE(openFromPhoneMenu(QStringLiteral("ID_BD_PROMO_CODE")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::Manage_PROMO_CODE_S1 && shown(QStringLiteral("promosMobAdd")); }));
    click(shown(QStringLiteral("promosMobAdd")));
    ASSERT_TRUE(
        settleUntil([&] { return route() == Routes::CREATE_UPDATE_PROMO_CODE_S2 && shown(QStringLiteral("promoSave")); }));
    typeInto(QStringLiteral("promoTitleInput"), QStringLiteral("Pizza night"));
    if (auto* description = find<QPlainTextEdit>(QStringLiteral("promoDescriptionInput"))) {
        description->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(description, QStringLiteral("A fifth off a burger or a medium pizza"));
        settle();
    } else {
        typeInto(QStringLiteral("promoDescriptionInput"), QStringLiteral("A fifth off a burger or a medium pizza"));
    }
    typeInto(QStringLiteral("promoCodeInput"), QStringLiteral("PIZZA20"));
    typeInto(QStringLiteral("promoMaxOrdersInput"), QStringLiteral("30"));
    choose(QStringLiteral("promoDiscountType"), QStringLiteral("02"));
    typeInto(QStringLiteral("promoDiscountInput"), QStringLiteral("20"));
    click(shown(QStringLiteral("promoOnProducts")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("promoSelectProducts")) != nullptr; }));

    click(shown(QStringLiteral("promoSelectProducts")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::SELECT_PRODUCTS_FOR_PROMO; })) << route().toStdString();
    const QString picker = QStringLiteral("promoProductsPicker");
    ASSERT_TRUE(e2e::clickPickerRow(*this, picker, QStringLiteral("prd-001")));
    // The variant's row key comes back whole as the stored product's id, with "Size(Medium)" as
    // its name; the final check relies on both.
    ASSERT_TRUE(e2e::clickPickerRow(*this, picker, QStringLiteral("prd-008_prd-008-M")));
    screenshot(QStringLiteral("journey_phone_promo_select_products"));
    ASSERT_TRUE(e2e::clickInPicker(*this, picker, QStringLiteral("pickSelect")));
    // Rows are numbered from zero, so promoProduct1 is the second. Its presence, with
    // promoProduct2 absent below, means exactly two rows.
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::CREATE_UPDATE_PROMO_CODE_S2 && shown(QStringLiteral("promoProduct1"));
    })) << route().toStdString()
        << " " << toastText().toStdString();
    EXPECT_EQ(shown(QStringLiteral("promoProduct2")), nullptr);
    {
        // The products' table: a header row, then each product's name, type, discount and delete.
        QWidget* table = shown(QStringLiteral("promoProductsTable"));
        ASSERT_NE(table, nullptr);
        QStringList headings;
        for (QLabel* label : table->findChildren<QLabel*>())
            if (label->isVisible())
                headings << label->text();
        for (const char* heading : {"Product", "Type", "Discount"})
            EXPECT_TRUE(headings.contains(QString::fromLatin1(heading))) << heading << " in " << headings.join(',').toStdString();
        for (const char* part : {"promoProductType0", "promoProductDiscount0", "promoProductRemove0"}) {
            QWidget* w = table->findChild<QWidget*>(QString::fromLatin1(part));
            ASSERT_TRUE(w && w->isVisible()) << part;
            QWidget* name = shown(QStringLiteral("promoProduct0"));
            // Middles are compared rather than tops, so a tall button and a short label still
            // count as one row if their centres are less than 12 pixels apart.
            const int middle = w->mapTo(table, QPoint(0, w->height() / 2)).y();
            const int nameMiddle = name->mapTo(table, QPoint(0, name->height() / 2)).y();
            EXPECT_LT(std::abs(middle - nameMiddle), 12) << part << " beside its product";
            // The part must start no further left than the name's right edge: with a name ending
            // at 200, a part at 200 passes and one at 199 fails.
            EXPECT_GT(w->mapTo(table, QPoint(0, 0)).x(), name->mapTo(table, QPoint(name->width(), 0)).x() - 1) << part;
        }
        // Climbs from the table to the nearest scroll area and stops there, so the products are in
        // view for the screenshot.
        for (QWidget* w = table; w; w = w->parentWidget())
            if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
                scroll->ensureWidgetVisible(table);
                break;
            }
        settle();
        screenshot(QStringLiteral("journey_phone_promo_form_products"));
    }

    // Opened again, the two are chosen: Select untouched brings both back. The bar has no Refresh,
    // the footer holds Select alone, and each row keeps a square for its product's picture (the
    // demo's products have none: the no-picture mark).
    click(shown(QStringLiteral("promoSelectProducts")));
    // A product's title is awaited besides the route, because the checks below describe the page
    // once its rows have replaced the loading outline.
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::SELECT_PRODUCTS_FOR_PROMO && e2e::shownPickerTitles(picker).contains(QStringLiteral("Size(Medium)"));
    })) << route().toStdString();
    EXPECT_EQ(e2e::inPicker(picker, QStringLiteral("pickRefresh")), nullptr);
    {
        // While the products load the page shows the outline of product rows, not "Loading…".
        QWidget* outline = nullptr;
        // Several widgets may bear the picker's name, so the visible one is taken. The outline
        // inside it is looked up without regard to visibility: it must exist and yet be hidden by
        // now.
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == picker && w->isVisible())
                outline = w->findChild<QWidget*>(QStringLiteral("pickRowsShimmer"));
        ASSERT_NE(outline, nullptr);
        EXPECT_FALSE(outline->isVisible()) << "the rows have taken its place";
        auto* summary = e2e::inPicker<QLabel>(picker, QStringLiteral("pickSummary"));
        EXPECT_TRUE(!summary || summary->text().isEmpty()) << "the footer holds Select alone";
        auto* list = e2e::inPicker<QListView>(picker, QStringLiteral("pickList"));
        ASSERT_NE(list, nullptr);
        // The list's model is read as its row source to reach the row values themselves, which are
        // not all available as display text. The cast gives null for any other kind of model.
        const auto* rows = dynamic_cast<const fw::RowSource<kit::ChoiceRow>*>(list->model());
        ASSERT_NE(rows, nullptr);
        for (int r = 0; r < list->model()->rowCount(); ++r) {
            // An optional holding an empty string is not the same as an empty optional: the first
            // keeps the picture's square and has nothing to put in it, the second has no picture
            // value at all. The comparison accepts the first alone.
            EXPECT_EQ(rows->rowAt(r)->picture, std::optional<QString>(QString())) << rows->rowAt(r)->key.toStdString();
            EXPECT_TRUE(rows->rowAt(r)->twoLineTitle);
        }
    }
    ASSERT_TRUE(e2e::clickInPicker(*this, picker, QStringLiteral("pickSelect")));
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::CREATE_UPDATE_PROMO_CODE_S2 && shown(QStringLiteral("promoProduct1"));
    })) << route().toStdString() << " " << toastText().toStdString();
    EXPECT_EQ(shown(QStringLiteral("promoProduct2")), nullptr);
    // Cancel leaves the rows as they were.
    click(shown(QStringLiteral("promoSelectProducts")));
    // Any title will do here, as this visit needs the rows loaded but does not look at a
    // particular one.
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::SELECT_PRODUCTS_FOR_PROMO && !e2e::shownPickerTitles(picker).isEmpty();
    })) << route().toStdString();
    ASSERT_TRUE(e2e::clickInPicker(*this, picker, QStringLiteral("pickCancel")));
    ASSERT_TRUE(
        settleUntil([&] { return route() == Routes::CREATE_UPDATE_PROMO_CODE_S2 && shown(QStringLiteral("promoProduct1")); }));
    EXPECT_EQ(shown(QStringLiteral("promoProduct2")), nullptr);

    click(shown(QStringLiteral("promoSave")));
    // The success message is awaited before its button is pressed, and the list is expected after
    // that press.
    ASSERT_TRUE(settleUntil([&] { return successSaid(QStringLiteral("New Promo code added successfully")); }))
        << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(pressDialogPrimary());
    ASSERT_TRUE(
        settleUntil([&] { return route() == Routes::Manage_PROMO_CODE_S1 && shown(QStringLiteral("promoCard_PIZZA20")); }));
    const boost::json::object added = storedCode(QStringLiteral("PIZZA20"));
    ASSERT_FALSE(added.empty());
    EXPECT_EQ(added.at("izPromoAppliedOnProducts"), true);
    const auto& products = added.at("promoProducts").as_array();
    // Fatal on purpose: the loop below indexes two entries, so a shorter list must end the test
    // first.
    ASSERT_EQ(products.size(), 2u) << boost::json::serialize(added);
    const struct {
        const char* id;
        const char* name;
    } expected[] = {{"prd-001", "Classic Beef Burger"}, {"prd-008_prd-008-M", "Size(Medium)"}};
    // The order matters too: the burger first, then the pizza size. Neither product was given a
    // discount of its own, so the 20 and "02" found on each come from the promo's own fields.
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(expected[i].id);
        EXPECT_EQ(products[i].at("id"), expected[i].id);
        EXPECT_EQ(products[i].at("name"), expected[i].name);
        EXPECT_EQ(products[i].at("discount").as_int64(), 20);
        EXPECT_EQ(products[i].at("discountTypeCode"), "02");
    }
}

} // namespace promo_phone_journey_test
