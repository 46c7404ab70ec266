#include "app/custom_widgets/controls/tab_strip.h"
#include "app/custom_widgets/controls/drag_scroll.h"
#include "app/custom_widgets/controls/sideways_scroll.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtGui/QAccessible>
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QAccessibleWidget>
#include <QtWidgets/QScrollArea>

#include <algorithm>
#include <cmath>

namespace kit {

// One tab as screen readers see it: a page tab named by its text, pressed to choose it.
class TabStripTabAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TabStripTabAccessible(TabStrip* strip, int index) : m_strip(strip), m_index(index) {}

    bool isValid() const override { return m_strip && m_index < m_strip->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_strip ? m_strip->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return m_strip ? QAccessible::queryAccessibleInterface(m_strip) : nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return isValid() && t == QAccessible::Name ? m_strip->tab(m_index).text : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = m_strip->tabRect(m_index);
        return QRect(m_strip->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.focusable = true;
        s.selectable = true;
        s.selected = m_strip->tab(m_index).id == m_strip->chosen();
        s.focused = m_strip->hasFocus() && m_strip->focusedTab() == m_index;
        // A tab scrolled out of the strip's view is off screen.
        const QRect shown = m_strip->visibleRegion().boundingRect();
        s.offscreen = !m_strip->isVisible() || !shown.intersects(m_strip->tabRect(m_index));
        s.invisible = !m_strip->isVisible();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (isValid() && name == pressAction())
            m_strip->choose(m_index);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<TabStrip> m_strip;
    int m_index;
};

// The strip as screen readers see it: a list of page tabs.
class TabStripAccessible final : public QAccessibleWidget {
public:
    explicit TabStripAccessible(TabStrip* strip) : QAccessibleWidget(strip, QAccessible::PageTabList) {}
    ~TabStripAccessible() override
    {
        for (QAccessible::Id id : m_tabs)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return strip()->count(); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= strip()->count())
            return nullptr;
        // One interface a place, made when first asked for and kept while the strip lives.
        while (int(m_tabs.size()) <= index) {
            auto* tab = new TabStripTabAccessible(strip(), int(m_tabs.size()));
            m_tabs.push_back(QAccessible::registerAccessibleInterface(tab));
        }
        return QAccessible::accessibleInterface(m_tabs[size_t(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
        const auto at = std::find(m_tabs.begin(), m_tabs.end(), id);
        const int index = at == m_tabs.end() ? -1 : int(at - m_tabs.begin());
        return index < strip()->count() ? index : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const int index = strip()->tabAt(strip()->mapFromGlobal(QPoint(x, y)));
        return index >= 0 ? child(index) : nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        return strip()->hasFocus() && strip()->focusedTab() >= 0 ? child(strip()->focusedTab()) : nullptr;
    }

private:
    TabStrip* strip() const { return static_cast<TabStrip*>(widget()); }
    mutable std::vector<QAccessible::Id> m_tabs;
};

namespace {

QAccessibleInterface* tabStripAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(TabStrip::staticMetaObject.className()))
        if (auto* strip = qobject_cast<TabStrip*>(object))
            return new TabStripAccessible(strip);
    return nullptr;
}

} // namespace

TabStrip::TabStrip(TabStripLook look, QWidget* parent) : QWidget(parent), m_look(std::move(look))
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&tabStripAccessible);
        return true;
    }();
    (void)factoryInstalled;
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true); // the hand shows over a tab, not over the gaps beside it
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
}

TabStrip::~TabStrip() = default;

void TabStrip::setTabs(std::vector<Tab> tabs, const QString& chosen)
{
    m_tabs = std::move(tabs);
    m_chosen = chosen;
    m_pressed = -1;
    if (m_focused >= count())
        m_focused = count() - 1;
    layoutTabs();
    QAccessibleEvent reordered(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&reordered);
}

void TabStrip::setChosen(const QString& id)
{
    if (id == m_chosen)
        return;
    m_chosen = id;
    // The chosen tab's bold text is wider: the tabs after it move.
    layoutTabs();
    // Chosen by a tap or by the screen itself, the tab is brought into view (again once the
    // scroller has given the strip its new width).
    bringIntoView(indexOf(id));
    tellScreenReaders(indexOf(id), QAccessible::Selection);
}

int TabStrip::indexOf(const QString& id) const
{
    for (int i = 0; i < count(); ++i)
        if (m_tabs[size_t(i)].id == id)
            return i;
    return -1;
}

QRect TabStrip::tabRect(int index) const
{
    if (index < 0 || index >= int(m_rects.size()))
        return {};
    return m_rects[size_t(index)].translated(0, std::max(0, (height() - m_content.height()) / 2));
}

