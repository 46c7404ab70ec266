/*
 * A row of pill tabs sits in a sideways scroll area, with an arrow over each end when the tabs
 * overflow. Movement ends in the value of the area's horizontal scroll bar: drags and the wheel
 * reach it through the event filter, arrows through stepBy, and a changed selection through
 * scrollToTab. A tap goes from the pill to tapped, which marks the pill, calls the caller's action
 * and then queues the scroll. Width changes go through updateOverflow, which queues applyOverflow
 * to set margins, arrows and height. New pills start unselected, so refreshPills follows
 * makePills.
 */
#include "app/custom_widgets/controls/scrollable_tab_bar.h"

#include "app/custom_widgets/controls/hover_card.h"
#include "app/custom_widgets/controls/sideways_scroll.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/app_colors.h"
#include "framework/animation.h"
#include "app/theme/theme_state.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <cmath>

namespace scrollable_tab_detail {

constexpr int kLongPressMs = 500;
constexpr int kHoldRepeatMs = 80;
constexpr qreal kTapStep = 180;
// A held arrow asks for 96 more pixels every 80 ms, while each step asks for a tween of 120 ms, so
// the next step is due before the last one's time is up.
constexpr qreal kHoldStep = 120 * 0.8;

QColor stbPick(QRgb light, QRgb dark)
{
    return QColor::fromRgba(ThemeState::instance().isDark().value() ? dark : light);
}

// One tab. It knows neither its index nor the bar: the callback from makePills carries the index,
// and refreshPills pushes the selected state in. The callback is called without a test, so it must
// not be empty.
class ScrollableTabPill : public QWidget {
public:
    ScrollableTabPill(ScrollableTabItem item, std::function<void()> onTap, QWidget* parent)
        : QWidget(parent),
          m_item(std::move(item)),
          m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    void setSelected(bool selected)
    {
        m_selected = selected;
        update();
    }
    bool selected() const { return m_selected; }

    // The extents mirror paintEvent: 15 of padding and a margin of 2 on each side, and for an icon
    // a square one text line high plus a gap of 7. At a scale of 1, a text 60 wide without an icon
    // gives 60 + 30 + 4 = 94, and 1 spare pixel makes 95. The 2 added to the height are the
    // 1-pixel insets above and below the body. Change both methods together, or the text no longer
    // fits.
    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(font15());
        qreal width = metrics.horizontalAdvance(m_item.text) + 2 * customSizeScaler(15) + 2 * customSizeScaler(2);
        if (!m_item.icon.isNull())
            width += metrics.height() + customSizeScaler(7);
        return {int(std::ceil(width)) + 1, int(std::ceil(metrics.height() + 2 * customSizeScaler(5))) + 2};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal margin = customSizeScaler(2);
        const QRectF body = QRectF(rect()).adjusted(margin, 1, -margin, -1);
        const qreal r = std::min(customSizeScaler(24), body.height() / 2);
        QColor fill = stbPick(0xFFCBD5E1, 0xFF475569);
        QColor ink = stbPick(0xFF020617, 0xFFFFFFFF);
        if (m_selected) {
            fill = AppColors::primary();
            ink = AppColors::whiteStatic();
        } else if (m_hovered) {
            fill = AppColors::primary();
            fill.setAlphaF(0.11);
            ink = AppColors::primary();
        }
        QPainterPath shape;
        shape.addRoundedRect(body, r, r);
        painter.fillPath(shape, fill);
        if (m_pressed) // the tap ripple, clipped to the pill
            painter.fillPath(shape, QColor(0, 0, 0, 24));
        QRectF content = body.adjusted(customSizeScaler(15), 0, -customSizeScaler(15), 0);
        painter.setFont(font15());
        const qreal line = painter.fontMetrics().height();
        if (!m_item.icon.isNull()) {
            m_item.icon.paint(&painter, QRect(int(content.left()), int(content.center().y() - line / 2), int(line), int(line)));
            content.setLeft(content.left() + line + customSizeScaler(7));
        }
        painter.setPen(ink);
        painter.drawText(content, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_item.text);
    }

    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave) {
            m_hovered = event->type() == QEvent::HoverEnter;
            update();
        }
        return QWidget::event(event);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton) {
            m_pressed = true;
            update();
        }
        QWidget::mousePressEvent(event);
    }

    // A release outside the pill is no tap. One that ends a drag does not arrive here at all: the
    // bar's event filter consumes it first.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        m_pressed = false;
        update();
        if (rect().contains(event->position().toPoint()))
            m_onTap(); // last: the tap may rebuild what holds this pill
    }

