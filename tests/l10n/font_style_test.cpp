#include "app/shell/theme/custom_font_style.h"
#include "framework/registry.h"

#include <QtGui/QFontInfo>
#include <gtest/gtest.h>

namespace {

struct FixedRootWidth final : RootWindowWidth {
    std::optional<qreal> width;
    std::optional<qreal> rootWidth() const override { return width; }
};

struct FixedPalette final : FontPaletteSource {
    FontPalette palette;
    FontPalette fontPalette() const override { return palette; }
};

// The root width and palette live in the service registry, which every test begins empty; the
// built set of styles and the width-band switch are process-wide and put back here.
class SizeScaling : public testing::Test {
protected:
    void SetUp() override { fw::Registry::instance().put<RootWindowWidth>(root); }
    void TearDown() override
    {
        setWidthBandScaling(false);
        CustomFontStyle::reset();
    }
    void rootWidth(qreal width) { root->width = width; }

    std::shared_ptr<FixedRootWidth> root = std::make_shared<FixedRootWidth>();
};

TEST_F(SizeScaling, DesktopScalesByAFixedFactorOnceTheRootExists)
{
    EXPECT_DOUBLE_EQ(customSizeScaler(16), 16);
    rootWidth(1920);
    setWidthBandScaling(false);
    EXPECT_DOUBLE_EQ(customSizeScaler(16), 16 * 0.86);
    EXPECT_DOUBLE_EQ(customSizeScaler(40), 40 * 0.86);
}

TEST_F(SizeScaling, WidthBandsTakeTheNextBandOnABound)
{
    const std::pair<qreal, qreal> cases[] = {{100, 0.81}, {279.9, 0.81}, {280, 0.83},  {374, 0.87}, {375, 0.89},
                                             {767, 1.01}, {1099, 1.09},  {1100, 1.29}, {2560, 1.29}};
    setWidthBandScaling(true);
    for (const auto& [width, factor] : cases) {
        EXPECT_DOUBLE_EQ(widthBandFactor(width), factor) << width;
        rootWidth(width);
        EXPECT_DOUBLE_EQ(customSizeScaler(10), 10 * factor) << width;
    }
}

TEST_F(SizeScaling, StylesTakeColoursAndSizesWhenBuilt)
{
    rootWidth(1280);
    const CustomFontStyle& light = CustomFontStyle::instance();
    EXPECT_EQ(light.s14w600P2.color, QColor(Qt::black));
    EXPECT_EQ(light.s14w600P2.weight, 600);
    EXPECT_DOUBLE_EQ(light.s16w600P2.size, 16 * 0.86);
    EXPECT_EQ(light.s12w500RED.color, QColor::fromRgb(0xF44336));
    EXPECT_EQ(light.s15w500PD.color, QColor::fromRgb(0xE64A19));

    // The set keeps its sizes until the theme applier drops it.
    setWidthBandScaling(true);
    EXPECT_DOUBLE_EQ(CustomFontStyle::instance().s16w600P2.size, 16 * 0.86);

    CustomFontStyle::reset();
    auto dark = std::make_shared<FixedPalette>();
    dark->palette = FontPalette::dark();
    fw::Registry::instance().put<FontPaletteSource>(dark);
    const CustomFontStyle& darkStyles = CustomFontStyle::instance();
    EXPECT_EQ(darkStyles.s14w600P2.color, QColor(Qt::white));
    EXPECT_EQ(darkStyles.s14w400P11.color, QColor::fromRgb(0xF1F5F9));
    EXPECT_DOUBLE_EQ(darkStyles.s16w600P2.size, 16 * 1.29);
}

TEST(CustomFont, ResolvesToInter)
{
    ASSERT_TRUE(loadCustomFont()) << "fonts-inter is not installed";
    TextStyle style{Qt::black, 600, 13.76};
    const QFont font = style.font();
    EXPECT_EQ(QFontInfo(font).family(), "Inter");
    EXPECT_EQ(font.pixelSize(), 14);
    EXPECT_EQ(font.weight(), QFont::DemiBold);
}

} // namespace
