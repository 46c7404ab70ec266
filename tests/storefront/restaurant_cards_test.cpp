// The restaurant cards of the storefront's three lists: the phone list's card with its cover, the
// desktop dashboard's grid of cover cards and the desktop favourites' tiles in their panel; and
// the account menu's trigger the phone list and the dashboard each take.
#include "app/core/utils/app_plateform.h"
#include "app/core/secure/secure_store.h"
#include "app/core/session/session.h"
#include "app/core/session/shared_pref_query.h"
#include "app/custom_widgets/pickers/kit_card_grid.h"
#include "app/models/order_holders.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_customer_dashboard_web_controller.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_favourites_mob_controller.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_restaurants_listing_mob_controller.h"
#include "app/modules/storefront/shared/controllers/storefront_source.h"
#include "app/modules/storefront/web/views/restaurant_card_delegate.h"
#include "app/modules/storefront/web/views/storefront_discovery_views.h"
#include "app/shell/frame/custom_header.h"
#include "app/shell/frame/profile_menu_destinations.h"
#include "app/theme/app_colors.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "storefront/dashboard_test_support.h"
#include "storefront/favourites_test_support.h"
#include "storefront/storefront_test_records.h"
#include "support/async.h"
#include "support/screen_fixture.h"
#include "support/test_box.h"

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrlQuery>
#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

