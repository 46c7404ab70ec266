#include "framework/overlay_host.h"
#include "framework/overlay_host_state.h"

#include "framework/async.h"
#include "framework/clock.h"
#include "framework/log.h"
#include "framework/navigator.h"

#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QShortcut>
#include <QtGui/QTextLayout>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace fw {

namespace {

// Desktop lengths are the design lengths scaled down by this factor.
constexpr double kScale = 0.86;
int scaled(double length)
{
    return int(std::lround(length * kScale));
}

// Every toast stays up this long from its request, whatever it says.
constexpr Millis kToastLife{2000};

QColor toastColour(ToastKind kind)
{
    switch (kind) {
    case ToastKind::Error: return QColor(0xF4, 0x43, 0x36);
    case ToastKind::Success: return QColor(0x4C, 0xAF, 0x50);
    case ToastKind::Info: return QColor(0x21, 0x96, 0xF3);
    case ToastKind::Warning: return QColor(0xFF, 0x98, 0x00);
    case ToastKind::Plain: return QColor(0x32, 0x32, 0x32);
    }
    return Qt::darkGray;
}

QString defaultTitle(ToastKind kind)
{
    switch (kind) {
    case ToastKind::Error: return QStringLiteral("Error");
    case ToastKind::Success: return QStringLiteral("Success");
    case ToastKind::Warning: return QStringLiteral("Warning");
    case ToastKind::Info:
    case ToastKind::Plain: break;
    }
    return {};
}

QFont pixelFont(int pixels, QFont::Weight weight)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

// The toast card: a rounded card in the kind's colour with a white icon, title, message and a
// close button. Plain text only.
class ToastCard : public ToastCardBase {
public:
    explicit ToastCard(QWidget* parent) : ToastCardBase(parent)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        m_close = new QToolButton(this);
        m_close->setAutoRaise(true);
        m_close->setCursor(Qt::PointingHandCursor);
        m_close->setIcon(closeIcon());
        m_close->setIconSize(QSize(scaled(18), scaled(18)));
        m_close->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
        m_close->setAccessibleName(QStringLiteral("Close"));
        QObject::connect(m_close, &QToolButton::clicked, this, [this] { requestClose(); });
        hide();
    }

    void setContent(ToastKind kind, const QString& title, const QString& message) override
    {
        m_kind = kind;
        m_title = title;
        m_message = message;
        update();
    }

    int layoutFor(int width) override
    {
        m_width = width;
        const int textWidth = std::max(10, width - textLeft() - closeSpace());
        m_titleLine = QFontMetrics(titleFont()).elidedText(m_title, Qt::ElideRight, textWidth);
        m_messageLines = wrapToLines(m_message, messageFont(), textWidth, kMessageLineLimit);
        const int content =
            QFontMetrics(titleFont()).height() + scaled(2) + int(m_messageLines.size()) * QFontMetrics(messageFont()).height();
        const int height = std::max(scaled(68), content + 2 * scaled(10));
        m_close->setGeometry(width - closeSpace(), (height - closeSpace()) / 2, closeSpace(), closeSpace());
        return height;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF card = QRectF(rect()).adjusted(2, 2, -2, -4);
        // A soft shadow: a few offset translucent outlines under the card.
        for (int i = 3; i >= 1; --i) {
            QPainterPath shadow;
            shadow.addRoundedRect(card.translated(0, i), scaled(10), scaled(10));
            p.fillPath(shadow, QColor(0, 0, 0, 18));
        }
        QPainterPath path;
        path.addRoundedRect(card, scaled(10), scaled(10));
        p.fillPath(path, toastColour(m_kind));

        paintIcon(p, QRectF(card.left() + scaled(4) + 6, card.center().y() - 11, 22, 22));

        p.setPen(Qt::white);
        const QFontMetrics titleMetrics(titleFont());
        const QFontMetrics messageMetrics(messageFont());
        const int blockHeight = titleMetrics.height() + scaled(2) + int(m_messageLines.size()) * messageMetrics.height();
        int y = int(card.center().y()) - blockHeight / 2;
        p.setFont(titleFont());
        p.drawText(textLeft(), y + titleMetrics.ascent(), m_titleLine);
        y += titleMetrics.height() + scaled(2);
        p.setFont(messageFont());
        for (const QString& line : m_messageLines) {
            p.drawText(textLeft(), y + messageMetrics.ascent(), line);
            y += messageMetrics.height();
        }
    }

private:
    static QFont titleFont() { return pixelFont(scaled(18), QFont::DemiBold); }
    static QFont messageFont() { return pixelFont(scaled(13), QFont::Medium); }
    static int textLeft() { return scaled(4) + 6 + 22 + scaled(10); }
    static int closeSpace() { return scaled(18) + 14; }

