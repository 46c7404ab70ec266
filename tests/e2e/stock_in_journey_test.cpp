// The owner receives a delivery through the stock-in screens of the whole program: Add Stock on
// the inventory page, the quantity typed into the grid, Preview and Save, the supplier chosen and
// the document fields the inventory profile offers typed in the review's form, Confirm & Save. The
// back end records the line with its quantity, its supplier and the invoice number.
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/inventory/inventory_config.h"
#include "app/core/session/business_context.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"
#include "app/custom_widgets/tables/trailing_symbol_delegate.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "data/remote/v1/v1_api_client.h"
#include "e2e/journey_seed.h"
#include "e2e/program_journey.h"
#include "e2e/stock_in_saved_steps.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "support/async.h"
#include "support/layout_check.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableWidget>
#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace stock_in_journey_test {

using namespace Qt::StringLiterals;

// The page's layout faults but one: the grid's eleven columns, at their design widths, are wider
// than its nine parts of the split beside the open side menu, so the grid itself scrolls sideways
// (with its scroll bar shown); anything else cut, piled up or out of reach is still a fault.
std::string faultsButTheGridsOwnScroll(QWidget* page)
{
    QStringList faults = testsupport::layoutFaults(page, page->window());
    faults.removeIf([](const QString& f) {
        return f.startsWith(u"sideways scroll: StockInWebView/stockInSplit/stockInGridPanel/stockInGrid/tableFrame/dataTableView "_s);
    });
    return faults.join(QLatin1Char('\n')).toStdString();
}

class StockInJourney : public journey::StockInSavedSteps<journey::ProgramJourney> {
protected:
    StockInJourney() = default;
    explicit StockInJourney(testsupport::LocalBackend::Options options) : StockInSavedSteps(std::move(options)) {}

