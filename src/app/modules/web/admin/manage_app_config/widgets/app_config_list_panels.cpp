/*
 * Builds the three editable list panels of the configuration editor: drop-down options, units and
 * categories. Each panel wires callbacks to the controller into a ListSource and hands it to
 * listTable, which makes the grid around it. Typed text travels through submitCell to the source's
 * submit callback, while buttons and tick boxes travel through the cell delegate's actionTriggered
 * signal to the panel's action handler. Units and categories share one path: a TreeShape holds
 * what differs, flatten turns the two-level list into table rows, and treeSource and treeAction
 * turn a row number back into a record. The lists stay with the controller and are read again on
 * each call, so a row number only means something against the list as it is at that moment.
 */
#include "app/modules/web/admin/manage_app_config/widgets/app_config_list_panels.h"

#include "app/base/json/json_read.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/controls/tab_strip.h"
#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/tables/data_grid.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"
#include "app/custom_widgets/visuals/svg_color_changer.h"
#include "app/modules/web/admin/manage_app_config/controllers/manage_app_config_controller.h"
#include "app/modules/web/admin/manage_app_config/mixins/app_config_list_editing.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/theme_tokens.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "framework/ui_text.h"

#include <boost/json.hpp>

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>

namespace app_config_panels {
namespace {

using grid::TableDesignUtil;
using app_config_lists::textOf;

// The name ties a column to the cells of that name and comes back in submitCell. In the tree
// tables it is also handed on as the field to update, so renaming a column there changes which
// field an edit writes.
struct Column {
    QString name;
    QString label;
    qreal width;
    bool centred;
};

// One editable table over a working list: rows described on demand, typed cells and the row's
// actions handed to the editor.
class ListSource : public grid::DataGridSource {
public:
    // All three callbacks must be set before the source reaches listTable, which asks for the row
    // count at once; calling an empty std::function throws.
    std::function<int()> count;
    std::function<grid::DataGridRow(int)> describe;
    std::function<bool(int, const QString&, const QString&)> submit;

