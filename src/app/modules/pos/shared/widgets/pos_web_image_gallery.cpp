/*
 * Shows a product's pictures: a large one in a frame with a counter and two arrows, with
 * thumbnails and dots beneath, or an empty state when the list has no usable entry. rebuild()
 * takes over the controller's list and makes new thumbnails; the arrows, the thumbnails and the
 * carousel's timer change m_index and call showPicture(), which swaps the picture, moves the marks
 * and ends in placeOverlays(). Hovering, taps and the painting of the frame and the empty state
 * arrive through eventFilter(). The fades run on the program's clock and work out their state from
 * elapsed time, so a late frame doesn't lengthen them.
 */
#include "app/modules/pos/shared/widgets/pos_web_image_gallery.h"
#include "app/core/constants/routes.h"

#include "app/custom_widgets/controls/hover_card.h"
#include "app/custom_widgets/controls/kit_motion.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/images/product_cached_network_image.h"
#include "app/custom_widgets/images/product_image_placeholder_util.h"
#include "app/custom_widgets/layout/layout_clearing.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/theme/material_icon.h"
#include "app/modules/pos/shared/controllers/product_detail_pos_mob_controller.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"

#include "framework/animation.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

#include <QtCore/QEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// A design size scaled for the platform, in whole pixels.
int su(int size)
{
    // Rounds to the nearest pixel where a plain cast would cut down: a scaled 6.6 becomes 7, not
    // 6.
    return static_cast<int>(std::lround(customSizeScaler(size)));
}
constexpr int kThumb = 64;

QWidget* brokenPicture(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(materialicons::pixmap(MaterialIcon::brokenImage, 40, AppColors::instance().gray400));
    return label;
}

// A small brand-coloured ring turning while a picture loads, centred in its box.
QWidget* loadingRing(QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("galleryPictureLoading"));
    auto* centre = new QVBoxLayout(box);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(new KitSpinner(customSizeScaler(20), 2, AppColors::primary(), box), 0, Qt::AlignCenter);
    return box;
}

// Makes both the thumbnails and the large picture, with the same loading ring and broken-picture
// icon. decodeSide is passed as both cache dimensions: twice the box for a thumbnail, 128 for 64,
// and 800 for the large picture.
ProductCachedNetworkImage* pictureOf(const QString& url, ImageFit fit, QSize size, int decodeSide, QWidget* parent)
{
    ProductCachedNetworkImage::Options options;
    options.imageUrl = url;
    options.width = size.width();
    options.height = size.height();
    options.fit = fit;
    options.memCacheWidth = decodeSide;
    options.memCacheHeight = decodeSide;
    options.errorBuilder = &brokenPicture;
    options.placeholderBuilder = &loadingRing;
    return new ProductCachedNetworkImage(std::move(options), parent);
}