    // The review's "Select supplier" tile opens the supplier picker over it; the demo supplier is
    // chosen there and shows as the review's supplier.
    void chooseTheDemoSupplier()
    {
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("selectSupplierTile")) != nullptr; }))
            << toastText().toStdString();
        click(shown(QStringLiteral("selectSupplierTile")));
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("selectVendor_ven-001")) != nullptr; }))
            << toastText().toStdString();
        click(shown(QStringLiteral("selectVendor_ven-001")));
        click(shown(QStringLiteral("selectVendorChoose")));
        ASSERT_TRUE(settleUntil([&] {
            return shown(QStringLiteral("SelectVendorMobView")) == nullptr && shown(QStringLiteral("selectedSupplierChip"));
        })) << toastText().toStdString();
    }

    // The grid's cell of the product named `product` under the column headed `header` (of the
    // columns the business's inventory profile shows), clicked open and typed over, then Enter.
    void typeIntoCell(grid::DataTableArea* area, const QString& product, const QString& header, const QString& text)
    {
        clickCell(area, product, header);
        QTableView* view = area->table();
        QLineEdit* editor = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            for (auto* e : view->viewport()->findChildren<QLineEdit*>(QStringLiteral("gridCellEditor")))
                if (e->isVisible())
                    editor = e;
            return editor != nullptr;
        })) << "no editor on "
            << header.toStdString();
        // What the cell held is replaced, as a user selects it all and types over it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
    }
    // The grid's cell of `product` under `header`, scrolled to and clicked.
    void clickCell(grid::DataTableArea* area, const QString& product, const QString& header)
    {
        QTableView* view = area->table();
        QAbstractItemModel* model = view->model();
        int column = -1;
        int nameColumn = -1;
        for (int c = 0; c < model->columnCount(); ++c) {
            const QString title = model->headerData(c, Qt::Horizontal).toString();
            if (title == header)
                column = c;
            if (title == QLatin1String("Name"))
                nameColumn = c;
        }
        QStringList headers;
        for (int c = 0; c < model->columnCount(); ++c)
            headers << model->headerData(c, Qt::Horizontal).toString();
        ASSERT_GE(column, 0) << header.toStdString() << " among " << headers.join(QStringLiteral(", ")).toStdString();
        ASSERT_GE(nameColumn, 0);
        int row = -1;
        for (int r = 0; r < model->rowCount() && row < 0; ++r)
            if (model->index(r, nameColumn).data().toString() == product)
                row = r;
        ASSERT_GE(row, 0) << product.toStdString();
        const QModelIndex cell = model->index(row, column);
        view->scrollTo(cell);
        settle();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
        settle();
    }
    // Add Stock from the inventory page, as the side menu's inventory entry opens it; the grid once
    // its rows are in.
    grid::DataTableArea* openAddStock()
    {
        fw::spawn(NavHandlingUtils::goToManageInventory(), QStringLiteral("journey.inventory"));
        if (!settleUntil([&] { return shown(QStringLiteral("addStockButton")) != nullptr; }))
            return nullptr;
        click(shown(QStringLiteral("addStockButton")));
        grid::DataTableArea* area = nullptr;
        settleUntil([&] {
            area = dynamic_cast<grid::DataTableArea*>(shown(QStringLiteral("stockInGrid")));
            return area && area->table()->model()->rowCount() > 0;
        });
        return area;
    }
    // Add Stock opened by the signed-in owner, beside the open side menu at 1280×800: the page,
    // with `area` its grid once its rows are in; none when it did not open so.
    QWidget* openAddStockBesideTheSideMenu(grid::DataTableArea*& area)
    {
        openDay();
        signInAsDemo(QStringLiteral("owner"));
        area = openAddStock();
        EXPECT_NE(area, nullptr) << route().toStdString() << " " << toastText().toStdString();
        QWidget* page = shown(QStringLiteral("StockInWebView"));
        if (!area || !page)
            return nullptr;
        EXPECT_EQ(page->window()->size(), QSize(1280, 800));
        EXPECT_NE(shown(QStringLiteral("sidebarRow_ID_BD_PARENT_LOGOUT")), nullptr);
        return page;
    }
    // The review open: the demo supplier chosen and the stock-in confirmed, then stored.
    void confirmWithTheDemoSupplier()
    {
        ASSERT_NO_FATAL_FAILURE(chooseTheDemoSupplier());
        click(shown(QStringLiteral("confirmStockInButton")));
        ASSERT_TRUE(settleUntil([&] {
            return backendSaw(QStringLiteral("REQ POST /api/v1/inventory-writes/stock-in 200"))
                && shown(QStringLiteral("StockInPreviewDialog")) == nullptr;
        })) << toastText().toStdString();
        ASSERT_NO_FATAL_FAILURE(continueAfterStockIn(Routes::ADD_NEW_INVENTORY_ADD_SUPPLIER_DESKTOP));
    }
    // Preview and Save pressed, and the review it opens confirmed with the demo supplier.
    void previewAndConfirmWithTheDemoSupplier()
    {
        click(shown(QStringLiteral("previewAndSaveButton")));
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("StockInPreviewDialog")) != nullptr; }))
            << toastText().toStdString();
        ASSERT_NO_FATAL_FAILURE(confirmWithTheDemoSupplier());
    }
    // The stock-in lines the back end holds for `productId`.
    boost::json::array historyOf(const char* productId)
    {
        const QString businessId = BusinessContext::getDefaultBusiness().id;
        boost::json::object query{{"businessId", businessId.toStdString()},
                                  {"productId", productId},
                                  {"startDate", "2000-01-01T00:00:00Z"},
                                  {"endDate", "2100-01-01T00:00:00Z"}};
        auto request = V1ApiClient::get(QStringLiteral("inventory-reads/history-in-range"), query);
        const auto reply = testsupport::await(std::move(request));
        if (!reply || !reply->isSuccess())
            return {};
        return reply->data()->at("data").at("InventoryHistory").as_array();
    }
};

// The demo seed with the demo restaurant on inventory profile `profile` ("standard": the stock-in
// grid has an optional expiry for raw materials; "enterprise": every column the grid has), and one
// raw material.
QString seedWithProfile(const QString& profile)
{
    static QTemporaryDir folder;
    QFile in(testsupport::LocalBackend::folder() + QStringLiteral("/fixtures/demo_restaurant.json"));
    if (!folder.isValid() || !in.open(QIODevice::ReadOnly))
        return {};
    boost::json::value seed = boost::json::parse(in.readAll().toStdString());
    for (auto& business : seed.at("businesses").as_array())
        if (business.at("id").as_string() == "biz-demo-001")
            business.as_object()["inventoryConfig"] = InventoryConfigPresets::forProfile(profile);
    // A raw material, the kind whose stock-ins carry an expiry: the demo's water bought as buns.
    auto& products = seed.at("products").as_array();
    for (const auto& product : products)
        if (product.at("id").as_string() == "prd-025") {
            boost::json::object buns = product.as_object();
            buns["id"] = "prd-rm-001";
            buns["productName"] = buns["displayName"] = "Burger Buns";
            buns["productType"] = "RM";
            buns["unitCode"] = "pcs";
            buns["sellOnline"] = false;
            products.push_back(std::move(buns));
            break;
        }
    const QString path = folder.path() + QStringLiteral("/seed_") + profile + QStringLiteral(".json");
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    out.write(QByteArray::fromStdString(boost::json::serialize(seed)));
    return path;
}

