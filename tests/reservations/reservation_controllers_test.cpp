// The business's decision on a booking, its board's tabs and search, and the customer's form and
// review, each against a recording source and dialogs that answer for the person.
#include "app/base/json/json_read.h"
#include "app/core/constants/routes.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/secure/secure_store.h"
#include "app/core/session/app_config_store.h"
#include "app/core/session/session.h"
#include "app/core/storage/hive_service.h"
#include "app/models/user.h"
#include "app/modules/reservations/shared/booking_flow_controller.h"
#include "app/modules/reservations/shared/business_reservations_controller.h"
#include "app/modules/reservations/shared/my_bookings_controllers.h"
#include "app/modules/reservations/shared/reservation_dialogs.h"
#include "app/modules/reservations/shared/reservation_source.h"
#include "framework/clock.h"
#include "framework/async.h"
#include "framework/completer.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "support/async.h"
#include "support/virtual_clock.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace reservation_controllers_test {

using Board = BusinessReservationsController;

// One write as the source received it: the booking's id and the fields sent with it. Keeping the
// whole map lets a test check the size of a write as well as its values.
struct Update {
    QString id;
    jsonio::JsonMap changes;
};

// Plays the back end from its public fields: a test sets what a read or write answers and
// afterwards looks at what was asked. A QCoro task runs at the call until its first suspension, so
// a request is recorded before a gate holds it, and a test can count writes that are still under
// way.
class RecordingSource final : public ReservationSource {
public:
    // One list serves the business's board, the customer's bookings and load(). The list reads
    // ignore the id and the span they are given, so whatever sorting out by product, status or
    // date a test sees is the controller's own work.
    std::vector<Reservation> rows;
    // Goes out beside the rows, not in place of them. A failing list read therefore still delivers
    // bookings, and a test can tell whether a controller shows or drops rows that came with a
    // failure.
    QString listError;
    // Empty means that a write succeeds. A failing create answers with no id as well as this
    // message, while a failing update still names the booking it was for.
    QString writeError;
    bool failsWithoutMessage = false; // a write that fails with no message of its own
    std::optional<int64_t> seats;
    std::vector<Update> updates;
    std::vector<std::pair<jsonio::JsonMap, QString>> creates; // body and key
    // Counts the business's list reads alone; the customer's leave their trace in customerSpans
    // instead.
    int lists = 0;
    // When set, a write waits for it (two presses while one write is in flight).
    std::shared_ptr<fw::Completer<bool>> gate;

    QCoro::Task<Rows> businessReservations(QString) override
    {
        ++lists;
        co_return Rows{rows, listError};
    }
    // One entry for each read of the customer's bookings, in call order; an entry without a value
    // is a read that asked for no particular span.
    std::vector<std::optional<Span>> customerSpans;
    QCoro::Task<Rows> customerReservations(QString, std::optional<Span> between) override
    {
        customerSpans.push_back(between);
        co_return Rows{rows, listError};
    }
    QCoro::Task<std::optional<Reservation>> load(QString id) override
    {
        // The first row with the id wins, and the caller gets a copy, so changing it leaves the
        // stocked rows as they were. An id that is not listed gives no booking.
        for (const Reservation& r : rows)
            if (r.id == id)
                co_return r;
        co_return std::nullopt;
    }
    // A booking as its read by id gives it (the list carries summaries); the listed one when the
    // read gives nothing.
    std::map<QString, Reservation> records;
    // Filled on every read by id, also when no record is kept and the listed booking is handed
    // back, so it shows who asked and in what order.
    std::vector<QString> fullReads;
    QCoro::Task<Reservation> full(Reservation listed) override
    {
        fullReads.push_back(listed.id);
        if (auto found = records.find(listed.id); found != records.end()) {
            Reservation record = found->second; // the kept record stays for the next read
            co_return record;
        }
        co_return listed;
    }
    QString createdId = QStringLiteral("res-new"); // what a stored booking's reply names
    QCoro::Task<Written> create(jsonio::JsonMap record, QString key) override
    {
        // Recorded ahead of the gate: a second create sent while the first is held would show up
        // here at once. The outcome is read from the fields after the gate opens, so what they
        // hold at that moment decides it.
        creates.emplace_back(record, key);
        if (gate)
            co_await gate->completion();
        // Looked at before writeError, so this failure goes out with an empty message whatever
        // that field holds. The flag in the third place is then the one sign that the write
        // failed.
        if (failsWithoutMessage)
            co_return Written{QString(), QString(), true};
        co_return Written{writeError.isEmpty() ? createdId : QString(), writeError};
    }
    QCoro::Task<Written> update(QString id, jsonio::JsonMap changes) override
    {
        // Same order as in create(): record, wait for the gate, then answer. One gate serves both
        // kinds of write, so completing it lets go of all writes waiting on it.
        updates.push_back({id, changes});
        if (gate)
            co_await gate->completion();
        if (failsWithoutMessage)
            co_return Written{id, QString(), true};
        co_return Written{id, writeError};
    }
    QCoro::Task<std::optional<int64_t>> availableSeats(QString, int64_t) override { co_return seats; }
    Products products;
    // The flag of each product read in call order, which tells the desktop's request from the
    // phone's.
    std::vector<bool> dealsOnlyAsked;
    QCoro::Task<Products> reservableProducts(QString, bool dealsOnly) override
    {
        dealsOnlyAsked.push_back(dealsOnly);
        co_return products;
    }
    QCoro::Task<std::optional<Product>> product(QString) override { co_return std::nullopt; }
    // The business a booking names, and who there would be told of a new booking.
    std::optional<Business> namedBusiness;
    std::vector<QString> businessReads;
    QCoro::Task<std::optional<Business>> business(QString id) override
    {
        businessReads.push_back(id);
        co_return namedBusiness;
    }
    // The users there, the super-admin if there is one, and a flag that is true when the read
    // failed. It starts as a failed read, so a test that wants people found has to stock them.
    WorkflowUsers staff{{}, {}, true};
    // The token is kept with the business's id so that a test can watch it turn cancelled while
    // the read is still held.
    std::vector<std::pair<QString, fw::CancelToken>> staffReads;
    // Apart from the gate of the writes: the booking can be stored at once while the look-up that
    // follows it is held.
    std::shared_ptr<fw::Completer<bool>> staffGate;
    QCoro::Task<WorkflowUsers> workflowUsers(QString businessId, fw::CancelToken cancel) override
    {
        staffReads.emplace_back(businessId, cancel);
        if (staffGate)
            co_await staffGate->completion();
        co_return staff;
    }
};

// Answers for the person without suspending, so a controller runs straight through its questions
// and stops only at a gated source call. What was told is kept by kind, because a refusal, a
// failed write and a success are different outcomes even where a test expects no write in two of
// them.
class AnsweringDialogs final : public ReservationDialogs {
public:
    // No value is a dialog that was dismissed; a blank text is one that was confirmed without a
    // reason. The decision table has a row for each, and both must end without a write.
    std::optional<QString> reason;
    // The person's answer when a pending booking for the same date is offered for change; false
    // declines the offer.
    bool modify = false;
    QStringList successes, errors, refusals, questions;
    int reasonAsked = 0;

    QCoro::Task<std::optional<QString>> askRejectReason() override
    {
        ++reasonAsked;
        co_return reason;
    }
    QCoro::Task<void> success(QString message) override
    {
        successes << message;
        co_return;
    }
    // The second argument is dropped, so the tests pin the message alone.
    void error(QString message, QString) override { errors << message; }
    void refuse(QString message) override { refusals << message; }
    QCoro::Task<bool> askModifyExisting(QString message) override
    {
        questions << message;
        co_return modify;
    }
};

// A booking on the date that reservable() has in its rules and, unless told otherwise, for the
// same product, so it clashes with a new booking from form(). All bookings made here share one
// phone number, which the search test relies on when it looks for "555".
Reservation booking(const char* id, const char* status, const char* customer = "Sara Malik", const char* product = "prd-rsv-001")
{
    Reservation r = Reservation::empty();
    r.id = QString::fromLatin1(id);
    r.status = QString::fromLatin1(status);
    r.customerName = QString::fromLatin1(customer);
    r.customerPhone = QStringLiteral("+923005550001");
    r.productId = QString::fromLatin1(product);
    r.productName = QStringLiteral("Family BBQ Night");
    r.reservationDate = QStringLiteral("2026-06-11");
    r.reservationTime = QStringLiteral("19:30");
    return r;
}

// A field that is missing reads as an empty text, just like one that was sent empty. Where the
// difference matters, the test also checks the size of the map or whether it contains the key.
QString text(const jsonio::JsonMap& map, const char* key)
{
    return jsonio::readAnyAsText(jsonio::find(map.get(), key));
}

