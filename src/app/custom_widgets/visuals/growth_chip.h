// A figure's change against the period before, as a small pill: a rise in green with a rising
// arrow, a fall in red with a falling one, any other trend in grey with a dash, and the percent
// as given (no sign added). A trend of "no_data" has nothing to show.
#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

class GrowthChip : public QWidget {
public:
    enum class Direction { rise, fall, neutral };

    GrowthChip(QString growthPercent, QString trend, QWidget* parent = nullptr);

    // The chip of a growth, or nothing when the trend says there is no data.
    static GrowthChip* forGrowth(const QString& growthPercent, const QString& trend, QWidget* parent = nullptr);
    static Direction directionOf(const QString& trend);
    // The colour of a direction in the current light or dark look.
    static QColor colourOf(Direction direction);

    Direction direction() const { return m_direction; }
    // The text drawn: the percent followed by "%".
    const QString& text() const { return m_text; }
    // The text as it fits the chip's present width: whole, or cut with an ellipsis.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF textBox() const;

    QString m_text;
    Direction m_direction;
};
