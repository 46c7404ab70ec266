/*
 * Draws the check box and radio marks, builds the labelled row that ends in one, and styles
 * buttons and labels as tick cards and tick marks. Both marks go through one paint routine and
 * differ by a corner flag and a tick size. In the row, a click reports the opposite value through
 * the callback and changes nothing itself; the mark moves when the caller answers with setValue.
 * Marks read their colours at each paint, while the label's palette and the style sheets hold
 * copies, so these are written again when the theme changes.
 */
#include "app/custom_widgets/controls/selection_controls.h"

#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractButton>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

#include <algorithm>
#include <cmath>

namespace selection_controls_detail {

// The outline of an unselected mark is this grey in both the light and the dark theme.
constexpr QRgb kMarkGrey = 0xFF9E9E9E;

// Rounded because widget sizes are whole numbers. The constructor and sizeHint both use it, so the
// fixed size and the hint come from one rule.
int markSide()
{
    return int(std::round(customSizeScaler(25)));
}

// A white tick of about `size` across, centred in `box`.
void paintTick(QPainter& painter, const QRectF& box, qreal size)
{
    // The three points are fractions of half the size, measured from the centre. For size 18, h is
    // 9: the tick runs from (-6.3, 0) down to (-1.8, +4.5) and up to (+6.75, -4.5), with a pen
    // 2.25 wide. At size 15 the pen would be 1.875, so the minimum of 2 applies.
    const QPointF c = box.center();
    const qreal h = size / 2;
    QPainterPath tick;
    tick.moveTo(c.x() - h * 0.7, c.y());
    tick.lineTo(c.x() - h * 0.2, c.y() + h * 0.5);
    tick.lineTo(c.x() + h * 0.75, c.y() - h * 0.5);
    painter.setPen(QPen(AppColors::whiteStatic(), std::max<qreal>(2, size / 8), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
}

void paintMark(QWidget* widget, bool selected, bool round, qreal tickSize)
{
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal border = customSizeScaler(2);
    // A stroke lies half on each side of its path, so the outline is drawn half a border inside
    // the widget; on the edge itself its outer half would be cut off. Unscaled, a border of 2 in a
    // 25 square gives a box of 23, and a radius of 11.5 for the circle.
    const QRectF box = QRectF(widget->rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    const qreal r = round ? box.width() / 2 : customSizeScaler(5);
    if (selected) {
        // The fill takes the whole box: its border is transparent.
        const QRectF whole(widget->rect());
        const qreal wr = round ? whole.width() / 2 : customSizeScaler(5);
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppColors::primary());
        painter.drawRoundedRect(whole, wr, wr);
        paintTick(painter, box, customSizeScaler(tickSize));
    } else {
        painter.setPen(QPen(QColor::fromRgba(kMarkGrey), border));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box, r, r);
    }
}

} // namespace selection_controls_detail

using namespace selection_controls_detail;

SelectionMark::SelectionMark(bool selected, bool round, int tickSize, QWidget* parent)
    : QWidget(parent),
      m_selected(selected),
      m_round(round),
      m_tickSize(tickSize)
{
    setFixedSize(markSide(), markSide());
}

void SelectionMark::setSelected(bool selected)
{
    // Repaints without telling anyone: a mark has no callback, so whoever sets it already knows.
    m_selected = selected;
    update();
}

QSize SelectionMark::sizeHint() const
{
    return {markSide(), markSide()};
}

void SelectionMark::paintEvent(QPaintEvent*)
{
    paintMark(this, m_selected, m_round, m_tickSize);
}

CustomCheckboxSelection::CustomCheckboxSelection(bool selected, QWidget* parent) : SelectionMark(selected, false, 18, parent) {}

CustomRadioSelection::CustomRadioSelection(bool selected, QWidget* parent) : SelectionMark(selected, true, 15, parent) {}

GenericCheckbox::GenericCheckbox(const QString& label, bool value, std::function<void(bool)> onChanged, QWidget* trailing,
                                 QWidget* parent)
    : QWidget(parent),
      m_value(value),
      m_onChanged(std::move(onChanged))
{
    auto* row = new QHBoxLayout(this);
    const int vertical = int(std::round(customSizeScaler(10)));
    row->setContentsMargins(0, vertical, 0, vertical);
    row->setSpacing(0);
    m_label = new QLabel(label, this);
    m_label->setTextFormat(Qt::PlainText); // labels may come from outside
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The style's colour is left empty because just its font is used; the text colour comes from
    // applyLabelColour.
    m_label->setFont(TextStyle{QColor(), 500, customSizeScaler(14)}.font());
    // The label must exist by now, as applyLabelColour writes to it. This call gives the first
    // colour and the subscription handles later changes.
    applyLabelColour(ThemeState::instance().isDark().value());
    m_themeSub = ThemeState::instance().isDark().subscribe([this](bool dark) { applyLabelColour(dark); });
    row->addWidget(m_label, 1);
    if (trailing) {
        row->addSpacing(int(std::round(customSizeScaler(8))));
        // Adding it to the layout makes this row its parent, so the row deletes it.
        row->addWidget(trailing, 0, Qt::AlignVCenter);
    }
    m_box = new CustomCheckboxSelection(value, this);
    row->addWidget(m_box, 0, Qt::AlignVCenter);
    setCursor(Qt::PointingHandCursor);
}

void GenericCheckbox::applyLabelColour(bool dark)
{
    // Changes one role in a copy of the palette, so the label's other colours stay as they were.
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, dark ? QColor(Qt::white) : QColor(Qt::black));
    m_label->setPalette(palette);
}

