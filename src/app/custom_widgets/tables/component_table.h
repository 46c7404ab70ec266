// The component table: what a record is made of (a deal's fixed items, a dish's ingredients),
// listed in full under a shaded header, every row with one button that takes it off the list.
// It never scrolls up and down on its own: it is as high as its rows, so the page around it
// scrolls. Columns keep the widths they are given; the flexible ones share what is left of the
// width, none narrower than its header; a row too wide for its room scrolls sideways.
//
// The table reports the button's row; the owner asks its own question before it removes
// anything, and hands the table its rows again. A table given no action only lists: it has no
// button column.
#pragma once

#include "app/custom_widgets/tables/data_grid.h"
#include "framework/rx.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <vector>

namespace grid {
class DataTableArea;
}

namespace kit {

struct ComponentColumn {
    QString name;
    QString label;
    qreal fixedWidth = 0; // design units; 0: flexible
    int flex = 1;         // a flexible column's share of the width left
};

struct ComponentTableSetup {
    QString name; // the table's object name
    std::vector<ComponentColumn> columns;
    // The row's button, drawn in the last column (48 wide); no column without `onAction`.
    grid::ActionIcon actionIcon = grid::ActionIcon::Remove;
    QString actionLabel;
    std::function<void(int row)> onAction;
    bool hasAction() const { return bool(onAction); }
};

class ComponentTableSource;

class ComponentTable final : public QWidget {
public:
    explicit ComponentTable(ComponentTableSetup setup, QWidget* parent = nullptr);
    ~ComponentTable() override;

    // One entry per row, each with one cell per column (by the column's name); the rows are
    // shaded alternately and grow for the detail lines of their cells.
    void setRows(std::vector<std::vector<grid::GridCell>> rows);
    int rowCount() const;
    grid::DataTableArea* area() const { return m_area; }

    // The widths of `columns` (and the action column, when there is one) in `available` pixels:
    // fixed ones as given (scaled), flexible ones sharing the rest by their flex, but none
    // narrower than its header shown whole (the row then wider than its room); none below zero.
    static grid::ColumnWidthMap widthsFor(const std::vector<ComponentColumn>& columns, qreal available, bool withAction = true);
    static constexpr qreal kActionWidth = 48;

private:
    void fitHeight();
    ComponentTableSetup m_setup;
    std::unique_ptr<ComponentTableSource> m_source;
    fw::Rx<bool> m_loading{false}; // never set: the rows are at hand
    grid::DataTableArea* m_area = nullptr;
    bool m_overflow = false;
};

} // namespace kit
