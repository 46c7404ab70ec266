// The phone's product list (two cards a row, type picker, category tabs, search, load more, the
// calculator's cost sheet, the long-press delete), the cost history chart with its seek bar, and
// the stock-in screen's supplier-demand bar, picker and receipt pictures, loaded from the fake
// back end, with screenshots in the light and the dark theme.
#include "app/custom_widgets/tables/table_skeleton.h"
#include "app/theme/custom_font_style.h"
#include "app/modules/base/widgets/pop_dialog_controller_dialogs.h"
#include "app/modules/inventory/web/views/supplier_demand_picker_dialog.h"
#include "app/modules/products_listing/web/views/product_listing_popups_on_screen.h"
#include "app/core/utils/app_settings.h"
#include "app/custom_widgets/images/product_image_placeholder_util.h"
#include "app/core/session/session_view.h"
#include "app/models/business.h"
#include "app/core/utils/business_date_time.h"
#include "framework/clock.h"
#include "app/modules/inventory/mobile/views/manage_inventory_view.h"
#include "app/core/constants/routes.h"
#include "app/core/constants/translation_keys.h"
#include "app/modules/base/base_controller.h"
#include "app/modules/inventory/mobile/views/phone_stock_in_view.h"
#include "app/modules/inventory/mobile/views/phone_supplier_step_view.h"
#include "app/modules/inventory/shared/controllers/inventory_listing_controller.h"
#include "app/modules/inventory/shared/controllers/inventory_movements_controller.h"
#include "app/modules/inventory/shared/controllers/stock_in_controller.h"
#include "app/modules/inventory/web/views/stock_in_web_view.h"
#include "app/modules/vendors/mobile/views/vendor_mob_views.h"
#include "app/modules/vendors/shared/controllers/manage_vendors_web_controller.h"
#include "app/modules/vendors/shared/controllers/vendor_mob_controllers.h"
#include "app/core/utils/phone_number_utils.h"
#include "app/modules/products_listing/mobile/views/manage_product_view.h"
#include "app/modules/products_listing/shared/controllers/composite_cost_controller.h"
#include "app/modules/products_listing/shared/controllers/products_listing_controller.h"
#include "app/modules/products_listing/shared/widgets/product_card_grid.h"
#include "app/modules/products_listing/shared/controllers/raw_material_quick_add.h"
#include "app/modules/products_listing/web/views/composite_cost_web_view.h"
#include "app/modules/products_listing/web/views/products_listing_web_view.h"
#include "app/modules/products_listing/web/views/raw_material_popup.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_theme.h"
#include "app/custom_widgets/pickers/custom_search_field.h"
#include "framework/async.h"
#include "inventory/inventory_fixture.h"
#include "support/async.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QScrollBar>

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStackedWidget>

#include <atomic>
#include <future>

using invtest::ProductJson;
using testsupport::await;
using testsupport::ScriptedReply;

namespace {

// The window size the phone tests fix before showing a page. Several bounds derive from its width
// of 390: a card must be wider than 390 / 2 - 40 = 155, and a placeholder picture about 390 / 2 -
// 20 = 175 high. Changing it moves those bounds, and the size written in the screenshot names no
// longer fits.
constexpr QSize kPhone{390, 844};

// phoneMenu picks from these by `i % 8` with the 8 written out, so adding or removing a name means
// changing that number as well, both in the index and in the suffix.
const char* kPhoneNames[] = {"Classic Beef Burger", "Chicken Tikka Wrap", "Margherita Pizza", "Mint Lemonade",
                             "Chocolate Lava Cake", "Masala Fries",       "Club Sandwich",    "Cold Coffee"};

// Builds `count` products with ids p0, p1 and so on, by fixed rules that tests rely on. Type: i %
// 5 == 2 gives CP, otherwise i % 7 == 6 gives RM, otherwise G, so p2 is a composite (the
// calculator test opens it), p6 is a raw item and p0 is a plain product. The CP test comes first,
// so p27, which meets both, is CP.
std::vector<ProductJson> phoneMenu(int count)
{
    std::vector<ProductJson> out;
    for (int i = 0; i < count; ++i) {
        // From the ninth product on the names repeat with a number: i = 8 gives "Classic Beef
        // Burger 2" (8 / 8 + 1), i = 17 gives "Chicken Tikka Wrap 3". This keeps the names
        // distinct for any count.
        ProductJson p{"p" + std::to_string(i), kPhoneNames[i % 8] + (i >= 8 ? " " + std::to_string(i / 8 + 1) : std::string()),
                      i % 5 == 2 ? "CP" : (i % 7 == 6 ? "RM" : "G"), i + 1};
        // Products at i % 7 == 6 carry no sub-category. The others alternate between the two ids
        // that SetUp puts on the business, so the ids here and there must stay the same: p0 is in
        // mains, p1 in drinks.
        if (i % 7 != 6) {
            p.subId = i % 2 ? "drinks" : "mains";
            p.subName = i % 2 ? "Drinks" : "Mains";
        }
        out.push_back(p);
    }
    return out;
}

// Joins the fake back end, business and session with a window to show pages in. Its helpers follow
// one order: script the replies, open the list, then look cards up by product id and act on them.
// Both bases have parts of the same set-up, so calls name the base they mean, as in
// InventoryFixture::SetUp and RemoteFixture::backend.
class PhoneScreens : public invtest::InventoryFixture, public testsupport::ScreenFixture {
protected:
    // The base comes first because it prepares `business` and `session`, which are changed here.
    // The categories must be in place before a test builds a controller, since controllers are
    // given `business` at construction, and the session gets the same business so that both
    // sources agree.
    void SetUp() override
    {
        InventoryFixture::SetUp();
        SubCategory mains;
        mains.id = QStringLiteral("mains");
        mains.name = QStringLiteral("Mains");
        mains.orderIndex = 1;
        // Drinks starts as a copy of mains, so that the fields not named here are equal in both;
        // id, name and order are then replaced.
        SubCategory drinks = mains;
        drinks.id = QStringLiteral("drinks");
        drinks.name = QStringLiteral("Drinks");
        drinks.orderIndex = 2;
        business.businessSubCategories = {mains, drinks};
        session->business = business;
    }
    // The dark setting and the applied theme are reached through static and free functions, not
    // through this object, so they would outlive the test. Going back to light here also covers a
    // test whose failed ASSERT left it in its dark round. It runs before the base is torn down
    // because it still settles the program.
    void TearDown() override
    {
        setDark(false);
        InventoryFixture::TearDown();
    }
    // Sets the stored flag first and then applies the theme with the same value, so code that
    // reads the flag while the theme is being applied sees the new one. It settles last, so a
    // screenshot taken right after the call shows the new theme.
    void setDark(bool dark)
    {
        AppSettings::isDarkMode().set(dark);
        applyAppTheme(true, dark);
        settle();
    }
    // Scripts the product list as numbered pages of one fixed vector. With 30 products and a page
    // size of 20, page 1 gives products 0 to 19 and says there is more (20 < 30), and page 2 gives
    // 20 to 29 and says there is none (40 < 30 is false). The reply varies with the page alone, so
    // a search text does not change what is served. The handler keeps its own copy of the
    // products, as it runs after this call has returned.
    void serve(std::vector<ProductJson> products, size_t pageSize = 100)
    {
        RemoteFixture::backend.onRequest("GET", "/api/v1/products", [products, pageSize](const testsupport::RecordedRequest& r) {
            const int page = invtest::pageOf(r);
            // Page numbers start at 1. A page of 0 or less counts as the first, because the
            // subtraction is held at 0 before it is turned into an unsigned size.
            const size_t from = size_t(std::max(page - 1, 0)) * pageSize;
            // Both ends are held at the size of the list, so a page past the end gives an empty
            // slice instead of iterators beyond the vector: page 3 of 30 products at 20 a page
            // starts at 40, which becomes 30, and ends at 30 too.
            std::vector<ProductJson> slice(products.begin() + long(std::min(from, products.size())),
                                           products.begin() + long(std::min(from + pageSize, products.size())));
            return ScriptedReply::json(200, invtest::productPage(slice, page, from + pageSize < products.size()));
        });
    }
    // Shows the list at phone size and returns once its first page is in. The product reply must
    // be scripted before this call, because the fetch runs here. The window is sized before the
    // page is built, so the page is laid out at phone width from the start. The returned reference
    // points into `listing`; calling this again puts another controller there, so a reference from
    // an earlier call should not be used afterwards.
    ProductsListingController& openPhoneList(ListingKind kind = ListingKind::products)
    {
        window()->setFixedSize(kPhone);
        listing =
            std::make_shared<ProductsListingController>(kind, business, popDialogControllerDialogs(), productListingPopups());
        // The delete tests wait for another GET of the products after the removal, and that reload
        // depends on this flag.
        listing->reloadsAfterDelete = true;
        showPage([&] { return new ManageProductView(listing); });
        await(listing->fetchDataFromServer());
        settle();
        return *listing;
    }
    // Looks the grid up anew on each call, so it belongs to the page shown at that moment even
    // after a test has opened a second page. The result is null if the widget of that name is not
    // a ProductCardGrid.
    ProductCardGrid* grid() { return dynamic_cast<ProductCardGrid*>(find<QListView>(QStringLiteral("productCardGrid"))); }
    // Goes through the model's rows to find the one that carries this product id, so tests need
    // not know at which row a product stands. An unknown id gives an invalid index. The index is
    // good until the model changes, which is why tests ask again after a reload or a theme change.
    QModelIndex cardOf(const QString& id)
    {
        auto* model = grid()->cards();
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->index(r).data(ProductCardModel::ProductIdRole).toString() == id)
                return model->index(r);
        return {};
    }
    // Presses at the card's centre, lets the grid's own long-press time pass, and releases at the
    // same point. The card is scrolled into view first and its rectangle read after that, because
    // visualRect is relative to the viewport and changes with scrolling. The events go to the
    // viewport, which is the widget that receives the mouse in a Qt item view.
    void holdOn(const QModelIndex& index)
    {
        grid()->scrollTo(index);
        settle();
        const QPoint at = grid()->visualRect(index).center();
        QTest::mousePress(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        settle(ProductCardGrid::kLongPress);
        QTest::mouseRelease(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        settle();
    }
    // Shared with the pages built from it. A test can therefore show a second page over the same
    // controller, as the dark screenshot does, and keep the products already loaded.
    std::shared_ptr<ProductsListingController> listing;
};

// Uses 30 products at 20 a page, so the first load leaves ten and exactly one "load more" brings
// in the rest. The steps build on one another: the type and the search are each put back before
// the next check.
TEST_F(PhoneScreens, ProductListShowsTwoCardsARowWithTypePickerTabsAndSearch)
{
    serve(phoneMenu(30), 20);
    auto& c = openPhoneList();
    ASSERT_TRUE(grid()->isVisible());
    EXPECT_TRUE(grid()->isPhone());
    // Two cards side by side, each about half the screen wide.
    const QRect first = grid()->visualRect(grid()->cards()->index(1));
    // Rows 1 and 2 can stand side by side in a grid of two columns only if row 0 does not take a
    // place beside row 1, so this check also depends on what the model holds at row 0.
    const QRect second = grid()->visualRect(grid()->cards()->index(2));
    EXPECT_EQ(first.top(), second.top());
    EXPECT_GT(first.width(), kPhone.width() / 2 - 40);
    EXPECT_TRUE(find(QStringLiteral("productTabStrip"))->isVisible());
    EXPECT_TRUE(find<QAbstractButton>(QStringLiteral("productMore"))->isVisible()); // 20 of 30 loaded
    screenshot(QStringLiteral("phone_product_list_390x844_light"));

    click(QStringLiteral("productMore"));
    // The reply arrives from the fake server in its own time, so the count is polled. The settle
    // inside the condition lets the program handle what has arrived; without it the count could
    // never change between two looks. The other waits in these tests work the same way.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return c.productCount() == 30;
    }));
    EXPECT_FALSE(find<QAbstractButton>(QStringLiteral("productMore"))->isVisible());

    // The raw items type hides the category tabs.
    c.onProductTabClicked(c.productTypeTabs()[3]);
    settle();
    EXPECT_FALSE(find(QStringLiteral("productTabStrip"))->isVisible());
    // Going back to the first type shows the tabs again. Without this the later check that an
    // empty search result hides them would pass even if the search did nothing to them.
    c.onProductTabClicked(c.productTypeTabs()[0]);
    settle();

    // A search reaches the list 200 ms after the last key, then the list's own 300 ms: with no
    // match the empty view stands in for the cards and the tabs go.
    type(QStringLiteral("productSearchField"), QStringLiteral("zzq"));
    // One millisecond short of the first delay the cards must still stand, which shows that the
    // typed text is held back and not searched for at once. The next millisecond hands it on, and
    // the list's own delay starts from there.
    settle(std::chrono::milliseconds(199));
    EXPECT_TRUE(grid()->isVisible());
    settle(std::chrono::milliseconds(1));
    settle(ProductsListingController::kSearchDelay);
    EXPECT_TRUE(find(QStringLiteral("productNoRecord"))->isVisible());
    EXPECT_FALSE(find(QStringLiteral("productTabStrip"))->isVisible());
    screenshot(QStringLiteral("phone_product_list_390x844_no_match"));
    click(QStringLiteral("productSearchClear"));
    // After the clear only the search field's delay is allowed to pass, not the list's own delay
    // on top of it, so the cards have to be back that soon.
    settle(ProductsListingController::kPhoneSearchDelay);
    EXPECT_TRUE(grid()->isVisible());

    // The same list on a screen opened in the dark theme.
    setDark(true);
    showPage([&] { return new ManageProductView(listing); });
    settle();
    screenshot(QStringLiteral("phone_product_list_390x844_dark"));
    c.close();
}

