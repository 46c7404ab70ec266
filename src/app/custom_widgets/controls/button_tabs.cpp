/*
 * Draws two kinds of tab control and runs the move between tabs for the first. In the pill strip,
 * a click asks the controller for a move; the controller switches its index at once, runs a fade
 * and a timer, and calls back into the strip. The pills hold no selection state: each paint asks
 * the controller how selected its tab is, and the owner hears the new index when the move ends.
 * The chip controls share one set of measures and one painter; the track paints the chips'
 * shadows, and each chip paints its own fill, border and content.
 */
#include "app/custom_widgets/controls/button_tabs.h"

#include "app/custom_widgets/controls/sideways_scroll.h"
#include "app/theme/app_colors.h"
#include "framework/animation.h"
#include "app/theme/theme_state.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>

#include <algorithm>
#include <cmath>

namespace button_tabs_detail {

bool tabsDark()
{
    return ThemeState::instance().isDark().value();
}

// Both values are 0xAARRGGBB and the alpha byte counts: a colour written with six digits would
// come out fully transparent.
QColor tabsPick(QRgb light, QRgb dark)
{
    return QColor::fromRgba(tabsDark() ? dark : light);
}

// `from` at t = 0, `to` at t = 1.
QColor tabsMix(const QColor& from, const QColor& to, qreal t)
{
    // Linear in each channel, alpha included: from 0.2 to 0.6 at t = 0.25 gives 0.3.
    auto mix = [t](float a, float b) { return a + (b - a) * float(t); };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()), mix(from.blueF(), to.blueF()),
                            mix(from.alphaF(), to.alphaF()));
}

// One pill of the strip: draws itself selected or not and moves the controller when clicked.
class DetailTabPill : public QWidget {
public:
    DetailTabPill(QString text, bool centre, std::function<qreal()> selected, std::function<void()> onTap, QWidget* parent)
        : QWidget(parent),
          m_text(std::move(text)),
          m_centre(centre),
          m_selected(std::move(selected)),
          m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    // The fixed size policy makes this the pill's real size. At a scale of 1, a label 50.2 wide
    // gives ceil(90.2) + 3 = 94 by 36, which leaves 54 for the text when painting. Both looks
    // share one weight and size, so selecting a pill never changes its width.
    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(style(false).font());
        return {int(std::ceil(metrics.horizontalAdvance(m_text) + 2 * customSizeScaler(20))) + 3,
                int(std::ceil(customSizeScaler(36)))};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // 0 draws the unselected look, 1 the selected one; a move fades the two pills between.
        const qreal t = std::clamp(m_selected(), 0.0, 1.0);
        // The pill fills the tab's whole height; its 1-wide border is stroked just inside the edge.
        const QRectF body(rect());
        // Capped at half the height so the ends stay true half circles: at a scale of 1 and a
        // height of 36, the radius is 18, not 20.
        const qreal r = std::min(customSizeScaler(20), body.height() / 2);
        QPainterPath fill;
        fill.addRoundedRect(body, r, r);
        painter.fillPath(fill, tabsMix(tabsPick(0xFFFFFFFF, 0xFF1E293B), AppColors::primary(), t));
        QPainterPath shape;
        // A 1-wide pen covers half a unit on each side of its path, so the path is inset by 0.5 to
        // keep the stroke inside the widget. The radius shrinks by the same amount to stay
        // parallel to the fill's corner.
        shape.addRoundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), r - 0.5, r - 0.5);
        QColor border = tabsPick(0xFF94A3B8, 0xFF64748B);
        border.setAlphaF(border.alphaF() * (1 - t));
        painter.setPen(QPen(border, 1));
        painter.drawPath(shape);
        const TextStyle text = style(t >= 0.5);
        painter.setFont(text.font());
        painter.setPen(tabsMix(style(false).color, style(true).color, t));
        const QRectF content = body.adjusted(customSizeScaler(20), 0, -customSizeScaler(20), 0);
        // Must follow setFont, because the painter's metrics are those of its current font.
        const QString shown = painter.fontMetrics().elidedText(m_text, Qt::ElideRight, int(std::ceil(content.width())));
        painter.drawText(content, (m_centre ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    }

    // A press that is dragged off the pill and released outside it does nothing.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onTap();
    }

private:
    static TextStyle style(bool selected)
    {
        return TextStyle{selected ? AppColors::whiteStatic() : tabsPick(0xFF334155, 0xFFE2E8F0), 500, customSizeScaler(14)};
    }

    QString m_text;
    bool m_centre;
    std::function<qreal()> m_selected;
    std::function<void()> m_onTap;
};

} // namespace button_tabs_detail

using namespace button_tabs_detail;

