// Fractional numbers on the wire: a request body carries them as plain decimals with a point
// ("10.0", "1234.57"), never in exponent form, and every other value as JSON writes it.
#include "staff_area_wire.h"

#include "app/base/decimal.h"
#include "app/base/json/json_write.h"
#include "data/remote/v1/business/business_api.h"

using namespace remotetest;
using namespace staffwire;
using testsupport::ScriptedReply;

namespace plain_decimal_wire_test {

// The name becomes part of the generated test's name, so it must be unique in the table and hold
// only letters, digits and underscores.
struct TextCase {
    const char* name;
    boost::json::value value;
    const char* text;
};

// Failures name the row, not its bytes.
void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

// The parse result is dereferenced unchecked, so pass only literals that are known to parse.
Decimal dec(const char* text)
{
    return *Decimal::parse(text);
}

std::vector<TextCase> textCases()
{
    using boost::json::value;
    return {
        {"WholeDecimalKeepsItsPoint", jsonio::decimalValue(dec("10")), "10.0"},
        {"TwoPlaces", jsonio::decimalValue(dec("1234.57")), "1234.57"},
        {"TenThousandth", jsonio::decimalValue(dec("0.0001")), "0.0001"},
        {"Negative", jsonio::decimalValue(dec("-2.5")), "-2.5"},
        {"Zero", jsonio::decimalValue(Decimal()), "0.0"},
        {"LargestAmounts", jsonio::decimalValue(dec("900000000000.75")), "900000000000.75"},
        {"ListOfDecimals", value(jsonio::decimalList({dec("1.5"), dec("1000000")})), "[1.5,1000000.0]"},
        {"IntegersStayWhole", value{{"qty", 3}, {"big", std::uint64_t(18446744073709551615u)}, {"neg", -7}},
         R"({"qty":3,"big":18446744073709551615,"neg":-7})"},
        {"TextsEscaped", value{{"note", "say \"hi\"\\\n\t\x01 caf\xc3\xa9"}}, R"({"note":"say \"hi\"\\\n\t\u0001 café"})"},
        {"NestedInOrder", value{{"b", boost::json::array{nullptr, true, false}}, {"a", value{{"rate", 0.5}}}},
         R"({"b":[null,true,false],"a":{"rate":0.5}})"},
    };
}

class PlainDecimalText : public ::testing::TestWithParam<TextCase> {};

TEST_P(PlainDecimalText, IsWrittenWithoutExponentAndReadsBackTheSame)
{
    const TextCase& c = GetParam();
    const QByteArray text = remote::V1ApiInvoker::encode(c.value);
    EXPECT_EQ(text.toStdString(), c.text);
    // Boost.JSON does not treat a double and an integer as equal, so a whole decimal written as 10
    // instead of 10.0 would read back as an integer and fail here too.
    EXPECT_EQ(boost::json::parse(text.toStdString()), c.value);
}

// With the prefix left empty, a row is listed under the suite and test name followed by its own
// name, for example WholeDecimalKeepsItsPoint.
INSTANTIATE_TEST_SUITE_P(, PlainDecimalText, ::testing::ValuesIn(textCases()),
                         [](const auto& info) { return std::string(info.param.name); });

class PlainDecimalRequest : public RemoteFixture {
protected:
    void SetUp() override
    {
        // This override replaces the base set-up, so the base has to be called explicitly; the
        // tokens are stored after it.
        RemoteFixture::SetUp();
        holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future(), future());
    }
};

TEST_F(PlainDecimalRequest, ABodyReachesTheBackEndWithPlainDecimals)
{
    backend.on("PATCH", "/api/v1/businesses/b1", ScriptedReply::json(200, R"({"data":{"id":"b1"}})"));
    // One whole amount and one with a fraction: 16 must gain a point on the way out, 12.5 must
    // stay as it is.
    const boost::json::object fields{{"salesTaxOnCash", jsonio::decimalValue(dec("16"))},
                                     {"taxOnCardOrBankTransfer", jsonio::decimalValue(dec("12.5"))}};
    ASSERT_TRUE(valueOf(BusinessApi::patch(QStringLiteral("b1"), fields, false)));
    const auto sent = backend.requestsTo("PATCH", "/api/v1/businesses/b1");
    ASSERT_EQ(sent.size(), 1u);
    // The raw text is compared, key order included. Parsing it first would let an exponent form
    // such as 1.6E1 pass, since that is the same number as 16.0.
    EXPECT_EQ(sent[0].body, R"({"salesTaxOnCash":16.0,"taxOnCardOrBankTransfer":12.5})");
}

} // namespace plain_decimal_wire_test
