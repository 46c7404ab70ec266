// The ingredient picker of the narrow layouts: sub-category tabs, quantities that stay across
// tabs and searches, the result in load order with held ingredients kept, and the page on screen.
#include "product_editor/product_form_fixture.h"

#include "app/modules/product_editor/shared/controllers/select_raw_products_controller.h"
#include "app/modules/product_editor/web/views/select_raw_products_view.h"
#include "app/custom_widgets/pickers/kit_pick.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_theme.h"
#include "framework/completer.h"
#include "framework/list_model.h"
#include "support/screen_fixture.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QTabBar>

#include <gtest/gtest.h>

using namespace producttest;

namespace {

// Exercises the raw-material picker of a recipe in two ways: through SelectRawProductsController
// alone, and through SelectRawProductsView with simulated clicks and keys. SetUp serves a small
// catalogue, picker() loads a controller from it, and what the page closes with lands in the
// fixture's answers, whose size shows whether a click closed the page. held() makes the
// ingredients the recipe already has; their price of 7 matches no catalogue price, so a result
// shows which of the two records it was built from. One case swaps the catalogue for
// CountedRawMaterials and controls when two overlapping reads go on.
CompositeProductInfo held(const char* id, const char* name, int64_t quantity)
{
    CompositeProductInfo c;
    c.productId = QString::fromLatin1(id);
    c.productName = QString::fromLatin1(name);
    c.quantity = quantity;
    c.sellingPrice = 7;
    return c;
}

class RawProductsPicker : public ProductFormTest, public testsupport::ScreenFixture {
protected:
    void SetUp() override
    {
        ProductFormTest::SetUp();
        // The last number sets the age, and results come newest first: sauce, cheese, flour. Two
        // entries are edge cases: the sauce has a price of -1 and a sub-category the business does
        // not list, and the saffron is unavailable.
        serveCatalogue(
            ProductFormTest::backend, {},
            {productJson("rm-flour", "Flour", "RM", 2, 1), productJson("rm-cheese", "Mozzarella", "RM", 9, 2),
             productJson("rm-sauce", "Tomato sauce", "RM", -1, 3, {{"subCategory", {{"id", "s-other"}, {"name", "Other"}}}}),
             productJson("rm-saffron", "Saffron", "RM", 40, 4, {{"isCurrentlyAvailable", false}})});
    }
    // Returns a controller whose read has ended. s-dairy holds none of the raw materials, so it
    // must get no tab. Pickers made in one test add to the same answers vector, so its size counts
    // the closes of them all.
    std::shared_ptr<SelectRawProductsController> picker(std::vector<CompositeProductInfo> previous)
    {
        auto c = std::make_shared<SelectRawProductsController>(
            std::make_shared<RestRawMaterialCatalogue>(),
            [](QString) -> QCoro::Task<std::vector<SubCategory>> {
                SubCategory pantry;
                pantry.id = QStringLiteral("s-raw");
                pantry.name = QStringLiteral("Pantry");
                SubCategory dairy;
                dairy.id = QStringLiteral("s-dairy");
                dairy.name = QStringLiteral("Dairy");
                std::vector<SubCategory> subs{pantry, dairy};
                co_return subs;
            },
            std::move(previous), business, 2);
        c->close = [this](std::optional<std::vector<CompositeProductInfo>> chosen) { answers.push_back(std::move(chosen)); };
        testsupport::await(c->fetchDataFromServer());
        return c;
    }
    std::vector<std::optional<std::vector<CompositeProductInfo>>> answers;
};

TEST_F(RawProductsPicker, TabsQuantitiesAndTheResult)
{
    // The held ingredients cover three cases: cheese is offered but stored at 0, saffron exists
    // but is unavailable, and rm-gone is not in the catalogue at all.
    auto c = picker({held("rm-cheese", "Mozzarella", 0), held("rm-saffron", "Saffron", 3), held("rm-gone", "Old yeast", 2)});
    ASSERT_EQ(c->categories.size(), 2u) << "All, then only the sub-categories that hold a raw material";
    EXPECT_EQ(c->categories.at(1).name, QStringLiteral("Pantry"));
    EXPECT_EQ(c->visibleProducts.size(), 3u) << "the unavailable one is not offered";
    EXPECT_EQ(c->quantityText(QStringLiteral("rm-cheese")), QStringLiteral("0")) << "a stored 0 shows as stored";

    c->handleItemSelection(); // only the held ones: their raw materials are not offered now
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_TRUE(answers[0]);
    // Cheese at 0 is no ingredient, which leaves saffron and rm-gone in the order they were held.
    ASSERT_EQ(answers[0]->size(), 2u);
    EXPECT_EQ(answers[0]->at(0).productId, QStringLiteral("rm-saffron"));
    EXPECT_EQ(answers[0]->at(1).productId, QStringLiteral("rm-gone"));

    c->onCategoryClick(1);
    EXPECT_EQ(c->visibleProducts.size(), 2u) << "the sauce of an unlisted sub-category is only under All";
    EXPECT_EQ(c->setQuantity(QStringLiteral("rm-flour"), QStringLiteral("25a0")), QStringLiteral("250"));
    // The search runs inside the Pantry tab. The flour's 250 must outlive both the search, which
    // hides its row, and the return to All.
    c->filterList(QStringLiteral("moz"));
    EXPECT_EQ(c->visibleProducts.size(), 1u);
    c->setQuantity(QStringLiteral("rm-cheese"), QStringLiteral("3"));
    c->onCategoryClick(0);
    EXPECT_TRUE(c->searchText.value().isEmpty()) << "a tab switch clears the search";
    c->setQuantity(QStringLiteral("rm-sauce"), QStringLiteral("1"));
    EXPECT_EQ(c->setQuantity(QStringLiteral("rm-sauce"), QStringLiteral("1122334455551")), QStringLiteral("1"));
    c->handleItemSelection();
    ASSERT_EQ(answers.size(), 2u);
    // Each entry reads id, quantity, price. The cheese was held at price 7 but comes out at 9,
    // because an offered ingredient takes the catalogue's price; saffron and rm-gone are not
    // offered and keep their 7. The sauce's -1 becomes 0.
    QStringList got;
    for (const auto& i : *answers[1])
        got << QStringLiteral("%1:%2:%3").arg(i.productId).arg(i.quantity).arg(i.sellingPrice);
    EXPECT_EQ(got,
              (QStringList{QStringLiteral("rm-sauce:1:0"), QStringLiteral("rm-cheese:3:9"), QStringLiteral("rm-flour:250:2"),
                           QStringLiteral("rm-saffron:3:7"), QStringLiteral("rm-gone:2:7")}))
        << "load order (newest first), an unpriced one at 0, then the held ones";

    auto empty = picker({});
    empty->handleItemSelection();
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_TRUE(errorToasts().contains(QStringLiteral("Please input and then proceed")));
}

// The page is the kit's picker: a tap on a row opens its box, what is typed keeps its digits,
// the quantities stay across tabs, and Select answers them with the recipe's ingredients that are
// not offered now.
TEST_F(RawProductsPicker, OnScreenTheBoxesFeedTheResult)
{
    // Not made through picker(), which would finish the read beforehand: here the read has to
    // start from showing the view, and the wait below sees the rows arrive.
    auto c = std::make_shared<SelectRawProductsController>(
        std::make_shared<RestRawMaterialCatalogue>(),
        [](QString) -> QCoro::Task<std::vector<SubCategory>> {
            SubCategory pantry;
            pantry.id = QStringLiteral("s-raw");
            pantry.name = QStringLiteral("Pantry");
            std::vector<SubCategory> subs{pantry};
            co_return subs;
        },
        std::vector<CompositeProductInfo>{held("rm-cheese", "Mozzarella", 2), held("rm-gone", "Old yeast", 4)}, business, 2);
    c->close = [this](std::optional<std::vector<CompositeProductInfo>> chosen) { answers.push_back(std::move(chosen)); };
    ASSERT_NE(showPage([c] { return new SelectRawProductsView(c); }), nullptr);
    auto* list = find<QListView>(QStringLiteral("pickList"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return list->isVisible() && list->model()->rowCount() == 3;
    }));
    auto* tabs = find<QTabBar>(QStringLiteral("pickTabs"));
    ASSERT_EQ(tabs->count(), 2) << "All, then the sub-categories the raw materials sit in";
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Pantry"));
    // Finds a row by key, so the test does not depend on the list's order. A model of another type
    // gives a null cast, the loop is skipped and the index comes back invalid, which typeInto
    // reports.
    const auto rowOf = [&](const QString& key) {
        const auto* rows = dynamic_cast<const fw::RowSource<kit::ChoiceRow>*>(list->model());
        for (int r = 0; rows && r < list->model()->rowCount(); ++r)
            if (rows->rowAt(r)->key == key)
                return list->model()->index(r, 0);
        return QModelIndex();
    };
    // Acts as a user does: the click on the row opens the quantity editor, select-all and
    // Backspace remove what was there, and Return commits. An ASSERT that fails in this lambda
    // leaves only the lambda, and the test goes on after the call.
    const auto typeInto = [&](const QString& key, const QString& typed) {
        const QModelIndex index = rowOf(key);
        ASSERT_TRUE(index.isValid()) << key.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
        settle();
        auto* box = find<QLineEdit>(QStringLiteral("pickQuantityEditor"));
        ASSERT_TRUE(box && box->isVisible());
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
        settle();
    };
    typeInto(QStringLiteral("rm-flour"), QStringLiteral("3a0x0"));
    EXPECT_EQ(c->quantityText(QStringLiteral("rm-flour")), QStringLiteral("300")) << "only its digits are kept";
    // Typing nothing leaves the cheese's box empty in place of the held 2, which must take it out
    // of the result.
    typeInto(QStringLiteral("rm-cheese"), QString());
    screenshot(QStringLiteral("raw_products_picker_mobile"));
    applyAppTheme(true, true);
    settle();
    screenshot(QStringLiteral("raw_products_picker_mobile_dark"));
    applyAppTheme(true, false);
    settle();
    // The phone's full-screen page.
    const QSize wide = window()->size();
    window()->setFixedSize(QSize(390, 844));
    settle();
    screenshot(QStringLiteral("raw_products_picker_390x844"));
    window()->setFixedSize(wide);
    settle();

