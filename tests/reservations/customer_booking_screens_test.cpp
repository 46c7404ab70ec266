// The customer's reservation screens: the booking form's time slots in their sheet, and the
// customer's bookings: the list with each booking's status, the failure that is not "No bookings
// yet", a booking's detail read again after the business decided, and the change of a booking
// that is offered only while the booking still stands pending.
#include "app/core/constants/routes.h"
#include "app/core/secure/secure_store.h"
#include "app/core/session/app_config_store.h"
#include "app/core/session/session.h"
#include "app/core/storage/hive_service.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/order_status/reservation_status_pill.h"
#include "app/theme/material_icon.h"
#include "app/custom_widgets/visuals/fill_bar.h"
#include "app/custom_widgets/visuals/picture_header.h"
#include "app/custom_widgets/visuals/reservation_skeletons.h"
#include "app/models/user.h"
#include "app/modules/reservations/mobile/booking_views.h"
#include "app/modules/reservations/mobile/my_bookings_views.h"
#include "app/modules/reservations/shared/reservation_dialogs.h"
#include "app/modules/reservations/shared/booking_flow_controller.h"
#include "app/modules/reservations/shared/my_bookings_controllers.h"
#include "app/modules/reservations/shared/reservation_source.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_colors.h"
#include "app/theme/app_theme.h"
#include "framework/completer.h"
#include "framework/feedback.h"
#include "support/async.h"
#include "support/screen_fixture.h"
#include "support/drawn_pictographs.h"
#include "support/program_probes.h"
#include "support/widget_probes.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QRegion>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace customer_booking_screens_test {

using namespace std::chrono_literals;

// The customer's bookings as the back end would answer them; every read is counted.
class CustomerSource final : public ReservationSource {
public:
    // What the list read answers with. A test changes it between reads to play a change at the
    // back end.
    std::vector<Reservation> rows;
    // Sent along with the rows in the same answer; empty means that the read succeeded.
    QString listError;
    std::map<QString, Reservation> stored; // what `load` answers, by id
    std::optional<Product> bookedProduct;
    std::optional<Business> bookedBusiness;
    int lists = 0;
    int loads = 0;
    // When set, the next list waits for it (an earlier read answering after a later one).
    std::shared_ptr<fw::Completer<bool>> gate;

    QCoro::Task<Rows> businessReservations(QString) override { co_return Rows{}; }
    QCoro::Task<Rows> customerReservations(QString, std::optional<Span>) override
    {
        // Counted before any waiting, so a test can tell that a read has begun while its answer is
        // still held back.
        ++lists;
        // The answer is fixed before the wait. A held read therefore returns the rows as they
        // stood when it was asked, even if the test changes them meanwhile, which is what makes it
        // a stale answer.
        const Rows answer{rows, listError};
        // Taking the gate also empties the member, so just one read waits on it and the next
        // passes straight through. A test must keep its own pointer to the gate before the read
        // starts, or it has nothing left to complete.
        if (auto waiting = std::exchange(gate, nullptr))
            co_await waiting->completion();
        co_return answer;
    }
    QCoro::Task<std::optional<Reservation>> load(QString id) override
    {
        ++loads;
        if (auto found = stored.find(id); found != stored.end())
            co_return std::optional<Reservation>(found->second);
        co_return std::nullopt;
    }
    // Answers with the stored record of that id, or with the listed booking itself when none is
    // stored, so a test that stores nothing still gets a complete detail page.
    QCoro::Task<Reservation> full(Reservation listed) override
    {
        ++loads;
        if (auto found = stored.find(listed.id); found != stored.end()) {
            Reservation record = found->second; // the stored booking stays for the next read
            co_return record;
        }
        co_return listed;
    }
    QCoro::Task<Written> create(jsonio::JsonMap, QString) override { co_return Written{}; }
    QCoro::Task<Written> update(QString id, jsonio::JsonMap) override { co_return Written{id, {}}; }
    // The places left answered in turn, one per read; none once they run out.
    std::vector<int64_t> seats;
    int seatReads = 0;
    // Each read uses up the first number in the list. With {12, 9} the first read gives 12, the
    // second 9 and a third none, so a test sees which read a shown number came from.
    QCoro::Task<std::optional<int64_t>> availableSeats(QString, int64_t) override
    {
        ++seatReads;
        // Needed before front and erase below, neither of which may be used on an empty list.
        if (seats.empty())
            co_return std::nullopt;
        const int64_t left = seats.front();
        seats.erase(seats.begin());
        co_return left;
    }
    QCoro::Task<Products> reservableProducts(QString, bool) override { co_return Products{}; }
    QCoro::Task<std::optional<Product>> product(QString) override { co_return std::optional<Product>(bookedProduct); }
    QCoro::Task<std::optional<Business>> business(QString) override { co_return std::optional<Business>(bookedBusiness); }
    QCoro::Task<WorkflowUsers> workflowUsers(QString, fw::CancelToken) override { co_return WorkflowUsers{{}, {}, true}; }
};

// A complete booking for two adults in which just the id, the status and the number of changes
// vary. Its stored total agrees with its price: 2 × 1500 = 3000.
Reservation booking(const char* id, const char* status, int64_t modifications = 0)
{
    Reservation r = Reservation::empty();
    r.id = QString::fromLatin1(id);
    r.status = QString::fromLatin1(status);
    r.businessId = QStringLiteral("biz-demo-001");
    r.businessName = QStringLiteral("Demo Grill House");
    r.productId = QStringLiteral("prd-rsv-001");
    r.productName = QStringLiteral("Family BBQ Night");
    r.customerName = QStringLiteral("Demo Customer");
    r.customerPhone = QStringLiteral("+923001234567");
    r.reservationDate = QStringLiteral("2026-06-11");
    r.reservationTime = QStringLiteral("20:00");
    // The same moment as the date and time texts above, given in UTC: 20:00 in Karachi is 15:00
    // UTC.
    r.reservationDateTime = QDateTime(QDate(2026, 6, 11), QTime(15, 0), Qt::UTC);
    r.partySize = 2;
    r.adultsCount = 2;
    r.adultPrice = 1500;
    r.totalAmount = 3000;
    r.modificationCount = modifications;
    return r;
}