namespace restaurant_cards {

using Layout = MorvessaSfrRestaurantsListingMobView::Layout;

// ---- delivery estimates in their own unit ----

struct EstimateRow {
    // Also becomes the test's name once its blanks are replaced, so it has to be unique among the
    // rows.
    const char* name;
    const char* time;
    const char* unit;
    // The area's own text: the time, a space and the unit word. With an unknown or empty unit the
    // space stays, so "40" without a unit reads "40 ".
    const char* translated;
    const char* phoneTime;     // the phone's card: a unit it does not know reads as minutes
    const char* dashboardTime; // the desktop dashboard's card: no word for such a unit
    // The phone's time text followed by the charge. Unit "09" with time "2" and a charge of 150
    // gives "2 Minutes · Rs. 150", with the same fallback to minutes as phoneTime.
    const char* card;
};

class DeliveryEstimates : public ::testing::TestWithParam<EstimateRow> {};

// One area goes through four formatters, so a row shows where they agree and where they part: for
// the three known units all times read alike, and for any other the phone says minutes while the
// dashboard leaves the word out.
TEST_P(DeliveryEstimates, KeepTheUnitTheRestaurantGaveThem)
{
    const EstimateRow& row = GetParam();
    // The translations are a single shared table. It is emptied before the English texts are
    // installed, so leftovers of another test cannot supply a word, and emptied again at the end.
    fw::Translations::instance().clear();
    l10n::installTranslations();
    AreaInfo a;
    a.estimatedDeliveryTime = QString::fromLatin1(row.time);
    a.deliveryTimeType = QString::fromLatin1(row.unit);
    a.deliveryCharges = 150;
    EXPECT_EQ(a.getTranslatedDeliveryTime(), QString::fromUtf8(row.translated));
    EXPECT_EQ(MorvessaSfrRestaurantsListingMobController::deliveryTimeTextOf(a), QString::fromUtf8(row.phoneTime));
    EXPECT_EQ(MorvessaSfrCustomerDashboardWebController::buildDeliveryTimeLabel(a), QString::fromUtf8(row.dashboardTime));
    EXPECT_EQ(MorvessaSfrRestaurantsListingMobController::deliveryTextOf(a), QString::fromUtf8(row.card));
    fw::Translations::instance().clear();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DeliveryEstimates,
    ::testing::Values(
        EstimateRow{"minutes", "30-45", "03", "30-45 Minutes", "30-45 Minutes", "30-45 Minutes", "30-45 Minutes · Rs. 150"},
        EstimateRow{"hours", "1-2", "02", "1-2 Hours", "1-2 Hours", "1-2 Hours", "1-2 Hours · Rs. 150"},
        EstimateRow{"days", "2", "01", "2 Days", "2 Days", "2 Days", "2 Days · Rs. 150"},
        EstimateRow{"no unit", "40", "", "40 ", "40 Minutes", "40 ", "40 Minutes · Rs. 150"},
        EstimateRow{"other unit", "2", "09", "2 ", "2 Minutes", "2 ", "2 Minutes · Rs. 150"},
        // Without an estimate the unit word still follows its space.
        EstimateRow{"no estimate", "", "03", " Minutes", " Minutes", " Minutes", " Minutes · Rs. 150"},
        EstimateRow{"empty area", "", "", " ", " Minutes", " ", " Minutes · Rs. 150"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter's name, so "no
        // estimate" has to become "no_estimate".
        std::string n = info.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });


// Tests take a controller from listing(), favourites() or dashboard(), already filled with
// restaurants b1, b2 and so on, and hand it to the matching show function, which opens the page
// and returns its list. Delegate geometry is then read through cardsOf() and columnsOf().
class RestaurantCards : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testsupport::openTestBox(keys, dir.path() + QStringLiteral("/appdata")));
        fw::Translations::instance().clear();
        l10n::installTranslations();
        OnlineOrderUtil::reset();
    }
    // Undoes what outlives a page: the window's fixed size, the header menus, the signed-in user,
    // the order holders and the translations. The platform flag is not among them, so a test that
    // changes it has to put it back itself.
    void TearDown() override
    {
        window()->setFixedSize(kWindowSize);
        HeaderMenus::instance() = {};
        Session::storeLoggedInUser(User{});
        Session::userLoginInState().set(false);
        OnlineOrderUtil::reset();
        fw::Translations::instance().clear();
    }
    // The stored user and the login state are separate values and both have to be set; a test that
    // wants a signed-out customer after this clears the login state alone.
    void signIn()
    {
        User customer;
        customer.id = QStringLiteral("usr-customer-004");
        customer.name = QStringLiteral("Demo Customer");
        Session::storeLoggedInUser(customer);
        Session::userLoginInState().set(true);
        SharedPrefQuery::setDefaultState(SharedPrefQuery::kUser);
    }
    // Builds the card as the phone list's controller would show it: the delivery text comes from
    // deliveryTextOf and here reads "30-40 Minutes · Rs. 150". fillLooks is called last, on a card
    // whose business, area and text are already in place.
    static RestaurantCardData card(const QString& id, const QString& coverUrl = {})
    {
        RestaurantCardData c;
        c.business = sftest::allDay();
        c.business.id = id;
        c.business.name = QStringLiteral("Restaurant ") + id;
        c.business.approvalStatus = QStringLiteral("01");
        c.business.coverImageUrl = coverUrl;
        c.area.estimatedDeliveryTime = QStringLiteral("30-40");
        c.area.deliveryTimeType = QStringLiteral("03");
        c.area.deliveryCharges = 150;
        c.deliverable = true;
        c.deliveryText = MorvessaSfrRestaurantsListingMobController::deliveryTextOf(c.area);
        MorvessaSfrRestaurantsListingMobController::fillLooks(c);
        return c;
    }
    // The restaurants are put straight into the observable, so the list can be shown without a
    // request. Ids start at b1, which makes the first card's name "Restaurant b1".
    std::shared_ptr<MorvessaSfrRestaurantsListingMobController> listing(int count, const QString& coverUrl = {})
    {
        auto c = std::make_shared<MorvessaSfrRestaurantsListingMobController>(source);
        c->city.set(QStringLiteral("Islamabad"));
        std::vector<RestaurantCardData> cards;
        for (int i = 0; i < count; ++i)
            cards.push_back(card(QStringLiteral("b") + QString::number(i + 1), coverUrl));
        c->restaurants.set(std::move(cards));
        return c;
    }
    // The customer's favourites b1 … in that order, read already.
    std::shared_ptr<MorvessaSfrFavouritesMobController> favourites(int count)
    {
        std::vector<Business> list;
        for (int i = 0; i < count; ++i)
            list.push_back(card(QStringLiteral("b") + QString::number(i + 1)).business);
        return sftest::favouritesHolding(std::move(list));
    }
    // The page factory captures the controller by value, so the shared pointer keeps it alive for
    // as long as the factory is held, even when the caller passes a temporary.
    QListView* showFavourites(std::shared_ptr<MorvessaSfrFavouritesMobController> f, Layout layout)
    {
        showPage([f, layout] { return new MorvessaSfrRestaurantsListingMobView(f, layout); });
        settle();
        return find<QListView>(QStringLiteral("restaurantList"));
    }
    // The desktop home showing `count` restaurants b1 … in that order.
    std::shared_ptr<MorvessaSfrCustomerDashboardWebController> dashboard(int count)
    {
        std::vector<Business> list;
        for (int i = 0; i < count; ++i)
            list.push_back(sftest::withStandardArea(card(QStringLiteral("b") + QString::number(i + 1)).business));
        return sftest::dashboardShowing(source, list);
    }
    QListView* showDashboard(std::shared_ptr<MorvessaSfrCustomerDashboardWebController> d)
    {
        showPage([d] { return new MorvessaSfrRestaurantsListingMobView(d, nullptr); });
        settle();
        return find<QListView>(QStringLiteral("restaurantList"));
    }
    QListView* showList(std::shared_ptr<MorvessaSfrRestaurantsListingMobController> c, Layout layout)
    {
        showPage([c, layout] { return new MorvessaSfrRestaurantsListingMobView(c, nullptr, layout); });
        settle();
        return find<QListView>(QStringLiteral("restaurantList"));
    }
    static const RestaurantCardDelegate* cardsOf(const QListView* list)
    {
        // Gives null when the list draws with another delegate, so callers can tell a wrong kind
        // of list from wrong measurements.
        return dynamic_cast<const RestaurantCardDelegate*>(list->itemDelegate());
    }
    // How many of the first cards share the first card's row.
    static int columnsOf(const QListView* list)
    {
        // Cards in later rows lie lower, so comparing tops over the whole model still counts the
        // first row alone: six cards in three columns give 3. An empty model gives 0.
        int columns = 0;
        const int top = list->visualRect(list->model()->index(0, 0)).top();
        for (int r = 0; r < list->model()->rowCount(); ++r)
            if (list->visualRect(list->model()->index(r, 0)).top() == top)
                ++columns;
        return columns;
    }

    InMemorySecureStore keys;
    QTemporaryDir dir;
    // One source is shared by the controllers of a test. The tests that load through it first
    // point the API root at the local test back end.
    std::shared_ptr<StorefrontSource> source = std::make_shared<RestStorefrontSource>();
};

