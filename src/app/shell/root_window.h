// The one top-level window of the program. Pages, dialogs, toasts and the loader are all
// layered inside it by its overlay host, so the whole program lives in a single native window.
// The window owns the root navigator (Navigator::root()) and routes service feedback (toasts,
// the loader) to its host; every page sits in the program's page frame (app_page_frame.h).
//
// start() makes it the program's root view: the texts, the route table, the initial bindings
// (once, before the first route's own), the first route, the lifecycle callbacks (resume and
// pause) and the busy-cursor tracker.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class QIcon;
class QLabel;
class AppLifecycleHandler;
class FcmTokenRouteObserver;
class NavigationObserver;
class UiBusyCursorTracker;

namespace fw {
class Navigator;
class OverlayHost;
class RouteTable;
} // namespace fw

class RootWindow : public QWidget {
public:
    explicit RootWindow(QWidget* parent = nullptr);
    ~RootWindow() override;

    fw::Navigator& navigator() { return *m_navigator; }
    fw::OverlayHost& overlayHost() { return *m_host; }

    // Starts the root view: the supported languages, `installRoutes` fills the route table (with
    // its page for unknown paths), the initial bindings run, and the initial route opens:
    // "/welcome" unless `initialRoute` names another. Call once.
    void start(const std::function<void(fw::RouteTable&)>& installRoutes, const QString& initialRoute = QString());
    bool started() const { return m_started; }
    // A phone-sized window for the phone layout: the phone screens are laid out for about 400
    // units of width, which the large-screen minimum size would not allow.
    void usePhoneFrame();
    // Where the phone frame opens on a screen whose free area is `available`: the phone's size,
    // cut to the area where it is smaller, centred in it.
    static QRect phoneFrameGeometry(const QRect& available);
    // Shows the window as the program opens it: maximised whatever state the desktop asked for
    // (a shortcut set to start minimised included), so un-maximising gives back the opening
    // size. The phone frame stays at its phone size, since that is the point of it, within the
    // screen it opens on (phoneFrameGeometry).
    void showAsOpened();

    // The program's icon: the brand mark in the seven sizes a desktop shows it at (16, 24, 32,
    // 48, 64, 128 and 256 pixels square), each drawn for its size.
    static QIcon programIcon();

    // A plain-text message in a strip at the bottom of the window, over the page (what the
    // start-up has to tell the user, for example that no back end is configured). It takes no
    // input. An empty text removes it.
    void setNotice(const QString& text);
    QLabel* notice() const { return m_notice; }

protected:
    void changeEvent(QEvent* event) override;

private:
    // Where un-maximising puts the window: its opening place and size.
    QRect m_openingGeometry;
    std::unique_ptr<fw::Navigator> m_navigator;
    std::unique_ptr<NavigationObserver> m_navigationObserver;
    std::unique_ptr<FcmTokenRouteObserver> m_pushTokenObserver;
    std::unique_ptr<AppLifecycleHandler> m_lifecycle;
    std::unique_ptr<UiBusyCursorTracker> m_busyTracker;
    fw::OverlayHost* m_host = nullptr;
    QWidget* m_noticeLayer = nullptr;
    QLabel* m_notice = nullptr;
    bool m_started = false;
    bool m_phoneFrame = false;
};