// Mixes each channel linearly, alpha included: t = 0 gives `from`, t = 1 gives `to`, and 0.5 the
// colour midway. The marks use it to turn from neutral to brand colour in step with their size.
QColor galleryMix(const QColor& from, const QColor& to, qreal t)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t), float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t),
                            float(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

// The page dots: one per picture, 6 units round with 3 on each side; the shown one stretches to
// 18 units and takes the brand colour, both changes over 200 ms.
class GalleryDots final : public QWidget {
public:
    explicit GalleryDots(QWidget* parent) : QWidget(parent) { setFixedHeight(su(6)); }
    void set(int count, int shown, bool animated)
    {
        // A changed count replaces all the motions. The new ones have no earlier look to start
        // from, so the marks jump to their places even if the caller asked for animation.
        if (count != static_cast<int>(m_marks.size())) {
            m_marks.clear();
            for (int i = 0; i < count; ++i)
                m_marks.push_back(std::make_unique<KitMotion>(0, [this](qreal) { update(); }));
            animated = false;
        }
        for (int i = 0; i < count; ++i) {
            const qreal to = i == shown ? 1 : 0;
            if (animated)
                m_marks[size_t(i)]->animateTo(to, PosWebImageGallery::kMarkChange, QEasingCurve::Linear);
            else
                m_marks[size_t(i)]->jumpTo(to);
        }
        m_shown = shown;
        update();
    }
    int shown() const { return m_shown; }
    qreal mark(int index) const
    {
        // An index out of range gives 0, the value of a dot that isn't shown.
        return index >= 0 && index < static_cast<int>(m_marks.size()) ? m_marks[size_t(index)]->value() : 0;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const qreal side = customSizeScaler(6);
        const qreal stretched = customSizeScaler(18);
        const qreal margin = customSizeScaler(3);
        // A dot's width follows its mark. At scale 1, three dots with one shown take 18 + 6 + 6
        // plus 6 of margin each, 48 in all, and start at 26 in a widget 100 wide. As one dot
        // shrinks while the other grows at the same linear rate, the total stays at 48 and the row
        // doesn't shift during a change.
        const auto widthOf = [&](size_t i) { return side + (stretched - side) * m_marks[i]->value(); };
        qreal total = 0;
        for (size_t i = 0; i < m_marks.size(); ++i)
            total += widthOf(i) + 2 * margin;
        qreal x = (width() - total) / 2.0;
        const qreal top = (height() - side) / 2.0;
        for (size_t i = 0; i < m_marks.size(); ++i) {
            const qreal w = widthOf(i);
            painter.setBrush(galleryMix(AppColors::instance().gray300, AppColors::primary(), m_marks[i]->value()));
            painter.drawRoundedRect(QRectF(x + margin, top, w, side), side / 2, side / 2);
            x += w + 2 * margin;
        }
    }

private:
    std::vector<std::unique_ptr<KitMotion>> m_marks;
    int m_shown = 0;
};

// A thumbnail: its picture inside a rounded border that turns from a 1-unit neutral line into a
// 2-unit brand line as it becomes the shown one, over 200 ms; under the pointer a faint wash of
// the brand colour (6 %) shows between the border and the picture.
class GalleryThumb final : public QToolButton {
public:
    explicit GalleryThumb(QWidget* parent = nullptr)
        : QToolButton(parent),
          m_mark(0, [this](qreal) { repaintWithGlow(); })
    {}
    qreal mark() const { return m_mark.value(); }
    void setShown(bool shown, bool animated)
    {
        if (animated)
            m_mark.animateTo(shown ? 1 : 0, PosWebImageGallery::kMarkChange, QEasingCurve::Linear);
        else
            m_mark.jumpTo(shown ? 1 : 0);
        // Repaints here too, so the thumbnail and its glow are right at once even before a motion
        // has reported a step.
        repaintWithGlow();
    }

protected:
    void enterEvent(QEnterEvent* event) override
    {
        QToolButton::enterEvent(event);
        // The wash in paintEvent() depends on whether the pointer is over the button, so entering
        // and leaving both ask for a repaint.
        update();
    }
    void leaveEvent(QEvent* event) override
    {
        QToolButton::leaveEvent(event);
        update();
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal s = mark();
        // The line grows with the mark, from 1 unit through 1.5 halfway to 2. The box is inset by
        // half of it, which keeps the whole stroke inside the widget at any width.
        const qreal line = customSizeScaler(1 + s);
        const qreal radius = customSizeScaler(10);
        const QRectF box = QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2);
        if (testAttribute(Qt::WA_UnderMouse)) {
            QColor wash = AppColors::primary();
            wash.setAlphaF(0.06f);
            painter.setPen(Qt::NoPen);
            painter.setBrush(wash);
            painter.drawRoundedRect(box, radius, radius);
        }
        painter.setPen(QPen(galleryMix(AppColors::instance().borderSoft, AppColors::primary(), s), line));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box, radius, radius);
    }

private:
    void repaintWithGlow()
    {
        // The glow lies outside the thumbnail's own rectangle, where it can't paint, so the parent
        // has to be repainted along with it.
        update();
        if (parentWidget())
            parentWidget()->update(); // the strip draws the glow around the thumbnail
    }

    KitMotion m_mark;
};

// The row the thumbnails sit in: it draws the shown thumbnail's soft brand glow around it, as
// strong as far as that thumbnail has come into its shown look.
class GalleryStrip final : public QWidget {
public:
    explicit GalleryStrip(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("galleryStrip")); }
    static qreal glowBlur() { return customSizeScaler(6); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A parent paints before its children, so the glow ends up under the thumbnails. During a
        // change both the old and the new thumbnail have a mark above 0 and each gets its share:
        // at 0.5 the glow's opacity is 0.45 * 0.5 = 0.225.
        for (QObject* child : children()) {
            auto* thumb = dynamic_cast<GalleryThumb*>(child);
            if (!thumb || !thumb->isVisible() || thumb->mark() <= 0)
                continue;
            QColor glow = AppColors::primary();
            glow.setAlphaF(float(0.45 * thumb->mark()));
            paintCardShadow(painter, QRectF(thumb->geometry()), CardCorners::all(customSizeScaler(10)),
                            {glow, QPointF(0, 0), glowBlur(), 0});
        }
    }
};

constexpr int kEmptyCaptionGap = 10; // between the placeholder picture and its caption