namespace {

// Makes a picture that needs no request: a plain 48 by 48 square encoded as PNG in memory and
// written as a data URL. One flat colour means that any point of the drawn picture can be compared
// with it, however the picture is scaled or cropped.
std::string pngDataUrl(QColor colour)
{
    QImage image(48, 48, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return "data:image/png;base64," + png.toBase64().toStdString();
}

// Compares red, green and blue one by one and ignores alpha. The tolerance is inclusive: against a
// red of 220, a value of 244 is near at the default 24 and 245 is not. Callers pass 6 for flat
// boxes, where two greys must be told apart, and 40 when counting text pixels, whose edges are
// blended.
bool near(QRgb a, QColor b, int tolerance = 24)
{
    return std::abs(qRed(a) - b.red()) <= tolerance && std::abs(qGreen(a) - b.green()) <= tolerance
        && std::abs(qBlue(a) - b.blue()) <= tolerance;
}

// A reply the test lets go of: the request waits on the server until `release`, which the
// holder also does when it goes, so a failed check never leaves the server waiting.
struct HeldReply {
    std::promise<void> gate;
    // Made from `gate`, so it must stay declared after it: members are initialised in the order of
    // their declaration. Being a shared future it can be waited on by more than one request, and
    // once opened it stays open for requests that come later.
    std::shared_future<void> opened = gate.get_future().share();
    std::atomic<bool> released{false};
    // May be called more than once, by the test and again by LetGoAtEnd. A second set_value on a
    // promise throws, so the atomic exchange lets the first call alone reach it.
    void release()
    {
        if (!released.exchange(true))
            gate.set_value();
    }
};
// A failed ASSERT leaves the test body by a plain return. This destructor runs at that return, and
// so before the fixture's TearDown. It shares ownership of the gate with the scripted handler, so
// the gate lasts as long as either of them needs it.
struct LetGoAtEnd {
    std::shared_ptr<HeldReply> held;
    ~LetGoAtEnd() { held->release(); }
};

} // namespace

// Each card's picture area shows the product's picture over the card's width, and the business
// type's placeholder picture when the product has none or its picture cannot be shown; a picture
// still on its way shows a spinner on the grey box.
TEST_F(PhoneScreens, EachCardShowsItsProductsPictureOrThePlaceholder)
{
    auto held = std::make_shared<HeldReply>();
    const LetGoAtEnd letGo{held};
    // Stands for a picture that is slow to arrive. The wait holds up the reply and not the test,
    // which goes on to check the card in the meantime. The picture is plain green, a colour none
    // of the other cards' pictures use, so its arrival can't be mistaken.
    RemoteFixture::backend.onRequest("GET", "/img/slow.png", [held](const testsupport::RecordedRequest&) {
        held->opened.wait();
        QImage image(48, 48, QImage::Format_RGB32);
        image.fill(Qt::green);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return ScriptedReply{200, png.toStdString(), "image/png"};
    });
    std::vector<ProductJson> products = phoneMenu(5);
    for (auto& p : products) {
        p.subId.clear(); // one group, in order
        p.type = "G";    // no calculator button over any picture
    }
    // The five cards cover the cases: p0 and p3 have pictures of different colours, p1 is left
    // without one, p2 has data that is no picture, and p4 points at the held reply. Two colours
    // are used so that a card showing another card's picture is noticed.
    products[0].image = pngDataUrl(QColor(220, 20, 20));
    products[2].image = "data:image/png;base64,bm90IGEgcGljdHVyZQ=="; // undecodable
    products[3].image = pngDataUrl(QColor(20, 40, 220));
    products[4].image = RemoteFixture::backend.baseUrl().toStdString() + "/img/slow.png";
    serve(products);
    openPhoneList();
    // Returns what is drawn in one card's picture area as an image whose point 0,0 is the area's
    // corner. It scrolls to the card and settles before reading the rectangle, since a card out of
    // view can't be grabbed from the viewport. It draws afresh on every call, so it can be used
    // inside a wait.
    const auto pictureOf = [&](const char* id) {
        const QModelIndex index = cardOf(QString::fromLatin1(id));
        grid()->scrollTo(index);
        settle();
        const QRect item = grid()->visualRect(index);
        const QImage shot = grid()->viewport()->grab(item).toImage();
        // The picture area is the card less its text under it, inside the cell's spacing.
        const int inset = PhoneProductCardDelegate::kSpacing / 2;
        return shot.copy(QRect(inset, inset, item.width() - 2 * inset, item.height() - 2 * inset - PhoneProductCardDelegate::kTextHeight));
    };
    // Waits for the two pictures that are expected to appear. The placeholder cards have no such
    // event to wait for, and p4 can't finish before its reply is let go.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return near(pictureOf("p0").pixel(pictureOf("p0").width() / 2, 20), QColor(220, 20, 20))
            && near(pictureOf("p3").pixel(pictureOf("p3").width() / 2, 20), QColor(20, 40, 220));
    }));
    const Business* owner = session_view::defaultBusiness();
    // The expected box colour is asked from the program's own placeholder helper for the session's
    // business type, so the test keeps to the helper if its colours change. Without a default
    // business an empty type is passed on.
    const QString asset = ProductImagePlaceholderUtil::resolveAsset(owner ? owner->businessType : QString());
    const QColor placeholderBox = ProductImagePlaceholderUtil::background(ProductImagePlaceholderUtil::isProductPlaceholder(asset));
    struct Case {
        const char* id;
        const char* what;
        std::optional<QColor> fill; // the picture's own colour; none: the placeholder picture
    };
    // The fourth field of the idea, p4, is missing from this table on purpose: its reply is still
    // held here, and its waiting box is checked on its own further down.
    const Case cases[] = {{"p0", "a picture", QColor(220, 20, 20)},
                          {"p1", "no picture", std::nullopt},
                          {"p2", "a picture that cannot be decoded", std::nullopt},
                          {"p3", "another picture", QColor(20, 40, 220)}};
    for (const Case& c : cases) {
        const QImage area = pictureOf(c.id);
        // Well inside the rounded corners and the placeholder's own margin.
        const QRgb corner = area.pixel(14, 14);
        const QRgb middleLeft = area.pixel(14, area.height() / 2);
        if (c.fill) {
            EXPECT_TRUE(near(corner, *c.fill)) << c.what << ": the picture covers the area " << QColor(corner).name().toStdString();
            EXPECT_TRUE(near(middleLeft, *c.fill)) << c.what;
            // A point near the right and lower edges, where the two others are on the left. The
            // source picture is square, so if it were fitted inside an area of another shape
            // instead of covering it, a strip at one of the edges would keep the box's colour.
            EXPECT_TRUE(near(area.pixel(area.width() - 14, area.height() - 4), *c.fill)) << c.what << ": across its width";
        } else {
            EXPECT_TRUE(near(corner, placeholderBox, 6))
                << c.what << ": the placeholder's box " << QColor(corner).name().toStdString() << " for "
                << placeholderBox.name().toStdString();
            // Besides having the placeholder's box at its corner, the area as a whole must not be
            // the picture of p0.
            EXPECT_NE(area, pictureOf("p0")) << c.what;
        }
    }
    // Guards the next check. If the two box colours were within 6 of each other, a grey corner on
    // p4 could not tell a picture still on its way from the placeholder.
    ASSERT_FALSE(near(placeholderBox.rgb(), AppColors::instance().shade300, 6)) << "the waiting box must differ from the placeholder's";

    // The picture still on its way: the grey box with a spinner, then the picture once it comes.
    const QImage waiting = pictureOf("p4");
    const QColor grey = AppColors::instance().shade300;
    EXPECT_TRUE(near(waiting.pixel(14, 14), grey, 6)) << QColor(waiting.pixel(14, 14)).name().toStdString();
    const QPoint middle(waiting.width() / 2, waiting.height() / 2);
    // The spinner's look at a given moment is not fixed, so no exact shape is expected. The scan
    // runs along the middle line, and one pixel that differs from the grey by more than 6 is
    // enough.
    bool spinnerDrawn = false;
    for (int x = 0; x < waiting.width(); ++x)
        spinnerDrawn = spinnerDrawn || !near(waiting.pixel(x, middle.y()), grey, 6);
    EXPECT_TRUE(spinnerDrawn) << "no spinner across the middle of the waiting box";
    held->release();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return near(pictureOf("p4").pixel(14, 14), QColor(Qt::green));
    }));
    screenshot(QStringLiteral("phone_product_list_pictures_390x844_light"));
    listing->close();
}

// While a further page loads a spinner stands in the place of "Load more products"; the button
// comes back when the page is in and there is more, and goes when there is none. Whichever shows
// ends the scrolling list: out of sight at its top, right after the last card at its end.
TEST_F(PhoneScreens, ASpinnerStandsInForLoadMoreWhileThePageLoads)
{
    // Scripts its own pages of ten instead of using serve, because one page has to be held back.
    // The 30 products then give three loads: 0 to 9 at once, 10 to 19 held, and 20 to 29 at once.
    const std::vector<ProductJson> products = phoneMenu(30);
    auto held = std::make_shared<HeldReply>();
    const LetGoAtEnd letGo{held};
    RemoteFixture::backend.onRequest("GET", "/api/v1/products", [products, held](const testsupport::RecordedRequest& r) {
        const int page = invtest::pageOf(r);
        // Only the second page waits, so the first load ends normally and there is a button to
        // click. Once released the gate stays open, so asking for page 2 again would not block.
        if (page == 2)
            held->opened.wait();
        const size_t from = size_t(std::max(page - 1, 0)) * 10;
        const std::vector<ProductJson> slice(products.begin() + long(from), products.begin() + long(std::min(from + 10, products.size())));
        // Tells the list whether to offer another page: 10 < 30 and 20 < 30 do, and 30 < 30 on the
        // third page does not, which is what ends the paging.
        return ScriptedReply::json(200, invtest::productPage(slice, page, from + 10 < products.size()));
    });
    auto& c = openPhoneList();
    // Both widgets are looked up once and kept for all steps, so the checks rest on them being
    // shown and hidden rather than made anew between pages.
    auto* more = find<QAbstractButton>(QStringLiteral("productMore"));
    QWidget* spinner = find(QStringLiteral("productMoreSpinner"));
    ASSERT_NE(spinner, nullptr);
    struct Step {
        const char* what;
        bool buttonShown;
        bool spinnerShown;
    };
    ProductCardGrid* list = grid();
    ASSERT_NE(list, nullptr);
    // Checks where the button or the spinner stands, by scrolling the list to both of its ends. At
    // the top it must be below the visible part; at the end it must be fully in view, at most 40
    // below the last card. It leaves the list scrolled to the end. The same rules serve for both
    // widgets, so the spinner has to take the button's place exactly.
    const auto placeInList = [&](QWidget* shown, const char* what) {
        QWidget* view = list->viewport();
        EXPECT_TRUE(view->isAncestorOf(shown)) << what << ": not inside the list's scroll";
        // Worked out again at each use, because the widget moves with the list's content and a
        // rectangle taken before a scroll would be out of date.
        const auto rectInView = [&] { return QRect(shown->mapTo(view, QPoint(0, 0)), shown->size()); };
        list->scrollToTop();
        settle();
        EXPECT_GE(rectInView().top(), view->height()) << what << ": in sight before the list is scrolled";
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        settle();
        QModelIndex lastCard;
        // Rows without a product id are passed over, so the widget's place is compared with the
        // last real card and not with some other row after it.
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            if (!index.data(ProductCardModel::ProductIdRole).toString().isEmpty())
                lastCard = index;
        }
        // Inside a lambda a failed ASSERT returns from the lambda alone, and the test goes on with
        // its next step. That return is also why the lambda must give back nothing.
        ASSERT_TRUE(lastCard.isValid()) << what;
        const QRect at = rectInView();
        EXPECT_GT(at.height(), 0) << what;
        // QRect::bottom() is top + height - 1, so a card from 100 with a height of 50 has its
        // bottom at 149. A widget starting at 150, directly after it, passes, and one starting at
        // 148 does not.
        EXPECT_GE(at.top(), list->visualRect(lastCard).bottom()) << what << ": not after the last card";
        EXPECT_LE(at.top() - list->visualRect(lastCard).bottom(), 40) << what << ": not right after the last card";
        EXPECT_TRUE(view->rect().contains(at)) << what << ": not reached by scrolling to the end";
    };
    // Compares both visibilities and then places whichever widget is shown. In the last step
    // neither is, so there is no place to check.
    const auto check = [&](const Step& s) {
        EXPECT_EQ(more->isVisible(), s.buttonShown) << s.what;
        EXPECT_EQ(spinner->isVisible(), s.spinnerShown) << s.what;
        if (s.buttonShown)
            placeInList(more, s.what);
        if (s.spinnerShown)
            placeInList(spinner, s.what);
    };
    check({"10 of 30 in", true, false});
    EXPECT_TRUE(more->text().contains(QStringLiteral("Load more products")));
    click(QStringLiteral("productMore"));
    settle();
    // Makes sure the load is really under way before the spinner is judged. It can't have
    // finished, since the second page is still held.
    ASSERT_TRUE(c.isLoadingMore.value());
    check({"page 2 on its way", false, true});
    screenshot(QStringLiteral("phone_product_list_loading_more_390x844_light"));
    held->release();
    // Waits for the count and for the end of loading together, because the button's return depends
    // on both and one may change before the other.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return c.productCount() == 20 && !c.isLoadingMore.value();
    }));
    settle();
    check({"20 of 30 in", true, false});
    screenshot(QStringLiteral("phone_product_list_load_more_390x844_light"));
    click(QStringLiteral("productMore"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return c.productCount() == 30 && !c.isLoadingMore.value();
    }));
    settle();
    check({"all 30 in", false, false});
    c.close();
}

