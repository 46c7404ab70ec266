// The cards the booking screens share: the booking's date, time and guests under the screen's
// names; the guests by age group only for the groups booked, none at all without guests; the
// price rows the screen asks for before the named total; a button's state following its source.
#include "app/models/reservation.h"
#include "app/modules/reservations/mobile/booking_parts.h"
#include "framework/rx.h"
#include "framework/subscription.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace {

using booking_parts::PriceRows;

// The texts of a card's labels, in the order they were made (the title first); a label that
// shows only a picture (the title's icon) holds no text.
QStringList textsOf(const QWidget* card)
{
    QStringList texts;
    // The tests compare the whole list at once, so a row that is missing, doubled or out of place
    // fails them as surely as a wrong word.
    for (const QLabel* label : card->findChildren<QLabel*>())
        if (label->pixmap().isNull())
            texts << label->text();
    return texts;
}

// Builds a booking whose figures agree with each other: the party is the sum of the three groups
// and the total is priced from them. For example booked(2, 0, 1) gives a party of 3 and a total of
// 2 × 1000 + 1 × 250 = 2250.
Reservation booked(int64_t adults, int64_t older, int64_t younger)
{
    Reservation r;
    r.reservationDate = QStringLiteral("2027-01-12");
    r.reservationTime = QStringLiteral("20:00");
    r.partySize = adults + older + younger;
    r.adultsCount = adults;
    r.children10To18 = older;
    r.childrenBelow10 = younger;
    r.adultPrice = 1000;
    r.childPrice10To18 = 600;
    r.childPriceBelow10 = 250;
    r.totalAmount = adults * 1000 + older * 600 + younger * 250;
    return r;
}

TEST(BookingParts, DetailsCardNamesItsRowsAfterTheScreen)
{
    QWidget holder;
    // The prefix is the screen's name and goes in front of each object name, so the same card must
    // answer to "reviewDate" on one pass and "reservationDate" on the other.
    for (const QString& prefix : {QStringLiteral("review"), QStringLiteral("reservation")}) {
        SCOPED_TRACE(prefix.toStdString());
        // Starts as null so that the check below proves the function handed back the card's layout
        // through the pointer.
        QVBoxLayout* body = nullptr;
        QFrame* card = booking_parts::bookingDetailsCard(booked(2, 1, 0), &holder, &body, prefix);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(card->objectName(), prefix + QStringLiteral("Booking"));
        EXPECT_EQ(card->findChild<QLabel*>(prefix + QStringLiteral("Date"))->text(), QStringLiteral("12 Jan 2027"));
        EXPECT_EQ(card->findChild<QLabel*>(prefix + QStringLiteral("Time"))->text(), QStringLiteral("08:00 PM"));
        EXPECT_EQ(card->findChild<QLabel*>(prefix + QStringLiteral("Guests"))->text(), QStringLiteral("3"));
    }
}

