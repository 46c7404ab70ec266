// The menu import's texts for the operator: a batch answer's success and failure lines and the
// findings shown before an import, and the example template that parses as the format it shows.
#include "app/modules/vendor_modules/shared/menu_ai_import_controller.h"

#include <gtest/gtest.h>

namespace menu_ai_import_texts_test {

MenuImportResult answer(bool success, int ok, int failed, QStringList errors, QString message = {})
{
    MenuImportResult r;
    r.success = success;
    r.successCount = ok;
    r.failedCount = failed;
    r.errors = std::move(errors);
    r.message = std::move(message);
    return r;
}

TEST(MenuImportTexts, BatchAnswersReadAsTheOperatorSeesThem)
{
    EXPECT_EQ(MenuAIImportController::successText(answer(true, 8, 2, {QStringLiteral("a"), QStringLiteral("b")})),
              QStringLiteral("Successfully imported 8 product(s). 2 product(s) failed"));
    EXPECT_EQ(MenuAIImportController::successText(answer(true, 3, 0, {})), QStringLiteral("Successfully imported 3 product(s)"));
    EXPECT_EQ(MenuAIImportController::failureText(answer(false, 0, 5, {})), QStringLiteral("Failed to import products"));
    EXPECT_EQ(MenuAIImportController::failureText(answer(
                  false, 0, 5,
                  {QStringLiteral("e1"), QStringLiteral("e2"), QStringLiteral("e3"), QStringLiteral("e4"), QStringLiteral("e5")},
                  QStringLiteral("Batch operation failed"))),
              QStringLiteral("Batch operation failed\n\nErrors:\ne1\ne2\ne3\n... and 2 more"));
}

TEST(MenuImportTexts, SevenFindingsShowFiveAndTheCountOfTheRest)
{
    QStringList findings;
    for (int i = 1; i <= 7; ++i)
        findings << QStringLiteral("Dish %1: Price cannot be negative").arg(i);
    const QString text = MenuAIImportController::findingsText(findings);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Please fix the following errors:\nDish 1: Price cannot be negative\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Dish 5: Price cannot be negative")));
    EXPECT_FALSE(text.contains(QStringLiteral("Dish 6")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\n... and 2 more")));
}

TEST(MenuImportTexts, TheExampleTemplateParsesAsOneProduct)
{
    MenuAIImportController c(nullptr, Business{}, nullptr);
    c.downloadJSONTemplate();
    EXPECT_TRUE(c.jsonText.value().contains(QStringLiteral("\n  \"menuAnalysis\": {"))) << "pretty-printed with two spaces";
    const MenuAnalysisResult parsed = AIMenuAnalysisService::parseMenuText(c.jsonText.value());
    ASSERT_FALSE(parsed.error) << parsed.error->toStdString();
    ASSERT_EQ(parsed.products.size(), 1u);
    EXPECT_EQ(parsed.products[0].productName, QStringLiteral("Example Product"));
    EXPECT_EQ(parsed.products[0].subCategoryName(), QStringLiteral("Curries"));
    EXPECT_TRUE(MenuAIImportController::getPromptTemplate().startsWith(
        QStringLiteral("You are a menu analysis expert. Analyze this restaurant menu image and extract all products.")));
}

} // namespace menu_ai_import_texts_test
