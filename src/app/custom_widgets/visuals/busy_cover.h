// A cover over a part of a screen while that part waits: the part's own background at 60 %
// opacity with the kit's spinner in its middle. It keeps to its parent's whole area as the
// parent resizes, stands over the parent's other children and takes their clicks, so nothing
// under it is pressed while it waits.
//
//     auto* cover = new kit::BusyCover(panel);   // shown at once; delete it (or hide it) when done
#pragma once

#include <QtWidgets/QWidget>

namespace kit {

class BusyCover : public QWidget {
public:
    explicit BusyCover(QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace kit
