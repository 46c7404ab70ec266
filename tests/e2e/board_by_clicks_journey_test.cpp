// The counter and the board on screen, against the local back end, every step a click: the
// cashier rings up two sales on the point of sale (a product tile, the order type, cash,
// checkout and the status dialog); a second till has sold a few hundred more today. The owner
// opens the order board, finds the first sale under "Accepted" in the side panel, opens its row
// beside the list and works it through the detail's "Change Status" dialog: to the kitchen with
// the cook picked in the staff dialog, into preparation, then delivered on the payment sheet with
// the card instead of cash. The back end's log holds each change once. Then the owner's status
// right is taken away on the back end (with the owner's own refusal text): a change of the second
// sale shows the server's words and neither order moves.
#include "e2e/board_by_clicks.h"
#include "support/amount_rows_probe.h"

namespace board_by_clicks {

TEST_F(BoardJourneyWithControls, TheCountersSalesAreWorkedThroughOnTheBoardByClicksAndARefusedChangeMovesNothing)
{
    backend.expectRefusal({"PATCH", "pos/orders/*", 403, "the change of a role without the right"});

    // The other till's day so far: a few hundred sales in several states and kinds.
    e2e::SecondTill otherTill(backend.apiRoot());
    ASSERT_TRUE(otherTill.signIn(QStringLiteral("cashier")));
    const char* states[] = {"ACCEPTED", "PREPARING", "PACKAGING", "DELIVERED", "REJECTED_BY_ADMIN"};
    const char* kinds[] = {"TAKE_AWAY", "IN_STORE", "HOME_DELIVERY"};
    struct Burger {
        const char* id;
        const char* name;
        int64_t price;
    };
    const Burger burgers[] = {{"prd-001", "Classic Beef Burger", 650},   {"prd-002", "Zinger Burger", 700},
                              {"prd-003", "Double Patty Burger", 750},   {"prd-004", "Grilled Chicken Burger", 800},
                              {"prd-005", "Mushroom Swiss Burger", 850}, {"prd-006", "Veggie Burger", 900}};
    for (int i = 0; i < 240; ++i) {
        const Burger& burger = burgers[i % 6];
        ASSERT_GT(otherTill.sell({.workflowState = states[i % 5],
                                  .deliveryType = kinds[i % 3],
                                  .terminalId = "till-2",
                                  .productId = burger.id,
                                  .productName = burger.name,
                                  .unitPrice = burger.price}),
                  0)
            << "sale " << i;
    }

    // ---- the counter: two sales, each with clicks only ----
    Counter counter(screen, receipts);
    ASSERT_TRUE(counter.open()) << said();
    const int64_t theirs = newestSale(otherTill).first;
    ASSERT_TRUE(counter.sell(QStringLiteral("mint"), QStringLiteral("prd-021"))) << said();
    const auto [first, firstTill] = newestSale(otherTill);
    ASSERT_EQ(first, theirs + 1) << "the counter's sale is the next one, once";
    EXPECT_NE(firstTill, "till-2");
    screen.screenshot(QStringLiteral("journey_counter_after_sale"));
    ASSERT_TRUE(counter.sell(QStringLiteral("mint"), QStringLiteral("prd-021"))) << said();
    const int64_t second = newestSale(otherTill).first;
    ASSERT_EQ(second, first + 1);
    EXPECT_TRUE(errors.isEmpty()) << said();
    counter.close();

    // ---- the owner at the board ----
    ASSERT_NO_FATAL_FAILURE(ownerAtTheBoard());

    // The board's route as the program registers it.
    for (const AppPages::PageRow& row : onlineOrderFeature().routes())
        if (row.path == Routes::ORDER_WORKFLOW_WEB)
            screen.navigator().routes().add({.path = row.path, .title = row.title, .page = row.page, .bindings = row.bindings});
    screen.navigator().toNamed(Routes::ORDER_WORKFLOW_WEB);
    auto board = screen.navigator().registry().find<OrderWorkflowWebController>();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            screen.settle();
            return !board->isLoading.value() && board->workflowFilteredViewItems.size() >= 242u;
        },
        std::chrono::seconds(60)))
        << said() << " listed " << board->workflowFilteredViewItems.size();
    screen.settle();
    screen.screenshot(QStringLiteral("journey_board_light"));
    installed_theme::apply(true);
    screen.settle();
    screen.screenshot(QStringLiteral("journey_board_dark"));
    installed_theme::apply(false);
    screen.settle();

    // "Accepted" in the side panel, then the sale found by its number and its row opened. A socket
    // that dropped on a busy machine reconnects and reloads the board, which lays its tiles out anew.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return !board->isLoading.value() && shownWidget(QStringLiteral("statusTile_ACCEPTED")) != nullptr;
    })) << said();
    screen.click(QStringLiteral("statusTile_ACCEPTED"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return board->selectedOfflineSecondLevelTab && board->selectedOfflineSecondLevelTab->value == QLatin1String("ACCEPTED");
    }));
    const auto openRow = [&](int64_t number) {
        if (shownWidget(QStringLiteral("orderSearchClear")))
            screen.click(QStringLiteral("orderSearchClear"));
        screen.type(QStringLiteral("orderSearchInput"), QString::number(number));
        auto* view = dynamic_cast<OrderWorkflowWebView*>(screen.find<QWidget>(QStringLiteral("orderWorkflowWebView")));
        if (!view)
            return false;
        grid::DataTableView* table = view->tableArea()->table();
        int found = -1;
        const bool listed = testsupport::waitUntil([&] {
            screen.settle();
            for (int r = 0; r < table->model()->rowCount() && found < 0; ++r)
                if (const WorkflowViewOrder* row = view->tableSource()->rowForTap(r + 1); row && row->orderNo == number)
                    found = r;
            return found >= 0;
        });
        if (!listed)
            return false;
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(found, 0)).center());
        return testsupport::waitUntil([&] {
            screen.settle();
            return !board->isPanelLoading.value() && board->order.serialNo == number
                && shownWidget(QStringLiteral("changeStatusButton")) != nullptr;
        });
    };
    ASSERT_TRUE(openRow(first)) << said();
    EXPECT_EQ(board->selectedOrderTitle.value(), QStringLiteral("Order # ") + AppUtils::formatDatabaseNumber(first));
    const QString posId = board->order.sourceOrderId.trimmed();
    ASSERT_FALSE(posId.isEmpty());
    const QString panelTag = QStringLiteral("order_detail_panel_") + QString::number(screen.navigator().top()->id);
    auto panel = screen.navigator().registry().find<OrderDetailController>(panelTag);
    ASSERT_NE(panel, nullptr);
    screen.screenshot(QStringLiteral("journey_order_detail"));

    // To the kitchen: the assignment chip, the cook picked in the staff dialog, Save.
    const auto openStatusDialog = [&] {
        // A realtime event may have the panel drawn again just now.
        if (!testsupport::waitUntil([&] {
                screen.settle();
                return shownWidget(QStringLiteral("changeStatusButton")) != nullptr && !panel->isLoading.value();
            })) {
            screen.screenshot(QStringLiteral("journey_no_status_button"));
            std::cout << "[journey] no status button: panel " << panel->order.currentState.toStdString() << " board "
                      << board->order.currentState.toStdString() << " loading " << panel->isLoading.value() << "\n";
            return false;
        }
        screen.click(QStringLiteral("changeStatusButton"));
        return testsupport::waitUntil([&] {
            screen.settle();
            return shownWidget(QStringLiteral("odDialogSave"), "changeStatus") != nullptr;
        });
    };
    const auto clickIn = [&](const char* kind, const QString& name) {
        QWidget* target = nullptr;
        testsupport::waitUntil([&] {
            screen.settle();
            target = shownWidget(name, kind);
            return target != nullptr;
        });
        if (!target) {
            ADD_FAILURE() << "no " << name.toStdString() << " in the " << kind << " dialog";
            return;
        }
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        screen.settle();
    };
    const auto stateIs = [&](const char* state) {
        return testsupport::waitUntil([&] {
            screen.settle();
            return panel->order.currentState == QLatin1String(state) && !panel->isLoading.value();
        });
    };
    ASSERT_TRUE(openStatusDialog());
    clickIn("changeStatus", QStringLiteral("statusChip_ASSIGNED_TO_PREPARING"));
    clickIn("changeStatus", QStringLiteral("odAssigneeRow"));
    ASSERT_TRUE(e2e::clickPickerRow(screen, QStringLiteral("staffPicker"), QStringLiteral("usr-kitchen-004")));
    screen.screenshot(QStringLiteral("journey_staff_dialog"));
    ASSERT_TRUE(e2e::clickInPicker(screen, QStringLiteral("staffPicker"), QStringLiteral("pickSelect")));
    screen.screenshot(QStringLiteral("journey_status_dialog"));
    clickIn("changeStatus", QStringLiteral("odDialogSave"));
    ASSERT_TRUE(stateIs("ASSIGNED_TO_PREPARING")) << said() << " now " << panel->order.currentState.toStdString();
    EXPECT_EQ(panel->order.preparingPersonInfo.id, QStringLiteral("usr-kitchen-004"));

    // Into preparation: with the cook named, the detail offers the next step as a button of its own.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return shownWidget(QStringLiteral("quickAction_PREPARING")) != nullptr && !panel->isLoading.value();
    }));
    screen.screenshot(QStringLiteral("journey_order_detail_assigned"));
    const size_t printedBefore = roll->jobs().size();
    screen.click(QStringLiteral("quickAction_PREPARING"));
    ASSERT_TRUE(stateIs("PREPARING")) << said();
    // The one-tap step prints its kitchen ticket, once.
    EXPECT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return roll->jobs().size() == printedBefore + 1;
    })) << roll->jobs().size() - printedBefore
        << " printed";

    // Delivered, paid by card: the payment sheet opens over the status dialog.
    ASSERT_TRUE(openStatusDialog());
    clickIn("changeStatus", QStringLiteral("statusChip_DELIVERED"));
    clickIn("changeStatus", QStringLiteral("odDialogSave"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return shownWidget(QStringLiteral("cpmConfirm")) != nullptr;
    })) << said();
    screen.click(QStringLiteral("cpmChip_CREDIT_CARD"));
    screen.screenshot(QStringLiteral("journey_payment_sheet"));
    screen.click(QStringLiteral("cpmConfirm"));
    ASSERT_TRUE(stateIs("DELIVERED")) << said();
    EXPECT_EQ(panel->order.paymentMethod, QStringLiteral("CREDIT_CARD"));
    EXPECT_TRUE(errors.isEmpty()) << said();

    // The back end's log: each change once, the method changed with the delivery.
    e2e::SecondTill ownersView(backend.apiRoot());
    ASSERT_TRUE(ownersView.signIn(QStringLiteral("owner")));
    const boost::json::array log = changesOf(ownersView, posId);
    ASSERT_EQ(log.size(), 3u) << boost::json::serialize(log);
    EXPECT_EQ(log[0].at("to").as_string(), "ASSIGNED_TO_PREPARING");
    EXPECT_EQ(log[0].at("assignedUserId").as_string(), "usr-kitchen-004");
    EXPECT_EQ(log[1].at("to").as_string(), "PREPARING");
    EXPECT_EQ(log[2].at("to").as_string(), "DELIVERED");
    EXPECT_EQ(log[2].at("paymentMethod").at("to").as_string(), "CREDIT_CARD");
    // The order's own status log as the back end keeps it: the sale's placing, then the owner's
    // three steps in order, the kitchen's one naming the cook.
    {
        const auto [status, kept] = ownersView.call("GET", QStringLiteral("pos/orders/") + posId);
        ASSERT_EQ(status, 200);
        const boost::json::array& logs = kept.at("data").at("statusLogs").as_array();
        ASSERT_GE(logs.size(), 3u) << boost::json::serialize(logs);
        std::vector<std::pair<std::string, std::string>> steps;
        for (size_t i = logs.size() - 3; i < logs.size(); ++i)
            steps.emplace_back(jsonio::readTrimmedText(jsonio::find(logs[i].as_object(), "orderStatus")).toStdString(),
                               jsonio::readTrimmedText(jsonio::find(logs[i].as_object(), "userId")).toStdString());
        const std::vector<std::pair<std::string, std::string>> expected{
            {"ASSIGNED_TO_PREPARING", "usr-owner-001"}, {"PREPARING", "usr-owner-001"}, {"DELIVERED", "usr-owner-001"}};
        EXPECT_EQ(steps, expected) << boost::json::serialize(logs);
        const boost::json::value* given = jsonio::find(logs[logs.size() - 3].as_object(), "orderAssignedPersonInfo");
        ASSERT_TRUE(given && given->is_object()) << boost::json::serialize(logs);
        EXPECT_EQ(jsonio::readTrimmedText(jsonio::find(given->as_object(), "userId")), QStringLiteral("usr-kitchen-004"));
        EXPECT_EQ(kept.at("data").at("workflowState").as_string(), "DELIVERED");
    }

    // ---- the right taken away on the back end, in the owner's own words ----
    e2e::SecondTill control(backend.apiRoot());
    const QString refusal = QStringLiteral("Only the shift lead moves orders today.");
    const boost::json::value taken{{"businessId", "biz-demo-001"},
                                   {"taskId", "ORDERS_CHANGE_STATUS"},
                                   {"roles", boost::json::array{}},
                                   {"errorMessage", refusal.toStdString()}};
    ASSERT_EQ(control.call("POST", QStringLiteral("test/business-task-roles"), &taken).first, 200);
    ASSERT_TRUE(openRow(second)) << said();
    const QString secondPosId = board->order.sourceOrderId.trimmed();
    const std::string shownBefore = boost::json::serialize(panel->order.toMap());
    const std::string keptBefore = recordOf(ownersView, secondPosId);
    const std::string firstKept = recordOf(ownersView, posId);
    ASSERT_FALSE(keptBefore.empty());
    errors.clear();
    ASSERT_TRUE(openStatusDialog());
    clickIn("changeStatus", QStringLiteral("statusChip_PREPARING"));
    clickIn("changeStatus", QStringLiteral("odDialogSave"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return !errors.isEmpty() && !panel->isLoading.value();
    }));
    EXPECT_EQ(errors, QStringList{refusal});
    std::cout << "[journey] the refusal shown: " << said() << "\n";
    EXPECT_EQ(boost::json::serialize(panel->order.toMap()), shownBefore);
    EXPECT_EQ(recordOf(ownersView, secondPosId), keptBefore);
    EXPECT_EQ(recordOf(ownersView, posId), firstKept);
    EXPECT_TRUE(changesOf(ownersView, secondPosId).empty());
    EXPECT_EQ(changesOf(ownersView, posId).size(), 3u);

    board.reset();
    panel.reset();
}

