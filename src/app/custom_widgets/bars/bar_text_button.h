// A bare text (or icon) button for the coloured bars: white text of a given size and weight, no
// frame, no minimum size; a pointing hand under the mouse and a faint white wash while pressed.
#pragma once

#include "app/theme/material_icon.h"

#include <QtWidgets/QAbstractButton>

#include <optional>

class BarTextButton : public QAbstractButton {
public:
    // Sizes are logical pixels, already scaled by the caller where the bar scales them.
    BarTextButton(const QString& text, qreal textSize, int weight, QWidget* parent = nullptr);
    BarTextButton(MaterialIcon icon, int iconSize, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<MaterialIcon> m_icon;
    int m_iconSize = 0;
};
