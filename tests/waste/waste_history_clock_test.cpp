// The waste history on a computer whose zone is far from the business's: the device runs in
// Honolulu (UTC-10) while the business keeps UTC+5, and a save of 01:30 at night in Karachi is
// still the day before in UTC and on the device. Its "When" on screen, its period and the CSV
// give the business's day and hour.
#include "app/modules/waste/shared/waste_history_controller.h"
#include "app/modules/waste/shared/waste_history_views.h"
#include "framework/clock.h"
#include "inventory/inventory_fixture.h"
#include "support/async.h"
#include "support/device_zone.h"
#include "support/virtual_clock.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace waste_history_clock_cases {
namespace {

using testsupport::ScriptedReply;

const std::string kNightSave = invtest::envelope(
    R"J({"Wastes":[)J"
    R"J({"id":"w1","createdDate":"2026-01-31T20:30:00Z","productId":"prd-008","productName":"Pizza","wasteQuantity":1,"wasteAmount":1800,)J"
    R"J("reasonCode":"002","wasteBatchId":"b1","sourceProductId":"prd-008","sourceProductName":"Pizza","sourceKind":"general","wasteSource":"manual"},)J"
    R"J({"id":"w2","createdDate":"2026-01-31T18:59:00Z","productId":"prd-001","productName":"Burger","wasteQuantity":2,"wasteAmount":650,)J"
    R"J("reasonCode":"002","wasteBatchId":"b2","sourceProductId":"prd-001","sourceProductName":"Burger","sourceKind":"general","wasteSource":"manual"})J"
    R"J(]})J");

class WasteHistoryClock : public invtest::InventoryFixture {
protected:
    void SetUp() override
    {
        InventoryFixture::SetUp();
        business.addressInfo.countryCode = QStringLiteral("PK");
        session->business = business;
        clock->setNow(QDateTime(QDate(2026, 1, 31), QTime(20, 45), Qt::UTC)); // 01:45 on 1 February in Karachi
        backend.on("GET", "/api/v1/wastes", ScriptedReply::json(200, kNightSave));
        backend.on("GET", "/api/v1/wastes/report-summary",
                   ScriptedReply::json(200, invtest::envelope(R"({"WasteReportSummary":{"totals":{"entries":2}}})")));
    }
    testsupport::DeviceZone zone{"HST10"};
    fw::ScopedVirtualClock clock;
};

TEST_F(WasteHistoryClock, WhenCellsGiveTheBusinesssDayAndHour)
{
    struct Row {
        QDateTime at;
        const char* when;
        const char* day;
    };
    const Row rows[] = {
        {QDateTime(QDate(2026, 1, 31), QTime(20, 30), Qt::UTC), "2026-02-01 01:30 AM", "01 Feb 2026"},
        {QDateTime(QDate(2026, 1, 31), QTime(18, 59), Qt::UTC), "2026-01-31 11:59 PM", "31 Jan 2026"},
        {QDateTime(QDate(2026, 1, 31), QTime(19, 0), Qt::UTC), "2026-02-01 12:00 AM", "01 Feb 2026"},
        {QDateTime(QDate(2026, 2, 1), QTime(7, 15), Qt::UTC), "2026-02-01 12:15 PM", "01 Feb 2026"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(waste_history_texts::when(r.at), QString::fromUtf8(r.when));
        EXPECT_EQ(waste_history_texts::day(r.at), QString::fromUtf8(r.day));
    }
}

TEST_F(WasteHistoryClock, ThePeriodAndTheCsvAreOnTheBusinesssCalendar)
{
    WasteHistoryController c(business, false);
    EXPECT_EQ(c.today(), QDate(2026, 2, 1));
    c.choosePeriod(QStringLiteral("week")); // Sunday the 1st: the week from Monday the 26th
    EXPECT_EQ(c.to.value(), QDate(2026, 2, 1));
    // The period asked for starts at the business's midnight of its first day.
    EXPECT_EQ(c.period().start, QDateTime(QDate(2026, 1, 25), QTime(19, 0), Qt::UTC));
    EXPECT_EQ(c.periodText(), QStringLiteral("Jan 26, 2026 – Feb 1, 2026"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !c.summaryLoading.value() && !c.entries.loading.value(); }));
    // The summary's trend is asked for by the business's days.
    const auto summaries = backend.requestsTo("GET", "/api/v1/wastes/report-summary");
    ASSERT_FALSE(summaries.empty());
    EXPECT_NE(summaries.back().target.find("utcOffsetMinutes=300"), std::string::npos) << summaries.back().target;

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    c.exportFolder = folder.path();
    testsupport::await(c.exportHistory(WasteHistoryController::ExportFormat::csv));
    ASSERT_FALSE(c.lastExportPath.isEmpty());
    // The file is named by the business's wall clock.
    EXPECT_TRUE(QFileInfo(c.lastExportPath).fileName().startsWith(QStringLiteral("waste_history_2026_02_01_0145")))
        << c.lastExportPath.toStdString();
    QFile file(c.lastExportPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString csv = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(csv.contains(QStringLiteral("2026-02-01 01:30 AM"))) << csv.toStdString();
    EXPECT_TRUE(csv.contains(QStringLiteral("2026-01-31 11:59 PM"))) << csv.toStdString();
    EXPECT_FALSE(csv.contains(QStringLiteral("2026-01-31 10:30"))) << "the device's clock";
    EXPECT_FALSE(csv.contains(QStringLiteral("2026-01-31 20:30"))) << "UTC";
    EXPECT_TRUE(csv.contains(QStringLiteral("Jan 26, 2026"))) << csv.toStdString();
}

} // namespace
} // namespace waste_history_clock_cases
