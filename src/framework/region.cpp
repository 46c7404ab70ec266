#include "framework/region.h"

#include "framework/async.h"

#include <QtCore/QPointer>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLayout>

#include <utility>
#include <vector>

namespace fw {

namespace {

// The widget a held mouse press went to, and who waits for its release. One for the program,
// watching the application's events from the first region made.
class HeldPress final : public QObject {
public:
    static HeldPress& instance()
    {
        static HeldPress* held = [] {
            auto* h = new HeldPress;
            if (QCoreApplication* app = QCoreApplication::instance()) {
                h->setParent(app);
                app->installEventFilter(h);
            }
            return h;
        }();
        return *held;
    }

    // The widget under a press still held, or null. A press that came through the window system
    // is over once the system says no button is down, whether or not its release reached here (a
    // drag swallows it).
    QWidget* widget()
    {
        if (m_pressed && m_throughWindow && QGuiApplication::mouseButtons() == Qt::NoButton)
            released();
        return m_pressed;
    }

    // Runs `fn` once the press is let go, after the release has been handled, while `context` lives.
    void whenReleased(QObject* context, std::function<void()> fn) { m_waiting.emplace_back(context, std::move(fn)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            // A press from the window system reaches the window first, then the widget under the
            // pointer; a press passed on to the widget's parents keeps that widget.
            if (watched->isWindowType() && !m_pressed)
                m_throughWindow = true;
            else if (auto* widget = qobject_cast<QWidget*>(watched); widget && !m_pressed)
                m_pressed = widget;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton)
                released();
        }
        return false;
    }

private:
    void released()
    {
        m_pressed = nullptr;
        m_throughWindow = false;
        // The release goes on to its widget first (the press becomes its click); the waiting
        // rebuilds run after that.
        for (auto& [context, fn] : std::exchange(m_waiting, {}))
            if (context)
                afterFrame(context, std::move(fn));
    }

    QPointer<QWidget> m_pressed;
    bool m_throughWindow = false;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> m_waiting;
};

} // namespace

void clearLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Hiding the focused widget would hand the focus on to the next one, and a scroll area
            // around it would scroll that one into view: the page would jump on every rebuild.
            if (QWidget* focused = QApplication::focusWidget(); focused && (focused == widget || widget->isAncestorOf(focused)))
                focused->clearFocus();
            widget->hide();
            widget->deleteLater();
        } else if (QLayout* inner = item->layout()) {
            clearLayout(inner);
        }
        delete item;
    }
}

Region::Region(Build build, QWidget* parent)
    : QWidget(parent),
      m_build(std::move(build))
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // The press tracker is in place before any press on this region's widgets.
    HeldPress::instance();
    rebuild();
}

Region::~Region() = default;

void Region::changed()
{
    if (m_now)
        m_now();
    rebuildSoon();
}

void Region::rebuildSoon()
{
    if (m_pending)
        return;
    m_pending = true;
    afterFrame(this, [this] { rebuildWhenNotPressed(); });
}

void Region::rebuildWhenNotPressed()
{
    if (!m_pending)
        return;
    if (QWidget* pressed = HeldPress::instance().widget(); pressed && isAncestorOf(pressed)) {
        HeldPress::instance().whenReleased(this, [this] { rebuildWhenNotPressed(); });
        return;
    }
    m_pending = false;
    rebuild();
}

void Region::rebuild()
{
    // The focus stays on the control of the same name in the new build, where there is one.
    QWidget* focused = QApplication::focusWidget();
    const QString focusedName = focused && isAncestorOf(focused) ? focused->objectName() : QString();
    clearLayout(m_layout);
    ++m_builds;
    if (m_build)
        m_build(m_layout);
    if (focusedName.isEmpty())
        return;
    // The new widgets show once the event loop is back; the focus goes over then.
    afterFrame(this, [this, focusedName] {
        if (QApplication::focusWidget())
            return; // the user moved on meanwhile
        for (QWidget* candidate : findChildren<QWidget*>(focusedName))
            if (candidate->isVisible() && candidate->focusPolicy() != Qt::NoFocus) {
                candidate->setFocus(Qt::OtherFocusReason);
                break;
            }
    });
}

} // namespace fw
