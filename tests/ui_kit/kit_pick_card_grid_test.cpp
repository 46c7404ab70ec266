// The kit's picker as a card grid: each group's heading stands before its cards, alone across the
// width, with the cards of a group side by side as the width allows; a search leaves the headings
// of the groups it still shows; a tap on a heading chooses nothing, a card that cannot be taken
// says why, and Select answers the card tapped.
#include "app/custom_widgets/pickers/kit_pick.h"
#include "app/custom_widgets/pickers/kit_pick_rows.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"
#include "framework/completer.h"
#include "framework/feedback.h"
#include "framework/list_model.h"
#include "support/async.h"
#include "support/screen_fixture.h"

#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>

namespace kit_pick_card_grid_test {

// Runs the kit's picker as a coroutine over a blank page, records the toasts it raises and reads
// its list through the model and the view's geometry. A test fills a PickSetup, spawns run, polls
// until the expected rows are shown, then taps rows and clicks buttons by name. The outcome
// arrives in a shared result, and each test ends by choosing or cancelling and waiting for that
// result, so the coroutine has finished before the fixture goes away.
class KitPickCardGrid : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        // The sink captures this, so the previous one is kept and put back in TearDown; otherwise
        // a later toast would reach a destroyed fixture. Only the message text is recorded, and
        // the other three callbacks do nothing.
        m_sink = fw::setFeedbackSink(
            {[this](fw::ToastKind, const QString&, const QString& message) { toasts << message; }, [] {}, [] {}, [] {}});
        showPage([] { return new QWidget; });
    }
    void TearDown() override { fw::setFeedbackSink(m_sink); }

    // The two optionals tell three states apart: outer empty means the picker is still open, outer
    // set with inner empty means it was cancelled, and both set means a choice was made. Both
    // parameters are taken by value, so the coroutine frame owns them and the result can still be
    // written if the test has already returned on a failed assertion.
    static QCoro::Task<> run(std::shared_ptr<std::optional<std::optional<kit::PickChoice>>> out, kit::PickSetup setup)
    {
        auto picking = kit::pickKeys(nullptr, std::move(setup));
        *out = co_await std::move(picking);
    }
    QListView* list() { return find<QListView>(QStringLiteral("pickList")); }
    // The shown rows, a heading written in brackets.
    QStringList shown()
    {
        QStringList out;
        QListView* l = list();
        // Without a list, or with a model of another type, rows is null and the loop is skipped.
        // The empty answer lets the tests poll this method before the picker has opened.
        const auto* rows = l ? dynamic_cast<const fw::RowSource<kit::ChoiceRow>*>(l->model()) : nullptr;
        for (int r = 0; rows && r < l->model()->rowCount(); ++r) {
            const kit::ChoiceRow* row = rows->rowAt(r);
            out << (row->heading ? QStringLiteral("[") + row->title + QStringLiteral("]") : row->key);
        }
        return out;
    }
    // r counts every shown row, headings included. The click goes to the viewport because
    // visualRect answers in viewport coordinates and an item view takes its mouse input there.
    void tapRow(int r)
    {
        QListView* l = list();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualRect(l->model()->index(r, 0)).center());
        settle();
    }

    QStringList toasts;

private:
    fw::FeedbackSink m_sink;
};