class MyBookingsScreen : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        // Storage is put back to its unopened state first, since init below must open it in this
        // test's own folder.
        HiveServiceProbe::reset();
        ASSERT_TRUE(dir.isValid());
        auto opened = testsupport::await(HiveService::init({&secure, dir.path(), nullptr}));
        ASSERT_TRUE(opened && opened->ok);
        // Session and configuration are shared by the whole program, so they are reset before the
        // customer signs in; otherwise a user from an earlier test could remain.
        Session::resetForTests();
        AppConfigStore::resetForTests();
        signIn("usr-customer-004");
        // Error messages are collected so that a test can read them; other kinds are dropped. The
        // function holds a pointer to this fixture, so the earlier sink is kept and must be put
        // back before the fixture goes.
        previousSink = fw::setFeedbackSink({[this](fw::ToastKind kind, const QString&, const QString& message) {
            if (kind == fw::ToastKind::Error)
                errors << message;
        }});
        // A copy of the shared pointer for the bindings to capture, so that the controllers they
        // make share the source with the test and keep it alive.
        auto src = source;
        navigator().routes().add({.path = Routes::MY_BOOKINGS_LIST_MOB,
                                  .title = QStringLiteral("My Bookings"),
                                  .page = my_bookings_views::listPage,
                                  .bindings = {[src](const fw::RouteContext& ctx) {
                                      ctx.registry().put(std::make_shared<MyBookingsListMobController>(src));
                                  }}});
        // The detail controller receives the booking from the route's arguments. Opened without
        // one it gets the empty reservation, so the page can still be built.
        navigator().routes().add(
            {.path = Routes::MY_BOOKING_DETAIL_MOB,
             .title = QStringLiteral("Booking detail"),
             .page = my_bookings_views::detailPage,
             .bindings = {[src](const fw::RouteContext& ctx) {
                 ctx.registry().put(std::make_shared<MyBookingDetailMobController>(
                     src,
                     fw::argValue<Reservation>(ctx.arguments, QStringLiteral("reservation")).value_or(Reservation::empty())));
             }}});
        // The booking form stands in as a page that shows what it was opened with.
        navigator().routes().add({.path = Routes::MORVESSA_SFR_RESERVATION_FORM_MOB,
                                  .title = QStringLiteral("Book Reservation"),
                                  .page = [this](const fw::RouteContext& ctx) -> QWidget* {
                                      // Kept in the fixture so that a test can tell whether the
                                      // form was opened, and with which booking, product and
                                      // business.
                                      formArgs = BookingArgs::fromRoute(ctx.arguments);
                                      auto* page = new QLabel(QStringLiteral("form"));
                                      page->setObjectName(QStringLiteral("formStandIn"));
                                      return page;
                                  }});
    }
    void TearDown() override
    {
        // The collecting sink points into this fixture, so it has to be replaced while the fixture
        // still exists.
        fw::setFeedbackSink(previousSink);
        // Some tests switch to the dark look; the light one is set again here even if such a test
        // stopped half way.
        applyAppTheme(true, false);
        HiveServiceProbe::reset();
    }

    // Stores a user with the customer role under the given id. It must run after the session's
    // reset, which would otherwise be free to drop the user again.
    static void signIn(const char* id)
    {
        User user;
        user.id = QString::fromLatin1(id);
        user.name = QStringLiteral("Demo Customer");
        user.role = QStringLiteral("CUSTOMER");
        Session::storeLoggedInUser(user);
    }

    void open(const QString& path, std::any args = {})
    {
        (void)navigator().toNamed(path, std::move(args));
        settle(50ms);
        // The route changes in the event loop and not within the call, so the helper waits until
        // the new path is current. The pause after it gives the page time to draw and its first
        // reads time to answer.
        testsupport::waitUntil([&] { return navigator().currentRoute() == path; });
        settle(50ms);
    }

    // A visible widget of that name, without failing the test when there is none (yet).
    template <typename T = QWidget>
    T* present(const QString& name)
    {
        // Pages can hold several widgets of one name, or a hidden one kept for later use, so the
        // first that is visible is taken and not simply the first found.
        for (T* w : window()->findChildren<T*>(name))
            if (w->isVisible())
                return w;
        return nullptr;
    }
    QString labelText(const QString& name)
    {
        // A missing or hidden label gives an empty text, the same as a label without words. Where
        // that difference matters the tests check present as well.
        QLabel* l = present<QLabel>(name);
        return l ? l->text() : QString();
    }

    // Declared first and so destroyed last among these members: the folder outlives the secure
    // store that the storage was opened with.
    QTemporaryDir dir;
    InMemorySecureStore secure;
    fw::FeedbackSink previousSink;
    QStringList errors;
    // Shared with the controllers made by the routes, so a change made here between two reads
    // shows in the next answer.
    std::shared_ptr<CustomerSource> source = std::make_shared<CustomerSource>();
    // Empty until the form's route is opened; a test that opens it more than once resets this in
    // between.
    std::optional<BookingArgs> formArgs;
};

TEST_F(MyBookingsScreen, TheListShowsEachBookingWithItsStatusAndAFailureIsNotNoBookings)
{
    // One status as stored, with the chip's word and its two colours, written as opaque ARGB
    // values.
    struct Row {
        const char* status;
        const char* chip;
        QRgb background; // in the light look
        QRgb ink;
    };
    // Case does not matter, and an empty or unknown status takes the look of a waiting one:
    // "cancelled" shows PENDING here, not a word of its own.
    const std::vector<Row> rows{{"accepted", "ACCEPTED", 0xFFECFDF3, 0xFF15803D},
                                {"REJECTED", "REJECTED", 0xFFFFF5F5, 0xFFDC2626},
                                {"", "PENDING", 0xFFFFFCF5, 0xFFD97706},
                                {"pending", "PENDING", 0xFFFFFCF5, 0xFFD97706},
                                {"cancelled", "PENDING", 0xFFFFFCF5, 0xFFD97706}};
    for (size_t i = 0; i < rows.size(); ++i)
        source->rows.push_back(booking(("res-" + std::to_string(i)).c_str(), rows[i].status));
    // The third booking has no product name; its card must still appear with its status, which the
    // loop below checks under res-2.
    source->rows[2].productName.clear();
    // While the first read runs, the page shows the customer's booking placeholders.
    source->gate = std::make_shared<fw::Completer<bool>>();
    // A second pointer to the gate, needed because the source lets go of its own as soon as the
    // read starts.
    auto firstRead = source->gate;
    (void)navigator().toNamed(Routes::MY_BOOKINGS_LIST_MOB);
    testsupport::waitUntil([&] { return present<ShimmerBookingCards>(QStringLiteral("shimmerBookingCards")) != nullptr; });
    ASSERT_NE(present<ShimmerBookingCards>(QStringLiteral("shimmerBookingCards")), nullptr);
    // Both kinds of placeholder cards could look right at a glance, so the other kind is ruled out
    // by name.
    EXPECT_EQ(present(QStringLiteral("shimmerReservationCards")), nullptr) << "not the business's booking cards";
    firstRead->complete(true);
    testsupport::waitUntil([&] { return present(QStringLiteral("myBookingCard_res-0")) != nullptr; });
    settle(50ms);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(labelText(QStringLiteral("myBookingStatus_res-%1").arg(i)), QString::fromLatin1(rows[i].chip))
            << rows[i].status;
        // The colours are read from the function that gives the status its look, not from pixels
        // on the screen, so they do not depend on how text is smoothed.
        const kit::ReservationStatusLook look = kit::customerBookingStatusLook(QString::fromLatin1(rows[i].status));
        EXPECT_EQ(look.background.rgba(), rows[i].background) << rows[i].status;
        EXPECT_EQ(look.foreground.rgba(), rows[i].ink) << rows[i].status;
    }
    screenshot(QStringLiteral("my_bookings_list"));
    // Every mark beside the words is one of the kit's icons, never a character.
    EXPECT_EQ(testsupport::pictographTexts(window()), QStringList());
    // The same page at a phone's size, for a picture of the narrow layout; the usual size is set
    // again right after it.
    window()->setFixedSize(390, 844);
    settle(50ms);
    screenshot(QStringLiteral("phone_my_bookings_list"));
    window()->setFixedSize(kWindowSize);
    applyAppTheme(true, true);
    // The refresh is the second read, which is why the wait looks for a count of 2 as well as for
    // the first card.
    click(QStringLiteral("myBookingsRefresh"));
    testsupport::waitUntil([&] { return source->lists == 2 && present(QStringLiteral("myBookingCard_res-0")); });
    settle(50ms);
    screenshot(QStringLiteral("my_bookings_list_dark"));
    applyAppTheme(true, false);

    // A read that fails says so in the list's place, with no button of its own (the bar's Refresh
    // reads again); it never says there are no bookings.
    source->listError = QStringLiteral("Could not load your bookings.");
    click(QStringLiteral("myBookingsRefresh"));
    testsupport::waitUntil([&] { return source->lists == 3; });
    settle(50ms);
    const QString shown = labelText(QStringLiteral("myBookingsMessage"));
    EXPECT_TRUE(shown.contains(QStringLiteral("Could not load your bookings."))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("No bookings yet")));
    // The icon exists but is hidden. Without this check the next one would also pass if the icon
    // had been renamed or never made.
    ASSERT_NE(window()->findChild<QWidget*>(QStringLiteral("myBookingsEmptyIcon")), nullptr);
    EXPECT_EQ(present(QStringLiteral("myBookingsEmptyIcon")), nullptr) << "a failure is not the empty list";
    // The fourth read succeeds with no rows, which is the one case in which the page may say that
    // there are no bookings.
    source->listError.clear();
    source->rows.clear();
    click(QStringLiteral("myBookingsRefresh"));
    testsupport::waitUntil([&] { return source->lists == 4; });
    settle(50ms);
    EXPECT_TRUE(testsupport::emptyViewWords(window(), QStringLiteral("myBookings")).contains(QStringLiteral("No bookings yet")));
    EXPECT_NE(present(QStringLiteral("myBookingsEmptyIcon")), nullptr) << "the crossed calendar over the empty text";
    screenshot(QStringLiteral("phone_my_bookings_empty"));
}

