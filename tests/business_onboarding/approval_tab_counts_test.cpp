// The count an approval listing's status tab shows: every row of the tab, or only the chosen
// business's, none for a tab that is not there; and the label that carries it.
#include "app/modules/approval_process/models/tab_counts.h"

#include <gtest/gtest.h>

namespace approval_tab_counts_test {

struct Row {
    QString businessId;
};

const std::map<QString, std::vector<Row>> kTabs{
    {QStringLiteral("pending"), {{QStringLiteral("b1")}, {QStringLiteral("b2")}, {QStringLiteral("b1")}}},
    {QStringLiteral("rejected"), {}},
};

TEST(ApprovalTabCounts, CountsTheTabsRowsOrTheChosenBusinesss)
{
    const auto ofB1 = [](const Row& row) { return row.businessId == QLatin1String("b1"); };
    const auto ofNone = [](const Row&) { return false; };
    struct Case {
        QString key;
        bool countAll;
        bool onlyB1;
        int expected;
    };
    const Case cases[] = {
        {QStringLiteral("pending"), true, true, 3},   // every row, whatever the filter would keep
        {QStringLiteral("pending"), false, true, 2},  // the chosen business's rows only
        {QStringLiteral("pending"), false, false, 0}, // a business with no row here
        {QStringLiteral("rejected"), true, true, 0},  // an empty tab
        {QStringLiteral("missing"), true, true, 0},   // no such tab
        {QStringLiteral("missing"), false, true, 0},
    };
    for (const Case& c : cases) {
        const int got = c.onlyB1 ? approval::tabRowCount(kTabs, c.key, c.countAll, ofB1)
                                 : approval::tabRowCount(kTabs, c.key, c.countAll, ofNone);
        EXPECT_EQ(got, c.expected) << c.key.toStdString() << " countAll=" << c.countAll << " onlyB1=" << c.onlyB1;
    }
}

TEST(ApprovalTabCounts, LabelCarriesTheCountOnlyWhenThereIsOne)
{
    EXPECT_EQ(approval::countedTabLabel(QStringLiteral("Pending"), 0), QStringLiteral("Pending"));
    EXPECT_EQ(approval::countedTabLabel(QStringLiteral("Pending"), 1), QStringLiteral("Pending (1)"));
    EXPECT_EQ(approval::countedTabLabel(QStringLiteral("All Products"), 12), QStringLiteral("All Products (12)"));
}

} // namespace approval_tab_counts_test
