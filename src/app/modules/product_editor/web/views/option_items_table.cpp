/*
 * Shows the option group's items as table rows and passes taps on them to the controller. The
 * controller owns the items and the selected index; each change of either copies both into the
 * data source, which notifies the table, and sets the widget's height to suit the row count. A tap
 * on a row opens that item for editing and the delete button asks the controller to remove it, so
 * nothing here changes an item itself. The column names link cells, widths and headings and have
 * to agree in all three.
 */
#include "app/modules/product_editor/web/views/option_items_table.h"

#include "app/custom_widgets/layout/flat_layout.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"
#include "app/custom_widgets/tables/table_look.h"
#include "app/modules/product_editor/shared/controllers/add_update_option_group_with_items_web_controller.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "framework/async.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

const QString kDash = QStringLiteral("—");
const QString kDeleteAction = QStringLiteral("delete");

grid::GridCell oneLine(const QString& column, const QString& text)
{
    // Keeps each text on one line, in step with the fixed row height.
    grid::TextCellOptions options;
    options.showInSingleLine = true;
    return grid::TableDesignUtil::normalDataGridCell(column, text, options);
}

grid::GridCell mark(const QString& column, bool on)
{
    return {column, grid::CheckCell{.checked = on, .label = on ? QStringLiteral("Yes") : QStringLiteral("No"), .mark = true}};
}

} // namespace

// Items and selection are both stored before the notice goes out, so a redraw cannot pair new rows
// with the old selection. An index that matches no row leaves them all untinted.
void OptionGroupItemsTableDataSource::setItems(std::vector<OptionItem> items, int selected)
{
    m_items = std::move(items);
    m_selected = selected;
    notifyChanged();
}

int OptionGroupItemsTableDataSource::rowCount() const
{
    return int(m_items.size());
}

QString OptionGroupItemsTableDataSource::catalogProductName(const OptionItem& item)
{
    // Trimmed first, so a name of spaces alone also shows as the dash.
    const QString name = item.name.trimmed();
    return name.isEmpty() ? kDash : name;
}

// Header, rows and 20 more. Where the scaler leaves sizes as they are, 3 items give 50 + 150 + 20
// = 220, and none give 120, since room for one row is always kept. From 6 items on the rows stop
// at 290, so the box stays at 360 and the rest is scrolled to.
int OptionGroupItemsTableDataSource::boxHeight(int items)
{
    const qreal rows =
        std::clamp(customSizeScaler(50) * std::max(items, 1), customSizeScaler(50), customSizeScaler(340) - customSizeScaler(50));
    return qRound(customSizeScaler(50) + rows) + 20;
}

grid::DataGridRow OptionGroupItemsTableDataSource::rowAt(int index) const
{
    // at() throws for an index outside the list, a negative one included, as the cast turns that
    // into a huge number.
    const OptionItem& item = m_items.at(size_t(index));
    grid::DataGridRow row;
    row.cells.push_back(oneLine(QStringLiteral("productName"), catalogProductName(item)));
    row.cells.push_back(oneLine(QStringLiteral("displayName"), item.displayTitle()));
    row.cells.push_back(oneLine(QStringLiteral("description"), item.description.isEmpty() ? kDash : item.description));
    row.cells.push_back(oneLine(QStringLiteral("qty"), QString::number(item.quantity)));
    // A price below 1, so also zero, shows as the dash.
    row.cells.push_back(oneLine(QStringLiteral("price"), item.price < 1 ? kDash : QString::number(item.price)));
    row.cells.push_back(mark(QStringLiteral("available"), item.isAvailable));
    row.cells.push_back(mark(QStringLiteral("isFree"), item.isFree));
    // Not marked destructive: the editor asks its own question before it removes the item.
    row.cells.push_back({grid::TableDesignUtil::kActionColumn,
                         grid::ActionsCell{{grid::CellAction{
                             .id = kDeleteAction, .icon = grid::ActionIcon::Delete, .label = QStringLiteral("Delete")}}}});
    // buildRow() gets only the cells and not the row's number, so the number is left here for it.
    m_lastRow = index;
    return row;
}

// Relies on rowAt() having run just before for the same row: selection and striping both go by
// m_lastRow. Building several rows first and styling them afterwards would give them all the look
// of the last one.
grid::DataGridRowAdapter OptionGroupItemsTableDataSource::buildRow(const grid::DataGridRow& row) const
{
    grid::DataGridRowAdapter adapter = grid::clickableDataGridRowAdapter(row);
    const grid::TableLook look;
    // The selection is tested first, so a selected odd row gets the brand tint and not the stripe.
    // With row 3 selected, rows 1 and 5 are striped and row 3 is tinted.
    if (m_lastRow == m_selected) {
        QColor tint = AppColors::primary();
        tint.setAlphaF(0.12);
        adapter.color = tint;
    } else if (m_lastRow % 2 == 1) {
        adapter.color = look.pick(0xF8FAFC, 0x1E293B); // odd rows on a faint tint, even ones on the plain surface
    }
    return adapter;
}

grid::ColumnWidthMap OptionGroupItemsTableDataSource::columnWidths()
{
    // The widths add up to 868. With folding off, a table given less than that scrolls sideways.
    return {{QStringLiteral("productName"), 168}, {QStringLiteral("displayName"), 148},
            {QStringLiteral("description"), 208}, {QStringLiteral("qty"), 52},
            {QStringLiteral("price"), 68},        {QStringLiteral("available"), 100},
            {QStringLiteral("isFree"), 72},       {grid::TableDesignUtil::kActionColumn, 52}};
}

