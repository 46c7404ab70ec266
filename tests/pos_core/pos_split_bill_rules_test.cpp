// The split bill rules: the parts of a placed order read leniently, the prefilled amounts, and the
// checks of a split by amount and by item that run before anything is sent.
#include "app/base/json/json_read.h"
#include "app/core/utils/pos_split_bill_util.h"
#include "app/models/pos_order.h"
#include "remote/area_test_support.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <numeric>
#include <random>

namespace {

namespace util = PosSplitBillUtil;

// Parses a literal for the expected values. The result of parse is dereferenced without a check,
// so the text has to be a number that Decimal::parse accepts.
Decimal dec(const char* text)
{
    return *Decimal::parse(text);
}

// Parses a JSON literal into an object for the tables below. Boost.JSON throws on malformed text
// and as_object throws on any other top-level value, so a mistyped row ends the test with an
// exception.
jsonio::Object object(const char* json)
{
    return boost::json::parse(json).as_object();
}

// Gives a pointer to the value of an accepted split, or null when the outcome holds a refusal
// text. The pointer looks into the outcome itself, so callers keep the outcome in a named variable
// for as long as they use it.
template <typename T>
const T* accepted(const PosSplitOutcome<T>& outcome)
{
    return std::get_if<T>(&outcome);
}

// Gives the refusal text, or an empty string for an accepted outcome. That lets one table column
// cover both cases: "" in a row means the split must be accepted.
template <typename T>
QString refusal(const PosSplitOutcome<T>& outcome)
{
    const QString* text = std::get_if<QString>(&outcome);
    return text ? *text : QString();
}

// Turns amounts into text so that a failed comparison prints readable numbers, and so that the
// written form is checked along with the value, as in "625.5".
QStringList texts(const std::vector<Decimal>& amounts)
{
    QStringList out;
    for (Decimal a : amounts)
        out << a.toString();
    return out;
}

// ---- the parts of a placed order ----

TEST(SplitBillParts, AreReadLenientlyAndNeverFail)
{
    struct Row {
        const char* name;
        const char* entry;
        const char* id;
        const char* status;
        bool paid;
        const char* remaining;
    };
    // What a part still owes is its allocated total less what was paid, held at 0: 1000 - 400
    // gives 600, 1250.5 - 250.25 gives 1000.25, and 1000 - 1200 gives 0 rather than -200. "Paid"
    // with a capital is kept as read but does not count as paid.
    const Row rows[] = {
        {"a whole entry", R"({"id":"s1","label":"Guest 1","seatIndex":1,"status":"paid","allocatedTotal":500,"paidAmount":500})",
         "s1", "paid", true, "0"},
        {"no status is open, no id is empty", R"({"allocatedTotal":300})", "", "open", false, "300"},
        {"the status is compared exactly", R"({"id":"s2","status":"Paid","allocatedTotal":1000,"paidAmount":400})", "s2", "Paid",
         false, "600"},
        {"an over-paid part owes nothing", R"({"id":"s3","allocatedTotal":1000,"paidAmount":1200})", "s3", "open", false, "0"},
        {"numbers written as text are parsed", R"({"id":7,"allocatedTotal":"1250.5","paidAmount":"250.25"})", "7", "open", false,
         "1000.25"},
        {"unreadable numbers count as 0", R"({"id":"s4","allocatedTotal":"lots","paidAmount":[1]})", "s4", "open", false, "0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const PosSplitBillPart part = PosSplitBillPart::fromMap(object(row.entry));
        EXPECT_EQ(part.id, QString::fromUtf8(row.id));
        EXPECT_EQ(part.status, QString::fromUtf8(row.status));
        EXPECT_EQ(part.isPaid(), row.paid);
        EXPECT_EQ(part.remaining(), dec(row.remaining));
    }
}

TEST(SplitBillParts, CarryTheirLineAllocationsAndSkipWhatIsNotAMap)
{
    // Mixes good and bad entries at both levels. The seat "2.9" is text and is cut down to 2, not
    // rounded; the 7 among the line allocations, the string and the null among the splits are
    // passed over without shifting or losing their neighbours.
    const auto raw = object(R"({"splitMode":"by_item","totals":{"total":"1250.5"},"splits":[
        {"id":"a","seatIndex":"2.9","lineAllocations":[{"lineIndex":1,"qty":"1.5","amount":300},7]},
        "not a part", null,
        {"id":"b","status":"paid"}]})");
    const auto parts = util::splitsFromRaw(raw);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].seatIndex, 2);
    ASSERT_EQ(parts[0].lineAllocations.size(), 1u);
    EXPECT_EQ(parts[0].lineAllocations[0].lineIndex, 1);
    EXPECT_EQ(parts[0].lineAllocations[0].qty, dec("1.5"));
    EXPECT_EQ(parts[0].lineAllocations[0].amount, dec("300"));
    EXPECT_EQ(parts[1].id, QStringLiteral("b"));
    EXPECT_EQ(util::orderTotalFromRaw(raw), dec("1250.5"));
    // The first part carries no status and so counts as open; only the second is paid, which gives
    // one of two.
    EXPECT_EQ(util::progressLabel(parts), QStringLiteral("1/2 paid"));

    // The same JSON read through the order model must lead to the same two parts, so screens
    // holding a PosOrder and code holding the raw map agree.
    jsonio::ReadStatus status;
    const PosOrder order = PosOrder::fromMap(raw, status);
    EXPECT_TRUE(util::isActive(order));
    EXPECT_EQ(util::splitsFromOrder(order).size(), 2u);
}

