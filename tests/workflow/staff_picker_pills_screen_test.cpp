// The delivery person's picker on screen: each rider's login and check-in pills read what the
// sign-in look-up and the attendance list answered, green for yes and red for no, in the light and
// the dark theme; Select refuses a rider not signed in and on shift, and hands back one who is.
// "Add New Delivery Person" opens the team's member form over the picker only for a role that may
// create staff, and says "Operation not allowed" to any other.
#include "app/theme/theme_state.h"
#include "workflow_fixture.h"

#include "e2e/kit_picker_clicks.h"

#include "app/core/utils/staff_attendance_status.h"
#include "app/core/constants/routes.h"
#include "app/core/session/shared_pref_query.h"
#include "app/modules/staff_pickers/staff_pickers_feature.h"
#include "app/routes/app_pages.h"
#include "app/shell/feature.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"
#include "support/fake_session_view.h"
#include "support/answering_dialogs.h"
#include "support/installed_theme.h"
#include "support/screen_fixture.h"

#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListView>

namespace workflowtest {

namespace {

struct RidersSignedIn final : SignedInLookup {
    std::set<QString> in;
    QStringList asked;
    // With `hold`, each answer waits until the test releases that person's look-up.
    bool hold = false;
    std::map<QString, std::shared_ptr<fw::detail::Latch>> gates;
    QCoro::Task<bool> isSignedIn(QString userId) override
    {
        asked << userId;
        if (hold) {
            auto gate = std::make_shared<fw::detail::Latch>();
            gates[userId] = gate;
            co_await fw::detail::LatchAwaiter{gate.get()};
        }
        co_return in.count(userId) > 0;
    }
    void release(const QString& id)
    {
        if (const auto found = gates.find(id); found != gates.end() && !found->second->done)
            found->second->open();
    }
    void releaseAll()
    {
        for (const auto& [id, gate] : gates)
            if (!gate->done)
                gate->open();
    }
};

struct RidersAttendance final : AttendanceListSource {
    std::map<QString, QDateTime> checkedIn; // employee id -> check-in of today
    QCoro::Task<std::optional<std::vector<Attendance>>> listAttendance(AttendanceQuery query) override
    {
        std::vector<Attendance> out;
        if (const auto found = checkedIn.find(query.employeeId); found != checkedIn.end()) {
            Attendance a;
            a.employeeId = query.employeeId;
            a.attendanceDate = query.attendanceDate;
            a.checkIn = found->second;
            out.push_back(a);
        }
        co_return out;
    }
};

// How much of each channel the pixels of `area` carry above the card's own grey.
struct Tint {
    double red = 0;
    double green = 0;
};
Tint tintOf(const QImage& image, const QRect& area)
{
    Tint t;
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            t.red += c.redF() - (c.greenF() + c.blueF()) / 2;
            t.green += c.greenF() - (c.redF() + c.blueF()) / 2;
            ++n;
        }
    if (n > 0) {
        t.red /= n;
        t.green /= n;
    }
    return t;
}

} // namespace

class StaffPickerPillsScreen : public WorkflowTest, public testsupport::ScreenFixture {
protected:
    void SetUp() override
    {
        WorkflowTest::SetUp();
        WorkflowTest::backend.on(
            "GET", "/api/v1/checkout/workflow-users",
            testsupport::ScriptedReply::json(
                200,
                areatest::envelope(
                    R"({"LinkedUsers":[{"id":"rider-in","name":"Bilal Rider","role":"DELIVERY_PERSON","phoneNo":"+923001110001"},
                                            {"id":"rider-out","name":"Kamran Rider","role":"DELIVERY_PERSON","phoneNo":"+923001110002"}]})")));
        // Bilal is signed in and checked in an hour ago; Kamran neither.
        signedIn->in = {QStringLiteral("rider-in")};
        attendance->checkedIn[QStringLiteral("rider-in")] = fw::Clock::instance().now().addSecs(-3600);
        fw::Registry::instance().put<SignedInLookup>(signedIn);
        fw::Registry::instance().put<AttendanceListSource>(attendance);
        // The attendance is asked for the business the session has chosen.
        auto session = std::make_shared<testsupport::FakeSessionView>();
        session->business = Business::empty(BusinessConfigDefaults::builtIn());
        session->business->id = businessId;
        fw::Registry::instance().put<SessionView>(session);
    }
    void TearDown() override
    {
        ThemeState::instance().setMode(ThemeMode::Light);
        AppColors::clear();
        WorkflowTest::TearDown();
    }

