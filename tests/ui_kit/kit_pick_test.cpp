// The kit's picker on screen: one, many and many-with-quantity choices by clicks on the list, a
// search narrowing thousands of rows, a refused row, a confirm that keeps the picker open, a
// failed load said as such, a stale load that never lands, and the add-new form.
#include "app/custom_widgets/pickers/kit_pick.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"
#include "framework/completer.h"
#include "framework/feedback.h"
#include "framework/list_model.h"
#include "support/async.h"
#include "support/screen_class_scope.h"
#include "support/screen_fixture.h"

#include <QtGui/QFontMetrics>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace kit_pick_test {

// A row of the menu under test. soldOut defaults to false, so a dish written with an id and a name
// alone can be chosen.
struct Dish {
    QString id;
    QString name;
    bool soldOut = false;
};

// Ids and names follow the index, d0 "Dish 0" up to d(n-1). Index 2 is sold out, so any menu of
// three or more holds exactly one refused row, d2, while menu(2) holds none.
std::vector<Dish> menu(int n)
{
    std::vector<Dish> out;
    for (int i = 0; i < n; ++i)
        out.push_back({QStringLiteral("d%1").arg(i), QStringLiteral("Dish %1").arg(i), i == 2});
    return out;
}

// Drives a picker the way a user does. open() starts one in the background and hands back a slot
// for its answer, clickRow() and the inherited click() and type() act on it, and closed() waits
// until the slot is filled. A test closes its picker before it reads the answer.
class KitPick : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        // The sink records just the message of each toast, in order, and drops its kind and its
        // other text. The three remaining callbacks do nothing. The sink that was installed before
        // is kept for TearDown.
        m_sink = fw::setFeedbackSink(
            {[this](fw::ToastKind, const QString&, const QString& message) { toasts << message; }, [] {}, [] {}, [] {}});
        showPage([] { return new QWidget; });
    }
    // The recording sink captures this fixture, so it has to be taken out before the fixture is
    // destroyed.
    void TearDown() override { fw::setFeedbackSink(m_sink); }

    // A picker over a shared vector. The load reads the vector anew on each call, so rows pushed
    // after opening appear at the next load. Null may be passed only when the caller replaces
    // p.load before opening, because this load dereferences the pointer.
    kit::Pick<Dish> dishes(std::shared_ptr<std::vector<Dish>> rows, kit::PickMode mode = kit::PickMode::Single)
    {
        kit::Pick<Dish> p;
        p.setup.title = QStringLiteral("Select Dish");
        p.setup.name = QStringLiteral("dishPicker");
        p.setup.mode = mode;
        p.load = [rows](QString, QString, QString*) -> QCoro::Task<std::optional<std::vector<Dish>>> { co_return *rows; };
        p.row = [](const Dish& d) {
            kit::ChoiceRow row;
            row.key = d.id;
            row.title = d.name;
            // A sold-out dish becomes a disabled row: it is listed like the others but a tap must
            // not choose it.
            row.enabled = !d.soldOut;
            return row;
        };
        return p;
    }

    QListView* list() { return find<QListView>(QStringLiteral("pickList")); }

    // Clicks the row `key`, at `dx` pixels from its right edge when given (else its middle).
    void clickRow(const QString& key, int fromRight = -1)
    {
        // Rows arrive from an asynchronous load, so the list has to be visible and filled before a
        // row is looked for. A failed assertion here leaves only this helper; the calling test
        // runs on.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return list() && list()->isVisible() && list()->model()->rowCount() > 0;
        }));
        // The row is found by its key because its position shifts with the search: d2999 is row
        // 2999 in the full menu but row 0 once the search leaves it alone.
        const auto* rows = dynamic_cast<const fw::RowSource<kit::ChoiceRow>*>(list()->model());
        for (int r = 0; r < list()->model()->rowCount(); ++r)
            if (rows->rowAt(r)->key == key) {
                const QModelIndex index = list()->model()->index(r, 0);
                // visualRect answers in viewport coordinates, so a row far down the list must be
                // scrolled into view, and the scroll settled, before its rectangle gives a point
                // that can be clicked.
                list()->scrollTo(index);
                settle();
                const QRect rect = list()->visualRect(index);
                // With no offset the click lands in the middle of the row. With 16 it lands 16 px
                // in from the right edge, which is just inside a "+" that covers 14 to 42 px from
                // that edge.
                const QPoint at = fromRight < 0 ? rect.center() : QPoint(rect.right() - fromRight, rect.center().y());
                QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
                settle();
                return;
            }
        // Reached when no listed row has the key, for example because the search hides it. The
        // failure is recorded without stopping the test.
        ADD_FAILURE() << "no row " << key.toStdString();
    }

    // Starts the picker without waiting for its answer. The outer optional is empty while the
    // picker is open; the inner one is empty when it was cancelled and holds the picked rows when
    // Select went through. Test and coroutine share the slot, so it lives until both are done with
    // it.
    template <typename T>
    std::shared_ptr<std::optional<std::optional<std::vector<kit::Picked<T>>>>> open(kit::Pick<T> p)
    {
        auto out = std::make_shared<std::optional<std::optional<std::vector<kit::Picked<T>>>>>();
        fw::spawn(run(out, std::move(p)), QStringLiteral("test.pick"));
        settle();
        return out;
    }

    // Static and with parameters by value, so the coroutine frame owns the slot and the picker
    // setup for as long as the picker stays open. The slot is written once, after the await
    // returns.
    template <typename T>
    static QCoro::Task<> run(std::shared_ptr<std::optional<std::optional<std::vector<kit::Picked<T>>>>> out, kit::Pick<T> p)
    {
        auto picking = kit::pick(nullptr, std::move(p));
        *out = co_await std::move(picking);
    }

    // Waits for the outer optional to be filled, by a choice or by a cancel, and returns false if
    // that does not happen in time. Tests assert on it before calling result->value(), which
    // throws on an empty optional.
    template <typename R>
    bool closed(const R& result)
    {
        return testsupport::waitUntil([&] {
            settle();
            return result->has_value();
        });
    }

    // Messages of the toasts raised so far, oldest first. A test that runs several passes clears
    // it between them.
    QStringList toasts;

