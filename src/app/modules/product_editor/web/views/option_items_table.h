// The option-group editor's items table: one row per item of the editor's list, in list order,
// with its product name, display name, description, quantity, price, the available and free
// marks, and a delete button. A tap on a row outside the button edits that item.
#pragma once

#include "app/custom_widgets/tables/data_grid.h"
#include "framework/rx.h"
#include "framework/subscription.h"

#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

class AddUpdateOptionGroupWithItemsWebController;
struct OptionItemWidget;
struct OptionItem;

namespace grid {
class DataTableArea;
}

// The rows of the items table over a copy of the editor's items; the row at `selected` is
// tinted, the others alternate two surface tones.
class OptionGroupItemsTableDataSource final : public grid::DataGridSource {
public:
    OptionGroupItemsTableDataSource() = default;
    void setItems(std::vector<OptionItem> items, int selected);

    int rowCount() const override;
    grid::DataGridRow rowAt(int index) const override;
    grid::DataGridRowAdapter buildRow(const grid::DataGridRow& row) const override;

    static grid::ColumnWidthMap columnWidths();
    static std::vector<grid::GridColumn> columns();
    // The product name column's text: the stored name trimmed, or "—".
    static QString catalogProductName(const OptionItem& item);
    // The table box's height for `items` rows: header, rows and a margin, room for one row at
    // least, growing no further from six rows (they scroll then).
    static int boxHeight(int items);

private:
    std::vector<OptionItem> m_items;
    int m_selected = -1;
    // The table builds a row right after asking for it (rowAt, then buildRow): the row's colour
    // follows the index asked for last.
    mutable int m_lastRow = -1;
};

class OptionItemsTable final : public QWidget {
public:
    // `foldToWidth`: the phone's page, whose columns fold into the row's hover text to fit its
    // width; else the columns keep their widths and the table scrolls sideways.
    explicit OptionItemsTable(std::shared_ptr<AddUpdateOptionGroupWithItemsWebController> controller, bool foldToWidth = false,
                              QWidget* parent = nullptr);
    ~OptionItemsTable() override;

    grid::DataTableArea* area() const { return m_area; }

private:
    void redraw();

    std::shared_ptr<AddUpdateOptionGroupWithItemsWebController> m_controller;
    OptionGroupItemsTableDataSource m_source;
    fw::Rx<bool> m_loading{false}; // never set: the items are at hand
    grid::DataTableArea* m_area = nullptr;
    fw::SubscriptionBag m_bindings;
};
