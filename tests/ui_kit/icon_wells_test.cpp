// Icon wells: the asset and profile menu tables, the icon size rule, the fill by accent and
// emphasis, and how they look in both themes.
#include "app/custom_widgets/visuals/app_icon_well.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_colors.h"
#include "app/theme/app_theme.h"
#include "app/theme/material_icon.h"
#include "app/theme/theme_state.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QGridLayout>

#include <cmath>
#include <limits>

namespace {

// Builds a well from each asset path and checks what the table supplies against what the caller
// overrides. A path that is not in the table still gives a well, with the category icon and size
// 44.
TEST(IconWellsFromAsset, TakesSizeIconAndEmphasisFromTheTable)
{
    struct Row {
        const char* path;
        // Empty means not given: the well then takes its size from the table, and its icon size
        // from the size.
        std::optional<qreal> size, iconSize;
        MaterialIcon icon;
        // Up to size 30 the icon takes 0.55 of the well: 24 gives 13.2 and 30 gives 16.5. From 31
        // on the rows expect a flat 22, unless an icon size is given, as with 40 and 12.
        qreal expectedSize, expectedIconSize;
        qreal fillAlpha;
    };
    const Row rows[] = {
        {"assets/common/svgs/ic_clock.svg", {}, {}, MaterialIcon::accessTime, 24, 13.2, 0.08},
        {"assets/common/svgs/ic_selected_user.svg", {}, {}, MaterialIcon::person, 44, 22, 0.14},
        {"assets/common/svgs/ic_inventory_item.svg", {}, {}, MaterialIcon::locationOn, 44, 22, 0.08},
        {"assets/common/svgs/ic_sidebar_my_orders.svg", {}, {}, MaterialIcon::receiptLong, 44, 22, 0.08},
        {"assets/common/svgs/unknown.svg", {}, {}, MaterialIcon::category, 44, 22, 0.08},
        // compared whole: another folder or letter case is not in the table
        {"assets/other/ic_clock.svg", {}, {}, MaterialIcon::category, 44, 22, 0.08},
        {"assets/common/svgs/IC_CLOCK.svg", {}, {}, MaterialIcon::category, 44, 22, 0.08},
        {"assets/common/svgs/ic_order.svg", 30, {}, MaterialIcon::receiptLong, 30, 16.5, 0.08},
        {"assets/common/svgs/ic_order.svg", 31, {}, MaterialIcon::receiptLong, 31, 22, 0.08},
        {"assets/common/svgs/ic_order.svg", 40, 12, MaterialIcon::receiptLong, 40, 12, 0.08},
    };
    for (const Row& row : rows) {
        // The -1 in the trace stands for a row without a size.
        SCOPED_TRACE(std::string(row.path) + " size " + std::to_string(row.size.value_or(-1)));
        // The well has no parent here, so the pointer has to free it.
        std::unique_ptr<AppIconWell> well(AppIconWell::fromAsset(QString::fromLatin1(row.path), row.size, row.iconSize));
        EXPECT_EQ(well->icon(), row.icon);
        EXPECT_DOUBLE_EQ(well->designSize(), row.expectedSize);
        EXPECT_NEAR(well->designIconSize(), row.expectedIconSize, 1e-9);
        // The margin covers rounding to 8 bits, where 0.08 becomes 20/255 or 0.078, and is still
        // narrow enough to tell 0.08 from 0.14.
        EXPECT_NEAR(well->fill().alphaF(), row.fillAlpha, 0.005);
        EXPECT_EQ(well->iconColor(), AppColors::primary());
    }
    // Comparisons with NaN are false, so the result must not depend on one being true; the flat 22
    // is expected.
    EXPECT_DOUBLE_EQ(AppIconWell::defaultIconSize(std::numeric_limits<qreal>::quiet_NaN()), 22);
}

// The table's solid glyphs given as outlined (the pins and the egg) are drawn as their outline:
// inside the filled glyph's shape, and hollow.
TEST(IconWellsFromAsset, OutlinedSolidGlyphsAreDrawnHollow)
{
    struct Row {
        const char* path;
        bool outlined;
    };
    // Only the flag is checked in this loop; how the outline looks is measured from pixels further
    // down.
    for (const Row& row : {Row{"assets/common/svgs/ic_location.svg", true}, Row{"assets/common/svgs/ic_inventory_item.svg", true},
                           Row{"assets/common/svgs/ic_inventory_ingredients.svg", true}, Row{"assets/common/svgs/ic_order.svg", false},
                           Row{"assets/common/svgs/ic_selected_user.svg", false}}) {
        SCOPED_TRACE(row.path);
        std::unique_ptr<AppIconWell> well(AppIconWell::fromAsset(QString::fromLatin1(row.path)));
        EXPECT_EQ(well->outlined(), row.outlined);
    }
    // The pixel counts below need the icon font; without it they would say nothing about the
    // glyphs.
    ASSERT_TRUE(materialicons::isAvailable());
    for (const MaterialIcon icon : {MaterialIcon::locationOn, MaterialIcon::egg}) {
        SCOPED_TRACE(int(icon));
        const QImage filled = materialicons::pixmap(icon, 48, Qt::black).toImage();
        const QImage outline = materialicons::outlinedPixmap(icon, 48, Qt::black).toImage();
        int inFilled = 0, inOutline = 0, outside = 0, hollow = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) {
                // Alpha above 128 counts as ink, and only exactly 0 as empty. The smoothed edge
                // pixels between are left out: outline ink over a filled alpha of 60 does not
                // count as outside, over 0 it does.
                const bool f = qAlpha(filled.pixel(x, y)) > 128, o = qAlpha(outline.pixel(x, y)) > 128;
                inFilled += f;
                inOutline += o;
                outside += o && qAlpha(filled.pixel(x, y)) == 0;
                hollow += f && qAlpha(outline.pixel(x, y)) == 0;
            }
        // For a filled glyph of 1000 pixels, the outline needs more than 200 and the hollow more
        // than 100. Two identical pictures would pass the first check and fail the second with a
        // hollow of 0.
        EXPECT_GT(inOutline, inFilled / 5) << "the outline is drawn";
        EXPECT_GT(hollow, inFilled / 10) << "and the shape is left hollow inside it";
        EXPECT_EQ(outside, 0) << "it stays inside the glyph's shape";
    }
}

