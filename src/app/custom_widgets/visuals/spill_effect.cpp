#include "app/custom_widgets/visuals/spill_effect.h"

#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

namespace kit {

SpillEffect::SpillEffect(std::function<QMarginsF()> reach, std::function<void(QPainter&)> paintUnder)
    : QGraphicsEffect(nullptr),
      m_reach(std::move(reach)),
      m_paintUnder(std::move(paintUnder))
{}

SpillEffect* SpillEffect::install(QWidget* widget, std::function<QMarginsF()> reach, std::function<void(QPainter&)> paintUnder)
{
    auto* effect = new SpillEffect(std::move(reach), std::move(paintUnder));
    widget->setGraphicsEffect(effect); // the widget deletes it with itself
    return effect;
}

QRectF SpillEffect::boundingRectFor(const QRectF& rect) const
{
    return rect.marginsAdded(m_reach ? m_reach() : QMarginsF());
}

void SpillEffect::draw(QPainter* painter)
{
    if (m_paintUnder) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        m_paintUnder(*painter);
        painter->restore();
    }
    if (m_withSource)
        drawSource(painter);
}

} // namespace kit
