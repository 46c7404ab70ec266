// The image source sheet: a rounded card at the bottom of the window (or at the bottom right, a
// third of the width) offering the camera or the gallery. Choosing one closes the sheet with that
// source; a tap on the barrier closes it with nothing.
#pragma once

#include "app/modules/base/base_controller.h"
#include "framework/route_context.h"

#include <QtWidgets/QFrame>

class ImageSourceSheet : public QFrame {
public:
    ImageSourceSheet(const fw::RouteContext& ctx, bool onRightSide);
    QSize sizeHint() const override;

    // Opens the sheet on the root navigator; its outcome is the chosen ImageSourceKind.
    static fw::DialogHandle open(bool onRightSide);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_onRightSide;
    bool m_slidIn = false;
};
