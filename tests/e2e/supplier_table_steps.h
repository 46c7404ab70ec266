// Steps on the Suppliers screen's table (its list mode on the desktop), shared by the journeys
// that open a supplier from it: the table, a supplier's row by name (the second column), a click
// on its name, and its row menu behind the three-dot button, read or chosen from.
#pragma once

#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QMenu>

namespace journey {

template <class Base>
class SupplierTableSteps : public Base {
protected:
    grid::DataTableView* supplierTable()
    {
        QWidget* area = this->find(QStringLiteral("vendorsTable"));
        return area && area->isVisible() ? area->findChild<grid::DataTableView*>() : nullptr;
    }
    // The table's row showing the supplier `name`, or -1.
    int supplierRow(const QString& name)
    {
        grid::DataTableView* t = supplierTable();
        for (int r = 0; t && t->isVisible() && r < t->model()->rowCount(); ++r)
            if (t->model()->index(r, 1).data().toString() == name)
                return r;
        return -1;
    }
    // What the supplier's row shows of `column` as the table lays it out: "whole", "cut" (elided or
    // wrapped short) or "folded" (the column given up for room).
    QString supplierCellShows(const QString& name, int column)
    {
        grid::DataTableView* t = supplierTable();
        const int row = supplierRow(name);
        if (!t || row < 0)
            return QStringLiteral("no row");
        if (t->horizontalHeader()->isSectionHidden(column))
            return QStringLiteral("folded");
        const auto* cells = dynamic_cast<const grid::GridCellDelegate*>(t->itemDelegate());
        const std::optional<grid::GridCell> cell = grid::gridCellAt(t->model()->index(row, column));
        if (!cells || !cell)
            return QStringLiteral("no cell");
        return cells->cutsText(*cell, t->horizontalHeader()->sectionSize(column)) ? QStringLiteral("cut")
                                                                                  : QStringLiteral("whole");
    }
    // A click on the supplier's `name` cell, as a person opens it.
    void clickSupplierRow(const QString& name)
    {
        grid::DataTableView* t = supplierTable();
        ASSERT_NE(t, nullptr);
        const int row = supplierRow(name);
        ASSERT_GE(row, 0) << name.toStdString();
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(row, 1)).center());
        this->settle();
    }
    // The supplier row's actions menu, opened by its three-dot button; null if it did not open.
    QMenu* openSupplierRowMenu(const QString& name)
    {
        grid::DataTableView* t = supplierTable();
        const int row = supplierRow(name);
        if (!t || row < 0)
            return nullptr;
        const QRect cell = t->visualRect(t->model()->index(row, t->model()->columnCount() - 1));
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 30, cell.center().y()));
        QMenu* menu = nullptr;
        this->settleUntil([&] {
            for (QMenu* m : t->findChildren<QMenu*>(QStringLiteral("gridCellActionsMenu")))
                if (m->isVisible())
                    menu = m;
            return menu != nullptr;
        });
        return menu;
    }
    // The labels of that menu, which is closed again.
    QStringList supplierRowMenu(const QString& name)
    {
        QMenu* menu = openSupplierRowMenu(name);
        if (!menu)
            return {};
        QStringList labels;
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                labels << a->text();
        menu->close();
        this->settle();
        return labels;
    }
    // The menu's entry `label` chosen, as a person clicks it.
    void chooseFromSupplierRowMenu(const QString& name, const QString& label)
    {
        QMenu* menu = openSupplierRowMenu(name);
        ASSERT_NE(menu, nullptr) << name.toStdString();
        QAction* chosen = nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == label)
                chosen = a;
        ASSERT_NE(chosen, nullptr) << label.toStdString();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        this->settle();
    }
};

} // namespace journey
