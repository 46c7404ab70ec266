/*
 * Builds the reusable pieces of the statistics page: text labels, icon badges, cards, section
 * headers, columns that turn into a stack, shimmer placeholders and the entry motion of blocks.
 * The builder functions return heap widgets, mostly without a parent, for the caller to place in a
 * layout. Entry motion runs through fadeSlide, which puts a graphics effect on a block, drives its
 * progress from 0 to 1 and then removes it. The functions that read an entry's state look for that
 * same effect, so a block without it counts as settled. A depth counter shared by the StillEntries
 * scopes turns off entries requested while one is alive.
 */
#include "app/modules/approval_process/business/business_detail_statistics/widgets/business_detail_statistics_layout.h"

#include "app/custom_widgets/charts/qd_chart_card_shell.h"
#include "app/custom_widgets/charts/qd_chart_theme.h"
#include "app/custom_widgets/controls/kit_motion.h"
#include "app/theme/material_icon.h"
#include "app/custom_widgets/visuals/kit_ticker.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/custom_widgets/visuals/shimmer_canvas.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"
#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "framework/animation.h"
#include "framework/clock.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtCore/QPointer>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>

#include <cmath>
#include <memory>

namespace bds {

namespace {

// A length the kit sets itself, scaled for the platform.
int scaled(qreal length)
{
    return qRound(customSizeScaler(length));
}

} // namespace

// The colour helpers read the theme at each call. A label made by text() keeps the colour it was
// given, while BdsSurfaceCard asks again at every paint.
QColor mainText()
{
    return QdChartTheme::textStrong();
}
QColor mutedText()
{
    return QdChartTheme::textMuted();
}
QColor cardColor()
{
    return AppColors::instance().cardSurface;
}
QColor lightSurface()
{
    return AppColors::instance().shade100;
}
QColor borderGrey()
{
    return AppColors::instance().borderSoft;
}

// Plain text format keeps markup in a value from being interpreted.
QLabel* text(const QString& value, qreal size, int weight, const QColor& color, int maxLines, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(qdChartFont(size, weight));
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, color);
    l->setPalette(pal);
    if (maxLines > 1) {
        l->setWordWrap(true);
        // Caps the wrapped label at maxLines lines of its font plus 2 pixels, so longer text
        // cannot push the layout down.
        l->setMaximumHeight(QFontMetrics(l->font()).lineSpacing() * maxLines + 2);
        l->setText(value);
    } else {
        // One line, cut with an ellipsis to the width it gets.
        l->setText(value);
        // The tooltip carries the whole value for when the label is narrower than its text.
        l->setToolTip(value);
        l->setMinimumWidth(0);
        // With the Ignored policy the text's own width no longer counts in the layout, so a long
        // value cannot widen its row; the label takes whatever width is left to it.
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        l->setMinimumHeight(QFontMetrics(l->font()).height());
    }
    return l;
}

QWidget* iconBadge(const QColor& color, char16_t icon, int iconSize, int boxSize)
{
    auto* badge = new QLabel;
    badge->setFixedSize(boxSize, boxSize);
    badge->setAlignment(Qt::AlignCenter);
    // Colours are written as #AARRGGBB so that the style sheet keeps their opacity. The corner
    // radius is 28% of the box, cut to a whole number: a box of 44 gives 12.
    badge->setStyleSheet(QStringLiteral("background: %1; border: 1px solid %2; border-radius: %3px;")
                             .arg(colourAtOpacity(color, 0.12).name(QColor::HexArgb), colourAtOpacity(color, 0.25).name(QColor::HexArgb))
                             .arg(int(boxSize * 0.28)));
    badge->setPixmap(materialicons::pixmap(static_cast<MaterialIcon>(icon), iconSize, color, badge->devicePixelRatioF()));
    return badge;
}

