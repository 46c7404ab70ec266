// The owner of the demo restaurant opens the business day, a sale is made at the till, the owner
// ends the day with the counted cash, and the end-of-day report of that day shows the sale and is
// written as CSV, workbook and PDF, each read back as its reader would.
#include "app/core/secure/secure_store.h"
#include "app/core/session/session.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/storage/hive_service.h"
#include "app/models/config/app_config.h"
#include "app/modules/business_day/shared/controllers/manage_business_day_controller.h"
#include "app/modules/business_day/shared/widgets/eod_report_view.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "data/remote/v1/pos/pos_order_api.h"
#include "e2e/journey_sales.h"
#include "e2e/journey_core_start.h"
#include "e2e/journey_sign_in.h"
#include "e2e/program_journey.h"
#include "e2e/second_till.h"
#include "export/pdf_text.h"
#include "export/xlsx_probe.h"
#include "framework/feedback.h"
#include "support/async.h"
#include "support/caught_toasts.h"
#include "support/local_backend.h"
#include "support/program_probes.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(LocalBackendJourney, TheOwnerOpensTheDaySellsClosesItAndExportsTheReportOfThatSale)
{
    testsupport::LocalBackend backend;
    ASSERT_TRUE(backend.start()) << backend.error().toStdString();
    const QString rootBefore = UrlContants::BASE_URL();
    QTemporaryDir dir;
    ASSERT_TRUE(journey::startCoreAgainst(backend, dir.path()));
    const auto signedIn = testsupport::await(
        journey::signInWithPin(QStringLiteral("owner"), testsupport::LocalBackend::demoPin(QStringLiteral("owner"))));
    ASSERT_TRUE(signedIn && signedIn->isSuccess());
    ASSERT_EQ(signedIn->data()->businessId, QStringLiteral("biz-demo-001"));
    // What the sign-in screen keeps of the session: the owner and the default business.
    User owner = User::empty();
    owner.id = QStringLiteral("usr-owner-001");
    owner.name = QStringLiteral("Owner");
    owner.role = QStringLiteral("SUPER_ADMIN");
    Session::storeLoggedInUser(owner);
    Business business = Business::empty(BusinessConfigDefaults::builtIn());
    business.id = QStringLiteral("biz-demo-001");
    business.name = QStringLiteral("Demo Restaurant");
    SharedPrefQuery::storeDefaultBusiness(business);
    testsupport::CaughtToasts toasts;
    QStringList& errors = toasts.caught;

    {
        auto screen = std::make_shared<ManageBusinessDayController>(BusinessDayScreenFlow::combined, true);
        screen->exportFolder = dir.path() + QStringLiteral("/exports");
        screen->start();
        ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->isLoading(); }));
        ASSERT_TRUE(screen->loadError().isEmpty()) << screen->loadError().toStdString();
        ASSERT_FALSE(screen->hasActiveDay());

        screen->openingBalance.text.set(QStringLiteral("500"));
        ASSERT_TRUE(testsupport::await(screen->openDay()));
        ASSERT_TRUE(screen->hasActiveDay()) << errors.join(QStringLiteral(" | ")).toStdString();

        const auto sold = testsupport::await(PosOrderApi::placeOrder(journey::burgerSale(QStringLiteral("day-sale-1"), 2)));
        ASSERT_TRUE(sold && sold->isSuccess());

        // The counted cash: the opening float and the sale (1300 and its 16 % tax, 208).
        screen->closingBalance.text.set(QStringLiteral("2008.00"));
        ASSERT_TRUE(testsupport::await(screen->closeDay()));
        ASSERT_TRUE(screen->showEodReport()) << errors.join(QStringLiteral(" | ")).toStdString();
        const BusinessDay day = screen->eodReport();
        EXPECT_EQ(day.totalOrders(), Decimal::fromInt(1));
        EXPECT_EQ(day.totalSales(), Decimal::fromInt(1508));
        EXPECT_EQ(day.cashSales(), Decimal::fromInt(1508));
        EXPECT_EQ(day.totalTax(), Decimal::fromInt(208));
        EXPECT_EQ(day.cashVariance(), Decimal());

        // The report as the screen draws it.
        EodReportView view({day, false, {}, {}, false});
        EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("eodHeadlineSales"))->text(), QStringLiteral("Rs. 1508.00"));
        EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("eodHeadlineOrders"))->text(), QStringLiteral("1"));
        EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("eodHeadlineVariance"))->text(), QStringLiteral("Rs. 0.00"));

        ASSERT_TRUE(testsupport::await(screen->exportEodCsv()));
        ASSERT_TRUE(testsupport::await(screen->exportEodExcel()));
        ASSERT_TRUE(testsupport::await(screen->exportEodPdf()));
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral(" | ")).toStdString();

        const QString base =
            QStringLiteral("eod_report_") + QString(day.businessDate).remove(QLatin1Char('-')) + QLatin1Char('_');
        QDir exports(screen->exportFolder);
        const QStringList files = exports.entryList(QDir::Files, QDir::Name);
        ASSERT_EQ(files.size(), 3) << files.join(QLatin1Char(' ')).toStdString();
        for (const QString& file : files)
            EXPECT_TRUE(file.startsWith(base)) << file.toStdString();

        const QByteArray csv = readAll(exports.filePath(files.filter(QStringLiteral(".csv")).value(0)));
        EXPECT_TRUE(csv.startsWith("End of Day Report\r\nDemo Restaurant\r\n"));
        EXPECT_TRUE(csv.contains("\r\nTotal Orders,1\r\n"));
        EXPECT_TRUE(csv.contains("\r\nTotal Sales,1508.00\r\n"));
        EXPECT_TRUE(csv.contains("\r\nActual closing (cash),2008.00\r\n"));

        QString error;
        const auto probe = testsupport::probeXlsx(exports.filePath(files.filter(QStringLiteral(".xlsx")).value(0)), &error);
        ASSERT_FALSE(probe.is_null()) << error.toStdString();
        const auto* sales = testsupport::probedCell(probe, "End of Day", "B15"); // row 8 of the figures, after 7 head rows
        ASSERT_NE(sales, nullptr);
        // The amount is a number cell, so a spreadsheet can add it up.
        ASSERT_TRUE(sales->at("value").is_number()) << boost::json::serialize(*sales);
        EXPECT_EQ(sales->at("value").to_number<double>(), 1508.0);
        EXPECT_EQ(testsupport::probedCell(probe, "End of Day", "A15")->at("value").as_string(), "Total Sales");

        const testsupport::PdfText pdf =
            testsupport::readPdf(readAll(exports.filePath(files.filter(QStringLiteral(".pdf")).value(0))));
        EXPECT_TRUE(pdf.lines.contains(QStringLiteral("Total Sales 1508.00"))) << pdf.lines.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(pdf.lines.contains(QStringLiteral("Demo Restaurant")));
        screen->close();
    }

    HiveServiceProbe::reset();
    V1AuthTokenService::instance().setStore(nullptr);
    V1AuthTokenService::instance().resetForTests();
    UrlContants::rebindFromApiRoot(rootBefore);
    remote::V1DioClient::instance().reset();
}

