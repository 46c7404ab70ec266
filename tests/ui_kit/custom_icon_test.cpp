// The picture tile: hover growth and decoration only while hover is on, taps with and without the
// click cursor, and the fallback picture of each kind when the picture cannot be shown.
#include "app/custom_widgets/images/cached_network_image_customer.h"
#include "app/custom_widgets/visuals/custom_icon.h"
#include "app/custom_widgets/visuals/svg_color_changer.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_theme.h"
#include "app/theme/theme_state.h"
#include "support/async.h"
#include "support/screen_fixture.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QEnterEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

#include <limits>

namespace {

// Shows the picture tile alone on a page, drives it with synthetic hover events and real clicks,
// and reads back its scale, decoration, cursor and the picture it ended up with. Tests fill a
// CustomIcon::Options and pass it to show(), which names the tile "tile" so that click() can find
// it. Pictures come from a temporary directory owned by the fixture: writeSvg() puts a valid one
// there, and paths never written serve as the missing ones. The gallery builds its own row of
// tiles and takes a screenshot in each theme mode.
class CustomIconView : public testsupport::ScreenTest {
protected:
    // Centring the tile in its row keeps it at its own size instead of stretching it to the page,
    // which the geometry checks rely on. The page becomes its parent, so the returned pointer is
    // not for the caller to delete.
    CustomIcon* show(CustomIcon::Options options)
    {
        auto* icon = new CustomIcon(std::move(options));
        icon->setObjectName("tile");
        showPage([icon] {
            auto* page = new QWidget;
            auto* row = new QHBoxLayout(page);
            row->addWidget(icon, 0, Qt::AlignCenter);
            return page;
        });
        return icon;
    }
    // Sends the enter or leave event straight to the widget, so the result does not depend on
    // where the real pointer is. Delivery is synchronous, which is why the events can live on the
    // stack.
    static void hover(QWidget* widget, bool inside)
    {
        if (inside) {
            QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), widget->mapToGlobal(QPointF(1, 1)));
            QApplication::sendEvent(widget, &enter);
        } else {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(widget, &leave);
        }
    }
    // Gives the path of a small valid SVG. The file is closed as the function returns, so its
    // contents are written out before a tile reads them. Calling it again rewrites the same file.
    QString writeSvg()
    {
        QFile file(m_dir.filePath("dot.svg"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<svg xmlns='http://www.w3.org/2000/svg' width='24' height='24'>"
                   "<circle cx='12' cy='12' r='10' fill='#E64A19'/></svg>");
        return file.fileName();
    }
    // The directory and its files are deleted with the fixture, so paths stay valid for the whole
    // test and nothing is carried into the next one.
    QTemporaryDir m_dir;
};

// The growth is a drawn transform: the tile keeps its box in the layout and its picture's place,
// and only draws larger while hovered.
TEST_F(CustomIconView, GrowsAndSwapsDecorationUnderTheMouseOnlyWhenHoverIsOn)
{
    // The two decorations differ only in colour, so comparing the colour is enough to tell which
    // one is in use.
    const BoxDecoration plain{QColor(Qt::white), 8, {}, 0};
    const BoxDecoration hovered{QColor(Qt::yellow), 8, {}, 0};
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "hover on" : "hover off");
        CustomIcon::Options options;
        options.source = writeSvg();
        options.width = options.height = 40;
        options.decoration = plain;
        options.hoverDecoration = hovered;
        options.hoverEnabled = enabled;
        auto* icon = show(options);
        const QRect pictureBefore = icon->picture()->geometry();
        // The 40 box plus 4 of padding on either side makes 48. Room for growth by 1.1 would show
        // up here as a larger hint.
        EXPECT_EQ(icon->sizeHint(), QSize(48, 48)) << "the box and its padding, nothing reserved for growing";
        hover(icon, true);
        settle();
        EXPECT_EQ(icon->isHovered(), enabled);
        EXPECT_DOUBLE_EQ(icon->tileScale(), enabled ? 1.1 : 1.0);
        EXPECT_EQ(icon->currentDecoration()->color, enabled ? hovered.color : plain.color);
        EXPECT_EQ(icon->sizeHint(), QSize(48, 48));
        // The picture's rectangle is compared with the one taken before hovering: the tile draws
        // larger without moving or resizing its child.
        EXPECT_EQ(icon->picture()->geometry(), pictureBefore);
        // The graphics effect is there only while the tile is enlarged; at rest the pointer is
        // null again, as checked after the leave event.
        EXPECT_EQ(icon->graphicsEffect() != nullptr, enabled) << "the growth is drawn";
        hover(icon, false);
        settle();
        EXPECT_DOUBLE_EQ(icon->tileScale(), 1.0);
        EXPECT_EQ(icon->graphicsEffect(), nullptr);
        EXPECT_EQ(icon->currentDecoration()->color, plain.color);
        EXPECT_EQ(icon->picture()->geometry(), pictureBefore);
    }
}

