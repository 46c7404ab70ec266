#include "app/custom_widgets/text/custom_text.h"

#include "app/shell/theme/app_colors.h"
#include "framework/animation.h"
#include "framework/theme.h"

#include <QtCore/QVariantAnimation>
#include <QtGui/QFontMetricsF>
#include <QtGui/QLinearGradient>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QTextLayout>

#include <cmath>

struct CustomText::Layout {
    qreal width = -1;
    QFont font;
    QTextLayout text;
    int lines = 0; // shown lines, after the limit
    bool truncated = false;
    qreal height = 0; // of the shown lines
    QString lastLine; // the last shown line as drawn when truncated (elided or cut)
};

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
    m_options.maxLines = std::max(1, m_options.maxLines);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    if (m_options.onTap && (m_options.enableHover || m_options.showHoverUnderline))
        setCursor(Qt::PointingHandCursor); // the hover look's click cursor; a plain tappable text keeps the default
    if (m_options.enableHover)
        setAttribute(Qt::WA_Hover);
    m_themeSub = fw::Theme::instance().isDark().subscribe([this](bool) {
        m_layout.reset(); // a live style may change size or weight with the theme
        updateGeometry();
        update();
    });
}

CustomText::~CustomText() = default;

void CustomText::setText(const QString& text)
{
    const QString shown = stripLeading(text);
    if (shown == m_text)
        return;
    m_text = shown;
    m_layout.reset();
    updateGeometry();
    update();
}

TextStyle CustomText::effectiveStyle() const
{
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

qreal CustomText::underlineRoom() const
{
    return drawsUnderline() ? m_options.underlineGap + 2 : 0;
}

const CustomText::Layout& CustomText::layoutFor(qreal textWidth) const
{
    textWidth = std::max<qreal>(1, textWidth);
    const QFont font = effectiveStyle().font();
    if (m_layout && std::abs(m_layout->width - textWidth) < 0.5 && m_layout->font == font)
        return *m_layout;
    auto made = std::make_unique<Layout>();
    made->width = textWidth;
    made->font = font;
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
        if (made->lines == m_options.maxLines) {
            made->truncated = true;
            break;
        }
        line.setLineWidth(textWidth);
        line.setPosition(QPointF(0, y));
        y += line.height();
        ++made->lines;
    }
    made->text.endLayout();
    if (made->lines == 0) // an empty text still takes one line, as an empty label does
        y = QFontMetricsF(font).height();
    made->height = y;
    if (made->truncated && made->lines > 0) {
        const QTextLine last = made->text.lineAt(made->lines - 1);
        QString rest = m_text.mid(last.textStart());
        rest.replace(QChar(u'\n'), QChar(u' '));
        if (m_options.overflow == TextOverflow::Ellipsis)
            made->lastLine = QFontMetricsF(font).elidedText(rest, Qt::ElideRight, textWidth);
    }
    m_layout = std::move(made);
    return *m_layout;
}

int CustomText::heightForWidth(int width) const
{
    width = std::min(width, maximumWidth()); // a layout may offer more than the text may take
    const QMarginsF& pad = m_options.padding;
    const Layout& layout = layoutFor(width - pad.left() - pad.right());
    return int(std::ceil(layout.height + pad.top() + pad.bottom() + underlineRoom()));
}

QSize CustomText::sizeHint() const
{
    // The widest line the text would take without wrapping (explicit line breaks kept).
    const QFontMetricsF metrics(effectiveStyle().font());
    qreal natural = 0;
    for (const QString& line : m_text.split(QChar(u'\n')))
        natural = std::max(natural, metrics.horizontalAdvance(line));
    const QMarginsF& pad = m_options.padding;
    const int width = std::min(int(std::ceil(natural + pad.left() + pad.right())) + 1, maximumWidth());
    return {width, heightForWidth(width)};
}

QSize CustomText::minimumSizeHint() const
{
    const QMarginsF& pad = m_options.padding;
    const int width = int(std::ceil(pad.left() + pad.right())) + 1;
    return {width, int(std::ceil(QFontMetricsF(effectiveStyle().font()).height() + pad.top() + pad.bottom() + underlineRoom()))};
}

int CustomText::shownLineCount() const
{
    const QMarginsF& pad = m_options.padding;
    return layoutFor(width() - pad.left() - pad.right()).lines;
}

bool CustomText::isTruncated() const
{
    const QMarginsF& pad = m_options.padding;
    return layoutFor(width() - pad.left() - pad.right()).truncated;
}

