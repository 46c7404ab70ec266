// A close control with its word: a close cross and a label ("Cancel") in a rounded box whose
// background is tinted while the pointer is over it and clear otherwise; a click runs the tap.
#pragma once

#include "app/custom_widgets/controls/pointer_states.h"

#include <QtWidgets/QAbstractButton>

#include <functional>

class HoverCloseButton : public kit::Hoverable<QAbstractButton> {
public:
    explicit HoverCloseButton(std::function<void()> onTap, const QString& label = QStringLiteral("Cancel"),
                              QWidget* parent = nullptr);

    bool isHovered() const { return hovered(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
