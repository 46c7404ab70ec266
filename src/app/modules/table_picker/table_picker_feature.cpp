/*
 * Lets the user choose a restaurant table and say how many guests sit at it, either in a pop-up or
 * on a page of its own. TablePicker::setup describes the picker for both: how to load, draw,
 * search and confirm. Loading stores the active tables in a shared list that searching and
 * confirming read later. Confirming asks for the guest count and writes a shared result, which
 * pick() or the page reads after the picker has closed. The page takes its business and the
 * order's own table from the controller its route registers.
 */
#include "app/modules/table_picker/table_picker_feature.h"

#include "app/core/constants/routes.h"
#include "app/core/session/session_view.h"
#include "app/core/utils/pos_table_occupancy_util.h"
#include "app/core/utils/restaurant_table_floor_util.h"
#include "app/core/utils/screen_size_utils.h"
#include "app/custom_widgets/dialogs/kit_sheet.h"
#include "app/custom_widgets/dialogs/screen_popup.h"
#include "app/custom_widgets/floor/restaurant_table_card_shimmer.h"
#include "app/custom_widgets/floor/restaurant_table_look.h"
#include "app/custom_widgets/pickers/kit_pick.h"
#include "app/shell/feature.h"
#include "app/theme/app_colors.h"
#include "data/remote/v1/tables/table_api.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "framework/route_context.h"

#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtCore/QPointer>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <memory>

