// The desktop table controller against the fake back end: the form's rules and what a save
// sends, the permission every change asks, merge mode, the order transfer's candidates, and the
// floor layout's save of every floor with moves.
#include "app/core/session/session.h"
#include "app/core/session/session_view.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/manage_tables/shared/table_qr_presenter.h"
#include "app/modules/manage_tables/mobile/table_mob_controllers.h"
#include "app/modules/manage_tables/shared/views/table_merge_action.h"
#include "app/modules/manage_tables/web/controllers/manage_tables_web_controller.h"
#include "remote/remote_fixture.h"
#include "support/fake_session_view.h"
#include "support/registered.h"
#include "support/test_box.h"

#include <boost/json.hpp>

namespace manage_tables_controller_test {

// Stands in for the person at the screen: confirm returns at once with the answer the test has
// set, and keeps the count and the last message, so a test can tell that a question was asked and
// how it was worded.
struct AnsweringDialogs final : ControllerDialogs {
    int asked = 0;
    bool answer = true;
    QString lastMessage;
    QCoro::Task<bool> confirm(QString, QString message, QString) override
    {
        ++asked;
        lastMessage = message;
        co_return answer;
    }
    QCoro::Task<bool> success(QString, QString, QString) override { co_return true; }
};

// Counts the QR dialogs asked for without showing one, so a test can prove that a refused request
// never got as far as the dialog.
struct CountingQr final : TableQrPresenter {
    int shown = 0;
    QCoro::Task<void> showTableQrDialog(QString, QString, QString) override
    {
        ++shown;
        co_return;
    }
};

// Waits for the task and hands back its value. A task that does not finish marks the test as
// failed and yields T{}, so T must be default constructible. For a bool that is false: an
// EXPECT_FALSE around the call would still hold, but the failure recorded here remains.
template <typename T>
T finished(QCoro::Task<T> task)
{
    auto value = testsupport::await(std::move(task));
    EXPECT_TRUE(value.has_value()) << "the task did not finish";
    return value ? std::move(*value) : T{};
}

// A task without a value has only its completion to check, so here await's own result is the whole
// check.
void finished(QCoro::Task<void> task)
{
    EXPECT_TRUE(testsupport::await(std::move(task))) << "the task did not finish";
}

// Builds one table record as the back end would send it: an active, free indoor table with four
// seats. The entries in more add fields or replace these defaults, so {"status", "OCCUPIED"} turns
// the free table into an occupied one.
boost::json::object table(const char* id, const char* name, int floor, boost::json::object more = {})
{
    boost::json::object t{{"id", id},        {"businessId", "b1"},    {"tableName", name},    {"tableNumber", ""},
                          {"capacity", 4},   {"tableType", "INDOOR"}, {"floorNumber", floor}, {"status", "AVAILABLE"},
                          {"isActive", true}};
    // Assigning through the key replaces a default that is already there, which inserting would
    // leave as it was.
    for (auto& [k, v] : more)
        t[k] = v;
    return t;
}

// Gives every test a signed-in SUPER_ADMIN, the business b1 and a scripted back end. A test first
// says what the table list answers with serveTables, then calls open, as the controller loads the
// list there.
class TablesFixture : public remotetest::RemoteFixture {
protected:
    void SetUp() override
    {
        RemoteFixture::SetUp();
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/box")));
        // The static Session is reset and installed before the tokens and the user are stored, so
        // that the reset cannot take them away again.
        Session::resetForTests();
        Session::install();
        holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future(), future());
        session->profileState = QStringLiteral("business");
        signInAs(QStringLiteral("SUPER_ADMIN"));
        business.id = QStringLiteral("b1");
        business.approvalStatus = QStringLiteral("01");
        session->business = business;
    }

    // Sets the user in the session view and in the stored session together, so that code reading
    // either one sees the same role. A test may call it again before open to replace the
    // SUPER_ADMIN of SetUp.
    void signInAs(const QString& role)
    {
        User me;
        me.id = QStringLiteral("me");
        me.role = role;
        session->user = me;
        Session::storeLoggedInUser(me);
    }