// Gives each test its own storage directory, a clock that it sets itself, a signed-in SUPER_ADMIN
// and a fresh source and dialogs. The session, the configuration and the storage service are
// shared by the whole process, so they are reset here and not left to the test before.
class Reservations : public testing::Test {
protected:
    void SetUp() override
    {
        // Reset before init(), so that the service opens on this test's directory and keeps
        // nothing of an earlier test.
        HiveServiceProbe::reset();
        ASSERT_TRUE(dir.isValid());
        auto opened = testsupport::await(HiveService::init({&secure, dir.path(), nullptr}));
        ASSERT_TRUE(opened && opened->ok);
        Session::resetForTests();
        AppConfigStore::resetForTests();
        // A signed-in role is needed for the decisions on a booking; a test about another role or
        // a customer signs in again, which replaces this user.
        signIn("SUPER_ADMIN");
        business.id = QStringLiteral("biz-demo-001");
        business.name = QStringLiteral("Demo Grill House");
        business.timezone = QStringLiteral("Asia/Karachi");
        // 10:00 UTC is 15:00 in Karachi, ten days before the reservation date of 11 June. That
        // lies within the 30 days of advance booking, so a form is open unless a test moves the
        // clock.
        clock->setNow(QDateTime(QDate(2026, 6, 1), QTime(10, 0), Qt::UTC));
    }
    // The service is let go while the temporary directory still exists: `dir` is a member and is
    // removed only when the fixture is destroyed, after this.
    void TearDown() override { HiveServiceProbe::reset(); }

    // The role decides what a business user may do, the id whose bookings a customer's list asks
    // for. An empty id stands for nobody in particular, which the test of the bookings list uses.
    static void signIn(const char* role, const char* id = "u-1")
    {
        User user;
        user.id = QString::fromLatin1(id);
        user.name = QStringLiteral("Sara Malik");
        user.phoneNo = QStringLiteral("+923005550001");
        user.role = QString::fromLatin1(role);
        Session::storeLoggedInUser(user);
    }

    // The first load has already run when this returns, so source->lists is past zero and a test
    // that counts reloads has to take its starting figure afterwards. An empty product id gives
    // the board of the whole business.
    std::shared_ptr<BusinessReservationsController> board(QString productId = {})
    {
        auto c = std::make_shared<BusinessReservationsController>(source, dialogs, business, productId, QStringLiteral("BBQ"));
        testsupport::await(c->fetch());
        return c;
    }

    // A product with a full set of rules: 11 June, 18:00 to 23:00, at most 12 guests, 2500 for an
    // adult and 1500 for a child of 10 to 18. Many expected texts and sums below come from these
    // figures, so a change here moves them too. No price is set for younger children, which is how
    // the information sheet gets a price to leave out.
    Product reservable()
    {
        Product p = Product::empty();
        p.id = QStringLiteral("prd-rsv-001");
        // The bracketed part is there on purpose: a booking record carries the name without it,
        // and the record's test checks that.
        p.productName = QStringLiteral("Family BBQ Night (Terrace)");
        p.sellingPrice = 2500;
        ReservationRules r;
        r.reservationDate = QStringLiteral("2026-06-11");
        r.advanceBookingDays = 30;
        r.maxPartySize = 12;
        r.openingTime = QStringLiteral("18:00");
        r.closingTime = QStringLiteral("23:00");
        r.adultPrice = 2500;
        r.childPrice10To18 = 1500;
        p.reservationRules = r;
        return p;
    }

    // A form that passes validate() for a customer, so a validation row can break one thing and be
    // sure which fault is named. The time is not set here: the controller starts at the opening
    // time, 18:00. The phone number goes in without its country code.
    std::shared_ptr<ReservationFormMobController> form(bool pointOfSale = false)
    {
        BookingArgs args;
        args.product = reservable();
        args.business = business;
        args.isPointOfSale = pointOfSale;
        // The hooks are left as they are constructed: nothing is hooked into the pop-ups in these
        // tests.
        auto c = std::make_shared<ReservationFormMobController>(args, source, dialogs, std::make_shared<ReservationPopupHooks>());
        c->adultsField.text.set(QStringLiteral("2"));
        c->nameField.text.set(QStringLiteral("Sara Malik"));
        c->phoneField.text.set(QStringLiteral("3005550001"));
        return c;
    }

    QTemporaryDir dir;
    InMemorySecureStore secure;
    fw::ScopedVirtualClock clock;
    Business business;
    // Shared with the controllers, so the test and the controller look at the same object and a
    // field changed halfway through a test takes effect at the next call.
    std::shared_ptr<RecordingSource> source = std::make_shared<RecordingSource>();
    std::shared_ptr<AnsweringDialogs> dialogs = std::make_shared<AnsweringDialogs>();
};

// One press on accept or reject. The first fields set the scene, the rest say what may be written
// and told. Where sentStatus, success, error and refusal are all null the press must end silently,
// as for a dismissed reason or a booking already decided.
struct DecisionRow {
    const char* name;
    const char* role;
    const char* status;
    bool accepting;
    std::optional<QString> reason;
    // Empty for a write that succeeds; otherwise the message the back end fails it with, which
    // must reach the person word for word.
    const char* writeError;
    // What is expected:
    const char* sentStatus; // null: nothing written
    // Empty for an accept, where the field must be absent altogether; the check on the number of
    // fields sees to that.
    const char* sentReason;
    const char* success;
    const char* error;
    const char* refusal;
};

class Decision : public Reservations, public testing::WithParamInterface<DecisionRow> {};

TEST_P(Decision, WritesOnlyAPendingBookingsDecisionAndTellsHowItWent)
{
    const DecisionRow& row = GetParam();
    signIn(row.role);
    // Stocked before board() is called, since that loads the list straight away.
    source->rows = {booking("res-1", row.status)};
    source->writeError = QString::fromLatin1(row.writeError);
    dialogs->reason = row.reason;
    auto c = board();
    // Taken after the board's first load, so the difference counts only a reload caused by the
    // decision.
    const int listsBefore = source->lists;
    // This tells that the press ran to its end, not that the decision was stored: the refused and
    // the failed rows pass it as well. The checks below tell the outcomes apart.
    ASSERT_TRUE(testsupport::await(row.accepting ? c->accept(source->rows[0]) : c->reject(source->rows[0])));
    if (!row.sentStatus) {
        EXPECT_TRUE(source->updates.empty());
    } else {
        ASSERT_EQ(source->updates.size(), 1u);
        const jsonio::JsonMap& sent = source->updates[0].changes;
        EXPECT_EQ(text(sent, "status"), QLatin1String(row.sentStatus));
        EXPECT_EQ(text(sent, "approvalStatus"), QLatin1String(row.sentStatus));
        EXPECT_EQ(text(sent, "rejectionReason"), QLatin1String(row.sentReason));
        // An accept sends status and approvalStatus, a reject rejectionReason too. text() reads a
        // missing field as empty, so without this count an accept that sent an empty reason would
        // go unnoticed.
        EXPECT_EQ(sent.get().size(), row.accepting ? 2u : 3u) << "nothing else is written";
    }
    EXPECT_EQ(dialogs->successes, row.success ? QStringList{QString::fromLatin1(row.success)} : QStringList{});
    EXPECT_EQ(dialogs->errors, row.error ? QStringList{QString::fromLatin1(row.error)} : QStringList{});
    EXPECT_EQ(dialogs->refusals, row.refusal ? QStringList{QString::fromLatin1(row.refusal)} : QStringList{});
    // Only a stored decision loads the list again.
    EXPECT_EQ(source->lists - listsBefore, row.success ? 1 : 0);
    // Both states must be off whatever way the press ended, refused and failed ones included; one
    // left on would block the booking's next decision.
    EXPECT_FALSE(c->decisions().acceptBusy(QStringLiteral("res-1"))->value());
    EXPECT_FALSE(c->decisions().rejectBusy(QStringLiteral("res-1"))->value());
}

// Each row's name becomes part of the test's name, so it may hold only letters, digits and
// underscores, and no two rows may share one. Between them the rows show that the status is
// compared without regard to case ("Pending"), that an empty one counts as pending, that CASHIER
// may decide and that ORDER_PREPARATION may not.
INSTANTIATE_TEST_SUITE_P(
    Rows, Decision,
    testing::Values(
        DecisionRow{"AcceptWritesTheTwoStatusFields",
                    "SUPER_ADMIN",
                    "pending",
                    true,
                    {},
                    "",
                    "accepted",
                    "",
                    "Reservation accepted",
                    nullptr,
                    nullptr},
        DecisionRow{"AnEmptyStatusCountsAsPending",
                    "CASHIER",
                    "",
                    true,
                    {},
                    "",
                    "accepted",
                    "",
                    "Reservation accepted",
                    nullptr,
                    nullptr},
        DecisionRow{"RejectSendsTheReasonTrimmed", "SUPER_ADMIN", "Pending", false, QStringLiteral("  Terrace closed  "), "",
                    "rejected", "Terrace closed", "Reservation rejected", nullptr, nullptr},
        DecisionRow{"ACancelledReasonWritesNothing", "SUPER_ADMIN", "pending", false, std::nullopt, "", nullptr, "", nullptr,
                    nullptr, nullptr},
        DecisionRow{"ABlankReasonWritesNothing", "SUPER_ADMIN", "pending", false, QStringLiteral("   "), "", nullptr, "", nullptr,
                    nullptr, nullptr},
        DecisionRow{"ARoleWithoutTheMenuIsRefused",
                    "ORDER_PREPARATION",
                    "pending",
                    true,
                    {},
                    "",
                    nullptr,
                    "",
                    nullptr,
                    nullptr,
                    "Operation not allowed"},
        DecisionRow{
            "ADecidedBookingIsNotDecidedAgain", "SUPER_ADMIN", "rejected", true, {}, "", nullptr, "", nullptr, nullptr, nullptr},
        DecisionRow{"AFailedWriteShowsTheBackEndsMessage",
                    "SUPER_ADMIN",
                    "pending",
                    true,
                    {},
                    "This reservation was already rejected.",
                    "accepted",
                    "",
                    nullptr,
                    "This reservation was already rejected.",
                    nullptr}),
    [](const testing::TestParamInfo<DecisionRow>& info) { return std::string(info.param.name); });