namespace {

// The page's argument, and the keys of what it closes with.
const char* const kAllowOccupiedKey = "allowOccupiedTableId";
const char* const kTableKey = "restaurantTable";
const char* const kGuestCountKey = "tableGuestCount";
const char* const kTableIdsKey = "restaurantTableIds";

// Compares without regard to case or outer spaces, so " occupied " gives "Occupied". A status not
// listed here is shown as it came, only trimmed, so a new one still appears on the card.
QString tableStatusLabel(const QString& status)
{
    const QString s = status.trimmed().toUpper();
    if (s == QLatin1String("AVAILABLE"))
        return QStringLiteral("Available");
    if (s == QLatin1String("OCCUPIED"))
        return QStringLiteral("Occupied");
    if (s == QLatin1String("RESERVED"))
        return QStringLiteral("Reserved");
    if (s == QLatin1String("MAINTENANCE"))
        return QStringLiteral("Maintenance");
    if (s == QLatin1String("MERGED"))
        return QStringLiteral("Merged");
    return status.trimmed();
}

// Unlike the status, the code must match exactly: "INDOOR" gives "Indoor", while "indoor" or an
// unknown code comes back unchanged. The search uses this label too, so a change here also changes
// what typing finds.
QString tableTypeLabel(const QString& code)
{
    static const std::pair<const char*, const char*> kTypes[] = {
        {"INDOOR", "Indoor"}, {"OUTDOOR", "Outdoor"}, {"VIP", "VIP"}, {"WINDOW", "Window"}};
    for (const auto& [id, label] : kTypes)
        if (code == QLatin1String(id))
            return QString::fromLatin1(label);
    return code;
}

// `blocked` is tested first, so a table that cannot be taken is red whatever its status text says.
// Reserved, maintenance, merged and unknown statuses all fall through to neutral.
BadgeTone statusTone(const QString& status, bool blocked)
{
    const QString s = status.trimmed().toUpper();
    if (blocked || s == QLatin1String("OCCUPIED"))
        return BadgeTone::danger;
    if (s == QLatin1String("AVAILABLE"))
        return BadgeTone::success;
    return BadgeTone::neutral;
}

QLabel* guestLabel(const QString& text, QWidget* parent, int px, bool strong = false)
{
    auto* l = new QLabel(text, parent);
    // As plain text, characters such as "<" are shown as they are and not read as markup.
    l->setTextFormat(Qt::PlainText);
    QFont f = l->font();
    f.setPixelSize(px);
    f.setWeight(strong ? QFont::DemiBold : QFont::Normal);
    l->setFont(f);
    return l;
}

// "Guests at T4": the number of guests, from 1 to the table's limit, on the kit's sheet (the
// dialog frame on a wide window, hanging from the bottom edge on a phone).
QCoro::Task<std::optional<int64_t>> promptGuestCount(RestaurantTable table)
{
    const QString name = table.tableName.trimmed();
    const int64_t limit = TablePicker::guestLimit(table);
    // The field does not exist until the sheet builds its body, yet the OK handler must reach it.
    // Both share this slot: the body fills it, and the QPointer in it turns null if the field is
    // destroyed.
    auto edit = std::make_shared<QPointer<QLineEdit>>();
    kit::SheetSetup<int64_t> sheet;
    sheet.title = name.isEmpty() ? QStringLiteral("Guests at table") : QStringLiteral("Guests at ") + name;
    sheet.names = QStringLiteral("guestCount");
    sheet.placement = kit::SheetPlacement::Bottom;
    sheet.dismissible = false;
    sheet.primaryText = QStringLiteral("OK");
    sheet.busyText = QStringLiteral("OK");
    sheet.secondaryText = QStringLiteral("Cancel");
    sheet.body = [table, limit, edit](const fw::RouteContext& ctx, QWidget* parent) -> QWidget* {
        auto* body = new QWidget(parent);
        body->setObjectName(QStringLiteral("guestCountDialog"));
        auto* v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(guestLabel(QStringLiteral("Table capacity: ") + QString::number(table.capacity) + QStringLiteral(" guests"),
                                body, 13));
        v->addWidget(guestLabel(QStringLiteral("Number of guests"), body, 13));
        auto* field = new QLineEdit(body);
        field->setObjectName(QStringLiteral("guestCountField"));
        field->setPlaceholderText(QStringLiteral("Enter 1 – ") + QString::number(limit));
        // The length follows the limit's digits: a limit of 12 allows two characters and 500
        // allows three. 99 can therefore still be typed for a limit of 12, and parseGuests refuses
        // it.
        field->setMaxLength(int(QString::number(limit).size()));
        // The pattern also accepts an empty field, so Enter on an empty field still emits
        // returnPressed and leads to the refusal message instead of doing nothing.
        field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), field));
        v->addWidget(field);
        v->addStretch(1); // the lines stay together at the top when the sheet is taller than they are
        *edit = field;
        const fw::DialogHandle handle = ctx.dialog();
        // Enter takes the same check as the OK button but closes the sheet itself. The value must
        // go in as int64_t, the type the sheet is opened with, because std::any gives a value back
        // only under its exact type.
        QObject::connect(field, &QLineEdit::returnPressed, field, [field, table, handle]() mutable {
            if (const std::optional<int64_t> guests = TablePicker::parseGuests(field->text(), table))
                handle.close(std::any(*guests));
            else
                fw::toastError(TablePicker::guestRefusal(table));
        });
        field->setFocus();
        return body;
    };
    // Runs for the OK button. A number out of range shows the refusal and returns no value.
    sheet.primary = [table, edit]() -> QCoro::Task<std::optional<int64_t>> {
        QLineEdit* field = edit->data();
        if (!field)
            co_return std::nullopt;
        const std::optional<int64_t> guests = TablePicker::parseGuests(field->text(), table);
        if (!guests)
            fw::toastError(TablePicker::guestRefusal(table));
        co_return guests;
    };
    auto opened = kit::openSheet<int64_t>(std::move(sheet));
    const fw::RouteOutcome<int64_t> outcome = co_await std::move(opened);
    // A sheet that ends without a number, as with Cancel, gives nullopt, which the confirm step
    // treats as "not confirmed".
    if (!outcome.hasValue() || !outcome.value)
        co_return std::nullopt;
    co_return *outcome.value;
}

// The phone's table form, opened over the picker (even when that form is open already); the saved
// table's id is selected when the picker's tables load again.
QCoro::Task<std::optional<kit::PickCreated>> openCreateTableScreen(QPointer<fw::Navigator> navigator)
{
    // The navigator is held weakly, so it may have gone by the time this task starts.
    if (!navigator)
        co_return std::nullopt;
    fw::ArgMap args{{QStringLiteral("isCreate"), true}, {QStringLiteral("pos_table_picker_create"), true}};
    auto opening = navigator->toNamed(Routes::TABLE_CREATE_EDIT_MOB, args);
    const std::any result = co_await std::move(opening);
    // Anything but an explicit true under "result" counts as not saved, and that includes closing
    // the form with no result at all.
    if (!fw::argValue<bool>(result, QStringLiteral("result")).value_or(false))
        co_return std::nullopt;
    const std::optional<RestaurantTable> table = fw::argValue<RestaurantTable>(result, QStringLiteral("table"));
    // A save that returned no table still counts as created, but with an empty id, so there is
    // nothing to select by.
    co_return kit::PickCreated{table ? table->id : QString(), {}};
}

} // namespace