    static QIcon closeIcon()
    {
        QPixmap pixmap(36, 36);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(9, 9, 27, 27);
        p.drawLine(27, 9, 9, 27);
        return QIcon(pixmap);
    }

    void paintIcon(QPainter& p, const QRectF& box) const
    {
        p.save();
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(Qt::NoBrush);
        switch (m_kind) {
        case ToastKind::Success: {
            p.drawEllipse(box);
            QPainterPath tick;
            tick.moveTo(box.left() + box.width() * 0.28, box.top() + box.height() * 0.52);
            tick.lineTo(box.left() + box.width() * 0.44, box.top() + box.height() * 0.68);
            tick.lineTo(box.left() + box.width() * 0.72, box.top() + box.height() * 0.36);
            p.drawPath(tick);
            break;
        }
        case ToastKind::Warning: {
            QPolygonF triangle;
            triangle << QPointF(box.center().x(), box.top()) << box.bottomRight() << box.bottomLeft();
            p.drawPolygon(triangle);
            p.drawLine(QPointF(box.center().x(), box.top() + box.height() * 0.38),
                       QPointF(box.center().x(), box.top() + box.height() * 0.68));
            p.drawPoint(QPointF(box.center().x(), box.top() + box.height() * 0.84));
            break;
        }
        case ToastKind::Info:
        case ToastKind::Error: {
            p.setBrush(Qt::white);
            p.drawEllipse(box);
            p.setPen(QPen(toastColour(m_kind), 2.4, Qt::SolidLine, Qt::RoundCap));
            const bool info = m_kind == ToastKind::Info;
            const double top = box.top() + box.height() * (info ? 0.45 : 0.25);
            const double bottom = box.top() + box.height() * (info ? 0.75 : 0.58);
            p.drawLine(QPointF(box.center().x(), top), QPointF(box.center().x(), bottom));
            p.drawPoint(QPointF(box.center().x(), box.top() + box.height() * (info ? 0.27 : 0.76)));
            break;
        }
        case ToastKind::Plain: break; // no icon
        }
        p.restore();
    }

    QToolButton* m_close = nullptr;
    ToastKind m_kind = ToastKind::Info;
    QString m_title;
    QString m_message;
    QString m_titleLine;
    QStringList m_messageLines;
    int m_width = 0;
};