// Three reads take part: the opening one, a refresh held at the gate with the old rows, and a
// second refresh that answers at once with the new. The held one is then released last, and the
// page must go on showing the newer answer.
TEST_F(MyBookingsScreen, AnEarlierReadThatAnswersLateNeverReplacesALaterOne)
{
    source->rows = {booking("res-old", "pending")};
    open(Routes::MY_BOOKINGS_LIST_MOB);
    ASSERT_NE(present(QStringLiteral("myBookingCard_res-old")), nullptr);
    source->gate = std::make_shared<fw::Completer<bool>>();
    auto late = source->gate;
    click(QStringLiteral("myBookingsRefresh")); // waits on the gate with the old rows
    source->rows = {booking("res-new", "accepted")};
    // The gate was used up by the refresh before it, so this read answers without waiting although
    // it was asked later.
    click(QStringLiteral("myBookingsRefresh"));
    // One read on opening and two refreshes make three; all have begun by now, but the second is
    // still held.
    testsupport::waitUntil([&] { return source->lists == 3; });
    settle(50ms);
    // The old answer arrives now. The pause after it gives a wrong replacement time to appear;
    // checking at once could miss it.
    late->complete(true);
    settle(50ms);
    EXPECT_NE(present(QStringLiteral("myBookingCard_res-new")), nullptr);
    EXPECT_EQ(present(QStringLiteral("myBookingCard_res-old")), nullptr) << "the earlier read's booking came back";
}

TEST_F(MyBookingsScreen, ABookingOpensInFullAndShowsTheBusinessesDecisionOnRefresh)
{
    Reservation mine = booking("res-1", "pending");
    // The request holds markup on purpose: a label that guessed its text format would show bold
    // words and lose the tags.
    mine.specialRequests = QStringLiteral("<b>window seat</b>");
    source->rows = {mine};
    Business business;
    business.id = mine.businessId;
    business.name = mine.businessName;
    // The booking itself carries no business phone at first, so the number shown can come from
    // this record alone.
    business.phoneNo = QStringLiteral("+923111222333");
    source->bookedBusiness = business;
    Product product = Product::empty();
    product.id = mine.productId;
    // Three blanks, to show that the description is judged after trimming and not by its length.
    product.description = QStringLiteral("   ");
    source->bookedProduct = product;
    open(Routes::MY_BOOKINGS_LIST_MOB);
    click(QStringLiteral("myBookingCard_res-1"));
    testsupport::waitUntil([&] { return navigator().currentRoute() == Routes::MY_BOOKING_DETAIL_MOB; });
    // The business's record is read separately from the booking, so the page may be open before
    // its phone is known. Waiting for the text makes the later checks independent of that order.
    testsupport::waitUntil([&] { return !labelText(QStringLiteral("myBookingBusinessPhone")).isEmpty(); });
    settle(50ms);
    // The detail's chip says "Pending", where the list writes the same status in capitals.
    EXPECT_EQ(labelText(QStringLiteral("myBookingStatus")), QStringLiteral("Pending"));
    EXPECT_NE(present(QStringLiteral("myBookingModify")), nullptr);
    EXPECT_TRUE(labelText(QStringLiteral("myBookingBusinessPhone")).endsWith(QStringLiteral("+923111222333")))
        << "the business's own number, read from its record";
    EXPECT_EQ(labelText(QStringLiteral("myBookingTotal")), QStringLiteral("Rs. 3000"));
    EXPECT_EQ(labelText(QStringLiteral("myBookingDate")), QStringLiteral("2026-06-11")) << "the date as the booking stores it";
    // Stored as "20:00" and shown so, not on the 12-hour clock that the shared booking cards use.
    EXPECT_EQ(labelText(QStringLiteral("myBookingTime")), QStringLiteral("20:00"));
    // Dotted dividers stand between the rows of a card, none before the first or after the last.
    const std::pair<const char*, int> dividers[] = {{"myBookingWhen", 2}, {"myBookingYou", 1}, {"myBookingGuestBreakdown", 0}};
    for (const auto& [cardName, count] : dividers) {
        QWidget* box = present(QString::fromLatin1(cardName));
        ASSERT_NE(box, nullptr) << cardName;
        EXPECT_EQ(box->findChildren<QWidget*>(QStringLiteral("dottedRule")).size(), qsizetype(count)) << cardName;
    }
    EXPECT_EQ(labelText(QStringLiteral("myBookingRequestsText")), QStringLiteral("<b>window seat</b>")) << "shown as typed";
    ASSERT_NE(present<QLabel>(QStringLiteral("myBookingRequestsText")), nullptr);
    // The format must be set as plain text; the label's text would read the same either way, so
    // the check above cannot prove it by itself.
    EXPECT_EQ(present<QLabel>(QStringLiteral("myBookingRequestsText"))->textFormat(), Qt::PlainText);
    EXPECT_EQ(present(QStringLiteral("myBookingDescription")), nullptr) << "a description of blanks is no description";
    screenshot(QStringLiteral("my_booking_detail_pending"));
    // Every mark beside the words is one of the kit's icons, never a character.
    EXPECT_EQ(testsupport::pictographTexts(window()), QStringList());

    // The business accepts it; the refresh reads the booking again.
    Reservation accepted = mine;
    accepted.status = QStringLiteral("accepted");
    // The stored booking now has a number of its own, different from the business record's, so the
    // page shows which of the two it prefers.
    accepted.businessPhone = QStringLiteral("+923000000001");
    // From here on a read of this id answers with the accepted booking; the page still shows the
    // pending one until it is refreshed.
    source->stored[mine.id] = accepted;
    click(QStringLiteral("myBookingRefresh"));
    testsupport::waitUntil([&] { return labelText(QStringLiteral("myBookingStatus")) == QLatin1String("Accepted"); });
    settle(50ms);
    EXPECT_EQ(labelText(QStringLiteral("myBookingStatus")), QStringLiteral("Accepted"));
    // Modify has to disappear with the refresh itself, without leaving the page and coming back.
    EXPECT_EQ(present(QStringLiteral("myBookingModify")), nullptr) << "a decided booking is not offered for change";
    EXPECT_TRUE(labelText(QStringLiteral("myBookingBusinessPhone")).endsWith(QStringLiteral("+923000000001")))
        << "the booking's own number comes first";
    applyAppTheme(true, true);
    click(QStringLiteral("myBookingRefresh"));
    settle(50ms);
    screenshot(QStringLiteral("my_booking_detail_accepted_dark"));
}

