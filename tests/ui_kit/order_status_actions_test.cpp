// The quick status actions under an order: the buttons share one row while each reads whole, and
// stand one above the other, each whole, in a panel too narrow for that; a tap hands its option on.
#include "app/custom_widgets/order_status/order_status_components.h"
#include "support/screen_fixture.h"

#include "app/models/order.h"
#include "app/theme/app_colors.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// Fills in just the label and the target status, and the other fields keep their defaults. The
// target also ends the button's object name, which is how the tests find it.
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
    // The long second label decides the layout: two equal places in the narrow panel could not
    // show it whole.
    const std::vector<OrderStatusOption> options{option("Self Preparing", "PREPARING"),
                                                 option("Assign to Another Preparing Person", "ASSIGNED_TO_PREPARING")};
    struct Row {
        const char* what;
        int panelWidth;
        int columns;
    };
    // The panel's side margins of 15 leave the bar 690 in the wide panel and 350 in the narrow
    // one.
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
        // The column count and the geometry are settled by the layout, so reading them before this
        // could give values from before the first layout pass.
        settle();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->columns(), row.columns);
        // Both right() values are the last pixel inside and both are in the panel's coordinates,
        // so they compare without a correction.
        EXPECT_LE(bar->geometry().right(), panel->contentsRect().right()) << "the bar runs past its panel";
        for (const OrderStatusOption& o : options) {
            auto* button = find<QPushButton>(QStringLiteral("quickAction_") + o.changeStatusTo);
            ASSERT_NE(button, nullptr);
            // The size hint is what the button asks for to show its text, so a smaller width means
            // the label is cut.
            EXPECT_GE(button->width(), button->sizeHint().width()) << o.title.toStdString() << " is cut";
            // The button's rectangle is mapped into the bar first, which also holds if the button
            // sits in a nested widget.
            EXPECT_TRUE(bar->rect().contains(QRect(button->mapTo(bar, QPoint()), button->size()))) << o.title.toStdString();
            EXPECT_GE(button->height(), button->sizeHint().height()) << o.title.toStdString();
        }
        const QRect first = find<QPushButton>(QStringLiteral("quickAction_PREPARING"))->geometry();
        const QRect second = find<QPushButton>(QStringLiteral("quickAction_ASSIGNED_TO_PREPARING"))->geometry();
        // Checks both directions: equal tops with two columns, and different tops with one.
        EXPECT_EQ(first.top() == second.top(), row.columns == 2);
        EXPECT_FALSE(first.intersects(second));
        // The second button is pressed, so a bar that hands on its first option whatever is tapped
        // would fail.
        click(QStringLiteral("quickAction_ASSIGNED_TO_PREPARING"));
        EXPECT_EQ(chosen, std::vector<QString>{QStringLiteral("ASSIGNED_TO_PREPARING")});
        screenshot(QStringLiteral("order_quick_actions_%1").arg(row.panelWidth));
    }
}

// The chips of the change-status dialog: options cut into rows of the columns asked for (held
// to 1 or 2), every chip as wide as every other, a short last row keeping its empty place, and
// the chips of the target status (all of them) ringed in the primary colour.
struct ChipLayoutRow {
    // Doubles as the test's name, so it has to be unique and made of letters and digits without
    // spaces.
    const char* what;
    int options;
    int columnsAsked;
    // The columns really expected once the request is held to 1 or 2: asking for 3 gives 2, asking
    // for 0 gives 1.
    int perRow;
};

// Takes the screen set-up from the fixture above and adds the parameter, so each layout row runs
// as a test of its own with a new screen.
class ChipGroupLayout : public OrderStatusQuickActions, public testing::WithParamInterface<ChipLayoutRow> {};

// The colour of a chip's border, halfway down its left edge, as drawn.
QColor statusChipBorder(QWidget* chip)
{
    const QImage drawn = chip->grab().toImage();
    // The middle row is taken from the image and not from the chip, because on a scaled display
    // the grabbed image has more pixels than the widget has units.
    return drawn.pixelColor(0, drawn.height() / 2);
}

