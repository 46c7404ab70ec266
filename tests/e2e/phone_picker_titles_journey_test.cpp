// The till's pickers on phones of two common widths (390 and 412): the table picker from a dine-in
// sale's table tile and each staff picker from the status dialog's "Assign to …" after Checkout:
// the preparing and packaging people for a take-away and the delivery person for a home delivery.
// Each title reads whole beside Refresh and Cancel: no word wider than the title's room, all its
// wrapped lines inside its height, nothing under the buttons or past the window's edge. At both
// widths the checkout's print buttons sit whole in its app bar, above the scrolling body, so
// nothing scrolls under them.
#include "e2e/phone_till_journey.h"
#include "e2e/second_till.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace phone_picker_titles_journey {

using namespace phone_till;

// The helpers stop on fatal assertions, which end only the helper itself, so the tests and the
// helpers that call one another wrap each such call in ASSERT_NO_FATAL_FAILURE.
class PhonePickerTitlesJourney : public PhoneTillJourney {
protected:
    // The shown picker's title checked against the width it was given.
    void expectTitleWhole(const QString& picker, const QString& wanted, int width)
    {
        // Kept outside the lambda because each try looks the label up afresh, and the failure
        // message prints the last one found, or "no title" when there was none.
        QLabel* title = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            title = e2e::inPicker<QLabel>(picker, QStringLiteral("pickTitle"));
            return title && title->isVisible() && title->text() == wanted;
        })) << picker.toStdString()
            << " at " << width << ": " << (title ? title->text().toStdString() : "no title") << " " << toastText().toStdString();
        // The right text can be there before the layout is done, and the measurements below are
        // only worth taking from the final sizes.
        settle();
        const std::string at = wanted.toStdString() + " at " + std::to_string(width);
        // The contents rectangle leaves out the label's margins, so it is the space the text
        // really has.
        const QRect room = title->contentsRect();
        const QFontMetrics fm(title->font());
        // Word wrapping breaks between words and not inside them, so the title fits in width only
        // if its longest word does. "Select Preparing Person" is measured as three separate words,
        // not as one line.
        for (const QString& word : wanted.split(u' ', Qt::SkipEmptyParts))
            EXPECT_LE(fm.horizontalAdvance(word), room.width()) << at << ": \"" << word.toStdString() << "\" is cut";
        // The text is laid out again at the label's width, and the height it needs may exceed the
        // rectangle passed in. Two wrapped lines in a label tall enough for one are caught here,
        // though every word fits in width.
        EXPECT_LE(fm.boundingRect(room, Qt::TextWordWrap, wanted).height(), room.height()) << at << ": a line is cut off";
        auto* refresh = e2e::inPicker<QWidget>(picker, QStringLiteral("pickRefresh"));
        ASSERT_NE(refresh, nullptr) << at;
        // On the screen: the picker may be a window of its own over the program's.
        const QRect window(m_window->mapToGlobal(QPoint(0, 0)), m_window->size());
        // All three rectangles are in screen coordinates; positions relative to different windows
        // could not be compared.
        const QRect titleShown(title->mapToGlobal(QPoint(0, 0)), title->size());
        const QRect refreshShown(refresh->mapToGlobal(QPoint(0, 0)), refresh->size());
        // QRect::right() is the last pixel inside, left + width - 1. A title from 20 with a width
        // of 200 ends at 219, so a Refresh button starting at 220 passes.
        EXPECT_LE(titleShown.right(), refreshShown.left()) << at << ": runs under Refresh";
        EXPECT_TRUE(window.contains(titleShown)) << at << ": past the window's edge";
        EXPECT_TRUE(window.contains(refreshShown)) << at << ": Refresh past the window's edge";
    }
    // The staff picker of the status dialog's option `option` at both widths, its title whole.
    void expectStaffPickerWhole(const char* option, const char* title)
    {
        for (const int width : {390, 412}) {
            m_window->resize(width, 860);
            settle();
            // Content with a larger minimum width can keep a window from shrinking to the size
            // asked for, and the checks would then say nothing about this phone width.
            ASSERT_EQ(m_window->width(), width);
            QWidget* chip = nullptr;
            ASSERT_TRUE(settleUntil([&] {
                return (chip = shownAnywhere(QStringLiteral("posStatusOption_") + QLatin1String(option))) != nullptr;
            })) << option
                << " is offered";
            // The status has to be chosen before the assign button is pressed, since it decides
            // which staff the picker is for and so which title is expected.
            click(chip);
            click(shownAnywhere(QStringLiteral("posAssignPersonButton")));
            ASSERT_NO_FATAL_FAILURE(expectTitleWhole(QStringLiteral("staffPicker"), QString::fromLatin1(title), width));
            screenshot(QStringLiteral("phone_staff_picker_title_") + QString::fromLatin1(option).toLower() + QLatin1Char('_')
                       + QString::number(width));
            // The picker is closed before the next width, so that the next title is measured in a
            // newly opened one and not in one left from the last round.
            ASSERT_NO_FATAL_FAILURE(cancel(QStringLiteral("staffPicker")));
        }
    }
    // The checkout's Guest, Kitchen and Packaging buttons at both widths: whole inside the app
    // bar, which the scrolling body starts below.
    void expectPrintButtonsInTheAppBar()
    {
        for (const int width : {390, 412}) {
            m_window->resize(width, 860);
            settle();
            // The bar is looked for by its object name first. If none is shown under it, the
            // visible bar of the class is used, and the last one if several are visible.
            auto* bar = shown<CustomAppBarCustom>(QStringLiteral("customAppBar"));
            if (!bar)
                for (auto* candidate : m_window->findChildren<CustomAppBarCustom*>())
                    if (candidate->isVisible())
                        bar = candidate;
            ASSERT_NE(bar, nullptr) << width;
            QWidget* body = shown(QStringLiteral("posMobCheckoutScroll"));
            ASSERT_NE(body, nullptr) << width;
            // The bar, the body and the buttons are all children of the main window, so its own
            // coordinates serve here, unlike in the picker check. mapTo requires the target to be
            // an ancestor.
            const QRect barShown(bar->mapTo(m_window.get(), QPoint(0, 0)), bar->size());
            const QRect bodyShown(body->mapTo(m_window.get(), QPoint(0, 0)), body->size());
            for (const char* name : {"printGuest", "printKitchen", "printPackaging"}) {
                QWidget* button = shown(QLatin1String(name));
                ASSERT_NE(button, nullptr) << name << " at " << width;
                // Position alone would not prove this: a button lying over the bar but owned by
                // another widget would pass the rectangle check that follows.
                EXPECT_TRUE(bar->isAncestorOf(button)) << name << " at " << width << ": not in the app bar";
                const QRect at(button->mapTo(m_window.get(), QPoint(0, 0)), button->size());
                EXPECT_TRUE(barShown.contains(at)) << name << " at " << width << ": past the app bar";
                EXPECT_LE(at.right(), m_window->width()) << name << " at " << width << ": past the window's edge";
                if (QLatin1String(name) == QLatin1String("printPackaging")) {
                    // The window's last pixel is its width minus one. At 390 that is 389, so a
                    // button ending at 381 leaves exactly the 8 pixels asked for, and one ending
                    // at 382 fails.
                    EXPECT_GE(m_window->width() - 1 - at.right(), 8) << "the last button touches the window's edge at " << width;
                }
                EXPECT_FALSE(at.intersects(bodyShown)) << name << " at " << width << ": over the scrolling body";
            }
            screenshot(QStringLiteral("phone_checkout_print_buttons_") + QString::number(width));
        }
    }
    void cancel(const QString& picker)
    {
        ASSERT_TRUE(e2e::clickInPicker(m_hands, picker, QStringLiteral("pickCancel")));
        // Closing may take a moment. Without this wait the next lookup could find the title of the
        // picker that is on its way out.
        ASSERT_TRUE(settleUntil([&] { return e2e::inPicker<QWidget>(picker, QStringLiteral("pickTitle")) == nullptr; }))
            << picker.toStdString() << " stayed open";
    }
};