    std::shared_ptr<RidersSignedIn> signedIn = std::make_shared<RidersSignedIn>();
    std::shared_ptr<RidersAttendance> attendance = std::make_shared<RidersAttendance>();
    // What the picker handed back once it closed.
    std::shared_ptr<std::optional<std::optional<User>>> picked = std::make_shared<std::optional<std::optional<User>>>();

    static QCoro::Task<void> keep(QCoro::Task<std::optional<User>> picking,
                                  std::shared_ptr<std::optional<std::optional<User>>> into)
    {
        *into = co_await std::move(picking);
    }

    void openPicker(bool dark, const QString& picker = QStringLiteral("selectDeliveryPerson"))
    {
        installed_theme::apply(dark);
        showPage([] { return new QWidget; });
        picked->reset();
        fw::spawn(keep(StaffPickers::pick(&navigator(), picker, businessId), picked),
                  QStringLiteral("test.staffPicker"));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return list() && list()->isVisible() && list()->model()->rowCount() == 2;
        }));
        settle();
    }
    QListView* list() { return find<QListView>(QStringLiteral("pickList")); }
    QStringList badgesOf(int row)
    {
        const auto* rows = list() ? dynamic_cast<const fw::RowSource<kit::ChoiceRow>*>(list()->model()) : nullptr;
        const kit::ChoiceRow* shown = rows ? rows->rowAt(row) : nullptr;
        return shown ? shown->badges : QStringList{QStringLiteral("no row")};
    }

    // The band under a row's subtitle where its pills are drawn (past the person's icon): the login
    // pill's half, then the check-in pill's.
    std::pair<Tint, Tint> pillTints(int row)
    {
        const QImage image = list()->viewport()->grab().toImage();
        const QRect r = list()->visualRect(list()->model()->index(row, 0));
        const qreal scale = image.devicePixelRatio();
        const QRect band(int((r.left() + 16 + 52) * scale), int((r.top() + 48 + 4) * scale), int(70 * scale), int(10 * scale));
        const QRect second = band.translated(int(band.width() + 40 * scale), 0);
        return {tintOf(image, band), tintOf(image, second)};
    }
};

TEST_F(StaffPickerPillsScreen, EachPillIsGreenForYesAndRedForNoInBothThemes)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        ASSERT_NO_FATAL_FAILURE(openPicker(dark));
        screenshot(dark ? QStringLiteral("staff_picker_pills_dark") : QStringLiteral("staff_picker_pills_light"));
        const auto [inLogin, inCheck] = pillTints(0);
        const auto [outLogin, outCheck] = pillTints(1);
        for (const Tint& yes : {inLogin, inCheck})
            EXPECT_GT(yes.green, 0.02) << "Bilal is signed in and checked in: green pills";
        for (const Tint& no : {outLogin, outCheck})
            EXPECT_GT(no.red, 0.02) << "Kamran is neither: red pills";
        EXPECT_LT(inLogin.red, inLogin.green);
        EXPECT_LT(outLogin.green, outLogin.red);
        navigator().back();
        settle();
    }
}

