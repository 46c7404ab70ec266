#include "framework/region.h"

#include "framework/async.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLayout>

namespace fw {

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
    afterFrame(this, [this] {
        m_pending = false;
        rebuild();
    });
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