    // Answers the list as one single page: the total is the size of the array and hasNext is
    // false, so there is no second page to ask for. Calling it again changes what the next load
    // gets, which the paging test uses to make tables disappear.
    void serveTables(boost::json::array tables)
    {
        const boost::json::object body{
            {"data", {{"restaurantTables", tables}}},
            {"meta",
             {{"pagination", {{"page", 1}, {"limit", 100}, {"total", tables.size()}, {"totalPages", 1}, {"hasNext", false}}}}}};
        backend.on("GET", "/api/v1/restaurant-tables", testsupport::ScriptedReply::json(200, boost::json::serialize(body)));
    }

    // Returns only when the first load has finished, so loadedTables can be read straight away.
    // The dialogs and the QR presenter are the fixture's own, which lets a test set the answer or
    // read the counts afterwards.
    std::shared_ptr<ManageTablesWebController> open()
    {
        ManageTablesBaseController::Ports ports;
        ports.dialogs = dialogs;
        ports.qr = qr;
        auto c = std::make_shared<ManageTablesWebController>(ports, business);
        finished(c->fetchTables());
        return c;
    }

    // Keeps the order in which the toasts came and covers everything since toasts was last
    // cleared. A test that loops over rows has to clear toasts for each row to see only that row's
    // errors.
    QStringList errors() const
    {
        QStringList out;
        for (const auto& t : toasts)
            if (t.kind == fw::ToastKind::Error)
                out << t.message;
        return out;
    }

    Business business;
    std::shared_ptr<testsupport::FakeSessionView> session = std::make_shared<testsupport::FakeSessionView>();
    // Must be declared after session, because members are initialized in order and this one takes
    // the pointer. Being destroyed in reverse order, it also goes before session does.
    testsupport::Registered<SessionView, testsupport::FakeSessionView> signedIn{session};
    std::shared_ptr<AnsweringDialogs> dialogs = std::make_shared<AnsweringDialogs>();
    std::shared_ptr<CountingQr> qr = std::make_shared<CountingQr>();
};

TEST_F(TablesFixture, TheFormRefusesWithItsFirstFailingRuleAndANameIsOnePerFloor)
{
    // The stored name has a small letter and blanks around it, so that typing "Patio 1" on floor 2
    // counts as the same name only if case and outer blanks are ignored.
    serveTables({table("t1", "  patio 1 ", 2)});
    backend.on(
        "POST", "/api/v1/restaurant-tables",
        testsupport::ScriptedReply::json(200, boost::json::serialize(boost::json::object{{"data", table("n1", "Patio 1", 3)}})));
    auto c = open();
    struct Row {
        const char* name;
        QString tableName, capacity, type, floor;
        QString message; // empty: saved
    };
    const QString input = QStringLiteral("Please input and then proceed");
    // Each refused row breaks one rule and is otherwise complete, so its message can come from
    // that rule alone. The last two rows differ only in the floor: "Patio 1" is taken on floor 2
    // and free on floor 3, which makes the last one the single row that is saved.
    const std::vector<Row> rows{
        {"no seats", "Patio 2", "0", "INDOOR", "2", QStringLiteral("Capacity must be at least 1")},
        {"no name", "", "4", "INDOOR", "2", input},
        {"no type", "Patio 2", "4", "", "2", input},
        {"no floor", "Patio 2", "4", "INDOOR", "", input},
        {"the name on its floor, any case and blanks", "Patio 1", "4", "OUTDOOR", "2",
         QStringLiteral("A table with this name already exists on floor #2")},
        {"the name on another floor", "Patio 1", "4", "OUTDOOR", "3", QString()},
    };
    for (const Row& row : rows) {
        toasts.clear();
        c->createTable();
        c->tableNameField.input(row.tableName);
        c->capacityField.input(row.capacity);
        c->tableTypeField.input(row.type);
        c->floorNumberField.input(row.floor);
        c->activeStatusField.input(QStringLiteral("01"));
        const bool saved = finished(c->saveTable());
        EXPECT_EQ(saved, row.message.isEmpty()) << row.name;
        if (!row.message.isEmpty()) {
            // Compares the whole list, so a second message for the same form would fail as well.
            EXPECT_EQ(errors(), QStringList{row.message}) << row.name;
        }
    }
    const auto posts = backend.requestsTo("POST", "/api/v1/restaurant-tables");
    // Asserted before front() is used below, which needs at least one request.
    ASSERT_EQ(posts.size(), 1u) << "only the valid form was sent";
    const auto body = boost::json::parse(posts.front().body).as_object();
    EXPECT_EQ(body.at("tableName").as_string(), "Patio 1");
    EXPECT_EQ(body.at("floorNumber").as_int64(), 3);
    EXPECT_EQ(body.at("tableType").as_string(), "OUTDOOR");
    EXPECT_EQ(body.at("isActive").as_bool(), true);
    EXPECT_EQ(c->isCreateMode.value(), true) << "the form is blank again after a save";
}