// A row not chosen is its frame over the list: inside it the list's own background shows, in both
// themes; the chosen row is tinted.
TEST_F(StaffPickerPillsScreen, ARowNotChosenHasNoFillOfItsOwn)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        ASSERT_NO_FATAL_FAILURE(openPicker(dark));
        // A list background no row colour could be, so any fill of a row shows.
        QPalette marked = list()->palette();
        marked.setColor(QPalette::Base, QColor(0xF0, 0x0F, 0xF0));
        list()->setPalette(marked);
        list()->viewport()->setPalette(marked);
        settle();
        const auto insideAndGap = [&](int row) {
            const QImage image = list()->viewport()->grab().toImage();
            const qreal scale = image.devicePixelRatio();
            const QRect r = list()->visualRect(list()->model()->index(row, 0));
            // Clear of the texts and the radio mark; the gap is the 5 above the row's frame.
            const int x = int((r.right() - 60) * scale);
            return std::pair{image.pixelColor(x, int(r.center().y() * scale)).rgb(), image.pixelColor(x, int((r.top() + 1) * scale)).rgb()};
        };
        const auto [inside, gap] = insideAndGap(1);
        EXPECT_EQ(QColor(gap).name().toStdString(), "#f00ff0");
        EXPECT_EQ(QColor(inside).name().toStdString(), QColor(gap).name().toStdString());
        const QListView* l = list();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualRect(l->model()->index(1, 0)).center());
        settle();
        const auto [chosen, chosenGap] = insideAndGap(1);
        EXPECT_NE(QColor(chosen).name().toStdString(), QColor(chosenGap).name().toStdString()) << "the chosen row is tinted";
        navigator().back();
        settle();
    }
}

TEST_F(StaffPickerPillsScreen, SelectRefusesARiderNotSignedInAndOnShiftAndHandsBackOneWhoIs)
{
    ASSERT_NO_FATAL_FAILURE(openPicker(false));
    auto* select = e2e::inPicker<QPushButton>(QStringLiteral("staffPicker"), QStringLiteral("pickSelect"));
    ASSERT_NE(select, nullptr);
    EXPECT_FALSE(select->icon().isNull()) << "Select carries its check-list icon";
    // The foot holds Select alone, at its centre, under the list.
    const QWidget* page = select->parentWidget();
    const int middle = select->mapTo(page, select->rect().center()).x();
    EXPECT_LE(std::abs(middle - page->width() / 2), page->width() / 100) << "Select at x " << middle << " of a foot " << page->width() << " wide";
    EXPECT_GE(select->mapToGlobal(QPoint(0, 0)).y(), list()->mapToGlobal(QPoint(0, list()->height())).y())
        << "Select is not under the list";
    ASSERT_TRUE(e2e::clickPickerRow(*this, QStringLiteral("staffPicker"), QStringLiteral("rider-out")));
    ASSERT_TRUE(e2e::clickInPicker(*this, QStringLiteral("staffPicker"), QStringLiteral("pickSelect")));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return !errorToasts().isEmpty();
    }));
    EXPECT_EQ(errorToasts(), QStringList{QStringLiteral("Rider must be logged in and checked in to receive orders.")});
    EXPECT_FALSE(picked->has_value()) << "the picker stays open";
    EXPECT_TRUE(list() && list()->isVisible());

    // Kamran signs in and checks in; Refresh asks again and he passes.
    signedIn->in.insert(QStringLiteral("rider-out"));
    attendance->checkedIn[QStringLiteral("rider-out")] = fw::Clock::instance().now().addSecs(-60);
    ASSERT_TRUE(e2e::clickInPicker(*this, QStringLiteral("staffPicker"), QStringLiteral("pickRefresh")));
    ASSERT_TRUE(e2e::clickPickerRow(*this, QStringLiteral("staffPicker"), QStringLiteral("rider-out")));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        const auto [login, check] = pillTints(1);
        return login.green > 0.02 && check.green > 0.02;
    })) << "Kamran's pills turn green after the reload";
    ASSERT_TRUE(e2e::clickInPicker(*this, QStringLiteral("staffPicker"), QStringLiteral("pickSelect")));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return picked->has_value();
    }));
    ASSERT_TRUE(picked->value().has_value());
    EXPECT_EQ(picked->value()->id, QStringLiteral("rider-out"));
    EXPECT_EQ(errorToasts().size(), 1) << "no second refusal";
}

