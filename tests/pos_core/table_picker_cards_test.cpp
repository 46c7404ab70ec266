// The till's table picker: a table as a card of the desktop grid (its floor's heading, the status
// and type pills, the seats and guests figures with their icons, the footer line, whether it can
// be taken) and the
// number of guests a table takes, with the refusal of any other number; what a search finds; a
// table as a row of the phone's list (its icon, its mark or "In use"); the list's empty text and
// the 30-second redraw that keeps the time a table has been in use running.
#include "app/core/utils/pos_table_occupancy_util.h"
#include "app/custom_widgets/pickers/kit_pick.h"
#include "app/modules/table_picker/table_picker_feature.h"
#include "app/theme/app_colors.h"
#include "support/async.h"
#include "support/virtual_clock.h"

#include <QtCore/QObject>

#include <gtest/gtest.h>

namespace table_picker_cards_test {

// Builds tables in chosen states and compares what the picker makes of them: cards, phone rows,
// colours, guest limits, search hits and the list's setup. The tests share one sample table with a
// fixed id, and binding that id is what turns an occupied table from another order's into the
// order's own. The last tests go through the complete setup, using virtual time for the periodic
// redraw and an awaited load for a blank business.
RestaurantTable table(const QString& status, int64_t capacity, int64_t guests = 0, const QString& orderId = {})
{
    RestaurantTable t;
    t.id = QStringLiteral("tbl-1");
    // The spaces are deliberate: cards and rows must show "T1", so a title that isn't trimmed
    // fails.
    t.tableName = QStringLiteral(" T1 ");
    t.capacity = capacity;
    t.tableType = QStringLiteral("OUTDOOR");
    t.status = status;
    t.guestCount = guests;
    t.currentPosOrderId = orderId;
    t.floorNumber = 2;
    t.isActive = true;
    return t;
}

// Whether a card can be taken depends on the binding as well as the status: the same OCCUPIED
// status is disabled when unbound and enabled when the order holds the table.
TEST(TablePickerCards, ACardShowsItsFloorPillsFiguresAndFooterByState)
{
    // The guests figure and the footer follow different rules. With 2 guests of 4, another order's
    // table shows a dash as its figure while its footer reads "2 / 4 guests"; the order's own
    // table with 3 of 6 shows 3 in both places. With no guests recorded, the own table falls back
    // to a dash and an "In use" footer.
    const struct {
        const char* name;
        RestaurantTable table;
        QString boundTableId;
        bool enabled;
        QStringList pills;
        QStringList stats;
        QString footer;
    } cases[] = {
        {"free",
         table(QStringLiteral("AVAILABLE"), 4),
         {},
         true,
         {QStringLiteral("Available"), QStringLiteral("Outdoor")},
         {QStringLiteral("4"), QStringLiteral("—")},
         QStringLiteral("Capacity: 4 seats · Available")},
        {"reserved, still free to take",
         table(QStringLiteral("RESERVED"), 6),
         {},
         true,
         {QStringLiteral("Reserved"), QStringLiteral("Outdoor")},
         {QStringLiteral("6"), QStringLiteral("—")},
         QStringLiteral("Capacity: 6 seats · Reserved")},
        {"another order's table",
         table(QStringLiteral("OCCUPIED"), 4, 2, QStringLiteral("pos-9")),
         {},
         false,
         {QStringLiteral("In use"), QStringLiteral("Outdoor")},
         {QStringLiteral("4"), QStringLiteral("—")},
         QStringLiteral("2 / 4 guests")},
        {"the order's own table",
         table(QStringLiteral("OCCUPIED"), 6, 3, QStringLiteral("pos-9")),
         QStringLiteral("tbl-1"),
         true,
         {QStringLiteral("Occupied"), QStringLiteral("Outdoor")},
         {QStringLiteral("6"), QStringLiteral("3")},
         QStringLiteral("3 / 6 guests")},
        {"the order's own table, nothing recorded",
         table(QStringLiteral("OCCUPIED"), 6),
         QStringLiteral("tbl-1"),
         true,
         {QStringLiteral("Occupied"), QStringLiteral("Outdoor")},
         {QStringLiteral("6"), QStringLiteral("—")},
         QStringLiteral("In use · Occupied")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const kit::ChoiceRow card = TablePicker::cardOf(c.table, {}, c.boundTableId);
        EXPECT_EQ(card.key, QStringLiteral("tbl-1"));
        EXPECT_EQ(card.title, QStringLiteral("T1"));
        EXPECT_EQ(card.group, QStringLiteral("Floor #2"));
        EXPECT_EQ(card.enabled, c.enabled);
        EXPECT_EQ(card.badges, c.pills);
        EXPECT_EQ(card.stats, c.stats);
        EXPECT_EQ(card.subtitle, c.footer);
        // The seats after a seat icon, the guests after a people icon.
        EXPECT_EQ(card.statIcons, (std::vector<MaterialIcon>{MaterialIcon::eventSeat, MaterialIcon::people}));
    }
    RestaurantTable unnamed = table(QStringLiteral("AVAILABLE"), 2);
    // A name of spaces counts as no name, so the title is a dash and not a blank.
    unnamed.tableName = QStringLiteral("  ");
    EXPECT_EQ(TablePicker::cardOf(unnamed, {}, {}).title, QStringLiteral("—"));
    // The phone's rows keep the floor out of their detail line.
    EXPECT_EQ(TablePicker::rowOf(table(QStringLiteral("AVAILABLE"), 4), {}, {}).subtitle, QStringLiteral("Capacity: 4 seats"));
}

// The light look of a card, by the first of its states that holds.
TEST(TablePickerCards, ACardsColoursFollowTheFirstStateThatHolds)
{
    const QColor primary = AppColors::primary();
    const QColor red(0xC4, 0x33, 0x08);
    const QColor green(0x01, 0x4A, 0x32);
    const auto at = [](QColor c, qreal opacity) { return colourAtOpacity(c, opacity); };
    const QColor midGrey(0x94, 0xA3, 0xB8);
    const struct {
        const char* name;
        RestaurantTable table;
        QString bound;
        // Not passed to cardOf, which prepares both looks in advance; this picks which of the two
        // is compared. The first case sets it on a table that can't be taken, where the red look
        // must win over the chosen one.
        bool chosen;
        kit::ChoiceCardLook look;
    } cases[] = {
        {"another order's table, even chosen",
         table(QStringLiteral("OCCUPIED"), 4, 2, QStringLiteral("pos-9")),
         {},
         true,
         {red, QColor(0xFF, 0xF5, 0xF5), QColor(0xFF, 0xC4, 0xB8), QColor(0xE8, 0x78, 0x55), Qt::transparent, red,
          QColor(0xFF, 0xF5, 0xF5)}},
        {"chosen and free to take",
         table(QStringLiteral("AVAILABLE"), 4),
         {},
         true,
         {primary, at(primary, 0.08), at(primary, 0.08), primary, at(primary, 0.20), primary, at(primary, 0.10)}},
        {"free",
         table(QStringLiteral("AVAILABLE"), 4),
         {},
         false,
         {green, QColor(0xEC, 0xFD, 0xF3), QColor(0xA8, 0xDC, 0xC0), midGrey, at(primary, 0.12), green, QColor(0xEC, 0xFD, 0xF3)}},
        {"reserved",
         table(QStringLiteral("RESERVED"), 4),
         {},
         false,
         {primary, at(primary, 0.08), QColor(Qt::white), midGrey, at(primary, 0.12), QColor(0xC2, 0x41, 0x0C),
          QColor(0xFF, 0xF7, 0xED)}},
        {"the order's own table",
         table(QStringLiteral("OCCUPIED"), 6, 3, QStringLiteral("pos-9")),
         QStringLiteral("tbl-1"),
         false,
         {red, QColor(0xFF, 0xF5, 0xF5), QColor(0xFF, 0xC4, 0xB8), QColor(0xCB, 0xD5, 0xE1), at(red, 0.15), red,
          QColor(0xFF, 0xF5, 0xF5)}},
    };
    // Reduces a look to comparable numbers. Fully transparent colours all become 0, since their
    // hidden red, green and blue don't matter on screen, and the others are compared as 8-bit
    // channels with alpha, so tiny rounding differences in opacity don't count.
    const auto rgba = [](const kit::ChoiceCardLook& l) {
        std::vector<QRgb> out;
        for (const QColor& c : {l.accent, l.accentSoft, l.headerBg, l.border, l.glow, l.pillForeground, l.pillBackground})
            out.push_back(c.alpha() == 0 ? 0 : c.rgba());
        return out;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const kit::ChoiceRow card = TablePicker::cardOf(c.table, {}, c.bound);
        const std::optional<kit::ChoiceCardLook>& look = c.chosen ? card.chosenCardLook : card.cardLook;
        // Stops here when the look is absent, because the next line dereferences it.
        ASSERT_TRUE(look.has_value());
        EXPECT_EQ(rgba(*look), rgba(c.look));
    }
    // The guests of the order's own table stand out in red; another table's figures keep the accent.
    const kit::ChoiceRow own = TablePicker::cardOf(table(QStringLiteral("OCCUPIED"), 6, 3, QStringLiteral("pos-9")), {}, QStringLiteral("tbl-1"));
    // The two entries pair with the seats and guests figures, in that order. The size check is
    // fatal because both are indexed below.
    ASSERT_EQ(own.statColours.size(), 2u);
    // An invalid colour means that no colour of its own is set for the seats.
    EXPECT_FALSE(own.statColours[0].isValid());
    EXPECT_EQ(own.statColours[1], red);
    const kit::ChoiceRow other = TablePicker::cardOf(table(QStringLiteral("OCCUPIED"), 6, 3, QStringLiteral("pos-9")), {}, {});
    // Holds for an empty list as well as for one filled with invalid colours, so either way of
    // saying "no special colour" passes.
    EXPECT_TRUE(std::none_of(other.statColours.begin(), other.statColours.end(), [](const QColor& c) { return c.isValid(); }));
}

// The upper limit is the table's capacity, or 500 when the capacity is 0. For the table of four, 4
// is taken and 5 refused; without a capacity, 500 is taken and 501 refused. Spaces around the
// number are ignored, while empty text, zero and letters give nullopt.
TEST(TablePickerCards, GuestsFromOneToTheLimitAreTakenAndAnyOtherNumberIsRefusedWithTheLimit)
{
    const RestaurantTable four = table(QStringLiteral("AVAILABLE"), 4);
    const RestaurantTable unbounded = table(QStringLiteral("AVAILABLE"), 0);
    const struct {
        const char* typed;
        const RestaurantTable* table;
        std::optional<int64_t> guests;
    } cases[] = {
        {"3", &four, 3},           {" 4 ", &four, 4},          {"5", &four, std::nullopt}, {"0", &four, std::nullopt},
        {"", &four, std::nullopt}, {"x", &four, std::nullopt}, {"500", &unbounded, 500},   {"501", &unbounded, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TablePicker::parseGuests(QString::fromLatin1(c.typed), *c.table), c.guests) << c.typed;
    EXPECT_EQ(TablePicker::guestRefusal(four), QStringLiteral("Enter guests between 1 and 4"));
    EXPECT_EQ(TablePicker::guestRefusal(unbounded), QStringLiteral("Enter guests between 1 and 500"));
}

// An empty search matches the table, letter case is ignored and part of a word is enough: "outd"
// finds OUTDOOR. The words "available", "capacity" and "floor" appear on the card but must not
// match, or typing them would bring up tables for text that isn't their name, number or type.
TEST(TablePickerCards, ASearchFindsATableByNameNumberOrTypeButNotByItsFooter)
{
    RestaurantTable t = table(QStringLiteral("AVAILABLE"), 4);
    t.tableNumber = QStringLiteral("12");
    const std::pair<const char*, bool> cases[] = {{"", true},           {"t1", true},        {"T1", true},
                                                  {"12", true},         {"outd", true},      {"OUTDOOR", true},
                                                  {"available", false}, {"capacity", false}, {"floor", false}};
    for (const auto& [typed, found] : cases)
        EXPECT_EQ(TablePicker::matchesSearch(t, QString::fromLatin1(typed)), found) << typed;
}

TEST(TablePickerCards, TheGridHoldsAsManyColumnsAsCardsOfAtLeast82Fit)
{
    // The widths sit on both sides of each step. Four columns need 4 × 82 plus three gaps of 10,
    // which is 358, so 357 drops to three; likewise 3 × 82 + 20 = 266 and 2 × 82 + 10 = 174. Below
    // that the result stays at one column, even for a width of 0, so a caller never gets zero
    // columns.
    const std::pair<int, int> cases[] = {{358, 4}, {357, 3}, {266, 3}, {265, 2}, {174, 2}, {173, 1}, {81, 1}, {0, 1}};
    for (const auto& [width, columns] : cases)
        EXPECT_EQ(kit::pickCardColumns(width), columns) << width;
}

// An occupied table has the coloured icon and the time line whoever holds it; the "In use" mark
// and the disabled state are kept for another order's table.
TEST(TablePickerCards, APhoneRowShowsATableIconAndItsMarkOrInUse)
{
    const struct {
        const char* name;
        RestaurantTable table;
        QString bound; // the order's own table
        bool enabled;
        QString trailing;
        bool occupiedIcon; // the icon in the primary colour
        bool occupiedLine; // the time in use, as a line of text under the details
    } cases[] = {
        {"free", table(QStringLiteral("AVAILABLE"), 4), {}, true, {}, false, false},
        {"reserved", table(QStringLiteral("RESERVED"), 4), {}, true, {}, false, false},
        {"another order's", table(QStringLiteral("OCCUPIED"), 4, 2, QStringLiteral("ord-9")), {}, false,
         QStringLiteral("In use"), true, true},
        {"the order's own", table(QStringLiteral("OCCUPIED"), 4, 2, QStringLiteral("ord-9")), QStringLiteral("tbl-1"), true, {},
         true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const kit::ChoiceRow row = TablePicker::rowOf(c.table, {}, c.bound);
        EXPECT_EQ(row.icon, std::optional<MaterialIcon>(MaterialIcon::tableRestaurant));
        EXPECT_EQ(row.enabled, c.enabled);
        EXPECT_EQ(row.trailing, c.trailing);
        // Validity is tested first so that a row without an accent reads as "not coloured".
        EXPECT_EQ(row.accent.isValid() && row.accent == AppColors::primary(), c.occupiedIcon);
        EXPECT_TRUE(row.badges.isEmpty()) << "a phone row carries no pills";
        // Needed beside the next check: if the subtitle helper returned an empty text for an
        // occupied table, the two notes would still be equal and the lost line would go unnoticed.
        EXPECT_EQ(row.note.isEmpty(), !c.occupiedLine);
        EXPECT_EQ(row.note, c.occupiedLine ? PosTableOccupancyUtil::occupiedSubtitle(c.table) : QString());
        EXPECT_EQ(row.title, QStringLiteral("T1"));
        EXPECT_TRUE(row.italicSubtitle) << "the detail line is in italics";
    }
}

// Both layouts go through the same steps, as they differ in the empty text and the add entry but
// share the titles, the select button and the redraw.
TEST(TablePickerCards, TheListsEmptyTextSelectAndTheRedrawOfEveryRowEach30Seconds)
{
    const struct {
        bool cards;
        const char* empty;
        const char* addNew; // the entry that opens the table form; none on the cards
    } layouts[] = {{false, "No tables yet. Add one to continue.", "Add new table"}, {true, "No tables yet.", nullptr}};
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.cards ? "cards" : "rows");
        auto result = std::make_shared<std::optional<TablePickResult>>();
        const kit::Pick<RestaurantTable> p = TablePicker::setup(nullptr, QStringLiteral("b1"), {}, {}, l.cards, result);
        EXPECT_EQ(p.setup.title, QStringLiteral("Select Table"));
        EXPECT_EQ(p.setup.emptyTitle, QStringLiteral("No Record Found"));
        EXPECT_EQ(p.setup.emptyText, QString::fromLatin1(l.empty));
        // Fatal, so the entry is dereferenced below only when it is really there.
        ASSERT_EQ(p.setup.addNew.has_value(), l.addNew != nullptr);
        if (l.addNew) {
            EXPECT_EQ(p.setup.addNew->text, QString::fromLatin1(l.addNew));
            EXPECT_TRUE(p.setup.addNew->open);
        }
        EXPECT_EQ(p.setup.selectText, QStringLiteral("Select"));
        EXPECT_EQ(p.setup.selectIcon, std::optional<MaterialIcon>(MaterialIcon::checklist));

        // Put in place before watchRows is called, so the redraw timer runs on virtual time and
        // the test doesn't wait for real seconds.
        fw::ScopedVirtualClock clock;
        int redrawn = 0;
        // Stands in for the open picker as the object the timer is tied to. It is held by a
        // unique_ptr so that the test can destroy it midway.
        auto picker = std::make_unique<QObject>();
        ASSERT_TRUE(p.watchRows);
        p.watchRows(picker.get(), [&] { ++redrawn; });
        // The seconds are added to the time already passed, while the counts are running totals:
        // 29 s gives none, 30 s one, 59 s still one, 60 s two, and a jump to 120 s four. A long
        // jump therefore has to deliver each redraw that fell due within it.
        const std::pair<int, int> steps[] = {{29, 0}, {1, 1}, {29, 1}, {1, 2}, {60, 4}};
        for (const auto& [seconds, expected] : steps) {
            clock->advance(std::chrono::seconds(seconds));
            EXPECT_EQ(redrawn, expected) << "after " << seconds << " s more";
        }
        picker.reset(); // the picker closed: its timer goes with it
        clock->advance(std::chrono::seconds(90));
        // Ninety seconds would have brought three more redraws, so an unchanged 4 shows that the
        // timer stopped.
        EXPECT_EQ(redrawn, 4);
    }
}

// A business id made of spaces counts as none. The load still completes, with no rows and a
// message in the error text.
TEST(TablePickerCards, WithoutABusinessTheListSaysSoAndAsksNothing)
{
    auto result = std::make_shared<std::optional<TablePickResult>>();
    const kit::Pick<RestaurantTable> p = TablePicker::setup(nullptr, QStringLiteral("  "), {}, {}, false, result);
    QString error;
    const auto loaded = testsupport::await(p.load(QString(), QString(), &error));
    // Two levels are told apart: the outer optional must hold a value before it can be
    // dereferenced, and the inner one must be empty, because no list was produced. An empty list
    // in its place would look like a business without tables.
    ASSERT_TRUE(loaded.has_value());
    EXPECT_FALSE(loaded->has_value());
    EXPECT_EQ(error, QStringLiteral("Business not selected."));
}

} // namespace table_picker_cards_test