// The type picker's menu: every type 48 high, the selected one's label and check mark in the
// primary colour, the others without it.
TEST_F(PhoneScreens, ThePickersSelectedTypeIsInThePrimaryColour)
{
    // Draws the menu without opening it and counts pixels of the primary colour in each row, since
    // the colour of a menu entry can't be read from the action itself.
    serve(phoneMenu(6));
    auto& c = openPhoneList();
    c.onProductTabClicked(c.productTypeTabs()[2]);
    settle();
    auto* picker = find<QToolButton>(QStringLiteral("productTypePicker"));
    QMenu* menu = picker->menu();
    ASSERT_NE(menu, nullptr);
    // The menu has not been shown, so its style and size are not settled yet. Both are forced
    // here; otherwise the grab and the actions' rectangles below would not describe the finished
    // menu.
    menu->ensurePolished();
    menu->adjustSize();
    const QImage shot = menu->grab().toImage();
    screenshot(QStringLiteral("phone_product_type_menu"), menu);
    const QColor primary = AppColors::primary();
    ASSERT_EQ(menu->actions().size(), c.productTypeTabs().size());
    for (QAction* a : menu->actions()) {
        const QRect row = menu->actionGeometry(a);
        EXPECT_GE(row.height(), 48) << a->text().toStdString();
        int inPrimary = 0;
        // A QRect's bottom and right are still inside it, so the loops include them. The row's
        // rectangle and the image both start at the menu's corner, so no shift is needed between
        // the two.
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = row.left(); x <= row.right(); ++x)
                inPrimary += near(shot.pixel(x, y), primary, 40) ? 1 : 0;
        // The selected action is recognised by the type's key in its object name and not by its
        // position or its text, so the look being tested does not decide which row is expected to
        // have it.
        const bool selected = a->objectName() == QStringLiteral("productType_") + c.productTypeTabs()[2].key;
        if (selected) {
            // Text edges are blended with the background, so a count is used instead of an exact
            // match: more than 20 pixels near the colour for the selected type, and none at all
            // for the rest.
            EXPECT_GT(inPrimary, 20) << "the selected type is not drawn in the primary colour";
            EXPECT_TRUE(a->text().startsWith(QStringLiteral("✓"))) << a->text().toStdString();
            EXPECT_EQ(a->font().weight(), QFont::DemiBold);
        } else {
            EXPECT_EQ(inPrimary, 0) << a->text().toStdString() << " is drawn in the primary colour";
            EXPECT_FALSE(a->text().contains(QStringLiteral("✓"))) << a->text().toStdString();
        }
    }
    c.close();
}

// The same menu is served as for the product list, here with the raw items p6 and p13 among 14
// products, so the differences seen come from the list's kind and not from the data.
TEST_F(PhoneScreens, RawItemsListHasNoPickerAndItsOwnTitles)
{
    serve(phoneMenu(14));
    openPhoneList(ListingKind::rawItems);
    EXPECT_EQ(find<QLabel>(QStringLiteral("productTitle"))->text(), QStringLiteral("Raw Items"));
    // The end of the text alone is compared, which leaves room for a sign in front of the words.
    EXPECT_TRUE(find<QAbstractButton>(QStringLiteral("addProductChip"))->text().endsWith(QStringLiteral("Add Raw Item")));
    EXPECT_FALSE(find(QStringLiteral("productTypePicker"))->isVisible());
    EXPECT_FALSE(find(QStringLiteral("productTabStrip"))->isVisible());
    listing->close();
}

// The calculator of a composite's card loads the full product (a listed summary holds no recipe)
// and shows its breakdown in a sheet; its close button returns to the list.
TEST_F(PhoneScreens, TheCalculatorOpensTheCostSheetWithTheFullRecipe)
{
    // The menu gives p2 the type CP, and the reply below gives it the recipe that the list's
    // summary lacks. The expected total follows from that recipe: 1 x 120 + 2 x 90 = 300.
    serve(phoneMenu(12));
    RemoteFixture::backend.on(
        "GET", "/api/v1/products/p2",
        ScriptedReply::json(200, invtest::envelope(R"J({"id":"p2","productName":"Margherita Pizza","productType":"CP",
            "businessId":"b1","compositeProducts":[{"productId":"dough","productName":"Pizza dough","quantity":1,
            "sellingPrice":120,"unitCode":"PCS"},{"productId":"cheese","productName":"Mozzarella","quantity":2,"sellingPrice":90,
            "unitCode":"PCS"}]})J")));
    openPhoneList();
    for (const bool dark : {false, true}) {
        setDark(dark);
        const QModelIndex card = cardOf(QStringLiteral("p2"));
        ASSERT_TRUE(card.isValid());
        grid()->scrollTo(card);
        settle();
        // The calculator button is painted by the card's delegate and is not a widget that could
        // be found by name. Its rectangle is asked from the delegate for the card's present place,
        // and the click goes to the viewport.
        const QPoint button = PhoneProductCardDelegate::costButtonRect(grid()->visualRect(card)).center();
        // Counted before the click, so the wait below is for a new request. In the second theme
        // round the first round's request is already recorded and would satisfy a plain check for
        // one.
        const size_t fetched = RemoteFixture::backend.requestsTo("GET", "/api/v1/products/p2").size();
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, button);
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return RemoteFixture::backend.requestsTo("GET", "/api/v1/products/p2").size() > fetched;
        }));
        // The window is searched directly and not through `find`, because the sheet may not exist
        // yet at the first looks and its absence then is no failure.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            auto* sheet = window()->findChild<QWidget*>(QStringLiteral("CompositeProductCostDialog"));
            return sheet && sheet->isVisible();
        }));
        settle(std::chrono::milliseconds(400));
        EXPECT_EQ(find<QLabel>(QStringLiteral("costSheetTitle"))->text(), QStringLiteral("Margherita Pizza - Cost Breakdown"));
        EXPECT_EQ(find<QLabel>(QStringLiteral("costTotal"))->text(), QStringLiteral("Rs. 300.00"));
        screenshot(QStringLiteral("phone_cost_sheet_390x844_") + (dark ? QStringLiteral("dark") : QStringLiteral("light")));
        click(QStringLiteral("closeCostSheet"));
        settle(std::chrono::milliseconds(400));
        // The sheet must be gone from the window and not merely hidden. The next round depends on
        // that too, as it waits for a sheet of the same name.
        EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("CompositeProductCostDialog")), nullptr);
    }
    listing->close();
}

// A long press deletes only for a system administrator, after the confirmation, and the phone
// reloads its first page; for anyone else it does nothing.
TEST_F(PhoneScreens, ALongPressDeletesForASystemAdministratorOnly)
{
    // Runs the same long press twice on the same card, first as the fixture's user and then as an
    // administrator, so the role is the one thing that differs between the press that does nothing
    // and the one that deletes.
    serve(phoneMenu(12));
    RemoteFixture::backend.on("POST", "/api/v1/businesses/b1/products/p0/remove-with-data",
                              ScriptedReply::json(200, invtest::envelope(R"({"success":true,"message":"Product deleted successfully"})")));
    openPhoneList();
    holdOn(cardOf(QStringLiteral("p0")));
    EXPECT_TRUE(RemoteFixture::backend.requestsTo("POST", "/api/v1/businesses/b1/products/p0/remove-with-data").empty());

    User admin = *session->user;
    admin.role = QStringLiteral("SYSTEM_ADMIN");
    session->user = admin;
    // The user is kept in two places, in the session object and in the stored login. Both are
    // given the new role so that they agree, whichever one a permission check reads.
    Session::storeLoggedInUser(admin);
    // Taken after the first press and before the second, so the wait below ends on the reload that
    // follows the removal and not on the list's opening load.
    const size_t loads = RemoteFixture::backend.requestsTo("GET", "/api/v1/products").size();
    holdOn(cardOf(QStringLiteral("p0")));
    settle(std::chrono::milliseconds(400));
    screenshot(QStringLiteral("phone_product_delete_confirmation_390x844"));
    click(QStringLiteral("dialogPrimaryButton"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return RemoteFixture::backend.requestsTo("GET", "/api/v1/products").size() > loads;
    }));
    // The reload comes after the removal, so by now the request has been sent; exactly one means
    // that the long press and the confirmation did not each send their own.
    EXPECT_EQ(RemoteFixture::backend.requestsTo("POST", "/api/v1/businesses/b1/products/p0/remove-with-data").size(), 1u);
    listing->close();
}

// "Delete All" stands in the bar only for the system administrator (never on the raw-items list,
// never for the business's own owner); its tap asks first, and on "Yes, Delete" one removal of all
// goes to the back end and the list loads again.
TEST_F(PhoneScreens, DeleteAllIsOfferedToTheSystemAdministratorAndAsksFirst)
{
    serve(phoneMenu(12));
    const std::string removal = "/api/v1/businesses/b1/products/remove-all-with-data";
    RemoteFixture::backend.on("POST", removal,
                              ScriptedReply::json(200, invtest::envelope(R"({"success":true,"message":"All products deleted successfully",
                                  "deletedCount":12,"keptRawMaterialCount":0})")));
    const User owner = *session->user;
    // The role is set before the list is opened in each round, so the page is built for that user.
    // The search for the button expects null: it must not exist at all, and being hidden would not
    // be enough.
    for (const char* role : {"CASHIER", "SUPER_ADMIN"}) {
        SCOPED_TRACE(role);
        User member = owner;
        member.role = QString::fromLatin1(role);
        session->user = member;
        Session::storeLoggedInUser(member);
        openPhoneList();
        EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("deleteAllProductsButton")), nullptr);
        listing->close();
    }
    User admin = owner;
    admin.role = QStringLiteral("SYSTEM_ADMIN");
    session->user = admin;
    Session::storeLoggedInUser(admin);
    // The administrator's role alone is not enough, as the raw-items list must not have the button
    // either. It is checked with the right role in place, so a missing button here can't be put
    // down to the user.
    openPhoneList(ListingKind::rawItems);
    EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("deleteAllProductsButton")), nullptr);
    listing->close();

    openPhoneList();
    auto* button = find<QAbstractButton>(QStringLiteral("deleteAllProductsButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    screenshot(QStringLiteral("phone_product_list_delete_all_390x844_light"));
    const size_t loads = RemoteFixture::backend.requestsTo("GET", "/api/v1/products").size();
    click(QStringLiteral("deleteAllProductsButton"));
    settle(std::chrono::milliseconds(400));
    EXPECT_TRUE(RemoteFixture::backend.requestsTo("POST", removal).empty()) << "nothing before the answer";
    // The question stays open while the theme changes, so these shots show an open dialog being
    // restyled. The light theme is put back before the answer is given.
    for (const bool dark : {false, true}) {
        setDark(dark);
        settle();
        screenshot(QStringLiteral("phone_product_delete_all_confirmation_390x844_") + (dark ? QStringLiteral("dark") : QStringLiteral("light")));
    }
    setDark(false);
    click(QStringLiteral("dialogPrimaryButton"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return RemoteFixture::backend.requestsTo("GET", "/api/v1/products").size() > loads;
    }));
    EXPECT_EQ(RemoteFixture::backend.requestsTo("POST", removal).size(), 1u);
    listing->close();
    // Puts back the user the test began with, in the session and in the stored login, so the
    // administrator's role is not left behind.
    session->user = owner;
    Session::storeLoggedInUser(owner);
}

