// The desktop headers: standalone and embedded layouts, the sidebar menu button, the favourites
// pill, the location centre and the guest header's log-in button.
#include "app/theme/custom_font_style.h"
#include "app/core/constants/assets_constants.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/custom_widgets/visuals/svg_color_changer.h"
#include "app/core/session/session_view.h"
#include "app/core/services/place_pick.h"
#include "app/shell/frame/custom_header.h"
#include "app/shell/location/location_popup_menu.h"
#include "app/shell/frame/top_bar_quick_options.h"
#include "app/theme/app_colors.h"
#include "app/theme/app_theme.h"
#include "app/theme/theme_state.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "support/fake_session_view.h"
#include "support/screen_fixture.h"

#include <QtCore/QtMath>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace custom_header_test {

// Builds the desktop headers on a bare page, lets the layout settle, then finds their parts by
// object name and checks geometry, painted pixels and callback counts. The fixture's place() puts
// a header at the top of a fixed-width page and hands it back typed, so a test can read it
// straight away. SidebarToggles is the menu controller that embedded headers are given; it counts
// sidebar toggles and ignores menu clicks. HeaderMenus and ThemeState are shared by the whole
// process, so the fixture's destructor clears the first and the theme test puts the second back to
// light.
struct SidebarToggles final : TopBarMenuController {
    fw::Rx<bool> prepared{true};
    fw::Rx<bool> resolving{false};
    fw::Rx<std::vector<DashboardMenuItemParent>> menus;
    fw::Rx<QString> selected;
    int toggles = 0;
    const fw::Rx<bool>& menusPrepared() const override { return prepared; }
    const fw::Rx<bool>& resolvingMenus() const override { return resolving; }
    const fw::Rx<std::vector<DashboardMenuItemParent>>& topMenus() const override { return menus; }
    const fw::Rx<QString>& selectedMenuId() const override { return selected; }
    void handleParentMenuClick(const DashboardMenuItemParent&) override {}
    void handleMenuClick(const DashboardMenuItem&) override {}
    void toggleSidebar() override { ++toggles; }
};

class Headers : public testsupport::ScreenTest {
protected:
    // A location builder registered by one test would otherwise still be there for the next, which
    // may expect the kit's own chip or no location at all.
    ~Headers() override { HeaderMenus::instance() = {}; }
    // Returns the concrete header type it was given, so callers reach members such as isEmbedded()
    // or leading() without a cast.
    template <typename H>
    H* place(H* header, int width = 1100)
    {
        // The layout makes the page the header's parent, so a test never deletes a header itself.
        // The stretch below takes the spare height, which leaves the header at the height it asks
        // for.
        showPage([header, width] {
            auto* page = new QWidget;
            page->setFixedWidth(width);
            auto* column = new QVBoxLayout(page);
            column->setContentsMargins(0, 0, 0, 0);
            column->addWidget(header);
            column->addStretch(1);
            return page;
        });
        // Sizes and positions are final only once pending layout work has run, so this has to come
        // before the caller reads any geometry.
        settle();
        return header;
    }
    // GoogleTest builds a new fixture for each test, so the toggle count starts at 0 every time.
    // Within one test the controller is shared by each header it is passed to, and its count
    // carries over.
    std::shared_ptr<SidebarToggles> sidebar = std::make_shared<SidebarToggles>();
};