// Select of a rider or an order taker whose status has not come in is not held up and asks for
// nothing; once the list's statuses are in (every rider asked once), one not signed in and on
// shift is refused and one who is passes; the kitchen's staff are never asked.
TEST_F(StaffPickerPillsScreen, SelectLetsAStatusNotInYetThroughAndHoldsToOneThatHasComeIn)
{
    const auto person = [](const char* id, const char* role) {
        User u = User::empty();
        u.id = QString::fromLatin1(id);
        u.role = QString::fromLatin1(role);
        return u;
    };
    struct Case {
        const char* picker;
        User chosen;
        bool listedFirst; // the list loaded (and its statuses asked) before Select
        bool passes;
        QStringList asked;
        const char* refusal;
    };
    const QStringList riders{QStringLiteral("rider-in"), QStringLiteral("rider-out")};
    const Case cases[] = {
        {"selectDeliveryPerson", person("rider-out", "DELIVERY_PERSON"), false, true, {}, ""},
        {"selectOrderTakerPerson", person("rider-out", "ORDER_TAKER"), false, true, {}, ""},
        {"selectDeliveryPerson", person("rider-out", "DELIVERY_PERSON"), true, false, riders,
         "Rider must be logged in and checked in to receive orders."},
        {"selectDeliveryPerson", person("rider-in", "DELIVERY_PERSON"), true, true, riders, ""},
        {"selectPreparingPerson", person("rider-out", "ORDER_PREPARATION"), true, true, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picker + std::string(" ") + c.chosen.id.toStdString() + (c.listedFirst ? " listed" : ""));
        signedIn->asked.clear();
        const int toastsBefore = int(errorToasts().size());
        const kit::Pick<User> pick = StaffPickers::setup(QString::fromLatin1(c.picker), businessId);
        if (c.listedFirst) {
            QString error;
            const auto listed = testsupport::await(pick.load(QString(), QString(), &error));
            ASSERT_TRUE(listed.has_value() && listed->has_value()) << error.toStdString();
        }
        ASSERT_TRUE(pick.confirm);
        EXPECT_EQ(testsupport::await(pick.confirm({c.chosen})), std::optional<bool>(c.passes));
        QStringList asked = signedIn->asked;
        asked.sort();
        EXPECT_EQ(asked, c.asked) << "Select asks for no status of its own";
        const QStringList said = errorToasts().mid(toastsBefore);
        EXPECT_EQ(said, *c.refusal ? QStringList{QString::fromLatin1(c.refusal)} : QStringList{});
    }
}

