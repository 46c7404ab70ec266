/*
 * Builds the product picture widget and its placeholders with various options and checks the
 * states they pass through and the pixels they paint. A view starts from its options, loads
 * through the process-wide cache and moves from loading to either image or failed; the tests wait
 * for that change and then look up child widgets by object name. Because the cache outlives a
 * test, the fixture clears it on both sides, which keeps the request counts meaningful. The last
 * test needs no loading: it switches the application theme, measures the placeholders under both,
 * and leaves the light theme in force.
 */
#include "app/core/ui/image_cache.h"
#include "app/custom_widgets/images/product_cached_network_image.h"
#include "app/custom_widgets/images/product_image_placeholder_util.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_theme.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "support/screenshot.h"
#include "ui_images/image_test_support.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using testsupport::FakeBackend;
using testsupport::ScriptedReply;
using State = ProductCachedNetworkImage::State;

namespace {

class ProductImageViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(backend.start());
        // A picture left by an earlier test could be shown at once, with no loading state and no
        // request.
        ImageCache::instance().clear();
    }
    void TearDown() override { ImageCache::instance().clear(); }

    // Gives the full address as text, the form in which the widget takes its reference. It is
    // valid only once the backend has started.
    QString url(const char* path) const { return backend.baseUrl() + QString::fromLatin1(path); }

    FakeBackend backend;
};

// Returns null when the view has no placeholder, so callers check the result before using it.
QWidget* placeholderOf(QWidget* view)
{
    return view->findChild<QWidget*>(QStringLiteral("productImagePlaceholder"));
}

// What the widget itself paints, on a transparent ground (no window background).
QImage paintedAlone(QWidget* widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so whatever the widget leaves unpainted would otherwise
    // be random.
    image.fill(Qt::transparent);
    // Passing DrawChildren alone leaves out the window background. With it, the corners outside
    // the rounding would be filled and the transparency check could not work.
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// How many pixels of `image` differ from `ground`.
int inkPixels(const QImage& image, const QColor& ground)
{
    // Colours are compared exactly, so the blended pixels along a smoothed edge count as ink too.
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += image.pixelColor(x, y) != ground;
    return ink;
}

} // namespace

TEST_F(ProductImageViewTest, ShowsTheLoadedPictureWithItsFit)
{
    ScriptedReply reply{200, imagetest::pngBody(QSize(200, 100), QColor(0x1D4ED8), QColor(0xF97316)), "image/png"};
    // The delay leaves the view in its loading state long enough to check it and to find the
    // loading label.
    reply.delay = std::chrono::milliseconds(50);
    backend.on("GET", "/img/dish.png", reply);

    ProductCachedNetworkImage::Options options;
    options.imageUrl = url("/img/dish.png");
    options.width = 120;
    options.height = 120;
    // Cover takes the larger of 120/200 and 120/100, so the picture is scaled by 1.2 to 240 by 120
    // and loses 60 pixels on either side. The disc then spans the full width but only rows 30 to
    // 90, which puts the points sampled near the corners on blue ground.
    options.fit = ImageFit::cover;
    options.placeholderBuilder = [](QWidget* parent) {
        auto* label = new QLabel(QStringLiteral("…"), parent);
        label->setObjectName(QStringLiteral("loading"));
        return label;
    };
    ProductCachedNetworkImage view(options);
    view.show();
    EXPECT_EQ(view.state(), State::loading);
    // A guarded pointer, since the view may delete the label once the picture arrives. It then
    // turns null, and the later check accepts either a deleted or a hidden label.
    const QPointer<QLabel> loading = view.findChild<QLabel*>(QStringLiteral("loading"));
    ASSERT_NE(loading, nullptr);

    // Waits for the end of loading rather than for the picture, so a failed load is reported by
    // the next line instead of running into the time limit.
    ASSERT_TRUE(testsupport::waitUntil([&] { return view.state() != State::loading; }));
    ASSERT_EQ(view.state(), State::image);
    // The view hands out the picture in its own size, not scaled to the 120 by 120 box.
    EXPECT_EQ(view.image().size(), QSize(200, 100));
    EXPECT_TRUE(!loading || !loading->isVisible());
    const QImage shown = view.grab().toImage();
    // Cover: the 2:1 picture fills the square, its middle (the orange disc) in the centre and
    // its blue ground at the edges.
    EXPECT_EQ(shown.pixelColor(60, 60), QColor(0xF97316));
    EXPECT_EQ(shown.pixelColor(2, 2), QColor(0x1D4ED8));
    EXPECT_EQ(shown.pixelColor(117, 117), QColor(0x1D4ED8));
    EXPECT_FALSE(testsupport::saveScreenshot(&view, QStringLiteral("product_image_loaded")).isEmpty());

    // A second view of the same picture shows it at once, from the cache.
    ProductCachedNetworkImage again(options);
    // Checked right after construction, before the event loop runs, so the picture cannot have
    // come from a new request.
    EXPECT_EQ(again.state(), State::image);
    EXPECT_EQ(backend.requestsTo("GET", "/img/dish.png").size(), 1u);
}