// The lookup has three steps: the entry id, then the icon path through the asset table, then the
// category icon. The prefix is part of the id, so the login and orders-history entries match with
// one prefix and not with the other.
TEST(IconWellsProfileMenu, MapsEntryIdsThenIconPathsThenTheGenericIcon)
{
    struct Row {
        const char* id;
        const char* path;
        MaterialIcon icon;
    };
    const Row rows[] = {
        {"ID_CDSM_LOGIN", "", MaterialIcon::login},
        {"ID_BDSM_LOGIN", "", MaterialIcon::category}, // no business login entry
        {"ID_BDSM_ORDERS_HISTORY", "", MaterialIcon::history},
        {"ID_CDSM_ORDERS_HISTORY", "", MaterialIcon::category},
        {"ID_BDSM_CHANGE_PROFILE", "", MaterialIcon::swapHoriz},
        {"ID_CDSM_QR_CODE", "", MaterialIcon::qrCode},
        {"ID_CDSM_SETTINGS", "assets/common/svgs/ic_clock.svg", MaterialIcon::settings}, // the id wins
        {"ID_OTHER", "assets/common/svgs/ic_clock.svg", MaterialIcon::accessTime},
        {"ID_OTHER", "", MaterialIcon::category},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.id) + " / " + row.path);
        EXPECT_EQ(AppIconWell::profileMenuIcon(QString::fromLatin1(row.id), QString::fromLatin1(row.path)), row.icon);
    }
    // With no path given, the icon can only come from the id. Wells for menu entries have their
    // own sizes, 36 with an 18 icon.
    std::unique_ptr<AppIconWell> well(AppIconWell::forProfileMenuItem("ID_CDSM_LOGOUT", {}));
    EXPECT_EQ(well->icon(), MaterialIcon::logout);
    EXPECT_DOUBLE_EQ(well->designSize(), 36);
    EXPECT_DOUBLE_EQ(well->designIconSize(), 18);
    EXPECT_NEAR(well->fill().alphaF(), 0.08, 0.005);
}

