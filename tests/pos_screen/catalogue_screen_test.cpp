// The catalogue side of the point of sale on screen, through the screen fixture: the grid's
// quantity controls (add, pill plus and minus, the circle that brings the pill back, a tile that
// needs choices), a sale made with the keyboard only, the product table's page clamp and quantity
// column, the category panel's search, selection and display modes, and screenshots of the grid
// and the table in light and dark mode.
#include "pos_core/pos_catalogue_test_support.h"
#include "support/async.h"
#include "support/screen_fixture.h"
#include "support/installed_theme.h"

#include "app/modules/pos/item_listings/widgets/pos_catalogue_body.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_grid.h"
#include "app/modules/pos/item_listings/widgets/pos_category_side_panel.h"
#include "app/modules/pos/item_listings/widgets/pos_product_table.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/theme_state.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "support/widget_probes.h"

#include <QtCore/QBuffer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace catalogue_screen_test {

using poscatalogue_test::product;

// Returns a 160 by 120 image of one colour as a PNG data URI, so a product has a picture whose
// bytes travel inside its own URL, with no image file or web address behind it. Each colour gives
// a different URL, which keeps the pictures of one product apart.
QString onePixelPicture(QColor colour)
{
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray png;
    // The buffer writes straight into png, and it must be open for writing before save() can
    // encode into it. Base64 then turns the bytes into plain ASCII, which is why reading them back
    // as Latin-1 loses nothing.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

// Takes the bench's sub-category for the id and order and puts the shown name and emoji on top. A
// null emoji is allowed and stands for a category that has none.
SubCategory category(const QString& id, const QString& name, const QString& emoji, int64_t order)
{
    SubCategory s = poscatalogue_test::subCategory(id, order);
    s.name = name;
    s.emoji = emoji;
    return s;
}

// Joins the catalogue bench, which supplies the source, the controller and the sale, with the
// screen fixture, which shows widgets and sends them input. A test calls showCatalogue() to put
// the body on screen, acts on it through clicks or keys, and reads the outcome from the sale, from
// the controller or from the recorded gesture lists.
class CatalogueScreen : public poscatalogue_test::CatalogueBench, public testsupport::ScreenFixture {
public:
    // The bench's own set-up runs first because the source and controller used below come from it.
    // The source is filled before open() and load(), so the listing is complete when the category
    // is chosen. The tests start on "mains", which holds three products: the naan, the burger and
    // the table.
    void SetUp() override
    {
        CatalogueBench::SetUp();
        // The translations are one shared instance, so they are emptied before the English texts
        // go in; texts another test installed can then not mix with these.
        fw::Translations::instance().clear();
        l10n::installTranslations();
        source->subCategories = {
            category(QStringLiteral("drinks"), QStringLiteral("Drinks"), QStringLiteral("🥤"), 1),
            category(QStringLiteral("mains"), QStringLiteral("Mains"), QString(), 2),
            category(QStringLiteral("karahi"), QStringLiteral("Karahi & BBQ"), QString(), 3),
            category(QStringLiteral("platters"), QStringLiteral("Karahi & BBQ Family Platters"), QString(), 4)};
        // Thirty products in all: 25 drinks, three mains and one each in the last two categories.
        // The paging test counts on the 15 to 10 split, and the keyboard test on the prices, 100 +
        // i for a tea and 200 + i for a coffee.
        std::vector<Product> products;
        // Drinks: 15 teas and 10 coffees, enough for several pages.
        for (int i = 1; i <= 15; ++i)
            products.push_back(named(QStringLiteral("tea%1").arg(i), QStringLiteral("Tea %1").arg(i), 100 + i, "drinks"));
        for (int i = 1; i <= 10; ++i)
            products.push_back(named(QStringLiteral("cof%1").arg(i), QStringLiteral("Coffee %1").arg(i), 200 + i, "drinks"));
        Product naan = named(QStringLiteral("naan"), QStringLiteral("Garlic Naan"), 60, "mains");
        // Four entries of which one is blank, so the views meet a list of pictures with a gap in
        // the middle and not just a tidy one.
        naan.imageUrls = {onePixelPicture(QColor(0xE8B04A)), onePixelPicture(Qt::darkYellow), QStringLiteral("  "),
                          onePixelPicture(Qt::darkRed)};
        naan.code = QStringLiteral("GN-1");
        Product burger = named(QStringLiteral("burger"), QStringLiteral("Zinger Burger"), 450, "mains");
        // One option group, even with nothing but an id, is what makes the burger a product that
        // needs choices: a tap on it opens a pop-up and adds nothing to the sale.
        OptionGroup sauces;
        sauces.id = QStringLiteral("sauces");
        burger.optionGroups = {sauces};
        Product table = named(QStringLiteral("table"), QStringLiteral("Family Table"), 0, "mains");
        // This flag, with a price of 0, gives the product its booking pill in the table's price
        // and quantity columns.
        table.isReservationDeal = true;
        products.push_back(naan);
        products.push_back(burger);
        products.push_back(named(QStringLiteral("tikka"), QStringLiteral("Chicken Tikka"), 900, "karahi"));
        products.push_back(named(QStringLiteral("platter"), QStringLiteral("Mixed Grill"), 2400, "platters"));
        products.push_back(table);
        // The cached and the fresh answer are the same list, so the listing does not change its
        // content between the two while a test is running.
        source->cached = products;
        source->fresh = products;
        open();
        load();
        controller->selectSubCategory(QStringLiteral("mains"));
    }
    // The theme, the colours and the translations are shared by the whole process and outlive the
    // fixture. They are put back here so that a test which chose the dark theme does not pass it
    // on to the next one.
    void TearDown() override
    {
        ThemeState::instance().setMode(ThemeMode::Light);
        AppColors::clear();
        fw::Translations::instance().clear();
        CatalogueBench::TearDown();
    }

    // Builds a product whose sub-category carries the same text as id and as name. The text is
    // read as Latin-1, which is enough for the plain ids used here.
    static Product named(const QString& id, const QString& name, int64_t price, const char* subCategory)
    {
        Product p = product(id, name, price, QString::fromLatin1(subCategory));
        p.subCategory.name = QString::fromLatin1(subCategory);
        return p;
    }

    // The catalogue body, its gestures answered by the catalogue controller; a minus is recorded.
    PosCatalogueBody* showCatalogue(const QString& mode)
    {
        // The mode is set before the body is built, so the body starts in the wanted view. The
        // wiring keeps the address of displayMode, and a test can therefore switch the view later
        // by setting the value, without building a new body.
        displayMode.set(mode);
        PosCatalogueBody::Wiring wiring;
        wiring.controller = controller;
        wiring.displayMode = &displayMode;
        wiring.categoryClick = [this](const QString& id) { controller->selectSubCategory(id); };
        wiring.actions.itemClick = [this](const PosCatalogueRowPtr& row) { controller->addToCart(row); };
        wiring.actions.plusClick = [this](const PosCatalogueRowPtr& row) {
            // The id is noted before the controller acts, so plusRows tells that the tap arrived
            // even where the product does not simply add one to the sale, as with the booking of
            // the table.
            plusRows << row->front().id;
            controller->addToCart(row);
        };
        wiring.actions.pillPlusClick = [this](const Product& line) { controller->increaseLine(line.id); };
        wiring.actions.showPill = [this](const QString& key) { controller->showPill(key); };
        // A minus is written down and goes no further, so quantities in the sale do not fall.
        // Tests check minusLines for it: after a sale of 3 and one tap on minus the sale still
        // holds 3 and the list holds one id.
        wiring.actions.minusClick = [this](const Product& line) { minusLines << line.id; };
        PosCatalogueBody* made = nullptr;
        // The wiring is copied into the builder, while made is captured by reference to bring the
        // new body out. That reference is good only because the builder has run by the time this
        // method returns.
        showPage([this, &made, wiring] { return made = new PosCatalogueBody(wiring, {currentPage, rowsPerPage}); });
        settle();
        return made;
    }

    // The model index of the product `id` in a catalogue view (invalid when not on the page).
    template <typename View>
    static QModelIndex indexOf(View* view, const QString& id)
    {
        // Looks at column 0 of the rows the model holds, which are those of the current page: a
        // product on another page gives an invalid index, so callers check the result before using
        // it. The view type is a template parameter because rowOf() belongs to the catalogue's
        // views and not to Qt's common base class.
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            const QModelIndex index = view->model()->index(row, 0);
            const PosCatalogueRowPtr shown = view->rowOf(index);
            if (shown && shown->front().id == id)
                return index;
        }
        return {};
    }

    // The point is in the viewport's coordinates, the same as those of visualRect() and of the
    // control's parts. Settling afterwards lets the reactions to the click finish, so a caller can
    // compare results on its next line.
    void clickAt(QAbstractItemView* view, const QPointF& point)
    {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point.toPoint());
        settle();
    }

    // A product without a line in the sale counts as 0, so a test can ask for one that was never
    // added.
    int64_t quantityOf(const QString& id) const
    {
        const auto quantities = saleQuantities();
        const auto found = quantities.find(id);
        return found == quantities.end() ? 0 : found->second;
    }

    fw::Rx<QString> displayMode;
    fw::Rx<int> currentPage{0};
    fw::Rx<int> rowsPerPage{10};
    // Both lists keep the ids in the order of the taps, repeats included, so two quick taps show
    // up as two entries.
    QStringList minusLines;
    QStringList plusRows;
};

