// What a data-grid cell shows, as plain data. A listing builds one GridCell per painted index
// (through the builders in grid_cell_builders.h); the table model hands it out under
// kGridCellRole and GridCellDelegate paints it. No cell ever owns a widget: a table of 100,000
// rows must not build 100,000 widgets, and a descriptor can be compared and tested without a
// window. Colours that follow the theme are resolved when painting; the fixed status colours are
// stored as given.
#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtGui/QColor>

#include <optional>
#include <variant>
#include <vector>

namespace grid {

// The role under which the table model returns a cell's GridCell (wrapped in a QVariant);
// Qt::DisplayRole stays plain text for sorting, filtering and accessibility.
inline constexpr int kGridCellRole = Qt::UserRole + 0x351;

// Start (with the 12-pixel cell inset) or centred.
enum class CellAlign { Left, Centre };

// Which of the shared text styles a text cell uses.
enum class TextTone {
    Body,   // medium 14, #020617 / #FFFFFF
    Medium, // medium 14, #1E293B / #F1F5F9 (date-time and order-number cells)
    Unread, // bold 14, #F44336 (unread orders in the order listings)
};

struct TextCell {
    QString text;
    CellAlign align = CellAlign::Left;
    TextTone tone = TextTone::Body;
    int maxLines = 2;               // 1 or 2; the rest is elided
    qreal extraHorizontalInset = 0; // added to the left inset only in the left form
    // Lines under the text in a smaller muted face, one line each, cut with an ellipsis (what a
    // listed component brings with it); the row must be high enough for them.
    QStringList details;
    int detailLines = 1; // the lines each detail may take, the last cut with an ellipsis
    friend bool operator==(const TextCell&, const TextCell&) = default;
};

// An amount in whole currency units; the text is built when painting, so the cell sorts by the
// integer and never by a formatted string.
struct MoneyCell {
    qint64 amount = 0;
    QString currencyPrefix; // handed in by the listing ("Rs. ")
    CellAlign align = CellAlign::Left;
    friend bool operator==(const MoneyCell&, const MoneyCell&) = default;
};

// A rounded pill with a dot and a label. Pill: the colours resolved for the theme when painted.
// Chip: the active/inactive chip, whose colours are fixed in both modes.
struct StatusCell {
    enum class Shape { Pill, Chip };
    QString label;
    QColor background;
    QColor foreground;
    std::optional<QColor> dot; // the foreground when absent
    Shape shape = Shape::Pill;
    CellAlign align = CellAlign::Left;
    friend bool operator==(const StatusCell&, const StatusCell&) = default;
};

// A 35 x 35 thumbnail. `source` is kept only when it is https, data: or one of our resources
// (the builder empties anything else), so a server value never makes us read a local file.
struct ImageCell {
    enum class Fallback { BrokenImage, ProductPlaceholder, PersonAvatar };
    QString source; // empty: the fallback is shown
    Fallback fallback = Fallback::BrokenImage;
    QString tapActionId; // empty: a tap does nothing
    // A box to pick a picture with: 38 x 38 and centred; an add-photo icon while it has no
    // picture, a spinner while its picture loads, an image icon when the picture cannot be shown.
    bool picker = false;
    // A thumbnail of this design size centred in its cell; 0 keeps the usual 35 x 35 at the
    // cell's start. The corners are rounded by `cornerRadius`.
    qreal centredSide = 0;
    qreal cornerRadius = 5;
    friend bool operator==(const ImageCell&, const ImageCell&) = default;
};

// A name above a subtitle, both one line.
struct ContactCell {
    QString name;
    QString subtitle;
    friend bool operator==(const ContactCell&, const ContactCell&) = default;
};

// Approve and Reject: a decision on a waiting request (a tick and a cross, in the good and bad colours).
// Expand and Collapse: a row that opens to show the lines beneath it; OpenInNew: its full detail
// in a pop-up (drawn in the primary colour). Remove: a cross that takes a row off a list being edited. Resume: a play arrow in
// the primary colour that takes up again what was set aside (a held order).
enum class ActionIcon { Edit, Delete, View, ViewDetails, Hide, Add, Approve, Reject, Expand, Collapse, OpenInNew, Remove, Resume };

// The colours of a worded button in an action cell (ActionsCell::worded): the neutral grey, red,
// green or the primary colour filled with white words, or the grey with green words (a decision
// that is not final until asked).
enum class ButtonTone { Neutral, Red, Green, GreenWords, Primary };

// One button or menu entry of an action cell. The delegate reports the id; a destructive action
// is reported only after the user confirmed `confirmText`, which its builder always sets.
struct CellAction {
    QString id;
    ActionIcon icon = ActionIcon::Edit;
    QString label; // menu text and accessible name
    bool destructive = false;
    QString confirmText;
    // The confirmation's title when this action's question needs its own (a sub-entry's delete in
    // a table whose other deletes share one); empty: the table's.
    QString confirmTitle;
    // Drawn in the alarm red, for an action whose owner asks its own question first.
    bool alert = false;
    // Its colours as a worded button.
    ButtonTone tone = ButtonTone::Neutral;
    // Among icon buttons: a rounded chip showing its icon and then its label (a toggle that says
    // what it does, "Show" / "Hide"), as wide as those need.
    bool chip = false;
    // An icon button's glyph and the room around it inside its round outline (design lengths).
    qreal iconSize = 20;
    qreal inset = 6;
    friend bool operator==(const CellAction&, const CellAction&) = default;
};

struct ActionsCell {
    std::vector<CellAction> actions;
    bool asMenu = false; // a three-dot button opening a menu of the actions
    // Beside the buttons (never with asMenu): a text on one line in the order-number face, cut
    // with an ellipsis, such as the number of the record the buttons act on. A tap on it is the
    // cell's own tap, not a button's.
    QString text;
    // The actions as rounded buttons showing their labels, side by side a small gap apart, in
    // their tones (never with asMenu).
    bool worded = false;
    // Between two icon buttons (design length).
    qreal gap = 4;
    // Icon buttons drawn whole in a cell too narrow for them: the row of buttons, gaps included,
    // is scaled down to the cell's room (never up) instead of being cut at the cell's edge.
    bool shrinkToFit = false;
    friend bool operator==(const ActionsCell&, const ActionsCell&) = default;
};

// What the editor of a click-to-edit cell accepts.
struct InputRule {
    enum class Kind { Any, WholeNumber };
    Kind kind = Kind::WholeNumber;
    qint64 maximum = 112233445555; // WholeNumber only
    friend bool operator==(const InputRule&, const InputRule&) = default;
};

// A value in an input-look box. Editable: a click (or Tab, Enter, an arrow from a neighbour)
// opens the table's one live editor on it. Read-only: a click reports `tapActionId`.
struct InputCell {
    QString value;
    QString hint;
    bool editable = true;
    InputRule rule;
    QString tapActionId; // read-only cells
    QString tooltip;     // read-only cells; blank means none
    friend bool operator==(const InputCell&, const InputCell&) = default;
};

// A tick box centred in the cell. A click on the box reports `toggleActionId`; the owner changes
// its record and the row is built again with the new state.
// With `mark` the cell only tells a yes or no: a green check circle or a red cancel circle at the
// cell's start, which no click changes.
struct CheckCell {
    bool checked = false;
    QString toggleActionId;
    QString label; // accessible name and plain text of the cell
    bool mark = false;
    friend bool operator==(const CheckCell&, const CheckCell&) = default;
};

// A count in a red pill with a dot, and beside it a rounded button in the primary colour whose
// press reports `actionId` (the live count of what waits behind the button: "View Orders(3)").
// Without `showCount`, the button alone ("View Details" on a row).
struct CountActionCell {
    qint64 count = 0;
    QString buttonText;
    QString actionId;
    bool showCount = true;
    friend bool operator==(const CountActionCell&, const CountActionCell&) = default;
};

// The compact quantity control of a catalogue row (quantity_control.h), centred in the cell: the
// add button, the count circle, or the pill with minus, count and plus. A tap on the add button or
// the circle reports `bodyActionId`, on the pill's minus and plus `minusActionId` and
// `plusActionId`; a tap beside the control reports nothing.
struct QuantityCell {
    enum class Shown { AddButton, Circle, Pill };
    Shown shown = Shown::AddButton;
    qint64 count = 0;
    QString bodyActionId;
    QString minusActionId;
    QString plusActionId;
    friend bool operator==(const QuantityCell&, const QuantityCell&) = default;
};

// The catalogue's type pill and stock pill (catalog_pills.h) in a row from the cell's start, each
// only when its label is not empty, 4 apart when both show.
struct CatalogPillsCell {
    QString typeLabel;
    QString stockLabel;
    bool stockLow = false;
    bool stockOut = false;
    friend bool operator==(const CatalogPillsCell&, const CatalogPillsCell&) = default;
};

using CellContent = std::variant<std::monostate, TextCell, MoneyCell, StatusCell, ImageCell, ContactCell, ActionsCell, InputCell,
                                 CheckCell, CountActionCell, QuantityCell, CatalogPillsCell>;

struct GridCell {
    QString columnName;
    CellContent content;
    friend bool operator==(const GridCell&, const GridCell&) = default;
};

} // namespace grid

Q_DECLARE_METATYPE(grid::GridCell)
