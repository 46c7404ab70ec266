/*
 * Holds the shared pieces the dialogs are drawn and moved with: colours that follow the theme, a
 * text widget that wraps and cuts its own lines, a hover level and the motions of opening and
 * closing. `TextBlock` measures and paints through the same `wrappedLines`, so the height it asks
 * for matches what it draws. Every motion takes its length from `fw::animationDuration`, and a
 * length of zero or less skips it and leaves the final state at once.
 */
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/text/cut_lines.h"

#include "app/theme/custom_font_style.h"
#include "framework/animation.h"
#include "app/theme/theme_state.h"

#include <QtCore/QVariantAnimation>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QTextLayout>

#include <algorithm>
#include <cmath>
#include <cmath>

namespace dialog_parts {

fw::DialogHandle openRootDialog(fw::PageFactory content, fw::PopupOptions options)
{
    fw::Navigator* navigator = fw::Navigator::root();
    // Without a root navigator nothing is opened and the caller gets a default handle.
    if (!navigator)
        return {};
    return navigator->openDialog(std::move(content), std::move(options));
}

// The maximum wins over the minimum, and neither goes below 0. With value 50, minimum 80 and
// maximum 60, `low` is brought down to 60 and the result is 60. Capping `low` matters because
// `std::clamp` is undefined when its lower bound exceeds the upper.
qreal clampedLength(qreal value, qreal minimum, qreal maximum)
{
    const qreal high = std::max<qreal>(maximum, 0);
    const qreal low = std::min(std::max<qreal>(minimum, 0), high);
    return std::clamp(value, low, high);
}

// Picks the colour for the theme at the moment of the call, so a widget that should follow the
// theme calls it while painting and does not store the result.
QColor themed(QRgb light, QRgb dark)
{
    return QColor::fromRgba(ThemeState::instance().isDark().value() ? dark : light);
}

QColor foreground()
{
    return themed(0xFF000000, 0xFFFFFFFF);
}

QColor withOpacity(QColor color, qreal opacity)
{
    // Multiplies the alpha the colour already has and does not replace it: a colour at 0.5 given
    // an opacity of 0.5 ends at 0.25.
    color.setAlphaF(float(std::clamp<qreal>(color.alphaF() * opacity, 0, 1)));
    return color;
}

QFont dialogFont(qreal size, int weight)
{
    return TextStyle{QColor(), weight, customSizeScaler(size)}.font();
}

// ---- TextBlock

TextBlock::TextBlock(QString text, QFont font, QRgb light, QRgb dark, qreal lineHeight, int maxLines, QWidget* parent)
    : QWidget(parent),
      m_text(std::move(text)),
      m_font(std::move(font)),
      m_light(light),
      m_dark(dark),
      m_lineHeight(lineHeight),
      m_maxLines(maxLines)
{
    setFont(m_font);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Makes layouts ask `heightForWidth`, without which a narrowed block would not be given room
    // for its extra lines.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(m_text);
}

void TextBlock::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    // New text may need another number of lines, so the layout is told as well; the repaint covers
    // the case where the size stays the same.
    updateGeometry();
    update();
}

void TextBlock::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

int TextBlock::lineStep() const
{
    // `pixelSize` is -1 for a font sized in points, and the font's own height is used then. The
    // step never falls below that height, so lines do not overlap: 14 px at 1.3 is 18.2, which
    // rounds up to 19.
    const qreal step = m_font.pixelSize() > 0 ? m_font.pixelSize() * m_lineHeight : QFontMetricsF(m_font).height();
    return std::max(1, int(std::ceil(std::max(step, QFontMetricsF(m_font).height()))));
}