// Follows one tile through the three forms of its control: add button, pill and circle. The sale's
// quantity goes 0, 1, 2, 3 and then stays at 3, because the tap on the circle opens the pill again
// without adding.
TEST_F(CatalogueScreen, GridTileAddsThroughThePillAndTheCircleBringsThePillBack)
{
    PosCatalogueBody* body = showCatalogue(pos_catalogue::kGridMode);
    PosCatalogueGridView* grid = body->grid()->view();
    ASSERT_TRUE(grid->isVisible());
    EXPECT_EQ(grid->columns(), 4);
    const QModelIndex naan = indexOf(grid, QStringLiteral("naan"));
    ASSERT_TRUE(naan.isValid());

    // One tap and what must hold once the wait is over. The quantity is checked twice, as the
    // count the control shows and as the amount in the sale, so a control that lags behind the
    // sale is noticed.
    struct Step {
        const char* gesture;
        pos_quantity::Hit part; // where the tap lands (none: on the tile outside the control)
        std::chrono::milliseconds wait;
        pos_catalogue::QuantityShown shown;
        int64_t quantity;
    };
    const std::vector<Step> steps{
        {"add button", pos_quantity::Hit::body, std::chrono::milliseconds(0), pos_catalogue::QuantityShown::pill, 1},
        {"pill plus", pos_quantity::Hit::plus, std::chrono::milliseconds(1500), pos_catalogue::QuantityShown::pill, 2},
        // The plus restarted the 2000 ms: 1500 ms after it the pill is still there.
        {"pill plus again", pos_quantity::Hit::plus, std::chrono::milliseconds(2001), pos_catalogue::QuantityShown::circle, 3},
        {"circle", pos_quantity::Hit::body, std::chrono::milliseconds(0), pos_catalogue::QuantityShown::pill, 3},
    };
    for (const Step& step : steps) {
        // The parts are measured again before each tap because the control changes its form and
        // with it the places to hit. The plus of a pill, for example, has no counterpart on the
        // circle that replaces it.
        const auto [before, parts] = PosCatalogueViewProbe::controlAt(*grid, naan);
        const QRectF target = step.part == pos_quantity::Hit::plus ? parts.plus : parts.whole;
        // An empty target would still have a centre, and the click would land on some unrelated
        // spot and fail with a misleading message, so the step stops here instead.
        ASSERT_FALSE(target.isEmpty()) << step.gesture;
        clickAt(grid, target.center());
        settle(step.wait);
        const auto [after, unused] = PosCatalogueViewProbe::controlAt(*grid, naan);
        EXPECT_EQ(after.shown, step.shown) << step.gesture;
        EXPECT_EQ(after.count, step.quantity) << step.gesture;
        EXPECT_EQ(quantityOf(QStringLiteral("naan")), step.quantity) << step.gesture;
    }

    // The pill's minus goes to the sale's line.
    const auto [shown, parts] = PosCatalogueViewProbe::controlAt(*grid, naan);
    // The last step left the pill open, and this holds the test to it: minus is a part of the
    // pill, so its rectangle has a meaning only in that form.
    ASSERT_EQ(shown.shown, pos_catalogue::QuantityShown::pill);
    clickAt(grid, parts.minus.center());
    EXPECT_EQ(minusLines, QStringList{QStringLiteral("naan")});

    // A product with options opens its pop-up from the tile and from its add button, adding nothing.
    const QModelIndex burger = indexOf(grid, QStringLiteral("burger"));
    ASSERT_TRUE(burger.isValid());
    // Twenty pixels in from the top left corner is on the tile but away from the control, which
    // stands in the bottom right part. This is the first of the two taps on the burger, and the
    // add button below is the second, hence two pop-ups.
    clickAt(grid, grid->visualRect(burger).topLeft() + QPointF(20, 20));
    const auto [burgerControl, burgerParts] = PosCatalogueViewProbe::controlAt(*grid, burger);
    EXPECT_EQ(burgerControl.shown, pos_catalogue::QuantityShown::addButton);
    clickAt(grid, burgerParts.whole.center());
    EXPECT_EQ(CatalogueBench::host->popups.size(), 2u);
    EXPECT_EQ(quantityOf(QStringLiteral("burger")), 0);
}

