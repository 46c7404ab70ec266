// The customer screens' own rules: how an import file's rows are read and checked (quotes, line
// ends, skipped rows, row numbers that match the file), what a settlement may be against a
// balance kept in hundredths, the walk-in flags, the till picker's row of a customer, and how a
// customer detail reply is read.
#include "app/base/json/json_read.h"
#include "app/models/customer_detail.h"
#include "app/custom_widgets/pickers/kit_pick.h"
#include "app/modules/customers/customers_feature.h"
#include "app/modules/customers/shared/customer_management_logic.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <limits>

namespace customer_rules_test {

namespace logic = CustomerManagementLogic;

struct CsvLineCase {
    const char* name;
    QString line;
    QStringList fields;
};

class CsvLine : public ::testing::TestWithParam<CsvLineCase> {};

TEST_P(CsvLine, SplitsAsTheImportReadsIt)
{
    EXPECT_EQ(logic::parseCsvLine(GetParam().line), GetParam().fields);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CsvLine,
    ::testing::Values(CsvLineCase{"plain",
                                  QStringLiteral("Ali,+923001234501,a@example.com,City"),
                                  {QStringLiteral("Ali"), QStringLiteral("+923001234501"), QStringLiteral("a@example.com"),
                                   QStringLiteral("City")}},
                      CsvLineCase{"quoted_commas_stay",
                                  QStringLiteral("Ali,\"House 4, Street 9\""),
                                  {QStringLiteral("Ali"), QStringLiteral("House 4, Street 9")}},
                      CsvLineCase{"doubled_quote_leaves_nothing",
                                  QStringLiteral("\"Al\"\"i\",x"),
                                  {QStringLiteral("Ali"), QStringLiteral("x")}},
                      CsvLineCase{"empty_line_is_one_field", QString(), {QString()}},
                      CsvLineCase{"trailing_comma_adds_empty", QStringLiteral("a,"), {QStringLiteral("a"), QString()}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CsvRows, SkipTheHeaderBlankLinesAndNamelessRowsAndKeepTheFileLine)
{
    const QByteArray file = "Name,Phone No,Email,Address\r\n"
                            "Ali Raza,+923001234501,ali@example.com,\"House 4, City\"\r\n"
                            "\r\n"
                            ",+923001234502,,\r\n"
                            "  Sara  , 3001234503 \r\n";
    const auto rows = logic::readCsvRows(file);
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0],
              (logic::SampleCustomerData{2, QStringLiteral("Ali Raza"), QStringLiteral("+923001234501"),
                                         QStringLiteral("ali@example.com"), QStringLiteral("House 4, City")}));
    // Lines 3 (blank) and 4 (no name) are skipped; Sara keeps line 5 of the file.
    EXPECT_EQ((*rows)[1],
              (logic::SampleCustomerData{5, QStringLiteral("Sara"), QStringLiteral("3001234503"), QString(), QString()}));

    EXPECT_TRUE(logic::readCsvRows("Name,Phone No\n")->empty());
    EXPECT_TRUE(logic::readCsvRows(QByteArray())->empty());
    EXPECT_FALSE(logic::readCsvRows("Name\n\xff\xfe broken\n").has_value()) << "not UTF-8";
}

TEST(ImportPhones, NameTheFileLinesAndSumUpAfterFive)
{
    std::vector<logic::SampleCustomerData> rows;
    rows.push_back({2, QStringLiteral("Fine"), QStringLiteral("+923001234501"), {}, {}});
    rows.push_back({4, QStringLiteral("No phone"), QString(), {}, {}});
    for (int line = 5; line < 12; ++line)
        rows.push_back({line, QStringLiteral("Short"), QStringLiteral("12"), {}, {}});
    const QStringList errors = logic::phoneErrors(rows);
    ASSERT_EQ(errors.size(), 8);
    EXPECT_EQ(errors.at(0), QStringLiteral("Row 4: Phone No is required"));
    EXPECT_EQ(errors.at(1), QStringLiteral("Row 5: Invalid phone number format"));
    EXPECT_EQ(logic::phoneErrorSummary(errors).split(QLatin1Char('\n')),
              (QStringList{QStringLiteral("Please fix the following errors:"), errors.at(0), errors.at(1), errors.at(2),
                           errors.at(3), errors.at(4), QStringLiteral("... and 3 more errors")}));
}

TEST(ImportOutcome, TextByWhatWasCreatedAndUpdated)
{
    EXPECT_EQ(logic::importSuccessText(2, 1), QStringLiteral("2 new customers added and 1 customers updated successfully"));
    EXPECT_EQ(logic::importSuccessText(3, 0), QStringLiteral("3 customers uploaded successfully"));
    EXPECT_EQ(logic::importSuccessText(0, 4), QStringLiteral("4 customers updated successfully"));
    EXPECT_EQ(logic::importSuccessText(0, 0), QStringLiteral("Customers processed successfully"));
}

struct SettlementCase {
    const char* name;
    QString typed;
    int64_t remainingMinor;
    std::optional<int64_t> amount;
};

class Settlement : public ::testing::TestWithParam<SettlementCase> {};

TEST_P(Settlement, TakesWholeUnitsUpToTheBalance)
{
    EXPECT_EQ(logic::settlementAmount(GetParam().typed, GetParam().remainingMinor), GetParam().amount);
}

INSTANTIATE_TEST_SUITE_P(Amounts, Settlement,
                         ::testing::Values(SettlementCase{"the_whole_balance", QStringLiteral("1500"), 150000, 1500},
                                           SettlementCase{"part", QStringLiteral(" 500 "), 150000, 500},
                                           SettlementCase{"one_more_than_owed", QStringLiteral("1501"), 150000, std::nullopt},
                                           SettlementCase{"hundredths_of_a_unit_left_over", QStringLiteral("1500"), 150050, 1500},
                                           SettlementCase{"less_than_a_unit_owed", QStringLiteral("1"), 99, std::nullopt},
                                           SettlementCase{"zero", QStringLiteral("0"), 150000, std::nullopt},
                                           SettlementCase{"empty", QString(), 150000, std::nullopt},
                                           SettlementCase{"minus", QStringLiteral("-5"), 150000, std::nullopt},
                                           SettlementCase{"decimal_point", QStringLiteral("12.5"), 150000, std::nullopt},
                                           SettlementCase{"too_long_to_be_money", QStringLiteral("99999999999999999999"), 150000,
                                                          std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Money, HundredthsShowAsCurrency)
{
    // The credit book's own form: whole units, no grouping, hundredths only when there are any.
    EXPECT_EQ(logic::minorMoney(150000), QStringLiteral("Rs. 1500"));
    EXPECT_EQ(logic::minorMoney(150050), QStringLiteral("Rs. 1500.50"));
    EXPECT_EQ(logic::minorMoney(150005), QStringLiteral("Rs. 1500.05"));
    EXPECT_EQ(logic::minorMoney(0), QStringLiteral("Rs. 0"));
    EXPECT_EQ(logic::minorMoney(-2550), QStringLiteral("Rs. -25.50"));
    EXPECT_EQ(logic::minorMoney(std::numeric_limits<int64_t>::min()), QStringLiteral("Rs. -92233720368547758.08"));
}

// The till picker's row: the person's mark at 36, the name as stored (a blank name stays blank,
// never the record's id), the phone or "—", and the walk-in labels in their order.
TEST(PickerRow, ShowsTheNamePhoneAndWalkInLabels)
{
    struct Case {
        const char* name;
        QString customerName, phone;
        bool walkIn, byDefault;
        QString title, subtitle;
        QStringList badges;
    } cases[] = {
        {"plain", QStringLiteral("Ayesha"), QStringLiteral(" 03001234567 "), false, false, QStringLiteral("Ayesha"),
         QStringLiteral("03001234567"), {}},
        {"blank_phone_dash", QStringLiteral("Ayesha"), QStringLiteral("   "), false, false, QStringLiteral("Ayesha"),
         QStringLiteral("\u2014"), {}},
        {"blank_name_not_the_id", QStringLiteral(""), QStringLiteral("0300"), false, false, QString(), QStringLiteral("0300"), {}},
        {"walk_in_then_default", QStringLiteral("Counter"), QString(), true, true, QStringLiteral("Counter"),
         QStringLiteral("\u2014"), {QStringLiteral("Walk-in"), QStringLiteral("Default POS")}},
        {"walk_in_alone", QStringLiteral("Counter"), QString(), true, false, QStringLiteral("Counter"), QStringLiteral("\u2014"),
         {QStringLiteral("Walk-in")}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CustomerInfo c;
        c.id = QStringLiteral("cus-42");
        c.name = k.customerName;
        c.phoneNo = k.phone;
        c.walkInCounterCustomer = k.walkIn;
        c.defaultWalkInCounterCustomer = k.byDefault;
        const kit::ChoiceRow row = CustomerPicker::row(c);
        EXPECT_EQ(row.key, QStringLiteral("cus-42"));
        EXPECT_EQ(row.title, k.title);
        EXPECT_EQ(row.subtitle, k.subtitle);
        EXPECT_EQ(row.badges, k.badges);
        ASSERT_TRUE(row.icon.has_value());
        EXPECT_EQ(*row.icon, MaterialIcon::person);
        EXPECT_EQ(row.iconSize, 36);
    }
}

TEST(WalkIn, TheDefaultFlagOnlyOnAWalkInCustomerAndTheTags)
{
    CustomerInfo c;
    logic::applyWalkInFlags(c, true, false);
    EXPECT_FALSE(c.walkInCounterCustomer);
    EXPECT_FALSE(c.defaultWalkInCounterCustomer);
    EXPECT_EQ(logic::formatPosCustomerTags(c), QString());
    logic::applyWalkInFlags(c, false, true);
    EXPECT_EQ(logic::formatPosCustomerTags(c), QStringLiteral("Walk-in"));
    logic::applyWalkInFlags(c, true, true);
    EXPECT_EQ(logic::formatPosCustomerTags(c), QStringLiteral("Walk-in \u00b7 Default POS"));
    EXPECT_EQ(logic::formatPosCustomerTags(c, QStringLiteral(" - ")), QStringLiteral("Walk-in - Default POS"));
}

struct AmountCase {
    const char* name;
    const char* json;
    int64_t value;
};

class DetailAmount : public ::testing::TestWithParam<AmountCase> {};

TEST_P(DetailAmount, ReadsWholeNumbersOnly)
{
    const boost::json::value v = boost::json::parse(GetParam().json);
    EXPECT_EQ(customer_detail::readAmount(&v), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Values, DetailAmount,
                         ::testing::Values(AmountCase{"integer", "1500", 1500}, AmountCase{"text", "\"1500\"", 1500},
                                           AmountCase{"integral_real", "1500.0", 1500}, AmountCase{"fraction", "1500.5", 0},
                                           AmountCase{"other_text", "\"abc\"", 0}, AmountCase{"boolean", "true", 0},
                                           AmountCase{"null", "null", 0}, AmountCase{"negative", "-200", -200}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DetailReply, MissingPartsReadAsNoneAndACustomerThatIsNoMapFails)
{
    jsonio::ReadStatus status;
    const auto whole = boost::json::parse(R"({"customer":{"id":"c1","name":"Ayesha","walkInCounterCustomer":"true"},
        "summary":{"totalOrderAmountMinor":348000,"remainingAmountMinor":"150000","paymentBreakdown":{"cashMinor":348000.0},
                   "lastOrderDate":"2026-06-01T10:00:00Z","loyalty":{"available":1250}},
        "charts":{"topProducts":[{"productName":"Pizza","quantity":1,"amountMinor":180000},"skip me"]},
        "creditBook":{"totalAmountMinor":200000,"remainingAmountMinor":150000}})")
                           .as_object();
    const CustomerDetailResponse d = CustomerDetailResponse::fromMap(whole, status);
    ASSERT_TRUE(status.ok()) << status.message().toStdString();
    EXPECT_EQ(d.customer.id, QStringLiteral("c1"));
    EXPECT_FALSE(d.customer.walkInCounterCustomer) << "only the boolean true sets a flag";
    EXPECT_EQ(d.summary.totalOrderAmountMinor, 348000);
    EXPECT_EQ(d.summary.remainingAmountMinor, 150000);
    EXPECT_EQ(d.summary.paymentBreakdown.cashMinor, 348000);
    ASSERT_TRUE(d.summary.lastOrderDate.has_value());
    ASSERT_TRUE(d.summary.loyalty.has_value());
    EXPECT_EQ(d.summary.loyalty->available, 1250);
    ASSERT_EQ(d.charts.topProducts.size(), 1u);
    EXPECT_EQ(d.charts.topProducts[0].productName, QStringLiteral("Pizza"));
    ASSERT_TRUE(d.creditBook.has_value());
    EXPECT_EQ(d.creditBook->remainingAmountMinor, 150000);

    jsonio::ReadStatus bare;
    const CustomerDetailResponse empty =
        CustomerDetailResponse::fromMap(boost::json::parse(R"({"summary":"x"})").as_object(), bare);
    EXPECT_TRUE(bare.ok());
    EXPECT_FALSE(empty.summary.lastOrderDate.has_value());
    EXPECT_FALSE(empty.creditBook.has_value());
    EXPECT_TRUE(empty.charts.monthlyOrderTrend.empty());

    jsonio::ReadStatus broken;
    CustomerDetailResponse::fromMap(boost::json::parse(R"({"customer":"c1"})").as_object(), broken);
    EXPECT_FALSE(broken.ok());
}

} // namespace customer_rules_test
