// The cashier's home header and shift card as a person sees them: the greeting by the hour on the
// device's own clock (moved on the virtual clock, the device's zone not the business's), as on the
// other staff homes' headers, the name trimmed or "Cashier" and its initial,
// Refresh under the title on a narrow page and at its right on a wide one, and the shift card's
// three states, each card one tap target.
#include "app/core/secure/secure_store.h"
#include "app/core/session/session.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/business_date_time.h"
#include "app/models/user.h"
#include "app/modules/dashboard/web/role/role_dashboard_widgets.h"
#include "app/modules/staff_apps/shared/staff_order_widgets.h"
#include "support/async.h"
#include "support/device_zone.h"
#include "support/screen_fixture.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace workspace_header_shift_card_test {

// Runs the widgets against a real HiveService on a temporary directory and a real Session, with
// the page and the virtual clock coming from the base fixture. The header builders are given no
// user name, so a test signs somebody in before it shows a page.
class WorkspaceHeaderAndShiftCard : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        // Clears what an earlier test may have left in the service before it is opened on this
        // test's own directory.
        HiveServiceProbe::reset();
        ASSERT_TRUE(dir.isValid());
        auto opened = testsupport::await(HiveService::init({&secure, dir.path(), nullptr}));
        ASSERT_TRUE(opened && opened->ok);
        // Session state is static, so a user signed in by an earlier test would otherwise still be
        // there.
        Session::resetForTests();
    }
    void TearDown() override { HiveServiceProbe::reset(); }

    // Goes through Session as a login does; call it before the page is built.
    static void signInAs(const QString& name)
    {
        User user;
        user.id = QStringLiteral("usr-cashier-002");
        user.role = QStringLiteral("CASHIER");
        user.name = name;
        Session::storeLoggedInUser(user);
    }

    // The header alone on a page `width` wide.
    QWidget* showHeader(int width, bool compact, std::function<void()> onRefresh = {})
    {
        // The arguments are captured by value, so the page builder does not depend on this call's
        // parameters.
        return showPage([=] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            column->setContentsMargins(0, 0, 0, 0);
            QWidget* header = role_widgets::workspaceHeader(
                QStringLiteral("cashier"), QStringLiteral("Cashier"),
                QStringLiteral("Cashier workspace \u2014 track sales, orders, and your shift."), onRefresh, compact);
            // The fixed width together with the left alignment gives the header exactly the width
            // asked for, however wide the window is, and the stretch below takes the spare height.
            // The geometry test relies on this.
            header->setFixedWidth(width);
            column->addWidget(header, 0, Qt::AlignLeft | Qt::AlignTop);
            column->addStretch(1);
            return page;
        });
    }

    QString labelText(const char* name)
    {
        auto* label = find<QLabel>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("<none>");
    }

    QTemporaryDir dir;
    // HiveService is given a pointer to this store. TearDown resets the service before the
    // fixture's members are destroyed, so the pointer does not outlive the store.
    InMemorySecureStore secure;
};

// The device's clock in Honolulu, ten hours behind UTC; the business's clock (five hours ahead
// of UTC with no business chosen) reads fifteen hours later, another part of the day.
QDateTime onTheDevice(const QTime& local)
{
    // Qt::LocalTime is read in the zone in force at the call, so a DeviceZone must already be
    // alive. In Honolulu 17:00 on 21 December becomes 03:00 UTC on the 22nd, which the business's
    // clock shows as 08:00: evening on the one, morning on the other.
    return QDateTime(QDate(2026, 12, 21), local, Qt::LocalTime).toUTC();
}

