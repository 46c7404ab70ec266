#include "app/theme/material_icon.h"
#include "app/theme/bundled_font_faces.h"
#include "app/theme/custom_font_style.h"
#include "framework/registry.h"
#include "support/mapped_libraries.h"

#include <QtGui/QFontDatabase>
#include <QtGui/QFontInfo>
#include <QtCore/QThread>
#include <QtGui/QGuiApplication>
#include <QtTest/QSignalSpy>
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

// Registering a face empties Qt's whole font cache: once the theme's faces are in, the first
// page's glyphs (the icon in a sign-in field) and texts register none, so the fonts the window has
// resolved are kept.
TEST(CustomFont, TheFirstPagesFacesAreAllRegisteredWithTheTheme)
{
    ASSERT_TRUE(loadCustomFont()) << "fonts-inter is not installed";
    QSignalSpy changes(qGuiApp, &QGuiApplication::fontDatabaseChanged);
    ASSERT_TRUE(materialicons::isAvailable());
    EXPECT_EQ(QFontInfo(materialicons::font(18)).family(), QStringLiteral("Material Icons"));
    for (const int weight : {400, 500, 600, 700})
        EXPECT_EQ(QFontInfo(TextStyle{Qt::black, weight, 14}.font()).family(), QStringLiteral("Inter")) << weight;
    EXPECT_EQ(changes.count(), 0) << "a face was registered after the theme's";
}

// The start registers the faces on another thread while it opens the box: the theme's step then
// finds them all, the texts and icons of the first page resolve to them on the window's thread,
// and none is registered there again (which would empty the window's font cache).
TEST(CustomFont, FacesRegisteredAheadServeTheWindowsThread)
{
    if (!testsupport::inFreshProcess()) {
        // Earlier tests of this program have registered the faces already: the check runs in a
        // copy of its own.
        QString output;
        EXPECT_TRUE(
            testsupport::runAloneInFreshProcess(QStringLiteral("CustomFont.FacesRegisteredAheadServeTheWindowsThread"), output))
            << output.toStdString();
        return;
    }
    QThread* const windowThread = QThread::currentThread();
    int onWindowThread = 0;
    int elsewhere = 0;
    QObject::connect(
        qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp,
        [&] { ++(QThread::currentThread() == windowThread ? onWindowThread : elsewhere); }, Qt::DirectConnection);
    registerBundledFontsAhead();
    registerBundledFontsAhead(); // a second start of it registers nothing more
    ASSERT_TRUE(loadCustomFont()) << "fonts-inter is not installed";
    EXPECT_EQ(onWindowThread, 0) << "a face was registered on the window's thread";
    EXPECT_EQ(elsewhere, 7) << "six text faces and the icon face, each once";
    for (const int weight : {400, 500, 600, 700})
        EXPECT_EQ(QFontInfo(TextStyle{Qt::black, weight, 14}.font()).family(), QStringLiteral("Inter")) << weight;
    ASSERT_TRUE(materialicons::isAvailable());
    EXPECT_EQ(QFontInfo(materialicons::font(18)).family(), QStringLiteral("Material Icons"));
    EXPECT_EQ(onWindowThread, 0);
}

TEST(CustomFont, ABundledFaceRegistersUnderItsFamily)
{
    const struct {
        const char* file;
        const char* family;
    } faces[] = {
        {"Inter-Bold.otf", "Inter"}, {"NotoSans-Regular.ttf", "Noto Sans"}, {"MaterialIcons-Regular.ttf", "Material Icons"}};
    for (const auto& face : faces) {
        const int id = addBundledFontFace(QStringLiteral(":/assets/fonts/") + QLatin1String(face.file));
        ASSERT_GE(id, 0) << face.file;
        EXPECT_EQ(QFontDatabase::applicationFontFamilies(id), QStringList{QLatin1String(face.family)}) << face.file;
    }
    EXPECT_EQ(addBundledFontFace(QStringLiteral(":/assets/fonts/NoSuchFace.ttf")), -1);
}

} // namespace
