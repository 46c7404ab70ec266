// The inputs of the customer form, the settlement dialog and the supplier payment dialog are the
// form-field registry's entries of their owners' names, in the whole program over the local back
// end. A dialog cancelled with something typed opens again empty and sends nothing; what a dialog
// records reaches the back end as typed; a closed dialog leaves none of its names behind. The
// customer form, beside the list and on its own phone route, saves the customer the back end then
// holds. The promo desk's inputs go with the desk.
#include "app/core/constants/form_field_constants.h"
#include "app/core/constants/routes.h"
#include "app/custom_widgets/controls/choice_tiles.h"
#include "e2e/customers_journey.h"
#include "e2e/supplier_table_steps.h"

#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <gtest/gtest.h>

namespace dialog_fields_journey_test {

// Drives forms and dialogs by typing and clicking, then compares three views of the same text: the
// widget on screen, the registry's controller and the record the back end returns. Tests open the
// day, sign in and reach a screen before they use the helpers. For dialogs, openDialog checks the
// names that appear and expectReleased checks that they are gone, so the two bracket one opening.
// Several helpers hold fatal assertions, which leave just the helper itself; callers wrap those in
// ASSERT_NO_FATAL_FAILURE to stop the test as well.
class DialogFieldsJourney : public journey::SupplierTableSteps<journey::CustomersJourney> {
protected:
    // One instance is shared by all screens, so a name left behind by a closed dialog would still
    // be visible to a later check.
    static FormFieldConstants& registry() { return FormFieldConstants::instance(); }
    // The registry's controllers and keys whose names hold `owner`.
    static QStringList controllersOf(const QString& owner) { return registry().getAllControllerKeys().filter(owner); }
    // The filter is a case-sensitive substring match that keeps the registry's order. Comparing
    // its result with a list therefore checks the names, their number and their order at once.
    static QStringList keysOf(const QString& owner) { return registry().getAllFormKeyNames().filter(owner); }
    // Reads the controller, not the widget. When it equals text typed into the widget, the two are
    // proved to be linked.
    static QString registered(const QString& name) { return registry().getController(name)->text(); }

