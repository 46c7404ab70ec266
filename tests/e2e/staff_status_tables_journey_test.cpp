// Who may be handed an order, and which tables take guest orders, through the real window against
// the local back end. At the till a delivery goes to the demo rider: while the rider has never
// signed in the staff picker says so and refuses him, and nothing is placed; once he signs in on
// his own phone and checks in, the picker shows it and the order is placed with him as its rider.
// Then, with the back end holding a table's guest ordering off, the table's link says ordering is
// off, and a guest order through it is refused and never recorded.
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_grid.h"
#include "app/models/offline_order_util.h"
#include "e2e/kit_picker_clicks.h"
#include "e2e/till_cart.h"
#include "e2e/program_journey.h"

#include <QtCore/QTimeZone>
#include <QtWidgets/QListView>

namespace staff_status_tables_journey {

using PosScreen = PointOfSaleSelectItemsListingWebController;

const QString kRider = QStringLiteral("usr-rider-005");
const QString kCustomer = QStringLiteral("cus-ayesha-002");

class StaffStatusTablesJourney : public journey::ProgramJourney {
protected:
    // What the picker clicks settle the window with.
    struct Hands {
        std::function<void()> step;
        void settle() { step(); }
    } hands{[this] { settle(); }};

    e2e::SecondTill& owner()
    {
        if (!m_owner) {
            m_owner = std::make_unique<e2e::SecondTill>(m_backend.apiRoot());
            EXPECT_TRUE(m_owner->signIn(QStringLiteral("owner")));
        }
        return *m_owner;
    }
    // The business's sales as the back end keeps them, newest first.
    boost::json::array sales()
    {
        const auto [status, reply] = owner().call("GET", QStringLiteral("pos/orders?businessId=biz-demo-001&limit=100&page=1"));
        EXPECT_EQ(status, 200);
        return status == 200 && reply.at("data").is_array() ? reply.at("data").as_array() : boost::json::array();
    }
    boost::json::object storedTable(const std::string& id)
    {
        const auto [status, reply] = owner().call("GET", QStringLiteral("restaurant-tables/") + QString::fromStdString(id));
        return status == 200 ? reply.at("data").as_object() : boost::json::object();
    }
    // The row `key` of the shown staff picker, as the list draws it; null while it is not listed.
    std::optional<kit::ChoiceRow> pickerRow(const QString& key)
    {
        auto* list = e2e::inPicker<QListView>(QStringLiteral("staffPicker"), QStringLiteral("pickList"));
        const auto* rows = list ? dynamic_cast<const fw::RowSource<kit::ChoiceRow>*>(list->model()) : nullptr;
        for (int r = 0; rows && r < list->model()->rowCount(); ++r)
            if (const kit::ChoiceRow* row = rows->rowAt(r); row && row->key == key)
                return *row;
        return std::nullopt;
    }
    static int64_t quantityOf(const QString& productId) { return journey::cartQuantityOf(productId); }
    // Checkout's status dialog with "Assign to Rider" chosen and the staff picker opened from it,
    // the rider listed and his status come in (his pills no longer "—").
    void openRiderPicker()
    {
        click(QStringLiteral("posAssignPersonButton"));
        ASSERT_TRUE(settleUntil([&] {
            const std::optional<kit::ChoiceRow> row = pickerRow(kRider);
            return row && !row->badges.isEmpty() && row->badges.front() != QStringLiteral("—");
        })) << toastText().toStdString();
    }

private:
    std::unique_ptr<e2e::SecondTill> m_owner;
};

TEST_F(StaffStatusTablesJourney, ARiderIsHandedAnOrderOnlyOnceSignedInAndOnShiftAndATableSwitchedOffTakesNoGuestOrder)
{
    m_backend.expectRefusal({"POST", "public/table-qr/*/orders", 403, "a guest order at a table switched off"});

    openDay();
    // Ayesha's delivery address, kept by the back end beforehand.
    const boost::json::value address{{"linkedWithId", kCustomer.toStdString()},
                                     {"fullName", "Ayesha Khan"},
                                     {"address", "House 3, Street 9, F-7/2"},
                                     {"latitude", "33.7210"},
                                     {"longitude", "73.0560"}};
    const auto [addressStatus, addressReply] = owner().call("POST", QStringLiteral("shipping-addresses"), &address);
    ASSERT_EQ(addressStatus, 200) << boost::json::serialize(addressReply);
    const QString addressId = QString::fromStdString(std::string(addressReply.at("data").at("id").as_string()));

    // ---- the cashier's delivery, to the rider ----
    signInAsDemo(QStringLiteral("cashier"));
    std::shared_ptr<PosScreen> till;
    openFromSideMenu(QStringLiteral("ID_BD_PARENT_SALES_AND_SERVICE"), QStringLiteral("ID_BD_POS"), [&] {
        till = navigator().registry().find<PosScreen>();
        return route() == Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB && till && !till->isLoading.value()
            && !till->tabRows.empty() && !till->selectedCustomer.value().id.isEmpty();
    });
    ASSERT_NO_FATAL_FAILURE(addFromTile(*till, QStringLiteral("mint"), QStringLiteral("prd-021")));
    click(QStringLiteral("customerEditButton"));
    ASSERT_TRUE(
        e2e::typeInPicker(hands, QStringLiteral("customerPicker"), QStringLiteral("pickSearch"), QStringLiteral("1112233")));
    ASSERT_TRUE(e2e::clickPickerRow(hands, QStringLiteral("customerPicker"), kCustomer));
    ASSERT_TRUE(e2e::clickInPicker(hands, QStringLiteral("customerPicker"), QStringLiteral("pickSelect")));
    ASSERT_TRUE(settleUntil([&] { return till->selectedCustomer.value().id == kCustomer; })) << toastText().toStdString();
    click(QStringLiteral("orderType_HOME_DELIVERY"));
    click(QStringLiteral("deliveryAddressEdit"));
    ASSERT_TRUE(e2e::clickPickerRow(hands, QStringLiteral("addressPicker"), addressId)) << toastText().toStdString();
    ASSERT_TRUE(e2e::clickInPicker(hands, QStringLiteral("addressPicker"), QStringLiteral("pickSelect")));
    ASSERT_TRUE(settleUntil([&] { return till->selectedAddress.value().id == addressId; }));
    click(QStringLiteral("paymentMethod_CASH"));
    click(QStringLiteral("posCheckoutButton"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("posChangeStatusSave")) != nullptr; }))
        << toastText().toStdString();
    click(QStringLiteral("posStatusOption_ASSIGNED_TO_DELIVERY_PERSON"));
    const size_t salesBefore = sales().size();

    // The rider never signed in: his row says so, and Select refuses him.
    ASSERT_NO_FATAL_FAILURE(openRiderPicker());
    EXPECT_EQ(pickerRow(kRider)->badges, (QStringList{QStringLiteral("Not logged in"), QStringLiteral("Not checked in")}));
    screenshot(QStringLiteral("staff_status_rider_not_signed_in"));
    ASSERT_TRUE(e2e::clickPickerRow(hands, QStringLiteral("staffPicker"), kRider));
    ASSERT_TRUE(e2e::clickInPicker(hands, QStringLiteral("staffPicker"), QStringLiteral("pickSelect")));
    ASSERT_TRUE(settleUntil([&] {
        return toastText().contains(QStringLiteral("Rider must be logged in and checked in to receive orders."));
    })) << toastText().toStdString();
    EXPECT_TRUE(pickerRow(kRider).has_value()) << "the picker stays open";
    ASSERT_TRUE(e2e::clickInPicker(hands, QStringLiteral("staffPicker"), QStringLiteral("pickCancel")));
    ASSERT_TRUE(settleUntil([&] { return !pickerRow(kRider).has_value(); }));
    // Save without a rider: refused, and nothing reaches the back end.
    click(QStringLiteral("posChangeStatusSave"));
    ASSERT_TRUE(settleUntil([&] {
        return toastText().contains(QStringLiteral("Please select delivery person and then proceed"));
    })) << toastText().toStdString();
    EXPECT_EQ(sales().size(), salesBefore) << "no order was placed";

    // The rider signs in on his phone and checks in there.
    e2e::SecondTill rider(m_backend.apiRoot());
    ASSERT_TRUE(rider.signIn(QStringLiteral("rider")));
    const QDateTime checkIn = QDateTime::currentDateTimeUtc();
    const QString day = checkIn.toTimeZone(QTimeZone("Asia/Karachi")).date().toString(QStringLiteral("yyyyMMdd"));
    const boost::json::value attendance{{"businessId", "biz-demo-001"},
                                        {"employeeId", kRider.toStdString()},
                                        {"attendanceDate", day.toStdString()},
                                        {"checkIn", checkIn.toString(Qt::ISODateWithMs).toStdString()},
                                        {"status", "Checked In"}};
    const auto [checkedIn, checkInReply] = rider.call("POST", QStringLiteral("attendances"), &attendance);
    ASSERT_EQ(checkedIn, 200) << boost::json::serialize(checkInReply);

    // Now his row says he is signed in and on shift, and Select hands him to the order.
    ASSERT_NO_FATAL_FAILURE(openRiderPicker());
    const kit::ChoiceRow row = *pickerRow(kRider);
    ASSERT_EQ(row.badges.size(), 2);
    EXPECT_EQ(row.badges[0], QStringLiteral("Logged in"));
    EXPECT_TRUE(row.badges[1].startsWith(QStringLiteral("Check-in: "))) << row.badges[1].toStdString();
    screenshot(QStringLiteral("staff_status_rider_on_shift"));
    ASSERT_TRUE(e2e::clickPickerRow(hands, QStringLiteral("staffPicker"), kRider));
    ASSERT_TRUE(e2e::clickInPicker(hands, QStringLiteral("staffPicker"), QStringLiteral("pickSelect")));
    ASSERT_TRUE(settleUntil([&] { return !pickerRow(kRider).has_value(); })) << toastText().toStdString();
    click(QStringLiteral("posChangeStatusSave"));
    ASSERT_TRUE(settleUntil([&] { return sales().size() == salesBefore + 1; })) << toastText().toStdString();
    const boost::json::value sale = sales().front();
    EXPECT_EQ(sale.at("deliveryType").as_string(), "HOME_DELIVERY");
    EXPECT_EQ(sale.at("workflowState").as_string(), "ASSIGNED_TO_DELIVERY_PERSON");
    EXPECT_EQ(sale.at("deliveryPersonInfo").at("id").as_string(), kRider.toStdString());
    EXPECT_EQ(sale.at("deliveryPersonInfo").at("name").as_string(), "Demo Rider");
    EXPECT_EQ(sale.at("customer").at("id").as_string(), kCustomer.toStdString());
    signOut();

    // ---- the back end holds T1's guest ordering off ----
    // No screen of the program sets it: the table form keeps to its own fields, and the back end
    // answers for its tables whether guests may order through their link.
    const boost::json::value off{{"tableName", "T1"}, {"orderingEnabled", false}};
    ASSERT_EQ(owner().call("PUT", QStringLiteral("restaurant-tables/tbl-01"), &off).first, 200);
    ASSERT_EQ(storedTable("tbl-01").at("orderingEnabled"), false);
    EXPECT_EQ(storedTable("tbl-01").at("tableName").as_string(), "T1");
    EXPECT_EQ(storedTable("tbl-01").at("isActive"), true);
    signInAsDemo(QStringLiteral("owner"));

    // Its link says ordering is off and shows no menu.
    navigator().toNamed(QStringLiteral("/t/demo-table-t1"));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Ordering is disabled for this table")); }))
        << toastText().toStdString();
    auto* menu = shown<QListView>(QStringLiteral("guestMenu"));
    EXPECT_TRUE(!menu || !menu->model() || menu->model()->rowCount() == 0) << "no menu to order from";
    EXPECT_EQ(shown(QStringLiteral("guestSuccess")), nullptr);

    // A guest who sends an order through the link all the same is refused, and nothing is kept.
    e2e::SecondTill guest(m_backend.apiRoot());
    const boost::json::value lines{
        {"lines",
         boost::json::array{
             {{"productId", "prd-021"}, {"qty", 1}, {"sellingPrice", 180}, {"lineTotal", 180}, {"name", "Mint Margarita"}}}}};
    const auto [refusedStatus, refused] =
        guest.call("POST", QStringLiteral("public/table-qr/demo-table-t1/orders"), &lines, QByteArrayLiteral("guest-at-t1"));
    EXPECT_EQ(refusedStatus, 403);
    EXPECT_EQ(refused.at("error").at("code").as_string(), "TABLE_QR_ORDER_BLOCKED");
    const auto [ordersStatus, orders] = owner().call("GET", QStringLiteral("workflow/orders?businessId=biz-demo-001"));
    ASSERT_EQ(ordersStatus, 200);
    for (const auto& o : orders.at("data").at("Orders").as_array())
        EXPECT_FALSE(o.as_object().contains("isGuestOrder") && o.at("isGuestOrder") == true) << boost::json::serialize(o);
}

} // namespace staff_status_tables_journey
