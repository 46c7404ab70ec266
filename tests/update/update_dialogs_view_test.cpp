/*
 * Drives the update dialogs on a test screen and checks both what the user sees and what the
 * caller gets back. The tests start a dialog through the fixture's `prompts`, let the screen
 * settle and read the widgets by object name before pressing keys or clicking. A question is a
 * pending task that is awaited only after the click, since the click decides its result. The
 * progress dialog has no result: it follows a reactive number that the test sets, and it goes away
 * when the caller closes it.
 */
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/modules/desktop_update/shared/services/dialog_update_prompts.h"
#include "support/async.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

namespace {

class UpdateDialogs : public testsupport::ScreenTest {
protected:
    // Gives an empty string when the name is not found or belongs to another kind of widget, so a
    // missing block fails a comparison with real text instead of crashing the test.
    QString textOf(const QString& objectName)
    {
        auto* block = dynamic_cast<dialog_parts::TextBlock*>(find<QWidget>(objectName));
        return block ? block->text() : QString();
    }
    // Goes through all widgets of that name because a hidden one can still be in the tree; one
    // visible match is enough, and no match gives false.
    bool present(const QString& objectName)
    {
        for (QWidget* w : window()->findChildren<QWidget*>(objectName))
            if (w->isVisible())
                return true;
        return false;
    }
    DialogUpdatePrompts prompts;
};

TEST_F(UpdateDialogs, RequiredUpdateOffersOnlyUpdateNowAndStaysUntilChosen)
{
    UpdatePrompt prompt{.required = true,
                        .canInstall = true,
                        .installedVersion = QStringLiteral("1.4.0"),
                        .latestVersion = QStringLiteral("1.5.0"),
                        .releaseNotes = QStringLiteral("Faster printing.\n<b>Kitchen</b> tickets show notes.")};
    // Not awaited here: the task cannot finish before a button is chosen, and the checks below
    // need the dialog open.
    auto asking = prompts.askToUpdate(prompt);
    settle();

    EXPECT_EQ(textOf("updateTitle"), "Update required");
    EXPECT_EQ(textOf("updateMessage"), "MorVessa 1.4.0 is outdated. Please update to 1.5.0 to continue.");
    // Notes are shown as published: markup stays text.
    EXPECT_EQ(textOf("updateNotes"), "Faster printing.\n<b>Kitchen</b> tickets show notes.");
    EXPECT_EQ(textOf("updateFootnote"),
              "Your login session and local data will stay intact. Only the app binaries are replaced.");
    EXPECT_FALSE(present("updateLaterButton"));
    EXPECT_EQ(find<QPushButton>("updatePrimaryButton")->text(), "Update now");
    screenshot("desktop_update_required");

    // The click after Escape must still give UpdateNow, which shows that the key left the question
    // pending as well as the dialog visible.
    press(Qt::Key_Escape);
    EXPECT_TRUE(present("updatePromptDialog")) << "Escape closed a required update";
    click("updatePrimaryButton");
    EXPECT_EQ(testsupport::await(std::move(asking)), UpdateChoice::UpdateNow);
}

// A release this build cannot install itself is offered the same way: "Update now", whose run
// says when the release cannot be installed.
TEST_F(UpdateDialogs, ReleaseThisBuildCannotInstallIsOfferedAsAnyOther)
{
    UpdatePrompt prompt{.required = false,
                        .canInstall = false,
                        .installedVersion = QStringLiteral("1.4.0"),
                        .latestVersion = QStringLiteral("1.4.1")};
    auto asking = prompts.askToUpdate(prompt);
    settle();

    EXPECT_EQ(textOf("updateTitle"), "Update available");
    EXPECT_EQ(textOf("updateMessage"), "A new desktop version (1.4.1) is available. Current version is 1.4.0.");
    EXPECT_FALSE(present("updateNotes"));
    // The same promise under the body as for a build that installs itself; no line of its own.
    EXPECT_EQ(textOf("updateFootnote"),
              "Your login session and local data will stay intact. Only the app binaries are replaced.");
    EXPECT_EQ(find<QPushButton>("updatePrimaryButton")->text(), "Update now");
    EXPECT_EQ(find<QPushButton>("updateLaterButton")->text(), "Later");
    screenshot("desktop_update_not_installable");

    click("updatePrimaryButton");
    EXPECT_EQ(testsupport::await(std::move(asking)), UpdateChoice::UpdateNow);
}

TEST_F(UpdateDialogs, ProgressDialogFollowsTheDownload)
{
    fw::Rx<double> progress{0.0};
    prompts.showProgress(progress);
    settle();
    auto* bar = find<QProgressBar>("updateProgressBar");
    ASSERT_NE(bar, nullptr);
    // A QProgressBar with minimum and maximum both 0 draws a busy indicator instead of a share.
    EXPECT_EQ(bar->maximum(), 0) << "the bar should run without a value before bytes are counted";
    EXPECT_EQ(textOf("updateProgressStatus"), "Preparing download…");
    EXPECT_EQ(textOf("updateProgressFootnote"), "The app will restart automatically. Local data is not deleted.");
    screenshot("desktop_update_preparing");

    struct Step {
        double progress;
        const char* status;
        int bar;
    };
    // The bar counts thousandths while the text rounds to whole percents: 0.426 gives 426 and
    // "43%", and 0.004 gives 4 and "0%". The smallest step thus already has to switch the maximum
    // from 0 to 1000.
    for (const Step& step :
         {Step{0.004, "Downloading 0%", 4}, Step{0.426, "Downloading 43%", 426}, Step{1.0, "Downloading 100%", 1000}}) {
        progress.set(step.progress);
        settle();
        EXPECT_EQ(textOf("updateProgressStatus"), QString::fromUtf8(step.status));
        EXPECT_EQ(bar->maximum(), 1000);
        EXPECT_EQ(bar->value(), step.bar);
        if (step.bar == 426)
            screenshot("desktop_update_downloading");
    }

    press(Qt::Key_Escape);
    EXPECT_TRUE(present("updateProgressDialog")) << "Escape closed the progress dialog";
    // Only this call may take the dialog down, so its absence is checked after it and its presence
    // before.
    prompts.closeProgress();
    settle();
    EXPECT_FALSE(present("updateProgressDialog"));
}

} // namespace
