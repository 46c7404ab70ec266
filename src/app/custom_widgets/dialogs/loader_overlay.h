// The program's busy indicator. Work shows and hides it through the framework's counted loader
// (fw::LoaderScope around a call, or the unpaired fw::showLoader(), fw::hideLoader() and
// fw::resetLoader()), which the overlay host of the main window draws above every route: calls
// nest, the last hide takes it down, a hide at zero takes it down anyway, and a reset clears a
// count that earlier work left behind. This file gives that host its graphic.
//
// The graphic takes no input and draws no backdrop, so the screen beneath stays usable. It turns
// on the shared clock only while shown and reads the theme when painting.
#pragma once

#include "framework/clock.h"
#include "framework/subscription.h"

#include <QtWidgets/QWidget>

namespace fw {
class OverlayHost;
}

class LoaderGraphic : public QWidget {
public:
    explicit LoaderGraphic(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    // The turn of the arc in degrees (moves only while shown).
    int angle() const { return m_angle; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    fw::Timer m_timer;
    fw::Subscription m_theme;
    int m_angle = 0;
};

// A new loader graphic, 120 × 120 design units.
QWidget* buildLoadingTwo();

// Makes the loader graphic the one `host` shows.
void installLoaderOverlay(fw::OverlayHost& host);
