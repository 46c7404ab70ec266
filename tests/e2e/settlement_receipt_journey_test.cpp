// A payment against a customer's credit recorded with its receipt pictures in the whole program
// over the local back end: the owner opens the credit book from the side menu, selects Ayesha
// Khan, enters the amount, picks two receipt pictures in the real file dialog (each uploaded at
// once and shown as a thumbnail), removes one, and confirms. The back end holds the settlement
// with the one receipt left, as an upload of the business's own receipt folder whose bytes are
// the picked file's; a file that is no picture is refused before it is sent and never shown.
#include "app/core/constants/routes.h"
#include "e2e/customers_journey.h"
#include "support/local_backend.h"

#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

#include "app/custom_widgets/images/cached_network_image_customer.h"
#include "support/overlay_host_probe.h"

namespace settlement_receipt_journey_test {

using namespace std::chrono_literals;

const QString kBiz = QStringLiteral("biz-demo-001");

class SettlementReceiptJourney : public journey::CustomersJourney {
protected:
    static QByteArray bytesOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // What the back end serves for a stored picture's key, with no credentials, as the image views fetch it.
    std::pair<int, QByteArray> served(const QString& key)
    {
        QNetworkAccessManager network;
        QNetworkReply* reply = network.get(QNetworkRequest(QUrl(m_backend.apiRoot() + QStringLiteral("/static-images/") + key)));
        const bool done = testsupport::waitUntil([reply] { return reply->isFinished(); });
        const int status = done ? reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
        const QByteArray body = done ? reply->readAll() : QByteArray();
        reply->deleteLater();
        return {status, body};
    }
    // Waits until the thumbnail of receipt `index` shows its picture (fetched from the back end).
    bool thumbnailShown(int index)
    {
        return settleUntil([&] {
            auto* picture =
                shown<CachedNetworkImageCustomer>(QStringLiteral("settlementReceiptsPicture_") + QString::number(index));
            return picture && picture->state() == CachedNetworkImageCustomer::State::image;
        });
    }
    boost::json::value ayeshasSummary() { return recorded(QStringLiteral("credit-books/cb-ayesha-001")); }
};

TEST_F(SettlementReceiptJourney, APaymentIsRecordedWithTheReceiptLeftAfterOneIsRemovedAndTheBackEndServesItsPicture)
{
    openDay();
    signInAsDemo(QStringLiteral("owner"));
    const int64_t owed = ayeshasSummary().at("remainingAmount").to_number<int64_t>();
    ASSERT_GT(owed, 500);
    openFromSideMenu(QStringLiteral("ID_BD_PARENT_FINANCIAL_MANAGEMENT"), QStringLiteral("ID_BD_CREDIT_BOOK"),
                     [&] { return shown(QStringLiteral("creditRow_") + kAyesha) != nullptr; });
    click(shown(QStringLiteral("creditRow_") + kAyesha));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("creditBookRecordPayment")) != nullptr; }));
    click(shown(QStringLiteral("creditBookRecordPayment")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("settlementAmountFieldInput")) != nullptr; }));
    typeInto(QStringLiteral("settlementAmountFieldInput"), QStringLiteral("500"));

    // A text file named as a picture is refused before anything is sent, and nothing joins the strip.
    const QString notAPicture = writeFile(QStringLiteral("receipt.png"), QByteArray("not a picture at all\n"));
    click(shown(QStringLiteral("settlementReceiptsAdd")));
    ASSERT_NO_FATAL_FAILURE(answerPictureDialog(notAPicture));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Failed to process image")); }))
        << toastText().toStdString();
    EXPECT_EQ(shown(QStringLiteral("settlementReceiptsThumb_0")), nullptr);
    EXPECT_FALSE(backendSaw(QStringLiteral("REQ POST /api/v1/uploads/image")));

    // Two pictures, each uploaded at once and shown from the back end's copy.
    const QString first = writePicture(QStringLiteral("receipt_first.png"), QColor(200, 40, 40));
    const QString second = writePicture(QStringLiteral("receipt_second.png"), QColor(40, 160, 60));
    for (const QString& path : {first, second}) {
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("settlementReceiptsAdd")) != nullptr; }));
        click(shown(QStringLiteral("settlementReceiptsAdd")));
        ASSERT_NO_FATAL_FAILURE(answerPictureDialog(path));
    }
    ASSERT_TRUE(thumbnailShown(0)) << toastText().toStdString();
    ASSERT_TRUE(thumbnailShown(1)) << toastText().toStdString();
    screenshot(QStringLiteral("journey_settlement_two_receipts"));

    // The first is removed from the form; the second goes with the payment.
    click(shown(QStringLiteral("settlementReceiptsRemove_0")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("settlementReceiptsThumb_1")) == nullptr; }));
    ASSERT_TRUE(thumbnailShown(0));
    screenshot(QStringLiteral("journey_settlement_one_receipt"));
    // The credit book's list reloads only once the message has been read: none while it shows, one after OK.
    const auto listReads = [&] { return m_backend.lines().filter(QStringLiteral("REQ GET /api/v1/credit-books 200")).size(); };
    const qsizetype readsBefore = listReads();
    click(shown(QStringLiteral("recordPaymentSheetPrimary")));
    ASSERT_TRUE(settleUntil([&] { return successSaid(QStringLiteral("Record updated successfully")); }))
        << toastText().toStdString();
    ASSERT_EQ(m_backend.waitForLines(QStringLiteral("REQ POST /api/v1/credit-books/cb-ayesha-001/settlements 200"), 1).size(), 1);
    EXPECT_EQ(listReads(), readsBefore) << "the list reloaded before OK";
    pressDialogPrimary();
    EXPECT_TRUE(settleUntil([&] { return listReads() == readsBefore + 1; })) << listReads() - readsBefore;

    const boost::json::value summary = ayeshasSummary();
    EXPECT_EQ(summary.at("remainingAmount").to_number<int64_t>(), owed - 500);
    const auto& history = summary.at("settlementsHistory").as_array();
    ASSERT_FALSE(history.empty());
    const auto& settlement = history.back();
    EXPECT_EQ(settlement.at("settlementAmount").to_number<int64_t>(), 500);
    EXPECT_EQ(settlement.at("paymentMethod").as_string(), "CASH");
    const auto& receipts = settlement.at("attachments").as_array();
    ASSERT_EQ(receipts.size(), 1u);
    const QString key = QString::fromStdString(std::string(receipts[0].at("objectKey").as_string()));
    EXPECT_TRUE(key.startsWith(kBiz + QStringLiteral("/settlementImages/"))) << key.toStdString();
    EXPECT_EQ(receipts[0].at("mimeType").as_string(), "image/png");
    const auto [status, bytes] = served(key);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(bytes, bytesOf(second)) << "the receipt kept is the second picture picked";
    EXPECT_EQ(m_backend.lines().filter(QStringLiteral("REQ POST /api/v1/uploads/image 200")).size(), 2);
    // The detail shows the balance the back end keeps.
    ASSERT_TRUE(settleUntil([&] {
        return labelText(QStringLiteral("creditBookRemaining")) == QStringLiteral("Rs. %1").arg(owed - 500);
    })) << labelText(QStringLiteral("creditBookRemaining")).toStdString();
}