    // The text of an input on the screen, a line or a box of lines.
    QString inputText(const QString& name)
    {
        // Amounts and names are single-line edits while notes are plain text boxes, so both widget
        // types are tried under the same name.
        if (auto* line = find<QLineEdit>(name))
            return line->text();
        auto* box = find<QPlainTextEdit>(name);
        // A missing input gives a marker instead of an empty string; otherwise a check that a
        // reopened dialog is empty would also pass when the input is not there.
        return box ? box->toPlainText() : QStringLiteral("<none>");
    }
    // Notes typed into their box of lines, key by key.
    void typeNotes(const QString& name, const QString& text)
    {
        auto* box = find<QPlainTextEdit>(name);
        ASSERT_NE(box, nullptr) << name.toStdString();
        box->setFocus(Qt::OtherFocusReason);
        // Key clicks add to what the box holds, so it is emptied first and ends up with exactly
        // the given text.
        box->clear();
        QTest::keyClicks(box, text);
        settle();
    }
    // The dialog whose input is `input` has gone, and with it every registry entry of `owner`.
    void expectReleased(const QString& input, const QString& owner)
    {
        // Closing is waited for, but the registry is then read once without waiting: the names
        // must be gone by the time the input is no longer shown.
        ASSERT_TRUE(settleUntil([&] { return shown(input) == nullptr; })) << input.toStdString();
        EXPECT_TRUE(controllersOf(owner).isEmpty()) << controllersOf(owner).join(u' ').toStdString();
        EXPECT_TRUE(keysOf(owner).isEmpty()) << keysOf(owner).join(u' ').toStdString();
    }
    // The customer form's two inputs, as `view` registers them, typed into and saved.
    void saveCustomerThroughForm(const QString& view, const QString& name, const QString& national)
    {
        // The view's name and the field's name are joined without a separator, as in
        // "ManageCustomersWebViewnameField". The name comes first because the comparisons below
        // depend on order.
        const QStringList names{view + QStringLiteral("nameField"), view + QStringLiteral("phoneNumberField")};
        EXPECT_EQ(controllersOf(view), names);
        EXPECT_EQ(keysOf(view), names);
        typeInto(QStringLiteral("customerNameInput"), name);
        typeInto(QStringLiteral("customerPhoneInput"), national);
        // Checked before saving, because a save may empty the form or leave its page, and the
        // typed text could then no longer be read.
        EXPECT_EQ(registered(names[0]), name) << "the field typed into is the registry's";
        EXPECT_EQ(registered(names[1]), national);
        click(QStringLiteral("customerSave"));
        // A dialog follows the click on save; its primary button is pressed here so that callers
        // can go on with the screen beneath.
        pressDialogPrimary();
    }
    // The one customer the back end finds by `national`: `name`, stored in the international form.
    void expectCustomerHeld(const QString& national, const std::string& name)
    {
        // Waits for the accepted request before asking for the record, since a search sent too
        // early could miss the new customer. The request line does not say which customer was
        // saved; the search below settles that.
        ASSERT_TRUE(settleUntil([&] { return backendSaw(QStringLiteral("REQ POST /api/v1/customers 200")); }))
            << toastText().toStdString();
        const auto found = recorded(QStringLiteral("customers?businessId=") + kDemoBusiness + QStringLiteral("&search=") + national);
        // Exactly one match is required, so both a lost save and a customer stored twice fail
        // here.
        ASSERT_EQ(found.as_array().size(), 1u) << boost::json::serialize(found);
        EXPECT_EQ(found.as_array()[0].at("name").as_string(), name);
        // The form takes the number without a country code and the back end holds it with one:
        // "3005550088" typed is "+923005550088" stored.
        EXPECT_EQ(found.as_array()[0].at("phoneNo").as_string(), "+92" + national.toStdString());
    }
    // The dialog opened by `button`: on screen once `input` is, with `names` in the registry.
    void openDialog(const QString& button, const QString& input, const QString& owner, const QStringList& names)
    {
        click(button);
        ASSERT_TRUE(settleUntil([&] { return shown(input) != nullptr; })) << input.toStdString();
        // The whole list must match. On a second opening this also shows that the same names are
        // taken again, with no leftover copies beside them.
        EXPECT_EQ(controllersOf(owner), names);
        EXPECT_EQ(keysOf(owner), names);
    }
};

// Opens the settlement dialog three times on one customer: cancelled, recorded, then abandoned by
// leaving the screen. The back end must end up with the second one alone.
TEST_F(DialogFieldsJourney, ACancelledSettlementOpensAgainEmptyAndTheRecordedOneReachesTheLedger)
{
    const QString owner = QStringLiteral("CustomerAddSettlementDialog");
    const QStringList names{owner + QStringLiteral("amount"), owner + QStringLiteral("notes")};
    openDay();
    signInAsDemo(QStringLiteral("owner"));
    openFromSideMenu();
    ASSERT_NO_FATAL_FAILURE(chooseFromCustomerRowMenu(kAyeshaName, QStringLiteral("View Details")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::CUSTOMER_DETAIL_WEB && shown(QStringLiteral("customerRecordPayment")); }))
        << route().toStdString() << " / " << toastText().toStdString();
    // The debt is read from the back end before anything is typed, so the later check works on the
    // difference and not on a fixed balance.
    const auto before = recorded(QStringLiteral("customers/") + kAyesha + QStringLiteral("/detail?businessId=") + kDemoBusiness);
    const int64_t owed = before.at("creditBook").at("remainingAmountMinor").as_int64();
    // Credit book amounts are in minor units, a hundred to one, so the 400 paid below counts as
    // 40000 here. A smaller debt would make the subtraction at the end meaningless.
    ASSERT_GT(owed, 40000) << "Ayesha owes more than the 400 paid below";
    EXPECT_TRUE(controllersOf(owner).isEmpty()) << "nothing of the dialog before it opens";

