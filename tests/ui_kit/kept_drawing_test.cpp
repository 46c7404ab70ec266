// Shapes a grid paints in every tile, drawn once and copied: a copy shows the pixels the shape
// drawn in place shows, wherever a tile's corner falls within a pixel and at every pixel ratio,
// the key keeps apart drawings that differ, and a painter a copy cannot stand in for (or another
// thread than the UI's) gets the shape drawn in place.
#include "app/custom_widgets/controls/quantity_control.h"
#include "app/custom_widgets/images/product_image_placeholder_util.h"
#include "app/custom_widgets/visuals/kept_drawing.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

namespace {

// A rounded box with an outline and a round mark inside it: antialiased edges everywhere.
void drawShape(QPainter& p, const QRectF& area, const QColor& fill)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(area.adjusted(1, 1, -1, -1), 7, 7);
    p.fillPath(box, fill);
    p.setPen(QPen(QColor(0x33, 0x44, 0x55, 200), 1.3));
    p.drawPath(box);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF9, 0x73, 0x16, 160));
    p.drawEllipse(area.center(), area.width() / 5, area.height() / 5);
    p.restore();
}

QImage canvas(qreal ratio)
{
    QImage image(QSize(120, 90) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(0xF4, 0xF6, 0xF8));
    return image;
}

// The largest difference of any channel of any pixel.
int largestDifference(const QImage& a, const QImage& b)
{
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q)),
                             std::abs(qAlpha(p) - qAlpha(q))});
        }
    return most;
}

// Blending a copy onto the tile rounds a channel at most this far from blending each shape in
// place (of 255); a shape drawn out of place differs by far more.
constexpr int kRounding = 3;

struct Painted {
    QImage inPlace;
    QImage copied;
};

// The shape over `area` on a painter moved by `moved`, drawn in place and through a kept copy.
Painted paintBothWays(const QByteArray& key, const QRectF& area, QPointF moved, qreal ratio, const QColor& fill)
{
    Painted out{canvas(ratio), canvas(ratio)};
    {
        QPainter p(&out.inPlace);
        p.translate(moved);
        drawShape(p, area, fill);
    }
    {
        QPainter p(&out.copied);
        p.translate(moved);
        kit::paintKept(p, key, area, [&](QPainter& onto) { drawShape(onto, area, fill); });
    }
    return out;
}

TEST(KeptDrawing, ACopyShowsTheShapeDrawnInPlaceWhereverItsCornerFallsAndAtEveryPixelRatio)
{
    const QColor fill(0x22, 0x99, 0x55);
    const struct {
        QRectF area;
        QPointF moved;
        qreal ratio;
    } rows[] = {
        {{10, 10, 60, 40}, {0, 0}, 1},        {{10.5, 10.25, 60, 40}, {0, 0}, 1}, {{3.3, 7.7, 61.4, 39.6}, {2.6, 0.1}, 1},
        {{10.5, 10.25, 60, 40}, {0, 0}, 2},   {{3.3, 7.7, 61.4, 39.6}, {1, 2}, 1.5},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "area " << row.area.x() << "," << row.area.y() << " moved " << row.moved.x() << ","
                                        << row.moved.y() << " ratio " << row.ratio);
        // Drawn twice: the first copy is made, the second taken from what was kept.
        for (int pass = 0; pass < 2; ++pass) {
            const Painted painted = paintBothWays("test-shape", row.area, row.moved, row.ratio, fill);
            EXPECT_LE(largestDifference(painted.inPlace, painted.copied), kRounding) << "pass " << pass;
        }
    }
}

TEST(KeptDrawing, DrawingsOfAnotherKeyAreKeptApart)
{
    const QRectF area(10.5, 10.5, 60, 40);
    const Painted green = paintBothWays("keyed-shape-green", area, {}, 1, QColor(0x22, 0x99, 0x55));
    const Painted red = paintBothWays("keyed-shape-red", area, {}, 1, QColor(0xDC, 0x26, 0x26));
    EXPECT_LE(largestDifference(red.inPlace, red.copied), kRounding);
    EXPECT_GT(largestDifference(green.copied, red.copied), 100);
}