// The index is taken as given, so the caller must pass one within the length. The fade starts at
// 1, which shows the first tab as fully selected without a move.
TabController::TabController(int length, int initialIndex)
    : m_length(length),
      m_index(initialIndex),
      m_fade(1, [this](qreal) {
          if (m_frameListener)
              m_frameListener();
      })
{}

TabController::~TabController()
{
    // The pending end of a move holds a bare pointer to this controller, so it must not outlive
    // it.
    m_move.cancel();
}

void TabController::notify()
{
    if (m_listener)
        m_listener();
}

// On a move from tab 0 to tab 2 with the fade at 0.3, tab 2 gives 0.3, tab 0 gives 0.7 and tab 1
// gives 0. One outgoing tab is remembered, so when a move is interrupted the tab it had left drops
// to 0 at once.
qreal TabController::selectedness(int index) const
{
    if (index == m_index)
        return m_fade.value();
    if (index == m_previous)
        return 1 - m_fade.value();
    return 0;
}

void TabController::animateTo(int index)
{
    if (index < 0 || index >= m_length || index == m_index)
        return;
    // Without this, the end of an interrupted move would finish the new one early. The interrupted
    // move gets no end notice: clicks on 1 and then quickly on 2 report just 2.
    m_move.cancel();
    // Index and flag are set before notify() because the listener reads both; index() already
    // names the target while the move runs.
    m_previous = m_index;
    m_index = index;
    m_changing = true;
    notify();
    const fw::Millis duration = fw::animationDuration(fw::Millis(300));
    // The pills fade between their looks while the move runs; the move's end is its own timer so
    // it lands exactly on time, and the fade is complete then whatever frame it reached.
    auto finish = [this] {
        // The state of rest is complete before the notice goes out, so a listener sees changing()
        // false and the fade at its end.
        m_fade.jumpTo(1);
        m_previous = -1;
        m_changing = false;
        notify();
    };
    if (duration.count() <= 0) {
        finish();
        return;
    }
    m_fade.jumpTo(0);
    m_fade.animateTo(1, duration, QEasingCurve::InOutCubic);
    m_move = fw::Clock::instance().singleShot(duration, nullptr, finish);
}

DetailCustomButtonTabs::DetailCustomButtonTabs(QStringList labels, int selectedIndex, std::function<void(int)> onChanged,
                                               bool centerContent, QWidget* parent)
    : QWidget(parent),
      m_labels(std::move(labels)),
      m_onChanged(std::move(onChanged)),
      m_centerContent(centerContent)
{
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new SidewaysScrollArea(this);
    m_scroll = scroll;
    // The row fills the strip when there is room, and the stretch after the last pill takes up the
    // spare width; a wider row scrolls instead.
    m_scroll->setWidgetResizable(true);
    m_row = new QWidget;
    m_rowLayout = new QHBoxLayout(m_row);
    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_rowLayout->setSpacing(int(customSizeScaler(6)));
    scroll->setRow(m_row);
    outer->addWidget(m_scroll);
    setFixedHeight(int(std::ceil(customSizeScaler(36))) + 2);
    // Pills made in this constructor are named again when the strip gets its own name later.
    connect(this, &QObject::objectNameChanged, this, [this] { namePills(); });
    createController(selectedIndex);
    rebuildPills();
}

DetailCustomButtonTabs::~DetailCustomButtonTabs()
{
    // Both callbacks point into this strip, and the pill list they walk is destroyed before the
    // controller is.
    if (m_controller) {
        m_controller->setListener({});
        m_controller->setFrameListener({});
    }
}

// The new controller starts at rest on its index, so replacing it does not call the change
// callback.
void DetailCustomButtonTabs::createController(int selectedIndex)
{
    if (m_controller) {
        m_controller->setListener({});
        m_controller->setFrameListener({});
    }
    // A controller always has at least one tab, so an empty strip still has a valid index.
    const int length = std::clamp(int(m_labels.size()), 1, 999);
    // Three labels and a wanted index of 7 select tab 2; with no labels the length is 1 and the
    // index 0.
    m_controller = std::make_unique<TabController>(length, std::clamp(selectedIndex, 0, length - 1));
    m_controller->setFrameListener([this] {
        for (QWidget* pill : m_pills)
            pill->update();
    });
    m_controller->setListener([this] {
        for (QWidget* pill : m_pills)
            pill->update();
        // The pill moved to is brought into view when the row is wider than the strip.
        const int index = m_controller->index();
        // Scrolls at the start of a move, not at its end. The bound check matters for an empty
        // strip, whose controller has index 0 but no pill to go with it.
        if (m_controller->changing() && index >= 0 && index < int(m_pills.size()))
            m_scroll->ensureWidgetVisible(m_pills[size_t(index)], int(customSizeScaler(20)), 0);
        if (!m_controller->changing() && m_onChanged)
            m_onChanged(index);
    });
}