// Seats and floors are counts kept as typed: "2.5" was once stripped to 25 seats and "-1" to floor
// 1. A fraction, a sign, an exponent or more than 999 is refused under the field and nothing is
// sent.
TEST_F(TablesFixture, CapacityAndFloorAreSavedAsTypedOrRefused)
{
    serveTables({});
    backend.on(
        "POST", "/api/v1/restaurant-tables",
        testsupport::ScriptedReply::json(200, boost::json::serialize(boost::json::object{{"data", table("n1", "Patio", 1)}})));
    auto c = open();
    const QString whole = QStringLiteral("Enter a whole quantity, without decimals");
    const QString digits = QStringLiteral("Enter a quantity in digits, such as 2 or 1.5");
    struct Row {
        const char* capacity;
        const char* floor;
        int64_t sentCapacity, sentFloor; // -1: refused
        QString capacityError, floorError;
    };
    // A fraction of zeros counts as whole, so "12.0" is sent as 12 while "12.50" is refused.
    // "1,250" is read as 1250 and refused for being over 999, not for its comma. Floor 0 is
    // accepted, blanks around " 3 " are dropped, and a lone blank counts as nothing typed.
    const Row rows[] = {
        {"12", "2", 12, 2, {}, {}},
        {"12.50", "2", -1, -1, whole, {}},
        {"2.5", "2", -1, -1, whole, {}},
        {"4", "1.5", -1, -1, {}, whole},
        {"-5", "2", -1, -1, QStringLiteral("Quantity cannot be negative"), {}},
        {"4", "-1", -1, -1, {}, QStringLiteral("Quantity cannot be negative")},
        {"1e3", "2", -1, -1, digits, {}},
        {"1,250", "2", -1, -1, QStringLiteral("Enter at most 999"), {}},
        {"4", "0", 4, 0, {}, {}},
        {" ", "2", -1, -1, QStringLiteral("This field is required"), {}},
        {"12.0", " 3 ", 12, 3, {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.capacity) + " / " + row.floor);
        // Without this the posts of earlier rows would still be counted, and a refused row after a
        // saved one would seem to have been sent.
        backend.clearRequests();
        c->createTable();
        c->tableNameField.input(QStringLiteral("Patio"));
        // input returns the text the field has kept. It must equal what was typed even for a value
        // that is refused later, so that no character is dropped silently and "2.5" cannot turn
        // into 25.
        EXPECT_EQ(c->capacityField.input(QString::fromLatin1(row.capacity)), QString::fromLatin1(row.capacity));
        c->tableTypeField.input(QStringLiteral("INDOOR"));
        EXPECT_EQ(c->floorNumberField.input(QString::fromLatin1(row.floor)), QString::fromLatin1(row.floor));
        c->activeStatusField.input(QStringLiteral("01"));
        // What the form marks under each field when it saves (a saved form is blank again).
        EXPECT_EQ(c->capacityField.check(), row.capacityError);
        EXPECT_EQ(c->floorNumberField.check(), row.floorError);
        const bool saved = finished(c->saveTable());
        const auto posts = backend.requestsTo("POST", "/api/v1/restaurant-tables");
        // A refused row has -1 for both numbers, whichever field is at fault, so looking at the
        // capacity is enough.
        if (row.sentCapacity < 0) {
            EXPECT_FALSE(saved);
            EXPECT_TRUE(posts.empty());
            continue;
        }
        EXPECT_TRUE(saved);
        ASSERT_EQ(posts.size(), 1u);
        const auto body = boost::json::parse(posts.front().body).as_object();
        EXPECT_EQ(body.at("capacity").as_int64(), row.sentCapacity);
        EXPECT_EQ(body.at("floorNumber").as_int64(), row.sentFloor);
    }
}

