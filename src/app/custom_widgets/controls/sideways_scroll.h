// Rows wider than their view (tab strips, pill rows) scroll sideways with the mouse wheel: by
// the wheel's horizontal turn, or its vertical one when there is none.
#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QScrollArea>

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
    // size (a row made anew with its chosen chip further along).
    void keepInView(QWidget* child, int margin);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<QWidget> m_inView;
    int m_inViewMargin = 0;
};
