// The owner receives a delivery through the stock-in screens of the whole program: Add Stock on
// the inventory page, the quantity typed into the grid, Preview and Save, the supplier chosen and
// the invoice number and notes typed in the review's form, Confirm & Save. The back end records
// the line with its quantity, its supplier, the invoice number and the notes.
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/session/business_context.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "data/remote/v1/v1_api_client.h"
#include "e2e/program_journey.h"
#include "framework/async.h"
#include "support/async.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace stock_in_journey_test {

class StockInJourney : public journey::ProgramJourney {
protected:
    // The grid's cell of the product named `product` under the column headed `header` (of the
    // columns the business's inventory profile shows), clicked open and typed into, then Enter.
    void typeIntoCell(grid::DataTableArea* area, const QString& product, const QString& header, const QString& text)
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
        QLineEdit* editor = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            for (auto* e : view->viewport()->findChildren<QLineEdit*>(QStringLiteral("gridCellEditor")))
                if (e->isVisible())
                    editor = e;
            return editor != nullptr;
        })) << "no editor on "
            << header.toStdString();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
    }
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

    // The review's form: the supplier picked from its list, the documents typed in.
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("supplierPicker")) != nullptr; }));
    choose(QStringLiteral("supplierPicker"), QStringLiteral("ven-001"));
    typeInto(QStringLiteral("invoiceFieldInput"), QStringLiteral("FF-2001"));
    typeInto(QStringLiteral("notesFieldInput"), QStringLiteral("Morning delivery"));
    screenshot(QStringLiteral("journey_stock_in_review"));
    click(shown(QStringLiteral("confirmStockInButton")));
    ASSERT_TRUE(settleUntil([&] {
        return backendSaw(QStringLiteral("REQ POST /api/v1/inventory-writes/stock-in 200"))
            && shown(QStringLiteral("StockInPreviewDialog")) == nullptr;
    })) << toastText().toStdString();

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
    EXPECT_EQ(line.at("invoiceNumber"), "FF-2001");
    EXPECT_EQ(line.at("notes"), "Morning delivery");
}

} // namespace stock_in_journey_test