    tabs->setCurrentIndex(1); // Pantry: the flour and the cheese, not the sauce
    // The row count falling from three to two is the sign that the tab switch has taken effect;
    // the checks below are meant for that state.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return list->isVisible() && list->model()->rowCount() == 2;
    }));
    EXPECT_EQ(c->quantityText(QStringLiteral("rm-flour")), QStringLiteral("300")) << "a tab switch keeps what was typed";
    // The bar has its back arrow and title alone; the footer holds Select with its check-list icon,
    // and no count.
    EXPECT_FALSE(find<QWidget>(QStringLiteral("pickRefresh")) && find<QWidget>(QStringLiteral("pickRefresh"))->isVisible());
    EXPECT_TRUE(find<QLabel>(QStringLiteral("pickSummary"))->text().isEmpty());
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("pickSelect"))->icon().isNull());
    click(QStringLiteral("pickSelect"));
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_TRUE(answers[0]);
    QStringList got;
    for (const auto& i : *answers[0])
        got << QStringLiteral("%1:%2").arg(i.productId).arg(i.quantity);
    // The cheese is held and offered, so its emptied box decides; rm-gone has no box, so its held
    // 4 decides. The sauce was offered but never given a quantity.
    EXPECT_EQ(got, (QStringList{QStringLiteral("rm-flour:300"), QStringLiteral("rm-gone:4")}))
        << "the emptied cheese box is no ingredient; the yeast, not offered now, stays";
}

