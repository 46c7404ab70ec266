// A thin piece of a card: a dotted divider between the rows of a card.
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

} // namespace kit
