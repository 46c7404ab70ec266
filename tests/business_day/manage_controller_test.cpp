// The start and end of day: the balance typed as decimal text, the refusals in their order, the
// open and close requests against the fake back end, and the screen kept in step with the gate.
#include "app/core/services/business_day_gate_service.h"
#include "app/core/session/session.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/business_day_balance.h"
#include "app/modules/business_day/shared/controllers/manage_business_day_controller.h"
#include "framework/registry.h"
#include "business_day/day_replies.h"
#include "export/pdf_text.h"
#include "framework/clock.h"
#include "remote/remote_fixture.h"
#include "support/fake_session_view.h"
#include "support/registered.h"
#include "support/test_box.h"
#include "support/virtual_clock.h"
#include "support/program_probes.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <boost/json.hpp>
#include <gtest/gtest.h>

using daytest::envelope;
using testsupport::await;
using testsupport::ScriptedReply;

namespace {

// Runs each text through the parser and the validator together. A row fills either the hundredths
// or the message, so the two functions must agree: a text that parses has no message, and a text
// with a message yields no number.
TEST(BusinessDayBalance, TypedTextIsReadAsAnExactDecimal)
{
    const QString invalid = QStringLiteral("Please enter a valid balance.");
    const QString negative = QStringLiteral("Balance cannot be negative.");
    const QString tooLarge = QStringLiteral("Balance is too large.");
    struct Row {
        const char* text;
        // The amount as a whole count of hundredths, so that the comparison needs no floating
        // point; 7.10 is 710.
        std::optional<int64_t> hundredths;
        std::optional<QString> message;
    };
    // Rounding looks at the typed digits once: 12.345 goes up to 1235, while 12.344999 stays at
    // 1234, since rounding first to 12.345 and then again would wrongly give 1235. The limit holds
    // for the whole value, so 999999999999 passes and 999999999999.5 does not. "-0" counts as
    // zero, but "-0.01" is already negative. Blanks around a number are dropped; a sign or a point
    // without digits is no number.
    const Row rows[] = {
        {"500", 50000, std::nullopt},
        {" 12.345 ", 1235, std::nullopt},
        {"1.005", 101, std::nullopt}, // binary rounding would give 1.00
        {"12.344999", 1234, std::nullopt},
        {"0", 0, std::nullopt},
        {"-0", 0, std::nullopt},
        {".5", 50, std::nullopt},
        {"7.", 700, std::nullopt},
        {"0007.10", 710, std::nullopt},
        {"999999999999", 99999999999900, std::nullopt},
        {"999999999999.00", 99999999999900, std::nullopt},
        {"999999999999.5", std::nullopt, tooLarge},
        {"1000000000000", std::nullopt, tooLarge},
        {"-5", std::nullopt, negative},
        {"-0.01", std::nullopt, negative},
        {"1e3", std::nullopt, invalid},
        {"NaN", std::nullopt, invalid},
        {"inf", std::nullopt, invalid},
        {"", std::nullopt, invalid},
        {"   ", std::nullopt, invalid},
        {".", std::nullopt, invalid},
        {"-", std::nullopt, invalid},
        {"+5", std::nullopt, invalid},
        {"1.2.3", std::nullopt, invalid},
        {"1,000", std::nullopt, invalid},
    };
    for (const Row& row : rows) {
        const QString text = QString::fromLatin1(row.text);
        // The loop sets no trace, so the text is streamed into the message to name the failing
        // row. EXPECT lets the remaining rows run after a failure.
        EXPECT_EQ(BusinessDayBalanceValidation::parseRounded(text), row.hundredths) << row.text;
        EXPECT_EQ(BusinessDayBalanceValidation::validate(text), row.message) << row.text;
    }
}

// The query carries the business id that SetUp puts into the session; change one and the scripted
// replies no longer match the controller's request.
constexpr const char* kActivePath = "/api/v1/business-days/active?businessId=b1";

// The extra text is pasted in just before the closing brace, so it must be empty or begin with a
// comma, as in ,"summary":{...}. The id is fixed at d1, which is why the close requests below go
// to .../d1/close.
std::string dayJson(const char* status, const char* extra = "")
{
    return std::string(R"({"id":"d1","businessId":"b1","status":")") + status
        + R"(","businessDate":"2026-03-02","openingBalance":500,"eodMode":"manual")" + extra + "}";
}

