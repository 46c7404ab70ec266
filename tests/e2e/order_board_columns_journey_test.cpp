// The desktop board's table in a 1280x800 window beside the side menu, the status list and the
// order's detail pane: all seven columns stand at their widths, none hidden, and the table scrolls
// sideways to the last one; the number, time, amount and status are read whole (the time on its
// two lines, the longest status on a pill of two).
#include "app/core/constants/routes.h"
#include "app/core/printing/order_receipt_printer.h"
#include "app/core/printing/receipt_delivery.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"
#include "app/theme/custom_font_style.h"
#include "app/modules/online_order/web/controllers/order_workflow_web_controller.h"
#include "app/modules/online_order/web/views/order_workflow_web_view.h"
#include "e2e/board_rows.h"
#include "e2e/program_journey.h"
#include "e2e/roll_printer.h"
#include "export/pdf_text.h"
#include "framework/registry.h"

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>

namespace board_columns_journey {

using BoardColumnsJourney = journey::ProgramJourney;

TEST_F(BoardColumnsJourney, AllSevenColumnsStandAtTheirWidthsAndScrollSidewaysBesideTheSideMenu)
{
    e2e::SecondTill till(m_backend.apiRoot());
    ASSERT_TRUE(till.signIn(QStringLiteral("owner")));
    ASSERT_TRUE(till.openDay());
    e2e::TillSale takeAway;
    takeAway.deliveryType = "TAKE_AWAY";
    ASSERT_GT(till.sell(takeAway), 0);
    e2e::TillSale dineIn;
    dineIn.deliveryType = "IN_STORE";
    dineIn.workflowState = "PREPARING";
    ASSERT_GT(till.sell(dineIn), 0);
    // The longest of the board's states on a pill of its own.
    e2e::TillSale forTheKitchen;
    forTheKitchen.workflowState = "ASSIGNED_TO_PREPARING";
    forTheKitchen.preparingPersonId = "usr-kitchen-004";
    ASSERT_GT(till.sell(forTheKitchen), 0);

    m_window->resize(1280, 800);
    signIn(QStringLiteral("owner"), testsupport::LocalBackend::demoPin(QStringLiteral("owner")), true);
    openFromSideMenu(QStringLiteral("ID_BD_PARENT_ORDERS_AND_FULFILMENT"), QStringLiteral("ID_BD_ORDERS"),
                     [&] { return route() == Routes::ORDER_WORKFLOW_WEB; });
    auto board = navigator().registry().find<OrderWorkflowWebController>();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(settleUntil([&] { return !board->isLoading.value() && board->loadedOrders.size() == 3; }))
        << board->loadedOrders.size();
    auto* view = shown<OrderWorkflowWebView>(QStringLiteral("orderWorkflowWebView"));
    ASSERT_NE(view, nullptr);
    grid::DataTableView* table = view->tableArea()->table();
    ASSERT_TRUE(settleUntil([&] { return table->isVisible() && table->model()->rowCount() == 3; }));
    settle(std::chrono::milliseconds(50));
    EXPECT_EQ(m_window->size(), QSize(1280, 800));
    ASSERT_NE(shown(QStringLiteral("orderWorkflowDetailPane")), nullptr) << "the detail pane stands beside the list";

    const auto* cells = dynamic_cast<const grid::GridCellDelegate*>(table->itemDelegate());
    ASSERT_NE(cells, nullptr);
    QHeaderView* header = table->horizontalHeader();
    const int room = table->viewport()->width();
    // The viewport itself lies inside the window, right of the side menu.
    EXPECT_LE(table->viewport()->mapTo(m_window.get(), QPoint(room, 0)).x(), m_window->width());
    const struct {
        const char* name;
        qreal base;
        bool whole;
    } expected[] = {{"orderNo", 104, true},    {"dateTime", 220, true}, {"amount", 110, true},  {"status", 130, true},
                    {"orderType", 110, false}, {"tableRef", 120, false}, {"customer", 160, false}};
    ASSERT_EQ(table->gridColumns().size(), 7u);
    int total = 0;
    for (int c = 0; c < 7; ++c) {
        const grid::GridColumn& column = table->gridColumns()[size_t(c)];
        SCOPED_TRACE(column.columnName.toStdString());
        EXPECT_EQ(column.columnName, QString::fromLatin1(expected[c].name));
        ASSERT_FALSE(header->isSectionHidden(c)) << "no column is hidden";
        const int width = header->sectionSize(c);
        EXPECT_GE(width, int(customSizeScaler(expected[c].base)) - 1);
        total += width;
        if (!expected[c].whole)
            continue;
        for (int r = 0; r < table->model()->rowCount(); ++r) {
            const std::optional<grid::GridCell> cell = grid::gridCellAt(table->model()->index(r, c));
            ASSERT_TRUE(cell.has_value());
            EXPECT_FALSE(cells->cutsText(*cell, width)) << "row " << r << " is drawn cut in " << width;
        }
    }
    // Beside the side menu and the detail pane the seven columns are wider than the room: the
    // table scrolls sideways, and at its end the customer column ends inside the viewport.
    ASSERT_GT(total, room) << "the columns are squeezed into the room";
    QScrollBar* sideways = table->horizontalScrollBar();
    EXPECT_GE(sideways->maximum(), total - room - 1);
    screenshot(QStringLiteral("board_columns_1280"));
    sideways->setValue(sideways->maximum());
    settle(std::chrono::milliseconds(50));
    EXPECT_GE(header->sectionViewportPosition(6), 0);
    EXPECT_LE(header->sectionViewportPosition(6) + header->sectionSize(6), room + 1) << "the last column is reached";
    screenshot(QStringLiteral("board_columns_1280_scrolled"));
    sideways->setValue(0);
    settle(std::chrono::milliseconds(50));
}

// The order opened beside the board in the same window: its print buttons carry icon and whole
// label inside the detail pane, right of the open side menu, and each still prints its receipt
// through the program's receipt printer.
TEST_F(BoardColumnsJourney, TheOrderDetailsPrintButtonsReadWholeBesideTheSideMenuAndPrint)
{
    auto roll = std::make_shared<e2e::RollPrinter>();
    fw::Registry::instance().remove<PrintDataUtil>({}, fw::Registry::RemoveMode::Force);
    fw::Registry::instance().put<PrintDataUtil>(
        std::make_shared<OrderReceiptPrinter>(std::make_shared<ReceiptDelivery>(roll, roll, roll)), {.permanent = true});
    e2e::SecondTill till(m_backend.apiRoot());
    ASSERT_TRUE(till.signIn(QStringLiteral("owner")));
    ASSERT_TRUE(till.openDay());
    e2e::TillSale takeAway;
    takeAway.deliveryType = "TAKE_AWAY";
    const int64_t number = till.sell(takeAway);
    ASSERT_GT(number, 0);

    m_window->resize(1280, 800);
    signIn(QStringLiteral("owner"), testsupport::LocalBackend::demoPin(QStringLiteral("owner")), true);
    openFromSideMenu(QStringLiteral("ID_BD_PARENT_ORDERS_AND_FULFILMENT"), QStringLiteral("ID_BD_ORDERS"),
                     [&] { return route() == Routes::ORDER_WORKFLOW_WEB; });
    auto* view = dynamic_cast<OrderWorkflowWebView*>(shown(QStringLiteral("orderWorkflowWebView")));
    int row = -1;
    ASSERT_TRUE(view && settleUntil([&] { return (row = e2e::boardRowOf(view, number)) >= 0; })) << "the sale is not on the board";
    grid::DataTableView* table = view->tableArea()->table();
    const QPoint onRow = table->visualRect(table->model()->index(row, 0)).center();
    QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, Qt::NoModifier, table->viewport()->mapTo(m_window.get(), onRow));
    ASSERT_TRUE(settleUntil([&] {
        QWidget* b = shown(QStringLiteral("printGuestButton"));
        return b && b->isEnabled();
    }));
    settle(std::chrono::milliseconds(50));
    EXPECT_EQ(m_window->size(), QSize(1280, 800));

