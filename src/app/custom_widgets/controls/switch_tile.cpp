/*
 * A row with a switch or check box and up to two texts, which asks its owner for a change instead
 * of making it. Taps and keys meet in toggle(), which passes the opposite value to the callback;
 * the picture changes when the owner calls setValue(). The nested Knob keeps no state of the
 * choice: it reads the row's fields while painting, so setters that change them must also update
 * it. Several setters size the same Knob, and the last one called decides.
 */
#include "app/custom_widgets/controls/switch_tile.h"

#include "app/custom_widgets/text/custom_text.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"

#include <algorithm>

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

// Draws the switch or the check box. Being nested, it can read the row's private fields directly.
class SwitchTile::Knob : public QWidget {
public:
    explicit Knob(SwitchTile* owner) : QWidget(owner), m_owner(owner)
    {
        setFixedSize(40, 22);
        setAttribute(Qt::WA_TransparentForMouseEvents); // the whole row takes the tap
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool on = m_owner->m_value;
        if (m_owner->m_checkBox) {
            paintCheckBox(p, on);
            return;
        }
        QColor track = on ? AppColors::primary() : AppColors::instance().gray300;
        if (m_owner->m_disabled)
            track.setAlphaF(0.45);
        QRectF shape(rect());
        const QSizeF wanted = m_shape;
        if (!wanted.isEmpty()) {
            // The smaller ratio keeps the whole shape inside the slot with its proportions. A 60
            // by 40 shape in a 40 by 20 slot gets 0.5 and is drawn 30 by 20. The factor can exceed
            // 1, so a shape smaller than the slot grows to fit it.
            const qreal fit = std::min(width() / wanted.width(), height() / wanted.height());
            shape = QRectF(0, (height() - wanted.height() * fit) / 2, wanted.width() * fit, wanted.height() * fit);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(track);
        p.drawRoundedRect(shape, shape.height() / 2.0, shape.height() / 2.0);
        // Leaves 3 above and below the knob. At 40 by 22 the knob is 16 across and starts at 3
        // when off, or at 40 - 16 - 3 = 21 when on.
        const qreal knob = shape.height() - 6;
        const qreal x = on ? shape.right() - knob - 3 : shape.left() + 3;
        p.setBrush(AppColors::whiteStatic());
        p.drawEllipse(QRectF(x, shape.top() + 3, knob, knob));
    }

public:
    void setShape(QSizeF shape)
    {
        m_shape = shape;
        update();
    }

private:
    // A square box, filled and marked when on; the mark is 18 of the box's 25.
    void paintCheckBox(QPainter& p, bool on)
    {
        QColor colour = on ? AppColors::primary() : AppColors::instance().gray300;
        if (m_owner->m_disabled)
            colour.setAlphaF(0.45);
        // In the 25 by 25 slot this leaves an 18 by 18 box. The inset also leaves room for the
        // outer half of the 2-wide outline.
        const QRectF box = QRectF(rect()).adjusted(3.5, 3.5, -3.5, -3.5);
        p.setPen(on ? Qt::NoPen : QPen(colour, 2));
        p.setBrush(on ? QBrush(colour) : QBrush(Qt::NoBrush));
        p.drawRoundedRect(box, 2, 2);
        if (!on)
            return;
        // The tick's points are fractions of a centred square. At width 25 that square is 18 with
        // its corner at 3.5, so the tick starts at about (6.7, 12.9).
        const qreal mark = width() * 18.0 / 25.0;
        const QPointF o((width() - mark) / 2.0, (height() - mark) / 2.0);
        QPen tick(AppColors::whiteStatic(), 2.2);
        tick.setCapStyle(Qt::RoundCap);
        tick.setJoinStyle(Qt::RoundJoin);
        p.setPen(tick);
        p.setBrush(Qt::NoBrush);
        const QPointF points[] = {o + QPointF(mark * 0.18, mark * 0.52), o + QPointF(mark * 0.40, mark * 0.74),
                                  o + QPointF(mark * 0.82, mark * 0.28)};
        p.drawPolyline(points, 3);
    }

    // The row is also the parent widget, so it is still there whenever this child paints.
    SwitchTile* m_owner;
    QSizeF m_shape; // empty: the switch fills its slot
};

SwitchTile::SwitchTile(const QString& title, const QString& subtitle, bool value, std::function<void(bool)> onChanged,
                       QWidget* parent)
    : QWidget(parent),
      m_value(value),
      m_onChanged(std::move(onChanged))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    m_knob = new Knob(this);
    m_knob->setObjectName(QStringLiteral("switchTileKnob"));
    row->addWidget(m_knob, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    CustomTextOptions titleOptions;
    titleOptions.liveStyle = [] { return CustomFontStyle::instance().s14w600P13; };
    if (!title.isEmpty()) {
        auto* titleText = new CustomText(title, titleOptions, this);
        // The texts let the mouse through, so a tap on them reaches the row's own release handler.
        titleText->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(titleText);
    }
    if (!subtitle.isEmpty()) {
        CustomTextOptions subOptions;
        subOptions.liveStyle = [] { return CustomFontStyle::instance().s12w400P9; };
        auto* subText = new CustomText(subtitle, subOptions, this);
        subText->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(subText);
    }
    row->addLayout(texts, 1);
}

void SwitchTile::setValue(bool value)
{
    // Does not call the callback, so an owner may answer a tap with it directly.
    if (m_value == value)
        return;
    m_value = value;
    m_knob->update();
}

void SwitchTile::setDisabled(bool disabled)
{
    // Sets a flag rather than disabling the widget: the row can still take the focus, and toggle()
    // is what turns requests away.
    m_disabled = disabled;
    setCursor(disabled ? Qt::ArrowCursor : Qt::PointingHandCursor);
    m_knob->update();
}

void SwitchTile::setCompact(bool compact)
{
    // Maximum makes the size hint the widest the row may get, so a layout cannot stretch it.
    setSizePolicy(compact ? QSizePolicy::Maximum : QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void SwitchTile::setBoxed(bool boxed)
{
    m_boxed = boxed;
    const int pad = boxed ? int(std::lround(customSizeScaler(10))) : 0;
    layout()->setContentsMargins(pad, pad, pad, pad);
    update();
}

void SwitchTile::setSwitchAtEnd(bool atEnd)
{
    // The cast holds because the constructor installs a QHBoxLayout. Removing the switch from the
    // layout neither deletes nor hides it, so it can be put back at either end, and repeating a
    // call does no harm.
    auto* row = static_cast<QHBoxLayout*>(layout());
    row->removeWidget(m_knob);
    if (atEnd)
        row->addWidget(m_knob, 0, Qt::AlignVCenter);
    else
        row->insertWidget(0, m_knob, 0, Qt::AlignTop);
}

void SwitchTile::setSwitchScale(qreal scale)
{
    // Counts from the normal size, so calls do not add up: 0.8 gives 32 by 18 however often it is
    // set.
    m_knob->setFixedSize(qRound(40 * scale), qRound(22 * scale));
}

void SwitchTile::setSwitchSlot(QSize slot, QSizeF shape)
{
    m_knob->setFixedSize(slot);
    // An empty shape makes the switch fill the whole slot.
    m_knob->setShape(shape);
}

void SwitchTile::setCheckBox(bool checkBox)
{
    // Both branches set the size again, so a scale or slot has to be applied after this call to
    // last.
    m_checkBox = checkBox;
    if (checkBox)
        m_knob->setFixedSize(25, 25);
    else
        m_knob->setFixedSize(40, 22);
    m_knob->update();
}

void SwitchTile::paintEvent(QPaintEvent*)
{
    if (!m_boxed)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppColors::instance().borderSoft, 1));
    p.setBrush(Qt::NoBrush);
    const qreal radius = customSizeScaler(10);
    // Half a pixel inwards, so the 1-wide border lies wholly inside the row and is not clipped.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

void SwitchTile::toggle()
{
    // m_value stays as it is; if the owner does not answer, the switch keeps showing the old
    // value.
    if (!m_disabled && m_onChanged)
        m_onChanged(!m_value);
}

void SwitchTile::setOnlySwitchTaps(bool only)
{
    m_onlySwitchTaps = only;
    setCursor(only ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void SwitchTile::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // The knob's geometry is in the row's coordinates, as is the event's position. It lets the
    // mouse through, so its taps arrive here too.
    const QRect target = m_onlySwitchTaps ? m_knob->geometry() : rect();
    if (event->button() == Qt::LeftButton && target.contains(at))
        toggle();
}

void SwitchTile::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return)
        toggle();
    else
        QWidget::keyPressEvent(event);
}