// Drives a real controller and a real gate against the scripted back end, with a faked session. A
// test scripts the reply for the active day, calls open(), then acts on the controller and reads
// the requests, the toasts and the gate.
class ManageDayTest : public remotetest::RemoteFixture {
protected:
    // The order matters: the base fixture comes first because the tokens, the folder and the back
    // end used below build on it, and the gate is registered before open() can create a controller
    // that has to work with it.
    void SetUp() override
    {
        RemoteFixture::SetUp();
        holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future(), future());
        // The rights are read from the stored session, which lives in the box.
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/box")));
        // Has to follow the opening of the box, because signIn also writes the user into the
        // stored session.
        signIn("SUPER_ADMIN");
        Business b = Business::empty(BusinessConfigDefaults::builtIn());
        b.id = QStringLiteral("b1");
        session->business = b;
        businessId = b.id;
        gate = std::make_shared<BusinessDayGateService>();
        fw::Registry::instance().put<BusinessDayGateService>(gate);
        // The gate's own refreshes are not what these cases count.
        backend.on("GET", "/api/v1/business-days/active/status", ScriptedReply::json(500, R"({"error":{"code":"X"}})"));
        // An empty history by default, so that a test which does not care about it can open the
        // screen without scripting that request.
        backend.on("GET", "/api/v1/business-days", ScriptedReply::json(200, envelope("[]")));
    }
    // Takes things down in the reverse order of use: the controller is closed and released while
    // its gate is still registered, and the box is let go before the base fixture cleans up.
    void TearDown() override
    {
        // Tests that open one controller per table row release it themselves, so the pointer may
        // already be null here.
        if (controller)
            controller->close();
        controller.reset();
        fw::Registry::instance().remove<BusinessDayGateService>({}, fw::Registry::RemoveMode::Force);
        gate.reset();
        HiveServiceProbe::reset();
        RemoteFixture::TearDown();
    }
    // Sets the user in both places: the session view the controller sees and the stored session
    // the rights are read from. Changing just one would leave the old role in force for part of
    // the code. It may be called again within a test to switch roles.
    void signIn(const char* role)
    {
        User u = User::empty();
        u.id = QStringLiteral("u1");
        u.name = QStringLiteral("Asha");
        u.role = QString::fromLatin1(role);
        session->user = u;
        Session::storeLoggedInUser(u);
    }
    // The reply for the active day must be scripted before this call, since start() loads at once.
    // It returns when the main load is done; the history may still be on its way, so tests that
    // count requests wait for that as well. The returned reference lives as long as the controller
    // member, which the next open() replaces.
    ManageBusinessDayController& open(bool largeScreen = true)
    {
        controller = std::make_shared<ManageBusinessDayController>(BusinessDayScreenFlow::combined, largeScreen);
        controller->start();
        // EXPECT, because a fatal assertion cannot be used in a function that returns a value.
        EXPECT_TRUE(testsupport::waitUntil([&] { return !controller->isLoading(); }));
        return *controller;
    }
    size_t posts(const std::string& path) const { return backend.requestsTo("POST", path).size(); }
    // Keeps the messages in the order they were shown and leaves out other kinds, so a comparison
    // with a list also catches a second error.
    std::vector<QString> errorToasts() const
    {
        std::vector<QString> out;
        for (const auto& t : toasts)
            if (t.kind == fw::ToastKind::Error)
                out.push_back(t.message);
        return out;
    }

    testsupport::Registered<SessionView, testsupport::FakeSessionView> session;
    std::shared_ptr<BusinessDayGateService> gate;
    // Held by the fixture and not by the test body, so that TearDown can still close it when a
    // failed ASSERT leaves the test early.
    std::shared_ptr<ManageBusinessDayController> controller;
};