// Checks the two shapes of the signed-in header: standalone with its padding, logo and rule, and
// embedded with a menu button in the logo's place. The second half settles which of two toggles
// that button calls.
TEST_F(Headers, StandaloneAndEmbeddedLayouts)
{
    auto* standalone = place(new CustomHeaderForLoggedInUser());
    EXPECT_FALSE(standalone->isEmbedded());
    // Only the 70 is scaled; the rule is one pixel at any scale. At a scale of 1 the header is 71
    // high, and 70 once the border is turned off.
    EXPECT_EQ(standalone->height(), qRound(customSizeScaler(70)) + 1) << "70 high plus the bottom line";
    EXPECT_EQ(standalone->leading()->x(), qRound(customSizeScaler(50))) << "the logo after the 50 side padding";
    EXPECT_NE(standalone->findChild<QWidget*>(QStringLiteral("headerLogo")), nullptr);
    EXPECT_NE(standalone->findChild<QWidget*>(QStringLiteral("topBarQuickOptions")), nullptr);

    auto* borderless = place(new CustomHeaderForLoggedInUser({.showBottomBorder = false}));
    EXPECT_EQ(borderless->height(), qRound(customSizeScaler(70)));

    // Declared ahead of the header because the callback holds it by reference.
    int toggles = 0;
    auto* embedded = place(new CustomHeaderForLoggedInUser({.embedInWebShellTopBand = true,
                                                            .showWebSidebarMenuButton = true,
                                                            .onWebSidebarMenuToggle = [&] { ++toggles; },
                                                            .topBarMenu = sidebar}));
    EXPECT_TRUE(embedded->isEmbedded());
    EXPECT_EQ(embedded->leading()->x(), 0) << "no padding left of the menu button";
    auto* menu = embedded->findChild<QWidget*>(QStringLiteral("headerSidebarMenu"));
    ASSERT_NE(menu, nullptr);
    // The button sits deeper in the widget tree, so its corner is mapped into the header's
    // coordinates; its own x() would be relative to its direct parent.
    EXPECT_EQ(menu->mapTo(embedded, QPoint(0, 0)).x(), qRound(customSizeScaler(12)));
    EXPECT_GE(menu->width(), 40);
    EXPECT_EQ(embedded->findChild<QWidget*>(QStringLiteral("headerLogo")), nullptr);
    // Held down it looks as it does at rest: the menu button has no press colour.
    {
        // Setting the down state from code emits neither pressed nor clicked, so the toggle count
        // is still 0 when the real click comes. The button is let up again before that click.
        auto* button = static_cast<QAbstractButton*>(menu);
        const QImage rest = button->grab().toImage();
        button->setDown(true);
        const QImage held = button->grab().toImage();
        button->setDown(false);
        EXPECT_EQ(held, rest);
    }
    click(QStringLiteral("headerSidebarMenu"));
    EXPECT_EQ(toggles, 1);
    // The same controller was passed along with the callback, so this shows that the callback
    // takes precedence and that the two are not both called.
    EXPECT_EQ(sidebar->toggles, 0) << "a given toggle replaces the business sidebar's";

    // The same options without the callback. The shared count is still 0 here, so the 1 expected
    // below comes from this click alone.
    place(new CustomHeaderForLoggedInUser(
        {.embedInWebShellTopBand = true, .showWebSidebarMenuButton = true, .topBarMenu = sidebar}));
    click(QStringLiteral("headerSidebarMenu"));
    EXPECT_EQ(sidebar->toggles, 1) << "without one the business sidebar is toggled";
}

