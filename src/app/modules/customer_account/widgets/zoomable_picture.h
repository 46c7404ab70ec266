// A picture fitted whole into its box on black, zoomed with the wheel (or a pinch on a touch pad)
// up to four times the fitted size and panned by dragging while zoomed; a double click fits it
// again. The desktop's stand-in for a pinch-zoom view.
#pragma once

#include <QtCore/QPointF>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

class ZoomablePicture : public QWidget {
public:
    static constexpr double kMaxZoom = 4.0;

    explicit ZoomablePicture(QImage image, QWidget* parent = nullptr);

    double zoom() const { return m_zoom; }
    QPointF pan() const { return m_pan; }
    // Zooms by `factor` about `anchor` (a point of the widget), held between 1 and kMaxZoom.
    void zoomBy(double factor, QPointF anchor);
    void resetZoom();
    // Where the picture is drawn now.
    QRectF pictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QRectF fittedRect() const;
    void clampPan();

    QImage m_image;
    double m_zoom = 1.0;
    QPointF m_pan; // offset of the zoomed picture's centre from the box's centre
    QPointF m_dragFrom;
    bool m_dragging = false;
};