// The picture travels inside its own address, so no server is needed to show it. PNG keeps the
// colour exact and a plain area stays plain at any scale, so single pixels can be compared with
// the colour given here.
QString solidPicture(const QColor& colour)
{
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

// On a phone the card is 350 high: a 200-high cover over the card's whole width, the logo over
// its top-left corner, the heart over its top-right corner for a signed-in customer only, and the
// name under the cover. Without a cover (or one that cannot be had) the cover's place is the
// placeholder box, as high.
TEST_F(RestaurantCards, ThePhoneCardShowsItsCoverTwoHundredHighUnderTheLogoAndTheHeart)
{
    window()->setFixedSize(390, 844);
    const QColor red(0xE0, 0x20, 0x20);
    struct Row {
        const char* name;
        bool withCover;
        bool signedIn;
    } rows[] = {{"cover, signed in", true, true}, {"cover, signed out", true, false}, {"no cover", false, true}};
    // The third row has no cover but is signed in, so the heart's check by colour is made only for
    // the two rows with a red cover behind it.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.signedIn)
            signIn();
        else
            Session::userLoginInState().set(false);
        QListView* list = showList(listing(2, row.withCover ? solidPicture(red) : QString()), Layout::phone);
        ASSERT_TRUE(list);
        const RestaurantCardDelegate* cards = cardsOf(list);
        ASSERT_TRUE(cards);
        const QRect item = list->visualRect(list->model()->index(0, 0));
        EXPECT_EQ(item.height(), 350);
        // Both rectangles are derived from the item's rectangle as the delegate itself does it, so
        // the checks follow the drawn card and not a copy of its margins.
        const QRect body = cards->cardRect(item);
        const QRect cover = cards->coverRect(item);
        EXPECT_EQ(cover.height(), 200);
        EXPECT_EQ(cover.width(), body.width()) << "the cover spans the card";
        EXPECT_EQ(cover.top(), body.top());
        // Points of the cover clear of the logo, the heart and the badge; and one under it.
        const QPoint coverLow(cover.center().x(), cover.bottom() - 6);
        const QPoint coverLeft(cover.left() + 20, cover.bottom() - 20);
        // Twelve pixels below the cover and 60 right of its middle. A cover painted higher than
        // its 200 would turn this point red even though coverRect still reports 200.
        const QPoint underCover(cover.center().x() + 60, cover.bottom() + 12);
        // Below the opening badge, which takes the heart's place when there is no heart.
        const QPoint heartEdge(cards->heartRect(item).center().x(), cards->heartRect(item).bottom() - 3);
        QImage drawn;
        // Points are in logical pixels and the grabbed image in device pixels: at a ratio of 2,
        // (100, 50) is read at (200, 100). The image is captured by reference, so the latest grab
        // is the one read.
        const auto colourAt = [&](QPoint at) {
            const qreal scale = drawn.devicePixelRatio();
            return drawn.pixelColor(QPoint(int(at.x() * scale), int(at.y() * scale)));
        };
        // Each channel may differ by up to 23, which allows for smoothing at scaled edges without
        // letting the placeholder's grey pass for the red cover.
        const auto near = [](const QColor& a, const QColor& b) {
            return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 && std::abs(a.blue() - b.blue()) < 24;
        };
        if (row.withCover) {
            // The picture may not be there on the first paint, so each round repaints the list and
            // grabs it again until the low point turns red.
            ASSERT_TRUE(testsupport::waitUntil([&] {
                settle();
                list->viewport()->update();
                settle();
                drawn = list->viewport()->grab().toImage();
                return near(colourAt(coverLow), red);
            })) << "the cover never showed";
            EXPECT_TRUE(near(colourAt(coverLeft), red));
            EXPECT_FALSE(near(colourAt(underCover), red)) << "the cover runs past its 200";
            // Signed out, the point at the heart's lower edge must show the bare cover; signed in,
            // the heart must hide the red there. One comparison covers both.
            EXPECT_EQ(near(colourAt(heartEdge), red), !row.signedIn) << "the heart is for a signed-in customer only";
        } else {
            drawn = list->viewport()->grab().toImage();
            const QColor box = AppColors::instance().shade100;
            EXPECT_TRUE(near(colourAt(coverLow), box)) << "no placeholder box in the cover's place";
            EXPECT_TRUE(near(colourAt(coverLeft), box));
            // Reads 41 points along the placeholder's middle line. At least one must be clearly
            // darker than the box, which would not happen if the box were drawn without its
            // picture.
            int dark = 0;
            for (int x = cover.center().x() - 20; x <= cover.center().x() + 20; ++x)
                dark += colourAt(QPoint(x, cover.center().y())).lightness() < 200 ? 1 : 0;
            EXPECT_GT(dark, 0) << "no crossed-out picture in the placeholder";
        }
        // The comma and its blank are replaced before single blanks: "cover, signed in" gives
        // "cover_signed_in", whereas the other order would leave the comma in the file name.
        screenshot(QStringLiteral("storefront_phone_card_")
                   + QString::fromLatin1(row.name).replace(QLatin1String(", "), "_").replace(' ', '_'));
    }
}

