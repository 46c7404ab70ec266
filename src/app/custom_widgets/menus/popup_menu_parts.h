// Pieces the floating pop-ups of the top bar share: the arrow that points at the trigger, the
// floating entry laid on the main window above every route, the catcher of outside taps, and
// the hoverable menu row.
#pragma once

#include "app/custom_widgets/controls/pointer_states.h"
#include "framework/subscription.h"

#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>
#include <utility>

class QLabel;
class QScrollArea;
class QVBoxLayout;

class QPainter;

namespace popup_menus {

// One design pixel on screen: customSizeScaler(1).
qreal designUnit();

// A 16 x 8 triangle pointing up, in the surface colour, with a soft halo in the shadow colour
// that does not cover its face.
class PopupArrow : public QWidget {
public:
    explicit PopupArrow(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    fw::Subscription m_theme;
};

// The floating surface of a pop-up: a child of the main window, raised above the page and its
// dialogs, placed by its owner in window coordinates. Removing it hides it at once and deletes
// it later, so a removal from inside one of its own handlers is safe.
class FloatingEntry : public QWidget {
public:
    explicit FloatingEntry(QWidget* window);
    // Shows the entry above everything else of the window.
    void insert();
    // Puts the entry among `host`'s pop-ups, where any pop-up opened after it lies over it: a
    // sheet opened from inside the entry covers it. insert() puts it back above everything.
    void lieUnderPopupsOf(QWidget* host);

private:
    QPointer<QWidget> m_window;
};

// Catches a press anywhere in `window` outside the pop-up (as `inside` tells) and runs
// `outside` instead of delivering it: the control beneath is not pressed. Hover and wheel
// events still reach the page. Lives as long as its parent.
class OutsideTapCatcher : public QObject {
public:
    // Whether the Escape key closes the pop-up as a tap outside does; a pop-up without key
    // bindings leaves the key to the page beneath.
    enum class Escape { Closes, Ignored };
    OutsideTapCatcher(QWidget* window, std::function<bool(QWidget*)> inside, std::function<void()> outside, QObject* parent,
                      Escape escape = Escape::Closes);
    ~OutsideTapCatcher() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
    std::function<bool(QWidget*)> m_inside;
    std::function<void()> m_outside;
    Escape m_escape;
};

// True when `widget` is `root` or lies inside it.
bool isWithin(const QWidget* widget, const QWidget* root);

// A soft shadow of a rounded box: `colour` fading out over `blur`, moved by `offset`.
struct SoftShadow {
    QColor colour;
    qreal blur = 0;
    QPointF offset;
};
// Paints `shadow` around the rounded rectangle `body` (the shadow only: the body is left bare).
void paintSoftShadow(QPainter& painter, const QRectF& body, qreal radius, const SoftShadow& shadow);

// The floating card: surface colour, rounded corners. The menu's card carries one soft shadow
// (shadow colour at 10 %, blur 20, 10 down); a panel card (`framed`) a 1-wide light grey border
// instead, its shadows painted by what holds it (a PanelEntry). Children are laid inside it by
// its owner.
class PopupCard : public QWidget {
public:
    explicit PopupCard(qreal radius, QWidget* parent = nullptr, bool framed = false);
    bool framed() const { return m_framed; }
    qreal radius() const { return m_radius; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_radius;
    bool m_framed;
    fw::Subscription m_theme;
};

// The floating entry of a side panel: it holds one framed card and paints the card's two soft
// shadows around it, in its own margin. A press on that margin is a press outside the card.
class PanelEntry : public FloatingEntry {
public:
    explicit PanelEntry(QWidget* window);
    void setCard(PopupCard* card) { m_card = card; }
    // The two shadows under a panel card: a wide faint one a little below and a close one.
    static std::pair<SoftShadow, SoftShadow> cardShadows();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<PopupCard> m_card;
};

// A card opened under its button, their right edges lined up (anchoredCardGeometry), above a
// barrier over the whole window in the theme's foreground colour at 20 %. A press on the barrier
// closes it and presses nothing beneath. The card holds a fixed top (a header) and a column that
// scrolls once the card would be taller than the room below the button. It is not a route: the
// system back does not close it. Its owner fills both columns, then calls fit(), and again
// after changing what they hold.
class AnchoredPopup : public FloatingEntry {
public:
    // Nothing while `anchor` has no laid-out box in a window. The pop-up shows at its first fit().
    static AnchoredPopup* openUnder(QWidget* anchor, qreal designWidth);

    QWidget* card() const { return m_card; }
    QVBoxLayout* top() const { return m_top; }
    QVBoxLayout* scrolled() const { return m_scrolled; }
    // The card's height to its content, within the room below the button.
    void fit();
    // Hides the pop-up at once and deletes it later; safe from one of its own handlers.
    void close();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    AnchoredPopup(QWidget* window, const QRectF& card, qreal maxHeight);
    void measure();

    QWidget* m_card = nullptr;
    QVBoxLayout* m_top = nullptr;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_scrolled = nullptr;
    qreal m_maxHeight = 0;
    fw::Subscription m_theme;
};

// A row of the profile menu: the entry's icon well, 15 of space and its title on one line (16
// semibold, cut with an ellipsis). A primary tint at 10 % while hovered, corners of 14.
class ProfileMenuRow : public kit::Hoverable<QWidget> {
public:
    ProfileMenuRow(const QString& id, const QString& icon, const QString& title, std::function<void()> tapped,
                   QWidget* parent = nullptr);
    QString title() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::function<void()> m_tapped;
    QLabel* m_title = nullptr;
    QString m_fullTitle;
    bool m_pressed = false;
    fw::Subscription m_theme;
};

} // namespace popup_menus