void DetailCustomButtonTabs::rebuildPills()
{
    // Later, not now: the pill being clicked may be the one that led here.
    for (QWidget* pill : m_pills) {
        // Deferred deletion leaves the old pills alive for a while, so they are hidden now.
        pill->hide();
        pill->deleteLater();
    }
    m_pills.clear();
    // Deleting a layout item leaves its widget alone. This also removes the old trailing stretch,
    // which would otherwise pile up with each rebuild.
    while (m_rowLayout->count() > 0)
        delete m_rowLayout->takeAt(0);
    for (int i = 0; i < m_labels.size(); ++i) {
        // The callbacks look up the controller through the strip when they run, so they hold no
        // pointer to a particular controller.
        auto* pill = new DetailTabPill(
            m_labels[i], m_centerContent, [this, i] { return m_controller->selectedness(i); },
            [this, i] { m_controller->animateTo(i); }, m_row);
        m_rowLayout->addWidget(pill);
        m_pills.push_back(pill);
    }
    m_rowLayout->addStretch();
    namePills();
}

void DetailCustomButtonTabs::namePills()
{
    for (size_t i = 0; i < m_pills.size(); ++i)
        m_pills[i]->setObjectName(QStringLiteral("%1Tab%2").arg(objectName()).arg(i));
}

void DetailCustomButtonTabs::setConfiguration(QStringList labels, int selectedIndex)
{
    const bool sameCount = m_controller->length() == labels.size();
    // Compared before the labels are moved into the member, which would leave nothing to compare
    // with.
    const bool relabel = labels != m_labels;
    m_labels = std::move(labels);
    if (!sameCount) {
        createController(selectedIndex);
        rebuildPills();
        return;
    }
    // The controller and any running move are kept, and the new pills pick up the fade where it
    // stands.
    if (relabel)
        rebuildPills();
    const int wanted = std::clamp(selectedIndex, 0, m_controller->length() - 1);
    // During a move the owner may still hold the old index, since it is told only at the end;
    // following it then would pull the strip back. The wanted index is dropped, not queued, so it
    // takes effect only if passed again after the move.
    if (wanted != m_controller->index() && !m_controller->changing())
        m_controller->animateTo(wanted);
}

qreal ModernTabStyles::chipGap()
{
    return customSizeScaler(5);
}

qreal ModernTabStyles::trackPadding()
{
    return customSizeScaler(5);
}

qreal ModernTabStyles::chipRadius()
{
    return customSizeScaler(10);
}

QMarginsF ModernTabStyles::chipPadding()
{
    return {customSizeScaler(10), customSizeScaler(7), customSizeScaler(10), customSizeScaler(7)};
}

ChipDecoration ModernTabStyles::trackDecoration()
{
    ChipDecoration d;
    d.fill = tabsPick(0xFFF1F5F9, 0xFF1E293B);
    d.border = tabsPick(0xFFCBD5E1, 0xFF475569);
    d.borderWidth = 1;
    d.radius = customSizeScaler(12);
    return d;
}

ChipDecoration ModernTabStyles::chipDecoration(bool error, bool selected)
{
    ChipDecoration d;
    d.radius = chipRadius();
    // The error colours are the same in light and dark mode, unlike those of the selected look.
    if (error) {
        d.fill = QColor::fromRgb(0xFFF5F5);
        d.fill.setAlphaF(0.55);
        d.border = QColor::fromRgb(0xEF4444);
        d.borderWidth = 1.2;
    } else if (selected) {
        d.fill = tabsPick(0xFFFFFFFF, 0xFF1E293B);
        d.border = AppColors::primary();
        d.borderWidth = 1.15;
        d.shadow = AppColors::primary();
        d.shadow.setAlphaF(0.12);
        d.shadowOffset = QPointF(0, 1);
        d.shadowBlur = 8;
    } else {
        // Border and shadow stay invalid, so a plain chip draws nothing and the track shows
        // through.
        d.fill = Qt::transparent;
    }
    return d;
}

ChipLabelStyle ModernTabStyles::labelStyle(bool selected, bool compact)
{
    ChipLabelStyle s;
    s.text.size = customSizeScaler(compact ? 12 : 13.5);
    s.text.weight = selected ? 600 : 500;
    s.text.color = selected ? AppColors::primary() : tabsPick(0xFF334155, 0xFFE2E8F0);
    s.letterSpacing = -0.15;
    s.lineHeight = 1.15;
    return s;
}

