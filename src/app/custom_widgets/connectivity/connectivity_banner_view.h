// The connection banner as the page frame shows it: nothing while connected, a full-page overlay
// while offline (its "Check Connection" button re-reads the connection), and a 25-high strip
// below the page for "Back online" (dark green) and "Slow connection" (deep orange). It follows
// the banner controller's state; the frame stacks the overlay over the page and the strip under it.
#pragma once

#include "framework/signal.h"

#include <QtWidgets/QWidget>

#include <memory>

class ConnectivityBannerController;
class QLabel;
class QPushButton;

// The strip; hidden while there is nothing to say.
class ConnectionStrip : public QWidget {
public:
    explicit ConnectionStrip(std::shared_ptr<ConnectivityBannerController> controller, QWidget* parent = nullptr);

private:
    std::shared_ptr<ConnectivityBannerController> m_controller;
    QLabel* m_text;
    fw::Subscription m_state;
};

// The offline overlay; covers its parent while the state is offline.
class OfflineOverlay : public QWidget {
public:
    explicit OfflineOverlay(std::shared_ptr<ConnectivityBannerController> controller, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void checkConnection();

    std::shared_ptr<ConnectivityBannerController> m_controller;
    QPushButton* m_check;
    fw::Subscription m_state;
};
