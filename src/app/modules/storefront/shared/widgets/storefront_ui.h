// Small pieces every storefront screen is built from: plain-text labels, the primary and the
// quiet button, a card frame and the page's own style, all in the theme's colours.
#pragma once

#include "app/theme/material_icon.h"

#include <QtCore/QString>
#include <QtGui/QColor>

#include <functional>
#include <vector>

class QAbstractButton;
class QFrame;
class QLabel;
class QListView;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace sfui {

QLabel* label(const QString& text, QWidget* parent, int pointSize = 10, bool bold = false, const char* objectName = nullptr);
QPushButton* primaryButton(const QString& text, QWidget* parent, const char* objectName);
QPushButton* quietButton(const QString& text, QWidget* parent, const char* objectName);
// A button drawn as a circle kRoundButton across, its short label (a sign) at the centre.
constexpr int kRoundButton = 36;
QPushButton* roundButton(const QString& text, QWidget* parent, const char* objectName);
// A kit icon before a button's text, `size` across, in `ink` read again at each switch of the
// light or dark look.
void buttonIcon(QPushButton* button, MaterialIcon icon, int size, std::function<QColor()> ink);
// A kit icon on its own, `size` across, in `colour`.
QLabel* iconMark(MaterialIcon icon, int size, const QColor& colour, QWidget* parent, const char* objectName);
// Draws `button` at half strength (or in full again) in the page's colours; it still takes taps.
void setDimmed(QPushButton* button, bool dimmed);
QFrame* card(QWidget* parent);
// A card holding `leading` controls side by side and `action` at the right. When the card is too
// narrow for them all at their size, `action` goes under them across the card's width: its label
// is never cut, however narrow the window.
QFrame* actionBar(QWidget* parent, const std::vector<QWidget*>& leading, QWidget* action);
// The customer's note to the restaurant, `height` high, starting at `initial`, `changed` given its
// text after each edit. With a `limit` (the checkout's kInstructionsLength) the text is cut there as
// it is typed, the cursor kept where it was; 0 is no limit.
constexpr int kInstructionsLength = 250;
QPlainTextEdit* instructionsBox(const char* objectName, const QString& placeholder, int height, const QString& initial,
                                std::function<void(const QString&)> changed, QWidget* parent, int limit = 0);
// The page's way back: the arrow at its top left asks the navigator to close the page (its own
// back guard, where it has one, still has its say).
QPushButton* backButton(QWidget* parent, const char* objectName);
// The order pages' fixed head: a round cross that closes the page (as the way back does), the
// title over `subtitle`, and `trailing` at the right (empty for none), on a card that answers the
// pointer (a CustomHoverCard). The two texts are returned, for the page to follow its controller's.
struct OrderHeader {
    QWidget* frame = nullptr;
    QLabel* subtitle = nullptr;
    QLabel* trailing = nullptr;
};
OrderHeader orderHeader(QWidget* parent, const QString& title, const QString& subtitle, const QString& trailing,
                        const char* objectName, const char* closeName);
// The three steps of an order, "1 Menu", "2 Cart", "3 Checkout", joined by short bars; the first
// `reached` are drawn as reached, the rest in grey.
QWidget* orderSteps(QWidget* parent, int reached, const char* objectName);
// A text drawn as an underlined link that runs `clicked` when tapped.
QPushButton* linkButton(const QString& text, QWidget* parent, const char* objectName);
// The order pages' fixed foot: "Total" (or "Total (incl. tax)") over the "See summary" link at the
// left, the amount at the right, and the page's main button across the width under them.
struct TotalBar {
    QFrame* frame = nullptr;
    QLabel* totalName = nullptr;
    QLabel* total = nullptr;
    QPushButton* seeSummary = nullptr;
    QPushButton* action = nullptr;
};
TotalBar totalBar(QWidget* parent, const QString& actionText, const char* actionName, const char* prefix);
// The name of the total: whether the tax is in it.
QString totalName(bool taxApplied);
// Tints a card red at a tenth of its strength (the summary the customer asked to see), or back.
void setHighlighted(QFrame* card, bool highlighted);

// The page's background and the look of its buttons, fields and cards.
void stylePage(QWidget* page);
// The column a page's content stands in, at the pages' own margins: 16 at the sides, 12 above and below.
QVBoxLayout* pageColumn(QWidget* holder);
// A list on a page: no frame, over the page's background. Its colour is set through the palette,
// not the page's style sheet: a style sheet rule that reaches a list makes its viewport
// transparent, and a transparent viewport repaints all its rows on every scroll step instead of
// moving the painted ones and drawing the rows scrolled in.
void plainList(QListView* list);
// A new plain list (as plainList makes one) named `objectName`, in `parent`.
QListView* listOnPage(const QString& objectName, QWidget* parent);
// The list laid out whole inside the page's own scroll: as tall as its rows (each row its own
// height), never scrolling by itself, and growing or shrinking as rows come and go or change.
// Call once the model and the delegate are set.
void fitListToRows(QListView* list);

// A one-line label that ends a text too long for its width with an ellipsis, the whole text then
// in its tooltip; setElidedText gives it the whole text (a plain label takes it as it is).
QLabel* elidedLabel(QWidget* parent, int pointSize, bool bold, const char* objectName);
void setElidedText(QLabel* label, const QString& text);
// The phone list's fixed header: a band in the primary colour whose bottom corners are rounded.
QWidget* primaryBand(QWidget* parent, const char* objectName);
// A part of that band tapped as a whole (an address block): drawn by the widgets it holds.
QAbstractButton* bandBlock(QWidget* parent, const char* objectName);
// A 44-square button standing on that band: `icon` in white on a translucent white box.
QAbstractButton* bandIconButton(MaterialIcon icon, QWidget* parent, const char* objectName);
// The same mark on a translucent white disc `side` across (a panel's close on its coloured head).
QAbstractButton* bandRoundButton(MaterialIcon icon, int side, QWidget* parent, const char* objectName);

} // namespace sfui
