// The connection banner as the page frame shows it, driven by the banner controller's state:
//   - ConnectivityBanner: a 25-high strip below the page for "Back online" (dark green) and
//     "Slow connection" (deep orange); no size at all otherwise (offline is the overlay's).
//   - NoInternetOverlay: while offline, a cover over its parent in the page background colour
//     with the Wi-Fi-off sign, the explanation, a "Check Connection" button (re-reads the
//     connection; an error toast when there still is none) and the "No connection" bar at the
//     bottom. Its colours follow the theme live. While it is up it holds the keyboard focus and
//     keeps the back key (Escape) from leaving the page below.
// Both find the controller in the registry and register a permanent one themselves when the
// start-up has not, so they work wherever they are placed.
#pragma once

#include "framework/subscription.h"

#include <QtWidgets/QWidget>

#include <memory>

class ConnectivityBannerController;
class QLabel;
class QPushButton;

// The registered banner controller, registered (permanent, state none) when there is none.
std::shared_ptr<ConnectivityBannerController> connectivityBannerController();

class ConnectivityBanner : public QWidget {
public:
    explicit ConnectivityBanner(QWidget* parent = nullptr);
    ConnectivityBanner(std::shared_ptr<ConnectivityBannerController> controller, QWidget* parent = nullptr);

    QSize sizeHint() const override;

private:
    std::shared_ptr<ConnectivityBannerController> m_controller;
    QLabel* m_text;
    fw::Subscription m_state;
};

class NoInternetOverlay : public QWidget {
public:
    explicit NoInternetOverlay(QWidget* parent = nullptr);
    NoInternetOverlay(std::shared_ptr<ConnectivityBannerController> controller, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void checkConnection();
    void applyColours();

    std::shared_ptr<ConnectivityBannerController> m_controller;
    QLabel* m_title = nullptr;
    QLabel* m_text = nullptr;
    QLabel* m_strip = nullptr;
    QPushButton* m_check = nullptr;
    fw::Subscription m_state;
    fw::Subscription m_theme;
};