private:
    fw::FeedbackSink m_sink;
};

TEST_F(KitPick, OneChoiceComesBackByClicksAndARefusedRowOrAnEmptySelectKeepsItOpen)
{
    auto rows = std::make_shared<std::vector<Dish>>(menu(5));
    auto result = open(dishes(rows));
    // Select with nothing chosen must refuse with a toast and leave the picker open, which the
    // clicks that follow depend on.
    click(QStringLiteral("pickSelect"));
    EXPECT_EQ(toasts, QStringList{QStringLiteral("Please select an option and then proceed")});
    clickRow(QStringLiteral("d2")); // sold out: the tap is ignored, nothing said, nothing chosen
    // Still the one toast from the first Select: tapping the refused row added none.
    EXPECT_EQ(toasts.size(), 1) << toasts.join(u'|').toStdString();
    click(QStringLiteral("pickSelect"));
    // Two copies of the same message. The second Select was refused as well, which shows that the
    // tap on d2 chose nothing.
    EXPECT_EQ(toasts, QStringList(2, QStringLiteral("Please select an option and then proceed")));
    clickRow(QStringLiteral("d1"));
    // In single mode this choice replaces d1, so one row is expected back rather than two.
    clickRow(QStringLiteral("d3"));
    clickRow(QStringLiteral("d3")); // a second tap keeps it chosen
    screenshot(QStringLiteral("kit_pick_single"));
    click(QStringLiteral("pickSelect"));
    ASSERT_TRUE(closed(result));
    ASSERT_TRUE(result->value());
    ASSERT_EQ(result->value()->size(), 1u);
    EXPECT_EQ(result->value()->front().value.id, QStringLiteral("d3"));
}

TEST_F(KitPick, CancelAnswersNothing)
{
    // d0 is chosen before the cancel, so an empty inner optional shows that the choice was dropped
    // and not that there was none.
    auto result = open(dishes(std::make_shared<std::vector<Dish>>(menu(3))));
    clickRow(QStringLiteral("d0"));
    click(QStringLiteral("pickCancel"));
    ASSERT_TRUE(closed(result));
    EXPECT_FALSE(result->value());
}

