// Expenses in the phone layout of the whole program over the local back end: the owner opens
// Manage Expense from the phone shell's menu, adds a pending electricity bill with two receipt
// pictures picked in the real file dialog (each uploaded at once), removes the first one after
// confirming, and saves; back on the list the card and the total show it, and the back end holds
// the expense with the one receipt left, an upload of the business's own expense folder whose
// bytes are the kept picture's. The card then opens the expense again, which is marked as paid
// by credit card; the back end holds it paid with its paid date, and it opens read-only with no
// Save. Taken in the light and dark look.
#include "app/core/constants/routes.h"
#include "app/custom_widgets/images/cached_network_image_customer.h"
#include "e2e/customers_journey.h"
#include "e2e/second_till.h"
#include "support/local_backend.h"

#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <gtest/gtest.h>

namespace expense_phone_journey_test {

class ExpensePhoneJourney : public journey::CustomersJourney {
protected:
    ExpensePhoneJourney() { m_phoneLayout = true; }

    // Adds a receipt through the phone's source sheet and the file dialog; true once the
    // thumbnail at `index` shows the back end's copy.
    void addReceipt(const QString& path, int index)
    {
        click(shown(QStringLiteral("expenseImagesAdd")));
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("galleryTile")) != nullptr; })) << toastText().toStdString();
        click(shown(QStringLiteral("galleryTile")));
        ASSERT_NO_FATAL_FAILURE(answerPictureDialog(path));
        ASSERT_TRUE(settleUntil([&] {
            auto* picture = shown<CachedNetworkImageCustomer>(QStringLiteral("expenseImagesPicture_") + QString::number(index));
            return picture && picture->state() == CachedNetworkImageCustomer::State::image;
        })) << toastText().toStdString();
    }
    // What the back end serves at a receipt's address, with no credentials, as the image views fetch it.
    QByteArray served(const QString& address)
    {
        QNetworkAccessManager network;
        QNetworkReply* reply = network.get(QNetworkRequest(QUrl(address)));
        const bool done = testsupport::waitUntil([reply] { return reply->isFinished(); });
        const QByteArray body = done && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200 ? reply->readAll() : QByteArray();
        reply->deleteLater();
        return body;
    }
    std::vector<boost::json::object> heldExpenses()
    {
        e2e::SecondTill office(m_backend.apiRoot());
        EXPECT_TRUE(office.signIn(QStringLiteral("owner")));
        const auto [status, reply] = office.call(
            "GET", QStringLiteral("expenses?businessId=%1&startDate=2020-01-01T00:00:00Z&endDate=2099-01-01T00:00:00Z").arg(kDemoBusiness));
        EXPECT_EQ(status, 200) << boost::json::serialize(reply);
        std::vector<boost::json::object> out;
        if (status == 200)
            for (const auto& e : reply.at("data").at("Expenses").as_array())
                out.push_back(e.as_object());
        return out;
    }
};

