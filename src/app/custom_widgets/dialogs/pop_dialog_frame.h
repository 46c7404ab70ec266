// The dialog frame and the dialog bodies of the PopDialog family.
//
//   PopDialogFrame   the rounded card every named dialog sits in, with an optional accent strip
//                    on top. On a large screen 35 % of the window wide but never wider than 480,
//                    centred, fading and growing in over 120 ms; otherwise 92 % (a large-screen
//                    build shown small) or all of the window wide but never wider than 440,
//                    at the bottom centre 20 above the window's edge, sliding up over 220 ms
//                    (or as its opener's PopDialogMotion says). Never wider than the window less
//                    its margins.
//   PopDialogBody    icon tile, title, message (with a line limit), close icon, divider and an
//                    action bar with a primary and an optional secondary button.
//   ExpandableErrorBody  an error body whose list of details opens under "View more".
//
// Bodies close their dialog only through the handle they are given; the close icon closes it
// without running either action. No key presses a button of a named dialog but Space on the
// focused one: neither Enter nor Escape confirms or closes it.
// Every colour is read when painting, so a dialog follows a theme switch while it is open.
#pragma once

#include "app/custom_widgets/controls/pointer_states.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/dialogs/pop_dialog_motion.h"
#include "app/theme/material_icon.h"
#include "app/theme/screen_class.h"
#include "framework/route_context.h"
#include "framework/subscription.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

// The kinds of the family, which colour the accent strip and the icon tile.
enum class PopDialogVariant { Success, Confirmation, Error, Info, Logout };

struct PopDialogVariantLook {
    QColor accent;
    QColor tileFill;
    QColor tileBorder;
    QColor icon;
    MaterialIcon glyph;
};
PopDialogVariantLook popDialogVariantLook(PopDialogVariant variant);

// True when the label, lower-cased, holds "delete", "remove", "logout" or "log out" anywhere: a
// button with such a label is drawn as destructive.
bool isDestructiveLabel(const QString& label);

// The frame's card width for a window width in a screen class: 35 % of it at most 480 on a large
// screen, 92 % at most 440 on a large-screen build shown small, all of it at most 440 otherwise;
// never more than the window less the frame's side margins, nor below zero.
qreal popDialogCardWidth(qreal windowWidth, const ScreenClass& screen = currentScreenClass());
// Whether a frame in that screen class sits at the bottom centre (every class but a large screen).
bool popDialogBottomAligned(const ScreenClass& screen = currentScreenClass());

namespace pop_dialog {

// A button of the action bar: filled in its colour (primary) or outlined (secondary).
class ActionButton : public kit::Hoverable<QPushButton> {
public:
    enum class Kind { Primary, Secondary };
    ActionButton(const QString& text, Kind kind, bool destructive, QWidget* parent = nullptr);
    Kind kind() const { return m_kind; }
    bool destructive() const { return m_destructive; }
    // The fill drawn now (hover included).
    QColor currentFill() const;
    // The border drawn now (hover included).
    QColor currentBorder() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void hoverChanged(bool on) override { m_hover.setHovered(on); }

private:
    QColor baseColor() const;
    Kind m_kind;
    bool m_destructive;
    dialog_parts::HoverFade m_hover;
};

// The 32 × 32 close icon of a body.
class CloseButton : public kit::Hoverable<QPushButton> {
public:
    explicit CloseButton(QWidget* parent = nullptr);
    // The glyph's colour drawn now (hover included).
    QColor currentGlyph() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void hoverChanged(bool on) override { m_hover.setHovered(on); }

private:
    dialog_parts::HoverFade m_hover;
};

// The 48 × 48 icon tile in the colours of a variant.
class IconTile : public QWidget {
public:
    explicit IconTile(PopDialogVariant variant, QWidget* parent = nullptr);
    PopDialogVariant variant() const { return m_variant; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PopDialogVariant m_variant;
};

class DetailsPanel;

} // namespace pop_dialog

class PopDialogFrame : public QWidget {
public:
    // Takes `content` as its child; `accent` draws the strip of that variant's colour on top.
    PopDialogFrame(QWidget* content, std::optional<PopDialogVariant> accent, QWidget* parent = nullptr);

    std::optional<PopDialogVariant> accent() const { return m_accent; }
    // The accent strip's colour; invalid when there is no strip.
    QColor accentColor() const;
    // The card the content sits on, in the frame's coordinates.
    QRect cardRect() const;

    QSize sizeHint() const override;
    // Before it is shown; `dialog` is the pop-up it belongs to, so it can tell closing from hiding.
    void setMotion(PopDialogMotion motion, fw::DialogHandle dialog);
    // Before it is shown: the card's width and height limits of `shape` (its backdrop is the
    // pop-up's, given when it opens).
    void setShape(PopDialogShape shape);
    bool bottomAligned() const { return m_bottomAligned; }
    // How long it takes to come in (and to go).
    fw::Millis motionLength() const;

protected:
    bool event(QEvent* event) override;
    // Escape closes no dialog in the frame, wherever the focus is in it (its barrier included):
    // only the content's own buttons and close icon do.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void applyInset(qreal inset, qreal bottomInset);
    void reposition();
    // The frame's room below its card: the bottom margin when it sits at the bottom (the card's
    // shadow falls in it), else room for the shadow alone.
    int bottomRoom() const;

    std::optional<PopDialogVariant> m_accent;
    bool m_bottomAligned = false;
    QVBoxLayout* m_layout = nullptr;
    fw::Subscription m_theme;
    PopDialogMotion m_motion;
    PopDialogShape m_shape;
    fw::DialogHandle m_dialog;
    bool m_entered = false;
    bool m_left = false;
};

// What a named dialog puts in its body.
struct PopDialogBodyContent {
    PopDialogVariant variant = PopDialogVariant::Confirmation;
    QString title;
    QString message;
    QString primaryText;
    std::optional<QString> secondaryText; // absent: the text of "textBtnCancel"; an empty one stays empty
    int messageLines = 4;
    bool showSecondary = false;
    bool destructive = false;
    std::function<void()> primaryAction;
    std::function<void()> secondaryAction; // no secondary button without one
};

class PopDialogBody : public QWidget {
public:
    PopDialogBody(PopDialogBodyContent body, fw::DialogHandle handle, QWidget* parent = nullptr);

    pop_dialog::ActionButton* primaryButton() const { return m_primary; }
    pop_dialog::ActionButton* secondaryButton() const { return m_secondary; }

protected:
    // Escape never closes a named dialog, and Enter presses none of its buttons: only a click
    // (or Space on the focused button) does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    pop_dialog::ActionButton* m_primary = nullptr;
    pop_dialog::ActionButton* m_secondary = nullptr;
};

class ExpandableErrorBody : public QWidget {
public:
    ExpandableErrorBody(QString title, QString message, QStringList details, QString primaryText,
                        std::function<void()> primaryAction, fw::DialogHandle handle, QWidget* parent = nullptr);

    bool expanded() const { return m_expanded; }
    void setExpanded(bool expanded);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_expanded = false;
    QPushButton* m_toggle = nullptr;
    pop_dialog::DetailsPanel* m_panel = nullptr;
};