// While the first page loads, eight placeholder cards in two columns stand in the list's place
// and the type picker's placeholder (120 by 52) in the picker's; the page brings both back.
TEST_F(PhoneScreens, TheProductListWaitsUnderItsPlaceholders)
{
    // Splits twelve products into two pages of six and delays each reply, so that the loading
    // state lasts long enough to be examined.
    const std::vector<ProductJson> products = phoneMenu(12);
    RemoteFixture::backend.onRequest("GET", "/api/v1/products", [products](const testsupport::RecordedRequest& r) {
        const int page = invtest::pageOf(r);
        const std::vector<ProductJson> half(products.begin() + (page > 1 ? 6 : 0), products.begin() + (page > 1 ? 12 : 6));
        ScriptedReply reply = ScriptedReply::json(200, invtest::productPage(half, page, page == 1));
        // Without the delay the reply could be in before the first look, and the placeholders
        // would already be gone. The checks start about 100 ms after the fetch begins, well inside
        // the 600.
        reply.delay = std::chrono::milliseconds(600);
        return reply;
    });
    window()->setFixedSize(kPhone);
    // Built by hand and not by openPhoneList, because that helper returns only when the first page
    // has arrived and this test has to look before then.
    listing = std::make_shared<ProductsListingController>(ListingKind::products, business, popDialogControllerDialogs(),
                                                          productListingPopups());
    showPage([&] { return new ManageProductView(listing); });
    // Starts the fetch without waiting for its end, so the test goes on while the request is open.
    fw::spawn(listing->fetchDataFromServer(), QStringLiteral("test.products"));
    settle(std::chrono::milliseconds(100));
    ASSERT_TRUE(listing->isLoading.value());
    QWidget* skeleton = find(QStringLiteral("productCardsSkeleton"));
    ASSERT_NE(skeleton, nullptr);
    EXPECT_TRUE(skeleton->isVisible());
    std::vector<QRect> cards;
    // Takes the direct children only, because the blocks inside a placeholder card are widgets as
    // well and would be counted as cards.
    for (QWidget* card : skeleton->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        cards.push_back(card->geometry());
    ASSERT_EQ(cards.size(), 8u);
    EXPECT_EQ(cards[0].top(), cards[1].top()) << "two columns";
    // Cards 0 and 1 lie side by side and card 2 starts below card 0. Together with the count of
    // eight this fits four rows of two, filled from left to right.
    EXPECT_LT(cards[0].right(), cards[1].left());
    EXPECT_GT(cards[2].top(), cards[0].bottom());
    // The picture block is as high as a card's picture: half the screen less 20.
    auto* picture = skeleton->findChild<QWidget*>(QStringLiteral("productCardPictureSkeleton"));
    ASSERT_NE(picture, nullptr);
    // For the width of 390 this is 195 - 20 = 175, with 12 either way to allow for spacing and
    // rounding, so 163 to 187 passes.
    EXPECT_NEAR(picture->height(), kPhone.width() / 2 - 20, 12);
    QWidget* pickerWaiting = find(QStringLiteral("productTypePickerSkeleton"));
    ASSERT_NE(pickerWaiting, nullptr);
    EXPECT_TRUE(pickerWaiting->isVisible());
    EXPECT_EQ(pickerWaiting->size(), QSize(120, 52));
    EXPECT_FALSE(find(QStringLiteral("productTypePicker"))->isVisible());
    screenshot(QStringLiteral("phone_product_list_loading_390x844_light"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return !listing->isLoading.value();
    }));
    settle();
    EXPECT_TRUE(grid()->isVisible());
    EXPECT_FALSE(pickerWaiting->isVisible());
    auto* picker = find<QToolButton>(QStringLiteral("productTypePicker"));
    EXPECT_TRUE(picker->isVisible());
    // The real picker is at least as high as its placeholder, so the bar does not shrink when the
    // one takes the place of the other.
    EXPECT_GE(picker->height(), 52);

    listing->close();
}

// The recipe's cost over its components' stock-ins: a line chart of every point, a seek bar on
// the latest, and the picked point's breakdown, "—" for a material without any stock-in yet.
TEST_F(PhoneScreens, CostHistoryChartWithSeekBarAndBreakdown)
{
    auto& server = RemoteFixture::backend;
    // The stock-ins are deliberately not in date order: 3 January, 20 December, 28 December. Costs
    // are in minor units, so 35 stands for 0.35. Salt, the third component of the recipe, has no
    // entry at all, which is what brings up the note about a missing cost.
    server.on("GET", "/api/v1/inventory-reads/history-in-range",
              ScriptedReply::json(200, invtest::envelope(R"J({"InventoryHistory":[
                  {"productId":"flour","productName":"Flour","createdDate":"2026-01-03T10:00:00Z","quantity":10,
                   "purchaseUnitCostMinor":35,"newAverageUnitCostMinor":35},
                  {"productId":"flour","productName":"Flour","createdDate":"2025-12-20T10:00:00Z","quantity":10,
                   "purchaseUnitCostMinor":30,"newAverageUnitCostMinor":30},
                  {"productId":"oil","productName":"Oil","createdDate":"2025-12-28T10:00:00Z","quantity":5,
                   "purchaseUnitCostMinor":400,"newAverageUnitCostMinor":400}]})J")));
    // The present average of flour, 33, differs from both of its stock-ins (30 and 35), so the
    // total shows which one was used. With 33 it is 500 x 0.33 + 2 x 4.00 = 173; with the latest
    // stock-in's 35 it would be 183.
    server.on("POST", "/api/v1/inventory-reads/stock-lookup",
              ScriptedReply::json(200, invtest::envelope(R"J({"inventoryInfoDataMap":{
                  "flour":{"productId":"flour","averageUnitCostMinor":33,"totalQuantity":20},
                  "oil":{"productId":"oil","averageUnitCostMinor":400,"totalQuantity":5}}})J")));
    Product naan = Product::empty();
    naan.id = QStringLiteral("naan");
    naan.productName = QStringLiteral("Butter Naan");
    naan.productType = QStringLiteral("CP");
    naan.compositeProducts = {{QStringLiteral("flour"), QStringLiteral("Flour"), 500, 1, QStringLiteral("g")},
                              {QStringLiteral("oil"), QStringLiteral("Oil"), 2, 4, QStringLiteral("ml")},
                              {QStringLiteral("salt"), QStringLiteral("Salt"), 3, 1, QStringLiteral("g")}};
    auto controller = std::make_shared<CompositeCostController>(naan, QStringLiteral("b1"), true);
    showPage([&] { return new CompositeCostWebView(controller); });
    click(QStringLiteral("inventoryModeChip"));
    ASSERT_EQ(controller->histories().size(), 1u);
    CompositeCostHistory& history = *controller->histories().front();
    // Both conditions are needed: before the history has begun to load it is not loading either,
    // and the empty list of points tells that state from a finished load.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return !history.isLoading.value() && !history.points.empty();
    }));
    settle(std::chrono::milliseconds(600));
    const int last = int(history.points.size()) - 1;
    EXPECT_EQ(history.selectedPoint.value(), last);
    ASSERT_NE(find(QStringLiteral("costHistoryChart")), nullptr);
    EXPECT_EQ(find<QLabel>(QStringLiteral("costPointLabel"))->text(), QStringLiteral("Current (latest inventory prices)"));
    // 500 g at 0.33 and 2 ml at 4.00, salt without any stock-in: Rs. 173.00.
    EXPECT_EQ(find<QLabel>(QStringLiteral("costPointTotal"))->text(), QStringLiteral("Total cost: Rs. 173.00"));
    EXPECT_TRUE(find(QStringLiteral("noCostNote"))->isVisible());
    for (const bool dark : {false, true}) {
        setDark(dark);
        screenshot(QStringLiteral("cost_history_chart_") + (dark ? QStringLiteral("dark") : QStringLiteral("light")));
    }
    setDark(false);
    auto* slider = find<QSlider>(QStringLiteral("costHistorySlider"));
    // The seek bar runs over the points' indexes, from 0 to the last. If its range were shorter,
    // the present cost at the end could not be picked again.
    ASSERT_EQ(slider->maximum(), last);
    // Moves to the other end of the bar and checks that the selection and the label follow. The
    // exact text is not compared, only that it no longer claims to be the current cost.
    slider->setValue(0);
    settle();
    EXPECT_EQ(history.selectedPoint.value(), 0);
    EXPECT_NE(find<QLabel>(QStringLiteral("costPointLabel"))->text(), QStringLiteral("Current (latest inventory prices)"));
    controller->close();
}

// The stock-in screen offers the import; a chosen demand fills the grid and the bar then names it
// with "Unlink" and "Change"; the review shows which demand it fulfils and its receipt tile.
TEST_F(PhoneScreens, StockInImportsASupplierDemandThroughThePicker)
{
    auto& server = RemoteFixture::backend;
    server.on("GET", "/api/v1/inventory-reads/products-with-inventory-info",
              ScriptedReply::json(200, invtest::envelope(R"J({"Products":[
                  {"id":"flour","productName":"Flour (Atta)","productType":"RM","sellingPrice":-1,"unitCode":"kg","businessId":"b1"},
                  {"id":"oil","productName":"Cooking Oil","productType":"RM","sellingPrice":-1,"unitCode":"L","businessId":"b1"}],
                  "InventoryInfo":{}})J")));
    server.on("GET", "/api/v1/vendors",
              ScriptedReply::json(200,
                                  R"({"success":true,"data":[{"id":"v1","name":"Fresh Farms","phoneNo":"0300"}],)"
                                  R"("meta":{"pagination":{"page":1,"hasNext":false}}})"));
    // One text serves both the list of demands and the single demand fetched by id, so the two
    // replies can't drift apart. What is still open is requested less fulfilled: 10 - 4 = 6 of
    // flour and 6 - 0 = 6 of oil.
    const std::string demand = R"J({"id":"d1","demandNumber":"SD-1001","status":"submitted","totalLines":2,"totalRequestedQty":16,
        "vendorInfo":{"id":"v1","name":"Fresh Farms","phoneNo":"0300"},"notes":"Before lunch","lines":[
        {"productId":"flour","requestedQty":10,"fulfilledQty":4},{"productId":"oil","requestedQty":6,"fulfilledQty":0}]})J";
    // The second demand has a supplier with an empty name and a status of partly fulfilled, so the
    // picker is also drawn for a demand that lacks a name to show.
    server.on("GET", "/api/v1/supplier-demands",
              ScriptedReply::json(200,
                                  R"({"success":true,"data":[)" + demand
                                      + R"(,{"id":"d2","demandNumber":"SD-1002","status":"partially_fulfilled","totalLines":1,)"
                                        R"("totalRequestedQty":5,"vendorInfo":{"name":""}}],)"
                                        R"("meta":{"pagination":{"page":1,"totalPages":1}}})"));
    server.on("GET", "/api/v1/supplier-demands/d1", ScriptedReply::json(200, invtest::envelope(demand)));
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        setDark(dark);
        const QString mode = dark ? QStringLiteral("dark") : QStringLiteral("light");
        // A new controller for each theme, so the second round starts without a linked demand and
        // with empty quantities.
        auto controller =
            std::make_shared<StockInController>(business, nullptr, popDialogControllerDialogs(), supplierDemandPickerDialog());
        showPage([&] { return new StockInWebView(controller); });
        await(controller->load());
        settle();
        EXPECT_EQ(find<QLabel>(QStringLiteral("demandLinkText"))->text(),
                  QStringLiteral("Import products from a supplier demand"));
        click(QStringLiteral("selectDemandButton"));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return window()->findChild<QWidget*>(QStringLiteral("demandCard_d1")) != nullptr;
        }));
        settle(std::chrono::milliseconds(400));
        screenshot(QStringLiteral("stock_in_demand_picker_") + mode);
        click(QStringLiteral("demandCard_d1"));
        // The demand counts as linked some time after the tap, once the program has dealt with the
        // back end's reply, so the state is polled before the bar's texts are read.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return controller->hasLinkedSupplierDemand();
        }));
        settle(std::chrono::milliseconds(400));
        EXPECT_EQ(find<QLabel>(QStringLiteral("demandLinkText"))->text(), QStringLiteral("Linked demand: SD-1001"));
        EXPECT_TRUE(find(QStringLiteral("unlinkDemandButton"))->isVisible());
        EXPECT_EQ(find<QPushButton>(QStringLiteral("selectDemandButton"))->text(), QStringLiteral("Change"));
        // The grid takes what is still open and not what was first requested: flour asked for 10
        // and has received 4, so 6 goes in. Oil has received nothing, so its full 6 does.
        EXPECT_EQ(controller->visibleRows.value()[0].quantity, 6);
        EXPECT_EQ(controller->visibleRows.value()[1].quantity, 6);
        screenshot(QStringLiteral("stock_in_demand_linked_") + mode);

        // The demand's lines carry quantities but no prices, so the unit costs are set here before
        // the review is opened.
        controller->setUnitCost(QStringLiteral("flour"), QStringLiteral("90"));
        controller->setUnitCost(QStringLiteral("oil"), QStringLiteral("450"));
        click(QStringLiteral("previewAndSaveButton"));
        settle(std::chrono::milliseconds(400));
        EXPECT_EQ(find<QLabel>(QStringLiteral("fulfillingDemandBanner"))->text(), QStringLiteral("🔗  Fulfilling demand SD-1001"));
        // The demand heads the supplier and document section, over the demand's supplier.
        ASSERT_NE(find(QStringLiteral("selectedSupplierChip")), nullptr);
        EXPECT_EQ(find<QLabel>(QStringLiteral("selectedSupplierName"))->text(), QStringLiteral("Fresh Farms"));
        EXPECT_LT(find(QStringLiteral("fulfillingDemandBanner"))->mapTo(window(), QPoint(0, 0)).y(),
                  find(QStringLiteral("selectedSupplierChip"))->mapTo(window(), QPoint(0, 0)).y());
        EXPECT_TRUE(find(QStringLiteral("addReceiptImage"))->isVisible());
        screenshot(QStringLiteral("stock_in_review_with_demand_") + mode);
        click(QStringLiteral("cancelStockInPreviewButton"));
        click(QStringLiteral("unlinkDemandButton"));
        EXPECT_EQ(find<QLabel>(QStringLiteral("demandLinkText"))->text(),
                  QStringLiteral("Import products from a supplier demand"));
        // Unlinking removes the tie to the demand but keeps the quantities it brought in, so the
        // work in the grid is not lost.
        EXPECT_EQ(controller->visibleRows.value()[0].quantity, 6);
        controller->close();
    }
}