// Without a business the rider's picker warns and lists no one; the others list no one quietly.
// Neither asks the back end. The rider's picker falls back on the signed-in user's own business.
TEST_F(StaffPickerPillsScreen, WithoutABusinessOnlyTheRidersPickerWarnsAndItFallsBackOnTheUsersOwn)
{
    const QString warning = QStringLiteral("Business not selected. Please select a business first.");
    const auto warnings = [&] {
        QStringList out;
        for (const auto& t : toasts)
            if (t.kind == fw::ToastKind::Warning)
                out << t.message;
        return out;
    };
    const struct {
        const char* picker;
        bool warns;
    } cases[] = {{"selectDeliveryPerson", true},
                 {"selectOrderTakerPerson", false},
                 {"selectPackagingPerson", false},
                 {"selectPreparingPerson", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picker);
        toasts.clear();
        const size_t sent = WorkflowTest::backend.requestsTo("GET", "/api/v1/checkout/workflow-users").size();
        const kit::Pick<User> pick = StaffPickers::setup(QString::fromLatin1(c.picker), QString());
        QString error;
        const auto listed = testsupport::await(pick.load(QString(), QString(), &error));
        ASSERT_TRUE(listed.has_value());
        ASSERT_TRUE(listed->has_value()) << "an empty list, not a failure";
        EXPECT_TRUE(listed->value().empty());
        EXPECT_EQ(warnings(), c.warns ? QStringList{warning} : QStringList{});
        EXPECT_TRUE(errorToasts().isEmpty());
        EXPECT_EQ(WorkflowTest::backend.requestsTo("GET", "/api/v1/checkout/workflow-users").size(), sent);
    }

    // A signed-in user of a business of their own: the rider's picker lists its riders.
    auto session = std::dynamic_pointer_cast<testsupport::FakeSessionView>(fw::Registry::instance().find<SessionView>());
    ASSERT_NE(session, nullptr);
    User owner = User::empty();
    owner.id = QStringLiteral("owner");
    owner.setHomeBusinessId(QStringLiteral("home-b"));
    session->user = owner;
    toasts.clear();
    const kit::Pick<User> pick = StaffPickers::setup(QStringLiteral("selectDeliveryPerson"), QString());
    QString error;
    const auto listed = testsupport::await(pick.load(QString(), QString(), &error));
    ASSERT_TRUE(listed.has_value() && listed->has_value());
    EXPECT_EQ(listed->value().size(), 2u);
    EXPECT_TRUE(warnings().isEmpty());
    const auto asked = WorkflowTest::backend.requestsTo("GET", "/api/v1/checkout/workflow-users");
    ASSERT_FALSE(asked.empty());
    EXPECT_TRUE(QString::fromStdString(asked.back().target).contains(QStringLiteral("businessId=home-b")))
        << asked.back().target;
}

// The list shows as soon as the staff are in, every rider and order taker with two "—" pills until
// their statuses come in: the riders' all asked at once and shown together once every one has
// answered, the order takers' asked one after another and each shown as it answers. A Select
// meanwhile is not held up.
TEST_F(StaffPickerPillsScreen, ThePillsShowADashUntilTheStatusesComeInTogetherForRidersOneByOneForOrderTakers)
{
    const QStringList dashes{QStringLiteral("—"), QStringLiteral("—")};
    const QStringList neither{QStringLiteral("Not logged in"), QStringLiteral("Not checked in")};
    const QString in = QStringLiteral("rider-in");
    const QString out = QStringLiteral("rider-out");
    const struct {
        const char* picker;
        const char* role;
        bool together;
    } cases[] = {{"selectDeliveryPerson", "DELIVERY_PERSON", true}, {"selectOrderTakerPerson", "ORDER_TAKER", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picker);
        const std::string role = c.role;
        WorkflowTest::backend.on(
            "GET", "/api/v1/checkout/workflow-users",
            testsupport::ScriptedReply::json(
                200, areatest::envelope(R"({"LinkedUsers":[{"id":"rider-in","name":"Bilal","role":")" + role +
                                        R"(","phoneNo":"1"},{"id":"rider-out","name":"Kamran","role":")" + role +
                                        R"(","phoneNo":"2"}]})")));
        signedIn->hold = true;
        signedIn->asked.clear();
        signedIn->gates.clear();
        ASSERT_NO_FATAL_FAILURE(openPicker(false, QString::fromLatin1(c.picker)));
        EXPECT_EQ(badgesOf(0), dashes);
        EXPECT_EQ(badgesOf(1), dashes);
        EXPECT_EQ(signedIn->asked, (c.together ? QStringList{in, out} : QStringList{in}));
        if (c.together)
            screenshot(QStringLiteral("staff_picker_statuses_pending"));

        signedIn->release(in);
        settle();
        if (c.together) {
            EXPECT_EQ(badgesOf(0), dashes) << "the riders' statuses come in together";
        } else {
            EXPECT_EQ(badgesOf(0).value(0), QStringLiteral("Logged in"));
            EXPECT_TRUE(badgesOf(0).value(1).startsWith(QStringLiteral("Check-in: "))) << badgesOf(0).join(u'|').toStdString();
            EXPECT_EQ(badgesOf(1), dashes);
            EXPECT_EQ(signedIn->asked, (QStringList{in, out})) << "the next order taker asked once the first answered";
        }
        signedIn->release(out);
        settle();
        EXPECT_EQ(badgesOf(0).value(0), QStringLiteral("Logged in"));
        EXPECT_EQ(badgesOf(1), neither);
        navigator().back();
        settle();
    }

    // Kamran chosen before his status is in: Select hands him back.
    WorkflowTest::backend.on(
        "GET", "/api/v1/checkout/workflow-users",
        testsupport::ScriptedReply::json(
            200, areatest::envelope(
                     R"({"LinkedUsers":[{"id":"rider-out","name":"Kamran","role":"DELIVERY_PERSON","phoneNo":"2"}]})")));
    signedIn->gates.clear();
    installed_theme::apply(false);
    showPage([] { return new QWidget; });
    picked->reset();
    fw::spawn(keep(StaffPickers::pick(&navigator(), QStringLiteral("selectDeliveryPerson"), businessId), picked),
              QStringLiteral("test.staffPicker"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return list() && list()->isVisible() && list()->model()->rowCount() == 1;
    }));
    EXPECT_EQ(badgesOf(0), dashes);
    ASSERT_TRUE(e2e::clickPickerRow(*this, QStringLiteral("staffPicker"), out));
    ASSERT_TRUE(e2e::clickInPicker(*this, QStringLiteral("staffPicker"), QStringLiteral("pickSelect")));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return picked->has_value();
    }));
    ASSERT_TRUE(picked->value().has_value());
    EXPECT_EQ(picked->value()->id, out);
    EXPECT_TRUE(errorToasts().isEmpty()) << errorToasts().join(u'|').toStdString();
    signedIn->releaseAll(); // the look-up answers after the picker closed: nothing is drawn
    settle();
}