void GenericCheckbox::setValue(bool value)
{
    // Does not call m_onChanged, so the caller can use it inside that callback without starting a
    // loop.
    m_value = value;
    m_box->setSelected(value);
}

void GenericCheckbox::mouseReleaseEvent(QMouseEvent* event)
{
    // The label and the mark leave mouse events unhandled, so clicks on them arrive here in the
    // row's coordinates. Dragging off the row before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onChanged)
        m_onChanged(!m_value);
}

namespace kit {

void tickCardLook(QAbstractButton* card)
{
    kitlooks::followTheme(card, [card] {
        const AppColors& colours = AppColors::instance();
        const QColor brand = AppColors::primary();
        // The selectors name QPushButton, so the look applies to that class and its subclasses,
        // and the second rule needs a checkable button. HexArgb keeps the alpha in the colour
        // text; without it the 0.06 tint would become a solid brand fill.
        card->setStyleSheet(QStringLiteral("QPushButton { text-align: left; background: %1; border: 1px solid %2; border-radius: 12px; }"
                                           "QPushButton:checked { background: %3; border: 1.5px solid %4; }")
                                .arg(colours.cardSurface.name(QColor::HexArgb), colours.borderSoft.name(QColor::HexArgb),
                                     colourAtOpacity(brand, 0.06).name(QColor::HexArgb), brand.name(QColor::HexArgb)));
    });
}

void tickMarkLook(QLabel* mark, bool ticked)
{
    // `ticked` is captured by value: a theme change repaints the same state, and a new state needs
    // another call.
    kitlooks::followTheme(mark, [mark, ticked] {
        // Half the height makes a full circle when the label is square: 24 by 24 gives 12. The
        // radius is worked out when the style is applied, not when the label is resized later.
        const int radius = std::max(mark->minimumHeight(), mark->height()) / 2;
        mark->setStyleSheet(ticked ? QStringLiteral("QLabel { background: %1; color: %2; border: none; border-radius: %3px; font-weight: 700; }")
                                         .arg(AppColors::primary().name(QColor::HexArgb), AppColors::whiteStatic().name(QColor::HexArgb))
                                         .arg(radius)
                                   : QStringLiteral("QLabel { background: transparent; border: 2px solid %1; border-radius: %2px; }")
                                         .arg(AppColors::instance().borderSoft.name(QColor::HexArgb))
                                         .arg(radius));
    });
}

} // namespace kit