// Three receipts fill the strip: its upload button is disabled until one is removed.
TEST_F(SettlementReceiptJourney, TheThirdReceiptDisablesTheUploadUntilOneIsRemoved)
{
    openDay();
    signInAsDemo(QStringLiteral("owner"));
    openFromSideMenu(QStringLiteral("ID_BD_PARENT_FINANCIAL_MANAGEMENT"), QStringLiteral("ID_BD_CREDIT_BOOK"),
                     [&] { return shown(QStringLiteral("creditRow_") + kAyesha) != nullptr; });
    click(shown(QStringLiteral("creditRow_") + kAyesha));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("creditBookRecordPayment")) != nullptr; }));
    click(shown(QStringLiteral("creditBookRecordPayment")));
    const QColor colours[] = {QColor(200, 40, 40), QColor(40, 160, 60), QColor(40, 60, 200)};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("settlementReceiptsAdd")) != nullptr; }));
        auto* add = shown<QPushButton>(QStringLiteral("settlementReceiptsAdd"));
        ASSERT_TRUE(add->isEnabled()) << i;
        click(add);
        ASSERT_NO_FATAL_FAILURE(answerPictureDialog(writePicture(QStringLiteral("r%1.png").arg(i), colours[i])));
        ASSERT_TRUE(thumbnailShown(i)) << i << " " << toastText().toStdString();
    }
    ASSERT_TRUE(settleUntil([&] { return shown<QPushButton>(QStringLiteral("settlementReceiptsAdd")) != nullptr; }));
    EXPECT_FALSE(shown<QPushButton>(QStringLiteral("settlementReceiptsAdd"))->isEnabled());
    screenshot(QStringLiteral("journey_settlement_three_receipts"));
    click(shown(QStringLiteral("settlementReceiptsRemove_2")));
    ASSERT_TRUE(settleUntil([&] {
        auto* add = shown<QPushButton>(QStringLiteral("settlementReceiptsAdd"));
        return add && add->isEnabled() && shown(QStringLiteral("settlementReceiptsThumb_2")) == nullptr;
    }));
}

