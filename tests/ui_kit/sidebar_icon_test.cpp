// The sidebar menu icon: which paths count as bundled assets, how a path is drawn (outlined circle,
// vector, bitmap), the tint replacing every drawn pixel's colour, and a picture that cannot be read
// keeping its box with a stand-in glyph instead of a hole.
#include "app/custom_widgets/sidebar/sidebar_menu_icon.h"
#include "app/theme/material_icon.h"

#include <QtGui/QImage>
#include <QtGui/QPixmap>

#include <gtest/gtest.h>

namespace sidebar_icon_test {

// Checks the sidebar icon first by its path alone, which decides whether it names a bundled asset
// and which kind of drawing it asks for, and then by its painted result. The drawing tests grab a
// real widget into an image and let drawnPixels reduce it to two counts, so they assert on
// coverage and colour and not on an exact shape. The last test covers the factory function, which
// must hand its arguments on to the widget it makes.
struct BundledCase {
    const char* path;
    bool bundled;
};

TEST(SidebarMenuIconPaths, OnlyExactAssetsAndPackagesPrefixesAreBundled)
{
    // The start of the string is matched as given, with no trimming and no case folding, so a
    // leading space or a capital A is enough to miss. A bare "packages/" counts, while "assets"
    // without its slash does not.
    const BundledCase cases[] = {
        {"assets/common/svgs/ic_sidebar_orders.svg", true},
        {"packages/some_kit/assets/icon.png", true},
        {"packages/", true},
        {"Assets/common/svgs/ic_sidebar_orders.svg", false},
        {" assets/common/svgs/ic_sidebar_orders.svg", false},
        {"https://cdn.example.com/assets/icon.svg", false},
        {"/assets/icon.svg", false},
        {"assets", false},
        {"", false},
    };
    for (const BundledCase& c : cases)
        EXPECT_EQ(isBundledAssetPath(QString::fromUtf8(c.path)), c.bundled) << c.path;
}

TEST(SidebarMenuIconPaths, KindFollowsTheSuffixInAnyCase)
{
    EXPECT_EQ(SidebarMenuIcon::kindOf(QString()), SidebarMenuIcon::Kind::outlinedCircle);
    EXPECT_EQ(SidebarMenuIcon::kindOf(QStringLiteral("assets/a.svg")), SidebarMenuIcon::Kind::vector);
    EXPECT_EQ(SidebarMenuIcon::kindOf(QStringLiteral("assets/a.SVG")), SidebarMenuIcon::Kind::vector);
    EXPECT_EQ(SidebarMenuIcon::kindOf(QStringLiteral("assets/a.png")), SidebarMenuIcon::Kind::bitmap);
    // The last suffix decides: a.svg.png is a bitmap although .svg occurs in it.
    EXPECT_EQ(SidebarMenuIcon::kindOf(QStringLiteral("assets/a.svg.png")), SidebarMenuIcon::Kind::bitmap);
    // Every path is looked up among the compiled-in resources, never on disk.
    EXPECT_EQ(SidebarMenuIcon::resourcePath(QStringLiteral("/etc/hostname")), QStringLiteral(":/") + "/etc/hostname");
}

// What an icon drew: how many pixels are visible and whether all of them carry `tint`.
struct Drawn {
    int visible = 0;
    int offTint = 0;
};

Drawn drawnPixels(SidebarMenuIcon& icon, QColor tint)
{
    // This format keeps colour unmultiplied by alpha, so a partly covered edge pixel can be
    // compared with the tint directly.
    const QImage image = icon.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    Drawn out;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = QColor::fromRgba(image.pixel(x, y));
            // Pixels under half opacity, such as faint antialiased edges, count neither as visible
            // nor as off the tint.
            if (c.alpha() < 128)
                continue;
            ++out.visible;
            // Each channel may differ by 8: for a tint red of 0xDC (220), 212 to 228 pass.
            if (std::abs(c.red() - tint.red()) > 8 || std::abs(c.green() - tint.green()) > 8
                || std::abs(c.blue() - tint.blue()) > 8)
                ++out.offTint;
        }
    return out;
}

struct DrawCase {
    const char* name;
    const char* path;
    SidebarMenuIcon::Kind kind;
    bool failed;
};

TEST(SidebarMenuIconDrawing, EveryPathDrawsSomethingInTheTintAndKeepsItsBox)
{
    ASSERT_TRUE(materialicons::isAvailable()) << "the stand-in glyphs come from the bundled icon font";
    const QColor tint(0xDC, 0x26, 0x26);
    // An empty path is no failure, it asks for the circle. "/etc/hostname" has no suffix and so
    // counts as a bitmap, which then fails because it is no compiled-in resource.
    const DrawCase cases[] = {
        {"bundled vector", "assets/common/svgs/ic_sidebar_orders.svg", SidebarMenuIcon::Kind::vector, false},
        {"upper-case suffix, missing", "assets/common/svgs/IC_NOT_THERE.SVG", SidebarMenuIcon::Kind::vector, true},
        {"missing bitmap", "assets/common/images/ic_all_orders.png", SidebarMenuIcon::Kind::bitmap, true},
        {"a path outside the assets", "/etc/hostname", SidebarMenuIcon::Kind::bitmap, true},
        {"no path", "", SidebarMenuIcon::Kind::outlinedCircle, false},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        SidebarMenuIcon icon(QString::fromUtf8(c.path), 24, tint);
        EXPECT_EQ(icon.kind(), c.kind);
        EXPECT_EQ(icon.failed(), c.failed);
        EXPECT_EQ(icon.size(), QSize(24, 24)) << "a failure keeps the icon's box";
        const Drawn drawn = drawnPixels(icon, tint);
        // The box has 576 logical pixels, so a floor of 20 lets a thin outline pass but not an
        // empty box.
        EXPECT_GT(drawn.visible, 20) << "something is drawn, never a hole";
        EXPECT_EQ(drawn.offTint, 0) << "every drawn pixel carries the tint";
    }
}

TEST(SidebarMenuIconDrawing, ChangingTheColourRetintsTheSamePicture)
{
    SidebarMenuIcon icon(QStringLiteral("assets/common/svgs/ic_sidebar_settings.svg"), 22, QColor(Qt::black));
    const Drawn dark = drawnPixels(icon, QColor(Qt::black));
    icon.setColor(QColor(Qt::white));
    const Drawn light = drawnPixels(icon, QColor(Qt::white));
    EXPECT_GT(dark.visible, 20);
    EXPECT_EQ(light.offTint, 0);
    // The allowance is a tenth plus 2: with 100 dark pixels, 88 to 112 light ones pass.
    EXPECT_NEAR(light.visible, dark.visible, dark.visible / 10 + 2) << "the same coverage in the new colour";
}

TEST(SidebarMenuIconDrawing, MenuAssetIconCarriesItsArguments)
{
    // The parent owns the icon and deletes it on leaving the test, so nothing here frees the
    // returned pointer.
    QWidget parent;
    SidebarMenuIcon* icon =
        menuAssetIcon(QColor(0x0F172A), QStringLiteral("assets/common/svgs/ic_sidebar_money.svg"), 20, &parent);
    EXPECT_EQ(icon->parent(), &parent);
    EXPECT_EQ(icon->icon(), QStringLiteral("assets/common/svgs/ic_sidebar_money.svg"));
    EXPECT_EQ(icon->iconSize(), 20);
    EXPECT_EQ(icon->color(), QColor(0x0F172A));
    EXPECT_FALSE(icon->failed());
}

} // namespace sidebar_icon_test
