// The till in the program's own window against the local back end, around two things that leave
// it: a cashier who signs out with a sale in the cart, and a kitchen ticket printed through the
// system's print dialog. The side menu's Logout asks only whether to log out, sale or not: kept,
// nobody is signed out and the sale stays in the cart; confirmed, the sale is gone for the next
// person at the till, took no order number (the next sale placed is the number the cashier was
// shown) and was put on hold nowhere. After the print dialog is closed with Escape, Hold Order and
// Checkout reach the back end as before.
#include "app/core/printing/print_dialog_port.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/models/offline_order_util.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_grid.h"
#include "app/modules/pos/shared/controllers/pos_checkout_base_controller.h"
#include "e2e/journey_recorded.h"
#include "e2e/program_journey.h"
#include "e2e/till_cart.h"
#include "support/private_cups.h"
#include "support/widgets_of.h"

#include <QtPrintSupport/QPrintDialog>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <cups/cups.h>

namespace till_sign_out_and_ticket_journey {

using PosScreen = PointOfSaleSelectItemsListingWebController;

const QString kQueue = QStringLiteral("kitchen-roll");

class TillJourney : public journey::ProgramJourney {
protected:
    std::shared_ptr<PosScreen> till;

    static const Cart& cart() { return OfflineOrderUtilTest::getInstance()->currentOrder.value().cart; }

    void openTill() { openTillFromSideMenu(till); }
    // The number the till shows for the sale before it is placed, once its preview came.
    QString shownNumber()
    {
        QString number;
        const bool previewed = settleUntil([&] {
            number = till->checkout().orderNumberDisplay.value();
            return number != QLatin1String("-----") && !number.isEmpty();
        });
        return previewed ? number : QString();
    }
    // The side menu's Logout with a sale in the cart: the one question, "Logging out?", with no
    // word of the sale; `confirm` answers "Yes, Logout", else Cancel.
    void logoutFromTheSideMenu(bool confirm)
    {
        click(QStringLiteral("sidebarRow_ID_BD_PARENT_LOGOUT"));
        QAbstractButton* yes = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (yes = buttonWithText(QStringLiteral("Yes, Logout"))) != nullptr; }))
            << toastText().toStdString();
        EXPECT_EQ(buttonWithText(QStringLiteral("Hold Order")), nullptr) << "a question about the sale";
        EXPECT_TRUE(dialogSays(QStringLiteral("Are you sure you want to Logout?")));
        screenshot(QStringLiteral("sign_out_with_a_sale"));
        if (!confirm) {
            click(buttonWithText(QStringLiteral("Cancel")));
            ASSERT_TRUE(settleUntil([&] { return buttonWithText(QStringLiteral("Yes, Logout")) == nullptr; }));
            return;
        }
        click(yes);
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::LOGNIN_STEP0_OPTIONS_WEB; })) << route().toStdString();
    }
    bool dialogSays(const QString& text)
    {
        for (auto* block : widgetsOf<dialog_parts::TextBlock>(m_window.get()))
            if (block->isVisible() && block->text() == text)
                return true;
        return false;
    }
    // Checkout, Accepted, Save: the sale placed and the till empty again.
    void placeAccepted()
    {
        click(QStringLiteral("orderType_TAKE_AWAY"));
        click(QStringLiteral("paymentMethod_CASH"));
        click(QStringLiteral("posCheckoutButton"));
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("posChangeStatusSave")) != nullptr; }))
            << toastText().toStdString();
        click(QStringLiteral("posStatusOption_ACCEPTED"));
        click(QStringLiteral("posChangeStatusSave"));
        ASSERT_TRUE(settleUntil([&] {
            return !till->isLoading.value() && OfflineOrderUtilTest::getInstance()->selectedProducts.empty();
        })) << toastText().toStdString();
    }
};

