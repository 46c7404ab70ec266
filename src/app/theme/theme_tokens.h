// Named sizes of the theme: text roles, gaps and corner radii, so a screen asks for "a page
// title" or "the gap between cards" instead of writing pixel numbers again. Colours come from
// AppColors; these are the sizes that go with them. Logical pixels, before customSizeScaler().
#pragma once

#include <QtGui/QFont>

namespace theme {

enum class TextRole {
    PageTitle,  // a page's title in its app bar
    SheetTitle, // the title of a sheet or a filter pop-up
    Body,       // running text, empty-state messages
    BodyStrong, // a card's name line
    Figure,     // a figure under its caption, pager figures
    Label,      // a field's caption, a secondary line
    Caption,    // a small caption over a figure, a status pill
    Glyph,      // an emoji or symbol in an icon well
    Chevron,    // the "›" at the end of a card, pager arrows
    BackArrow,  // the app bar's "‹"
};

struct TextToken {
    int px;
    QFont::Weight weight;
};

constexpr TextToken text(TextRole role)
{
    switch (role) {
    case TextRole::PageTitle: return {19, QFont::Bold};
    case TextRole::SheetTitle: return {17, QFont::DemiBold};
    case TextRole::Body: return {14, QFont::Normal};
    case TextRole::BodyStrong: return {14, QFont::DemiBold};
    case TextRole::Figure: return {13, QFont::DemiBold};
    case TextRole::Label: return {12, QFont::Normal};
    case TextRole::Caption: return {11, QFont::Normal};
    case TextRole::Glyph: return {18, QFont::Normal};
    case TextRole::Chevron: return {20, QFont::Normal};
    case TextRole::BackArrow: return {26, QFont::Normal};
    }
    return {14, QFont::Normal};
}

// Gaps.
namespace space {
constexpr int hairline = 1;
constexpr int xxs = 3;
constexpr int xs = 4;
constexpr int s = 6;
constexpr int m = 8;
constexpr int l = 10;
constexpr int xl = 12;
constexpr int xxl = 16;
} // namespace space

// Corner radii.
namespace radius {
constexpr int small = 6;
constexpr int well = 8;
constexpr int pill = 9;
constexpr int card = 12;
constexpr int chip = 15;
constexpr int action = 14;
constexpr int button = 10;  // an action button, a filter chip
constexpr int segment = 12; // the box of a segmented toggle
} // namespace radius

// Heights of controls.
namespace height {
constexpr int field = 42;
constexpr int tabStrip = 40;
constexpr int card = 76;
constexpr int well = 40;
} // namespace height

// Widths of controls.
namespace width {
constexpr int barSearch = 240; // a search field in a desktop app bar
} // namespace width

} // namespace theme