TEST_F(ProductImageViewTest, ShowsPicturesThatNeedNoNetwork)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The file suffix selects the format in which the picture is saved.
    const QString picked = dir.filePath(QStringLiteral("picked.png"));
    ASSERT_TRUE(imagetest::picture(QSize(30, 20), Qt::green, Qt::black).save(picked));
    const QByteArray inlinePng = imagetest::pngBytes(imagetest::picture(QSize(16, 16), Qt::red, Qt::white));
    struct Case {
        const char* name;
        QString reference;
        ImageOrigin origin;
        // The size of the picture itself. It differs from the 64 by 64 box in each case, so a
        // scaled copy would be noticed.
        QSize natural;
    };
    // The file case depends on its origin: it is marked as picked locally, whereas the other two
    // are given as coming from a server record.
    const Case cases[] = {
        {"inline data", QStringLiteral("data:image/png;base64,") + QString::fromLatin1(inlinePng.toBase64()),
         ImageOrigin::serverRecord, QSize(16, 16)},
        {"a file the user picked", QStringLiteral("file://") + picked, ImageOrigin::localPick, QSize(30, 20)},
        {"our own resource", QStringLiteral("assets/common/svgs/ic_buisness_type3.svg"), ImageOrigin::serverRecord,
         QSize(96, 96)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProductCachedNetworkImage::Options options;
        options.imageUrl = c.reference;
        options.origin = c.origin;
        options.width = 64;
        options.height = 64;
        // The image builder's view takes the place of the drawn picture.
        options.imageBuilder = [](const QImage& image, QWidget* parent) {
            // The parent owns the label, so it is deleted together with the view.
            auto* label = new QLabel(parent);
            label->setObjectName(QStringLiteral("built"));
            label->setPixmap(QPixmap::fromImage(image));
            return label;
        };
        ProductCachedNetworkImage view(options);
        view.show();
        ASSERT_TRUE(testsupport::waitUntil([&] { return view.state() != State::loading; }));
        ASSERT_EQ(view.state(), State::image);
        EXPECT_EQ(view.image().size(), c.natural);
        auto* built = view.findChild<QLabel*>(QStringLiteral("built"));
        ASSERT_NE(built, nullptr);
        EXPECT_TRUE(built->isVisible());
    }
    // The backend is new for this test, so an empty log covers all three cases at once.
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(ProductImageViewTest, ShowsTheOwnersBusinessPlaceholderWhenThereIsNothingToShow)
{
    backend.on("GET", "/img/gone.png", ScriptedReply{404, "{}", "application/json"});
    struct Case {
        const char* name;
        QString reference;
        bool waits; // the failure is known only after a request
    };
    // Only the first case needs a round trip to learn of the failure. The others are settled from
    // the reference alone, so their views have already failed when first asked.
    const Case cases[] = {
        {"not found", url("/img/gone.png"), true},
        {"empty", QString(), false},
        {"a path from a record", QStringLiteral("/home/someone/a.png"), false},
        {"a share from a record", QStringLiteral("\\\\host\\share\\a.png"), false},
        {"an object key", QStringLiteral("products/a.png"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProductCachedNetworkImage::Options options;
        options.imageUrl = c.reference;
        options.width = 120;
        options.height = 120;
        options.businessType = QStringLiteral("RESTAURANT"); // the generic picture without it
        ProductCachedNetworkImage view(options);
        view.show();
        EXPECT_EQ(view.state(), c.waits ? State::loading : State::failed);
        ASSERT_TRUE(testsupport::waitUntil([&] { return view.state() == State::failed; }));
        QWidget* placeholder = placeholderOf(&view);
        ASSERT_NE(placeholder, nullptr);
        // The placeholder names its picture in a property, which lets the choice for the business
        // type be checked without comparing pixels.
        EXPECT_EQ(placeholder->property("asset").toString(),
                  QStringLiteral("assets/common/svgs/ic_product_placeholder_fastfood.svg"));
        EXPECT_EQ(placeholder->size(), QSize(120, 120));
        if (c.waits) {
            const QImage shown = view.grab().toImage();
            // The product background inside the 12-pixel spacing, the picture's ink inside.
            EXPECT_EQ(shown.pixelColor(60, 4), QColor(0xF8FAFC));
            EXPECT_FALSE(testsupport::saveScreenshot(&view, QStringLiteral("product_image_placeholder")).isEmpty());
        }
    }
    // The total over all five views: one for the missing picture and none for the rest.
    EXPECT_EQ(backend.requests().size(), 1u);
}

TEST_F(ProductImageViewTest, PlaceholdersOfEveryBusinessTypeInBothThemes)
{
    const char* types[] = {"RESTAURANT", "DISTRIBUTOR_WAREHOUSE", "WHOLESALER", "RETAILER", "MANUFACTURER", "OTHER"};
    // The sheet owns every placeholder through its layouts and keeps both rows alive, so those
    // built under the light theme still exist after the switch to dark.
    QWidget sheet;
    auto* rows = new QVBoxLayout(&sheet);
    std::vector<QWidget*> light;
    for (bool dark : {false, true}) {
        // Applied before the row is built, so its placeholders are measured under the theme they
        // were made in.
        applyAppTheme(false, dark);
        auto* row = new QHBoxLayout();
        rows->addLayout(row);
        for (const char* type : types) {
            ProductImagePlaceholderUtil::Options options;
            options.businessType = QString::fromLatin1(type);
            options.width = 96;
            options.height = 96;
            options.innerSpacing = QMargins(16, 16, 16, 16);
            options.fit = ImageFit::contain;
            QWidget* box = ProductImagePlaceholderUtil::build(options);
            row->addWidget(box);
            const QImage shown = paintedAlone(box);
            // Product pictures and the other placeholders use different ground colours, so the
            // asset actually chosen decides which pair to expect.
            const bool product = ProductImagePlaceholderUtil::isProductPlaceholder(box->property("asset").toString());
            const QColor expected = QColor(product ? (dark ? 0x0F172A : 0xF8FAFC) : (dark ? 0x1E293B : 0xF1F5F9));
            // The point lies in the middle of the top edge, away from the rounded corners and
            // within the 16-pixel spacing, so it shows bare ground.
            EXPECT_EQ(shown.pixelColor(48, 3), expected) << type << (dark ? " dark" : " light");
            // Rounded corners: the very corner stays clear; the picture is drawn inside the spacing.
            EXPECT_EQ(shown.pixelColor(0, 0).alpha(), 0) << type;
            // Spacing of 16 on each side of 96 leaves a 64 by 64 square, or 4096 pixels; a little
            // under a tenth of them must differ from the ground.
            EXPECT_GT(inkPixels(shown.copy(16, 16, 64, 64), expected), 400) << type << ": the picture is missing";
            // A strip covering columns 12 to 14, just left of where the picture may begin at 16.
            EXPECT_EQ(inkPixels(shown.copy(12, 12, 3, 72), expected), 0) << type << ": drawn into the spacing";
            if (!dark)
                light.push_back(box);
        }
    }
    // What is already shown follows the theme in force.
    EXPECT_EQ(paintedAlone(light.front()).pixelColor(48, 3), QColor(0x0F172A));
    QPalette grey = sheet.palette();
    grey.setColor(QPalette::Window, QColor(0x808080));
    sheet.setPalette(grey);
    // Without this the grey window colour set above might not be painted behind the placeholders.
    sheet.setAutoFillBackground(true);
    EXPECT_FALSE(testsupport::saveScreenshot(&sheet, QStringLiteral("product_placeholders_dark")).isEmpty());
    // The theme is application-wide, so going back to light also matters to tests that run later.
    // It must precede the last check, which expects the first placeholder in its light colour
    // again.
    applyAppTheme(false, false);
    EXPECT_FALSE(testsupport::saveScreenshot(&sheet, QStringLiteral("product_placeholders_light")).isEmpty());
    EXPECT_EQ(paintedAlone(light.front()).pixelColor(48, 3), QColor(0xF8FAFC));
}
