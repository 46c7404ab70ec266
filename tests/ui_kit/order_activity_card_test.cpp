/*
 * Checks the order history card in two steps: first the entries computed from the logs and the
 * viewer's role, then the widgets built from them. Both steps start from the same three logs,
 * parsed from JSON, and from the same status lookup. The order is turned round on the way, so
 * entry 0 is the last log and the number at the end of a widget's object name counts from the
 * newest. The role decides between names with status pills for staff and plain status texts for
 * the customer.
 */
#include "app/base/json/json_read.h"
#include "app/custom_widgets/cards/order_activity_card.h"
#include "app/models/order_parties.h"
#include "l10n/english.h"
#include "support/screen_fixture.h"

#include <boost/json.hpp>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

namespace order_activity_card_test {

// Three changes, given oldest first, as the back end sends them.
std::vector<OrderStatusLog> threeLogs()
{
    // The first two entries leave out "notes" and the first also leaves out "isOrderModified", so
    // reading them covers absent keys, which must not count as errors.
    const char* json = R"([
        {"userName":"Ayesha","orderStatus":"ACCEPTED","orderStatusModifiedDate":"2024-03-05T09:00:00Z"},
        {"userName":"","orderStatus":"PREPARING","orderStatusModifiedDate":"2024-03-05T09:10:00Z","isOrderModified":true},
        {"userName":"Bilal","orderStatus":"DELIVERED","orderStatusModifiedDate":"2024-03-05T10:45:00Z","notes":"Left with the guard"}])";
    std::vector<OrderStatusLog> logs;
    const boost::json::value parsed = boost::json::parse(json);
    for (const boost::json::value& entry : parsed.as_array()) {
        // A new status for each entry, so a failed read is reported for the entry that caused it.
        jsonio::ReadStatus status;
        logs.push_back(OrderStatusLog::fromMap(entry.as_object(), status));
        EXPECT_TRUE(status.ok());
    }
    return logs;
}

// A plain function, so it can be handed over as the card's lookup and also supply the expected
// values.
StatusConfig lookup(const QString& status)
{
    return AppEnums::getStatusConfigByCurrentState(status);
}

TEST(OrderActivityEntries, NewestFirstAndWhatEachViewerSees)
{
    const std::vector<OrderStatusLog> logs = threeLogs();
    struct Row {
        const char* role;
        // Newest first, like the entries. The blank user name of the middle log is expected as
        // "Unknown User".
        const char* titles[3];
        bool pills;
    };
    const Row rows[] = {
        {"STORE_MANAGER", {"Bilal", "Unknown User", "Ayesha"}, true},
        {"CUSTOMER", {"", "", ""}, false}, // the status texts, checked below
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.role);
        // The 5 is the business's offset from UTC in hours: the last log's 10:45 UTC becomes
        // 15:45, shown as 03:45 PM.
        const auto entries = OrderActivityCard::entries(logs, QString::fromLatin1(row.role), lookup, 5);
        ASSERT_EQ(entries.size(), 3u);
        const char* statuses[] = {"DELIVERED", "PREPARING", "ACCEPTED"};
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const StatusConfig expected = lookup(QString::fromLatin1(statuses[i]));
            EXPECT_EQ(entries[i].status, expected);
            EXPECT_EQ(entries[i].showsPill, row.pills);
            // Staff see who made the change, with the status in the pill. The customer gets the
            // status text as the title and no name.
            EXPECT_EQ(entries[i].title, row.pills ? QString::fromLatin1(row.titles[i]) : expected.currentState);
            EXPECT_EQ(entries[i].last, i == 2);
        }
        // The business's time (UTC+5, as handed in), in the card's pattern.
        EXPECT_EQ(entries[0].time, QStringLiteral("05 Mar 2024, 03:45 PM"));
        EXPECT_FALSE(entries[0].modified);
        EXPECT_EQ(entries[0].notes, QStringLiteral("Left with the guard"));
        EXPECT_TRUE(entries[1].modified);
        EXPECT_TRUE(entries[1].notes.isEmpty());
    }
    // The caller's list keeps its order.
    EXPECT_EQ(logs.front().userName, QStringLiteral("Ayesha"));
}

