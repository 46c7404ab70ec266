/*
 * Lays out and paints one plain text, in one of two modes fixed at construction. Without a hover
 * flag the widget does its own layout, painting and taps; with one it holds a hover wrapper around
 * a second, plain instance, and style, line and size questions are passed on to them. In the plain
 * mode size hints, line queries and painting share one cached layout, rebuilt on demand when
 * width, font or line pitch differ. A change of text or theme drops that cache, then asks for new
 * geometry and a repaint.
 */
#include "app/custom_widgets/text/custom_text.h"

#include "app/custom_widgets/controls/hover_card.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QLinearGradient>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QTextLayout>
#include <QtWidgets/QHBoxLayout>

#include <cmath>

// Width, font and line height are the key the cache is compared by; the rest is the result. Text
// and colour are not in the key: a text change must reset the cache, and the colour is read at
// paint time.
struct CustomText::Layout {
    qreal width = -1;
    QFont font;
    qreal lineHeight = 0; // the style's; 0: each line as tall as the font makes it
    QTextLayout text;
    int lines = 0; // shown lines, after the limit
    bool truncated = false;
    qreal height = 0; // of the shown lines
    QString lastLine; // the last shown line as drawn when truncated (elided or cut)
};

// A text of white space alone becomes empty; "  a " becomes "a ".
QString CustomText::stripLeading(const QString& text)
{
    qsizetype first = 0;
    while (first < text.size() && text.at(first).isSpace())
        ++first;
    return text.mid(first);
}

CustomText::CustomText(const QString& text, CustomTextOptions options, QWidget* parent)
    : QWidget(parent),
      m_text(stripLeading(text)),
      m_options(std::move(options))
{
    // A limit of 0 or less becomes 1, so there is a last line to elide or fade.
    m_options.maxLines = std::max(1, m_options.maxLines);
    if (m_options.enableHover || m_options.showHoverUnderline) {
        // The wrapper decides the hover look, the click cursor and the tap; the text inside it is
        // plain (the hover look draws the default style at weight 400).
        CustomTextOptions plain = m_options;
        // Padding and tap go to the wrapper below; left here they would apply twice.
        plain.padding = {};
        plain.onTap = {};
        // Both flags must be off, or the inner text would build a wrapper and an inner text of its
        // own without end.
        plain.enableHover = false;
        plain.showHoverUnderline = false;
        if (m_options.enableHover)
            plain.fontWeight = 400;
        m_inner = new CustomText(m_text, std::move(plain));
        // Lets the pointer through to the wrapper, which handles hover and taps.
        m_inner->setAttribute(Qt::WA_TransparentForMouseEvents);
        const QMarginsF& pad = m_options.padding;
        // The wrapper takes whole-pixel padding, so fractions are rounded: 2.5 becomes 3.
        HoverWrapperOptions hover{
            .onTap = m_options.onTap,
            .padding = QMargins(int(std::lround(pad.left())), int(std::lround(pad.top())), int(std::lround(pad.right())),
                                int(std::lround(pad.bottom()))),
            .hoverDuration = fw::Millis(m_options.hoverDuration.count()),
            .enableHover = m_options.enableHover,
            .showHoverUnderline = m_options.showHoverUnderline,
            .underlineRadius = m_options.underlineRadius,
            .underlineGap = m_options.underlineGap,
            .underlineColor = m_options.underlineColor,
        };
        m_wrapper = new HoverTextWrapper(m_inner, std::move(hover), this);
        auto* box = new QHBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);
        box->addWidget(m_wrapper);
        // Layouts around this widget then treat it as they would the wrapper itself.
        setSizePolicy(m_wrapper->sizePolicy());
        // No theme subscription here, as the inner text makes its own.
        return;
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_themeSub = ThemeState::instance().isDark().subscribe([this](bool) {
        m_layout.reset(); // a live style may change size or weight with the theme
        updateGeometry();
        update();
    });
}

// Defined here because the unique_ptr needs the complete Layout type to delete it.
CustomText::~CustomText() = default;

void CustomText::setText(const QString& text)
{
    // Stripped before comparing, so a text differing only in leading white space changes nothing.
    const QString shown = stripLeading(text);
    if (shown == m_text)
        return;
    m_text = shown;
    if (m_inner)
        m_inner->setText(shown);
    // layoutFor does not compare the text, so an old layout would otherwise be reused.
    m_layout.reset();
    updateGeometry();
    update();
}