TEST_F(KitPick, ManyWithQuantityCountsPlusAndMinusAndASearchKeepsAHiddenChoice)
{
    auto rows = std::make_shared<std::vector<Dish>>(menu(3000));
    auto p = dishes(rows, kit::PickMode::ManyWithQuantity);
    // d7 starts chosen with quantity 2 and is never clicked, so it must come back unchanged
    // although the search hides it later.
    p.setup.preselected = {QStringLiteral("d7")};
    p.setup.preselectedQuantities = {{QStringLiteral("d7"), 2}};
    auto result = open(std::move(p));
    clickRow(QStringLiteral("d1"));
    // "+" sits 14 px in from the right edge of a chosen row, 28 px wide.
    clickRow(QStringLiteral("d1"), 16);
    // The first click on d1 chose it with quantity 1; the two clicks on its "+" bring it to 3.
    clickRow(QStringLiteral("d1"), 16);
    type(QStringLiteral("pickSearch"), QStringLiteral("Dish 2999"));
    settle();
    // Among the names "Dish 0" to "Dish 2999" only the last contains the text typed.
    EXPECT_EQ(list()->model()->rowCount(), 1);
    clickRow(QStringLiteral("d2999"));
    // The summary counts chosen rows, not quantities: d7, d1 and d2999 make 3, while their
    // quantities 2, 3 and 1 would add up to 6. Two of the three are hidden by the search at this
    // point.
    EXPECT_EQ(find<QLabel>(QStringLiteral("pickSummary"))->text(), QStringLiteral("3 selected"));
    screenshot(QStringLiteral("kit_pick_quantities"));
    click(QStringLiteral("pickSelect"));
    ASSERT_TRUE(closed(result));
    ASSERT_TRUE(result->value());
    // Collected into a map so that the comparison does not depend on the order in which the picker
    // returns its rows.
    std::map<QString, int> got;
    for (const auto& picked : *result->value())
        got[picked.value.id] = picked.quantity;
    EXPECT_EQ(got, (std::map<QString, int>{{QStringLiteral("d7"), 2}, {QStringLiteral("d1"), 3}, {QStringLiteral("d2999"), 1}}));
}

TEST_F(KitPick, AConfirmThatSaysNoKeepsThePickerOpenWithItsChoice)
{
    auto p = dishes(std::make_shared<std::vector<Dish>>(menu(3)));
    auto asked = std::make_shared<int>(0);
    p.confirm = [asked](std::vector<Dish> chosen) -> QCoro::Task<bool> {
        ++*asked;
        // The first call counts 1 and answers no, since 1 > 1 is false. The second counts 2 and
        // answers yes, provided exactly one dish was handed over.
        co_return *asked > 1 && chosen.size() == 1;
    };
    auto result = open(std::move(p));
    clickRow(QStringLiteral("d1"));
    click(QStringLiteral("pickSelect"));
    settle();
    // The refused confirm must leave the slot empty and the list in place.
    EXPECT_FALSE(result->has_value());
    EXPECT_NE(list(), nullptr);
    // Select is pressed again without another click on the row, so the pick can succeed only if d1
    // stayed chosen.
    click(QStringLiteral("pickSelect"));
    ASSERT_TRUE(closed(result));
    ASSERT_TRUE(result->value());
    EXPECT_EQ(result->value()->front().value.id, QStringLiteral("d1"));
}