// The demo seed with the demo restaurant on the basic inventory profile (every stock-in asks for
// its unit cost) and two burgers' 100 units on hand bought in before: the classic at 350.00, the
// zinger at 400.00 a piece.
QString seedWithCostedStock()
{
    return journey::seededFixture([](boost::json::value& seed) {
        for (auto& business : seed.at("businesses").as_array())
            if (business.at("id").as_string() == "biz-demo-001")
                business.as_object()["inventoryConfig"] = InventoryConfigPresets::forProfile(u"basic"_s);
        boost::json::array& ledger = seed.as_object()["inventoryHistory"].emplace_array();
        const std::pair<const char*, int64_t> bought[] = {{"prd-001", 35000}, {"prd-002", 40000}};
        for (const auto& [product, unitMinor] : bought)
            ledger.push_back(boost::json::object{{"id", std::string("ih-open-") + product},
                                                 {"createdDate", "2026-01-05T09:00:00.000Z"},
                                                 {"businessId", "biz-demo-001"},
                                                 {"productId", product},
                                                 {"quantity", 100},
                                                 {"eventType", "stock_purchase"},
                                                 {"quantityBefore", 0},
                                                 {"quantityAfter", 100},
                                                 {"previousAverageUnitCostMinor", 0},
                                                 {"newAverageUnitCostMinor", unitMinor},
                                                 {"purchaseUnitCostMinor", unitMinor},
                                                 {"lineTotalCostMinor", 100 * unitMinor},
                                                 {"vendorInfo", boost::json::object{}}});
    });
}

class StockInCostJourney : public StockInJourney {
protected:
    StockInCostJourney() : StockInJourney(testsupport::LocalBackend::Options{.fixture = seedWithCostedStock()}) {}

    // The text of the inventory list's cell under `header` in the row of `product`.
    QString stockListCell(const QString& product, const QString& header)
    {
        auto* table = find<QWidget>(QStringLiteral("inventoryTable"));
        QTableView* view = table ? table->findChild<QTableView*>() : nullptr;
        if (!view)
            return QStringLiteral("<no inventory table>");
        QAbstractItemModel* model = view->model();
        int column = -1;
        int nameColumn = -1;
        for (int c = 0; c < model->columnCount(); ++c) {
            const QString title = model->headerData(c, Qt::Horizontal).toString();
            if (title == header)
                column = c;
            if (title == u"Product"_s)
                nameColumn = c;
        }
        for (int r = 0; r < model->rowCount() && column >= 0 && nameColumn >= 0; ++r)
            if (model->index(r, nameColumn).data().toString() == product)
                return model->index(r, column).data().toString();
        return QStringLiteral("<no row>");
    }
};

class StockInExpiryJourney : public StockInJourney {
protected:
    StockInExpiryJourney() : StockInJourney(testsupport::LocalBackend::Options{.fixture = seedWithProfile(u"standard"_s)}) {}
};

class StockInEveryColumnJourney : public StockInJourney {
protected:
    StockInEveryColumnJourney() : StockInJourney(testsupport::LocalBackend::Options{.fixture = seedWithProfile(u"enterprise"_s)})
    {}
};