// The list's record has an empty tableNumber and no blocked dates, while the record fetched by id
// has "12" and one date. Finding both in the PUT proves that the edit starts from the fetched
// record and sends back even what the test never typed, so an edit of name and seats does not wipe
// the rest.
TEST_F(TablesFixture, AnEditSendsTheFullRecordWithItsNumberAndIsNeverToldAsACreate)
{
    serveTables({table("t1", "T1", 1)});
    backend.on("GET", "/api/v1/restaurant-tables/t1",
               testsupport::ScriptedReply::json(
                   200,
                   boost::json::serialize(boost::json::object{
                       {"data", table("t1", "T1", 1, {{"tableNumber", "12"}, {"blockedDates", {"2026-01-01"}}})}})));
    backend.on("PUT", "/api/v1/restaurant-tables/t1",
               testsupport::ScriptedReply::json(
                   200, boost::json::serialize(boost::json::object{{"data", table("t1", "T1 Window", 1)}})));
    auto c = open();
    // Waited for before anything is typed, since this call fetches the record that the form is
    // filled from.
    finished(c->updateTable(c->loadedTables.value().front()));
    EXPECT_EQ(c->isCreateMode.value(), false);
    EXPECT_EQ(c->capacityField.text.value(), QStringLiteral("4"));
    c->tableNameField.input(QStringLiteral("T1 Window"));
    c->capacityField.input(QStringLiteral("6"));
    EXPECT_TRUE(finished(c->saveTable()));
    const auto puts = backend.requestsTo("PUT", "/api/v1/restaurant-tables/t1");
    ASSERT_EQ(puts.size(), 1u);
    const auto body = boost::json::parse(puts.front().body).as_object();
    EXPECT_EQ(body.at("tableNumber").as_string(), "12");
    EXPECT_EQ(body.at("capacity").as_int64(), 6);
    EXPECT_EQ(body.at("blockedDates").as_array().size(), 1u);
    // Collects toasts of every kind, not only the errors, because the message looked for here
    // tells of a success.
    QStringList said;
    for (const auto& t : toasts)
        said << t.message;
    EXPECT_TRUE(said.contains(QStringLiteral("Table updated successfully"))) << said.join(" | ").toStdString();
}

// A CASHIER may read the list but not change it. The form is filled with valid values, so the
// refusal of its save must come from the permission and not from a form rule.
TEST_F(TablesFixture, WithoutTheMenuEveryChangeIsRefusedAndNothingIsSentWhileTheListStillLoads)
{
    signInAs(QStringLiteral("CASHIER"));
    serveTables({table("t1", "T1", 1), table("t2", "T2", 1)});
    auto c = open();
    EXPECT_EQ(c->loadedTables.value().size(), 2u);
    // Drops the requests of the list load, so that the check for no requests at all covers only
    // the attempts below.
    backend.clearRequests();
    c->createTable();
    c->tableNameField.input(QStringLiteral("T3"));
    c->capacityField.input(QStringLiteral("2"));
    c->tableTypeField.input(QStringLiteral("INDOOR"));
    c->floorNumberField.input(QStringLiteral("1"));
    EXPECT_FALSE(finished(c->saveTable()));
    EXPECT_FALSE(finished(c->deleteTableFromServer(QStringLiteral("t1"))));
    EXPECT_FALSE(finished(c->mergeSelectedTables(c->loadedTables.value())));
    finished(c->showTableQr(c->loadedTables.value().front()));
    EXPECT_FALSE(finished(c->saveFloorLayout(1, c->loadedTables.value())));
    // One message for each of the five attempts: save, delete, merge, QR code and floor layout.
    // createTable adds none, so opening the blank form is not refused by itself.
    EXPECT_EQ(errors(), QStringList(5, QStringLiteral("Operation not allowed")));
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_EQ(qr->shown, 0);
}

