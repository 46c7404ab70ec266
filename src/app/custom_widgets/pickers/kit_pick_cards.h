// kit::pickCards: the picker's card form, where the parts of a product are chosen from a
// catalogue. A title bar (the title, an optional context chip and hint under it, Refresh when the
// owner can load again, Cancel), then the card grid (search, an optional "Add New", optional tabs;
// two to four columns by width; placeholder cards while it loads) beside the selected-items panel
// (its title, its own search, the chosen lines, Select).
//
// A card either adds (a "+" and a badge with the count already chosen: a tap adds one or opens
// the owner's configuration dialog) or ticks (a box in its corner, a bold border when ticked). A
// line either steps (edit and remove, then "−", the quantity, "+") or takes a typed quantity (a
// tick that takes it off, and a box the quantity is typed into).
//
// The owner keeps the choice and its rules: the form shows the state the owner publishes and
// hands every tap and keystroke to the owner.
#pragma once

#include "app/custom_widgets/pickers/kit_pick.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"

#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>

class QWidget;

namespace kit {

struct PickCard {
    QString key;
    QString title;  // up to two lines
    QString price;  // one line under the title
    QString detail; // a muted line under the price; none when empty
    QString imageUrl;
    QString pill;      // at the picture's top left; none when empty
    int64_t count = 0; // adding cards: the badge at the picture's top right, from 1 up
    bool ticked = false;
    bool operator==(const PickCard&) const = default;
};

struct PickLine {
    QString key;
    QString title;
    QString summary; // a muted line under the title; none when empty
    QString imageUrl;
    int64_t quantity = 1; // stepping lines
    QString quantityText; // typed lines: what the box holds
    bool warning = false; // the summary is a warning ("unavailable now")
    bool operator==(const PickLine&) const = default;
};

enum class PickCardMark { Add, Tick };
enum class PickLineStyle { Stepper, TypedQuantity };
enum class PickLineAction { Edit, Remove, Less, More, Untick };

struct PickCardsSetup {
    QString name; // the form's object name
    QString title;
    QString contextChip; // under the title; none when empty
    QString hint;        // a line under the title; none when empty
    PickCardMark mark = PickCardMark::Add;
    PickLineStyle lineStyle = PickLineStyle::Stepper;
    double cardRatio = 0.86; // a card's width to its height
    // Adding cards: the count badge on the card's surface with a primary border and primary
    // figures, instead of filled with primary.
    bool outlinedCount = false;
    int gridShare = 6;       // the widths of the grid and the panel, in shares
    int panelShare = 3;
    bool refreshable = false;
    QString addNewText; // the entry beside the search; none when empty
    QString searchHint = QStringLiteral("Search...");
    QString panelTitle;
    bool panelSearchFirst = false; // the lines' search over the panel's title, not under it
    QString quantityHint = QStringLiteral("Qty");
    QString selectText = QStringLiteral("Select");
    QString busyText = QStringLiteral("Applying…");
    // The phone: one panel at a time. The grid comes with a bar whose button ("Continue", with
    // the number of chosen lines in brackets once there are any) opens the chosen items; their
    // panel has a back arrow to the grid. Continue with nothing chosen calls `select`, so the
    // owner says why it cannot go on.
    bool onePanelAtATime = false;
    QString continueText = QStringLiteral("Continue");
};

// What the form shows, published by the owner.
struct PickCardsState {
    fw::Rx<bool> loading{true};
    fw::Rx<bool> busy{false}; // a veil over the form while the owner merges a configuration
    fw::RxList<QString> tabs; // labels; none: no tab bar
    fw::Rx<int> tab{0};
    fw::RxList<PickCard> cards;
    fw::RxList<PickLine> lines;
    fw::Rx<QString> gridEmptyText;  // shown when the grid has no card ("No products\n…")
    fw::Rx<QString> panelEmptyText; // shown when the panel has no line
    // Raised by the owner when what the cards show changed without the list changing (counts).
    fw::Rx<int> revision{0};
};

// What the form calls; each may be unset where the owner offers no such thing.
struct PickCardsActions {
    std::function<void(QString)> search;
    std::function<void(QString)> searchLines;
    std::function<void(int)> chooseTab;
    std::function<void(QString key)> tapCard;
    std::function<void(QString key, PickLineAction)> line;
    // A typed line's box: what it keeps of what was typed.
    std::function<QString(QString key, QString typed)> typeQuantity;
    std::function<void()> refresh;
    std::function<void()> addNew;
    std::function<void()> select;
    std::function<void()> cancel;
};

// The form; it holds `state` and `actions` for its life. Object names of its parts:
// pickCardsRefresh, pickCardsCancel, pickCardsContext, pickCardsSearch, pickCardsAddNew,
// pickCardsTabs, pickCardsGrid, pickCardsShimmer (the placeholder cards while the catalogue
// loads), pickCardsStatus (the grid's empty text), pickCardsLinesSearch, pickCardsLines,
// pickCardsEmpty, pickCardsQuantity (the box over the line being typed into), pickCardsSelect;
// one panel at a time also pickCardsContinue and pickCardsLinesBack.
QWidget* pickCards(PickCardsSetup setup, std::shared_ptr<PickCardsState> state, PickCardsActions actions,
                   QWidget* parent = nullptr);

// Where the parts of a card of `size` and of a line of `size` sit, in their own coordinates: for
// tests and the form's own taps alike.
struct PickLineZones {
    QRect edit, remove, minus, plus, untick, box;
};
PickLineZones pickLineZones(PickLineStyle style, QSize size);
QRect pickCardAddZone(QSize size);

} // namespace kit