TEST_F(PhonePickerTitlesJourney, TheTableAndStaffPickersTitlesReadWholeAt390And412)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(signInOnThePhone(QStringLiteral("cashier")));
    ASSERT_NO_FATAL_FAILURE(openTheTill());
    // The sale needs a product in it before it is taken to the checkout.
    ASSERT_TRUE(addFromCard(QStringLiteral("mint"), QStringLiteral("prd-021"))) << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(proceedToCheckout());
    // Run while the checkout is still in front, before any picker or dialog is opened over it. It
    // leaves the window at 412, so the loops below set their own width again.
    ASSERT_NO_FATAL_FAILURE(expectPrintButtonsInTheAppBar());

    const int widths[] = {390, 412};
    for (const int width : widths) {
        m_window->resize(width, 860);
        settle();
        ASSERT_EQ(m_window->width(), width);
        // The order type is clicked again at each width, so each round reaches the table tile by
        // the same steps.
        click(QStringLiteral("orderType_IN_STORE"));
        click(QStringLiteral("dineInTableTile"));
        ASSERT_NO_FATAL_FAILURE(expectTitleWhole(QStringLiteral("tablePicker"), QStringLiteral("Select Table"), width));
        screenshot(QStringLiteral("phone_table_picker_title_") + QString::number(width));
        ASSERT_NO_FATAL_FAILURE(cancel(QStringLiteral("tablePicker")));
    }

    // The sale is turned from dine-in to take-away before it is checked out, so no table is
    // needed; both table pickers above were cancelled without a choice.
    click(QStringLiteral("orderType_TAKE_AWAY"));
    click(QStringLiteral("paymentMethod_CREDIT_CARD"));
    click(QStringLiteral("posMobCheckoutButton"));
    ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("posChangeStatusSave")) != nullptr; }))
        << toastText().toStdString();
    // Each status option with the title its staff picker must show. The option also forms the
    // chip's object name and, in lower case, the screenshot's.
    const std::pair<const char*, const char*> assignments[] = {
        {"ASSIGNED_TO_PREPARING", "Select Preparing Person"},
        {"ASSIGNED_TO_PACKAGING", "Select Packaging Person"},
        {"ASSIGNED_TO_ORDER_TAKER", "Select Order Taker"},
    };
    // Options that are not offered are skipped, so without a count the loop could pass having
    // opened nothing. One option at both widths gives 2, the least that is accepted below.
    int opened = 0;
    for (const int width : widths) {
        m_window->resize(width, 860);
        settle();
        ASSERT_EQ(m_window->width(), width);
        for (const auto& [option, title] : assignments) {
            // The chip is looked up anew in each round, as the resize and the cancelled picker may
            // have rebuilt the dialog. The dialog was already waited for, so a missing chip is
            // taken as not offered.
            QWidget* chip = shownAnywhere(QStringLiteral("posStatusOption_") + QLatin1String(option));
            if (!chip)
                continue; // not offered for a take-away on this business
            click(chip);
            click(shownAnywhere(QStringLiteral("posAssignPersonButton")));
            ASSERT_NO_FATAL_FAILURE(expectTitleWhole(QStringLiteral("staffPicker"), QString::fromLatin1(title), width));
            screenshot(QStringLiteral("phone_staff_picker_title_") + QString::fromLatin1(option).toLower() + QLatin1Char('_')
                       + QString::number(width));
            ASSERT_NO_FATAL_FAILURE(cancel(QStringLiteral("staffPicker")));
            ++opened;
        }
    }
    // The preparing person at least is offered for every sale, so the loop above checked something.
    EXPECT_GE(opened, 2);
    EXPECT_NE(shownAnywhere(QStringLiteral("posChangeStatusSave")), nullptr) << "the status dialog stays after a cancelled pick";
}