TEST_F(MyBookingsScreen, ModifyOpensTheFormOnlyForABookingThatIsStillPendingWhenAsked)
{
    Business business;
    business.id = QStringLiteral("biz-demo-001");
    Product product = Product::empty();
    product.id = QStringLiteral("prd-rsv-001");
    // One state of the back end and what pressing Modify must lead to: the form, or one error
    // message.
    struct Row {
        const char* name;
        const char* storedStatus; // what the back end holds when Modify is pressed
        bool productFound;
        const char* error; // none: the form opens
    };
    // The page shows Modify in all three rows, since each opens with a pending booking. What
    // differs is what the source answers when the button is pressed: another status, or no
    // product.
    for (const Row row : std::vector<Row>{{"still pending", "pending", true, nullptr},
                                          {"accepted meanwhile", "accepted", true, "Cannot modify this reservation."},
                                          {"product gone", "pending", false, "Product or business not found. Cannot modify."}}) {
        SCOPED_TRACE(row.name);
        // Messages and form arguments belong to the fixture and outlast a row, so both are emptied
        // before the next one; a form opened earlier would otherwise count for this row.
        errors.clear();
        formArgs.reset();
        const Reservation mine = booking("res-9", "pending");
        // Two copies of one booking: the page is given mine, which stays pending, and the source
        // holds stored, whose status may have moved on.
        Reservation stored = mine;
        stored.status = QString::fromLatin1(row.storedStatus);
        source->stored[mine.id] = stored;
        source->bookedBusiness = business;
        source->bookedProduct = row.productFound ? std::optional<Product>(product) : std::nullopt;
        open(Routes::MY_BOOKING_DETAIL_MOB, std::any(fw::ArgMap{{QStringLiteral("reservation"), std::any(mine)}}));
        click(QStringLiteral("myBookingModify"));
        // Either outcome ends the wait, so a row that goes wrong is judged by the checks below and
        // does not simply run out of time.
        testsupport::waitUntil([&] { return formArgs.has_value() || !errors.isEmpty(); });
        settle(50ms);
        if (!row.error) {
            ASSERT_TRUE(formArgs.has_value());
            ASSERT_TRUE(formArgs->reservation.has_value());
            EXPECT_EQ(formArgs->reservation->id, QStringLiteral("res-9"));
            EXPECT_EQ(formArgs->product.id, product.id);
            // A customer changes the booking here, so the form must not open in the manner of the
            // till.
            EXPECT_FALSE(formArgs->isPointOfSale);
            EXPECT_TRUE(errors.isEmpty());
        } else {
            EXPECT_FALSE(formArgs.has_value());
            // The whole list is compared: exactly one message, with no second one from a later
            // step.
            EXPECT_EQ(errors, QStringList{QString::fromLatin1(row.error)});
        }
        (void)navigator().offAllNamed(Routes::MY_BOOKINGS_LIST_MOB);
        settle(50ms);
    }
    // A booking changed three times is not offered for change at all.
    open(Routes::MY_BOOKING_DETAIL_MOB,
         std::any(fw::ArgMap{{QStringLiteral("reservation"), std::any(booking("res-3", "PENDING", 3))}}));
    // The status "PENDING" would allow a change by itself; the count of 3 is what takes the button
    // away. The next check shows that the booking still reads as pending.
    EXPECT_EQ(present(QStringLiteral("myBookingModify")), nullptr);
    EXPECT_EQ(labelText(QStringLiteral("myBookingStatus")), QStringLiteral("Pending"));
}

// Dialogs that show nothing and answer at once in the negative: no reason is given, and an
// existing booking is not to be changed. A controller can thus run through its steps without
// waiting for a person.
class SilentDialogs final : public ReservationDialogs {
public:
    QCoro::Task<std::optional<QString>> askRejectReason() override { co_return std::nullopt; }
    QCoro::Task<void> success(QString) override { co_return; }
    void error(QString, QString) override {}
    void refuse(QString) override {}
    QCoro::Task<bool> askModifyExisting(QString) override { co_return false; }
};