class OrderActivityView : public testsupport::ScreenTest {
protected:
    void SetUp() override { l10n::installTranslations(); }
    // The translations live in one shared instance, so they are cleared again for the tests that
    // run afterwards.
    void TearDown() override { fw::Translations::instance().clear(); }
    // The builder lambda moves `logs` and sets `card` by reference, so it can run just once and
    // must have run by the time showPage returns.
    OrderActivityCard* place(std::vector<OrderStatusLog> logs, const QString& role)
    {
        OrderActivityCard* card = nullptr;
        showPage([&] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            card = new OrderActivityCard(std::move(logs), role, lookup, 5, page);
            card->setFixedWidth(460);
            column->addWidget(card);
            column->addStretch(1);
            return page;
        });
        return card;
    }
};

TEST_F(OrderActivityView, EmptyHistoryAndStaffTimeline)
{
    OrderActivityCard* empty = place({}, QStringLiteral("CASHIER"));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(find<QLabel>(QStringLiteral("orderActivityHeading"))->text(), QStringLiteral("Order Activity"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("orderActivityEmpty"))->text(), QStringLiteral("No activity logs available"));

    OrderActivityCard* card = place(threeLogs(), QStringLiteral("CASHIER"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(find<QLabel>(QStringLiteral("orderActivityTitle1"))->text(), QStringLiteral("Unknown User"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("orderActivityModified1"))->text(), QStringLiteral("Order modified"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("orderActivityNotes0"))->text(), QStringLiteral("Left with the guard"));
    auto* pill = kitcards::childOfType<kitcards::StatusPill>(card, QStringLiteral("orderActivityPill0"));
    ASSERT_NE(pill, nullptr);
    // The name fills the row up to the pill, with no gap between them.
    QWidget* name = find(QStringLiteral("orderActivityTitle0"));
    // mapTo of (width, 0) gives the first x past the name, which equals the pill's left edge when
    // the two touch.
    EXPECT_EQ(name->mapTo(card, QPoint(name->width(), 0)).x(), pill->mapTo(card, QPoint(0, 0)).x());
    // Only the oldest entry ends the line.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(find(QStringLiteral("orderActivityMark%1").arg(i))->property("connector").toBool(), i != 2) << i;
    screenshot(QStringLiteral("order_activity_card_staff"));
    // The person circle is 40 across with its white border inside it, and the connector starts 5
    // under it: what the mark draws, measured on its own picture.
    {
        QWidget* mark = find(QStringLiteral("orderActivityMark0"));
        QImage drawn(mark->size(), QImage::Format_ARGB32);
        drawn.fill(Qt::transparent);
        // DrawChildren alone leaves out the window background. With it the image would be filled
        // and the alpha could not tell drawn pixels from empty ones.
        mark->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
        // The start values are the wrong way round so that the first drawn pixel replaces them. If
        // nothing is drawn, the width comes out negative or zero and the check fails.
        int left = drawn.width(), right = -1, bottom = -1;
        // Rows 0 to 44 cover the circle and the gap but stop short of the connector. The alpha
        // limit of 128 leaves out the faint pixels of smoothed edges.
        for (int y = 0; y < 45; ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (qAlpha(drawn.pixel(x, y)) > 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    bottom = std::max(bottom, y);
                }
        EXPECT_EQ(right - left + 1, 40);
        EXPECT_EQ(bottom + 1, 40) << "nothing drawn in the gap above the connector";
        int connectorTop = -1;
        // Column 20 is the middle of the 40 wide circle. The scan starts right under the circle
        // and stops at the first drawn row, expected at 40 + 5 = 45.
        for (int y = 40; y < drawn.height() && connectorTop < 0; ++y)
            if (qAlpha(drawn.pixel(20, y)) > 128)
                connectorTop = y;
        EXPECT_EQ(connectorTop, 45);
    }

    OrderActivityCard* customer = place(threeLogs(), QStringLiteral("CUSTOMER"));
    ASSERT_NE(customer, nullptr);
    EXPECT_TRUE(kitcards::childrenOfType<kitcards::StatusPill>(customer).empty());
    // Searched inside this card, because the staff card placed before uses the same object names.
    EXPECT_EQ(customer->findChild<QLabel*>(QStringLiteral("orderActivityTitle0"))->text(),
              lookup(QStringLiteral("DELIVERED")).currentState);
    screenshot(QStringLiteral("order_activity_card_customer"));
}

} // namespace order_activity_card_test
