/*
 * Draws a row of digit cells itself and lays an invisible line editor over them to take keys,
 * clicks and paste. Edits reach the text model through the pin binding; the model's subscription
 * then starts the fade of a newly added digit and asks for a repaint, and painting reads the
 * digits back from the model. Focus events caught by the event filter start and stop the blinking
 * cursor. Layout, painting and the editor's position share one cell geometry, so they stay aligned
 * at every scale.
 */
#include "app/custom_widgets/fields/pin_field.h"

#include "app/theme/custom_font_style.h"
#include "app/theme/app_colors.h"
#include "framework/animation.h"
#include "framework/form_bindings.h"
#include "framework/form_field.h"
#include "app/theme/theme_state.h"

#include <QtCore/QEvent>
#include <QtCore/QVariantAnimation>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QLineEdit>

#include <cmath>

namespace kit {

namespace {

// Design lengths: each goes through customSizeScaler() where it is used.
constexpr qreal kPinCellWidth = 48;
constexpr qreal kPinCellHeight = 56;
constexpr qreal kPinCellGap = 10;
constexpr qreal kPinCellRadius = 5;
constexpr qreal kPinScrollPadding = 20;

// Picked anew on each paint, so a theme change needs no more than a repaint.
struct PinFieldColors {
    QColor fill, border, digit, hint, cursor;
    static PinFieldColors current()
    {
        const bool dark = appThemeIsDarkMode().value();
        PinFieldColors c;
        c.fill = QColor::fromRgb(dark ? 0x1E293B : 0xFFFFFF);
        c.border = QColor::fromRgb(dark ? 0x94A3B8 : 0x64748B);
        // Typed digits (and their obscuring dots) in the cells' border colour; the empty cells'
        // hint in it too.
        c.digit = c.border;
        c.hint = c.border;
        c.cursor = dark ? AppColors::whiteStatic() : AppColors::blackStatic();
        c.cursor.setAlphaF(0.8);
        return c;
    }
};

} // namespace

AppMaterialPinField::AppMaterialPinField(fw::FormField& controller, PinFieldOptions options, QWidget* parent)
    : QWidget(parent),
      m_controller(controller),
      m_options(std::move(options))
{
    setObjectName(m_options.name);
    // The height stays at that of sizeHint(); a layout may stretch the width, and the cells then
    // stay centred.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_input = new QLineEdit(this);
    m_input->setObjectName(m_options.name + QStringLiteral("Input"));
    m_input->setFrame(false);
    m_input->setContextMenuPolicy(Qt::DefaultContextMenu); // paste stays available
    m_input->setAttribute(Qt::WA_MacShowFocusRect, false);
    // The editor takes the keys and the clicks; the cells drawn under it show what it holds.
    QPalette clear = m_input->palette();
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Text, QPalette::Highlight, QPalette::HighlightedText,
                                     QPalette::PlaceholderText, QPalette::Window})
        clear.setColor(role, Qt::transparent);
    m_input->setPalette(clear);
    m_input->setCursor(Qt::IBeamCursor);
    m_input->installEventFilter(this);
    m_subscriptions.push_back(fw::bindPin(m_controller, m_input, kCells));
    // The cells draw the digits; nothing of the editor shows. A masked field's editor keeps its
    // text from copy and from accessibility readers too.
    m_input->setEchoMode(m_options.obscureText ? QLineEdit::Password : QLineEdit::Normal);
    m_input->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    // The binding takes Enter (the keyboard's done key) and reports it through the model.
    m_subscriptions.push_back(m_controller.onSubmitted([this] {
        if (m_options.onSubmitted)
            m_options.onSubmitted(m_controller.text.value());
    }));
    // Taken before subscribing, so text already in the model counts as old and does not fade in.
    m_shown = m_controller.text.value();
    m_subscriptions.push_back(m_controller.text.subscribe([this](const QString& text) {
        // Only text added at the end fades: going from "12" to "123" fades cell 2. A paste of
        // several digits fades just the last one, and a deletion or replacement fades nothing.
        if (text.size() > m_shown.size() && text.startsWith(m_shown))
            fadeIn(int(text.size()) - 1);
        m_shown = text;
        // An edit shows the cursor at once, even in the dark half of its blink.
        m_cursorOn = true;
        update();
    }));
    m_subscriptions.push_back(ThemeState::instance().isDark().subscribe([this](bool) { update(); }));
}

AppMaterialPinField::~AppMaterialPinField() = default;

QSize AppMaterialPinField::sizeHint() const
{
    // Four cells, for example, would need 4 * 48 + 3 * 10 + 2 * 20 = 262 design pixels, by 56 + 40
    // = 96 in height.
    const qreal width = kCells * kPinCellWidth + (kCells - 1) * kPinCellGap + 2 * kPinScrollPadding;
    const qreal height = kPinCellHeight + 2 * kPinScrollPadding;
    return {int(std::ceil(customSizeScaler(width))), int(std::ceil(customSizeScaler(height)))};
}

QRectF AppMaterialPinField::cellRect(int index) const
{
    const qreal w = customSizeScaler(kPinCellWidth);
    const qreal h = customSizeScaler(kPinCellHeight);
    const qreal gap = customSizeScaler(kPinCellGap);
    const qreal rowWidth = kCells * w + (kCells - 1) * gap;
    // In a widget narrower than the row this turns negative, and the row is cut equally at both
    // ends.
    const qreal left = (width() - rowWidth) / 2; // centred, as narrow as its cells
    const qreal top = (height() - h) / 2;
    return {left + index * (w + gap), top, w, h};
}