TEST_F(StaffPickerPillsScreen, AddNewOpensTheMemberFormOnlyForARoleThatMayCreateStaff)
{
    registry().put<ControllerDialogs>(std::make_shared<testsupport::AnsweringDialogs>());
    const struct {
        const char* role;
        bool mayCreate;
    } cases[] = {{"CASHIER", true}, {"ORDER_TAKER", false}, {"DELIVERY_PERSON", false}, {"SUPER_ADMIN", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.role);
        signIn(QString::fromLatin1(c.role));
        toasts.clear();
        ASSERT_NO_FATAL_FAILURE(openPicker(false));
        auto* add = e2e::inPicker<QPushButton>(QStringLiteral("staffPicker"), QStringLiteral("pickAddNew"));
        ASSERT_NE(add, nullptr);
        EXPECT_TRUE(add->text().endsWith(QStringLiteral("Add New Delivery Person"))) << add->text().toStdString();
        ASSERT_TRUE(e2e::clickInPicker(*this, QStringLiteral("staffPicker"), QStringLiteral("pickAddNew")));
        const auto formShown = [] {
            const auto widgets = QApplication::allWidgets();
            return std::any_of(widgets.begin(), widgets.end(), [](const QWidget* w) {
                return w->objectName() == QLatin1String("CreateUpdateTeamView") && w->isVisible();
            });
        };
        if (c.mayCreate) {
            ASSERT_TRUE(testsupport::waitUntil([&] {
                settle();
                return formShown();
            })) << "the member form opens over the picker";
            EXPECT_TRUE(errorToasts().isEmpty()) << errorToasts().join(u'|').toStdString();
            navigator().back(); // the form, unsaved
            settle();
            EXPECT_FALSE(formShown());
            EXPECT_TRUE(list() && list()->isVisible()) << "back in the picker";
        } else {
            ASSERT_TRUE(testsupport::waitUntil([&] {
                settle();
                return !errorToasts().isEmpty();
            }));
            EXPECT_EQ(errorToasts(), QStringList{QStringLiteral("Operation not allowed")});
            EXPECT_FALSE(formShown());
        }
        EXPECT_FALSE(picked->has_value()) << "the picker stays open";
        navigator().back();
        settle();
    }
}