TEST_F(WorkspaceHeaderAndShiftCard, GreetsByTheHourOnTheDevicesClockWithTheTrimmedNameOrCashier)
{
    // In this POSIX form the number counts hours west of UTC, so HST10 is ten hours behind. The
    // zone lasts as long as the object does.
    const testsupport::DeviceZone honolulu("HST10");
    struct Row {
        QTime local; // on the device's clock
        const char* name;
        const char* greeting;
        const char* initial;
    };
    // The times sit on both sides of the changes at 12:00 and 17:00, and at the two ends of the
    // day. The name is trimmed but keeps its case in the greeting, while the initial is upper
    // case: "  ana maria  " gives "ana maria" and "A". A name of blanks counts as no name and
    // falls back to Cashier with "C".
    const Row rows[] = {
        {QTime(0, 0), "Demo Cashier", "Good morning, Demo Cashier", "D"},
        {QTime(11, 59), "  ana maria  ", "Good morning, ana maria", "A"},
        {QTime(12, 0), "Ravi", "Good afternoon, Ravi", "R"},
        {QTime(16, 59), "Ravi", "Good afternoon, Ravi", "R"},
        {QTime(17, 0), "", "Good evening, Cashier", "C"},
        {QTime(23, 59), "   ", "Good evening, Cashier", "C"},
    };
    for (const Row& row : rows) {
        // The clock and the user are set before the header is built, and the header is built anew
        // for each row.
        clock().setNow(onTheDevice(row.local));
        signInAs(QString::fromUtf8(row.name));
        showHeader(900, false);
        const std::string at = row.local.toString().toStdString();
        // Guards the test itself: if both clocks showed the same hour, a greeting taken from the
        // wrong one would pass unseen. At local midnight, for example, the business's clock reads
        // 15:00 and would give an afternoon greeting.
        EXPECT_NE(BusinessDateTime::now().time().hour(), row.local.hour()) << at << ": the two clocks must differ";
        EXPECT_EQ(labelText("cashierGreeting"), QString::fromUtf8(row.greeting)) << at;
        EXPECT_EQ(labelText("cashierInitial"), QString::fromUtf8(row.initial)) << at;
        EXPECT_EQ(labelText("cashierWorkspace"), QStringLiteral("Cashier workspace \u2014 track sales, orders, and your shift."))
            << at;
    }
}

// Each staff home's greeting as drawn, hour by hour on the device's clock: the packaging (and
// the desktop kitchen and order-taker) header with capitals, the kitchen's and the order
// taker's phone cards in lower case with a comma.
TEST_F(WorkspaceHeaderAndShiftCard, EveryStaffHomeGreetsByTheDevicesHour)
{
    const testsupport::DeviceZone honolulu("HST10");
    signInAs(QStringLiteral("Demo Staff"));
    struct Screen {
        const char* what;
        const char* label;
        // A function rather than a finished widget, because the widget has to be built after the
        // clock is set for each row.
        std::function<QWidget*()> build;
    };
    const std::vector<Screen> screens{
        {"packaging header", "roleDashboardGreeting",
         [] { return role_widgets::header(QColor(0x4F, 0x46, 0xE5), 0xe1a1, QStringLiteral("Packaging"), [] {}); }},
        {"kitchen card", "kitchenHeroGreeting",
         [] {
             return staff_widgets::homeHero(QStringLiteral("kitchen"), QStringLiteral("Kitchen"), QStringLiteral("Kitchen workspace"),
                                            [] {}, nullptr);
         }},
        {"order-taker card", "orderTakerHeroGreeting",
         [] {
             return staff_widgets::homeHero(QStringLiteral("orderTaker"), QStringLiteral("Order Taker"),
                                            QStringLiteral("Order taker workspace"), [] {}, nullptr);
         }},
    };
    struct Row {
        QTime local;
        const char* header; // the packaging header's line
        const char* card;   // the phone cards' line
    };
    // The same changes at 12:00 and 17:00 as for the cashier, written once for each style. The
    // cards' greeting line ends at the comma and does not hold the name.
    const Row rows[] = {
        {QTime(0, 0), "Good Morning, Demo Staff", "Good morning,"},
        {QTime(11, 59), "Good Morning, Demo Staff", "Good morning,"},
        {QTime(12, 0), "Good Afternoon, Demo Staff", "Good afternoon,"},
        {QTime(16, 59), "Good Afternoon, Demo Staff", "Good afternoon,"},
        {QTime(17, 0), "Good Evening, Demo Staff", "Good evening,"},
        {QTime(23, 59), "Good Evening, Demo Staff", "Good evening,"},
    };
    for (const Screen& screen : screens) {
        for (const Row& row : rows) {
            clock().setNow(onTheDevice(row.local));
            showPage([&] {
                auto* page = new QWidget;
                auto* column = new QVBoxLayout(page);
                column->addWidget(screen.build());
                column->addStretch(1);
                return page;
            });
            // Picks the expected column by label name; a new screen that greets in the header's
            // style needs this condition widened.
            const bool header = QString::fromLatin1(screen.label) == QStringLiteral("roleDashboardGreeting");
            EXPECT_EQ(labelText(screen.label), QString::fromUtf8(header ? row.header : row.card))
                << screen.what << " at " << row.local.toString().toStdString();
        }
    }
}