TEST_F(Reservations, APressWhileTheSameBookingsDecisionRunsIsIgnoredAnotherBookingGoesAhead)
{
    source->rows = {booking("res-1", "pending"), booking("res-2", "pending")};
    auto c = board();
    // Holds every write from here on, so both decisions below are under way together.
    source->gate = std::make_shared<fw::Completer<bool>>();
    dialogs->reason = QStringLiteral("Full");
    // Not awaited: the dialog answers at once, so the call comes back with the write recorded and
    // waiting at the gate, and the booking's busy state on.
    auto first = c->reject(source->rows[0]);
    EXPECT_TRUE(c->decisions().rejectBusy(QStringLiteral("res-1"))->value());
    // It can end while the gate is still closed only because it sends nothing; a write of its own
    // would wait at the gate and this await would not finish. It also shows that a running reject
    // blocks an accept of the same booking, not just another reject.
    ASSERT_TRUE(testsupport::await(c->accept(source->rows[0])));
    auto other = c->accept(source->rows[1]);
    EXPECT_EQ(source->updates.size(), 2u) << "res-1 once, res-2 once";
    // Both writes wait on this one completer, so a single completion lets both go on.
    source->gate->complete(true);
    ASSERT_TRUE(testsupport::await(std::move(first)));
    ASSERT_TRUE(testsupport::await(std::move(other)));
    ASSERT_EQ(source->updates.size(), 2u);
    EXPECT_EQ(source->updates[0].id, QStringLiteral("res-1"));
    EXPECT_EQ(source->updates[1].id, QStringLiteral("res-2"));
}

// The phone's booking screen: the reason is asked before anything else, its one busy state holds
// only while the write runs, and the decided booking is kept in place with the reason trimmed.
TEST_F(Reservations, ThePhonesBookingScreenAsksTheReasonFirstAndIsBusyOnlyWhileWriting)
{
    const Reservation shown = booking("res-1", "pending");
    source->rows = {shown};

    // Refused: the reason is still asked first, then the toast; no write and no busy state.
    signIn("ORDER_PREPARATION");
    auto refused = std::make_shared<BusinessReservationDetailController>(source, dialogs, business, shown);
    std::vector<bool> busySeen;
    // Keeps each value the busy state passes through, so a short flicker would be caught where a
    // look at the end would miss it. Only true values are counted later, so a false among them
    // does not matter. The callback refers to the local vector and is cancelled once that part of
    // the test is over.
    fw::Subscription watching = refused->isActionLoading.subscribe([&](bool b) { busySeen.push_back(b); });
    dialogs->reason = QStringLiteral("Full");
    // With a role that may not decide, the reason is asked and answered before the refusal comes.
    // On the accept that follows, the count of questions must stay at one.
    testsupport::await(refused->reject());
    EXPECT_EQ(dialogs->reasonAsked, 1);
    testsupport::await(refused->accept());
    EXPECT_EQ(dialogs->reasonAsked, 1) << "an accept asks no reason";
    EXPECT_EQ(dialogs->refusals, (QStringList{QStringLiteral("Operation not allowed"), QStringLiteral("Operation not allowed")}));
    EXPECT_TRUE(source->updates.empty());
    EXPECT_EQ(std::count(busySeen.begin(), busySeen.end(), true), 0) << "a refusal shows no busy state";
    watching.cancel();

    // Allowed: busy while the write is held, a second press then does nothing.
    signIn("SUPER_ADMIN");
    dialogs->refusals.clear();
    // A new controller on the booking as it was, so nothing of the refused one plays a part.
    auto detail = std::make_shared<BusinessReservationDetailController>(source, dialogs, business, shown);
    source->gate = std::make_shared<fw::Completer<bool>>();
    dialogs->reason = QStringLiteral("  Terrace closed  ");
    // Runs up to the held write before it returns. The busy state is read on the next line, while
    // the write is still open.
    auto rejecting = detail->reject();
    EXPECT_TRUE(detail->isActionLoading.value());
    // Both presses come back with the gate closed, which they could not if they had written. The
    // busy check of reject() comes after its question, so the reason is asked again even though
    // nothing follows.
    testsupport::await(detail->accept());
    testsupport::await(detail->reject());
    EXPECT_EQ(source->updates.size(), 1u) << "one write while the first runs";
    // One question from the refused controller, one from the reject that is running and one from
    // the second press.
    EXPECT_EQ(dialogs->reasonAsked, 3) << "the second reject still asked, then stopped";
    source->gate->complete(true);
    ASSERT_TRUE(testsupport::await(std::move(rejecting)));
    EXPECT_FALSE(detail->isActionLoading.value());
    EXPECT_EQ(text(source->updates[0].changes, "rejectionReason"), QStringLiteral("Terrace closed"));
    // The controller puts the decision into its own copy of the booking, with the reason as it was
    // sent, and does not wait for a list to be loaded again.
    EXPECT_EQ(detail->reservation.value().status, QStringLiteral("rejected"));
    EXPECT_EQ(detail->reservation.value().rejectionReason.value_or(QString()), QStringLiteral("Terrace closed"));
    EXPECT_FALSE(detail->isPending());
    EXPECT_EQ(dialogs->successes, QStringList{QStringLiteral("Reservation rejected")});
    EXPECT_TRUE(dialogs->refusals.isEmpty());

    // A failed write leaves the booking as it was and the buttons usable at once.
    source->gate.reset();
    source->writeError = QStringLiteral("This reservation was already rejected.");
    // Started from `shown`, which is still pending: the earlier decision changed the other
    // controller's copy, not this one.
    auto failing = std::make_shared<BusinessReservationDetailController>(source, dialogs, business, shown);
    testsupport::await(failing->accept());
    EXPECT_FALSE(failing->isActionLoading.value());
    EXPECT_TRUE(failing->isPending());
    // The list of errors has not been cleared since the test began, so this also tells that none
    // of the earlier steps showed one.
    EXPECT_EQ(dialogs->errors, QStringList{QStringLiteral("This reservation was already rejected.")});
}

// The board's rows are summaries: the pane beside the board and the phone's booking screen show a
// booking as its read by id gives it, and the listed booking when that read gives nothing.
TEST_F(Reservations, ThePaneAndThePhonesBookingScreenShowTheBookingAsItsReadGivesIt)
{
    const Reservation listed = booking("res-1", "pending");
    Reservation read = listed;
    read.status = QStringLiteral("rejected");
    read.rejectionReason = QStringLiteral("Closed for a private event");
    read.specialRequests = QStringLiteral("A high chair");
    source->rows = {listed, booking("res-2", "pending")};
    // Only res-1 has a record, decided since the list was loaded. res-2 has none, so its read
    // gives back the listed booking, which is the second case of this test.
    source->records = {{read.id, read}};
    auto c = board();

    testsupport::await(c->openDetail(listed));
    ASSERT_TRUE(c->selected.value().has_value());
    EXPECT_EQ(c->selected.value()->status, QStringLiteral("rejected"));
    EXPECT_EQ(c->selected.value()->rejectionReason.value_or(QString()), QStringLiteral("Closed for a private event"));
    EXPECT_EQ(c->selected.value()->specialRequests, QStringLiteral("A high chair"));
    EXPECT_FALSE(c->isLoadingSelected.value());

    testsupport::await(c->openDetail(source->rows[1]));
    ASSERT_TRUE(c->selected.value().has_value());
    EXPECT_EQ(c->selected.value()->id, QStringLiteral("res-2"));
    EXPECT_EQ(c->selected.value()->status, QStringLiteral("pending")) << "nothing read: the listed booking";
    EXPECT_FALSE(c->isLoadingSelected.value());

    // The phone's screen over the same list: its controller reads the booking once its page shows.
    auto detail = std::make_shared<BusinessReservationDetailController>(source, dialogs, business, listed);
    QWidget page;
    // The controller reads its booking once the page it is attached to shows, so the page must be
    // attached before show(). The read then runs from the event loop, which is why the test waits
    // for the loading state to end and does not await a task.
    detail->attachView(&page);
    page.show();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !detail->isLoading.value(); }));
    EXPECT_EQ(detail->reservation.value().status, QStringLiteral("rejected"));
    EXPECT_EQ(detail->reservation.value().rejectionReason.value_or(QString()), QStringLiteral("Closed for a private event"));
    EXPECT_FALSE(detail->isPending()) << "a booking decided meanwhile offers no decision";
    // Two openings in the pane, then the phone's screen. Loading the board adds nothing here: it
    // does not read its bookings one by one.
    EXPECT_EQ(source->fullReads, (std::vector<QString>{QStringLiteral("res-1"), QStringLiteral("res-2"), QStringLiteral("res-1")}));
}

