/*
 * Holds the fixed table of emoji groups, built once on first use and shared by reference, with the
 * comparison that marks a chip as current and the name of the font to draw with.
 */
#include "app/custom_widgets/emoji/pakistani_food_emoji_groups.h"

namespace {

// Decodes the literals as UTF-8, so the source has to be compiled with UTF-8 string literals.
QStringList foodEmojiList(std::initializer_list<const char*> utf8)
{
    QStringList list;
    for (const char* emoji : utf8)
        list.push_back(QString::fromUtf8(emoji));
    return list;
}

} // namespace

// The returned reference stays valid for the rest of the program. An emoji may stand in several
// groups, so it does not identify a group: the pizza is under both "Fast Food" and "Pizza &
// Italian".
const std::vector<PakistaniFoodEmojiGroup>& pakistaniFoodEmojiGroups()
{
    // The cup, star and sparkles are single BMP characters; the chilli pepper carries the emoji
    // presentation selector U+FE0F; every other emoji is one character above U+FFFF.
    static const std::vector<PakistaniFoodEmojiGroup> groups = {
        {QStringLiteral("Desi & Pakistani"),
         foodEmojiList({"🍛", "🥘", "🫓", "🍖", "🍗", "🥩", "🫕", "🧆", "🥙", "🫔"})},
        {QStringLiteral("Biryani & Rice"), foodEmojiList({"🍚", "🍛", "🥘", "🍙"})},
        {QStringLiteral("BBQ & Karahi"), foodEmojiList({"🍖", "🔥", "🥓", "🍗", "🥩"})},
        {QStringLiteral("Fast Food"), foodEmojiList({"🍔", "🍟", "🌭", "🍕", "🥪", "🌮", "🍿", "🥡"})},
        {QStringLiteral("Chinese & Pan-Asian"), foodEmojiList({"🥡", "🍜", "🥢", "🥟", "🍤", "🥠", "🍱", "🍛"})},
        {QStringLiteral("Pizza & Italian"), foodEmojiList({"🍕", "🍝", "🧀", "🥖", "🍅"})},
        {QStringLiteral("Breakfast & Paratha"), foodEmojiList({"🥞", "🫓", "\u2615", "🍳", "🥐", "🧈", "🥚"})},
        {QStringLiteral("Chai, Lassi & Drinks"), foodEmojiList({"\u2615", "🧋", "🥤", "🍹", "🥛", "🧃", "🫖", "🍵"})},
        {QStringLiteral("Fresh Juice"), foodEmojiList({"🍊", "🥭", "🍋", "🍉", "🍎", "🍹", "🧃"})},
        {QStringLiteral("Desserts & Mithai"), foodEmojiList({"🍰", "🍬", "🧁", "🍮", "🍩", "🧇", "🍫", "🍯"})},
        {QStringLiteral("Seafood"), foodEmojiList({"🐟", "🦐", "🍤", "🦞", "🦑"})},
        {QStringLiteral("Shawarma & Arabic"), foodEmojiList({"🥙", "🧆", "🫓", "🍖", "🥗"})},
        {QStringLiteral("Ice Cream & Frozen"), foodEmojiList({"🍦", "🧊", "🍧", "🥤"})},
        {QStringLiteral("Soup, Salad & Healthy"), foodEmojiList({"🍲", "🥗", "🥦", "🥒", "🥕", "🥬"})},
        {QStringLiteral("Bakery & Snacks"), foodEmojiList({"🥐", "🍪", "🥨", "🥯", "🧁", "🥜", "🍞"})},
        {QStringLiteral("Street Food"), foodEmojiList({"🌯", "🍢", "🥟", "🫓", "\U0001F336\uFE0F"})},
        {QStringLiteral("Combos & Deals"), foodEmojiList({"🍱", "🎁", "\u2b50", "\u2728", "🔥"})},
    };
    return groups;
}

bool isCurrentFoodEmoji(const QString& chipEmoji, const QString& current)
{
    // Only the current text is trimmed. A field holding the pizza with a space after it marks the
    // pizza chip in both of its groups, while an empty field marks none.
    return chipEmoji == current.trimmed();
}

// This is just the family name; nothing here checks that the font is installed.
QString colorEmojiFontFamily()
{
    return QStringLiteral("Noto Color Emoji");
}
