// Looks for Qt's own buttons and labels, drawn from the theme: a screen keeps its QPushButton or
// QToolButton (and their clicks, checks and focus) and asks for "a filled action" or "a filter
// chip" instead of writing a style sheet. Each look is applied at once and again whenever the
// theme's mode changes, for as long as the widget lives, so dark mode reaches it without the
// screen listening. Applying a look again replaces the previous one.
#pragma once

#include <QtGui/QColor>

#include <functional>
#include <utility>

class QAbstractButton;
class QLabel;
class QMenu;
class QToolButton;
class QWidget;

namespace kitlooks {

// The brand colour behind white text; the muted grey while disabled.
void filledAction(QAbstractButton* button);
// The brand colour for the border and the text, on no ground.
void outlinedAction(QAbstractButton* button);
// Fully rounded ends (the height sets the radius), brand ground and white text.
void filledPill(QAbstractButton* button);
// A small round button (a badge over a picture): a brand disc with its glyph in white, no padding.
void filledDisc(QAbstractButton* button);
// A tappable card on a diagonal gradient from `stops().first` (top left) to `stops().second`
// (bottom right), no border, the card's radius, its content at the left; the stops are read
// again whenever the theme changes.
void gradientCard(QAbstractButton* card, std::function<std::pair<QColor, QColor>()> stops);
// A band on the same kind of diagonal gradient (a frame, not a button), square at the top and
// with its lower corners rounded: a page's header standing over what scrolls below it.
void gradientBand(QWidget* band, std::function<std::pair<QColor, QColor>()> stops);
// A tappable card filled with `colour()` at 10 % and bordered with it in full, the card's radius,
// its content at the left; the colour is read again whenever the theme changes.
void tintedCard(QAbstractButton* card, std::function<QColor()> colour);
// A filter chip: brand border, text and a light brand tint while selected; the card surface,
// the soft border and the strong text otherwise. `tint` is the brand's share in the selected
// chip's ground.
void filterChip(QAbstractButton* chip, bool selected, qreal tint = 0.10);
// A period chip: a pill with a thin border and a 13 semi-bold label; chosen, filled and bordered
// in the brand colour with a white label, otherwise the neutral fill, border and secondary text.
// A chip of a name drawn before in the other state changes its colours over 200 ms.
void periodChip(QAbstractButton* chip, bool selected);
// An entry of a side panel's list of sections, its text at the left: chosen, a light brand tint
// with a brand outline and brand text; otherwise flat, keeping the same room.
void sectionEntry(QAbstractButton* entry, bool chosen);
// Two checkable segments side by side in one rounded box with a soft border; the checked one
// takes a light brand tint.
void segmentedToggle(QWidget* box, QToolButton* first, QToolButton* second);
// A square icon button in a round soft border.
void roundIconButton(QToolButton* button);
// A square icon button on a round alert-red ground, the same red in both modes.
void alertRoundIconButton(QToolButton* button);
// A square icon button on a round dark, see-through ground: a control laid over a picture.
void overlayRoundIconButton(QToolButton* button);
// A menu for a finger (the phone layout's menus): rows a finger can hit, in the kit's text.
void touchMenu(QMenu* menu);
// A menu of choices with the chosen one as its checked item: rows 48 high, the chosen row's text
// (its check mark with it) in the brand colour, and no indicator of the style's own.
void choiceMenu(QMenu* menu);
// A round button on a white disc of `opacity` with `ink` text: a control over a brand-coloured
// or pictured header, the same in both modes.
void whiteDiscButton(QAbstractButton* button, qreal opacity, std::function<QColor()> ink);
// A text action in the page's main text colour, bold and underlined, on no ground.
void underlinedAction(QAbstractButton* button);
// An icon button with no frame and no menu arrow.
void bareIconButton(QToolButton* button);
// A button that opens a menu of choices, drawn as an outlined field: the soft border, 12 corners,
// the card's fill and no menu arrow of the style's own (its text carries one).
void outlinedDropButton(QToolButton* button);
// A small count on a white disc, for a count drawn over a brand button.
void countBadge(QLabel* badge);
// A small count in white on a brand-coloured pill, for a count beside a label on a light ground.
void brandCountPill(QLabel* badge);
// A text action inside a row (Waive beside a charge): the brand colour, semi-bold, on no ground.
void linkButton(QAbstractButton* button);
// A text in `colour()` (read again at each mode change) on no ground; `strong` sets it semi-bold.
void tintedText(QLabel* text, std::function<QColor()> colour, bool strong = false);
// Runs `apply` at once and again at each change of the light or dark mode, while `widget` lives
// (a look of the kit's own that no call above gives). A widget follows one look at a time.
void followTheme(QWidget* widget, std::function<void()> apply);

} // namespace kitlooks