TEST_F(Reservations, TheBoardsTabsCountsAndSearchFollowTheStatusTheProductAndTheQuery)
{
    // Picked so that each count says something: New takes a, b and f, because an empty status
    // counts as pending; Accepted takes c in spite of its capitals; Rejected takes d. The
    // cancelled e is in none of the three, and f belongs to another product.
    source->rows = {booking("a", "pending", "Sara Malik"),  booking("b", "", "Ali Raza"),
                    booking("c", "ACCEPTED", "Sana Iqbal"), booking("d", "rejected", "Omar"),
                    booking("e", "cancelled", "Nadia"),     booking("f", "pending", "Bilal", "prd-other")};
    auto all = board();
    EXPECT_EQ(all->countOf(Board::kNew), 3);
    EXPECT_EQ(all->countOf(Board::kAccepted), 1);
    EXPECT_EQ(all->countOf(Board::kRejected), 1);
    auto one = board(QStringLiteral("prd-rsv-001"));
    EXPECT_EQ(one->countOf(Board::kNew), 2) << "one product's board counts only its bookings";
    EXPECT_EQ(one->title(), QStringLiteral("BBQ"));
    // The query is trimmed and compared without regard to case, so it finds Ali Raza. His booking
    // has an empty status and so stands under New, the tab this board is still on.
    one->filterList(QStringLiteral("  RAZA "));
    ASSERT_EQ(one->filteredList().size(), 1u);
    EXPECT_EQ(one->filteredList()[0].id, QStringLiteral("b"));
    EXPECT_EQ(one->countOf(Board::kNew), 2) << "the search leaves the counts";
    // Every booking has 555 in its phone number, so the two found are those of this product under
    // New, a and b. The search works within the open tab.
    one->filterList(QStringLiteral("555"));
    EXPECT_EQ(one->filteredList().size(), 2u) << "a phone matches by any part";
    // The query is cleared after the change of tab, so what is left is the tab's own content: c
    // alone.
    one->selectTab(Board::kAccepted);
    one->filterList(QString());
    ASSERT_EQ(one->filteredList().size(), 1u);
    EXPECT_EQ(one->filteredList()[0].id, QStringLiteral("c"));
}

TEST_F(Reservations, AFailedLoadIsShownAsAFailureNotAsNoReservations)
{
    source->rows = {booking("a", "pending")};
    auto c = board();
    ASSERT_EQ(c->reservations.value().size(), 1u);
    // The source still answers with its row beside this message; the controller has to tell the
    // failure and keep the list it had.
    source->listError = QStringLiteral("Reservations are closed for upkeep");
    ASSERT_TRUE(testsupport::await(c->fetch()));
    EXPECT_EQ(c->loadError.value(), source->listError);
    EXPECT_EQ(c->reservations.value().size(), 1u) << "what was shown stays";

    // Without a business nothing is asked and nothing is listed: that is no failure to tell.
    Business none = business;
    // Spaces alone count as no id. The source still holds a row and an error at this point, so
    // either would show below if the board had asked after all.
    none.id = QStringLiteral("  ");
    const int asked = source->lists;
    auto unnamed = std::make_shared<BusinessReservationsController>(source, dialogs, none, QString(), QStringLiteral("BBQ"));
    ASSERT_TRUE(testsupport::await(unnamed->fetch()));
    EXPECT_EQ(source->lists, asked);
    EXPECT_TRUE(unnamed->reservations.value().empty());
    EXPECT_TRUE(unnamed->loadError.value().isEmpty());
    EXPECT_FALSE(unnamed->isLoading.value());
}

// The customer's bookings and the reservable products start each load afresh: a failed read
// leaves them empty with the failure beside it, and without an id nothing is asked.
TEST_F(Reservations, TheBookingsAndTheReservableProductsShowNothingBesideAFailedRead)
{
    // One copy serves each stocking of the source and the lookups by id further down.
    const Product product = reservable();
    const QString productsError = QStringLiteral("The products are closed for upkeep");
    // The fake hands its products over with each read, so each read is stocked anew.
    const auto stock = [&](const QString& error) { source->products = {{product}, {{product.id, 5}}, error}; };
    source->rows = {booking("a", "pending")};
    auto bookings = std::make_shared<MyBookingsListMobController>(source);
    auto products = std::make_shared<ReservableProductsController>(source, business, false);
    stock({});
    testsupport::await(bookings->fetch());
    testsupport::await(products->fetch());
    ASSERT_EQ(bookings->bookings.value().size(), 1u);
    ASSERT_EQ(products->products.value().size(), 1u);
    EXPECT_EQ(products->bookingsFor(product.id), 5);

    // The same controllers load again, now with a failure. They hold a row each from the first
    // load, so an empty list shows that the old content was cleared and not only that the new was
    // ignored.
    source->listError = QStringLiteral("Reservations are closed for upkeep");
    stock(productsError);
    testsupport::await(bookings->fetch());
    testsupport::await(products->fetch());
    EXPECT_EQ(bookings->loadError.value(), source->listError);
    EXPECT_TRUE(bookings->bookings.value().empty());
    EXPECT_FALSE(bookings->isLoading.value());
    EXPECT_EQ(products->loadError.value(), productsError);
    EXPECT_TRUE(products->products.value().empty()) << "rows that came with the failure are not shown";
    EXPECT_EQ(products->bookingsFor(product.id), 0) << "nor are its counts used";
    EXPECT_FALSE(products->isLoading.value());

    // From here the source would answer well again, with a booking and a product in stock. The
    // lists can stay empty only because nothing was asked without a customer's id or a business's.
    source->listError.clear();
    stock({});
    signIn("SUPER_ADMIN", "");
    Business none = business;
    none.id = QStringLiteral("  ");
    auto unnamed = std::make_shared<ReservableProductsController>(source, none, false);
    testsupport::await(bookings->fetch());
    testsupport::await(unnamed->fetch());
    EXPECT_TRUE(bookings->bookings.value().empty()) << "no customer, no request";
    EXPECT_TRUE(bookings->loadError.value().isEmpty());
    EXPECT_FALSE(bookings->isLoading.value());
    EXPECT_TRUE(unnamed->products.value().empty()) << "no business, no request";
    EXPECT_FALSE(unnamed->isLoading.value());
}

// One change made to a filled form and the fault validate() must then name first.
struct FormRow {
    const char* name;
    std::function<void(ReservationFormMobController&)> change;
    const char* fault; // empty: the form may go on
};

class FormValidation : public Reservations, public testing::WithParamInterface<FormRow> {};

// An empty answer means no fault. Each row starts from its own fresh form, so no change carries
// over from one to the next.
TEST_P(FormValidation, NamesTheFirstFaultOfTheForm)
{
    auto c = form();
    GetParam().change(*c);
    EXPECT_EQ(c->validate(), QString::fromUtf8(GetParam().fault));
}

// The times lie half an hour outside 18:00 to 23:00 on either side. "-1" and "two" are told apart:
// a negative number is a fault of its own, while a text that is no number counts as 0, and with no
// children entered that leaves no guest at all.
INSTANTIATE_TEST_SUITE_P(
    Rows, FormValidation,
    testing::Values(FormRow{"AFilledFormGoesOn", [](ReservationFormMobController&) {}, ""},
                    FormRow{"NoName", [](ReservationFormMobController& c) { c.nameField.text.set(QStringLiteral("  ")); },
                            "Please enter your name"},
                    FormRow{"NoPhone", [](ReservationFormMobController& c) { c.phoneField.text.set(QString()); },
                            "Please enter your phone number"},
                    FormRow{"BeforeTheOpening", [](ReservationFormMobController& c) { c.selectedTime.set(QTime(17, 30)); },
                            "Time must be after opening time (18:00)"},
                    FormRow{"AfterTheClosing", [](ReservationFormMobController& c) { c.selectedTime.set(QTime(23, 30)); },
                            "Time must be before closing time (23:00)"},
                    FormRow{"ANegativeCount",
                            [](ReservationFormMobController& c) { c.adultsField.text.set(QStringLiteral("-1")); },
                            "Guest counts cannot be negative"},
                    FormRow{"LettersCountAsNoGuests",
                            [](ReservationFormMobController& c) { c.adultsField.text.set(QStringLiteral("two")); },
                            "Please enter at least one guest"},
                    FormRow{"MoreGuestsThanPlaces",
                            [](ReservationFormMobController& c) {
                                // Set on the controller itself, so no read of the free places is
                                // involved: three adults against two places. The rules would allow
                                // 12, so the limit named in the message is the places left.
                                c.availableSeats.set(2);
                                c.adultsField.text.set(QStringLiteral("3"));
                            },
                            "Only 2 seats available for this reservation"}),
    [](const testing::TestParamInfo<FormRow>& info) { return std::string(info.param.name); });

