// The kit's picker with an owner's own add-new screen and an owner's loading placeholder: the
// entry runs the owner's screen instead of the small form; nothing saved leaves the list as it
// was; a saved record loads the rows again with its key chosen, or the earlier choice kept when it
// names none. While rows load, the owner's
// placeholder stands in the list's place, and the rows replace it when they arrive.
#include "app/custom_widgets/pickers/kit_pick.h"
#include "framework/async.h"
#include "framework/completer.h"
#include "framework/feedback.h"
#include "framework/list_model.h"
#include "support/async.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QStackedWidget>
#include <gtest/gtest.h>

namespace kit_pick_own_screen_test {

class KitPickOwnScreen : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        m_sink = fw::setFeedbackSink({[](fw::ToastKind, const QString&, const QString&) {}, [] {}, [] {}, [] {}});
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

private:
    fw::FeedbackSink m_sink;
};

TEST_F(KitPickOwnScreen, TheEntryRunsTheOwnersScreenAndChoosesWhatItSaved)
{
    const struct {
        const char* name;
        std::optional<kit::PickCreated> answer;
        int loadsAfter;       // loads after the owner's screen closed
        QStringList answered; // what Select answers then (empty: refused, nothing chosen)
    } rows[] = {
        {"nothing saved", std::nullopt, 0, {QStringLiteral("t1")}},
        {"saved with its key", kit::PickCreated{QStringLiteral("t3"), {}}, 1, {QStringLiteral("t3")}},
        // A save that names no row reloads and keeps the row chosen before.
        {"saved without a key", kit::PickCreated{QString(), {}}, 1, {QStringLiteral("t1")}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto stored = std::make_shared<QStringList>(QStringList{QStringLiteral("t1"), QStringLiteral("t2")});
        auto loads = std::make_shared<int>(0);
        auto opened = std::make_shared<int>(0);
        auto screen = std::make_shared<fw::Completer<std::optional<kit::PickCreated>>>();
        kit::PickSetup setup;
        setup.name = QStringLiteral("tablePicker");
        setup.preselected = {QStringLiteral("t1")};
        setup.load = [stored, loads](QString, QString) -> QCoro::Task<kit::PickLoad> {
            ++*loads;
            kit::PickLoad out;
            for (const QString& key : *stored)
                out.rows.push_back({.key = key, .title = key});
            co_return out;
        };
        kit::PickAddNew addNew;
        addNew.text = QStringLiteral("Add new table");
        addNew.open = [screen, opened]() -> QCoro::Task<std::optional<kit::PickCreated>> {
            ++*opened;
            auto closing = screen->completion();
            co_return co_await std::move(closing);
        };
        setup.addNew = addNew;
        auto result = std::make_shared<std::optional<std::optional<kit::PickChoice>>>();
        fw::spawn(run(result, std::move(setup)), QStringLiteral("test.ownScreen"));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return shownKeys().size() == 2;
        }));
        ASSERT_EQ(*loads, 1);
        click(QStringLiteral("pickAddNew"));
        click(QStringLiteral("pickAddNew")); // a second press while the screen is open opens nothing more
        settle();
        EXPECT_EQ(*opened, 1);
        EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("pickFormSave")), nullptr) << "no small form of its own";
        if (row.answer && !row.answer->key.isEmpty())
            *stored << row.answer->key;
        screen->complete(row.answer);
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return *loads == 1 + row.loadsAfter && shownKeys().size() == stored->size();
        })) << *loads;
        click(QStringLiteral("pickSelect"));
        if (row.answered.isEmpty()) {
            settle();
            EXPECT_FALSE(result->has_value()) << "Select with nothing chosen is refused";
            click(QStringLiteral("pickCancel"));
        }
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return result->has_value();
        }));
        if (row.answered.isEmpty()) {
            EXPECT_FALSE(result->value());
        } else {
            ASSERT_TRUE(result->value());
            EXPECT_EQ(result->value()->keys, row.answered);
        }
    }
}