TEST(BookingParts, GuestBreakdownListsTheGroupsBooked)
{
    using booking_parts::Wording;
    // Each case gives a booking, the wording to use and the texts expected. Empty rows mean that
    // no card may be made, which is a null pointer and not an empty card.
    const struct {
        const char* what;
        Reservation r;
        Wording wording;
        QStringList rows; // the title, then label and count, in order
    } cases[] = {
        {"no guests: no card", booked(0, 0, 0), Wording::phone, {}},
        {"adults only", booked(2, 0, 0), Wording::phone, {QStringLiteral("Guest breakdown"), QStringLiteral("Adults (18+)"), QStringLiteral("2")}},
        {"children only, both ages",
         booked(0, 1, 3),
         Wording::phone,
         {QStringLiteral("Guest breakdown"), QStringLiteral("Children (10-18 yrs)"), QStringLiteral("1"),
          QStringLiteral("Children (under 10 yrs)"), QStringLiteral("3")}},
        {"the board's pane: short group names",
         booked(2, 0, 3),
         Wording::boardPane,
         {QStringLiteral("Guest Breakdown"), QStringLiteral("Adults"), QStringLiteral("2"), QStringLiteral("Children (<10)"),
          QStringLiteral("3")}},
        {"the board's pane, the older children", booked(0, 1, 0), Wording::boardPane,
         {QStringLiteral("Guest Breakdown"), QStringLiteral("Children (10-18)"), QStringLiteral("1")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget holder;
        QFrame* card = booking_parts::guestBreakdownCard(c.r, &holder, QStringLiteral("review"), c.wording);
        // The null case has to leave here, since the checks below read through the card.
        if (c.rows.isEmpty()) {
            EXPECT_EQ(card, nullptr);
            continue;
        }
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->objectName(), QStringLiteral("reviewGuestBreakdown"));
        const QStringList expected = c.rows;
        EXPECT_EQ(textsOf(card), expected);
    }
}

TEST(BookingParts, PriceCardItemisesTheGroupsAskedForBeforeItsTotal)
{
    using booking_parts::money;
    // Two adults, no older child and one younger: the empty middle group is what tells
    // PriceRows::every from PriceRows::booked.
    const Reservation r = booked(2, 0, 1);
    // Each group's line shows its count and unit price, and the label after it the product of the
    // two: 2 × 1000 gives 2000. The older group gives 0 × 600, shown as zero when every group is
    // asked for.
    const QString adults = QStringLiteral("Adults (18+): 2 × ") + money(1000);
    const QString older = QStringLiteral("Children (10-18 yrs): 0 × ") + money(600);
    const QString younger = QStringLiteral("Children (under 10): 1 × ") + money(250);
    const struct {
        const char* what;
        PriceRows rows;
        QStringList lines;
        // The phone's wording is the default, so just the board's pane has to name its own.
        booking_parts::Wording wording = booking_parts::Wording::phone;
    } cases[] = {
        {"every group, an empty one too", PriceRows::every,
         {adults, money(2000), older, money(0), younger, money(250)}},
        {"the groups booked", PriceRows::booked, {adults, money(2000), younger, money(250)}},
        {"the total alone", PriceRows::none, {}},
        {"the board's pane: its total alone", PriceRows::none, {}, booking_parts::Wording::boardPane},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget holder;
        QFrame* card = booking_parts::priceBreakdownCard(r, &holder, QStringLiteral("reservation"), c.rows, c.wording);
        EXPECT_EQ(card->objectName(), QStringLiteral("reservationPrice"));
        const bool pane = c.wording == booking_parts::Wording::boardPane;
        // The expected texts are put together in the card's order: title, the itemised lines, then
        // the total's label and amount. The two wordings differ here in their capitals, "Total
        // amount" against "Total Amount".
        const QStringList expected = QStringList{pane ? QStringLiteral("Price Breakdown") : QStringLiteral("Price breakdown")}
            + c.lines + QStringList{pane ? QStringLiteral("Total Amount") : QStringLiteral("Total amount"), money(2250)};
        EXPECT_EQ(textsOf(card), expected);
        // The total is also looked up by its own name, so the right amount under another label
        // would not pass.
        EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("reservationTotal"))->text(), money(2250));
        // A rule parts the itemised groups from the total; a total alone stands without one.
        EXPECT_EQ(card->findChild<QWidget*>(QStringLiteral("reservationTotalRule")) != nullptr, c.rows != PriceRows::none);
    }
}

TEST(BookingParts, AFollowedStateStartsWhereAskedAndFollowsWhileHeld)
{
    // Both starting values are tried, since a copy stuck at one value could pass a single run by
    // chance.
    for (const bool initial : {false, true}) {
        SCOPED_TRACE(initial ? "starts true" : "starts false");
        // The source starts at the opposite of the asked value, so the first check shows that the
        // copy takes its start from the argument and not from the source.
        fw::Rx<bool> source{!initial};
        fw::SubscriptionBag bindings;
        const auto copy = booking_parts::following(source, initial, bindings);
        EXPECT_EQ(copy->value(), initial);
        // The source now changes to the value the copy already holds, which must leave the copy as
        // it is; the next change must move it.
        source.set(initial);
        EXPECT_EQ(copy->value(), initial);
        source.set(!initial);
        EXPECT_EQ(copy->value(), !initial);
        // The bag holds the link between source and copy. Once it is cleared, a further change of
        // the source must leave the copy at its last value.
        bindings.clear();
        source.set(initial);
        EXPECT_EQ(copy->value(), !initial) << "it no longer follows once its binding is let go";
    }
}

} // namespace