// The loads as the picker shows them: the search box's spinner turns and Select is away while
// rows load; a failure is said in its toast, the list keeping what it had ("No Record Found"
// before anything was listed); a search that leaves nothing shows the same empty view.
TEST_F(KitPick, TheSpinnerTurnsWhileRowsLoadAndAFailureIsToastedOverWhatWasListed)
{
    auto gate = std::make_shared<fw::Completer<bool>>();
    auto fail = std::make_shared<bool>(true);
    kit::Pick<Dish> p = dishes(nullptr);
    p.load = [gate, fail](QString, QString, QString* error) -> QCoro::Task<std::optional<std::vector<Dish>>> {
        // The completion is held in a local of the coroutine, so a waiting load stays tied to the
        // gate it started with even after the test puts a new completer into *gate.
        const fw::Completion<bool> waiting = gate->completion();
        co_await waiting;
        // Read after the wait and not when the load starts, which lets the test decide the outcome
        // while the load is already under way.
        if (*fail) {
            *error = QStringLiteral("The server is not reachable.");
            co_return std::nullopt;
        }
        co_return menu(3);
    };
    auto result = open(std::move(p));
    // The spinner and the empty view are looked up once and used through all the steps, so the
    // picker has to stay open until the final cancel.
    auto* busy = find<QWidget>(QStringLiteral("pickSearchBoxBusy"));
    ASSERT_NE(busy, nullptr);
    auto* empty = find<QWidget>(QStringLiteral("pickEmpty"));
    ASSERT_NE(empty, nullptr);
    // Gathers the texts of the empty view's labels, skipping blank ones, in the order the labels
    // are found. The comparison with noRecord depends on that order.
    const auto emptyTexts = [&] {
        QStringList texts;
        for (auto* label : empty->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                texts << label->text();
        return texts;
    };
    const QStringList noRecord{QStringLiteral("No Record Found"), QStringLiteral("We couldn't find any activity at this moment")};
    struct Step {
        const char* what;
        bool fails;
        bool emptyShown;
        int rows;
    };
    // Opening fails (nothing listed yet), Refresh lists three, a second Refresh fails over them.
    for (const Step& step : {Step{"first load fails", true, true, 0}, Step{"refresh lists", false, false, 3},
                             Step{"refresh fails over the rows", true, false, 3}}) {
        SCOPED_TRACE(step.what);
        // Opening the picker has already started the first load; the later steps need a click on
        // Refresh to start theirs.
        if (std::string(step.what) != "first load fails")
            click(QStringLiteral("pickRefresh"));
        *fail = step.fails;
        settle();
        EXPECT_TRUE(busy->isVisible());
        EXPECT_FALSE(find<QWidget>(QStringLiteral("pickSelect"))->isVisible());
        // Cleared before the gate opens, so the check below sees only the toasts of this step.
        toasts.clear();
        // Lets the waiting load go on, then puts a new completer behind the same pointer so that
        // the next step's load has a gate of its own to wait on.
        gate->complete(true);
        *gate = fw::Completer<bool>();
        settle();
        EXPECT_FALSE(busy->isVisible());
        EXPECT_TRUE(find<QWidget>(QStringLiteral("pickSelect"))->isVisible());
        EXPECT_EQ(toasts, step.fails ? QStringList{QStringLiteral("The server is not reachable.")} : QStringList());
        // A failure alone does not bring up the empty view. It shows in the first step, where
        // nothing was ever listed, but not in the third, where the three rows stay.
        EXPECT_EQ(empty->isVisible(), step.emptyShown);
        if (step.emptyShown) {
            EXPECT_EQ(emptyTexts(), noRecord);
        }
        EXPECT_EQ(list()->model()->rowCount(), step.rows);
    }
    // The three rows are still loaded; the search alone leaves the list empty, and the same view
    // and texts must appear.
    find<QLineEdit>(QStringLiteral("pickSearch"))->setText(QStringLiteral("no such dish"));
    settle();
    EXPECT_TRUE(empty->isVisible()) << "a search that leaves nothing";
    EXPECT_EQ(emptyTexts(), noRecord);
    click(QStringLiteral("pickCancel"));
    ASSERT_TRUE(closed(result));
}

// The bar over the list: back, the title and Refresh with its icon, and no Cancel beside them.
TEST_F(KitPick, TheBarHoldsBackTheTitleAndRefreshOnly)
{
    auto result = open(dishes(std::make_shared<std::vector<Dish>>(menu(3))));
    QWidget* picker = find<QWidget>(QStringLiteral("dishPicker"));
    ASSERT_NE(picker, nullptr);
    // The back button carries the name pickCancel, and clicking it answers the picker with no
    // choice.
    auto* back = find<QAbstractButton>(QStringLiteral("pickCancel"));
    auto* refresh = find<QAbstractButton>(QStringLiteral("pickRefresh"));
    auto* title = find<QLabel>(QStringLiteral("pickTitle"));
    ASSERT_TRUE(back && refresh && title);
    EXPECT_EQ(back->accessibleName(), QStringLiteral("Back"));
    EXPECT_FALSE(back->icon().isNull());
    EXPECT_NE(back->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(refresh->text(), QStringLiteral("Refresh"));
    EXPECT_FALSE(refresh->icon().isNull());
    // Left to right, on one line: back, title, Refresh.
    const auto leftOf = [&](QWidget* w) { return w->mapTo(picker, QPoint(0, 0)).x(); };
    EXPECT_LT(leftOf(back), leftOf(title));
    EXPECT_LT(leftOf(title), leftOf(refresh));
    // Collects the texts of visible buttons at any depth under the picker, so a hidden button
    // labelled Cancel would not count.
    QStringList buttons;
    for (auto* b : picker->findChildren<QAbstractButton*>())
        if (b->isVisible())
            buttons << b->text();
    EXPECT_FALSE(buttons.contains(QStringLiteral("Cancel"))) << buttons.join(u'|').toStdString();
    click(QStringLiteral("pickCancel"));
    ASSERT_TRUE(closed(result));
    EXPECT_FALSE(result->value().has_value()) << "back chooses nothing";
}

// A row's note (a table's time in use) stands under its subtitle as text in the primary colour,
// wrapping to two lines at most; a row without one draws nothing there.
TEST_F(KitPick, ARowsNoteStandsUnderItsSubtitleInThePrimaryColourOnTwoLinesAtMost)
{
    // A narrow window, so that the long note cannot fit on one or two lines.
    window()->setFixedSize(390, 700);
    settle();
    kit::Pick<Dish> p = dishes(std::make_shared<std::vector<Dish>>(menu(3)));
    // Replaces the row builder from dishes(): d0 has no note, d1 a short one, and d2 a sentence
    // repeated six times so that it would need more than two lines.
    p.row = [](const Dish& d) {
        kit::ChoiceRow row;
        row.key = d.id;
        row.title = d.name;
        row.subtitle = QStringLiteral("#1 — Capacity: 4 seats");
        if (d.id == QLatin1String("d1"))
            row.note = QStringLiteral("Occupied for 12 min");
        if (d.id == QLatin1String("d2"))
            row.note = QStringLiteral("Occupied for 3 h 12 min with 4 guests at the window ").repeated(6);
        return row;
    };
    auto result = open(std::move(p));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return list() && list()->isVisible() && list()->model()->rowCount() == 3;
    }));
    screenshot(QStringLiteral("kit_pick_row_notes"));
    // visualRect speaks in viewport coordinates, so the grabbed viewport can be indexed with those
    // rectangles directly, as long as one image pixel stands for one logical pixel.
    const QImage shot = list()->viewport()->grab().toImage();
    const QColor primary = AppColors::primary();
    // Counts the pixels of a band whose red, green and blue differences from the primary colour
    // add up to less than 60: 20 + 20 + 19 counts, 20 + 20 + 20 does not. The band is clipped to
    // the image so that no pixel outside it is read.
    const auto primaryIn = [&](const QRect& band) {
        int n = 0;
        for (int y = std::max(0, band.top()); y <= std::min(shot.height() - 1, band.bottom()); ++y)
            for (int x = std::max(0, band.left()); x <= std::min(shot.width() - 1, band.right()); ++x) {
                const QColor px = shot.pixelColor(x, y);
                n += std::abs(px.red() - primary.red()) + std::abs(px.green() - primary.green())
                         + std::abs(px.blue() - primary.blue())
                     < 60;
            }
        return n;
    };
    QFont small = list()->font();
    small.setPixelSize(12); // the note's size
    // The height of one note line, used below to step from the first line to the second and third.
    // It holds only while the font size matches the one the row is drawn with.
    const int line = QFontMetrics(small).lineSpacing();
    const struct {
        const char* key;
        bool note;
    } rows[] = {{"d0", false}, {"d1", true}, {"d2", true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        // The position of r in the array is also its row in the list, so the array must keep the
        // menu's order d0, d1, d2.
        const QRect rect = list()->visualRect(list()->model()->index(int(&r - rows), 0));
        // The note's place: from under the subtitle, left of the selection mark.
        const QRect place(rect.left() + 8, rect.top() + 5 + 46, rect.width() - 70, rect.height() - 5 - 46 - 8);
        // A note must leave more than ten matching pixels, so a stray one does not pass for text.
        // A row without a note must leave none at all.
        if (r.note) {
            EXPECT_GT(primaryIn(place), 10) << "no note in the primary colour";
        } else {
            EXPECT_EQ(primaryIn(place), 0);
        }
    }
    // The long note is cut after its second line: nothing of it below.
    const QRect longRow = list()->visualRect(list()->model()->index(2, 0));
    // Looks one line further down. With a line spacing of 15, the first line starts 51 px below
    // the top of the row and this band at 66.
    EXPECT_GT(primaryIn(QRect(longRow.left() + 8, longRow.top() + 5 + 46 + line, longRow.width() - 70, line)), 10)
        << "the note does not wrap to a second line";
    // From below the second line, with 2 px of slack, down to the end of the row: with the same
    // spacing of 15 the band starts at 5 + 46 + 30 + 2 = 83 px. Any primary pixel in it would
    // belong to a third line.
    EXPECT_EQ(primaryIn(QRect(longRow.left() + 8, longRow.top() + 5 + 46 + 2 * line + 2, longRow.width() - 70,
                               longRow.bottom() - (longRow.top() + 5 + 46 + 2 * line + 2))),
              0)
        << "a third line is drawn";
    click(QStringLiteral("pickCancel"));
    ASSERT_TRUE(closed(result));
}

