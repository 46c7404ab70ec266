// HoverGrowFrame: holds one picture of a fixed size and grows it about its centre while the
// pointer is over it, easing to the grown size and back over the given time. The frame keeps
// room for the grown size, so the picture's neighbours never move and the grown picture is never
// clipped; room() says how much it keeps on each side.
#pragma once

#include "app/custom_widgets/controls/kit_motion.h"

#include <QtCore/QSize>
#include <QtWidgets/QWidget>

class HoverGrowFrame final : public QWidget {
public:
    // Takes `picture` as its child, shown at `size` at rest and at `size` times `scale` under the
    // pointer.
    HoverGrowFrame(QWidget* picture, QSize size, qreal scale, fw::Millis duration, QWidget* parent = nullptr);

    // The scale the picture is drawn at now (1 at rest).
    qreal currentScale() const { return m_scale.value(); }
    // The room kept on each side beyond the resting size.
    int room() const;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    QWidget* m_picture;
    QSize m_size;
    qreal m_grown;
    fw::Millis m_duration;
    bool m_hovered = false;
    KitMotion m_scale;
};
