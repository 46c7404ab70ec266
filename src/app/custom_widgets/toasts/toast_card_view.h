// ToastCardView: the program's toast card, drawn on the overlay host's toast route (the host keeps
// the one live toast and its timer on fw::Clock; this card only draws it). A rounded card in the
// kind's colour with a white icon, a one-line title, the message on at most two lines and a close
// button; it fades and slides in from the upper right when it appears. The plain snackbar
// (fw::snackbar) is the same card in dark grey with no icon, its texts at the card's inset. It stands at the top right
// on a large-screen build and at the top centre on a phone one. The root window installs it with
// installToastCard(); everything is plain text.
#pragma once

#include <functional>

#include "framework/clock.h"
#include "framework/overlay_host.h"

#include <QtCore/QStringList>

class QAbstractButton;

class ToastCardView : public fw::ToastCardBase {
public:
    explicit ToastCardView(QWidget* parent = nullptr, std::function<bool()> topRight = {});
    ~ToastCardView() override;

    void setContent(fw::ToastKind kind, const QString& title, const QString& message) override;
    int layoutFor(int width) override;
    bool alignsTopRight() const override;
    double lengthScale() const override { return scale(); }
    QMargins shadowRoom() const override;

    fw::ToastKind kind() const { return m_kind; }
    // The kind's fill: red, green, blue or orange; dark grey for the plain snackbar.
    static QColor colourOf(fw::ToastKind kind);
    // The title and message as given, whole, whatever part of them is drawn.
    const QString& title() const { return m_title; }
    const QString& message() const { return m_message; }
    // The lines as drawn at the last layout: the title cut to one line, the message wrapped to
    // at most two, the second ending with an ellipsis when the message goes on.
    const QString& titleLine() const { return m_titleLine; }
    const QStringList& messageLines() const { return m_messageLines; }
    // The entrance, from 0 (just shown) to 1 (in place).
    qreal entrance() const { return m_entrance; }
    // The entrance's length: 220 design units of time, scaled, in whole milliseconds (189 on the
    // large-screen build).
    fw::Millis entranceDuration() const;
    // The card's length scale: 0.86 on the large-screen build, the screen's on a phone build.
    qreal scale() const;
    QAbstractButton* closeButton() const { return m_close; }
    // The card inside the widget; the rest is its shadow's room.
    QRectF cardRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void stepEntrance();

    QAbstractButton* m_close = nullptr;
    fw::ToastKind m_kind = fw::ToastKind::Info;
    QString m_title;
    QString m_message;
    std::function<bool()> m_topRight;
    QString m_titleLine;
    QStringList m_messageLines;
    qreal m_entrance = 1.0;
    fw::Millis m_entranceStart{0};
    fw::Timer m_frames;
};

// Puts the program's toast card on that host.
// `topRight` says, each time a toast is placed, whether this build puts it at the top right (the
// large-screen builds) or at the top centre (a phone build); the kit does not know the build.
void installToastCard(fw::OverlayHost& host, std::function<bool()> topRight = {});
