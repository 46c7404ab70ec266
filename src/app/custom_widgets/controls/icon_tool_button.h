// A button that shows one icon of the icon font: named, with its tip as the name a screen reader
// says, the pointing hand over it, and a tap that runs one handler. It shows no tooltip of its
// own: a screen that gives the button one says so with withToolTip. Its frame (flat, round, a
// fixed size) is each user's to set.
#pragma once

#include "app/theme/material_icon.h"

#include <QtGui/QColor>
#include <QtCore/QString>

#include <functional>
#include <vector>

class QToolButton;
class QWidget;

namespace kit {

// `icon` drawn `size` pixels square in `colour` (sharp on screens up to twice the density).
QToolButton* iconToolButton(MaterialIcon icon, int size, const QColor& colour, const QString& name, const QString& tip,
                            std::function<void()> onTap, QWidget* parent = nullptr);

// The button's tip shown as its tooltip too, where its screen gives the button one; the button.
QToolButton* withToolTip(QToolButton* button);

// A round badge `side` pixels across, filled with the primary colour, showing `icon` in white
// (the camera on a profile picture); a tap runs `onTap`.
QToolButton* roundIconBadge(MaterialIcon icon, int side, const QString& name, const QString& tip, std::function<void()> onTap,
                            QWidget* parent = nullptr);

// The small flat icon button of a listing card (the eye, the bin): 18 units through the size
// scaler, its meaning in its tip; the caller connects its tap.
QToolButton* cardIconButton(MaterialIcon icon, const QColor& ink, const QString& tip, const QString& name, QWidget* parent);

// One entry of a card's menu: its text, its object name, and what choosing it runs.
struct CardMenuEntry {
    QString text;
    QString name;
    std::function<void()> onChosen;
};

// The three vertical dots at a card's end, in `ink`: a tap opens a menu of `entries` under it,
// inside the window (the menu is named `name` + "Menu"); choosing an entry runs it.
QToolButton* cardMenuButton(const QColor& ink, const QString& tip, const QString& name, std::vector<CardMenuEntry> entries,
                            QWidget* parent);

} // namespace kit