TEST_F(WorkspaceHeaderAndShiftCard, RefreshSitsUnderTheTitleWhenCompactAndAtItsRightOtherwiseAndReloads)
{
    signInAs(QStringLiteral("Demo Cashier"));
    for (const bool compact : {true, false}) {
        int reloads = 0;
        // The width and the compact flag are passed separately: the header is told which layout to
        // use, and the width is chosen to suit it.
        showHeader(compact ? 360 : 900, compact, [&reloads] { ++reloads; });
        QWidget* header = find(QStringLiteral("cashierHeader"));
        QWidget* greeting = find(QStringLiteral("cashierGreeting"));
        QWidget* refresh = find(QStringLiteral("cashierRefresh"));
        ASSERT_TRUE(header && greeting && refresh) << compact;
        // Greeting and button may sit in different parents, so both are mapped into the header's
        // coordinates before they are compared.
        const QRect title(greeting->mapTo(header, QPoint(0, 0)), greeting->size());
        const QRect button(refresh->mapTo(header, QPoint(0, 0)), refresh->size());
        if (compact) {
            // QRect::bottom() is the last row inside the rectangle, top + height - 1, so a button
            // starting directly below the title passes. QRect::right() works the same way in the
            // other layout.
            EXPECT_GE(button.top(), title.bottom()) << "under the title";
        } else {
            EXPECT_GE(button.left(), title.right()) << "beside the title";
            EXPECT_LT(button.top(), title.bottom()) << "on the title's row";
        }
        // Checked for both layouts: under the title the button still ends in the right half, and
        // it must not run past the header's edge.
        EXPECT_GT(button.right(), header->width() / 2) << compact << ": at the right";
        EXPECT_LE(button.right(), header->width()) << compact;
        // One click must give exactly one reload, so a handler connected twice would fail here.
        click(QStringLiteral("cashierRefresh"));
        EXPECT_EQ(reloads, 1) << compact;
    }
}

TEST_F(WorkspaceHeaderAndShiftCard, TheShiftCardSaysWhereTheShiftStandsAndOpensTheCheckIn)
{
    struct Row {
        bool checkedIn;
        const char* time;
        const char* title;
        const char* subtitle;
    };
    // The title follows checkedIn alone, but the check-in line needs both the flag and a time. The
    // mixed rows show this: checked in without a time still reads "On shift" with the tap prompt,
    // and a time without the flag is ignored.
    const Row rows[] = {
        {true, "09:05 AM", "On shift", "Checked in at 09:05 AM"},
        {true, "", "On shift", "Tap to check in and record attendance"},
        {false, "", "Start your shift", "Tap to check in and record attendance"},
        {false, "09:05 AM", "Start your shift", "Tap to check in and record attendance"},
    };
    for (const Row& row : rows) {
        int opened = 0;
        showPage([&] {
            return role_widgets::shiftCard(QStringLiteral("cashier"), row.checkedIn, QString::fromLatin1(row.time),
                                           [&opened] { ++opened; });
        });
        const std::string label = std::string(row.checkedIn ? "in " : "out ") + row.time;
        EXPECT_EQ(labelText("cashierShiftTitle"), QString::fromLatin1(row.title)) << label;
        EXPECT_EQ(labelText("cashierShiftSubtitle"), QString::fromLatin1(row.subtitle)) << label;
        // The click goes to the card as a whole and must open the check-in once in all the states,
        // also when the shift has already begun.
        click(QStringLiteral("cashierShiftCard"));
        EXPECT_EQ(opened, 1) << label;
    }
}

} // namespace workspace_header_shift_card_test