// The first source that applies wins: the inner text, the live style, the fixed style, then the
// default.
TextStyle CustomText::effectiveStyle() const
{
    if (m_inner)
        return m_inner->effectiveStyle();
    if (m_options.liveStyle)
        return m_options.liveStyle();
    if (m_options.style)
        return *m_options.style;
    TextStyle style;
    style.color = appThemeIsDarkMode().value() ? AppColors::whiteStatic() : AppColors::blackStatic();
    style.size = 14;
    style.weight = m_options.enableHover ? 400 : m_options.fontWeight;
    return style;
}

bool CustomText::hasHeightForWidth() const
{
    // With a wrapper the base class answers through the box layout that holds it; the same goes
    // for the height and the size hints.
    return m_wrapper ? QWidget::hasHeightForWidth() : true;
}

// Returns the cached layout or builds a new one. The reference lasts only until the cache is next
// rebuilt or reset, so it must not be kept across a call with another width.
const CustomText::Layout& CustomText::layoutFor(qreal textWidth) const
{
    // Padding wider than the widget would give a negative width.
    textWidth = std::max<qreal>(1, textWidth);
    const TextStyle style = effectiveStyle();
    const QFont font = style.font();
    // A set line height spreads its extra room (or takes the lack of it) evenly above and below
    // the letters.
    const qreal pitch = style.lineHeight > 0 ? style.lineHeight * style.size : 0;
    if (m_layout && std::abs(m_layout->width - textWidth) < 0.5 && m_layout->font == font && m_layout->lineHeight == pitch)
        return *m_layout;
    auto made = std::make_unique<Layout>();
    made->width = textWidth;
    made->font = font;
    made->lineHeight = pitch;
    made->text.setText(m_text);
    made->text.setFont(font);
    QTextOption option(m_options.textAlign);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    made->text.setTextOption(option);
    made->text.setCacheEnabled(true);
    made->text.beginLayout();
    qreal y = 0;
    for (;;) {
        QTextLine line = made->text.createLine();
        if (!line.isValid())
            break;
        // A further valid line past the limit proves that text is left over. It is neither placed
        // nor counted: with a limit of 2 and text for three lines, `lines` stays 2 and `truncated`
        // is set.
        if (made->lines == m_options.maxLines) {
            made->truncated = true;
            break;
        }
        // The width comes first, because the line's height is known only once it is filled.
        line.setLineWidth(textWidth);
        const qreal step = pitch > 0 ? pitch : line.height();
        line.setPosition(QPointF(0, y + (step - line.height()) / 2));
        y += step;
        ++made->lines;
    }
    made->text.endLayout();
    if (made->lines == 0) // an empty text still takes one line, as an empty label does
        y = pitch > 0 ? pitch : QFontMetricsF(font).height();
    made->height = y;
    if (made->truncated && made->lines > 0) {
        const QTextLine last = made->text.lineAt(made->lines - 1);
        // Takes all the text from the last shown line on, not just what fitted, so that eliding
        // sees the overrun. Line breaks become spaces to keep it on one line.
        QString rest = m_text.mid(last.textStart());
        rest.replace(QChar(u'\n'), QChar(u' '));
        if (m_options.overflow == TextOverflow::Ellipsis)
            made->lastLine = QFontMetricsF(font).elidedText(rest, Qt::ElideRight, textWidth);
    }
    m_layout = std::move(made);
    return *m_layout;
}

// Padding comes off the width before layout and is added back to the height: with 10 on each side
// a width of 200 wraps at 180.
int CustomText::heightForWidth(int width) const
{
    if (m_wrapper)
        return QWidget::heightForWidth(width);
    width = std::min(width, maximumWidth()); // a layout may offer more than the text may take
    const QMarginsF& pad = m_options.padding;
    const Layout& layout = layoutFor(width - pad.left() - pad.right());
    return int(std::ceil(layout.height + pad.top() + pad.bottom()));
}

QSize CustomText::sizeHint() const
{
    if (m_wrapper)
        return QWidget::sizeHint();
    // The widest line the text would take without wrapping (explicit line breaks kept).
    const QFontMetricsF metrics(effectiveStyle().font());
    qreal natural = 0;
    for (const QString& line : m_text.split(QChar(u'\n')))
        natural = std::max(natural, metrics.horizontalAdvance(line));
    const QMarginsF& pad = m_options.padding;
    // Measured 80.3 plus 20 of padding rounds up to 101, and one spare pixel makes 102, so a line
    // slightly wider than measured does not wrap.
    const int width = std::min(int(std::ceil(natural + pad.left() + pad.right())) + 1, maximumWidth());
    return {width, heightForWidth(width)};
}

