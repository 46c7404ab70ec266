// The demo customer on the phone layout, in the whole program over the local back end: opens the
// demo restaurant, puts a drink with a photo and one without in the cart from their pages, and
// opens the cart. The first line shows its photo, the second the food mark on its light box; the
// long name is cut on one line, and the line's buttons and quantity box stay whole at the phone's
// width and at 360 pixels.
#include "app/core/constants/routes.h"
#include "app/theme/material_icon.h"
#include "app/modules/storefront/web/views/storefront_order_views.h"
#include "app/theme/app_colors.h"
#include "e2e/program_journey.h"
#include "e2e/web_storefront_cards.h"
#include "support/local_backend.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPainter>
#include <QtWidgets/QListView>

#include <boost/json.hpp>

#include <cstdlib>

#include <gtest/gtest.h>

namespace storefront_cart_phone_journey_test {

using namespace std::chrono_literals;

const QString kLongName = QStringLiteral("Fresh Lime Soda with Crushed Mint Leaves and Ice");
const QColor kPhotoColour(0xD0, 0x10, 0x20);

QString photoData()
{
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(kPhotoColour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

// The demo restaurant with an approved photo on the Mint Margarita and a long name on the Fresh
// Lime, which has no photo.
QString seedWithAPhoto()
{
    static QTemporaryDir folder;
    QFile in(testsupport::LocalBackend::folder() + QStringLiteral("/fixtures/demo_restaurant.json"));
    if (!folder.isValid() || !in.open(QIODevice::ReadOnly))
        return {};
    boost::json::value seed = boost::json::parse(in.readAll().toStdString());
    for (boost::json::value& entry : seed.at("products").as_array()) {
        boost::json::object& product = entry.as_object();
        if (product.at("id").as_string() == "prd-021") {
            product["approvalStatus"] = "01";
            product["imageUrls"] = boost::json::array{boost::json::string(photoData().toStdString())};
        } else if (product.at("id").as_string() == "prd-022") {
            product["approvalStatus"] = "01";
            product["productName"] = boost::json::string(kLongName.toStdString());
            product["displayName"] = boost::json::string(kLongName.toStdString());
        }
    }
    const QString path = folder.path() + QStringLiteral("/seed.json");
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    out.write(QByteArray::fromStdString(boost::json::serialize(seed)));
    return path;
}

int distance(QRgb a, const QColor& b)
{
    return std::abs(qRed(a) - b.red()) + std::abs(qGreen(a) - b.green()) + std::abs(qBlue(a) - b.blue());
}

// The share of the pixels of `shown` from `at` on, `expected`'s size, that stand far from it.
double mismatch(const QImage& shown, const QImage& expected, QPoint at)
{
    int far = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (distance(shown.pixel(at.x() + x, at.y() + y), QColor(expected.pixel(x, y))) > 60)
                ++far;
    return double(far) / (expected.width() * expected.height());
}

class StorefrontCartPhoneJourney : public journey::ProgramJourney {
protected:
    StorefrontCartPhoneJourney() : journey::ProgramJourney(testsupport::LocalBackend::Options{.fixture = seedWithAPhoto()})
    {
        m_phoneLayout = true;
    }

    // The name on one line, cut; the picture, the name and the four controls apart from each
    // other and whole inside the line and the list.
    void expectTheLinesWhole(QListView* list)
    {
        using C = CartSelectedItemsMobView::LineControl;
        QFont bold = list->font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        SCOPED_TRACE(list->viewport()->width());
        for (int row = 0; row < 2; ++row) {
            const QRect rowRect = list->visualRect(list->model()->index(row, 0));
            const QRect name = CartSelectedItemsMobView::controlRect(rowRect, C::name);
            EXPECT_GE(name.height(), metrics.height()) << "row " << row;
            EXPECT_LT(name.height(), 2 * metrics.lineSpacing()) << "the name has one line, row " << row;
            const C parts[] = {C::picture, C::name, C::minus, C::plus, C::edit, C::remove};
            for (const C a : parts) {
                const QRect at = CartSelectedItemsMobView::controlRect(rowRect, a);
                EXPECT_TRUE(rowRect.contains(at)) << "part " << int(a) << " row " << row;
                EXPECT_TRUE(list->viewport()->rect().contains(at)) << "part " << int(a) << " row " << row;
                for (const C b : parts) {
                    if (a < b) {
                        EXPECT_FALSE(at.intersects(CartSelectedItemsMobView::controlRect(rowRect, b)))
                            << "parts " << int(a) << " and " << int(b) << " row " << row;
                    }
                }
            }
        }
        const QRect second = CartSelectedItemsMobView::controlRect(list->visualRect(list->model()->index(1, 0)), C::name);
        EXPECT_GT(metrics.horizontalAdvance(kLongName), second.width()) << "the long name would have fitted";
    }
};

TEST_F(StorefrontCartPhoneJourney, ALineShowsItsPhotoOrTheFoodMarkWithItsNameCutOnOneLine)
{
    // The restaurant takes orders only while its day is open.
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(typeTheCustomersPhoneSignIn());
    ASSERT_NO_FATAL_FAILURE(openFromTheRestaurantList(QStringLiteral("Demo Grill House")));
    ASSERT_TRUE(settleUntil([&] {
        auto* menu = shown<QListView>(QStringLiteral("menuList"));
        return route() == Routes::VK_SFR_RESTAURANTS_ITEMS_LISTING_MOB && menu && menu->model()->rowCount() > 0;
    })) << route().toStdString();
    ASSERT_NO_FATAL_FAILURE(addFromItsPage(QStringLiteral("Mint"), QStringLiteral("Mint Margarita")));
    ASSERT_NO_FATAL_FAILURE(addFromItsPage(QStringLiteral("Fresh Lime"), kLongName));
    click(QStringLiteral("viewCartButton"));
    QListView* list = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        list = shown<QListView>(QStringLiteral("cartLines"));
        return route() == Routes::MORVESSA_SFR_RESTAURANTS_CART_SELECTED_ITEMS_MOB && list && list->model()->rowCount() == 2;
    })) << route().toStdString();
    ASSERT_EQ(list->model()->index(0, 0).data().toString(), QStringLiteral("Mint Margarita"));