TEST_F(KitPick, AnOlderLoadThatAnswersLastNeverLands)
{
    // The first load (on opening) waits until released; the Refresh load answers at once.
    auto gate = std::make_shared<fw::Completer<bool>>();
    // Numbers the loads, so one function can play both the slow first load and the quick second
    // one.
    auto loads = std::make_shared<int>(0);
    kit::Pick<Dish> p = dishes(nullptr);
    p.load = [gate, loads](QString, QString, QString*) -> QCoro::Task<std::optional<std::vector<Dish>>> {
        if (++*loads == 1) {
            const fw::Completion<bool> waiting = gate->completion();
            co_await waiting;
            co_return std::vector<Dish>{{QStringLiteral("old"), QStringLiteral("Old dish")}};
        }
        co_return std::vector<Dish>{{QStringLiteral("new"), QStringLiteral("New dish")}};
    };
    auto result = open(std::move(p));
    // Refresh starts the second load while the first is still held at the gate. The gate opens
    // only afterwards, which makes the older load the last to answer.
    click(QStringLiteral("pickRefresh"));
    gate->complete(true);
    settle();
    const auto* rows = dynamic_cast<const fw::RowSource<kit::ChoiceRow>*>(list()->model());
    // One row keyed "new" shows both that the late answer did not replace the list and that it was
    // not added to it.
    ASSERT_EQ(list()->model()->rowCount(), 1);
    EXPECT_EQ(rows->rowAt(0)->key, QStringLiteral("new"));
    click(QStringLiteral("pickCancel"));
    ASSERT_TRUE(closed(result));
}

