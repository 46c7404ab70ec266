// What the HR journeys share: a shown label's text and a screenshot in both looks.
#pragma once

#include "app/custom_widgets/tables/data_table_view.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"
#include "e2e/journey_seed.h"
#include "e2e/program_journey.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

#include <optional>

namespace journey {

// The painted table of a listing's table area (found by the area's name), or null.
inline grid::DataTableView* tableIn(QWidget* area)
{
    return area ? area->findChild<grid::DataTableView*>() : nullptr;
}

// A cell's text as the table paints it; empty outside the table.
inline QString tableCellText(QWidget* area, int row, int column)
{
    grid::DataTableView* table = tableIn(area);
    if (!table || row >= table->model()->rowCount() || column >= table->model()->columnCount())
        return {};
    const std::optional<grid::GridCell> cell = grid::gridCellAt(table->model()->index(row, column));
    return cell ? grid::GridCellDelegate::cellText(*cell) : QString();
}

// The `action`-th button of a row's actions column (the last), pressed where it is painted;
// false when the row offers none.
inline bool pressRowAction(QWidget* area, int row, size_t action = 0)
{
    grid::DataTableView* table = tableIn(area);
    if (!table || row >= table->model()->rowCount())
        return false;
    const QModelIndex actions = table->model()->index(row, table->model()->columnCount() - 1);
    const std::optional<grid::GridCell> cell = grid::gridCellAt(actions);
    auto* delegate = qobject_cast<grid::GridCellDelegate*>(table->itemDelegateForIndex(actions));
    if (!cell || !std::holds_alternative<grid::ActionsCell>(cell->content) || !delegate)
        return false;
    table->scrollTo(actions);
    const auto rects = delegate->actionRects(table->visualRect(actions), std::get<grid::ActionsCell>(cell->content));
    if (rects.size() <= action)
        return false;
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rects[action].center());
    return true;
}

// The row (from 0) of the table in `area` whose cell in `column` reads `text`; -1 when none.
inline int tableRowWith(QWidget* area, const QString& text, int column = 0)
{
    grid::DataTableView* table = tableIn(area);
    for (int row = 0; table && row < table->model()->rowCount(); ++row)
        if (tableCellText(area, row, column) == text)
            return row;
    return -1;
}

class HrJourney : public ProgramJourney {
protected:
    // An entry of a bar's icon menu chosen as a person does: the button <button> clicked, then
    // the entry `value` of the menu <button>Menu clicked.
    void chooseFromIconMenu(const QString& button, const QString& value)
    {
        ASSERT_TRUE(settleUntil([&] { return shown(button) != nullptr; })) << button.toStdString();
        click(button);
        QMenu* menu = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            menu = find<QMenu>(button + QStringLiteral("Menu"));
            return menu && menu->isVisible();
        })) << "the menu opens under its button";
        QAction* entry = menu->findChild<QAction*>(value);
        ASSERT_NE(entry, nullptr) << value.toStdString();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
        settle();
    }
    // The clocks start at 11:00 in Karachi on the 15th of the month: yesterday, a week ahead and
    // the days around them are in this month and this year of the business on any date.
    HrJourney() : ProgramJourney(testsupport::LocalBackend::Options{.clockAt = midMonthMorning()}) {}
    QString labelText(const QString& name)
    {
        auto* l = shown<QLabel>(name);
        return l ? l->text() : QStringLiteral("<none>");
    }
    // The entry of that label picked in the box, as a pick in its open list does: the item
    // becomes current and is activated.
    void pick(const QString& boxName, const QString& label)
    {
        auto* box = shown<QComboBox>(boxName);
        ASSERT_NE(box, nullptr) << boxName.toStdString();
        const int at = box->findText(label);
        ASSERT_GE(at, 0) << label.toStdString() << " not offered in " << boxName.toStdString();
        box->setCurrentIndex(at);
        Q_EMIT box->activated(at);
        settle();
    }
    // Typed into a form row's text field (the kit names it <row>Input).
    void typeField(const QString& row, const QString& text)
    {
        QLineEdit* edit = shown<QLineEdit>(row + QStringLiteral("Input"));
        if (!edit)
            edit = shown<QLineEdit>(row);
        ASSERT_NE(edit, nullptr) << row.toStdString();
        typeInto(edit->objectName(), text);
    }
    void bothThemes(const QString& name)
    {
        screenshot(name + QStringLiteral("_light"));
        setDarkLook(true);
        settle(std::chrono::milliseconds(100));
        screenshot(name + QStringLiteral("_dark"));
        setDarkLook(false);
        settle(std::chrono::milliseconds(100));
    }
    // The text of the newest file in the Downloads folder named like `pattern` ("payroll_*.csv")
    // and written since the journey began; empty when there is none.
    QString newestDownload(const QString& pattern)
    {
        const QDir downloads(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
        const QFileInfoList found = downloads.entryInfoList({pattern}, QDir::Files, QDir::Time);
        if (found.isEmpty() || found.constFirst().lastModified() < m_began)
            return {};
        QFile file(found.constFirst().filePath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // An HR screen opened as a person does: the owner signed in while the business day is open,
    // the entry `entryId` of the side menu's Human Resources group clicked, until `view` shows.
    void openHrScreenAsOwner(const QString& entryId, const QString& view)
    {
        ASSERT_NO_FATAL_FAILURE(openDay());
        ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
        ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_HUMAN_RESOURCES"), entryId,
                                                 [&] { return shown(view) != nullptr; }));
    }

private:
    const QDateTime m_began = QDateTime::currentDateTime().addSecs(-1);
};

} // namespace journey