// A `maxLines` of 0 or less means no limit. Empty text or a width without room gives no lines at
// all, while an empty paragraph inside the text still counts as one line.
QStringList wrappedLines(const QString& text, const QFont& font, int width, int maxLines)
{
    QStringList lines;
    if (text.isEmpty() || width <= 0)
        return lines;
    // Hard line breaks are kept; each paragraph wraps at word boundaries (anywhere for a word
    // longer than the line).
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    const QFontMetricsF metrics(font);
    for (const QString& paragraph : paragraphs) {
        if (paragraph.isEmpty()) {
            lines << QString();
        } else {
            kit::forEachWrappedLine(paragraph, font, width, [&](const QTextLine& line) {
                lines << paragraph.mid(line.textStart(), line.textLength());
                return true;
            });
        }
        // Stops only once there is a line too many; that surplus line proves the text is cut and
        // is read below as `lines.at(maxLines)`.
        if (maxLines > 0 && lines.size() > maxLines)
            break;
    }
    if (maxLines > 0 && lines.size() > maxLines) {
        // The last shown line ends with an ellipsis in place of what does not fit.
        const QChar ellipsis(0x2026);
        // The last shown line fits by itself and would come back unchanged, so the next line is
        // joined to it to make it overflow and be elided.
        QString cut = metrics.elidedText(lines.at(maxLines - 1).trimmed() + QLatin1Char(' ') + lines.at(maxLines).trimmed(),
                                         Qt::ElideRight, width);
        // Both lines together may still fit, as with "a", "b" and "c" on three short lines and a
        // limit of 2: "b c" needs no ellipsis. The last line is then taken alone and shortened
        // until the ellipsis fits, giving "a" and "b…".
        if (!cut.endsWith(ellipsis)) {
            cut = lines.at(maxLines - 1).trimmed();
            while (!cut.isEmpty() && metrics.horizontalAdvance(cut + ellipsis) > width)
                cut.chop(1);
            cut += ellipsis;
        }
        lines = lines.mid(0, maxLines);
        lines.last() = cut;
    }
    // A wrapped line keeps the space it was broken at, which would count in its width and shift
    // centred or right-aligned text.
    for (QString& line : lines)
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
    return lines;
}

QStringList TextBlock::linesFor(int width) const
{
    return wrappedLines(m_text, m_font, width, m_maxLines);
}

QStringList TextBlock::shownLines() const
{
    return linesFor(width());
}

int TextBlock::heightForWidth(int width) const
{
    const qsizetype count = linesFor(width).size();
    return int(count) * lineStep();
}

QSize TextBlock::sizeHint() const
{
    // Measures the text as a single line; the extra pixel keeps rounding from wrapping text that
    // just fits. Text 500 wide gets a hint of 360 and the height it needs when wrapped there.
    const int natural = int(std::ceil(QFontMetricsF(m_font).horizontalAdvance(m_text))) + 1;
    const int width = std::min(natural, 360);
    return {width, heightForWidth(width)};
}

QSize TextBlock::minimumSizeHint() const
{
    return {std::min(sizeHint().width(), 40), lineStep()};
}

void TextBlock::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(m_font);
    p.setPen(themed(m_light, m_dark));
    const QFontMetricsF metrics(m_font);
    // With a step of 19 and a font height of 17, `lead` is 1: the text starts one pixel below the
    // top of its step, and the baseline lies one ascent further down.
    const int step = lineStep();
    // Each line sits in the middle of its step, as a taller line height spreads the text.
    const qreal lead = (step - metrics.height()) / 2;
    int y = 0;
    for (const QString& line : linesFor(width())) {
        const qreal lineWidth = metrics.horizontalAdvance(line);
        qreal x = 0;
        if (m_alignment & Qt::AlignHCenter)
            x = (width() - lineWidth) / 2;
        else if (m_alignment & Qt::AlignRight)
            x = width() - lineWidth;
        p.drawText(QPointF(x, y + lead + metrics.ascent()), line);
        y += step;
    }
}

// ---- HoverFade

HoverFade::HoverFade(QWidget* owner, fw::Millis duration, QEasingCurve curve)
    : m_owner(owner),
      m_duration(duration),
      m_curve(curve)
{}