// The phone's information sheet of a product: its figures as the back end counted them, and the
// time and prices only where the product has rules (a price of 0 is left out).
TEST_F(Reservations, TheInformationSheetShowsTheCountedPlacesAndOnlyTheRulesThereAre)
{
    // The two cases of the sheet: a product with rules and a deal that has none.
    Product withRules = reservable();
    Product deal = Product::empty();
    deal.id = QStringLiteral("prd-deal");
    deal.productName = QStringLiteral("Terrace Deal");
    deal.isReservationDeal = true;
    source->products.products = {withRules, deal};
    // More bookings than the capacity of 12 on the first product, so the places left would be 12 -
    // 15 = -3 and must be shown as 0. The deal has no capacity of its own and is counted from 20,
    // which leaves 20 - 4 = 16.
    source->products.booked = {{withRules.id, 15}, {deal.id, 4}};
    auto c = std::make_shared<ReservableProductsController>(source, business, false);
    testsupport::await(c->fetch());
    using Rows = std::vector<std::pair<QString, QString>>;
    struct Row {
        const char* name;
        Product product;
        Rows expected;
    };
    // The whole list is compared, so the order of the lines counts, and a line that should have
    // been left out fails the row just as a missing one does.
    for (const Row& row : {Row{"rules, overbooked, no child under 10 price",
                               withRules,
                               {{"Reservation date", "2026-06-11"},
                                {"Total capacity", "12"},
                                {"Bookings", "15"},
                                {"Remaining", "0"},
                                {"Time", "18:00 - 23:00"},
                                {"Adult price", "2500"},
                                {"Child (10-18) price", "1500"}}},
                           Row{"a deal without rules",
                               deal,
                               {{"Reservation date", "-"}, {"Total capacity", "20"}, {"Bookings", "4"}, {"Remaining", "16"}}}}) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(c->infoRows(row.product), row.expected);
    }
}

// The desktop grid asks the back end for flagged reservation deals only and dates a product by
// its booking window; the phone asks for every product and keeps the reservable ones.
TEST_F(Reservations, TheDesktopGridAsksForFlaggedDealsAndDatesAProductByItsBookingWindow)
{
    Product withRules = reservable();
    Product noWindow = reservable();
    noWindow.id = QStringLiteral("prd-now");
    // The date stays in the rules; only the booking window is taken away. The phone still shows
    // the date, the desktop has nothing to say.
    noWindow.reservationRules->advanceBookingDays = 0;
    Product deal = Product::empty();
    deal.id = QStringLiteral("prd-deal");
    deal.isReservationDeal = true;
    source->products.products = {withRules, noWindow, deal};
    auto phone = std::make_shared<ReservableProductsController>(source, business, false);
    source->products.products = {withRules, noWindow, deal};
    auto desk = std::make_shared<ReservableProductsController>(source, business, true);
    testsupport::await(phone->fetch());
    source->products.products = {withRules, noWindow, deal};
    testsupport::await(desk->fetch());
    // The phone's read came first. The third argument of the controller is what turns into this
    // flag.
    EXPECT_EQ(source->dealsOnlyAsked, (std::vector<bool>{false, true}));
    struct Row {
        const Product* product;
        const char* phone;
        const char* desk;
    };
    // The same three products through both controllers. Without rules the phone shows a dash and
    // the desktop an empty text; with a window of 30 days the desktop words the window and does
    // not show the date.
    for (const Row& row : {Row{&withRules, "2026-06-11", "Book 30 days in advance"}, Row{&noWindow, "2026-06-11", ""},
                           Row{&deal, "-", ""}}) {
        SCOPED_TRACE(row.product->id.toStdString());
        EXPECT_EQ(phone->dateLabel(*row.product), QString::fromLatin1(row.phone));
        EXPECT_EQ(desk->dateLabel(*row.product), QString::fromLatin1(row.desk));
    }
}

TEST_F(Reservations, TheFormsRecordIsPricedFromTheRulesAndDatedByThem)
{
    auto c = form();
    // Two adults are already filled in by form(), so the sum is 2 * 2500 + 1 * 1500 = 6500 for a
    // party of 3. It follows the fields by itself: it is read before any record is built.
    c->children10To18Field.text.set(QStringLiteral("1"));
    c->selectedTime.set(QTime(19, 30));
    EXPECT_EQ(c->totalAmount.value(), 2 * 2500 + 1500);
    // The record takes its date from the product's rules and not from today, starts as pending and
    // has no id, since the back end gives that. The bracketed part of the product's name is gone.
    const Reservation r = c->buildRecord();
    EXPECT_EQ(r.reservationDate, QStringLiteral("2026-06-11"));
    EXPECT_EQ(r.reservationTime, QStringLiteral("19:30"));
    EXPECT_EQ(r.partySize, 3);
    EXPECT_EQ(r.totalAmount, 6500);
    EXPECT_EQ(r.status, QStringLiteral("pending"));
    EXPECT_EQ(r.productName, QStringLiteral("Family BBQ Night"));
    EXPECT_TRUE(r.id.isEmpty());
    EXPECT_EQ(c->formattedDate(), QStringLiteral("11/6/2026"));
    // The chosen time stands for a slot of half an hour, shown in twelve-hour form: 19:30 to
    // 20:00.
    EXPECT_EQ(c->formattedTimeRangeLabel(), QStringLiteral("07:30 PM - 08:00 PM"));
    // Outside the window the form is closed, on the business's clock.
    clock->setNow(QDateTime(QDate(2026, 6, 10), QTime(17, 0, 1), Qt::UTC)); // 22:00:01 in Karachi
    EXPECT_EQ(c->validate(), QStringLiteral("Booking time has ended for this reservation."));
}

TEST_F(Reservations, AtTheTillTheFormStartsEmptyAndTheGuestWordingIsUsed)
{
    auto c = form(true);
    // Stands for what an earlier guest left in the field. fillInputs() must empty it and not put
    // in the cashier's or the signed-in user's name; the phone that form() filled in goes as well.
    c->nameField.text.set(QStringLiteral("Previous guest"));
    c->fillInputs();
    EXPECT_TRUE(c->nameField.text.value().isEmpty()) << "the previous guest's name never carries over";
    EXPECT_TRUE(c->phoneField.text.value().isEmpty());
    // The name is the first thing checked, so with both fields empty it is the one named, in the
    // till's words and not in the customer's "Please enter your name".
    EXPECT_EQ(c->validate(), QStringLiteral("Please enter guest name"));
}

