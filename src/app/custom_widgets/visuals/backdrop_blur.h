// Backdrop blur for widgets drawn as frosted glass over the window's own content (no compositor
// involved): what lies behind a widget is drawn into an image from the window's widgets that are
// painted before it, then blurred.
//
// backdropBehind: `area` (in `w`'s coordinates, it may reach past `w`) as the window shows it
// without `w` and what is stacked above it: each ancestor's own painting, and the siblings of each
// ancestor that lie below it (with their children). Drawn at one device pixel per unit; what lies
// outside the window stays transparent.
//
// gaussianBlurred: the image blurred with a Gaussian of standard deviation `sigma` (in pixels),
// approximated by three box passes each way; the edges are extended, not darkened.
//
// FrostedBackdrop: what a frosted widget shows through its surface, kept for it. It takes the
// window behind the widget (its rect and the blur's reach around it) once the frame has been
// handled whenever the widget is shown, resized or moved, and again when the widget is painted at
// another place in its window (a parent moved or scrolled it).
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtGui/QImage>

#include <functional>

class QPainter;
class QPainterPath;
class QWidget;

namespace backdrop {

QImage backdropBehind(const QWidget* w, const QRect& area);
QImage gaussianBlurred(const QImage& source, qreal sigma);

class FrostedBackdrop final : public QObject {
public:
    // Owned by `owner`; `sigma` is asked at each taking (a mode may change the blur's strength).
    FrostedBackdrop(QWidget* owner, std::function<qreal()> sigma);

    // Takes the backdrop again after the current frame (what lies behind changed its look).
    void refreshSoon();
    // Draws the blurred backdrop clipped to `shape`, in the owner's coordinates.
    void paint(QPainter& painter, const QPainterPath& shape);
    // The blurred image and its top-left corner in the owner's coordinates.
    const QImage& image() const { return m_image; }
    QPoint origin() const { return -QPoint(m_reach, m_reach); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();

    QWidget* m_owner;
    std::function<qreal()> m_sigma;
    QImage m_image;
    int m_reach = 0;
    QPoint m_takenAt; // the owner's place in its window when the image was taken
    bool m_queued = false;
};

} // namespace backdrop