// The location centre needs showLocation to be set; a registered builder or a selected address is
// not enough. With it set, a registered builder supplies the widget, and otherwise the kit's chip
// does.
TEST_F(Headers, LocationCentreOnlyWhenAskedAndRegistered)
{
    QString chosen;
    // The builder reports an address at once instead of waiting for a user, so the whole path to
    // onLocationSelected has run by the time place() returns. Its label shows the selected address
    // it was handed, which lets the test check that direction too.
    HeaderMenus::instance().location = [](const QString& selected, std::function<void(const AddressResult&)> onSelected) {
        auto* label = new QLabel(selected);
        label->setObjectName(QStringLiteral("locationMenu"));
        onSelected(AddressResult{.address = QStringLiteral("Gulberg III")});
        return label;
    };
    // The builder is registered at this point, so the missing label can only be due to
    // showLocation being left off.
    auto* without = place(new CustomHeaderForLoggedInUser({.selectedLocation = QStringLiteral("DHA Phase 5")}));
    EXPECT_EQ(without->findChild<QLabel*>(QStringLiteral("locationMenu")), nullptr);

    auto* with = place(new CustomHeaderForLoggedInUser(
        {.showLocation = true,
         .selectedLocation = QStringLiteral("DHA Phase 5"),
         .onLocationSelected = [&](const AddressResult& l) { chosen = l.address.value_or(QString()); }}));
    auto* menu = with->findChild<QLabel*>(QStringLiteral("locationMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->text(), QStringLiteral("DHA Phase 5"));
    EXPECT_EQ(chosen, QStringLiteral("Gulberg III"));
    EXPECT_LE(menu->maximumWidth(), qRound(customSizeScaler(700)));

    // The guest header passes a do-nothing action when none is given.
    auto* guest = place(new SelectedLocationWithAuthOptionsHeader({.showLocation = true}));
    // The builder calls its action without checking it, and calling an empty std::function throws.
    // Getting this far with a label in place shows that the guest header passed something
    // callable.
    EXPECT_NE(guest->findChild<QLabel*>(QStringLiteral("locationMenu")), nullptr);

    // Without a builder of its own the centre is the kit's location chip, which hands on the
    // address confirmed in it.
    HeaderMenus::instance().location = {};
    // The chip is about to report the same address as the builder did, so the old value has to go
    // or the later check would pass without any callback.
    chosen.clear();
    auto* kit = place(new CustomHeaderForLoggedInUser(
        {.showLocation = true,
         .selectedLocation = QStringLiteral("DHA Phase 5"),
         .onLocationSelected = [&](const AddressResult& l) { chosen = l.address.value_or(QString()); }}));
    // A dynamic_cast of null gives null, so the one assertion below covers both a missing widget
    // and one of another type.
    auto* chip = dynamic_cast<LocationPopupMenu*>(kit->findChild<QWidget*>(QStringLiteral("headerLocation")));
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->shownText(), QStringLiteral("DHA Phase 5"));
    // Hands the address straight to the chip's own handler, so no popup has to be opened. The
    // result is read only after the event loop has had 150 ms to run.
    chip->handleLocationSelected(AddressResult{.address = QStringLiteral("Gulberg III"), .latitude = 31.5, .longitude = 74.3});
    settle(std::chrono::milliseconds(150));
    EXPECT_EQ(chosen, QStringLiteral("Gulberg III"));
    EXPECT_EQ(place(new CustomHeaderForLoggedInUser({.selectedLocation = QStringLiteral("DHA Phase 5")}))
                  ->findChild<QWidget*>(QStringLiteral("headerLocation")),
              nullptr)
        << "no chip when the location is not asked for";
}

// The kit's location chip in a storefront header is as wide as its icon and whole text, up to 700:
// an address the centre has room for is never cut, and only one longer than 700 is.
TEST_F(Headers, TheLocationChipTakesTheWidthOfItsWholeTextUpTo700)
{
    const struct {
        const char* text;
        bool whole; // shown without an ellipsis
    } rows[] = {
        {"Gulberg III", true},
        {"House 12, Street 5, F-7/2, Islamabad", true},
        {"Flat 4B, Westwood Heights, Plot 77, Block W, Sector WW-2, Wapda Town Phase III, Lahore Cantonment, Punjab", false},
    };
    // Makes sure the kit's chip is built here, not a registered widget.
    HeaderMenus::instance().location = {};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        // The page is 1920 wide, not the usual 1100, so that the header has room for a full 700
        // chip beside its other parts and the 700 limit is what cuts the text.
        auto* header = place(new CustomHeaderForLoggedInUser(
                                 {.showLocation = true, .selectedLocation = QString::fromUtf8(row.text), .onFavouritesClick = [] {}}),
                             1920);
        auto* chip = dynamic_cast<LocationPopupMenu*>(header->findChild<QWidget*>(QStringLiteral("headerLocation")));
        ASSERT_NE(chip, nullptr);
        // Icon inset 14, icon 20, gap 15, text, end inset 14.
        const qreal room = chip->width() - customSizeScaler(14 + 20 + 15 + 14);
        // The fixed parts add up to 63, so at a scale of 1 a chip of 700 leaves 637 for the text.
        // The text is measured in fractions of a pixel, with the chip's own font, since rounding
        // could hide a shortfall.
        const qreal needed = QFontMetricsF(chip->font()).horizontalAdvance(chip->shownText());
        if (row.whole) {
            EXPECT_GE(room, needed) << "chip " << chip->width();
            // Eliding returns the text unchanged when it fits. The room is rounded down, so a
            // fraction of a pixel is not counted as space.
            EXPECT_EQ(chip->fontMetrics().elidedText(chip->shownText(), Qt::ElideRight, qFloor(room)), chip->shownText());
        } else {
            EXPECT_EQ(chip->width(), qRound(customSizeScaler(700))) << "cut only at 700";
            EXPECT_LT(room, needed);
        }
    }
}

