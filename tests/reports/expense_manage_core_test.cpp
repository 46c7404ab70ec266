// The expense list's filters as the requests carry them: the period presets on the business's
// calendar (night hours at UTC+5 included), the status of each tab, the labels and the payment
// keys an expense is read and saved with.
#include "app/modules/expense/shared/expense_manage_core.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace {

// The moment and the time zone are both passed in, so the result depends neither on the machine's
// clock nor on its zone.
TEST(ExpenseManageCore, PresetsCoverWholeDaysOfTheBusinessEndingToday)
{
    const QTimeZone karachi("Asia/Karachi");
    // 02:00 on 10 March in Karachi is still 9 March in UTC: "today" is the business's 10 March.
    const QDateTime night(QDate(2025, 3, 9), QTime(21, 0), Qt::UTC);
    // A day starts at 19:00 UTC of the day before. One week goes back 6 days from 10 March to 4
    // March, so it starts on 3 March at 19:00 UTC; one month goes back 29 days to 9 February. Six
    // months goes back a full 180 days to 11 September, which makes 181 days with today.
    const struct {
        const char* name;
        ExpenseDatePreset preset;
        const char* start; // UTC
        const char* end;
    } rows[] = {
        {"today", ExpenseDatePreset::today, "2025-03-09T19:00:00.000Z", "2025-03-10T18:59:59.999Z"},
        {"1 week: 7 days, today included", ExpenseDatePreset::oneWeek, "2025-03-03T19:00:00.000Z", "2025-03-10T18:59:59.999Z"},
        {"1 month: 30 days", ExpenseDatePreset::oneMonth, "2025-02-08T19:00:00.000Z", "2025-03-10T18:59:59.999Z"},
        {"6 months: 180 days before today", ExpenseDatePreset::sixMonths, "2024-09-10T19:00:00.000Z",
         "2025-03-10T18:59:59.999Z"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const DateRangeFilter period = ExpenseManageCore::presetRange(row.preset, night, karachi);
        // The period goes through the same filter builder as a real request, so the check covers
        // the UTC text with milliseconds as well as the dates.
        const boost::json::object filters = ExpenseManageCore::buildListExtraFilters(period, QStringLiteral("00"));
        EXPECT_EQ(filters.at("startDate"), row.start);
        EXPECT_EQ(filters.at("endDate"), row.end);
        EXPECT_FALSE(filters.contains("status")) << "the All tab filters no status";
    }
}

TEST(ExpenseManageCore, TabsStatusesLabelsAndPaymentKeys)
{
    const DateRangeFilter day{QDateTime(QDate(2025, 3, 1), QTime(0, 0), Qt::UTC), QDateTime(QDate(2025, 3, 1), QTime(23, 59), Qt::UTC),
                              DateRangeKind::custom};
    const struct {
        const char* tab;
        const char* status; // empty: no status key
    } tabs[] = {{"00", ""}, {"01", "pending"}, {"02", "paid"}, {"99", ""}};
    // Tab "99" is not a known one and filters like "00": it gives no status key.
    for (const auto& t : tabs) {
        const boost::json::object filters = ExpenseManageCore::buildListExtraFilters(day, QString::fromLatin1(t.tab));
        // An empty expected status means that the key must be absent, not that it is present with
        // an empty value.
        if (*t.status)
            EXPECT_EQ(filters.at("status"), t.status) << t.tab;
        else
            EXPECT_FALSE(filters.contains("status")) << t.tab;
    }

    std::vector<DropDown> categories(2);
    categories[0].id = QStringLiteral("001");
    categories[0].label = QStringLiteral("Rent");
    categories[1].id = QStringLiteral("003");
    categories[1].label = QStringLiteral("RAW Material");
    EXPECT_EQ(ExpenseManageCore::categoryLabel(QStringLiteral("003"), categories), QStringLiteral("RAW Material"));
    // Never another category's name for a code the configuration lacks.
    EXPECT_EQ(ExpenseManageCore::categoryLabel(QStringLiteral("777"), categories), QStringLiteral("Unknown"));
    // An empty code with no categories at all still gives a label.
    EXPECT_EQ(ExpenseManageCore::categoryLabel(QString(), {}), QStringLiteral("Unknown"));

    // The stored method is matched without regard to case, so "bank_transfer" reads as
    // BANK_TRANSFER. An empty or unknown one reads as CASH.
    const struct {
        const char* stored;
        const char* key;
    } methods[] = {{"CASH", "CASH"},  {"CREDIT_CARD", "CREDIT_CARD"}, {"bank_transfer", "BANK_TRANSFER"},
                   {"", "CASH"},      {"CHEQUE", "CASH"}};
    for (const auto& m : methods) {
        Expense e = Expense::empty();
        e.paymentMethod = QString::fromLatin1(m.stored);
        EXPECT_EQ(ExpenseManageCore::paymentUiKeyFromExpense(e), QString::fromLatin1(m.key)) << m.stored;
    }
    Expense e = Expense::empty();
    e.paymentMethod = QStringLiteral("CASH");
    // Saving differs from reading here: a key that is not known changes nothing on the expense,
    // while a known one replaces the method.
    ExpenseManageCore::applyPaymentMethodFromUiKey(e, QStringLiteral("CHEQUE"));
    EXPECT_EQ(e.paymentMethod, QStringLiteral("CASH")) << "an unknown key leaves the method as it was";
    ExpenseManageCore::applyPaymentMethodFromUiKey(e, QStringLiteral("BANK_TRANSFER"));
    EXPECT_EQ(e.paymentMethod, QStringLiteral("BANK_TRANSFER"));
}

} // namespace
