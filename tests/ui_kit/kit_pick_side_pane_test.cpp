// The kit's picker with a pane beside its list (the till's customer picker puts its customer form
// there): a tap tells the pane which record was chosen; the pane loads the rows again with the
// record it saved chosen, or with the choice as it was; a preselected record that no load lists is
// still what Select answers.
#include "app/custom_widgets/pickers/kit_pick.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/list_model.h"
#include "support/async.h"
#include "support/screen_fixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

namespace kit_pick_side_pane_test {

// Drives a picker of typed records with a pane at its side, through the visible widgets. Each
// table case builds a small store that the picker's load and the pane's Save button share, starts
// the picker as a coroutine, taps and saves as the case says, then presses Select and reads the
// answer. Data goes from the store through load into the list; a save changes the store first and
// then asks for a reload, naming the record to choose. The checks poll while events are processed,
// because loads and answers arrive asynchronously.
struct Person {
    QString id;
    QString name;
};

using Answer = std::optional<std::optional<std::vector<kit::Picked<Person>>>>;

// Holds a blank page for the picker to open over and swaps the app-wide feedback sink for the
// length of a test.
class KitPickSidePane : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        m_sink = fw::setFeedbackSink({[](fw::ToastKind, const QString&, const QString&) {}, [] {}, [] {}, [] {}});
        showPage([] { return new QWidget; });
    }
    void TearDown() override { fw::setFeedbackSink(m_sink); }

    // Awaits the picker and stores what it answers. The parameters are taken by value, so the
    // coroutine's frame owns them while it is suspended. Until the picker ends, *out has no value,
    // which is how a test tells "still open" from "closed with nothing".
    static QCoro::Task<> run(std::shared_ptr<Answer> out, kit::Pick<Person> p)
    {
        auto picking = kit::pick(nullptr, std::move(p));
        *out = co_await std::move(picking);
    }
    // The shown one: an earlier case's pop-up may not be gone yet.
    template <typename T = QWidget>
    T* shown(const QString& name)
    {
        for (T* w : window()->findChildren<T*>(name))
            if (w->isVisible())
                return w;
        return nullptr;
    }
    QListView* list() { return shown<QListView>(QStringLiteral("pickList")); }
    // Gives no keys while the list is absent, hidden or backed by another kind of model, so it can
    // be polled before the picker is up.
    QStringList shownKeys()
    {
        QStringList keys;
        auto* view = list();
        const auto* rows = view ? dynamic_cast<const fw::RowSource<kit::ChoiceRow>*>(view->model()) : nullptr;
        for (int r = 0; rows && view->isVisible() && r < view->model()->rowCount(); ++r)
            keys << rows->rowAt(r)->key;
        return keys;
    }
    // Finds the row by its key, then clicks the middle of its rectangle as a user would, so the
    // view's own mouse handling runs.
    void tapRow(const QString& key)
    {
        const int r = int(shownKeys().indexOf(key));
        // A fatal assertion in a helper leaves just the helper; the caller wraps the call in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_GE(r, 0) << key.toStdString();
        const QModelIndex index = list()->model()->index(r, 0);
        // visualRect is in the viewport's coordinates, so the click goes to the viewport and not
        // to the list view.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualRect(index).center());
        settle();
    }

private:
    fw::FeedbackSink m_sink;
};

