/*
 * Checks how a key becomes a text when several language tables are installed, how a table stores
 * and compares its entries, how locale names are read and how markers are filled. The lookup is a
 * single shared instance, so the tests that install tables clear it before and after, or a locale
 * set by one test would reach the next. The parameterized suites keep their cases as rows, and the
 * first field of a row becomes the name of its test, so it must be unique within the suite and use
 * only letters, digits and underscores.
 */
#include "framework/translations.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Goes through insert for each entry, so the order of the list is the order of the table's keys.
// The equality and insertion order tests below depend on that.
fw::TextTable table(std::initializer_list<std::pair<const char*, const char*>> entries)
{
    fw::TextTable t;
    for (const auto& [key, text] : entries)
        t.insert(QString::fromUtf8(key), QString::fromUtf8(text));
    return t;
}

struct LookupCase {
    const char* name;
    // An empty locale or fallback means that its setter is not called for the row, which leaves
    // the lookup as clear and install left it.
    std::optional<const char*> locale;
    std::optional<const char*> fallback;
    const char* key;
    const char* expected;
};

class TextLookup : public testing::TestWithParam<LookupCase> {
protected:
    void SetUp() override
    {
        auto& lookup = fw::Translations::instance();
        lookup.clear();
        // Apart from "shared", each key is in one table only, so the text that comes back tells
        // which table answered. "shared" is in both English tables with different texts, which
        // shows which of the two is asked first.
        lookup.install({
            {"en_US", table({{"onlyUs", "from en_US"}, {"shared", "shared en_US"}})},
            {"en", table({{"shared", "shared en"}, {"onlyEn", "from en"}})},
            {"de_DE", table({{"onlyDe", "from de_DE"}})},
        });
    }
    void TearDown() override { fw::Translations::instance().clear(); }
};

TEST_P(TextLookup, Resolves)
{
    const LookupCase& c = GetParam();
    auto& lookup = fw::Translations::instance();
    if (c.locale)
        lookup.setLocale(fw::Locale::fromName(QString::fromUtf8(*c.locale)));
    if (c.fallback)
        lookup.setFallbackLocale(fw::Locale::fromName(QString::fromUtf8(*c.fallback)));
    EXPECT_EQ(fw::tr(QString::fromUtf8(c.key)), QString::fromUtf8(c.expected));
}