int AppMaterialPinField::activeCell() const
{
    // With every cell filled the last one stays active, since there is no next cell to move to.
    return std::min<int>(int(m_controller.text.value().size()), kCells - 1);
}

bool AppMaterialPinField::hasFocusInside() const
{
    return m_input->hasFocus();
}

void AppMaterialPinField::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QRectF first = cellRect(0);
    const QRectF last = cellRect(kCells - 1);
    // The editor spans from the first cell to the last, gaps included, so a click between two
    // cells still reaches it.
    m_input->setGeometry(QRectF(first.topLeft(), last.bottomRight()).toAlignedRect());
}

void AppMaterialPinField::startBlinking()
{
    m_cursorOn = true;
    if (!fw::animationsEnabled()) {
        m_blink = {};
        return; // a still cursor for screenshots and tests
    }
    m_blink = fw::Clock::instance().every(fw::Millis(500), this, [this] {
        m_cursorOn = !m_cursorOn;
        update();
    });
}

void AppMaterialPinField::fadeIn(int cell)
{
    const fw::Millis duration = fw::animationDuration(fw::Millis(100));
    // Set before the early return too: with no animation the cell is drawn at full strength
    // straight away.
    m_fadeCell = cell;
    if (duration.count() <= 0) {
        m_fade = 1;
        return;
    }
    // One animation serves all cells. Fast typing restarts it for the new cell, and the previous
    // digit turns opaque at once because only m_fadeCell is drawn faded.
    if (!m_fadeAnimation) {
        m_fadeAnimation = new QVariantAnimation(this);
        m_fadeAnimation->setEasingCurve(QEasingCurve::OutCubic);
        connect(m_fadeAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            m_fade = value.toReal();
            update();
        });
    }
    m_fadeAnimation->stop();
    m_fadeAnimation->setStartValue(0.0);
    m_fadeAnimation->setEndValue(1.0);
    m_fadeAnimation->setDuration(int(duration.count()));
    m_fadeAnimation->start();
}

bool AppMaterialPinField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_input) {
        if (event->type() == QEvent::FocusIn) {
            startBlinking();
            update();
        } else if (event->type() == QEvent::FocusOut) {
            m_blink = {};
            update();
        } else if (event->type() == QEvent::Paint) {
            return true; // the editor draws nothing: the cells are the field
        }
    }
    // Focus events are watched but not consumed, so the editor still handles them itself.
    return QWidget::eventFilter(watched, event);
}

void AppMaterialPinField::paintEvent(QPaintEvent*)
{
    const PinFieldColors colors = PinFieldColors::current();
    const QString digits = m_controller.text.value();
    const bool focused = hasFocusInside();
    const int active = activeCell();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    TextStyle digitStyle;
    digitStyle.size = customSizeScaler(35);
    digitStyle.weight = 600;
    const QFont font = digitStyle.font();
    painter.setFont(font);
    const qreal radius = customSizeScaler(kPinCellRadius);
    for (int i = 0; i < kCells; ++i) {
        const bool isActive = focused && i == active;
        const qreal width = customSizeScaler(isActive ? 2.0 : 1.5);
        // A pen stroke is centred on its path, so the outline is drawn half a pen width inside.
        // The thicker active border then grows inwards and the cell's outer edge does not move.
        const QRectF cell = cellRect(i).adjusted(width / 2, width / 2, -width / 2, -width / 2);
        QPainterPath path;
        path.addRoundedRect(cell, radius, radius);
        painter.fillPath(path, colors.fill);
        painter.setPen(QPen(colors.border, width));
        painter.drawPath(path);
        if (i < digits.size()) {
            QColor digit = colors.digit;
            if (i == m_fadeCell)
                digit.setAlphaF(std::clamp(m_fade, 0.0, 1.0));
            if (m_options.obscureText) {
                // This is a radius, so the dot is 14 design pixels across.
                const qreal dot = customSizeScaler(7);
                painter.setPen(Qt::NoPen);
                painter.setBrush(digit);
                painter.drawEllipse(cell.center(), dot, dot);
                // drawPath() fills with the current brush, so a brush left set would flood the
                // next cell with the dot's colour.
                painter.setBrush(Qt::NoBrush);
            } else {
                painter.setPen(digit);
                painter.drawText(cell, Qt::AlignCenter, digits.mid(i, 1));
            }
        } else if (!isActive) {
            // The active empty cell gets no hint, which leaves its middle free for the cursor.
            QColor hint = colors.hint;
            hint.setAlphaF(0.18); // faint, so an empty cell never reads as a typed 0
            painter.setPen(hint);
            painter.drawText(cell, Qt::AlignCenter, QStringLiteral("0"));
        }
        // A full field keeps its last cell active, but that cell holds a digit, so no cursor is
        // drawn over it.
        if (isActive && m_cursorOn && i >= digits.size()) {
            const qreal cursorHeight = QFontMetricsF(font).ascent() * 0.8;
            const QRectF bar(cell.center().x() - 1, cell.center().y() - cursorHeight / 2, 2, cursorHeight);
            painter.fillRect(bar, colors.cursor);
        }
    }
}

} // namespace kit
