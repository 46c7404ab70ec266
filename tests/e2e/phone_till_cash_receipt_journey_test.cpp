// A counter sale on the phone layout, in the program's own phone-sized window against the local
// back end: the cashier signs in on the phone, reads the home's figures, opens the till from the
// menu and rings two Mint Margaritas as a take-away paid in cash. The checkout settles the total
// and asks for no amount handed over. The guest receipt of the sale is printed from the checkout's
// app bar to the counter's roll (a CUPS queue of its own, printing to a file) through the program's
// print dialog; the sale is saved as delivered, and the home, uncovered again, counts the sale in
// today's figures.
// The back end's record holds the lines and the total paid without change, and its own summary of the
// cashier's day agrees with the home.
#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/modules/dashboard/shared/widgets/dashboard_cards_widgets.h"
#include "app/shell/root_window.h"
#include "e2e/phone_till_journey.h"
#include "export/pdf_text.h"
#include "support/private_cups.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QScreen>
#include <QtPrintSupport/QPrintDialog>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>

#include <vector>

#include <cups/cups.h>

namespace phone_till_cash_receipt_journey {

using phone_till::PhoneTillJourney;
using phone_till::ShownSale;
using namespace std::chrono_literals;

const QString kQueue = QStringLiteral("phone-counter-roll");

class PhoneTillCashReceiptJourney : public PhoneTillJourney {
protected:
    QString labelText(const QString& name)
    {
        auto* label = shown<QLabel>(name);
        return label ? label->text() : QString();
    }
    // The home's card of that key prefix as it stands now (its key carries the load's revision).
    const DashboardTopCard* homeCard(const QString& prefix)
    {
        for (auto* card : m_window->findChildren<DashboardTopCard*>())
            if (card->isVisible() && card->objectName().startsWith(prefix))
                return card;
        return nullptr;
    }
    // The whole number a figure shows ("2,761" is 2761); -1 while the card is not shown.
    int64_t homeFigure(const QString& prefix)
    {
        const DashboardTopCard* card = homeCard(prefix);
        if (!card)
            return -1;
        QString digits = card->data().value;
        digits.remove(QLatin1Char(','));
        bool ok = false;
        const qint64 value = digits.toLongLong(&ok);
        return ok ? value : -1;
    }
    // The system print dialog the program opened: `kQueue` chosen in its printer list and Print
    // pressed.
    bool printThroughTheDialog()
    {
        QPrintDialog* dialog = nullptr;
        if (!settleUntil([&] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* shownDialog = qobject_cast<QPrintDialog*>(w); shownDialog && shownDialog->isVisible())
                        dialog = shownDialog;
                return dialog != nullptr;
            }))
            return false;
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        const int index = printers ? printers->findText(kQueue) : -1;
        if (index < 0) {
            dialog->reject();
            return false;
        }
        printers->setCurrentIndex(index);
        settle();
        dialog->accept();
        return true;
    }
};