void paintChipShadow(QPainter& painter, const QRectF& box, const ChipDecoration& d)
{
    if (!d.shadow.isValid() || d.shadow.alpha() == 0 || d.shadowBlur <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A soft shadow in rings that fade outwards from the offset box.
    const int rings = 4;
    // A blur of 8 gives a reach of 2, so the rings grow by 2, 1.5, 1 and 0.5. At a shadow alpha of
    // 0.12 each ring has 0.03, and where all four overlap they add up to about 0.115.
    const qreal reach = d.shadowBlur / 4;
    QColor ring = d.shadow;
    painter.setPen(Qt::NoPen);
    for (int i = rings; i >= 1; --i) {
        const qreal grow = reach * i / rings;
        ring.setAlphaF(d.shadow.alphaF() / rings);
        painter.setBrush(ring);
        painter.drawRoundedRect(box.translated(d.shadowOffset).adjusted(-grow, -grow, grow, grow), d.radius + grow,
                                d.radius + grow);
    }
    painter.restore();
}

void paintChipDecoration(QPainter& painter, const QRectF& box, const ChipDecoration& d, bool withShadow)
{
    if (withShadow)
        paintChipShadow(painter, box, d);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const bool border = d.border.isValid() && d.borderWidth > 0;
    painter.setPen(border ? QPen(d.border, d.borderWidth) : QPen(Qt::NoPen));
    painter.setBrush(d.fill.isValid() ? QBrush(d.fill) : QBrush(Qt::NoBrush));
    // Half the pen's width keeps the whole stroke inside the box: a border of 1.2 insets the path
    // by 0.6.
    const qreal inset = border ? d.borderWidth / 2 : 0;
    painter.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset), d.radius, d.radius);
    painter.restore();
}

ChipTabTrack::ChipTabTrack(QWidget* parent) : QWidget(parent), m_row(new QHBoxLayout(this))
{
    const ChipDecoration look = ModernTabStyles::trackDecoration();
    // The padding counts from the border's inner edge: 5 + 1 gives margins of 6 at a scale of 1.
    // Margins and spacing are set once here; a theme change only repaints.
    const int inset = int(std::lround(ModernTabStyles::trackPadding() + look.borderWidth));
    m_row->setContentsMargins(inset, inset, inset, inset);
    m_row->setSpacing(int(std::lround(ModernTabStyles::chipGap())));
    m_theme = ThemeState::instance().isDark().subscribe([this](const bool&) { update(); });
}

// Qt paints a parent before its children, so the chips cover the middle of their shadows. Only
// direct children are searched, and their geometry is already in the track's coordinates.
void ChipTabTrack::paintEvent(QPaintEvent*)
{
    // Read at each paint: the colours follow the mode in force.
    QPainter painter(this);
    paintChipDecoration(painter, QRectF(rect()), ModernTabStyles::trackDecoration());
    // A chip is exactly its box, so the gaps between chips are the style's own; the shadow of a
    // chip falls on the track around it and is drawn here, under the chip.
    for (QObject* child : children())
        if (auto* chip = dynamic_cast<ChipTab*>(child); chip && chip->isVisible())
            paintChipShadow(painter, QRectF(chip->geometry()), chip->decoration());
}

ChipTab::ChipTab(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    m_theme = ThemeState::instance().isDark().subscribe([this](const bool&) { update(); });
}

void ChipTab::setChipState(bool selected, bool error)
{
    if (m_selected == selected && m_error == error)
        return;
    m_selected = selected;
    m_error = error;
    update();
    // The shadow reaches outside the chip's rectangle, which the chip's own update does not cover.
    if (QWidget* track = parentWidget())
        track->update(); // the track draws the chip's shadow
}

ChipDecoration ChipTab::decoration() const
{
    return ModernTabStyles::chipDecoration(m_error, m_selected);
}

// At a scale of 1, content of 40.3 by 16 gives a chip of 61 by 30. Rounding up means contentRect()
// is never smaller than the size asked for.
void ChipTab::setContentSize(QSizeF content)
{
    const QMarginsF pad = ModernTabStyles::chipPadding();
    setFixedSize(int(std::ceil(content.width() + pad.left() + pad.right())),
                 int(std::ceil(content.height() + pad.top() + pad.bottom())));
}

QRectF ChipTab::contentRect() const
{
    return QRectF(rect()) - ModernTabStyles::chipPadding();
}

void ChipTab::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The shadow is left out because a widget's painting is clipped to its own rectangle. The
    // decoration restores the painter, so paintContent has to set its own pen and font.
    paintChipDecoration(painter, QRectF(rect()), decoration(), false);
    paintContent(painter, contentRect());
}

// Applies the letter spacing in pixels; the style's line height is not part of the font, so a
// subclass has to apply it itself.
QFont ChipTab::labelFont(const ChipLabelStyle& style)
{
    QFont font = style.text.font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, style.letterSpacing);
    return font;
}

