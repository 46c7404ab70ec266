// ZoomPanFrame: holds one view (a picture) fitted to the frame and lets the user look closer.
// The mouse wheel zooms about the pointer, from the fitted size up to four times it; dragging
// with the left button moves the enlarged view, never past its edges; a double click, or
// zooming back out to the fitted size, puts it back as it opened.
#pragma once

#include <QtCore/QPoint>
#include <QtCore/QPointF>
#include <QtWidgets/QWidget>

class ZoomPanFrame : public QWidget {
public:
    static constexpr double kMinScale = 1.0;
    static constexpr double kMaxScale = 4.0;
    // One wheel notch (120 eighths of a degree) multiplies or divides the scale by this.
    static constexpr double kStepPerNotch = 1.25;

    // Takes `content` as its child; the content gets no mouse events of its own.
    explicit ZoomPanFrame(QWidget* content, QWidget* parent = nullptr);

    double scale() const { return m_scale; }
    // Where the content's top-left corner lies in the frame (0,0 or left/up of it).
    QPoint offset() const { return m_offset.toPoint(); }
    QWidget* content() const { return m_content; }
    // Back to the fitted size, centred.
    void resetView();

protected:
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    void zoomAbout(double factor, QPointF anchor);
    void place();

    QWidget* m_content;
    double m_scale = kMinScale;
    QPointF m_offset;
    bool m_dragging = false;
    QPointF m_dragFrom;
    QPointF m_offsetAtDrag;
};