// A copy cannot stand in where the painter scales or fades what it draws: the shape is drawn in
// place, so both ways agree exactly.
TEST(KeptDrawing, AScaledOrFadedPainterGetsTheShapeDrawnInPlace)
{
    const QRectF area(10.5, 10.25, 40, 30);
    const QColor fill(0x22, 0x99, 0x55);
    for (const bool scaled : {true, false}) {
        SCOPED_TRACE(scaled ? "scaled" : "faded");
        QImage inPlace = canvas(1);
        QImage copied = canvas(1);
        for (QImage* image : {&inPlace, &copied}) {
            QPainter p(image);
            if (scaled)
                p.scale(1.7, 1.3);
            else
                p.setOpacity(0.4);
            if (image == &inPlace)
                drawShape(p, area, fill);
            else
                kit::paintKept(p, "faded-or-scaled", area, [&](QPainter& onto) { drawShape(onto, area, fill); });
        }
        EXPECT_EQ(inPlace, copied);
    }
}

// The quantity control's shapes come from kept copies on the UI thread and are drawn in place on
// any other: the add button and the count circle with its shadow, tile after tile at fractions of
// a pixel, show the same either way, their glyph and count included.
TEST(KeptDrawing, TheQuantityButtonsOfTileAfterTileShowWhatTheyShowDrawnInPlace)
{
    const kit::quantity::Colors colours{Qt::white, QColor(0xE2, 0xE8, 0xF0), QColor(0x0F, 0x17, 0x2A)};
    for (const auto shown : {kit::quantity::Shown::addButton, kit::quantity::Shown::circle}) {
        SCOPED_TRACE(shown == kit::quantity::Shown::addButton ? "add button" : "circle");
        const auto paintTiles = [&] {
            QImage tiles = canvas(1);
            QPainter p(&tiles);
            for (int tile = 0; tile < 4; ++tile) {
                const QRectF area(4 + tile * 28.37, 20.6, 28.37, 50);
                const kit::quantity::Parts parts = kit::quantity::layout(shown, 3, area, Qt::AlignRight | Qt::AlignBottom, false);
                kit::quantity::paint(p, shown, 3, parts, colours);
            }
            p.end();
            return tiles;
        };
        const QImage copied = paintTiles();
        QImage inPlace;
        std::thread other([&] { inPlace = paintTiles(); });
        other.join();
        EXPECT_NE(copied, canvas(1)) << "nothing was painted";
        EXPECT_LE(largestDifference(copied, inPlace), kRounding);
    }
}

// A grid's tiles without a picture show the business type's placeholder from a kept copy: the
// box and its picture as they are drawn in place, whatever fraction of a pixel a tile starts at.
TEST(KeptDrawing, APlaceholderPictureShowsWhatItShowsDrawnInPlace)
{
    for (const QString& type : {QStringLiteral("RESTAURANT"), QStringLiteral("RETAILER"), QString()}) {
        SCOPED_TRACE(type.toStdString());
        const auto paintTiles = [&] {
            QImage tiles = canvas(1);
            QPainter p(&tiles);
            for (int tile = 0; tile < 3; ++tile)
                ProductImagePlaceholderUtil::paint(p, QRectF(2.3 + tile * 39.15, 8.6, 36.8, 60), 8.6, type, 20.6);
            p.end();
            return tiles;
        };
        const QImage copied = paintTiles();
        QImage inPlace;
        std::thread other([&] { inPlace = paintTiles(); });
        other.join();
        EXPECT_NE(copied, canvas(1)) << "nothing was painted";
        EXPECT_LE(largestDifference(copied, inPlace), kRounding);
    }
}

} // namespace
