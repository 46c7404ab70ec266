// A small progress ring in the primary colour for the address bar and sheet. It turns on
// fw::Clock only while shown and while animations are on; with animations off (tests,
// screenshots) it is a still three-quarter ring.
#pragma once

#include "framework/clock.h"

#include <QtWidgets/QWidget>

namespace kit {

class AddressBusyRing final : public QWidget {
public:
    // `diameter` and `stroke` in logical pixels, used as given.
    AddressBusyRing(int diameter, qreal stroke, QWidget* parent = nullptr);
    ~AddressBusyRing() override;

    QSize sizeHint() const override { return {m_diameter, m_diameter}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int m_diameter;
    qreal m_stroke;
    int m_angle = 0;
    fw::Timer m_timer;
};

} // namespace kit
