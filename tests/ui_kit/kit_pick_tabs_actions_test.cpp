// The kit's picker with tabs its loads bring (a save can add one, a tab can go), an add-new entry
// offered only on some tabs, a row action that edits the row in the picker's own form, and
// quantities typed into each row's box.
#include "app/custom_widgets/pickers/kit_pick.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/list_model.h"
#include "support/async.h"
#include "support/screen_fixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <gtest/gtest.h>

namespace kit_pick_tabs_actions_test {

// A shelf store: shelves are the tabs ("all" first), each row sits on one shelf; names can change.
struct Shelves {
    // Pairs of id and name, in the order the tabs appear. The "all" tab is not stored here; load
    // puts it in front.
    std::vector<std::pair<QString, QString>> shelves{{QStringLiteral("s1"), QStringLiteral("Shelf 1")}};
    // Item key to its shelf's id and its name. A std::map is walked in key order, so the rows come
    // out as i1, i2, i3 however they were added.
    std::map<QString, std::pair<QString, QString>> items{{QStringLiteral("i1"), {QStringLiteral("s1"), QStringLiteral("Jam")}},
                                                         {QStringLiteral("i2"), {QStringLiteral("s1"), QStringLiteral("Tea")}}};
    // The tab each load was asked for, in order, an empty string included.
    QStringList loadedTabs;
};

// Builds a picker whose load, add and edit callbacks share one store. A save writes to the store
// and the next load shows the result; a test can also change the store directly and press refresh.
kit::PickSetup shelfPicker(std::shared_ptr<Shelves> store)
{
    kit::PickSetup setup;
    setup.title = QStringLiteral("Choose Item");
    setup.name = QStringLiteral("shelfPicker");
    setup.load = [store](QString, QString tab) -> QCoro::Task<kit::PickLoad> {
        store->loadedTabs << tab;
        kit::PickLoad out;
        std::vector<kit::PickTab> tabs{{QStringLiteral("all"), QStringLiteral("All")}};
        // The tabs are built anew from the store for each load, so a shelf added or removed since
        // the last one shows up with the rows.
        for (const auto& [id, name] : store->shelves)
            tabs.push_back({id, name});
        out.tabs = tabs;
        // An empty tab, as the first load gets, matches neither "all" nor a shelf's id, so that
        // load brings tabs and no rows. Tea is the one row without an action, which lets a test
        // click the same spot on a row with and without the button.
        for (const auto& [key, item] : store->items)
            if (tab == QLatin1String("all") || item.first == tab)
                out.rows.push_back({.key = key, .title = item.second, .hasAction = item.second != QLatin1String("Tea")});
        co_return out;
    };
    kit::PickAddNew add;
    add.text = QStringLiteral("Add New");
    add.formTitle = QStringLiteral("New shelf and item");
    add.fields = {{QStringLiteral("name"), QStringLiteral("Name")}};
    // Judged by the tab's id, so the add entry is hidden on "all" and offered on any shelf, one
    // that a later load brings included.
    add.shownOn = [](const QString& tab) { return tab != QLatin1String("all"); };
    add.save = [store](QMap<QString, QString> values) -> QCoro::Task<kit::PickCreated> {
        // The new item comes with a shelf of its own, so the next load brings one tab more.
        store->shelves.push_back({QStringLiteral("s2"), QStringLiteral("Shelf 2")});
        store->items[QStringLiteral("i3")] = {QStringLiteral("s2"), values.value(QStringLiteral("name"))};
        // The first member names the record to choose after the save; the second is the error
        // text, empty when the save succeeded.
        co_return kit::PickCreated{QStringLiteral("i3"), {}};
    };
    setup.addNew = add;
    kit::PickRowAction edit;
    edit.formTitle = QStringLiteral("Rename item");
    edit.fields = {{QStringLiteral("name"), QStringLiteral("Name")}};
    // Supplies the form's starting text from the store at the time of the call, so an earlier
    // rename is what the user sees. The map's key has to match the id of the field it fills.
    edit.values = [store](const QString& key) {
        return QMap<QString, QString>{{QStringLiteral("name"), store->items[key].second}};
    };
    edit.save = [store](QString key, QMap<QString, QString> values) -> QCoro::Task<kit::PickCreated> {
        // A refusal returns no key and a message, and it comes before the store is touched, so a
        // refused edit leaves the old name in place.
        if (values.value(QStringLiteral("name")) == QLatin1String("Tea"))
            co_return kit::PickCreated{{}, QStringLiteral("An item with this name already exists.")};
        store->items[key].second = values.value(QStringLiteral("name"));
        // Handing back the edited row's own key makes it the picker's choice.
        co_return kit::PickCreated{key, {}};
    };
    setup.rowAction = edit;
    return setup;
}

// Opens a key-based picker over a blank page and offers helpers that read the list and tabs and
// click rows. The parameterized fixture below builds on it too.
class KitPickTabsAndActions : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        // The replacement sink keeps the message of each toast so a test can compare it. It
        // captures this, so TearDown must put the old sink back before the fixture is gone.
        m_sink = fw::setFeedbackSink(
            {[this](fw::ToastKind, const QString&, const QString& message) { toasts << message; }, [] {}, [] {}, [] {}});
        showPage([] { return new QWidget; });
    }
    void TearDown() override { fw::setFeedbackSink(m_sink); }

    using Answer = std::shared_ptr<std::optional<std::optional<kit::PickChoice>>>;
    // Starts the picker without waiting for it to end and returns the slot its answer will land
    // in. The slot is shared with the coroutine, so either may outlive the other.
    Answer open(kit::PickSetup setup)
    {
        auto out = std::make_shared<std::optional<std::optional<kit::PickChoice>>>();
        fw::spawn(run(out, std::move(setup)), QStringLiteral("test.pick"));
        settle();
        return out;
    }
    // The answer has three states: no outer value while the picker is open, an outer value holding
    // nothing when it closed without a choice, and a PickChoice otherwise.
    static QCoro::Task<> run(Answer out, kit::PickSetup setup)
    {
        auto picking = kit::pickKeys(nullptr, std::move(setup));
        *out = co_await std::move(picking);
    }
    QListView* list() { return find<QListView>(QStringLiteral("pickList")); }
    QTabBar* tabs() { return find<QTabBar>(QStringLiteral("pickTabs")); }
    QStringList tabTexts()
    {
        QStringList out;
        for (int i = 0; tabs() && i < tabs()->count(); ++i)
            out << tabs()->tabText(i);
        return out;
    }
    // Gives an empty list while the list view is missing or hidden, so a form covering it reads as
    // no rows.
    QStringList shownTitles()
    {
        QStringList out;
        const auto* rows = list() ? dynamic_cast<const fw::RowSource<kit::ChoiceRow>*>(list()->model()) : nullptr;
        for (int r = 0; rows && list()->isVisible() && r < list()->model()->rowCount(); ++r)
            out << rows->rowAt(r)->title;
        return out;
    }
    // Polls until the titles match exactly, order included; false means the wait ran out.
    bool shows(const QStringList& titles)
    {
        return testsupport::waitUntil([&] {
            settle();
            return shownTitles() == titles;
        });
    }
    // Clicks the row titled `title`, `fromRight` pixels in from its right edge (its middle when -1).
    void clickRow(const QString& title, int fromRight = -1)
    {
        const auto* rows = dynamic_cast<const fw::RowSource<kit::ChoiceRow>*>(list()->model());
        for (int r = 0; r < list()->model()->rowCount(); ++r)
            if (rows->rowAt(r)->title == title) {
                const QRect rect = list()->visualRect(list()->model()->index(r, 0));
                // Measuring from the right edge reaches a button at a fixed distance from it
                // whatever the row's width. With kActionFromRight, 2 + 14 + 20 + 10 + 32 = 78, the
                // click lands in the middle of the 64 px button.
                const QPoint at = fromRight < 0 ? rect.center() : QPoint(rect.right() - fromRight, rect.center().y());
                QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
                settle();
                return;
            }
        ADD_FAILURE() << "no row " << title.toStdString();
    }
    // Waits for the coroutine to store its answer; whether that answer holds a choice is for the
    // caller to check.
    bool closed(const Answer& answer)
    {
        return testsupport::waitUntil([&] {
            settle();
            return answer->has_value();
        });
    }

    QStringList toasts;