std::vector<grid::GridColumn> OptionGroupItemsTableDataSource::columns()
{
    // The same eight names, in the same order, as the cells rowAt() builds. The last one is
    // written out here, while the cell, the width and the tap check use kActionColumn, so the two
    // must stay equal.
    const std::pair<const char*, const char*> named[] = {{"productName", "Product Name"},
                                                         {"displayName", "Display Name"},
                                                         {"description", "Description"},
                                                         {"qty", "Qty"},
                                                         {"price", "Price"},
                                                         {"available", "Available"},
                                                         {"isFree", "Is Free"},
                                                         {"action", ""}};
    std::vector<grid::GridColumn> out;
    for (const auto& [name, label] : named) {
        grid::GridColumn column = grid::normalGridColumn(QString::fromLatin1(name), QString::fromLatin1(label), true);
        // On a narrow editor the texts give way (whole on hover); figures, marks and the button stay whole.
        const QString key = column.columnName;
        column.whole = key == u"qty" || key == u"price" || key == u"available" || key == u"isFree" || key == u"action";
        // At phone width not all eight fit: the description folds away first, then the two marks,
        // then the catalogue name (the display name usually repeats it); the hover tip of a row
        // gives what folded. The display name, quantity, price and the delete button always stay.
        if (key == u"description")
            column.fold = 4;
        else if (key == u"isFree")
            column.fold = 3;
        else if (key == u"available")
            column.fold = 2;
        else if (key == u"productName")
            column.fold = 1;
        out.push_back(column);
    }
    return out;
}

OptionItemsTable::OptionItemsTable(std::shared_ptr<AddUpdateOptionGroupWithItemsWebController> controller, bool foldToWidth,
                                   QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller))
{
    setObjectName(QStringLiteral("optionItemsTable"));
    auto* column = kit::flatLayout<QVBoxLayout>(this, 0);
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setObjectName(QStringLiteral("optionItemsTableRule"));
    column->addWidget(rule);
    grid::DataTableAreaOptions options;
    options.widths = OptionGroupItemsTableDataSource::columnWidths();
    options.columns = OptionGroupItemsTableDataSource::columns();
    // These two heights are the 50s that boxHeight() reckons with; a change here needs the same
    // change there, or the box no longer fits its rows.
    options.headerHeight = 50;
    options.rowHeight = 50;
    options.showVerticalScrollbar = true;
    // In the dialog the columns keep their widths: where it gives the table less room than they
    // take, the table scrolls sideways, its bar there to reach the last columns.
    options.showHorizontalScrollbar = !foldToWidth;
    // The opposite of the scrollbar setting: either the columns are fitted to the width or they
    // keep it and scroll.
    options.fitToContent = foldToWidth;
    options.outerPadding = {};
    // A plain pointer is enough for the callbacks, as m_controller keeps the controller alive as
    // long as this widget.
    auto* c = m_controller.get();
    options.onCellTap = [this, c](const grid::DataGridCellTapDetails& tap) {
        // The header is row 0; the delete button's column opens nothing.
        const int index = tap.rowColumnIndex.rowIndex - 1;
        // A tap on the header gives -1 and is dropped; a tap on table row 3 means item 2. The
        // upper check drops taps below the last item.
        if (tap.column.columnName == grid::TableDesignUtil::kActionColumn || index < 0 || index >= m_source.rowCount())
            return;
        // Starts the task without waiting for it; the result comes back through the subscriptions
        // below.
        fw::spawn(c->openOptionItemCenterPopup(std::nullopt, index), QStringLiteral("optionGroup.edit"));
    };
    // The area works on m_source by pointer, so the source is a member and lives as long as this
    // widget.
    m_area = new grid::DataTableArea(&m_source, m_loading, options, this);
    m_area->setObjectName(QStringLiteral("optionItemsTableArea"));
    column->addWidget(m_area, 1);
    QObject::connect(m_area->cellDelegate(), &grid::GridCellDelegate::actionTriggered, this,
                     [c](const QModelIndex& index, const QString& id) {
                         // This index counts the items from 0, without the header, so unlike the
                         // tap above nothing is subtracted.
                         if (id == kDeleteAction)
                             fw::spawn(c->deleteOptionItem(index.row()), QStringLiteral("optionGroup.delete"));
                     });
    // Both subscriptions lead to the same full redraw, since setItems() takes the items and the
    // selection together.
    m_bindings += c->optionItems.subscribe([this](const auto&) { redraw(); });
    m_bindings += c->selectedItemIndex.subscribe([this](int) { redraw(); });
    // Fills the table and sets its height for the items already there, before any change arrives.
    redraw();
}

OptionItemsTable::~OptionItemsTable() = default;

void OptionItemsTable::redraw()
{
    std::vector<OptionItem> items;
    for (const OptionItemWidget& w : m_controller->optionItems)
        items.push_back(w.item);
    // Counted before the move below, which leaves the vector's contents unspecified.
    const int count = int(items.size());
    m_source.setItems(std::move(items), m_controller->selectedItemIndex.value());
    // The extra 1 is for the rule above the table. The height is fixed, so it has to be set again
    // at each change: going from 2 items to 3 adds one scaled row height.
    setFixedHeight(OptionGroupItemsTableDataSource::boxHeight(count) + 1);
}
