// OverlayHost: everything the program shows, layered inside the one main window. From the
// bottom up:
//   1. pages: the navigator's topmost page fills the host; pages below it stay alive, hidden;
//   2. pop-ups: each dialog or sheet above the top page gets a barrier of its colour over what
//      lies below (a tap on it asks the navigator to close the pop-up when it is dismissible) and
//      its content placed centred, at the bottom, bottom-right, on a side, or filling the host;
//   3. pass-through layers that draw over everything but never take input;
//   4. the toast: one at a time, top right, above every dialog; a new one replaces the old and
//      each hides after two seconds on fw::Clock;
//   5. the loader: counted show/hide pairs, drawn slightly left of and below the centre, taking
//      no input. A hide never takes the count below zero.
// Services reach toasts and the loader through fw::toast()/fw::LoaderScope once
// installFeedbackSink() has run. Escape asks the navigator to go back (the back guards apply).
#pragma once

#include "framework/feedback.h"

#include <QtWidgets/QWidget>

#include <memory>

namespace fw {

class Navigator;

class OverlayHost : public QWidget {
public:
    explicit OverlayHost(Navigator* navigator, QWidget* parent = nullptr);
    ~OverlayHost() override;

    // Routes fw::toast() and fw::LoaderScope to this host until it is destroyed.
    void installFeedbackSink();

    // An empty title for an error, success or warning toast shows that kind's own word.
    void showToast(ToastKind kind, const QString& title, const QString& message);
    void hideToast();
    bool toastVisible() const;
    QWidget* toastWidget() const;

    void showLoader();
    void hideLoader();
    void resetLoader();
    int loaderCount() const;
    bool loaderVisible() const;
    // Replaces the default spinner; the host takes ownership.
    void setLoaderGraphic(QWidget* graphic);

    // Adds a layer over pages and pop-ups that never takes input; the host takes ownership.
    void addPassThroughLayer(QWidget* layer);
    // Shows the busy (progress) mouse cursor over the whole window while set; input still flows.
    void setBusyCursor(bool busy);
    bool busyCursor() const;

    // The barrier widget behind a pop-up route (tests and screenshots); null when not shown.
    QWidget* barrierOf(uint64_t routeId) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Impl;
    void restack();
    void placeFloating();
    std::unique_ptr<Impl> d;
};

} // namespace fw
