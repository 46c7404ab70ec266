#include "app/core/constants/assets_constants.h"
#include "app/custom_widgets/images/bundled_picture.h"
#include "support/mapped_libraries.h"
#include "framework/work_pool.h"

#include <QtCore/QFile>
#include <QtCore/QThreadPool>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A 3 × 2 picture with a known pixel, written as PNG bytes under `name` in `dir`.
QString writtenPng(const QTemporaryDir& dir, const QString& name)
{
    QImage picture(3, 2, QImage::Format_ARGB32);
    picture.fill(QColor(0x12, 0x34, 0x56));
    picture.setPixelColor(2, 1, QColor(0xAB, 0xCD, 0xEF));
    const QString path = dir.filePath(name);
    EXPECT_TRUE(picture.save(path, "PNG"));
    return path;
}

TEST(BundledPicture, ReadsTheTypeItsNameSays)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString png = writtenPng(dir, QStringLiteral("plain.png"));
    const QString upper = writtenPng(dir, QStringLiteral("UPPER.PNG"));
    const QString misnamed = writtenPng(dir, QStringLiteral("misnamed.jpg"));
    const QString noSuffix = writtenPng(dir, QStringLiteral("nosuffix"));
    struct Case {
        const char* what;
        QString path;
        bool decoded;
    };
    const Case cases[] = {
        {"a PNG named .png", png, true},
        {"a PNG named .PNG", upper, true},
        {"PNG bytes named .jpg", misnamed, false},
        {"a name without a type", noSuffix, false},
        {"a missing file", dir.filePath(QStringLiteral("missing.png")), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage image = bundled_picture::image(c.path);
        const QPixmap pixmap = bundled_picture::pixmap(c.path);
        EXPECT_EQ(!image.isNull(), c.decoded);
        EXPECT_EQ(!pixmap.isNull(), c.decoded);
        if (!c.decoded || image.isNull())
            continue;
        EXPECT_EQ(image.size(), QSize(3, 2));
        EXPECT_EQ(image.pixelColor(2, 1), QColor(0xAB, 0xCD, 0xEF));
        EXPECT_EQ(image.pixelColor(0, 0), QColor(0x12, 0x34, 0x56));
        EXPECT_EQ(pixmap.size(), QSize(3, 2));
    }
}

// A picture decoded ahead is the one the first read of it takes: here the file is gone by the
// time it is read, so only a picture decoded before can be returned; later reads, and reads after
// the picture decoded ahead was let go of, decode the file again. The first frame's drop lets go
// only of the pictures meant for it; one kept for a later page goes only when that page's path is
// named, and naming another path keeps it.
TEST(BundledPicture, TheFirstReadTakesThePictureDecodedAhead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    enum class Read { Image, Pixmap };
    enum class Drop { None, FirstFrame, ItsPath, OtherPath };
    using bundled_picture::Release;
    struct Case {
        const char* what;
        Read read;
        Release release;
        Drop dropped;
        bool firstDecoded;
    };
    const Case cases[] = {
        {"an image taken once", Read::Image, Release::withFirstFrame, Drop::None, true},
        {"a pixmap taken once", Read::Pixmap, Release::withFirstFrame, Drop::None, true},
        {"dropped with the first frame before it was taken", Read::Image, Release::withFirstFrame, Drop::FirstFrame, false},
        {"dropped by its path", Read::Image, Release::withFirstFrame, Drop::ItsPath, false},
        {"kept for a later page past the first frame", Read::Pixmap, Release::byPath, Drop::FirstFrame, true},
        {"kept for a later page, another path dropped", Read::Image, Release::byPath, Drop::OtherPath, true},
        {"kept for a later page, dropped by its path", Read::Image, Release::byPath, Drop::ItsPath, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = writtenPng(dir, QStringLiteral("ahead%1.png").arg(n++));
        bundled_picture::decodeAhead(path, c.release);
        bundled_picture::decodeAhead(path, c.release); // asked twice, decoded once and taken once
        fw::workPool().waitForDone();
        ASSERT_TRUE(QFile::remove(path));
        switch (c.dropped) {
        case Drop::None: break;
        case Drop::FirstFrame: bundled_picture::dropDecodedAhead(); break;
        case Drop::ItsPath: bundled_picture::dropDecodedAhead(path); break;
        case Drop::OtherPath: bundled_picture::dropDecodedAhead(path + QStringLiteral(".other")); break;
        }
        const QImage first = c.read == Read::Image ? bundled_picture::image(path) : bundled_picture::pixmap(path).toImage();
        EXPECT_EQ(!first.isNull(), c.firstDecoded);
        if (!first.isNull()) {
            EXPECT_EQ(first.size(), QSize(3, 2));
            EXPECT_EQ(first.pixelColor(2, 1), QColor(0xAB, 0xCD, 0xEF));
        }
        EXPECT_TRUE(bundled_picture::image(path).isNull()) << "a second read found a picture of a removed file";
    }
    // Read at once, before its decoding can have ended, it is the same picture as one read plainly.
    const QString logo = AssetsConstants::resourcePath(AssetsConstants::ic_app_logo);
    const QImage plain = bundled_picture::image(logo);
    bundled_picture::decodeAhead(logo);
    EXPECT_EQ(bundled_picture::image(logo), plain);
}

TEST(BundledPicture, TheStartScreensLogosDecodeAtTheirDrawnSize)
{
    EXPECT_EQ(bundled_picture::image(AssetsConstants::resourcePath(AssetsConstants::ic_app_logo)).size(), QSize(480, 480));
    EXPECT_EQ(bundled_picture::pixmap(AssetsConstants::resourcePath(AssetsConstants::ic_dashboard_logo)).size(),
              QSize(960, 240));
}

TEST(BundledPicture, AsksNoImagePlugIn)
{
    if (!testsupport::inFreshProcess()) {
        // Earlier tests of this program may have loaded the plug-ins: the check runs in a copy
        // of its own.
        QString output;
        EXPECT_TRUE(testsupport::runAloneInFreshProcess(QStringLiteral("BundledPicture.AsksNoImagePlugIn"), output))
            << output.toStdString();
        return;
    }
    if (testsupport::libraryMapped("/imageformats/"))
        GTEST_SKIP() << "the test program loaded an image plug-in before any picture was read";
    const QImage logo = bundled_picture::image(AssetsConstants::resourcePath(AssetsConstants::ic_app_logo));
    ASSERT_FALSE(logo.isNull());
    EXPECT_FALSE(testsupport::libraryMapped("/imageformats/"));
}

} // namespace