TEST_F(ManageDayTest, OpensWithTheExactBalanceAndBringsTheGateAlong)
{
    // The first load finds no day, and a later one finds the open day, as a back end would answer
    // once the day has been started.
    backend.onSequence("GET", kActivePath,
                       {ScriptedReply::json(200, envelope("{}")), ScriptedReply::json(200, envelope(dayJson("open")))});
    backend.on("POST", "/api/v1/business-days/open", ScriptedReply::json(200, envelope(dayJson("open"))));
    ManageBusinessDayController& c = open();
    EXPECT_FALSE(c.hasActiveDay());
    EXPECT_EQ(gate->isDayOpen(), std::optional<bool>(false)); // the loaded "no day" reached the gate

    // Half a hundredth on purpose: 12.345 is read as 1235 hundredths and must leave as 12.35. The
    // notes get surrounding blanks to show that they are trimmed before sending.
    c.openingBalance.text.set(QStringLiteral("12.345"));
    c.openingNotes.text.set(QStringLiteral("  float counted  "));
    c.eodMode.set(QStringLiteral("auto")); // without a chosen time
    // A true from await tells that the call has ended, not that the day was opened; the refused
    // calls in the next test pass the same check. Success is read from the request, the toast and
    // the state below.
    ASSERT_TRUE(await(c.openDay()));
    const auto sent = backend.requestsTo("POST", "/api/v1/business-days/open");
    // Fatal, because the next line reads the first element.
    ASSERT_EQ(sent.size(), 1u);
    const auto body = boost::json::parse(sent[0].body).as_object();
    EXPECT_EQ(body.at("businessId").as_string(), "b1");
    EXPECT_DOUBLE_EQ(body.at("openingBalance").to_number<double>(), 12.35);
    EXPECT_EQ(body.at("openingNotes").as_string(), "float counted");
    EXPECT_EQ(body.at("eodMode").as_string(), "auto");
    // With no time chosen the key is left out altogether instead of being sent as null or empty.
    EXPECT_FALSE(body.contains("scheduledEodAt"));
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back().message, QStringLiteral("Business day started successfully."));
    // Success puts the form back to its starting state: the balance is emptied and the mode
    // returns from "auto" to "manual".
    EXPECT_TRUE(c.openingBalance.text().isEmpty());
    EXPECT_EQ(c.eodMode(), QStringLiteral("manual"));
    EXPECT_TRUE(c.hasActiveDay());
    // The gate went from false to true without being told by the test, so opening a day must pass
    // the new day on to it, id included.
    EXPECT_EQ(gate->isDayOpen(), std::optional<bool>(true));
    EXPECT_EQ(gate->activeDay().id, QStringLiteral("d1"));
}