// The raw materials that answer only to count how often they are asked for.
class CountedRawMaterials : public RawMaterialCatalogue {
public:
    int asked = 0;
    QCoro::Task<std::optional<std::vector<Product>>> availableRawMaterials(QString) override
    {
        ++asked;
        Product flour;
        flour.id = QStringLiteral("rm-flour");
        flour.productName = QStringLiteral("Flour");
        co_return std::vector<Product>{flour};
    }
    // Answers as a failed read, so the flour found at the end can only come from
    // availableRawMaterials.
    QCoro::Task<std::optional<std::vector<Product>>> allRawMaterials(QString) override { co_return std::nullopt; }
};

// A read that a newer one overtook while the sub-categories loaded stops there: it asks for no
// raw materials it would throw away, and the newer read fills the page.
TEST_F(RawProductsPicker, AReadOvertakenWhileTheSubCategoriesLoadAsksForNothing)
{
    auto catalogue = std::make_shared<CountedRawMaterials>();
    auto gates = std::make_shared<std::vector<fw::Completer<int>>>();
    // Room for both gates up front: without it the second emplace_back could reallocate and move
    // the completer the first read is suspended on.
    gates->reserve(2);
    auto c = std::make_shared<SelectRawProductsController>(
        catalogue,
        [gates](QString) -> QCoro::Task<std::vector<SubCategory>> {
            // Each call adds its own gate and takes back() before it suspends, so the first read
            // waits on gate 0 and the second on gate 1.
            gates->emplace_back();
            co_await gates->back().completion();
            co_return std::vector<SubCategory>{};
        },
        std::vector<CompositeProductInfo>{}, business, 0);
    // A QCoro task runs at once up to its first suspension, so both reads are already waiting at
    // their gates after these two calls. The tasks are kept so that they can be awaited once the
    // gates open.
    auto first = c->fetchDataFromServer(false);
    auto second = c->fetchDataFromServer(false);
    ASSERT_EQ(gates->size(), 2u) << "both reads wait on their sub-categories";
    (*gates)[0].complete(1);
    (*gates)[1].complete(1);
    testsupport::await(std::move(first));
    testsupport::await(std::move(second));
    EXPECT_EQ(catalogue->asked, 1) << "only the newer read asks for the raw materials";
    ASSERT_EQ(c->visibleProducts.size(), 1u);
    EXPECT_EQ(c->visibleProducts.at(0).id, QStringLiteral("rm-flour"));
    EXPECT_FALSE(c->isLoading.value());
}

} // namespace

