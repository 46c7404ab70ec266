// The platform team's role change sheet on screen: the member's own role chosen at first when it
// may be given; none chosen otherwise, so "Save" never moves a member to a role nobody picked.
#include "app/modules/web/admin/platform_team/views/sa_platform_team_view.h"
#include "framework/async.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>

#include <memory>
#include <optional>

namespace platform_team_sheets_test {

class PlatformTeamSheet : public testsupport::ScreenTest {
protected:
    QList<PlatformTeamRole> assignable() const
    {
        QList<PlatformTeamRole> roles;
        for (const char* code : {"SA_SUPPORT", "SA_OPERATIONS"}) {
            PlatformTeamRole r;
            r.code = QString::fromUtf8(code);
            r.name = r.code;
            roles << r;
        }
        return roles;
    }
};

// Opens the sheet for a member holding `current`, presses Save, and answers what the sheet gave
// (nothing while it is still open).
struct Opened {
    std::shared_ptr<std::optional<std::optional<QString>>> answer = std::make_shared<std::optional<std::optional<QString>>>();
};

QCoro::Task<void> ask(std::shared_ptr<std::optional<std::optional<QString>>> into, QList<PlatformTeamRole> roles, QString current)
{
    PlatformTeamSheets sheets;
    auto asking = sheets.chooseRole(QStringLiteral("Sara"), std::move(roles), std::move(current));
    *into = co_await std::move(asking);
}

TEST_F(PlatformTeamSheet, SaveSendsTheRoleShownAndNeverOneNobodyPicked)
{
    struct Case {
        const char* name;
        const char* current;
        bool closes;        // Save without touching the drop-down
        const char* answer; // what it closes with
    };
    const Case cases[] = {
        {"a member holding an assignable role", "SA_OPERATIONS", true, "SA_OPERATIONS"},
        {"a member whose role is not offered", "SA_RETIRED", false, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Opened opened;
        fw::spawn(ask(opened.answer, assignable(), QString::fromUtf8(k.current)), QStringLiteral("test.chooseRole"));
        settle();
        auto* box = find<QComboBox>(QStringLiteral("platformTeamChangeRoleChoice"));
        ASSERT_NE(box, nullptr);
        click(QStringLiteral("platformTeamChangeRoleSheetPrimary"));
        settle();
        EXPECT_EQ(opened.answer->has_value(), k.closes);
        if (k.closes) {
            ASSERT_TRUE(opened.answer->value().has_value());
            EXPECT_EQ(*opened.answer->value(), QString::fromUtf8(k.answer));
        } else {
            auto* error = find<QLabel>(QStringLiteral("platformTeamChangeRoleChoiceError"));
            ASSERT_NE(error, nullptr);
            EXPECT_EQ(error->text(), QStringLiteral("Choose a platform role"));
            click(QStringLiteral("platformTeamChangeRoleSheetSecondary"));
            settle();
            ASSERT_TRUE(opened.answer->has_value());
            EXPECT_FALSE(opened.answer->value().has_value()) << "cancelled: nothing chosen";
        }
    }
}

} // namespace platform_team_sheets_test