TEST_F(StockInJourney, TheOwnerReceivesADeliveryThroughTheGridAndTheReviewForm)
{
    openDay();
    signInAsDemo(QStringLiteral("owner"));

    // The inventory page, as the side menu's inventory entry opens it, then its Add Stock.
    fw::spawn(NavHandlingUtils::goToManageInventory(), QStringLiteral("journey.inventory"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("addStockButton")) != nullptr; })) << route().toStdString();
    click(shown(QStringLiteral("addStockButton")));
    grid::DataTableArea* area = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        area = dynamic_cast<grid::DataTableArea*>(shown(QStringLiteral("stockInGrid")));
        return area && area->table()->model()->rowCount() > 0;
    })) << toastText().toStdString();

    typeIntoCell(area, QStringLiteral("Classic Beef Burger"), QStringLiteral("Add Qty"), QStringLiteral("5"));
    click(shown(QStringLiteral("previewAndSaveButton")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("StockInPreviewDialog")) != nullptr; }))
        << toastText().toStdString();

    // The review's form: the supplier chosen in the supplier picker.
    ASSERT_NO_FATAL_FAILURE(chooseTheDemoSupplier());
    // The demo's basic inventory profile offers neither document field.
    EXPECT_EQ(shown(QStringLiteral("invoiceFieldInput")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("notesFieldInput")), nullptr);
    screenshot(QStringLiteral("journey_stock_in_review"));
    click(shown(QStringLiteral("confirmStockInButton")));
    ASSERT_TRUE(settleUntil([&] {
        return backendSaw(QStringLiteral("REQ POST /api/v1/inventory-writes/stock-in 200"))
            && shown(QStringLiteral("StockInPreviewDialog")) == nullptr;
    })) << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(continueAfterStockIn(Routes::ADD_NEW_INVENTORY_ADD_SUPPLIER_DESKTOP));

    // What the back end recorded for the burger, read back from it.
    const QString businessId = BusinessContext::getDefaultBusiness().id;
    boost::json::object query{{"businessId", businessId.toStdString()},
                              {"productId", "prd-001"},
                              {"startDate", "2000-01-01T00:00:00Z"},
                              {"endDate", "2100-01-01T00:00:00Z"}};
    auto request = V1ApiClient::get(QStringLiteral("inventory-reads/history-in-range"), query);
    const auto reply = testsupport::await(std::move(request));
    ASSERT_TRUE(reply && reply->isSuccess());
    const auto& rows = reply->data()->at("data").at("InventoryHistory").as_array();
    ASSERT_EQ(rows.size(), 1u);
    const auto& line = rows[0].as_object();
    EXPECT_EQ(line.at("quantity").to_number<int64_t>(), 5);
    // The demo's inventory profile asks for no costs: none is made up.
    EXPECT_EQ(line.at("lineTotalCostMinor").to_number<int64_t>(), 0);
    EXPECT_EQ(line.at("vendorInfo").at("id"), "ven-001");
}

// The expiry cell opens the calendar; a day typed there as 31/12/2025 is refused with the form it
// needs and stores nothing; a picked day is what the back end records for the line.
TEST_F(StockInExpiryJourney, TheExpiryIsPickedAndTheBackEndKeepsThatDay)
{
    openDay();
    signInAsDemo(QStringLiteral("owner"));
    grid::DataTableArea* area = openAddStock();
    ASSERT_NE(area, nullptr) << route().toStdString() << " " << toastText().toStdString();

    typeIntoCell(area, QStringLiteral("Burger Buns"), QStringLiteral("Add Qty"), QStringLiteral("40"));
    typeIntoCell(area, QStringLiteral("Burger Buns"), QStringLiteral("Unit Cost"), QStringLiteral("12"));
    clickCell(area, QStringLiteral("Burger Buns"), QStringLiteral("Expiry"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("datePicker")) != nullptr; }));
    EXPECT_EQ(find<QLabel>(QStringLiteral("datePickerTitle"))->text(), QStringLiteral("Select expiry date"));
    click(QStringLiteral("datePickerMode"));
    typeInto(QStringLiteral("datePickerEntry"), QStringLiteral("31/12/2025"));
    click(QStringLiteral("datePickerOk"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("datePickerEntryError"))->text(), QStringLiteral("Invalid format."));
    EXPECT_NE(shown(QStringLiteral("datePicker")), nullptr);
    screenshot(QStringLiteral("journey_stock_in_expiry_refused"));

    const QDate day = BusinessDateTime::dateOf(fw::Clock::instance().now()).addYears(1);
    typeInto(QStringLiteral("datePickerEntry"), day.toString(QStringLiteral("dd-MM-yyyy")));
    click(QStringLiteral("datePickerOk"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("datePicker")) == nullptr; }));

    ASSERT_NO_FATAL_FAILURE(previewAndConfirmWithTheDemoSupplier());

    const auto rows = historyOf("prd-rm-001");
    ASSERT_EQ(rows.size(), 1u);
    const auto& line = rows[0].as_object();
    EXPECT_EQ(line.at("quantity").to_number<int64_t>(), 40);
    ASSERT_TRUE(line.at("expiryDate").is_string());
    EXPECT_EQ(QString::fromUtf8(line.at("expiryDate").as_string().c_str()).left(10), day.toString(Qt::ISODate));
}

// The texts of the grid's column headed `header`, top to bottom.
QStringList columnTexts(grid::DataTableArea* area, const QString& header)
{
    QAbstractItemModel* model = area->table()->model();
    QStringList texts;
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal).toString() == header)
            for (int r = 0; r < model->rowCount(); ++r) {
                const auto cell = grid::gridCellAt(model->index(r, c));
                texts << (cell ? grid::GridCellDelegate::cellText(*cell) : model->index(r, c).data().toString());
            }
    return texts;
}