// Goes through the four combinations of accent and emphasis. The fill keeps the primary colour
// throughout and changes only in opacity, whereas the accent also decides the icon's colour.
TEST(IconWellsColours, FillAndIconColourFollowAccentEmphasisAndTheme)
{
    struct Row {
        bool accent, emphasised;
        qreal fillAlpha;
    };
    for (const Row row : {Row{true, true, 0.14}, Row{true, false, 0.08}, Row{false, true, 0.06}, Row{false, false, 0.04}}) {
        AppIconWell well(MaterialIcon::tune, 40, 20, row.accent, row.emphasised);
        EXPECT_NEAR(well.fill().alphaF(), row.fillAlpha, 0.005) << row.accent << row.emphasised;
        // rgb() leaves the alpha out, so this compares the hue alone; the line above has covered
        // the opacity.
        EXPECT_EQ(well.fill().rgb(), AppColors::primary().rgb());
        EXPECT_EQ(well.iconColor(), row.accent ? AppColors::primary() : QColor(0x475569));
    }
    // A colour given by the caller wins over the accent, which would otherwise make the icon
    // primary.
    AppIconWell given(MaterialIcon::tune, 40, 20, true, false, QColor(Qt::red));
    EXPECT_EQ(given.iconColor(), QColor(Qt::red));
}

class IconWellsView : public testsupport::ScreenTest {};

// Lays out table wells, menu wells and a plain one in both themes and takes a picture of each
// page. It checks that a picture was produced, not what it looks like.
TEST_F(IconWellsView, Gallery)
{
    const char* paths[] = {"ic_select_user", "ic_selected_user", "ic_address", "ic_order", "ic_expense",
                           "ic_promo_code", "ic_phone_number", "ic_shift", "ic_clock", "ic_delivery",
                           "ic_total_amount", "ic_sidebar_settings", "unknown"};
    for (const bool dark : {false, true}) {
        // The mode is set before the palette is applied, and both before the page is built, so the
        // wells are made under the theme they are pictured in.
        ThemeState::instance().setMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        applyAppTheme(true, dark);
        auto* page = showPage([&] {
            auto* p = new QWidget;
            auto* grid = new QGridLayout(p);
            int column = 0;
            for (const char* name : paths)
                grid->addWidget(AppIconWell::fromAsset(QStringLiteral("assets/common/svgs/%1.svg").arg(QLatin1String(name))),
                                0, column++);
            column = 0;
            for (const char* id : {"ID_CDSM_LOGIN", "ID_BDSM_MANAGE_BUSINESS", "ID_BDSM_CREDIT_BOOK", "ID_CDSM_QR_CODE"})
                grid->addWidget(AppIconWell::forProfileMenuItem(QString::fromLatin1(id), {}), 1, column++);
            grid->addWidget(new AppIconWell(MaterialIcon::tune, 40, 20, false, false), 1, column++);
            // Row 2 and column 20 stay empty and take up the spare space, which packs the wells
            // into the top left corner. The longest row ends at column 12.
            grid->setRowStretch(2, 1);
            grid->setColumnStretch(20, 1);
            return p;
        });
        ASSERT_NE(page, nullptr);
        EXPECT_FALSE(screenshot(dark ? "ui_kit_icon_wells_dark" : "ui_kit_icon_wells_light").isEmpty());
    }
}

} // namespace