// The desktop dashboard's grid: cards 300 high with their 160-high cover, 15 apart; three columns
// from 800 of the content panel's width, two from 650, else one.
TEST_F(RestaurantCards, TheDashboardsGridTakesItsColumnsFromTheContentPanelsWidth)
{
    signIn();
    for (const int windowWidth : {1280, 1000, 900, 820}) {
        SCOPED_TRACE(windowWidth);
        window()->setFixedSize(windowWidth, 800);
        QListView* list = showDashboard(dashboard(6));
        auto* grid = dynamic_cast<kit::CardGridView*>(list);
        ASSERT_TRUE(grid) << "the dashboard shows no grid";
        settle();
        // The columns are worked out from the width of the grid's parent, not the window's, as the
        // grid shares the window with other parts. Measuring it here keeps the test right if those
        // parts change their width.
        const int content = grid->parentWidget()->width();
        const int expected = content >= 800 ? 3 : (content >= 650 ? 2 : 1);
        EXPECT_EQ(columnsOf(list), expected) << "content panel " << content;
        const RestaurantCardDelegate* cards = cardsOf(list);
        const QRect first = cards->cardRect(list->visualRect(list->model()->index(0, 0)));
        EXPECT_EQ(first.height(), 300);
        EXPECT_EQ(cards->coverRect(list->visualRect(list->model()->index(0, 0))).height(), 160);
        // With one column the second card lies in the next row, so there is no gap beside the
        // first one to measure.
        if (expected > 1) {
            const QRect second = cards->cardRect(list->visualRect(list->model()->index(1, 0)));
            // QRect::right() is the last pixel inside, hence the extra 1. A card from 15 to 214
            // and the next one at 230 are 230 - 214 - 1 = 15 apart.
            EXPECT_EQ(second.left() - first.right() - 1, 15) << "the gap between two cards";
        }
        // The index equal to the column count is the first card of the second row. Six restaurants
        // make sure that it exists even with three columns.
        const QRect below = cards->cardRect(list->visualRect(list->model()->index(expected, 0)));
        EXPECT_EQ(below.top() - first.bottom() - 1, 15) << "the gap between two rows";
        // Item rectangles are relative to the viewport, so the viewport's own offset is added to
        // get the distance from the grid's edge.
        EXPECT_EQ(first.left() + grid->viewport()->x(), 15) << "the gap before the first column";
    }
    // Taken after the loop, so it shows the last width, 820.
    screenshot(QStringLiteral("storefront_dashboard_grid_820"));
}