// The desktop grid's product-type tabs: Variation keeps the sizes, each named with its product,
// and a category bar of only the menu's sections that have sizes; a section narrows them again;
// Raw material keeps the raw material, with no category bar. What is typed under one tab stands
// under another, and the back end records both lines. Beside the open side menu at 1280×800
// every state of the page reads whole.
TEST_F(StockInExpiryJourney, TheTypeTabsNarrowTheGridAndWhatWasTypedUnderEachIsSaved)
{
    grid::DataTableArea* area = nullptr;
    QWidget* page = openAddStockBesideTheSideMenu(area);
    ASSERT_NE(page, nullptr);
    auto pageFaults = [&] { return faultsButTheGridsOwnScroll(page); };
    auto typeTab = [&](int index) { return shown<QPushButton>(QStringLiteral("stockInTypeTab_%1").arg(index)); };
    auto categoryTabs = [&] {
        QStringList names;
        if (QWidget* bar = shown(QStringLiteral("stockInCategoryTabs")))
            for (auto* b : bar->findChildren<QPushButton*>())
                if (b->objectName().startsWith(u"stockInCategoryTab_"_s) && b->isVisible())
                    names << b->text();
        return names;
    };
    QStringList labels;
    for (int i = 0; i < 4; ++i)
        labels << (typeTab(i) ? typeTab(i)->text() : QStringLiteral("<none>"));
    EXPECT_EQ(labels, (QStringList{u"All"_s, u"General"_s, u"Variation"_s, u"Raw material"_s}));
    ASSERT_TRUE(typeTab(0) && typeTab(0)->isChecked());
    EXPECT_TRUE(categoryTabs().contains(u"Burgers"_s)) << categoryTabs().join(u", "_s).toStdString();
    const QStringList everything = columnTexts(area, u"Name"_s);
    EXPECT_TRUE(everything.contains(u"Classic Beef Burger"_s));
    EXPECT_TRUE(everything.contains(u"Burger Buns"_s));

    click(typeTab(2));
    settle();
    const QStringList sizes = columnTexts(area, u"Name"_s);
    ASSERT_FALSE(sizes.isEmpty());
    for (const QString& name : sizes)
        EXPECT_TRUE(name.contains(u" - "_s)) << name.toStdString();
    EXPECT_FALSE(sizes.contains(u"Classic Beef Burger"_s));
    EXPECT_FALSE(sizes.contains(u"Burger Buns"_s));
    // The burgers come in one size, the pizzas in three.
    const QStringList sections = categoryTabs();
    EXPECT_FALSE(sections.contains(u"Burgers"_s)) << sections.join(u", "_s).toStdString();
    EXPECT_TRUE(sections.contains(u"Pizza"_s)) << sections.join(u", "_s).toStdString();
    EXPECT_EQ(sections.value(0), u"All"_s);
    EXPECT_EQ(pageFaults(), "");
    screenshot(QStringLiteral("journey_stock_in_variation_tab_1280x800"));

    click(shown(QStringLiteral("stockInCategoryTab_sub-demo-001-pizza")));
    settle();
    const QStringList pizzas = columnTexts(area, u"Name"_s);
    QString large;
    for (const QString& name : pizzas) {
        EXPECT_TRUE(sizes.contains(name)) << name.toStdString();
        if (name.startsWith(u"Margherita - "_s) && name.contains(u"Large"_s))
            large = name;
    }
    EXPECT_LT(pizzas.size(), sizes.size());
    ASSERT_FALSE(large.isEmpty()) << pizzas.join(u", "_s).toStdString();
    typeIntoCell(area, large, QStringLiteral("Add Qty"), QStringLiteral("6"));
    typeIntoCell(area, large, QStringLiteral("Unit Cost"), QStringLiteral("500"));

    click(typeTab(3));
    settle();
    EXPECT_EQ(columnTexts(area, u"Name"_s), QStringList{u"Burger Buns"_s});
    // The demo's configuration names no units: the code stands as stored.
    EXPECT_EQ(columnTexts(area, u"Unit"_s), QStringList{u"pcs"_s});
    EXPECT_EQ(shown(QStringLiteral("stockInCategoryTabs")), nullptr);
    typeIntoCell(area, QStringLiteral("Burger Buns"), QStringLiteral("Add Qty"), QStringLiteral("40"));
    typeIntoCell(area, QStringLiteral("Burger Buns"), QStringLiteral("Unit Cost"), QStringLiteral("12"));
    EXPECT_EQ(pageFaults(), "");
    screenshot(QStringLiteral("journey_stock_in_raw_material_tab_1280x800"));

    // Back on All, both lines hold what was typed.
    click(typeTab(0));
    settle();
    const QStringList names = columnTexts(area, u"Name"_s);
    const QStringList quantities = columnTexts(area, u"Add Qty"_s);
    ASSERT_EQ(names.size(), quantities.size());
    EXPECT_EQ(quantities.value(int(names.indexOf(large))), u"6"_s);
    EXPECT_EQ(quantities.value(int(names.indexOf(u"Burger Buns"_s))), u"40"_s);

    ASSERT_NO_FATAL_FAILURE(previewAndConfirmWithTheDemoSupplier());
    const auto buns = historyOf("prd-rm-001");
    ASSERT_EQ(buns.size(), 1u);
    EXPECT_EQ(buns[0].at("quantity").to_number<int64_t>(), 40);
    EXPECT_EQ(buns[0].at("purchaseUnitCostMinor").to_number<int64_t>(), 1200);
    const auto margherita = historyOf("prd-008_prd-008-L");
    ASSERT_EQ(margherita.size(), 1u);
    EXPECT_EQ(margherita[0].at("quantity").to_number<int64_t>(), 6);
    EXPECT_EQ(margherita[0].at("lineTotalCostMinor").to_number<int64_t>(), 6 * 50000);
}