    // Typed, then cancelled: nothing is sent and the names leave with the dialog.
    const QString amount = QStringLiteral("settlementAmountInput");
    const QString notes = QStringLiteral("settlementNotesInput");
    ASSERT_NO_FATAL_FAILURE(openDialog(QStringLiteral("customerRecordPayment"), amount, owner, names));
    typeInto(amount, QStringLiteral("300"));
    ASSERT_NO_FATAL_FAILURE(typeNotes(notes, QStringLiteral("not today")));
    // The amount is a line edit and the notes are a text box, so this pair covers the registry's
    // link to both kinds of input.
    EXPECT_EQ(registered(names[0]), QStringLiteral("300")) << "the field typed into is the registry's";
    EXPECT_EQ(registered(names[1]), QStringLiteral("not today"));
    click(QStringLiteral("settlementSheetSecondary"));
    ASSERT_NO_FATAL_FAILURE(expectReleased(amount, owner));
    EXPECT_FALSE(backendSaw(QStringLiteral("REQ POST /api/v1/customers/") + kAyesha + QStringLiteral("/settlements")));

    // Opened again: empty, and Cash.
    ASSERT_NO_FATAL_FAILURE(openDialog(QStringLiteral("customerRecordPayment"), amount, owner, names));
    // The emptiness is read from the widgets, since "300" and "not today" from the cancelled
    // opening would show there if they had survived.
    EXPECT_EQ(inputText(amount), QString());
    EXPECT_EQ(inputText(notes), QString());
    auto* cash = find<kit::ChoiceTile>(QStringLiteral("settlementMethod_CASH"));
    ASSERT_NE(cash, nullptr);
    EXPECT_TRUE(cash->chosen()) << "a dialog opened again starts on Cash";
    typeInto(amount, QStringLiteral("400"));
    ASSERT_NO_FATAL_FAILURE(typeNotes(notes, QStringLiteral("paid at the counter")));
    screenshot(QStringLiteral("journey_settlement_reopened"));
    click(QStringLiteral("settlementSheetPrimary"));
    // The success message is waited for first, so the ledger is read after the settlement has been
    // answered.
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Settlement recorded successfully.")); }))
        << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(expectReleased(amount, owner));

    // What the back end recorded: one settlement of 400, cash, with the note typed.
    const auto settlements =
        recorded(QStringLiteral("customers/") + kAyesha + QStringLiteral("/settlements?businessId=") + kDemoBusiness);
    // A count of one also proves that the cancelled 300 never became a settlement.
    ASSERT_EQ(settlements.as_array().size(), 1u) << boost::json::serialize(settlements);
    const auto& s = settlements.as_array()[0];
    // The settlement keeps the amount in whole units as typed, unlike the credit book's minor
    // units checked below.
    EXPECT_EQ(s.at("settlementAmount").as_int64(), 400);
    EXPECT_EQ(s.at("paymentMethod").as_string(), "CASH");
    EXPECT_EQ(s.at("notes").as_string(), "paid at the counter");
    const auto after = recorded(QStringLiteral("customers/") + kAyesha + QStringLiteral("/detail?businessId=") + kDemoBusiness);
    // The debt falls by exactly the payment: if 100000 was owed before, 60000 must remain.
    EXPECT_EQ(after.at("creditBook").at("remainingAmountMinor").as_int64(), owed - 40000);