TEST_F(TablesFixture, MergeModeChoosesOnlyFreeSingleTablesAndAMixedSelectionIsRefusedUnsent)
{
    // Two free tables on floor 1, a free one on floor 2, an occupied one and a merged pair. g1 is
    // the primary of the pair and g2 only a member, so six tables are loaded but five are shown.
    serveTables({table("t1", "T1", 1), table("t2", "T2", 1), table("t6", "T6", 2),
                 table("t3", "T3", 1, {{"status", "OCCUPIED"}, {"currentPosOrderId", "o1"}}),
                 table("g1", "G1", 1, {{"mergedGroupId", "mg1"}, {"isMergePrimary", true}, {"mergedMemberIds", {"g1", "g2"}}}),
                 table("g2", "G2", 1, {{"mergedGroupId", "mg1"}})});
    auto c = open();
    // The list asks for the occupied table's split progress on its own once loaded; it is let go
    // before counting, so that only what the merge sends is counted.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !backend.requestsTo("POST", "/api/v1/pos/orders/split-progress").empty(); }));
    backend.clearRequests();
    EXPECT_EQ(c->visibleTables.value().size(), 5u) << "the group shows as its primary";
    // Dereferences the result at once, so it may only be given an id that serveTables has listed.
    const auto byId = [&](const char* id) { return *c->tableById(QString::fromLatin1(id)); };
    c->toggleMergeSelection(byId("t1"));
    EXPECT_TRUE(c->mergeSelectedIds.value().isEmpty()) << "nothing is chosen outside merge mode";
    // The same button does different things by state: outside merge mode it turns the mode on,
    // with two or more tables chosen it tries to merge them, and with only one chosen it leaves
    // the mode again.
    finished(c->onMergeButton());
    ASSERT_TRUE(c->isMergeMode.value());
    // t6 is toggled three times: in, out and in again, so it ends up chosen after t1. The occupied
    // t3 and the merged g1 are each turned away with a message of their own and never enter the
    // selection.
    for (const char* id : {"t1", "t3", "g1", "t6", "t6", "t6"})
        c->toggleMergeSelection(byId(id));
    EXPECT_EQ(c->mergeSelectedIds.value(), (QStringList{QStringLiteral("t1"), QStringLiteral("t6")}));
    EXPECT_EQ(errors(),
              (QStringList{QStringLiteral("Occupied tables cannot be merged"), QStringLiteral("Already merged — split first")}));
    // t1 is on floor 1 and t6 on floor 2, so the pair is refused although both tables are free.
    // The check runs before anything is sent.
    finished(c->onMergeButton());
    EXPECT_EQ(errors().last(),
              QStringLiteral("Select 2+ available tables on the same floor (not occupied, reserved, or already merged)."));
    EXPECT_TRUE(c->isMergeMode.value()) << "a refused merge keeps the choice";
    EXPECT_TRUE(backend.requests().empty());
    // One table chosen: the chip leaves merge mode.
    c->toggleMergeSelection(byId("t6"));
    finished(c->onMergeButton());
    EXPECT_FALSE(c->isMergeMode.value());
    EXPECT_TRUE(c->mergeSelectedIds.value().isEmpty());
}

// The list's Merge action on both sizes: its name, and a text that counts the tables chosen
// while merge mode is on, when it is also the chosen action; a press turns merge mode on.
TEST_F(TablesFixture, TheMergeActionCountsTheChosenTablesWhileMergeModeIsOn)
{
    serveTables({table("t1", "T1", 1), table("t2", "T2", 1), table("t3", "T3", 1)});
    ManageTablesBaseController::Ports ports;
    ports.dialogs = dialogs;
    ports.qr = qr;
    // Each pass makes a new controller of its own, so that no merge mode or choice carries over
    // from the phone to the desktop.
    for (const bool phone : {true, false}) {
        SCOPED_TRACE(phone ? "phone" : "desktop");
        std::shared_ptr<ManageTablesBaseController> c;
        if (phone)
            c = std::make_shared<ManageTablesMobController>(ports, business);
        else
            c = std::make_shared<ManageTablesWebController>(ports, business);
        finished(c->fetchTables());
        const QString name = phone ? QStringLiteral("tablesMobMerge") : QStringLiteral("tablesMerge");
        // The action is given the bare pointer and reads the controller each time liveText or
        // chosen is called. The controller therefore has to outlive it, which holds here because c
        // is declared first and destroyed last.
        const kit::ListingAction merge = tableMergeAction(c.get(), name, QStringLiteral("tables.merge.test"));
        EXPECT_EQ(merge.objectName, name);
        EXPECT_EQ(merge.text, QStringLiteral("⇹ Merge"));
        EXPECT_EQ(merge.liveText(), QStringLiteral("⇹ Merge"));
        EXPECT_FALSE(merge.chosen());
        merge.onClick();
        // onClick gives back nothing to wait on, so the test polls until the mode is on before it
        // reads the count.
        ASSERT_TRUE(testsupport::waitUntil([&] { return c->isMergeMode.value(); })) << "the press turns merge mode on";
        EXPECT_TRUE(merge.chosen());
        EXPECT_EQ(merge.liveText(), QStringLiteral("⇹ Merge (0)"));
        // The texts are what is shown after each pick, so the count has to go up by one each time
        // without the action being built anew.
        const std::vector<std::pair<const char*, const char*>> picks = {{"t1", "⇹ Merge (1)"}, {"t3", "⇹ Merge (2)"}};
        for (const auto& [id, shown] : picks) {
            for (const RestaurantTable& t : c->loadedTables.value())
                if (t.id == QLatin1String(id))
                    c->toggleMergeSelection(t);
            EXPECT_EQ(merge.liveText(), QString::fromUtf8(shown)) << id;
        }
        // Leaves the mode with two tables still chosen. The text must lose its count and the
        // action must no longer be marked as chosen.
        c->toggleMergeMode();
        EXPECT_EQ(merge.liveText(), QStringLiteral("⇹ Merge"));
        EXPECT_FALSE(merge.chosen());
    }
}