// A till sale with the demo restaurant's tax (16 % in cash) and a fixed discount, worked to its
// delivery on the detail beside the board and paid there by card (taxed at 5 %): the payment sheet
// shows the total the back end then keeps, the lines and the discount stay what the till placed,
// and only the tax follows the new method.
TEST_F(BoardJourney, ATillSaleWithTaxAndAFixedDiscountIsDeliveredOnItsSheetByCardAndKeepsItsMoney)
{
    // Six Mint Margaritas (6 × 180), 100 off as a fixed price, cash: the screen's money.
    const int64_t items = 6 * 180, discount = 100;
    Counter counter(screen, receipts);
    ASSERT_TRUE(counter.open()) << said();
    const auto cartNow = [] { return OfflineOrderUtilTest::getInstance()->currentOrder.value().cart; };
    Cart placed;
    ASSERT_TRUE(counter.sell(QStringLiteral("mint"), QStringLiteral("prd-021"), 6, [&] {
        screen.click(QStringLiteral("discountOption3"));
        screen.type(QStringLiteral("PointOfSaleSelectItemsListingWebViewfixedDiscountFieldInput"), QString::number(discount));
        screen.settle();
        placed = cartNow();
    })) << said();
    EXPECT_EQ(placed.productsTotalAmount, items);
    EXPECT_EQ(placed.discount, discount);
    EXPECT_EQ(placed.taxCalculatedAmount, journey::demoTax(items - discount, QStringLiteral("CASH")));
    counter.close();

    e2e::SecondTill ownersView(backend.apiRoot());
    ASSERT_TRUE(ownersView.signIn(QStringLiteral("owner")));
    const journey::Recorded atTheTill = journey::newestRecordedSale(ownersView, kBusiness);
    ASSERT_TRUE(atTheTill.found());
    const QString posId = QString::fromStdString(atTheTill.text("/id"));
    const int64_t number = atTheTill.whole("/orderNo");
    EXPECT_EQ(atTheTill.whole("/totals/total"), placed.cartGrandTotalAmount);
    EXPECT_EQ(atTheTill.whole("/totals/discount"), discount);
    const std::vector<std::string> lines{"6 × Mint Margarita = 1080"};
    EXPECT_EQ(atTheTill.lines(), lines);

    // ---- the owner works it to its delivery beside the board ----
    ASSERT_NO_FATAL_FAILURE(ownerAtTheBoard());
    for (const AppPages::PageRow& row : onlineOrderFeature().routes())
        if (row.path == Routes::ORDER_WORKFLOW_WEB)
            screen.navigator().routes().add({.path = row.path, .title = row.title, .page = row.page, .bindings = row.bindings});
    std::shared_ptr<OrderWorkflowWebController> board;
    ASSERT_NO_FATAL_FAILURE(openTheBoard(screen, said, board));
    // "Accepted" in the side panel (already chosen when the board opens on it), then the sale by its number.
    QPushButton* accepted = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        accepted = shownWidget<QPushButton>(QStringLiteral("statusTile_ACCEPTED"));
        return accepted != nullptr;
    })) << said();
    if (accepted->isEnabled())
        screen.click(QStringLiteral("statusTile_ACCEPTED"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return board->selectedOfflineSecondLevelTab && board->selectedOfflineSecondLevelTab->value == QLatin1String("ACCEPTED");
    }));
    ASSERT_NO_FATAL_FAILURE(openSaleOnTheBoard(screen, *board, number, said));
    auto panel = screen.navigator().registry().find<OrderDetailController>(QStringLiteral("order_detail_panel_")
                                                                           + QString::number(screen.navigator().top()->id));
    ASSERT_NE(panel, nullptr);
    const auto clickIn = [&](const char* kind, const QString& name) {
        QWidget* target = nullptr;
        testsupport::waitUntil([&] {
            screen.settle();
            target = shownWidget(name, kind);
            return target != nullptr;
        });
        ASSERT_NE(target, nullptr) << "no " << name.toStdString() << " in the " << kind << " dialog";
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        screen.settle();
    };
    const auto openStatusDialog = [&] {
        return testsupport::waitUntil([&] {
                   screen.settle();
                   return shownWidget(QStringLiteral("changeStatusButton")) != nullptr && !panel->isLoading.value();
               })
            && (screen.click(QStringLiteral("changeStatusButton")), testsupport::waitUntil([&] {
                    screen.settle();
                    return shownWidget(QStringLiteral("odDialogSave"), "changeStatus") != nullptr;
                }));
    };
    const auto stateIs = [&](const char* state) {
        return testsupport::waitUntil([&] {
            screen.settle();
            return panel->order.currentState == QLatin1String(state) && !panel->isLoading.value();
        });
    };
    // To the cook, into preparation, then delivered.
    ASSERT_TRUE(openStatusDialog()) << said();
    clickIn("changeStatus", QStringLiteral("statusChip_ASSIGNED_TO_PREPARING"));
    clickIn("changeStatus", QStringLiteral("odAssigneeRow"));
    ASSERT_TRUE(e2e::clickPickerRow(screen, QStringLiteral("staffPicker"), QStringLiteral("usr-kitchen-004")));
    ASSERT_TRUE(e2e::clickInPicker(screen, QStringLiteral("staffPicker"), QStringLiteral("pickSelect")));
    clickIn("changeStatus", QStringLiteral("odDialogSave"));
    ASSERT_TRUE(stateIs("ASSIGNED_TO_PREPARING")) << said();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return shownWidget(QStringLiteral("quickAction_PREPARING")) != nullptr && !panel->isLoading.value();
    }));
    screen.click(QStringLiteral("quickAction_PREPARING"));
    ASSERT_TRUE(stateIs("PREPARING")) << said();
    ASSERT_TRUE(openStatusDialog()) << said();
    clickIn("changeStatus", QStringLiteral("statusChip_DELIVERED"));
    clickIn("changeStatus", QStringLiteral("odDialogSave"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screen.settle();
        return shownWidget(QStringLiteral("cpmConfirm")) != nullptr;
    })) << said();
    auto* amounts = shownWidget<QWidget>(QStringLiteral("cpmAmounts"));
    ASSERT_NE(amounts, nullptr);
    // In cash, as placed, the sheet shows the till's own total.
    EXPECT_TRUE(testsupport::amountLines(amounts).contains(
        QStringLiteral("Total: ") + AppUtils::getAmountWithCurrency(QString::number(placed.cartGrandTotalAmount))))
        << testsupport::amountLines(amounts).join(u'|').toStdString();
    screen.click(QStringLiteral("cpmChip_CREDIT_CARD"));
    screen.settle();
    const QStringList sheetRows = testsupport::amountLines(amounts);
    screen.screenshot(QStringLiteral("journey_delivered_sheet_tax_fixed_discount"));
    screen.click(QStringLiteral("cpmConfirm"));
    ASSERT_TRUE(stateIs("DELIVERED")) << said();
    EXPECT_TRUE(errors.isEmpty()) << said();

    // The back end: the same lines and discount, the tax of a card payment, the total the sheet showed.
    const journey::Recorded delivered = journey::recordedSale(ownersView, posId);
    ASSERT_TRUE(delivered.found());
    EXPECT_EQ(delivered.lines(), lines);
    EXPECT_EQ(delivered.text("/payment/method"), "CREDIT_CARD");
    EXPECT_EQ(delivered.whole("/totals/items"), items);
    EXPECT_EQ(delivered.whole("/totals/discount"), discount);
    EXPECT_EQ(delivered.whole("/totals/serviceCharge"), atTheTill.whole("/totals/serviceCharge"));
    const int64_t cardTax = journey::demoTax(items - discount, QStringLiteral("CREDIT_CARD"));
    EXPECT_EQ(delivered.whole("/totals/tax"), cardTax);
    const int64_t total = items - discount + atTheTill.whole("/totals/serviceCharge") + cardTax;
    EXPECT_EQ(delivered.whole("/totals/total"), total);
    EXPECT_TRUE(sheetRows.contains(QStringLiteral("Total: ") + AppUtils::getAmountWithCurrency(QString::number(total))))
        << sheetRows.join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(sheetRows.contains(QStringLiteral("Discount: ") + AppUtils::getAmountWithCurrency(QString::number(discount))))
        << sheetRows.join(QStringLiteral(" / ")).toStdString();
    const std::vector<std::string> trail = delivered.statusTrail();
    ASSERT_FALSE(trail.empty());
    EXPECT_EQ(trail.back(), "DELIVERED");
    EXPECT_EQ(std::count(trail.begin(), trail.end(), "DELIVERED"), 1);
    EXPECT_EQ(std::count(trail.begin(), trail.end(), "PREPARING"), 1);
    EXPECT_EQ(changesOf(ownersView, posId).size(), 3u);
    EXPECT_EQ(journey::newestRecordedSale(ownersView, kBusiness).text("/id"), posId.toStdString()) << "still one order";

    board.reset();
    panel.reset();
}

} // namespace board_by_clicks
