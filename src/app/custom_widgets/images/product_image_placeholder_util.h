// The placeholder picture shown for a product without an image (or whose image failed): a
// picture chosen by the business type, on a light neutral box with rounded corners.
#pragma once

#include "app/custom_widgets/images/image_fit.h"

#include <QtCore/QMargins>
#include <QtCore/QString>

#include <optional>

class QColor;
class QPainter;
class QRectF;
class QWidget;

class ProductImagePlaceholderUtil {
public:
    // The given type, or the default business's type when it is blank.
    static QString resolveBusinessType(const QString& businessType);
    // The placeholder picture for the type (resolveBusinessType), trimmed and upper-cased; the
    // generic one for an unknown type.
    static QString resolveAsset(const QString& businessType);
    // The fast-food and generic pictures are product placeholders; the others are business-type
    // pictures.
    static bool isProductPlaceholder(const QString& asset);

    // The box's background for the mode in force: a light neutral of the palette behind product
    // pictures, a slightly darker one behind business-type pictures.
    static QColor background(bool productPicture);

    // Paints the type's picture on its box into `rect` (a list's or a grid's own painting), fitted
    // inside with `margin` a side, or a quarter of the smaller side when that is less, keeping the
    // picture's proportions. Every box of one picture shares one renderer.
    static void paint(QPainter& painter, const QRectF& rect, qreal radius, const QString& businessType, qreal margin);

    struct Options {
        std::optional<qreal> borderRadius; // every corner; 10 when not given
        QString businessType;              // the owner's business type; blank: the default business's
        ImageFit fit = ImageFit::contain;  // product placeholders always contain
        QMargins innerSpacing;             // none on a product placeholder becomes 12 a side
        int width = 0;
        int height = 0;
    };
    // A box of the given width and height with the picture centred in it. The caller owns the
    // widget (or hands it a parent).
    static QWidget* build(const Options& options, QWidget* parent = nullptr);
};