// Merge mode is one behaviour on both sizes; only the phone asks before the merge is sent.
TEST_F(TablesFixture, TheDesktopMergesTheChosenTablesAtOnceAndThePhoneOnlyAfterItsQuestion)
{
    serveTables({table("t1", "T1", 1), table("t2", "T2", 1), table("t3", "T3", 1)});
    backend.on("POST", "/api/v1/restaurant-tables/merge", testsupport::ScriptedReply::json(200, R"({"data":{}})"));
    ManageTablesBaseController::Ports ports;
    ports.dialogs = dialogs;
    ports.qr = qr;
    struct Row {
        const char* screen;
        bool phone;
        bool answer;
        int asked;
        bool sent;
    };
    // asked is how many questions are expected, and sent whether the merge goes out. The desktop
    // row has answer set to false on purpose: its merge is sent all the same, which shows that the
    // dialog was not consulted.
    for (const Row row : std::vector<Row>{{"desktop", false, false, 0, true},
                                          {"phone, merge confirmed", true, true, 1, true},
                                          {"phone, question declined", true, false, 1, false}}) {
        SCOPED_TRACE(row.screen);
        // The dialogs are shared by all rows, so the count starts again for each one.
        dialogs->asked = 0;
        dialogs->answer = row.answer;
        std::shared_ptr<ManageTablesBaseController> c;
        if (row.phone)
            c = std::make_shared<ManageTablesMobController>(ports, business);
        else
            c = std::make_shared<ManageTablesWebController>(ports, business);
        finished(c->fetchTables());
        backend.clearRequests();
        // The first press turns merge mode on. The second, after the picks, is the one that
        // merges, so the picks have to lie between the two.
        finished(c->onMergeButton());
        // Leaves out t2, so that the ids sent, t1 and t3, show that the choice is merged and not
        // simply the first tables of the list.
        for (const RestaurantTable& t : c->loadedTables.value())
            if (t.id != QLatin1String("t2"))
                c->toggleMergeSelection(t);
        finished(c->onMergeButton());
        EXPECT_EQ(dialogs->asked, row.asked);
        if (row.asked) {
            EXPECT_EQ(dialogs->lastMessage, QStringLiteral("Merge 2 tables into one unit?"));
        }
        const auto merges = backend.requestsTo("POST", "/api/v1/restaurant-tables/merge");
        // Stops the test when the count is wrong, as merges.front() below would otherwise be read
        // from an empty list.
        ASSERT_EQ(merges.size(), row.sent ? 1u : 0u);
        if (row.sent) {
            const auto body = boost::json::parse(merges.front().body);
            EXPECT_EQ(boost::json::serialize(body.at("tableIds")), R"(["t1","t3"])");
        }
        // A merge that went through leaves merge mode; a declined one keeps the choice.
        EXPECT_EQ(c->isMergeMode.value(), !row.sent);
        EXPECT_EQ(c->mergeSelectedIds.value().size(), row.sent ? 0 : 2);
    }
}

