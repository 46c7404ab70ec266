// The cashier's home header and shift card as a person sees them: the greeting by the hour on the
// business's clock (moved on the virtual clock), the name trimmed or "Cashier" and its initial,
// Refresh under the title on a narrow page and at its right on a wide one, and the shift card's
// three states, each card one tap target.
#include "app/core/secure/secure_store.h"
#include "app/core/session/session.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/business_date_time.h"
#include "app/models/user.h"
#include "app/modules/dashboard/web/role/role_dashboard_widgets.h"
#include "support/async.h"
#include "support/screen_fixture.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace workspace_header_shift_card_test {

class WorkspaceHeaderAndShiftCard : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        HiveServiceProbe::reset();
        ASSERT_TRUE(dir.isValid());
        auto opened = testsupport::await(HiveService::init({&secure, dir.path(), nullptr}));
        ASSERT_TRUE(opened && opened->ok);
        Session::resetForTests();
    }
    void TearDown() override { HiveServiceProbe::reset(); }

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
        return showPage([=] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            column->setContentsMargins(0, 0, 0, 0);
            QWidget* header = role_widgets::workspaceHeader(
                QStringLiteral("cashier"), QStringLiteral("Cashier"),
                QStringLiteral("Cashier workspace \u2014 track sales, orders, and your shift."), onRefresh, compact);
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
    InMemorySecureStore secure;
};

TEST_F(WorkspaceHeaderAndShiftCard, GreetsByTheHourOnTheBusinesssClockWithTheTrimmedNameOrCashier)
{
    struct Row {
        QTime local; // on the business's clock
        const char* name;
        const char* greeting;
        const char* initial;
    };
    const Row rows[] = {
        {QTime(0, 0), "Demo Cashier", "Good morning, Demo Cashier", "D"},
        {QTime(11, 59), "  ana maria  ", "Good morning, ana maria", "A"},
        {QTime(12, 0), "Ravi", "Good afternoon, Ravi", "R"},
        {QTime(16, 59), "Ravi", "Good afternoon, Ravi", "R"},
        {QTime(17, 0), "", "Good evening, Cashier", "C"},
        {QTime(23, 59), "   ", "Good evening, Cashier", "C"},
    };
    for (const Row& row : rows) {
        clock().setNow(BusinessDateTime::fromBusinessLocal(QDate(2026, 12, 21), row.local));
        signInAs(QString::fromUtf8(row.name));
        showHeader(900, false);
        const std::string at = row.local.toString().toStdString();
        EXPECT_EQ(labelText("cashierGreeting"), QString::fromUtf8(row.greeting)) << at;
        EXPECT_EQ(labelText("cashierInitial"), QString::fromUtf8(row.initial)) << at;
        EXPECT_EQ(labelText("cashierWorkspace"), QStringLiteral("Cashier workspace \u2014 track sales, orders, and your shift."))
            << at;
    }
}

TEST_F(WorkspaceHeaderAndShiftCard, RefreshSitsUnderTheTitleWhenCompactAndAtItsRightOtherwiseAndReloads)
{
    signInAs(QStringLiteral("Demo Cashier"));
    for (const bool compact : {true, false}) {
        int reloads = 0;
        showHeader(compact ? 360 : 900, compact, [&reloads] { ++reloads; });
        QWidget* header = find(QStringLiteral("cashierHeader"));
        QWidget* greeting = find(QStringLiteral("cashierGreeting"));
        QWidget* refresh = find(QStringLiteral("cashierRefresh"));
        ASSERT_TRUE(header && greeting && refresh) << compact;
        const QRect title(greeting->mapTo(header, QPoint(0, 0)), greeting->size());
        const QRect button(refresh->mapTo(header, QPoint(0, 0)), refresh->size());
        if (compact) {
            EXPECT_GE(button.top(), title.bottom()) << "under the title";
        } else {
            EXPECT_GE(button.left(), title.right()) << "beside the title";
            EXPECT_LT(button.top(), title.bottom()) << "on the title's row";
        }
        EXPECT_GT(button.right(), header->width() / 2) << compact << ": at the right";
        EXPECT_LE(button.right(), header->width()) << compact;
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
        click(QStringLiteral("cashierShiftCard"));
        EXPECT_EQ(opened, 1) << label;
    }
}

} // namespace workspace_header_shift_card_test
