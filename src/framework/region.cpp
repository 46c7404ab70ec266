#include "framework/region.h"

#include "framework/async.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLayout>

namespace fw {

void clearLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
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
    clearLayout(m_layout);
    ++m_builds;
    if (m_build)
        m_build(m_layout);
}

} // namespace fw
