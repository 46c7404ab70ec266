// The delivery person's picker on screen: once the sign-in look-up and the attendance list can be
// asked, each rider's login and check-in pills read what they answered, green for yes and red for
// no, in the light and the dark theme; without them every pill says "—" in the neutral colour.
#include "workflow_fixture.h"

#include "app/core/utils/staff_attendance_status.h"
#include "app/modules/staff_pickers/staff_pickers_feature.h"
#include "app/shell/theme/app_colors.h"
#include "framework/async.h"
#include "support/fake_session_view.h"
#include "support/installed_theme.h"
#include "support/screen_fixture.h"

#include <QtGui/QImage>
#include <QtWidgets/QListView>

namespace workflowtest {

namespace {

struct RidersSignedIn final : SignedInLookup {
    std::set<QString> in;
    QCoro::Task<bool> isSignedIn(QString userId) override { co_return in.count(userId) > 0; }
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
    }
    void TearDown() override
    {
        ThemeState::instance().setMode(ThemeMode::Light);
        AppColors::clear();
        WorkflowTest::TearDown();
    }

    void openPicker(bool dark)
    {
        installed_theme::apply(dark);
        showPage([] { return new QWidget; });
        fw::spawn(StaffPickers::pick(&navigator(), QStringLiteral("selectDeliveryPerson"), businessId),
                  QStringLiteral("test.staffPicker"));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return list() && list()->isVisible() && list()->model()->rowCount() == 2;
        }));
        settle();
    }
    QListView* list() { return find<QListView>(QStringLiteral("pickList")); }

    // The band under a row's subtitle where its pills are drawn: the login pill's half, then the
    // check-in pill's.
    std::pair<Tint, Tint> pillTints(int row)
    {
        const QImage image = list()->viewport()->grab().toImage();
        const QRect r = list()->visualRect(list()->model()->index(row, 0));
        const qreal scale = image.devicePixelRatio();
        const QRect band(int((r.left() + 16) * scale), int((r.top() + 48 + 4) * scale), int(70 * scale), int(10 * scale));
        const QRect second = band.translated(int(band.width() + 40 * scale), 0);
        return {tintOf(image, band), tintOf(image, second)};
    }
};

TEST_F(StaffPickerPillsScreen, EachPillIsGreenForYesAndRedForNoInBothThemes)
{
    auto signedIn = std::make_shared<RidersSignedIn>();
    signedIn->in = {QStringLiteral("rider-in")};
    auto attendance = std::make_shared<RidersAttendance>();
    attendance->checkedIn[QStringLiteral("rider-in")] = fw::Clock::instance().now().addSecs(-3600);
    fw::Registry::instance().put<SignedInLookup>(signedIn);
    fw::Registry::instance().put<AttendanceListSource>(attendance);
    // The attendance is asked for the business the session has chosen.
    auto session = std::make_shared<testsupport::FakeSessionView>();
    session->business = Business::empty(BusinessConfigDefaults::builtIn());
    session->business->id = businessId;
    fw::Registry::instance().put<SessionView>(session);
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

TEST_F(StaffPickerPillsScreen, WithoutTheLookUpsEveryPillSaysADashInTheNeutralColour)
{
    ASSERT_NO_FATAL_FAILURE(openPicker(false));
    for (int row : {0, 1}) {
        const auto [login, check] = pillTints(row);
        for (const Tint& t : {login, check}) {
            EXPECT_LT(std::abs(t.green), 0.02) << "row " << row;
            EXPECT_LT(std::abs(t.red), 0.02) << "row " << row;
        }
    }
}

} // namespace workflowtest