TEST_F(MyBookingsScreen, TheFormsTimeChipOpensTheSlotsSheetOnlyInsideTheBookingWindow)
{
    Product product = Product::empty();
    product.id = QStringLiteral("prd-rsv-001");
    product.productName = QStringLiteral("Family BBQ Night");
    ReservationRules rules;
    rules.reservationDate = QStringLiteral("2026-06-11");
    // Thirty days before 11 June is 12 May, so 1 June lies inside the window and 12 June, the day
    // after the event, lies past its end.
    rules.advanceBookingDays = 30;
    rules.maxPartySize = 12;
    rules.openingTime = QStringLiteral("18:00");
    rules.closingTime = QStringLiteral("20:00");
    rules.timeSlotDuration = 30;
    rules.adultPrice = 2500;
    product.reservationRules = rules;
    Business business;
    business.id = QStringLiteral("biz-demo-001");
    business.timezone = QStringLiteral("Asia/Karachi");
    struct Row {
        const char* name;
        QDateTime now;
        bool open;
    };
    for (const Row& row : std::vector<Row>{{"inside the window", QDateTime(QDate(2026, 6, 1), QTime(10, 0), Qt::UTC), true},
                                           {"after it closed", QDateTime(QDate(2026, 6, 12), QTime(10, 0), Qt::UTC), false}}) {
        SCOPED_TRACE(row.name);
        // The form asks the test clock for the present moment, so it has to be set before the
        // controller is made.
        clock().setNow(row.now);
        BookingArgs args;
        args.product = product;
        args.business = business;
        // A new controller for each row, so that a time chosen in the first row cannot show in the
        // second.
        auto c = std::make_shared<ReservationFormMobController>(args, source, std::make_shared<SilentDialogs>(),
                                                                std::make_shared<ReservationPopupHooks>());
        showPage([c] { return booking_views::formView(c, [] {}); });
        settle(50ms);
        auto* chip = present<QPushButton>(QStringLiteral("bookingTime"));
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(chip->isEnabled(), row.open);
        if (!row.open) {
            EXPECT_EQ(present<QLabel>(QStringLiteral("bookingTimeEnd")), nullptr) << "no tap mark on a chip that cannot open";
            // Pressed although it is disabled, to show that no other path from the press opens the
            // sheet.
            click(QStringLiteral("bookingTime"));
            EXPECT_EQ(present(QStringLiteral("bookingTimeSheet")), nullptr) << "no sheet outside the window";
            continue;
        }
        // Nothing has been chosen yet, so the chip stands at the first slot, from the opening time
        // to half an hour later.
        EXPECT_TRUE(chip->text().contains(QStringLiteral("06:00 PM - 06:30 PM"))) << chip->text().toStdString();
        EXPECT_FALSE(chip->icon().isNull()) << "its clock";
        EXPECT_NE(present<QLabel>(QStringLiteral("bookingTimeEnd")), nullptr) << "the tap mark of a chip that opens the slots";
        click(QStringLiteral("bookingTime"));
        // The sheet opens after the press, so the test waits for one of its rows by name; a slot's
        // name ends in its start as hours and minutes.
        testsupport::waitUntil([&] { return present(QStringLiteral("bookingTimeSlot_1930")) != nullptr; });
        settle(50ms);
        // One row per slot, the closing time the last, the one chosen marked.
        QStringList slots;
        // Two hours in half-hour steps give four slots, and the closing time makes the fifth.
        for (const char* at : {"1800", "1830", "1900", "1930", "2000"}) {
            auto* slot = present<QPushButton>(QStringLiteral("bookingTimeSlot_") + QString::fromLatin1(at));
            ASSERT_NE(slot, nullptr) << at;
            slots << slot->text();
        }
        EXPECT_EQ(present(QStringLiteral("bookingTimeSlot_2030")), nullptr);
        // The closing time starts a slot but nothing follows it, so its range ends where it
        // begins.
        EXPECT_TRUE(slots[4].contains(QStringLiteral("08:00 PM — 08:00 PM"))) << slots[4].toStdString();
        // The chosen row carries its check mark at its end, the others none; each row its clock.
        const auto endMark = [this](const char* at) {
            auto* mark = present<QLabel>(QStringLiteral("bookingTimeSlot_") + QString::fromLatin1(at) + QStringLiteral("End"));
            return mark && !mark->pixmap().isNull();
        };
        // 18:00 is marked because the chip already stood there when the sheet opened.
        EXPECT_TRUE(endMark("1800"));
        EXPECT_FALSE(endMark("1930"));
        EXPECT_FALSE(present<QPushButton>(QStringLiteral("bookingTimeSlot_1930"))->icon().isNull());
        EXPECT_TRUE(slots[3].contains(QStringLiteral("07:30 PM — 08:00 PM"))) << slots[3].toStdString();
        EXPECT_EQ(labelText(QStringLiteral("bookingTimeSheetTitle")), QStringLiteral("Select time"));
        screenshot(QStringLiteral("booking_time_sheet"));
        // Every mark beside the words is one of the kit's icons, never a character.
        EXPECT_EQ(testsupport::pictographTexts(window()), QStringList());
        click(QStringLiteral("bookingTimeSlot_1930"));
        // Choosing a slot closes the sheet without a further button, so the wait is for the row to
        // disappear.
        testsupport::waitUntil([&] { return present(QStringLiteral("bookingTimeSlot_1930")) == nullptr; });
        settle(50ms);
        // The choice must reach the controller, and the chip must then show the new slot; both are
        // checked because either could change without the other.
        EXPECT_EQ(c->selectedTime.value(), QTime(19, 30));
        ASSERT_NE(present<QPushButton>(QStringLiteral("bookingTime")), nullptr);
        EXPECT_TRUE(present<QPushButton>(QStringLiteral("bookingTime"))->text().contains(QStringLiteral("07:30 PM - 08:00 PM")));
        (void)navigator().offAllNamed(Routes::MY_BOOKINGS_LIST_MOB);
        settle(50ms);
    }
}

// Stands in for a pop-up that opens and closes in the same moment. It counts how often it was
// opened in the caller's own variable, which has to live longer than the task.
QCoro::Task<void> formClosedAtOnce(int* opened)
{
    ++*opened;
    co_return;
}