// The default loader graphic: a turning arc. It turns on fw::Clock only while shown.
class Spinner : public QWidget {
public:
    explicit Spinner(QWidget* parent) : QWidget(parent)
    {
        setFixedSize(scaled(120), scaled(120));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void showEvent(QShowEvent*) override
    {
        m_timer = Clock::instance().every(Millis(40), this, [this] {
            m_angle = (m_angle + 12) % 360;
            update();
        });
    }
    void hideEvent(QHideEvent*) override { m_timer.cancel(); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF ring = QRectF(rect()).adjusted(width() * 0.3, height() * 0.3, -width() * 0.3, -height() * 0.3);
        p.setPen(QPen(QColor(0, 0, 0, 30), 5));
        p.drawEllipse(ring);
        p.setPen(QPen(QColor(0x21, 0x96, 0xF3), 5, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(ring, -m_angle * 16, 100 * 16);
    }

private:
    Timer m_timer;
    int m_angle = 0;
};

bool overlayContains(const QWidget* outer, const QWidget* inner)
{
    return outer && inner && (outer == inner || outer->isAncestorOf(inner));
}

// Whether `widget` takes focus from the keyboard now: Tab stops there.
bool overlayTakesTabFocus(const QWidget* widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() && widget->isEnabled() && !widget->focusProxy();
}

// The widgets a QShortcut or QAction belongs to.
QList<QWidget*> overlayShortcutOwners(QObject* object)
{
    QList<QWidget*> owners;
    if (auto* shortcut = qobject_cast<QShortcut*>(object)) {
        if (auto* parent = qobject_cast<QWidget*>(shortcut->parent()))
            owners << parent;
    } else if (auto* action = qobject_cast<QAction*>(object)) {
        for (QObject* associated : action->associatedObjects())
            if (auto* widget = qobject_cast<QWidget*>(associated))
                owners << widget;
    }
    return owners;
}

// The first enabled shortcut or action inside `layer` that answers to `keys`, else null.
QObject* overlayLayerShortcut(QWidget* layer, const QKeySequence& keys)
{
    auto matches = [&keys](const QList<QKeySequence>& sequences) {
        for (const QKeySequence& sequence : sequences)
            if (!sequence.isEmpty() && sequence.matches(keys) == QKeySequence::ExactMatch)
                return true;
        return false;
    };
    for (QShortcut* shortcut : layer->findChildren<QShortcut*>())
        if (shortcut->isEnabled() && matches(shortcut->keys()))
            return shortcut;
    QList<QWidget*> widgets = layer->findChildren<QWidget*>();
    widgets << layer;
    for (QWidget* widget : widgets)
        for (QAction* action : widget->actions())
            if (action->isEnabled() && matches(action->shortcuts()))
                return action;
    return nullptr;
}

// Runs a shortcut or action as its key would.
void overlayActivate(QObject* target)
{
    if (auto* shortcut = qobject_cast<QShortcut*>(target))
        Q_EMIT shortcut->activated();
    else if (auto* action = qobject_cast<QAction*>(target))
        action->trigger();
}

// Asks the navigator to close a pop-up through its back guard; what the guard throws is reported.
void overlayRequestClose(Navigator* navigator, RouteId id)
{
    if (navigator)
        spawn(navigator->requestClose(id), QStringLiteral("overlay.close"));
}

// The dimmed layer behind a pop-up; a tap outside the content asks to close it. While it is the
// top pop-up it holds the keyboard: Tab cycles inside the content, Enter presses the focused push
// button or else the default one, and Escape asks to close when the pop-up is dismissible.
} // namespace

namespace overlay_detail {

class Barrier : public QWidget {
public:
    Barrier(QWidget* parent, Navigator* navigator, RouteId id, const PopupOptions& options)
        : QWidget(parent),
          m_navigator(navigator),
          m_id(id),
          m_options(options)
    {
        setAutoFillBackground(false);
        if (!options.barrierLabel.isEmpty())
            setAccessibleName(options.barrierLabel);
        // Focus returns here when the pop-up goes, if it is still around.
        QWidget* focus = QApplication::focusWidget();
        if (overlayContains(parent, focus))
            m_previousFocus = focus;
    }

    RouteId id() const { return m_id; }
    const PopupOptions& options() const { return m_options; }
    QWidget* previousFocus() const { return m_previousFocus; }

    void setContent(QWidget* content)
    {
        if (content && content->parentWidget() != this) {
            content->setParent(this);
            content->show();
        }
        m_content = content;
    }
    QWidget* content() const { return m_content; }

    // Focus to the first widget of the content that Tab would reach, else the content itself.
    void focusContent()
    {
        if (!m_content)
            return;
        if (!m_options.focusFirstControl) {
            m_content->setFocus(Qt::OtherFocusReason);
            return;
        }
        for (QWidget* w = m_content->nextInFocusChain(); w && w != m_content; w = w->nextInFocusChain()) {
            if (!m_content->isAncestorOf(w))
                break;
            if (overlayTakesTabFocus(w)) {
                w->setFocus(Qt::TabFocusReason);
                return;
            }
        }
        m_content->setFocus(Qt::OtherFocusReason);
    }

    // Escape: close through the back guard when the pop-up may be dismissed; never fall through
    // to the page's back action.
    void escape()
    {
        if (m_options.barrierDismissible)
            overlayRequestClose(m_navigator, m_id);
    }

    void placeContent()
    {
        if (!m_content)
            return;
        const int margin = std::max(0, m_options.outerMargin);
        const QRect area = rect().marginsRemoved(QMargins(margin, margin, margin, margin));
        QSize hint = m_content->sizeHint();
        if (!hint.isValid())
            hint = m_content->size(); // no layout: the size it was given
        hint = hint.expandedTo(m_content->minimumSize())
                   .boundedTo(m_content->maximumSize())
                   .boundedTo(area.size().expandedTo(QSize(0, 0)));
        QRect geometry(area.topLeft(), hint);
        switch (m_options.placement) {
        case Placement::Center: geometry.moveCenter(area.center()); break;
        case Placement::Bottom:
            geometry.moveTopLeft(area.topLeft() + QPoint((area.width() - hint.width()) / 2, area.height() - hint.height()));
            break;
        case Placement::BottomRight:
            geometry.moveTopLeft(area.topLeft() + QPoint(area.width() - hint.width(), area.height() - hint.height()));
            break;
        case Placement::Left: geometry = QRect(area.left(), area.top(), hint.width(), area.height()); break;
        case Placement::Right:
            geometry = QRect(area.left() + area.width() - hint.width(), area.top(), hint.width(), area.height());
            break;
        case Placement::Fill: geometry = area; break;
        }
        m_content->setGeometry(geometry);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_options.barrierColor.alpha() == 0)
            return;
        QPainter p(this);
        p.fillRect(rect(), m_options.barrierColor);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        event->accept();
        // Presses inside the content that its children did not take end up here too.
        if (m_content && m_content->geometry().contains(event->position().toPoint())) {
            if (m_options.dragToDismiss && event->button() == Qt::LeftButton)
                startDrag(event->position().toPoint().y());
            return;
        }
        if (m_options.barrierDismissible)
            overlayRequestClose(m_navigator, m_id);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        event->accept();
        if (!m_drag || !m_content)
            return;
        const int y = event->position().toPoint().y();
        // Down only: the sheet never leaves its place upwards.
        m_content->move(m_content->x(), m_drag->restTop + std::max(0, y - m_drag->pressY));
        noteDragSample(y);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        event->accept();
        if (!m_drag || !m_content)
            return;
        noteDragSample(event->position().toPoint().y());
        const DragState drag = *m_drag;
        m_drag.reset();
        const int pulled = m_content->y() - drag.restTop;
        placeContent();
        if (pulled <= 0)
            return;
        // Flung down, or pulled past half its height: the sheet asks to go (its guard may keep it).
        const bool flung = dragVelocity(drag) >= kFlingVelocity;
        if (flung || pulled * 2 > m_content->height())
            overlayRequestClose(m_navigator, m_id);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        switch (event->key()) {
        case Qt::Key_Escape:
            event->accept();
            escape();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A widget that acted on Enter itself (a form moving to its next field, or closing
            // the pop-up) but let the key through: the default button must not act as well.
            if (enterAlreadyUsed()) {
                event->accept();
                return;
            }
            if (QPushButton* button = enterTarget()) {
                event->accept();
                button->click();
                return;
            }
            break;
        default: break;
        }
        QWidget::keyPressEvent(event);
    }
    // Tab and Backtab from inside the content: move within the content, wrapping at its ends.
    bool focusNextPrevChild(bool next) override
    {
        if (!m_content)
            return true;
        QWidget* start = QApplication::focusWidget();
        if (!overlayContains(m_content, start))
            start = m_content;
        QWidget* w = start;
        do {
            w = next ? w->nextInFocusChain() : w->previousInFocusChain();
            if (w != m_content && m_content->isAncestorOf(w) && overlayTakesTabFocus(w)) {
                w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                return true;
            }
        } while (w && w != start);
        return true; // nothing else to reach: focus stays
    }

private:
    // A drag of the sheet: where it was pressed, where the sheet rests, and the recent positions
    // on fw::Clock for the speed it is let go at.
    struct DragSample {
        Millis at;
        int y;
    };
    struct DragState {
        int pressY = 0;
        int restTop = 0;
        std::vector<DragSample> recent;
    };
    // A sheet let go faster than this (pixels a second, downwards) closes however far it was
    // pulled; the speed is read over the last 100 ms of the drag.
    static constexpr double kFlingVelocity = 700;
    static constexpr Millis kVelocityWindow{100};

    void startDrag(int y)
    {
        m_drag = DragState{y, m_content->y(), {}};
        noteDragSample(y);
    }
    void noteDragSample(int y)
    {
        const Millis now = Clock::instance().elapsed();
        auto& recent = m_drag->recent;
        recent.push_back({now, y});
        while (recent.size() > 2 && now - recent.front().at > kVelocityWindow)
            recent.erase(recent.begin());
    }
    static double dragVelocity(const DragState& drag)
    {
        if (drag.recent.size() < 2)
            return 0;
        const DragSample& first = drag.recent.front();
        const DragSample& last = drag.recent.back();
        const auto span = (last.at - first.at).count();
        if (span <= 0 || span > kVelocityWindow.count())
            return 0;
        return double(last.y - first.y) * 1000.0 / double(span);
    }

    std::optional<DragState> m_drag;

public:
    // The widget a Return or Enter press was first delivered to (see OverlayHost::eventFilter).
    void noteEnterOrigin(QWidget* widget) { m_enterOrigin = widget; }

private:
    bool enterAlreadyUsed()
    {
        const QPointer<QWidget> origin = std::exchange(m_enterOrigin, nullptr);
        if (!m_navigator || !m_navigator->contains(m_id))
            return true;
        return origin && QApplication::focusWidget() != origin;
    }

    // The focused push button of the content, else its enabled default button.
    QPushButton* enterTarget() const
    {
        if (!m_content)
            return nullptr;
        auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
        if (focused && overlayContains(m_content, focused) && focused->isEnabled())
            return focused;
        for (QPushButton* button : m_content->findChildren<QPushButton*>())
            if (button->isDefault() && button->isVisible() && button->isEnabled())
                return button;
        return nullptr;
    }

    QPointer<Navigator> m_navigator;
    RouteId m_id;
    PopupOptions m_options;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_previousFocus;
    QPointer<QWidget> m_enterOrigin;
};

} // namespace overlay_detail

using overlay_detail::Barrier;

OverlayHost::OverlayHost(Navigator* navigator, QWidget* parent) : QWidget(parent), d(std::make_unique<Impl>())
{
    setObjectName(QStringLiteral("overlayHost"));
    // No Tab stop: it shows nothing focused, so a Tab onto it looked like a lost keypress. It
    // still takes the keyboard whenever nothing in the window has it (restack), so Escape and
    // the back action reach it on a page without controls.
    setFocusPolicy(Qt::ClickFocus);
    d->navigator = navigator;
    d->pageLayer = new QWidget(this);
    d->pageLayer->setObjectName(QStringLiteral("pageLayer"));
    d->toast = new ToastCard(this);
    d->toast->m_close = [this] { hideToast(); };
    d->loader = new Spinner(this);
    d->loader->hide();
    if (navigator)
        d->navigatorEvents = navigator->observe([this](const RouteEvent&) { restack(); });
    // Sees shortcut events of every window: pop-ups keep the shortcuts of what lies below quiet.
    qApp->installEventFilter(this);
    restack();
}

OverlayHost::~OverlayHost()
{
    qApp->removeEventFilter(this);
    d->toastTimer.cancel();
    if (d->sinkInstalled)
        setFeedbackSink(std::move(d->previousSink));
    if (d->busy)
        QGuiApplication::restoreOverrideCursor();
}

void OverlayHost::installFeedbackSink()
{
    if (d->sinkInstalled)
        return;
    QPointer<OverlayHost> self(this);
    FeedbackSink sink;
    sink.toast = [self](ToastKind kind, const QString& title, const QString& message) {
        if (self)
            self->showToast(kind, title, message);
    };
    sink.showLoader = [self] {
        if (self)
            self->showLoader();
    };
    sink.hideLoader = [self] {
        if (self)
            self->hideLoader();
    };
    sink.resetLoader = [self] {
        if (self)
            self->resetLoader();
    };
    d->previousSink = setFeedbackSink(std::move(sink));
    d->sinkInstalled = true;
}

void OverlayHost::restack()
{
    d->pageLayer->setGeometry(rect());
    const std::vector<RouteInfo> stack = d->navigator ? d->navigator->stack() : std::vector<RouteInfo>{};
    int topPage = -1;
    for (int i = int(stack.size()) - 1; i >= 0 && topPage < 0; --i)
        if (!stack[i].isPopup())
            topPage = i;

    // The top page sits in the frame's slot when the frame wraps it, else straight in the layer.
    const bool framed = topPage >= 0 && d->frameFactory && (!d->frameWraps || d->frameWraps(stack[topPage]));
    if (framed && !d->frameShell) {
        PageFrame frame = d->frameFactory();
        if (frame.shell && frame.slot && frame.shell->isAncestorOf(frame.slot)) {
            d->frameShell = frame.shell;
            d->frameSlot = frame.slot;
            d->frameSlotFor = std::move(frame.slotFor);
            frame.shell->setParent(d->pageLayer);
        } else {
            qCWarning(lcFramework) << "OverlayHost: a page frame needs a shell and a slot inside it";
            delete frame.shell;
        }
    }
    QWidget* pageParent = framed && d->frameSlot ? d->frameSlot.data() : d->pageLayer;
    if (pageParent == d->frameSlot && d->frameSlotFor) {
        // The frame picks the area; an answer outside the shell falls back to its own slot.
        QWidget* chosen = d->frameSlotFor(stack[topPage]);
        if (chosen && d->frameShell && d->frameShell->isAncestorOf(chosen))
            pageParent = chosen;
    }
    if (d->frameShell) {
        d->frameShell->setGeometry(d->pageLayer->rect());
        d->frameShell->setVisible(pageParent != d->pageLayer);
    }

    std::map<RouteId, QPointer<QWidget>> kept;
    Barrier* newestShown = nullptr;
    d->topPage = nullptr;
    for (int i = 0; i < int(stack.size()); ++i) {
        const RouteInfo& route = stack[i];
        QWidget* content = d->navigator->widget(route.id);
        if (!route.isPopup()) {
            if (content) {
                if (i == topPage) {
                    if (content->parentWidget() != pageParent)
                        content->setParent(pageParent);
                    content->setGeometry(pageParent->rect());
                    d->topPage = content;
                } else if (!content->parentWidget()) {
                    content->setParent(d->pageLayer);
                }
                content->setVisible(i == topPage);
            }
            continue;
        }
        QPointer<Barrier> barrier;
        if (auto it = d->barriers.find(route.id); it != d->barriers.end())
            barrier = static_cast<Barrier*>(it->second.data());
        if (!barrier) {
            const PopupOptions* options = d->navigator->popupOptions(route.id);
            barrier = new Barrier(this, d->navigator, route.id, options ? *options : PopupOptions{});
            barrier->setContent(content);
        }
        barrier->setGeometry(rect());
        barrier->placeContent();
        const bool shown = i > topPage;
        barrier->setVisible(shown);
        barrier->raise();
        if (shown)
            newestShown = barrier;
        kept[route.id] = barrier;
    }
    // Pop-ups that left the stack: their content is already on its way out with the route.
    QPointer<QWidget> returnFocus;
    for (auto& [id, widget] : d->barriers) {
        auto* barrier = static_cast<Barrier*>(widget.data());
        if (!kept.count(id) && barrier) {
            if (barrier->previousFocus())
                returnFocus = barrier->previousFocus();
            barrier->hide();
            barrier->deleteLater();
        }
    }
    d->barriers = std::move(kept);
    d->topBarrier = newestShown;

    for (auto& layer : d->passThrough)
        if (layer) {
            layer->setGeometry(rect());
            layer->raise();
        }
    // The toast belongs to the window, not to a page or a pop-up: it stays over every pop-up,
    // also one opened after it, until its time is up.
    d->toast->raise();
    d->loader->raise();
    placeFloating();

    if (newestShown) {
        // Back to where focus was in a pop-up left on top, else into the top pop-up.
        if (returnFocus && newestShown->isAncestorOf(returnFocus) && returnFocus->isVisible())
            returnFocus->setFocus(Qt::OtherFocusReason);
        else if (!newestShown->isAncestorOf(QApplication::focusWidget()))
            newestShown->focusContent();
    } else if (returnFocus && returnFocus->isVisible()) {
        returnFocus->setFocus(Qt::OtherFocusReason);
    }
    if (!window()->focusWidget())
        setFocus(Qt::OtherFocusReason);
}

void OverlayHost::setPageFrame(PageFrameFactory factory, std::function<bool(const RouteInfo&)> wraps)
{
    if (d->frameShell) {
        // Pages inside the old frame (in any of its areas) go back to the layer before it goes.
        if (d->navigator)
            for (const RouteInfo& route : d->navigator->stack())
                if (QWidget* page = d->navigator->widget(route.id); page && d->frameShell->isAncestorOf(page))
                    page->setParent(d->pageLayer);
        delete d->frameShell.data();
    }
    d->frameSlotFor = {};
    d->frameFactory = std::move(factory);
    d->frameWraps = std::move(wraps);
    restack();
}

bool OverlayHost::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize:
        // The top page follows the area it fills, whichever slot of the frame that is.
        if (d->topPage && watched != d->pageLayer && watched == d->topPage->parentWidget())
            d->topPage->setGeometry(static_cast<QWidget*>(watched)->rect());
        return false;
    case QEvent::KeyPress: {
        // Remember where Enter started in the top pop-up, so the pop-up can tell whether the
        // widget used it before it reached the pop-up.
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        if (d->topBarrier && widget && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && widget == QApplication::focusWidget() && overlayContains(d->topBarrier, widget))
            d->topBarrier->noteEnterOrigin(widget);
        return false;
    }
    case QEvent::ShortcutOverride: {
        // Under a pop-up, keys go to the focused widget unless the pop-up itself has a shortcut
        // for them: accepting the override keeps every other shortcut from being tried.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!d->topBarrier || !widget || widget->window() != window())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (overlayLayerShortcut(d->topBarrier, QKeySequence(key->keyCombination())))
            return false;
        event->accept();
        return true;
    }
    case QEvent::Shortcut: {
        // A shortcut of this window outside the top pop-up stays quiet while the pop-up is up.
        // When the pop-up has a shortcut for the same keys, the two are ambiguous to Qt, which
        // would run neither: the pop-up's one runs.
        if (!d->topBarrier)
            return false;
        auto* shortcutEvent = static_cast<QShortcutEvent*>(event);
        const QList<QWidget*> owners = overlayShortcutOwners(watched);
        bool inWindow = false;
        bool inTop = false;
        for (QWidget* owner : owners) {
            inWindow = inWindow || owner->window() == window();
            inTop = inTop || overlayContains(d->topBarrier, owner);
        }
        if (!inWindow || (inTop && !shortcutEvent->isAmbiguous()))
            return false;
        if (shortcutEvent->isAmbiguous()) {
            QObject* own = inTop ? watched : overlayLayerShortcut(d->topBarrier, shortcutEvent->key());
            if (own)
                overlayActivate(own);
        }
        return true;
    }
    default: return false;
    }
}