// The desktop home at a phone's size: the filters first, whole, with "Next"; then the grid, one
// card across, each card within the window, with "Back".
TEST_F(RestaurantCards, TheDashboardReadsWholeAtAPhonesSize)
{
    signIn();
    window()->setFixedSize(390, 844);
    // The flag is raised only while the page is built, and the old value is put back before the
    // first ASSERT. A failed ASSERT leaves the test at once and would otherwise carry the flag
    // into the next one.
    const bool large = std::exchange(AppPlateform::isWebOrDesktopPlateform, true);
    QListView* list = showDashboard(dashboard(3));
    AppPlateform::isWebOrDesktopPlateform = large;
    ASSERT_TRUE(list);
    auto* column = find<QWidget>(QStringLiteral("filtersColumn"));
    ASSERT_TRUE(column);
    EXPECT_TRUE(column->isVisible());
    EXPECT_FALSE(list->isVisible()) << "the filters first";
    // Maps the point just past the widget's last pixel, so a widget that ends exactly at the
    // window's edge gives 390 and still passes.
    const auto rightEdge = [this](QWidget* w) { return w->mapTo(window(), QPoint(w->width(), 0)).x(); };
    EXPECT_LE(rightEdge(column), 390) << "the filters run past the window";
    screenshot(QStringLiteral("storefront_dashboard_phone_filters"));
    click(QStringLiteral("webSplitNextButton"));
    settle();
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(columnsOf(list), 1);
    for (int r = 0; r < list->model()->rowCount(); ++r) {
        const QRect card = cardsOf(list)->cardRect(list->visualRect(list->model()->index(r, 0)));
        // The card's rectangle is in viewport coordinates and has to be mapped to the window
        // before it is compared with the window's width.
        EXPECT_LE(list->viewport()->mapTo(window(), card.topRight()).x(), 390) << "card " << r << " runs past the window";
    }
    EXPECT_LE(rightEdge(find<QWidget>(QStringLiteral("listingSearch"))), 390);
    screenshot(QStringLiteral("storefront_dashboard_phone_list"));
}

// The desktop favourites: a centred panel with its count, search and close button; its tiles 1.4
// times as wide as high, their columns following the whole window's width (4 from 1100, 3 from
// 900, 2 from 700, else 1), whatever the panel's width.
TEST_F(RestaurantCards, TheFavouritesPanelsTilesFollowTheWindowsWidthAndItsCrossClosesIt)
{
    signIn();
    const struct {
        // The widths come in pairs on either side of a limit: 1100 gives four columns and 1099
        // three, 900 three and 899 two, 700 two and 699 one.
        int width;
        int columns;
    } rows[] = {{1280, 4}, {1100, 4}, {1099, 3}, {900, 3}, {899, 2}, {700, 2}, {699, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.width);
        window()->setFixedSize(row.width, 800);
        // A blank page goes beneath the panel, and the stack is measured with it in place. After
        // the cross the stack must be back at this size.
        showPage([] { return new QWidget; });
        const size_t before = navigator().stack().size();
        // Five favourites fill a row of four and start another, so four columns are counted
        // because the row is full and not because the cards ran out.
        QListView* list = showFavourites(favourites(5), Layout::favouritesPanel);
        ASSERT_TRUE(list);
        EXPECT_EQ(columnsOf(list), row.columns);
        const QRect tile = cardsOf(list)->cardRect(list->visualRect(list->model()->index(0, 0)));
        // Tile sides are whole pixels, so the ratio cannot be met exactly; the tolerance absorbs
        // the rounding.
        EXPECT_NEAR(double(tile.width()) / tile.height(), 1.4, 0.03);
        auto* panel = find<QWidget>(QStringLiteral("favouritesPanel"));
        ASSERT_TRUE(panel);
        const QRect at(panel->mapTo(window(), QPoint(0, 0)), panel->size());
        EXPECT_LE(std::abs(at.center().x() - window()->width() / 2), 2) << "the panel is not centred";
        EXPECT_EQ(find<QLabel>(QStringLiteral("listingPlaces"))->text(), QStringLiteral("5 places"));
        if (row.width == 1280)
            screenshot(QStringLiteral("storefront_favourites_panel_1280"));
        click(QStringLiteral("favouritesClose"));
        settle();
        EXPECT_EQ(navigator().stack().size(), before) << "the cross left the panel open";
    }
}

