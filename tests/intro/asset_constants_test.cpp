// The brand pictures and the bundled fonts: every constant names a picture the program really
// carries, the configuration's onboarding icons name the same files, and the fonts the views
// are drawn with come from the bundle.
#include "app/core/constants/assets_constants.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/material_icon.h"
#include "app/models/config/app_config.h"
#include "app/base/json/json_read.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QFontDatabase>
#include <QtGui/QFontInfo>
#include <QtGui/QImageReader>
#include <QtSvg/QSvgRenderer>
#include <gtest/gtest.h>

#include <boost/json.hpp>

namespace {

// Vector and raster pictures take different checks: an SVG has to parse and have a view box with
// an area, while a raster file has to decode and hold an opaque pixel. The trace carries the
// constant's name, so a failure inside the loop tells which entry it belongs to.
TEST(AssetsConstants, EveryConstantIsABrandPictureTheProgramCanDraw)
{
    for (const AssetsConstants::Entry& entry : AssetsConstants::all()) {
        SCOPED_TRACE(entry.name);
        // The entry points at the constant instead of holding a copy, so the path is read here,
        // while the test runs.
        const QString& path = *entry.path;
        EXPECT_TRUE(path.startsWith(QStringLiteral("assets/morvessa/"))) << path.toStdString();
        const QString resource = AssetsConstants::resourcePath(path);
        if (path.endsWith(QLatin1String(".svg"))) {
            QSvgRenderer svg(resource);
            EXPECT_TRUE(svg.isValid()) << path.toStdString();
            EXPECT_FALSE(svg.viewBoxF().isEmpty());
            continue;
        }
        QImageReader reader(resource);
        // The file's content must be what its name says, not a picture of another kind.
        EXPECT_EQ(reader.format(), QFileInfo(path).suffix().toLatin1()) << path.toStdString();
        const QImage image = reader.read();
        // A fatal failure ends the whole test, not just this turn of the loop, so the entries
        // after an unreadable picture are not checked in that run.
        ASSERT_FALSE(image.isNull()) << path.toStdString() << ": " << reader.errorString().toStdString();
        // Drawn, not blank: some pixel is opaque.
        bool opaque = false;
        // Every fourth pixel in both directions is sampled, and both loops stop at the first hit.
        // In an 8 by 8 picture that means (0,0), (4,0), (0,4) and (4,4), so opaque parts lying
        // only between the samples would count as blank.
        for (int y = 0; y < image.height() && !opaque; y += 4)
            for (int x = 0; x < image.width() && !opaque; x += 4)
                opaque = qAlpha(image.pixel(x, y)) == 255;
        EXPECT_TRUE(opaque) << path.toStdString();
    }
}

TEST(AssetsConstants, PathsAreTheBundleFolderAndTheFilesOwnPart)
{
    EXPECT_EQ(AssetsConstants::ic_app_logo, QStringLiteral("assets/morvessa/images/ic_app_logo.png"));
    EXPECT_EQ(AssetsConstants::img_intro_background, QStringLiteral("assets/morvessa/svgs/img_intro_background.svg"));
    EXPECT_EQ(AssetsConstants::ic_splash_loading_gif, QStringLiteral("assets/morvessa/images/ic_splash_loading.gif"));
}

TEST(AssetsConstants, TheLoadingMarkIsAnAnimation)
{
    QImageReader reader(AssetsConstants::resourcePath(AssetsConstants::ic_splash_loading_gif));
    ASSERT_TRUE(reader.supportsAnimation());
    QImage first = reader.read();
    // Either answer is enough: a format handler that cannot jump returns false, and canRead then
    // tells whether another frame follows.
    ASSERT_TRUE(reader.jumpToNextImage() || reader.canRead());
    QImage second = reader.read();
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_NE(first, second) << "the frames do not move";
    EXPECT_GT(reader.nextImageDelay(), 0);
}

TEST(AssetsConstants, TheBuiltInOnboardingIconsNameTheBundledPictures)
{
    const AppConfig config;
    const jsonio::Array& entries = config.onBoardingData.get();
    // Without this check an empty list would pass, since the loop below would compare nothing.
    ASSERT_FALSE(entries.empty());
    const QString pictures[] = {AssetsConstants::ic_onboarding_1, AssetsConstants::ic_onboarding_2,
                                AssetsConstants::ic_onboarding_3};
    // The bound of 3 is the length of the pictures array; entries after the third are not compared
    // here.
    for (size_t i = 0; i < entries.size() && i < 3; ++i) {
        const jsonio::Object* entry = entries[i].if_object();
        ASSERT_NE(entry, nullptr);
        // An entry whose icon is missing or is not text reads as an empty string, which then fails
        // the comparison.
        EXPECT_EQ(jsonio::readStrictText(jsonio::find(*entry, "icon")).value_or(QString()), pictures[i]);
    }
}

struct BundledFont {
    const char* file;
    const char* family; // null for a licence text
};

TEST(BundledFonts, TheFacesAndTheirLicencesAreInTheResources)
{
    const BundledFont files[] = {
        {"Inter-Regular.otf", "Inter"},
        {"Inter-Medium.otf", "Inter"},
        {"Inter-SemiBold.otf", "Inter"},
        {"Inter-Bold.otf", "Inter"},
        {"NotoSans-Regular.ttf", "Noto Sans"},
        {"NotoSans-Bold.ttf", "Noto Sans"},
        {"MaterialIcons-Regular.ttf", "Material Icons"},
        {"Inter-LICENCE.txt", nullptr},
        {"NotoSans-LICENCE.txt", nullptr},
        {"MaterialIcons-LICENCE.txt", nullptr},
    };
    for (const BundledFont& font : files) {
        SCOPED_TRACE(font.file);
        QFile file(QStringLiteral(":/assets/fonts/") + QLatin1String(font.file));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray data = file.readAll();
        if (!font.family) {
            EXPECT_TRUE(data.contains("License") || data.contains("LICENSE")) << "not a licence text";
            continue;
        }
        // Qt returns -1 when the data holds no usable font, hence the check for zero or more
        // before the families are asked for.
        const int id = QFontDatabase::addApplicationFontFromData(data);
        ASSERT_GE(id, 0);
        EXPECT_TRUE(QFontDatabase::applicationFontFamilies(id).contains(QLatin1String(font.family)));
    }
}

TEST(BundledFonts, TheProgramsFontsResolveToTheBundledFaces)
{
    ASSERT_TRUE(loadCustomFont());
    // QFontInfo reports the face that was really matched, whereas QFont would only repeat the
    // family that was asked for. A silent fall back to a system font therefore shows here.
    EXPECT_EQ(QFontInfo(TextStyle{Qt::black, 700, 16}.font()).family(), QStringLiteral("Inter"));
    EXPECT_TRUE(materialicons::isAvailable());
    EXPECT_EQ(QFontInfo(materialicons::font(24)).family(), QStringLiteral("Material Icons"));
}

} // namespace