// The phone's stock list: a card per item with its state, stock and type, the stock tabs and the
// footer pager (23 items, 10 a page: the third page reads 21–23 of 23 and 3/3, its next button
// doing nothing).
TEST_F(PhoneScreens, StockListPagesItsCards)
{
    window()->setFixedSize(kPhone);
    // Makes the rows of the page asked for from their number, so any page can be served without a
    // table. Page 3 covers 20 up to min(23, 30), which is three rows. Row 0 is out of stock, (0 x
    // 7) % 30 = 0, and row 1 has 7 against an alert of 10, so the first cards show different
    // states.
    RemoteFixture::backend.onRequest(
        "GET", "/api/v1/inventory-reads/inventory-table-rows", [](const testsupport::RecordedRequest& r) {
            const int page = invtest::pageOf(r);
            std::string rows = "[";
            const char* names[] = {"Flour (Atta)", "Cooking Oil", "Basmati Rice", "Chicken Breast", "Tomatoes"};
            for (int i = (page - 1) * 10; i < std::min(23, page * 10); ++i) {
                // The text starts as "[", which is one character long, so a comma is written only
                // when a row is already there.
                rows += (rows.size() > 1 ? "," : "") + std::string(R"({"productId":"s)") + std::to_string(i)
                    + R"(","productName":")" + names[i % 5] + (i >= 5 ? " " + std::to_string(i / 5 + 1) : std::string())
                    + R"(","totalQuantity":)" + std::to_string((i * 7) % 30) + R"(,"lowInventoryAlert":)" + (i % 2 ? "10" : "-1")
                    + R"(,"productUnitCode":"kg","productType":")" + (i % 3 ? "RM" : "G") + R"(")" + "}";
            }
            rows += "]";
            return ScriptedReply::json(200,
                                       invtest::envelope(R"({"Rows":)" + rows + R"(,"Meta":{"page":)" + std::to_string(page)
                                                         + R"(,"limit":10,"total":23,"totalPages":3}})"));
        });
    RemoteFixture::backend.on(
        "GET", "/api/v1/inventory-reads/low-stock-summary",
        ScriptedReply::json(200, invtest::envelope(R"({"lowStockCount":0,"outOfStockCount":0,"preview":[]})")));
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        setDark(dark);
        auto controller = std::make_shared<InventoryListingController>(business);
        showPage([&] { return new ManageInventoryView(controller); });
        await(controller->loadListing());
        settle();
        EXPECT_EQ(find<QLabel>(QStringLiteral("inventoryPagerRange"))->text(), QStringLiteral("1\u201310 of 23"));
        EXPECT_EQ(find<QLabel>(QStringLiteral("inventoryPagerPages"))->text(), QStringLiteral("1/3"));
        EXPECT_TRUE(find(QStringLiteral("stockCard_s0"))->isVisible());
        // Each card is the kit's item card: its status pill and its stock with the unit.
        auto* first = find(QStringLiteral("stockCard_s0"))->findChild<QWidget*>(QStringLiteral("inventoryItemCard"));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->findChild<QLabel*>(QStringLiteral("inventoryCardName"))->text(), QStringLiteral("Flour (Atta)"));
        // As drawn in the list: the card has no fill (the page shows inside its frame as between
        // the cards) and its texts keep their own colours inside the tap area.
        {
            // The whole window is grabbed and not the card alone, because the question is what
            // shows through the card: a grab of the card by itself would not hold the page around
            // it.
            const QImage shot = window()->grab().toImage();
            // Turns a point of a widget into a pixel of the grab. The image has more pixels than
            // the window has units on a dense screen, hence the factor.
            const auto at = [&](const QWidget* w, QPoint p) { return shot.pixelColor(w->mapTo(window(), p) * shot.devicePixelRatio()); };
            const QWidget* area = find(QStringLiteral("stockCard_s0"));
            // Compares two points at half width: one a little below the card's upper edge, inside
            // the frame, and one just as far below the tap area's lower edge, between two cards.
            // Equal colours mean that the card paints no fill of its own.
            EXPECT_EQ(at(first, QPoint(first->width() / 2, qRound(customSizeScaler(5)))).rgb(),
                      at(area, QPoint(area->width() / 2, area->height() + qRound(customSizeScaler(5)))).rgb())
                << "inside the card's frame as between the cards";
            // A text's ink: its point farthest from the ground it stands on.
            const auto ink = [&](const QLabel* label) {
                // The upper right corner of the label is taken as bare ground. The loops then keep
                // the pixel whose lightness differs most from it, which works for dark text on
                // light ground and for light on dark. Blended edge pixels lie in between and so do
                // not win.
                const QColor ground = at(label, QPoint(label->width() - 1, 0));
                QColor far = ground;
                for (int y = 0; y < label->height(); ++y)
                    for (int x = 0; x < label->width(); ++x)
                        if (const QColor c = at(label, QPoint(x, y)); std::abs(c.lightness() - ground.lightness()) > std::abs(far.lightness() - ground.lightness()))
                            far = c;
                return far;
            };
            // The captions are found by what they say. A caption that is missing gives null, which
            // the ASSERT in the loop below reports with its name before it is used.
            const auto labelSaying = [&](const QString& text) -> const QLabel* {
                for (const QLabel* l : first->findChildren<QLabel*>())
                    if (l->text() == text)
                        return l;
                return nullptr;
            };
            const struct {
                const char* what;
                const QLabel* label;
                QRgb light, dark;
            } texts[] = {
                {"name", first->findChild<QLabel*>(QStringLiteral("inventoryCardName")), 0x020617, 0xFFFFFF},
                {"Stock:", labelSaying(TranslationKeys::textStock()), 0x1E293B, 0xF1F5F9},
                {"Type:", labelSaying(TranslationKeys::textType()), 0x1E293B, 0xF1F5F9},
                {"stock", first->findChild<QLabel*>(QStringLiteral("inventoryCardStock")), 0x475569, 0xCBD5E1},
                {"type", first->findChild<QLabel*>(QStringLiteral("inventoryCardType")), 0x475569, 0xCBD5E1},
            };
            for (const auto& t : texts) {
                ASSERT_NE(t.label, nullptr) << t.what;
                // rgb() sets the alpha byte to full, while the table holds plain colours, so the
                // mask drops it before comparing.
                EXPECT_EQ(ink(t.label).rgb() & 0xFFFFFF, dark ? t.dark : t.light) << t.what;
            }
        }
        screenshot(QStringLiteral("phone_stock_list_390x844_") + (dark ? QStringLiteral("dark") : QStringLiteral("light")));
        // Three taps for three pages: the first two go to pages 2 and 3, and the last must change
        // nothing. The wait after each tap keeps the next one from falling into a running load.
        for (int step = 0; step < 3; ++step) {
            click(QStringLiteral("inventoryNextPage"));
            ASSERT_TRUE(testsupport::waitUntil([&] {
                settle();
                return !controller->isLoading.value();
            }));
        }
        EXPECT_EQ(find<QLabel>(QStringLiteral("inventoryPagerRange"))->text(), QStringLiteral("21\u201323 of 23"));
        EXPECT_EQ(find<QLabel>(QStringLiteral("inventoryPagerPages"))->text(), QStringLiteral("3/3"));
        // Shows that the third tap sent no request: one for the opening load and two for the page
        // changes make 3 in each theme. The record runs on through both rounds, so the second ends
        // at 6.
        EXPECT_EQ(RemoteFixture::backend.requestsTo("GET", "/api/v1/inventory-reads/inventory-table-rows").size(),
                  dark ? 6u : 3u);
        controller->close();
    }
}