// The account menu's trigger: the phone list's header takes the compact 40-high photo, the
// desktop dashboard the 38-high ringed one.
TEST_F(RestaurantCards, ThePhoneListTakesTheCompactAccountTriggerAndTheDashboardTheRingedOne)
{
    signIn();
    // Puts the account menu in place for the header to show; TearDown clears the header menus
    // again.
    registerProfileMenu();
    int phone = 0;
    int dashboard = 0;
    // Each layout is paired with the address of the variable that takes its measurement, so the
    // loop fills both and the comparison can follow it.
    for (const auto& [layout, side] : {std::pair{Layout::phone, &phone}, std::pair{Layout::dashboard, &dashboard}}) {
        // The dashboard's trigger sits in the large-screen layout's header band.
        const bool large = std::exchange(AppPlateform::isWebOrDesktopPlateform, layout == Layout::dashboard);
        if (layout == Layout::dashboard)
            showDashboard(this->dashboard(1));
        else
            showList(listing(1), layout);
        AppPlateform::isWebOrDesktopPlateform = large;
        auto* trigger = find<QWidget>(QStringLiteral("profileMenuTrigger"));
        ASSERT_TRUE(trigger);
        // The trigger is square, so its width alone can stand for its size.
        EXPECT_EQ(trigger->width(), trigger->height());
        *side = trigger->width();
    }
    EXPECT_GT(phone, dashboard) << "the phone list shows the ringed trigger";
}

// While the restaurants load, each list holds card shapes that open nothing: eight on the
// dashboard's grid, ten on the phone's list (its filter button waiting too), eight on the phone's
// favourites; the loaded list then takes their place.
TEST_F(RestaurantCards, TheListsHoldCardShapesWhileTheyLoad)
{
    struct Row {
        const char* what;
        Layout layout;
        bool favourites;
        int shapes;
        const char* shot;
    };
    const Row rows[] = {{"dashboard", Layout::dashboard, false, 8, "storefront_dashboard_grid_loading"},
                        {"phone list", Layout::phone, false, 10, "storefront_phone_list_loading"},
                        {"phone favourites", Layout::phone, true, 8, "storefront_phone_favourites_loading"}};
    signIn();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const bool home = row.layout == Layout::dashboard;
        // All three controllers are made for each row, but only one is shown. They live until the
        // end of the round, which keeps the reference to the loading flag below valid.
        auto c = listing(3);
        auto d = dashboard(3);
        auto f = favourites(3);
        fw::Rx<bool>& loading = home ? d->isLoading : row.favourites ? f->isLoading : c->isLoading;
        // Set before the page is built, so the list starts out with its shapes instead of showing
        // the three restaurants first.
        loading.set(true);
        QListView* list = home ? showDashboard(d) : row.favourites ? showFavourites(f, row.layout) : showList(c, row.layout);
        ASSERT_TRUE(list);
        // The favourites read their list as the page first shows: a later read (a pull) holds
        // the shapes as the first did.
        loading.set(true);
        settle();
        // The controller already holds three restaurants, so a count of 8 or 10 proves that the
        // shapes replace the cards and are not added to them.
        EXPECT_EQ(list->model()->rowCount(), row.shapes);
        const QString route = navigator().currentRoute();
        // A press in the middle of the first shape must neither change the route nor leave a
        // selection, which could otherwise carry over to the restaurant that takes its place.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
        settle();
        EXPECT_EQ(navigator().currentRoute(), route) << "a card shape opened something";
        EXPECT_TRUE(list->selectionModel()->selectedIndexes().isEmpty()) << "a card shape left marked";
        EXPECT_FALSE(find<QLabel>(QStringLiteral("listingEmpty"))->isVisible()) << "said empty while loading";
        // Only the phone's list has the filter button.
        auto* filters = row.layout == Layout::phone && !row.favourites ? find<QPushButton>(QStringLiteral("listingFilterButton"))
                                                                       : nullptr;
        if (filters) {
            EXPECT_FALSE(filters->isEnabled()) << "the filters wait for the restaurants";
        }
        screenshot(QString::fromLatin1(row.shot));
        loading.set(false);
        settle();
        // Turning the flag off is enough: the shapes go and the three restaurants appear, in
        // order, with nothing set anew.
        ASSERT_EQ(list->model()->rowCount(), 3);
        EXPECT_EQ(list->model()->index(0, 0).data().toString(), QStringLiteral("Restaurant b1"));
        if (filters) {
            EXPECT_TRUE(filters->isEnabled());
        }
    }
}

