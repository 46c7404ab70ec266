// A card that opens something, as one button: the well with its glyph at the left, a title over
// a muted line, and the "›" at the right. The key that names a row's parts.
#pragma once

#include <QtCore/QMargins>
#include <QtCore/QString>

#include <functional>
#include <optional>

class QAbstractButton;
class QPushButton;
class QWidget;

namespace kit::listing_card {

// The id reduced to [A-Za-z0-9_-] (anything else becomes "_"), for the object names of a row
// and its parts.
QString nameKey(const QString& id);

// The finished card as one tap target: its labels let clicks through, Enter presses it while it
// has the focus, and a tap runs `onTap`.
void tapTarget(QAbstractButton* card, std::function<void()> onTap);

struct EntryCard {
    QString objectName;
    QString glyph;   // in the well
    QString title;   // strong
    QString caption; // muted, under the title
    std::function<void()> onTap;
    // The row's inner margins and the room between title and caption; the layout's own when unset.
    std::optional<QMargins> margins;
    std::optional<int> lineSpacing;
    // The card on a light tint of the primary colour with a primary hairline, for the cards that
    // lead on to another screen at the foot of a detail page.
    bool primaryTint = false;
};

// The card of `setup`: a tap, or Enter while it has the focus, runs its onTap.
QPushButton* entryCard(EntryCard setup, QWidget* parent);

} // namespace kit::listing_card