// Each row has one reason to be refused, except the first, which has two: a locked day and a role
// without the right. Its message shows that the lock is asked first.
TEST_F(ManageDayTest, StartAndEndAreRefusedInTheirOrderWithoutARequest)
{
    struct Row {
        const char* name;
        const char* role;
        const char* loadedDay; // the active day the screen loads, or nullptr for none
        bool start;
        const char* balance;
        const char* message;
    };
    // Named strings and not temporaries, because the rows keep raw pointers into them through
    // c_str() until the loop ends.
    const std::string locked = dayJson("closing", R"(,"autoEodLockedAt":"2026-03-02T20:00:00Z")");
    const std::string openDay = dayJson("open");
    // The rows about rights and missing days carry a valid balance of 10, and the rows about
    // balances use a role that may act, so the message can come from no other check. A cashier
    // ending a day gets an open one, which leaves the missing right as the sole obstacle.
    const Row rows[] = {
        {"a locked day refuses a new start before the rights are asked", "CASHIER", locked.c_str(), true, "10",
         "Complete end of day with closing amount before starting a new day."},
        {"no right to start", "CASHIER", nullptr, true, "10", "You do not have permission to start the business day."},
        {"an exponent is not a balance", "SUPER_ADMIN", nullptr, true, "1e3", "Please enter a valid balance."},
        {"not a number", "SUPER_ADMIN", nullptr, true, "NaN", "Please enter a valid balance."},
        {"blank", "SUPER_ADMIN", nullptr, true, "", "Please enter a valid balance."},
        {"negative", "SUPER_ADMIN", nullptr, true, "-1", "Balance cannot be negative."},
        {"no right to end", "CASHIER", openDay.c_str(), false, "10", "You do not have permission to close the business day."},
        {"nothing to end", "SUPER_ADMIN", nullptr, false, "10", "No active business day to close."},
        {"too large to end", "SUPER_ADMIN", openDay.c_str(), false, "999999999999.5", "Balance is too large."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The role must be in place before the controller is opened and asked to act.
        signIn(row.role);
        backend.on("GET", kActivePath, ScriptedReply::json(200, envelope(row.loadedDay ? row.loadedDay : "{}")));
        ManageBusinessDayController& c = open();
        // Drops whatever the load reported, so that the list compared below holds the refusal
        // alone.
        toasts.clear();
        if (row.start) {
            c.openingBalance.text.set(QString::fromLatin1(row.balance));
            ASSERT_TRUE(await(c.openDay()));
        } else {
            c.closingBalance.text.set(QString::fromLatin1(row.balance));
            ASSERT_TRUE(await(c.closeDay()));
        }
        EXPECT_EQ(errorToasts(), std::vector<QString>{QString::fromUtf8(row.message)});
        // A refusal must not leave the screen marked as submitting.
        EXPECT_FALSE(c.isSubmitting());
        // Closed before the next row, so that two controllers do not follow the same gate at once.
        controller->close();
        controller.reset();
    }
    // Counted after the loop, so one request from any row would show here.
    EXPECT_EQ(posts("/api/v1/business-days/open"), 0u);
    EXPECT_EQ(posts("/api/v1/business-days/d1/close"), 0u);
}

TEST_F(ManageDayTest, ClosingShowsTheReportOfTheClosedDayAndClosesTheGate)
{
    // The day is open for the first load and gone afterwards. The report must therefore survive a
    // reload that finds no day.
    backend.onSequence("GET", kActivePath,
                       {ScriptedReply::json(200, envelope(dayJson("open", R"(,"summary":{"expectedClosingBalance":3500.5})"))),
                        ScriptedReply::json(200, envelope("{}"))});
    backend.on("POST", "/api/v1/business-days/d1/close",
               ScriptedReply::json(200, envelope(dayJson("closed", R"(,"summary":{"totalSales":6000,"cashVariance":-10.25})"))));
    ManageBusinessDayController& c = open();
    ASSERT_TRUE(c.hasActiveDay());
    EXPECT_EQ(c.closingBalance.text(), QStringLiteral("3500.50")); // offered from the expected balance
    // Replaces the offered amount with one that needs rounding: 3490.255 has a 5 in the third
    // decimal and is sent as 3490.26.
    c.closingBalance.text.set(QStringLiteral("3490.255"));
    ASSERT_TRUE(await(c.closeDay()));
    const auto sent = backend.requestsTo("POST", "/api/v1/business-days/d1/close");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_DOUBLE_EQ(boost::json::parse(sent[0].body).at("actualClosingBalance").to_number<double>(), 3490.26);
    EXPECT_EQ(toasts.back().message, QStringLiteral("Business day closed successfully."));
    // The report comes from the reply to the close request, with its id and figures, although the
    // screen no longer has an active day.
    EXPECT_TRUE(c.showEodReport());
    EXPECT_EQ(c.eodReportDayId(), QStringLiteral("d1"));
    EXPECT_EQ(c.eodReport().totalSales(), Decimal::fromInt(6000));
    EXPECT_FALSE(c.hasActiveDay());
    EXPECT_TRUE(gate->isKnownClosed());
    // Checked without waiting: the report is put away within the call itself, before the reload it
    // starts could answer.
    c.refresh();
    EXPECT_FALSE(c.showEodReport());
}

// End Day sends the close at once, whatever orders of the day are still open: nothing else is
// asked of the back end between the press and the close, and the day's report follows.
TEST_F(ManageDayTest, EndDaySendsTheCloseAtOnceWithNothingAskedBefore)
{
    backend.onSequence("GET", kActivePath,
                       {ScriptedReply::json(200, envelope(dayJson("open", R"(,"summary":{"expectedClosingBalance":100})"))),
                        ScriptedReply::json(200, envelope("{}"))});
    backend.on("POST", "/api/v1/business-days/d1/close",
               ScriptedReply::json(200, envelope(dayJson("closed", R"(,"summary":{"pendingOrders":2,"inProgressOrders":1})"))));
    ManageBusinessDayController& c = open();
    // The history load must be over before the list is cleared; a late one could be recorded
    // afterwards and stand in front of the close.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !c.isHistoryLoading(); }));
    backend.clearRequests();
    c.closingBalance.text.set(QStringLiteral("100"));
    ASSERT_TRUE(await(c.closeDay()));
    const auto sent = backend.requests();
    // Fatal, because front() on an empty list is undefined.
    ASSERT_FALSE(sent.empty());
    // Looks at the first request alone, since reloads may follow the close.
    EXPECT_EQ(sent.front().method + " " + sent.front().path, "POST /api/v1/business-days/d1/close");
    EXPECT_EQ(posts("/api/v1/business-days/d1/close"), 1u);
    EXPECT_TRUE(c.showEodReport());
    EXPECT_FALSE(c.isSubmitting());
}

TEST_F(ManageDayTest, ADayClosedElsewhereEmptiesTheScreenAndReloadsTheHistory)
{
    // The back end keeps answering with an open day, so the emptied screen below can come from
    // nothing but the gate's word.
    backend.on("GET", kActivePath, ScriptedReply::json(200, envelope(dayJson("open"))));
    ManageBusinessDayController& c = open();
    ASSERT_TRUE(c.hasActiveDay());
    ASSERT_TRUE(testsupport::waitUntil([&] { return !c.isHistoryLoading(); }));
    // Taken once the first history load has ended, so that the single extra load expected below is
    // the one caused by the closing.
    const size_t historyLoads = backend.requestsTo("GET", "/api/v1/business-days").size();
    toasts.clear();
    gate->setDayOpen(false); // as a realtime "closed" from another device would
    // Read straight after the gate changed, without waiting: the controller follows the gate
    // within the same call.
    EXPECT_FALSE(c.hasActiveDay());
    EXPECT_TRUE(c.activeDay().id.isEmpty());
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return backend.requestsTo("GET", "/api/v1/business-days").size() == historyLoads + 1; }));
    EXPECT_TRUE(toasts.empty());
}