private:
    static QFont font15() { return TextStyle{QColor(), 600, customSizeScaler(15)}.font(); }

    ScrollableTabItem m_item;
    std::function<void()> m_onTap;
    bool m_selected = false;
    bool m_hovered = false;
    bool m_pressed = false;
};

// An arrow at one end: a tap steps the strip; a press held past the long-press time keeps
// stepping until it is released.
class ScrollableTabArrow : public QWidget {
public:
    ScrollableTabArrow(int direction, ScrollableTabBar* bar, QWidget* parent)
        : QWidget(parent),
          m_direction(direction),
          m_bar(bar)
    {
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        const int side = int(std::ceil(customSizeScaler(40)));
        setFixedWidth(side);
    }
    // The bar deletes this child from its base destructor, when its own members are already gone.
    // So only the arrow's own timer may be touched here, not m_bar.
    ~ScrollableTabArrow() override { m_longPress.cancel(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal side = customSizeScaler(40);
        QRectF box(0, 0, side, side);
        box.moveCenter(QRectF(rect()).center());
        const qreal r = std::min<qreal>(30, box.height() / 2);
        QPainterPath shape;
        shape.addRoundedRect(box, r, r);
        // The shadow, blurred, 2 below; the bar's ends clip it as they clip the strip.
        const CardShadow shadow{QColor(0, 0, 0, qRound(255 * (m_hovered ? 0.14 : 0.09))), QPointF(0, 2),
                                m_hovered ? 14.0 : 7.0, 0};
        paintCardShadow(painter, box, CardCorners::all(r), shadow);
        painter.fillPath(shape, stbPick(0xFFFFFFFF, 0xFF1E293B));
        // The border is stroked inside the square, so all of it shows.
        const qreal pen = m_hovered ? 2.2 : 1.0;
        QPainterPath edge;
        edge.addRoundedRect(box.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2), r - pen / 2, r - pen / 2);
        painter.setPen(QPen(m_hovered ? stbPick(0xFFE2E8F0, 0xFF334155) : stbPick(0xFFCBD5E1, 0xFF475569), pen));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(edge);
        // A rounded chevron pointing the arrow's way.
        const qreal s = customSizeScaler(20) / 2.5;
        const QPointF c = box.center();
        QPainterPath chevron;
        chevron.moveTo(c.x() - m_direction * s / 2, c.y() - s);
        chevron.lineTo(c.x() + m_direction * s / 2, c.y());
        chevron.lineTo(c.x() - m_direction * s / 2, c.y() + s);
        painter.setPen(QPen(m_hovered ? stbPick(0xFF020617, 0xFFFFFFFF) : stbPick(0xFF0F172A, 0xFFF8FAFC), 2, Qt::SolidLine,
                            Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(chevron);
    }

    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave) {
            m_hovered = event->type() == QEvent::HoverEnter;
            update();
        }
        return QWidget::event(event);
    }

    // Nothing moves on the press itself. Either the timer fires after 500 ms, marks the press as a
    // hold and starts the bar's repeat, or the release comes first and counts as a tap. An older
    // timer is cancelled, so at most one hold is pending.
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        m_holding = false;
        m_longPress.cancel();
        m_longPress = fw::Clock::instance().singleShot(fw::Millis(kLongPressMs), this, [this] {
            m_holding = true;
            m_bar->holdStart(m_direction);
        });
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        m_longPress.cancel();
        if (m_holding) {
            m_holding = false;
            m_bar->holdEnd();
        } else if (rect().contains(event->position().toPoint())) {
            m_bar->stepBy(m_direction * kTapStep, 120);
        }
    }

private:
    int m_direction;
    ScrollableTabBar* m_bar;
    bool m_hovered = false;
    bool m_holding = false;
    fw::Timer m_longPress;
};

// A guess from the character count: no font is measured and an icon does not count. 5 characters
// give 8 * 5 + 34 = 74, raised to the minimum of 80; 10 characters give 114.
qreal estimatedTabWidth(const QString& text)
{
    return std::max<qreal>(80, 8.0 * text.size() + 30 + 4);
}

} // namespace scrollable_tab_detail

using namespace scrollable_tab_detail;