void CustomText::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    update();
}

void CustomText::paintEvent(QPaintEvent*)
{
    const TextStyle style = effectiveStyle();
    const QMarginsF& pad = m_options.padding;
    const qreal textWidth = width() - pad.left() - pad.right();
    const Layout& layout = layoutFor(textWidth);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const bool visible = m_options.overflow == TextOverflow::Visible;
    if (!visible)
        painter.setClipRect(QRectF(pad.left(), pad.top(), textWidth, height() - pad.top() - pad.bottom()));
    painter.setPen(style.color);
    const QPointF origin(pad.left(), pad.top());
    const int plain = layout.truncated ? layout.lines - 1 : layout.lines;
    for (int i = 0; i < plain; ++i)
        layout.text.lineAt(i).draw(&painter, origin);
    if (layout.truncated && layout.lines > 0) {
        const QTextLine last = layout.text.lineAt(layout.lines - 1);
        const QPointF at = origin + QPointF(0, last.y());
        if (m_options.overflow == TextOverflow::Ellipsis) {
            painter.setFont(layout.font);
            const QRectF box(at.x(), at.y(), textWidth, last.height());
            painter.drawText(box, int(m_options.textAlign | Qt::AlignTop) | Qt::TextSingleLine, layout.lastLine);
        } else if (m_options.overflow == TextOverflow::Fade) {
            // The last line fades out over its trailing part, telling the reader more follows.
            const qreal fadeFrom = std::max<qreal>(0, textWidth - last.height() * 3);
            QLinearGradient fade(at.x() + fadeFrom, 0, at.x() + textWidth, 0);
            fade.setColorAt(0, style.color);
            QColor clear = style.color;
            clear.setAlpha(0);
            fade.setColorAt(1, clear);
            painter.setPen(QPen(QBrush(fade), 1));
            last.draw(&painter, origin);
        } else {
            last.draw(&painter, origin);
        }
    }
    if (drawsUnderline() && m_hover > 0) {
        painter.setClipping(false);
        QColor color =
            m_options.underlineColor.value_or(appThemeIsDarkMode().value() ? AppColors::whiteStatic() : AppColors::blackStatic());
        color.setAlphaF(color.alphaF() * std::clamp(m_hover, 0.0, 1.0));
        // The underline spans the padded text box, as wide as the text it underlines.
        qreal boxWidth = 0;
        for (int i = 0; i < layout.lines; ++i)
            boxWidth = std::max(boxWidth, layout.text.lineAt(i).naturalTextWidth());
        boxWidth = std::min(boxWidth, textWidth) + pad.left() + pad.right();
        const qreal top = layout.height + pad.top() + pad.bottom() + m_options.underlineGap;
        QPainterPath bar;
        bar.addRoundedRect(QRectF(0, top, boxWidth * m_hover, 2), m_options.underlineRadius, m_options.underlineRadius);
        painter.fillPath(bar, color);
    }
}

void CustomText::mousePressEvent(QMouseEvent* event)
{
    if (m_options.onTap && event->button() == Qt::LeftButton) {
        m_pressed = true;
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void CustomText::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_pressed && event->button() == Qt::LeftButton) {
        m_pressed = false;
        event->accept();
        if (rect().contains(event->position().toPoint()))
            m_options.onTap(); // may delete this text: nothing after it
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void CustomText::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    if (m_options.enableHover)
        animateHover(1);
}

void CustomText::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_pressed = false;
    if (m_options.enableHover)
        animateHover(0);
}

void CustomText::animateHover(qreal to)
{
    if (!drawsUnderline())
        return; // hover without the underline changes nothing visible
    const fw::Millis duration = fw::animationDuration(fw::Millis(m_options.hoverDuration.count()));
    if (duration.count() <= 0) {
        if (m_animation)
            m_animation->stop();
        m_hover = to;
        update();
        return;
    }
    if (!m_animation) {
        m_animation = new QVariantAnimation(this);
        QObject::connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            m_hover = value.toReal();
            update();
        });
    }
    m_animation->stop();
    // Runs the remaining part of the way at the same pace, as a reversed controller does.
    const qreal span = std::abs(to - m_hover);
    m_animation->setStartValue(m_hover);
    m_animation->setEndValue(to);
    m_animation->setDuration(std::max(1, int(std::lround(duration.count() * span))));
    m_animation->start();
}
