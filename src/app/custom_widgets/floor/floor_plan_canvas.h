// FloorPlanCanvas: one floor of a restaurant drawn as boxes at their stored places, sizes and
// shapes, coloured by each table's state. A table that may move is dragged to a new place (each
// axis held to 0 – 2000, the canvas growing to show it); a press released where it started is a
// tap. The owner gives the nodes and hears moves and taps; it owns every rule of what a tap does.
// The canvas keeps only the drag under way, so the owner may give new nodes while one runs.
#pragma once

#include "app/custom_widgets/floor/restaurant_table_look.h"

#include <QtCore/QPointF>
#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace kit {

struct FloorNode {
    QString id;
    double x = 0, y = 0, width = 120, height = 120;
    bool round = false;
    table_look::NodeKind kind = table_look::NodeKind::Free;
    bool selected = false; // in the merge choice
    bool draggable = true;
    QString title, seats, badge, occupancy;
    bool operator==(const FloorNode&) const = default;
};

namespace floor_plan {

inline constexpr double kMaxPosition = 2000;
// The canvas at least 800 × 600, else as far as the farthest table plus 40.
QSizeF extent(const std::vector<FloorNode>& nodes);
// `origin` moved by `delta`, each axis held to 0 – 2000.
QPointF dragTo(QPointF origin, QPointF delta);

} // namespace floor_plan

class FloorPlanCanvas : public QWidget {
public:
    explicit FloorPlanCanvas(QWidget* parent = nullptr);

    void setNodes(std::vector<FloorNode> nodes, bool mergeMode);
    const std::vector<FloorNode>& nodes() const { return m_nodes; }
    // The node's box on the canvas, for a hand that clicks or drags it.
    QRectF nodeRect(const QString& id) const;

    std::function<void(const QString& id, double x, double y)> onMoved;
    std::function<void(const QString& id)> onTap;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const FloorNode* nodeAt(QPointF point) const;

    std::vector<FloorNode> m_nodes;
    bool m_mergeMode = false;
    QString m_pressedId;
    QPointF m_lastPointer;
    std::optional<QPointF> m_dragOrigin; // the dragged table's place, once it moved
    bool m_moved = false;
};

} // namespace kit
