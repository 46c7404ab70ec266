// The business's shifts: the hours a span gives (past midnight, a part hour), the name search, the
// form's own rules (a long name, a grace period past its limit, equal times) and its save over the
// fake back end: what is sent, who may send it, and what the list does when the form closes.
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/hr/shifts/shared/controllers/shift_controllers.h"
#include "app/modules/hr/shifts/mobile/views/shift_views.h"
#include "app/modules/hr/shared/hr_row_shimmers.h"
#include "framework/completer.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "hr/hr_area_fixture.h"
#include "support/async.h"
#include "support/widget_probes.h"

#include <boost/json.hpp>
#include <QtCore/QCoreApplication>
#include <gtest/gtest.h>

#include <QtWidgets/QLabel>

namespace shifts_test {

using testsupport::ScriptedReply;

// Leaves shiftHours as Shift::empty() gives it, so any hours a test later finds in a request were
// worked out from the two times.
Shift named(const char* id, const char* name, const char* start = "09:00", const char* end = "17:00", int grace = 0)
{
    Shift s = Shift::empty();
    s.id = QString::fromLatin1(id);
    s.name = QString::fromLatin1(name);
    s.startTime = QString::fromLatin1(start);
    s.endTime = QString::fromLatin1(end);
    s.gracePeriod = grace;
    return s;
}

// Joins the ids in the order given, so comparing the text checks order and content together.
QString idsOf(const std::vector<Shift>& shifts)
{
    QStringList ids;
    for (const Shift& s : shifts)
        ids << s.id;
    return ids.join(u',');
}

TEST(ShiftHours, WholeHoursFromStartToEndAPartHourCountedWhole)
{
    // A part hour counts as a whole one: 09:00 to 17:30 is 8 h 30 min and gives 9, and one minute
    // gives 1. An end before the start falls on the next day, so 22:00 to 06:00 is 6 - 22 + 24 =
    // 8. Equal times give 0, not 24. A time that is empty, lacks its leading zero or is out of
    // range, such as "9:00", "24:00" or "09:60", also gives 0.
    const struct {
        const char* start;
        const char* end;
        int64_t hours;
    } rows[] = {
        {"09:00", "17:00", 8}, {"09:00", "17:30", 9},  {"22:00", "06:00", 8}, {"22:00", "06:30", 9},
        {"23:59", "00:00", 1}, {"00:00", "23:59", 24}, {"09:00", "09:00", 0}, {"09:00", "09:01", 1},
        {"", "17:00", 0},      {"9:00", "17:00", 0},   {"24:00", "08:00", 0}, {"09:60", "10:00", 0},
    };
    for (const auto& r : rows)
        EXPECT_EQ(CreateUpdateShiftController::calculateHours(QString::fromLatin1(r.start), QString::fromLatin1(r.end)), r.hours)
            << r.start << " to " << r.end;
}

TEST(ShiftSearch, NamesHoldingTheTextInAnyCaseInTheirOrder)
{
    const std::vector<Shift> all = {named("a", "Morning"), named("b", "Evening"), named("c", "Late Morning")};
    // An empty text keeps the whole list, "ing" is found inside a word, and "late m" shows that
    // the text is matched as one piece, space included.
    const struct {
        const char* text;
        const char* ids;
    } rows[] = {{"morn", "a,c"}, {"MORN", "a,c"}, {"", "a,b,c"}, {"night", ""}, {"ing", "a,b,c"}, {"late m", "c"}};
    for (const auto& r : rows)
        EXPECT_EQ(idsOf(ManageShiftsController::filtered(all, QString::fromLatin1(r.text))), QString::fromLatin1(r.ids))
            << r.text;
}

// Stands in for the dialogs: it answers yes at once, so no test waits for a person. Just the
// success messages are kept; a confirm question leaves no trace.
struct CountingDialogs final : ControllerDialogs {
    QStringList told;
    QCoro::Task<bool> confirm(QString, QString, QString) override { co_return true; }
    QCoro::Task<bool> success(QString, QString message, QString) override
    {
        told << message;
        co_return true;
    }
};

class ShiftForm : public hrtest::HrAreaTest {
protected:
    // Signs in with a role that may save, so a test about refusal must sign in again with another
    // role.
    void SetUp() override
    {
        HrAreaTest::SetUp();
        business.id = QStringLiteral("biz-1");
        signInAs("SUPER_ADMIN");
    }
    // Without a shift the form creates one; with a shift it edits that one. Both callbacks use the
    // fixture, so the form must not outlive it.
    std::shared_ptr<CreateUpdateShiftController> form(std::optional<Shift> shift = std::nullopt)
    {
        return std::make_shared<CreateUpdateShiftController>(
            business, std::move(shift), dialogs,
            [this](QTime) -> QCoro::Task<std::optional<QTime>> {
                // Each opening of the picker takes the next entry of "picks". The result is empty,
                // as when the person dismisses the picker, both when the entry itself is empty and
                // when none are left, so a test that queues too few times leaves the field
                // unchanged.
                std::optional<QTime> next;
                if (!picks.empty()) {
                    next = picks.front();
                    picks.erase(picks.begin());
                }
                co_return next;
            },
            [this] { ++closed; });
    }
    Business business;
    std::shared_ptr<CountingDialogs> dialogs = std::make_shared<CountingDialogs>();
    // The times the picker will give, first one first. Tests fill it before they call selectTime,
    // one entry for each call.
    std::vector<std::optional<QTime>> picks;
    // A count and not a flag, so that a form which closes twice is noticed.
    int closed = 0;
};

TEST_F(ShiftForm, TheFieldsRefuseALongNameAndAGraceEditPastItsLimit)
{
    auto c = form();
    EXPECT_TRUE(c->isCreate);
    // A new form starts with no name and no times but with a grace period of "0", so that field
    // needs no input before a save.
    EXPECT_EQ(c->nameField.text.value(), QString());
    EXPECT_EQ(c->startTimeField.text.value(), QString());
    EXPECT_EQ(c->gracePeriodField.text.value(), QStringLiteral("0"));

    // input() returns what the box holds after the edit. A name that is too long is shortened to
    // the limit, whereas the grace box below turns the whole edit down.
    EXPECT_EQ(c->nameField.input(QStringLiteral("A very long shift name indeed")).size(),
              CreateUpdateShiftController::kMaxNameLength);
    // The limit itself is still allowed; 181 is the first value refused.
    EXPECT_EQ(c->gracePeriodField.input(QStringLiteral("180")), QStringLiteral("180"));
    // An edit past 180, or with anything but digits, is not taken: the box keeps what it held.
    EXPECT_EQ(c->gracePeriodField.input(QStringLiteral("181")), QStringLiteral("180"));
    EXPECT_EQ(c->gracePeriodField.input(QStringLiteral("15")), QStringLiteral("15"));
    EXPECT_EQ(c->gracePeriodField.input(QStringLiteral("1a")), QStringLiteral("15"));
    EXPECT_EQ(c->gracePeriodField.check(), QString());

    // check() gives the error text, and an empty one means the field is fine. So the grace period
    // passes above while the start time has an error here.
    EXPECT_FALSE(c->validate()) << "no times yet";
    EXPECT_FALSE(c->startTimeField.check().isEmpty());
    // Used up in order: selectTime(true) sets the start and selectTime(false) the end. The two are
    // equal on purpose, since the form accepts that.
    picks = {QTime(9, 0), QTime(9, 0)};
    testsupport::await(c->selectTime(true));
    testsupport::await(c->selectTime(false));
    EXPECT_EQ(c->startTimeField.text.value(), QStringLiteral("09:00"));
    ASSERT_TRUE(c->validate());
    EXPECT_EQ(c->shift().shiftHours, 0) << "a shift that ends when it starts has no hours";
    // The first opening is dismissed and the end stays 09:00; the second gives 17:30, so the span
    // becomes 8 h 30 min and counts as 9 hours.
    picks = {std::nullopt, QTime(17, 30)};
    testsupport::await(c->selectTime(false));
    EXPECT_EQ(c->endTimeField.text.value(), QStringLiteral("09:00")) << "a dismissed picker changes nothing";
    testsupport::await(c->selectTime(false));
    // The box may be emptied, and validate() still passes; the 0 appears when the shift is built.
    c->gracePeriodField.input(QString());
    ASSERT_TRUE(c->validate());
    EXPECT_EQ(c->shift().shiftHours, 9);
    EXPECT_EQ(c->shift().gracePeriod, 0) << "an empty grace period is 0";
}

TEST_F(ShiftForm, ANewShiftIsSentWithItsHoursAndTheListReloadsOnce)
{
    // The reply holds just an id and a name, so the hours, times and grace checked below can only
    // come from the request.
    backend.on("POST", "/api/v1/shifts", ScriptedReply::json(200, areatest::envelope(R"({"id":"sh-1","name":"Night"})")));
    auto c = form();
    c->nameField.input(QStringLiteral("Night"));
    // A span past midnight, so the 8 hours sent depend on the end being taken as the next day's.
    picks = {QTime(22, 0), QTime(6, 0)};
    testsupport::await(c->selectTime(true));
    testsupport::await(c->selectTime(false));
    c->gracePeriodField.input(QStringLiteral("10"));
    // Checks the fields and then sends the save; the await returns after the reply has been dealt
    // with, so the request, the message and the closing can be checked straight away.
    testsupport::await(c->checkFromCollection());
    const auto posts = sent("POST");
    ASSERT_EQ(posts.size(), 1u) << toastTexts().toStdString();
    EXPECT_EQ(posts[0].at("name"), "Night");
    EXPECT_EQ(posts[0].at("startTime"), "22:00");
    EXPECT_EQ(posts[0].at("endTime"), "06:00");
    EXPECT_EQ(posts[0].at("shiftHours").to_number<int64_t>(), 8);
    EXPECT_EQ(posts[0].at("gracePeriod").to_number<int64_t>(), 10);
    EXPECT_EQ(posts[0].at("businessId"), "biz-1");
    EXPECT_EQ(posts[0].if_contains("id"), nullptr) << "the server names the record";
    EXPECT_EQ(dialogs->told, QStringList{QStringLiteral("Shift has been created successfully")});
    EXPECT_EQ(closed, 1);
    // Saving is possible again once the request is over, after a success as well as after a
    // refusal.
    EXPECT_TRUE(c->isSaveEnabled->value());
}

// The grace period's box takes digits up to 180 minutes: an edit past that, or with a sign, a point
// or a letter, leaves what it held, and what it holds is what is sent.
TEST_F(ShiftForm, AGracePeriodEditIsTakenOrRefusedAndWhatIsHeldIsSent)
{
    backend.on("POST", "/api/v1/shifts", ScriptedReply::json(200, areatest::envelope(R"({"id":"sh-1","name":"Night"})")));
    // The edits go in one by one, each against what the box then holds. With "2", "2.", "25" the
    // point is refused, "2" stays, and "25" is taken. With "2", "24", "240" the last is past 180
    // and "24" stays. "1250" as a first edit leaves the opening "0".
    const struct {
        std::vector<const char*> edits; // each the whole text after one keystroke or paste
        // The text in the box, which differs from the number sent in the last row alone: an
        // emptied box holds "" and sends 0.
        const char* kept;
        int64_t sent;
    } rows[] = {
        {{"1", "12"}, "12", 12},
        {{"2", "2.", "25"}, "25", 25},
        {{"-", "-5"}, "0", 0},
        {{"1", "1e", "13"}, "13", 13},
        {{"2", "24", "240"}, "24", 24},
        {{"1250"}, "0", 0},
        {{"1", "18", "180"}, "180", 180},
        {{"15", ""}, "", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.edits.back());
        // Without this the requests of earlier rows would be counted too, and the check for
        // exactly one would fail from the second row on.
        backend.clearRequests();
        // A new form for each row, so that the box begins at "0" and not at what the row before
        // left in it.
        auto c = form();
        c->nameField.input(QStringLiteral("Night"));
        picks = {QTime(22, 0), QTime(6, 0)};
        testsupport::await(c->selectTime(true));
        testsupport::await(c->selectTime(false));
        for (const char* edit : row.edits)
            c->gracePeriodField.input(QString::fromLatin1(edit));
        EXPECT_EQ(c->gracePeriodField.text.value(), QString::fromLatin1(row.kept));
        testsupport::await(c->checkFromCollection());
        const auto posts = sent("POST");
        ASSERT_EQ(posts.size(), 1u) << toastTexts().toStdString();
        EXPECT_EQ(posts[0].at("gracePeriod").to_number<int64_t>(), row.sent);
    }
}

TEST_F(ShiftForm, AnEditKeepsItsGraceAndTheListRecordUntilSaved)
{
    // An edit goes out as a PUT to the path of its own id, unlike a new shift, which is a POST
    // without one.
    backend.on("PUT", "/api/v1/shifts/sh-7", ScriptedReply::json(200, areatest::envelope(R"({"id":"sh-7"})")));
    // The form receives a copy, so typing "Early" cannot alter this record; the check of its name
    // further down holds the form to that.
    const Shift listed = named("sh-7", "Morning", "08:00", "16:00", 15);
    auto c = form(listed);
    EXPECT_FALSE(c->isCreate);
    EXPECT_EQ(c->gracePeriodField.text.value(), QStringLiteral("15"));
    c->nameField.input(QStringLiteral("Early"));
    testsupport::await(c->checkFromCollection());
    const auto puts = sent("PUT");
    ASSERT_EQ(puts.size(), 1u) << toastTexts().toStdString();
    EXPECT_EQ(puts[0].at("name"), "Early");
    EXPECT_EQ(puts[0].at("gracePeriod").to_number<int64_t>(), 15);
    // 08:00 to 16:00, worked out for the save although no time was touched, since named() sets no
    // hours.
    EXPECT_EQ(puts[0].at("shiftHours").to_number<int64_t>(), 8);
    EXPECT_EQ(listed.name, QStringLiteral("Morning"));
    EXPECT_EQ(dialogs->told, QStringList{QStringLiteral("Shift has been updated successfully")});
    EXPECT_EQ(closed, 1);
}

TEST_F(ShiftForm, NothingIsSentWhenIncompleteOrNotAllowedAndARefusalKeepsTheFormOpen)
{
    // Scripted for all rows, but just the last one gets as far as sending; the other two must stop
    // before it.
    backend.on("POST", "/api/v1/shifts",
               ScriptedReply::json(422, areatest::refusal("VALIDATION_ERROR", "endTime must differ from the start")));
    // Each row fails at a different stage: the form's own check, the user's right, and the
    // server's answer. The number of requests tells the last from the first two.
    const struct {
        const char* name;
        const char* role;
        const char* shiftName;
        const char* toast;
        size_t posts;
    } rows[] = {
        {"a missing name", "SUPER_ADMIN", "", "Please input and then proceed", 0},
        {"a cashier", "CASHIER", "Day", "Operation not allowed", 0},
        {"the server refuses", "SUPER_ADMIN", "Day", "Some fields are invalid. Please review and try again.", 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        backend.clearRequests();
        toasts.clear();
        signInAs(r.role);
        auto c = form();
        c->nameField.input(QString::fromLatin1(r.shiftName));
        // Both times are filled in for every row, so the missing name is the one thing wrong in
        // the first.
        picks = {QTime(9, 0), QTime(17, 0)};
        testsupport::await(c->selectTime(true));
        testsupport::await(c->selectTime(false));
        testsupport::await(c->checkFromCollection());
        EXPECT_EQ(sent("POST").size(), r.posts);
        EXPECT_TRUE(toastTexts().contains(QString::fromLatin1(r.toast))) << toastTexts().toStdString();
        // After a failure the person must be able to correct the form and try again, so the button
        // may not stay disabled.
        EXPECT_TRUE(c->isSaveEnabled->value());
        if (!*r.shiftName) {
            QCoreApplication::processEvents(); // the fields show their errors in the next frame
            EXPECT_EQ(c->nameField.error.value(), QStringLiteral("This field is required")) << "the input's own message";
        }
    }
    // Checked after the loop because the count and the messages run on across the rows: zero here
    // means that none of the three closed its form or reported success.
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(dialogs->told.isEmpty());
}

TEST_F(ShiftForm, TheListAddsOnlyWithTheRightOpensACardAnywayAndReloadsAfterASave)
{
    int loads = 0;
    // One entry for each time the form is opened. An entry without a shift is a request for a new
    // one; an entry with a shift is an edit of it.
    std::vector<std::optional<Shift>> opened;
    bool saves = false;
    // The two callbacks replace the server and the form: the first counts the loads, the second
    // notes what it was opened with and says whether anything was saved.
    auto list = std::make_shared<ManageShiftsController>(
        business,
        [&loads]() -> QCoro::Task<std::vector<Shift>> {
            ++loads;
            co_return std::vector<Shift>{named("a", "Morning"), named("b", "Evening")};
        },
        [&opened, &saves](std::optional<Shift> s) -> QCoro::Task<bool> {
            opened.push_back(std::move(s));
            co_return saves;
        });
    testsupport::await(list->fetchDataFromServer());
    ASSERT_EQ(loads, 1);
    // Narrows the shown list without another load; the text stays in force until the reload at the
    // end of the test.
    list->search.input(QStringLiteral("eve"));
    EXPECT_EQ(idsOf(list->shiftList.value()), QStringLiteral("b"));

    signInAs("CASHIER");
    // Adding checks the right first and shows a toast, while updateShift below opens the card for
    // the same cashier, so the form's own check is what stops that user from saving.
    testsupport::await(list->addNewShift());
    EXPECT_TRUE(opened.empty()) << "refused before the form opens";
    EXPECT_EQ(toastTexts(), QStringLiteral("Operation not allowed"));
    testsupport::await(list->updateShift(named("b", "Evening")));
    ASSERT_EQ(opened.size(), 1u);
    ASSERT_TRUE(opened[0].has_value());
    EXPECT_EQ(opened[0]->id, QStringLiteral("b"));
    EXPECT_EQ(loads, 1) << "left without a save: no reload";

    signInAs("SUPER_ADMIN");
    // From here on the form reports a save, which is what makes the list load a second time.
    saves = true;
    testsupport::await(list->addNewShift());
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_FALSE(opened[1].has_value()) << "a new shift";
    EXPECT_EQ(loads, 2);
    // The search for "eve" had left "b" alone; after the reload both are back, so the new shift
    // cannot be hidden by an old search.
    EXPECT_EQ(idsOf(list->shiftList.value()), QStringLiteral("a,b")) << "a reload shows every shift";
}

// The list's screen: fifteen shimmering cards while the shifts load and no footer, then a card
// per shift with its hours and "Add New Shift"; a search that finds nothing shows the empty view.
TEST_F(ShiftForm, TheListShimmersWhileItLoadsThenShowsItsCardsOrTheEmptyView)
{
    // Holds the load open until complete() is called, so the loading state can be looked at for as
    // long as the test needs.
    auto release = std::make_shared<fw::Completer<int>>();
    auto list = std::make_shared<ManageShiftsController>(
        business,
        [release]() -> QCoro::Task<std::vector<Shift>> {
            co_await release->completion();
            co_return std::vector<Shift>{named("a", "Morning", "09:00", "17:00"), named("b", "Late Morning", "11:00", "19:00")};
        },
        [](std::optional<Shift>) -> QCoro::Task<bool> { co_return false; });
    ManageShiftsView view(list, [] {});
    view.resize(390, 844);
    view.show();
    // Kept and not awaited yet: the load cannot finish before release->complete() below, so
    // waiting here would never end.
    auto loading = list->fetchDataFromServer();
    ASSERT_TRUE(testsupport::waitUntil([&] { return view.findChild<ShiftRowsShimmer*>() != nullptr; }));
    EXPECT_EQ(ShiftRowsShimmer::rows(360).size(), 15u);
    // While loading the footer may be missing altogether or exist but be hidden; both count as no
    // footer.
    auto* footer = view.findChild<QWidget*>(QStringLiteral("shiftsAddNew"));
    EXPECT_TRUE(!footer || !footer->isVisibleTo(&view)) << "no footer while loading";
    release->complete(1);
    testsupport::await(std::move(loading));
    // Widgets are found by object name, which ends in the shift's id; the cards may appear some
    // time after the load is done, hence the wait.
    ASSERT_TRUE(testsupport::waitUntil([&] { return view.findChild<QLabel*>(QStringLiteral("shiftName_b")) != nullptr; }));
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("shiftName_b"))->text(), QStringLiteral("Late Morning"));
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("shiftHours_b"))->text(), QStringLiteral("11:00 - 19:00"));
    // Looked up again because the first search may have found nothing, or a widget that has since
    // been replaced.
    footer = view.findChild<QWidget*>(QStringLiteral("shiftsAddNew"));
    ASSERT_NE(footer, nullptr);
    EXPECT_TRUE(footer->isVisibleTo(&view));
    // The search by name returns a plain QWidget; the cast gives access to label() and fails the
    // test if the footer is another kind of widget.
    auto* add = dynamic_cast<CustomButtonNew*>(footer);
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->label(), QStringLiteral("Add New Shift")) << "the plus is its icon, not a character";

    // Neither "Morning" nor "Late Morning" contains this text, so the list is empty because of the
    // search and not because there are no shifts.
    list->search.input(QStringLiteral("evening"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return testsupport::emptyViewWords(&view, QStringLiteral("shifts"))
               == QStringLiteral("No Record Found\nWe couldn't find any activity at this moment");
    }));
}

} // namespace shifts_test