void OverlayHost::placeFloating()
{
    if (!d->toast->isHidden()) {
        // Top right on a large-screen build, top centre on a phone one, whatever the window's
        // width; the card 16 in from the top and from each side it is aligned to, at most 360
        // wide, in the card's own design units; its shadow's room lies outside that.
        const double k = d->toast->lengthScale();
        const auto length = [k](double design) { return int(std::lround(design * k)); };
        const QMargins shade = d->toast->shadowRoom();
        const int inset = length(16);
        const bool centred = !d->toast->alignsTopRight();
        const int room = this->width() - inset - (centred ? inset : 0);
        const int width = std::min(length(360), std::max(120, room));
        const int height = d->toast->layoutFor(width + shade.left() + shade.right());
        const int left = centred ? inset + (room - width) / 2 : this->width() - inset - width;
        d->toast->setGeometry(left - shade.left(), inset - shade.top(), width + shade.left() + shade.right(), height);
    }
    // The loader sits in a box with 20 extra above and to its right, centred in the host.
    const QSize size = d->loader->size();
    const int boxWidth = size.width() + 20;
    const int boxHeight = size.height() + 20;
    d->loader->move((width() - boxWidth) / 2, (height() - boxHeight) / 2 + 20);
}

void OverlayHost::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    restack();
}