// The phone's page scrolls as one, so its cards no longer scroll by themselves: scrolled near the
// page's end, it asks for the city's next restaurants, once.
TEST_F(RestaurantCards, ThePhonePageAsksForTheNextRestaurantsWhenScrolledNearItsEnd)
{
    window()->setFixedSize(390, 844);
    // The versioned base is remembered before it is changed. Its last three characters are the
    // version part, so chopping them gives back the root that rebindFromApiRoot expects.
    const QString root = UrlContants::V1_BASE();
    // The program's API root again however the test ends.
    const std::shared_ptr<void> rebound(nullptr, [root](void*) {
        // The pointer is null, but a shared_ptr runs its custom deleter even then, so this happens
        // on any way out, a failed ASSERT included. The client is reset after the root is changed
        // so that it is made anew with the address then in force.
        UrlContants::rebindFromApiRoot(root.chopped(3));
        remote::V1DioClient::instance().reset();
    });
    ASSERT_TRUE(UrlContants::rebindFromApiRoot(backend().baseUrl() + QStringLiteral("/api")));
    remote::V1DioClient::instance().reset();
    backend().onRequest("GET", "/api/v1/businesses/by-city", [](const testsupport::RecordedRequest& r) {
        // A request without a page number reads as 0 and is raised to 1, so it counts as the first
        // page.
        const QUrlQuery query(QUrl(QString::fromStdString(r.target)).query());
        const int page = std::max(1, query.queryItemValue(QStringLiteral("page")).toInt());
        // Page 1 gives r1 to r100 with hasMore true, page 2 gives r101 to r120 with hasMore false,
        // which makes 120 rows in all.
        const int from = (page - 1) * 100;
        const int to = page == 1 ? 100 : 120;
        std::string list;
        for (int i = from; i < to; ++i)
            list += (list.empty() ? "" : ",") + std::string(R"({"id":"r)") + std::to_string(i + 1) + R"(","name":"Grill )"
                + std::to_string(i + 1)
                + R"(","izSellOnline":true,"status":"01","useStandardDeliveryCharges":true,)"
                  R"("areaInfoList":[{"id":"000","name":"Std","estimatedDeliveryTime":"30","deliveryTimeType":"03","deliveryCharges":100}]})";
        const std::string meta = R"({"nextOffset":)" + std::to_string(to) + R"(,"returnedCount":)" + std::to_string(to - from)
            + R"(,"hasMore":)" + (to < 120 ? "true" : "false") + "}";
        return testsupport::ScriptedReply::json(200, R"({"success":true,"data":[)" + list + R"(],"meta":)" + meta + "}");
    });
    auto c = std::make_shared<MorvessaSfrRestaurantsListingMobController>(source);
    // The first page is loaded before the list is shown, so the single request counted below is
    // this one and showing the page must add none.
    testsupport::await(c->load(QStringLiteral("Islamabad"), ShippingAddress::empty()));
    ASSERT_TRUE(c->hasMore.value());
    QListView* list = showList(c, Layout::phone);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->model()->rowCount(), 100);
    auto* page = find<QScrollArea>(QStringLiteral("restaurantListScroll"));
    ASSERT_TRUE(page);
    EXPECT_EQ(backend().requestsTo("GET", "/api/v1/businesses/by-city").size(), 1u);
    // With a hundred cards, half way is still far from the end; a request here would mean that the
    // list asks on any scroll.
    page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum() / 2);
    settle();
    EXPECT_EQ(backend().requestsTo("GET", "/api/v1/businesses/by-city").size(), 1u) << "asked half way down";
    page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum());
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return list->model()->rowCount() == 120;
    })) << "the next restaurants never came";
    // Two requests in total: the events handled while waiting leave the page near its end, and
    // that must not ask for the same restaurants twice.
    EXPECT_EQ(backend().requestsTo("GET", "/api/v1/businesses/by-city").size(), 2u);
}