private:
    fw::FeedbackSink m_sink;
};

// The action button sits left of a single choice's radio mark: 14 px margin, the 20 px mark, a
// 10 px gap, then the 64 px button; its middle is 78 px in from the row's right edge.
constexpr int kActionFromRight = 2 + 14 + 20 + 10 + 32;

// Follows one picker through tabs appearing, an add that creates a shelf, and that shelf
// vanishing. The steps build on each other: the item added midway is the answer checked at the
// end.
TEST_F(KitPickTabsAndActions, TabsComeWithTheLoadsAndAnAddThatMakesOneShowsIt)
{
    auto store = std::make_shared<Shelves>();
    auto answer = open(shelfPicker(store));
    ASSERT_TRUE(shows({QStringLiteral("Jam"), QStringLiteral("Tea")}));
    EXPECT_EQ(tabTexts(), (QStringList{QStringLiteral("All"), QStringLiteral("Shelf 1")}));
    EXPECT_EQ(store->loadedTabs, (QStringList{QString(), QStringLiteral("all")}))
        << "the first load named the tabs; the first tab is then loaded for itself";
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("pickAddNew"))->isVisible()) << "no add on All";

    tabs()->setCurrentIndex(1);
    ASSERT_TRUE(shows({QStringLiteral("Jam"), QStringLiteral("Tea")}));
    ASSERT_TRUE(find<QPushButton>(QStringLiteral("pickAddNew"))->isVisible());
    click(QStringLiteral("pickAddNew"));
    type(QStringLiteral("pickField_name"), QStringLiteral("Honey"));
    click(QStringLiteral("pickFormSave"));
    // The third tab exists only once the reload after the save has come in, so the tab count is
    // what tells that the save is complete.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return tabTexts().size() == 3;
    }));
    EXPECT_EQ(tabTexts(), (QStringList{QStringLiteral("All"), QStringLiteral("Shelf 1"), QStringLiteral("Shelf 2")}));
    EXPECT_EQ(tabs()->currentIndex(), 1) << "the shelf shown stays";
    tabs()->setCurrentIndex(2);
    // Honey sits on s2 alone, so seeing it by itself shows that the rows were filtered for the new
    // tab.
    ASSERT_TRUE(shows({QStringLiteral("Honey")}));

    // The shelf shown goes away: the picker falls back to the first tab and loads it.
    store->shelves.pop_back();
    // Shelf and item go together, as a store that dropped the shelf would no longer list what was
    // on it. The picker learns of it at the refresh below.
    store->items.erase(QStringLiteral("i3"));
    click(QStringLiteral("pickRefresh"));
    ASSERT_TRUE(shows({QStringLiteral("Jam"), QStringLiteral("Tea")}));
    EXPECT_EQ(tabs()->currentIndex(), 0);
    // The last load must be for "all": rows loaded for the vanished s2 would be none.
    EXPECT_EQ(store->loadedTabs.last(), QStringLiteral("all"));

    // The added item was chosen by the save and is answered though no tab shows it now.
    click(QStringLiteral("pickSelect"));
    ASSERT_TRUE(closed(answer));
    ASSERT_TRUE(answer->value());
    EXPECT_EQ(answer->value()->keys, QStringList{QStringLiteral("i3")});
}