    // The screen itself closed while its dialog is open: the names go with it.
    ASSERT_NO_FATAL_FAILURE(openDialog(QStringLiteral("customerRecordPayment"), amount, owner, names));
    // Something is typed so that the dialog is closed with unsaved content when every route is
    // replaced below.
    typeInto(amount, QStringLiteral("50"));
    (void)navigator().offAllNamed(Routes::BUSINESS_DASHBOARD_WEB);
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::BUSINESS_DASHBOARD_WEB; }));
    EXPECT_TRUE(controllersOf(owner).isEmpty());
    EXPECT_TRUE(keysOf(owner).isEmpty());
    // Still the one settlement of 400: the 50 typed before leaving was not recorded.
    EXPECT_EQ(recorded(QStringLiteral("customers/") + kAyesha + QStringLiteral("/settlements?businessId=") + kDemoBusiness)
                  .as_array()
                  .size(),
              1u);
}

// The same cancel and reopen cycle for a supplier, with three inputs. The back end's payment list
// is read after the cancel and again after the save.
TEST_F(DialogFieldsJourney, ACancelledSupplierPaymentOpensAgainEmptyAndTheSavedOneIsRecorded)
{
    const QString owner = QStringLiteral("VendorAddPaymentDialog");
    const QStringList names{owner + QStringLiteral("amount"), owner + QStringLiteral("reference"),
                            owner + QStringLiteral("notes")};
    // A separate signed-in client reads the payments, so the checks do not rely on what the window
    // shows or remembers.
    e2e::SecondTill office(m_backend.apiRoot());
    ASSERT_TRUE(office.signIn(QStringLiteral("owner")));
    // Asks the back end afresh on each call. The array is returned by value, so it outlives the
    // reply it is taken from.
    auto paymentsHeld = [&] {
        const auto [listed, payments] =
            office.call("GET", QStringLiteral("vendors/ven-001/payments?businessId=%1").arg(kDemoBusiness));
        // A non-fatal check, because the fatal form returns without a value and cannot be used in
        // a lambda that returns one.
        EXPECT_EQ(listed, 200) << boost::json::serialize(payments);
        return payments.at("data").as_array();
    };
    openDay();
    signInAsDemo(QStringLiteral("owner"));
    // The screen counts as open once the supplier has a row; a negative index means the row is not
    // in the table yet.
    openFromSideMenu(QStringLiteral("ID_BD_PARENT_SUPPLIERS"), QStringLiteral("ID_BD_MANAGE_VENDORS"),
                     [&] { return supplierRow(QStringLiteral("Fresh Farms Supply")) >= 0; });
    ASSERT_NO_FATAL_FAILURE(chooseFromSupplierRowMenu(QStringLiteral("Fresh Farms Supply"), QStringLiteral("View Details")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::VENDOR_DETAIL_WEB && shown(QStringLiteral("vendorDetailAddPayment")); }))
        << route().toStdString() << " " << toastText().toStdString();

    // Kept in the same order as the registry names above, so one index picks an input and its
    // registry entry.
    const QStringList inputs{QStringLiteral("vendorPaymentAmountInput"), QStringLiteral("vendorPaymentReferenceInput"),
                             QStringLiteral("vendorPaymentNotesInput")};
    ASSERT_NO_FATAL_FAILURE(openDialog(QStringLiteral("vendorDetailAddPayment"), inputs[0], owner, names));
    typeInto(inputs[0], QStringLiteral("150"));
    typeInto(inputs[1], QStringLiteral("TRX-1"));
    ASSERT_NO_FATAL_FAILURE(typeNotes(inputs[2], QStringLiteral("half now")));
    EXPECT_EQ(registered(names[0]), QStringLiteral("150"));
    EXPECT_EQ(registered(names[1]), QStringLiteral("TRX-1"));
    EXPECT_EQ(registered(names[2]), QStringLiteral("half now"));
    click(QStringLiteral("vendorPaymentSheetSecondary"));
    ASSERT_NO_FATAL_FAILURE(expectReleased(inputs[0], owner));
    // This relies on the supplier having no payments when the test starts, as does the count of
    // one after the save.
    EXPECT_TRUE(paymentsHeld().empty()) << "a cancelled payment sends nothing";

    ASSERT_NO_FATAL_FAILURE(openDialog(QStringLiteral("vendorDetailAddPayment"), inputs[0], owner, names));
    for (const QString& input : inputs)
        EXPECT_EQ(inputText(input), QString()) << input.toStdString();
    typeInto(inputs[0], QStringLiteral("600"));
    typeInto(inputs[1], QStringLiteral("TRX-77"));
    ASSERT_NO_FATAL_FAILURE(typeNotes(inputs[2], QStringLiteral("for the flour")));
    screenshot(QStringLiteral("journey_supplier_payment_reopened"));
    click(QStringLiteral("vendorPaymentSheetPrimary"));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Payment recorded successfully.")); }))
        << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(expectReleased(inputs[0], owner));

    const boost::json::array payments = paymentsHeld();
    ASSERT_EQ(payments.size(), 1u) << boost::json::serialize(payments);
    // Converts whichever kind of number the reply holds, where a plain integer accessor would
    // insist on one kind.
    EXPECT_EQ(payments[0].at("amountMinor").to_number<int64_t>(), 600);
    // The test never picks a method, so this checks the dialog's default as it reaches the back
    // end.
    EXPECT_EQ(payments[0].at("paymentMethod"), "CASH");
    EXPECT_EQ(payments[0].at("referenceNumber"), "TRX-77");
    EXPECT_EQ(payments[0].at("notes"), "for the flour");
    EXPECT_EQ(payments[0].at("vendorId"), "ven-001");
}

