// The credit book in the phone layout of the whole program over the local back end: the owner
// opens it from the phone shell's menu, opens Ayesha Khan's summary from the home, pays off all
// she owes with a receipt picture picked in the real file dialog, and is taken back to the home,
// which no longer lists her; the history lists her settled summary, which opens without its
// balance card and without Settlements. The back end holds the settlement with its receipt and a
// balance of nothing.
#include "app/core/constants/routes.h"
#include "app/custom_widgets/images/cached_network_image_customer.h"
#include "app/shell/frame/phone_menu_button.h"
#include "e2e/customers_journey.h"
#include "support/local_backend.h"

#include <QtGui/QAction>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <gtest/gtest.h>

namespace credit_book_phone_journey_test {

using namespace std::chrono_literals;

class CreditBookPhoneJourney : public journey::CustomersJourney {
protected:
    CreditBookPhoneJourney() { m_phoneLayout = true; }

    // The home and a summary as the dark theme draws them, opened after the switch.
    void darkScreenshots()
    {
        setDark(true);
        ASSERT_NO_FATAL_FAILURE(openFromPhoneMenu(QStringLiteral("ID_BD_CREDIT_BOOK")));
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("creditRow_") + kAyesha) != nullptr; }));
        screenshot(QStringLiteral("journey_phone_credit_book_home_dark"));
        click(shown(QStringLiteral("creditRow_") + kAyesha));
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("creditBookRecordPayment")) != nullptr; }));
        screenshot(QStringLiteral("journey_phone_credit_client_dark"));
        click(shown(QStringLiteral("backButton")));
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::CREDIT_BOOK_HOME_S1; }));
        click(shown(QStringLiteral("backButton")));
        setDark(false);
        ASSERT_TRUE(settleUntil([&] { return route() != Routes::CREDIT_BOOK_HOME_S1; }));
    }
};

