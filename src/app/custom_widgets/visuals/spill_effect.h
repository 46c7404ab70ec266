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

    // A widget without children that `paintUnder` draws whole: the effect draws only that, and
    // not the widget's own painting. Inside a parent that carries an effect of its own (a pop-up
    // card's drop shadow) Qt loses the painting an effect's source holds, so a widget drawn only
    // through its source would show its body and not its label there. Its own paint event still
    // draws it whole for a render or grab of the widget without its effect.
    void drawWholeWithoutSource() { m_withSource = false; }

    // Tells the effect the reach changed (the widget's drawing grows or shrinks).
    void reachChanged() { updateBoundingRect(); }

protected:
    QRectF boundingRectFor(const QRectF& rect) const override;
    void draw(QPainter* painter) override;

private:
    std::function<QMarginsF()> m_reach;
    std::function<void(QPainter&)> m_paintUnder;
    bool m_withSource = true;
};

} // namespace kit
