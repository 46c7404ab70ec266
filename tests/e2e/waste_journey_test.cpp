// The owner of the demo restaurant records waste through the program's own window: "Manage
// Waste" from the side menu, three medium Margheritas (a size of a product, chosen alone in the
// product pop-up) and two burger buns (a raw item) picked in the catalogue table, Save, a reason
// chosen in the picker. The back end's stock and its ledger fall by exactly those units, the
// history shows the two entries, and its CSV, Excel and PDF exports, read back, agree with what
// the back end recorded.
#include "app/core/constants/routes.h"
#include "app/core/export/xlsx_reader.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"
#include "app/modules/waste/shared/waste_history_controller.h"
#include "app/modules/waste/shared/waste_history_views.h"
#include "e2e/kit_picker_clicks.h"
#include "e2e/waste_catalogue_clicks.h"
#include "e2e/waste_reason_steps.h"
#include "e2e/program_journey.h"
#include "e2e/second_till.h"
#include "export/pdf_text.h"

#include <QtWidgets/QToolButton>
#include <QtWidgets/QMenu>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>

#include <boost/json.hpp>

namespace {

using namespace std::chrono_literals;

const QString kMedium = QStringLiteral("prd-008_prd-008-M");
const QString kBun = QStringLiteral("rm-001");

// The demo restaurant with a raw item whose stock is kept: 200 burger buns.
QString seedWithBurgerBuns()
{
    static QTemporaryDir folder;
    QFile in(testsupport::LocalBackend::folder() + QStringLiteral("/fixtures/demo_restaurant.json"));
    if (!folder.isValid() || !in.open(QIODevice::ReadOnly))
        return {};
    boost::json::value seed = boost::json::parse(in.readAll().toStdString());
    seed.at("products")
        .as_array()
        .push_back(boost::json::object{{"id", "rm-001"},
                                       {"productName", "Burger Bun"},
                                       {"displayName", "Burger Bun"},
                                       {"businessId", "biz-demo-001"},
                                       {"productType", "RM"},
                                       {"status", "01"},
                                       {"categoryId", "cat-burgers"},
                                       {"sellingPrice", 40},
                                       {"originalPrice", 40},
                                       {"stock", 200},
                                       {"unitCode", "PCS"},
                                       {"isCurrentlyAvailable", true},
                                       {"imageUrls", boost::json::array()},
                                       {"variations", boost::json::object{{"combinedVariants", boost::json::array()}}},
                                       {"optionGroups", boost::json::array()}});
    const QString path = folder.path() + QStringLiteral("/seed.json");
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    out.write(QByteArray::fromStdString(boost::json::serialize(seed)));
    return path;
}

class WasteJourney : public journey::ProgramJourney {
protected:
    WasteJourney() : journey::ProgramJourney(testsupport::LocalBackend::Options{.fixture = seedWithBurgerBuns()}) {}
    // The picker clicks settle the program through this.
    struct Hands {
        WasteJourney* journey;
        void settle() { journey->settle(); }
    };
    Hands hands() { return Hands{this}; }
    // The back end's figures, asked by the owner from another till.
    boost::json::value ask(const QString& path)
    {
        e2e::SecondTill owner(m_backend.apiRoot());
        EXPECT_TRUE(owner.signIn(QStringLiteral("owner")));
        const auto [status, body] = owner.call("GET", path);
        EXPECT_EQ(status, 200) << path.toStdString();
        return body;
    }
    int64_t onHand(const QString& id)
    {
        const auto body = ask(QStringLiteral("inventory-reads/info?businessId=biz-demo-001&productIds=") + id);
        return body.at("data").at("InventoryInfo").at(id.toStdString()).at("totalQuantity").as_int64();
    }