// An amount above what is owed is refused at every press of Confirm, each time in a toast the
// cashier can read (once the first presses showed nothing), whatever came before the press: the
// sheet just opened, the last refusal still up, gone, or closed by hand, or Enter in the field.
// Nothing reaches the back end, and the sheet stays open with the amount to mend.
TEST_F(SettlementReceiptJourney, EveryConfirmOfAnAmountAboveTheBalanceIsRefusedInAToastAndNothingIsRecorded)
{
    openDay();
    signInAsDemo(QStringLiteral("owner"));
    const int64_t owed = ayeshasSummary().at("remainingAmount").to_number<int64_t>();
    const size_t settledBefore = ayeshasSummary().at("settlementsHistory").as_array().size();
    openFromSideMenu(QStringLiteral("ID_BD_PARENT_FINANCIAL_MANAGEMENT"), QStringLiteral("ID_BD_CREDIT_BOOK"),
                     [&] { return shown(QStringLiteral("creditRow_") + kAyesha) != nullptr; });
    click(shown(QStringLiteral("creditRow_") + kAyesha));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("creditBookRecordPayment")) != nullptr; }));
    click(shown(QStringLiteral("creditBookRecordPayment")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("settlementAmountFieldInput")) != nullptr; }));
    // A decimal is no whole amount: refused as typed, never recorded as 1250.
    typeInto(QStringLiteral("settlementAmountFieldInput"), QStringLiteral("12.50"));
    click(shown(QStringLiteral("recordPaymentSheetPrimary")));
    ASSERT_TRUE(settleUntil([&] { return toastText() == QStringLiteral("Enter a valid payment amount."); }))
        << toastText().toStdString();
    EXPECT_EQ(labelText(QStringLiteral("settlementAmountFieldError")), QStringLiteral("Enter a valid payment amount."));
    ASSERT_NE(shown<QLineEdit>(QStringLiteral("settlementAmountFieldInput")), nullptr);
    EXPECT_EQ(shown<QLineEdit>(QStringLiteral("settlementAmountFieldInput"))->text(), QStringLiteral("12.50"));
    screenshot(QStringLiteral("journey_settlement_decimal_refused"));
    ASSERT_TRUE(settleUntil([&] { return toastText().isEmpty(); }, 30s));
    typeInto(QStringLiteral("settlementAmountFieldInput"), QString::number(owed + 500));

    const QString refusal = QStringLiteral("Invalid settlement amount");
    // The toast card as the window shows it: up, with the refusal, and not covered at its middle.
    const auto refusalShown = [&] {
        QWidget* card = fw::OverlayHostProbe::toastWidget(m_window->overlayHost());
        if (toastText() != refusal || !card)
            return false;
        QWidget* atMiddle = m_window->childAt(card->mapTo(m_window.get(), card->rect().center()));
        return atMiddle && (atMiddle == card || card->isAncestorOf(atMiddle));
    };
    enum class Before { Nothing, ShortPause, ToastGone, ToastClosed };
    struct Press {
        const char* name;
        Before before;
        bool byEnter;
    };
    const Press presses[] = {
        {"first press once the sheet is up", Before::Nothing, false},
        {"again at once, the refusal still up", Before::Nothing, false},
        {"after a short pause", Before::ShortPause, false},
        {"after the refusal has gone by itself", Before::ToastGone, false},
        {"after the refusal was closed by hand", Before::ToastClosed, false},
        {"Enter in the amount field", Before::ToastGone, true},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.name);
        switch (p.before) {
        case Before::Nothing: break;
        case Before::ShortPause: settle(300ms); break;
        case Before::ToastGone: ASSERT_TRUE(settleUntil([&] { return toastText().isEmpty(); }, 30s)); break;
        case Before::ToastClosed: {
            QWidget* card = fw::OverlayHostProbe::toastWidget(m_window->overlayHost());
            auto* close = card ? card->findChild<QAbstractButton*>() : nullptr;
            ASSERT_NE(close, nullptr);
            click(close);
            ASSERT_TRUE(settleUntil([&] { return toastText().isEmpty(); }));
            break;
        }
        }
        if (p.byEnter) {
            auto* field = shown<QLineEdit>(QStringLiteral("settlementAmountFieldInput"));
            ASSERT_NE(field, nullptr);
            field->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(field, Qt::Key_Return);
        } else {
            click(shown(QStringLiteral("recordPaymentSheetPrimary")));
        }
        ASSERT_TRUE(settleUntil(refusalShown)) << "toast: \"" << toastText().toStdString() << "\"";
        // The sheet stays open with the amount as typed.
        auto* field = shown<QLineEdit>(QStringLiteral("settlementAmountFieldInput"));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(), QString::number(owed + 500));
    }
    screenshot(QStringLiteral("journey_settlement_above_balance_refused"));
    const boost::json::value summary = ayeshasSummary();
    EXPECT_EQ(summary.at("remainingAmount").to_number<int64_t>(), owed);
    EXPECT_EQ(summary.at("settlementsHistory").as_array().size(), settledBefore);
    EXPECT_FALSE(backendSaw(QStringLiteral("REQ POST /api/v1/credit-books/"))) << "a refused amount is never sent";
}

} // namespace settlement_receipt_journey_test