void OverlayHost::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && d->navigator) {
        event->accept();
        if (d->topBarrier)
            d->topBarrier->escape(); // a pop-up decides for itself whether Escape closes it
        else
            spawn(d->navigator->maybeBack(), QStringLiteral("overlay.back"));
        return;
    }
    QWidget::keyPressEvent(event);
}

void OverlayHost::showToast(ToastKind kind, const QString& title, const QString& message)
{
    hideToast();
    try {
        d->toast->setContent(kind, title.isEmpty() ? defaultTitle(kind) : title, message);
        d->toast->show();
        d->toast->raise();
        d->loader->raise();
        placeFloating();
    } catch (const std::exception& error) {
        qCWarning(lcFramework).nospace().noquote() << "ToastOverlay insert error: " << error.what();
        d->toast->hide();
        return;
    } catch (...) {
        qCWarning(lcFramework) << "ToastOverlay error: unknown error";
        d->toast->hide();
        return;
    }
    d->toastTimer = Clock::instance().singleShot(kToastLife, d->toast, [this] { hideToast(); });
}

void OverlayHost::hideToast()
{
    d->toastTimer.cancel();
    try {
        d->toast->hide();
    } catch (const std::exception& error) {
        qCWarning(lcFramework).nospace().noquote() << "ToastOverlay hide error: " << error.what();
    } catch (...) {
        qCWarning(lcFramework) << "ToastOverlay hide error: unknown error";
    }
}

