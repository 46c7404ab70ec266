// fw::text, the one way screens write what the user reads: the English text (or a key) goes
// through the language tables, and markers are filled after the lookup, so a translation may
// move them or a value that looks like a marker is never filled again.
#include "framework/translations.h"
#include "framework/ui_text.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char* name;
    const char* written;
    std::vector<std::pair<const char*, const char*>> values;
    const char* expected;
};

class UiText : public testing::TestWithParam<TextCase> {
protected:
    void SetUp() override
    {
        fw::TextTable de;
        de.insert(QStringLiteral("Export PDF"), QStringLiteral("PDF exportieren"));
        de.insert(QStringLiteral("{shown} of {total} shown"), QStringLiteral("{total}: {shown} gezeigt"));
        de.insert(QStringLiteral("textLogin"), QStringLiteral("Anmelden"));
        auto& lookup = fw::Translations::instance();
        lookup.clear();
        lookup.install({{QStringLiteral("de"), de}});
        lookup.setLocale(fw::Locale::fromName(QStringLiteral("de_DE")));
    }
    void TearDown() override { fw::Translations::instance().clear(); }
};

TEST_P(UiText, IsLookedUpThenFilled)
{
    const TextCase& c = GetParam();
    QString text;
    if (c.values.empty()) {
        text = fw::text(c.written);
    } else {
        ASSERT_EQ(c.values.size(), 2u);
        text = fw::text(c.written,
                        {{c.values[0].first, QString::fromUtf8(c.values[0].second)},
                         {c.values[1].first, QString::fromUtf8(c.values[1].second)}});
    }
    EXPECT_EQ(text.toStdString(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, UiText,
    testing::Values(
        TextCase{"TranslatedByItsEnglish", "Export PDF", {}, "PDF exportieren"},
        TextCase{"EnglishWithoutATranslation", "Export CSV", {}, "Export CSV"}, TextCase{"ByKey", "textLogin", {}, "Anmelden"},
        TextCase{
            "MarkersMovedByTheTranslation", "{shown} of {total} shown", {{"shown", "30"}, {"total", "140"}}, "140: 30 gezeigt"},
        TextCase{"AValueLikeAMarkerStaysAsItCame", "{a} and {b}", {{"a", "{b}"}, {"b", "x"}}, "{b} and x"}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// A code of the data is shown by its name in the table; a code the table does not hold, one only
// like a listed code, and no code at all are shown as they came.
TEST(CodeName, IsTheTablesNameOrTheCodeAsItCame)
{
    const auto shown = [](const char* code) {
        return fw::codeName(QString::fromUtf8(code), {{"CASH", "Cash"}, {"BANK_TRANSFER", "Bank Transfer"}}).toStdString();
    };
    EXPECT_EQ(shown("CASH"), "Cash");
    EXPECT_EQ(shown("BANK_TRANSFER"), "Bank Transfer");
    EXPECT_EQ(shown("cash"), "cash");
    EXPECT_EQ(shown("CASH "), "CASH ");
    EXPECT_EQ(shown("CHEQUE"), "CHEQUE");
    EXPECT_EQ(shown(""), "");
    EXPECT_EQ(fw::codeName(QStringLiteral("RM"), {}).toStdString(), "RM");
}

} // namespace