namespace business_day_journey {

// The owner ends a day on which two orders are still with the kitchen: two burgers paid in cash
// and two more on a table that has not paid. The close is made on the window from the dashboard's
// day banner: the close form offers the cash the drawer should hold (the opening 500 and the paid
// sale, as the back end works it out), End Day closes at once, and the end-of-day report shows
// the day's figures. The back end recorded the day closed with only the paid cash in the sales
// and in the drawer, and both orders in progress.
class EndOfDayWithAnOpenBill : public journey::ProgramJourney {};

TEST_F(EndOfDayWithAnOpenBill, TheCloseFormOffersTheExpectedCashAndEndDayClosesAtOnce)
{
    using namespace std::chrono_literals;
    e2e::SecondTill till(m_backend.apiRoot());
    ASSERT_TRUE(till.signIn(QStringLiteral("owner")));
    ASSERT_TRUE(till.openDay());
    const int64_t paidNo = till.sell();
    ASSERT_GT(paidNo, 0);
    const int64_t unpaidNo = till.sell(e2e::TillSale{.paid = false});
    ASSERT_GT(unpaidNo, 0);
    const int64_t sale = 1300 + 208; // two burgers with the 16 % cash tax

    signInAsDemo(QStringLiteral("owner"));
    if (HasFatalFailure())
        return;
    // The banner is drawn again when the day's live state comes in: the one shown is pressed.
    QAbstractButton* toEnd = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        toEnd = qobject_cast<QAbstractButton*>(find(QStringLiteral("businessDayBannerPrimary")));
        return toEnd && toEnd->isVisible() && toEnd->text() == QStringLiteral("End of day");
    })) << route().toStdString();
    clickThroughWindow(toEnd);
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::END_OF_DAY_WEB && find(QStringLiteral("closingBalanceField")); }))
        << route().toStdString();

    // The drawer holds the opening 500 and the paid sale; the open bill brought no cash. The form
    // offers that amount as it opens.
    const QString expected = QString::number(500 + sale) + QStringLiteral(".00");
    const auto counted = [&] {
        auto* field = qobject_cast<QLineEdit*>(find(QStringLiteral("closingBalanceField")));
        return field ? field->text() : QStringLiteral("<none>");
    };
    EXPECT_TRUE(settleUntil([&] { return counted() == expected; })) << counted().toStdString();
    screenshot(QStringLiteral("journey_eod_close_form_prefilled"));
    click(QStringLiteral("endDayButton"));
    ASSERT_TRUE(settleUntil([&] { return find(QStringLiteral("eodReportView")) != nullptr; })) << toastText().toStdString();
    EXPECT_EQ(find(QStringLiteral("dialogPrimaryButton")), nullptr) << "a question came before the close";

    // The report beside the figures it qualifies: the sales hold the paid order only.
    const auto text = [&](const char* name) {
        auto* label = qobject_cast<QLabel*>(find(QString::fromLatin1(name)));
        return label ? label->text() : QStringLiteral("<none>");
    };
    EXPECT_EQ(text("eodHeadlineSales"), QStringLiteral("Rs. %1.00").arg(sale));
    EXPECT_EQ(text("eodHeadlineOrders"), QStringLiteral("2"));
    EXPECT_EQ(text("eodValue_Cash"), QStringLiteral("Rs. %1.00").arg(sale));
    EXPECT_EQ(text("eodHeadlineVariance"), QStringLiteral("Rs. 0.00"));
    for (const bool dark : {false, true}) {
        setDarkLook(dark);
        screenshot(dark ? QStringLiteral("journey_eod_open_bill_dark") : QStringLiteral("journey_eod_open_bill_light"));
    }
    setDarkLook(false);

    // What the back end recorded for the close.
    const boost::json::value days = e2e::askAsDemoOwner(m_backend.apiRoot(), QStringLiteral("business-days?businessId=biz-demo-001"));
    const boost::json::object& closed = days.at("data").as_array().at(0).as_object();
    EXPECT_EQ(closed.at("status"), "closed");
    const boost::json::object& summary = closed.at("summary").as_object();
    EXPECT_EQ(summary.at("totalSales").to_number<int64_t>(), sale);
    EXPECT_EQ(summary.at("totalOrders").to_number<int64_t>(), 2);
    EXPECT_EQ(summary.at("completedOrders").to_number<int64_t>(), 0);
    EXPECT_EQ(summary.at("inProgressOrders").to_number<int64_t>(), 2);
    EXPECT_EQ(summary.at("pendingOrders").to_number<int64_t>(), 0);
    EXPECT_EQ(summary.at("cashSales").to_number<int64_t>(), sale);
    EXPECT_EQ(summary.at("uncollectedSales").to_number<int64_t>(), sale);
    EXPECT_EQ(summary.at("actualClosingBalance").to_number<double>(), double(500 + sale));
    EXPECT_EQ(summary.at("cashVariance").to_number<double>(), 0.0);
}

} // namespace business_day_journey
