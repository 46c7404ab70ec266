// The parts of a tools console: titled panels whose contents wrap into rows, outlined action
// buttons with an icon (a spinner while their action runs), a full-width information line, and the
// card that shows one raw JSON reply with its state and a copy button.
#pragma once

#include "app/theme/material_icon.h"

#include <QtCore/QString>

#include <functional>

class QFontMetrics;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace kitcards {
class FlowLayout;
}

namespace kit {

// A panel with its title over a flow of its parts, `gap` apart both ways.
struct ToolPanel {
    QFrame* frame = nullptr;
    kitcards::FlowLayout* flow = nullptr;
};
ToolPanel toolPanel(const QString& title, const QString& objectName, QWidget* parent, int gap = 12);

// An outlined button with `icon` before its label; while `busy`, a small spinner takes the icon's
// place. The object name is the button's; its label is <objectName>Label.
QPushButton* toolActionButton(const QString& label, MaterialIcon icon, const QString& objectName, bool busy, QWidget* parent);

// A full-width box of information text (plain text), in the information tone.
QLabel* infoBox(const QString& text, const QString& objectName, QWidget* parent);

struct JsonSnapshotCardSetup {
    QString title;
    bool ok = false;
    // The JSON text to preview; the card shows its first `previewLines` lines, each cut to the
    // card's width, with an ellipsis where text is left out.
    QString preview;
    QString objectName; // the card's; <objectName>Title, <objectName>Preview, <objectName>Copy
    std::function<void()> onCopy;
    int previewLines = 5;
};
// 360 wide and at least 150 high; green with a check mark when `ok`, rose with an error mark
// otherwise; the title in bold beside the mark and a copy button ("Copy response") at the right.
QFrame* jsonSnapshotCard(const JsonSnapshotCardSetup& setup, QWidget* parent);

// At most `lines` lines of `text`, each cut to `width` pixels; the last line shown ends in "…"
// when lines were left out.
QString elideLines(const QString& text, const QFontMetrics& metrics, int width, int lines);

} // namespace kit