    using C = CartSelectedItemsMobView::LineControl;
    const auto pictureAt = [&](int row) {
        return CartSelectedItemsMobView::controlRect(list->visualRect(list->model()->index(row, 0)), C::picture);
    };
    // The photo arrives in the background; its line is painted again then.
    QImage grabbed;
    const bool photo = settleUntil([&] {
        grabbed = list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (grabbed.size() != list->viewport()->size()) // a screen of more than one pixel a point
            grabbed = grabbed.scaled(list->viewport()->size());
        return distance(grabbed.pixel(pictureAt(0).center()), kPhotoColour) < 30;
    });
    EXPECT_TRUE(photo) << "the first line shows no photo";
    EXPECT_EQ(pictureAt(0).size(), QSize(100, 100));

    // The second line: the food mark on the light box, as the painter draws it, not a photo and
    // not the mark of a picture that cannot be shown.
    const AppColors& colours = AppColors::instance();
    const QRect box = pictureAt(1);
    EXPECT_EQ(box.size(), QSize(100, 100));
    const auto markOn = [&](MaterialIcon icon) {
        QImage expected(50, 50, QImage::Format_RGB32);
        expected.fill(colours.shade200);
        QPainter painter(&expected);
        painter.drawPixmap(0, 0, materialicons::pixmap(icon, 50, colours.shade600));
        return expected;
    };
    const QPoint markAt = box.topLeft() + QPoint(25, 25); // the mark, half the box, in its very middle
    EXPECT_LT(mismatch(grabbed, markOn(MaterialIcon::restaurant), markAt), 0.05) << "no food mark on the second line";
    EXPECT_GT(mismatch(grabbed, markOn(MaterialIcon::imageNotSupported), markAt), 0.05) << "the broken-picture mark";
    EXPECT_LT(distance(grabbed.pixel(box.topLeft() + QPoint(12, 12)), colours.shade200), 30) << "not on the light box";
    screenshot(QStringLiteral("journey_phone_cart_pictures_light"));

    expectTheLinesWhole(list);
    m_window->resize(360, m_window->height());
    settle();
    ASSERT_LE(list->viewport()->width(), 360);
    expectTheLinesWhole(list);
    screenshot(QStringLiteral("journey_phone_cart_pictures_360"));
}

} // namespace storefront_cart_phone_journey_test