TEST_F(CustomIconView, TapsWithTheHandCursorOnlyWhenAsked)
{
    for (const bool clickCursor : {false, true}) {
        SCOPED_TRACE(clickCursor ? "click cursor" : "default cursor");
        int taps = 0;
        CustomIcon::Options options;
        options.source = writeSvg();
        options.width = options.height = 24;
        options.onTap = [&taps] { ++taps; };
        options.clickCursor = clickCursor;
        auto* icon = show(options);
        click("tile");
        EXPECT_EQ(taps, 1);
        // The attribute is set only when a widget has been given a cursor of its own. It therefore
        // tells a tile that left the cursor alone from one that set it, which the shape by itself
        // would not.
        EXPECT_EQ(icon->testAttribute(Qt::WA_SetCursor), clickCursor);
        if (clickCursor) {
            EXPECT_EQ(icon->cursor().shape(), Qt::PointingHandCursor);
        }
    }
}

// Covers the ways a picture can be unavailable, and the size of the glyph shown instead. An absent
// or infinite dimension has to be resolved to something finite before a pixmap can be made.
TEST_F(CustomIconView, ShowsItsFallbackWhenThePictureCannotBeShown)
{
    constexpr qreal inf = std::numeric_limits<qreal>::infinity();
    struct Row {
        const char* name;
        ImageType kind;
        QString source;
        std::optional<qreal> width, height;
        QString businessType;
        QString expectedName; // object name of the picture shown
        QSize glyphSize;      // for a glyph: its pixmap size
    };
    // The glyph takes the size that was asked for: 32 by 32 gives 32, and a height of 20 alone
    // gives a 20 square. With no usable dimension, either none given or an infinite width, it is
    // 24. The row with a business type leaves glyphSize empty, which makes it invalid and selects
    // the check for a placeholder that is not a label.
    const Row rows[] = {
        {"missing svg", ImageType::asset, m_dir.filePath("none.svg"), 32, 32, {}, "customIconFallback", {32, 32}},
        {"missing raster, height only", ImageType::asset, m_dir.filePath("none.png"), {}, 20, {}, "customIconFallback", {20, 20}},
        {"missing svg, no size", ImageType::asset, m_dir.filePath("none.svg"), {}, {}, {}, "customIconFallback", {24, 24}},
        {"missing with business type", ImageType::asset, m_dir.filePath("none.svg"), 48, 48, "FASTFOOD", "customIconFallback", {}},
        {"no custom widget", ImageType::customWidget, {}, 30, 30, {}, "customIconPicture", {30, 30}},
        {"network failure, infinite width", ImageType::network, "data:image/png;base64,bm90IGEgcGljdHVyZQ==", inf, {}, {},
         "customIconFallback", {24, 24}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CustomIcon::Options options;
        options.kind = row.kind;
        options.source = row.source;
        options.width = row.width;
        options.height = row.height;
        options.businessType = row.businessType;
        auto* icon = show(options);
        // A network picture fails some time after the tile is shown, so the test polls for the
        // failed state and runs the event loop on each try. The further settle gives the tile time
        // to put its fallback in place before it is looked up.
        if (row.kind == ImageType::network) {
            auto* net = dynamic_cast<CachedNetworkImageCustomer*>(icon->picture());
            ASSERT_NE(net, nullptr);
            ASSERT_TRUE(testsupport::waitUntil([&] {
                settle();
                return net->state() == CachedNetworkImageCustomer::State::failed;
            }));
            settle();
        }
        auto* shown = icon->findChild<QWidget*>(row.expectedName);
        ASSERT_NE(shown, nullptr);
        auto* glyph = qobject_cast<QLabel*>(shown);
        if (row.glyphSize.isValid()) {
            ASSERT_NE(glyph, nullptr);
            // Compares the logical size, so a pixmap of 64 by 64 at a pixel ratio of 2 still
            // counts as 32 by 32.
            EXPECT_EQ(glyph->pixmap().deviceIndependentSize().toSize(), row.glyphSize);
        } else {
            EXPECT_EQ(glyph, nullptr) << "the product placeholder, not the broken-image icon";
        }
    }
}

// The asset kind tells SVG from raster by the file's ending; the svg kind reads any path as SVG.
TEST_F(CustomIconView, SvgKindReadsThePathAsSvgWhateverItsEnding)
{
    const QString named = m_dir.filePath("dot.png");
    // The copy holds the same SVG text under a .png name, so the ending is the only thing that
    // differs between the rows.
    ASSERT_TRUE(QFile::copy(writeSvg(), named));
    struct Row {
        const char* name;
        ImageType kind;
        QString source;
        bool drawnAsSvg;
    };
    const Row rows[] = {
        {"svg kind, .png name", ImageType::svg, named, true},
        {"svg kind, .svg name", ImageType::svg, writeSvg(), true},
        {"asset kind, .png name", ImageType::asset, named, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CustomIcon::Options options;
        options.kind = row.kind;
        options.source = row.source;
        options.width = options.height = 24;
        auto* icon = show(options);
        auto* svg = dynamic_cast<SvgColorChanger*>(icon->picture());
        if (row.drawnAsSvg) {
            ASSERT_NE(svg, nullptr);
            EXPECT_EQ(svg->state(), SvgColorChanger::State::svg);
            // The circle's own fill colour is still in the text, which shows that this file was
            // loaded and that its colour was not replaced.
            EXPECT_TRUE(svg->svgText().contains(QStringLiteral("#E64A19")));
        } else {
            // How the raster path fails is left open: another kind of widget will do, and so will
            // the same widget in any state but svg.
            EXPECT_TRUE(svg == nullptr || svg->state() != SvgColorChanger::State::svg);
        }
    }
}

TEST_F(CustomIconView, Gallery)
{
    for (const bool dark : {false, true}) {
        ThemeState::instance().setMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        applyAppTheme(true, dark);
        auto* page = showPage([&] {
            auto* p = new QWidget;
            auto* row = new QHBoxLayout(p);
            const BoxDecoration card{dark ? QColor(0x1E293B) : QColor(Qt::white), 10, QColor(0x94A3B8), 1};
            // Adds one 48 tile to the row. The tile joins the layout before it is hovered, and the
            // hover is sent while the page is still being built, so the screenshot shows it next
            // to its resting twin.
            auto add = [&](ImageType kind, QString source, QString businessType, bool hovered) {
                CustomIcon::Options o;
                o.kind = kind;
                o.source = std::move(source);
                o.width = o.height = 48;
                o.decoration = card;
                o.hoverDecoration = BoxDecoration{QColor(0xFFE0D6), 10, QColor(0xE64A19), 2};
                o.hoverEnabled = true;
                o.businessType = std::move(businessType);
                auto* icon = new CustomIcon(o);
                row->addWidget(icon);
                if (hovered)
                    hover(icon, true);
            };
            add(ImageType::asset, writeSvg(), {}, false);
            add(ImageType::asset, writeSvg(), {}, true);
            add(ImageType::asset, m_dir.filePath("none.svg"), {}, false);
            add(ImageType::asset, m_dir.filePath("none.svg"), "FASTFOOD", false);
            add(ImageType::customWidget, {}, {}, false);
            row->addStretch();
            return p;
        });
        ASSERT_NE(page, nullptr);
        settle();
        // Each mode is saved under its own name, so the dark picture does not overwrite the light
        // one.
        EXPECT_FALSE(screenshot(dark ? "ui_kit_custom_icon_dark" : "ui_kit_custom_icon_light").isEmpty());
    }
}

} // namespace
