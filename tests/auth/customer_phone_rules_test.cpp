// The rules of adding a phone number to a customer's profile: which stored numbers count as
// missing, what the phone field keeps of what is typed (and that a number typed with its leading
// 0 still reaches the international form), and whose holding of a number blocks it.
#include "app/core/utils/app_utils.h"
#include "app/core/utils/typed_phone_digits.h"
#include "app/modules/customer_account/controllers/customer_phone_controllers.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace {

TEST(CustomerPhoneRules, OnlyANumberBeyondTheDialCodeCountsAsHeld)
{
    const struct {
        const char* stored;
        bool missing;
        const char* shown;
    } cases[] = {
        {"", true, "---"},
        {"   ", true, "---"},
        {"+92", true, "---"},
        {"92", true, "---"},
        {"+ 92", true, "---"},
        {"+-", true, "---"},
        {"+923001234567", false, "+923001234567"},
        {" +923001234567", false, " +923001234567"},
    };
    for (const auto& c : cases) {
        const QString stored = QString::fromUtf8(c.stored);
        EXPECT_EQ(customer_phone::isPhoneMissing(stored), c.missing) << c.stored;
        EXPECT_EQ(customer_phone::phoneDisplay(stored), QString::fromUtf8(c.shown)) << c.stored;
    }
}

TEST(CustomerPhoneRules, TheFieldKeepsDigitsAndThePointToTheNationalLengthOneMoreWithTheLeadingZero)
{
    const struct {
        const char* typed;
        const char* kept;
        const char* international; // empty: refused as not a number of this country
    } cases[] = {
        {"3001234567", "3001234567", "+923001234567"},
        {"03001234567", "03001234567", "+923001234567"},
        {"300123456789", "3001234567", "+923001234567"},
        {"300.1234567", "300.123456", ""}, // the point takes a place and is dropped when formatted
        {"300-123 4567", "3001234567", "+923001234567"},
        {"300123456", "300123456", ""},
        {"4001234567", "4001234567", ""},
        {"abc", "", ""},
    };
    for (const auto& c : cases) {
        const QString kept = keepTypedPhoneNumber(QString::fromUtf8(c.typed));
        EXPECT_EQ(kept, QString::fromUtf8(c.kept)) << c.typed;
        EXPECT_EQ(AppUtils::formatPhoneNumber(kept, false), QString::fromUtf8(c.international)) << c.typed;
    }
}

TEST(CustomerPhoneRules, AnotherAccountOrAnyBusinessHoldingTheNumberBlocksIt)
{
    const struct {
        const char* reply;
        bool blocked;
    } cases[] = {
        {R"({"Users":[],"Businesses":[]})", false},
        {R"({"Users":[{"id":"me"}],"Businesses":[]})", false},
        {R"({"Users":[{"id":""},{"name":"no id"}],"Businesses":[]})", false},
        {R"({"Users":[{"id":"me"},{"id":"someone"}],"Businesses":[]})", true},
        {R"({"Users":[],"Businesses":[{"id":"biz"}]})", true},
        {R"({"phoneInUse":true})", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(customer_phone::heldByOthers(boost::json::parse(c.reply).as_object(), QStringLiteral("me")), c.blocked)
            << c.reply;
}

} // namespace