// Typing narrows the rows loaded; Refresh may ask the server for the search typed, and then shows
// its answer as it came (the server may match what the row does not show) until the search changes.
TEST_F(KitPick, RefreshMaySendTheTypedSearchAndShowsTheServersAnswerAsItCame)
{
    for (const bool sends : {true, false}) {
        SCOPED_TRACE(sends ? "Refresh sends the search" : "Refresh reads all again");
        // The search text each load was given, in order. The first entry belongs to the load made
        // on opening.
        auto asked = std::make_shared<QStringList>();
        kit::Pick<Dish> p = dishes(nullptr);
        p.setup.refreshSendsSearch = sends;
        p.load = [asked](QString search, QString, QString* error) -> QCoro::Task<std::optional<std::vector<Dish>>> {
            *asked << search;
            if (search == QLatin1String("boom")) {
                *error = QStringLiteral("The server is not reachable.");
                co_return std::nullopt;
            }
            // The title "Chef's pick" does not contain "fav", so this row can be seen only if the
            // picker shows the answer without narrowing it by the typed search.
            if (search == QLatin1String("fav"))
                co_return std::vector<Dish>{{QStringLiteral("d9"), QStringLiteral("Chef's pick")}};
            co_return menu(5);
        };
        auto result = open(std::move(p));
        auto* search = find<QLineEdit>(QStringLiteral("pickSearch"));
        ASSERT_NE(search, nullptr);
        // The keys on screen. A hidden list gives none, whatever its model holds, since a hidden
        // list shows the user nothing.
        const auto shown = [&] {
            settle();
            QStringList keys;
            const auto* rows = dynamic_cast<const fw::RowSource<kit::ChoiceRow>*>(list()->model());
            for (int r = 0; list()->isVisible() && r < list()->model()->rowCount(); ++r)
                keys << rows->rowAt(r)->key;
            return keys;
        };
        EXPECT_EQ(shown().size(), 5);
        search->setText(QStringLiteral("Dish 1"));
        EXPECT_EQ(shown(), QStringList{QStringLiteral("d1")}) << "typing narrows here";
        // The spaces around the word are deliberate: the load is expected to receive "fav" without
        // them.
        search->setText(QStringLiteral("  fav "));
        EXPECT_EQ(shown(), QStringList());
        EXPECT_EQ(*asked, QStringList{QString()}) << "typing asks nothing";
        click(QStringLiteral("pickRefresh"));
        if (sends) {
            EXPECT_EQ(*asked, (QStringList{QString(), QStringLiteral("fav")}));
            EXPECT_EQ(shown(), QStringList{QStringLiteral("d9")}) << "the answer is not narrowed again";
            search->setText(QStringLiteral("favo"));
            EXPECT_EQ(shown(), QStringList()) << "a changed search narrows the answer here";
            // A refresh that fails keeps what was listed, narrowed by what is typed.
            search->setText(QStringLiteral("boom"));
            click(QStringLiteral("pickRefresh"));
            EXPECT_EQ(asked->back(), QStringLiteral("boom"));
            // The failed load keeps d9 as the loaded row, but "boom" does not match its title, so
            // nothing is listed.
            EXPECT_EQ(shown(), QStringList());
            EXPECT_EQ(toasts, QStringList{QStringLiteral("The server is not reachable.")});
        } else {
            EXPECT_EQ(*asked, (QStringList{QString(), QString()}));
            // All five dishes were loaded again, and none of their names contains "fav".
            EXPECT_EQ(shown(), QStringList()) << "all read again, still narrowed by the search";
        }
        // Both passes run in the same fixture, so the toast of the first would otherwise still be
        // there in the second.
        toasts.clear();
        click(QStringLiteral("pickCancel"));
        ASSERT_TRUE(closed(result));
    }
}