// The layout takes the child over. With an accent the left padding grows by the stripe's width, so
// the content keeps its distance from the stripe.
BdsSurfaceCard::BdsSurfaceCard(QWidget* child, std::optional<QColor> accentColor, std::optional<QMargins> padding, QWidget* parent)
    : QWidget(parent),
      m_accent(std::move(accentColor))
{
    auto* layout = new QVBoxLayout(this);
    QMargins m = padding.value_or(QMargins(scaled(20), scaled(20), scaled(20), scaled(20)));
    if (m_accent)
        m.setLeft(m.left() + scaled(4));
    layout->setContentsMargins(m);
    layout->addWidget(child);
}

void BdsSurfaceCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side puts the 1-pixel outline inside the widget instead of cutting
    // it at the edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    const qreal corner = customSizeScaler(16);
    shape.addRoundedRect(box, corner, corner);
    p.fillPath(shape, cardColor());
    p.setPen(QPen(colourAtOpacity(m_accent.value_or(AppColors::primary()), 0.22), 1));
    p.drawPath(shape);
    if (m_accent) {
        // The clip is set after the outline is drawn and before the stripe, so the square-cornered
        // stripe follows the card's rounded corners.
        p.setClipPath(shape);
        QLinearGradient stripe(box.topLeft(), box.bottomLeft());
        stripe.setColorAt(0, *m_accent);
        stripe.setColorAt(1, colourAtOpacity(*m_accent, 0.35));
        p.fillRect(QRectF(box.left(), box.top(), customSizeScaler(4), box.height()), stripe);
    }
}

// Puts a wide strip in a scroller of fixed height that moves only sideways. The scroll area owns
// the strip and stretches it to the viewport, but not below its minimum size; past that point the
// horizontal bar appears, inside the same fixed height.
QWidget* sideScroller(QWidget* strip, const QString& name, int height)
{
    auto* scroll = new QScrollArea;
    scroll->setObjectName(name);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setFixedHeight(height);
    scroll->setWidget(strip);
    scroll->viewport()->setAutoFillBackground(false);
    // Must come after setWidget, which switches the strip's background filling on.
    strip->setAutoFillBackground(false);
    return scroll;
}

QWidget* sectionHeader(const QString& title, const QString& subtitle, char16_t icon, const QColor& color, bool compact)
{
    auto* row = new QWidget;
    auto* layout = kit::flatLayout<QHBoxLayout>(row, scaled(12));
    layout->addWidget(iconBadge(color, icon, scaled(compact ? 18 : 22), scaled(compact ? 38 : 44)));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(scaled(2));
    texts->addWidget(text(title, compact ? 16 : 18, compact ? QFont::DemiBold : QFont::Bold, mainText()));
    if (!subtitle.isEmpty())
        texts->addWidget(text(subtitle, 12, QFont::Medium, mutedText()));
    // The stretch gives the texts all the width beside the badge, which they need because one-line
    // labels ask for none themselves.
    layout->addLayout(texts, 1);
    return row;
}