// Both callbacks are reached by real clicks on the named widgets, and the favourites button exists
// only when it has an action to call.
TEST_F(Headers, FavouritesAndLogInCallTheirActions)
{
    int favourites = 0, logins = 0;
    // The pill is tried with its filter off and on; one click in each state gives the total of 2,
    // so an applied filter does not stop it from responding.
    for (const bool applied : {false, true}) {
        auto* header = place(
            new CustomHeaderForLoggedInUser({.onFavouritesClick = [&] { ++favourites; }, .favouritesFilterApplied = applied}));
        auto* pill = dynamic_cast<FavouritesButton*>(header->findChild<QWidget*>(QStringLiteral("headerFavourites")));
        ASSERT_NE(pill, nullptr);
        EXPECT_EQ(pill->filterApplied(), applied);
        click(QStringLiteral("headerFavourites"));
    }
    EXPECT_EQ(favourites, 2);
    EXPECT_EQ(place(new CustomHeaderForLoggedInUser())->findChild<QWidget*>(QStringLiteral("headerFavourites")), nullptr)
        << "no action, no favourites button";

    place(new SelectedLocationWithAuthOptionsHeader({.onLogIn = [&] { ++logins; }}));
    click(QStringLiteral("headerLogIn"));
    EXPECT_EQ(logins, 1);
}

// The favourites pill's ink lies on it only while pressed: its 10 % highlight under its 22 % splash,
// both of the pill's #CBD5E1 ink over its #1E293B fill. Read in the right padding, clear of the text.
TEST_F(Headers, TheFavouritesInkIsItsHighlightUnderItsSplashWhilePressed)
{
    auto* header = place(new CustomHeaderForLoggedInUser({.onFavouritesClick = [] {}}));
    auto* pill = header->findChild<QWidget*>(QStringLiteral("headerFavourites"));
    ASSERT_NE(pill, nullptr);
    // Eight scaled units in from the right edge and halfway down, which is also where the mouse is
    // pressed.
    const QPoint probe(pill->width() - qRound(customSizeScaler(8)), pill->height() / 2);
    // The grabbed image is in device pixels while the probe is in logical ones: at a pixel ratio
    // of 2, the point (90, 20) is read at (180, 40).
    const auto shade = [&] { return QColor(pill->grab().toImage().pixel(probe * pill->devicePixelRatioF())); };
    // Mixes each channel from base towards ink by alpha. For red, the fill's 30 and the ink's 203
    // give 47.3 at 10 %, and a second pass at 22 % gives about 81.6. The order matters, because
    // the second layer mixes with the result of the first.
    const auto over = [](const QColor& base, const QColor& ink, qreal alpha) {
        return QColor::fromRgbF(base.redF() + alpha * (ink.redF() - base.redF()), base.greenF() + alpha * (ink.greenF() - base.greenF()),
                                base.blueF() + alpha * (ink.blueF() - base.blueF()));
    };
    const QColor fill(0x1E293B), ink(0xCBD5E1);
    const struct {
        const char* state;
        bool pressed;
        QColor expected;
    } rows[] = {
        {"at rest", false, fill},
        {"pressed", true, over(over(fill, ink, 0.10), ink, 0.22)},
    };
    // The rest row has to come first: the press is not released inside the loop, so the pill stays
    // held from the second row on.
    for (const auto& row : rows) {
        if (row.pressed)
            QTest::mousePress(pill, Qt::LeftButton, {}, probe);
        const QColor seen = shade();
        // Two steps of slack per channel absorb the rounding of the blended colours.
        EXPECT_NEAR(seen.red(), row.expected.red(), 2) << row.state;
        EXPECT_NEAR(seen.green(), row.expected.green(), 2) << row.state;
        EXPECT_NEAR(seen.blue(), row.expected.blue(), 2) << row.state;
    }
    QTest::mouseRelease(pill, Qt::LeftButton, {}, QPoint(-5, -5)); // let go off the pill: no tap
}

