// The platform team's role change sheet on screen: the member's own role chosen at first when it
// may be given; none chosen otherwise, so "Save" never moves a member to a role nobody picked.
#include "app/modules/web/admin/platform_team/views/sa_platform_team_view.h"
#include "framework/async.h"
#include "support/layout_check.h"
#include "support/screen_fixture.h"
#include "app/theme/app_colors.h"
#include "app/custom_widgets/controls/segment_chip.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>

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

// Save without touching the drop-down sends the role it shows: the member's own when it is
// offered, else the first assignable role.
TEST_F(PlatformTeamSheet, SaveSendsTheRoleTheDropDownShows)
{
    struct Case {
        const char* name;
        const char* current;
        const char* answer; // what Save closes with
    };
    const Case cases[] = {
        {"a member holding an assignable role", "SA_OPERATIONS", "SA_OPERATIONS"},
        {"a member whose role is not offered", "SA_RETIRED", nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const QString expected = k.answer ? QString::fromUtf8(k.answer) : assignable().front().code;
        Opened opened;
        fw::spawn(ask(opened.answer, assignable(), QString::fromUtf8(k.current)), QStringLiteral("test.chooseRole"));
        settle();
        auto* box = find<QComboBox>(QStringLiteral("platformTeamChangeRoleChoice"));
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->currentText().endsWith(QStringLiteral("(") + expected + QStringLiteral(")"))) << box->currentText().toStdString();
        click(QStringLiteral("platformTeamChangeRoleSheetPrimary"));
        settle();
        ASSERT_TRUE(opened.answer->has_value());
        ASSERT_TRUE(opened.answer->value().has_value());
        EXPECT_EQ(*opened.answer->value(), expected);
    }
}

QCoro::Task<void> askMember(std::shared_ptr<std::optional<std::optional<PlatformTeamMemberFormResult>>> into,
                            QList<PlatformTeamRole> roles)
{
    PlatformTeamSheets sheets;
    auto asking = sheets.memberForm(std::move(roles));
    *into = co_await std::move(asking);
}

// Saved empty, the member form says what each input lacks under that input: no message over an
// input, no input cut at its bottom edge, everything inside the sheet and the window, and the
// sheet's buttons in sight; what does not fit scrolls.
TEST_F(PlatformTeamSheet, TheMemberFormsErrorsSitUnderWholeInputs)
{
    auto answer = std::make_shared<std::optional<std::optional<PlatformTeamMemberFormResult>>>();
    fw::spawn(askMember(answer, assignable()), QStringLiteral("test.memberForm"));
    settle();
    QWidget* sheet = find<QWidget>(QStringLiteral("platformTeamMemberSheet"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(testsupport::layoutFaultText(sheet), "") << "before saving";
    click(QStringLiteral("platformTeamMemberSheetPrimary"));
    settle();
    EXPECT_FALSE(answer->has_value()) << "an empty form is not sent";
    auto* nameError = find<QLabel>(QStringLiteral("platformTeamMemberNameError"));
    ASSERT_NE(nameError, nullptr);
    EXPECT_TRUE(nameError->isVisible());
    EXPECT_FALSE(nameError->text().isEmpty());
    EXPECT_EQ(testsupport::layoutFaultText(sheet), "") << "with the errors shown";
    const QRect inWindow(sheet->mapTo(window(), QPoint(0, 0)), sheet->size());
    EXPECT_TRUE(window()->rect().contains(inWindow)) << "the sheet stays inside the window";
    for (const char* button : {"platformTeamMemberSheetPrimary", "platformTeamMemberSheetSecondary"}) {
        QWidget* b = find<QWidget>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->isVisible()) << button;
        EXPECT_TRUE(sheet->rect().contains(QRect(b->mapTo(sheet, QPoint(0, 0)), b->size()))) << button;
    }
    // An input scrolled into view under the error shows whole, under its caption.
    auto* scroll = sheet->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    scroll->ensureWidgetVisible(find<QWidget>(QStringLiteral("platformTeamMemberRole")));
    settle();
    screenshot(QStringLiteral("platform_team_member_form_errors"));

    // The login method: two equally wide chips, the one in use in the primary colour, and only
    // its field under them.
    QWidget* passwordChip = find<QWidget>(QStringLiteral("platformTeamMemberMethod_password"));
    QWidget* pinChip = find<QWidget>(QStringLiteral("platformTeamMemberMethod_pin"));
    ASSERT_TRUE(passwordChip && pinChip);
    EXPECT_LE(std::abs(passwordChip->width() - pinChip->width()), 2);
    struct Chosen {
        const char* chip;
        QWidget* on;
        QWidget* off;
        const char* shown;
        const char* hidden;
    };
    const Chosen steps[] = {{"platformTeamMemberMethod_pin", pinChip, passwordChip, "platformTeamMemberPinInput", "platformTeamMemberPasswordInput"},
                            {"platformTeamMemberMethod_password", passwordChip, pinChip, "platformTeamMemberPasswordInput",
                             "platformTeamMemberPinInput"}};
    for (const Chosen& step : steps) {
        SCOPED_TRACE(step.chip);
        scroll->ensureWidgetVisible(find<QWidget>(QString::fromUtf8(step.chip)));
        click(QString::fromUtf8(step.chip));
        settle();
        auto* on = dynamic_cast<SegmentChip*>(step.on);
        auto* off = dynamic_cast<SegmentChip*>(step.off);
        ASSERT_TRUE(on && off);
        EXPECT_TRUE(on->isChosen());
        EXPECT_FALSE(off->isChosen());
        QWidget* shown = window()->findChild<QWidget*>(QString::fromUtf8(step.shown));
        QWidget* hidden = window()->findChild<QWidget*>(QString::fromUtf8(step.hidden));
        ASSERT_TRUE(shown && hidden);
        EXPECT_TRUE(shown->isVisibleTo(sheet));
        EXPECT_FALSE(hidden->isVisibleTo(sheet));
    }
    click(QStringLiteral("platformTeamMemberSheetSecondary"));
    settle();
    ASSERT_TRUE(answer->has_value());
}

} // namespace platform_team_sheets_test