// The delivery person, for a cashier's home delivery to Ayesha Khan at an address of hers.
TEST_F(PhonePickerTitlesJourney, TheDeliveryPersonPickersTitleReadsWholeAt390And412)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    // The address is stored through a separate session before the phone signs in, so it is already
    // there when the address picker is opened.
    e2e::SecondTill cashier(m_backend.apiRoot());
    ASSERT_TRUE(cashier.signIn(QStringLiteral("cashier")));
    const QString customer = QStringLiteral("cus-ayesha-002");
    // linkedWithId ties the address to the customer, who is chosen in the sale further on; the
    // address picker is expected to list it for that customer.
    const boost::json::value address{{"linkedWithId", customer.toStdString()},
                                     {"fullName", "Ayesha Khan"},
                                     {"address", "House 3, Street 9, F-7/2"},
                                     {"latitude", "33.7210"},
                                     {"longitude", "73.0560"}};
    const auto [addressStatus, addressReply] = cashier.call("POST", QStringLiteral("shipping-addresses"), &address);
    ASSERT_EQ(addressStatus, 200) << boost::json::serialize(addressReply);
    // The back end gives the address its id, which is the only way to name its row in the picker.
    const QString addressId = QString::fromStdString(std::string(addressReply.at("data").at("id").as_string()));

    ASSERT_NO_FATAL_FAILURE(signInOnThePhone(QStringLiteral("cashier")));
    ASSERT_NO_FATAL_FAILURE(openTheTill());
    ASSERT_TRUE(addFromCard(QStringLiteral("mint"), QStringLiteral("prd-021"))) << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(proceedToCheckout());
    click(QStringLiteral("selectedCustomerCard"));
    ASSERT_TRUE(
        e2e::typeInPicker(m_hands, QStringLiteral("customerPicker"), QStringLiteral("pickSearch"), QStringLiteral("1112233")));
    // The row is clicked by the customer's id and not by its place in the search result, so
    // further matches would not change who is chosen.
    ASSERT_TRUE(e2e::clickPickerRow(m_hands, QStringLiteral("customerPicker"), customer));
    ASSERT_TRUE(e2e::clickInPicker(m_hands, QStringLiteral("customerPicker"), QStringLiteral("pickSelect")));
    // The choice is waited for in the till's own state, not just for the picker to close, because
    // the delivery address that follows depends on the customer.
    ASSERT_TRUE(settleUntil([&] { return till()->selectedCustomer.value().id == customer; }));
    click(QStringLiteral("orderType_HOME_DELIVERY"));
    click(QStringLiteral("deliveryAddressEdit"));
    ASSERT_TRUE(e2e::clickPickerRow(m_hands, QStringLiteral("addressPicker"), addressId)) << toastText().toStdString();
    ASSERT_TRUE(e2e::clickInPicker(m_hands, QStringLiteral("addressPicker"), QStringLiteral("pickSelect")));
    // The checkout must not start before the address has reached the sale, as this is a home
    // delivery.
    ASSERT_TRUE(settleUntil([&] { return till()->selectedAddress.value().id == addressId; })) << toastText().toStdString();
    click(QStringLiteral("paymentMethod_CASH"));
    click(QStringLiteral("posMobCheckoutButton"));
    ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("posChangeStatusSave")) != nullptr; }))
        << toastText().toStdString();
    // The status dialog stays open while the helper resizes the window, so both widths are checked
    // on one and the same order.
    ASSERT_NO_FATAL_FAILURE(expectStaffPickerWhole("ASSIGNED_TO_DELIVERY_PERSON", "Select Delivery Person"));
    EXPECT_NE(shownAnywhere(QStringLiteral("posChangeStatusSave")), nullptr) << "the status dialog stays after a cancelled pick";
}

} // namespace phone_picker_titles_journey