// Taps in quick succession on one spot arrive as a click and a double click: each is a tap, in
// the grid and in the table alike, on the pill's plus and minus.
class QuickTaps : public CatalogueScreen, public testing::WithParamInterface<const char*> {};

// Runs once for the grid and once for the table with the same expectations. The pair on plus takes
// the naan from 1 to 3, and the pair on minus leaves two entries in minusLines. A view that
// ignored the double click would stop at 2 and at one entry.
TEST_P(QuickTaps, EveryTapOfAQuickPairCounts)
{
    const QString mode = QString::fromLatin1(GetParam());
    PosCatalogueBody* body = showCatalogue(mode);
    const bool grid = mode == pos_catalogue::kGridMode;
    // The common base class is enough for clicking, but the probe needs the real view type: it
    // takes a model index for the grid and a row number for the table. That is why the choice
    // between the two is made again in controlNow.
    QAbstractItemView* view = grid ? static_cast<QAbstractItemView*>(body->grid()->view())
                                   : static_cast<QAbstractItemView*>(body->table()->view());
    const QModelIndex naan = grid ? indexOf(body->grid()->view(), QStringLiteral("naan"))
                                  : indexOf(body->table()->view(), QStringLiteral("naan"));
    ASSERT_TRUE(naan.isValid());
    // Measures the control at the moment of the call. The first tap turns the add button into a
    // pill, so parts kept from before it would point at the wrong places.
    const auto controlNow = [&] {
        return grid ? PosCatalogueViewProbe::controlAt(*body->grid()->view(), naan)
                    : PosCatalogueViewProbe::controlAt(*body->table()->view(), naan.row());
    };
    // Through the window, as the platform delivers it: press, release, press (with the double
    // click it makes), release.
    const auto doubleTap = [&](const QPointF& at) {
        QWidget* top = view->window();
        ASSERT_TRUE(top->windowHandle());
        // The events are sent to the window, so the point has to be converted from the viewport's
        // coordinates to those of the top-level widget.
        QTest::mouseDClick(top->windowHandle(), Qt::LeftButton, {}, view->viewport()->mapTo(top, at.toPoint()));
        settle();
    };

    clickAt(view, controlNow().second.whole.center()); // the add button
    EXPECT_EQ(quantityOf(QStringLiteral("naan")), 1);
    ASSERT_EQ(controlNow().first.shown, pos_catalogue::QuantityShown::pill);
    // The pill's plus tapped twice at once: two more.
    doubleTap(controlNow().second.plus.center());
    EXPECT_EQ(quantityOf(QStringLiteral("naan")), 3);
    // The pill's minus tapped twice at once goes to the sale's line twice.
    doubleTap(controlNow().second.minus.center());
    EXPECT_EQ(minusLines, (QStringList{QStringLiteral("naan"), QStringLiteral("naan")}));
}