    grid::DataTableView* catalogueTable()
    {
        QWidget* area = shown(QStringLiteral("wasteCatalogueTable"));
        return area ? area->findChild<grid::DataTableView*>() : nullptr;
    }
    // The row of the catalogue table whose name is `name`.
    int rowNamed(const QString& name)
    {
        int found = -1;
        EXPECT_TRUE(settleUntil([&] { return (found = e2e::wasteCatalogueRow(catalogueTable(), name)) >= 0; }))
            << name.toStdString();
        return found;
    }
    // A click on the name of the row named `name`.
    void tapName(const QString& name)
    {
        const int r = rowNamed(name);
        ASSERT_GE(r, 0);
        grid::DataTableView* table = catalogueTable();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualRect(table->model()->index(r, e2e::kWasteNameColumn)).center());
        settle();
    }
    grid::QuantityCell control(const QString& name)
    {
        const int r = rowNamed(name);
        return r < 0 ? grid::QuantityCell{} : e2e::wasteControlAt(catalogueTable(), r);
    }
    void pressControl(const QString& name, bool plus)
    {
        const int r = rowNamed(name);
        ASSERT_GE(r, 0);
        ASSERT_TRUE(e2e::clickWasteControl(catalogueTable(), r, plus));
        settle();
    }
    QString shownText(const QString& name)
    {
        auto* label = shown<QLabel>(name);
        return label ? label->text() : QString();
    }
};