TEST_F(KitPickOwnScreen, TheOwnersPlaceholderStandsInTheListsPlaceWhileRowsLoad)
{
    // The gate of the load running now; a Refresh waits on a fresh one.
    auto gate = std::make_shared<std::unique_ptr<fw::Completer<bool>>>(std::make_unique<fw::Completer<bool>>());
    kit::PickSetup setup;
    setup.name = QStringLiteral("tablePicker");
    setup.load = [gate](QString, QString) -> QCoro::Task<kit::PickLoad> {
        auto waiting = (*gate)->completion();
        co_await std::move(waiting);
        kit::PickLoad out;
        out.rows.push_back({.key = QStringLiteral("t1"), .title = QStringLiteral("T1")});
        co_return out;
    };
    setup.loadingView = [](QWidget* parent) {
        auto* w = new QWidget(parent);
        w->setObjectName(QStringLiteral("ownPlaceholder"));
        return w;
    };
    auto result = std::make_shared<std::optional<std::optional<kit::PickChoice>>>();
    fw::spawn(run(result, std::move(setup)), QStringLiteral("test.placeholder"));
    QWidget* placeholder = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return (placeholder = window()->findChild<QWidget*>(QStringLiteral("ownPlaceholder"))) != nullptr;
    }));
    EXPECT_TRUE(placeholder->isVisible());
    EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("pickRowsShimmer")), nullptr) << "the owner's alone";
    (*gate)->complete(true);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return shownKeys() == QStringList{QStringLiteral("t1")};
    }));
    EXPECT_FALSE(placeholder->isVisible());
    // Refresh shows it again until the rows come back.
    *gate = std::make_unique<fw::Completer<bool>>();
    click(QStringLiteral("pickRefresh"));
    settle();
    EXPECT_TRUE(placeholder->isVisible());
    click(QStringLiteral("pickCancel"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return result->has_value();
    }));
    EXPECT_FALSE(result->value()) << "Cancel chooses nothing";
    // The Refresh's load answers after the picker closed; it finds no picker to fill.
    (*gate)->complete(true);
    settle();
    EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("ownPlaceholder")), nullptr);
}

// Without an owner's placeholder the kit's outline of its rows stands in the list's place while
// they load; a picker that asks for none shows a spinner there instead. Neither says "Loading…",
// and the rows take their place once read.
TEST_F(KitPickOwnScreen, TheKitsRowOutlineOrASpinnerStandsInTheListsPlaceWhileRowsLoad)
{
    for (const bool outline : {true, false}) {
        SCOPED_TRACE(outline);
        auto gate = std::make_shared<fw::Completer<bool>>();
        kit::PickSetup setup;
        setup.name = QStringLiteral("productPicker");
        if (!outline)
            setup.loadingRows = false;
        setup.load = [gate](QString, QString) -> QCoro::Task<kit::PickLoad> {
            auto waiting = gate->completion();
            co_await std::move(waiting);
            kit::PickLoad out;
            out.rows.push_back({.key = QStringLiteral("p1"), .title = QStringLiteral("Burger")});
            co_return out;
        };
        auto result = std::make_shared<std::optional<std::optional<kit::PickChoice>>>();
        fw::spawn(run(result, std::move(setup)), QStringLiteral("test.outline"));
        const QString shown = outline ? QStringLiteral("pickRowsShimmer") : QStringLiteral("pickSpinner");
        const QString other = outline ? QStringLiteral("pickSpinner") : QStringLiteral("pickRowsShimmer");
        QWidget* placeholder = nullptr;
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return (placeholder = window()->findChild<QWidget*>(shown)) != nullptr;
        }));
        EXPECT_TRUE(placeholder->isVisible());
        EXPECT_EQ(window()->findChild<QWidget*>(other), nullptr);
        for (QLabel* label : window()->findChildren<QLabel*>())
            EXPECT_FALSE(label->isVisible() && label->text().startsWith(QStringLiteral("Loading"))) << label->text().toStdString();
        gate->complete(true);
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return shownKeys() == QStringList{QStringLiteral("p1")};
        }));
        EXPECT_FALSE(placeholder->isVisible()) << "the rows take its place";
        click(QStringLiteral("pickCancel"));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return result->has_value();
        }));
    }
}

// A picker asked for with no window to open in (the program ending) chooses nothing at once,
// instead of leaving its caller waiting for an answer that never comes.
TEST_F(KitPickOwnScreen, WithNoWindowToOpenInNothingIsChosen)
{
    struct RootBack {
        fw::Navigator* root = fw::Navigator::root();
        ~RootBack() { fw::Navigator::setRoot(root); }
    } rootBack;
    fw::Navigator::setRoot(nullptr);
    kit::PickSetup setup;
    setup.name = QStringLiteral("tablePicker");
    setup.load = [](QString, QString) -> QCoro::Task<kit::PickLoad> {
        kit::PickLoad out;
        out.rows.push_back({.key = QStringLiteral("t1"), .title = QStringLiteral("T1")});
        co_return out;
    };
    auto result = std::make_shared<std::optional<std::optional<kit::PickChoice>>>();
    fw::spawn(run(result, std::move(setup)), QStringLiteral("test.no-window"));
    settle();
    ASSERT_TRUE(result->has_value()) << "the picker answered";
    EXPECT_FALSE(result->value());
}

} // namespace kit_pick_own_screen_test