TEST_F(TablesFixture, AnOrderMovesToAnyTableThatIsNeitherItsOwnNorOccupiedNorASecondary)
{
    // Each table stands for one case. "sec" belongs to a group without being its primary, which
    // makes it a secondary. An inactive table, one under maintenance and a reserved one are still
    // offered, since being occupied is the only status that rules a table out.
    serveTables({table("src", "Src", 1, {{"status", "OCCUPIED"}, {"currentPosOrderId", "o1"}, {"guestCount", 2}}),
                 table("free", "Free", 2), table("busy", "Busy", 1, {{"status", "OCCUPIED"}, {"currentPosOrderId", "o2"}}),
                 table("off", "Off", 1, {{"isActive", false}}), table("fix", "Fix", 1, {{"status", "MAINTENANCE"}}),
                 table("res", "Res", 1, {{"status", "RESERVED"}}), table("sec", "Sec", 1, {{"mergedGroupId", "mg"}})});
    auto c = open();
    QStringList ids;
    // The candidates are worked out from the source and the list passed in, and they keep the
    // order of that list.
    for (const RestaurantTable& t : ManageTablesBaseController::transferCandidates(*c->tableById("src"), c->loadedTables.value()))
        ids << t.id;
    // Only the source itself, occupied tables and merged secondaries are left out.
    EXPECT_EQ(ids, (QStringList{QStringLiteral("free"), QStringLiteral("off"), QStringLiteral("fix"), QStringLiteral("res")}));
}

TEST_F(TablesFixture, UnplacedTablesGetStableSpotsAndASaveSendsEveryFloorWithMoves)
{
    // The five tables of floor 1 come in reverse order and without coordinates, so spots handed
    // out in the order of arrival would differ from spots by name. "Up" has coordinates of its
    // own, so only its missing width is filled in.
    serveTables({table("e", "E", 1), table("d", "D", 1), table("c", "C", 1), table("b", "B", 1), table("a", "A", 1),
                 table("up", "Up", 2, {{"coordinates", {{"x", 500}, {"y", 40}}}, {"layout", {{"width", 0}, {"height", 80}}}})});
    backend.on("PUT", "/api/v1/restaurant-tables/layout/bulk", testsupport::ScriptedReply::json(200, R"({"data":{}})"));
    auto c = open();
    // Four a row by name, 140 apart from (24, 24): the fifth, E, starts the second row.
    const RestaurantTable* e = c->tableById(QStringLiteral("e"));
    ASSERT_TRUE(e && e->coordinates);
    // By name, A to D take x = 24, 164, 304 and 444 at y = 24. E is the fifth, so x goes back to
    // 24 and y becomes 24 + 140 = 164.
    EXPECT_EQ(std::pair(e->coordinates->x, e->coordinates->y), std::pair(24.0, 164.0));
    EXPECT_EQ(c->tableById(QStringLiteral("b"))->coordinates->x, 164.0);
    EXPECT_EQ(c->tableById(QStringLiteral("up"))->layout.width, 120.0) << "no width becomes 120";
    // A search does not move them.
    c->filterList(QStringLiteral("e"));
    // If spots were given out over the filtered list, a search that changes which tables are shown
    // could shift them, and a later save would store the shifted places.
    EXPECT_EQ(c->tableById(QStringLiteral("e"))->coordinates->x, 24.0);
    c->filterList(QString());

    c->setViewMode(ManageTablesViewMode::floorPlan);
    // This move is made on floor 1 and left unsaved while the test goes on to floor 2. Changing
    // the floor must not drop it.
    c->onTableMovedOnCanvas(QStringLiteral("a"), 300, 310.5);
    c->setActiveFloor(2);
    c->onTableMovedOnCanvas(QStringLiteral("up"), 0, 2000);
    EXPECT_TRUE(c->isFloorLayoutDirty());
    finished(c->saveActiveFloorLayout());
    const auto saves = backend.requestsTo("PUT", "/api/v1/restaurant-tables/layout/bulk");
    ASSERT_EQ(saves.size(), 2u) << "the moves of both floors are kept";
    const auto first = boost::json::parse(saves[0].body).as_object();
    const auto second = boost::json::parse(saves[1].body).as_object();
    EXPECT_EQ(first.at("floorNumber").as_int64(), 2) << "the floor shown goes first";
    EXPECT_EQ(first.at("tables").as_array().size(), 1u);
    EXPECT_EQ(first.at("tables").as_array()[0].at("coordinates").at("y").to_number<double>(), 2000.0);
    // The width filled in for the plan is also what gets saved, so the 0 from the back end is not
    // sent back.
    EXPECT_EQ(first.at("tables").as_array()[0].at("layout").at("width").to_number<double>(), 120.0);
    EXPECT_EQ(second.at("floorNumber").as_int64(), 1);
    // Starts from -1, which is neither of the expected values, so a body without the table "a"
    // fails the comparison below. The table is looked up by id so that the test does not depend on
    // the order within the floor.
    double ax = -1, ay = -1;
    for (const auto& t : second.at("tables").as_array())
        if (t.at("id").as_string() == "a") {
            ax = t.at("coordinates").at("x").to_number<double>();
            ay = t.at("coordinates").at("y").to_number<double>();
        }
    EXPECT_EQ(std::pair(ax, ay), std::pair(300.0, 310.5));
    // Only one table was moved, yet all five of the floor are sent. The spots given out to the
    // unplaced tables are stored along with the move.
    EXPECT_EQ(second.at("tables").as_array().size(), 5u);
    // Must hold only once both floors are saved, as a move left over on either of them would still
    // be unsaved work.
    EXPECT_FALSE(c->isFloorLayoutDirty());
}

} // namespace manage_tables_controller_test

