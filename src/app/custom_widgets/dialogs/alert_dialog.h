// AlertDialog: the toolkit's plain modal alert dialog, for content that brings its own texts and
// buttons. A card of the surface colour with rounded corners and one soft shadow, the content
// inset on every side (24 unless said otherwise); as wide as the content asks, at least 280 and
// kept 40 from the window's left and right edges and 24 from its top and bottom; centred over a
// dimmed barrier. It fades in; there is no border and no scaling entrance. Unlike the kit's
// dialog frame (PopDialog) it has no width share of the window and no accent.
#pragma once

#include "framework/routes.h"

#include <QtWidgets/QWidget>

struct AlertDialogOptions {
    bool barrierDismissible = true;
    QString name;            // the route name observers see; "/dialog" when empty
    qreal contentInset = 24; // design length, scaled
    // Where the keyboard goes on opening (fw::PopupOptions::focusFirstControl).
    bool focusFirstControl = true;
};

class AlertDialogCard : public QWidget {
public:
    AlertDialogCard(QWidget* content, qreal contentInset, QWidget* parent = nullptr);

    QWidget* content() const { return m_content; }
    // The card's rectangle inside this widget (the rest is room for the shadow).
    QRect cardRect() const;
    // The card's width for a window of that width: the content's wish with the insets, at least
    // 280 and at most the window less 40 at each side.
    int cardWidthFor(int windowWidth) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* m_content;
    int m_inset;
    bool m_fadedIn = false;
};

namespace AlertDialog {
// Shows `content` in the alert dialog on the root navigator; an inert handle without one.
fw::DialogHandle show(fw::PageFactory content, AlertDialogOptions options = {});
} // namespace AlertDialog
