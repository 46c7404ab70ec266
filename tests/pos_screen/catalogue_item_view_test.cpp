// The catalogue's three views (the grid's tiles, the table's rows, the phone's cards) place the
// quantity control of an item where each one draws it, and a click answers by that place: on the
// control it presses the control, elsewhere on a tile or card it taps the item, and elsewhere in a
// table row it does nothing (the row's quantity cell is its only control).
#include "pos_core/pos_catalogue_test_support.h"
#include "support/screen_fixture.h"
#include "support/widget_probes.h"

#include "app/modules/pos/item_listings/widgets/pos_catalogue_grid.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_page_proxy.h"
#include "app/modules/pos/item_listings/widgets/pos_product_table.h"
#include "app/modules/pos/mobile/widgets/pos_mob_catalogue_list.h"
#include "app/modules/pos/shared/controllers/pos_catalogue_tile_model.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace catalogue_item_view_test {

using poscatalogue_test::product;

enum class Form { grid, table, phoneList };

// Where an item's control stands in its cell.
enum class Place { bottomRight, rightMiddle, centre };

struct Case {
    const char* name;
    Form form;
    Place place;
    // What a click on the item away from its control reaches ("" for nothing).
    const char* clickBeside;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class CatalogueItemViews : public poscatalogue_test::CatalogueBench,
                           public testsupport::ScreenFixture,
                           public testing::WithParamInterface<Case> {
public:
    void SetUp() override
    {
        CatalogueBench::SetUp();
        source->subCategories = {poscatalogue_test::subCategory(QStringLiteral("mains"), 1)};
        source->cached = {product(QStringLiteral("naan"), QStringLiteral("Garlic Naan"), 60, QStringLiteral("mains")),
                          product(QStringLiteral("tikka"), QStringLiteral("Chicken Tikka"), 900, QStringLiteral("mains"))};
        source->fresh = source->cached;
        open();
        load();
        controller->selectSubCategory(QStringLiteral("mains"));
        m_tiles = std::make_unique<PosCatalogueTileModel>(controller);
        m_actions.itemClick = [this](const PosCatalogueRowPtr& row) { reached << QStringLiteral("item ") + row->front().id; };
        m_actions.plusClick = [this](const PosCatalogueRowPtr& row) { reached << QStringLiteral("plus ") + row->front().id; };
        m_actions.pillPlusClick = [this](const Product& line) { reached << QStringLiteral("pill plus ") + line.id; };
        m_actions.minusClick = [this](const Product& line) { reached << QStringLiteral("minus ") + line.id; };
    }
    void TearDown() override
    {
        m_tiles.reset();
        CatalogueBench::TearDown();
    }

    // The form's item view, shown on a page of its own.
    QAbstractItemView* show(Form form)
    {
        const pos_catalogue::Paging paging{m_currentPage, m_rowsPerPage};
        QAbstractItemView* view = nullptr;
        showPage([&]() -> QWidget* {
            switch (form) {
            case Form::grid: {
                auto* grid = new PosCatalogueGrid(controller, m_tiles.get(), paging, m_actions);
                view = grid->view();
                return grid;
            }
            case Form::table: {
                auto* table = new PosProductTable(controller, m_tiles.get(), paging, m_actions);
                view = table->view();
                return table;
            }
            case Form::phoneList: break;
            }
            auto* list = new PosMobCatalogueList(controller, m_tiles.get(), paging, m_actions);
            view = list->view();
            return list;
        });
        settle();
        return view;
    }

    // The index of the naan's item that holds its control (the table's quantity cell).
    static QModelIndex naanIn(const QAbstractItemView& view, Form form)
    {
        const auto* page = static_cast<const PosCataloguePageProxy*>(view.model());
        for (int row = 0; row < page->rowCount(); ++row) {
            const QModelIndex index = page->index(row, form == Form::table ? pos_table::quantity : 0);
            const PosCatalogueRowPtr shown = page->rowOf(index);
            if (shown && shown->front().id == QStringLiteral("naan"))
                return index;
        }
        return {};
    }

    static PosCatalogueViewProbe::Control controlOf(QAbstractItemView* view, Form form, const QModelIndex& index)
    {
        switch (form) {
        case Form::grid: return PosCatalogueViewProbe::controlAt(*static_cast<PosCatalogueGridView*>(view), index);
        case Form::table: return PosCatalogueViewProbe::controlAt(*static_cast<PosProductTableView*>(view), index.row());
        case Form::phoneList: break;
        }
        return PosCatalogueViewProbe::controlAt(*static_cast<PosMobCatalogueListView*>(view), index);
    }

    void clickAt(QAbstractItemView* view, const QPointF& point)
    {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point.toPoint());
        settle();
    }

    QStringList reached;

private:
    std::unique_ptr<PosCatalogueTileModel> m_tiles;
    pos_catalogue::Actions m_actions;
    fw::Rx<int> m_currentPage{0};
    fw::Rx<int> m_rowsPerPage{10};
};

TEST_P(CatalogueItemViews, TheControlStandsWhereTheViewDrawsItAndAClickAnswersByWhereItLands)
{
    const Case& c = GetParam();
    QAbstractItemView* view = show(c.form);
    ASSERT_NE(view, nullptr);
    const QModelIndex naan = naanIn(*view, c.form);
    ASSERT_TRUE(naan.isValid());
    const QRect cell = view->visualRect(naan);
    const auto [control, parts] = controlOf(view, c.form, naan);
    EXPECT_EQ(control.shown, pos_catalogue::QuantityShown::addButton);
    ASSERT_FALSE(parts.whole.isEmpty());
    EXPECT_TRUE(QRectF(cell).contains(parts.whole)) << parts.whole.x() << "," << parts.whole.y() << " in " << cell.x() << ","
                                                    << cell.y() << " " << cell.width() << "x" << cell.height();

    const QPointF middle = QRectF(cell).center();
    const QPointF at = parts.whole.center();
    switch (c.place) {
    case Place::bottomRight:
        EXPECT_GT(at.x(), middle.x());
        EXPECT_GT(at.y(), middle.y());
        break;
    case Place::rightMiddle:
        EXPECT_GT(at.x(), middle.x());
        EXPECT_NEAR(at.y(), middle.y(), cell.height() / 8.0);
        break;
    case Place::centre:
        EXPECT_NEAR(at.x(), middle.x(), 1.0);
        EXPECT_NEAR(at.y(), middle.y(), 1.0);
        break;
    }

    // On the control: its add button.
    clickAt(view, at);
    EXPECT_EQ(reached, QStringList{QStringLiteral("plus naan")});

    // On the item away from the control: a tile or card is tapped; a table row's other cells
    // take nothing.
    reached.clear();
    const QModelIndex beside = c.form == Form::table ? naan.siblingAtColumn(pos_table::name) : naan;
    clickAt(view, QPointF(view->visualRect(beside).topLeft()) + QPointF(12, 12));
    const QString expected = QString::fromLatin1(c.clickBeside);
    EXPECT_EQ(reached, expected.isEmpty() ? QStringList{} : QStringList{expected});
}

INSTANTIATE_TEST_SUITE_P(Forms, CatalogueItemViews,
                         testing::Values(Case{"gridTile", Form::grid, Place::bottomRight, "item naan"},
                                         Case{"tableRow", Form::table, Place::centre, ""},
                                         Case{"phoneCard", Form::phoneList, Place::rightMiddle, "item naan"}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace catalogue_item_view_test