// With every column of the grid on, at 1280×800 beside the open side menu, the grid takes its nine
// parts of the split beside the list's four: its eleven columns keep their widths and every header
// whole, the grid scrolls sideways to them, each column is brought whole into view by that scroll,
// and nothing else on the page is cut or piled up; the row is then filled from its first input to
// its expiry, and the back end keeps what was typed and picked.
TEST_F(StockInEveryColumnJourney, TheGridWithEveryColumnReadsWholeBesideTheSideMenu)
{
    openDay();
    signInAsDemo(QStringLiteral("owner"));
    grid::DataTableArea* area = openAddStock();
    ASSERT_NE(area, nullptr) << route().toStdString() << " " << toastText().toStdString();
    settle();
    QWidget* page = shown(QStringLiteral("StockInWebView"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->window()->size(), QSize(1280, 800));
    EXPECT_NE(shown(QStringLiteral("sidebarRow_ID_BD_PARENT_LOGOUT")), nullptr);

    QTableView* view = area->table();
    QAbstractItemModel* model = view->model();
    QStringList headers;
    for (int c = 0; c < model->columnCount(); ++c)
        headers << model->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers,
              (QStringList{u"Image"_s, u"Name"_s, u"Product Code"_s, u"Available Qty"_s, u"Unit"_s, u"Add Qty"_s, u"Unit Cost"_s,
                           u"Total Cost"_s, u"Selling Price"_s, u"Batch"_s, u"Expiry"_s}));
    EXPECT_NE(shown(QStringLiteral("stockInDetailsPanel")), nullptr) << "the list stands beside the grid";
    EXPECT_GT(view->horizontalScrollBar()->maximum(), 0);
    EXPECT_TRUE(view->horizontalScrollBar()->isVisible());
    QHeaderView* header = view->horizontalHeader();
    for (int c = 0; c < model->columnCount(); ++c) {
        EXPECT_GT(header->sectionSize(c), 0) << headers[c].toStdString();
        view->scrollTo(model->index(0, c));
        settle();
        EXPECT_GE(header->sectionViewportPosition(c), 0) << headers[c].toStdString();
        EXPECT_LE(header->sectionViewportPosition(c) + header->sectionSize(c), view->viewport()->width())
            << headers[c].toStdString();
    }
    view->horizontalScrollBar()->setValue(0);
    settle();
    EXPECT_EQ(faultsButTheGridsOwnScroll(page), "");
    // The expiry cells end with their calendar, within the column as it is fitted.
    const int expiry = int(headers.indexOf(u"Expiry"_s));
    auto* calendars = dynamic_cast<grid::TrailingSymbolDelegate*>(view->itemDelegateForColumn(expiry));
    ASSERT_NE(calendars, nullptr);
    for (int r = 0; r < model->rowCount() && r < 3; ++r) {
        const QModelIndex cell = model->index(r, expiry);
        const QRect cellRect = view->visualRect(cell);
        const QRect symbol = calendars->symbolRect(cellRect, cell);
        EXPECT_FALSE(symbol.isEmpty()) << r;
        EXPECT_TRUE(cellRect.contains(symbol)) << r;
    }
    screenshot(QStringLiteral("journey_stock_in_every_column_1280x800"));

    typeIntoCell(area, QStringLiteral("Burger Buns"), QStringLiteral("Add Qty"), QStringLiteral("40"));
    typeIntoCell(area, QStringLiteral("Burger Buns"), QStringLiteral("Unit Cost"), QStringLiteral("12"));
    typeIntoCell(area, QStringLiteral("Burger Buns"), QStringLiteral("Batch"), QStringLiteral("B-9"));
    clickCell(area, QStringLiteral("Burger Buns"), QStringLiteral("Expiry"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("datePicker")) != nullptr; }));
    const QDate day = BusinessDateTime::dateOf(fw::Clock::instance().now()).addMonths(6);
    auto* calendar = find<QCalendarWidget>(QStringLiteral("datePickerCalendar"));
    ASSERT_NE(calendar, nullptr);
    calendar->setSelectedDate(day);
    click(QStringLiteral("datePickerOk"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("datePicker")) == nullptr; }));

    click(shown(QStringLiteral("previewAndSaveButton")));
    ASSERT_NO_FATAL_FAILURE(chooseTheDemoSupplier());
    typeInto(QStringLiteral("invoiceFieldInput"), QStringLiteral("FF-3001"));
    screenshot(QStringLiteral("journey_stock_in_every_column_review"));
    click(shown(QStringLiteral("confirmStockInButton")));
    ASSERT_TRUE(settleUntil([&] {
        return backendSaw(QStringLiteral("REQ POST /api/v1/inventory-writes/stock-in 200"))
            && shown(QStringLiteral("StockInPreviewDialog")) == nullptr;
    })) << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(continueAfterStockIn(Routes::ADD_NEW_INVENTORY_ADD_SUPPLIER_DESKTOP));
    const auto rows = historyOf("prd-rm-001");
    ASSERT_EQ(rows.size(), 1u);
    const auto& line = rows[0].as_object();
    EXPECT_EQ(line.at("quantity").to_number<int64_t>(), 40);
    EXPECT_EQ(line.at("invoiceNumber"), "FF-3001");
    // The supplier chosen in the picker is the one the back end recorded the purchase from.
    EXPECT_EQ(line.at("vendorInfo").at("id"), "ven-001");
    EXPECT_EQ(line.at("lineTotalCostMinor").to_number<int64_t>(), 40 * 1200);
    EXPECT_EQ(line.at("batchNumber"), "B-9");
    ASSERT_TRUE(line.at("expiryDate").is_string());
    EXPECT_EQ(QString::fromUtf8(line.at("expiryDate").as_string().c_str()).left(10), day.toString(Qt::ISODate));
}