// Here the form stays on the screen after saving, so its registry entries are expected to remain
// and be emptied, not released.
TEST_F(DialogFieldsJourney, TheCustomerFormBesideTheListSavesThroughItsRegisteredInputs)
{
    openDay();
    signInAsDemo(QStringLiteral("owner"));
    openFromSideMenu();
    ASSERT_NO_FATAL_FAILURE(saveCustomerThroughForm(QStringLiteral("ManageCustomersWebView"), QStringLiteral("Saima Butt"),
                                                    QStringLiteral("3005550088")));
    ASSERT_NO_FATAL_FAILURE(expectCustomerHeld(QStringLiteral("3005550088"), "Saima Butt"));
    // The clearing is waited for on the widget, and the registry's controller is then expected to
    // be empty as well.
    ASSERT_TRUE(settleUntil([&] { return inputText(QStringLiteral("customerNameInput")).isEmpty(); }))
        << "the form is back in create mode";
    EXPECT_TRUE(registered(QStringLiteral("ManageCustomersWebViewnameField")).isEmpty());
}

// The promo desk's inputs are registered under a prefix of its own, taken when it is set up; the
// desk left for another screen takes all of them with it.
TEST_F(DialogFieldsJourney, ThePromoDeskTypesIntoItsOwnRegisteredInputsAndTakesThemWhenItCloses)
{
    // The trailing underscore belongs to the owner: the search for the end of the number below
    // starts right after it.
    const QString owner = QStringLiteral("ManagePromoCodeWebView_");
    openDay();
    signInAsDemo(QStringLiteral("owner"));
    EXPECT_TRUE(controllersOf(owner).isEmpty());
    openFromSideMenu(QStringLiteral("ID_BD_PARENT_MARKETING_AND_PROMOTION"), QStringLiteral("ID_BD_PROMO_CODE"),
                     [&] { return shown(QStringLiteral("promoSave")) != nullptr; });
    const QStringList held = controllersOf(owner);
    // Fatal, because the first entry is read next and an empty list has none.
    ASSERT_EQ(held.size(), 10) << held.join(u' ').toStdString();
    // Cuts the first name after the underscore that ends its number. The owner is 23 characters
    // long, so in "ManagePromoCodeWebView_7_codeField" the next underscore is at index 24 and the
    // first 25 characters, "ManagePromoCodeWebView_7_", are kept. Without a second underscore the
    // prefix would be empty and fail the pattern below.
    const QString prefix = held.front().left(held.front().indexOf(u'_', owner.size()) + 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^ManagePromoCodeWebView_\\d+_$")).match(prefix).hasMatch())
        << prefix.toStdString();
    // Filtering by the prefix must drop nothing. A second desk still registered under another
    // number would make the lists differ.
    EXPECT_EQ(held.filter(prefix), held) << "one desk, one prefix";
    EXPECT_EQ(keysOf(owner), held);
    typeInto(QStringLiteral("promoCodeInput"), QStringLiteral("LUNCH15"));
    EXPECT_EQ(registered(prefix + QStringLiteral("codeField")), QStringLiteral("LUNCH15"));

    (void)navigator().offAllNamed(Routes::BUSINESS_DASHBOARD_WEB);
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::BUSINESS_DASHBOARD_WEB; }));
    EXPECT_TRUE(controllersOf(owner).isEmpty());
    EXPECT_TRUE(keysOf(owner).isEmpty());
}