// Moves the level towards 1 or 0 from wherever it stands. If the pointer leaves at 0.4, the fade
// runs from 0.4 back to 0, over the full duration, without a jump.
void HoverFade::setHovered(bool hovered)
{
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    const qreal target = hovered ? 1.0 : 0.0;
    const fw::Millis length = fw::animationDuration(m_duration);
    if (length <= fw::Millis(0)) {
        if (m_animation)
            m_animation->stop();
        m_level = target;
        m_owner->update();
        return;
    }
    if (!m_animation) {
        // Made once and reused, so the signal is connected a single time. The owner is its parent,
        // but the lambda writes through this `HoverFade`, which therefore has to exist for as long
        // as the animation runs.
        m_animation = new QVariantAnimation(m_owner);
        QObject::connect(m_animation, &QVariantAnimation::valueChanged, m_owner, [this](const QVariant& value) {
            m_level = value.toReal();
            m_owner->update();
        });
    }
    m_animation->stop();
    m_animation->setDuration(int(length.count()));
    m_animation->setEasingCurve(m_curve);
    m_animation->setStartValue(m_level);
    m_animation->setEndValue(target);
    m_animation->start();
}

// ---- Entrance

namespace {

// Draws its widget faded, scaled about its centre or shifted, by one progress value.
class EntranceEffect : public QGraphicsEffect {
public:
    EntranceEffect(Entrance entrance, qreal fromScale, QObject* parent)
        : QGraphicsEffect(parent),
          m_entrance(entrance),
          m_fromScale(fromScale)
    {}
    void setProgress(qreal progress)
    {
        m_progress = progress;
        update();
    }

protected:
    void draw(QPainter* painter) override
    {
        QPoint offset;
        const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
        if (pixmap.isNull())
            return;
        // On a high-density screen the pixmap has more pixels than the widget has units; the
        // shifts and the centre need the size in units.
        const QSizeF size = pixmap.deviceIndependentSize();
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        switch (m_entrance) {
        case Entrance::FadeScale: {
            // Runs from `m_fromScale` to 1: from 0.9, half way in, the scale is 0.95. Moving the
            // origin to the centre and back keeps the middle of the widget in place.
            const qreal scale = m_fromScale + (1 - m_fromScale) * m_progress;
            const QPointF centre = QPointF(offset) + QPointF(size.width() / 2, size.height() / 2);
            painter->setOpacity(m_progress);
            painter->translate(centre);
            painter->scale(scale, scale);
            painter->translate(-centre);
            break;
        }
        case Entrance::SlideFromRight: painter->translate((1 - m_progress) * size.width(), 0); break;
        case Entrance::SlideFromBottom: painter->translate(0, (1 - m_progress) * size.height()); break;
        case Entrance::FadeFromTopRight:
            painter->setOpacity(m_progress);
            // Starts 8 % of the width to the right and 6 % of the height above its place, and both
            // shrink to nothing as the progress reaches 1.
            painter->translate((1 - m_progress) * 0.08 * size.width(), -(1 - m_progress) * 0.06 * size.height());
            break;
        }
        painter->drawPixmap(offset, pixmap);
        painter->restore();
    }

private:
    Entrance m_entrance;
    qreal m_fromScale;
    qreal m_progress = 0;
};

// The picture of a closed pop-up on its way out, drawn faded and scaled about its centre.
class ExitPicture : public QWidget {
public:
    ExitPicture(QPixmap picture, Entrance entrance, qreal toScale, QWidget* parent)
        : QWidget(parent),
          m_picture(std::move(picture)),
          m_entrance(entrance),
          m_toScale(toScale)
    {
        setObjectName(QStringLiteral("dialogExitPicture"));
        // Clicks pass through the fading picture to what lies beneath, as the pop-up itself is
        // already closed.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }
    // Where it starts, the closed pop-up's place.
    void setOrigin(QPoint origin) { m_origin = origin; }
    void setProgress(qreal progress)
    {
        // Progress runs from 1, in place and opaque, down to 0, gone. Positions are worked out
        // from `m_origin` and not from the current place, so that the steps do not add up.
        m_progress = progress;
        // A slide moves the picture, so that it leaves by the window's edge rather than being
        // cut off inside its own box.
        if (m_entrance == Entrance::SlideFromRight)
            move(m_origin + QPoint(int(std::lround((1 - progress) * width())), 0));
        else if (m_entrance == Entrance::SlideFromBottom)
            move(m_origin + QPoint(0, int(std::lround((1 - progress) * height()))));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        switch (m_entrance) {
        case Entrance::SlideFromRight:
        case Entrance::SlideFromBottom: break; // the picture itself moves (see setProgress)
        case Entrance::FadeScale:
        case Entrance::FadeFromTopRight: {
            const qreal scale = m_toScale + (1 - m_toScale) * m_progress;
            const QPointF centre = QRectF(rect()).center();
            p.setOpacity(m_progress);
            p.translate(centre);
            p.scale(scale, scale);
            p.translate(-centre);
            break;
        }
        }
        // The source rectangle is in the picture's own pixels and the target in widget units,
        // which brings a high-density grab back to the pop-up's size.
        p.drawPixmap(QRectF(rect()), m_picture, QRectF(m_picture.rect()));
    }

private:
    QPixmap m_picture;
    Entrance m_entrance;
    QPoint m_origin;
    qreal m_toScale;
    qreal m_progress = 1;
};

} // namespace

// Has to be called while the widget still stands in its window, since its look and place are
// copied here. The animation then runs on the copy, which the window owns, so the widget may go at
// once. A widget that is itself the window has nothing around it to hold the picture and gets no
// exit.
void playExit(QWidget* widget, Entrance entrance, fw::Millis duration, QEasingCurve curve, qreal toScale)
{
    const fw::Millis length = fw::animationDuration(duration);
    QWidget* window = widget ? widget->window() : nullptr;
    if (!widget || !window || window == widget || length <= fw::Millis(0))
        return;
    auto* picture = new ExitPicture(widget->grab(), entrance, toScale, window);
    picture->setGeometry(QRect(widget->mapTo(window, QPoint()), widget->size()));
    picture->setOrigin(picture->pos());
    picture->show();
    picture->raise();
    auto* animation = new QVariantAnimation(picture);
    animation->setDuration(int(length.count()));
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    // The closing curve run from its end to its start, as the entrance went the other way.
    QObject::connect(animation, &QVariantAnimation::valueChanged, picture, [picture, curve](const QVariant& share) {
        // The animation itself stays linear and the curve is applied here, read backwards: a
        // quarter of the way through, the picture shows the curve's value at 0.75.
        picture->setProgress(curve.valueForProgress(1 - share.toReal()));
    });
    QObject::connect(animation, &QVariantAnimation::finished, picture, [picture] { picture->deleteLater(); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void playEntrance(QWidget* widget, Entrance entrance, fw::Millis duration, QEasingCurve curve, qreal fromScale)
{
    const fw::Millis length = fw::animationDuration(duration);
    if (!widget || length <= fw::Millis(0))
        return;
    auto* effect = new EntranceEffect(entrance, fromScale, widget);
    // The widget takes ownership of the effect and deletes one it had before. The effect begins at
    // progress 0, so the first paint already shows the starting state and not a flash of the
    // finished widget.
    widget->setGraphicsEffect(effect);
    auto* animation = new QVariantAnimation(widget);
    animation->setDuration(int(length.count()));
    animation->setEasingCurve(curve);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    // With the effect as the receiver, the connection ends when the effect is deleted, and the
    // lambda is not called with a dangling pointer.
    QObject::connect(animation, &QVariantAnimation::valueChanged, effect,
                     [effect](const QVariant& value) { effect->setProgress(value.toReal()); });
    // Once in, the widget draws straight again (an effect costs a pixmap per paint).
    QObject::connect(animation, &QVariantAnimation::finished, widget, [widget] { widget->setGraphicsEffect(nullptr); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace dialog_parts