// Shared by the frame's mask, its painted box and its shadow. They have to agree, or the shadow
// and the cut corners would no longer meet the outline.
constexpr qreal kHeroRadius = 14;

// The hero frame's soft shadow, drawn by the frame's holder in the room it keeps around it.
CardShadow galleryHeroShadow()
{
    return {colourAtOpacity(AppColors::blackStatic(), 0.14), QPointF(0, customSizeScaler(3)), customSizeScaler(8), 0};
}

class GalleryHeroHost final : public QWidget {
public:
    explicit GalleryHeroHost(QWidget* parent) : QWidget(parent) {}
    QWidget* hero = nullptr;
    bool shadow = true;
    // The blur plus the downward shift, rounded up: 8 + 3 = 11 at scale 1. The same room is kept
    // on all four sides, so the frame stays centred.
    static int room()
    {
        const CardShadow s = galleryHeroShadow();
        return int(std::ceil(s.blur + std::abs(s.offset.y())));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The frame isn't visible while the stack shows the empty state, so no shadow is left
        // standing around that.
        if (!shadow || !hero || !hero->isVisible())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The frame is nested in the stack's box and not a direct child, so its position has to be
        // mapped into this widget's coordinates.
        paintCardShadow(painter, QRectF(QRect(hero->mapTo(this, QPoint(0, 0)), hero->size())), CardCorners::all(kHeroRadius),
                        galleryHeroShadow());
    }
};

// The counter's pill. A style sheet draws a radius above half the box's height as square corners,
// so the radius is set from the pill's height once it is known.
// Gives the counter its pill with `radius`; true when that changed its look.
bool styleCounter(QLabel* counter, int radius)
{
    const QString pill = QStringLiteral("color: white; background: rgba(0,0,0,110); border-radius: %1px; padding: 2px 8px;").arg(radius);
    // This runs on each hover and resize; comparing first avoids setting an unchanged style sheet,
    // and the result tells the caller when to measure again.
    if (counter->styleSheet() == pill)
        return false;
    counter->setStyleSheet(pill);
    return true;
}

} // namespace