// One line high and a single pixel wider than the padding, so a layout may squeeze the text until
// it wraps or is cut.
QSize CustomText::minimumSizeHint() const
{
    if (m_wrapper)
        return QWidget::minimumSizeHint();
    const QMarginsF& pad = m_options.padding;
    const int width = int(std::ceil(pad.left() + pad.right())) + 1;
    const TextStyle style = effectiveStyle();
    const qreal line = style.lineHeight > 0 ? style.lineHeight * style.size : QFontMetricsF(style.font()).height();
    return {width, int(std::ceil(line + pad.top() + pad.bottom()))};
}

int CustomText::shownLineCount() const
{
    if (m_inner)
        return m_inner->shownLineCount();
    const QMarginsF& pad = m_options.padding;
    return layoutFor(width() - pad.left() - pad.right()).lines;
}

bool CustomText::isTruncated() const
{
    if (m_inner)
        return m_inner->isTruncated();
    const QMarginsF& pad = m_options.padding;
    return layoutFor(width() - pad.left() - pad.right()).truncated;
}

void CustomText::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // No reset is needed: painting asks for the new width, which the cache is checked against.
    update();
}

void CustomText::paintEvent(QPaintEvent*)
{
    if (m_wrapper)
        return; // the text inside the wrapper paints itself
    const TextStyle style = effectiveStyle();
    const QMarginsF& pad = m_options.padding;
    const qreal textWidth = width() - pad.left() - pad.right();
    const Layout& layout = layoutFor(textWidth);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const bool visible = m_options.overflow == TextOverflow::Visible;
    // Visible only lifts this clip; the line limit still holds.
    if (!visible)
        painter.setClipRect(QRectF(pad.left(), pad.top(), textWidth, height() - pad.top() - pad.bottom()));
    painter.setPen(style.color);
    const QPointF origin(pad.left(), pad.top());
    // A truncated last line is held back and drawn below as the overflow mode demands.
    const int plain = layout.truncated ? layout.lines - 1 : layout.lines;
    for (int i = 0; i < plain; ++i)
        layout.text.lineAt(i).draw(&painter, origin);
    if (layout.truncated && layout.lines > 0) {
        const QTextLine last = layout.text.lineAt(layout.lines - 1);
        const QPointF at = origin + QPointF(0, last.y());
        if (m_options.overflow == TextOverflow::Ellipsis) {
            // drawText uses the painter's font, unlike the laid-out lines, which carry their own.
            painter.setFont(layout.font);
            const QRectF box(at.x(), at.y(), textWidth, last.height());
            painter.drawText(box, int(m_options.textAlign | Qt::AlignTop) | Qt::TextSingleLine, layout.lastLine);
        } else if (m_options.overflow == TextOverflow::Fade) {
            // The last line fades out over its trailing part, telling the reader more follows.
            const qreal fadeFrom = std::max<qreal>(0, textWidth - last.height() * 3);
            // The fade covers three line heights: at a width of 200 and a line of 17 it runs from
            // 149 to 200. A text narrower than that fades from its start.
            QLinearGradient fade(at.x() + fadeFrom, 0, at.x() + textWidth, 0);
            fade.setColorAt(0, style.color);
            QColor clear = style.color;
            // Only the alpha falls to 0; the colour itself stays that of the text.
            clear.setAlpha(0);
            fade.setColorAt(1, clear);
            painter.setPen(QPen(QBrush(fade), 1));
            last.draw(&painter, origin);
        } else {
            // Clip and Visible both draw the line as laid out; they differ only in the clip set
            // above.
            last.draw(&painter, origin);
        }
    }
}

void CustomText::mousePressEvent(QMouseEvent* event)
{
    // Accepting the press makes this widget receive the release. Other buttons, and texts without
    // a tap action, go on to the base class.
    if (!m_wrapper && m_options.onTap && event->button() == Qt::LeftButton) {
        m_pressed = true;
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void CustomText::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_pressed && event->button() == Qt::LeftButton) {
        // Cleared before the callback runs, which may destroy this object. A release outside the
        // widget ends the press without a tap.
        m_pressed = false;
        event->accept();
        if (rect().contains(event->position().toPoint()))
            m_options.onTap(); // may delete this text: nothing after it
        return;
    }
    QWidget::mouseReleaseEvent(event);
}