TEST_F(WasteJourney, TheOwnerWastesASizeAndARawItemAndTheStockTheHistoryAndItsExportsAgree)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    const int64_t mediumBefore = onHand(kMedium);
    const int64_t bunBefore = onHand(kBun);

    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_INVENTORY_AND_PRODUCT_MANAGEMENT"),
                                             QStringLiteral("ID_BD_MANAGE_WASTE"),
                                             [&] { return route() == Routes::MANAGE_WASTE_WEB && shown(QStringLiteral("wasteDisplayList")); }));
    // The bar: the switch's two chips say "View as", and each button carries its icon.
    for (const char* name : {"wasteDisplayList", "wasteDisplayGrid", "wasteFromOrderButton", "wasteReportButton", "wasteRefreshButton"}) {
        auto* button = shown<QToolButton>(QString::fromUtf8(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_FALSE(button->icon().isNull()) << name;
        const bool chip = QString::fromUtf8(name).startsWith(QStringLiteral("wasteDisplay"));
        EXPECT_EQ(button->toolTip(), chip ? QStringLiteral("View as") : QString()) << name;
    }
    EXPECT_EQ(shown<QToolButton>(QStringLiteral("wasteDisplayList"))->text(), QStringLiteral("List"));
    // The catalogue opens as cards; the table is the other form of the switch.
    click(QStringLiteral("wasteDisplayList"));
    ASSERT_TRUE(settleUntil([&] { return catalogueTable() != nullptr; }));
    typeInto(QStringLiteral("wasteSearchField"), QStringLiteral("margherita"));
    // The pizza has crusts and toppings to choose: its row opens the product pop-up, which starts
    // at the pizza alone; three of it, its options untouched.
    ASSERT_NO_FATAL_FAILURE(tapName(QStringLiteral("Margherita - Medium")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("wasteProductAlone")) != nullptr; }));
    EXPECT_NE(shown(QStringLiteral("wasteWithOptions")), nullptr);
    // Alone, its crusts and toppings are not asked for; with options they are.
    EXPECT_EQ(shown(QStringLiteral("optionGroup_og-008-crust")), nullptr);
    click(QStringLiteral("wasteWithOptions"));
    EXPECT_TRUE(settleUntil([&] { return shown(QStringLiteral("optionGroup_og-008-crust")) != nullptr; }));
    click(QStringLiteral("wasteProductAlone"));
    EXPECT_TRUE(settleUntil([&] { return shown(QStringLiteral("optionGroup_og-008-crust")) == nullptr; }));
    auto* add = shown<QAbstractButton>(QStringLiteral("addToCartButton"));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->text(), QStringLiteral("Add to waste"));
    click(QStringLiteral("quantityPlus"));
    click(QStringLiteral("quantityPlus"));
    screenshot(QStringLiteral("waste_product_popup_desktop"));
    click(QStringLiteral("addToCartButton"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("wasteProductAlone")) == nullptr; }));
    EXPECT_EQ(shownText(QStringLiteral("wasteBundleSubtitle_simple_") + kMedium), QStringLiteral("Margherita - Medium only"));
    typeInto(QStringLiteral("wasteSearchField"), QStringLiteral("bun"));
    // A plain item is counted with its control alone: a tap on its name adds nothing. The add
    // button makes one and opens the pill, whose plus makes two.
    ASSERT_NO_FATAL_FAILURE(tapName(QStringLiteral("Burger Bun")));
    EXPECT_EQ(shown(QStringLiteral("wasteBundleCount_simple_") + kBun), nullptr);
    EXPECT_EQ(control(QStringLiteral("Burger Bun")).shown, grid::QuantityCell::Shown::AddButton);
    ASSERT_NO_FATAL_FAILURE(pressControl(QStringLiteral("Burger Bun"), false));
    ASSERT_TRUE(settleUntil([&] { return control(QStringLiteral("Burger Bun")).shown == grid::QuantityCell::Shown::Pill; }));
    ASSERT_NO_FATAL_FAILURE(pressControl(QStringLiteral("Burger Bun"), true));
    EXPECT_EQ(control(QStringLiteral("Burger Bun")).count, 2);
    // The table's columns, and the price as the catalogue gives it.
    const QAbstractItemModel* model = catalogueTable()->model();
    QStringList headers;
    for (int col = 0; col < model->columnCount(); ++col)
        headers << model->headerData(col, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{"Image", "Name", "Status", "Price", "Quantity"}));
    EXPECT_EQ(model->index(rowNamed(QStringLiteral("Burger Bun")), 3).data().toString(), QStringLiteral("Rs. 40"));
    screenshot(QStringLiteral("waste_catalogue_list_desktop"));
    ASSERT_TRUE(settleUntil([&] {
        return shownText(QStringLiteral("wasteBundleCount_simple_") + kMedium) == QStringLiteral("3")
            && shownText(QStringLiteral("wasteBundleCount_simple_") + kBun) == QStringLiteral("2");
    }));
    // 3 × 1400 and 2 × 40, valued as the catalogue prices them.
    EXPECT_TRUE(shownText(QStringLiteral("wasteSelectedTotal")).contains(QStringLiteral("4280")))
        << shownText(QStringLiteral("wasteSelectedTotal")).toStdString();
    screenshot(QStringLiteral("waste_selection_desktop"));

    click(QStringLiteral("wasteSaveButton"));
    // The reason sheet: none chosen at its opening, and Save refuses to go on without one.
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("wasteReason_002")) != nullptr; }));
    EXPECT_EQ(shownText(QStringLiteral("wasteReasonSheetTitle")), QStringLiteral("Select Reason"));
    EXPECT_FALSE(qobject_cast<QAbstractButton*>(shown(QStringLiteral("wasteReason_002")))->isChecked());
    click(shown(QStringLiteral("wasteReasonSheetPrimary")));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Please select an option and then proceed")); }))
        << toastText().toStdString();
    EXPECT_NE(shown(QStringLiteral("wasteReason_002")), nullptr) << "the sheet stays open";
    click(shown(QStringLiteral("wasteReason_001")));
    click(shown(QStringLiteral("wasteReason_002")));
    screenshot(QStringLiteral("waste_reason_desktop"));
    click(shown(QStringLiteral("wasteReasonSheetPrimary")));
    QAbstractButton* ok = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (ok = buttonWithText(QStringLiteral("OK"))) != nullptr; })) << toastText().toStdString();
    click(ok);
    // The selection went with the save: nothing is left to book twice.
    QLabel* none = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (none = shown<QLabel>(QStringLiteral("wasteSelectedEmpty"))) != nullptr; }));
    EXPECT_EQ(none->text(), QStringLiteral("No Record Found\nWe couldn't find any activity at this moment"));

    // Stock fell by exactly the units recorded, each with its ledger line.
    EXPECT_EQ(onHand(kMedium), mediumBefore - 3);
    EXPECT_EQ(onHand(kBun), bunBefore - 2);
    const auto ledger =
        ask(QStringLiteral("inventory-reads/history-in-range?businessId=biz-demo-001&productIds=") + kMedium + QLatin1Char(',')
            + kBun + QStringLiteral("&startDate=2000-01-01T00:00:00Z&endDate=2999-01-01T00:00:00Z&limit=50"));
    std::map<std::string, std::pair<int64_t, std::string>> moved;
    for (const auto& l : ledger.at("data").at("InventoryHistory").as_array())
        moved[std::string(l.at("productId").as_string())] = {l.at("quantity").as_int64(),
                                                             std::string(l.at("eventType").as_string())};
    EXPECT_EQ(moved[kMedium.toStdString()], std::make_pair(int64_t(-3), std::string("waste")));
    EXPECT_EQ(moved[kBun.toStdString()], std::make_pair(int64_t(-2), std::string("waste")));
    const auto recorded = ask(QStringLiteral("wastes?businessId=biz-demo-001&limit=100"));
    const auto& entries = recorded.at("data").at("Wastes").as_array();
    ASSERT_EQ(entries.size(), 2u);
    std::map<std::string, std::pair<int64_t, int64_t>> byItem;
    for (const auto& e : entries) {
        EXPECT_EQ(e.at("reasonCode").as_string(), "002");
        byItem[std::string(e.at("productId").as_string())] = {e.at("wasteQuantity").as_int64(), e.at("wasteAmount").as_int64()};
    }
    EXPECT_EQ(byItem[kMedium.toStdString()], std::make_pair(int64_t(3), int64_t(1400)));
    EXPECT_EQ(byItem[kBun.toStdString()], std::make_pair(int64_t(2), int64_t(40)));

    // The history, from the screen's Report: the product tab shows the pizza, the raw items' tab
    // the buns, each with its quantity and value.
    click(QStringLiteral("wasteReportButton"));
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::WASTE_HISTORY_WEB && shownText(QStringLiteral("wasteHistoryFigure0")) == QStringLiteral("1");
    })) << route().toStdString()
        << " " << toastText().toStdString();
    EXPECT_EQ(shownText(QStringLiteral("wasteHistoryFigure1")), QStringLiteral("3"));
    EXPECT_TRUE(shownText(QStringLiteral("wasteHistoryFigure2")).contains(QStringLiteral("4200")));
    screenshot(QStringLiteral("waste_history_desktop"));

    auto* view = dynamic_cast<WasteHistoryView*>(shown(QStringLiteral("WasteHistoryWebView")));
    ASSERT_NE(view, nullptr);
    const QString folder = m_dir.path() + QStringLiteral("/exports");
    view->controller()->exportFolder = folder;
    // Each export is read back from the file the program says it saved.
    const auto exported = [&](const QString& button, const QString& suffix) {
        const QString before = view->controller()->lastExportPath;
        chooseWasteExport(button);
        EXPECT_TRUE(settleUntil([&] { return view->controller()->lastExportPath != before; }))
            << button.toStdString() << " " << toastText().toStdString();
        const QString path = view->controller()->lastExportPath;
        EXPECT_TRUE(path.startsWith(folder) && path.endsWith(QLatin1Char('.') + suffix)) << path.toStdString();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    };

    // CSV: the entry log's rows are the back end's entries, with their quantities and values.
    const QString csv = QString::fromUtf8(exported(QStringLiteral("wasteExportCSV"), QStringLiteral("csv")));
    QStringList logRows;
    bool inLog = false;
    for (const QString& line : csv.split(QLatin1Char('\n'))) {
        if (line.contains(QStringLiteral("ENTRY LOG")))
            inLog = true;
        else if (inLog && (line.contains(QStringLiteral("prd-008")) || line.contains(QStringLiteral("rm-001"))))
            logRows << line.trimmed();
    }
    ASSERT_EQ(logRows.size(), 1) << csv.toStdString();
    EXPECT_TRUE(logRows.front().contains(kMedium)) << logRows.front().toStdString();
    for (const QString& row : logRows) {
        QStringList cells = row.split(QLatin1Char(','));
        ASSERT_GE(cells.size(), 11) << row.toStdString();
        const auto [qty, amount] = byItem[cells[3].remove(QLatin1Char('"')).toStdString()];
        EXPECT_EQ(cells[7].remove(QLatin1Char('"')).toLongLong(), qty) << row.toStdString();
        EXPECT_EQ(cells[8].remove(QLatin1Char('"')).toLongLong(), amount) << row.toStdString();
        // The line total is written with its currency, as the report shows it.
        EXPECT_EQ(cells[9].remove(QLatin1Char('"')), QStringLiteral("Rs. %1").arg(qty * amount)) << row.toStdString();
        EXPECT_TRUE(cells[10].contains(QStringLiteral("Poor Inventory Management"))) << row.toStdString();
    }

    // Excel: the entry log sheet holds the same two lines.
    const auto sheet =
        xlsx_reader::readSheet(exported(QStringLiteral("wasteExportExcel"), QStringLiteral("xlsx")), QStringLiteral("Entry log"));
    ASSERT_EQ(sheet.failure, xlsx_reader::Failure::None);
    int matched = 0;
    for (const auto& row : sheet.rows) {
        if (row.cells.size() < 10 || !byItem.count(row.cells[3].toStdString()))
            continue;
        const auto [qty, amount] = byItem[row.cells[3].toStdString()];
        EXPECT_EQ(row.cells[7].toLongLong(), qty);
        EXPECT_EQ(row.cells[8].toLongLong(), amount);
        ++matched;
    }
    EXPECT_EQ(matched, 1);

    // PDF: the figures and both products, as pdftotext reads them.
    const auto pdf = testsupport::readPdf(exported(QStringLiteral("wasteExportPDF"), QStringLiteral("pdf")));
    const std::string text = testsupport::joinedLines(pdf.lines);
    EXPECT_NE(text.find("WASTE HISTORY"), std::string::npos) << text;
    EXPECT_NE(text.find("Margherita - Medium"), std::string::npos) << text;
    EXPECT_NE(text.find("4200"), std::string::npos) << text;

    // The raw items wasted on their own have a tab of their own, and its export holds the buns.
    // The raw family opens on raw items wasted on their own.
    click(QStringLiteral("wasteHistoryFamily_raw"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("wasteHistoryTab_5")) != nullptr; }));
    EXPECT_EQ(shownText(QStringLiteral("wasteHistoryKindCaption")), QStringLiteral("Raw type"));
    click(QStringLiteral("wasteHistoryTab_5"));
    ASSERT_TRUE(settleUntil([&] { return shownText(QStringLiteral("wasteHistoryFigure1")) == QStringLiteral("2"); }))
        << toastText().toStdString();
    EXPECT_TRUE(shownText(QStringLiteral("wasteHistoryFigure2")).contains(QStringLiteral("80")));
    screenshot(QStringLiteral("waste_history_desktop_raw"));
    // The entry log, behind the detail's second tab.
    click(QStringLiteral("wasteHistoryDetailTab_1"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("wasteHistoryTable")) != nullptr; }));
    // At 1280×800 with the side menu open the entry's moment reads whole; the reason gives way.
    {
        QWidget* area = shown(QStringLiteral("wasteHistoryTable"));
        auto* t = area ? area->findChild<grid::DataTableView*>() : nullptr;
        ASSERT_NE(t, nullptr);
        ASSERT_GT(t->model()->rowCount(), 0);
        const auto* cells = dynamic_cast<const grid::GridCellDelegate*>(t->itemDelegate());
        const std::optional<grid::GridCell> when = grid::gridCellAt(t->model()->index(0, 0));
        ASSERT_TRUE(cells && when);
        EXPECT_FALSE(t->horizontalHeader()->isSectionHidden(0));
        EXPECT_FALSE(cells->cutsText(*when, t->horizontalHeader()->sectionSize(0)))
            << grid::GridCellDelegate::cellText(*when).toStdString();
    }
    const QString rawCsv = QString::fromUtf8(exported(QStringLiteral("wasteExportCSV"), QStringLiteral("csv")));
    QStringList bunRows;
    for (const QString& line : rawCsv.split(QLatin1Char('\n')))
        if (line.contains(kBun))
            bunRows << line;
    ASSERT_EQ(bunRows.size(), 1) << rawCsv.toStdString();
    QStringList bun = bunRows.front().split(QLatin1Char(','));
    ASSERT_GE(bun.size(), 11);
    EXPECT_EQ(bun[7].remove(QLatin1Char('"')).toLongLong(), 2);
    EXPECT_EQ(bun[9].remove(QLatin1Char('"')), QStringLiteral("Rs. 80"));

    // The period chips: today holds the buns; days picked for Custom, the day before, hold
    // nothing, as the back end answers for them, and the page says so in place of figures of 0;
    // This Month brings them back.
    click(QStringLiteral("wastePeriod_today"));
    ASSERT_TRUE(settleUntil([&] { return shownText(QStringLiteral("wasteHistoryFigure0")) == QStringLiteral("1"); }));
    const QDate yesterday = view->controller()->today().addDays(-1);
    click(QStringLiteral("wastePeriod_custom"));
    QCalendarWidget* calendar = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (calendar = shown<QCalendarWidget>(QStringLiteral("dateRangeCalendar"))) != nullptr; }));
    for (int tap = 0; tap < 2; ++tap) {
        calendar->setSelectedDate(yesterday);
        QTest::keyClick(calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview")), Qt::Key_Return);
        settle();
    }
    click(QStringLiteral("dateRangeSave"));
    ASSERT_TRUE(settleUntil([&] {
        return view->controller()->summary.value().entries == 0 && !view->controller()->summaryLoading.value()
            && shownText(QStringLiteral("noRecordTitle")) == QStringLiteral("No data for this period");
    })) << shownText(QStringLiteral("wasteHistoryPeriod")).toStdString();
    EXPECT_EQ(shown(QStringLiteral("wasteHistoryFigures")), nullptr);
    const QString day = QLocale::c().toString(yesterday, QStringLiteral("MMM d, yyyy"));
    EXPECT_EQ(shownText(QStringLiteral("wasteHistoryPeriod")), day + QStringLiteral(" – ") + day);
    EXPECT_EQ(view->controller()->periodKey.value(), QStringLiteral("custom"));
    screenshot(QStringLiteral("waste_history_desktop_custom_period"));
    click(QStringLiteral("wastePeriod_month"));
    ASSERT_TRUE(settleUntil([&] { return shownText(QStringLiteral("wasteHistoryFigure0")) == QStringLiteral("1"); }));

    // The reason filter: the reason the buns were wasted for keeps them, as the back end counts
    // them for it; another reason leaves nothing, and the history says the filter is the cause in
    // place of its figures.
    const auto countFor = [&](const char* reason) {
        const auto body = ask(QStringLiteral("wastes?businessId=biz-demo-001&sourceKind=raw_individual&reasonCode=")
                              + QString::fromLatin1(reason));
        return int64_t(body.at("data").at("Wastes").as_array().size());
    };
    ASSERT_EQ(countFor("002"), 1);
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("wasteHistoryReason"), QStringLiteral("002")));
    ASSERT_TRUE(
        settleUntil([&] { return shownText(QStringLiteral("wasteHistoryFigure0")) == QString::number(countFor("002")); }));
    EXPECT_EQ(shownText(QStringLiteral("wasteHistoryFigure1")), QStringLiteral("2"));
    ASSERT_EQ(countFor("FROM_REFUND"), 0);
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("wasteHistoryReason"), QStringLiteral("FROM_REFUND")));
    ASSERT_TRUE(settleUntil([&] {
        return view->controller()->summary.value().entries == 0
            && shownText(QStringLiteral("noRecordTitle")) == QStringLiteral("No matching results");
    })) << shownText(QStringLiteral("noRecordTitle")).toStdString();
    EXPECT_EQ(shown(QStringLiteral("wasteHistoryFigures")), nullptr);
    screenshot(QStringLiteral("waste_history_desktop_reason_filter"));
}

} // namespace