TEST(SplitBillParts, ActivityTotalsAndProgress)
{
    struct Row {
        const char* name;
        const char* raw;
        bool active;
        const char* total;
        const char* progress;
        bool allPaid;
    };
    // Being active depends on the mode and not on readable parts: a "splits" value that is an
    // object still leaves the split active, with no parts. The mode is trimmed but compared with
    // its case, so "NONE" counts as a mode. Totals that are not a map, or hold unreadable text,
    // give 0.
    const Row rows[] = {
        {"no split keys at all", R"({})", false, "0", "", false},
        {"none with spaces around it", R"({"splitMode":"  none "})", false, "0", "", false},
        {"NONE is another mode", R"({"splitMode":"NONE"})", true, "0", "", false},
        {"splits that are not a list", R"({"splitMode":"equal","splits":{"id":"a"},"totals":5})", true, "0", "", false},
        {"one of three paid", R"({"splitMode":"equal","totals":{"total":900},"splits":[{"status":"paid"},{},{"status":"open"}]})",
         true, "900", "1/3 paid", false},
        {"every part paid", R"({"splitMode":"equal","totals":{"total":"x"},"splits":[{"status":"paid"},{"status":"paid"}]})",
         true, "0", "2/2 paid", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto raw = object(row.raw);
        const auto parts = util::splitsFromRaw(raw);
        EXPECT_EQ(util::isActiveRaw(raw), row.active);
        EXPECT_EQ(util::orderTotalFromRaw(raw), dec(row.total));
        EXPECT_EQ(util::progressLabel(parts), QString::fromUtf8(row.progress));
        // An empty list of parts must give false here, although "every part is paid" would hold
        // trivially for it. Otherwise an order without any parts would pass for one that is
        // settled.
        EXPECT_EQ(util::allPaid(parts), row.allPaid);
    }
}

TEST(SplitBillPay, TheMethodFallsBackToCash)
{
    // The method is trimmed before it is tested for being empty, so three spaces become CASH, and
    // a real method loses the spaces around it.
    const std::pair<const char*, const char*> rows[] = {{"", "CASH"}, {"   ", "CASH"}, {" CREDIT_CARD ", "CREDIT_CARD"}};
    for (const auto& [given, sent] : rows)
        EXPECT_EQ(util::payMethod(QString::fromUtf8(given)), QString::fromUtf8(sent)) << given;
}

// ---- setting a split up: guests and amounts ----

TEST(SplitBillSetUp, TheStartingGuestCountStaysBetween2And20)
{
    const std::pair<int64_t, int> rows[] = {{-3, 2}, {0, 2}, {1, 2}, {2, 2}, {3, 3}, {20, 20}, {25, 20}};
    for (const auto& [table, guests] : rows)
        EXPECT_EQ(util::startingGuests(table), guests) << table;
}

TEST(SplitBillSetUp, PrefilledAmountsAreNeverNegativeAndAddUpToEveryTotal)
{
    // Walks each whole total up to 10000 with each allowed number of guests. ASSERT is used inside
    // the loops so that the first bad pair stops the test instead of printing thousands of
    // failures.
    for (int64_t total = 1; total <= 10000; ++total)
        for (int guests = util::kMinGuests; guests <= util::kMaxGuests; ++guests) {
            const auto amounts = util::prefillAmounts(Decimal::fromInt(total), guests);
            ASSERT_EQ(amounts.size(), size_t(guests));
            // Decimal() is the zero that the sum starts from. The comparison below is exact, with
            // no tolerance for rounding.
            const Decimal sum = std::accumulate(amounts.begin(), amounts.end(), Decimal());
            const auto [low, high] = std::minmax_element(amounts.begin(), amounts.end());
            ASSERT_EQ(sum, Decimal::fromInt(total)) << total << " over " << guests;
            ASSERT_GE(*low, Decimal()) << total << " over " << guests;
            // raw() counts in steps of 1 / kScale, so a remainder of 0 means that the largest
            // amount has no fraction. The totals here are whole, so no guest should get part of a
            // unit.
            ASSERT_EQ(high->raw() % Decimal::kScale, 0) << "whole units only";
            // The first guests share the whole number nearest to total / guests (halves up);
            // only where that would leave the last guest below 0 are the units spread instead.
            const int64_t nearest = (2 * total + guests) / (2 * guests);
            // The left side is what remains for the last guest. For 10 over 4, nearest is 24 / 8 =
            // 3 and 10 - 9 leaves 1, so the plain rule holds. For 150 over 20, nearest is 320 / 40
            // = 8 and 150 - 152 gives -2, so the units have to be spread.
            if (total - nearest * (guests - 1) >= 0) {
                // Stops before the last guest, whose amount is whatever remains and is already
                // fixed by the sum checked above.
                for (int i = 0; i + 1 < guests; ++i)
                    ASSERT_EQ(amounts[size_t(i)], Decimal::fromInt(nearest)) << total << " over " << guests;
            } else {
                // When the units are spread, no two guests may differ by more than one, as with
                // the 7s and 8s for 150 over 20.
                ASSERT_LE(*high - *low, Decimal::fromInt(1)) << total << " over " << guests;
            }
        }
}

TEST(SplitBillSetUp, PrefilledAmountsByExample)
{
    struct Row {
        const char* total;
        int guests;
        QStringList amounts;
    };
    // With 3980 over 3, the share 1326.67 rounds to 1327 and the last guest gets 3980 - 2654 =
    // 1326. A fraction in the total stays with the last guest: 1250.5 gives 625 and 625.5. A
    // negative total gives zeros, so only there do the amounts not add up to it.
    const Row rows[] = {
        {"1000", 3, {"333", "333", "334"}},
        {"3980", 3, {"1327", "1327", "1326"}},
        {"1001", 3, {"334", "334", "333"}},
        // halves go away from zero, the last guest taking less
        {"1", 2, {"1", "0"}},
        {"999", 2, {"500", "499"}},
        {"10", 4, {"3", "3", "3", "1"}},
        {"3980", 2, {"1990", "1990"}},
        // rounding up would leave the last guest below 0 (-2, -1): the units are spread instead
        {"150", 20, {"7", "7", "7", "7", "7", "7", "7", "7", "7", "7", "8", "8", "8", "8", "8", "8", "8", "8", "8", "8"}},
        {"2", 4, {"0", "0", "1", "1"}},
        {"1250.5", 2, {"625", "625.5"}},
        {"-40", 2, {"0", "0"}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(texts(util::prefillAmounts(dec(row.total), row.guests)), row.amounts) << row.total;
}

TEST(SplitBillSetUp, AmountsMustAddUpToTheTotalAndNoneMayBeNegative)
{
    struct Row {
        const char* name;
        QStringList fields;
        const char* refusal; // empty: accepted
    };
    // The total is 1000 in each row. Blank fields count as 0 but letters refuse the whole split,
    // and the sum must match exactly: 500 + 499.96 is refused for its 0.04. The last row adds up,
    // 1100 - 100, and is refused for the negative share alone.
    const Row rows[] = {
        {"the prefill", {"333", "333", "334"}, ""},
        {"a guest who pays nothing", {"1000", "0"}, ""},
        {"a blank field counts as 0", {" 1000 ", ""}, ""},
        {"letters are refused, not read as 0", {"1000", "abc"}, "Enter a valid amount for each guest"},
        {"a number with letters in it is refused", {"5o0", "500"}, "Enter a valid amount for each guest"},
        {"fractions that add up", {"333.5", "666.5"}, ""},
        {"four hundredths short", {"500", "499.96"}, "Amounts (Rs. 999.96) must equal total (Rs. 1,000.00)"},
        {"four hundredths over", {"500", "500.04"}, "Amounts (Rs. 1,000.04) must equal total (Rs. 1,000.00)"},
        {"a tenth short", {"500", "499.9"}, "Amounts (Rs. 999.90) must equal total (Rs. 1,000.00)"},
        {"a negative share that keeps the sum", {"1100", "-100"}, "Guest amounts cannot be below 0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto outcome = util::byAmount(row.fields, Decimal::fromInt(1000));
        EXPECT_EQ(refusal(outcome), QString::fromUtf8(row.refusal));
        // The result is inspected only when the split was accepted; for a refused row the text
        // compared above is the whole outcome.
        if (const auto* result = accepted(outcome)) {
            EXPECT_EQ(result->mode, QStringLiteral("by_amount"));
            // Each field counts as a seat, even one that is blank or 0, so {"1000", "0"} is a
            // split over two guests.
            EXPECT_EQ(result->seatCount, row.fields.size());
            EXPECT_EQ(result->amounts.size(), size_t(row.fields.size()));
            EXPECT_TRUE(result->assignments.empty());
        }
    }
}

// ---- setting a split up: by item ----

std::vector<PosSplitLine> linesOf(std::initializer_list<const char*> quantities)
{
    std::vector<PosSplitLine> lines;
    for (const char* q : quantities)
        lines.push_back({QStringLiteral("Line %1").arg(lines.size() + 1), dec(q)});
    return lines;
}

TEST(SplitBillByItem, LinesAreReadLeniently)
{
    std::vector<jsonio::JsonMap> maps;
    for (const char* json :
         {R"({"name":"Burger","qty":2})", R"({"qty":"1.5"})", R"({"name":"Tea","qty":"many"})", R"({"name":null})"})
        maps.emplace_back(object(json));
    const auto lines = util::readLines(maps);
    ASSERT_EQ(lines.size(), 4u);
    // A missing or null name becomes "Item". A missing or unreadable quantity becomes 1 and not 0,
    // unlike the money amounts of a part, so the line can still be handed to a guest.
    const std::pair<const char*, const char*> expected[] = {{"Burger", "2"}, {"Item", "1.5"}, {"Tea", "1"}, {"Item", "1"}};
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].name, QString::fromUtf8(expected[i].first)) << i;
        EXPECT_EQ(lines[i].qty, dec(expected[i].second)) << i;
    }
}

TEST(SplitBillByItem, LinesStartRoundTheGuests)
{
    // Line i goes to guest i % 3 with its whole quantity, so the fourth line, index 3, comes back
    // to guest 0. Guests are counted from 0 in these shares.
    const auto shares = util::startingShares(linesOf({"1", "2", "3", "4"}), 3);
    const std::vector<PosLineShares> expected = {{{0, dec("1")}}, {{1, dec("2")}}, {{2, dec("3")}}, {{0, dec("4")}}};
    EXPECT_EQ(shares, expected);
}

TEST(SplitBillByItem, QuantitySplitsMustAddUpToTheLine)
{
    struct Row {
        const char* name;
        QStringList typed;
        const char* lineQty;
        PosLineShares shares;
        const char* refusal;
    };
    // The place of a field is the guest's number and survives the dropping of other fields: in the
    // second row only fields 1 and 4 are kept, and 1.5 + 1.5 makes 3. Were the -1 counted, the sum
    // would be 2. Text such as "x" is ignored here, whereas the split by amount refuses it.
    const Row rows[] = {
        {"two and one", {"2", "1", ""}, "3", {{0, dec("2")}, {1, dec("1")}}, ""},
        {"zero and negative shares are dropped", {"0", "1.5", "x", "-1", "1.5"}, "3", {{1, dec("1.5")}, {4, dec("1.5")}}, ""},
        {"one and a half short", {"1", "1.5"}, "3", {}, "Assigned qty (2.5) must equal line qty (3.0)"},
        {"a ten-thousandth short is still short", {"1", "1.9999"}, "3", {}, "Assigned qty (2.9999) must equal line qty (3.0)"},
        {"over the line", {"2", "2"}, "3", {}, "Assigned qty (4.0) must equal line qty (3.0)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto outcome = util::splitQuantity(row.typed, dec(row.lineQty));
        EXPECT_EQ(refusal(outcome), QString::fromUtf8(row.refusal));
        // The shares column is compared only for accepted rows; in the refused rows it is left
        // empty and plays no part.
        if (const auto* shares = accepted(outcome)) {
            EXPECT_EQ(*shares, row.shares);
        }
    }
}

TEST(SplitBillByItem, TheMainGuestAndTheSubtitleOfALine)
{
    struct Row {
        const char* name;
        PosLineShares shares;
        const char* qty;
        int main;
        const char* subtitle;
    };
    // A line held by one guest shows its quantity as written, "Qty: 2", while a shared one shows
    // at least one decimal, "Qty 3.0". A line that nobody holds still answers guest 0, so callers
    // always get a guest number.
    const Row rows[] = {
        {"one guest", {{2, dec("2")}}, "2", 2, "Qty: 2"},
        {"a fraction on one guest", {{0, dec("1.5")}}, "1.5", 0, "Qty: 1.5"},
        {"two and one", {{0, dec("2")}, {1, dec("1")}}, "3", 0, "Qty 3.0 · split across guests"},
        {"the larger share wins", {{0, dec("1")}, {3, dec("2")}}, "3", 3, "Qty 3.0 · split across guests"},
        {"a tie goes to the lower guest", {{1, dec("1.5")}, {4, dec("1.5")}}, "3", 1, "Qty 3.0 · split across guests"},
        {"nobody", {}, "1", 0, "Qty: 1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(util::mainGuest(row.shares), row.main);
        EXPECT_EQ(util::lineSubtitle(row.shares, dec(row.qty)), QString::fromUtf8(row.subtitle));
    }
}

// Writes the assignments out as one JSON array in their stored order, so that a whole result can
// be compared with a literal in one step.
QString assignmentsText(const PosSplitBillConfigResult& result)
{
    boost::json::array list;
    for (const auto& a : result.assignments)
        list.emplace_back(a.get());
    return QString::fromStdString(boost::json::serialize(list));
}

TEST(SplitBillByItem, AssignmentsAndRefusals)
{
    struct Row {
        const char* name;
        std::vector<PosSplitLine> lines;
        std::vector<PosLineShares> shares;
        const char* refusal;
        int seatCount;
        const char* assignments;
    };
    const Row rows[] = {
        {"every line on guest 1",
         linesOf({"1", "2"}),
         {{{0, dec("1")}}, {{0, dec("2")}}},
         "Assign items to at least 2 guests",
         0,
         ""},
        {"guests 1 and 3 only keep their numbers",
         linesOf({"1", "2"}),
         {{{2, dec("1")}}, {{0, dec("2")}}},
         "",
         2,
         R"([{"label":"Guest 3","seatIndex":3,"items":[{"lineIndex":0,"qty":1}]},)"
         R"({"label":"Guest 1","seatIndex":1,"items":[{"lineIndex":1,"qty":2}]}])"},
        {"a shared line files a share under each guest",
         linesOf({"3", "1"}),
         {{{0, dec("1.5")}, {1, dec("1.5")}}, {{1, dec("1")}}},
         "",
         2,
         R"([{"label":"Guest 1","seatIndex":1,"items":[{"lineIndex":0,"qty":1.5}]},)"
         R"({"label":"Guest 2","seatIndex":2,"items":[{"lineIndex":0,"qty":1.5},{"lineIndex":1,"qty":1}]}])"},
        {"a line handed out in part",
         linesOf({"3", "1"}),
         {{{0, dec("2.5")}}, {{1, dec("1")}}},
         "\"Line 1\" qty must be fully assigned (2.5/ 3)",
         0,
         ""},
        {"a line nobody holds",
         linesOf({"2", "1"}),
         {{}, {{1, dec("1")}}},
         "\"Line 1\" qty must be fully assigned (0/ 2)",
         0,
         ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto outcome = util::byItem(row.lines, row.shares);
        EXPECT_EQ(refusal(outcome), QString::fromUtf8(row.refusal));
        if (const auto* result = accepted(outcome)) {
            EXPECT_EQ(result->mode, QStringLiteral("by_item"));
            EXPECT_EQ(result->seatCount, row.seatCount);
            EXPECT_TRUE(result->amounts.empty());
            // Both sides pass through the same canonicalJson, so the literal in the table need not
            // match the serializer's way of writing.
            EXPECT_EQ(areatest::canonicalJson(assignmentsText(*result).toStdString()), areatest::canonicalJson(row.assignments));
        }
    }
}

// Random carts shared among random guests: an accepted split hands out each line's quantity
// exactly, once over all guests.
TEST(SplitBillByItem, AcceptedSharesAddUpToEachLine)
{
    // A fixed seed repeats the same carts on each run with the same standard library; the
    // distributions may draw differently under another one.
    std::mt19937 random(38);
    for (int round = 0; round < 500; ++round) {
        const int guests = std::uniform_int_distribution<int>(2, 20)(random);
        const int lineCount = std::uniform_int_distribution<int>(2, 8)(random);
        std::vector<PosSplitLine> lines;
        std::vector<PosLineShares> shares;
        for (int i = 0; i < lineCount; ++i) {
            const int64_t qty = std::uniform_int_distribution<int64_t>(1, 9)(random);
            lines.push_back({QStringLiteral("L%1").arg(i), Decimal::fromInt(qty)});
            QStringList typed;
            int64_t left = qty * 2; // halves
            // Ends when nothing is left or when the last guest has taken the rest, so the typed
            // fields always add up to the line. For a quantity of 3, six halves drawn as 2 and 4
            // become "1" and "2".
            for (int g = 0; g < guests && left > 0; ++g) {
                const int64_t halves = g + 1 == guests ? left : std::uniform_int_distribution<int64_t>(0, left)(random);
                // Turns halves into raw steps before dividing, so that 3 halves become exactly 1.5
                // with no floating point in between.
                typed << Decimal::fromRaw(halves * Decimal::kScale / 2).toString();
                left -= halves;
            }
            const auto split = util::splitQuantity(typed, lines.back().qty);
            // Has to come before the dereference below, and to be an ASSERT, since a refused split
            // would give a null pointer there.
            ASSERT_NE(accepted(split), nullptr) << refusal(split).toStdString();
            shares.push_back(*accepted(split));
        }
        const auto outcome = util::byItem(lines, shares);
        const auto* result = accepted(outcome);
        // Random shares can all land on one guest. That is the only refusal allowed here, because
        // each line was handed out in full; any other text is a failure.
        if (!result) {
            EXPECT_EQ(refusal(outcome), QStringLiteral("Assign items to at least 2 guests"));
            continue;
        }
        // One running sum for each line, starting at zero. Adding up over all assignments shows a
        // share that was lost as well as one filed twice.
        std::vector<Decimal> handedOut(lines.size());
        for (const auto& a : result->assignments)
            for (const auto& item : a.get().at("items").as_array()) {
                const auto& share = item.as_object();
                handedOut[size_t(share.at("lineIndex").as_int64())] += *jsonio::numberAsDecimal(share.at("qty"));
            }
        for (size_t i = 0; i < lines.size(); ++i)
            ASSERT_EQ(handedOut[i], lines[i].qty) << "round " << round << " line " << i;
        EXPECT_EQ(result->seatCount, int(result->assignments.size()));
    }
}

} // namespace