namespace {

// A picture of one colour, inline, so the rows show it without the network.
QString onePicture(QColor colour)
{
    // One flat colour in a lossless format means that a pixel read from the drawn thumbnail can be
    // compared with the exact colour.
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

} // namespace

// Each row leads with a square of the raw material's first picture (the no-picture mark when it
// has none) and gives its name up to two lines; the phone page shows them so.
TEST_F(RawProductsPicker, EachRowLeadsWithItsPictureAndGivesItsNameTwoLines)
{
    const QString red = onePicture(Qt::red);
    const QString longName = QStringLiteral("Extra virgin cold pressed olive oil from the hills above the sea");
    // Takes the place of the catalogue SetUp served, and must come before picker(), which reads
    // it. The flour has two pictures and the oil none.
    serveCatalogue(ProductFormTest::backend, {},
                   {productJson("rm-flour", "Flour", "RM", 2, 1, {{"imageUrls", boost::json::array{red.toStdString(), "https://cdn.example/second.png"}}}),
                    productJson("rm-oil", longName.toStdString().c_str(), "RM", 5, 2)});
    auto c = picker({});
    const QSize wide = window()->size();
    window()->setFixedSize(QSize(390, 844));
    ASSERT_NE(showPage([c] { return new SelectRawProductsView(c); }), nullptr);
    auto* list = find<QListView>(QStringLiteral("pickList"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return list->isVisible() && list->model()->rowCount() == 2;
    }));
    const auto* rows = dynamic_cast<const fw::RowSource<kit::ChoiceRow>*>(list->model());
    ASSERT_NE(rows, nullptr);
    QHash<QString, int> at;
    for (int r = 0; r < list->model()->rowCount(); ++r)
        at.insert(rows->rowAt(r)->key, r);
    ASSERT_EQ(at.size(), 2);
    const struct {
        const char* key;
        QString picture;
        bool redThumbnail;
    } expected[] = {{"rm-flour", red, true}, {"rm-oil", QString(), false}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.key);
        const kit::ChoiceRow* row = rows->rowAt(at.value(QString::fromLatin1(e.key)));
        // This holds for the oil too: having no picture is an empty string here, not a missing
        // value.
        ASSERT_TRUE(row->picture.has_value());
        EXPECT_EQ(*row->picture, e.picture) << "the first picture only";
        EXPECT_TRUE(row->twoLineTitle);
        const QRect rect = list->visualRect(list->model()->index(at.value(QString::fromLatin1(e.key)), 0));
        // A point 46 pixels in from the row's left edge at half height, which falls inside the
        // picture's square.
        const QPoint thumbnail(rect.left() + 46, rect.center().y());
        bool red = false;
        // The picture may need several event turns to be drawn, so the grab is repeated until the
        // pixel agrees. The wait's own result is ignored because the comparison after it reports a
        // failure. For the oil, the first grab without red ends the wait. Inside this loop red is
        // the bool, which hides the outer string of that name.
        testsupport::waitUntil([&] {
            settle();
            red = list->viewport()->grab().toImage().pixelColor(thumbnail) == QColor(Qt::red);
            return red == e.redThumbnail;
        });
        EXPECT_EQ(red, e.redThumbnail);
    }
    screenshot(QStringLiteral("raw_products_picker_pictures_390x844"));
    window()->setFixedSize(wide);
}