// Sums the estimated widths before the tab to find its left edge, then tests the left side before
// the right. With three texts of 10 characters (114 each), index 2, offset 0 and a viewport of
// 300, the tab spans 228 to 342 and the answer is 342 - 300 = 42; a reserve of 100 makes it 142.
// The result is not held to the scroll range, so scrollToTab clamps it.
std::optional<qreal> scrollableTabTarget(const std::vector<QString>& texts, int index, qreal offset, qreal viewport,
                                         qreal reserve)
{
    if (index < 0 || index >= int(texts.size()))
        return std::nullopt;
    qreal left = 0;
    for (int i = 0; i < index; ++i)
        left += estimatedTabWidth(texts[size_t(i)]);
    const qreal width = estimatedTabWidth(texts[size_t(index)]);
    if (left < offset)
        return left;
    if (left + width > offset + viewport - reserve)
        return left + width - viewport + reserve;
    return std::nullopt;
}

ScrollableTabBar::ScrollableTabBar(std::vector<ScrollableTabItem> tabs, std::function<void(int)> onTap, int initialIndex,
                                   std::optional<int> selectedIndex, Qt::Alignment alignment, QWidget* parent)
    : QWidget(parent),
      m_tabs(std::move(tabs)),
      m_onTap(std::move(onTap)),
      m_alignment(alignment),
      m_selected(selectedIndex.value_or(initialIndex))
{
    auto* scroll = new SidewaysScrollArea(this);
    m_scroll = scroll;
    m_scroll->setWidgetResizable(false);
    m_scroll->setAlignment(m_alignment);
    // The viewport, the strip and each pill get this filter, so a drag or wheel turn is caught
    // whichever of them is under the pointer.
    m_scroll->viewport()->installEventFilter(this);
    m_strip = new QWidget;
    m_strip->installEventFilter(this);
    m_stripLayout = new QHBoxLayout(m_strip);
    m_stripLayout->setSpacing(0);
    const int vertical = int(std::round(customSizeScaler(5)));
    m_stripLayout->setContentsMargins(0, vertical, 0, vertical);
    makePills();
    scroll->setRow(m_strip);
    m_left = new ScrollableTabArrow(-1, this, this);
    m_left->setObjectName(QStringLiteral("scrollTabLeft"));
    m_right = new ScrollableTabArrow(1, this, this);
    m_right->setObjectName(QStringLiteral("scrollTabRight"));
    m_left->hide();
    m_right->hide();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    fitHeight();
    refreshPills();
}

void ScrollableTabBar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    // The start: after the first frame shown, the selected tab is brought into view, with the
    // arrows the bar's width calls for already in place.
    if (m_selected > 0)
        QTimer::singleShot(0, this, [this] {
            // Applied directly, since updateOverflow would queue it until after the scroll.
            // scrollToTab needs the final state: it reads m_overflow for its reserve and clamps to
            // the scroll range, which the end margins widen.
            applyOverflow(int(m_tabs.size()) * kOverflowWidthPerTab > width());
            scrollToTab(m_selected);
        });
}

ScrollableTabBar::~ScrollableTabBar()
{
    m_hold.cancel();
}

// Builds the pills in the order of m_tabs, so that a position in m_pills and the index captured
// for the tap mean the same tab. refreshPills relies on that match.
void ScrollableTabBar::makePills()
{
    // A tap on an old pill may be what led here: it leaves now and is deleted after that event.
    for (QWidget* pill : m_pills) {
        m_stripLayout->removeWidget(pill);
        pill->removeEventFilter(this);
        pill->hide();
        pill->deleteLater();
    }
    m_pills.clear();
    for (int i = 0; i < int(m_tabs.size()); ++i) {
        auto* pill = new ScrollableTabPill(
            m_tabs[size_t(i)], [this, i] { tapped(i); }, m_strip);
        pill->setObjectName(QStringLiteral("scrollTab%1").arg(i));
        pill->installEventFilter(this);
        m_stripLayout->addWidget(pill);
        // Shown at once, so that the strip is measured with it (a layout shows it only later).
        pill->setVisible(true);
        m_pills.push_back(pill);
    }
    // The area is set not to resize its widget, so the strip must take its new size itself before
    // the scroll range can follow.
    m_strip->adjustSize();
}

// m_selected is kept even when it lies past the end of the new tabs: refreshPills then marks no
// pill and scrollToTab finds no target, until a valid index comes in.
void ScrollableTabBar::setTabs(std::vector<ScrollableTabItem> tabs, std::function<void(int)> onTap)
{
    m_onTap = std::move(onTap);
    m_tabs = std::move(tabs);
    // The strip stays where it was scrolled to; a narrower strip only clamps it.
    QScrollBar* bar = m_scroll->horizontalScrollBar();
    const int at = bar->value();
    makePills();
    bar->setValue(at);
    refreshPills();
    updateOverflow();
}