int TabStrip::tabAt(const QPoint& point) const
{
    for (int i = 0; i < count(); ++i)
        if (tabRect(i).contains(point))
            return i;
    return -1;
}

void TabStrip::choose(int index)
{
    if (index < 0 || index >= count())
        return;
    const QString id = m_tabs[size_t(index)].id;
    setChosen(id);
    if (m_onChosen)
        m_onChosen(id);
}

QSize TabStrip::sizeHint() const
{
    return m_content;
}

QSize TabStrip::minimumSizeHint() const
{
    return m_content;
}

namespace {

// The advance of one line of text in one font, kept for the program's life: a menu opened again
// shows the same fifty section names, and a chosen tab changing re-lays the row without shaping
// each name again. Bounded, as the names of every restaurant ever opened would not be.
class AdvanceCache {
public:
    explicit AdvanceCache(const QFont& font) : m_metrics(font), m_font(font.key()) {}
    int advance(const QString& text) const
    {
        static QHash<QString, QHash<QString, int>> byFont;
        auto texts = byFont.find(m_font);
        if (texts == byFont.end()) {
            if (byFont.size() >= kMostFonts)
                byFont.clear();
            texts = byFont.insert(m_font, {});
        }
        const auto at = texts->constFind(text);
        if (at != texts->constEnd())
            return *at;
        if (texts->size() >= kMostTexts)
            texts->clear();
        const int width = m_metrics.horizontalAdvance(text);
        texts->insert(text, width);
        return width;
    }
    const QFontMetrics& metrics() const { return m_metrics; }

private:
    static constexpr qsizetype kMostFonts = 16;
    static constexpr qsizetype kMostTexts = 4096;
    QFontMetrics m_metrics;
    QString m_font;
};

} // namespace

void TabStrip::layoutTabs()
{
    const AdvanceCache plainWidths(font());
    QFont boldFont = font();
    boldFont.setBold(true);
    const AdvanceCache boldWidths(boldFont);
    const QFontMetrics& plain = plainWidths.metrics();
    const QFontMetrics& bold = boldWidths.metrics();
    const QMargins& pad = m_look.padding;
    m_rects.clear();
    m_rects.reserve(m_tabs.size());
    int tallest = std::max(m_look.minimumHeight,
                           std::max(plain.height(), bold.height()) + pad.top() + pad.bottom() + 2 * m_look.chosenEdgeWidth);
    int x = 0;
    for (const Tab& tab : m_tabs) {
        const bool chosen = tab.id == m_chosen;
        const int edge = m_look.underline > 0 ? 0 : chosen ? m_look.chosenEdgeWidth : m_look.edgeWidth;
        // A tab's text is one line: its advance is its width, read without laying the text out in
        // lines (a menu measures fifty of them as it opens).
        const int iconRoom = tab.icon.isNull() ? 0 : kIconSide + kIconGap;
        const int width = (chosen ? boldWidths : plainWidths).advance(tab.text) + iconRoom + pad.left() + pad.right() + 2 * edge;
        if (!m_rects.empty())
            x += m_look.gap;
        m_rects.emplace_back(x, 0, width, tallest);
        x += width;
    }
    m_content = QSize(x, tallest);
    updateGeometry();
    update();
}

namespace {

// The outline of one tab, `box` its place: drawn inside the box, as a button's border is.
void paintOutline(QPainter& p, const QRectF& box, const QColor& ink, const QColor& face, int edge, int radius)
{
    const QRectF outline = box.adjusted(edge / 2.0, edge / 2.0, -edge / 2.0, -edge / 2.0);
    const qreal round = std::max(0.0, radius - edge / 2.0);
    p.setPen(QPen(ink, edge));
    p.setBrush(face);
    p.drawRoundedRect(outline, round, round);
}

// A tab's icon in one colour: its shape kept, every pixel of it in `ink`.
QPixmap tintedIcon(const QIcon& icon, const QColor& ink, qreal dpr)
{
    const int side = int(std::ceil(TabStrip::kIconSide * dpr));
    QPixmap shape = icon.pixmap(QSize(side, side));
    QPixmap out(shape.size());
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.drawPixmap(0, 0, shape);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(out.rect(), ink);
    p.end();
    out.setDevicePixelRatio(dpr);
    return out;
}

// An underlined tab: its bar along the bottom; the chosen one filled above it, top corners
// rounded, square where it meets the bar.
void paintUnderlined(QPainter& p, const QRectF& box, bool chosen, const TabStripLook& look)
{
    const QColor bar = chosen ? look.chosenInk : look.edge;
    p.setPen(Qt::NoPen);
    if (chosen) {
        const qreal round = std::min<qreal>(look.radius, std::min(box.width(), box.height()) / 2);
        QPainterPath fill;
        fill.moveTo(box.bottomLeft());
        fill.lineTo(box.left(), box.top() + round);
        fill.quadTo(box.topLeft(), QPointF(box.left() + round, box.top()));
        fill.lineTo(box.right() - round, box.top());
        fill.quadTo(box.topRight(), QPointF(box.right(), box.top() + round));
        fill.lineTo(box.bottomRight());
        fill.closeSubpath();
        p.setBrush(look.chosenInk);
        p.drawPath(fill);
    } else if (look.face.isValid() && look.face.alpha() > 0) {
        p.setBrush(look.face);
        p.drawRect(box);
    }
    p.setBrush(bar);
    p.drawRect(QRectF(box.left(), box.bottom() - look.underline, box.width(), look.underline));
}

} // namespace