TEST_F(CreditBookPhoneJourney, ABalanceIsPaidOffWithAReceiptFromTheHomeAndTheSettledSummaryShowsInTheHistory)
{
    openDay();
    m_window->usePhoneFrame(); // as the program sizes its window for the phone layout
    signInAsDemo(QStringLiteral("owner"));
    ASSERT_NO_FATAL_FAILURE(darkScreenshots());
    const boost::json::value before = recorded(QStringLiteral("credit-books/cb-ayesha-001"));
    const int64_t owed = before.at("remainingAmount").to_number<int64_t>();
    ASSERT_GT(owed, 0);

    ASSERT_NO_FATAL_FAILURE(openFromPhoneMenu(QStringLiteral("ID_BD_CREDIT_BOOK")));
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::CREDIT_BOOK_HOME_S1 && shown(QStringLiteral("creditRow_") + kAyesha) != nullptr;
    })) << route().toStdString()
        << " " << toastText().toStdString();
    // The summary card is read by a request of its own, which may answer after the rows.
    const QString owedText = QStringLiteral("Rs. %1").arg(owed);
    EXPECT_TRUE(settleUntil([&] { return labelText(QStringLiteral("creditBookReceivingCardAmount")) == owedText; }))
        << labelText(QStringLiteral("creditBookReceivingCardAmount")).toStdString();
    // The receiving card and each row carry their mark on a tile, not an emoji.
    EXPECT_NE(shown(QStringLiteral("creditBookReceivingCardIcon")), nullptr);
    EXPECT_NE(shown(QStringLiteral("creditRowIcon_") + kAyesha), nullptr);
    // Her row reads "To be received" with what she owes, and ends there (no "›").
    EXPECT_EQ(labelText(QStringLiteral("creditRowLabel")), QStringLiteral("To be received"));
    EXPECT_EQ(labelText(QStringLiteral("creditRowAmount")), owedText);
    for (auto* label : shown(QStringLiteral("creditRow_") + kAyesha)->findChildren<QLabel*>())
        EXPECT_NE(label->text(), QStringLiteral("›"));
    EXPECT_NE(shown(QStringLiteral("paginationRowsPerPage")), nullptr);
    screenshot(QStringLiteral("journey_phone_credit_book_home_light"));

    click(shown(QStringLiteral("creditRow_") + kAyesha));
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::CREDIT_BOOK_CLIENT_ORDERS_S2 && shown(QStringLiteral("creditBookRecordPayment")) != nullptr;
    })) << route().toStdString()
        << " " << toastText().toStdString();
    EXPECT_EQ(labelText(QStringLiteral("creditBookBalanceCardAmount")), QStringLiteral("Rs. %1").arg(owed));
    EXPECT_NE(shown(QStringLiteral("creditBookBalanceCardIcon")), nullptr);
    screenshot(QStringLiteral("journey_phone_credit_client_light"));

    // All she owes, with one receipt.
    click(shown(QStringLiteral("creditBookRecordPayment")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("settlementAmountFieldInput")) != nullptr; }));
    typeInto(QStringLiteral("settlementAmountFieldInput"), QString::number(owed));
    QImage picture(40, 60, QImage::Format_RGB32);
    picture.fill(QColor(230, 200, 80));
    const QString file = m_dir.filePath(QStringLiteral("paid_in_full.png"));
    ASSERT_TRUE(picture.save(file, "PNG"));
    // The phone asks where the picture comes from; the gallery is this computer's file dialog.
    click(shown(QStringLiteral("settlementReceiptsAdd")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("galleryTile")) != nullptr; })) << toastText().toStdString();
    click(shown(QStringLiteral("galleryTile")));
    ASSERT_NO_FATAL_FAILURE(answerPictureDialog(file));
    // Shown from the back end's copy of the upload.
    ASSERT_TRUE(settleUntil([&] {
        auto* shownPicture = shown<CachedNetworkImageCustomer>(QStringLiteral("settlementReceiptsPicture_0"));
        return shownPicture && shownPicture->state() == CachedNetworkImageCustomer::State::image;
    })) << toastText().toStdString();
    screenshot(QStringLiteral("journey_phone_credit_record_payment"));
    click(shown(QStringLiteral("recordPaymentSheetPrimary")));
    // The success is told in a dialog; the summary closes after its OK.
    ASSERT_TRUE(settleUntil([&] { return successSaid(QStringLiteral("Record updated successfully")); }))
        << toastText().toStdString();
    EXPECT_EQ(route(), Routes::CREDIT_BOOK_CLIENT_ORDERS_S2);
    pressDialogPrimary();

    // Back on the home, which has nobody left to collect from.
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::CREDIT_BOOK_HOME_S1 && shown(QStringLiteral("creditRow_") + kAyesha) == nullptr
            && emptyViewWords(QStringLiteral("creditBook")).contains(QStringLiteral("No Record Found"));
    })) << route().toStdString()
        << " " << toastText().toStdString();
    const boost::json::value after = recorded(QStringLiteral("credit-books/cb-ayesha-001"));
    EXPECT_EQ(after.at("remainingAmount").to_number<int64_t>(), 0);
    const auto& settlement = after.at("settlementsHistory").as_array().back();
    EXPECT_EQ(settlement.at("settlementAmount").to_number<int64_t>(), owed);
    ASSERT_EQ(settlement.at("attachments").as_array().size(), 1u);
    EXPECT_TRUE(QString::fromStdString(std::string(settlement.at("attachments").as_array()[0].at("objectKey").as_string()))
                    .startsWith(QStringLiteral("biz-demo-001/settlementImages/")));

    // The history lists her settled summary; it opens without the balance card or Settlements.
    click(shown(QStringLiteral("creditBookHistory")));
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::CREDIT_BOOK_HISTORY && shown(QStringLiteral("creditRow_") + kAyesha) != nullptr;
    })) << route().toStdString()
        << " " << toastText().toStdString();
    screenshot(QStringLiteral("journey_phone_credit_history"));
    click(shown(QStringLiteral("creditRow_") + kAyesha));
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::CREDIT_BOOK_CLIENT_ORDERS_S2 && shown(QStringLiteral("creditSettlement_0")) != nullptr;
    })) << route().toStdString()
        << " " << toastText().toStdString();
    EXPECT_EQ(shown(QStringLiteral("creditBookBalanceCard")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("creditBookRecordPayment")), nullptr);
    screenshot(QStringLiteral("journey_phone_credit_history_client"));
}

} // namespace credit_book_phone_journey_test