PosWebImageGallery::PosWebImageGallery(std::shared_ptr<ProductDetailPosMobController> controller, const QString& businessType,
                                       QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("productGallery"), parent),
      m_businessType(businessType)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);

    // The frame's holder keeps room around it for its shadow; a stacked layout keeps no margins
    // of its own, so the frame and the empty state sit in a box inside that room.
    auto* heroHost = new GalleryHeroHost(this);
    auto* roomAround = new QVBoxLayout(heroHost);
    const int room = GalleryHeroHost::room();
    roomAround->setContentsMargins(room, room, room, room);
    auto* stackHost = new QWidget(heroHost);
    roomAround->addWidget(stackHost);
    m_stack = new QStackedLayout(stackHost);

    // The empty state.
    auto* empty = m_empty = new QWidget(stackHost);
    empty->setObjectName(QStringLiteral("galleryEmpty"));
    // The box is a plain QWidget, so its background is painted from eventFilter() when its paint
    // event passes by.
    empty->installEventFilter(this);
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->setContentsMargins(0, 0, 0, 0);
    emptyColumn->addStretch(1);
    ProductImagePlaceholderUtil::Options placeholder;
    placeholder.businessType = m_businessType;
    placeholder.width = static_cast<int>(customSizeScaler(120));
    placeholder.height = placeholder.width;
    placeholder.innerSpacing = QMargins(su(16), su(16), su(16), su(16));
    m_placeholder = ProductImagePlaceholderUtil::build(placeholder, empty);
    emptyColumn->addWidget(m_placeholder, 0, Qt::AlignHCenter);
    auto* emptyText = m_emptyText = new QLabel(QStringLiteral("No image available"), empty);
    emptyText->setObjectName(QStringLiteral("galleryEmptyText"));
    emptyText->setTextFormat(Qt::PlainText);
    emptyText->setAlignment(Qt::AlignCenter);
    emptyText->setFont(dialog_parts::dialogFont(13, QFont::Medium));
    emptyText->setStyleSheet(QStringLiteral("color: %1;").arg(dialog_parts::foreground().name()));
    emptyColumn->addSpacing(su(kEmptyCaptionGap));
    emptyColumn->addWidget(emptyText);
    emptyColumn->addStretch(1);
    // The order of adding counts: rebuild() picks the empty state as page 0 and the frame, added
    // later, as page 1.
    m_stack->addWidget(empty);

    // The hero frame, with the counter and the arrows over the picture.
    m_hero = new QWidget(stackHost);
    m_hero->setObjectName(QStringLiteral("galleryHero"));
    heroHost->hero = m_hero;
    // Makes Qt send hover events to the frame, which eventFilter() uses to show and hide the
    // arrows.
    m_hero->setAttribute(Qt::WA_Hover);
    m_hero->installEventFilter(this);
    m_counter = new QLabel(m_hero);
    m_counter->setObjectName(QStringLiteral("galleryCounter"));
    m_counter->setTextFormat(Qt::PlainText);
    // A radius of 0 for now, since the height isn't known yet; placeOverlays() sets the real one.
    styleCounter(m_counter, 0);
    auto arrow = [this](MaterialIcon icon, const QString& name, int delta) {
        auto* button = new QToolButton(m_hero);
        button->setObjectName(name);
        button->setIcon(QIcon(materialicons::pixmap(icon, su(22), AppColors::whiteStatic())));
        button->setFixedSize(su(32), su(32));
        button->setFocusPolicy(Qt::NoFocus);
        button->setStyleSheet(QStringLiteral("QToolButton { background: rgba(0,0,0,90); border: none; border-radius: 16px; }"));
        // Each arrow starts transparent and disabled. showArrow() and stepArrows() cast its
        // graphics effect to QGraphicsOpacityEffect unchecked, so an arrow must keep this effect
        // for its whole life.
        auto* fade = new QGraphicsOpacityEffect(button);
        fade->setOpacity(0);
        button->setGraphicsEffect(fade);
        button->setEnabled(false);
        connect(button, &QToolButton::clicked, this, [this, delta] { step(delta); });
        return button;
    };
    m_previous = arrow(MaterialIcon::chevronLeft, QStringLiteral("galleryPrevious"), -1);
    m_next = arrow(MaterialIcon::chevronRight, QStringLiteral("galleryNext"), +1);
    m_stack->addWidget(m_hero);
    column->addWidget(heroHost, 1);

    // Thumbnails and dots, shown with two or more pictures.
    auto* scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("galleryThumbnails"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room around the 64-unit thumbnails for the shown one's glow.
    const int glowRoom = int(std::ceil(GalleryStrip::glowBlur()));
    // The thumbnail's height plus the glow's room above and below: 64 + 2 * 6 = 76 at scale 1. The
    // strip's margins use the same glowRoom, so the thumbnails fit without scrolling up or down.
    scroller->setFixedHeight(su(kThumb) + 2 * glowRoom);
    scroller->setWidgetResizable(true);
    scroller->setStyleSheet(QStringLiteral("QScrollArea, QWidget#qt_scrollarea_viewport, QWidget#galleryStrip"
                                           " { background: transparent; }"));
    auto* strip = new GalleryStrip(scroller);
    m_thumbs = new QHBoxLayout(strip);
    m_thumbs->setContentsMargins(glowRoom, glowRoom, glowRoom, glowRoom);
    m_thumbs->setSpacing(su(8));
    scroller->setWidget(strip);
    m_strip = scroller;
    column->addSpacing(su(12));
    column->addWidget(scroller);
    m_dots = new GalleryDots(this);
    m_dots->setObjectName(QStringLiteral("galleryDots"));
    column->addSpacing(su(8));
    column->addWidget(m_dots);

    // Later lists arrive through this subscription; the list that is already there is taken over
    // by the direct call that follows. That call needs the stack, the strip and the dots, so it
    // stays at the end.
    m_bindings += m_controller->popupImageUrls.subscribe([this](const QStringList&) { rebuild(); });
    rebuild();
}

PosWebImageGallery::~PosWebImageGallery()
{
    // The timers' callbacks use this object's members, so the timers are stopped before those
    // members are destroyed.
    m_advance.cancel();
    m_fade.cancel();
    m_fadeEnd.cancel();
    m_arrowFrames.cancel();
}

int PosWebImageGallery::shownIndex() const
{
    // The stored position may lie beyond a list that has become shorter: position 4 with three
    // pictures gives 2. The empty list is handled apart because std::clamp must not be called with
    // an upper bound of -1.
    return m_pictures.isEmpty() ? 0 : std::clamp(m_index, 0, static_cast<int>(m_pictures.size()) - 1);
}