    // The side menu stands open at the left; the pane and its buttons lie right of it.
    QWidget* menuRow = shown(QStringLiteral("sidebarRow_ID_BD_PARENT_ORDERS_AND_FULFILMENT"));
    ASSERT_NE(menuRow, nullptr) << "the side menu is open";
    const int menuRight = menuRow->mapTo(m_window.get(), QPoint(menuRow->width(), 0)).x();
    QWidget* pane = shown(QStringLiteral("orderWorkflowDetailPane"));
    ASSERT_NE(pane, nullptr);
    const QRect paneRect(pane->mapTo(m_window.get(), QPoint()), pane->size());
    EXPECT_GE(paneRect.left(), menuRight);
    EXPECT_LE(paneRect.right(), m_window->width());
    for (const char* label : {"Guest", "Kitchen", "Packaging"}) {
        SCOPED_TRACE(label);
        auto* button = dynamic_cast<QPushButton*>(shown(QStringLiteral("print%1Button").arg(QString::fromLatin1(label))));
        ASSERT_NE(button, nullptr);
        const QRect placed(button->mapTo(m_window.get(), QPoint()), button->size());
        EXPECT_TRUE(paneRect.contains(placed)) << "stands past the pane";
        EXPECT_EQ(button->text(), QString::fromLatin1(label)) << "the label is shown, not only the icon";
        EXPECT_FALSE(button->icon().isNull());
        EXPECT_GE(button->width(), button->sizeHint().width()) << "squeezed: the label would be cut";
        EXPECT_GE(button->contentsRect().width(), button->fontMetrics().horizontalAdvance(button->text()) + button->iconSize().width())
            << "the label does not fit beside the icon";
    }
    screenshot(QStringLiteral("board_order_detail_print_buttons_1280"));

    const auto printed = [&](const QString& name) {
        const size_t before = roll->jobs().size();
        if (QWidget* b = shown(name))
            clickThroughWindow(b);
        EXPECT_TRUE(settleUntil([&] { return roll->jobs().size() == before + 1; }))
            << name.toStdString() << " printed nothing; " << toastText().toStdString();
        EXPECT_TRUE(settleUntil([&] {
            QWidget* b = shown(name);
            return b && b->isEnabled();
        })) << name.toStdString() << " stayed greyed";
        return roll->jobs().size() == before + 1 ? testsupport::readPdf(roll->jobs().back().pdf) : testsupport::PdfText{};
    };
    // The guest's bill carries the sale's two burgers and their amount; the kitchen's ticket names
    // itself and the burgers.
    const testsupport::PdfText bill = printed(QStringLiteral("printGuestButton"));
    EXPECT_TRUE(bill.lines.contains(QStringLiteral("Classic Beef"))) << bill.text();
    EXPECT_TRUE(bill.lines.contains(QStringLiteral("650 2 1300"))) << bill.text();
    EXPECT_TRUE(bill.lines.contains(QStringLiteral("TOTAL Rs. 1508"))) << bill.text();
    const testsupport::PdfText ticket = printed(QStringLiteral("printKitchenButton"));
    EXPECT_TRUE(ticket.lines.join(u' ').contains(QStringLiteral("Kitchen Receipt"))) << ticket.text();
    EXPECT_TRUE(ticket.lines.join(u' ').contains(QStringLiteral("Classic Beef"))) << ticket.text();
}

} // namespace board_columns_journey
