// A widget's own drawing that reaches past its edges: a hover growth or a shadow that spreads
// beyond the space the layout gave the widget, over what lies around it, while the layout still
// sees only that space. The widget names how far the drawing may reach and draws it through the
// effect; its own paint event and its children are drawn on top.
#pragma once

#include <QtCore/QMarginsF>
#include <QtWidgets/QGraphicsEffect>

#include <functional>

class QPainter;
class QWidget;

namespace kit {

class SpillEffect final : public QGraphicsEffect {
public:
    // `paintUnder` draws in the widget's own coordinates and may reach `reach` beyond its rect.
    SpillEffect(std::function<QMarginsF()> reach, std::function<void(QPainter&)> paintUnder);

    // Installs one on `widget`, which owns it from then on.
    static SpillEffect* install(QWidget* widget, std::function<QMarginsF()> reach, std::function<void(QPainter&)> paintUnder);

    // Tells the effect the reach changed (the widget's drawing grows or shrinks).
    void reachChanged() { updateBoundingRect(); }

protected:
    QRectF boundingRectFor(const QRectF& rect) const override;
    void draw(QPainter* painter) override;

private:
    std::function<QMarginsF()> m_reach;
    std::function<void(QPainter&)> m_paintUnder;
};

} // namespace kit
