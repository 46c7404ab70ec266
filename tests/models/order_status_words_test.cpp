/*
 * Pins how order status words are brought to one canonical code and how tabs, API filters and
 * badge counts use that code. A table of input and code pairs drives a parameterised test of
 * normalize, one test per row. A second test checks the set of known codes directly, and a third
 * covers the tab helpers, whose inputs may be labels as well as codes.
 */
#include "app/base/order_work_status_utils.h"

#include <gtest/gtest.h>

namespace {

// One expectation: the word as it may arrive and the code it has to give. The bucket rows of the
// tab test use the same shape.
struct StatusRow {
    const char* input;
    const char* code;
};

// Every label of the table, each known code as itself, and the forms that reach a code (or miss
// one) only through the later steps.
const StatusRow kStatusRows[] = {
    // labels, exactly as the table holds them
    {"Pending", "PENDING"},
    {"pending", "PENDING"},
    {"Received", "PENDING"},
    {"received", "PENDING"},
    {"RECEIVED", "PENDING"},
    {"Accepted", "ACCEPTED"},
    {"accepted", "ACCEPTED"},
    {"confirmed", "ACCEPTED"},
    {"Preparing", "PREPARING"},
    {"preparing", "PREPARING"},
    {"in_progress", "PREPARING"},
    {"Assigned To Preparing", "ASSIGNED_TO_PREPARING"},
    {"Preparing Completed", "PREPARING_COMPLETED"},
    {"Rejected By Preparing", "REJECTED_BY_PREPARING"},
    {"Packaging", "PACKAGING"},
    {"packaging", "PACKAGING"},
    {"Assigned To Packaging", "ASSIGNED_TO_PACKAGING"},
    {"Packaging Completed", "PACKAGING_COMPLETED"},
    {"Rejected By Packaging", "REJECTED_BY_PACKAGING"},
    {"Assigned To Order Taker", "ASSIGNED_TO_ORDER_TAKER"},
    {"Served", "SERVED"},
    {"served", "SERVED"},
    {"Home Delivery", "HOME_DELIVERY"},
    {"In Delivery", "HOME_DELIVERY"},
    {"Assigned To Delivery Person", "ASSIGNED_TO_DELIVERY_PERSON"},
    {"Delivered", "DELIVERED"},
    {"delivered", "DELIVERED"},
    {"completed", "DELIVERED"},
    {"cancelled", "REJECTED_BY_ADMIN"},
    {"Rejected By Admin", "REJECTED_BY_ADMIN"},
    {"Rejected By Delivery Person", "REJECTED_BY_DELIVERY_PERSON"},
    {"Refunded", "REFUNDED"},
    {"refunded", "REFUNDED"},
    {"Hold", "HOLD"},
    {"hold", "HOLD"},
    {"Resume", "RESUME"},
    {"resume", "RESUME"},
    {"Pos Accepted", "POS_ACCEPTED"},
    {"Pos Accepted Order Taker", "POS_ACCEPTED_ORDER_TAKER"},
    // the known codes as themselves ("RECEIVED" is a label, above)
    {"PENDING", "PENDING"},
    {"ACCEPTED", "ACCEPTED"},
    {"PREPARING", "PREPARING"},
    {"ASSIGNED_TO_PREPARING", "ASSIGNED_TO_PREPARING"},
    {"PREPARING_COMPLETED", "PREPARING_COMPLETED"},
    {"REJECTED_BY_PREPARING", "REJECTED_BY_PREPARING"},
    {"PACKAGING", "PACKAGING"},
    {"ASSIGNED_TO_PACKAGING", "ASSIGNED_TO_PACKAGING"},
    {"PACKAGING_COMPLETED", "PACKAGING_COMPLETED"},
    {"REJECTED_BY_PACKAGING", "REJECTED_BY_PACKAGING"},
    {"ASSIGNED_TO_ORDER_TAKER", "ASSIGNED_TO_ORDER_TAKER"},
    {"SERVED", "SERVED"},
    {"HOME_DELIVERY", "HOME_DELIVERY"},
    {"ASSIGNED_TO_DELIVERY_PERSON", "ASSIGNED_TO_DELIVERY_PERSON"},
    {"DELIVERED", "DELIVERED"},
    {"REJECTED_BY_ADMIN", "REJECTED_BY_ADMIN"},
    {"REJECTED_BY_DELIVERY_PERSON", "REJECTED_BY_DELIVERY_PERSON"},
    {"REFUNDED", "REFUNDED"},
    {"HOLD", "HOLD"},
    {"RESUME", "RESUME"},
    {"NO_MORE", "NO_MORE"},
    {"POS_ACCEPTED", "POS_ACCEPTED"},
    {"POS_ACCEPTED_ORDER_TAKER", "POS_ACCEPTED_ORDER_TAKER"},
    {"CANCELLED_REQUEST", "CANCELLED_REQUEST"},
    {"CANCELLED", "CANCELLED"},
    // blank, white space, case
    {"", ""},
    {"   \t ", ""},
    {"  pending  ", "PENDING"},
    {"pEnDiNg", "PENDING"},
    {"ReCeIvEd", "RECEIVED"},
    {"Received.", "RECEIVED"},
    {"Cancelled", "CANCELLED"},
    {"no_more", "NO_MORE"},
    // white space and punctuation folded into a code
    {"assigned to preparing", "ASSIGNED_TO_PREPARING"},
    {"Assigned   To  Packaging", "ASSIGNED_TO_PACKAGING"},
    {"pos accepted", "POS_ACCEPTED"},
    {" home delivery! ", "HOME_DELIVERY"},
    // no code: the trimmed input upper-cased, not the folded form
    {"Pos-Accepted", "POS-ACCEPTED"},
    {"MODIFY_ORDER", "MODIFY_ORDER"},
    {"on hold now", "ON HOLD NOW"},
    {" weird-state ", "WEIRD-STATE"},
};

// Carries one table row into each test. The rows show that letter case can change the result:
// "cancelled" is a label and gives REJECTED_BY_ADMIN, while "Cancelled" is not in the table and is
// folded to the code CANCELLED. In the same way "RECEIVED" is a label for PENDING, but "ReCeIvEd"
// ends as RECEIVED. The exact label match therefore has to come before any folding.
class NormaliseStatus : public testing::TestWithParam<StatusRow> {};

// A word that reaches no code is not refused: it comes back trimmed and upper-cased, so "
// weird-state " gives "WEIRD-STATE". The hyphen stays, which shows that the folded form is dropped
// once it has led nowhere.
TEST_P(NormaliseStatus, GivesTheCanonicalCode)
{
    const StatusRow& row = GetParam();
    EXPECT_EQ(OrderWorkStatusUtils::normalize(QString::fromUtf8(row.input)), QString::fromUtf8(row.code));
}

// Makes one test of each row, so a new row in the table is run without further code.
INSTANTIATE_TEST_SUITE_P(EveryMapping, NormaliseStatus, testing::ValuesIn(kStatusRows));

// The loops look up just the words written here, so a newly known code gets its cover by being
// added to the list.
TEST(StatusCodes, ExactlyTheTwentySixCodesAreKnown)
{
    // An unknown code would still pass through normalize upper-cased, so the set is checked
    // itself: a code missing from it would stop its lower-case and spaced forms from folding.
    const char* codes[] = {"PENDING",
                           "ACCEPTED",
                           "PREPARING",
                           "ASSIGNED_TO_PREPARING",
                           "PREPARING_COMPLETED",
                           "REJECTED_BY_PREPARING",
                           "PACKAGING",
                           "ASSIGNED_TO_PACKAGING",
                           "PACKAGING_COMPLETED",
                           "REJECTED_BY_PACKAGING",
                           "ASSIGNED_TO_ORDER_TAKER",
                           "SERVED",
                           "HOME_DELIVERY",
                           "ASSIGNED_TO_DELIVERY_PERSON",
                           "DELIVERED",
                           "REJECTED_BY_ADMIN",
                           "REJECTED_BY_DELIVERY_PERSON",
                           "REFUNDED",
                           "HOLD",
                           "RESUME",
                           "NO_MORE",
                           "POS_ACCEPTED",
                           "POS_ACCEPTED_ORDER_TAKER",
                           "CANCELLED_REQUEST",
                           "RECEIVED",
                           "CANCELLED"};
    for (const char* code : codes)
        EXPECT_TRUE(OrderWorkStatusUtils::isKnownCode(QString::fromUtf8(code))) << code;
    // The lookup takes the canonical spelling and does no folding, so "pending" is refused
    // although normalize understands it. IN_PROGRESS and COMPLETED are refused as well: their
    // lower-case forms are labels for other codes, not codes themselves.
    for (const char* notCode : {"pending", "Pending", "MODIFY_ORDER", "IN_PROGRESS", "COMPLETED", ""})
        EXPECT_FALSE(OrderWorkStatusUtils::isKnownCode(QString::fromUtf8(notCode))) << notCode;
}

// Covers three uses of the canonical code that treat the accepted states as a group, each in its
// own direction: matching an order to a tab, listing the API values of a tab, and choosing the
// badge an order counts under.
TEST(StatusTabs, MatchListAndBucketByTheCanonicalCode)
{
    struct TabRow {
        const char* order;
        const char* tab;
        bool matches;
    };
    // The grouping works one way: a POS_ACCEPTED order shows in the Accepted tab, but an ACCEPTED
    // order does not show in a POS_ACCEPTED tab. A blank tab, even one made of spaces, matches any
    // order, whereas a blank order status does not match PENDING. Both sides are normalised first,
    // so "completed" meets "delivered".
    const TabRow tabRows[] = {
        {"POS_ACCEPTED", "Accepted", true},  {"Pos Accepted Order Taker", "ACCEPTED", true},
        {"ACCEPTED", "POS_ACCEPTED", false}, {"DELIVERED", "", true},
        {"anything", "   ", true},           {"", "PENDING", false},
        {"received", "Pending", true},       {"PREPARING", "PACKAGING", false},
        {"completed", "delivered", true},
    };
    for (const TabRow& row : tabRows)
        EXPECT_EQ(OrderWorkStatusUtils::matchesStatusTab(QString::fromUtf8(row.order), QString::fromUtf8(row.tab)), row.matches)
            << row.order << " in tab " << row.tab;

    struct ApiRow {
        const char* tab;
        QStringList values;
    };
    // The accepted tab asks for three states and POS_ACCEPTED just for itself, in line with the
    // matching above. A blank tab gives an empty list, meaning no filter value at all. The lists
    // compare in order, so the sequence of the three values is part of the expectation.
    const ApiRow apiRows[] = {
        {"  ", {}},
        {"accepted", {"ACCEPTED", "POS_ACCEPTED", "POS_ACCEPTED_ORDER_TAKER"}},
        {"hold", {"HOLD"}},
        {"POS_ACCEPTED", {"POS_ACCEPTED"}},
        {"in_progress", {"PREPARING"}},
    };
    for (const ApiRow& row : apiRows)
        EXPECT_EQ(OrderWorkStatusUtils::workflowStateApiValuesForTab(QString::fromUtf8(row.tab)), row.values) << row.tab;

    // Both point-of-sale forms count under ACCEPTED, so their orders land on the same badge as the
    // tab that shows them. An unknown status such as MODIFY_ORDER keeps a bucket of its own, and a
    // blank one stays blank.
    const StatusRow bucketRows[] = {
        {"Pos Accepted Order Taker", "ACCEPTED"}, {"POS_ACCEPTED", "ACCEPTED"}, {"preparing", "PREPARING"}, {"", ""},
        {"MODIFY_ORDER", "MODIFY_ORDER"},
    };
    for (const StatusRow& row : bucketRows)
        EXPECT_EQ(OrderWorkStatusUtils::badgeBucketStatus(QString::fromUtf8(row.input)), QString::fromUtf8(row.code))
            << row.input;
}

} // namespace