// A tab's outline in three slices: its rounded ends, and one column of its straight middle that a
// wider tab repeats. The straight edges lie on whole pixels, so a tab drawn from the slices looks
// as one stroked in full; a menu's strip then strokes two outlines, not one per tab in view.
const QImage& TabStrip::outlineSlices(bool chosen, int height, qreal dpr) const
{
    OutlineSlices& slices = m_slices[chosen ? 1 : 0];
    if (slices.image.isNull() || slices.height != height || slices.dpr != dpr) {
        const int cap = outlineCap();
        slices.height = height;
        slices.dpr = dpr;
        slices.image = QImage(QSize(2 * cap + 1, height) * dpr, QImage::Format_ARGB32_Premultiplied);
        slices.image.setDevicePixelRatio(dpr);
        slices.image.fill(Qt::transparent);
        QPainter p(&slices.image);
        p.setRenderHint(QPainter::Antialiasing);
        paintOutline(p, QRectF(0, 0, 2 * cap + 1, height), chosen ? m_look.chosenInk : m_look.edge, m_look.face,
                     chosen ? m_look.chosenEdgeWidth : m_look.edgeWidth, m_look.radius);
    }
    return slices.image;
}

int TabStrip::outlineCap() const
{
    // Wide enough to hold a rounded end whole, with a pixel to spare for its softened edge.
    return m_look.radius + std::max(m_look.edgeWidth, m_look.chosenEdgeWidth) + 1;
}

void TabStrip::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The slices hold whole device pixels only where the strip is drawn at a whole-number scale
    // and on whole pixels (the screen's, or an image's it is rendered into); elsewhere the
    // outlines are stroked one by one.
    const QTransform& toDevice = p.deviceTransform();
    const qreal dpr = toDevice.m11();
    const bool sliced = toDevice.type() <= QTransform::TxScale && dpr == toDevice.m22() && dpr >= 1
        && dpr == std::floor(dpr) && toDevice.dx() == std::floor(toDevice.dx()) && toDevice.dy() == std::floor(toDevice.dy());
    const int cap = outlineCap();
    QFont boldFont = font();
    boldFont.setBold(true);
    const QFontMetrics plain(font());
    const QFontMetrics bold(boldFont);
    const QRect dirty = event->rect();
    for (int i = 0; i < count(); ++i) {
        const QRect r = tabRect(i);
        if (!r.intersects(dirty))
            continue;
        const Tab& tab = m_tabs[size_t(i)];
        const bool chosen = tab.id == m_chosen;
        const bool underlined = m_look.underline > 0;
        const int edge = underlined ? 0 : chosen ? m_look.chosenEdgeWidth : m_look.edgeWidth;
        const qreal radius = std::max(0.0, m_look.radius - edge / 2.0);
        if (underlined) {
            paintUnderlined(p, QRectF(r), chosen, m_look);
        } else if (sliced && r.width() > 2 * cap) {
            const QImage& slices = outlineSlices(chosen, r.height(), dpr);
            const int d = int(dpr);
            const int h = r.height() * d;
            p.drawImage(QRect(r.left(), r.top(), cap, r.height()), slices, QRect(0, 0, cap * d, h));
            p.drawImage(QRect(r.left() + cap, r.top(), r.width() - 2 * cap, r.height()), slices, QRect(cap * d, 0, d, h));
            p.drawImage(QRect(r.right() + 1 - cap, r.top(), cap, r.height()), slices, QRect((cap + 1) * d, 0, cap * d, h));
        } else {
            paintOutline(p, QRectF(r), chosen ? m_look.chosenInk : m_look.edge, m_look.face, edge, m_look.radius);
        }
        if (hasFocus() && m_keyboardFocus && i == m_focused) {
            QPen ring(chosen ? m_look.chosenInk : m_look.ink, 1, Qt::DotLine);
            p.setPen(ring);
            p.setBrush(Qt::NoBrush);
            const qreal in = edge + 1.5;
            p.drawRoundedRect(QRectF(r).adjusted(in, in, -in, -in), radius - 2, radius - 2);
        }
        // The text drawn from its baseline where its box was measured around it, centred from top
        // to bottom: no layout in lines, and no "&" taken for a shortcut mark.
        const QFontMetrics& metrics = chosen ? bold : plain;
        int x = r.left() + edge + m_look.padding.left();
        const int y = r.top() + (r.height() - metrics.height()) / 2 + metrics.ascent();
        const QColor ink = chosen ? (underlined ? m_look.chosenFaceInk : m_look.chosenInk) : m_look.ink;
        if (!tab.icon.isNull()) {
            const QRect place(x, r.top() + (r.height() - kIconSide) / 2, kIconSide, kIconSide);
            p.drawPixmap(place, tintedIcon(tab.icon, ink, p.device()->devicePixelRatioF()));
            x += kIconSide + kIconGap;
        }
        p.setFont(chosen ? boldFont : font());
        p.setPen(ink);
        p.drawText(QPoint(x, y), tab.text);
    }
}