Feature tablePickerFeature()
{
    auto routes = [] {
        // The controller is put into the registry while the route's bindings run, and page() then
        // finds it there. A missing argument becomes an empty id, which names no table as the
        // order's own.
        return std::vector<AppPages::PageRow>{
            {.path = Routes::PATH_POS_SELECT_RESTAURANT_TABLE,
             .title = QStringLiteral("Select Table"),
             .screenName = QStringLiteral("SelectRestaurantTableView"),
             .page = &SelectRestaurantTableController::page,
             .bindings = {[](const fw::RouteContext& ctx) {
                 // The order's own table, given by its id, stays pickable though it is in use.
                 ctx.registry().put(std::make_shared<SelectRestaurantTableController>(
                     session_view::defaultBusinessId(),
                     fw::argValue<QString>(ctx.arguments, QString::fromLatin1(kAllowOccupiedKey))
                         .value_or(QString())));
             }}}};
    };
    return {.name = QStringLiteral("table picker"), .routes = routes};
}

// A capacity of 4 gives a limit of 4, while a capacity of 0 or less counts as not set and gives
// 500. The hint, the field's length, the refusal text and parseGuests all use this one figure, so
// they cannot disagree.
int64_t TablePicker::guestLimit(const RestaurantTable& table)
{
    return table.capacity >= 1 ? table.capacity : 500;
}

kit::ChoiceRow TablePicker::rowOf(const RestaurantTable& t, const QString& holdBindingId, const QString& boundTableId)
{
    kit::ChoiceRow row;
    row.key = t.id;
    row.title = t.tableName.trimmed().isEmpty() ? QStringLiteral("—") : t.tableName.trimmed();
    // Number "12" with capacity 4 reads "#12 — Capacity: 4 seats". A table without a number shows
    // the capacity alone, with no dangling dash.
    QStringList detail;
    if (!t.tableNumber.trimmed().isEmpty())
        detail << QStringLiteral("#") + t.tableNumber.trimmed();
    detail << QStringLiteral("Capacity: ") + QString::number(t.capacity) + QStringLiteral(" seats");
    row.subtitle = detail.join(QStringLiteral(" — "));
    row.italicSubtitle = true;
    // Being occupied does not decide this alone: the hold binding and the bound table id are
    // weighed too, so the order's own table can stay selectable.
    row.enabled = PosTableOccupancyUtil::isSelectable(t, holdBindingId, boundTableId);
    row.icon = MaterialIcon::tableRestaurant;
    // Applies to any occupied table, including one that can still be picked, so the accent and the
    // note do not mean that the row is disabled.
    if (PosTableOccupancyUtil::isOccupied(t)) {
        row.accent = AppColors::primary(); // the table's icon
        row.note = PosTableOccupancyUtil::occupiedSubtitle(t);
    }
    // A table that can be picked carries its selection mark; any other says it is in use and
    // ignores taps.
    if (!row.enabled)
        row.trailing = QStringLiteral("In use");
    return row;
}

kit::ChoiceRow TablePicker::cardOf(const RestaurantTable& t, const QString& holdBindingId, const QString& boundTableId)
{
    kit::ChoiceRow card;
    card.key = t.id;
    card.title = t.tableName.trimmed().isEmpty() ? QStringLiteral("—") : t.tableName.trimmed();
    card.group = QStringLiteral("Floor #") + QString::number(t.floorNumber);
    card.enabled = PosTableOccupancyUtil::isSelectable(t, holdBindingId, boundTableId);
    const bool occupied = PosTableOccupancyUtil::isOccupied(t);
    // Blocked means occupied and not selectable. A free table that is not selectable, whatever the
    // reason, is not blocked: it keeps its own status label and tone, though it is disabled.
    const bool blocked = occupied && !card.enabled;
    const QString status = blocked ? QStringLiteral("In use") : tableStatusLabel(t.status);
    card.badges = {status, tableTypeLabel(t.tableType)};
    // One tone against two badges: it belongs to the first, the status. The type badge is given
    // none.
    card.badgeTones = {statusTone(t.status, blocked)};
    const bool ownOccupied = occupied && !blocked;
    // Seats first, then guests, in the order of the icons below. The order's own table for 4 with
    // 3 guests shows "4" and "3"; a table used by another order shows "4" and a dash, so its guest
    // count is not given.
    card.stats = {QString::number(t.capacity),
                  ownOccupied && t.guestCount > 0 ? QString::number(t.guestCount) : QStringLiteral("—")};
    card.statIcons = {MaterialIcon::eventSeat, MaterialIcon::people};
    // May still be empty for an occupied table, which is why both occupied cases below have a text
    // to fall back on.
    const QString since = occupied ? PosTableOccupancyUtil::occupiedSubtitle(t) : QString();
    if (blocked)
        card.subtitle = since.isEmpty() ? QStringLiteral("In use") : since;
    else if (!occupied)
        card.subtitle = QStringLiteral("Capacity: ") + QString::number(t.capacity) + QStringLiteral(" seats · ") + status;
    else
        card.subtitle = since.isEmpty() ? QStringLiteral("In use · ") + status.trimmed() : since;
    // The guests of the order's own table stand out in red; any other figure is in the accent.
    card.statColours = {QColor(), ownOccupied ? table_look::pickerGuestsInk() : QColor()};
    // Both looks are worked out in advance, so choosing a card only swaps one for the other. For a
    // table that is not selectable the two are the same, because "chosen" counts only together
    // with "selectable".
    card.cardLook = TablePicker::cardLook(blocked, false, occupied, card.enabled, t);
    card.chosenCardLook = TablePicker::cardLook(blocked, true, occupied, card.enabled, t);
    card.accent = card.cardLook->accent;
    return card;
}