// The phone's movements of one item: its stock-ins of the range, a search over what was fetched
// (the pager hides meanwhile), and a range that ends before it starts refused in the filter.
TEST_F(PhoneScreens, MovementsOfOneItemWithSearchAndRangeFilter)
{
    window()->setFixedSize(kPhone);
    // The reply is the same for each request: two rows with a total of 12. The number of pages
    // must therefore come from the total and not from the rows received, and a change of page is
    // seen in the request that was sent.
    RemoteFixture::backend.on("GET", "/api/v1/inventory-reads/history-in-range",
                              ScriptedReply::json(200, invtest::envelope(R"J({"InventoryHistory":[
        {"productId":"flour","productName":"Flour (Atta)","createdDate":"2026-01-02T10:00:00Z","quantity":25,"productUnitCode":"kg",
         "productType":"RM","vendorInfo":{"id":"v1","name":"Fresh Farms"}},
        {"productId":"flour","productName":"Flour (Atta) fine","createdDate":"2025-12-20T10:00:00Z","quantity":10,
         "productUnitCode":"kg","productType":"RM","vendorInfo":{"id":"v2","name":"City Mills"}}],"Meta":{"total":12}})J")));
    InventoryInfoData flour = InventoryInfoData::empty();
    flour.productId = QStringLiteral("flour");
    flour.productName = QStringLiteral("Flour (Atta)");
    // One controller serves both themes and the rest of the test, unlike in the stock list's test,
    // so its page and search carry over from step to step.
    auto controller = std::make_shared<InventoryMovementsController>(business, flour);
    for (const bool dark : {false, true}) {
        setDark(dark);
        showPage([&] { return new InventoryMovementsView(controller); });
        await(controller->fetch());
        settle();
        screenshot(QStringLiteral("phone_movements_390x844_") + (dark ? QStringLiteral("dark") : QStringLiteral("light")));
    }
    setDark(false);
    EXPECT_EQ(find<QLabel>(QStringLiteral("movementsTitle"))->text(), QStringLiteral("Flour (Atta)"));
    // The first request recorded is the opening one, made before any paging or search, and it must
    // already be limited to this item.
    const auto sent = RemoteFixture::backend.requestsTo("GET", "/api/v1/inventory-reads/history-in-range").front().target;
    EXPECT_NE(sent.find("productId=flour"), std::string::npos) << sent;
    // Pages of ten of the 12 movements: two pages, the second asked with skip 10.
    ASSERT_TRUE(shownWidget(QStringLiteral("movementsPages")));
    EXPECT_FALSE(shownWidget(QStringLiteral("movementsPager"))) << "one pager only";
    EXPECT_TRUE(shownWidget(QStringLiteral("paginationPage_2")));
    EXPECT_FALSE(shownWidget(QStringLiteral("paginationPage_3")));
    auto historyAsked = [this] { return RemoteFixture::backend.requestsTo("GET", "/api/v1/inventory-reads/history-in-range"); };
    click(QStringLiteral("paginationPage_2"));
    // The controller counts pages from 0, so the button named 2 leads to page 1, whose rows begin
    // after the first ten.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return !controller->isLoading.value() && controller->page.value() == 1;
    }));
    EXPECT_NE(historyAsked().back().target.find("skip=10"), std::string::npos) << historyAsked().back().target;
    // Twenty a page: back to the first page, fetched again with the new size.
    click(QStringLiteral("paginationRowsPerPage"));
    auto* sizes = find<QMenu>(QStringLiteral("paginationRowsMenu"));
    ASSERT_NE(sizes, nullptr);
    // The entry is triggered directly and not by a click at its place in the open menu, so the
    // check does not depend on where the menu appears.
    sizes->findChild<QAction*>(QStringLiteral("paginationRows_20"))->trigger();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return !controller->isLoading.value();
    }));
    EXPECT_EQ(controller->page.value(), 0);
    const std::string sized = historyAsked().back().target;
    EXPECT_NE(sized.find("limit=20"), std::string::npos) << sized;
    // Looks for the beginning of any skip of ten or more: "skip=1" would match the old "skip=10".
    // A request with no skip, or with skip=0, passes.
    EXPECT_EQ(sized.find("skip=1"), std::string::npos) << sized;
    EXPECT_FALSE(shownWidget(QStringLiteral("paginationPage_2"))) << "12 movements fit one page of 20";
    screenshot(QStringLiteral("phone_movements_pages_390x844_light"));

    // The kit's search box: a search narrows what was fetched and hides the pages.
    auto* box = dynamic_cast<kit::CustomSearchField*>(find<QWidget>(QStringLiteral("movementsSearch")));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->hintText(), QStringLiteral("Search..."));
    type(QStringLiteral("movementsSearchInput"), QStringLiteral("fine"));
    // Two rows were fetched and only one has "fine" in its name, so a single row shows that the
    // search has taken effect. The settle covers the search's delay at each look.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle(InventoryMovementsController::kSearchDelay);
        return !controller->isLoading.value() && controller->rows.value().size() == 1;
    }));
    EXPECT_FALSE(shownWidget(QStringLiteral("movementsPages")));

    // The cards are the kit's stock-in cards: name, supplier, stock and day.
    QList<QWidget*> cards;
    // Cards may be in the window without being on view, so the hidden ones are left out before
    // counting.
    for (QWidget* card : window()->findChildren<QWidget*>(QStringLiteral("inventoryIngredientCard")))
        if (card->isVisible())
            cards << card;
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(cards.front()->findChild<QLabel*>(QStringLiteral("inventoryCardName"))->text(), QStringLiteral("Flour (Atta) fine"));
    EXPECT_EQ(cards.front()->findChild<QLabel*>(QStringLiteral("inventoryCardSupplier"))->text(), QStringLiteral("City Mills"));

    // Filter empties the search and shows the range's tile; a range that ends before it starts
    // is refused, fetches nothing and leaves the sheet open.
    click(QStringLiteral("movementsFilter"));
    settle(std::chrono::milliseconds(600));
    EXPECT_TRUE(find<QLineEdit>(QStringLiteral("movementsSearchInput"))->text().isEmpty());
    ASSERT_TRUE(shownWidget(QStringLiteral("movementsFilterPeriod")));
    screenshot(QStringLiteral("phone_movements_filter_390x844_light"));
    // Counted with the filter already open, so the comparison at the end covers the refused range
    // and the closing of the sheet but not the loads before them.
    const size_t before = RemoteFixture::backend.requestsTo("GET", "/api/v1/inventory-reads/history-in-range").size();
    // The end is three days before the start. The range is given to the controller directly, and
    // its false answer is what says that it was refused.
    EXPECT_FALSE(controller->applyRange(BusinessDateTime::today(), BusinessDateTime::today().addDays(-3)));
    EXPECT_EQ(toasts.back().message, InventoryMovementsController::kEndBeforeStart);
    click(QStringLiteral("movementsFilterSecondary"));
    settle(std::chrono::milliseconds(600));
    EXPECT_FALSE(shownWidget(QStringLiteral("movementsFilterPeriod")));
    EXPECT_EQ(RemoteFixture::backend.requestsTo("GET", "/api/v1/inventory-reads/history-in-range").size(), before);

    // The box's clear control ends the search: the first page is fetched again and the pages return.
    type(QStringLiteral("movementsSearchInput"), QStringLiteral("fine"));
    settle(InventoryMovementsController::kSearchDelay);
    click(QStringLiteral("movementsSearchClear"));
    // The row count alone would still be one just after the tap, so two rows are awaited to know
    // that the search is really over.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle(InventoryMovementsController::kSearchDelay);
        return !controller->isLoading.value() && controller->rows.value().size() == 2;
    }));
    EXPECT_TRUE(controller->searchText.value().isEmpty());
    EXPECT_TRUE(shownWidget(QStringLiteral("movementsPages")));
    controller->close();
}

