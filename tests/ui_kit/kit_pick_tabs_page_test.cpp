// The kit's picker with tabs and as a page: the tab it opens on and the first load for that tab;
// what a tab change does to the typed search and to the choice, by the picker's two switches; and
// the page form, which answers once however often its buttons are pressed before it goes.
#include "app/custom_widgets/pickers/kit_pick.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/list_model.h"
#include "support/async.h"
#include "support/screen_fixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QTabBar>
#include <gtest/gtest.h>

namespace kit_pick_tabs_page_test {

// Two shelves of two rows each: "a1", "a2" on tab "a", "b1", "b2" on tab "b".
kit::PickSetup shelves(std::shared_ptr<QStringList> loadedTabs)
{
    kit::PickSetup setup;
    setup.title = QStringLiteral("Select Item");
    setup.name = QStringLiteral("shelfPicker");
    setup.tabs = {{QStringLiteral("a"), QStringLiteral("Shelf A")}, {QStringLiteral("b"), QStringLiteral("Shelf B")}};
    setup.load = [loadedTabs](QString, QString tab) -> QCoro::Task<kit::PickLoad> {
        *loadedTabs << tab;
        kit::PickLoad out;
        for (const QString& n : {QStringLiteral("1"), QStringLiteral("2")})
            out.rows.push_back({.key = tab + n, .title = QStringLiteral("Item ") + tab + n});
        co_return out;
    };
    return setup;
}

class KitPickTabsAndPage : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        m_sink = fw::setFeedbackSink(
            {[this](fw::ToastKind, const QString&, const QString& message) { toasts << message; }, [] {}, [] {}, [] {}});
        showPage([] { return new QWidget; });
    }
    void TearDown() override { fw::setFeedbackSink(m_sink); }

    static QCoro::Task<> run(std::shared_ptr<std::optional<std::optional<kit::PickChoice>>> out, kit::PickSetup setup)
    {
        auto picking = kit::pickKeys(nullptr, std::move(setup));
        *out = co_await std::move(picking);
    }
    QStringList shownKeys()
    {
        QStringList keys;
        auto* list = find<QListView>(QStringLiteral("pickList"));
        const auto* rows = list ? dynamic_cast<const fw::RowSource<kit::ChoiceRow>*>(list->model()) : nullptr;
        for (int r = 0; rows && list->isVisible() && r < list->model()->rowCount(); ++r)
            keys << rows->rowAt(r)->key;
        return keys;
    }

    QStringList toasts;

private:
    fw::FeedbackSink m_sink;
};

struct TabRule {
    const char* name;
    bool keepsSearch;
    bool dropsChoice;
    QString searchAfter;  // the search field after the change
    QStringList answered; // what Select answers after it (nothing: refused)
};

class KitPickTabRules : public KitPickTabsAndPage, public ::testing::WithParamInterface<TabRule> {};

TEST_P(KitPickTabRules, ATabChangeKeepsOrEmptiesTheSearchAndKeepsOrDropsTheChoice)
{
    const TabRule& rule = GetParam();
    auto loadedTabs = std::make_shared<QStringList>();
    kit::PickSetup setup = shelves(loadedTabs);
    setup.startTab = QStringLiteral("b");
    setup.preselected = {QStringLiteral("b1")};
    setup.tabKeepsSearch = rule.keepsSearch;
    setup.tabDropsChoice = rule.dropsChoice;
    auto result = std::make_shared<std::optional<std::optional<kit::PickChoice>>>();
    fw::spawn(run(result, std::move(setup)), QStringLiteral("test.shelves"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return shownKeys().size() == 2;
    }));
    // It opens on the tab it was given, and its first load is for that tab.
    auto* tabs = find<QTabBar>(QStringLiteral("pickTabs"));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(*loadedTabs, QStringList{QStringLiteral("b")});
    EXPECT_EQ(shownKeys(), (QStringList{QStringLiteral("b1"), QStringLiteral("b2")}));

    type(QStringLiteral("pickSearch"), QStringLiteral("Item"));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return shownKeys() == (QStringList{QStringLiteral("a1"), QStringLiteral("a2")});
    })) << shownKeys().join(u',').toStdString();
    EXPECT_EQ(loadedTabs->last(), QStringLiteral("a"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("pickSearch"))->text(), rule.searchAfter);

    // The choice on the other tab, hidden now, is answered unless the change dropped it.
    click(QStringLiteral("pickSelect"));
    if (rule.answered.isEmpty()) {
        EXPECT_EQ(toasts, QStringList{QStringLiteral("Please select an option and then proceed")});
        EXPECT_FALSE(result->has_value());
        click(QStringLiteral("pickCancel"));
    }
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return result->has_value();
    }));
    if (rule.answered.isEmpty()) {
        EXPECT_FALSE(result->value());
    } else {
        ASSERT_TRUE(result->value());
        EXPECT_EQ(result->value()->keys, rule.answered);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KitPickTabRules,
    ::testing::Values(TabRule{"EmptiesTheSearchKeepsTheChoice", false, false, QString(), {QStringLiteral("b1")}},
                      TabRule{"KeepsTheSearchAndTheChoice", true, false, QStringLiteral("Item"), {QStringLiteral("b1")}},
                      TabRule{"EmptiesTheSearchDropsTheChoice", false, true, QString(), {}},
                      TabRule{"KeepsTheSearchDropsTheChoice", true, true, QStringLiteral("Item"), {}}),
    [](const ::testing::TestParamInfo<TabRule>& info) { return std::string(info.param.name); });

TEST_F(KitPickTabsAndPage, ThePageAnswersOnceWhateverIsPressedBeforeItGoes)
{
    const struct {
        const char* press;
        QStringList answered; // empty: answered with nothing
    } rows[] = {{"pickCancel", {}}, {"pickSelect", {QStringLiteral("a2")}}};
    for (const auto& row : rows) {
        auto answers = std::make_shared<std::vector<std::optional<kit::PickChoice>>>();
        auto loadedTabs = std::make_shared<QStringList>();
        // The owner closes the page later than the press, as a route's back does.
        QWidget* page = showPage([&] {
            return kit::pickKeysPage(shelves(loadedTabs),
                                     [answers](std::optional<kit::PickChoice> choice) { answers->push_back(std::move(choice)); });
        });
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return shownKeys().size() == 2;
        }));
        auto* list = find<QListView>(QStringLiteral("pickList"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
        settle();
        click(QString::fromLatin1(row.press));
        click(QString::fromLatin1(row.press));
        click(QStringLiteral("pickCancel"));
        ASSERT_EQ(answers->size(), 1u) << row.press;
        if (row.answered.isEmpty()) {
            EXPECT_FALSE(answers->front()) << row.press;
        } else {
            ASSERT_TRUE(answers->front()) << row.press;
            EXPECT_EQ(answers->front()->keys, row.answered);
        }
    }
}

} // namespace kit_pick_tabs_page_test