// Starts as a stack; the first resize that finds enough width changes it to a row. The child
// pointers are kept for later rearranging, so a child must not be deleted while this widget lives.
BdsResponsiveColumns::BdsResponsiveColumns(std::vector<QWidget*> children, double minWidth, int spacing, std::vector<int> flex,
                                           QWidget* parent)
    : QWidget(parent),
      m_children(std::move(children)),
      m_flex(std::move(flex)),
      m_minWidth(minWidth),
      m_spacing(spacing),
      m_layout(new QBoxLayout(QBoxLayout::TopToBottom, this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(spacing);
    arrange(false);
}

// A single child is always stacked. A width that is not a number counts as wide enough, and a
// width equal to minWidth already gives a row.
bool BdsResponsiveColumns::sideBySide(double width, double minWidth, size_t children)
{
    return children != 1 && (std::isnan(width) || width >= minWidth);
}

// Children beyond the end of the list weigh 1: flex {2} with three children shares the row 2:1:1.
int BdsResponsiveColumns::flexAt(const std::vector<int>& flex, size_t index)
{
    return index < flex.size() ? flex[index] : 1;
}

void BdsResponsiveColumns::arrange(bool row)
{
    m_row = row;
    // Deletes only the layout items; the widgets stay and are added again below in their original
    // order.
    while (m_layout->count() > 0)
        delete m_layout->takeAt(0);
    m_layout->setDirection(row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    for (size_t i = 0; i < m_children.size(); ++i)
        m_layout->addWidget(m_children[i], row ? flexAt(m_flex, i) : 0, row ? Qt::AlignTop : Qt::Alignment());
}

void BdsResponsiveColumns::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const bool row = sideBySide(width(), m_minWidth, m_children.size());
    // Rearranges only when the width crosses the threshold, so ordinary resizing leaves the layout
    // items alone.
    if (row != m_row)
        arrange(row);
}

namespace {

// The page's placeholder: a block whose three-stop gradient (base, highlight, base) moves across
// it and back, once each way every 1100 ms, with the kit ticker; still while animations are off.
class BdsShimmerBlock final : public ShimmerCanvas {
public:
    BdsShimmerBlock(int radius, QWidget* parent = nullptr) : ShimmerCanvas(QStringLiteral("bdsShimmerBlock"), parent), m_radius(radius) {}

protected:
    void paintSkeleton(QPainter& painter, double, const QRectF&) override
    {
        const double t = kitticker::phase(fw::Millis(2 * kPulseMs), 0.25);
        // Folds the phase into a there-and-back value: 0.25 gives 0.5, 0.5 gives 1 and 0.75 gives
        // 0.5 again.
        painter.fillPath(shimmer::rounded(QRectF(rect()), m_radius), brushAt(QRectF(rect()), t < 0.5 ? 2 * t : 2 - 2 * t));
    }

public:
    static constexpr int kPulseMs = 1100;
    // The gradient at the pulse's value `v` (0 to 1): from 2v − 1 to 2v + 1 in the block's own
    // frame (−1 its left edge, +1 its right edge).
    static QBrush brushAt(const QRectF& box, double v)
    {
        const bool dark = ThemeState::instance().isDark().value();
        const QColor base = QColor::fromRgb(dark ? 0x475569 : 0xCBD5E1);
        const QColor highlight = QColor::fromRgb(dark ? 0x1E293B : 0xF1F5F9);
        // Maps the block's frame to pixels. For a box from 0 to 200 and v = 0.5 the gradient runs
        // from 100 to 300, with the highlight at 200, the right edge. At v = 0 the highlight is in
        // the middle; at v = 1 the gradient starts at the right edge and the block shows only the
        // base colour.
        const auto x = [&](double p) { return box.left() + (p + 1) / 2 * box.width(); };
        QLinearGradient g(QPointF(x(2 * v - 1), box.center().y()), QPointF(x(2 * v + 1), box.center().y()));
        g.setColorAt(0, base);
        g.setColorAt(0.5, highlight);
        g.setColorAt(1, base);
        return QBrush(g);
    }

private:
    int m_radius;
};

} // namespace

QWidget* shimmerBlock(int height, std::optional<int> width, int radius)
{
    auto* block = new BdsShimmerBlock(radius);
    block->setFixedHeight(height);
    if (width)
        block->setFixedWidth(*width);
    else
        block->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return block;
}

// Staggers blocks by 40 ms each, so index 3 waits 120 ms.
int enterDelayMs(int index)
{
    return index * 40;
}

namespace {

// Draws its widget at the entry's progress: faded, lowered and shrunk about its centre.
class FadeSlideEffect final : public QGraphicsEffect {
public:
    FadeSlideEffect(const FadeSlide& motion, QObject* parent)
        : QGraphicsEffect(parent), m_motion(motion), m_offset(motion.slideOffset), m_scale(motion.startScale)
    {}
    double progress() const { return m_t; }
    const FadeSlide& motion() const { return m_motion; }
    void setProgress(double t)
    {
        m_t = t;
        update();
    }

protected:
    void draw(QPainter* painter) override
    {
        if (m_t >= 1) {
            drawSource(painter);
            return;
        }
        // Before its start the block is invisible but still holds its place in the layout.
        if (m_t <= 0)
            return;
        QPoint origin;
        const QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, &origin);
        // The pixmap is measured in device pixels; dividing by its ratio gives the logical size
        // that the centre is taken from.
        const QRectF box(origin, QSizeF(picture.size()) / picture.devicePixelRatio());
        const double scale = m_scale + (1 - m_scale) * m_t;
        painter->save();
        painter->setOpacity(painter->opacity() * m_t);
        // Moving to the centre, scaling and moving back shrinks the block about its middle. With
        // an offset of 18 and a start scale of 0.97, progress 0.5 draws it at half opacity, 9
        // lower and at scale 0.985.
        painter->translate(box.center().x(), box.center().y() + (1 - m_t) * m_offset);
        painter->scale(scale, scale);
        painter->translate(-box.center());
        painter->drawPixmap(origin, picture);
        painter->restore();
    }

private:
    FadeSlide m_motion;
    double m_offset;
    double m_scale;
    double m_t = 0;
};

} // namespace