// Adds up the differences of red, green and blue, which leaves room for smoothing at the edge.
// Differences of 10, 20 and 25 make 55 and match, while 20, 20 and 20 make 60 and do not.
bool statusChipColoursNear(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 60;
}

TEST_P(ChipGroupLayout, RowsHoldTheColumnsAskedForAndEveryChipIsAsWide)
{
    const ChipLayoutRow& row = GetParam();
    // Runs in step with the titles below. A layout row may ask for at most five options, and needs
    // at least two, since the checks at the end look up both ACCEPTED and PREPARING.
    static const char* const targets[] = {"ACCEPTED", "PREPARING", "PACKAGING", "SERVED", "DELIVERED"};
    static const char* const titles[] = {"Accept Order", "Self Preparing", "Prepare & Packaging", "Served", "Delivered"};
    std::vector<OrderStatusOption> options;
    for (int i = 0; i < row.options; ++i)
        options.push_back(option(titles[i], targets[i]));
    std::vector<QString> chosen;
    OrderStatusActionChipGroup* group = nullptr;
    showPage([&] {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        auto* panel = new QWidget(page);
        panel->setFixedWidth(460);
        auto* inside = new QVBoxLayout(panel);
        inside->setContentsMargins(0, 0, 0, 0);
        // PREPARING is the target status, so its chip is the one that must be ringed.
        group = new OrderStatusActionChipGroup(
            options, QStringLiteral("PREPARING"), row.columnsAsked,
            [&chosen](const OrderStatusOption& o) { chosen.push_back(o.changeStatusTo); }, panel);
        inside->addWidget(group);
        inside->addStretch(1);
        column->addWidget(panel, 1, Qt::AlignLeft);
        return page;
    });
    settle();
    ASSERT_NE(group, nullptr);
    // Kept in option order, so an index here is also the place in the reading order of the rows.
    std::vector<QRect> chips;
    for (int i = 0; i < row.options; ++i) {
        auto* chip = find<QPushButton>(QStringLiteral("statusChip_") + QLatin1String(targets[i]));
        ASSERT_NE(chip, nullptr) << titles[i];
        chips.push_back(chip->geometry());
    }
    const int gap = 8;
    // What is left after the gaps, shared equally. In a group 460 wide, two columns give (460 - 8)
    // / 2 = 226 and one column gives 460.
    const int share = (group->width() - gap * (row.perRow - 1)) / row.perRow;
    for (int i = 0; i < row.options; ++i) {
        SCOPED_TRACE(titles[i]);
        // The column within the row. With two per row, option 2 has place 0, so it starts a new
        // row at the left edge.
        const int place = i % row.perRow;
        // One unit of slack covers the remainder when the width does not divide evenly. Option 2
        // of three must still be about 226 wide and not stretch over the empty place.
        EXPECT_NEAR(chips[i].width(), share, 1) << "every chip takes one equal share, the short row's too";
        EXPECT_NEAR(chips[i].left(), place * (share + gap), 1);
        // i - place is the index of the row's first chip: for option 3 with two per row that is 3
        // - 1 = 2.
        EXPECT_EQ(chips[i].top(), chips[i - place].top()) << "beside the first of its row";
        if (i >= row.perRow) {
            EXPECT_GT(chips[i].top(), chips[i - row.perRow].bottom()) << "below the row before";
        }
        // The first chip has no neighbour before it. It is compared with a null rectangle, which
        // intersects nothing.
        EXPECT_FALSE(chips[i].intersects(i > 0 ? chips[i - 1] : QRect())) << "overlaps the chip before";
    }
    EXPECT_TRUE(
        statusChipColoursNear(statusChipBorder(find<QPushButton>(QStringLiteral("statusChip_PREPARING"))), AppColors::primary()))
        << "the chip of the chosen status is not ringed";
    // The counterpart to the check above, which a group that ringed all its chips would also pass.
    EXPECT_FALSE(
        statusChipColoursNear(statusChipBorder(find<QPushButton>(QStringLiteral("statusChip_ACCEPTED"))), AppColors::primary()))
        << "a chip not chosen is ringed";
    click(QStringLiteral("statusChip_ACCEPTED"));
    EXPECT_EQ(chosen, std::vector<QString>{QStringLiteral("ACCEPTED")});
}