// Runs each case with a fresh store, picker and counters. The preselected w0 is in no load, so it
// can be answered only from the picker's unlisted records.
TEST_F(KitPickSidePane, ThePaneFollowsTapsAndReloadsWithWhatItSaved)
{
    const struct {
        const char* name;
        QString tap;       // a row tapped first (empty: none)
        QString saved;     // what the pane's save adds and hands back (empty: a save naming none)
        bool save;         // whether the pane saves at all
        QStringList heard; // the records the pane was told of, in order
        QString answered;  // what Select answers
    } rows[] = {
        {"a tap alone", QStringLiteral("p2"), {}, false, {QStringLiteral("Pia")}, QStringLiteral("p2")},
        {"the preselection, never listed", {}, {}, false, {}, QStringLiteral("w0")},
        {"a new record saved in the pane",
         QStringLiteral("p2"),
         QStringLiteral("p3"),
         true,
         {QStringLiteral("Pia")},
         QStringLiteral("p3")},
        {"a save that names none keeps the choice",
         QStringLiteral("p1"),
         {},
         true,
         {QStringLiteral("Pat")},
         QStringLiteral("p1")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Held by shared pointer because load and the pane's Save both keep it: what Save inserts
        // is what the next load returns.
        auto stored = std::make_shared<std::vector<Person>>(
            std::vector<Person>{{QStringLiteral("p1"), QStringLiteral("Pat")}, {QStringLiteral("p2"), QStringLiteral("Pia")}});
        auto loads = std::make_shared<int>(0);
        auto heard = std::make_shared<QStringList>();
        kit::Pick<Person> p;
        p.setup.name = QStringLiteral("personPicker");
        p.setup.preselected = {QStringLiteral("w0")};
        p.unlisted = {{QStringLiteral("w0"), QStringLiteral("Walk-in")}};
        p.load = [stored, loads](QString, QString, QString*) -> QCoro::Task<std::optional<std::vector<Person>>> {
            ++*loads;
            std::vector<Person> rows = *stored; // a copy: co_return moves from what it names
            co_return rows;
        };
        p.row = [](const Person& person) { return kit::ChoiceRow{.key = person.id, .title = person.name}; };
        // Records what the pane would be told. The expected lists show that a tap is reported,
        // while the preselection and a record chosen by a reload are not.
        p.chosen = [heard](const Person& person) { *heard << person.name; };
        kit::PickSide side;
        side.listHeading = QStringLiteral("Select person");
        const QString saved = row.saved;
        side.build = [stored, saved](QWidget* parent, std::function<void(QString)> reloadChoosing) -> QWidget* {
            auto* pane = new QWidget(parent);
            auto* save = new QPushButton(QStringLiteral("Save"), pane);
            save->setObjectName(QStringLiteral("paneSave"));
            (new QVBoxLayout(pane))->addWidget(save);
            // The pane is the connection's context object, so the connection ends with the pane.
            // The captures are copies, since the slot runs long after build has returned.
            QObject::connect(save, &QPushButton::clicked, pane, [stored, saved, reloadChoosing] {
                // The store must change before the reload is asked for, or the new record would be
                // missing from the rows it is to be chosen in. Saving p3 makes the list p3, p1,
                // p2; an empty name adds nothing and leaves the choice alone.
                if (!saved.isEmpty())
                    stored->insert(stored->begin(), Person{saved, QStringLiteral("New ") + saved});
                reloadChoosing(saved);
            });
            return pane;
        };
        p.setup.side = std::move(side);
        auto result = std::make_shared<Answer>();
        fw::spawn(run(result, std::move(p)), QStringLiteral("test.sidePane"));
        // Two rows mean the first load has arrived: p1 and p2 are listed, w0 is not.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return shownKeys().size() == 2;
        }));
        ASSERT_NE(shown(QStringLiteral("pickListHeading")), nullptr);
        QWidget* save = shown(QStringLiteral("paneSave"));
        ASSERT_NE(save, nullptr) << "the pane stands beside the list";
        QWidget* listed = list();
        ASSERT_NE(listed, nullptr);
        // Both positions are mapped to the window, as the two widgets may have different parents.
        // The pane's button must start to the right of the list's right edge.
        EXPECT_GT(save->mapTo(window(), QPoint(0, 0)).x(), listed->mapTo(window(), QPoint(listed->width(), 0)).x())
            << "beside the list, at its right";
        if (!row.tap.isEmpty()) {
            ASSERT_NO_FATAL_FAILURE(tapRow(row.tap));
        }
        if (row.save) {
            QTest::mouseClick(save, Qt::LeftButton);
            ASSERT_TRUE(testsupport::waitUntil([&] {
                settle();
                // One load on opening and one for the save make two. The row count is checked as
                // well, so the wait lasts until the reloaded rows are shown: three after p3 is
                // added, two after a save that names none.
                return *loads == 2 && size_t(shownKeys().size()) == stored->size();
            })) << *loads
                << " " << shownKeys().join(u',').toStdString();
        }
        EXPECT_EQ(*heard, row.heard);
        QTest::mouseClick(shown(QStringLiteral("pickSelect")), Qt::LeftButton);
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return result->has_value();
        }));
        // The wait has shown that the picker closed; this checks that it closed with a choice and
        // not with nothing.
        ASSERT_TRUE(result->value());
        ASSERT_EQ(result->value()->size(), 1u);
        EXPECT_EQ(result->value()->front().value.id, row.answered);
    }
}

} // namespace kit_pick_side_pane_test