// Takes over the controller's list and sets up everything that depends on it. Blank entries are
// dropped and the others trimmed, so positions here count the pictures in m_pictures and can
// differ from those in the controller's list.
void PosWebImageGallery::rebuild()
{
    m_pictures.clear();
    for (const QString& url : m_controller->popupImageUrls.value())
        if (!url.trimmed().isEmpty())
            m_pictures << url.trimmed();
    const int n = static_cast<int>(m_pictures.size());
    // A shorter list shows its last picture at once; the stored position follows.
    if (n > 0)
        m_index = shownIndex();
    kit_layout::clearLayout(m_thumbs);
    // With a single picture the condition fails at once and no thumbnails are made; the strip and
    // the dots are hidden below in the same case.
    for (int i = 0; n > 1 && i < n; ++i) {
        auto* thumb = new GalleryThumb;
        thumb->setObjectName(QStringLiteral("galleryThumb_%1").arg(i));
        thumb->setFixedSize(su(kThumb), su(kThumb));
        thumb->setFocusPolicy(Qt::NoFocus);
        // The picture is 6 pixels smaller than the button and sits 3 in from each edge, which
        // leaves the border visible around it as it thickens: 58 inside 64 at scale 1.
        auto* picture = pictureOf(m_pictures[i], ImageFit::cover, QSize(su(kThumb) - 6, su(kThumb) - 6), su(kThumb) * 2, thumb);
        // Lets clicks and the pointer through to the button beneath, which would otherwise not
        // react over most of its area.
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        picture->move(3, 3);
        connect(thumb, &QToolButton::clicked, this, [this, i] { selectIndex(i); });
        m_thumbs->addWidget(thumb);
    }
    // Keeps the thumbnails together on the left. The stretch is a layout item too, so m_thumbs
    // holds one item more than there are thumbnails, and code that walks it has to expect an item
    // without a widget.
    m_thumbs->addStretch(1);
    m_strip->setVisible(n > 1);
    m_dots->setVisible(n > 1);
    m_stack->setCurrentIndex(n == 0 ? 0 : 1);
    // The fade has to end first, as it may still hold an outgoing picture and effects. Clearing
    // m_picture makes showPicture() build the new one without a cross-fade; with an empty list
    // showPicture() returns early, so the old picture must be removed here.
    endFade();
    delete m_picture;
    m_picture = nullptr;
    // New thumbnails and dots take their marks at once; a later change of picture animates them.
    m_marksPlaced = false;
    showPicture();
    m_marksPlaced = true;
}

// Brings the view in line with m_index. It can be called again for the same position: the picture
// is then kept, and only the counter, the marks and the overlays are refreshed.
void PosWebImageGallery::showPicture()
{
    const int n = static_cast<int>(m_pictures.size());
    if (n == 0)
        return;
    const int shown = shownIndex();
    const QString url = m_pictures[shown];
    // Compared by address and not by position. If the list holds the same address twice, moving
    // between the two keeps the picture on screen while the counter and the marks still move.
    if (!m_picture || m_picture->property("url").toString() != url) {
        // Ends a fade that is still running, so that quick changes never leave more than two
        // pictures alive: the one leaving and the one arriving.
        endFade();
        QWidget* previous = m_picture;
        m_picture = pictureOf(url, ImageFit::contain, m_hero->size(), 800, m_hero);
        m_picture->setProperty("url", url);
        // Puts the new picture under the counter and the arrows. show() is needed as well, because
        // a child added to a widget that is already visible stays hidden until it is shown.
        m_picture->lower();
        m_picture->show();
        const fw::Millis span = fw::animationDuration(kCrossFade);
        if (previous && span.count() > 0) {
            // The old picture fades out over the new one fading in; both go by the program's clock.
            m_outgoing = previous;
            // This also lifts the old picture above the counter and the arrows, until
            // placeOverlays() raises those again at the end of showPicture().
            m_outgoing->raise();
            m_outgoing->setGraphicsEffect(new QGraphicsOpacityEffect(m_outgoing));
            m_picture->setGraphicsEffect(new QGraphicsOpacityEffect(m_picture));
            m_fadeStart = fw::Clock::instance().elapsed();
            // Sets the opacities for the start of the fade right away; otherwise the first frame
            // would show both pictures at the effect's default opacity.
            stepFade();
            m_fade = fw::Clock::instance().every(fw::Millis(16), this, [this] { stepFade(); });
            // Ends the fade when its time is up, even if no frame falls exactly on the last
            // moment.
            m_fadeEnd = fw::Clock::instance().singleShot(span, this, [this] { endFade(); });
        } else {
            // Without a span there is no fade, so the old picture goes at once; for the first
            // picture this deletes null, which does nothing.
            delete previous;
        }
    }
    m_counter->setText(QStringLiteral("%1 / %2").arg(shown + 1).arg(n));
    // The last item is the stretch, which has no widget, so the cast gives null there and it is
    // passed over.
    for (int i = 0; i < m_thumbs->count(); ++i)
        if (auto* thumb = dynamic_cast<GalleryThumb*>(m_thumbs->itemAt(i)->widget()))
            thumb->setShown(i == shown, m_marksPlaced);
    static_cast<GalleryDots*>(m_dots)->set(n, shown, m_marksPlaced);
    // Last, because the new picture still needs its place and the counter's width may have changed
    // with its text.
    placeOverlays();
}