// The five rows cover full rows, a short last row, a request above the limit, a request below it,
// and a single column.
INSTANTIATE_TEST_SUITE_P(Rows, ChipGroupLayout,
                         testing::Values(ChipLayoutRow{"FourInTwoColumns", 4, 2, 2},
                                         ChipLayoutRow{"ThreeLeaveTheLastOneBesideAnEmptyPlace", 3, 2, 2},
                                         ChipLayoutRow{"ThreeColumnsAskedGiveTwo", 5, 3, 2},
                                         ChipLayoutRow{"NoColumnsAskedGiveOne", 3, 0, 1},
                                         ChipLayoutRow{"OneColumnIsTheWholeWidth", 2, 1, 1}),
                         [](const testing::TestParamInfo<ChipLayoutRow>& info) { return std::string(info.param.what); });

// The dialog's body for a dine-in sale just rung: "Delivered" is not for a table, and without
// the right to assign a rider neither the heading "Assign Order" nor the footer shows.
TEST_F(OrderStatusQuickActions, TheDialogShowsOnlyTheChipsThatApplyToTheOrderAndTheUser)
{
    // An empty order with just the two fields this test depends on: sold in the store, and in the
    // state right after the sale.
    Order order = Order::empty();
    order.deliveryType = QStringLiteral("IN_STORE");
    order.currentState = QStringLiteral("POS_ACCEPTED");
    // "Delivered" stands between "Packaging" and "Served" on purpose. Once it is dropped the chips
    // must close up, or "Served" would land in a third row and not beside "Packaging".
    const std::vector<OrderStatusOption> radio{option("Accept Order", "ACCEPTED"), option("Self Preparing", "PREPARING"),
                                               option("Prepare & Packaging", "PACKAGING"), option("Delivered", "DELIVERED"),
                                               option("Served", "SERVED")};
    // Both assignment options name a function that picks a person. They differ in the right they
    // need, which is what the rows below vary.
    OrderStatusOption rider = option("Assign to Rider", "ASSIGNED_TO_DELIVERY_PERSON");
    rider.selectRoleFromFunction = QStringLiteral("selectDeliveryPerson");
    OrderStatusOption cook = option("Assign to Preparing Person", "ASSIGNED_TO_PREPARING");
    cook.selectRoleFromFunction = QStringLiteral("selectPreparingPerson");
    struct Row {
        const char* what;
        std::vector<OrderStatusOption> assignment;
        bool assignsCooks;
        bool headingShown;
    };
    // In the first row the user may assign cooks, but a rider is all that is offered, so no chip
    // is left and the heading must go too. In the second the cook remains and brings the heading
    // and the footer with him. In the third the cook is offered without the right.
    const Row rows[] = {
        {"a rider only, without the right to assign one", {rider}, true, false},
        {"a cook, with the right to assign one", {rider, cook}, true, true},
        {"a cook, without the right", {cook}, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Made anew for each row, because it is handed to that row's sections and becomes part of
        // that page.
        auto* footer = new QLabel(QStringLiteral("the chosen cook"));
        footer->setObjectName(QStringLiteral("assignmentFooter"));
        // Answers yes to one task alone, the one for preparing, so the right to assign a rider is
        // refused in all three rows.
        const ChangeStatusDialogChipSections::Holds holds = [&row](const QString& task) {
            return row.assignsCooks && task == QLatin1String("ORDERS_ASSIGN_PREPARING");
        };
        QWidget* page = showPage([&] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            column->addWidget(new ChangeStatusDialogChipSections(
                radio, row.assignment, order, QString(), holds, [](const OrderStatusOption&) {}, [](const OrderStatusOption&) {},
                footer, page));
            column->addStretch(1);
            return page;
        });
        settle();
        ASSERT_NE(page, nullptr);
        // A widget that was never built and one that is hidden both count as not shown.
        // isVisible() also needs the parents to be visible, so a chip in a hidden section is not
        // counted.
        const auto shown = [page](const char* name) {
            auto* w = page->findChild<QWidget*>(QString::fromLatin1(name));
            return w != nullptr && w->isVisible();
        };
        const QRect accept = find<QPushButton>(QStringLiteral("statusChip_ACCEPTED"))->geometry();
        const QRect preparing = find<QPushButton>(QStringLiteral("statusChip_PREPARING"))->geometry();
        const QRect packaging = find<QPushButton>(QStringLiteral("statusChip_PACKAGING"))->geometry();
        const QRect served = find<QPushButton>(QStringLiteral("statusChip_SERVED"))->geometry();
        EXPECT_FALSE(shown("statusChip_DELIVERED")) << "a dine-in sale is never delivered";
        // The four remaining chips form two rows of two: Accept and Preparing above, Packaging and
        // Served below.
        EXPECT_EQ(accept.top(), preparing.top());
        EXPECT_LT(accept.left(), preparing.left());
        EXPECT_EQ(packaging.top(), served.top());
        EXPECT_GT(packaging.top(), accept.bottom());
        EXPECT_FALSE(shown("statusChip_ASSIGNED_TO_DELIVERY_PERSON"));
        // One flag stands for the cook's chip, the heading and the footer, which must appear and
        // disappear together.
        EXPECT_EQ(shown("statusChip_ASSIGNED_TO_PREPARING"), row.headingShown);
        EXPECT_EQ(shown("assignOrderHeading"), row.headingShown);
        EXPECT_EQ(shown("assignmentFooter"), row.headingShown);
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
        // The narrower the window, the more lines the sentence wraps to. Five statuses at three
        // widths give fifteen layouts.
        for (const int width : {390, 700, 1020}) {
            SCOPED_TRACE(std::string(code) + " in a window " + std::to_string(width) + " wide");
            // Set before the page is built, so the card is laid out for this width from the start.
            window()->setFixedSize(width, 800);
            Order order = Order::empty();
            order.currentState = QString::fromLatin1(code);
            OrderStatusDetailCard* card = nullptr;
            showPage([&] {
                // As the order's panel lays it out: a column with the panel's margins.
                auto* page = new QWidget;
                auto* column = new QVBoxLayout(page);
                // The side margins of 15 leave the card 360 in the window 390 wide.
                column->setContentsMargins(15, 20, 15, 20);
                card = OrderStatusDetailCard::forOrder(order, page);
                column->addWidget(card);
                column->addStretch(1);
                return page;
            });
            settle();
            ASSERT_NE(card, nullptr);
            // An empty sentence would need no height and let the check at the end pass without
            // testing anything.
            ASSERT_FALSE(card->description().isEmpty());
            // The stretch under the card takes up the spare height, so the card should get exactly
            // what it asks for at its width.
            EXPECT_EQ(card->height(), card->heightForWidth(card->width()));
            // The box is worked out for the size the card really has, so the check covers the
            // layout's result and not just the hint.
            const QRectF box = card->descriptionBox(card->size());
            // The height of 10000 puts no limit on the number of lines, so the result is what the
            // wrapped text needs. Cutting the box's width to a whole number can only make the text
            // wrap sooner, which keeps the check on the strict side.
            const QRect needed = QFontMetrics(card->descriptionFont())
                                     .boundingRect(QRect(0, 0, int(box.width()), 10000), Qt::TextWordWrap, card->description());
            EXPECT_LE(needed.height(), box.height()) << card->description().toStdString();
            if (width == 390 && QLatin1String(code) == QLatin1String("ASSIGNED_TO_DELIVERY_PERSON"))
                screenshot(QStringLiteral("order_status_card_390"));
        }
    }
}

} // namespace
