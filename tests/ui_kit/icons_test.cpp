// Tinted SVG icons: the dark-mode recolouring of our icon set, raster assets left untinted, the
// fallback icon for a missing asset, and the pixels a tinted icon really draws.
#include "app/shell/theme_applier.h"
#include "app/theme/material_icon.h"
#include "app/modules/business_onboarding/shared/controllers/business_form_fields.h"
#include "app/modules/vendor_modules/shared/vendor_access_options_controller.h"
#include "app/custom_widgets/visuals/svg_color_changer.h"
#include "app/theme/app_theme.h"
#include "app/theme/theme_state.h"
#include "support/screen_fixture.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace {

struct IconsRecolourRow {
    const char* name;
    QString svg;
    QString expected;
};

class IconsRecolour : public testing::TestWithParam<IconsRecolourRow> {};

// A plain text-to-text check: the recolouring works on the SVG source, so it needs neither a
// widget nor a theme.
TEST_P(IconsRecolour, SwapsOurTwoIconColoursForDarkMode)
{
    EXPECT_EQ(SvgColorChanger::recolourForDarkMode(GetParam().svg), GetParam().expected);
}

// The dark stroke's new colour depends on its company: next to the light fill it becomes #000000
// and the fill #595959, alone it becomes #ffffff so that it shows on a dark page. The light fill
// alone stays as it is. Codes match in all-lower or all-upper letters, so #1c274C is left alone.
INSTANTIATE_TEST_SUITE_P(
    Rows, IconsRecolour,
    testing::Values(
        IconsRecolourRow{"TwoToneUpper", "<a fill=\"#EEF2F6\" stroke=\"#1C274C\"/>", "<a fill=\"#595959\" stroke=\"#000000\"/>"},
        IconsRecolourRow{"TwoToneMixedSpellings", "#eef2f6 #EEF2F6 #1c274c #1C274C", "#595959 #595959 #000000 #000000"},
        IconsRecolourRow{"StrokeOnlyLower", "<a stroke=\"#1c274c\"/>", "<a stroke=\"#ffffff\"/>"},
        IconsRecolourRow{"StrokeOnlyBothCases", "#1c274c #1C274C", "#ffffff #ffffff"},
        IconsRecolourRow{"LightFillOnlyUnchanged", "<a fill=\"#eef2f6\"/>", "<a fill=\"#eef2f6\"/>"},
        IconsRecolourRow{"OtherColoursUnchanged", "<a fill=\"#123456\"/>", "<a fill=\"#123456\"/>"},
        IconsRecolourRow{"OddCaseIsNotOurs", "<a fill=\"#1c274C\"/>", "<a fill=\"#1c274C\"/>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IconsRasterPath, TellsRasterAssetsByTheirEndingInAnyCase)
{
    for (const char* path : {"a/b.png", "a/b.PNG", "x.Webp", "x.jpg", "x.JPEG"})
        EXPECT_TRUE(SvgColorChanger::isRasterPath(QString::fromLatin1(path))) << path;
    // Only the last ending counts, and it needs its dot: "a/png" has none, and "a/b.png.svg" ends
    // in svg. A gif is not on the raster list.
    for (const char* path : {"a/b.svg", "a/png", "a/b.png.svg", "x.gif"})
        EXPECT_FALSE(SvgColorChanger::isRasterPath(QString::fromLatin1(path))) << path;
}

// Each case writes its pictures into a temporary folder and shows the widgets on a page.
class IconsView : public testsupport::ScreenTest {
protected:
    // Returns the full path, ready for use as an asset path. The file is closed when the local
    // QFile goes out of scope, so its content is on disk before an icon reads it.
    QString write(const QString& name, const QByteArray& data)
    {
        QFile file(m_dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        return file.fileName();
    }
    // A 20 x 20 icon: a square in the dark stroke colour, half transparent in its right half.
    QString strokeIcon()
    {
        return write("stroke.svg",
                     "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20'>"
                     "<rect x='0' y='0' width='10' height='20' fill='#1C274C'/>"
                     "<rect x='10' y='0' width='10' height='20' fill='#1C274C' fill-opacity='0.5'/></svg>");
    }
    QString redPng()
    {
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(Qt::red);
        // The upper-case ending makes the icon tests go through the any-case rule as well. The
        // format is named when saving, so it does not hang on the ending.
        const QString path = m_dir.filePath("red.PNG");
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    // Renders the widget itself, including its transparency, which the opacity checks need.
    static QImage pixels(QWidget* widget) { return widget->grab().toImage(); }
    // Builds the icon from the options and puts it on a page. The page owns the icon through its
    // layout; the returned pointer is for looking only.
    SvgColorChanger* show(SvgColorChanger::Options options)
    {
        auto* icon = new SvgColorChanger(std::move(options));
        icon->setObjectName("icon");
        showPage([icon] {
            auto* page = new QWidget;
            auto* layout = new QVBoxLayout(page);
            layout->addWidget(icon, 0, Qt::AlignCenter);
            return page;
        });
        return icon;
    }
    // As the settings do: the mode, then the palette and text styles of that mode.
    void setDark(bool dark)
    {
        ThemeState::instance().setMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        applyAppTheme(true, dark);
    }

    // Removed with its content when the fixture is destroyed, so each test starts with an empty
    // folder.
    QTemporaryDir m_dir;
};

TEST_F(IconsView, TintsEveryDrawnPixelKeepingItsOpacity)
{
    // Shown at 40, the 20 wide picture doubles, and its seam lies at x 20. The samples at one and
    // three quarters of the width, x 10 and x 30, fall in the middle of each half, away from the
    // seam.
    auto* icon = show({strokeIcon(), 40, 40, QColor(0x22AA55), ImageFit::contain});
    ASSERT_EQ(icon->state(), SvgColorChanger::State::svg);
    const QImage image = pixels(icon);
    const QColor solid = image.pixelColor(image.width() / 4, image.height() / 2);
    const QColor half = image.pixelColor(image.width() * 3 / 4, image.height() / 2);
    EXPECT_EQ(solid.rgb(), QColor(0x22AA55).rgb());
    EXPECT_EQ(solid.alpha(), 255);
    // Half-transparent pixels pass through premultiplied alpha: one step of rounding either way.
    EXPECT_NEAR(half.red(), 0x22, 2);
    // For example 170 at alpha 128 is stored as 85, and comes back as 169.
    EXPECT_NEAR(half.green(), 0xAA, 2);
    EXPECT_NEAR(half.blue(), 0x55, 2);
    EXPECT_NEAR(half.alpha(), 128, 3);
}

// The theme is read once, as the icon is made: a later switch keeps its colours, and an icon made
// after the switch takes the new ones.
TEST_F(IconsView, KeepsTheColoursOfTheThemeItWasMadeInAcrossThemeSwitches)
{
    // What the stroke icon draws when no tint is given: its own colour in light mode, and white in
    // dark mode, since it has no light fill beside the stroke.
    const QRgb light = QColor(0x1C274C).rgb(), dark = QColor(Qt::white).rgb();
    for (const bool madeDark : {false, true}) {
        SCOPED_TRACE(madeDark ? "made in dark mode" : "made in light mode");
        setDark(madeDark);
        auto* icon = show({strokeIcon(), 20, 20, std::nullopt, ImageFit::contain});
        const QRgb made = madeDark ? dark : light;
        // The point (5, 10) lies in the left, opaque half of the 20 x 20 icon, so its colour is
        // exact.
        EXPECT_EQ(pixels(icon).pixelColor(5, 10).rgb(), made);
        // Switches away and back again, so that an icon which changed on the first switch, or only
        // on the return, is caught. The loop ends in the theme the icon was made in, which is why
        // one more switch follows for the fresh icon.
        for (const bool nowDark : {!madeDark, madeDark}) {
            setDark(nowDark);
            settle();
            EXPECT_EQ(pixels(icon).pixelColor(5, 10).rgb(), made);
            // The source text is looked at too: it holds the white code only if the recolouring
            // was done when the icon was made.
            EXPECT_EQ(icon->svgText().contains("#ffffff"), madeDark);
        }
        setDark(!madeDark);
        auto* fresh = show({strokeIcon(), 20, 20, std::nullopt, ImageFit::contain});
        EXPECT_EQ(pixels(fresh).pixelColor(5, 10).rgb(), madeDark ? light : dark) << "a new icon takes the new theme";
    }
}

TEST_F(IconsView, RasterAssetIsNeverTinted)
{
    // A blue tint is asked for, yet the red picture must come out red: the tint applies to SVG
    // assets only.
    auto* icon = show({redPng(), 16, 16, QColor(Qt::blue), ImageFit::contain});
    ASSERT_EQ(icon->state(), SvgColorChanger::State::raster);
    EXPECT_EQ(pixels(icon).pixelColor(8, 8).rgb(), QColor(Qt::red).rgb());
}

// Covers a file that does not exist and one that exists but cannot be read as an SVG. Both must
// end in the failed state and still take up a sensible square.
TEST_F(IconsView, MissingOrBrokenAssetShowsTheFallbackIconInItsSize)
{
    ASSERT_TRUE(materialicons::isAvailable()) << "fonts-material-design-icons-iconfont is not installed";
    struct Row {
        const char* name;
        QString path;
        std::optional<int> width, height;
        QSize expected;
    };
    // With neither side given the fallback is 24 x 24; with one given, that one serves for both,
    // so a height of 30 makes 30 x 30.
    const Row rows[] = {
        {"missing svg, no size", m_dir.filePath("missing.svg"), {}, {}, {24, 24}},
        {"missing png, height only", m_dir.filePath("missing.png"), {}, 30, {30, 30}},
        {"not an svg, width only", write("junk.svg", "not svg"), 40, {}, {40, 40}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* icon = show({row.path, row.width, row.height, QColor(Qt::red), ImageFit::contain});
        EXPECT_EQ(icon->state(), SvgColorChanger::State::failed);
        EXPECT_EQ(icon->sizeHint(), row.expected);
        // The glyph draws something in the colour given.
        const QImage image = pixels(icon);
        // Counts strongly red, nearly opaque pixels. At 24 x 24 there are 576, and more than 28 of
        // them must be red, which an empty box would not reach.
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                red += image.pixelColor(x, y).alpha() > 200 && image.pixelColor(x, y).red() > 200;
        EXPECT_GT(red, image.width() * image.height() / 20);
    }
}

TEST_F(IconsView, Gallery)
{
    // Holds both of the set's colours, so in dark mode it takes the two-tone recolouring, while
    // the stroke icon beside it turns white.
    const QString twoTone = write("two_tone.svg",
                                  "<svg xmlns='http://www.w3.org/2000/svg' width='24' height='24'>"
                                  "<circle cx='12' cy='12' r='10' fill='#EEF2F6' stroke='#1C274C' stroke-width='2'/>"
                                  "<path d='M7 12l3 3 7-7' fill='none' stroke='#1C274C' stroke-width='2'/></svg>");
    for (const bool dark : {false, true}) {
        setDark(dark);
        auto* page = showPage([&] {
            auto* p = new QWidget;
            p->setObjectName("gallery");
            auto* row = new QHBoxLayout(p);
            row->addWidget(new SvgColorChanger({twoTone, 48, 48, std::nullopt, ImageFit::contain}));
            row->addWidget(new SvgColorChanger({strokeIcon(), 48, 48, std::nullopt, ImageFit::contain}));
            row->addWidget(new SvgColorChanger({twoTone, 48, 48, QColor(0xE64A19), ImageFit::contain}));
            row->addWidget(new SvgColorChanger({redPng(), 48, 48, QColor(Qt::blue), ImageFit::contain}));
            // Only the width is given, so the fallback icon takes 48 for its height as well.
            row->addWidget(new SvgColorChanger({m_dir.filePath("missing.svg"), 48, {}, std::nullopt, ImageFit::contain}));
            row->addStretch();
            return p;
        });
        ASSERT_NE(page, nullptr);
        EXPECT_FALSE(screenshot(dark ? "ui_kit_icons_dark" : "ui_kit_icons_light").isEmpty());
    }
}

} // namespace

// The pictures the program names for its tiles ship with it: a name with no file behind it
// draws the "image not supported" mark on the business-type picker and the operator's tools.
TEST_F(IconsView, EveryBusinessTypeAndToolTileIconIsAPictureInTheResources)
{
    // Collects the icon paths from the lists the program itself uses, so an entry added there is
    // checked here without a change to this test.
    QStringList named;
    for (const BusinessType& type : buisnessTypes())
        named << type.icon;
    for (const CustomAllocationItem& option : VendorAccessOptionsController::allOptions())
        named << option.icon;
    // Guards the loop below, which would pass without checking anything if the lists came back
    // empty.
    ASSERT_GE(named.size(), 6);
    for (const QString& path : named) {
        // Never shown: the state is known as soon as the icon is constructed. Tint and fit are
        // left at their defaults, as they have no bearing on whether the file loads.
        SvgColorChanger icon({.assetPath = path, .width = 24, .height = 24});
        EXPECT_EQ(icon.state(), SvgColorChanger::State::svg) << path.toStdString();
    }
}