// Starts an arrow's fade towards shown or hidden. Whether it can be clicked changes at once, while
// its opacity follows over the fade.
void PosWebImageGallery::showArrow(QToolButton* arrow, bool shown)
{
    ArrowFade& fade = arrow == m_previous ? m_previousFade : m_nextFade;
    const double to = shown ? 1.0 : 0.0;
    // A hidden arrow takes no taps, even while it is still fading out, and lets them through to
    // the picture under it.
    arrow->setEnabled(shown);
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents, !shown);
    // placeOverlays() calls this on each hover, resize and change of picture. An arrow already on
    // its way to the wanted state must not have its fade started over.
    if (fade.to == to)
        return;
    auto* effect = static_cast<QGraphicsOpacityEffect*>(arrow->graphicsEffect());
    // Starts from the opacity it has now, so a fade turned round midway, at 0.4 say, goes back
    // from 0.4 without a jump.
    fade.from = effect->opacity();
    fade.to = to;
    fade.start = fw::Clock::instance().elapsed();
    stepArrows();
    // One timer drives both arrows, so it is started only if the other arrow's fade isn't already
    // running it.
    if (!m_arrowFrames.active())
        m_arrowFrames = fw::Clock::instance().every(fw::Millis(16), this, [this] { stepArrows(); });
}

void PosWebImageGallery::stepArrows()
{
    const fw::Millis span = fw::animationDuration(kArrowFade);
    const fw::Millis now = fw::Clock::instance().elapsed();
    bool running = false;
    for (auto [arrow, fade] : {std::pair{m_previous, &m_previousFade}, std::pair{m_next, &m_nextFade}}) {
        // The share of the span that has passed, held between 0 and 1. With no span it is 1, which
        // puts the arrow at its target immediately. An arrow that has arrived stays at 1 and keeps
        // its opacity while the other one goes on.
        const double t = span.count() > 0 ? std::clamp(double((now - fade->start).count()) / double(span.count()), 0.0, 1.0) : 1.0;
        static_cast<QGraphicsOpacityEffect*>(arrow->graphicsEffect())->setOpacity(fade->from + (fade->to - fade->from) * t);
        running = running || t < 1.0;
    }
    // The timer stops only when both arrows have arrived.
    if (!running)
        m_arrowFrames.cancel();
}

void PosWebImageGallery::stepFade()
{
    const fw::Millis span = fw::animationDuration(kCrossFade);
    const double t = span.count() > 0
        ? std::clamp(double((fw::Clock::instance().elapsed() - m_fadeStart).count()) / double(span.count()), 0.0, 1.0)
        : 1.0;
    // The frame timer may reach the end before the single shot does, and either may finish the
    // fade. The return matters: endFade() deletes the outgoing picture that the lines below would
    // use.
    if (t >= 1.0 || !m_outgoing) {
        endFade();
        return;
    }
    // The incoming picture eases out (cubic), the outgoing one eases in (cubic).
    if (auto* in = qobject_cast<QGraphicsOpacityEffect*>(m_picture ? m_picture->graphicsEffect() : nullptr))
        in->setOpacity(1.0 - std::pow(1.0 - t, 3));
    // Halfway, both pictures stand at 1 - 0.125 = 0.875, so the frame hardly pales during the
    // change. At t = 0.9 the new one has 0.999 and the old one 0.271.
    if (auto* out = qobject_cast<QGraphicsOpacityEffect*>(m_outgoing->graphicsEffect()))
        out->setOpacity(1.0 - std::pow(t, 3));
}

// Finishes a fade at whatever point it is, and does no harm when none is running. Dropping the
// effect puts the remaining picture at full opacity.
void PosWebImageGallery::endFade()
{
    m_fade.cancel();
    m_fadeEnd.cancel();
    delete m_outgoing;
    m_outgoing = nullptr;
    if (m_picture)
        m_picture->setGraphicsEffect(nullptr);
}