TEST_F(PhoneTillCashReceiptJourney, TheCashierTakesCashAtItsTotalPrintsTheGuestReceiptAtCheckoutAndSeesTheSaleAtHome)
{
    if (printingtest::PrivateCups::cupsdPath().isEmpty())
        GTEST_SKIP() << "cupsd is not installed (tools/deps installs cups-daemon and cups-client)";
    printingtest::PrivateCups cups;
    const QString cupsFailure = cups.start({{kQueue, QStringLiteral("Phone counter roll"), true}});
    ASSERT_TRUE(cupsFailure.isEmpty()) << cupsFailure.toStdString();
    const QByteArray serverBefore = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", cups.server().toUtf8());
    cupsSetServer(nullptr);
    const auto restoreCups = qScopeGuard([&] {
        if (serverBefore.isEmpty())
            qunsetenv("CUPS_SERVER");
        else
            qputenv("CUPS_SERVER", serverBefore);
        cupsSetServer(nullptr);
    });

    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(signInOnThePhone(QStringLiteral("cashier")));
    // The phone's size, as much of it as the screen holds.
    const QRect screenArea = m_window->screen()->availableGeometry();
    ASSERT_EQ(m_window->size(), RootWindow::phoneFrameGeometry(screenArea).size()) << "the phone-sized window";
    ASSERT_TRUE(settleUntil([&] { return homeFigure(QStringLiteral("cashier_tc_sales_")) >= 0; }, 60s))
        << route().toStdString() << " " << toastText().toStdString();
    const int64_t revenueBefore = homeFigure(QStringLiteral("cashier_tc_sales_"));
    const int64_t ordersBefore = homeFigure(QStringLiteral("cashier_tc_orders_"));
    const int64_t weekBefore = homeFigure(QStringLiteral("cashier_tc_week_"));
    const int64_t monthBefore = homeFigure(QStringLiteral("cashier_tc_month_"));
    ASSERT_GE(weekBefore, 0) << "no This Week card";
    ASSERT_GE(monthBefore, 0) << "no This Month card";
    // The phone's home is the cashier's own body, with its texts.
    EXPECT_EQ(labelText(QStringLiteral("cashierViewAllSubtitle")), QStringLiteral("Your last completed sales."));

    ASSERT_NO_FATAL_FAILURE(openTheTill());
    // The app bar's menu: each entry with its own icon (list, history, sync) before its text.
    {
        auto* menu = m_window->findChild<QMenu*>(QStringLiteral("posMobMenu"));
        ASSERT_NE(menu, nullptr);
        std::vector<QImage> icons;
        for (const char* entry : {"selected_items", "previous_holded_orders", "sync_products"}) {
            QAction* action = nullptr;
            for (QAction* a : menu->actions())
                if (a->objectName() == QLatin1String(entry))
                    action = a;
            ASSERT_NE(action, nullptr) << entry;
            EXPECT_FALSE(action->icon().isNull()) << entry << " has no icon";
            icons.push_back(action->icon().pixmap(18).toImage());
        }
        // Drawn from different glyphs: no two entries show the same picture.
        ASSERT_EQ(icons.size(), 3u);
        EXPECT_NE(icons[0], icons[1]);
        EXPECT_NE(icons[1], icons[2]);
        EXPECT_NE(icons[0], icons[2]);
    }
    e2e::SecondTill reader(m_backend.apiRoot());
    ASSERT_TRUE(reader.signIn(QStringLiteral("owner")));
    const int before = salesCount(reader);

    // ---- two Mint Margaritas, a take-away paid in cash ----
    ASSERT_TRUE(addFromCard(QStringLiteral("mint"), QStringLiteral("prd-021"), 2)) << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(proceedToCheckout());
    click(QStringLiteral("orderType_TAKE_AWAY"));
    click(QStringLiteral("paymentMethod_CASH"));
    const ShownSale sale = shownSale();
    ASSERT_EQ(sale.lines, std::vector<std::string>{"2 × Mint Margarita = 360"});
    ASSERT_GT(sale.total, 360);
    // The checkout settles the total: no field asks for the cash handed over.
    for (const char* name : {"cashTenderedFieldInput", "cashChangeText"})
        EXPECT_EQ(shownAnywhere(QLatin1String(name)), nullptr) << name;
    screenshot(QStringLiteral("phone_sale_cash_checkout"));

    // ---- the guest receipt, from the checkout's app bar ----
    QWidget* guest = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        guest = shown(QStringLiteral("printGuest"));
        auto* kitButton = dynamic_cast<CustomButtonNew*>(guest);
        return kitButton && kitButton->isActive();
    })) << toastText().toStdString();
    click(guest);
    ASSERT_TRUE(printThroughTheDialog()) << "no print dialog offering " << kQueue.toStdString();
    QByteArray pdf;
    ASSERT_TRUE(settleUntil(
        [&] {
            if (cups.completedJobs(kQueue) < 1)
                return false;
            pdf = cups.output(kQueue);
            return pdf.startsWith("%PDF") && pdf.trimmed().endsWith("%%EOF");
        },
        60s))
        << cups.log().toStdString();
    const testsupport::PdfText receipt = testsupport::readPdf(pdf);
    EXPECT_TRUE(receipt.lines.contains(QStringLiteral("Mint Margarita 180 2 360"))) << receipt.text();

    ASSERT_NO_FATAL_FAILURE(checkoutAs(QStringLiteral("DELIVERED")));
    journey::Recorded placed = expectPlacedOnceAsShown(reader, before, sale, {"2 × Mint Margarita = 360"}, "DELIVERED");
    EXPECT_EQ(placed.text("/deliveryType"), "TAKE_AWAY");
    EXPECT_EQ(placed.text("/payment/status"), "paid");
    EXPECT_EQ(placed.whole("/totals/paid"), sale.total);
    EXPECT_EQ(placed.whole("/totals/change"), 0);

    // Back on the emptied catalogue, leave for the home.
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("posMobCatalogue")) != nullptr; })) << route().toStdString();
    click(shown(QStringLiteral("posMobCatalogue"))->findChild<CustomAppBarCustom*>()->backButton());

    // ---- the home again: the sale is in today's figures, as the back end sums the day ----
    ASSERT_TRUE(settleUntil([&] { return homeFigure(QStringLiteral("cashier_tc_sales_")) == revenueBefore + sale.total; }, 60s))
        << "Revenue " << homeFigure(QStringLiteral("cashier_tc_sales_")) << ", expected " << revenueBefore + sale.total;
    EXPECT_EQ(homeFigure(QStringLiteral("cashier_tc_orders_")), ordersBefore + 1);
    // Today lies in this week and this month: both take the sale as well.
    EXPECT_EQ(homeFigure(QStringLiteral("cashier_tc_week_")), weekBefore + sale.total);
    EXPECT_EQ(homeFigure(QStringLiteral("cashier_tc_month_")), monthBefore + sale.total);
    // The back end's own sum of the cashier's sales since the day was opened: this sale alone.
    e2e::SecondTill cashier(m_backend.apiRoot());
    ASSERT_TRUE(cashier.signIn(QStringLiteral("cashier")));
    const auto [dayCode, day] = cashier.call("GET", QStringLiteral("business-days/active?businessId=biz-demo-001"));
    ASSERT_EQ(dayCode, 200);
    const QString openedAt = QString::fromStdString(std::string(day.at("data").at("openedAt").as_string()));
    const QString until = QDateTime::currentDateTimeUtc().addSecs(60).toString(Qt::ISODateWithMs);
    const auto [code, summary] = cashier.call(
        "GET",
        QStringLiteral("reports/sales-history/summary?businessId=biz-demo-001&createdFrom=%1&createdTo=%2").arg(openedAt, until));
    ASSERT_EQ(code, 200) << boost::json::serialize(summary);
    EXPECT_EQ(summary.at("data").at("totalSales").to_number<int64_t>(), sale.total) << boost::json::serialize(summary);
    EXPECT_EQ(summary.at("data").at("cash").to_number<int64_t>(), sale.total);
    // The last sales start with the one just rung: its number, its amount.
    QWidget* recent = shown(QStringLiteral("cashierRecentTransactions"));
    ASSERT_NE(recent, nullptr) << "no last sales on the home";
    grid::DataTableView* rows = dynamic_cast<grid::DataTableView*>(recent);
    for (QWidget* w : recent->findChildren<QWidget*>())
        if (auto* t = dynamic_cast<grid::DataTableView*>(w); !rows && t)
            rows = t;
    ASSERT_NE(rows, nullptr);
    ASSERT_GE(rows->model()->rowCount(), 1);
    // At the phone's width the table fits its card: no sideways scroll bar over the last row,
    // and the number, the state and the amount are among the columns shown.
    EXPECT_FALSE(rows->horizontalScrollBar()->isVisible()) << "the last sales scroll sideways";
    for (const int column : {0, 3, 4}) {
        EXPECT_FALSE(rows->isColumnHidden(column)) << "column " << column << " folded away";
        const QRect cell = rows->visualRect(rows->model()->index(0, column));
        EXPECT_TRUE(rows->viewport()->rect().contains(cell)) << "column " << column << " cut off";
    }
    EXPECT_EQ(rows->model()->data(rows->model()->index(0, 0)).toString(),
              AppUtils::formatOrderNumberWithHash(placed.whole("/orderNo")));
    EXPECT_TRUE(rows->model()
                    ->data(rows->model()->index(0, 4))
                    .toString()
                    .contains(QLocale(QLocale::English).toString(static_cast<qlonglong>(sale.total))))
        << rows->model()->data(rows->model()->index(0, 4)).toString().toStdString();
    screenshot(QStringLiteral("phone_cashier_home_after_sale"));
}

} // namespace phone_till_cash_receipt_journey
