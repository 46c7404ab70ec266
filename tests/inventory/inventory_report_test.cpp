// The stock report's table texts (history moments in ISO or browser form, supplier labels, stock
// states), its scope (the product a route names, the products its filter offers) and its export:
// three files written from the loaded report, none before one is loaded.
#include "app/modules/inventory/shared/controllers/inventory_report_controller.h"
#include "app/modules/inventory/shared/controllers/inventory_report_rules.h"
#include "inventory/inventory_fixture.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>

using testsupport::await;
using testsupport::ScriptedReply;

namespace {

using namespace inventory_report;

// Each row pairs a stored text with the moment parseCreatedDate must read from it, and
// std::nullopt marks a text it must refuse. The refused rows matter as much as the accepted ones:
// a parser that guessed at a nearly right text would put a wrong date in the history instead of
// the dash.
TEST(InventoryReportCells, HistoryMomentsInIsoOrBrowserForm)
{
    // One expected value serves the ISO rows and the first two browser rows, because 15:30 at
    // GMT+0500 is 15:30 minus 5:00, which is 10:30 UTC.
    const QDateTime tenThirty(QDate(2024, 1, 15), QTime(10, 30), Qt::UTC);
    // The offset's minutes and its sign both count: 10:30 at GMT-0130 lies behind UTC, so 1:30 is
    // added and the moment is 12:00. QDateTime compares moments, so a result held in another zone
    // would still equal the UTC value.
    const std::pair<const char*, std::optional<QDateTime>> rows[] = {
        {"2024-01-15T10:30:00.000Z", tenThirty},
        {"2024-01-15T10:30:00Z", tenThirty},
        {"Mon Jan 15 2024 15:30:00 GMT+0500 (Pakistan Standard Time)", tenThirty},
        {"  Mon Jan 15 2024 15:30:00 GMT+0500  ", tenThirty},
        {"Mon Jan 15 2024 10:30:00 GMT-0130", QDateTime(QDate(2024, 1, 15), QTime(12, 0), Qt::UTC)},
        // The weekday is a three-letter word; the day may have one digit.
        {"Monday Jan 15 2024 15:30:00 GMT+0500", std::nullopt},
        {"Mo Jan 15 2024 15:30:00 GMT+0500", std::nullopt},
        {"Fri Mar 1 2024 05:00:00 GMT+0000", QDateTime(QDate(2024, 3, 1), QTime(5, 0), Qt::UTC)},
        {"Jan 15 2024 15:30:00 GMT+0500", std::nullopt},
        // The zone's name stands apart from the offset.
        {"Mon Jan 15 2024 15:30:00 GMT+0500(PKT)", std::nullopt},
        {"Mon Foo 15 2024 15:30:00 GMT+0500", std::nullopt},
        {"Mon jan 15 2024 15:30:00 GMT+0500", std::nullopt},
        {"Mon Feb 30 2024 15:30:00 GMT+0500", std::nullopt},
        {"15/01/2024", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
    };
    // The checks are EXPECTs with the text streamed in, so one bad row is named and the rest still
    // run.
    for (const auto& [text, moment] : rows)
        EXPECT_EQ(parseCreatedDate(QString::fromLatin1(text)), moment) << text;
    // Both forms of one moment read the same in the table; an unreadable one reads "—".
    EXPECT_EQ(historyDate(QStringLiteral("2024-01-15T10:30:00.000Z")),
              historyDate(QStringLiteral("Mon Jan 15 2024 15:30:00 GMT+0500 (Pakistan Standard Time)")));
    EXPECT_EQ(historyDate(QStringLiteral("15/01/2024")), QStringLiteral("—"));
}

// Both labels are table texts: a supplier name is trimmed before it is judged, while a stock
// status is not, which is why the two tables treat surrounding blanks differently.
TEST(InventoryReportCells, SupplierAndStockStateLabels)
{
    // The placeholder name counts in upper or lower case and with blanks around it, but it must be
    // the whole name: "Unknown Vendors Ltd" begins alike and is kept as a real supplier.
    const std::pair<const char*, const char*> vendors[] = {{"  UNKNOWN VENDOR ", "—"},
                                                           {"", "—"},
                                                           {"  Fresh Farms  ", "Fresh Farms"},
                                                           {"Unknown Vendors Ltd", "Unknown Vendors Ltd"}};
    // The expected label is read as UTF-8 because the dash takes three bytes there; read as
    // Latin-1 it would become three characters and match nothing.
    for (const auto& [name, label] : vendors)
        EXPECT_EQ(vendorLabel(QString::fromLatin1(name)), QString::fromUtf8(label)) << name;
    // A status that is not recognised falls back to inStock, the empty one included, so an
    // unexpected word from the back end raises no alert in the table.
    const std::pair<const char*, StockState> states[] = {{"OUT_OF_STOCK", StockState::outOfStock},
                                                         {"low_stock", StockState::lowStock},
                                                         {"discontinued", StockState::inStock},
                                                         // lower-cased as it comes, not trimmed
                                                         {" low_stock ", StockState::inStock},
                                                         {"", StockState::inStock}};
    for (const auto& [status, state] : states)
        EXPECT_EQ(stockStateOf(QString::fromLatin1(status)), state) << status;
    EXPECT_EQ(stockStateLabel(StockState::outOfStock), QStringLiteral("Out of Stock"));
}

// The name is built from a fixed prefix, the cleaned scope name and the time, joined by
// underscores. Month and day are padded to two digits but hour and minute are not, so 4 March 2026
// at 09:05 ends in 2026_03_04_95.
TEST(InventoryReportCells, ExportBaseNameKeepsOnlySafeCharacters)
{
    const QDateTime at(QDate(2026, 3, 4), QTime(9, 5));
    // Spaces between words become underscores, while brackets, dots, slashes and stars are
    // dropped. A path such as "../../etc/passwd" therefore collapses into the single word
    // "etcpasswd" and cannot leave the export folder, and a name with nothing left becomes
    // "inventory".
    const std::pair<const char*, const char*> rows[] = {
        {"all_products", "inventory_report_all_products_2026_03_04_95"},
        {"Flour (Atta) 5kg", "inventory_report_Flour_Atta_5kg_2026_03_04_95"},
        {"../../etc/passwd", "inventory_report_etcpasswd_2026_03_04_95"},
        {"  ***  ", "inventory_report_inventory_2026_03_04_95"},
    };
    for (const auto& [name, base] : rows)
        EXPECT_EQ(exportBaseName(QString::fromLatin1(name), at), QString::fromLatin1(base)) << name;
}

class InventoryReportScope : public invtest::InventoryFixture {
protected:
    std::vector<testsupport::RecordedRequest> reports() const
    {
        return backend.requestsTo("POST", "/api/v1/reports/inventory-product");
    }
    // Needs at least one recorded report request, since back() on an empty vector is undefined;
    // the tests call it after a load was awaited. The object is returned by value and so outlives
    // the parsed temporary.
    boost::json::object lastBody() const { return boost::json::parse(reports().back().body).as_object(); }
    static QStringList offered(const InventoryReportController& c)
    {
        QStringList ids;
        for (const InventoryInfoData& p : c.dropdownProducts())
            ids << p.productId;
        return ids;
    }
};

TEST_F(InventoryReportScope, ARouteProductIsAskedForAndOfferedOnceTheListArrives)
{
    backend.on("POST", "/api/v1/reports/inventory-product",
               ScriptedReply::json(200, invtest::envelope(R"({"ProductInventoryReport":{"product":{"currentQty":3}}})")));
    backend.on("GET", "/api/v1/inventory-reads/product-picker", ScriptedReply::json(200, invtest::envelope(R"J({"Products":[
        {"productId":"rm-oil","productName":"Cooking Oil"},{"productId":"b2","productName":" Basil "},
        {"productId":"x9","productName":"  "}]})J")));

    // Blanks around the route's values are no part of them: " p1 " is asked for as "p1", and the
    // blank name gives way to the id, so the request still carries a productName.
    auto c = std::make_shared<InventoryReportController>(business, QStringLiteral(" p1 "), QStringLiteral("  "));
    // Until the list arrives the filter offers nothing but "All".
    EXPECT_TRUE(c->dropdownProducts().empty());
    await(c->loadReport());
    EXPECT_EQ(lastBody().at("productId").as_string(), "p1");
    EXPECT_EQ(lastBody().at("productName").as_string(), "p1");

    // By name as shown (a blank name shows the id), upper case before lower; the route's product
    // is offered though the list lacks it.
    await(c->loadAllProducts());
    EXPECT_EQ(offered(*c), (QStringList{"b2", "rm-oil", "p1", "x9"}));

    // A list that fails empties the products but the filter keeps what it offered.
    backend.on("GET", "/api/v1/inventory-reads/product-picker",
               ScriptedReply::json(500, R"({"success":false,"error":{"code":"SERVER_ERROR","message":"down"}})"));
    // The count is taken before the failing load, so the comparison below proves that this load
    // added no toast, whatever came earlier.
    const size_t toastsBefore = toasts.size();
    await(c->loadAllProducts());
    EXPECT_TRUE(c->reportProducts.value().empty());
    // The flag has to drop on the failing path too, or the filter would go on showing a load that
    // has ended.
    EXPECT_FALSE(c->isProductsLoading.value());
    EXPECT_EQ(offered(*c), (QStringList{"b2", "rm-oil", "p1", "x9"}));
    EXPECT_EQ(toasts.size(), toastsBefore); // no message
    c->close();

    // Every product: neither key is sent.
    auto all = std::make_shared<InventoryReportController>(business);
    await(all->loadReport());
    EXPECT_FALSE(lastBody().contains("productId"));
    EXPECT_FALSE(lastBody().contains("productName"));
    EXPECT_TRUE(all->hasReportData());

    // A scope change whose reply carries no report object: the report stays empty.
    backend.on("POST", "/api/v1/reports/inventory-product", ScriptedReply::json(200, invtest::envelope("{}")));
    // selectProduct starts a load itself and hands back nothing to await here. The third request
    // (after p1's and the one for all products) shows that it was sent; the loading flag must drop
    // as well, because a request is recorded before its reply has been taken in.
    all->selectProduct(QStringLiteral("rm-oil"), QStringLiteral("Cooking Oil"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return reports().size() == 3u && !all->isLoading.value(); }));
    EXPECT_FALSE(all->hasReportData());
    EXPECT_EQ(lastBody().at("productName").as_string(), "Cooking Oil");
    all->close();
}

class InventoryReportExports : public invtest::InventoryFixture {};

TEST_F(InventoryReportExports, TheLoadedReportIsWrittenAsCsvExcelAndPdf)
{
    // The raw string needs its own delimiter: "Flour (Atta)" puts a bracket right before a quote,
    // which would end a plain raw string in the middle of the JSON.
    backend.on("POST", "/api/v1/reports/inventory-product",
               ScriptedReply::json(200, invtest::envelope(R"J({"ProductInventoryReport":{"scope":"all",
        "overview":{"totalSkus":3,"totalStockQty":98,"totalStockValueMinor":412550,"lowStockCount":1,"outOfStockCount":1},
        "summary":{"totalRecords":2,"totalStockIn":25,"totalStockOut":3,"totalPurchaseValueMinor":156250},
        "stockAlerts":[{"productName":"Cooking Oil","currentQty":0,"stockStatus":"out_of_stock"}],
        "history":[{"createdDate":"2026-12-18T09:30:00Z","productName":"Flour (Atta)","eventType":"stock_purchase","quantity":25,
                    "quantityBefore":10,"quantityAfter":35,"lineTotalCostMinor":156250,"vendorName":"Fresh Farms"}]}})J")));
    // The export folder lies inside the fixture's temporary directory and does not exist yet, so
    // the exports also have to create it.
    auto report = std::make_shared<InventoryReportController>(business);
    report->exportFolder = dir.path() + QStringLiteral("/exports");
    // Nothing loaded yet: no file, and the user is told why.
    await(report->exportReport(InventoryReportController::ExportFormat::csv));
    EXPECT_EQ(toasts.back().kind, fw::ToastKind::Error);
    // Either outcome is accepted after the refused export, a folder that was not created or an
    // empty one; what must not be there is a file.
    EXPECT_FALSE(QDir(report->exportFolder).exists() && !QDir(report->exportFolder).isEmpty());

    await(report->loadReport());
    // One load serves the three formats, so the exports read the report the controller holds and
    // ask the back end for nothing in between that the test would have to script.
    for (auto format : {InventoryReportController::ExportFormat::csv, InventoryReportController::ExportFormat::excel,
                        InventoryReportController::ExportFormat::pdf}) {
        await(report->exportReport(format));
        EXPECT_EQ(toasts.back().kind, fw::ToastKind::Success) << toasts.back().message.toStdString();
    }
    // Exactly three files means the formats do not overwrite one another, although they share a
    // base name that is exact to the minute.
    const QStringList files = QDir(report->exportFolder).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 3);
    for (const QString& f : files)
        EXPECT_TRUE(f.startsWith(QStringLiteral("inventory_report_all_products_"))) << f.toStdString();
    QFile csv(report->exportFolder + QLatin1Char('/') + files.filter(QStringLiteral(".csv")).value(0));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(csv.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Flour (Atta)")));
    EXPECT_TRUE(text.contains(QStringLiteral("Cooking Oil")));
    // The PDF is a real document: poppler reads its text back.
    QProcess pdftotext;
    // The "-" sends the extracted text to standard output, where the test reads it. The program
    // must be installed where the test runs; if it cannot be started, waitForFinished returns
    // false and the assertion stops the test.
    pdftotext.start(
        QStringLiteral("pdftotext"),
        {report->exportFolder + QLatin1Char('/') + files.filter(QStringLiteral(".pdf")).value(0), QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    EXPECT_EQ(pdftotext.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(pdftotext.readAllStandardOutput()).contains(QStringLiteral("Flour (Atta)")));
    report->close();
}

} // namespace