// The phone's stock-in: sub-category tabs (a tap empties the search and keeps what was typed),
// the profile's fields on each card under captions that stay once filled, Continue refusing an
// empty delivery, then the supplier step as its own route: the lines with their quantities, the
// tile, the question before saving without a supplier, and a stored delivery that closes both
// steps with true while going back keeps every typed value.
TEST_F(PhoneScreens, PhoneStockInTakesTheProfilesFieldsThenSavesFromTheSupplierStep)
{
    window()->setFixedSize(kPhone);
    auto& server = RemoteFixture::backend;
    server.on("GET", "/api/v1/inventory-reads/products-with-inventory-info",
              ScriptedReply::json(200, invtest::envelope(R"J({"Products":[
                  {"id":"flour","productName":"Flour (Atta)","productType":"RM","sellingPrice":-1,"unitCode":"kg","businessId":"b1",
                   "subCategory":{"id":"mains","name":"Mains"}},
                  {"id":"lemon","productName":"Mint Lemonade","productType":"G","sellingPrice":250,"unitCode":"PCS",
                   "businessId":"b1","subCategory":{"id":"drinks","name":"Drinks"}}],
                  "InventoryInfo":{"flour":{"productId":"flour","totalQuantity":12}}})J")));
    server.on("GET", "/api/v1/vendors",
              ScriptedReply::json(200,
                                  R"({"success":true,"data":[{"id":"v1","name":"Fresh Farms","phoneNo":"0300"}],)"
                                  R"("meta":{"pagination":{"page":1,"hasNext":false}}})"));
    server.on(
        "GET", "/api/v1/inventory-reads/info",
        ScriptedReply::json(200, invtest::envelope(R"({"InventoryInfo":{"flour":{"productId":"flour","totalQuantity":12}}})")));
    server.on("POST", "/api/v1/inventory-writes/stock-in",
              ScriptedReply::json(200, invtest::envelope(R"({"historyWritten":1,"historySkippedExisting":0})")));
    // A controller made just for this line gives the business's present settings. They are changed
    // and written back to `business` as a map before the controllers of the test are built from
    // it.
    InventoryConfig config = StockInController(business).config();
    // These packs switch on the further columns whose captions are checked below: selling price,
    // batch and expiry.
    config.fieldPacks.retail = true;
    config.fieldPacks.batch = true;
    config.fieldPacks.expiry = true;
    // Batches are kept for raw materials only: the lemonade's card has no batch field.
    InventoryFieldRule rawBatches;
    rawBatches.enabled = true;
    rawBatches.productTypes = {QStringLiteral("RM")};
    config.fieldOverrides.emplace_back(QStringLiteral("batchNumber"), rawBatches);
    business.inventoryConfig = jsonio::JsonMap(config.toMap());
    // The page builder of "/stock-in" holds a reference to this variable, not a copy, so each
    // round can put a new controller here before it navigates. It has to be declared outside the
    // loop and to be filled before the route is opened.
    std::shared_ptr<StockInController> controller;
    // A plain page to stand below the stock-in. When both steps have closed, the navigator must be
    // back here, which the last check of each round looks at.
    navigator().routes().add({.path = QStringLiteral("/stock"),
                              .title = QStringLiteral("Stock"),
                              .page = [](const fw::RouteContext&) -> QWidget* { return new QLabel(QStringLiteral("Stock")); }});
    navigator().routes().add(
        {.path = QStringLiteral("/stock-in"),
         .title = QStringLiteral("Stock in"),
         .page = [&controller](const fw::RouteContext&) -> QWidget* { return new PhoneStockInView(controller); }});
    navigator().routes().add({.path = Routes::CREATE_UPDATE_INVENTORY_SELECT_VENDOR,
                              .title = QStringLiteral("Select Inventory Supplier"),
                              .page = PhoneSupplierStepView::page,
                              .bindings = {PhoneSupplierStepInput::bind}});
    // The supplier picker the step opens, closing with the supplier chosen.
    fw::Navigator* nav = &navigator();
    // The picker gets its controller through the route's own bindings, which hand it the way to
    // answer: a chosen supplier goes back as the route's result, while the other callback goes
    // back without one. No opener for a new supplier's form is given, as the test never opens that
    // form.
    navigator().routes().add(
        {.path = Routes::SELECT_VENDOR,
         .title = QStringLiteral("Select Supplier"),
         .page = [nav](const fw::RouteContext& ctx) -> QWidget* {
             return new SelectVendorMobView(ctx.find<SelectVendorMobController>(), [nav] { nav->back(); });
         },
         .bindings = {[this, nav](const fw::RouteContext& ctx) {
             ctx.registry().put(std::make_shared<SelectVendorMobController>(
                 business, VendorFormOpener{}, [nav](VendorInfo chosen) { nav->back(std::any(std::move(chosen))); }));
         }}});
    // Clears the stack down to the base page, so each round starts from the same place.
    navigator().offAllNamed(QStringLiteral("/stock"));
    // The picker lists its suppliers once the back end's reply has come, in real time: wait for
    // the row without counting each look before then as a missing widget.
    const auto pickerListed = [&] {
        return testsupport::waitUntil([&] {
            settle();
            for (QWidget* row : window()->findChildren<QWidget*>(QStringLiteral("selectVendor_v1")))
                if (row->isVisible())
                    return true;
            return false;
        });
    };
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        const QString mode = dark ? QStringLiteral("dark") : QStringLiteral("light");
        setDark(dark);
        // Set before the navigation, because the page builder reads it at the moment the route is
        // opened.
        controller = std::make_shared<StockInController>(business);
        // The result is kept open for the whole round: it must still be pending after going back
        // from the supplier step, and it becomes ready when the stock-in itself closes.
        fw::RouteResult opened = navigator().toNamed(QStringLiteral("/stock-in"));
        settle();
        await(controller->load());
        settle();
        if (!dark) {
            // While the products load, ten skeleton rows on the grid's columns stand in the cards'
            // place, and no line of text says it loads.
            controller->isLoading.set(true);
            // The loading flag is set by hand after the real load, so the waiting state can be
            // looked at for as long as needed. It is done in one round only, and the flag is put
            // back so that the cards return.
            settle();
            auto* skeleton = dynamic_cast<grid::TableSkeleton*>(find<QWidget>(QStringLiteral("phoneStockInSkeleton")));
            ASSERT_NE(skeleton, nullptr);
            EXPECT_TRUE(skeleton->isVisible());
            const grid::TableSkeletonLayout shape = skeleton->currentLayout();
            EXPECT_EQ(shape.size.height(), qRound(customSizeScaler(50)) * 11) << "a header and ten rows, each 50 high";
            EXPECT_EQ(find<QLabel>(QStringLiteral("phoneStockInMessage"))->isVisible(), false);
            // The cards are gone while the skeleton stands, and the skeleton is gone again
            // afterwards: the two replace one another and are never both in the window.
            EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("phoneStockInCard")), nullptr);
            controller->isLoading.set(false);
            settle();
            EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("phoneStockInSkeleton")), nullptr);
        }
        ASSERT_NE(find(QStringLiteral("phoneStockInTabStrip")), nullptr);
        // The tabs read as the program shows them: "All" first, then the sub-categories' names.
        auto* all = find<QPushButton>(QStringLiteral("phoneStockInTab_AllSubCategories"));
        ASSERT_NE(all, nullptr);
        EXPECT_EQ(all->text(), QStringLiteral("All"));
        EXPECT_TRUE(all->isChecked());
        // Pressed before anything is typed, so the delivery is empty and must be refused with a
        // message instead of opening the supplier step.
        click(QStringLiteral("phoneStockInContinue"));
        EXPECT_EQ(toasts.back().message, QStringLiteral("Please add inventory and then proceed"));

        // Every input column of the profile is on the card, each under its caption.
        const struct {
            const char* field;
            const char* caption;
            const char* hint;
        } captions[] = {{"phoneQty_flour", "Add Qty", "Qty"},
                        {"phoneUnitCost_flour", "Unit Cost", "Unit cost"},
                        {"phoneTotal_flour", "Total Cost", "Total"},
                        {"phoneSelling_flour", "Selling Price", "Selling"},
                        {"phoneBatch_flour", "Batch", "Batch"},
                        {"phoneExpiry_flour", "Expiry", "Select date"}};
        // A caption's object name is "caption_" followed by its field's name. Caption and hint are
        // checked apart, because a hint vanishes once the field is filled and the caption must
        // not.
        for (const auto& [field, caption, hint] : captions) {
            auto* label = find<QLabel>(QStringLiteral("caption_") + QString::fromLatin1(field));
            ASSERT_NE(label, nullptr) << field;
            EXPECT_EQ(label->text(), QString::fromLatin1(caption));
            EXPECT_EQ(find<QLineEdit>(QString::fromLatin1(field))->placeholderText(), QString::fromLatin1(hint)) << field;
        }
        // Continue is the bar's action, above the search field.
        auto* search = find<QWidget>(QStringLiteral("phoneStockInSearchField"));
        auto* next = find<QWidget>(QStringLiteral("phoneStockInContinue"));
        ASSERT_NE(search, nullptr);
        ASSERT_NE(next, nullptr);
        EXPECT_LT(next->mapTo(window(), QPoint(0, 0)).y(), search->mapTo(window(), QPoint(0, 0)).y());
        type(QStringLiteral("phoneQty_flour"), QStringLiteral("25"));
        type(QStringLiteral("phoneUnitCost_flour"), QStringLiteral("90"));
        EXPECT_EQ(find<QLineEdit>(QStringLiteral("phoneUnitCost_flour"))->text(), QStringLiteral("90"));
        // The total follows from the two typed values: 25 x 90 = 2250.
        EXPECT_EQ(find<QLineEdit>(QStringLiteral("phoneTotal_flour"))->text(), QStringLiteral("2250"));
        type(QStringLiteral("phoneBatch_flour"), QStringLiteral("B-17"));
        // The expiry is picked from the desktop's calendar, never typed: a typed day could be read as another.
        auto* expiry = find<QLineEdit>(QStringLiteral("phoneExpiry_flour"));
        ASSERT_NE(expiry, nullptr);
        EXPECT_EQ(expiry->placeholderText(), QStringLiteral("Select date"));
        type(QStringLiteral("phoneExpiry_flour"), QStringLiteral("2027-03-31"));
        EXPECT_EQ(expiry->text(), QString());
        // The first round cancels and must leave the field empty; the second confirms the same day
        // and must fill it. In that order an empty field after the cancel can't be the work of an
        // earlier choice.
        for (const bool pickIt : {false, true}) {
            QTest::mouseClick(expiry, Qt::LeftButton, {}, expiry->rect().center());
            settle();
            auto* calendar = find<QCalendarWidget>(QStringLiteral("datePickerCalendar"));
            ASSERT_NE(calendar, nullptr);
            EXPECT_EQ(find<QLabel>(QStringLiteral("datePickerTitle"))->text(), QStringLiteral("Select expiry date"));
            // Today is taken from the program's clock and not from the system, so it is the same
            // day the calendar works with.
            const QDate today = BusinessDateTime::dateOf(fw::Clock::instance().now());
            EXPECT_EQ(calendar->minimumDate(), today);
            // The latest day is the end of the year fifteen years on: if today lies in 2026, that
            // is 31 December 2041. No day before today can be picked.
            EXPECT_EQ(calendar->maximumDate(), QDate(today.year() + 15, 12, 31));
            calendar->setSelectedDate(today.addYears(1));
            click(pickIt ? QStringLiteral("datePickerOk") : QStringLiteral("datePickerCancel"));
            settle();
            EXPECT_EQ(expiry->text(),
                      pickIt ? QLocale::c().toString(today.addYears(1), QStringLiteral("MMM d, yyyy")) : QString());
        }
        // Worked out again outside the loop, where `today` is out of reach, for the comparison
        // with the saved line at the end.
        const QDate expiryDay = BusinessDateTime::dateOf(fw::Clock::instance().now()).addYears(1);
        screenshot(QStringLiteral("phone_stock_in_390x844_") + mode);

        // The search narrows, a tab empties it and shows its own products; typed values stay.
        type(QStringLiteral("phoneStockInSearchField"), QStringLiteral("lemon"));
        settle(std::chrono::milliseconds(400));
        // One row of the two is left. The tab tapped next belongs to the other product, so the
        // flour appearing there shows that the search was emptied and not merely added to the tab.
        EXPECT_EQ(controller->visibleRows.value().size(), 1u);
        click(QStringLiteral("phoneStockInTab_mains"));
        settle();
        EXPECT_TRUE(find<QLineEdit>(QStringLiteral("phoneStockInSearchField"))->text().isEmpty());
        ASSERT_EQ(controller->visibleRows.value().size(), 1u);
        EXPECT_EQ(controller->visibleRows.value()[0].productId, QStringLiteral("flour"));
        EXPECT_EQ(find<QLineEdit>(QStringLiteral("phoneBatch_flour"))->text(), QStringLiteral("B-17"));
        click(QStringLiteral("phoneStockInTab_drinks"));
        settle();
        EXPECT_NE(find(QStringLiteral("phoneQty_lemon")), nullptr);
        EXPECT_NE(find(QStringLiteral("phoneSelling_lemon")), nullptr);
        // The rule written into the settings keeps batches for raw materials, and the lemonade is
        // none. The window is searched directly because the field is expected to be absent.
        EXPECT_TRUE(window()->findChildren<QWidget*>(QStringLiteral("phoneBatch_lemon")).isEmpty());
        EXPECT_EQ(controller->visibleRows.value().size(), 1u);

        // Continue is pressed with the drinks tab open, where the flour is not listed. The next
        // step must show the flour's 25 all the same, so the lines come from the whole delivery
        // and not from the rows in view.
        click(QStringLiteral("phoneStockInContinue"));
        settle(std::chrono::milliseconds(400));
        ASSERT_NE(find(QStringLiteral("PhoneSupplierStepView")), nullptr);
        EXPECT_EQ(find<QLabel>(QStringLiteral("supplierStepQty_flour"))->text(), QStringLiteral("25"));
        EXPECT_EQ(find<QLabel>(QStringLiteral("supplierTileName"))->text(), QStringLiteral("Select Supplier"));
        screenshot(QStringLiteral("phone_stock_in_supplier_390x844_") + mode);
        // Back keeps everything; Continue again comes back to the same lines.
        click(QStringLiteral("supplierStepBackButton"));
        settle(std::chrono::milliseconds(400));
        // Going back closed the supplier step alone. Were this ready, the stock-in would have
        // closed with it and the typed values would be lost.
        EXPECT_FALSE(opened.isReady());
        EXPECT_EQ(find<QLineEdit>(QStringLiteral("phoneStockInSearchField"))->text(), QString());
        click(QStringLiteral("phoneStockInContinue"));
        settle(std::chrono::milliseconds(400));

        // A search that matches nothing lists nothing, and the tile alone never saves.
        type(QStringLiteral("supplierStepSearchInput"), QStringLiteral("zzz"));
        settle();
        EXPECT_NE(find(QStringLiteral("supplierStepNoRecord")), nullptr);
        // The record of requests runs on through both rounds, so the checks compare with the count
        // at this point rather than with zero.
        const size_t before = server.requestsTo("POST", "/api/v1/inventory-writes/stock-in").size();
        // The two themes take the two ways to a supplier: the light round chooses one from the
        // tile and then saves, the dark round saves first and is asked for one.
        if (!dark) {
            click(QStringLiteral("supplierTile"));
            settle(std::chrono::milliseconds(400));
            ASSERT_TRUE(pickerListed()) << "the picker opens with the business's suppliers";
            screenshot(QStringLiteral("phone_stock_in_supplier_picker_390x844_") + mode);
            {
                // The search box first, the way to a new supplier under it, then the suppliers.
                const auto top = [&](const char* name) {
                    QWidget* w = find<QWidget>(QString::fromLatin1(name));
                    return w ? w->mapTo(window(), QPoint(0, 0)).y() : -1;
                };
                EXPECT_LT(top("selectVendorSearch"), top("selectVendorAdd"));
                EXPECT_LT(top("selectVendorAdd"), top("selectVendor_v1"));
                type(QStringLiteral("selectVendorSearchInput"), QStringLiteral("zzz"));
                EXPECT_NE(find(QStringLiteral("selectVendorPanel")), nullptr);
                // Waits until no row of this supplier is visible. A hidden row is allowed, so the
                // test does not decide whether a row is removed or just hidden.
                ASSERT_TRUE(testsupport::waitUntil([&] {
                    settle();
                    for (QWidget* row : window()->findChildren<QWidget*>(QStringLiteral("selectVendor_v1")))
                        if (row->isVisible())
                            return false;
                    return true;
                })) << "the search narrows the suppliers";
                click(QStringLiteral("selectVendorSearchClear"));
                ASSERT_TRUE(pickerListed());
            }
            // "Select" before a choice says so and stays.
            click(QStringLiteral("selectVendorChoose"));
            settle();
            EXPECT_EQ(toasts.back().message, QStringLiteral("Please select an option and then proceed"));
            EXPECT_EQ(navigator().currentRoute(), Routes::SELECT_VENDOR);
            // Choosing takes two taps, one to mark the row and one on "Select" to close the picker
            // with it. Nothing may be saved by that alone, which the count after it checks.
            click(QStringLiteral("selectVendor_v1"));
            settle();
            click(QStringLiteral("selectVendorChoose"));
            settle(std::chrono::milliseconds(400));
            EXPECT_EQ(find<QLabel>(QStringLiteral("supplierTileName"))->text(), QStringLiteral("Fresh Farms"));
            EXPECT_EQ(server.requestsTo("POST", "/api/v1/inventory-writes/stock-in").size(), before);
            // With a supplier chosen, Save saves at once.
            click(QStringLiteral("phoneStockInSave"));
        } else {
            // Without one, Save asks first; "Yes, Select" and a supplier save at once.
            click(QStringLiteral("phoneStockInSave"));
            settle(std::chrono::milliseconds(400));
            click(QStringLiteral("dialogPrimaryButton"));
            settle(std::chrono::milliseconds(400));
            // The question and its answer have not saved anything yet; the supplier comes first,
            // and the save follows once it is chosen, without another tap on Save.
            EXPECT_EQ(server.requestsTo("POST", "/api/v1/inventory-writes/stock-in").size(), before);
            ASSERT_TRUE(pickerListed()) << "the picker opens with the business's suppliers";
            click(QStringLiteral("selectVendor_v1"));
            settle();
            click(QStringLiteral("selectVendorChoose"));
        }
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return opened.isReady();
        }));
        settle(std::chrono::milliseconds(400));
        const std::any result = opened.value();
        // The pointer form of any_cast gives null for a value of another type, where the plain
        // form would throw. Testing it first makes a wrong result fail the check and not break off
        // the test with an exception.
        ASSERT_NE(std::any_cast<bool>(&result), nullptr);
        EXPECT_TRUE(std::any_cast<bool>(result));
        const auto posts = server.requestsTo("POST", "/api/v1/inventory-writes/stock-in");
        // Exactly one more than before, so the way back and forth between the steps did not store
        // the delivery twice.
        ASSERT_EQ(posts.size(), before + 1);
        const auto body = boost::json::parse(posts.back().body);
        const auto& line = body.at("historyLines").as_array()[0];
        EXPECT_EQ(line.at("quantity").as_int64(), 25);
        EXPECT_EQ(line.at("batchNumber"), "B-17");
        ASSERT_TRUE(line.at("expiryDate").is_string());
        // The first ten characters of an ISO date and time are its day, as in "2027-03-31", so the
        // time that may follow does not matter here.
        EXPECT_EQ(QString::fromUtf8(line.at("expiryDate").as_string().c_str()).left(10), expiryDay.toString(Qt::ISODate));
        EXPECT_EQ(body.at("documentMeta").at("supplierId"), "v1");
        EXPECT_EQ(navigator().currentRoute(), QStringLiteral("/stock"));
    }
}