// The strings serve both as display mode and as test name. "GRID" has to equal kGridMode, since
// the test takes any other value for the table.
INSTANTIATE_TEST_SUITE_P(Modes, QuickTaps, testing::Values("GRID", "LIST"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// Goes from the search field to the sale without a mouse: Tab reaches the grid, Plus and Minus act
// on the current tile, and Right moves to the next one.
TEST_F(CatalogueScreen, AProductIsFoundAndAddedWithTheKeyboardOnly)
{
    PosCatalogueBody* body = showCatalogue(pos_catalogue::kGridMode);
    controller->selectSubCategory(QStringLiteral("drinks"));
    controller->filterList(QStringLiteral("coffee 1")); // the screen's product search field
    // No running search is also the state before a search has begun, so time is given for it to
    // start before the wait for zero.
    settle(std::chrono::milliseconds(300));
    ASSERT_TRUE(testsupport::waitUntil([this] { return controller->localSearchesRunning() == 0; }));
    settle();
    ASSERT_EQ(controller->visibleRows.size(), 2u); // Coffee 1 and Coffee 10

    PosCatalogueGridView* grid = body->grid()->view();
    find<QWidget>(QStringLiteral("pos_category_search_fieldInput"))->setFocus(); // where the cashier's focus stands
    // The limit of 20 presses lets a grid that Tab cannot reach end in the failed check below and
    // not in an endless loop.
    for (int i = 0; i < 20 && QApplication::focusWidget() != grid; ++i)
        press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    // Nothing was selected by hand, so this also checks that a grid which gains the focus already
    // has its first tile as the current one.
    press(Qt::Key_Plus);
    EXPECT_EQ(quantityOf(QStringLiteral("cof1")), 1);
    press(Qt::Key_Right);
    press(Qt::Key_Plus);
    press(Qt::Key_Plus);
    EXPECT_EQ(quantityOf(QStringLiteral("cof10")), 2);
    // One Coffee 1 at 201 and two Coffee 10 at 210 make 201 + 420 = 621.
    EXPECT_EQ(controller->cartTotalText.value(), QString::number(201 + 2 * 210));
    press(Qt::Key_Minus);
    EXPECT_EQ(minusLines, QStringList{QStringLiteral("cof10")});
}

// Separates two moments: the pass in which the listing changes, when the table must already show a
// valid page, and the time after it, when the current page itself has been corrected.
TEST_F(CatalogueScreen, TheTableClampsItsPageAndStartsOverWhenTheListingChangesMuch)
{
    PosCatalogueBody* body = showCatalogue(pos_catalogue::kListMode);
    PosProductTable* table = body->table();
    controller->selectSubCategory(QStringLiteral("drinks"));
    settle();
    pos_catalogue::Paging paging{currentPage, rowsPerPage};

    // What the table shows in the very pass that applies a new listing, before anything queued runs.
    int shownAtChange = -1;
    int pageAtChange = -1;
    // The subscription lives as long as watch does. The callback writes to locals by reference,
    // and these are declared before watch, so they are destroyed after it.
    const fw::Subscription watch = controller->visibleRows.subscribe([&](const auto&) {
        shownAtChange = table->shownPage();
        pageAtChange = paging.currentPage.value();
    });
    struct Step {
        const char* what;
        int pageSize;
        int page;        // set before the listing changes
        QString search;  // the new listing
        int shownAtOnce; // the page the same pass shows
        int pageAfter;   // the current page once the frame has passed
        int rows;        // rows on the shown page
    };
    // With pages of 10, page 2 of 25 rows is the last one; 15 teas leave pages 0 and 1, so page 1
    // shows with 5 rows. In the last step 10 coffees at 5 a page also have a page 1, so a mere
    // clamp would give 1; the expected 0 proves that the table started over.
    const std::vector<Step> steps{
        {"shrinks from 25 to 15: the last page shows at once", 10, 2, QStringLiteral("tea"), 1, 1, 5},
        {"back to 25 keeps the page", 10, 1, QString(), 1, 1, 10},
        {"shrinks to 10 of 25, under half: the first page", 5, 4, QStringLiteral("coffee"), 0, 0, 5},
    };
    for (const Step& step : steps) {
        // The size goes in before the page because a page is valid only for a given size: page 4
        // exists for 25 rows at 5 a page, but at 10 a page the last one is page 2.
        paging.rowsPerPage.set(step.pageSize);
        paging.currentPage.set(step.page);
        settle();
        // Cleared after the preparation has settled, so a value of 0 or more can come only from
        // the listing change that follows, and the wait below does not end on an earlier one.
        shownAtChange = pageAtChange = -1;
        controller->filterList(step.search);
        settle(std::chrono::milliseconds(300));
        ASSERT_TRUE(testsupport::waitUntil([&] { return shownAtChange >= 0 && controller->localSearchesRunning() == 0; }))
            << step.what;
        EXPECT_EQ(shownAtChange, step.shownAtOnce) << step.what;
        settle();
        EXPECT_EQ(paging.currentPage.value(), step.pageAfter) << step.what;
        // The model holds the rows of the shown page, not of the whole listing, so this is 5 for
        // the second page of 15 teas.
        EXPECT_EQ(table->view()->model()->rowCount(), step.rows) << step.what;
    }
    // The clamp corrected the page after the pass, not during it.
    EXPECT_NE(pageAtChange, -1);
}

// The image and quantity headers stand centred over their centred cells, the others at their
// section's left, as painted.
TEST_F(CatalogueScreen, TheTableHeadersStandWhereTheirCellsDo)
{
    PosCatalogueBody* body = showCatalogue(pos_catalogue::kListMode);
    PosProductTableView* view = body->table()->view();
    QHeaderView* header = view->horizontalHeader();
    const QImage shot = header->grab().toImage();
    // The picture is in device pixels while the header's positions are in logical ones; the factor
    // converts between them, so the scan also works on a scaled screen.
    const qreal scale = shot.devicePixelRatio();
    const QColor background = shot.pixelColor(1, int(shot.height() / 2));
    struct Row {
        int section;
        bool centred;
    };
    for (const Row& row : {Row{pos_table::image, true}, Row{pos_table::name, false}, Row{pos_table::status, false},
                           Row{pos_table::amount, false}, Row{pos_table::quantity, true}}) {
        SCOPED_TRACE(row.section);
        ASSERT_FALSE(header->isSectionHidden(row.section));
        const int left = header->sectionViewportPosition(row.section);
        const int width = header->sectionSize(row.section);
        int first = -1;
        int last = -1;
        // Finds the first and last column of the section with a clearly painted pixel. Two pixels
        // are left out at both sides so that a line on the section's border is not taken for a
        // letter. The break leaves the inner loop only: one such pixel settles a column, and the
        // scan goes on with the next.
        for (int x = left + 2; x < left + width - 2; ++x)
            for (int y = 0; y < header->height(); ++y) {
                const QColor c = shot.pixelColor(int(x * scale), int(y * scale));
                // Lightness runs from 0 to 255, and a distance of more than 80 passes over faint
                // shades while catching the strokes of the text, whether the label is darker or
                // lighter than its background.
                if (std::abs(c.lightness() - background.lightness()) > 80) {
                    if (first < 0)
                        first = x;
                    last = x;
                    break;
                }
            }
        ASSERT_GE(first, 0) << "no label painted";
        EXPECT_EQ(view->headerAlignment(row.section) & Qt::AlignHorizontal_Mask, row.centred ? Qt::AlignHCenter : Qt::AlignLeft);
        if (row.centred) {
            // Compares the middle of the painted label with the middle of the section. A label
            // from 112 to 147 in a section at 100 of width 60 has its middle at 129.5 against 130,
            // within the 3 pixels allowed.
            EXPECT_NEAR((first + last) / 2.0, left + width / 2.0, 3);
        } else {
            EXPECT_LE(first - left, 16) << "a left label starts at its section's margin";
        }
    }
}

TEST_F(CatalogueScreen, TheTableQuantityColumnAddsWithoutRebuildingRows)
{
    PosCatalogueBody* body = showCatalogue(pos_catalogue::kListMode);
    PosProductTableView* view = body->table()->view();
    ASSERT_TRUE(view->isVisible());
    const int naan = indexOf(view, QStringLiteral("naan")).row();
    ASSERT_GE(naan, 0);
    // The spies start after the table has been filled, so what they count comes from the taps
    // below and not from the first load.
    QSignalSpy resets(view->model(), &QAbstractItemModel::modelReset);
    QSignalSpy changes(view->model(), &QAbstractItemModel::dataChanged);

    clickAt(view, PosCatalogueViewProbe::controlAt(*view, naan).second.whole.center()); // the plus button
    EXPECT_EQ(quantityOf(QStringLiteral("naan")), 1);
    EXPECT_EQ(PosCatalogueViewProbe::controlAt(*view, naan).first.shown, pos_catalogue::QuantityShown::pill);
    settle(std::chrono::milliseconds(2001));
    EXPECT_EQ(PosCatalogueViewProbe::controlAt(*view, naan).first.shown, pos_catalogue::QuantityShown::circle);
    clickAt(view, PosCatalogueViewProbe::controlAt(*view, naan).second.whole.center()); // the circle brings the pill back
    EXPECT_EQ(PosCatalogueViewProbe::controlAt(*view, naan).first.shown, pos_catalogue::QuantityShown::pill);
    clickAt(view, PosCatalogueViewProbe::controlAt(*view, naan).second.plus.center());
    EXPECT_EQ(quantityOf(QStringLiteral("naan")), 2);

    EXPECT_EQ(resets.count(), 0);
    ASSERT_GT(changes.count(), 0);
    // The first two arguments of dataChanged are the top left and bottom right index of the
    // changed range. Both in the naan's row means that no other row was told to repaint.
    for (const auto& change : changes) {
        EXPECT_EQ(change.at(0).toModelIndex().row(), naan);
        EXPECT_EQ(change.at(1).toModelIndex().row(), naan);
    }

    // A reservable product shows its booking pill in the price and the quantity column; only the
    // quantity column's pill takes the tap, which goes where the add button's would.
    const int table = indexOf(view, QStringLiteral("table")).row();
    ASSERT_GE(table, 0);
    // The first tap on the naan's add button is still in the list and has to go before the booking
    // pill is tried.
    plusRows.clear();
    clickAt(view, view->visualRect(view->model()->index(table, pos_table::amount)).center());
    EXPECT_TRUE(plusRows.isEmpty());
    clickAt(view, view->visualRect(view->model()->index(table, pos_table::quantity)).center());
    EXPECT_EQ(plusRows, QStringList{QStringLiteral("table")});
}

TEST_F(CatalogueScreen, TheCategoryPanelFiltersSelectsAndFollowsTheDisplayMode)
{
    PosCatalogueBody* body = showCatalogue(pos_catalogue::kListMode);
    QListView* list = body->categories()->list();
    struct Search {
        QString text;
        QStringList names;
        const char* shown; // the object name of what the panel shows
    };
    // "ink" stands in the middle of a name and "MAIN" differs in case, so matching has to be by
    // any part of the name and without regard to case. "zzz" matches nothing and must bring up the
    // panel's message in place of the list.
    const std::vector<Search> searches{
        {QStringLiteral("ink"), {QStringLiteral("Drinks")}, "posCategoryList"},
        {QStringLiteral("MAIN"), {QStringLiteral("Mains")}, "posCategoryList"},
        {QStringLiteral("zzz"), {}, "posCategoryNoMatch"},
    };
    for (const Search& search : searches) {
        auto* input = find<QWidget>(QStringLiteral("pos_category_search_fieldInput"));
        ASSERT_NE(input, nullptr);
        input->setFocus();
        // Selects and deletes what the previous round typed; otherwise the second search would
        // look for "inkMAIN".
        QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(input, Qt::Key_Backspace);
        type(QStringLiteral("pos_category_search_fieldInput"), search.text);
        settle();
        QStringList names;
        for (const SubCategory& s : controller->filteredSubCategoryTabs)
            names << s.name;
        EXPECT_EQ(names, search.names) << search.text.toStdString();
        EXPECT_TRUE(find<QWidget>(QString::fromLatin1(search.shown))->isVisible()) << search.text.toStdString();
    }
    click(QStringLiteral("pos_category_search_fieldClear"));
    settle();
    EXPECT_EQ(controller->filteredSubCategoryTabs.size(), controller->subCategoryTabs.size());

    // Choosing a category lists its products and returns to the first page.
    currentPage.set(2);
    int drinks = -1;
    // A row of the list stands for the entry at the same position in the filtered tabs, so the row
    // is found by id there and not assumed from the order in which the source was filled.
    for (int row = 0; row < list->model()->rowCount(); ++row)
        if (controller->filteredSubCategoryTabs.at(size_t(row)).id == QStringLiteral("drinks"))
            drinks = row;
    ASSERT_GE(drinks, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(drinks, 0)).center());
    settle();
    EXPECT_EQ(controller->selectedSubCategoryId.value(), QStringLiteral("drinks"));
    EXPECT_EQ(controller->visibleRows.size(), 25u);
    EXPECT_EQ(currentPage.value(), 0);

    // Grid mode: two columns of tiles; the choice survives the switch.
    displayMode.set(pos_catalogue::kGridMode);
    settle();
    EXPECT_EQ(list->viewMode(), QListView::IconMode);
    EXPECT_EQ(controller->selectedSubCategoryId.value(), QStringLiteral("drinks"));
    EXPECT_TRUE(body->grid()->isVisible());
    const QRect first = list->visualRect(list->model()->index(0, 0));
    const QRect second = list->visualRect(list->model()->index(1, 0));
    // Equal tops with the second tile further right show that the entries run across, where in
    // list mode they stand below one another.
    EXPECT_EQ(first.top(), second.top());
    EXPECT_GT(second.left(), first.left());
    displayMode.set(pos_catalogue::kListMode);
    settle();
    EXPECT_EQ(list->viewMode(), QListView::ListMode);
    EXPECT_TRUE(body->table()->isVisible());

    // While the catalogue loads: the placeholders, and no pagination bar.
    controller->isLoading.set(true);
    settle();
    EXPECT_TRUE(find<QWidget>(QStringLiteral("posCategoryShimmer"))->isVisible());
    EXPECT_TRUE(find<QWidget>(QStringLiteral("posTableSkeleton"))->isVisible());
    EXPECT_FALSE(find<QWidget>(QStringLiteral("posTablePagination"))->isVisible());
    // Loading was switched on by hand with no load behind it to end it, so it is switched off by
    // hand too.
    controller->isLoading.set(false);
}

TEST_F(CatalogueScreen, ALongCategoryNameTakesTwoLinesInATileAndInARow)
{
    // 1280 x 800 with the side menu open leaves the page about 1,020 pixels.
    window()->setFixedSize(1020, 800);
    PosCatalogueBody* body = showCatalogue(pos_catalogue::kListMode);
    PosCategorySidePanel* panel = body->categories();
    // The widths below are measured with this font, so the check that a line fits its box has a
    // meaning only while the panel draws its names with the same weight and size.
    const QFontMetricsF metrics(TextStyle{QColor(), 500, customSizeScaler(13)}.font());
    const struct {
        QString mode;
        const char* name;
        bool whole; // false: too long for two lines, so the second ends in an ellipsis
    } cases[] = {
        {pos_catalogue::kGridMode, "Karahi & BBQ", true},
        {pos_catalogue::kGridMode, "Karahi & BBQ Family Platters", false},
        {pos_catalogue::kListMode, "Karahi & BBQ", true},
        {pos_catalogue::kListMode, "Karahi & BBQ Family Platters", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode.toStdString() + " " + c.name);
        displayMode.set(c.mode);
        settle();
        int row = -1;
        for (int r = 0; r < int(controller->filteredSubCategoryTabs.size()); ++r)
            if (controller->filteredSubCategoryTabs.at(size_t(r)).name == QString::fromUtf8(c.name))
                row = r;
        ASSERT_GE(row, 0);
        const PosCategorySidePanel::ShownName shown = panel->shownName(row);
        // Joining with a space restores a name that was broken between words. One broken inside a
        // word, or cut short, no longer equals the original.
        const QString joined = shown.lines.join(QLatin1Char(' '));
        ASSERT_GE(shown.lines.size(), 1);
        EXPECT_LE(shown.lines.size(), 2);
        if (c.whole)
            EXPECT_EQ(joined, QString::fromUtf8(c.name)) << shown.lines.join(QLatin1Char('|')).toStdString();
        else
            EXPECT_TRUE(shown.lines.size() == 2 && joined.endsWith(QChar(0x2026)))
                << shown.lines.join(QLatin1Char('|')).toStdString();
        // Every line fits its box, and the box holds the lines and lies inside the tile or row.
        for (const QString& line : shown.lines)
            EXPECT_LE(metrics.horizontalAdvance(line), shown.box.width()) << line.toStdString();
        EXPECT_LE(shown.lines.size() * metrics.lineSpacing(), shown.box.height());
        // The box and the item's rectangle are both in the list's coordinates, so this catches a
        // name that would run over into the neighbouring tile or row.
        EXPECT_TRUE(QRectF(panel->list()->visualRect(panel->list()->model()->index(row, 0))).contains(shown.box));
    }
    displayMode.set(pos_catalogue::kGridMode);
    settle();
    screenshot(QStringLiteral("pos_category_names_1020x800"));
}

TEST_F(CatalogueScreen, ScreenshotsOfTheGridAndTheTableInBothModes)
{
    struct Shot {
        QString mode;
        ThemeMode theme;
        QString name;
    };
    const std::vector<Shot> shots{
        {pos_catalogue::kGridMode, ThemeMode::Light, QStringLiteral("pos_catalogue_grid_light")},
        {pos_catalogue::kGridMode, ThemeMode::Dark, QStringLiteral("pos_catalogue_grid_dark")},
        {pos_catalogue::kListMode, ThemeMode::Light, QStringLiteral("pos_catalogue_list_light")},
        {pos_catalogue::kListMode, ThemeMode::Dark, QStringLiteral("pos_catalogue_list_dark")},
    };
    // All categories are listed so that a main and a drink can both be in the sale behind the
    // pictures: the naan once and the first tea twice.
    controller->selectSubCategory(OfflineOrderUtilTest::kAllSubCategories);
    Product naan = tile(QStringLiteral("naan"))->front();
    controller->addToCart(tile(QStringLiteral("naan")));
    controller->addToCart(tile(QStringLiteral("tea1")));
    settle(std::chrono::milliseconds(2001)); // the first line's pill has gone back to its circle
    controller->increaseLine(QStringLiteral("tea1"));
    for (const Shot& shot : shots) {
        // The theme is applied before the body is built, so its widgets are made under the colours
        // the picture is meant to show.
        installed_theme::apply(shot.theme == ThemeMode::Dark);
        showCatalogue(shot.mode);
        settle();
        const QString path = screenshot(shot.name);
        // Checks that the saved file can be read back as an image. The look itself is not compared
        // with anything here.
        EXPECT_FALSE(QImage(path).isNull()) << shot.name.toStdString();
    }
}

} // namespace catalogue_screen_test