// Pulled down from its top, the phone list asks the back end for the city's first page again;
// a drag that only moves a little is no pull and asks for nothing.
TEST_F(RestaurantCards, ThePhoneListPulledDownFromItsTopAsksForItsFirstPageAgain)
{
    window()->setFixedSize(390, 844);
    const QString root = UrlContants::V1_BASE();
    const std::shared_ptr<void> rebound(nullptr, [root](void*) {
        UrlContants::rebindFromApiRoot(root.chopped(3));
        remote::V1DioClient::instance().reset();
    });
    ASSERT_TRUE(UrlContants::rebindFromApiRoot(backend().baseUrl() + QStringLiteral("/api")));
    remote::V1DioClient::instance().reset();
    // The answer is the same single restaurant for any page and says that there is no more, so
    // scrolling near the end has no further page to ask for and cannot blur the count.
    backend().onRequest("GET", "/api/v1/businesses/by-city", [](const testsupport::RecordedRequest&) {
        return testsupport::ScriptedReply::json(
            200, R"({"success":true,"data":[{"id":"r1","name":"Grill 1","izSellOnline":true,"status":"01","useStandardDeliveryCharges":true,)"
                 R"("areaInfoList":[{"id":"000","name":"Std","estimatedDeliveryTime":"30","deliveryTimeType":"03","deliveryCharges":100}]}],)"
                 R"("meta":{"nextOffset":1,"returnedCount":1,"hasMore":false}})");
    });
    auto c = std::make_shared<MorvessaSfrRestaurantsListingMobController>(source);
    c->city.set(QStringLiteral("Islamabad"));
    testsupport::await(c->load(QStringLiteral("Islamabad"), ShippingAddress::empty()));
    QListView* list = showList(c, Layout::phone);
    ASSERT_TRUE(list);
    // Counts the requests for page 1 alone, with a missing page number taken as 1, because a pull
    // has to start over and not ask for a later page.
    const auto firstPages = [this] {
        size_t n = 0;
        for (const auto& r : backend().requestsTo("GET", "/api/v1/businesses/by-city")) {
            const QUrlQuery query(QUrl(QString::fromStdString(r.target)).query());
            n += std::max(1, query.queryItemValue(QStringLiteral("page")).toInt()) == 1 ? 1 : 0;
        }
        return n;
    };
    ASSERT_EQ(firstPages(), 1u);
    // Plays one gesture: a press 30 pixels below the viewport's top, four moves of a quarter of
    // the way each and a release. A drag of 120 moves by 30, 60, 90 and 120, so the list sees the
    // pull grow and not one jump.
    const auto drag = [list](int dy) {
        QWidget* at = list->viewport();
        const QPointF from(at->width() / 2.0, 30);
        const auto send = [&](QEvent::Type type, QPointF p, Qt::MouseButton button, Qt::MouseButtons held) {
            // As with real mouse events, a move names no button as its cause but reports the left
            // one as held; the release reports none held. sendEvent delivers at once and does not
            // take ownership, so the event can live on the stack.
            QMouseEvent e(type, p, at->mapToGlobal(p), button, held, Qt::NoModifier);
            QApplication::sendEvent(at, &e);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        for (int i = 1; i <= 4; ++i)
            send(QEvent::MouseMove, from + QPointF(0, dy * i / 4), Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, from + QPointF(0, dy), Qt::LeftButton, Qt::NoButton);
    };
    const struct {
        const char* what;
        int dy;
        // A running total that includes the load before the list was shown: 1 means that the drag
        // asked for nothing, 2 that the pull asked once. The pulls share one list, so their order
        // matters.
        size_t firstPagesAfter;
    } pulls[] = {{"a short drag", 20, 1}, {"a pull past the line", 120, 2}};
    for (const auto& pull : pulls) {
        SCOPED_TRACE(pull.what);
        drag(pull.dy);
        settle();
        // After the short drag nothing is loading and this ends at once; after the pull it waits
        // for the new read to finish before the requests are counted.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return !c->isLoading.value();
        }));
        EXPECT_EQ(firstPages(), pull.firstPagesAfter);
    }
}

} // namespace restaurant_cards
