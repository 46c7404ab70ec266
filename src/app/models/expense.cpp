#include "app/models/expense.h"

#include "app/base/json/json_fields.h"
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/models/period_charts.h"
#include "framework/clock.h"

#include <boost/describe/class.hpp>

using namespace jsonio;

BOOST_DESCRIBE_STRUCT(Expense, (),
                      (id, createdDate, postedDate, paidDate, businessId, name, notes, status, paymentMethod, amount, imageUrls,
                       categoryCode))

namespace {

// Expenses without an amount stay out of the bars and totals: counting their -1 would lower
// every figure by one per blank expense.
std::vector<period_charts::Entry> entriesOf(const std::vector<Expense>& list)
{
    std::vector<period_charts::Entry> out;
    out.reserve(list.size());
    for (const Expense& e : list)
        if (e.hasAmount())
            out.push_back({e.createdDate, e.amount});
    return out;
}

} // namespace

Expense Expense::empty()
{
    Expense e;
    e.createdDate = fw::Clock::instance().now().toUTC();
    e.postedDate = e.createdDate;
    return e;
}

// The paid date by the timestamp rule when it is there; the business is the trimmed "businessId",
// else the trimmed "postedBy" of an expense that has none.
Expense Expense::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    Expense e;
    readFields<TimestampRules>(r, e, Except<&Expense::paidDate, &Expense::businessId>{});
    e.paidDate = r.optionalTimestamp("paidDate");
    e.businessId = r.isSet("businessId") ? r.trimmedText("businessId") : r.trimmedText("postedBy");
    return e;
}

// An expense not yet paid is written without "paidDate".
Object Expense::toMap() const
{
    Object m = writeFields(*this);
    if (!paidDate)
        m.stable_erase("paidDate");
    return m;
}

QString Expense::toString() const
{
    const auto d = [](const QDateTime& t) { return t.toUTC().toString(Qt::ISODateWithMs); };
    return QStringLiteral("Expense{id: %1, createdDate: %2, postedDate: %3, paidDate: %4, businessId: %5, name: %6, "
                          "notes: %7, status: %8, paymentMethod: %9")
               .arg(id, d(createdDate), d(postedDate), paidDate ? d(*paidDate) : QStringLiteral("null"), businessId, name, notes,
                    status, paymentMethod)
        + QStringLiteral(", imageUrls: [%1], amount: %2, categoryCode: %3}")
              .arg(imageUrls.join(QStringLiteral(", ")), QString::number(amount), categoryCode);
}

Object Expense::prepareGraphDataForExpense(const std::vector<Expense>& list, const QTimeZone& zone)
{
    return period_charts::barChart(entriesOf(list), QStringLiteral("Expense"), zone);
}

Object Expense::calculateExpenseGrowth(const QDateTime& end, const std::vector<Expense>& list, const QDateTime& start)
{
    return period_charts::growth(
        end, start, entriesOf(list),
        {QStringLiteral("Total Expense"), QStringLiteral("assets/common/images/ic_expense_top_card.png")});
}