// The product's card of the booking window shows the product's own dates (a product without an
// expiry shows none), the adult price says it includes taxes, and the places left are read again
// once the booking form closes, so a booking just made shows in them.
TEST_F(MyBookingsScreen, TheDetailShowsTheProductsDatesTheAdultPriceWithTaxesAndThePlacesLeftAfterABooking)
{
    clock().setNow(QDateTime(QDate(2026, 6, 1), QTime(10, 0), Qt::UTC));
    ReservationRules rules;
    rules.reservationDate = QStringLiteral("2026-06-11");
    rules.advanceBookingDays = 30;
    rules.maxPartySize = 12;
    rules.openingTime = QStringLiteral("18:00");
    rules.closingTime = QStringLiteral("23:00");
    Business business;
    business.id = QStringLiteral("biz-demo-001");
    // The two cases differ in adult price, expiry and the length of the description, so each
    // optional part of the page is seen both present and absent.
    const struct {
        const char* name;
        int64_t adultPrice;
        bool expires;
        QString end;
        QString description;
        bool cut; // longer than the card's twenty lines
    } cases[] = {
        {"an adult price and an expiry", 2500, true, QStringLiteral("21 Jun 2026"), QStringLiteral("Grilled favourites for all."),
         false},
        {"children only, no expiry", 0, false, QStringLiteral("\u2014"),
         QStringLiteral("Slow-smoked ribs, skewers and sides by the fire pit. ").repeated(120).trimmed(), true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        Product product = Product::empty();
        product.id = QStringLiteral("prd-rsv-001");
        product.productName = QStringLiteral("Family BBQ Night");
        product.createdDate = QDateTime(QDate(2026, 5, 27), QTime(12, 0), Qt::UTC);
        // The expiry date below is set in both cases. It is this flag that decides, so without it
        // a dash must be shown although a date is there.
        product.hasExpiryDate = row.expires;
        product.expiryDate = QDateTime(QDate(2026, 6, 21), QTime(12, 0), Qt::UTC);
        product.description = row.description;
        ReservationRules priced = rules;
        priced.adultPrice = row.adultPrice;
        priced.childPrice10To18 = 1500;
        product.reservationRules = priced;
        BookingArgs args;
        args.product = product;
        args.business = business;
        // The first number answers the read on opening, the second the one after the form closes.
        source->seats = {12, 9};
        // The source is shared by both cases, so the count starts again for each.
        source->seatReads = 0;
        auto hooks = std::make_shared<ReservationPopupHooks>();
        int formsOpened = 0;
        // The form in its pop-up: a booking of three is made there and the pop-up closes.
        hooks->onBookInPopup = [&formsOpened](Product, Business) { return formClosedAtOnce(&formsOpened); };
        auto c = std::make_shared<ReservationDetailMobController>(args, source, hooks);
        // As its route or pop-up does: the controller is ready once its page shows.
        showPage([c] {
            // The page has to exist before attachView can be given it. Calling it here starts the
            // controller in the same order as a route or pop-up would.
            QWidget* page = booking_views::detailView(c, [] {});
            c->attachView(page);
            return page;
        });
        // Both the count and the words are waited for, since the read is counted before its answer
        // has reached the label.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle(20ms);
            return source->seatReads == 1 && labelText(QStringLiteral("bookingSeatsAvailable")) == QLatin1String("12 remaining");
        })) << labelText(QStringLiteral("bookingSeatsAvailable")).toStdString();
        EXPECT_EQ(labelText(QStringLiteral("bookingStartDate")), QStringLiteral("27 May 2026"));
        // A description longer than twenty lines is cut at the twentieth, whole on hover.
        const QString description = labelText(QStringLiteral("bookingDescriptionText"));
        if (row.cut) {
            // The label's text holds its own line breaks once it is cut, so the lines can be
            // counted by splitting it.
            const QStringList lines = description.split(u'\n');
            EXPECT_EQ(lines.size(), 20);
            // The last line ends in an ellipsis, the sign that something was left out.
            EXPECT_TRUE(lines.back().endsWith(QChar(0x2026))) << lines.back().toStdString();
            EXPECT_EQ(present(QStringLiteral("bookingDescriptionText"))->toolTip(), row.description);
        } else {
            EXPECT_EQ(description, row.description);
        }
        ASSERT_NE(present<FillBar>(QStringLiteral("bookingTakenShare")), nullptr);
        // The bar shows the share taken: 12 of 12 places are left, so 0 of 12.
        EXPECT_DOUBLE_EQ(present<FillBar>(QStringLiteral("bookingTakenShare"))->fraction(), 0.0) << "nothing booked yet";
        EXPECT_EQ(labelText(QStringLiteral("bookingOpening")), QStringLiteral("18:00"));
        EXPECT_EQ(labelText(QStringLiteral("bookingClosing")), QStringLiteral("23:00"));
        EXPECT_EQ(labelText(QStringLiteral("bookingEndDate")), row.end);
        // An adult price of 0 means that no adult row is shown at all, not a row with a price of
        // zero.
        EXPECT_EQ(present(QStringLiteral("bookingPriceAdult")) != nullptr, row.adultPrice > 0);
        // Without an adult row there is no such label and the helper gives an empty text, so one
        // comparison serves both cases.
        EXPECT_EQ(labelText(QStringLiteral("bookingPriceAdultSubtitle")),
                  row.adultPrice > 0 ? QStringLiteral("Inclusive of taxes") : QString());
        EXPECT_EQ(labelText(QStringLiteral("bookingPriceChild10To18")), QStringLiteral("Rs. 1500"));
        // The words about taxes belong to the adult row; the child's row must not carry them.
        EXPECT_EQ(present(QStringLiteral("bookingPriceChild10To18Subtitle")), nullptr);
        if (row.adultPrice > 0)
            screenshot(QStringLiteral("booking_detail_window_card"));
        // Every mark beside the words is one of the kit's icons, never a character.
        EXPECT_EQ(testsupport::pictographTexts(window()), QStringList());

        // The press runs the hook, which opens the counted form. It closes at once, and that must
        // set off the second read.
        click(QStringLiteral("reservationBook"));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle(20ms);
            return labelText(QStringLiteral("bookingSeatsAvailable")) == QLatin1String("9 remaining");
        })) << labelText(QStringLiteral("bookingSeatsAvailable")).toStdString()
            << " after " << source->seatReads << " reads and " << formsOpened << " forms";
        EXPECT_EQ(formsOpened, 1);
        // Exactly one read before and one after: more would mean that the page reads the places
        // when nothing has changed.
        EXPECT_EQ(source->seatReads, 2);
        ASSERT_NE(present<FillBar>(QStringLiteral("bookingTakenShare")), nullptr);
        // Of 12 places 9 are left, so 3 / 12 = 0.25 is taken.
        EXPECT_DOUBLE_EQ(present<FillBar>(QStringLiteral("bookingTakenShare"))->fraction(), 0.25) << "3 of 12 booked";
        // Nine places left: the notice of few places, tinted in the primary colour.
        QWidget* low = present(QStringLiteral("bookingLow"));
        ASSERT_NE(low, nullptr);
        // The tint is searched for in the style sheet as text, so it has to be written in the same
        // form, with its opacity first.
        EXPECT_TRUE(low->styleSheet().contains(colourAtOpacity(AppColors::primary(), 0.10).name(QColor::HexArgb)))
            << low->styleSheet().toStdString();
        EXPECT_EQ(present(QStringLiteral("bookingFull")), nullptr);
    }
}

// The business's reason for refusing a booking stands in its own card, in the rejected status's
// colours, only for a rejected booking that gives one.
TEST_F(MyBookingsScreen, ARejectedBookingShowsTheBusinesssReasonOnlyWhenItGivesOne)
{
    // A status and a reason with what the page must do: show the card or not, and cut the text or
    // not.
    struct Row {
        const char* name;
        const char* status;
        std::optional<QString> reason;
        bool shown;
        bool cut = false; // longer than the card's ten lines
    };
    // The sentence is repeated 40 times to run well past ten lines at the width of the card.
    const QString longReason = QStringLiteral("Fully booked that night, and the terrace is closed. ").repeated(40).trimmed();
    // Both conditions are tried apart: a rejected booking with a blank or missing reason shows no
    // card, and neither does a pending one that still holds a reason.
    for (const Row& row : std::vector<Row>{{"rejected with a reason", "rejected", QStringLiteral("Fully booked that night"), true},
                                           {"rejected at length", "rejected", longReason, true, true},
                                           {"rejected in capitals", "REJECTED", QStringLiteral("Closed for a wedding"), true},
                                           {"rejected with a blank reason", "rejected", QStringLiteral("   "), false},
                                           {"rejected without a reason", "rejected", std::nullopt, false},
                                           {"pending, a reason left over", "pending", QStringLiteral("Fully booked"), false}}) {
        SCOPED_TRACE(row.name);
        Reservation r = booking("res-9", row.status);
        r.rejectionReason = row.reason;
        open(Routes::MY_BOOKING_DETAIL_MOB, std::any(fw::ArgMap{{QStringLiteral("reservation"), std::any(r)}}));
        // Presence is compared with the expected flag, so the same line checks the rows that show
        // the card and those that must not.
        EXPECT_EQ(present(QStringLiteral("myBookingRejection")) != nullptr, row.shown);
        if (row.shown && !row.cut) {
            EXPECT_EQ(labelText(QStringLiteral("myBookingRejectionText")), *row.reason);
        }
        if (row.cut) {
            // The cut text carries its own line breaks, as the product's description does, but
            // stops at ten lines.
            const QStringList lines = labelText(QStringLiteral("myBookingRejectionText")).split(u'\n');
            EXPECT_EQ(lines.size(), 10);
            EXPECT_TRUE(lines.back().endsWith(QChar(0x2026))) << lines.back().toStdString();
            // What the cut leaves out must still be within reach, so the tooltip holds the reason
            // in full.
            EXPECT_EQ(present(QStringLiteral("myBookingRejectionText"))->toolTip(), *row.reason);
        }
        // The string_view makes this a comparison of characters; two plain pointers would be
        // compared by address. The condition leaves one row, so the picture is taken once.
        if (row.shown && row.status == std::string_view("rejected") && !row.cut) {
            window()->setFixedSize(390, 844);
            settle(50ms);
            screenshot(QStringLiteral("phone_my_booking_rejected"));
            window()->setFixedSize(kWindowSize);
        }
        (void)navigator().offAllNamed(Routes::MY_BOOKINGS_LIST_MOB);
        settle(50ms);
    }
}

