// The help screens in the whole program against the local back end, by clicks on the window: the
// owner opens the settings from the side menu, reads the FAQs found by a search, and sends a
// complaint, which the back end takes for the owner's business after its own checks.
#include "app/custom_widgets/cards/card_parts.h"
#include "e2e/program_journey.h"

#include <QtWidgets/QPlainTextEdit>

namespace help_journey {

using namespace std::chrono_literals;

class HelpJourney : public journey::ProgramJourney {
protected:
    QStringList questionsShown()
    {
        QStringList out;
        for (auto* text : m_window->findChildren<kitcards::CardText*>(QStringLiteral("faqQuestion")))
            if (text->isVisible())
                out << text->text();
        return out;
    }
    void openSupportCategory()
    {
        // The side menu's Settings entry stands at its foot, scrolled to first on a short window.
        QWidget* settings = find(QStringLiteral("sidebarRow_") + PrimaryAndSecondaryMenuWidgetForWebController::kSettingsId);
        scrollIntoView(settings);
        clickThroughWindow(settings);
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("settingsCategory_support")) != nullptr; })) << route().toStdString();
        clickThroughWindow(shown(QStringLiteral("settingsCategory_support")));
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("settingsFeedback")) != nullptr; }));
    }
};

TEST_F(HelpJourney, TheOwnerFindsAnAnswerAndSendsAComplaintTheBackEndTakes)
{
    openDay();
    signInAsDemo(QStringLiteral("owner"));
    ASSERT_NO_FATAL_FAILURE(openSupportCategory());
    screenshot(QStringLiteral("journey_help_hub_support"));

    clickThroughWindow(shown(QStringLiteral("settingsFaqs")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::FAQS && questionsShown().size() == 10; })) << route().toStdString();
    typeInto(QStringLiteral("faqsSearchInput"), QStringLiteral("Payment"));
    ASSERT_TRUE(settleUntil([&] { return questionsShown().size() == 2; })) << questionsShown().join(u'|').toStdString();
    EXPECT_EQ(questionsShown(),
              (QStringList{QStringLiteral("What payment methods are supported?"), QStringLiteral("Are my payment details secure?")}));
    screenshot(QStringLiteral("journey_help_faqs"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_help_faqs_dark"));
    setDarkLook(false);
    clickThroughWindow(shown(QStringLiteral("appBarBack")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::SETTING_SCREEN_OPTIONS; })) << route().toStdString();

    ASSERT_NO_FATAL_FAILURE(openSupportCategory());
    clickThroughWindow(shown(QStringLiteral("settingsFeedback")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::COMPLAINT_AND_SUGGESTIONS && shown(QStringLiteral("complaintEmailInput")); }));
    typeInto(QStringLiteral("complaintEmailInput"), QStringLiteral("owner@example.test"));
    typeInto(QStringLiteral("complaintPhoneInput"), QStringLiteral("3001234567"));
    clickThroughWindow(shown(QStringLiteral("complaintType_FEEDBACK")));
    auto* comments = shown<QWidget>(QStringLiteral("complaintCommentsInput"));
    ASSERT_NE(comments, nullptr);
    comments->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(comments, QStringLiteral("The new menu import saved me an evening."));
    settle();
    screenshot(QStringLiteral("journey_help_feedback"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_help_feedback_dark"));
    setDarkLook(false);
    clickThroughWindow(shown(QStringLiteral("complaintSubmit")));
    QAbstractButton* proceed = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (proceed = buttonWithText(QStringLiteral("Continue"))) != nullptr; })) << toastText().toStdString();
    const QStringList taken = m_backend.waitForLines(QStringLiteral("REQ POST /api/v1/complaints"), 1);
    ASSERT_EQ(taken.size(), 1) << m_backend.lines().join(u'\n').toStdString();
    EXPECT_TRUE(taken.front().startsWith(QStringLiteral("REQ POST /api/v1/complaints 200"))) << taken.front().toStdString();
    // The back end filed it under the owner's business, of the type chosen, from the owner.
    const QStringList filed = m_backend.waitForLines(QStringLiteral("COMPLAINT "), 1);
    ASSERT_EQ(filed.size(), 1);
    EXPECT_EQ(filed.front(), QStringLiteral("COMPLAINT biz-demo-001 FEEDBACK sender=usr-owner-001"));
    click(proceed);
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::SETTING_SCREEN_OPTIONS; })) << route().toStdString();
}

} // namespace help_journey
