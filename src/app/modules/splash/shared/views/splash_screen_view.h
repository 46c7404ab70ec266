// SplashScreenView: the screen of "/welcome". It shows the brand while the splash controller
// works and starts the controller's one run exactly once: right after the first frame on large
// screens, after the two-second fade-in of the logo on phones. It has no controls.
//
// Large screens: the logo, the product name, "Initializing..." and a turning spinner, centred on
// the page colour. Phones: the brand background, the fading logo and a spinner shown while the
// controller is loading. Colours follow the theme as it changes.
#pragma once

#include "framework/clock.h"
#include "framework/subscription.h"

#include <QtWidgets/QWidget>

#include <memory>

class KitSpinner;
class SplashScreenController;

namespace splash_view_detail {
class SplashLogo;
}

class SplashScreenView : public QWidget {
public:
    static constexpr fw::Millis kPhoneFadeDuration{2000};

    explicit SplashScreenView(std::shared_ptr<SplashScreenController> controller, QWidget* parent = nullptr);
    ~SplashScreenView() override;

    // 0 on large screens and on Android (no fade), else the phone fade.
    static fw::Millis splashDuration();
    // The logo's opacity before the fade: 1 on large screens, else 0.
    static qreal startOpacity();
    // The logo's picture (a resource path): the mark on large screens, the wordmark on phones.
    static QString logoPicture(bool largeScreen);

    bool initialCheckTriggered() const { return m_initialCheckTriggered; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend struct SplashScreenViewProbe; // reads the logo's fade
    void buildWebDesktopSplash();
    void buildMobileSplash();
    void startAfterFirstFrame();
    void advanceFade();
    void triggerInitialCheckOnce();

    std::shared_ptr<SplashScreenController> m_controller;
    bool m_largeScreen = true;
    bool m_initialCheckTriggered = false;
    splash_view_detail::SplashLogo* m_logo = nullptr;
    KitSpinner* m_spinner = nullptr;
    fw::Timer m_fadeTicks;
    fw::Millis m_fadeStart{0};
    fw::SubscriptionBag m_bindings;
};
