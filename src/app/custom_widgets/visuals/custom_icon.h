// CustomIcon: the tappable picture tile. A padded, decorated box showing an asset (raster or
// SVG), a web picture, or a given widget; it can grow slightly under the mouse and calls its tap
// action on a click. It never shows a broken picture: every failure ends in its fallback image,
// the broken-image icon, or the product placeholder of the business type when one is given.
//
// The hover growth is only drawn: the widget takes the box's own size in its layout, and while it
// is grown its picture is drawn scaled about its centre, over what lies around it.
#pragma once

#include "app/core/constants/shared_enums.h"
#include "app/custom_widgets/images/image_fit.h"
#include "framework/clock.h"

#include <QtCore/QMargins>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

struct BoxDecoration {
    std::optional<QColor> color;
    qreal radius = 0;
    std::optional<QColor> borderColor;
    qreal borderWidth = 0;
};

class CustomIcon : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qreal tileScale READ tileScale WRITE setTileScale)
public:
    struct Options {
        QString source;
        ImageType kind = ImageType::asset;
        std::optional<qreal> width; // absent: no constraint
        std::optional<qreal> height;
        std::optional<BoxDecoration> decoration;
        std::optional<BoxDecoration> hoverDecoration; // absent: the decoration
        qreal hoverScale = 1.1;
        fw::Millis scaleDuration{200};
        bool hoverEnabled = false;
        std::function<void()> onTap; // absent: not tappable
        bool clickCursor = false;
        QMargins padding{4, 4, 4, 4};
        ImageFit fit = ImageFit::contain;
        QString businessType;          // given: the fallback is that type's product placeholder
        QWidget* customWidget = nullptr; // taken over by the tile
    };

    explicit CustomIcon(Options options, QWidget* parent = nullptr);

    bool isHovered() const { return m_hovered; }
    qreal tileScale() const { return m_scale; }
    void setTileScale(qreal scale);
    // The decoration drawn now (the hover one while hovered).
    std::optional<BoxDecoration> currentDecoration() const;
    // The picture inside the tile (object name "customIconPicture", or "customIconFallback" when
    // the fallback image stands in for it).
    QWidget* picture() const { return m_picture; }

    // The fallback image for that business type (blank: the broken-image icon), of the given
    // width and height; an infinite or not-a-number side counts as 24.
    static QWidget* buildFallback(const QString& businessType, std::optional<qreal> width,
                                  std::optional<qreal> height, ImageFit fit, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* buildPicture();
    QSizeF boxSize() const;
    QRectF tileRect() const;
    void setHovered(bool hovered);

    Options m_options;
    QWidget* m_picture = nullptr;
    class GrowEffect* m_grow = nullptr; // only while the scale is not 1
    bool m_hovered = false;
    qreal m_scale = 1.0;
};