// The booking's status chip carries its status's icon in the chip's ink: a check for an accepted
// booking, a cross for a refused one, a clock for one waiting (and for a status it does not know).
TEST_F(MyBookingsScreen, TheBookingsChipCarriesTheIconOfItsStatus)
{
    // Without the icon font there is nothing to compare the chip's icon with, so the test is
    // skipped and not failed.
    if (!materialicons::isAvailable())
        GTEST_SKIP() << "the icon font is not bundled in this build";
    struct Row {
        const char* status;
        MaterialIcon icon;
    };
    const Row rows[] = {{"accepted", MaterialIcon::checkCircle},
                        {"REJECTED", MaterialIcon::cancel},
                        {"pending", MaterialIcon::schedule},
                        {"on hold", MaterialIcon::schedule}};
    // Every icon the chip may carry. Each one is drawn for each row, so a wrong icon shows up as a
    // match where none should be.
    const MaterialIcon all[] = {MaterialIcon::checkCircle, MaterialIcon::cancel, MaterialIcon::schedule};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.status);
        open(Routes::MY_BOOKING_DETAIL_MOB, std::any(fw::ArgMap{{QStringLiteral("reservation"), std::any(booking("res-9", row.status))}}));
        QLabel* chip = present<QLabel>(QStringLiteral("myBookingStatus"));
        ASSERT_NE(chip, nullptr);
        auto* mark = chip->findChild<QLabel*>(QStringLiteral("pillIcon"));
        ASSERT_NE(mark, nullptr);
        EXPECT_TRUE(mark->isVisible());
        // The icon is a child of the chip's label, so its geometry is given in the chip's own
        // coordinates and can be compared with the chip's rectangle directly.
        EXPECT_TRUE(chip->rect().contains(mark->geometry())) << "inside the chip";
        // The icon stands bare on the chip: neither the chip's fill nor its ring is drawn again
        // around it.
        QImage bare(mark->size(), QImage::Format_ARGB32_Premultiplied);
        // A new image holds undefined pixels, so it is cleared first; otherwise the corner checks
        // could read leftovers.
        bare.fill(Qt::transparent);
        // Drawn without the window background flag, so the image receives what the icon's label
        // paints and not what lies behind it.
        mark->render(&bare, QPoint(), QRegion(), QWidget::DrawChildren);
        // A style inherited from the chip would fill the label up to its edges, so two opposite
        // corners must have stayed fully transparent.
        EXPECT_EQ(bare.pixelColor(0, 0).alpha(), 0);
        EXPECT_EQ(bare.pixelColor(mark->width() - 1, mark->height() - 1).alpha(), 0);
        const QImage shown = mark->pixmap().toImage();
        const QColor ink = kit::customerBookingStatusLook(QString::fromLatin1(row.status)).foreground;
        for (const MaterialIcon other : all) {
            // Drawn with the same size, ink and pixel ratio as the chip's icon. A difference in
            // any of these would make the pictures unequal even for the right icon.
            const QImage drawn = materialicons::pixmap(other, mark->width(), ink, mark->devicePixelRatioF()).toImage();
            // Equal pictures are required for the row's own icon and unequal ones for the other
            // two, so one line checks both directions.
            EXPECT_EQ(shown == drawn, other == row.icon) << "icon " << int(other);
        }
        (void)navigator().offAllNamed(Routes::MY_BOOKINGS_LIST_MOB);
        settle(50ms);
    }
}

// The review's header names the venue with its number and a Call button for a customer; at the
// till there is no header at all.
TEST_F(MyBookingsScreen, TheReviewOffersTheVenuesNumberToACustomerOnly)
{
    // A number and a place of booking with two answers: whether the header appears and whether it
    // offers a call.
    struct Row {
        const char* name;
        bool pointOfSale;
        std::optional<QString> phone;
        bool header;
        bool call;
    };
    // A blank number counts as none, so it gives a header without a button. At the till even a
    // good number gives neither.
    for (const Row& row : std::vector<Row>{{"a customer, the venue's number", false, QStringLiteral(" +923111222333 "), true, true},
                                           {"a customer, no number", false, std::nullopt, true, false},
                                           {"a customer, a blank number", false, QStringLiteral("  "), true, false},
                                           {"at the till", true, QStringLiteral("+923111222333"), false, false}}) {
        SCOPED_TRACE(row.name);
        BookingArgs args;
        args.isPointOfSale = row.pointOfSale;
        // The id is empty because the booking under review has not been stored yet.
        Reservation r = booking("", "pending");
        r.businessPhone = row.phone;
        r.businessAddress = QStringLiteral("F-7 Markaz, Islamabad");
        args.reservation = r;
        auto c = std::make_shared<ReservationConfirmationMobController>(args, source, std::make_shared<SilentDialogs>());
        showPage([c] { return booking_views::confirmationView(c, [] {}); });
        settle(50ms);
        EXPECT_EQ(present(QStringLiteral("reviewHeader")) != nullptr, row.header);
        EXPECT_EQ(present(QStringLiteral("reviewCall")) != nullptr, row.call);
        if (row.call) {
            // The number was given with a blank on each side. A trailing one left in place would
            // make this check fail.
            EXPECT_TRUE(labelText(QStringLiteral("reviewBusinessPhone")).endsWith(QStringLiteral("+923111222333")))
                << labelText(QStringLiteral("reviewBusinessPhone")).toStdString();
            window()->setFixedSize(390, 844);
            settle(50ms);
            screenshot(QStringLiteral("phone_booking_review_venue_number"));
            // Every mark beside the words is one of the kit's icons, never a character.
            EXPECT_EQ(testsupport::pictographTexts(window()), QStringList());
            window()->setFixedSize(kWindowSize);
        } else {
            // Without a call there must be no phone line either, so a blank number leaves no empty
            // row behind.
            EXPECT_EQ(present(QStringLiteral("reviewBusinessPhone")), nullptr);
        }
    }
}