// A standalone header stands on its picture, scaled to cover the band above the bottom rule: the
// band's top row, clear of the logo and the menus, is the picture over the page behind; an embedded
// header draws no picture of its own.
TEST_F(Headers, TheStandaloneBandIsItsPictureAndTheEmbeddedOneHasNone)
{
    const QImage picture(QStringLiteral(":/assets/common/images/img_header_bg.png"));
    ASSERT_FALSE(picture.isNull()) << "the header picture ships with the program";
    const auto grabbed = [](QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_ARGB32); };
    // Paints the band separately as a reference: the page colour first, so see-through parts of
    // the picture blend as they do on screen, then the picture centred and clipped to the band.
    // The scale is the larger of the two ratios. A 1000 by 100 picture in a band of 1100 by 70
    // becomes 1100 by 110 and loses 20 at the top and at the bottom.
    const auto expectedBand = [&](QWidget* w, int bandHeight) {
        QImage out(w->size(), QImage::Format_ARGB32);
        out.fill(w->palette().window().color());
        QPainter p(&out);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QSizeF cover = QSizeF(picture.size()).scaled(QSizeF(w->width(), bandHeight), Qt::KeepAspectRatioByExpanding);
        p.setClipRect(0, 0, w->width(), bandHeight);
        p.drawImage(QRectF((w->width() - cover.width()) / 2, (bandHeight - cover.height()) / 2, cover.width(), cover.height()),
                    picture);
        return out;
    };
    // Smooth scaling may differ slightly between the two paintings, so a channel may be off by up
    // to 6. Alpha is not compared.
    const auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 6 && std::abs(qGreen(a) - qGreen(b)) <= 6 && std::abs(qBlue(a) - qBlue(b)) <= 6;
    };
    auto* standalone = place(new CustomHeaderForLoggedInUser());
    // The band leaves out the bottom rule, so the picture is fitted to 70 scaled units and not to
    // the full widget height.
    const int band = qRound(customSizeScaler(70));
    const QImage shown = grabbed(standalone);
    const QImage expected = expectedBand(standalone, band);
    int differs = 0, samples = 0;
    // Samples every seventh pixel of row 2, keeping 2 clear of either end. A header 1100 wide
    // gives 157 points, from x = 2 to x = 1094.
    for (int x = 2; x < standalone->width() - 2; x += 7, ++samples)
        differs += near(shown.pixel(x, 2), expected.pixel(x, 2)) ? 0 : 1;
    EXPECT_EQ(differs, 0) << "of " << samples << " points along the band's top";
    // Without this, a picture that is fully transparent along the top would match its reference
    // and prove nothing.
    EXPECT_NE(shown.pixel(2, 2), QColor(standalone->palette().window().color()).rgb()) << "the picture, not the bare page";
    EXPECT_EQ(shown.pixel(standalone->width() / 2, standalone->height() - 1), AppColors::instance().shade300.rgb())
        << "the bottom rule under the picture";

    auto* embedded = place(new CustomHeaderForLoggedInUser({.embedInWebShellTopBand = true, .topBarMenu = sidebar}));
    const QImage bare = grabbed(embedded);
    EXPECT_EQ(bare.pixel(2, 2), QColor(embedded->palette().window().color()).rgb()) << "no picture when embedded";
    screenshot(QStringLiteral("ui_kit_header_standalone_picture"), standalone);
}

