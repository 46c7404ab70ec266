// A cover over a part of a screen while that part waits: the part's own background at 60 %
// opacity with the kit's spinner in its middle. It keeps to its parent's whole area as the
// parent resizes, stands over the parent's other children and takes their clicks, so nothing
// under it is pressed while it waits.
//
//     auto* cover = new kit::BusyCover(panel);   // shown at once; delete it (or hide it) when done
//
// A whole screen that waits dims instead: a dark layer with the spinner and, under it, a caption
// in white (`BusyCoverLook{.dim = true, .caption = ...}`).
#pragma once

#include <QtCore/QString>
#include <QtWidgets/QWidget>

class QLabel;

namespace kit {

struct BusyCoverLook {
    bool dim = false; // a dark layer rather than the part's own background
    QString caption;  // under the spinner; none when empty
};

class BusyCover : public QWidget {
public:
    explicit BusyCover(QWidget* parent, BusyCoverLook look = {});
    // The caption's label, or null without a caption.
    QLabel* caption() const { return m_caption; }
    // What the layer is painted with.
    QColor fill() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    BusyCoverLook m_look;
    QLabel* m_caption = nullptr;
};

} // namespace kit
