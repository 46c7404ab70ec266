// A widget that is its own tap target as a whole (a settings row, a category tile, a contact row):
// a left-button release inside it runs its action. It paints an optional fill and border with
// rounded corners, and a faint primary tint under the mouse when it has no fill of its own.
#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>

namespace kitcards {

class TapRow final : public QWidget {
public:
    explicit TapRow(std::function<void()> onTap, QWidget* parent = nullptr);
    std::function<QColor()> fill; // read at each paint, so it follows the look in force
    QColor border;
    qreal borderWidth = 0;
    qreal radius = 12; // design units

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> m_onTap;
};

} // namespace kitcards