// The cashier rings a Mint Margarita and signs out without placing it; the owner then opens the
// till at the same window.
TEST_F(TillJourney, ASaleLeftAtSignOutIsGoneForTheNextUserAndTakesNoOrderNumber)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(
        signIn(QStringLiteral("cashier"), testsupport::LocalBackend::demoPin(QStringLiteral("cashier")), true));
    ASSERT_NO_FATAL_FAILURE(openTill());
    ASSERT_NO_FATAL_FAILURE(addFromTile(*till, QStringLiteral("mint"), QStringLiteral("prd-021")));
    const QString cashiersNumber = shownNumber();
    ASSERT_EQ(cashiersNumber.size(), 6) << cashiersNumber.toStdString();

    ASSERT_NO_FATAL_FAILURE(logoutFromTheSideMenu(true));
    // The sign-out cleared the sale in progress with the session.
    EXPECT_TRUE(OfflineOrderUtilTest::getInstance()->selectedProducts.empty());
    EXPECT_TRUE(cart().productsList.empty());
    EXPECT_EQ(journey::cartQuantityOf(QStringLiteral("prd-021")), 0);

    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openTill());
    EXPECT_EQ(journey::cartQuantityOf(QStringLiteral("prd-021")), 0) << "the cashier's sale reached the owner's till";
    EXPECT_EQ(shownNumber(), cashiersNumber);
    screenshot(QStringLiteral("till_after_sign_out_with_a_sale"));

    // The owner's own sale is the one placed, under the number the cashier was shown.
    ASSERT_NO_FATAL_FAILURE(addFromTile(*till, QStringLiteral("mint"), QStringLiteral("prd-021")));
    ASSERT_NO_FATAL_FAILURE(addFromTile(*till, QStringLiteral("mint"), QStringLiteral("prd-021")));
    ASSERT_NO_FATAL_FAILURE(placeAccepted());
    e2e::SecondTill reader(m_backend.apiRoot());
    ASSERT_TRUE(reader.signIn(QStringLiteral("owner")));
    const journey::Recorded sale = journey::newestRecordedSale(reader, kDemoBusiness);
    ASSERT_TRUE(sale.found());
    EXPECT_EQ(sale.whole("/orderNo"), cashiersNumber.toLongLong());
    EXPECT_EQ(sale.lines(), std::vector<std::string>{"2 × Mint Margarita = 360"});
}

TEST_F(TillJourney, ALogoutKeptLeavesTheSaleAndOneConfirmedHoldsNothingOnTheBackEnd)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(
        signIn(QStringLiteral("cashier"), testsupport::LocalBackend::demoPin(QStringLiteral("cashier")), true));
    ASSERT_NO_FATAL_FAILURE(openTill());
    ASSERT_NO_FATAL_FAILURE(addFromTile(*till, QStringLiteral("mint"), QStringLiteral("prd-021")));
    ASSERT_NO_FATAL_FAILURE(addFromTile(*till, QStringLiteral("mint"), QStringLiteral("prd-021")));
    e2e::SecondTill reader(m_backend.apiRoot());
    ASSERT_TRUE(reader.signIn(QStringLiteral("owner")));
    const auto holds = [&] {
        const auto [status, reply] = reader.call("GET", QStringLiteral("workflow/order-holds?businessId=biz-demo-001"));
        return status == 200 ? reply.at("data").at("holds").as_array() : boost::json::array{};
    };
    ASSERT_TRUE(holds().empty());

    // Kept: still signed in, the sale still in the cart, nothing held.
    ASSERT_NO_FATAL_FAILURE(logoutFromTheSideMenu(false));
    EXPECT_NE(route(), Routes::LOGNIN_STEP0_OPTIONS_WEB);
    EXPECT_EQ(journey::cartQuantityOf(QStringLiteral("prd-021")), 2);
    EXPECT_TRUE(holds().empty());

    // Confirmed: signed out, and the sale was put on hold nowhere.
    ASSERT_NO_FATAL_FAILURE(logoutFromTheSideMenu(true));
    EXPECT_TRUE(holds().empty());

    // The next person at the till starts empty and finds no held order.
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openTill());
    EXPECT_EQ(journey::cartQuantityOf(QStringLiteral("prd-021")), 0);
    till->showHoldOrdersPopup();
    ASSERT_TRUE(settleUntil([&] { return !till->heldOrdersLoading.value(); }));
    EXPECT_TRUE(till->heldOrders.value().empty());
    screenshot(QStringLiteral("till_nothing_held_at_sign_out"));
}

// A private CUPS queue for the print dialog to offer; the program finds it through libcups.
class KitchenTicketJourney : public TillJourney {
protected:
    void SetUp() override
    {
        if (printingtest::PrivateCups::cupsdPath().isEmpty())
            GTEST_SKIP() << "cupsd is not installed (tools/deps installs cups-daemon and cups-client)";
        const QString failure = m_cups.start({{kQueue, QStringLiteral("Kitchen roll"), true}});
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        m_serverBefore = qgetenv("CUPS_SERVER");
        qputenv("CUPS_SERVER", m_cups.server().toUtf8());
        cupsSetServer(nullptr);
        m_started = true;
        TillJourney::SetUp();
    }
    void TearDown() override
    {
        // Skipped before the program started: nothing of it to undo.
        if (!m_started)
            return;
        TillJourney::TearDown();
        if (m_serverBefore.isEmpty())
            qunsetenv("CUPS_SERVER");
        else
            qputenv("CUPS_SERVER", m_serverBefore);
        cupsSetServer(nullptr);
    }
    static QPrintDialog* shownPrintDialog()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QPrintDialog*>(w); dialog && dialog->isVisible())
                return dialog;
        return nullptr;
    }

    printingtest::PrivateCups m_cups;
    QByteArray m_serverBefore;
    bool m_started = false;
};