void OverlayHost::setToastCard(ToastCardBase* card)
{
    if (!card || card == d->toast)
        return;
    hideToast();
    delete d->toast;
    d->toast = card;
    card->setParent(this);
    card->hide();
    card->m_close = [this] { hideToast(); };
    restack();
}

void OverlayHost::showLoader()
{
    ++d->loaderCount;
    d->loader->show();
    d->loader->raise();
    placeFloating();
}

void OverlayHost::hideLoader()
{
    if (d->loaderCount > 0)
        --d->loaderCount;
    if (d->loaderCount == 0)
        d->loader->hide();
}

void OverlayHost::resetLoader()
{
    d->loaderCount = 0;
    d->loader->hide();
}

int OverlayHost::loaderCount() const
{
    return d->loaderCount;
}

bool OverlayHost::loaderVisible() const
{
    return !d->loader->isHidden();
}

void OverlayHost::setLoaderGraphic(QWidget* graphic)
{
    if (!graphic)
        return;
    const bool shown = loaderVisible();
    delete d->loader;
    d->loader = graphic;
    graphic->setParent(this);
    graphic->setAttribute(Qt::WA_TransparentForMouseEvents);
    graphic->resize(graphic->sizeHint().isValid() ? graphic->sizeHint() : QSize(scaled(120), scaled(120)));
    graphic->setVisible(shown);
    graphic->raise();
    placeFloating();
}