// Edits Jam twice in one opening of the form: first to a name the store refuses, then to one it
// accepts.
TEST_F(KitPickTabsAndActions, ARowsActionEditsItInTheFormAndARefusalKeepsTheFormOpen)
{
    auto store = std::make_shared<Shelves>();
    auto answer = open(shelfPicker(store));
    ASSERT_TRUE(shows({QStringLiteral("Jam"), QStringLiteral("Tea")}));
    // The tap that chooses Tea gives the picker an earlier choice, so the answer at the end can
    // show that the edit replaced it.
    clickRow(QStringLiteral("Tea"), kActionFromRight); // Tea has no action: the tap chooses it
    clickRow(QStringLiteral("Jam"), kActionFromRight);
    auto* name = find<QLineEdit>(QStringLiteral("pickField_name"));
    ASSERT_TRUE(name && name->isVisible()) << "the action opened the form";
    EXPECT_EQ(name->text(), QStringLiteral("Jam"));
    screenshot(QStringLiteral("kit_pick_row_action_form"));
    // The form opened filled with the old name; it is emptied so that what is typed becomes the
    // whole value.
    name->clear();
    type(QStringLiteral("pickField_name"), QStringLiteral("Tea"));
    click(QStringLiteral("pickFormSave"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("pickFormError"))->text(), QStringLiteral("An item with this name already exists."));
    // The refused name must not have reached the store.
    EXPECT_EQ(store->items[QStringLiteral("i1")].second, QStringLiteral("Jam"));
    // The same field pointer is used again, which relies on the form having stayed open after the
    // refusal.
    name->clear();
    type(QStringLiteral("pickField_name"), QStringLiteral("Marmalade"));
    click(QStringLiteral("pickFormSave"));
    ASSERT_TRUE(shows({QStringLiteral("Marmalade"), QStringLiteral("Tea")}));
    screenshot(QStringLiteral("kit_pick_row_action_list"));

    // The edited row is chosen after its save, in place of the row the first tap chose.
    click(QStringLiteral("pickSelect"));
    ASSERT_TRUE(closed(answer));
    ASSERT_TRUE(answer->value());
    EXPECT_EQ(answer->value()->keys, QStringList{QStringLiteral("i1")});
}