kit::ChoiceCardLook TablePicker::cardLook(bool blocked, bool selected, bool occupied, bool selectable, const RestaurantTable& t)
{
    // The order of the tests matters. Blocked wins over everything, then a chosen table, then a
    // free one, where only the status AVAILABLE gets its own look and RESERVED, for example,
    // becomes Free. What remains is occupied but not blocked, which is the order's own table.
    const table_look::PickerCardState state = blocked                 ? table_look::PickerCardState::Blocked
                                              : selected && selectable ? table_look::PickerCardState::Chosen
                                              : !occupied && t.status.trimmed().toUpper() == QLatin1String("AVAILABLE")
                                                  ? table_look::PickerCardState::Available
                                              : !occupied ? table_look::PickerCardState::Free
                                                          : table_look::PickerCardState::OwnOccupied;
    const table_look::CardTheme c = table_look::pickerCard(state, t.status);
    // The values are matched by position, so their order must follow the fields of ChoiceCardLook.
    // Swapping two colours would still compile.
    return {c.accent, c.accentSoft, c.headerBg, c.border, c.glow, c.pillText, c.pillBg};
}

bool TablePicker::matchesSearch(const RestaurantTable& table, const QString& typed)
{
    if (typed.isEmpty())
        return true;
    // The typed text is not trimmed, so a space in it must be found too. The type is compared by
    // its label: "door" finds both Indoor and Outdoor tables.
    const QString query = typed.toLower();
    return table.tableName.toLower().contains(query) || table.tableNumber.toLower().contains(query)
        || tableTypeLabel(table.tableType).toLower().contains(query);
}

QString TablePicker::guestRefusal(const RestaurantTable& table)
{
    return QStringLiteral("Enter guests between 1 and ") + QString::number(guestLimit(table));
}

std::optional<int64_t> TablePicker::parseGuests(const QString& typed, const RestaurantTable& table)
{
    bool ok = false;
    const qlonglong n = typed.trimmed().toLongLong(&ok);
    // For a limit of 4, "4" and " 3 " are accepted, while "0", "5" and an empty text are refused.
    // A number too large for 64 bits clears `ok` and is refused as well, so the cast below cannot
    // lose digits.
    if (!ok || n < 1 || n > guestLimit(table))
        return std::nullopt;
    return int64_t(n);
}