TEST_F(KitPickCardGrid, HeadingsStandBeforeTheirCardsAndOnlyCardsThatCanBeTakenAreChosen)
{
    kit::PickSetup setup;
    setup.name = QStringLiteral("tablePicker");
    setup.cardGrid = true;
    setup.load = [](QString, QString) -> QCoro::Task<kit::PickLoad> {
        kit::PickLoad out;
        // The key also gives the title, in capitals: "a1" is titled "A1". shown() writes keys for
        // cards and titles for headings, hence the lower-case cards in the expected lists.
        const auto card = [](const char* key, const char* group, bool enabled = true) {
            kit::ChoiceRow row;
            row.key = QString::fromLatin1(key);
            row.title = row.key.toUpper();
            row.group = QString::fromLatin1(group);
            row.stats = {QStringLiteral("4 seats"), QStringLiteral("—")};
            row.enabled = enabled;
            return row;
        };
        out.rows = {card("a1", "Floor #1"), card("a2", "Floor #1", false), card("a3", "Floor #1"), card("b1", "Floor #2"),
                    card("b2", "Floor #2")};
        co_return out;
    };
    auto result = std::make_shared<std::optional<std::optional<kit::PickChoice>>>();
    fw::spawn(run(result, std::move(setup)), QStringLiteral("test.cardGrid"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        // Five cards in two groups make seven rows, as each group adds one heading. settle inside
        // the condition lets the load and the layout move on between polls.
        return shown().size() == 7;
    })) << shown().join(u',').toStdString();
    EXPECT_EQ(shown(), (QStringList{"[Floor #1]", "a1", "a2", "a3", "[Floor #2]", "b1", "b2"}));
    QListView* l = list();
    // Makes room for the three cards of the first group on one line; settle then lays the list out
    // again before any rectangle is read.
    l->window()->resize(900, 700);
    settle();
    // Rows are numbered as in shown(): 0 and 4 are the headings, 1 to 3 the cards of Floor #1, 5
    // and 6 those of Floor #2.
    const auto rect = [&](int r) { return l->visualRect(l->model()->index(r, 0)); };
    EXPECT_GT(rect(1).top(), rect(0).top()) << "the heading is a row of its own";
    EXPECT_EQ(rect(2).top(), rect(1).top()) << "cards of a floor side by side";
    EXPECT_EQ(rect(3).top(), rect(1).top());
    EXPECT_GT(rect(4).top(), rect(3).top()) << "the next floor's heading below the cards";
    EXPECT_EQ(rect(5).left(), rect(1).left()) << "each floor starts at the left";
    for (int r = 0; r < 7; ++r)
        EXPECT_LE(rect(r).right(), l->viewport()->width()) << r;

    // A heading is never chosen; a tap on a card in use is ignored (nothing said, nothing
    // chosen); Select answers the card tapped.
    tapRow(0);
    click(QStringLiteral("pickSelect"));
    EXPECT_TRUE(toasts.contains(QStringLiteral("Please select an option and then proceed"))) << toasts.join(u'|').toStdString();
    // Toasts from here on are judged on their own: the heading's attempt has already raised the
    // same message, so contains() could not tell a new one from the old.
    const qsizetype toldBefore = toasts.size();
    // Row 2 is a2, the card with enabled set to false. The tap must add no toast, and the Select
    // after it must add exactly one, the prompt to choose something.
    tapRow(2);
    EXPECT_EQ(toasts.size(), toldBefore) << toasts.join(u'|').toStdString();
    click(QStringLiteral("pickSelect"));
    EXPECT_EQ(toasts.mid(toldBefore), QStringList{QStringLiteral("Please select an option and then proceed")})
        << "the card in use was chosen";
    // The outer optional is still empty, so neither refused Select closed the picker.
    EXPECT_FALSE(result->has_value());
    // Row 5 is b1: heading, a1, a2, a3, heading, b1, counted from 0.
    tapRow(5);
    click(QStringLiteral("pickSelect"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return result->has_value();
    }));
    // The inner optional must hold a choice before the next line reaches through it; a cancelled
    // picker would leave it empty.
    ASSERT_TRUE(result->value());
    EXPECT_EQ(result->value()->keys, QStringList{QStringLiteral("b1")});
}

