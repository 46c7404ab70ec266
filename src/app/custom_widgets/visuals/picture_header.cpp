/*
 * Builds the head of a page from stacked layers: a picture or a painted panel, a darkening layer
 * that carries the title and place, and a back button. The constructor decides from the options
 * which layers exist, and m_picture and m_back stay null when theirs is left out. No layout holds
 * the layers, so resizeEvent places them by hand. paintEvent draws the panel only when there is no
 * picture widget.
 */
#include "app/custom_widgets/visuals/picture_header.h"

#include "app/custom_widgets/images/product_cached_network_image.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/material_icon.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>

namespace kit {

namespace {

using theme::TextRole;

// The round, half see-through back button over the picture.
class RoundBack final : public QAbstractButton {
public:
    explicit RoundBack(QWidget* parent) : QAbstractButton(parent)
    {
        const int side = qRound(customSizeScaler(40));
        setFixedSize(side, side);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(QStringLiteral("Back"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor disc = AppColors::blackStatic();
        disc.setAlphaF(underMouse() ? 0.5 : 0.35);
        p.setPen(Qt::NoPen);
        p.setBrush(disc);
        p.drawEllipse(QRectF(rect()));
        // The glyph takes three fifths of the disc, 24 of 40 at unchanged scale.
        const QPixmap chevron =
            materialicons::pixmap(MaterialIcon::chevronLeft, width() * 3 / 5, QColor(Qt::white), devicePixelRatioF());
        // Centring needs the logical size; the pixmap's size in device pixels would put it off
        // centre on a dense screen.
        const QSizeF size = chevron.deviceIndependentSize();
        p.drawPixmap(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), chevron);
    }
};

// Paints the darkening from the middle of the picture to its bottom edge.
class Shade final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        QColor clear = AppColors::blackStatic();
        clear.setAlphaF(0);
        QColor dark = AppColors::blackStatic();
        dark.setAlphaF(0.65);
        // Clear down to 35% of the height, then steadily darker to 65% black at the bottom edge: a
        // header 240 high begins to darken at 84.
        g.setColorAt(0.35, clear);
        g.setColorAt(1, dark);
        p.fillRect(rect(), g);
    }
};

// The neutral panel with the restaurant icon in its middle, where there is no picture to show.
void paintPanel(QPainter& p, const QRect& box, qreal dpr)
{
    // Both callers pass their own rect(), which starts at 0, 0; the icon's position is reckoned
    // from that origin.
    const AppColors& palette = AppColors::instance();
    p.fillRect(box, palette.shade200);
    const QPixmap icon = materialicons::pixmap(MaterialIcon::restaurant, qRound(customSizeScaler(56)), palette.shade500, dpr);
    const QSizeF size = icon.deviceIndependentSize();
    p.drawPixmap(QPointF((box.width() - size.width()) / 2, (box.height() - size.height()) / 2), icon);
}

// The same panel as a widget, because the picture's error builder has to return one.
class Panel final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        paintPanel(p, rect(), devicePixelRatioF());
    }
};

} // namespace

PictureHeader::PictureHeader(PictureHeaderOptions o, QWidget* parent) : QWidget(parent)
{
    setObjectName(o.names);
    setFixedHeight(qRound(customSizeScaler(o.height)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // An address made only of blanks counts as none, so m_picture stays null and paintEvent draws
    // the panel.
    if (o.imageUrl && !o.imageUrl->trimmed().isEmpty()) {
        ProductCachedNetworkImage::Options picture;
        picture.imageUrl = o.imageUrl->trimmed();
        picture.fit = ImageFit::cover;
        // A picture that cannot be loaded leaves the same panel as no picture at all.
        picture.errorBuilder = [](QWidget* parent) -> QWidget* { return new Panel(parent); };
        auto* image = new ProductCachedNetworkImage(std::move(picture), this);
        image->setObjectName(o.names + QStringLiteral("Picture"));
        image->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The picture takes the header's size, whatever it becomes.
        image->setMinimumSize(0, 0);
        // setGeometry keeps within a widget's size limits, so a fixed size left on the image would
        // win over the one resizeEvent gives it.
        image->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        m_picture = image;
    }
    // Created after the picture, so it is stacked above it.
    m_shade = new Shade(this);
    // This covers the labels inside as well: none of them takes a click.
    m_shade->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* texts = new QVBoxLayout(m_shade);
    const int side = qRound(customSizeScaler(20));
    texts->setContentsMargins(side, side, side, qRound(customSizeScaler(24)));
    texts->setSpacing(qRound(customSizeScaler(4)));
    // The stretch takes the spare height and pushes the texts to the bottom, where the shade is
    // darkest.
    texts->addStretch(1);
    QLabel* title = listing_card::inked(o.title, TextRole::PageTitle, QColor(Qt::white), m_shade);
    title->setObjectName(o.names + QStringLiteral("Title"));
    title->setWordWrap(true);
    // The height limit below is measured with this font, so size and weight have to be final
    // before it.
    QFont big = title->font();
    big.setPixelSize(qRound(customSizeScaler(22)));
    big.setWeight(QFont::Bold);
    title->setFont(big);
    // Two lines at most: a longer name is cut rather than pushing the place off the picture.
    title->setMaximumHeight(QFontMetrics(big).lineSpacing() * 2 + 2);
    texts->addWidget(title);
    if (!o.place.isEmpty()) {
        QLabel* place = listing_card::inked(QStringLiteral("📍 ") + o.place, TextRole::Label, QColor(Qt::white), m_shade);
        place->setObjectName(o.names + QStringLiteral("Place"));
        place->setWordWrap(false);
        texts->addWidget(place);
    }
    if (o.onBack) {
        auto* back = new RoundBack(this);
        back->setObjectName(o.names + QStringLiteral("Back"));
        // The callback is moved out of the options, so o.onBack must not be used after this. The
        // header as context ends the connection when it is destroyed.
        QObject::connect(back, &QAbstractButton::clicked, this, std::move(o.onBack));
        m_back = back;
    }
}

void PictureHeader::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_picture)
        m_picture->setGeometry(rect());
    m_shade->setGeometry(rect());
    if (m_back) {
        const int inset = qRound(customSizeScaler(16));
        m_back->move(inset, inset);
        // The shade covers the whole header, so the button has to stay above it to be seen
        // undimmed.
        m_back->raise();
    }
}

void PictureHeader::paintEvent(QPaintEvent*)
{
    // The picture covers the header and brings its own panel when loading fails.
    if (m_picture)
        return;
    QPainter p(this);
    paintPanel(p, rect(), devicePixelRatioF());
}

} // namespace kit
