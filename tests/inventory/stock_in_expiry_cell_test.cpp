// The desktop stock-in grid's expiry cells as drawn: a calendar symbol at the end of the box, clear
// of the day or hint it shows, and a tap on that symbol opening the calendar.
#include "app/core/inventory/inventory_config.h"
#include "app/base/json/json_map.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/custom_widgets/tables/grid_cell.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"
#include "app/custom_widgets/tables/trailing_symbol_delegate.h"
#include "app/modules/base/widgets/pop_dialog_controller_dialogs.h"
#include "app/modules/inventory/shared/controllers/stock_in_controller.h"
#include "app/modules/inventory/web/views/stock_in_web_view.h"
#include "app/modules/inventory/web/views/supplier_demand_picker_dialog.h"
#include "inventory/inventory_fixture.h"
#include "support/async.h"
#include "support/screen_fixture.h"

#include <QtGui/QImage>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>
#include <QtTest/QTest>

namespace expiry_cell_test {

using testsupport::ScriptedReply;

class StockInExpiryCell : public invtest::InventoryFixture, public testsupport::ScreenFixture {
protected:
    void SetUp() override
    {
        InventoryFixture::SetUp();
        RemoteFixture::backend.on("GET", "/api/v1/inventory-reads/products-with-inventory-info",
                                  ScriptedReply::json(200, invtest::envelope(R"J({"Products":[
                  {"id":"flour","productName":"Flour (Atta)","productType":"RM","sellingPrice":-1,"unitCode":"kg","businessId":"b1"},
                  {"id":"bun","productName":"Brioche Bun","productType":"G","sellingPrice":80,"unitCode":"PCS","businessId":"b1"}],
                  "InventoryInfo":{}})J")));
        RemoteFixture::backend.on(
            "GET", "/api/v1/vendors",
            ScriptedReply::json(200, R"J({"success":true,"data":[],"meta":{"pagination":{"page":1,"hasNext":false}}})J"));
        business.inventoryConfig = jsonio::JsonMap(InventoryConfig::fromProfile(QStringLiteral("enterprise")).toMap());
        stockIn =
            std::make_shared<StockInController>(business, nullptr, popDialogControllerDialogs(), supplierDemandPickerDialog());
        showPage([&] { return new StockInWebView(stockIn); });
        testsupport::await(stockIn->load());
        settle();
        auto* area = dynamic_cast<grid::DataTableArea*>(find<QWidget>(QStringLiteral("stockInGrid")));
        ASSERT_TRUE(area);
        view = area->table();
        for (int c = 0; c < view->model()->columnCount(); ++c)
            if (view->model()->headerData(c, Qt::Horizontal).toString() == QLatin1String("Expiry"))
                expiry = c;
        ASSERT_GE(expiry, 0);
        symbols = dynamic_cast<grid::TrailingSymbolDelegate*>(view->itemDelegateForColumn(expiry));
        cells = dynamic_cast<grid::GridCellDelegate*>(view->itemDelegate());
    }
    void TearDown() override
    {
        stockIn->close();
        InventoryFixture::TearDown();
    }
    // How many pixels of `rect` on the grid as drawn are close to `colour`.
    int inked(const QRect& rect, const QColor& colour)
    {
        const QImage image = view->viewport()->grab().toImage();
        int count = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const QColor at = image.pixelColor(x, y);
                if (std::abs(at.red() - colour.red()) + std::abs(at.green() - colour.green())
                        + std::abs(at.blue() - colour.blue())
                    < 60)
                    ++count;
            }
        return count;
    }
    std::shared_ptr<StockInController> stockIn;
    QTableView* view = nullptr;
    int expiry = -1;
    grid::TrailingSymbolDelegate* symbols = nullptr;
    grid::GridCellDelegate* cells = nullptr;
};

// Empty and picked cells alike end with the symbol; the column leaves their text room before it.
TEST_F(StockInExpiryCell, EveryExpiryCellEndsWithACalendarClearOfItsText)
{
    ASSERT_TRUE(symbols) << "the expiry column draws no symbol";
    ASSERT_TRUE(cells);
    stockIn->setExpiry(QStringLiteral("bun"), QStringLiteral("2031-12-31"));
    settle();
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        SCOPED_TRACE(row);
        const QModelIndex index = view->model()->index(row, expiry);
        // The grid scrolls sideways to its last column, as a person scrolls to it.
        view->scrollTo(index);
        settle();
        const auto cell = index.data(grid::kGridCellRole).value<grid::GridCell>();
        const QRect rect = view->visualRect(index);
        const QRect symbol = symbols->symbolRect(rect, index);
        ASSERT_FALSE(symbol.isEmpty());
        EXPECT_TRUE(cells->inputBoxRect(rect).contains(symbol));
        EXPECT_GT(inked(symbol, symbols->symbolColor()), symbol.width()) << "no calendar drawn in the box";
        // The box stands 4 in from the cell and its text 8 in from the box, their natural width
        // counting both insets at both ends: the text ends three box insets before the natural end.
        const int inset = cells->inputBoxRect(rect).left() - rect.left();
        EXPECT_LE(rect.left() + cells->naturalWidth(cell) - 3 * inset, symbol.left())
            << grid::GridCellDelegate::cellText(cell).toStdString();
    }
    screenshot(QStringLiteral("stock_in_expiry_calendar_cells"));
}

TEST_F(StockInExpiryCell, ATapOnTheCalendarSymbolOpensThePicker)
{
    ASSERT_TRUE(symbols);
    const QModelIndex index = view->model()->index(0, expiry);
    view->scrollTo(index);
    settle();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, symbols->symbolRect(view->visualRect(index), index).center());
    settle();
    const auto* editor = window()->findChild<QWidget*>(QStringLiteral("gridCellEditor"));
    EXPECT_FALSE(editor && editor->isVisible());
    ASSERT_TRUE(find<QCalendarWidget>(QStringLiteral("datePickerCalendar")));
    EXPECT_EQ(find<QLabel>(QStringLiteral("datePickerTitle"))->text(), QStringLiteral("Select expiry date"));
    click(QStringLiteral("datePickerCancel"));
    settle();
    EXPECT_EQ(stockIn->visibleRows.value()[0].expiry, QString());
}

} // namespace expiry_cell_test