// What a row's box keeps of the typed text, and whether the row is then part of the choice.
struct TypedCase {
    const char* name;
    const char* typed;
    // The box's text after typing; for a chosen row it is also the quantity expected in the
    // answer.
    const char* boxAfter;
    bool chosen;
};

// Adds the table's parameter to the picker fixture, so each row of the table runs as a test of its
// own with a fresh picker.
class KitPickTypedQuantities : public KitPickTabsAndActions, public ::testing::WithParamInterface<TypedCase> {};

// Types into Flour's box, commits with Return and presses Select. The outcome splits in two: a
// quantity of one or more is answered, while zero or an empty box is refused with a toast and the
// picker stays open.
TEST_P(KitPickTypedQuantities, KeepTheBoxsDigitsAndChooseFromOneUp)
{
    const TypedCase& c = GetParam();
    kit::PickSetup setup;
    setup.title = QStringLiteral("Choose Item");
    setup.name = QStringLiteral("typedPicker");
    setup.mode = kit::PickMode::TypedQuantity;
    setup.preselected = {QStringLiteral("b")};
    // Yeast comes in preselected with a quantity of 0. If that counted as a choice, the refused
    // cases would be answered and the chosen ones would list "b" as well.
    setup.preselectedQuantities = {{QStringLiteral("b"), 0}};
    setup.load = [](QString, QString) -> QCoro::Task<kit::PickLoad> {
        kit::PickLoad out;
        out.rows = {{.key = QStringLiteral("a"), .title = QStringLiteral("Flour")},
                    {.key = QStringLiteral("b"), .title = QStringLiteral("Yeast")}};
        co_return out;
    };
    auto answer = open(std::move(setup));
    ASSERT_TRUE(shows({QStringLiteral("Flour"), QStringLiteral("Yeast")}));
    // A click in the middle of the row is what brings up its quantity editor, which is looked up
    // next.
    clickRow(QStringLiteral("Flour"));
    auto* box = find<QLineEdit>(QStringLiteral("pickQuantityEditor"));
    ASSERT_TRUE(box && box->isVisible());
    // Keys are sent one at a time, so the box's filter meets each as it would from a keyboard:
    // "2x5" drops the x and goes on to 25.
    QTest::keyClicks(box, QString::fromUtf8(c.typed));
    EXPECT_EQ(box->text(), QString::fromUtf8(c.boxAfter));
    // Return ends the editing, so the typed number belongs to the row before Select is pressed.
    QTest::keyClick(box, Qt::Key_Return);
    settle();
    click(QStringLiteral("pickSelect"));
    if (!c.chosen) {
        // The yeast's stored 0 is no choice either.
        settle();
        // No outer value means the picker is still open, which is different from having closed
        // with nothing.
        EXPECT_FALSE(answer->has_value());
        EXPECT_EQ(toasts, QStringList{QStringLiteral("Please select an option and then proceed")});
        return;
    }
    ASSERT_TRUE(closed(answer));
    ASSERT_TRUE(answer->value());
    EXPECT_EQ(answer->value()->keys, QStringList{QStringLiteral("a")});
    // Compared as 64-bit numbers, because the twelve-digit case, 123456789012, is far past what a
    // 32-bit int holds.
    EXPECT_EQ(answer->value()->quantities.value(QStringLiteral("a")), QString::fromUtf8(c.boxAfter).toLongLong());
}

// The limits are covered from both sides: 0 is refused and 250 accepted, and of fourteen typed
// digits the first twelve stay. The case names become part of the test names, where GoogleTest
// takes just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, KitPickTypedQuantities,
                         ::testing::Values(TypedCase{"digits", "250", "250", true},
                                           TypedCase{"letters_dropped", "2x5", "25", true},
                                           TypedCase{"zero_is_none", "0", "0", false},
                                           TypedCase{"nothing_typed", "abc", "", false},
                                           TypedCase{"twelve_digits_at_most", "12345678901234", "123456789012", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace kit_pick_tabs_actions_test
