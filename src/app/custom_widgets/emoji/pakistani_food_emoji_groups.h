// The food emojis a category can carry, in labelled groups (the order is the picker's), and the
// rule that marks the current emoji in them.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

struct PakistaniFoodEmojiGroup {
    QString label;
    QStringList emojis;
};

const std::vector<PakistaniFoodEmojiGroup>& pakistaniFoodEmojiGroups();

// A chip shows as selected when its emoji equals the current text with the white space at both
// ends removed (exactly: a pepper without the emoji presentation selector is another text).
bool isCurrentFoodEmoji(const QString& chipEmoji, const QString& current);

// The colour emoji font family the picker and the field draw with.
QString colorEmojiFontFamily();