kit::Pick<RestaurantTable> TablePicker::setup(fw::Navigator* navigator, QString businessId, QString boundTableId,
                                              QString holdBindingId, bool cards,
                                              std::shared_ptr<std::optional<TablePickResult>> result)
{
    // Shared by the load, search and confirm handlers, which run at different times. It holds what
    // the last successful load brought; a failed load leaves it as it was.
    auto all = std::make_shared<std::vector<RestaurantTable>>();
    kit::Pick<RestaurantTable> p;
    p.setup.title = QStringLiteral("Select Table");
    p.setup.name = QStringLiteral("tablePicker");
    p.setup.selectIcon = MaterialIcon::checklist;
    p.setup.unfilledRows = true; // a free row that is not chosen shows only its frame
    // The phone's list points to "Add new table" under the search.
    p.setup.emptyText = cards ? QStringLiteral("No tables yet.") : QStringLiteral("No tables yet. Add one to continue.");
    // The desktop pop-up waits with a grid of table cards; the phone's full-screen picker with rows.
    p.setup.loadingView = [cards](QWidget* parent) -> QWidget* {
        if (cards)
            return new TablePickerShimmer(parent);
        return new ShimmerTablePickerRows(parent);
    };
    // Only the phone's list offers to add a table; the desktop pop-up's cards do not.
    if (!cards) {
        kit::PickAddNew addNew;
        addNew.text = QStringLiteral("Add new table");
        // The plain pointer is wrapped in a QPointer because the button may be tapped long after
        // setup() has returned.
        addNew.open = [navigator = QPointer<fw::Navigator>(navigator)] { return openCreateTableScreen(navigator); };
        p.setup.addNew = addNew;
    }
    // The two text arguments are ignored: the whole list is loaded and searched locally by
    // `matches`. A failure is told through `error` together with nullopt, so an empty list means a
    // load that worked and found no tables. The captures live in this function object and not in
    // the coroutine, so it must stay alive until the load ends.
    p.load = [businessId, all, cards](QString, QString, QString* error) -> QCoro::Task<std::optional<std::vector<RestaurantTable>>> {
        // Stops before any request is made, since the tables are asked for by business.
        if (businessId.trimmed().isEmpty()) {
            *error = QStringLiteral("Business not selected.");
            co_return std::nullopt;
        }
        jsonio::Object filter;
        filter["isActive"] = true;
        auto request = RestaurantTableApi::listAll(businessId.trimmed(), {}, jsonio::JsonMap(std::move(filter)));
        const auto reply = co_await std::move(request);
        if (reply.isFailure()) {
            // The error's own text is used when there is one; a blank one is replaced, so the
            // picker does not fail with an empty message.
            const QString said = reply.error()->userMessage();
            *error = said.trimmed().isEmpty() ? QStringLiteral("Error While requesting") : said;
            co_return std::nullopt;
        }
        // Collects the active tables, merged ones included. The full list goes into the shared
        // `all` because confirming needs the members of a merged group, which the list on screen
        // leaves out.
        std::vector<RestaurantTable> tables;
        for (const RestaurantTable& t : reply.data()->items)
            if (t.isActive)
                tables.push_back(t);
        *all = tables;
        // A merged group is picked by its primary table; its other tables are not listed.
        std::vector<RestaurantTable> shown;
        for (const RestaurantTable& t : tables)
            if (!t.isMergedSecondary())
                shown.push_back(t);
        // The cards come by floor and, on a floor, by name; the phone's rows as the back end lists
        // them (the newest first).
        if (cards)
            std::stable_sort(shown.begin(), shown.end(), [](const RestaurantTable& a, const RestaurantTable& b) {
                // Floor 1 comes before floor 2 whatever the names. Names compare as text without
                // regard to case, so "T10" stands before "T2", and tables with equal names keep
                // the order they were loaded in.
                if (a.floorNumber != b.floorNumber)
                    return a.floorNumber < b.floorNumber;
                return a.tableName.toLower() < b.tableName.toLower();
            });
        co_return shown;
    };
    // The time a table has been in use runs on: its row or card is drawn again every 30 seconds,
    // for as long as the picker is open.
    p.watchRows = [](QObject* picker, std::function<void()> redraw) {
        // The timer is given the picker as its context object, which ties the redraws to the
        // picker's life.
        fw::Clock::instance().every(std::chrono::seconds(30), picker, std::move(redraw));
    };
    p.setup.cardGrid = cards;
    // A search finds tables by name, number or type, whatever the card's footer says.
    p.setup.matches = [all](const kit::ChoiceRow& row, const QString& typed) {
        // A row knows only its key, so the table is found again by id. A row whose id is not in
        // the loaded list matches nothing, even when the search text is empty.
        const auto table = std::find_if(all->begin(), all->end(), [&](const RestaurantTable& t) { return t.id == row.key; });
        return table != all->end() && TablePicker::matchesSearch(*table, typed);
    };
    p.row = [boundTableId, holdBindingId, cards](const RestaurantTable& t) {
        // Mind the order: setup() takes the bound table before the hold binding, while cardOf and
        // rowOf take them the other way round. Both are strings, so a mix-up compiles and makes
        // the wrong tables selectable.
        return cards ? TablePicker::cardOf(t, holdBindingId, boundTableId) : TablePicker::rowOf(t, holdBindingId, boundTableId);
    };
    // Returning true lets the picker close. The result has to be written before that, because the
    // code that opened the picker reads it as soon as the picker is done.
    p.confirm = [all, result](std::vector<RestaurantTable> chosen) -> QCoro::Task<bool> {
        if (chosen.empty())
            co_return false;
        // Only the first chosen table is used. It is copied, so it stays unchanged while the guest
        // sheet is open, even if the tables load again.
        const RestaurantTable table = chosen.front();
        auto asking = promptGuestCount(table);
        const std::optional<int64_t> guests = co_await std::move(asking);
        if (!guests)
            co_return false; // the picker stays open with its choice
        // The new count goes into both the table copy and `guests`, so a reader of either sees the
        // same number and not the count the table was loaded with. The ids come from the full
        // list, so a merged group brings its other tables along.
        TablePickResult picked;
        picked.table = table;
        picked.table.guestCount = *guests;
        picked.guests = *guests;
        picked.tableIds = RestaurantTableFloorUtil::memberIdsFor(table, *all);
        *result = picked;
        co_return true;
    };
    return p;
}

