/*
 * Asks where a picture should come from and slides the question into view. open() hands the root
 * navigator a builder and returns the dialog's handle; the constructor then lays out the card with
 * its two tiles, and a click on a tile closes that same dialog with the tile's source. The size
 * follows the parent's width, and the first animated show starts the slide from below.
 */
#include "app/modules/base/widgets/image_source_sheet.h"

#include "app/theme/custom_font_style.h"
#include "app/core/constants/translation_keys.h"
#include "app/theme/app_colors.h"
#include "framework/animation.h"
#include "framework/navigator.h"

#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtSvg/QSvgRenderer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace image_source_sheet_detail {

// Alpha is kept, in the #AARRGGBB form that Qt style sheets read: opaque white becomes
// "#ffffffff".
QString hex(const QColor& c)
{
    return c.name(QColor::HexArgb);
}

// One outlined tile: icon, text and a forward arrow; a click chooses its source.
class SourceTile : public QFrame {
public:
    SourceTile(const QString& objectName, const QString& icon, const QString& text, std::function<void()> onClick)
        : m_onClick(std::move(onClick))
    {
        setObjectName(objectName);
        setCursor(Qt::PointingHandCursor);
        const AppColors& colors = AppColors::instance();
        // The rule names the tile's own object, because QLabel is a QFrame too and a bare QFrame
        // rule would draw the border round the icon, text and arrow as well. The first arg call
        // fills %1 to %3 together, the second fills %4.
        setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: %4px; }")
                          .arg(objectName, hex(colors.shade200), hex(colors.shade300))
                          .arg(qRound(customSizeScaler(12))));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(qRound(customSizeScaler(12)), qRound(customSizeScaler(6)), qRound(customSizeScaler(12)),
                                qRound(customSizeScaler(6)));
        row->setSpacing(qRound(customSizeScaler(12)));
        const int side = qRound(customSizeScaler(38));
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        {
            // The inner scope destroys the painter before the label takes the pixmap; a pixmap
            // should not be used elsewhere while a painter is still active on it.
            QSvgRenderer renderer(icon);
            QPainter painter(&pixmap);
            renderer.render(&painter);
        }
        auto* image = new QLabel;
        image->setPixmap(pixmap);
        image->setFixedSize(side, side);
        image->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
        auto* label = new QLabel(text);
        label->setObjectName(objectName + QStringLiteral("Text"));
        label->setStyleSheet(
            QStringLiteral("color: %1; font-size: %2px; font-weight: 500; background: transparent; border: none;")
                .arg(hex(colors.shade950))
                .arg(qRound(customSizeScaler(15))));
        auto* arrow = new QLabel(QStringLiteral("\u203A"));
        arrow->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; background: transparent; border: none;")
                                 .arg(hex(colors.shade700))
                                 .arg(qRound(customSizeScaler(22))));
        row->addWidget(image);
        // The text takes all the spare width, which keeps the arrow at the right edge.
        row->addWidget(label, 1);
        row->addWidget(arrow);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The choice is made on release and only inside the tile, so a press that is dragged off
        // and let go chooses nothing.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onClick)
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

} // namespace image_source_sheet_detail

ImageSourceSheet::ImageSourceSheet(const fw::RouteContext& ctx, bool onRightSide) : m_onRightSide(onRightSide)
{
    using image_source_sheet_detail::hex;
    using image_source_sheet_detail::SourceTile;
    setObjectName(QStringLiteral("imageSourceSheet"));
    // Without this the margins round the card would be painted as a solid block over the barrier.
    setAttribute(Qt::WA_TranslucentBackground);
    // The margins stay outside the card: 15 at the sides, 30 above and below.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(15, qRound(customSizeScaler(30)), 15, qRound(customSizeScaler(30)));
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("imageSourceCard"));
    const AppColors& colors = AppColors::instance();
    card->setStyleSheet(QStringLiteral("QFrame#imageSourceCard { background: %1; border-radius: %2px; }")
                            .arg(hex(colors.cardSurface))
                            .arg(qRound(customSizeScaler(25))));
    outer->addWidget(card);

    auto* column = new QVBoxLayout(card);
    const int pad = qRound(customSizeScaler(16));
    column->setContentsMargins(pad, pad, pad, pad);
    auto* title = new QLabel(TranslationKeys::textSelectImage());
    title->setObjectName(QStringLiteral("imageSourceTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; font-weight: 600; background: transparent;")
                             .arg(hex(colors.shade950))
                             .arg(qRound(customSizeScaler(17))));
    // Each tile's callback keeps its own copy of the handle, so neither depends on ctx once the
    // constructor has returned.
    const fw::DialogHandle handle = ctx.dialog();
    auto* camera = new SourceTile(QStringLiteral("cameraTile"), QStringLiteral(":/assets/common/svgs/ic_camera.svg"),
                                  TranslationKeys::textSelectCamera(), [handle] { handle.close(ImageSourceKind::camera); });
    auto* gallery = new SourceTile(QStringLiteral("galleryTile"), QStringLiteral(":/assets/common/svgs/ic_gallery.svg"),
                                   TranslationKeys::textSelectGallery(), [handle] { handle.close(ImageSourceKind::gallery); });
    // Spread evenly from top to bottom.
    column->addStretch(1);
    column->addWidget(title);
    column->addStretch(1);
    column->addWidget(camera);
    column->addStretch(1);
    column->addWidget(gallery);
    column->addStretch(1);
}

QSize ImageSourceSheet::sizeHint() const
{
    // The width is taken from the parent, or 400 without one; on the right side a parent 1000 wide
    // gives 300. The height adds the two outer margins set in the constructor to the card's 210,
    // so at a scale of 1 it is 270; a change to those margins has to be made in both places.
    const QWidget* area = parentWidget();
    const int full = area ? area->width() : 400;
    const int width = m_onRightSide ? qRound(full * 0.3) : full;
    return {width, qRound(customSizeScaler(210)) + 2 * qRound(customSizeScaler(30))};
}

void ImageSourceSheet::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    // The flag is set only when a slide really starts, so a later show does not replay it.
    if (m_slidIn || !fw::animationsEnabled())
        return;
    m_slidIn = true;
    // Slides up from the bottom edge once the host has placed it.
    QTimer::singleShot(0, this, [this] {
        // The end point is read in this deferred call, because during the show event the position
        // may not be final yet. A sheet 270 high that belongs at y 500 jumps to 770 and is moved
        // back up to 500. With the sheet as the timer's context, nothing runs if it is destroyed
        // first.
        const QPoint end = pos();
        move(end.x(), end.y() + height());
        fw::tween(this, "pos", end, fw::animationDuration(std::chrono::milliseconds(300)), QEasingCurve::OutCubic);
    });
}

fw::DialogHandle ImageSourceSheet::open(bool onRightSide)
{
    fw::Navigator* navigator = fw::Navigator::root();
    // With no root navigator there is nothing to open on, and the caller gets a default handle.
    if (!navigator)
        return {};
    fw::PopupOptions options;
    options.name = QStringLiteral("/image-source");
    options.placement = onRightSide ? fw::Placement::BottomRight : fw::Placement::Bottom;
    options.barrierDismissible = true;
    options.barrierColor = QColor(0, 0, 0, qRound(255 * 0.3));
    return navigator->openSheet(
        [onRightSide](const fw::RouteContext& ctx) -> QWidget* { return new ImageSourceSheet(ctx, onRightSide); },
        std::move(options));
}