TEST_F(KitPickCardGrid, ASearchKeepsTheHeadingsOfTheGroupsItStillShows)
{
    kit::PickSetup setup;
    setup.name = QStringLiteral("tablePicker");
    setup.cardGrid = true;
    setup.emptyText = QStringLiteral("No tables yet.");
    setup.load = [](QString, QString) -> QCoro::Task<kit::PickLoad> {
        kit::PickLoad out;
        // The search words below occur in the titles only, not in the keys or groups, so a match
        // here is a match on the title.
        out.rows = {{.key = QStringLiteral("a1"), .title = QStringLiteral("Patio"), .group = QStringLiteral("Floor #1")},
                    {.key = QStringLiteral("b1"), .title = QStringLiteral("Window"), .group = QStringLiteral("Floor #2")}};
        co_return out;
    };
    auto result = std::make_shared<std::optional<std::optional<kit::PickChoice>>>();
    fw::spawn(run(result, std::move(setup)), QStringLiteral("test.cardGrid"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return shown().size() == 4;
    }));
    auto* search = find<QLineEdit>(QStringLiteral("pickSearch"));
    // "win" finds "Window" whatever the case. Patio drops out, and Floor #1 goes with it because
    // no card of that group is left.
    search->setText(QStringLiteral("win"));
    settle();
    EXPECT_EQ(shown(), (QStringList{"[Floor #2]", "b1"}));
    // Rows were loaded but none match, and the picker still shows its emptyText for that case.
    search->setText(QStringLiteral("nothing like it"));
    settle();
    auto* empty = find<QWidget>(QStringLiteral("pickEmpty"));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible());
    QStringList said;
    // The text is looked for among all labels inside the empty view, so the check does not depend
    // on which label carries it.
    for (auto* label : empty->findChildren<QLabel*>())
        said << label->text();
    EXPECT_TRUE(said.contains(QStringLiteral("No tables yet."))) << said.join(u'|').toStdString();
    // Nothing was chosen, so Cancel is what ends the coroutine; the wait lets it write its result
    // before the test returns.
    click(QStringLiteral("pickCancel"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return result->has_value();
    }));
}

} // namespace kit_pick_card_grid_test

namespace kit_pick_card_grid_test {

// The card grid's pop-up has every action in its header, left to right: the title, Select,
// Refresh and Cancel, and no back. While the cards load Select is away and its place stays.
TEST_F(KitPickCardGrid, TheHeaderHoldsTheTitleSelectRefreshAndCancelAndSelectKeepsItsPlaceWhileLoading)
{
    // Holds the load open until the test completes it, so the loading state can be examined
    // without racing the rows. The test and the load function share ownership.
    auto gate = std::make_shared<fw::Completer<bool>>();
    kit::PickSetup setup;
    setup.name = QStringLiteral("tablePicker");
    setup.title = QStringLiteral("Select Table");
    setup.cardGrid = true;
    setup.load = [gate](QString, QString) -> QCoro::Task<kit::PickLoad> {
        // Taken into a local of the coroutine before it suspends, so nothing after the wait reads
        // the captured gate.
        const fw::Completion<bool> waiting = gate->completion();
        co_await waiting;
        kit::PickLoad out;
        out.rows = {{.key = QStringLiteral("a1"), .title = QStringLiteral("Patio"), .group = QStringLiteral("Floor #1")}};
        co_return out;
    };
    auto result = std::make_shared<std::optional<std::optional<kit::PickChoice>>>();
    fw::spawn(run(result, std::move(setup)), QStringLiteral("test.cardGrid"));
    // No polling for rows here: none can arrive while the gate is shut, and the header is to be
    // seen in just that state.
    settle();
    QWidget* picker = find<QWidget>(QStringLiteral("tablePicker"));
    ASSERT_NE(picker, nullptr);
    auto* title = find<QWidget>(QStringLiteral("pickTitle"));
    auto* select = find<QAbstractButton>(QStringLiteral("pickSelect"));
    auto* refresh = find<QAbstractButton>(QStringLiteral("pickRefresh"));
    auto* cancel = find<QAbstractButton>(QStringLiteral("pickCancel"));
    ASSERT_TRUE(title && select && refresh && cancel);
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(refresh->text(), QStringLiteral("Refresh"));
    EXPECT_FALSE(select->isVisible()) << "loading";
    // Positions are taken relative to the picker, so widgets with different parents can be
    // compared.
    const auto at = [&](QWidget* w) { return w->mapTo(picker, QPoint(0, 0)); };
    // Must be read before the gate opens. If hiding Select gave up its space, Refresh would stand
    // elsewhere now than after Select appears, and the comparison below would fail.
    const QPoint refreshWhileLoading = at(refresh);
    gate->complete(true);
    settle();
    ASSERT_TRUE(select->isVisible());
    EXPECT_EQ(at(refresh), refreshWhileLoading) << "Select's place was kept";
    EXPECT_EQ(select->height(), 34);
    EXPECT_LT(at(title).x(), at(select).x());
    EXPECT_LT(at(select).x(), at(refresh).x());
    EXPECT_LT(at(refresh).x(), at(cancel).x());
    EXPECT_LT(at(select).y(), find<QWidget>(QStringLiteral("pickList"))->mapTo(picker, QPoint(0, 0)).y()) << "in the header";
    // Cancel was found above as a QAbstractButton. Searching the same name as a QToolButton must
    // find nothing, which shows that the button is not of that type.
    EXPECT_EQ(picker->findChild<QToolButton*>(QStringLiteral("pickCancel")), nullptr) << "no back arrow";
    // The header ends on a line of the border grey, between its buttons and the search.
    auto* rule = find<QWidget>(QStringLiteral("pickHeaderRule"));
    ASSERT_NE(rule, nullptr);
    EXPECT_TRUE(rule->isVisible());
    EXPECT_EQ(rule->height(), 1);
    // The right side is the last pixel row of Select: at y 10 with height 34 that is 43, so the
    // line must lie at 44 or lower.
    EXPECT_GT(at(rule).y(), at(select).y() + select->height() - 1);
    EXPECT_LT(at(rule).y(), at(find<QWidget>(QStringLiteral("pickSearch"))).y());
    // The line is one pixel high, so row 0 is the only row to sample; the middle column keeps
    // clear of its ends.
    EXPECT_EQ(rule->grab().toImage().pixelColor(rule->width() / 2, 0).rgb(), QColor(0xCB, 0xD5, 0xE1).rgb());
    screenshot(QStringLiteral("kit_pick_card_grid_header"));
    click(QStringLiteral("pickCancel"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return result->has_value();
    }));
    // The outer optional is set and the inner one empty: the picker has answered, and the answer
    // is that it was cancelled.
    EXPECT_FALSE(result->value().has_value());
}

} // namespace kit_pick_card_grid_test