// The same helpers in the phone layout. Tests written for the base fixture are not run again for
// this one.
class DialogFieldsPhoneJourney : public DialogFieldsJourney {
protected:
    // Set in the constructor, which runs before the fixture's SetUp, so the layout is already
    // decided when set-up begins.
    DialogFieldsPhoneJourney() { m_phoneLayout = true; }
};

// On the phone the form is a page of its own, so saving returns to the list and a new opening must
// register the names afresh.
TEST_F(DialogFieldsPhoneJourney, TheCustomerFormRouteSavesThroughItsRegisteredInputsAndOpensAgainEmpty)
{
    const QStringList names{QStringLiteral("CreateUpdateCustomerViewnameField"),
                            QStringLiteral("CreateUpdateCustomerViewphoneNumberField")};
    openDay();
    m_window->usePhoneFrame();
    signInAsDemo(QStringLiteral("owner"));
    ASSERT_NO_FATAL_FAILURE(openFromPhoneMenu(QStringLiteral("ID_BD_MANAGE_CUSTOMERS")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MANAGE_CUSTOMERS && shown(QStringLiteral("customer_") + kAyesha); }))
        << route().toStdString();
    EXPECT_TRUE(controllersOf(QStringLiteral("CreateUpdateCustomerView")).isEmpty()) << "the list shows no form";

    ASSERT_NO_FATAL_FAILURE(chooseFromBarMenu(QStringLiteral("customersMenu"), QStringLiteral("add_customer")));
    // Both conditions are needed: the route alone does not prove that the form's widgets are on
    // the screen yet.
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::CREATE_UPDATE_CUSTOMER && shown(QStringLiteral("customerSave")); }))
        << route().toStdString() << " " << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(saveCustomerThroughForm(QStringLiteral("CreateUpdateCustomerView"), QStringLiteral("Hamza Iqbal"),
                                                    QStringLiteral("3005550093")));
    // The return to the list is the form's own sign that the save went through; the back end is
    // asked after it.
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MANAGE_CUSTOMERS; })) << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(expectCustomerHeld(QStringLiteral("3005550093"), "Hamza Iqbal"));

    // The form opened again for another customer: the same names, and nothing of Hamza.
    ASSERT_NO_FATAL_FAILURE(chooseFromBarMenu(QStringLiteral("customersMenu"), QStringLiteral("add_customer")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::CREATE_UPDATE_CUSTOMER && shown(QStringLiteral("customerSave")); }));
    // Just these two names again: entries left by the first form under other names would lengthen
    // the list.
    EXPECT_EQ(controllersOf(QStringLiteral("CreateUpdateCustomerView")), names);
    EXPECT_EQ(inputText(QStringLiteral("customerNameInput")), QString());
    EXPECT_EQ(inputText(QStringLiteral("customerPhoneInput")), QString());
}

} // namespace dialog_fields_journey_test