void TabStrip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    bringIntoView(indexOf(m_chosen));
    update();
}

void TabStrip::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = tabAt(event->position().toPoint());
    if (m_pressed >= 0) {
        m_keyboardFocus = false;
        m_focused = m_pressed;
        update();
    }
}

void TabStrip::mouseReleaseEvent(QMouseEvent* event)
{
    const int pressed = m_pressed;
    m_pressed = -1;
    // A click: pressed and released on the same tab.
    if (event->button() == Qt::LeftButton && pressed >= 0 && tabAt(event->position().toPoint()) == pressed)
        choose(pressed);
}

void TabStrip::mouseMoveEvent(QMouseEvent* event)
{
    if (tabAt(event->position().toPoint()) >= 0)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    QWidget::mouseMoveEvent(event);
}

void TabStrip::leaveEvent(QEvent* event)
{
    unsetCursor();
    QWidget::leaveEvent(event);
}

void TabStrip::keyPressEvent(QKeyEvent* event)
{
    if (count() == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Before any tab had the focus, the keys start from the chosen one.
    const int at = m_focused >= 0 ? m_focused : std::max(0, indexOf(m_chosen));
    switch (event->key()) {
    case Qt::Key_Left: moveFocusTo(std::max(0, at - 1)); break;
    case Qt::Key_Right: moveFocusTo(std::min(count() - 1, at + 1)); break;
    case Qt::Key_Home: moveFocusTo(0); break;
    case Qt::Key_End: moveFocusTo(count() - 1); break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: choose(at); break;
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void TabStrip::focusInEvent(QFocusEvent* event)
{
    // Focus that arrives by the Tab key lands on the chosen tab.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason) {
        m_keyboardFocus = true;
        const int chosen = indexOf(m_chosen);
        moveFocusTo(chosen >= 0 ? chosen : (count() > 0 ? 0 : -1));
    }
    QWidget::focusInEvent(event);
    update();
}

void TabStrip::focusOutEvent(QFocusEvent* event)
{
    m_keyboardFocus = false;
    QWidget::focusOutEvent(event);
    update();
}

void TabStrip::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        layoutTabs();
    QWidget::changeEvent(event);
}

void TabStrip::moveFocusTo(int index)
{
    m_keyboardFocus = true;
    m_focused = index;
    update();
    if (index < 0)
        return;
    bringIntoView(index);
    tellScreenReaders(index, QAccessible::Focus);
}

void TabStrip::bringIntoView(int index)
{
    if (index < 0 || index >= count())
        return;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            if (area->widget() == this) {
                const QRect r = tabRect(index);
                area->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + m_look.gap, 0);
            }
            return;
        }
}

void TabStrip::tellScreenReaders(int index, int what) const
{
    if (index < 0 || !QAccessible::isActive())
        return;
    QAccessibleEvent event(const_cast<TabStrip*>(this), QAccessible::Event(what));
    event.setChild(index);
    QAccessible::updateAccessibility(&event);
}

QScrollArea* scrolledTabStrip(TabStrip* strip, int height, QWidget* parent)
{
    auto* scroll = new SidewaysScrollArea(parent);
    scroll->setWidget(strip);
    scroll->setWidgetResizable(true);
    scroll->setFixedHeight(height);
    dragToScroll(scroll, Qt::Horizontal);
    dragToScrollFrom(scroll, strip);
    return scroll;
}

} // namespace kit