QCoro::Task<std::optional<TablePickResult>> TablePicker::pick(fw::Navigator* navigator, QString businessId, QString boundTableId,
                                                              QString holdBindingId)
{
    // Starts empty and is filled only by the confirm step. The setup holds it together with this
    // coroutine, so either may end first.
    auto result = std::make_shared<std::optional<TablePickResult>>();
    // The desktop pop-up shows the tables as cards by floor; the phone's picker as rows.
    auto picking = kit::pick(navigator, setup(navigator, std::move(businessId), std::move(boundTableId), std::move(holdBindingId),
                                              ScreenSizeUtils::isDesktopWebLikeMode(), result));
    const auto picked = co_await std::move(picking);
    // Both must be there: the picker reporting a choice, and the confirm step having stored the
    // table with its guests.
    if (!picked || !*result)
        co_return std::nullopt;
    co_return **result;
}

// Both ids are trimmed once here, so the page passes them on as they are. An id of spaces only
// becomes empty, and an empty business id makes the load stop with its message.
SelectRestaurantTableController::SelectRestaurantTableController(QString businessId, QString allowOccupiedTableId)
    : businessId(businessId.trimmed()), allowOccupiedTableId(allowOccupiedTableId.trimmed())
{}

// Packs the choice for the screen that opened the route. The values are read back by type as well
// as by key, so the ids are given as a plain list of strings, and changing a type here must be
// matched where it is read.
fw::ArgMap SelectRestaurantTableController::resultOf(const TablePickResult& picked)
{
    QList<QString> ids = picked.tableIds;
    return {{QString::fromLatin1(kTableKey), picked.table},
            {QString::fromLatin1(kGuestCountKey), picked.guests},
            {QString::fromLatin1(kTableIdsKey), ids}};
}

QWidget* SelectRestaurantTableController::page(const fw::RouteContext& ctx)
{
    // Relies on the route's binding having registered the controller, which carries the two ids
    // the setup needs.
    auto c = ctx.find<SelectRestaurantTableController>();
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("SelectRestaurantTableView"));
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    QPointer<fw::Navigator> navigator = ctx.navigator();
    auto result = std::make_shared<std::optional<TablePickResult>>();
    // The page lists the tables as rows; back answers an empty map.
    kit::Pick<RestaurantTable> p = TablePicker::setup(navigator, c->businessId, c->allowOccupiedTableId, QString(), false, result);
    // Copied out first because the setup is moved into the picker on the next statement.
    const QString name = p.setup.name;
    QWidget* picker = kit::pickPage<RestaurantTable>(
        std::move(p), [navigator, result](std::optional<std::vector<kit::Picked<RestaurantTable>>> picked) {
            // The navigator may be destroyed while the picker is open; then there is no route left
            // to answer.
            if (!navigator)
                return;
            // The map is filled only when the picker reports a choice and the confirm step has
            // stored a result. The caller gets a map in either case and tells a cancel by its
            // missing keys.
            navigator->back(std::any(picked && *result ? resultOf(**result) : fw::ArgMap{}));
        });
    picker->setObjectName(name); // the same picker as in the pop-up, on a page
    column->addWidget(picker);
    return holder;
}

