// Two thin pieces of a card: a dotted divider between the rows of a card, and a bar that shows
// what share of a whole is taken (the places of a booking already booked).
#pragma once

#include <QtWidgets/QWidget>

namespace kit {

// A row of small round dots spread evenly across the width: one dot for every 6 of width,
// never fewer than 12 nor more than 60. The dots follow the light or dark look at each paint.
// Named "dottedRule".
class DottedRule : public QWidget {
public:
    explicit DottedRule(QWidget* parent = nullptr);
    static int dotCount(int width);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A bar 8 high with round ends: the primary colour over a light track, filled to `share`
// (0..1; values outside are held to the nearest end).
class ShareBar : public QWidget {
public:
    explicit ShareBar(qreal share, QWidget* parent = nullptr);
    qreal share() const { return m_share; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_share;
};

} // namespace kit
