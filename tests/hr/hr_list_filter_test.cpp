// A filter of an HR list that the listing does not hold itself (a department, a leave state, a
// salary month): a new value is kept and the list asks again from its first page; the value it
// holds already asks nothing and leaves the page where it is.
#include "app/modules/hr/shared/hr_list_parts.h"
#include "framework/controller.h"
#include "framework/listing.h"
#include "support/async.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace hr_list_filter_test {

class Owner : public fw::Controller {};

// A listing whose every load is answered at once with one page of three; it counts the asks.
struct CountingList {
    Owner owner;
    std::vector<fw::ListingQuery> asked;
    fw::Listing<int> listing{&owner, [this](fw::ListingQuery query, fw::CancelToken) { return answer(query); }};

    QCoro::Task<fw::ListingPage<int>> answer(fw::ListingQuery query)
    {
        asked.push_back(query);
        fw::ListingPage<int> page;
        page.rows = {1, 2, 3};
        page.total = 30;
        co_return page;
    }
};

template <typename T>
void expectFilter(const T& held, const T& chosen, bool asks)
{
    CountingList list;
    fw::Rx<T> filter{held};
    list.listing.page.set(2);
    hr_list::setFilter(filter, chosen, list.listing, QStringLiteral("test.load"));
    QCoreApplication::processEvents();
    EXPECT_EQ(filter.value(), chosen);
    ASSERT_EQ(list.asked.size(), asks ? 1u : 0u);
    if (asks)
        EXPECT_EQ(list.asked.front().page, 0) << "a new filter reads from the first page";
    else
        EXPECT_EQ(list.listing.page.value(), 2) << "the same filter leaves the page";
}

TEST(HrListFilter, ANewValueAsksAgainFromTheFirstPageAndTheSameValueAsksNothing)
{
    const std::vector<std::tuple<QString, QString, bool>> texts = {
        {QStringLiteral("All"), QStringLiteral("Kitchen"), true},
        {QStringLiteral("Kitchen"), QStringLiteral("Kitchen"), false},
        {QStringLiteral("Pending"), QStringLiteral("All"), true},
    };
    for (const auto& [held, chosen, asks] : texts) {
        SCOPED_TRACE((held + QStringLiteral(" -> ") + chosen).toStdString());
        expectFilter(held, chosen, asks);
    }
    const std::vector<std::tuple<QDate, QDate, bool>> months = {
        {QDate(2026, 12, 1), QDate(2027, 1, 1), true},
        {QDate(2027, 1, 1), QDate(2027, 1, 1), false},
    };
    for (const auto& [held, chosen, asks] : months) {
        SCOPED_TRACE((held.toString(Qt::ISODate) + QStringLiteral(" -> ") + chosen.toString(Qt::ISODate)).toStdString());
        expectFilter(held, chosen, asks);
    }
}

} // namespace hr_list_filter_test
