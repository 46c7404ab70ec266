// The parts of a messaging screen, drawn from the theme and redrawn when the look changes: a side
// navigation of sections, a figure card, a chat bubble, an unread badge and a connection chip.
// Every text is plain text.
#pragma once

#include "app/theme/material_icon.h"

#include <QtCore/QString>

#include <functional>
#include <vector>

class QFrame;
class QLabel;
class QWidget;

namespace kit {

struct SideNavEntry {
    QString key;
    MaterialIcon icon; // before the label, in the label's colour
    QString label;
};

// A column of compact entries `width` wide; the selected one on a light brand tint. A press reports
// its key, the selected one's included. Object names <names>_<key>.
QWidget* sideNav(const std::vector<SideNavEntry>& entries, const QString& selected, std::function<void(const QString& key)> onSelect,
                 const QString& names, int width, QWidget* parent = nullptr);

// A figure over its label with an icon in the primary colour above, `width` wide on the card
// surface. The figure's label is <name>Value.
QFrame* statCard(const QString& label, const QString& value, MaterialIcon icon, const QString& name, int width, QWidget* parent = nullptr);

enum class BubbleKind { received, sent, note };

// One message: the text over a small line under it (its status), on the right when sent by
// us, on the left when received, tinted amber when a note. At most `maxWidth` wide. The text's
// label is <name>Text, the small line's <name>Meta.
QWidget* chatBubble(const QString& text, const QString& meta, BubbleKind kind, const QString& name, int maxWidth, QWidget* parent = nullptr);

// A count on a small brand disc.
QLabel* countBadge(int count, const QString& name, QWidget* parent = nullptr);

// A good or a warning state on a soft ground: a check-circle or an error mark and a text (the
// text's label is <name>Text).
QFrame* stateChip(bool good, const QString& text, const QString& name, QWidget* parent = nullptr);

} // namespace kit