// The guest header's "Log in" fill is the palette's strongest text colour: near black in light
// mode, white in dark mode.
TEST_F(Headers, LogInIsFilledWithTheStrongestTextColourOfEitherMode)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark);
        // The mode, the colours and the theme are all set before the header is built, so it is
        // created under the mode being tested.
        ThemeState::instance().setMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        AppColors::clear();
        applyAppTheme(true, dark);
        auto* header = place(new SelectedLocationWithAuthOptionsHeader({}));
        auto* login = dynamic_cast<CustomButtonNew*>(header->findChild<QWidget*>(QStringLiteral("headerLogIn")));
        ASSERT_NE(login, nullptr);
        EXPECT_EQ(login->currentFill().rgb(), dark ? qRgb(0xFF, 0xFF, 0xFF) : qRgb(0x02, 0x06, 0x17));
    }
    // The theme outlives the fixture and the loop ends in dark mode, so light is put back for the
    // tests that follow.
    ThemeState::instance().setMode(ThemeMode::Light);
    AppColors::clear();
    applyAppTheme(true, false);
}

// The logo is the program's dashboard logo picture, 50 high and as wide as its proportions give,
// in both headers that lead with it; a picture that failed to load would show the fallback icon.
TEST_F(Headers, TheLogoIsTheDashboardLogoPicture50High)
{
    // The size is read from the asset itself, so the expected width follows the picture if it is
    // replaced by one of other proportions.
    const QSize own = QImage(AssetsConstants::resourcePath(AssetsConstants::ic_dashboard_logo)).size();
    ASSERT_TRUE(own.isValid()) << "the dashboard logo ships with the program";
    // Both headers are placed while this table is filled, before any check runs. The common base
    // pointer lets one loop examine the two types.
    const struct {
        const char* name;
        BaseCustomHeader* header;
    } cases[] = {
        {"signed-in", place(new CustomHeaderForLoggedInUser())},
        {"guest", place(new SelectedLocationWithAuthOptionsHeader({}))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* logo = c.header->findChild<QWidget*>(QStringLiteral("headerLogo"));
        ASSERT_NE(logo, nullptr);
        auto* picture = logo->findChild<SvgColorChanger*>();
        ASSERT_NE(picture, nullptr) << "an asset picture, not a drawn text";
        EXPECT_EQ(picture->state(), SvgColorChanger::State::raster);
        EXPECT_EQ(picture->objectName(), QStringLiteral("customIconPicture")) << "not the fallback";
        EXPECT_EQ(picture->sizeHint().height(), qRound(customSizeScaler(50)));
        // The width follows from the height: a 300 by 100 picture would be 150 wide at a scale of
        // 1. One pixel is allowed for rounding.
        EXPECT_NEAR(picture->sizeHint().width(), customSizeScaler(50) * own.width() / own.height(), 1);
        const QList<QWidget*> inside = logo->findChildren<QWidget*>();
        EXPECT_TRUE(std::none_of(inside.begin(), inside.end(), [](QWidget* w) { return dynamic_cast<CustomText*>(w); }))
            << "no wordmark text in place of the picture";
    }
    screenshot(QStringLiteral("ui_kit_header_guest_logo"), cases[1].header);
}

} // namespace custom_header_test