TEST_F(KitPick, AddNewSavesThroughItsFormAndTheNewRowComesBackChosen)
{
    // Shared by the picker's load and the form's save: a dish pushed by the save is found by the
    // loads that run after it.
    auto rows = std::make_shared<std::vector<Dish>>(menu(2));
    kit::Pick<Dish> p = dishes(rows);
    kit::PickAddNew add;
    add.text = QStringLiteral("Add New Dish");
    add.formTitle = QStringLiteral("New dish");
    add.fields = {{QStringLiteral("name"), QStringLiteral("Name"), QString(), true}};
    // A result with an error keeps the form open and shows the text in it. A result with a key
    // names the row that the picker is to choose.
    add.save = [rows](QMap<QString, QString> values) -> QCoro::Task<kit::PickCreated> {
        kit::PickCreated created;
        if (values.value(QStringLiteral("name")) == QLatin1String("Taken")) {
            created.error = QStringLiteral("A dish with this name already exists.");
            co_return created;
        }
        rows->push_back({QStringLiteral("fresh"), values.value(QStringLiteral("name"))});
        created.key = QStringLiteral("fresh");
        co_return created;
    };
    p.setup.addNew = add;
    auto result = open(std::move(p));
    click(QStringLiteral("pickAddNew"));
    click(QStringLiteral("pickFormSave"));
    // Saving with the name still blank is stopped by the form's own check; the later "Taken" is
    // the one refused by save().
    EXPECT_EQ(find<QLabel>(QStringLiteral("pickFormError"))->text(), QStringLiteral("Name is required."));
    type(QStringLiteral("pickField_name"), QStringLiteral("Taken"));
    click(QStringLiteral("pickFormSave"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("pickFormError"))->text(), QStringLiteral("A dish with this name already exists."));
    find<QLineEdit>(QStringLiteral("pickField_name"))->clear();
    type(QStringLiteral("pickField_name"), QStringLiteral("Saag"));
    click(QStringLiteral("pickFormSave"));
    settle();
    // No row is clicked before this Select. It goes through only because the created row came back
    // already chosen; otherwise it would be refused and the picker would stay open.
    click(QStringLiteral("pickSelect"));
    ASSERT_TRUE(closed(result));
    ASSERT_TRUE(result->value());
    EXPECT_EQ(result->value()->front().value.name, QStringLiteral("Saag"));
}

} // namespace kit_pick_test