// Returns the same block in every case, so calls can be nested in layout code. A null block,
// animations switched off or a live StillEntries leave it without an effect, standing at once.
QWidget* fadeSlide(QWidget* block, const FadeSlide& motion)
{
    if (!block || !fw::animationsEnabled() || StillEntries::active())
        return block;
    auto* effect = new FadeSlideEffect(motion, block);
    // The block owns the effect from here, and any effect it had before is deleted.
    block->setGraphicsEffect(effect);
    // The motion lives as long as the block; a block gone before its start does nothing.
    auto ease = std::make_shared<KitMotion>(0, [effect](qreal v) { effect->setProgress(v); });
    QObject::connect(block, &QObject::destroyed, [ease] {});
    QPointer<QWidget> shown = block;
    const auto run = [ease, shown, duration = motion.durationMs] {
        if (!shown)
            return;
        // At the end the effect is taken off, which deletes it, and the block paints directly
        // again.
        ease->animateTo(1, fw::Millis(duration), QEasingCurve::OutCubic, [shown] {
            if (shown)
                shown->setGraphicsEffect(nullptr);
        });
    };
    // The block is the timer's context.
    if (motion.delayMs > 0)
        fw::Clock::instance().singleShot(fw::Millis(motion.delayMs), block, run);
    else
        run();
    return block;
}

QWidget* animatedValue(QWidget* label, bool animate, int delayMs)
{
    if (!animate)
        return label;
    return fadeSlide(label, FadeSlide{delayMs, 550, 6, 1});
}

// Gives 1 for a null block, for one whose entry has finished and for one carrying some other
// effect.
double entryProgress(const QWidget* block)
{
    const auto* effect = block ? dynamic_cast<const FadeSlideEffect*>(block->graphicsEffect()) : nullptr;
    return effect ? effect->progress() : 1;
}

std::optional<FadeSlide> entryMotion(const QWidget* block)
{
    const auto* effect = block ? dynamic_cast<const FadeSlideEffect*>(block->graphicsEffect()) : nullptr;
    if (!effect)
        return std::nullopt;
    return effect->motion();
}

namespace {
// A count rather than a flag, so that nested scopes work: entries stay still until the outermost
// StillEntries is gone. Motions already started are not stopped by it.
int stillDepth = 0;
} // namespace

StillEntries::StillEntries()
{
    ++stillDepth;
}

StillEntries::~StillEntries()
{
    --stillDepth;
}

bool StillEntries::active()
{
    return stillDepth > 0;
}

// Block 2 starts after 80 ms and settles 480 ms later, at 560 ms.
QWidget* enter(QWidget* block, int index, bool animate)
{
    if (!animate)
        return block;
    return fadeSlide(block, FadeSlide{enterDelayMs(index), 480, 18, 0.97});
}

} // namespace bds