// Fits the picture to the frame and puts the counter and the arrows in place over it. It works
// from the current sizes and state alone, so it can be called after any change.
void PosWebImageGallery::placeOverlays()
{
    const int n = static_cast<int>(m_pictures.size());
    const int shown = shownIndex();
    for (QWidget* picture : {m_picture, m_outgoing}) {
        if (picture) {
            picture->setFixedSize(m_hero->size());
            picture->move(0, 0);
        }
    }
    // The pill is measured first, then gets half its height as radius: a height of 24 gives 12. A
    // new style sheet can change the size, so it is measured again before being placed by its
    // right edge.
    m_counter->adjustSize();
    if (styleCounter(m_counter, m_counter->height() / 2))
        m_counter->adjustSize();
    m_counter->move(m_hero->width() - m_counter->width() - su(10), su(10));
    m_counter->raise();
    m_previous->move(su(8), (m_hero->height() - su(32)) / 2);
    m_next->move(m_hero->width() - su(32) - su(8), (m_hero->height() - su(32)) / 2);
    // An arrow shows while the pointer is over the frame and there is somewhere to go; a hidden
    // arrow takes no clicks.
    m_previous->setVisible(n > 1);
    // With fewer than two pictures the arrows are hidden outright; otherwise they stay visible as
    // widgets and showArrow() works through their opacity, which lets them fade.
    m_next->setVisible(n > 1);
    showArrow(m_previous, n > 1 && m_hovering && shown > 0);
    // The arrows stop at both ends: the first picture offers no way back and the last none
    // forward. Only the carousel goes round.
    showArrow(m_next, n > 1 && m_hovering && shown < n - 1);
    m_previous->raise();
    m_next->raise();
}

void PosWebImageGallery::step(int delta)
{
    const int n = static_cast<int>(m_pictures.size());
    if (n <= 1)
        return;
    // Counts from the picture actually shown and stays within the list: a step of +1 on the last
    // of five remains at 4.
    m_index = std::clamp(shownIndex() + delta, 0, n - 1);
    showPicture();
}

void PosWebImageGallery::selectIndex(int index)
{
    // A position outside the list is ignored and not moved to the nearest picture.
    if (index < 0 || index >= static_cast<int>(m_pictures.size()))
        return;
    m_index = index;
    showPicture();
}

// Switches between the pop-up's look and the phone's carousel. Each property is set for both
// cases, so the call can be repeated or turned back.
void PosWebImageGallery::setCarousel(bool on)
{
    m_carousel = on;
    // The phone's carousel runs edge to edge, without the frame's shadow.
    if (auto* host = dynamic_cast<GalleryHeroHost*>(m_stack->parentWidget()->parentWidget())) {
        host->shadow = !on;
        const int room = on ? 0 : GalleryHeroHost::room();
        host->layout()->setContentsMargins(room, room, room, room);
    }
    // The phone's carousel shows the business's placeholder picture alone when there is none,
    // across the carousel's whole width and height.
    m_emptyText->setVisible(!on);
    // The column holds, in order, a stretch, the placeholder, the caption's gap, the caption and a
    // stretch. The steps below rely on that order to tell the gap from the stretches.
    if (auto* emptyColumn = qobject_cast<QVBoxLayout*>(m_placeholder->parentWidget()->layout())) {
        const int placeholderAt = emptyColumn->indexOf(m_placeholder);
        if (on) {
            // setFixedSize() had set both the minimum and the maximum, so both have to be opened
            // up before the Expanding policy can take effect.
            m_placeholder->setMinimumSize(0, 0);
            m_placeholder->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            m_placeholder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        } else {
            const int side = static_cast<int>(customSizeScaler(120));
            m_placeholder->setFixedSize(side, side);
        }
        // With an alignment the layout keeps the placeholder at its own width; with none it fills
        // the whole cell.
        emptyColumn->setAlignment(m_placeholder, on ? Qt::Alignment() : Qt::AlignHCenter);
        // The stretches above and below give way to the picture, and the caption's gap goes
        // with the caption.
        for (int i = 0; i < emptyColumn->count(); ++i) {
            // Gives null for the placeholder and the caption, so only the two stretches and the
            // gap are changed. The gap is recognised as the item right after the placeholder.
            QSpacerItem* spacer = emptyColumn->itemAt(i)->spacerItem();
            if (!spacer)
                continue;
            if (i == placeholderAt + 1)
                spacer->changeSize(0, on ? 0 : su(kEmptyCaptionGap), QSizePolicy::Minimum, QSizePolicy::Fixed);
            else
                emptyColumn->setStretch(i, on ? 0 : 1);
        }
        emptyColumn->setStretch(placeholderAt, on ? 1 : 0);
        // A spacer doesn't tell its layout about changeSize(), so the layout has to be made to
        // compute again.
        emptyColumn->invalidate();
    }
    // Stops an earlier timer first, so calling this twice doesn't make the carousel advance at
    // double pace, and turning it off stops it.
    m_advance.cancel();
    if (!on)
        return;
    m_advance = fw::Clock::instance().every(kCarouselStep, this, [this] {
        // The list is read at each step, so a rebuild in between is taken into account. After the
        // last picture it starts again: with three pictures, position 2 gives (2 + 1) % 3 = 0.
        const int n = static_cast<int>(m_pictures.size());
        if (n > 1)
            selectIndex((shownIndex() + 1) % n);
    });
}

