// The cashier's reports, from the program's own start over the local back end: the side menu's
// Insights group offers the reports entry to a cashier, and its home must offer exactly the
// reports the back end lets a cashier read. Each offered report opens from its card and loads
// without one refusal, and every report the home leaves out is one the back end refuses the
// cashier.
#include "app/core/constants/routes.h"
#include "app/core/utils/app_settings.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_theme.h"
#include "e2e/program_journey.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QLabel>

#include <boost/json.hpp>

#include <set>

namespace {

using namespace std::chrono_literals;

class CashierReportsJourney : public journey::ProgramJourney {
protected:
    // The back end's lines from `from` on that refused a request for want of a right.
    QStringList refusalsSince(qsizetype from)
    {
        static const QRegularExpression refused(QStringLiteral("^REQ \\S+ \\S+ 403\\b"));
        QStringList out;
        const QStringList all = m_backend.lines();
        for (qsizetype i = from; i < all.size(); ++i)
            if (refused.match(all[i]).hasMatch())
                out << all[i];
        return out;
    }
    // How many answered requests to `endpoint` ("GET /api/v1/wastes") have come with `status`.
    qsizetype answered(const QString& endpoint, int status)
    {
        return m_backend.lines().filter(QStringLiteral("REQ %1 %2 ").arg(endpoint).arg(status)).size();
    }
    QStringList offeredCards()
    {
        QStringList out;
        for (QWidget* w : m_window->findChildren<QWidget*>())
            if (w->objectName().startsWith(QLatin1String("reportCard_")) && w->isVisible())
                out << w->objectName().mid(int(qstrlen("reportCard_")));
        out.sort();
        return out;
    }
    void bothLooks(const QString& name)
    {
        screenshot(name + QStringLiteral("_light"));
        AppSettings::isDarkMode().set(true);
        applyAppTheme(true, true);
        settle(100ms);
        screenshot(name + QStringLiteral("_dark"));
        AppSettings::isDarkMode().set(false);
        applyAppTheme(true, false);
        settle(100ms);
    }
};

// A report of the home: the card's name, the route it opens, the request that loads it and how
// the back end is asked the same for a cashier (the body of a POST, or the query of a GET).
struct HomeReport {
    const char* card;
    const char* method;
    const char* endpoint; // under /api/v1/
    bool cashierReads;    // what the built-in access template gives a cashier
};

const HomeReport kHomeReports[] = {
    {"sales", "POST", "reports/sales", false},
    {"orders", "POST", "reports/orders", false},
    {"products", "POST", "reports/products", false},
    {"expenses", "POST", "reports/expenses", false},
    {"analytics", "POST", "reports/analytics", false},
    {"dashboard", "POST", "reports/dashboard", false},
    {"comparative", "POST", "reports/comparative", false},
    {"inventory", "POST", "reports/inventory", true},
    {"waste", "GET", "wastes/report-summary", true},
    {"refund", "GET", "pos/refunds/report-summary", true},
};

TEST_F(CashierReportsJourney, TheCashiersReportsHomeOffersWhatTheBackEndLetsACashierReadAndEachLoads)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    // What the back end answers the cashier for each report of the home, asked as the program asks.
    e2e::SecondTill cashier(m_backend.apiRoot());
    ASSERT_TRUE(cashier.signIn(QStringLiteral("cashier")));
    const QDateTime now = m_clock->now().toUTC();
    const std::string from = now.addDays(-1).toString(Qt::ISODateWithMs).toStdString();
    const std::string to = now.addSecs(60).toString(Qt::ISODateWithMs).toStdString();
    QStringList readable;
    for (const HomeReport& report : kHomeReports)
        if (!report.cashierReads)
            m_backend.expectRefusal({QString::fromLatin1(report.method), QString::fromLatin1(report.endpoint), 403,
                                     "the test asks the back end directly for a report a cashier may not read"});
    for (const HomeReport& report : kHomeReports) {
        SCOPED_TRACE(report.card);
        int status = 0;
        if (QByteArray(report.method) == "GET") {
            status = cashier
                         .call("GET", QStringLiteral("%1?businessId=%2&startDate=%3&endDate=%4")
                                          .arg(QString::fromLatin1(report.endpoint), kDemoBusiness,
                                               QString::fromStdString(from), QString::fromStdString(to)))
                         .first;
        } else {
            const boost::json::object range{{"startDate", from}, {"endDate", to}};
            const boost::json::value body{{"businessId", kDemoBusiness.toStdString()}, {"startDate", from}, {"endDate", to},
                                          {"dateRange", range}, {"compareDateRange", range}};
            status = cashier.call("POST", QString::fromLatin1(report.endpoint), &body).first;
        }
        EXPECT_EQ(status, report.cashierReads ? 200 : 403);
        if (status == 200)
            readable << QString::fromLatin1(report.card);
    }
    readable.sort();
    EXPECT_EQ(readable, (QStringList{QStringLiteral("inventory"), QStringLiteral("refund"), QStringLiteral("waste")}));
    // From here on the program alone asks the back end (the last refusal of those asks is logged).
    ASSERT_FALSE(m_backend.waitForLines(QStringLiteral("REQ POST /api/v1/reports/comparative 403"), 1).isEmpty());
    const qsizetype programStart = m_backend.lines().size();
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("cashier"), testsupport::LocalBackend::demoPin(QStringLiteral("cashier")), true));
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_INSIGHTS"), QStringLiteral("ID_BD_REPORT"), [&] {
        return route() == Routes::REPORTING_MAIN_WEB && shown(QStringLiteral("reportingCards")) != nullptr;
    }));
    settle(100ms);

    // The home offers those and no other.
    EXPECT_EQ(offeredCards(), readable);
    bothLooks(QStringLiteral("journey_cashier_reports_home"));

    // Each offered card opens its report, which loads from the back end without a refusal.
    struct Opened {
        const char* card;
        QString route;
        QString request; // the request that loads it, as the back end logs it
        const char* loaded;
    };
    const Opened opened[] = {
        {"inventory", Routes::REPORTING_INVENTORY_WEB, QStringLiteral("POST /api/v1/reports/inventory"), "reportContent"},
        // With no waste in the period the history shows its period and the empty state, no figures.
        {"waste", Routes::REPORTING_WASTE_WEB, QStringLiteral("GET /api/v1/wastes/report-summary"), "wasteHistoryPeriod"},
        {"refund", Routes::REPORTING_REFUND_WEB, QStringLiteral("GET /api/v1/pos/refunds/report-summary"),
         "refundReportFigureCount"},
    };
    for (const Opened& report : opened) {
        SCOPED_TRACE(report.card);
        const qsizetype before = answered(report.request, 200);
        QWidget* card = shown(QStringLiteral("reportCard_") + QString::fromLatin1(report.card));
        ASSERT_NE(card, nullptr);
        clickThroughWindow(card);
        ASSERT_TRUE(settleUntil([&] {
            return route() == report.route && answered(report.request, 200) > before
                && (shown(QString::fromLatin1(report.loaded)) || shown(QStringLiteral("reportNoRecords")))
                && !shown(QStringLiteral("reportLoading"));
        })) << route().toStdString()
            << " " << toastText().toStdString();
        settle(200ms);
        EXPECT_EQ(shown(QStringLiteral("wasteHistorySummaryError")), nullptr);
        EXPECT_EQ(shown(QStringLiteral("reportFailed")), nullptr);
        EXPECT_TRUE(refusalsSince(programStart).isEmpty()) << refusalsSince(programStart).join(QLatin1Char('\n')).toStdString();
        bothLooks(QStringLiteral("journey_cashier_report_") + QString::fromLatin1(report.card));
        // Back to the reports home from the side menu, as the cashier goes there.
        ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_INSIGHTS"), QStringLiteral("ID_BD_REPORT"), [&] {
            return route() == Routes::REPORTING_MAIN_WEB && shown(QStringLiteral("reportingCards")) != nullptr;
        }));
    }
    EXPECT_TRUE(refusalsSince(programStart).isEmpty()) << refusalsSince(programStart).join(QLatin1Char('\n')).toStdString();
}

} // namespace