TEST_F(ExpensePhoneJourney, AnExpenseWithAReceiptIsAddedThenMarkedPaidFromItsCard)
{
    openDay();
    m_window->usePhoneFrame();
    signInAsDemo(QStringLiteral("owner"));
    ASSERT_NO_FATAL_FAILURE(openFromPhoneMenu(QStringLiteral("ID_BD_MANAGE_EXPENSE")));
    // The summary cards are rebuilt a frame after the list's message: both are waited for.
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::MANAGE_EXPENSE_MOB
            && emptyViewWords(QStringLiteral("expensesMob")).contains(QStringLiteral("No Record Found"))
            && !labelText(QStringLiteral("expenseMobTotal")).isEmpty();
    })) << route().toStdString()
        << " " << toastText().toStdString();
    EXPECT_EQ(labelText(QStringLiteral("expenseMobTotal")), QStringLiteral("0"));
    {
        // Top to bottom: the search, the status tabs, then the period's figures over the list.
        QWidget* search = shown(QStringLiteral("expensesMobSearchField"));
        QWidget* tabs = shown(QStringLiteral("expensesMobTabStrip"));
        QWidget* total = shown(QStringLiteral("expenseMobTotalCard"));
        ASSERT_TRUE(search && tabs && total);
        const auto top = [&](QWidget* w) { return w->mapToGlobal(QPoint(0, 0)).y(); };
        EXPECT_LT(top(search), top(tabs));
        EXPECT_LT(top(tabs), top(total));
        EXPECT_FALSE(shown(QStringLiteral("expensesMobCaption"))) << "no caption over an empty list";
    }
    screenshot(QStringLiteral("journey_phone_expense_empty"));

    click(shown(QStringLiteral("expensesMobAdd")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::CREATE_UPDATE_EXPENSE_MOB && shown(QStringLiteral("expenseSave")); }))
        << route().toStdString() << " " << toastText().toStdString();
    EXPECT_EQ(shown(QStringLiteral("expensePaidDate")), nullptr) << "a new expense asks no paid date";
    choose(QStringLiteral("expenseType"), QStringLiteral("003"));
    typeInto(QStringLiteral("expenseDescriptionInput"), QStringLiteral("Electricity bill"));
    typeInto(QStringLiteral("expenseAmountInput"), QStringLiteral("2750"));
    choose(QStringLiteral("expenseStatus"), QStringLiteral("pending"));
    const QString dropped = writePicture(QStringLiteral("blurred.png"), QColor(200, 60, 60));
    const QString kept = writePicture(QStringLiteral("bill.png"), QColor(60, 120, 200));
    ASSERT_NO_FATAL_FAILURE(addReceipt(dropped, 0));
    ASSERT_NO_FATAL_FAILURE(addReceipt(kept, 1));
    click(shown(QStringLiteral("expenseImagesRemove_0")));
    ASSERT_NO_FATAL_FAILURE(pressDialogPrimary());
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("expenseImagesThumb_1")) == nullptr && shown(QStringLiteral("expenseImagesThumb_0")); }));
    screenshot(QStringLiteral("journey_phone_expense_form_light"));
    click(shown(QStringLiteral("expenseSave")));
    ASSERT_TRUE(settleUntil([&] { return successSaid(QStringLiteral("New Expense added successfully")); })) << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(pressDialogPrimary());
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::MANAGE_EXPENSE_MOB && labelText(QStringLiteral("expenseMobTotal")) == QStringLiteral("2750");
    })) << route().toStdString()
        << " " << labelText(QStringLiteral("expenseMobTotal")).toStdString() << " " << toastText().toStdString();

    std::vector<boost::json::object> held = heldExpenses();
    ASSERT_EQ(held.size(), 1u);
    const boost::json::object& saved = held[0];
    EXPECT_EQ(saved.at("name"), "Electricity bill");
    EXPECT_EQ(saved.at("amount").as_int64(), 2750);
    EXPECT_EQ(saved.at("categoryCode"), "003");
    EXPECT_EQ(saved.at("status"), "pending");
    EXPECT_EQ(saved.at("paymentMethod"), "CASH");
    EXPECT_TRUE(saved.at("paidDate").is_null());
    ASSERT_EQ(saved.at("imageUrls").as_array().size(), 1u);
    const QString receipt = QString::fromStdString(std::string(saved.at("imageUrls").as_array()[0].as_string()));
    const QString marker = QStringLiteral("/static-images/");
    ASSERT_TRUE(receipt.contains(marker + kDemoBusiness + QStringLiteral("/expenseImages/"))) << receipt.toStdString();
    QFile keptFile(kept);
    ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(served(receipt), keptFile.readAll()) << "the receipt kept is the second picture, as the back end serves it";

    // The card opens the expense again; paid by credit card now.
    const QString cardName = QStringLiteral("expenseCard_") + QString::fromStdString(std::string(saved.at("id").as_string()));
    EXPECT_TRUE(labelText(cardName).contains(QStringLiteral("Rs. 2750, Electricity bill"))) << labelText(cardName).toStdString();
    EXPECT_TRUE(labelText(cardName).contains(QStringLiteral("Pending"))) << labelText(cardName).toStdString();
    screenshot(QStringLiteral("journey_phone_expense_list_light"));
    click(shown(cardName));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::CREATE_UPDATE_EXPENSE_MOB && shown(QStringLiteral("expenseSave")); }))
        << toastText().toStdString();
    screenshot(QStringLiteral("journey_phone_expense_reopened"));
    auto* description = qobject_cast<QLineEdit*>(shown(QStringLiteral("expenseDescriptionInput")));
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->text(), QStringLiteral("Electricity bill"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("expenseImagesThumb_0")) != nullptr; }));
    choose(QStringLiteral("expenseStatus"), QStringLiteral("paid"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("expensePayment_CREDIT_CARD")) != nullptr; }));
    click(shown(QStringLiteral("expensePayment_CREDIT_CARD")));
    click(shown(QStringLiteral("expenseSave")));
    ASSERT_TRUE(settleUntil([&] { return successSaid(QStringLiteral("Expense updated successfully")); })) << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(pressDialogPrimary());
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MANAGE_EXPENSE_MOB && labelText(cardName).contains(QStringLiteral("Paid")); }))
        << labelText(cardName).toStdString() << " " << toastText().toStdString();
    held = heldExpenses();
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].at("status"), "paid");
    EXPECT_EQ(held[0].at("paymentMethod"), "CREDIT_CARD");
    EXPECT_TRUE(held[0].at("paidDate").is_string());
    EXPECT_EQ(held[0].at("imageUrls").as_array().size(), 1u) << "the receipt stays with it";

    // Settled: it opens read-only, with nothing to save.
    click(shown(cardName));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::CREATE_UPDATE_EXPENSE_MOB && shown(QStringLiteral("expensePaidDate")); }));
    EXPECT_EQ(shown(QStringLiteral("expenseSave")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("expenseImagesRemove_0")), nullptr);
    for (const bool dark : {false, true}) {
        setDark(dark);
        screenshot(dark ? QStringLiteral("journey_phone_expense_paid_dark") : QStringLiteral("journey_phone_expense_paid_light"));
    }
    click(shown(QStringLiteral("expenseFormBackButton")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MANAGE_EXPENSE_MOB; }));
    screenshot(QStringLiteral("journey_phone_expense_list_dark"));
    setDark(false);
}

} // namespace expense_phone_journey_test