// The form's starting time from what the back end stored: an opening hour or a booked hour that
// does not read starts the form at 11 or 12 o'clock, a minute that does not read at :00; a booked
// time is then moved onto the nearest slot.
TEST_F(Reservations, AnUnreadableOpeningOrBookedHourStartsTheFormAtElevenOrTwelve)
{
    struct Row {
        const char* name;
        const char* opening;
        const char* booked; // null: a new booking
        QTime starts;
    };
    // Hour and minute are read apart: "six:30" keeps its minute and starts at 11:30, "18:half"
    // keeps its hour and starts at 18:00. An opening without a colon falls back to 12:00 as a
    // whole. A booked 19:10 is nearer to 19:00 than to 19:30, and "ab:10" first becomes 12:10 and
    // then 12:00.
    const Row rows[] = {
        {"a readable opening", "18:30", nullptr, QTime(18, 30)},
        {"an opening hour in words", "six:30", nullptr, QTime(11, 30)},
        {"an opening minute in words", "18:half", nullptr, QTime(18, 0)},
        {"an opening hour past the day", "25:00", nullptr, QTime(11, 0)},
        {"an opening without a minute", "18", nullptr, QTime(12, 0)},
        {"a readable booked time", "10:00", "19:10", QTime(19, 0)},
        {"a booked hour in words", "10:00", "ab:10", QTime(12, 0)},
        {"a booked minute in words", "10:00", "20:xx", QTime(20, 0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BookingArgs args;
        args.product = reservable();
        args.product.reservationRules->openingTime = QString::fromLatin1(row.opening);
        args.business = business;
        // A change needs both the flag and a booking with an id. The record comes from a form of
        // its own and is then given the stored time under test.
        if (row.booked) {
            Reservation r = form()->buildRecord();
            r.id = QStringLiteral("res-41");
            r.reservationTime = QString::fromLatin1(row.booked);
            args.reservation = r;
            args.isModification = true;
        }
        auto c = std::make_shared<ReservationFormMobController>(args, source, dialogs, std::make_shared<ReservationPopupHooks>());
        // The constructor has already taken its start from the opening time; the booked time
        // replaces it when the inputs are filled. A new booking is checked as constructed.
        if (row.booked)
            c->fillInputs();
        EXPECT_EQ(c->selectedTime.value(), row.starts) << c->selectedTime.value().toString().toStdString();
    }
}

TEST_F(Reservations, APendingBookingOnTheSameDateIsOfferedForChangeAndNotBookedTwice)
{
    source->rows = {booking("res-9", "pending")};
    // The person declines to change the old booking. The form must then stay where it is and be
    // usable again, which the checks on its two states show.
    dialogs->modify = false;
    auto c = form();
    ASSERT_TRUE(testsupport::await(c->proceedToConfirmation()));
    EXPECT_EQ(dialogs->questions.size(), 1);
    EXPECT_FALSE(c->isCheckingSameDate.value());
    EXPECT_TRUE(c->isProceedEnabled.value());
    // Only the chosen day is asked for, its whole span on the business's clock (five hours ahead
    // of UTC in Karachi).
    ASSERT_EQ(source->customerSpans.size(), 1u);
    ASSERT_TRUE(source->customerSpans[0].has_value());
    const QDate day = c->selectedDate.value();
    // For 11 June the day runs from 00:00 in Karachi, 19:00 UTC on the 10th, to 23:59:59.999,
    // 18:59:59.999 UTC on the 11th. A span in plain UTC days would miss bookings early that day
    // and take in some of the next.
    EXPECT_EQ(source->customerSpans[0]->from.toUTC(), QDateTime(day.addDays(-1), QTime(19, 0), Qt::UTC));
    EXPECT_EQ(source->customerSpans[0]->to.toUTC(), QDateTime(day, QTime(18, 59, 59, 999), Qt::UTC));
    // A booking of another product that day is no conflict.
    source->rows = {booking("res-9", "pending", "Sara", "prd-other")};
    dialogs->questions.clear();
    auto d = form();
    auto proceeding = d->proceedToConfirmation();
    testsupport::await(std::move(proceeding));
    EXPECT_TRUE(dialogs->questions.isEmpty());
}

// What another booking of the same product that day does to a new one: a pending one is offered
// for change, a rejected one holds nothing, any other status takes the date.
TEST_F(Reservations, ABookingOnTheSameDateBlocksByItsStatus)
{
    // How often the person is asked and which error is shown, an empty text for none; no row
    // expects both.
    struct Row {
        const char* status;
        int questions;
        const char* error;
    };
    // Unlike on the board, an empty status is not taken as pending here: it blocks the date just
    // as accepted and cancelled do. "Pending" with a capital is still offered for change.
    for (const Row& row : {Row{"Pending", 1, ""}, Row{"rejected", 0, ""}, Row{"accepted", 0, "You already have a reservation for this date."},
                           Row{"", 0, "You already have a reservation for this date."},
                           Row{"cancelled", 0, "You already have a reservation for this date."}}) {
        SCOPED_TRACE(row.status);
        source->rows = {booking("res-9", row.status)};
        dialogs->questions.clear();
        dialogs->errors.clear();
        dialogs->modify = false;
        auto c = form();
        ASSERT_TRUE(testsupport::await(c->proceedToConfirmation()));
        EXPECT_EQ(dialogs->questions.size(), row.questions);
        EXPECT_EQ(dialogs->errors, *row.error ? QStringList{QString::fromLatin1(row.error)} : QStringList{});
        EXPECT_FALSE(c->isCheckingSameDate.value());
    }
}

TEST_F(Reservations, TheReviewSendsOnceAndAResendCarriesTheSameKey)
{
    BookingArgs args;
    args.product = reservable();
    args.business = business;
    // The review works on a finished record; a form is made only to build it.
    args.reservation = form()->buildRecord();
    auto c = std::make_shared<ReservationConfirmationMobController>(args, source, dialogs);
    source->gate = std::make_shared<fw::Completer<bool>>();
    // Read when the gate opens, so this is the answer the first press will get. The second press
    // meanwhile returns with the gate closed, since it sends nothing.
    source->writeError = QStringLiteral("The request timed out.");
    auto first = c->checkout();
    ASSERT_TRUE(testsupport::await(c->checkout()));
    EXPECT_EQ(source->creates.size(), 1u) << "a second press while it runs sends nothing";
    source->gate->complete(true);
    ASSERT_TRUE(testsupport::await(std::move(first)));
    EXPECT_EQ(dialogs->errors, QStringList{QStringLiteral("The request timed out.")});
    // After a failure the button must be usable again, or the person could not send the booking a
    // second time.
    EXPECT_TRUE(c->isConfirmEnabled.value());
    source->gate.reset();
    source->writeError.clear();
    ASSERT_TRUE(testsupport::await(c->checkout()));
    ASSERT_EQ(source->creates.size(), 2u);
    // A request that timed out may still have arrived. The same key on the resend lets the back
    // end see that it is the same booking and not a second one, so the key belongs to the review
    // and not to the press.
    EXPECT_EQ(source->creates[0].second, source->creates[1].second);
    EXPECT_FALSE(source->creates[0].second.isEmpty());
    EXPECT_FALSE(source->creates[1].first.get().contains("id")) << "a new booking goes without an id";
    EXPECT_EQ(dialogs->successes.size(), 1);

    // The copied record comes from buildRecord() and has no id. Marked as a change, it must stop
    // before the source is reached: the creates stay at two and no update is added.
    BookingArgs change = args;
    change.isModification = true; // a change whose record lost its id is refused, never booked anew
    auto m = std::make_shared<ReservationConfirmationMobController>(change, source, dialogs);
    ASSERT_TRUE(testsupport::await(m->checkout()));
    EXPECT_EQ(source->creates.size(), 2u);
    EXPECT_TRUE(source->updates.empty());
    EXPECT_EQ(dialogs->errors.back(), QStringLiteral("Failed to update reservation"));
}

// The booking form and its review open for anybody, and whoever confirms sends the booking: the
// back end decides who may book, and a refusal is told in its own words. At the till the guest
// books through the cashier, whoever is signed in.
TEST_F(Reservations, ASignedOutCustomersBookingIsSentAndTheBackEndsRefusalIsTold)
{
    struct Row {
        const char* name;
        bool pointOfSale;
        bool signedIn;
        const char* refusal; // what the back end answers; null: it stores the booking
    };
    const Row rows[] = {
        {"signed-out customer, refused", false, false, "Please sign in to continue"},
        {"signed-in customer", false, true, nullptr},
        {"till", true, true, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Storing a blank user stands for being signed out. The session lasts from row to row, so
        // it is set on each pass.
        if (row.signedIn)
            signIn(row.pointOfSale ? "CASHIER" : "USER");
        else
            Session::storeLoggedInUser(User());
        source->writeError = row.refusal ? QString::fromLatin1(row.refusal) : QString();
        source->creates.clear();
        dialogs->errors.clear();
        dialogs->successes.clear();
        BookingArgs args;
        args.product = reservable();
        args.business = business;
        args.isPointOfSale = row.pointOfSale;
        args.reservation = form(row.pointOfSale)->buildRecord();
        auto c = std::make_shared<ReservationConfirmationMobController>(args, source, dialogs);
        ASSERT_TRUE(testsupport::await(c->checkout()));
        // Holds for the refused row too: the controller does not turn a signed-out customer away
        // by itself but sends the booking and tells what came back.
        EXPECT_EQ(source->creates.size(), 1u);
        EXPECT_EQ(dialogs->errors, row.refusal ? QStringList{QString::fromLatin1(row.refusal)} : QStringList{});
        EXPECT_EQ(dialogs->successes.size(), row.refusal ? 0 : 1);
    }
}

// A failed write is told with the back end's own message; one that carries none is told in the
// wording of the till or of the customer's screens, and the review stays for another try.
TEST_F(Reservations, AFailedBookingSaysTheErrorsOwnMessageOrTheWordingOfItsScreen)
{
    // Who writes, booking or change, and whether the failure brings a message. An own message wins
    // over the screen's wording on either side.
    struct Row {
        const char* name;
        bool pointOfSale;
        bool modifying;
        const char* ownMessage; // null: the write fails with no message of its own
        const char* shown;
    };
    const Row rows[] = {
        {"till books, no message", true, false, nullptr, "Unable to create reservation. Please try again."},
        {"till changes, no message", true, true, nullptr, "Unable to update reservation. Please try again."},
        {"customer books, no message", false, false, nullptr, "Failed to create reservation"},
        {"customer changes, no message", false, true, nullptr, "Failed to update reservation"},
        {"till books, own message", true, false, "The terrace is closed that day", "The terrace is closed that day"},
        {"customer changes, own message", false, true, "Seats are gone", "Seats are gone"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        signIn(row.pointOfSale ? "CASHIER" : "USER");
        // Set afresh for each row, since the source is shared. In the rows without a message
        // writeError is empty too, so the controller must know the failure by its flag and not by
        // the text.
        source->failsWithoutMessage = !row.ownMessage;
        source->writeError = row.ownMessage ? QString::fromUtf8(row.ownMessage) : QString();
        source->creates.clear();
        source->updates.clear();
        dialogs->errors.clear();
        dialogs->successes.clear();
        BookingArgs args;
        args.product = reservable();
        args.business = business;
        args.isPointOfSale = row.pointOfSale;
        args.isModification = row.modifying;
        // A record for a change needs an id, or the review would refuse it before writing and the
        // row would test something else.
        Reservation record = form(row.pointOfSale)->buildRecord();
        if (row.modifying)
            record.id = QStringLiteral("res-7");
        args.reservation = record;
        auto c = std::make_shared<ReservationConfirmationMobController>(args, source, dialogs);
        ASSERT_TRUE(testsupport::await(c->checkout()));
        // A booking goes out as a create, a change as an update; adding them up shows one request
        // in either case.
        EXPECT_EQ(source->creates.size() + source->updates.size(), 1u);
        EXPECT_EQ(dialogs->errors, QStringList{QString::fromUtf8(row.shown)});
        EXPECT_TRUE(dialogs->successes.isEmpty());
        EXPECT_FALSE(c->isSubmitting.value());
        EXPECT_TRUE(c->isConfirmEnabled.value()) << "the review stays to be confirmed again";
    }
}

// The screens a booking passes through stand on a real navigator as plain pages; the review's
// outcome dialog is answered at once, so what follows it is what the stack shows afterwards.
class ReviewWayBack : public Reservations {
protected:
    void SetUp() override
    {
        // The base comes first: it resets the session and the storage that the rest relies on.
        Reservations::SetUp();
        // The routes that the tests open and those that the review may go to. Each page is a label
        // with its path, since only the stack matters here.
        for (const QString& path :
             {QStringLiteral("/home"), Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING, Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB,
              Routes::SFR_RESTAURANTS_ITEMS_LISTING_WEB, Routes::MY_BOOKING_DETAIL_MOB, Routes::MORVESSA_SFR_RESERVATION_DETAIL_MOB,
              Routes::MORVESSA_SFR_RESERVATION_FORM_MOB, Routes::MORVESSA_SFR_RESERVATION_CONFIRMATION_MOB})
            nav.routes().add({.path = path, .page = [path](const fw::RouteContext&) { return new QLabel(path); }});
        // The controllers reach the navigator through this process-wide root. The large-screen
        // flag is process-wide as well, so its value is kept and put back in TearDown().
        fw::Navigator::setRoot(&nav);
        largeScreenWas = AppPlateform::isWebOrDesktopPlateform;
    }
    void TearDown() override
    {
        // The flag and the root are put back before the members go: `nav` is destroyed after this,
        // and the root must not point to it any longer.
        AppPlateform::isWebOrDesktopPlateform = largeScreenWas;
        fw::Navigator::setRoot(nullptr);
        Reservations::TearDown();
    }
    // Opens `paths` in turn over what is open; the results of the routes opened.
    std::vector<fw::RouteResult> open(const std::vector<QString>& paths)
    {
        // Kept in the order of the paths, so results[i] belongs to paths[i]. A result becomes
        // ready when its route closes.
        std::vector<fw::RouteResult> results;
        for (const QString& path : paths)
            results.push_back(nav.toNamed(path));
        return results;
    }
    std::vector<QString> names() const
    {
        std::vector<QString> out;
        for (const fw::RouteInfo& info : nav.stack())
            out.push_back(info.name);
        return out;
    }
    // A stack as one line, bottom first, for a readable failure.
    static std::string line(const std::vector<QString>& routes)
    {
        return QStringList(routes.begin(), routes.end()).join(QStringLiteral(" > ")).toStdString();
    }
    // False for a route that is still open, for one closed without a map and for one whose
    // "result" is missing or not a boolean, so a route that was closed in another way is not taken
    // for one that passed its result on.
    static bool closedWithResultTrue(const fw::RouteResult& result)
    {
        if (!result.isReady())
            return false;
        const std::any value = result.value();
        // The pointer form gives null for a value of another type where the other form would
        // throw.
        const auto* map = std::any_cast<jsonio::JsonMap>(&value);
        if (!map)
            return false;
        const auto* flag = map->get().if_contains("result");
        return flag && flag->is_bool() && flag->get_bool();
    }

    fw::Navigator nav;
    bool largeScreenWas = false;
};

// After the outcome dialog the review closes, then: the desktop till is back on the product's
// pop-up and the phone till on its catalogue; the storefront's pop-ups, which name no product or
// business, close the form's and the detail's pop-ups with a result; a customer who came by the
// product's page starts again on that page alone, opened on the product and its business.
TEST_F(ReviewWayBack, TheWayBackFollowsWhoBookedAndWhatTheReviewWasOpenedWith)
{
    const QString detail = Routes::MORVESSA_SFR_RESERVATION_DETAIL_MOB;
    const QString home = QStringLiteral("/home");
    const QString bookingForm = Routes::MORVESSA_SFR_RESERVATION_FORM_MOB;
    const QString review = Routes::MORVESSA_SFR_RESERVATION_CONFIRMATION_MOB;
    const QString phoneTill = Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING;
    const QString desktopTill = Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB;
    const QString storefront = Routes::SFR_RESTAURANTS_ITEMS_LISTING_WEB;
    // The first flags say who books, on which screen and what the review was given; the lists say
    // what is open before and after. Product and business are separate flags because the way back
    // to the product's page needs both.
    struct Row {
        const char* name;
        bool pointOfSale;
        bool largeScreen;
        bool withProduct;
        bool withBusiness;
        bool modifying;
        std::vector<QString> opened; // over "/home", the review last
        std::vector<QString> after;
        std::vector<QString> closedWithResult; // the routes closed with {"result": true}
        bool detailOnTheBooking;               // the product's page opened anew on the product and business
    };
    // The same four screens end differently. At the till a large screen keeps the product's pop-up
    // and the phone closes it too. With the product or the business missing, the detail and the
    // form close with a result, on a large screen or not. With both, the phone customer's whole
    // stack, "/home" included, gives way to the product's page.
    const std::vector<Row> rows{
        {"desktop till", true, true, true, true, false, {desktopTill, detail, bookingForm, review}, {home, desktopTill, detail}, {}, false},
        {"phone till", true, false, true, true, false, {phoneTill, detail, bookingForm, review}, {home, phoneTill}, {}, false},
        {"phone till, a change", true, false, true, true, true, {phoneTill, detail, bookingForm, review}, {home, phoneTill}, {}, false},
        {"storefront pop-ups", false, true, false, false, false, {storefront, detail, bookingForm, review}, {home, storefront},
         {detail, bookingForm}, false},
        {"product without its business", false, true, true, false, false, {storefront, detail, bookingForm, review}, {home, storefront},
         {detail, bookingForm}, false},
        {"business without its product", false, false, false, true, false, {storefront, detail, bookingForm, review}, {home, storefront},
         {detail, bookingForm}, false},
        {"phone customer", false, false, true, true, false, {storefront, detail, bookingForm, review}, {detail}, {}, true},
        {"phone customer's change from their booking", false, false, true, true, true,
         {Routes::MY_BOOKING_DETAIL_MOB, bookingForm, review}, {detail}, {}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Starts each row from "/home" alone, since the navigator lives through the whole test.
        nav.offAllNamed(QStringLiteral("/home"));
        AppPlateform::isWebOrDesktopPlateform = row.largeScreen;
        signIn(row.pointOfSale ? "CASHIER" : "USER");
        dialogs->successes.clear();
        BookingArgs args;
        if (row.withProduct)
            args.product = reservable();
        if (row.withBusiness)
            args.business = business;
        args.isPointOfSale = row.pointOfSale;
        args.isModification = row.modifying;
        // The form has a product and a business of its own, so the record is complete even in the
        // rows where the review is given neither.
        Reservation record = form(row.pointOfSale)->buildRecord();
        if (row.modifying)
            record.id = QStringLiteral("res-7");
        args.reservation = record;
        const std::vector<fw::RouteResult> results = open(row.opened);
        auto c = std::make_shared<ReservationConfirmationMobController>(args, source, dialogs);
        ASSERT_TRUE(testsupport::await(c->checkout()));
        ASSERT_EQ(dialogs->successes.size(), 1);
        EXPECT_EQ(line(names()), line(row.after));
        // The review itself is checked here too, and in no row does it close with the result. A
        // route left open, such as the desktop till's detail, counts as closed without one.
        for (size_t i = 0; i < row.opened.size(); ++i) {
            const bool expected =
                std::find(row.closedWithResult.begin(), row.closedWithResult.end(), row.opened[i]) != row.closedWithResult.end();
            EXPECT_EQ(closedWithResultTrue(results[i]), expected) << row.opened[i].toStdString();
        }
        if (row.detailOnTheBooking) {
            // The arguments of the route now on top. They must hold the product and the business
            // themselves, as the page was opened anew and has nothing else to show.
            const auto product = fw::argValue<Product>(nav.arguments(), QStringLiteral("product"));
            const auto opener = fw::argValue<Business>(nav.arguments(), QStringLiteral("business"));
            ASSERT_TRUE(product && opener);
            EXPECT_EQ(product->id, QStringLiteral("prd-rsv-001"));
            EXPECT_EQ(opener->id, QStringLiteral("biz-demo-001"));
        }
    }
}

// A new booking that the back end stored with an id is followed by a look-up of its business and
// of who there would be told, before its outcome is shown; a change, a reply without an id or a
// booking naming no business looks nothing up. Whatever the look-ups give, the outcome is a
// success: the booking is stored.
TEST_F(ReviewWayBack, ANewBookingLooksUpWhoAtTheBusinessWouldBeToldBeforeItsOutcomeIsShown)
{
    User owner;
    owner.id = QStringLiteral("usr-owner-001");
    // What the reply, the record and the source give, and which look-ups must follow. An empty
    // list of look-ups means none was made.
    struct Row {
        const char* name;
        bool modifying;
        const char* createdId;
        const char* businessId; // as the record names it
        bool businessFound;
        bool staffRead;
        bool superAdmin;
        std::vector<QString> businessAsked;
        std::vector<QString> staffAsked;
    };
    const QString biz = QStringLiteral("biz-demo-001");
    // Each step needs the one before: an id in the reply that is not blank, then a business id in
    // the record, then the business found, and only then its staff. The id is trimmed before use,
    // so the one with spaces is asked for as "biz-demo-001". A staff read that fails or names no
    // super-admin was still made once.
    const std::vector<Row> rows{
        {"new booking", false, "res-new", "biz-demo-001", true, true, true, {biz}, {biz}},
        {"new booking, the business's id with spaces", false, "res-new", "  biz-demo-001 ", true, true, true, {biz}, {biz}},
        {"reply names no id", false, "", "biz-demo-001", true, true, true, {}, {}},
        {"reply's id is blank", false, "   ", "biz-demo-001", true, true, true, {}, {}},
        {"record names no business", false, "res-new", " ", true, true, true, {}, {}},
        {"business not found", false, "res-new", "biz-demo-001", false, true, true, {biz}, {}},
        {"staff not read", false, "res-new", "biz-demo-001", true, false, false, {biz}, {biz}},
        {"no super-admin", false, "res-new", "biz-demo-001", true, true, false, {biz}, {biz}},
        {"a change", true, "res-new", "biz-demo-001", true, true, true, {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        nav.offAllNamed(QStringLiteral("/home"));
        signIn("USER");
        dialogs->successes.clear();
        source->businessReads.clear();
        source->staffReads.clear();
        source->createdId = QString::fromLatin1(row.createdId);
        source->namedBusiness = row.businessFound ? std::optional<Business>(business) : std::nullopt;
        // The last value is the failure flag, so staffRead goes in turned round.
        source->staff = {{owner}, row.superAdmin ? std::optional<User>(owner) : std::nullopt, !row.staffRead};
        // No product and no business are given to the review, so the id that is looked up can only
        // come from the record.
        BookingArgs args;
        args.isModification = row.modifying;
        Reservation record = form()->buildRecord();
        record.businessId = QString::fromLatin1(row.businessId);
        if (row.modifying)
            record.id = QStringLiteral("res-7");
        args.reservation = record;
        open({Routes::SFR_RESTAURANTS_ITEMS_LISTING_WEB, Routes::MORVESSA_SFR_RESERVATION_DETAIL_MOB,
              Routes::MORVESSA_SFR_RESERVATION_FORM_MOB, Routes::MORVESSA_SFR_RESERVATION_CONFIRMATION_MOB});
        auto c = std::make_shared<ReservationConfirmationMobController>(args, source, dialogs);
        ASSERT_TRUE(testsupport::await(c->checkout()));
        EXPECT_EQ(source->businessReads, row.businessAsked);
        std::vector<QString> staffAsked;
        for (const auto& [id, token] : source->staffReads)
            staffAsked.push_back(id);
        EXPECT_EQ(staffAsked, row.staffAsked);
        // The controller's own count must agree with what the source saw. Each row has a new
        // controller, so it starts from zero.
        EXPECT_EQ(c->workflowUsersRequestCount(), row.staffAsked.size());
        EXPECT_EQ(dialogs->successes.size(), 1) << "the booking is stored whatever the look-ups gave";
        EXPECT_TRUE(dialogs->errors.isEmpty());
    }
}

// The confirm button stays busy while the business's people are looked up, and the outcome waits
// for them; a review closed meanwhile cancels the look-up as disposed and leads nowhere: nothing
// is told and no screen of the person's is closed.
TEST_F(ReviewWayBack, TheOutcomeWaitsForTheLookUpAndAClosedReviewCancelsItAndLeadsNowhere)
{
    signIn("USER");
    source->namedBusiness = business;
    User owner;
    owner.id = QStringLiteral("usr-owner-001");
    source->staff = {{owner}, owner, false};
    // Tells the two ways a checkout can end: true when it ran through, false when it stopped with
    // OwnerGone because its controller was closed. The controller is passed by value, so the
    // coroutine holds on to it while it waits.
    const auto run = [](std::shared_ptr<ReservationConfirmationMobController> c) -> QCoro::Task<bool> {
        try {
            co_await c->checkout();
            co_return true;
        } catch (const fw::OwnerGone&) {
            co_return false;
        }
    };
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed while looking up" : "left open");
        nav.offAllNamed(QStringLiteral("/home"));
        dialogs->successes.clear();
        source->staffReads.clear();
        // A new one for each pass: one that is completed no longer holds anything.
        source->staffGate = std::make_shared<fw::Completer<bool>>();
        open({Routes::SFR_RESTAURANTS_ITEMS_LISTING_WEB, Routes::MORVESSA_SFR_RESERVATION_DETAIL_MOB,
              Routes::MORVESSA_SFR_RESERVATION_FORM_MOB, Routes::MORVESSA_SFR_RESERVATION_CONFIRMATION_MOB});
        const std::vector<QString> before = names();
        BookingArgs args;
        args.reservation = form()->buildRecord();
        auto c = std::make_shared<ReservationConfirmationMobController>(args, source, dialogs);
        auto checking = run(c);
        // By now the booking is stored and the business found, as only the staff read is held. The
        // checks that follow look at the review in that very state.
        ASSERT_TRUE(testsupport::waitUntil([&] { return source->staffReads.size() == 1; }));
        EXPECT_TRUE(c->isSubmitting.value());
        EXPECT_FALSE(c->isConfirmEnabled.value());
        EXPECT_TRUE(dialogs->successes.isEmpty()) << "the outcome waits for the look-up";
        // Taken before the review is closed. A token copied earlier still sees the cancellation,
        // as the checks below show.
        const fw::CancelToken token = source->staffReads.front().second;
        EXPECT_FALSE(token.isCancelled());
        // Closing the controller is the only difference between the passes; it must cancel the
        // look-up at once, before the read itself has answered.
        if (closed)
            c->close();
        EXPECT_EQ(token.isCancelled(), closed);
        EXPECT_EQ(token.reason(), closed ? QStringLiteral("controller_disposed") : QString());
        // Needed in both passes: the source does not look at its token, so a cancelled read also
        // stays held until this.
        source->staffGate->complete(true);
        const std::optional<bool> wentOn = testsupport::await(std::move(checking));
        ASSERT_TRUE(wentOn.has_value());
        EXPECT_EQ(*wentOn, !closed);
        EXPECT_EQ(dialogs->successes.size(), closed ? 0 : 1);
        // Left open, the checkout goes on to close the review, the form and the detail. Closed, it
        // must not touch the stack, as the person may be on any screen by then.
        if (closed)
            EXPECT_EQ(line(names()), line(before));
        else
            EXPECT_EQ(line(names()), line({QStringLiteral("/home"), Routes::SFR_RESTAURANTS_ITEMS_LISTING_WEB}));
    }
    // No later read is to wait on a completer that belongs to a finished pass.
    source->staffGate.reset();
}

// What the reservation screens read from their route: a flag counts only when it is true, the
// earlier booking only when it is a map, and a booking without an id puts no form into changing it.
TEST(ScreenArguments, OnlyATrueFlagAndAMapCountAndABookingWithoutAnIdChangesNothing)
{
    Reservation stored = Reservation::empty();
    stored.id = QStringLiteral("res-7");
    // A booking that is present but has no id: it reaches the form as a value, and still the form
    // must open as for a new one.
    Reservation blank = Reservation::empty();
    struct Row {
        const char* name;
        // Values as a route carries them: each may be of any type, so the reading has to check the
        // type and not only the key.
        fw::ArgMap args;
        bool pointOfSale;
        bool modification; // the review's flag
        bool previous;     // the earlier booking kept
        bool formChanges;  // the form opens on a booking to change
    };
    // The text "true" does not count as the flag, and the text "{}" does not count as a map,
    // although either could be read as one. In the second row the earlier booking is a map while
    // the booking to change is a Reservation itself.
    const std::vector<Row> rows{
        {"nothing given", {}, false, false, false, false},
        {"true flags and a map", {{QStringLiteral("isPointOfSale"), std::any(true)},
                                  {QStringLiteral("reservationIsModification"), std::any(true)},
                                  {QStringLiteral("reservationPreviousData"), std::any(jsonio::JsonMap(stored.toMap()))},
                                  {QStringLiteral("reservation"), std::any(stored)}},
         true, true, true, true},
        {"false flags", {{QStringLiteral("isPointOfSale"), std::any(false)},
                         {QStringLiteral("reservationIsModification"), std::any(false)}},
         false, false, false, false},
        {"flags as text, earlier booking as text", {{QStringLiteral("isPointOfSale"), std::any(QStringLiteral("true"))},
                                                    {QStringLiteral("reservationIsModification"), std::any(QStringLiteral("true"))},
                                                    {QStringLiteral("reservationPreviousData"), std::any(QStringLiteral("{}"))}},
         false, false, false, false},
        {"a booking without an id", {{QStringLiteral("reservation"), std::any(blank)}}, false, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const BookingArgs args = BookingArgs::fromRoute(std::any(row.args));
        EXPECT_EQ(args.isPointOfSale, row.pointOfSale);
        EXPECT_EQ(args.isModification, row.modification);
        EXPECT_EQ(args.previousData.has_value(), row.previous);
        // No source, dialogs or hooks are given: taking over the arguments and answering the two
        // questions below needs none of them.
        ReservationFormMobController form(args, nullptr, nullptr, nullptr);
        EXPECT_EQ(form.isModification(), row.formChanges);
        EXPECT_EQ(form.isPointOfSale(), row.pointOfSale);
    }
}

} // namespace reservation_controllers_test