// The table of the full name is asked first, then one for the language: en_US finds "onlyEn" only
// in en. With de_AT neither de_AT nor de is installed, so de_DE answers for the language. For
// plain en the en table answers, not en_US, so "onlyUs" comes back as the key. The fallback en_ar
// reaches en, but the search does not go on to en_US.
INSTANTIATE_TEST_SUITE_P(Order, TextLookup,
                         testing::Values(LookupCase{"NoLocaleGivesTheKey", std::nullopt, "en", "onlyEn", "onlyEn"},
                                         LookupCase{"FullNameFirst", "en_US", std::nullopt, "shared", "shared en_US"},
                                         LookupCase{"FullNameTableOnly", "en_US", std::nullopt, "onlyUs", "from en_US"},
                                         LookupCase{"LanguageWhenFullNameLacksKey", "en_US", std::nullopt, "onlyEn", "from en"},
                                         LookupCase{"OtherCountryUsesLanguage", "en_GB", std::nullopt, "shared", "shared en"},
                                         LookupCase{"LaterTableStandsForItsLanguage", "en", std::nullopt, "onlyUs", "onlyUs"},
                                         LookupCase{"LanguageFoundThroughCountryTable", "de_AT", std::nullopt, "onlyDe",
                                                    "from de_DE"},
                                         LookupCase{"FallbackLanguageTable", "ja_JP", "en_ar", "onlyEn", "from en"},
                                         LookupCase{"FallbackFullNameTable", "ja", "de_DE", "onlyDe", "from de_DE"},
                                         LookupCase{"FallbackDoesNotSearchByLanguage", "ja", "en_ar", "onlyUs", "onlyUs"},
                                         LookupCase{"NoFallbackGivesTheKey", "ja", std::nullopt, "onlyEn", "onlyEn"},
                                         LookupCase{"MissingKeyGivesTheKey", "en_US", "en", "noSuchKey", "noSuchKey"},
                                         LookupCase{"SentenceComesBackUnchanged", "en", "en", "Add New Area", "Add New Area"}),
                         [](const testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

TEST(TextTable, KeepsInsertionOrderAndReplacesInPlace)
{
    fw::TextTable t = table({{"b", "1"}, {"a", "2"}});
    // "b" is already the first key, so only its text changes from "1" to "3". Had the entry been
    // removed and added again, the keys would read a, b.
    t.insert("b", "3");
    EXPECT_EQ(t.keys(), (QStringList{"b", "a"}));
    EXPECT_EQ(t.value("b"), "3");
    EXPECT_EQ(t.find("c"), nullptr);
}

struct TableEquality {
    const char* name;
    std::vector<std::pair<const char*, const char*>> other;
    bool equal;
};

class TextTableEquality : public testing::TestWithParam<TableEquality> {};

// Compares in both directions because the tables may differ in length. In the row OneMore the base
// is a prefix of the other table, so a comparison that walked only the left side's entries would
// wrongly hold one way round.
TEST_P(TextTableEquality, HoldsForTheSameTextsUnderTheSameKeysInTheSameOrder)
{
    const fw::TextTable base = table({{"a", "1"}, {"b", "2"}});
    fw::TextTable other;
    for (const auto& [key, text] : GetParam().other)
        other.insert(QString::fromUtf8(key), QString::fromUtf8(text));
    EXPECT_EQ(base == other, GetParam().equal);
    EXPECT_EQ(other == base, GetParam().equal);
}

INSTANTIATE_TEST_SUITE_P(Rows, TextTableEquality,
                         testing::Values(TableEquality{"BuiltAlike", {{"a", "1"}, {"b", "2"}}, true},
                                         TableEquality{"OtherOrder", {{"b", "2"}, {"a", "1"}}, false},
                                         TableEquality{"OtherText", {{"a", "1"}, {"b", "3"}}, false},
                                         TableEquality{"OtherKey", {{"a", "1"}, {"c", "2"}}, false},
                                         TableEquality{"OneMore", {{"a", "1"}, {"b", "2"}, {"c", "3"}}, false},
                                         TableEquality{"Empty", {}, false}),
                         [](const testing::TestParamInfo<TableEquality>& info) { return std::string(info.param.name); });

TEST(TextTableEquality, ACopyEqualsItsTable)
{
    const fw::TextTable base = table({{"a", "1"}});
    const fw::TextTable copy = base;
    EXPECT_TRUE(copy == base);
}

// Runs without the TextLookup fixture, so it clears the shared lookup itself at both ends. The
// locale is set before any table is there and still applies to the tables installed later.
TEST(TextLookupInstall, ReinstalledTableReplacesTheOldOne)
{
    auto& lookup = fw::Translations::instance();
    lookup.clear();
    lookup.setLocale(fw::Locale{"en", {}});
    lookup.install({{"en", table({{"k", "old"}})}});
    lookup.install({{"en", table({{"k", "new"}})}});
    EXPECT_EQ(fw::tr("k"), "new");
    lookup.clear();
}

// Both "_" and "-" part language from country when a name is read, and blanks around it are
// dropped. Writing a name uses "_", so "de-AT" would not come back with its hyphen.
TEST(Locale, ReadsNames)
{
    EXPECT_EQ(fw::Locale::fromName("en_US"), (fw::Locale{"en", "US"}));
    EXPECT_EQ(fw::Locale::fromName("de-AT"), (fw::Locale{"de", "AT"}));
    EXPECT_EQ(fw::Locale::fromName(" en "), (fw::Locale{"en", {}}));
    EXPECT_EQ((fw::Locale{"en", "US"}).name(), "en_US");
}

struct PlaceholderCase {
    const char* name;
    const char* text;
    std::vector<std::pair<QString, QString>> values;
    const char* expected;
};

class Placeholders : public testing::TestWithParam<PlaceholderCase> {};

TEST_P(Placeholders, Fill)
{
    const auto& c = GetParam();
    EXPECT_EQ(fw::fillPlaceholders(QString::fromUtf8(c.text), c.values), QString::fromUtf8(c.expected));
}

// The values are filled one after another over the whole text, so their order counts: {a} becomes
// {b}, and the next entry turns that into x. In "{{value1}}" only the inner {value1} is the
// marker, which leaves the outer pair around 7. A marker without an entry stays, while an entry
// with an empty value removes its marker.
INSTANTIATE_TEST_SUITE_P(Markers, Placeholders,
                         testing::Values(PlaceholderCase{"EveryOccurrence", "{n} of {n}", {{"n", "3"}}, "3 of 3"},
                                         PlaceholderCase{"SeveralNames",
                                                         "Invalid {field} ({reason})",
                                                         {{"field", "phone"}, {"reason", "short"}},
                                                         "Invalid phone (short)"},
                                         PlaceholderCase{
                                             "UnknownMarkerStays", "Hi {name}, {other}", {{"name", "Ana"}}, "Hi Ana, {other}"},
                                         PlaceholderCase{"NameMustMatchExactly", "{Name} {name}", {{"name", "x"}}, "{Name} x"},
                                         PlaceholderCase{"EmptyValueRemovesMarker", "a{gap}b", {{"gap", ""}}, "ab"},
                                         PlaceholderCase{"EntriesApplyInOrder", "{a}", {{"a", "{b}"}, {"b", "x"}}, "x"},
                                         PlaceholderCase{"DoubleBracesKeepOuterBraces", "{{value1}}", {{"value1", "7"}}, "{7}"}),
                         [](const testing::TestParamInfo<PlaceholderCase>& info) { return std::string(info.param.name); });

} // namespace