    int rowCount() const override { return count(); }
    grid::DataGridRow rowAt(int index) const override { return describe(index); }
    // A row marked as a sub-entry is tinted, so a unit's sub-units read as its own.
    grid::DataGridRowAdapter buildRow(const grid::DataGridRow& row) const override
    {
        // The mark travels as an ordinary cell, so it is taken out here and turned into the row's
        // colour. Left in, it would be one cell more than the table has columns.
        grid::DataGridRowAdapter adapter;
        for (const grid::GridCell& cell : row.cells) {
            if (cell.columnName == kSubRowMark) {
                QColor tint = AppColors::primary();
                tint.setAlphaF(0.08);
                adapter.color = tint;
                continue;
            }
            adapter.cells.push_back(cell);
        }
        return adapter;
    }
    // No column has this name. The describe callback of a tree appends the mark and buildRow
    // strips it.
    static inline const QString kSubRowMark = QStringLiteral("__subRow");
    // False means that the edit was not handed to the controller, as when the row has gone or
    // holds no record.
    bool submitCell(int index, const QString& columnName, const QString& text) override { return submit(index, columnName, text); }
};

QLabel* plainLabel(const QString& text, theme::TextRole role, QWidget* parent, bool muted = false)
{
    QLabel* label = muted ? kit::listing_card::muted(text, role, parent) : kit::listing_card::text(text, role, parent);
    // QLabel otherwise guesses the format, and a text that looks like markup would be rendered as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

QWidget* header(const QString& title, const QString& subtitle, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    QLabel* heading = plainLabel(title, theme::TextRole::PageTitle, box);
    heading->setObjectName(QStringLiteral("appConfigSectionTitle"));
    column->addWidget(heading);
    column->addWidget(plainLabel(subtitle, theme::TextRole::Label, box, true));
    return box;
}

// The parent may be null for a button that emptyState adopts afterwards.
CustomButtonNew* addButton(const QString& text, const QString& name, std::function<void()> onTap, QWidget* parent)
{
    CustomButtonOptions options;
    options.expandWidth = false;
    options.buttonPadding = QMargins(16, 0, 16, 0);
    auto* button = new CustomButtonNew(QStringLiteral("+  ") + text, std::move(onTap), options, parent);
    button->setObjectName(name);
    return button;
}

// The centred line and button a table shows while it has no rows.
QWidget* emptyState(const QString& text, CustomButtonNew* button, const QString& name)
{
    // Made without a parent, because the table that will show it does not exist yet; listTable
    // passes it on in the table's options.
    auto* box = new QWidget;
    box->setObjectName(name);
    auto* column = new QVBoxLayout(box);
    column->addStretch(1);
    QLabel* line = plainLabel(text, theme::TextRole::Body, box, true);
    line->setAlignment(Qt::AlignCenter);
    column->addWidget(line);
    // The button arrives without a parent, so the box takes ownership of it here.
    button->setParent(box);
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return box;
}

// The table of one list: the "Add" button above it at the right while it has rows, the empty
// state in its place while it has none. A delete asks first, under `deleteTitle`.
QWidget* listTable(std::unique_ptr<ListSource> source, const fw::Rx<bool>& loading, const std::vector<Column>& columns,
                   const QString& name, const QString& emptyText, const QString& addText, std::function<void()> onAdd,
                   const QString& deleteTitle, std::function<void(int, const QString&)> onAction, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = kit::flatLayout<QVBoxLayout>(box, theme::space::m);
    // Read once, while the table is being built. It decides only whether the button row above the
    // table is made; the empty state below is prepared in either case.
    const bool empty = source->rowCount() == 0;
    if (!empty) {
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        row->addWidget(addButton(addText, name + QStringLiteral("Add"), onAdd, box));
        column->addLayout(row);
    }
    grid::DataTableAreaOptions options;
    for (const Column& c : columns) {
        options.widths.push_back({c.name, c.width});
        // The last argument is the reverse of centred: it asks for left alignment.
        grid::GridColumn gridColumn = grid::normalGridColumn(c.name, c.label, !c.centred);
        gridColumn.label = c.label; // as the editor names it ("ID", not "Id")
        options.columns.push_back(std::move(gridColumn));
    }
    // onAdd is copied into both buttons, so the one above the table and this one do the same
    // thing. The suffixes "Add" and "AddFirst" keep their object names apart.
    options.emptyWidget = emptyState(emptyText, addButton(addText, name + QStringLiteral("AddFirst"), onAdd, nullptr),
                                     name + QStringLiteral("Empty"));
    options.outerPadding = grid::listingTableOuterPadding();
    // Narrower than its columns' widths, the table keeps them and scrolls sideways; wider, the
    // columns share the room by their widths.
    options.showVerticalScrollbar = true;
    options.showHorizontalScrollbar = true;
    // The plain pointer is kept because the unique_ptr gives the source up below, while the area
    // and the action handler go on using it.
    ListSource* rows = source.get();
    auto* area = new grid::DataTableArea(rows, loading, options, box);
    // Ownership passes to the table area through Qt's parent link, so the source lives as long as
    // the area. The area has to be constructed first, since it is the new parent.
    source.release()->setParent(area);
    area->setObjectName(name);
    // An action may bring its own title; an empty one falls back to the table's. Deleting a unit
    // thus asks "Delete Unit?", while a sub-unit's action brings "Delete Sub Unit?". The deletion
    // itself runs only when the dialog calls proceed.
    area->cellDelegate()->setConfirmer([deleteTitle](const QString& question, const QString& title, std::function<void()> proceed) {
        PopDialog::logoutDialog(question, std::move(proceed), QStringLiteral("Delete"), title.isEmpty() ? deleteTitle : title,
                                LogoutDialogOptions{QStringLiteral("Cancel"), {}});
    });
    QObject::connect(area->cellDelegate(), &grid::GridCellDelegate::actionTriggered, area,
                     [rows, onAction](const QModelIndex& index, const QString& id) {
                         // Copied out first, because the action may change the rows that the index
                         // refers to.
                         const int row = index.row();
                         // The action can shorten the list, hence the check after it. If the last
                         // of 5 rows (row 4) is deleted, 4 rows remain, 4 < 4 fails and no notice
                         // goes out for a row that no longer exists.
                         onAction(row, id);
                         // The row is drawn again from the record (a tick box changed, say).
                         if (row < rows->rowCount())
                             rows->notifyRowsChanged(row, row);
                     });
    area->setMinimumHeight(360);
    column->addWidget(area, 1);
    return box;
}

// The hint is separate from the value, so words or arrows in it do not become part of the record's
// text. With `number` set the cell accepts whole numbers only; otherwise its rule is Any.
grid::GridCell input(const QString& column, const QString& value, const QString& hint, bool number = false)
{
    grid::InputRule rule{grid::InputRule::Kind::Any, 0};
    if (number)
        rule = grid::InputRule{grid::InputRule::Kind::WholeNumber, 999999};
    return TableDesignUtil::inputDataGridCell(column, value, hint, rule);
}

// A click is reported as the action "toggleAvailable", not as submitted text. The new state is not
// sent along: the handlers read the record again and store the opposite of what it holds.
grid::GridCell tick(bool checked)
{
    return {QStringLiteral("isAvailable"), grid::CheckCell{checked, QStringLiteral("toggleAvailable"), QStringLiteral("Available")}};
}

grid::GridCell actions(std::vector<grid::CellAction> list)
{
    grid::ActionsCell cell;
    cell.actions = std::move(list);
    return {TableDesignUtil::kActionColumn, std::move(cell)};
}

// Leaves confirmTitle empty, so the dialog takes the table's own delete title unless the caller
// sets one afterwards.
grid::CellAction deleteAction(const QString& id, const QString& question)
{
    return {.id = id, .icon = grid::ActionIcon::Delete, .label = QStringLiteral("Delete"), .destructive = true, .confirmText = question};
}

QString deleteQuestion(const QString& name)
{
    return QStringLiteral("Are you sure you want to delete ") + fw::quoted(name) + QStringLiteral("? This action cannot be undone.");
}

// Typed cells go to the controller as JSON strings, the numeric ones too: 12 typed into Show Order
// is passed on as "12". Tick boxes do not come this way; they pass a JSON boolean.
jsonio::Value textValue(const QString& text)
{
    return jsonio::Value(jsonio::toJsonString(text));
}

// Underlined tabs 60 high that scroll sideways: the chosen one filled in the primary colour with
// its top corners rounded, the others on a neutral bar. A tap on any tab, the chosen one too, hands
// its position on.
QWidget* underlinedTabs(const QStringList& titles, int selected, std::function<void(int)> onTap, const QString& name,
                        QWidget* parent, const QStringList& icons = {})
{
    kit::TabStripLook look;
    look.face = Qt::transparent;
    look.edge = AppColors::instance().borderSoft;
    look.ink = AppColors::instance().black;
    look.chosenInk = AppColors::primary();
    look.chosenFaceInk = Qt::white;
    look.underline = 3;
    look.radius = theme::radius::well;
    look.padding = QMargins(20, 0, 20, 0);
    // Scaled and rounded once, then used both for the strip and for the scrolling frame around it,
    // so that the two heights agree.
    look.minimumHeight = qRound(customSizeScaler(60));
    look.gap = 0;
    auto* strip = new kit::TabStrip(look);
    strip->setObjectName(name);
    std::vector<kit::TabStrip::Tab> list;
    // A tab's id is its position written as text, which the tap handler turns back into a number:
    // the third tab has the id "2" and hands on 2. The icon list may be shorter than the titles or
    // empty; a tab without an icon name gets an empty icon.
    for (int i = 0; i < titles.size(); ++i) {
        const QString icon = i < icons.size() ? icons.at(i) : QString();
        list.push_back({QString::number(i), titles.at(i), icon.isEmpty() ? QIcon() : QIcon(SvgColorChanger::resourcePath(icon))});
    }
    strip->setTabs(std::move(list), QString::number(selected));
    strip->setOnChosen([onTap = std::move(onTap)](const QString& id) { onTap(id.toInt()); });
    return kit::scrolledTabStrip(strip, look.minimumHeight, parent);
}

// Gives back two things: the panel as the result and its layout through `column`, whose earlier
// value is overwritten.
QWidget* panelFrame(QWidget* parent, QVBoxLayout*& column)
{
    auto* panel = new QWidget(parent);
    column = kit::flatLayout<QVBoxLayout>(panel, theme::space::l);
    return panel;
}

// Built once and shared by both tree tables. The order matters, because productCategoriesPanel
// copies the list and adjusts entries 0, 1 and 4 by position.
const std::vector<Column>& entryColumns()
{
    static const std::vector<Column> columns = {{QStringLiteral("id"), QStringLiteral("ID"), 100, true},
                                                {QStringLiteral("key"), QStringLiteral("Key"), 250, false},
                                                {QStringLiteral("name"), QStringLiteral("Name"), 300, false},
                                                {QStringLiteral("showOrder"), QStringLiteral("Show Order"), 120, true},
                                                {QStringLiteral("isAvailable"), QStringLiteral("Available"), 120, true},
                                                {TableDesignUtil::kActionColumn, QStringLiteral("Actions"), 220, true}};
    return columns;
}

// A unit or category row, one of its sub-entries (sub >= 0), the line an open entry without
// sub-entries shows in their place (kNoSubs), or the header over an open entry's sub-entries
// (kSubHeader).
constexpr int kNoSubs = -2;
constexpr int kSubHeader = -3;
// `entry` is a position in the top-level list, not an id. `sub` is a position among that entry's
// sub-entries, -1 for the entry's own row, or one of the two markers above. A RowRef holds only
// until the list or the set of open entries changes.
struct RowRef {
    int entry = 0;
    int sub = -1;
};

} // namespace

QWidget* dropdownOptionsPanel(ManageAppConfigController* c, QWidget* parent)
{
    QVBoxLayout* column = nullptr;
    QWidget* panel = panelFrame(parent, column);
    column->addWidget(header(QStringLiteral("Drop Down Options"), QStringLiteral("Edit lists here, then use Save All in the app bar"), panel));
    // Only the lists with a tab; their positions in the table of types are what a tap selects.
    QStringList titles;
    // Maps a tab's number to its type's position. If only types 0 and 2 had tabs, this would be
    // {0, 2}, and a tap on tab 1 would select type 2.
    std::vector<int> positions;
    // Stays 0, the first tab, when the type now selected has no tab of its own.
    int selected = 0;
    const auto& types = AppConfigDropdownOptionsMixin::dropdownTypes();
    for (size_t i = 0; i < types.size(); ++i)
        if (types[i].hasTab) {
            // Checked before the position is added, so the size so far is exactly the number this
            // tab is about to get.
            if (int(i) == c->selectedDropdownTypeIndex.value())
                selected = int(positions.size());
            titles << types[i].title;
            positions.push_back(int(i));
        }
    // `positions` is captured by value because taps arrive long after this function has returned.
    column->addWidget(underlinedTabs(titles, selected, [c, positions](int tab) { c->selectDropdownType(positions[size_t(tab)]); },
                                     QStringLiteral("dropdownTypeTabs"), panel));

    auto source = std::make_unique<ListSource>();
    // The callbacks keep the controller, not the list, and ask for the current list each time, so
    // the same source serves after a change of type or an edit.
    source->count = [c] { return int(c->currentDropdownData().size()); };
    source->describe = [c](int index) {
        grid::DataGridRow row;
        const jsonio::Array& list = c->currentDropdownData();
        // A row past the end, or an item that is not a JSON object, yields an empty row here and a
        // refused edit in submit.
        const auto* item = index < int(list.size()) ? list[size_t(index)].if_object() : nullptr;
        if (!item)
            return row;
        // A plain cell: an option's id is shown but cannot be typed over, unlike a unit's id in
        // the tree table.
        row.cells.push_back(TableDesignUtil::normalDataGridCell(QStringLiteral("id"), textOf(*item, "id")));
        // Which JSON field holds the key or the name depends on the item, so the columns carry the
        // fixed names "transId" and "label", and submit translates them back.
        row.cells.push_back(input(QStringLiteral("transId"), AppConfigDropdownOptionsMixin::textKeyOf(*item), QStringLiteral("Translation Key")));
        row.cells.push_back(input(QStringLiteral("label"), AppConfigDropdownOptionsMixin::nameOf(*item), QStringLiteral("Name")));
        row.cells.push_back(input(QStringLiteral("showOrder"), QString::number(app_config_lists::wholeOf(item->if_contains("showOrder"))),
                                  QStringLiteral("Order"), true));
        row.cells.push_back(tick(app_config_lists::availableOf(*item)));
        const QString name = AppConfigDropdownOptionsMixin::nameOf(*item);
        row.cells.push_back(actions({deleteAction(QStringLiteral("delete"), deleteQuestion(name.isEmpty() ? QStringLiteral("Unknown") : name))}));
        return row;
    };
    source->submit = [c](int index, const QString& column, const QString& text) {
        const jsonio::Array& list = c->currentDropdownData();
        const auto* item = index < int(list.size()) ? list[size_t(index)].if_object() : nullptr;
        if (!item)
            return false;
        // The reverse of the translation in describe: for "transId" and "label" the item itself
        // says which field it uses. Another column, such as "showOrder", is already the field's
        // name.
        QString field = column;
        if (column == QLatin1String("transId"))
            field = AppConfigDropdownOptionsMixin::textKeyField(*item);
        else if (column == QLatin1String("label"))
            field = AppConfigDropdownOptionsMixin::nameField(*item);
        c->updateDropdownOptionField(index, field, textValue(text));
        return true;
    };
    // The names must match those given to the cells in describe, and come in the same order. The
    // widths add up to 990.
    const std::vector<Column> columns = {{QStringLiteral("id"), QStringLiteral("ID"), 100, true},
                                         {QStringLiteral("transId"), QStringLiteral("Translation Key"), 250, false},
                                         {QStringLiteral("label"), QStringLiteral("Name"), 300, false},
                                         {QStringLiteral("showOrder"), QStringLiteral("Show Order"), 120, true},
                                         {QStringLiteral("isAvailable"), QStringLiteral("Is Available"), 120, true},
                                         {TableDesignUtil::kActionColumn, QStringLiteral("Actions"), 100, true}};
    column->addWidget(listTable(std::move(source), c->isLoadingDropdownData, columns, QStringLiteral("dropdownOptionsTable"),
                                QStringLiteral("No options found. Click 'Add New Option' to create one."),
                                QStringLiteral("Add New Option"), [c] { c->addDropdownOption(); }, QStringLiteral("Delete Option?"),
                                [c](int row, const QString& id) {
                                    // This list is flat, so the table row is also the position in
                                    // the list and needs no translation.
                                    if (id == QLatin1String("delete"))
                                        c->deleteDropdownOption(row);
                                    else if (id == QLatin1String("toggleAvailable")) {
                                        // Fetched again at the time of the click, so the flip
                                        // starts from the record's present value and not from what
                                        // was drawn.
                                        const jsonio::Array& list = c->currentDropdownData();
                                        const auto* item = row < int(list.size()) ? list[size_t(row)].if_object() : nullptr;
                                        if (item)
                                            c->updateDropdownOptionField(row, QStringLiteral("isAvailable"),
                                                                         jsonio::Value(!app_config_lists::availableOf(*item)));
                                    }
                                },
                                panel),
                      1);
    return panel;
}

namespace {

// The rows of a two-level list: each entry, and under an open one its sub-entries.
std::vector<RowRef> flatten(const jsonio::Array& entries, const char* subKey, const std::function<bool(const QString&)>& open)
{
    // With entry 0 open and holding two sub-entries, entry 1 closed and entry 2 open but empty,
    // the rows are {0, -1}, {0, kSubHeader}, {0, 0}, {0, 1}, {1, -1}, {2, -1}, {2, kNoSubs}: 7
    // rows for 3 entries.
    std::vector<RowRef> rows;
    for (size_t i = 0; i < entries.size(); ++i) {
        // Added before the entry is looked at, so one that is not an object still takes up a row,
        // which describe leaves empty.
        rows.push_back({int(i), -1});
        const auto* entry = entries[i].if_object();
        if (!entry || !open(textOf(*entry, "id")))
            continue;
        const auto* subs = entry->if_contains(subKey);
        // A missing sub-list, or a value that is not an array, counts as having no sub-entries.
        const size_t count = subs && subs->is_array() ? subs->get_array().size() : 0;
        rows.push_back({int(i), count == 0 ? kNoSubs : kSubHeader});
        for (size_t j = 0; j < count; ++j)
            rows.push_back({int(i), int(j)});
    }
    return rows;
}

// Any negative `sub` gives the top-level entry, the two markers included, so callers must deal
// with marker rows before treating the result as the row's own record. Null means out of range or
// not an object. The pointer reaches into the live list and must not be kept across a change to
// it.
const jsonio::Object* entryAt(const jsonio::Array& entries, const char* subKey, RowRef ref)
{
    const auto* entry = ref.entry < int(entries.size()) ? entries[size_t(ref.entry)].if_object() : nullptr;
    if (!entry || ref.sub < 0)
        return entry;
    const auto* subs = entry->if_contains(subKey);
    if (!subs || !subs->is_array() || ref.sub >= int(subs->get_array().size()))
        return nullptr;
    return subs->get_array()[size_t(ref.sub)].if_object();
}

// What the two tree panels differ in.
struct TreeShape {
    QString name;          // object name of the table
    const char* subKey;    // "subUnits" or "subCategories"
    QString subWord;       // "Sub Unit", "Sub Category"
    QString noSubs;        // "No sub units.", "No sub categories."
    bool image = false;    // a category's picture in the first column
    // Returns the live list by reference and is called afresh for each use, so pointers from
    // entryAt point into the controller's data and not into a copy.
    std::function<jsonio::Array&()> entries;
    std::function<bool(const QString&)> isOpen;
    std::function<void(const QString&)> toggle;
    std::function<void(const QString&)> addSub;
    // Left unset for units; treeAction tests it before calling.
    std::function<void(const QString&)> pickImage; // with `image`
    // Deletes go by position, and for a sub-entry by its owner's id and its position below that
    // owner. The two update callbacks go by ids instead.
    std::function<void(int)> deleteEntry;
    std::function<void(const QString&, int)> deleteSub;
    std::function<void(const QString&, const QString&, const jsonio::Value&)> updateEntry;
    std::function<void(const QString&, const QString&, const QString&, const jsonio::Value&)> updateSub;
};

// The source's callbacks share ownership of the tree with the panel's action handler, so the
// TreeShape outlives the function that built it.
std::unique_ptr<ListSource> treeSource(std::shared_ptr<TreeShape> tree)
{
    auto source = std::make_unique<ListSource>();
    // The rows are worked out anew on each call, so opening an entry or editing the list leaves no
    // stored rows to bring up to date. The price is a walk over the whole list for each row
    // described.
    auto rows = [tree] { return flatten(tree->entries(), tree->subKey, tree->isOpen); };
    source->count = [rows] { return int(rows().size()); };
    source->describe = [tree, rows](int index) {
        grid::DataGridRow row;
        const auto all = rows();
        if (index >= int(all.size()))
            return row;
        const RowRef ref = all[size_t(index)];
        // Marker rows have no record of their own. They must be caught here, because entryAt would
        // return the owning entry and the row would be drawn as a second copy of it.
        if (ref.sub == kNoSubs || ref.sub == kSubHeader) {
            // Over an open entry's sub-entries, their own header, whose last cell is the way to add
            // one; without any, the line saying so in its place and the same button.
            const bool head = ref.sub == kSubHeader;
            // Blank for the line without sub-entries, so the same cells serve both kinds of row;
            // only the key cell then carries words, the noSubs text.
            const auto text = [head](const QString& column, const QString& words, bool centred) {
                return TableDesignUtil::normalDataGridCell(column, head ? words : QString(), {.alignLeft = !centred});
            };
            row.cells.push_back(text(QStringLiteral("id"), tree->image ? QStringLiteral("Image") : QStringLiteral("ID"), true));
            row.cells.push_back(head ? text(QStringLiteral("key"), QStringLiteral("Key"), false)
                                     : TableDesignUtil::normalDataGridCell(QStringLiteral("key"), tree->noSubs));
            row.cells.push_back(text(QStringLiteral("name"), QStringLiteral("Name"), false));
            row.cells.push_back(text(QStringLiteral("showOrder"), QStringLiteral("Show Order"), true));
            row.cells.push_back(text(QStringLiteral("isAvailable"), QStringLiteral("Available"), true));
            grid::ActionsCell add;
            // treeAction accepts this id on marker rows only, and takes the owner from the row's
            // position.
            add.actions = {{.id = QStringLiteral("addSub"), .icon = grid::ActionIcon::Add, .label = QStringLiteral("Add ") + tree->subWord}};
            add.worded = true;
            row.cells.push_back({TableDesignUtil::kActionColumn, std::move(add)});
            row.cells.push_back({ListSource::kSubRowMark, std::monostate{}});
            return row;
        }
        const jsonio::Object* entry = entryAt(tree->entries(), tree->subKey, ref);
        if (!entry)
            return row;
        const bool sub = ref.sub >= 0;
        // Goes into the input hints only, so the arrow shows in an empty field and is never part
        // of the stored text.
        const QString indent = sub ? QStringLiteral("↳ ") : QString();
        // With pictures, the first column is still named "id" but shows the image picker, or an
        // arrow on a sub-entry. Category ids therefore cannot be typed over in this table.
        if (tree->image) {
            if (sub)
                row.cells.push_back(TableDesignUtil::normalDataGridCell(QStringLiteral("id"), QStringLiteral("↳")));
            else
                row.cells.push_back(
                    TableDesignUtil::imagePickerDataGridCell(QStringLiteral("id"), textOf(*entry, "imageUrl"), QStringLiteral("pickImage")));
        } else {
            row.cells.push_back(input(QStringLiteral("id"), textOf(*entry, "id"), indent + QStringLiteral("ID")));
        }
        row.cells.push_back(input(QStringLiteral("key"), textOf(*entry, "key"), indent + QStringLiteral("Key")));
        row.cells.push_back(input(QStringLiteral("name"), textOf(*entry, "name"), indent + QStringLiteral("Name")));
        row.cells.push_back(input(QStringLiteral("showOrder"), QString::number(app_config_lists::wholeOf(entry->if_contains("showOrder"))),
                                  QStringLiteral("Order"), true));
        row.cells.push_back(tick(app_config_lists::availableOf(*entry)));
        std::vector<grid::CellAction> list;
        // Only top-level entries open and close; a sub-entry's one action is the delete.
        if (!sub) {
            const bool open = tree->isOpen(textOf(*entry, "id"));
            list.push_back({.id = QStringLiteral("toggle"), .icon = open ? grid::ActionIcon::Hide : grid::ActionIcon::View,
                            .label = open ? QStringLiteral("Hide") : QStringLiteral("Show"), .chip = true});
        }
        grid::CellAction remove = deleteAction(QStringLiteral("delete"), deleteQuestion(textOf(*entry, "name")));
        // The table's title speaks of the top-level entry, so a sub-entry brings its own, such as
        // "Delete Sub Category?".
        if (sub)
            remove.confirmTitle = QStringLiteral("Delete ") + tree->subWord + u'?';
        list.push_back(std::move(remove));
        row.cells.push_back(actions(std::move(list)));
        // Last, so that the cells before it keep their places when the mark is taken off.
        if (sub)
            row.cells.push_back({ListSource::kSubRowMark, std::monostate{}});
        return row;
    };
    // The index is resolved against the rows as they are now. A row that has gone, a marker row or
    // an entry that is not an object refuses the text.
    source->submit = [tree, rows](int index, const QString& column, const QString& text) {
        const auto all = rows();
        if (index >= int(all.size()))
            return false;
        const RowRef ref = all[size_t(index)];
        if (ref.sub == kNoSubs || ref.sub == kSubHeader)
            return false;
        // For a top-level row, owner and entry are the same record; for a sub-entry, the owner
        // supplies the first of the two ids that updateSub needs.
        const jsonio::Object* owner = entryAt(tree->entries(), tree->subKey, {ref.entry, -1});
        const jsonio::Object* entry = entryAt(tree->entries(), tree->subKey, ref);
        if (!owner || !entry)
            return false;
        // Copied out before the update, which may rewrite this very field: a unit's id is itself
        // an editable cell.
        const QString ownerId = textOf(*owner, "id");
        if (ref.sub < 0)
            tree->updateEntry(ownerId, column, textValue(text));
        else
            tree->updateSub(ownerId, textOf(*entry, "id"), column, textValue(text));
        return true;
    };
    return source;
}

// Carries out a button or tick of a tree row. It flattens the list again to find what the row
// stands for, so it must see the same open entries as when the row was drawn.
void treeAction(const std::shared_ptr<TreeShape>& tree, int index, const QString& id)
{
    const auto all = flatten(tree->entries(), tree->subKey, tree->isOpen);
    if (index >= int(all.size()))
        return;
    const RowRef ref = all[size_t(index)];
    const jsonio::Object* owner = entryAt(tree->entries(), tree->subKey, {ref.entry, -1});
    // Has to return for any id on a marker row. Further down, a negative `sub` is taken for the
    // entry itself, and a "delete" would remove the whole entry.
    if (owner && (ref.sub == kNoSubs || ref.sub == kSubHeader)) {
        if (id == QLatin1String("addSub"))
            tree->addSub(textOf(*owner, "id"));
        return;
    }
    const jsonio::Object* entry = entryAt(tree->entries(), tree->subKey, ref);
    if (!owner || !entry)
        return;
    // Both ids are copies, so they stay usable while the callbacks below change the list that
    // `owner` and `entry` point into.
    const QString ownerId = textOf(*owner, "id");
    const QString entryId = textOf(*entry, "id");
    if (id == QLatin1String("toggle"))
        tree->toggle(ownerId);
    else if (id == QLatin1String("pickImage") && ref.sub < 0 && tree->pickImage)
        tree->pickImage(ownerId);
    else if (id == QLatin1String("delete")) {
        // The markers are ruled out by now, so a negative `sub` can only be -1, the entry's own
        // row.
        if (ref.sub < 0)
            tree->deleteEntry(ref.entry);
        else
            tree->deleteSub(ownerId, ref.sub);
    } else if (id == QLatin1String("toggleAvailable")) {
        // Worked out from the record before the update is called, and passed as a JSON boolean.
        const jsonio::Value flipped(!app_config_lists::availableOf(*entry));
        if (ref.sub < 0)
            tree->updateEntry(ownerId, QStringLiteral("isAvailable"), flipped);
        else
            tree->updateSub(ownerId, entryId, QStringLiteral("isAvailable"), flipped);
    }
}

} // namespace

QWidget* unitsPanel(ManageAppConfigController* c, QWidget* parent)
{
    QVBoxLayout* column = nullptr;
    QWidget* panel = panelFrame(parent, column);
    column->addWidget(header(QStringLiteral("Product Units"), QStringLiteral("Edit units here, then use Save All in the app bar"), panel));
    auto tree = std::make_shared<TreeShape>();
    tree->name = QStringLiteral("unitsTable");
    // Kept as a bare pointer, which is fine for a string literal because it lives as long as the
    // program. A pointer into a temporary string would dangle once the panel is built.
    tree->subKey = "subUnits";
    tree->subWord = QStringLiteral("Sub Unit");
    tree->noSubs = QStringLiteral("No sub units.");
    // The return type is spelled out because a lambda's deduced type would drop the reference and
    // yield a copy of the list. `image` and `pickImage` keep their defaults, so the first column
    // shows an editable id.
    tree->entries = [c]() -> jsonio::Array& { return c->units; };
    tree->isOpen = [c](const QString& id) { return c->isUnitExpanded(id); };
    tree->toggle = [c](const QString& id) { c->toggleUnitExpansion(id); };
    tree->addSub = [c](const QString& id) { c->addSubUnit(id); };
    tree->deleteEntry = [c](int i) { c->deleteUnit(i); };
    tree->deleteSub = [c](const QString& id, int i) { c->deleteSubUnit(id, i); };
    tree->updateEntry = [c](const QString& id, const QString& f, const jsonio::Value& v) { c->updateUnitField(id, f, v); };
    tree->updateSub = [c](const QString& id, const QString& sub, const QString& f, const jsonio::Value& v) {
        c->updateSubUnitField(id, sub, f, v);
    };
    column->addWidget(listTable(treeSource(tree), c->isUnitsLoading, entryColumns(), tree->name,
                                QStringLiteral("No units found. Click 'Add Unit' to create one."), QStringLiteral("Add Unit"),
                                [c] { c->addUnit(); }, QStringLiteral("Delete Unit?"),
                                [tree](int row, const QString& id) { treeAction(tree, row, id); }, panel),
                      1);
    return panel;
}

QWidget* productCategoriesPanel(ManageAppConfigController* c, QWidget* parent)
{
    QVBoxLayout* column = nullptr;
    QWidget* panel = panelFrame(parent, column);
    column->addWidget(
        header(QStringLiteral("Product Categories"), QStringLiteral("Edit categories here, then use Save All in the app bar"), panel));
    QStringList titles;
    QStringList icons;
    // Each business type gets a tab, so a tab's number is already the type's index and needs no
    // table of positions as the drop-down lists do.
    for (const auto& tab : AppConfigProductCategoriesMixin::businessTypeTabs()) {
        titles << tab.label;
        icons << tab.icon;
    }
    column->addWidget(underlinedTabs(titles, c->selectedBusinessTypeIndex.value(), [c](int tab) { c->selectBusinessType(tab); },
                                     QStringLiteral("businessTypeTabs"), panel, icons));
    auto tree = std::make_shared<TreeShape>();
    tree->name = QStringLiteral("categoriesTable");
    tree->subKey = "subCategories";
    tree->subWord = QStringLiteral("Sub Category");
    tree->noSubs = QStringLiteral("No sub categories.");
    tree->image = true;
    // Follows the business type selected at the time of the call, so the tree always reads the
    // list of the chosen tab.
    tree->entries = [c]() -> jsonio::Array& { return c->currentCategories(); };
    tree->isOpen = [c](const QString& id) { return c->isCategoryExpanded(id); };
    tree->toggle = [c](const QString& id) { c->toggleCategoryExpansion(id); };
    tree->addSub = [c](const QString& id) { c->addSubCategory(id); };
    tree->pickImage = [c](const QString& id) { c->pickCategoryImage(id); };
    tree->deleteEntry = [c](int i) { c->deleteCategory(i); };
    tree->deleteSub = [c](const QString& id, int i) { c->deleteSubCategory(id, i); };
    tree->updateEntry = [c](const QString& id, const QString& f, const jsonio::Value& v) { c->updateCategoryField(id, f, v); };
    tree->updateSub = [c](const QString& id, const QString& sub, const QString& f, const jsonio::Value& v) {
        c->updateSubCategoryField(id, sub, f, v);
    };
    // A copy, since the shared list must stay as it is for units. The first column becomes a
    // narrower picture column, and the changes bring the widths from 1110 in total down to 1020.
    std::vector<Column> columns = entryColumns();
    columns[0] = {QStringLiteral("id"), QStringLiteral("Image"), 80, true};
    columns[1].width = 200;
    columns[4].width = 100;
    auto source = treeSource(tree);
    // A category's rows are drawn again when the editor redraws its group (a new picture, which
    // arrives after the tap that asked for it has long been handled).
    ListSource* rows = source.get();
    // One registration for each category in the list at this moment, under an id made from the
    // category's own. Items that are not objects have no id and are skipped.
    for (const jsonio::Value& entry : c->currentCategories()) {
        const auto* category = entry.if_object();
        if (!category)
            continue;
        const QString id = textOf(*category, "id");
        fw::Subscription region = c->onUpdate(
            rows,
            [tree, rows, id] {
                // The category is looked up again by id when the notice comes, since rows may have
                // moved in the meantime. Its sub-entries and their header share the owner and are
                // redrawn too: with category 0 closed and category 1 open over two sub-entries,
                // rows 1 to 4 are notified.
                const auto all = flatten(tree->entries(), tree->subKey, tree->isOpen);
                for (size_t i = 0; i < all.size(); ++i) {
                    const jsonio::Object* owner = entryAt(tree->entries(), tree->subKey, {all[i].entry, -1});
                    if (owner && textOf(*owner, "id") == id)
                        rows->notifyRowsChanged(int(i), int(i));
                }
            },
            {AppConfigProductCategoriesMixin::categoryRowId(id)});
        region.release();
    }
    // The source is moved only now, after the registrations have taken `rows`. That pointer stays
    // good, because listTable hands the same object to the table area and does not copy it.
    column->addWidget(listTable(std::move(source), c->isCategoriesLoading, columns, tree->name,
                                QStringLiteral("No categories found. Click 'Add Category' to create one."),
                                QStringLiteral("Add Category"), [c] { c->addCategory(); }, QStringLiteral("Delete Category?"),
                                [tree](int row, const QString& id) { treeAction(tree, row, id); }, panel),
                      1);
    return panel;
}

} // namespace app_config_panels
