// The platform administrator's approval listings in the whole program: the listing's table by its
// object name, a row by the text of one of its cells, and a record as the back end holds it.
#pragma once

#include "app/custom_widgets/tables/data_table_view.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"
#include "e2e/program_journey.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>

namespace journey {

class ApprovalJourney : public ProgramJourney {
protected:
    ApprovalJourney(QString fixture, QString tableName)
        : ProgramJourney(testsupport::LocalBackend::Options{.fixture = std::move(fixture)}), m_tableName(std::move(tableName))
    {}
    ApprovalJourney(testsupport::LocalBackend::Options options, QString tableName)
        : ProgramJourney(std::move(options)), m_tableName(std::move(tableName))
    {}

    grid::DataTableView* table()
    {
        QWidget* area = shown(m_tableName);
        return area ? area->findChild<grid::DataTableView*>() : nullptr;
    }
    // The row showing `text` in column `column`, or -1.
    int rowOf(const QString& text, int column)
    {
        grid::DataTableView* t = table();
        for (int r = 0; t && r < t->model()->rowCount(); ++r)
            if (t->model()->index(r, column).data().toString() == text)
                return r;
        return -1;
    }
    QString cell(int row, int column) { return table()->model()->index(row, column).data().toString(); }
    // Ticks the row showing `text` in column `column` by a click on that cell, as a person does.
    void tickRow(const QString& text, int column)
    {
        grid::DataTableView* t = table();
        ASSERT_NE(t, nullptr);
        ASSERT_GE(rowOf(text, column), 0) << text.toStdString();
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(rowOf(text, column), column)).center());
        ASSERT_TRUE(settleUntil([&] { return cell(rowOf(text, column), 0) == QStringLiteral("☑"); }));
        ASSERT_TRUE(settleUntil([&] { return buttonWithText(QStringLiteral("Approve Selected (1)")) != nullptr; }));
    }
    // "Approve Selected (1)", "Yes, Approve" in the question, "Continue" in the success dialog.
    void approveTheTickedRow()
    {
        click(buttonWithText(QStringLiteral("Approve Selected (1)")));
        QAbstractButton* yes = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (yes = buttonWithText(QStringLiteral("Yes, Approve"))) != nullptr; }));
        click(yes);
        QAbstractButton* next = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (next = buttonWithText(QStringLiteral("Continue"))) != nullptr; })) << toastText().toStdString();
        click(next);
    }
    // Presses the action named `id` of the row `row`: its button where the row shows its actions
    // as buttons, else its entry in the row's three-dot menu.
    void rowAction(int row, const QString& id)
    {
        grid::DataTableView* t = table();
        ASSERT_NE(t, nullptr);
        const int actions = t->model()->columnCount() - 1;
        const QModelIndex index = t->model()->index(row, actions);
        const QRect cell = t->visualRect(index);
        const std::optional<grid::GridCell> content = grid::gridCellAt(index);
        const auto* shown = content ? std::get_if<grid::ActionsCell>(&content->content) : nullptr;
        ASSERT_NE(shown, nullptr) << "the row has actions";
        if (!shown->asMenu) {
            auto* delegate = qobject_cast<grid::GridCellDelegate*>(t->itemDelegateForIndex(index));
            ASSERT_NE(delegate, nullptr);
            const std::vector<QRect> rects = delegate->actionRects(cell, *shown);
            for (size_t i = 0; i < rects.size() && i < shown->actions.size(); ++i)
                if (shown->actions[i].id == id) {
                    // In sight first: a wide table scrolls sideways to its actions.
                    t->scrollTo(index);
                    const QRect now = delegate->actionRects(t->visualRect(index), *shown)[i];
                    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, now.center());
                    settle();
                    return;
                }
            FAIL() << "no button " << id.toStdString();
        }
        // On the three-dot button, which stands at the cell's right end (12 in from the edge, 36 wide).
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 30, cell.center().y()));
        QMenu* menu = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            for (QMenu* m : t->findChildren<QMenu*>(QStringLiteral("gridCellActionsMenu")))
                if (m->isVisible())
                    menu = m;
            return menu != nullptr;
        })) << "the row's actions open";
        QAction* entry = menu->findChild<QAction*>(QStringLiteral("gridCellAction_") + id);
        ASSERT_NE(entry, nullptr) << id.toStdString();
        entry->trigger();
        settle();
    }
    // The labels of the row's action buttons, in order.
    QStringList rowActionLabels(int row)
    {
        grid::DataTableView* t = table();
        QStringList out;
        if (!t)
            return out;
        const std::optional<grid::GridCell> content = grid::gridCellAt(t->model()->index(row, t->model()->columnCount() - 1));
        if (const auto* shown = content ? std::get_if<grid::ActionsCell>(&content->content) : nullptr)
            for (const grid::CellAction& a : shown->actions)
                out << a.label;
        return out;
    }
    // The column headed `heading`, or -1 (the columns that come and go move the others).
    int columnOf(const QString& heading) { return int(headings().indexOf(heading)); }
    // The table's column headings, in order.
    QStringList headings()
    {
        grid::DataTableView* t = table();
        QStringList out;
        for (int c = 0; t && c < t->model()->columnCount(); ++c)
            out << t->model()->headerData(c, Qt::Horizontal).toString();
        return out;
    }
    // Types the password into the open confirmation and presses Confirm.
    void confirmWith(const QString& password)
    {
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("passwordConfirmPrimary")) != nullptr; }));
        typeInto(QStringLiteral("passwordConfirmFieldInput"), password);
        click(QStringLiteral("passwordConfirmPrimary"));
    }
    // GET `path` as `loginId`: the record under "data", or empty.
    boost::json::object atTheBackEnd(const QString& loginId, const QString& path)
    {
        e2e::SecondTill reader(m_backend.apiRoot());
        EXPECT_TRUE(reader.signIn(loginId));
        const auto [status, reply] = reader.call("GET", path);
        EXPECT_EQ(status, 200) << path.toStdString();
        return status == 200 ? reply.at("data").as_object() : boost::json::object{};
    }

private:
    QString m_tableName;
};

} // namespace journey