// The supplier step opened with no stock-in lists nothing and saves nothing.
TEST_F(PhoneScreens, SupplierStepWithoutAStockInHasNothingToSave)
{
    // Opens the step's route directly, with no argument and no stock-in below it, to show that it
    // copes with having no delivery at all.
    window()->setFixedSize(kPhone);
    navigator().routes().add({.path = Routes::CREATE_UPDATE_INVENTORY_SELECT_VENDOR,
                              .title = QStringLiteral("Select Inventory Supplier"),
                              .page = PhoneSupplierStepView::page,
                              .bindings = {PhoneSupplierStepInput::bind}});
    navigator().offAllNamed(Routes::CREATE_UPDATE_INVENTORY_SELECT_VENDOR);
    settle();
    EXPECT_NE(find(QStringLiteral("supplierStepNoRecord")), nullptr);
    // The question about the supplier comes before the check for an empty delivery, so it has to
    // be declined first. Only then does the message about missing inventory appear.
    click(QStringLiteral("phoneStockInSave"));
    settle(std::chrono::milliseconds(400));
    click(QStringLiteral("dialogSecondaryButton")); // "No, Thanks"
    settle(std::chrono::milliseconds(400));
    EXPECT_EQ(toasts.back().message, QStringLiteral("Please add inventory and then proceed"));
    EXPECT_TRUE(RemoteFixture::backend.requestsTo("POST", "/api/v1/inventory-writes/stock-in").empty());
}

// On the raw-items list "Add Raw Item" opens the raw-material pop-up instead of the product form;
// its checks come in order, and a saved material joins the list as the back end returned it.
TEST_F(PhoneScreens, RawItemsAreAddedThroughTheRawMaterialPopup)
{
    serve({{"r1", "Flour", "RM", 1}});
    RemoteFixture::backend.on(
        "POST", "/api/v1/products",
        ScriptedReply::json(201, invtest::envelope(R"J({"id":"r2","productName":"Sugar","productType":"RM","sellingPrice":120,
            "unitCode":"kg","orderIndex":2,"businessId":"b1","isCurrentlyAvailable":true})J")));
    listing = std::make_shared<ProductsListingController>(ListingKind::rawItems, business, popDialogControllerDialogs(),
                                                          productListingPopups());
    // Shows the wide list and not the phone's, since the pop-up is opened from its button here.
    // The listing is built by hand for that reason.
    showPage([&] { return new ProductsListingWebView(listing); });
    await(listing->fetchDataFromServer());
    settle();
    click(QStringLiteral("addProductButton"));
    settle(std::chrono::milliseconds(400));
    ASSERT_NE(find(QStringLiteral("RawMaterialPopupView")), nullptr);
    EXPECT_EQ(find<QLabel>(QStringLiteral("rawMaterialTitle"))->text(), QStringLiteral("Add New Raw Material"));
    type(QStringLiteral("rawMaterialName"), QStringLiteral("Sugar"));
    type(QStringLiteral("rawMaterialPrice"), QStringLiteral("120"));
    screenshot(QStringLiteral("raw_material_popup"));
    // Name and price are filled in, so the missing unit is the one thing that stops the save.
    click(QStringLiteral("saveRawMaterial"));
    EXPECT_EQ(toasts.back().message, QStringLiteral("Please select a unit."));
    click(QStringLiteral("cancelRawMaterial"));
    settle(std::chrono::milliseconds(400));
    // Neither the refused save nor the cancel has sent anything. The check of the saved body
    // further down relies on this, as it reads the first such request.
    EXPECT_TRUE(RemoteFixture::backend.requestsTo("POST", "/api/v1/products").empty());

    // An edited material shows its picture with a remove button; removing it brings back Upload.
    for (const bool dark : {false, true}) {
        setDark(dark);
        Product sugar = Product::empty();
        sugar.id = QStringLiteral("r2");
        sugar.productName = QStringLiteral("Sugar");
        sugar.productType = QStringLiteral("RM");
        sugar.imageUrls = {QStringLiteral("https://cdn.example.org/sugar.png")};
        // The pop-up's task ends when the pop-up closes, so it is started on the side and the test
        // goes on to use it. The business and the product are passed as parameters because a
        // coroutine keeps those in its own frame, while captures would go with the temporary
        // lambda.
        fw::spawn(
            [](Business b, Product p) -> QCoro::Task<void> {
                auto shown = RawMaterialPopup::show(std::move(b), std::move(p));
                co_await std::move(shown);
            }(business, sugar),
            QStringLiteral("test.rawMaterial"));
        settle(std::chrono::milliseconds(400));
        ASSERT_NE(find(QStringLiteral("rawMaterialImageTile")), nullptr);
        EXPECT_NE(find(QStringLiteral("rawMaterialChangeImage")), nullptr);
        screenshot(QStringLiteral("raw_material_popup_with_image_") + (dark ? QStringLiteral("dark") : QStringLiteral("light")));
        click(QStringLiteral("rawMaterialRemoveImage"));
        settle();
        EXPECT_NE(find(QStringLiteral("rawMaterialUploadImage")), nullptr);
        click(QStringLiteral("cancelRawMaterial"));
        settle(std::chrono::milliseconds(400));
    }
    setDark(false);

    // A picked picture is uploaded into the product pictures and saved with the material.
    QTemporaryDir files;
    // The file lies in a temporary folder that is deleted when `files` goes out of scope, so that
    // object has to live until the upload is done.
    const QString picture = files.path() + QStringLiteral("/sugar.png");
    QImage pixels(8, 8, QImage::Format_RGB32);
    pixels.fill(Qt::white);
    ASSERT_TRUE(pixels.save(picture, "PNG"));
    RemoteFixture::backend.on(
        "POST", "/api/v1/uploads/image",
        ScriptedReply::json(201,
                            R"({"data":{"key":"b1/products/s.png","bucket":"media","url":"https://cdn.example.org/s.png"}})"));
    // Stands in for the system's picture dialog: it gives the prepared path at once, whichever
    // source is asked for.
    struct RawMaterialTestPicker : ImagePickerSource {
        QString path;
        QCoro::Task<std::optional<QString>> pickImage(ImageSourceKind) override { co_return path; }
    };
    auto picker = std::make_shared<RawMaterialTestPicker>();
    picker->path = picture;

    // The checks in their order, then a save.
    auto formHolder = std::make_shared<RawMaterialQuickAdd>(business, std::nullopt, picker);
    // captureImage takes the shared pointer, so the form is held by one; the reference just makes
    // the lines below shorter to read.
    RawMaterialQuickAdd& form = *formHolder;
    // Each row breaks one rule and keeps the rest, so the message shows which check spoke: an
    // empty name, a price that is not a whole number, and a whole number that is too large.
    const std::tuple<const char*, const char*, const char*, const char*> rows[] = {
        {"", "120", "kg", "Please input and then proceed"},
        {"Sugar", "12.5", "kg", "Please enter a valid price."},
        {"Sugar", "999999999999999", "kg", "Please enter a valid price."},
    };
    for (const auto& [name, price, unit, message] : rows) {
        form.name = QString::fromLatin1(name);
        form.priceText = QString::fromLatin1(price);
        form.unitCode = QString::fromLatin1(unit);
        EXPECT_EQ(form.check(), std::optional<QString>(QString::fromLatin1(message))) << name << price;
    }
    form.name = QStringLiteral("Sugar");
    form.priceText = QStringLiteral("120");
    EXPECT_EQ(form.pricePreview(QStringLiteral("Kilogram (kg)")), QStringLiteral("Rs. 120 for 1 Kilogram (kg) of Sugar"));
    await(RawMaterialQuickAdd::captureImage(formHolder));
    ASSERT_EQ(form.imageUrls.value().size(), 1);
    // The result is unwrapped twice to reach the product, so both levels are checked before that
    // is done.
    const auto result = await(form.save());
    ASSERT_TRUE(result && *result);
    const Product saved = **result;
    const auto body = boost::json::parse(RemoteFixture::backend.requestsTo("POST", "/api/v1/products").front().body);
    EXPECT_EQ(body.at("productType"), "RM");
    EXPECT_EQ(body.at("sellingPrice"), 120);
    ASSERT_EQ(body.at("imageUrls").as_array().size(), 1u);
    // The address saved with the material is the one the form received from the upload, not the
    // path of the local file.
    EXPECT_EQ(QString::fromStdString(std::string(body.at("imageUrls").as_array()[0].as_string())),
              form.imageUrls.value().front());
    listing->applySavedProductToListing(saved);
    EXPECT_NE(listing->getProductById(QStringLiteral("r2")), nullptr);
    // One material was served at the start and one has been added, which makes two. The new one is
    // found by r2, the id that the back end gave it.
    EXPECT_EQ(listing->shownCount(), 2u);
    listing->close();
}

} // namespace

// The phone's supplier form: the number follows the country's dialling code written before it in
// the field, takes digits and dots only and no more than a national number holds; a supplier's
// stored number shows without its code; the address takes two lines and the notes three.
TEST_F(PhoneScreens, TheSupplierFormWritesTheDialCodeBeforeTheNumberAndKeepsOnlyItsDigits)
{
    window()->setFixedSize(kPhone);
    VendorInfo stored = VendorInfo::empty();
    stored.id = QStringLiteral("ven-1");
    stored.name = QStringLiteral("Fresh Farms");
    stored.contactPersonName = QStringLiteral("Imran");
    // Stored with the country code in front. The field must show the national part alone, since
    // the code already stands before it as a label.
    stored.phoneNo = QStringLiteral("+923001234567");
    auto form = std::make_shared<VendorFormController>(business, stored, false);
    auto c = std::make_shared<CreateUpdateVendorMobController>(form, nullptr, business, [](VendorInfo) {});
    showPage([c] { return new CreateUpdateVendorMobView(c, [] {}); });
    auto* prefix = find<QLabel>(QStringLiteral("vendorPhonePrefix"));
    ASSERT_NE(prefix, nullptr);
    EXPECT_TRUE(prefix->isVisible());
    // Built from the same helper the program has for the dialling code, so the test does not fix a
    // country itself.
    EXPECT_EQ(prefix->text(), QStringLiteral("(") + PhoneNumberUtils::getDialCode() + QStringLiteral(") "));
    auto* phone = find<QLineEdit>(QStringLiteral("vendorPhoneInput"));
    ASSERT_NE(phone, nullptr);
    EXPECT_EQ(phone->text(), QStringLiteral("3001234567"));
    screenshot(QStringLiteral("vendor_form_phone"));

    // The stored number is removed first, so the text typed next is filtered and cut on its own.
    phone->clear();
    settle();
    // The letter, the hyphen and the space are dropped and the dot is kept, which leaves
    // "03001.23456789999", 17 characters. That is then cut to the national length, the dot
    // counting as one place: a length of 10, for example, would leave "03001.2345".
    type(QStringLiteral("vendorPhoneInput"), QStringLiteral("03a00-1.2 3456789999"));
    const QString kept = QStringLiteral("03001.23456789999").left(PhoneNumberUtils::getPhoneNumberLength());
    EXPECT_EQ(phone->text(), kept);
    // The form's own value must match the field, or the characters that were filtered out on
    // screen would still be saved.
    EXPECT_EQ(form->phoneNo.text.value(), kept);

    auto* address = find<QPlainTextEdit>(QStringLiteral("vendorAddressInput"));
    auto* notes = find<QPlainTextEdit>(QStringLiteral("vendorNotesInput"));
    ASSERT_TRUE(address && notes);
    // Equal least and greatest heights mean that the box has a fixed height, which also makes the
    // heights fit to be compared below.
    EXPECT_EQ(address->minimumHeight(), address->maximumHeight()) << "the address box neither grows nor shrinks";
    EXPECT_EQ(notes->minimumHeight(), notes->maximumHeight()) << "the notes box neither grows nor shrinks";
    const int line = notes->fontMetrics().lineSpacing();
    // Frame and margins are taken to be the same in both boxes, so they cancel out and one line's
    // height remains, with 1 allowed for rounding.
    EXPECT_NEAR(notes->minimumHeight() - address->minimumHeight(), line, 1) << "three lines of notes to two of address";
}
