/*
 * Turns a list of fixed items or ingredients into table rows and redraws them when the list
 * changes. Both widgets build their kit table once, subscribe to the list and then draw what it
 * already holds. A redraw replaces the whole set of rows in list order, so a row number is also a
 * position in the list. That number is what a row's action hands on.
 */
#include "app/modules/product_editor/web/views/component_tables.h"

#include "app/custom_widgets/tables/component_table.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/modules/product_editor/shared/controllers/create_update_product_web_controller.h"
#include "framework/async.h"

#include <QtWidgets/QVBoxLayout>

namespace {

// `column` repeats a key from the table's setup.columns, which ties the cell to its column.
grid::GridCell textCell(const QString& column, const QString& text, int lines, QStringList details = {})
{
    grid::TextCell cell;
    cell.text = text;
    cell.maxLines = lines;
    cell.details = std::move(details);
    return {column, cell};
}

} // namespace

FixedItemsTableWidget::FixedItemsTableWidget(std::shared_ptr<CreateUpdateProductWebController> controller, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    kit::ComponentTableSetup setup;
    setup.name = QStringLiteral("fixedItemsTable");
    setup.columns = {{QStringLiteral("name"), QStringLiteral("Name")}, {QStringLiteral("qty"), QStringLiteral("Qty"), 50}};
    setup.actionIcon = grid::ActionIcon::Delete;
    // The plain pointer is enough for the callback: m_controller holds the controller while the
    // widget lives.
    auto* c = m_controller.get();
    // The table is not touched here. The removal runs as its own coroutine, and the row goes when
    // the changed list triggers redraw().
    setup.onAction = [c](int row) { fw::spawn(c->removeFixedItem(row), QStringLiteral("product.fixedItems")); };
    m_table = new kit::ComponentTable(std::move(setup), this);
    column->addWidget(m_table);
    m_follow = c->fixedItems.subscribe([this](const auto&) { redraw(); });
    redraw();
}

FixedItemsTableWidget::~FixedItemsTableWidget() = default;

void FixedItemsTableWidget::redraw()
{
    std::vector<std::vector<grid::GridCell>> rows;
    for (const Product& item : m_controller->fixedItems)
        rows.push_back({textCell(QStringLiteral("name"), CreateUpdateProductWebController::fixedItemTitle(item), 2,
                                 CreateUpdateProductWebController::fixedItemOptionLines(item)),
                        textCell(QStringLiteral("qty"), QString::number(CreateUpdateProductWebController::fixedItemQuantity(item)),
                                 1)});
    m_table->setRows(std::move(rows));
}

IngredientsTableWidget::IngredientsTableWidget(const fw::RxList<CompositeProductInfo>& items, std::shared_ptr<const void> owner,
                                               UnitLabel unitLabelOf, std::function<void(int row)> onRemove,
                                               const QString& name, QWidget* parent)
    : QWidget(parent),
      m_items(items),
      m_owner(std::move(owner)),
      m_unitLabelOf(std::move(unitLabelOf))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    kit::ComponentTableSetup setup;
    setup.name = name;
    setup.columns = {{QStringLiteral("name"), QStringLiteral("Name"), 0, 2},
                     {QStringLiteral("unit"), QStringLiteral("Unit"), 100},
                     {QStringLiteral("qty"), QStringLiteral("Qty"), 70}};
    setup.actionIcon = grid::ActionIcon::Remove;
    setup.onAction = std::move(onRemove);
    m_table = new kit::ComponentTable(std::move(setup), this);
    column->addWidget(m_table);
    // m_items is a reference, so the list must outlive this widget's use of it: m_owner sees to
    // that. m_follow is declared last and so destroyed first, which ends the subscription before
    // the owner is let go.
    m_follow = m_items.subscribe([this](const auto&) { redraw(); });
    redraw();
}

IngredientsTableWidget::~IngredientsTableWidget() = default;

void IngredientsTableWidget::redraw()
{
    std::vector<std::vector<grid::GridCell>> rows;
    for (const CompositeProductInfo& item : m_items)
        rows.push_back({textCell(QStringLiteral("name"), item.productName, 2),
                        textCell(QStringLiteral("unit"), m_unitLabelOf(item), 1),
                        textCell(QStringLiteral("qty"), QString::number(item.quantity), 1)});
    m_table->setRows(std::move(rows));
}