// Reusing the bar keeps its scroll offset and arrows. The slot must hold exactly one item, a bar
// with this name and this alignment, which only the constructor sets. `parent` is used only for a
// new bar.
ScrollableTabBar* ScrollableTabBar::showIn(QBoxLayout* slot, const QString& name, std::vector<ScrollableTabItem> tabs,
                                           std::function<void(int)> onTap, int selected, Qt::Alignment alignment,
                                           QWidget* parent)
{
    if (slot->count() == 1) {
        auto* bar = dynamic_cast<ScrollableTabBar*>(slot->itemAt(0)->widget());
        if (bar && bar->objectName() == name && bar->m_alignment == alignment) {
            bar->setTabs(std::move(tabs), std::move(onTap));
            bar->setSelectedIndex(selected);
            return bar;
        }
    }
    clearSlot(slot);
    auto* bar = new ScrollableTabBar(std::move(tabs), std::move(onTap), selected, selected, alignment, parent);
    bar->setObjectName(name);
    slot->addWidget(bar);
    return bar;
}

void ScrollableTabBar::clearSlot(QBoxLayout* slot)
{
    while (QLayoutItem* item = slot->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide(); // gone from the screen now, deleted once the current event is done
            widget->deleteLater();
        }
        delete item;
    }
}

qreal ScrollableTabBar::offset() const
{
    return m_scroll->horizontalScrollBar()->value();
}

void ScrollableTabBar::refreshPills()
{
    for (size_t i = 0; i < m_pills.size(); ++i)
        static_cast<ScrollableTabPill*>(m_pills[i])->setSelected(int(i) == m_selected);
}

// Does not call m_onTap, so the caller may answer a tap by passing the index back: tapped has
// stored it already, and this returns at once. A real change queues its scroll to run after the
// current event.
void ScrollableTabBar::setSelectedIndex(std::optional<int> index)
{
    if (!index || *index == m_selected)
        return;
    m_selected = *index;
    refreshPills();
    QTimer::singleShot(0, this, [this, i = *index] { scrollToTab(i); });
}

// The index is stored before the caller's action runs, so selected() already gives the new tab
// there. A tap on the selected tab is not reported.
void ScrollableTabBar::tapped(int index)
{
    if (index == m_selected)
        return;
    m_selected = index;
    refreshPills();
    // The tap may lead the caller to delete this bar; touch nothing after it unless still alive.
    QPointer<ScrollableTabBar> alive(this);
    if (m_onTap)
        m_onTap(index);
    if (alive)
        QTimer::singleShot(0, this, [this, index] { scrollToTab(index); });
}

void ScrollableTabBar::scrollToTab(int index)
{
    if (!isVisible())
        return;
    std::vector<QString> texts;
    texts.reserve(m_tabs.size());
    for (const auto& tab : m_tabs)
        texts.push_back(tab.text);
    // The estimated positions leave out the strip's end margins. With arrows shown, a tab sits 50
    // further right than estimated and the right arrow takes another 50 off the view, hence 100. A
    // tab brought in from the left needs no reserve: scrolled to its estimated left edge, it
    // stands 50 in, clear of the left arrow.
    const qreal reserve = m_overflow ? customSizeScaler(100) : 0;
    const auto target = scrollableTabTarget(texts, index, offset(), width(), reserve);
    if (!target)
        return;
    QScrollBar* bar = m_scroll->horizontalScrollBar();
    const int to = std::clamp(int(std::round(*target)), bar->minimum(), bar->maximum());
    fw::tween(bar, "value", to, fw::animationDuration(fw::Millis(300)), QEasingCurve::OutCubic);
}

// Steps from the value the bar has now, not from where a running tween was headed, and stops at
// the ends: from 250 with a maximum of 300, a step of 180 goes to 300.
void ScrollableTabBar::stepBy(qreal delta, int durationMs)
{
    QScrollBar* bar = m_scroll->horizontalScrollBar();
    const int to = std::clamp(int(std::round(bar->value() + delta)), bar->minimum(), bar->maximum());
    fw::tween(bar, "value", to, fw::animationDuration(fw::Millis(durationMs)), QEasingCurve::OutQuad);
}

// The first step comes at once, the others every 80 ms until holdEnd. An earlier repeat is
// cancelled, so two never run together.
void ScrollableTabBar::holdStart(int direction)
{
    m_hold.cancel();
    stepBy(direction * kHoldStep, 120);
    m_hold =
        fw::Clock::instance().every(fw::Millis(kHoldRepeatMs), this, [this, direction] { stepBy(direction * kHoldStep, 120); });
}