// While the form asks the back end for the customer's bookings of that day, its button says so
// and takes no press; once the answer is in, it reads as before and the review opens.
TEST_F(MyBookingsScreen, TheFormsButtonSaysPleaseWaitWhileItChecksTheDay)
{
    // 1 June lies inside the window that the rules below give, so the form accepts a booking.
    clock().setNow(QDateTime(QDate(2026, 6, 1), QTime(10, 0), Qt::UTC));
    Product product = Product::empty();
    product.id = QStringLiteral("prd-rsv-001");
    product.productName = QStringLiteral("Family BBQ Night");
    ReservationRules rules;
    rules.reservationDate = QStringLiteral("2026-06-11");
    rules.advanceBookingDays = 30;
    rules.maxPartySize = 12;
    rules.openingTime = QStringLiteral("18:00");
    rules.closingTime = QStringLiteral("20:00");
    rules.adultPrice = 2500;
    product.reservationRules = rules;
    Business business;
    business.id = QStringLiteral("biz-demo-001");
    BookingArgs args;
    args.product = product;
    args.business = business;
    auto hooks = std::make_shared<ReservationPopupHooks>();
    int reviews = 0;
    // Takes the place of the review's pop-up: opening it is counted and it closes at once, so the
    // form is in view again for the last checks.
    hooks->onProceedToConfirmationInPopup = [&reviews](Reservation, bool, std::optional<jsonio::JsonMap>) {
        return formClosedAtOnce(&reviews);
    };
    auto c = std::make_shared<ReservationFormMobController>(args, source, std::make_shared<SilentDialogs>(), hooks);
    showPage([c] { return booking_views::formView(c, [] {}); });
    settle(50ms);
    // The name, phone and number of adults are the three fields marked as required; with them
    // filled in, the press gets as far as asking the source.
    c->nameField.text.set(QStringLiteral("Demo Customer"));
    c->phoneField.text.set(QStringLiteral("3001234567"));
    c->adultsField.text.set(QStringLiteral("2"));
    // The button is looked up anew at each use, because the form may rebuild it when its state
    // changes and a kept pointer could then be left hanging.
    const auto button = [&] { return present<CustomButtonNew>(QStringLiteral("reservationProceed")); };
    ASSERT_NE(button(), nullptr);
    EXPECT_EQ(button()->label(), QStringLiteral("Continue to confirmation"));
    // The name, phone and adults captions carry a red mark; the fields' own check stays off, the
    // controller checks the form as a whole.
    struct Mark {
        const char* field;
        const char* caption;
        fw::FormField* owned;
    };
    // For each field the caption, the mark and the field object are checked together, the label
    // and mark being found by the field's name with a suffix.
    for (const Mark& m : {Mark{"nameField", "Full name", &c->nameField}, Mark{"phoneField", "Phone number", &c->phoneField},
                          Mark{"adultsField", "Adults (18+ years)", &c->adultsField}}) {
        SCOPED_TRACE(m.field);
        EXPECT_EQ(labelText(QString::fromLatin1(m.field) + QStringLiteral("Label")), QString::fromLatin1(m.caption));
        auto* mark = present<QLabel>(QString::fromLatin1(m.field) + QStringLiteral("RequiredMark"));
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->text().trimmed(), QStringLiteral("*"));
        EXPECT_EQ(mark->palette().color(QPalette::WindowText), QColor(0xDC, 0x26, 0x26));
        // The mark is for the eye alone: a field that also checked itself would judge its value
        // apart from the controller.
        EXPECT_FALSE(m.owned->isRequired());
    }
    EXPECT_EQ(present(QStringLiteral("specialRequestsFieldRequiredMark")), nullptr);

    // Holds the next list read, which is the form's question about the customer's bookings, so the
    // button can be looked at while it waits.
    source->gate = std::make_shared<fw::Completer<bool>>();
    auto answer = source->gate;
    click(QStringLiteral("reservationProceed"));
    // The count shows that the question was asked, and the button's state that the form knows it
    // is waiting; both are needed before the checks below.
    testsupport::waitUntil([&] { return source->lists == 1 && button() && button()->isLoading(); });
    ASSERT_NE(button(), nullptr);
    EXPECT_EQ(button()->label(), QStringLiteral("Please wait..."));
    EXPECT_FALSE(button()->isActive());
    window()->setFixedSize(390, 844);
    settle(50ms);
    screenshot(QStringLiteral("phone_booking_form_checking_day"));
    window()->setFixedSize(kWindowSize);
    // A second press while the first still waits. The gate is already used up, so a second read
    // would pass freely and be counted.
    click(QStringLiteral("reservationProceed"));
    settle(20ms);
    EXPECT_EQ(source->lists, 1) << "a press while the day is checked is ignored";

    // The source has no bookings to report, so nothing stands in the way and the form goes on to
    // the review.
    answer->complete(true);
    testsupport::waitUntil([&] { return reviews == 1; });
    settle(50ms);
    // Just one review, although the button was pressed twice.
    EXPECT_EQ(reviews, 1);
    ASSERT_NE(button(), nullptr);
    // The button returns to its first words and takes presses again, so a customer coming back
    // from the review can go on.
    EXPECT_EQ(button()->label(), QStringLiteral("Continue to confirmation"));
    EXPECT_TRUE(button()->isActive());
}

// The product's picture heads its page only for an approved product that has one; the name
// stands over it without its bracketed suffix, and the venue and its place under it.
TEST_F(MyBookingsScreen, TheProductsPictureHeadsItsPageOnlyWhenTheProductIsApproved)
{
    // A product's approval and pictures with whether its picture may be shown; both conditions
    // have to hold.
    struct Row {
        const char* name;
        const char* approval;
        QStringList images;
        bool picture;
    };
    Business business;
    business.id = QStringLiteral("biz-demo-001");
    business.name = QStringLiteral("Demo Grill House");
    business.addressInfo.address = QStringLiteral("F-7 Markaz");
    // The second row has the same picture as the first and differs in its approval alone; the
    // third is approved but has nothing to show.
    for (const Row& row : std::vector<Row>{{"approved with a picture", "01", {QStringLiteral("data:image/png;base64,AAAA")}, true},
                                           {"awaiting approval", "10", {QStringLiteral("data:image/png;base64,AAAA")}, false},
                                           {"approved without pictures", "01", {}, false}}) {
        SCOPED_TRACE(row.name);
        Product product = Product::empty();
        product.id = QStringLiteral("prd-rsv-001");
        // The bracketed part must be missing from the title on the detail page and from the form's
        // card alike.
        product.productName = QStringLiteral("Family BBQ Night (weekends)");
        product.approvalStatus = QString::fromLatin1(row.approval);
        product.imageUrls = row.images;
        BookingArgs args;
        args.product = product;
        args.business = business;
        auto c = std::make_shared<ReservationDetailMobController>(args, source, std::make_shared<ReservationPopupHooks>());
        showPage([c] { return booking_views::detailView(c, [] {}); });
        settle(50ms);
        // The header is there in each row, with or without a picture, since it also carries the
        // name, the place and the way back.
        auto* header = present<kit::PictureHeader>(QStringLiteral("reservationProduct"));
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->showsPicture(), row.picture);
        EXPECT_EQ(labelText(QStringLiteral("reservationProductTitle")), QStringLiteral("Family BBQ Night"));
        // The venue's name and its address are joined by a comma; the check looks at the end of
        // the text, so something may stand before them.
        EXPECT_TRUE(labelText(QStringLiteral("reservationProductPlace")).endsWith(QStringLiteral("Demo Grill House, F-7 Markaz")));
        EXPECT_NE(present(QStringLiteral("reservationProductBack")), nullptr);
        // Without rules there are no places: the neutral notice that booking is full.
        QWidget* full = present(QStringLiteral("bookingFull"));
        ASSERT_NE(full, nullptr);
        // The notice of few places uses the primary tint; this one must not, so that the two can
        // be told apart.
        EXPECT_FALSE(full->styleSheet().contains(colourAtOpacity(AppColors::primary(), 0.10).name(QColor::HexArgb)));
        // The form's product card follows the same rule in its 80 square.
        auto form = std::make_shared<ReservationFormMobController>(args, source, std::make_shared<SilentDialogs>(),
                                                                   std::make_shared<ReservationPopupHooks>());
        showPage([form] { return booking_views::formView(form, [] {}); });
        settle(50ms);
        // Picture and icon exclude each other: each row must show one of them and not both.
        EXPECT_EQ(present(QStringLiteral("bookingFormProductPicture")) != nullptr, row.picture);
        EXPECT_EQ(present(QStringLiteral("bookingFormProductIcon")) != nullptr, !row.picture);
        EXPECT_EQ(labelText(QStringLiteral("bookingFormProductName")), QStringLiteral("Family BBQ Night"));
        // The form took the detail's place above, so the detail is shown once more for the
        // pictures that follow.
        showPage([c] { return booking_views::detailView(c, [] {}); });
        settle(50ms);
        if (!row.picture && row.images.isEmpty()) {
            screenshot(QStringLiteral("booking_detail_no_picture"));
            window()->setFixedSize(390, 844);
            settle(50ms);
            screenshot(QStringLiteral("phone_booking_detail_no_picture"));
            window()->setFixedSize(kWindowSize);
        }
    }
}

} // namespace customer_booking_screens_test