// The phone layout's picker is a page of its own: it lists the business named by the opener,
// hands back {"user": the rider chosen}, refuses a rider off shift as the pop-up does, and back
// hands back an empty map.
TEST_F(StaffPickerPillsScreen, ThePickersOwnPageHandsBackTheChosenRiderAndBackHandsBackNothing)
{
    AppPages::install(navigator().routes(), {staffPickersFeature()});
    // The owner works in the business: the page's guard lets the owner through.
    Business business = Business::empty(BusinessConfigDefaults::builtIn());
    business.id = businessId;
    business.businessType = QStringLiteral("RESTAURANT");
    SharedPrefQuery::setBusinessAsDefault(business);
    showPage([] { return new QWidget; });
    auto result = std::make_shared<std::optional<std::any>>();
    const auto open = [&] {
        result->reset();
        fw::spawn(
            [](fw::Navigator* nav, QString business, std::shared_ptr<std::optional<std::any>> into) -> QCoro::Task<void> {
                fw::ArgMap arguments{{StaffPickerPageController::kBusinessIdKey, business}};
                auto opened = nav->toNamed(Routes::SELECT_DELIVERY_PERSON, std::any(std::move(arguments)));
                *into = co_await std::move(opened);
            }(&navigator(), businessId, result),
            QStringLiteral("test.staffPickerPage"));
        settle();
    };
    // The page holds the same picker as the pop-up.
    const QString picker = QStringLiteral("staffPicker");

    open();
    ASSERT_EQ(navigator().currentRoute(), Routes::SELECT_DELIVERY_PERSON);
    EXPECT_FALSE(navigator().top()->isPopup()) << "a page, not a pop-up";
    ASSERT_TRUE(e2e::clickPickerRow(*this, picker, QStringLiteral("rider-out")));
    ASSERT_TRUE(e2e::clickInPicker(*this, picker, QStringLiteral("pickSelect")));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return !errorToasts().isEmpty();
    }));
    EXPECT_EQ(errorToasts(), QStringList{QStringLiteral("Rider must be logged in and checked in to receive orders.")});
    EXPECT_FALSE(result->has_value()) << "the page stays open";
    screenshot(QStringLiteral("staff_picker_page_refused"));

    ASSERT_TRUE(e2e::clickPickerRow(*this, picker, QStringLiteral("rider-in")));
    ASSERT_TRUE(e2e::clickInPicker(*this, picker, QStringLiteral("pickSelect")));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return result->has_value();
    }));
    const std::optional<User> chosen = fw::argValue<User>(**result, QStringLiteral("user"));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->id, QStringLiteral("rider-in"));
    EXPECT_EQ(chosen->name, QStringLiteral("Bilal Rider"));
    EXPECT_NE(navigator().currentRoute(), Routes::SELECT_DELIVERY_PERSON);
    const auto asked = WorkflowTest::backend.requestsTo("GET", "/api/v1/checkout/workflow-users");
    ASSERT_FALSE(asked.empty());
    const QString target = QString::fromStdString(asked.back().target);
    EXPECT_TRUE(target.contains(QStringLiteral("businessId=") + businessId)) << target.toStdString();
    EXPECT_TRUE(target.contains(QStringLiteral("roles=DELIVERY_PERSON"))) << target.toStdString();

    open();
    ASSERT_EQ(navigator().currentRoute(), Routes::SELECT_DELIVERY_PERSON);
    navigator().back();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return result->has_value();
    }));
    EXPECT_FALSE(fw::argValue<User>(**result, QStringLiteral("user")).has_value()) << "back chooses no one";
}

} // namespace workflowtest
