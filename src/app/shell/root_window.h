// The one top-level window of the program. Pages, dialogs, toasts and the loader are all
// layered inside it by its overlay host, so the whole program lives in a single native window.
// The window owns the root navigator (Navigator::root()) and routes service feedback (toasts,
// the loader) to its host.
#pragma once

#include <QtWidgets/QWidget>

#include <memory>

class QLabel;
class FcmTokenRouteObserver;
class NavigationObserver;

namespace fw {
class Navigator;
class OverlayHost;
} // namespace fw

class RootWindow : public QWidget {
public:
    explicit RootWindow(QWidget* parent = nullptr);
    ~RootWindow() override;

    fw::Navigator& navigator() { return *m_navigator; }
    fw::OverlayHost& overlayHost() { return *m_host; }

    // A plain centred message over the empty window (what the start-up has to tell the user,
    // for example that no back end is configured). An empty text removes it.
    void setNotice(const QString& text);
    QLabel* notice() const { return m_notice; }

private:
    std::unique_ptr<fw::Navigator> m_navigator;
    std::unique_ptr<FcmTokenRouteObserver> m_pushTokenObserver;
    std::unique_ptr<NavigationObserver> m_navigationObserver;
    fw::OverlayHost* m_host = nullptr;
    QLabel* m_notice = nullptr;
};