namespace manage_tables_controller_test {

TEST_F(TablesFixture, ThePhoneListPagesByTenAndAReloadNeverLeavesAnEmptyPage)
{
    boost::json::array many;
    // 25 tables fill two pages of ten and leave five for the third, so both full pages and a short
    // last one are covered.
    for (int i = 1; i <= 25; ++i) {
        const std::string id = "p" + std::to_string(i);
        const std::string name = "Patio " + std::to_string(i);
        many.push_back(table(id.c_str(), name.c_str(), 1));
    }
    // The array is passed by value, so many stays whole here and can be cut down for the reload at
    // the end.
    serveTables(many);
    ManageTablesBaseController::Ports ports;
    ports.dialogs = dialogs;
    ports.qr = qr;
    auto c = std::make_shared<ManageTablesMobController>(ports, business);
    finished(c->fetchTables());
    struct Row {
        int page;
        int shown;
    };
    EXPECT_EQ(c->pageCount(), 3);
    // Pages count from 0, so the last of three is page 2, which holds the remaining 25 - 20 = 5
    // tables.
    for (const Row row : std::vector<Row>{{0, 10}, {1, 10}, {2, 5}}) {
        c->setPage(row.page);
        EXPECT_EQ(int(c->pageRows().size()), row.shown) << row.page;
    }
    // A search shows its first page.
    c->onSearch(QStringLiteral("patio 2"));
    // The page before the search was 2, and the seven hits fit on one page. Had the index stayed,
    // the list would look empty although tables were found.
    EXPECT_EQ(c->pageIndex.value(), 0);
    EXPECT_EQ(int(c->pageRows().size()), 7) << "Patio 2 and Patio 20 to 25";
    c->onSearch(QString());
    // Another number of cards a page starts at the first page again, counted by the new size.
    struct Size {
        int rows;
        int pages;
        int firstShown;
    };
    // With 25 tables, 20 a page gives two pages and 5 a page gives five, while 50 a page puts all
    // 25 on one. The last row sets the size back to 10, which the reload check below counts on.
    for (const Size size : std::vector<Size>{{20, 2, 20}, {5, 5, 5}, {50, 1, 25}, {10, 3, 10}}) {
        c->setPage(1);
        c->setRowsPerPage(size.rows);
        EXPECT_EQ(c->pageIndex.value(), 0) << size.rows;
        EXPECT_EQ(c->pageCount(), size.pages) << size.rows;
        EXPECT_EQ(int(c->pageRows().size()), size.firstShown) << size.rows;
    }
    // On the last page, the tables there are gone after a reload: the last page left is shown.
    c->setPage(2);
    // Twelve tables make two pages of ten, so page 2, which would start at the 21st table, no
    // longer exists. The index has to drop to 1, where the last two tables are.
    many.resize(12);
    serveTables(many);
    finished(c->fetchTables());
    EXPECT_EQ(c->pageIndex.value(), 1);
    EXPECT_EQ(int(c->pageRows().size()), 2);
}

} // namespace manage_tables_controller_test
