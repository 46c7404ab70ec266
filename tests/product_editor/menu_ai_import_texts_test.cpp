// The menu import's texts for the operator: a batch answer's success and failure lines and the
// findings shown before an import, the example template that parses as the format it shows, and
// what a parse says, pasted or from a file.
#include "app/modules/vendor_modules/shared/menu_ai_import_controller.h"
#include "support/async.h"
#include "support/caught_toasts.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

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

// Hands the files the test names to the import.
class NamedFiles final : public MenuJsonFileChooser {
public:
    QStringList paths;
    QCoro::Task<QStringList> chooseJsonFiles() override { co_return paths; }
};

// A parse, pasted or from a file, starts from an empty list; a text that cannot be read ends it
// with its message shown and kept, and a readable one fills the list (a file's text lands in the
// box, a pasted one stays as typed).
TEST(MenuImportTexts, EachParseSaysWhatItFoundOrWhyItCouldNot)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    MenuAIImportController sample(nullptr, Business{}, nullptr);
    sample.downloadJSONTemplate();
    const QString menu = sample.jsonText.value();
    const QString menuFile = dir.filePath(QStringLiteral("menu.json"));
    {
        QFile out(menuFile);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(menu.toUtf8());
    }
    // A file is read whole into memory, so one above 2 MB is refused before it is read.
    const QString bigFile = dir.filePath(QStringLiteral("big.json"));
    {
        QFile out(bigFile);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(int(MenuAIImportController::kMaxJsonBytes) + 1, ' '));
    }
    // A pasted text is parsed whatever its size: the menu with 2 MB of blanks inside it.
    QString pastedLong = menu;
    pastedLong.insert(pastedLong.indexOf(QLatin1Char('{')) + 1, QString(int(MenuAIImportController::kMaxJsonBytes), QLatin1Char(' ')));
    struct Row {
        const char* name;
        QString pasted;      // pasted text; empty: the file route
        QStringList files;   // what the chooser hands over
        const char* refusal; // the error shown and kept; null: the menu's one product found
    };
    const Row rows[] = {
        {"pasted menu", menu, {}, nullptr},
        {"pasted menu above 2 MB", pastedLong, {}, nullptr},
        {"menu file", {}, {menuFile}, nullptr},
        {"two files", {}, {menuFile, menuFile}, "Failed to parse JSON file: Pick one file"},
        {"a file above 2 MB", {}, {bigFile}, "Failed to parse JSON file: The file is larger than 2 MB"},
        {"a file that is not there",
         {},
         {dir.filePath(QStringLiteral("gone.json"))},
         "Failed to parse JSON file: Failed to read file"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto chooser = std::make_shared<NamedFiles>();
        chooser->paths = row.files;
        auto c = std::make_shared<MenuAIImportController>(nullptr, Business{}, chooser);
        AIProductData earlier = AIProductData::newProduct();
        earlier.productName = QStringLiteral("From an earlier parse");
        c->products.set(std::vector<AIProductData>{earlier});
        c->parseError.set(QStringLiteral("an earlier error"));
        c->jsonText.set(row.pasted);
        testsupport::CaughtToasts toasts;
        if (row.pasted.isEmpty()) {
            ASSERT_TRUE(testsupport::await(c->parseJSONFromFile()));
        } else {
            ASSERT_TRUE(testsupport::await(c->parseJSONFromText()));
        }
        EXPECT_FALSE(c->isParsing.value());
        if (row.refusal) {
            EXPECT_EQ(c->parseError.value(), QString::fromUtf8(row.refusal));
            EXPECT_EQ(toasts.caught, QStringList{QString::fromUtf8(row.refusal)});
            EXPECT_TRUE(c->products.value().empty());
            EXPECT_EQ(c->jsonText.value(), row.pasted);
        } else {
            EXPECT_TRUE(c->parseError.value().isEmpty());
            EXPECT_TRUE(toasts.caught.isEmpty()) << toasts.said();
            ASSERT_EQ(c->products.value().size(), 1u);
            EXPECT_EQ(c->products.value()[0].productName, QStringLiteral("Example Product"));
            EXPECT_EQ(c->jsonText.value(), row.pasted.isEmpty() ? menu : row.pasted);
        }
    }
}

} // namespace menu_ai_import_texts_test
