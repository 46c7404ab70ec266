// kit::choiceChips: a row of selectable chips, one of them chosen (a channel, a send mode). The
// chosen chip is filled in the primary colour with white text; the others are outlined; a chip
// that cannot be chosen is drawn faded and takes no press, though it may still show as chosen.
// Object names <names>_<key>. Colours follow the light or dark look while the row is shown.
#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>

#include <functional>
#include <vector>

class QPushButton;
class QWidget;

namespace kit {

struct ChipChoice {
    QString key;
    QString label;
    bool enabled = true;
};

QWidget* choiceChips(std::vector<ChipChoice> chips, QString selected, std::function<void(const QString& key)> onSelect,
                     const QString& names, QWidget* parent = nullptr);

// One chip of the choiceChips look on its own, for a row its owner lays out and draws again from
// its state (a user's default location): chosen, the brand fill with white text; otherwise
// outlined. Follows the light or dark look while the chip lives.
QPushButton* choiceChip(const QString& text, bool chosen, const QString& name, QWidget* parent = nullptr);

// kit::toggleChip: one checkable chip whose owner keeps its state (a product's kind, structure or
// status on the product form). Chosen: blue fill, white text; not chosen: outlined. A chip of a
// form that opens read-only (a deleted product) stays readable in both modes: its text keeps a
// plain reading contrast against what lies under it, and the chosen one keeps its fill.
QPushButton* toggleChip(const QString& text, const QString& name, QWidget* parent = nullptr);

// The colours a toggle chip paints with in one state, for the mode given.
struct ToggleChipColours {
    QColor fill; // transparent: the chip shows the card under it
    QColor ink;
    QColor edge;
};
ToggleChipColours toggleChipColours(bool dark, bool chosen, bool enabled);

} // namespace kit
