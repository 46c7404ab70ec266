// kit::pick: the program's one picker. A centred pop-up with a title, Refresh and Cancel, a search
// field, optional tabs, one list of choice rows (a list model painted by one themed delegate, so
// thousands of rows stay quick), an optional "add new" entry that opens a small form in the same
// pop-up, and Select. It answers the typed selection: one row, many rows, or many rows with a
// quantity each (counted with "−" and "+", or typed into each row's box); nothing when the picker
// was cancelled or closed. The same picker is also a page of its own, for the phone layouts' routes.
//
// The owner gives the rows (loaded again on Refresh, on a tab change and, with searchOnServer, on
// a search) and how each row is shown; a load may also bring the tab set as it is now (tabs made
// from the owner's data, which a save can change). A row may carry an action of its own ("Edit")
// that opens a small form in the same pop-up. The owner may check a choice before the picker
// closes (a confirm that answers false keeps the picker open with its choice). Replies of an older
// load never land after a newer one.
#pragma once

#include "app/theme/app_colors.h"
#include "app/theme/material_icon.h"
#include "framework/routes.h"

#include <QtCore/QMap>
#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

class QObject;
namespace fw {
class Navigator;
}

namespace kit {

// The colours of a card of the grid (PickSetup::cardGrid) in one state: its strip, tile and
// figures (`accent`), the tile's fill (`accentSoft`), the header's fill, the frame, the shadow a
// chosen card adds (`glow`; transparent: none) and the first pill's text and fill.
struct ChoiceCardLook {
    QColor accent, accentSoft, headerBg, border, glow, pillForeground, pillBackground;
    bool operator==(const ChoiceCardLook&) const = default;
};

// How one row is shown.
struct ChoiceRow {
    QString key;
    QString title;
    QString subtitle;
    QStringList badges;     // small pills under the subtitle ("Walk-in", "Expired")
    // A row of the list: a line under the subtitle in the primary colour, wrapping to at most two
    // lines, in the pills' place ("Occupied for 12 min"); none when empty.
    QString note;
    QString trailing;       // a short text at the right ("10%", "In use")
    bool enabled = true;    // a row that cannot be chosen is drawn muted and ignores taps
    bool hasAction = false; // the row offers the picker's row action (its button at the right)
    // The tone of each badge by position; a badge without one is a primary tag.
    std::vector<BadgeTone> badgeTones;
    // A badge's own colour by position, the same in both themes, over its tone (an invalid colour
    // keeps the tone's); drawn as a state badge.
    std::vector<QColor> badgeColours;
    // As a card (PickSetup::cardGrid): the heading it is listed under (rows of one heading come
    // together), the two short figures of its body (left, right) and its colour (the primary
    // colour when unset, and whenever it is chosen). The first badge is the card's state (a dot
    // and its text in the look's pill colours), the others tags in the accent.
    QString group;
    QStringList stats;
    std::vector<MaterialIcon> statIcons; // drawn before each figure, by position; none when absent
    std::vector<QColor> statColours;     // each figure's and its icon's colour; the accent when absent
    QColor accent;
    // The card's colours as it is, and once chosen; both made from `accent` when absent.
    std::optional<ChoiceCardLook> cardLook;
    std::optional<ChoiceCardLook> chosenCardLook;
    // A heading of the card grid, made by the picker itself: never chosen.
    bool heading = false;
    // A row of the list: the icon drawn before its texts (a person's row shows a person), in
    // `accent` when that is set, else in the row's text colour; none when unset.
    std::optional<MaterialIcon> icon;
    // The icon's size (a square of it, no 40 place around it); 0: the 40 place.
    int iconSize = 0;
    // A short text drawn large before the icon and the texts (a sub-category's emoji).
    QString leading;
    // A row of the list: a square thumbnail of this picture before the texts (a grey box while it
    // loads, the no-picture mark when there is none or it cannot be shown); none when unset.
    std::optional<QString> picture;
    // A row of the list: the title may take a second line (the subtitle's place), cut with an
    // ellipsis at the end of it.
    bool twoLineTitle = false;
    // A row of the list: the subtitle in italics.
    bool italicSubtitle = false;
    bool operator==(const ChoiceRow&) const = default;
};

// The card grid's columns at `width`: the most of 4, 3, 2 and 1 whose cards, 10 apart, are at
// least 82 wide; 1 when none is.
int pickCardColumns(int width);

// TypedQuantity: each row has a box the user types a whole quantity into; the rows holding 1 or
// more are the choice, in the order they were first given a quantity.
enum class PickMode { Single, Many, ManyWithQuantity, TypedQuantity };

struct PickTab {
    QString key;
    QString label;
};

struct PickFormField {
    QString key;
    QString label;
    QString hint;
    bool required = true;
    int maxLength = 0; // characters the field takes; 0: the line edit's own limit
    // The refusal of a required field left empty; "<label> is required." when empty.
    QString requiredText;
    // The category emoji box with its picker button. A form holding one lays its fields out in one
    // row, in their order and without labels (their hints say what goes in).
    bool emoji = false;
};

// What the add-new form's save answers: the key of the new row (selected after the reload), or
// the failure to show, the form staying open.
struct PickCreated {
    QString key;
    QString error;
};

struct PickAddNew {
    QString text;      // the entry under the search ("Add New Customer")
    QString formTitle; // the form's heading
    std::vector<PickFormField> fields;
    std::function<QCoro::Task<PickCreated>(QMap<QString, QString> values)> save;
    // The tabs the entry shows on; every tab when unset (an add that needs a tab's category is
    // not offered on "All").
    std::function<bool(const QString& tab)> shownOn;
    // When set, the entry opens the owner's own screen instead of the small form (fields and save
    // unused): nothing when nothing was saved; else the rows load again with the answered key
    // selected (the choice as it was when the key is empty).
    std::function<QCoro::Task<std::optional<PickCreated>>()> open;
    // The line under the form's heading as the form opens (the category it adds to); none when
    // unset or empty.
    std::function<QString()> formSubtitle;
    // The entry in the bar, after the title, with a plus icon, instead of under the search.
    bool inBar = false;
    // The form keeps what was typed from one opening to the next, until a save of either form goes
    // through and the rows load again; else it opens empty each time.
    bool keepsTyped = false;
};

// The action a row with `hasAction` offers: its button's text and a form over the row's values,
// whose save answers the row's key (chosen after the reload) or the failure to show.
struct PickRowAction {
    QString text = QStringLiteral("Edit");
    // The button drawn as this icon alone (its text then only names it); a text pill when unset.
    std::optional<MaterialIcon> icon;
    QString formTitle;
    std::vector<PickFormField> fields;
    std::function<QMap<QString, QString>(const QString& key)> values;
    std::function<QCoro::Task<PickCreated>(QString key, QMap<QString, QString> values)> save;
    // The line under the form's heading; none when empty.
    QString formSubtitle;
};

// The rows of one load, or the failure to show (the list keeps what it showed); with `tabs`, the
// tab set from now on (the current tab stays when it is still among them, else the first).
struct PickLoad {
    std::vector<ChoiceRow> rows;
    std::optional<QString> error;
    std::optional<std::vector<PickTab>> tabs;
};

struct PickChoice {
    QStringList keys;
    QMap<QString, int64_t> quantities; // ManyWithQuantity and TypedQuantity only
};

// A pane beside the list, for a picker that edits what it lists in place (the list takes 38
// parts of the width, the pane 62, a one-unit rule between them). `build` makes the pane; its
// `reloadChoosing` loads the rows again with that key chosen (the choice as it is when the key is
// empty). `chosen` hears every tap that chose a row, so the pane can follow it.
struct PickSide {
    QString listHeading; // over the search, in the list's pane
    std::function<QWidget*(QWidget* parent, std::function<void(QString key)> reloadChoosing)> build;
    std::function<void(const QString& key)> chosen;
};

struct PickSetup {
    QString title;
    QString name; // object name of the picker's page and the route name observers see
    PickMode mode = PickMode::Single;
    std::vector<PickTab> tabs;
    QString startTab; // the tab it opens on; the first when empty or not among the tabs
    // A tab change empties the search unless it is kept, and keeps the choice unless it is dropped.
    bool tabKeepsSearch = false;
    bool tabDropsChoice = false;
    QStringList preselected;
    QMap<QString, int64_t> preselectedQuantities;
    std::function<QCoro::Task<PickLoad>(QString search, QString tab)> load;
    bool searchOnServer = false; // else the loaded rows are narrowed here
    // Refresh asks for the rows of the search as typed (trimmed), though typing only narrows the
    // loaded rows here: the rows Refresh brings are shown as the server answered them, until the
    // search changes.
    bool refreshSendsSearch = false;
    // Whether a row answers the search typed (untrimmed); default: title or subtitle holds it.
    std::function<bool(const ChoiceRow&, const QString& query)> matches;
    // Refresh in the bar; a picker whose rows cannot change while it is open goes without.
    bool refresh = true;
    // The bar ends with a "Cancel" text button after Refresh instead of starting with the back
    // arrow (both close with nothing chosen); the card grid's bar has it anyway.
    bool cancelText = false;
    // "Cancel" as a text button before Select among the actions at the foot, closing with nothing
    // chosen; the bar then has neither the back arrow nor a Cancel of its own.
    bool cancelBesideSelect = false;
    // The search and the list in a box of this design size, and the pop-up just wide and tall
    // enough for it with the bar over it and the actions under it (else the pop-up takes its
    // shares of the window). On a phone's card, narrower than that, the box gives up width.
    std::optional<QSizeF> contentSize;
    // A picker of many says in its footer how many are chosen ("2 selected").
    bool countChosen = true;
    // Rows of one line: the title alone, centred in a lower row (no subtitle, note or pills).
    bool oneLineRows = false;
    // A row that is not chosen but can be shows only its frame over the list (no fill of its own).
    bool unfilledRows = false;
    // The search under the tabs instead of over them.
    bool searchUnderTabs = false;
    // The add-new and row-action forms as a sheet: the heading with its subtitle and a close
    // button, a divider, then Cancel and Save (else Back and Save under a plain heading).
    bool formsAsSheets = false;
    QString searchHint = QStringLiteral("Search...");
    // With searchOnServer: Enter in the search, and a search button at its end, load the rows for
    // the search at once (else Enter is Select).
    bool searchSubmits = false;
    // The search box without its own search glyph and clear button: only the text and its hint.
    bool bareSearchBox = false;
    // With searchOnServer: a load started by typing says nothing of its failure, and a failed load
    // of any kind empties the list (else the failure is said and the list keeps what it showed).
    bool quietTypedSearch = false;
    QString emptyTitle = QStringLiteral("No Record Found");
    QString emptyText = QStringLiteral("We couldn't find any activity at this moment");
    // When set, the empty list is one centred line of what this gives for the search typed
    // (trimmed) instead of emptyTitle and emptyText.
    std::function<QString(const QString& search)> emptyLine;
    QString selectText = QStringLiteral("Select");
    std::optional<MaterialIcon> selectIcon; // drawn before the text of Select; none when unset
    // Select at the centre of the foot instead of at its right end.
    bool selectCentred = false;
    std::optional<PickAddNew> addNew;
    std::optional<PickRowAction> rowAction;
    // TypedQuantity: the box's placeholder, and what a box keeps of what was typed into it
    // (default: its digits); a box left empty or at 0 is no choice.
    QString quantityHint = QStringLiteral("Enter Quantity");
    std::function<QString(const QString& key, const QString& typed)> quantityFilter;
    // Select with nothing chosen runs the confirm all the same (the owner's answer may hold rows
    // that are not listed), instead of refusing at once.
    bool selectWithoutChoice = false;
    // The rows as cards in a grid under their group's heading, as many a row as the width holds
    // (pickCardColumns), the title, badges, figures and subtitle on each card; a list of rows
    // otherwise.
    bool cardGrid = false;
    // Shown in the list's place while rows load: the owner's placeholder in the shape of what it
    // lists.
    std::function<QWidget*(QWidget* parent)> loadingView;
    // Without an owner's placeholder: fifteen shimmering rows in the outline of a choice row (a
    // check box square and two text bars); false: a spinner in the list's middle.
    bool loadingRows = true;
    // Runs on Select with the chosen keys; false keeps the picker open.
    std::function<QCoro::Task<bool>(PickChoice)> confirm;
    std::optional<PickSide> side;
    // Told of each row chosen by a tap in a picker of one; the add-new entry is looked at again
    // after it (its `shownOn` may follow the choice).
    std::function<void(const QString& key)> chosen;
    // Rows whose look changes after they are listed (a state that comes in later, a time that
    // runs on): the picker hands the owner, once, itself (whose life bounds any timer the owner
    // starts for it) and a call that draws the listed rows again as `restyle` now shows each.
    std::function<void(QObject* picker, std::function<void()> redraw)> watchRows;
    std::function<ChoiceRow(const ChoiceRow& shown)> restyle;
};

// The untyped picker: the keys chosen.
QCoro::Task<std::optional<PickChoice>> pickKeys(fw::Navigator* navigator, PickSetup setup);

// The untyped picker as a page: `done` gets the keys chosen, or nothing on Cancel. It runs once,
// from the page's own handler, so it may close the page.
QWidget* pickKeysPage(PickSetup setup, std::function<void(std::optional<PickChoice>)> done);

// The typed picker over records of T.
template <typename T>
struct Pick {
    PickSetup setup; // its load and confirm are filled from the fields below
    std::function<QCoro::Task<std::optional<std::vector<T>>>(QString search, QString tab, QString* error)> load;
    std::function<ChoiceRow(const T&)> row;
    std::function<QCoro::Task<bool>(std::vector<T>)> confirm; // optional
    // Optional: the tab set after each successful load (made from what the load read).
    std::function<std::vector<PickTab>()> tabs;
    // Optional, with setup.side: the record a tap chose, for the pane.
    std::function<void(const T&)> chosen;
    // Records the choice may hold without a load listing them (a preselection found by a query
    // of its own): Select answers them all the same.
    std::vector<T> unlisted;
    // Optional: takes the picker and the call that shows the listed records again through `row`
    // (what a row shows of its record changed since it was listed).
    std::function<void(QObject* picker, std::function<void()> redraw)> watchRows;
};

template <typename T>
struct Picked {
    T value;
    int64_t quantity = 1;
};

namespace detail {

template <typename T>
using Known = std::shared_ptr<std::map<QString, T>>;

// The coroutines take everything by value: a picker closed while one runs leaves nothing behind
// that the coroutine still reads.
template <typename T>
QCoro::Task<PickLoad> typedLoad(Known<T> known, decltype(Pick<T>::load) load, std::function<ChoiceRow(const T&)> row,
                                std::function<std::vector<PickTab>()> tabs, QString search, QString tab)
{
    QString error;
    auto loading = load(search, tab, &error);
    std::optional<std::vector<T>> records = co_await std::move(loading);
    PickLoad out;
    if (!records) {
        out.error = error;
        co_return out;
    }
    for (const T& record : *records) {
        ChoiceRow shown = row(record);
        (*known)[shown.key] = record;
        out.rows.push_back(std::move(shown));
    }
    if (tabs)
        out.tabs = tabs();
    co_return out;
}

template <typename T>
std::vector<T> recordsOf(const Known<T>& known, const QStringList& keys)
{
    std::vector<T> out;
    for (const QString& key : keys)
        if (auto it = known->find(key); it != known->end())
            out.push_back(it->second);
    return out;
}

template <typename T>
QCoro::Task<bool> typedConfirm(Known<T> known, decltype(Pick<T>::confirm) confirm, PickChoice choice)
{
    auto asking = confirm(recordsOf(known, choice.keys));
    const bool ok = co_await std::move(asking);
    co_return ok;
}

template <typename T>
PickSetup typedSetup(const Known<T>& known, Pick<T> p)
{
    for (const T& record : p.unlisted)
        (*known)[p.row(record).key] = record;
    PickSetup setup = std::move(p.setup);
    setup.load = [known, load = p.load, row = p.row, tabs = p.tabs](QString search, QString tab) {
        return typedLoad<T>(known, load, row, tabs, std::move(search), std::move(tab));
    };
    if (p.confirm)
        setup.confirm = [known, confirm = p.confirm](PickChoice choice) {
            return typedConfirm<T>(known, confirm, std::move(choice));
        };
    if (p.watchRows) {
        setup.watchRows = p.watchRows;
        setup.restyle = [known, row = p.row](const ChoiceRow& shown) {
            const auto it = known->find(shown.key);
            return it == known->end() ? shown : row(it->second);
        };
    }
    if (setup.side && p.chosen)
        setup.side->chosen = [known, chosen = p.chosen](const QString& key) {
            if (auto it = known->find(key); it != known->end())
                chosen(it->second);
        };
    return setup;
}

template <typename T>
std::vector<Picked<T>> pickedOf(const Known<T>& known, const PickChoice& choice)
{
    std::vector<Picked<T>> out;
    for (const QString& key : choice.keys)
        if (auto it = known->find(key); it != known->end())
            out.push_back({it->second, choice.quantities.value(key, 1)});
    return out;
}

} // namespace detail

// The chosen records in the order chosen; nothing when the picker was cancelled.
template <typename T>
QCoro::Task<std::optional<std::vector<Picked<T>>>> pick(fw::Navigator* navigator, Pick<T> p)
{
    // The records of every load by key, so a choice hidden by a later search is still answered.
    auto known = std::make_shared<std::map<QString, T>>();
    auto picking = pickKeys(navigator, detail::typedSetup<T>(known, std::move(p)));
    const std::optional<PickChoice> choice = co_await std::move(picking);
    if (!choice)
        co_return std::nullopt;
    std::vector<Picked<T>> out = detail::pickedOf<T>(known, *choice);
    co_return out;
}

// The typed picker as a page: `done` gets the chosen records, or nothing on Cancel.
template <typename T>
QWidget* pickPage(Pick<T> p, std::type_identity_t<std::function<void(std::optional<std::vector<Picked<T>>>)>> done)
{
    auto known = std::make_shared<std::map<QString, T>>();
    return pickKeysPage(detail::typedSetup<T>(known, std::move(p)),
                        [known, done = std::move(done)](std::optional<PickChoice> choice) {
                            if (!choice)
                                done(std::nullopt);
                            else
                                done(detail::pickedOf<T>(known, *choice));
                        });
}

} // namespace kit
