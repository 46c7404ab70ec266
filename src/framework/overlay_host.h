// OverlayHost: everything the program shows, layered inside the one main window. From the
// bottom up:
//   1. pages: the navigator's topmost page fills the host (or the slot of the page frame, see
//      setPageFrame); pages below it stay alive, hidden;
//   2. pop-ups: each dialog or sheet above the top page gets a barrier of its colour over what
//      lies below (a tap on it asks the navigator to close the pop-up when it is dismissible) and
//      its content placed centred, at the bottom, bottom-right, on a side, or filling the host;
//   3. pass-through layers that draw over everything but never take input;
//   4. the toast: one at a time, at the top (right, or centred where the card asks), above every
//      pop-up, also one opened after it, and across route changes; a new one replaces the old and
//      each hides two seconds after it was asked for, on fw::Clock. A card that fails while it is put up or taken
//      down is logged ("ToastOverlay insert error: ", "ToastOverlay hide error: ") and the
//      caller never hears of it;
//   5. the loader: counted show/hide pairs, drawn slightly left of and below the centre, taking
//      no input. A hide never takes the count below zero.
// Services reach toasts and the loader through fw::toast()/fw::LoaderScope once
// installFeedbackSink() has run.
//
// Keyboard: the top pop-up is modal. Focus moves into it when it opens and returns to where it
// was when it closes; Tab and Backtab cycle inside it; Enter presses its focused push button or
// else its default one (QPushButton::setDefault); Escape closes it through its back guard when it
// is dismissible, and does nothing otherwise. Shortcuts and actions of this window outside the
// top pop-up (the page below, the page frame) stay quiet while it is up, and where the pop-up has
// a shortcut for the same keys its own one runs; those of pages below the top page are quiet
// because those pages are hidden. With no pop-up, Escape is the system back
// action (the back guards apply). What a back guard throws reaches the unhandled-error handler.
#pragma once

#include "framework/feedback.h"

#include <QtCore/QMargins>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

namespace fw {

class Navigator;
struct RouteInfo;

// The card a toast is drawn with. The host keeps what makes it the one toast of the window (one
// live card, its timer, its place at the top, over every pop-up); a card only draws a
// kind, a title and a message, says which side it goes to, and asks to be closed. setToastCard()
// puts the program's own card in place of the plain one the host starts with.
class ToastCardBase : public QWidget {
public:
    using QWidget::QWidget;
    virtual void setContent(ToastKind kind, const QString& title, const QString& message) = 0;
    // Lays the card out for that width; returns its height.
    virtual int layoutFor(int width) = 0;

    // True: 16 in from the top right corner of the window; false: 16 from the top, centred.
    virtual bool alignsTopRight() const { return true; }
    // What one design unit of the card's place (its inset and widest width) measures.
    virtual double lengthScale() const { return 0.86; }
    // The room around the card inside the widget (for its shadow): the host places the card
    // itself at its inset.
    virtual QMargins shadowRoom() const { return {}; }

    // A toast is read at a glance: a longer message ends its second line with an ellipsis.
    static constexpr int kMessageLineLimit = 2;

protected:
    // `text` in at most `maxLines` lines of `width`, the last one ending with an ellipsis when the
    // text goes on; no lines for an empty text.
    static QStringList wrapToLines(const QString& text, const QFont& font, int width, int maxLines);
    // Hides the toast at once (the card's close button); the pending timer is cancelled.
    void requestClose();

private:
    friend class OverlayHost;
    std::function<void()> m_close;
};

// A persistent shell around the pages (side menu, sync bar, connection banner): `shell` holds
// `slot`, the area the current page fills. The host takes ownership of the shell.
//
// A frame may offer more than one area: `slotFor`, when set, is asked for each page the frame
// wraps as that page comes to the top (and again at each re-layout while it is there), and
// answers the area inside `shell` the page fills: `slot` itself or the slot of an inner shell
// the frame keeps inside it (a business shell with its sidebar, say). The frame shows the inner
// shell it answers with and hides the others; inner shells live as long as the frame, so
// whatever they hold (a sidebar) stays the same widget while pages change. An answer of null,
// or of a widget outside `shell`, means `slot`.
struct PageFrame {
    QWidget* shell = nullptr;
    QWidget* slot = nullptr;
    std::function<QWidget*(const RouteInfo&)> slotFor;
};
using PageFrameFactory = std::function<PageFrame()>;

class OverlayHost : public QWidget {
public:
    explicit OverlayHost(Navigator* navigator, QWidget* parent = nullptr);
    ~OverlayHost() override;

    // The navigator whose routes this host shows (null once it is gone).
    Navigator* navigator() const;

    // Routes fw::toast() and fw::LoaderScope to this host until it is destroyed.
    void installFeedbackSink();

    // An empty title for an error, success or warning toast shows that kind's own word.
    void showToast(ToastKind kind, const QString& title, const QString& message);
    void hideToast();
    // Replaces the toast card; the host takes ownership (the old card is deleted).
    void setToastCard(ToastCardBase* card);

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

    // Installs the page frame. The factory runs once, when the first page it wraps comes to the
    // top; the shell then stays (hidden under pages it does not wrap) while pages change inside
    // its slot. `wraps` picks the pages that sit inside it (empty: every page). Installing
    // another frame replaces the shell.
    void setPageFrame(PageFrameFactory factory, std::function<bool(const RouteInfo&)> wraps = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend struct OverlayHostProbe; // reads the layers back in checks and screenshots
    struct Impl;
    void restack();
    void placeFloating();
    std::unique_ptr<Impl> d;
};

} // namespace fw