TEST_F(KitchenTicketJourney, AfterTheKitchenPrintDialogIsClosedWithEscapeHoldAndCheckoutStillWork)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openTill());
    ASSERT_NO_FATAL_FAILURE(addFromTile(*till, QStringLiteral("mint"), QStringLiteral("prd-021")));

    // "Kitchen" while another window of the program is the active one (a side menu flyout is a
    // window of its own): the print dialog still comes up modal over the program's window.
    ASSERT_TRUE(settleUntil([&] {
        QWidget* kitchen = shown(QStringLiteral("printKitchen"));
        return kitchen && kitchen->isEnabled();
    }));
    const QString tillRoute = route();
    auto elsewhere = std::make_unique<QWidget>();
    elsewhere->setObjectName(QStringLiteral("anotherWindowOfTheProgram"));
    elsewhere->resize(120, 80);
    elsewhere->show();
    elsewhere->activateWindow();
    ASSERT_TRUE(settleUntil([&] { return QApplication::activeWindow() == elsewhere.get(); }));
    click(QStringLiteral("printKitchen"));
    QPointer<QPrintDialog> dialog;
    ASSERT_TRUE(settleUntil([&] { return (dialog = shownPrintDialog()) != nullptr; })) << toastText().toStdString();
    EXPECT_EQ(dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr, static_cast<QWidget*>(m_window.get()));
    // Escape on the program's window while the dialog is up reaches the dialog's modality, not
    // the till: the till stays where it is.
    QTest::keyClick(m_window->windowHandle(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(route(), tillRoute) << "Escape left the till under an open print dialog";
    EXPECT_NE(shownPrintDialog(), nullptr);
    elsewhere.reset();
    ASSERT_FALSE(dialog.isNull()) << "the dialog went with the other window";
    QTest::keyClick(dialog.data(), Qt::Key_Escape);
    ASSERT_TRUE(settleUntil([&] { return shownPrintDialog() == nullptr && !m_window->overlayHost().loaderVisible(); }));
    ASSERT_EQ(route(), tillRoute);
    EXPECT_EQ(m_cups.jobTitles(kQueue).size(), 0) << "a cancelled ticket printed";
    screenshot(QStringLiteral("till_after_kitchen_dialog_escape"));

    // Hold Order asks, and the held sale reaches the back end.
    e2e::SecondTill reader(m_backend.apiRoot());
    ASSERT_TRUE(reader.signIn(QStringLiteral("owner")));
    const auto holds = [&] {
        const auto [status, reply] = reader.call("GET", QStringLiteral("workflow/order-holds?businessId=biz-demo-001"));
        return status == 200 ? reply.at("data").at("holds").as_array() : boost::json::array{};
    };
    const size_t heldBefore = holds().size();
    click(QStringLiteral("posHoldOrderButton"));
    QWidget* yes = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (yes = shownAnywhere(QStringLiteral("dialogPrimaryButton"))) != nullptr; }))
        << "Hold Order asked nothing; " << toastText().toStdString();
    clickThroughWindow(yes);
    ASSERT_TRUE(settleUntil([&] { return holds().size() == heldBefore + 1; })) << toastText().toStdString();
    const journey::Recorded heldSale{holds().back()};
    EXPECT_GT(heldSale.whole("/serialNo"), 0) << boost::json::serialize(heldSale.order);
    EXPECT_EQ(heldSale.text("/cart/productsList/0/id"), "prd-021") << boost::json::serialize(heldSale.order);
    ASSERT_TRUE(settleUntil([&] { return OfflineOrderUtilTest::getInstance()->selectedProducts.empty(); }));

    // Checkout of the next sale reaches the status dialog and places the sale.
    ASSERT_NO_FATAL_FAILURE(addFromTile(*till, QStringLiteral("mint"), QStringLiteral("prd-021")));
    ASSERT_NO_FATAL_FAILURE(placeAccepted());
    const journey::Recorded sale = journey::newestRecordedSale(reader, kDemoBusiness);
    ASSERT_TRUE(sale.found());
    EXPECT_EQ(sale.lines(), std::vector<std::string>{"1 × Mint Margarita = 180"});
    EXPECT_EQ(sale.statusTrail(), std::vector<std::string>{"ACCEPTED"});
}

} // namespace till_sign_out_and_ticket_journey