// A closed day with its figures, as the close request or the history returns it.
BusinessDay closedDayWithSummary(const char* id = "d1")
{
    jsonio::ReadStatus status;
    // The id is pasted into the text, so an empty one makes a day without id, which the history
    // test uses. A bad map fails the running test but still returns a day.
    BusinessDay day = BusinessDay::fromMap(
        boost::json::parse(std::string(R"({"id":")") + id
                           + R"(","status":"closed","businessDate":"2026-03-02","summary":{"totalSales":6000}})")
            .as_object(),
        status);
    EXPECT_TRUE(status.ok());
    return day;
}

TEST_F(ManageDayTest, EachExportWritesOneFileAndASecondPressWhileItRunsIsDropped)
{
    backend.on("GET", kActivePath, ScriptedReply::json(200, envelope("{}")));
    const struct {
        const char* kind;
        const char* file;
        // The opening bytes tell the formats apart: a PDF starts with %PDF, an xlsx file is a zip
        // archive and starts with PK, and the CSV is checked by its first two lines, which end in
        // CR LF.
        QByteArray starts;
        const char* toast;
    } rows[] = {
        {"pdf", "eod_report_20260302_d1.pdf", "%PDF", "PDF downloaded."},
        {"excel", "eod_report_20260302_d1.xlsx", "PK", "Excel downloaded."},
        {"csv", "eod_report_20260302_d1.csv", "End of Day Report\r\nBusiness\r\n", "CSV downloaded."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        // A new folder for each row, so that the listing below shows this export's file and no
        // earlier one.
        QTemporaryDir folder;
        ManageBusinessDayController& c = open();
        c.exportFolder = folder.path();
        c.presentEodReport(closedDayWithSummary());
        toasts.clear();
        c.onEodExportSelected(QString::fromLatin1(row.kind));
        // The first call returns the observable state and the second reads its value. It is true
        // as soon as the first press returns.
        EXPECT_TRUE(c.isEodExporting()()); // the second press lands while the first runs
        c.onEodExportSelected(QString::fromLatin1(row.kind));
        // Waits for both signs of the end, so it does not matter whether the toast or the flag
        // comes first.
        ASSERT_TRUE(testsupport::waitUntil([&] { return !c.isEodExporting()() && !toasts.empty(); }));
        // Compares the whole listing, so a second copy or a leftover partial file fails as well.
        // The name is the business date without dashes, then the day's id.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QString::fromLatin1(row.file)});
        QFile written(QDir(folder.path()).filePath(QString::fromLatin1(row.file)));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_TRUE(written.readAll().startsWith(row.starts));
        ASSERT_EQ(toasts.size(), 1u);
        EXPECT_EQ(toasts[0].kind, fw::ToastKind::Success);
        EXPECT_EQ(toasts[0].message, QString::fromLatin1(row.toast)) << "the success text alone, no path";
        controller->close();
        controller.reset();
    }
}

// The PDF's generated line is the business's wall clock (UTC+5 here), not the machine's.
TEST_F(ManageDayTest, TheExportedPdfTellsItsTimeOnTheBusinessesClock)
{
    backend.on("GET", kActivePath, ScriptedReply::json(200, envelope("{}")));
    fw::ScopedVirtualClock clock;
    // Late evening in UTC is already the next day for the business: 22:30 plus five hours is 03:30
    // on 3 March. A line written in UTC would differ in the date as well as the hour.
    clock->setNow(QDateTime(QDate(2026, 3, 2), QTime(22, 30), Qt::UTC));
    QTemporaryDir folder;
    ManageBusinessDayController& c = open();
    c.exportFolder = folder.path();
    c.presentEodReport(closedDayWithSummary());
    toasts.clear();
    c.onEodExportSelected(QStringLiteral("pdf"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !c.isEodExporting()() && !toasts.empty(); }));
    // The file name keeps the business date, 2 March, although the generated line inside already
    // reads 3 March.
    QFile written(QDir(folder.path()).filePath(QStringLiteral("eod_report_20260302_d1.pdf")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const testsupport::PdfText pdf = testsupport::readPdf(written.readAll());
    EXPECT_TRUE(pdf.lines.contains(QStringLiteral("Generated Mar 3, 2026 03:30"))) << pdf.text();
}

TEST_F(ManageDayTest, ExportsWithoutReportFiguresAreRefusedAndUnknownKindsIgnored)
{
    backend.on("GET", kActivePath, ScriptedReply::json(200, envelope("{}")));
    BusinessDay withoutSummary = closedDayWithSummary();
    // The day keeps its id and closed status, so the missing figures are the one reason to refuse
    // it.
    withoutSummary.summary = jsonio::JsonMap();
    const struct {
        const char* name;
        std::optional<BusinessDay> shown;
        const char* kind;
        std::vector<QString> errors;
    } rows[] = {
        {"no report shown", std::nullopt, "csv", {QStringLiteral("No report data to export.")}},
        {"a report without summary", withoutSummary, "excel", {QStringLiteral("No report data to export.")}},
        {"a kind the menu does not offer", closedDayWithSummary(), "docx", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir folder;
        ManageBusinessDayController& c = open();
        c.exportFolder = folder.path();
        if (row.shown)
            c.presentEodReport(*row.shown);
        toasts.clear();
        c.onEodExportSelected(QString::fromLatin1(row.kind));
        // Read without waiting: a refused or unknown kind must not start an export at all.
        EXPECT_FALSE(c.isEodExporting()());
        EXPECT_EQ(errorToasts(), row.errors);
        // Together with the error list this rules out a success toast, which errorToasts would not
        // show.
        EXPECT_EQ(toasts.size(), row.errors.size());
        EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
        controller->close();
        controller.reset();
    }
}

// Compares what is on screen after the call with a report shown before it, so both outcomes can be
// told apart: the new day's id, or the earlier one kept.
TEST_F(ManageDayTest, AHistoryDayShowsAtOnceWhenClosedWithFiguresElseIsFetchedFirst)
{
    backend.on("GET", kActivePath, ScriptedReply::json(200, envelope("{}")));
    const std::string fetched = dayJson("closed", R"(,"summary":{"totalSales":7000})");
    const struct {
        const char* name;
        BusinessDay day;
        std::optional<ScriptedReply> reply; // the answer to the fetch by id; none: no fetch expected
        QString shownId;                    // empty: the report shown before stays
        std::vector<QString> errors;
    } rows[] = {
        {"a closed day with figures", closedDayWithSummary("h1"), std::nullopt, QStringLiteral("h1"), {}},
        {"an open day is fetched",
         closedDayWithSummary("d1").copyWithGateFields(QStringLiteral("open"), QStringLiteral("manual")),
         ScriptedReply::json(200, envelope(fetched)),
         QStringLiteral("d1"),
         {}},
        {"a closed day without figures is fetched",
         [] {
             // The status stays "closed" and just the figures are removed, so the fetch is due to
             // the missing summary.
             BusinessDay d = closedDayWithSummary("d1");
             d.summary = jsonio::JsonMap();
             return d;
         }(),
         ScriptedReply::json(200, envelope(fetched)),
         QStringLiteral("d1"),
         {}},
        {"a fetched record without id",
         closedDayWithSummary("d1").copyWithGateFields(QStringLiteral("open"), QStringLiteral("manual")),
         ScriptedReply::json(200, envelope("{}")),
         QString(),
         {QStringLiteral("Business day record not found.")}},
        {"a failed fetch keeps the shown report",
         closedDayWithSummary("d1").copyWithGateFields(QStringLiteral("open"), QStringLiteral("manual")),
         ScriptedReply::json(400, R"({"error":{"code":"DAY_GONE","message":"Day not found"}})"),
         QString(),
         {QStringLiteral("Day not found")}},
        {"a day without id", closedDayWithSummary(""), std::nullopt, QString(), {QStringLiteral("Invalid business day record.")}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        backend.clearRequests();
        if (row.reply)
            backend.on("GET", "/api/v1/business-days/d1", *row.reply);
        ManageBusinessDayController& c = open();
        // Gives the failing rows something to keep; with no earlier report, a wrongly cleared
        // screen would look the same as one that was left alone.
        c.presentEodReport(closedDayWithSummary("before"));
        toasts.clear();
        // The counter runs on through all rows, so each row measures its own share from here.
        const int loaders = loaderShown;
        ASSERT_TRUE(await(c.viewHistoryReport(row.day)));
        EXPECT_EQ(backend.requestsTo("GET", "/api/v1/business-days/d1").size(), row.reply ? 1u : 0u);
        EXPECT_EQ(loaderShown - loaders, row.reply ? 1 : 0);
        // Shown and hidden must balance after a failed fetch too, otherwise the loader would stay
        // over the screen.
        EXPECT_EQ(loaderShown, loaderHidden);
        EXPECT_EQ(errorToasts(), row.errors);
        EXPECT_TRUE(c.showEodReport());
        EXPECT_EQ(c.eodReportDayId(), row.shownId.isEmpty() ? QStringLiteral("before") : row.shownId);
        controller->close();
        controller.reset();
    }
}

} // namespace