void ScrollableTabBar::holdEnd()
{
    m_hold.cancel();
}

void ScrollableTabBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeArrows();
    updateOverflow();
}

// The test is strict: 5 tabs ask for 600, so a bar 600 wide gets no arrows and one 599 wide does.
void ScrollableTabBar::updateOverflow()
{
    // Estimated from the count of tabs, never from the pills' measures.
    const bool overflow = int(m_tabs.size()) * kOverflowWidthPerTab > width();
    if (overflow == m_overflow)
        return;
    // Applied after the current layout pass, never during it.
    QTimer::singleShot(0, this, [this, overflow] { applyOverflow(overflow); });
}

void ScrollableTabBar::applyOverflow(bool overflow)
{
    if (overflow == m_overflow || !isVisible())
        return;
    // Set before fitHeight, which reads it. A new height also raises resizeEvent, whose
    // updateOverflow then finds the state unchanged and queues nothing more.
    m_overflow = overflow;
    // The strip runs under the arrows; its end margins keep the first and last tab clear of them.
    const int margin = overflow ? int(std::round(customSizeScaler(50))) : 0;
    const int vertical = int(std::round(customSizeScaler(5)));
    m_stripLayout->setContentsMargins(margin, vertical, margin, vertical);
    m_strip->adjustSize();
    m_left->setVisible(overflow);
    m_right->setVisible(overflow);
    fitHeight();
    placeArrows();
}

void ScrollableTabBar::fitHeight()
{
    // The bar is as high as its strip. A shown arrow is a 40 square with 2 above and below,
    // taller than a strip of one line of pills: only then does the bar grow to hold it whole.
    const int strip = m_strip->sizeHint().height();
    // At a scale of 1, a strip 30 high gives 44 with arrows and 30 without; one 50 high gives 50
    // either way.
    setFixedHeight(m_overflow ? std::max(strip, int(std::ceil(customSizeScaler(40))) + 4) : strip);
}

void ScrollableTabBar::placeArrows()
{
    m_scroll->setGeometry(rect());
    m_left->setGeometry(0, 0, m_left->width(), height());
    m_right->setGeometry(width() - m_right->width(), 0, m_right->width(), height());
    m_left->raise();
    m_right->raise();
}

// Returns whether eventFilter should consume the event. The cast rests on eventFilter passing in
// only the three mouse types.
bool ScrollableTabBar::dragEvent(QEvent* event)
{
    // A sideways drag anywhere on the strip (on a pill or between them) moves it; a press that
    // does not travel past the drag distance stays a tap for the pill under it.
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton) {
            // Global, since the pills move under the pointer as the strip scrolls and local
            // positions would shift with them. A press that a pill passes up to the strip is seen
            // here again and stores the same values.
            m_dragFrom = mouse->globalPosition();
            m_dragLastX = m_dragFrom->x();
            m_dragging = false;
        }
        return false;
    case QEvent::MouseMove:
        if (!m_dragFrom || !(mouse->buttons() & Qt::LeftButton))
            return false;
        if (!m_dragging && std::abs(mouse->globalPosition().x() - m_dragFrom->x()) < QApplication::startDragDistance())
            return false;
        m_dragging = true;
        // On the first move past the drag distance m_dragLastX is still the press point, so the
        // strip catches up. With a distance of 10 and a press at 200, a move to 195 does nothing
        // and one to 188 drags by -12.
        dragBy(mouse->globalPosition().x() - m_dragLastX);
        m_dragLastX = mouse->globalPosition().x();
        return true;
    case QEvent::MouseButtonRelease: {
        if (mouse->button() != Qt::LeftButton)
            return false;
        const bool dragged = m_dragging;
        m_dragFrom.reset();
        m_dragging = false;
        return dragged; // the end of a drag is no tap
    }
    default: return false;
    }
}

// The strip follows the pointer, so the value runs against it: from 100, a dx of -12 gives 112.
void ScrollableTabBar::dragBy(qreal dx)
{
    QScrollBar* bar = m_scroll->horizontalScrollBar();
    bar->setValue(std::clamp(int(std::round(bar->value() - dx)), 0, bar->maximum()));
}

bool ScrollableTabBar::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        if (watched != m_left && watched != m_right && dragEvent(event))
            return true;
        break;
    default: break;
    }
    if (event->type() == QEvent::Wheel) {
        // Over a pill as over the strip itself.
        scrollSideways(m_scroll->horizontalScrollBar(), static_cast<QWheelEvent*>(event));
        // Consumed, so the scroll area does not handle the same turn again.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