namespace kit_pick_test {

// A long title at a phone's width and at the desktop's: every word of it shows, beside Refresh
// and Cancel, and nothing of the head runs out of the pop-up.
TEST_F(KitPick, ALongTitleReadsWholeAtAPhonesWidthAndOnOneLineOnTheDesktop)
{
    for (const QSize size : {QSize(390, 844), QSize(1280, 800)}) {
        // A phone's width is the phone layout's window.
        std::optional<testsupport::ScreenClassScope> phone;
        // The phone layout is in force for the narrow pass only. The scope ends with the loop
        // body, after the picker of that pass has closed.
        if (size.width() < 600)
            phone.emplace(testsupport::kPhoneLayoutScreen);
        window()->setFixedSize(size);
        settle();
        kit::Pick<Dish> p = dishes(std::make_shared<std::vector<Dish>>(menu(3)));
        p.setup.title = QStringLiteral("Select Preparing Person");
        auto result = open(std::move(p));
        auto* title = find<QLabel>(QStringLiteral("pickTitle"));
        ASSERT_NE(title, nullptr);
        QWidget* picker = find<QWidget>(QStringLiteral("dishPicker"));
        const QRect room = title->contentsRect();
        // Measures the wrapped title in the width it has, with a height of 10000 so that the text
        // can grow freely. Too many lines show up as excess height, and a single word wider than
        // the label as excess width, because wrapping does not split words.
        const QRect needed =
            QFontMetrics(title->font()).boundingRect(QRect(0, 0, room.width(), 10000), Qt::TextWordWrap, title->text());
        EXPECT_LE(needed.width(), room.width()) << size.width();
        EXPECT_LE(needed.height(), room.height()) << size.width();
        for (const char* name : {"pickTitle", "pickRefresh", "pickCancel"}) {
            QWidget* part = find<QWidget>(QString::fromLatin1(name));
            // The part's rectangle in the picker's coordinates. All of it must lie inside, so a
            // button cut off at the edge fails.
            const QRect inPicker(part->mapTo(picker, QPoint(0, 0)), part->size());
            EXPECT_TRUE(picker->rect().contains(inPicker)) << size.width() << " " << name;
        }
        // Less than two line spacings of height leaves room for one line only. The narrow pass may
        // wrap, so this holds for the wide one alone.
        if (size.width() >= 1280) {
            EXPECT_LT(room.height(), 2 * QFontMetrics(title->font()).lineSpacing()) << "one line where there is room";
        }
        screenshot(QStringLiteral("kit_pick_long_title_%1").arg(size.width()));
        click(QStringLiteral("pickCancel"));
        // The picker must be gone before the next pass opens another with the same object names.
        ASSERT_TRUE(closed(result));
    }
}

} // namespace kit_pick_test