// The owner receives two burgers at a cost through the grid beside the open side menu: a unit cost
// typed fills the line's total, a total typed as "1,000" is refused by name and left as typed,
// then typed plainly it gives the unit cost. The back end records each line's purchase cost and
// the weighted average worked by hand, and the inventory list then shows that average.
//   classic: 100 on hand at 350.00, 20 at 380.00: (100 × 35,000 + 760,000) / 120 = 35,500
//   zinger:  100 on hand at 400.00, 4 for 1,000.00: (100 × 40,000 + 100,000) / 104 = 39,423.07…
TEST_F(StockInCostJourney, AUnitCostTypedInTheGridIsWhatTheLedgerAveragesAndTheListShows)
{
    grid::DataTableArea* area = nullptr;
    QWidget* page = openAddStockBesideTheSideMenu(area);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(faultsButTheGridsOwnScroll(page), "");

    typeIntoCell(area, QStringLiteral("Classic Beef Burger"), QStringLiteral("Add Qty"), QStringLiteral("20"));
    typeIntoCell(area, QStringLiteral("Classic Beef Burger"), QStringLiteral("Unit Cost"), QStringLiteral("380"));
    typeIntoCell(area, QStringLiteral("Zinger Burger"), QStringLiteral("Add Qty"), QStringLiteral("4"));
    typeIntoCell(area, QStringLiteral("Zinger Burger"), QStringLiteral("Total Cost"), QStringLiteral("1,000"));
    auto cellOf = [&](const QString& product, const QString& header) {
        QAbstractItemModel* model = area->table()->model();
        int column = -1, name = -1;
        for (int c = 0; c < model->columnCount(); ++c) {
            const QString title = model->headerData(c, Qt::Horizontal).toString();
            column = title == header ? c : column;
            name = title == QLatin1String("Name") ? c : name;
        }
        for (int r = 0; r < model->rowCount() && column >= 0 && name >= 0; ++r)
            if (model->index(r, name).data().toString() == product) {
                const auto cell = grid::gridCellAt(model->index(r, column));
                return cell ? grid::GridCellDelegate::cellText(*cell) : QString();
            }
        return QStringLiteral("<no cell>");
    };
    EXPECT_EQ(cellOf(QStringLiteral("Classic Beef Burger"), QStringLiteral("Total Cost")), QStringLiteral("7600"));
    EXPECT_EQ(cellOf(QStringLiteral("Zinger Burger"), QStringLiteral("Total Cost")), QStringLiteral("1,000"));
    screenshot(QStringLiteral("journey_stock_in_unit_cost_1280x800"));

    // Not an amount: refused by the product's name, nothing sent, the cell as typed.
    click(shown(QStringLiteral("previewAndSaveButton")));
    EXPECT_EQ(toastText(), QStringLiteral("Please enter a valid cost for \"Zinger Burger\"."));
    EXPECT_EQ(shown(QStringLiteral("StockInPreviewDialog")), nullptr);
    EXPECT_EQ(cellOf(QStringLiteral("Zinger Burger"), QStringLiteral("Total Cost")), QStringLiteral("1,000"));
    typeIntoCell(area, QStringLiteral("Zinger Burger"), QStringLiteral("Total Cost"), QStringLiteral("1000"));
    EXPECT_EQ(cellOf(QStringLiteral("Zinger Burger"), QStringLiteral("Unit Cost")), QStringLiteral("250"));

    click(shown(QStringLiteral("previewAndSaveButton")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("StockInPreviewDialog")) != nullptr; }))
        << toastText().toStdString();
    // The review lists each line's unit cost and total as they will be sent.
    auto* review = find<QTableWidget>(QStringLiteral("stockInPreviewTable"));
    ASSERT_NE(review, nullptr);
    QStringList reviewed;
    for (int r = 0; r < review->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < review->columnCount(); ++c)
            cells << (review->item(r, c) ? review->item(r, c)->text() : QString());
        reviewed << cells.join(u" | "_s);
    }
    EXPECT_EQ(reviewed, (QStringList{u"Classic Beef Burger | 20 | 380 | 7600"_s, u"Zinger Burger | 4 | 250 | 1000"_s}));
    for (QWidget* up = review->parentWidget(); up; up = up->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
            scroll->ensureWidgetVisible(review);
            break;
        }
    settle();
    screenshot(QStringLiteral("journey_stock_in_cost_review_1280x800"));
    ASSERT_NO_FATAL_FAILURE(confirmWithTheDemoSupplier());

    // What the ledger holds for each line.
    const struct {
        const char* product;
        int64_t quantity, before, previous, unit, total, average;
    } lines[] = {
        {"prd-001", 20, 100, 35000, 38000, 760000, 35500},
        {"prd-002", 4, 100, 40000, 25000, 100000, 39423},
    };
    for (const auto& want : lines) {
        SCOPED_TRACE(want.product);
        const auto rows = historyOf(want.product);
        ASSERT_EQ(rows.size(), 2u);
        const auto& line = rows[0].as_object(); // newest first
        EXPECT_EQ(line.at("quantity").to_number<int64_t>(), want.quantity);
        EXPECT_EQ(line.at("quantityBefore").to_number<int64_t>(), want.before);
        EXPECT_EQ(line.at("previousAverageUnitCostMinor").to_number<int64_t>(), want.previous);
        EXPECT_EQ(line.at("purchaseUnitCostMinor").to_number<int64_t>(), want.unit);
        EXPECT_EQ(line.at("lineTotalCostMinor").to_number<int64_t>(), want.total);
        EXPECT_EQ(line.at("newAverageUnitCostMinor").to_number<int64_t>(), want.average);
    }

    // Back on the inventory list, the stock as the back end now gives it.
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("inventoryTable")) != nullptr; })) << route().toStdString();
    typeInto(QStringLiteral("inventorySearchInput"), QStringLiteral("burger"));
    ASSERT_TRUE(settleUntil([&] {
        return stockListCell(u"Zinger Burger"_s, u"Stock"_s).startsWith(u"104"_s)
            && stockListCell(u"Margherita (Small)"_s, u"Stock"_s) == u"<no row>"_s;
    })) << stockListCell(u"Zinger Burger"_s, u"Stock"_s).toStdString();
    EXPECT_TRUE(stockListCell(u"Classic Beef Burger"_s, u"Stock"_s).startsWith(u"120"_s));
    screenshot(QStringLiteral("journey_inventory_stock_after_stock_in_1280x800"));
}

} // namespace stock_in_journey_test