namespace kit_pick_card_grid_test {

// A card is painted in its own colours as it is and once chosen; one that can be taken rises under
// the pointer with the click cursor, one in use gets the "forbidden" cursor and stays put.
TEST_F(KitPickCardGrid, CardsTakeTheirLookAsTheyAreAndChosenAndOnlyCardsThatCanBeTakenRiseUnderThePointer)
{
    // The colours are given by position, so their order here must follow the order of the members
    // in ChoiceCardLook.
    const kit::ChoiceCardLook rest{QColor(0x01, 0x4A, 0x32), QColor(0xEC, 0xFD, 0xF3), QColor(0xA8, 0xDC, 0xC0), QColor(0x94, 0xA3, 0xB8),
                                   QColor(0, 0, 0, 30),      QColor(0x01, 0x4A, 0x32), QColor(0xEC, 0xFD, 0xF3)};
    // Only the header background differs from the resting look, so a change in the sampled header
    // pixel after the tap can come only from chosenCardLook.
    kit::ChoiceCardLook chosen = rest;
    chosen.headerBg = QColor(0xFF, 0xEE, 0xE8);
    const kit::ChoiceCardLook inUse{QColor(0xC4, 0x33, 0x08), QColor(0xFF, 0xF5, 0xF5), QColor(0xFF, 0xC4, 0xB8), QColor(0xE8, 0x78, 0x55),
                                    Qt::transparent,          QColor(0xC4, 0x33, 0x08), QColor(0xFF, 0xF5, 0xF5)};
    kit::PickSetup setup;
    setup.name = QStringLiteral("tablePicker");
    setup.cardGrid = true;
    setup.load = [rest, chosen, inUse](QString, QString) -> QCoro::Task<kit::PickLoad> {
        kit::PickLoad out;
        kit::ChoiceRow free{.key = QStringLiteral("t1"), .title = QStringLiteral("T1"), .group = QStringLiteral("Floor #1")};
        free.cardLook = rest;
        free.chosenCardLook = chosen;
        kit::ChoiceRow taken{.key = QStringLiteral("t2"), .title = QStringLiteral("T2"), .enabled = false, .group = QStringLiteral("Floor #1")};
        taken.cardLook = inUse;
        taken.chosenCardLook = inUse;
        out.rows = {free, taken};
        co_return out;
    };
    auto result = std::make_shared<std::optional<std::optional<kit::PickChoice>>>();
    fw::spawn(run(result, std::move(setup)), QStringLiteral("test.cardGrid"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return shown().size() == 3;
    }));
    QListView* l = list();
    l->window()->resize(900, 700);
    settle();
    // The lift of a card is asked of the delegate by the card's key, not by its row.
    auto* cards = dynamic_cast<kit::pickview::ChoiceCardDelegate*>(l->itemDelegate());
    ASSERT_NE(cards, nullptr);
    const auto rect = [&](int r) { return l->visualRect(l->model()->index(r, 0)); };
    // A point of a card's header clear of its texts and pills: near its right end, low in it.
    const auto headerColour = [&](int r) {
        const QRect card = rect(r);
        // The last 10 columns of the item's rectangle are left out as not part of the card. For an
        // item at 0 that is 200 wide, cardRight is 189 and the sampled column is 181.
        const int cardRight = card.left() + card.width() - 10 - 1; // neither is in the last column
        return l->viewport()->grab().toImage().pixelColor(cardRight - 8, card.top() + 62);
    };
    // Each channel may be off by 2, which leaves room for rounding when translucent layers are
    // blended: 100 matches 102 but not 103.
    const auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 && std::abs(a.blue() - b.blue()) <= 2;
    };
    EXPECT_TRUE(near(headerColour(1), rest.headerBg)) << headerColour(1).name().toStdString();
    // The card in use is under a veil of the light grey fill at 45 %.
    const QColor veil = AppColors::instance().shade200;
    // Plain alpha blending per channel: a base of 200 under a veil of 100 gives 45 + 110 = 155.
    const auto mix = [&](int base, int over) { return int(std::lround(over * 0.45 + base * 0.55)); };
    const QColor veiled(mix(inUse.headerBg.red(), veil.red()), mix(inUse.headerBg.green(), veil.green()),
                        mix(inUse.headerBg.blue(), veil.blue()));
    EXPECT_TRUE(near(headerColour(2), veiled)) << headerColour(2).name().toStdString();

    // Sends the viewport a move with no button held, so hovering is tested without depending on
    // where the real pointer is. sendEvent delivers at once, and settle lets the lift run before
    // it is read.
    const auto moveTo = [&](QPoint at) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), l->viewport()->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton, {});
        QCoreApplication::sendEvent(l->viewport(), &move);
        settle();
    };
    moveTo(rect(1).center());
    // The comparison is exact, so the rise must have run to its end by now and not be part of the
    // way.
    EXPECT_EQ(cards->lift(QStringLiteral("t1")), 1.0);
    EXPECT_EQ(l->viewport()->cursor().shape(), Qt::PointingHandCursor);
    // Goes straight from one card to the other with no Leave between, so the move alone has to
    // lower t1 and change the cursor.
    moveTo(rect(2).center());
    EXPECT_EQ(cards->lift(QStringLiteral("t1")), 0.0) << "left: it settles back";
    EXPECT_EQ(cards->lift(QStringLiteral("t2")), 0.0) << "a card in use never rises";
    EXPECT_EQ(l->viewport()->cursor().shape(), Qt::ForbiddenCursor);
    // Raises t1 again first, so that the Leave has a lifted card and a hand cursor to undo.
    moveTo(rect(1).center());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(l->viewport(), &leave);
    settle();
    EXPECT_EQ(cards->lift(QStringLiteral("t1")), 0.0);
    EXPECT_EQ(l->viewport()->cursor().shape(), Qt::ArrowCursor);

    // Row 1 is t1, the card that can be taken. The tap alone changes its look, before Select is
    // clicked.
    tapRow(1);
    EXPECT_TRUE(near(headerColour(1), chosen.headerBg)) << headerColour(1).name().toStdString();
    screenshot(QStringLiteral("kit_pick_card_grid_looks"));
    click(QStringLiteral("pickCancel"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return result->has_value();
    }));
}

} // namespace kit_pick_card_grid_test