// Handles events of the frame and the empty state before those widgets get them. Returning true
// ends the event here; the rest goes on to the default handling at the end.
bool PosWebImageGallery::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_hero && m_carousel && !m_pictures.isEmpty()) {
        if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            m_pressedOnPicture = true;
        // A tap needs a left press on the picture and a release inside the frame, so dragging off
        // it opens nothing. The release ends the press and is consumed either way, while the press
        // itself goes on to the frame.
        if (event->type() == QEvent::MouseButtonRelease && m_pressedOnPicture) {
            m_pressedOnPicture = false;
            const auto* release = static_cast<QMouseEvent*>(event);
            if (release->button() == Qt::LeftButton && m_hero->rect().contains(release->position().toPoint()))
                if (auto* navigator = fw::Navigator::root())
                    (void)navigator->toNamed(Routes::IMAGE_VIEWER_MOB,
                                             fw::ArgMap{{QStringLiteral("IMAGE_VIEWER_URLS"), m_pictures},
                                                        {QStringLiteral("IMAGE_VIEWER_INITIAL_INDEX"), shownIndex()}});
            return true;
        }
    }
    // The pop-up's empty state stands in a rounded box with a light diagonal wash in place of the
    // frame; the phone's carousel gives its placeholder the whole room instead.
    if (watched == m_empty && event->type() == QEvent::Paint && !m_carousel) {
        // Painting on another widget from here works because that widget's paint event is being
        // delivered at this moment. In the carousel the condition fails and the box stays without
        // a background.
        QPainter painter(m_empty);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColors& colours = AppColors::instance();
        QLinearGradient wash(QPointF(0, 0), QPointF(m_empty->width(), m_empty->height()));
        wash.setColorAt(0, colours.shade50);
        wash.setColorAt(1, colours.shade200);
        painter.setPen(QPen(colours.borderSoft, 1));
        painter.setBrush(wash);
        const qreal radius = customSizeScaler(14);
        painter.drawRoundedRect(QRectF(m_empty->rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        return true;
    }
    if (watched == m_hero) {
        // Both kinds of enter and leave event may arrive for one movement. That is harmless, since
        // the second sets the same value and showArrow() leaves a fade with the same target alone.
        switch (event->type()) {
        case QEvent::Enter:
        case QEvent::HoverEnter:
            m_hovering = true;
            placeOverlays();
            break;
        case QEvent::Leave:
        case QEvent::HoverLeave:
            m_hovering = false;
            placeOverlays();
            break;
        // A mask cuts a widget's children as well as itself, which a painted rounded box wouldn't
        // do. It depends on the size and so is made anew on each resize.
        case QEvent::Resize:
            // The picture, the counter and the arrows are cut to the frame's rounding.
            m_hero->setMask(QRegion(cardPath(QRectF(m_hero->rect()), CardCorners::all(kHeroRadius)).toFillPolygon().toPolygon()));
            placeOverlays();
            break;
        case QEvent::Paint: {
            QPainter painter(m_hero);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(AppColors::instance().borderSoft, 1));
            painter.setBrush(AppColors::instance().gray200);
            painter.drawRoundedRect(QRectF(m_hero->rect()).adjusted(0.5, 0.5, -0.5, -0.5), kHeroRadius, kHeroRadius);
            // The frame has nothing else to paint itself, so the event ends here; the picture and
            // the overlays are children and draw themselves on top.
            return true;
        }
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

qreal PosWebImageGallery::thumbnailMark(int index) const
{
    // Without thumbnails the only item is the stretch, which has no widget, so that position gives
    // 0 just like one out of range.
    if (index < 0 || index >= m_thumbs->count())
        return 0;
    auto* thumb = dynamic_cast<GalleryThumb*>(m_thumbs->itemAt(index)->widget());
    return thumb ? thumb->mark() : 0;
}

qreal PosWebImageGallery::dotMark(int index) const
{
    // m_dots is kept as a plain widget; the cast holds because the constructor makes it a
    // GalleryDots and it isn't replaced later.
    return static_cast<GalleryDots*>(m_dots)->mark(index);
}
