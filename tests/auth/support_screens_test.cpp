// The help screens through their routes in the program's window: the FAQs, searched by their
// questions only, opened from the settings hub's "Support & Help".
#include "app/core/constants/routes.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "auth/account_screen_fixture.h"

#include <QtWidgets/QLineEdit>
#include <QtTest/QTest>

namespace {

using authtest::AccountScreenTest;

class SupportScreens : public AccountScreenTest {
protected:
    QStringList questionsShown()
    {
        QStringList out;
        for (auto* text : window()->findChildren<kitcards::CardText*>(QStringLiteral("faqQuestion")))
            if (text->isVisible())
                out << text->text();
        return out;
    }
    void search(const QString& query)
    {
        auto* input = find<QLineEdit>(QStringLiteral("faqsSearchInput"));
        ASSERT_NE(input, nullptr);
        input->selectAll();
        QTest::keyClick(input, Qt::Key_Backspace);
        if (!query.isEmpty())
            type(QStringLiteral("faqsSearchInput"), query);
        settle();
    }
};

TEST_F(SupportScreens, FaqsAreSearchedByTheirQuestionsIgnoringCase)
{
    auto opened = openAbovePage(Routes::FAQS);
    ASSERT_EQ(navigator().currentRoute(), Routes::FAQS);
    ASSERT_EQ(questionsShown().size(), 10);
    EXPECT_EQ(questionsShown().front(), QStringLiteral("How do I track my order?"));
    EXPECT_EQ(questionsShown().back(), QStringLiteral("How can I redeem a discount or promo code?"));
    screenshot(QStringLiteral("support_faqs"));

    const struct {
        const char* query;
        QStringList questions;
    } rows[] = {
        {"SHIPPING", {"Do you offer free shipping?", "Do you offer international shipping?"}},
        {"an order", {"How do I cancel an order?", "Can I change my delivery address after placing an order?"}},
        // Refunds are named in an answer only: the answers are not searched.
        {"refund", {}},
        {"", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.query);
        ASSERT_NO_FATAL_FAILURE(search(QString::fromUtf8(row.query)));
        if (QString::fromUtf8(row.query).isEmpty()) {
            EXPECT_EQ(questionsShown().size(), 10) << "an emptied search lists every question again";
            continue;
        }
        EXPECT_EQ(questionsShown(), row.questions);
        auto* none = window()->findChild<CustomNoRecord*>(QStringLiteral("faqsEmpty"));
        EXPECT_EQ(none && none->isVisible(), row.questions.isEmpty());
        if (row.questions.isEmpty() && none)
            EXPECT_EQ(none->body()->subtitleLabel()->text(), QStringLiteral("No faqInfo found against selected business type"));
    }
}

// The hub's help rows open their screens, and each screen's back leads to the hub again.
TEST_F(SupportScreens, TheHubsHelpRowsOpenTheirScreens)
{
    auto opened = openAbovePage(Routes::SETTING_SCREEN_OPTIONS);
    click(QStringLiteral("settingsCategory_support"));
    click(QStringLiteral("settingsFaqs"));
    ASSERT_EQ(navigator().currentRoute(), Routes::FAQS);
    EXPECT_EQ(questionsShown().size(), 10);
    click(QStringLiteral("appBarBack"));
    EXPECT_EQ(navigator().currentRoute(), Routes::SETTING_SCREEN_OPTIONS);
}

} // namespace
