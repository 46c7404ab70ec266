// The quick status actions under an order: the buttons share one row while each reads whole, and
// stand one above the other, each whole, in a panel too narrow for that; a tap hands its option on.
#include "app/custom_widgets/order_status/order_status_components.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

OrderStatusOption option(const char* title, const char* to)
{
    OrderStatusOption o;
    o.title = QString::fromUtf8(title);
    o.changeStatusTo = QString::fromLatin1(to);
    return o;
}

class OrderStatusQuickActions : public testsupport::ScreenTest {};

TEST_F(OrderStatusQuickActions, EveryButtonReadsWholeInAWideAndANarrowPanel)
{
    const std::vector<OrderStatusOption> options{option("Self Preparing", "PREPARING"),
                                                 option("Assign to Another Preparing Person", "ASSIGNED_TO_PREPARING")};
    struct Row {
        const char* what;
        int panelWidth;
        int columns;
    };
    const Row rows[] = {
        {"a wide panel: one row", 720, 2},
        {"the board's detail panel beside the list: one above the other", 380, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::vector<QString> chosen;
        OrderStatusQuickActionsBar* bar = nullptr;
        QWidget* panel = nullptr;
        showPage([&] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            panel = new QWidget(page);
            panel->setFixedWidth(row.panelWidth);
            auto* inside = new QVBoxLayout(panel);
            inside->setContentsMargins(15, 10, 15, 15);
            inside->addStretch(1);
            bar = new OrderStatusQuickActionsBar(
                options, [&chosen](const OrderStatusOption& o) { chosen.push_back(o.changeStatusTo); }, panel);
            inside->addWidget(bar);
            column->addWidget(panel, 1, Qt::AlignLeft);
            return page;
        });
        settle();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->columns(), row.columns);
        EXPECT_LE(bar->geometry().right(), panel->contentsRect().right()) << "the bar runs past its panel";
        for (const OrderStatusOption& o : options) {
            auto* button = find<QPushButton>(QStringLiteral("quickAction_") + o.changeStatusTo);
            ASSERT_NE(button, nullptr);
            EXPECT_GE(button->width(), button->sizeHint().width()) << o.title.toStdString() << " is cut";
            EXPECT_TRUE(bar->rect().contains(QRect(button->mapTo(bar, QPoint()), button->size()))) << o.title.toStdString();
            EXPECT_GE(button->height(), button->sizeHint().height()) << o.title.toStdString();
        }
        const QRect first = find<QPushButton>(QStringLiteral("quickAction_PREPARING"))->geometry();
        const QRect second = find<QPushButton>(QStringLiteral("quickAction_ASSIGNED_TO_PREPARING"))->geometry();
        EXPECT_EQ(first.top() == second.top(), row.columns == 2);
        EXPECT_FALSE(first.intersects(second));
        click(QStringLiteral("quickAction_ASSIGNED_TO_PREPARING"));
        EXPECT_EQ(chosen, std::vector<QString>{QStringLiteral("ASSIGNED_TO_PREPARING")});
        screenshot(QStringLiteral("order_quick_actions_%1").arg(row.panelWidth));
    }
}

} // namespace

#include "app/custom_widgets/order_status_detail_card/order_status_detail_card.h"
#include "app/models/order.h"

namespace {

// A customer's order status card, laid out in a page as the phone and the wide screen give it:
// the height it asks for holds every line of its sentence, descenders included.
TEST_F(OrderStatusQuickActions, TheStatusCardsSentenceKeepsItsLastLineWhole)
{
    for (const char* code :
         {"PENDING", "ACCEPTED", "ASSIGNED_TO_DELIVERY_PERSON", "PREPARING_COMPLETED", "REJECTED_BY_BUSINESS"}) {
        for (const int width : {390, 700, 1020}) {
            SCOPED_TRACE(std::string(code) + " in a window " + std::to_string(width) + " wide");
            window()->setFixedSize(width, 800);
            Order order = Order::empty();
            order.currentState = QString::fromLatin1(code);
            OrderStatusDetailCard* card = nullptr;
            showPage([&] {
                // As the order's panel lays it out: a column with the panel's margins.
                auto* page = new QWidget;
                auto* column = new QVBoxLayout(page);
                column->setContentsMargins(15, 20, 15, 20);
                card = OrderStatusDetailCard::forOrder(order, page);
                column->addWidget(card);
                column->addStretch(1);
                return page;
            });
            settle();
            ASSERT_NE(card, nullptr);
            ASSERT_FALSE(card->description().isEmpty());
            EXPECT_EQ(card->height(), card->heightForWidth(card->width()));
            const QRectF box = card->descriptionBox(card->size());
            const QRect needed = QFontMetrics(card->descriptionFont())
                                     .boundingRect(QRect(0, 0, int(box.width()), 10000), Qt::TextWordWrap, card->description());
            EXPECT_LE(needed.height(), box.height()) << card->description().toStdString();
            if (width == 390 && QLatin1String(code) == QLatin1String("ASSIGNED_TO_DELIVERY_PERSON"))
                screenshot(QStringLiteral("order_status_card_390"));
        }
    }
}

} // namespace