void OverlayHost::addPassThroughLayer(QWidget* layer)
{
    if (!layer)
        return;
    layer->setParent(this);
    layer->setAttribute(Qt::WA_TransparentForMouseEvents);
    layer->show();
    d->passThrough.emplace_back(layer);
    restack();
}

Navigator* OverlayHost::navigator() const
{
    return d->navigator.data();
}

void OverlayHost::setBusyCursor(bool busy)
{
    if (busy == d->busy)
        return;
    d->busy = busy;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

void ToastCardBase::requestClose()
{
    if (m_close)
        m_close();
}

QStringList ToastCardBase::wrapToLines(const QString& text, const QFont& font, int width, int maxLines)
{
    QStringList lines;
    if (text.isEmpty())
        return lines;
    // A text's own line breaks start new lines; the layout breaks only at a line separator.
    QString laidOut = text;
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        if (lines.size() == maxLines - 1) {
            // The last line takes what is left up to the text's next own break; when more
            // follows that break, the line still ends with an ellipsis.
            const QString rest = text.mid(line.textStart());
            const qsizetype hardBreak = rest.indexOf(QLatin1Char('\n'));
            const QString segment = (hardBreak < 0 ? rest : rest.left(hardBreak)).simplified();
            const bool more = hardBreak >= 0 && !rest.mid(hardBreak + 1).trimmed().isEmpty();
            lines << QFontMetrics(font).elidedText(more ? segment + QChar(0x2026) : segment, Qt::ElideRight, width);
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

} // namespace fw
