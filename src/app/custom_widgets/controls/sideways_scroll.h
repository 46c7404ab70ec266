// Rows wider than their view (tab strips, pill rows) scroll sideways with the mouse wheel: by
// the wheel's horizontal turn, or its vertical one when there is none.
#pragma once

#include "app/custom_widgets/controls/kit_motion.h"
#include "framework/clock.h"

#include <QtCore/QPointer>
#include <QtWidgets/QScrollArea>

#include <memory>

class QScrollBar;
class QWheelEvent;

// Moves `bar` by the wheel's turn, kept inside the bar's range.
void scrollSideways(QScrollBar* bar, const QWheelEvent* wheel);

// A scroll area for one row: no scroll bars, the wheel moves the row sideways.
class SidewaysScrollArea : public QScrollArea {
public:
    explicit SidewaysScrollArea(QWidget* parent = nullptr);

    // Puts `row` in the area, see-through: QScrollArea::setWidget alone would have it fill its
    // background with the palette's window colour, a block of another colour on a card.
    void setRow(QWidget* row);

    // Scrolls `child` of the row into view, with `margin` beside it, each time the area takes its
    // size (a row made anew with its chosen chip further along). With a `glide` the first move
    // eases there over that time (at once while animations are off).
    void keepInView(QWidget* child, int margin, fw::Millis glide = fw::Millis(0));

protected:
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Where the bar must stand for `child` to be in view with `margin` beside it.
    int inViewValue(QWidget* child, int margin) const;

    QPointer<QWidget> m_inView;
    int m_inViewMargin = 0;
    std::unique_ptr<KitMotion> m_glide;
};
