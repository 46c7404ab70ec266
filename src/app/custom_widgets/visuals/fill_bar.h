// A thin horizontal bar with rounded ends, filled from the left to a fraction of its width in one
// colour over a neutral track; the rating summaries draw one per star count.
#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

class FillBar final : public QWidget {
public:
    // `fraction` is held to 0 … 1 (anything else, NaN too, is drawn as its nearest end).
    FillBar(double fraction, QColor fill, int height, QWidget* parent = nullptr);

    double fraction() const { return m_fraction; }
    QColor fillColour() const { return m_fill; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_fraction;
    QColor m_fill;
    int m_height;
};
