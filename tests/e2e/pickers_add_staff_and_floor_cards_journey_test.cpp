// The till's staff and table pickers through the real window against the local back end. The
// owner's delivery goes to a rider: the demo rider, never signed in, is refused; "Add New Delivery
// Person" adds a rider through the team's form (the back end keeps the member), who is listed at
// once and, not yet signed in or on shift, is refused too. "Add New Preparing Person" adds a cook
// who is chosen at once, and the order placed with that cook is recorded with them. At a dine-in
// order the table picker shows the tables as cards under their floors, the whole grid inside a
// 1280×800 window with the side menu open, and five guests at a four-seat table are refused.
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "e2e/kit_picker_clicks.h"
#include "e2e/program_journey.h"
#include "support/caught_toasts.h"
#include "support/layout_check.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QListView>
#include <QtWidgets/QScrollBar>

namespace pickers_add_staff_journey {

using PosScreen = PointOfSaleSelectItemsListingWebController;

// Both ids name records the back end must hold before the test starts: the test creates neither,
// but finds each by its row key in a picker.
const QString kRider = QStringLiteral("usr-rider-005");
const QString kCustomer = QStringLiteral("cus-ayesha-002");

// Fixture for two sides of one check: the helpers click through the till's window, while a second
// signed-in session reads what the back end holds. An assertion on `sales()` or `staff()`
// therefore doesn't lean on what the screen shows.
class PickersAddStaffJourney : public journey::ProgramJourney {
protected:
    // The picker helpers are handed an object to settle between steps. This one forwards to the
    // fixture's own `settle()` through the captured `this`, so it must not outlive the fixture.
    struct Hands {
        std::function<void()> step;
        void settle() { step(); }
    } hands{[this] { settle(); }};

    // Creates and signs in the second session on the first call and hands back the same one
    // afterwards. A failed sign-in is recorded with EXPECT, since ASSERT can't be used in a
    // function that returns a value; the session is kept and later calls go on with it.
    e2e::SecondTill& reader()
    {
        if (!m_reader) {
            m_reader = std::make_unique<e2e::SecondTill>(m_backend.apiRoot());
            EXPECT_TRUE(m_reader->signIn(QStringLiteral("owner")));
        }
        return *m_reader;
    }
    // One page of at most 100 sales, so comparing sizes before and after an order works only while
    // the business has fewer than 100. A failed call is recorded and gives an empty array.
    boost::json::array sales()
    {
        const auto [status, reply] = reader().call("GET", QStringLiteral("pos/orders?businessId=biz-demo-001&limit=100&page=1"));
        EXPECT_EQ(status, 200);
        // The status is tested first because `at("data")` throws when the reply has no such key.
        // The array is copied out, as the reply ends with this call.
        return status == 200 && reply.at("data").is_array() ? reply.at("data").as_array() : boost::json::array();
    }
    // The business's staff as the back end lists them to the till: {id, name, role}.
    std::vector<std::tuple<QString, QString, QString>> staff()
    {
        const auto [status, reply] = reader().call("GET", QStringLiteral("checkout/workflow-users?businessId=biz-demo-001"));
        EXPECT_EQ(status, 200) << boost::json::serialize(reply);
        std::vector<std::tuple<QString, QString, QString>> out;
        if (status != 200)
            return out;
        // The list sits two levels down, at data.LinkedUsers, and `at()` throws if either level is
        // absent. That is why a reply other than 200 has already returned an empty list above.
        for (const auto& u : reply.at("data").at("LinkedUsers").as_array()) {
            const auto& o = u.as_object();
            // A field that is absent or not a string becomes an empty QString instead of throwing,
            // so one incomplete member doesn't stop the others from being read.
            const auto str = [&](const char* key) {
                return o.contains(key) && o.at(key).is_string() ? QString::fromStdString(std::string(o.at(key).as_string()))
                                                                : QString();
            };
            out.emplace_back(str("id"), str("name"), str("role"));
        }
        return out;
    }
    // Reads the rows from the list's model rather than from what is painted, so rows scrolled out
    // of view count too. The result is also empty when the picker isn't found, and the test uses
    // that as its sign that a picker has closed. The rows are copies and stay valid after the
    // picker goes.
    std::vector<kit::ChoiceRow> rowsOf(const QString& picker)
    {
        std::vector<kit::ChoiceRow> out;
        auto* list = e2e::inPicker<QListView>(picker, QStringLiteral("pickList"));
        // The model is reached through Qt's general model type, so the typed rows need a cast. If
        // there is no list or the model is of another kind, `rows` is null and the loop below
        // doesn't run.
        const auto* rows = list ? dynamic_cast<const fw::RowSource<kit::ChoiceRow>*>(list->model()) : nullptr;
        for (int r = 0; rows && r < list->model()->rowCount(); ++r)
            out.push_back(*rows->rowAt(r));
        return out;
    }
    // Matches the exact title and returns the first hit. No value means either that nobody of that
    // name is listed or that the picker isn't open, so a found row also proves the picker is
    // showing.
    std::optional<kit::ChoiceRow> staffRowNamed(const QString& name)
    {
        for (const kit::ChoiceRow& row : rowsOf(QStringLiteral("staffPicker")))
            if (row.title == name)
                return row;
        return std::nullopt;
    }
    // The status dialog's assignment `option` chosen and its staff picker opened, listing its staff.
    void openStaffPicker(const QString& option, const QString& title)
    {
        click(QStringLiteral("posStatusOption_") + option);
        click(QStringLiteral("posAssignPersonButton"));
        // The delivery and the preparing picker share the object name "staffPicker", so the title
        // tells which one opened. The wait also asks for at least one row, because a picker with
        // the right title may still be empty.
        ASSERT_TRUE(settleUntil([&] {
            auto* shownTitle = e2e::inPicker<QLabel>(QStringLiteral("staffPicker"), QStringLiteral("pickTitle"));
            return shownTitle && shownTitle->text() == title && !rowsOf(QStringLiteral("staffPicker")).empty();
        })) << toastText().toStdString();
    }
    // "Add New …" of the shown staff picker, the team's form filled for a member of `role`, saved
    // and its success confirmed; back in the picker once its list holds the newcomer.
    void addMember(const QString& entry, const QString& name, const QString& phone, const QString& loginId, const QString& role)
    {
        auto* add = e2e::inPicker<QPushButton>(QStringLiteral("staffPicker"), QStringLiteral("pickAddNew"));
        ASSERT_NE(add, nullptr);
        // Only the end of the button's text is compared, so a sign in front of the words doesn't
        // matter.
        EXPECT_TRUE(add->text().endsWith(entry)) << add->text().toStdString();
        ASSERT_TRUE(e2e::clickInPicker(hands, QStringLiteral("staffPicker"), QStringLiteral("pickAddNew")));
        ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("nameFieldInput")) != nullptr; }))
            << toastText().toStdString();
        typeInto(QStringLiteral("nameFieldInput"), name);
        typeInto(QStringLiteral("phoneFieldInput"), phone);
        typeInto(QStringLiteral("userIdFieldInput"), loginId);
        typeInto(QStringLiteral("passwordFieldInput"), QStringLiteral("new-staff-secret-1"));
        typeInto(QStringLiteral("pinCodeFieldInput"), QStringLiteral("582914"));
        choose(QStringLiteral("roleTypeField"), role);
        choose(QStringLiteral("statusTypeField"), QStringLiteral("01"));
        choose(QStringLiteral("shiftTypeField"), QStringLiteral("01"));
        // The role is part of the picture's name, so the rider's form and the cook's form don't
        // overwrite each other: DELIVERY_PERSON gives pickers_add_staff_form_delivery_person.
        screenshot(QStringLiteral("pickers_add_staff_form_") + role.toLower());
        click(QStringLiteral("teamSaveButton"));
        ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("dialogPrimaryButton")) != nullptr; }))
            << toastText().toStdString();
        click(QStringLiteral("dialogPrimaryButton"));
        // Both conditions are needed: the form must be gone, and the picker behind it must list
        // the newcomer. Callers read or click that row straight afterwards, so returning when the
        // form closes could be too early.
        ASSERT_TRUE(settleUntil([&] {
            return shownAnywhere(QStringLiteral("nameFieldInput")) == nullptr && staffRowNamed(name).has_value();
        })) << toastText().toStdString();
    }

private:
    // Null until `reader()` is first called; use that method rather than this pointer.
    std::unique_ptr<e2e::SecondTill> m_reader;
};

TEST_F(PickersAddStaffJourney, NewStaffAreAddedFromThePickersAndTheTablesShowAsCardsByFloor)
{
    openDay();
    // The delivery needs an address to pick, so one is stored through the back end before the till
    // is opened. It is linked to the customer chosen later, and the id in the reply is the key of
    // its row in the address picker.
    const boost::json::value address{{"linkedWithId", kCustomer.toStdString()},
                                     {"fullName", "Ayesha Khan"},
                                     {"address", "House 3, Street 9, F-7/2"},
                                     {"latitude", "33.7210"},
                                     {"longitude", "73.0560"}};
    const auto [addressStatus, addressReply] = reader().call("POST", QStringLiteral("shipping-addresses"), &address);
    ASSERT_EQ(addressStatus, 200) << boost::json::serialize(addressReply);
    const QString addressId = QString::fromStdString(std::string(addressReply.at("data").at("id").as_string()));

    signInAsDemo(QStringLiteral("owner"));
    m_window->resize(1280, 800);
    // Set up before the first refusal, because the rider checks count how often the same text was
    // caught. The toast on screen alone couldn't tell a second refusal from the first.
    testsupport::CaughtToasts toasts;
    const QString riderRefusal = QStringLiteral("Rider must be logged in and checked in to receive orders.");
    std::shared_ptr<PosScreen> till;
    // The condition looks the controller up afresh each time it is tried and leaves it in the
    // outer `till`, which the rest of the test reads. A finished load isn't enough: the tabs must
    // be filled and a customer set before the first tile is clicked.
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
    // The address stored above belongs to this customer, so the till must have taken the customer
    // before the address picker is opened.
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
    // Both baselines are taken with the status dialog open and nothing saved in it. Sales must
    // still equal `salesBefore` after the two refusals and be one more after the cook's order;
    // staff must be one more after the rider is added.
    const size_t salesBefore = sales().size();
    const size_t staffBefore = staff().size();

    // ---- the rider: the demo rider, never signed in, is refused ----
    ASSERT_NO_FATAL_FAILURE(
        openStaffPicker(QStringLiteral("ASSIGNED_TO_DELIVERY_PERSON"), QStringLiteral("Select Delivery Person")));
    ASSERT_TRUE(settleUntil([&] {
        const auto rows = rowsOf(QStringLiteral("staffPicker"));
        return std::any_of(rows.begin(), rows.end(), [](const kit::ChoiceRow& r) {
            // The badge lists are compared whole and in order, so an extra pill or a swapped pair
            // keeps the wait going until it fails.
            return r.key == kRider && r.badges == QStringList{QStringLiteral("Not logged in"), QStringLiteral("Not checked in")};
        });
    })) << "the rider's pills read his sign-in and attendance";
    ASSERT_TRUE(e2e::clickPickerRow(hands, QStringLiteral("staffPicker"), kRider));
    ASSERT_TRUE(e2e::clickInPicker(hands, QStringLiteral("staffPicker"), QStringLiteral("pickSelect")));
    ASSERT_TRUE(settleUntil([&] { return toasts.caught.count(riderRefusal) == 1; })) << toasts.said();

    // ---- "Add New Delivery Person": kept by the back end, listed at once, refused until on shift ----
    ASSERT_NO_FATAL_FAILURE(addMember(QStringLiteral("Add New Delivery Person"), QStringLiteral("Bilal Courier"),
                                      QStringLiteral("3007771122"), QStringLiteral("bilal.courier"),
                                      QStringLiteral("DELIVERY_PERSON")));
    // One reading serves both the count and the search for the id, so the two checks speak of the
    // same list.
    const auto afterRider = staff();
    ASSERT_EQ(afterRider.size(), staffBefore + 1);
    QString courierId;
    for (const auto& [id, name, role] : afterRider)
        if (name == QLatin1String("Bilal Courier")) {
            courierId = id;
            EXPECT_EQ(role, QStringLiteral("DELIVERY_PERSON"));
        }
    ASSERT_FALSE(courierId.isEmpty()) << "the back end holds the new rider";
    ASSERT_TRUE(settleUntil([&] {
        const auto row = staffRowNamed(QStringLiteral("Bilal Courier"));
        // The row's key must be the id the back end gave, which ties the listed name to the stored
        // member. The click below finds the row by that key.
        return row && row->key == courierId
            && row->badges == QStringList{QStringLiteral("Not logged in"), QStringLiteral("Not checked in")};
    }));
    screenshot(QStringLiteral("pickers_new_rider_listed"));
    ASSERT_TRUE(e2e::clickPickerRow(hands, QStringLiteral("staffPicker"), courierId));
    ASSERT_TRUE(e2e::clickInPicker(hands, QStringLiteral("staffPicker"), QStringLiteral("pickSelect")));
    // The count has to reach 2: the demo rider's refusal already left one toast with the same
    // words.
    ASSERT_TRUE(settleUntil([&] { return toasts.caught.count(riderRefusal) == 2; })) << toasts.said();
    EXPECT_TRUE(staffRowNamed(QStringLiteral("Bilal Courier")).has_value()) << "the picker stays open";
    ASSERT_TRUE(e2e::clickInPicker(hands, QStringLiteral("staffPicker"), QStringLiteral("pickCancel")));
    ASSERT_TRUE(settleUntil([&] { return rowsOf(QStringLiteral("staffPicker")).empty(); }));
    EXPECT_EQ(sales().size(), salesBefore) << "no order was placed with a rider off shift";

    // ---- "Add New Preparing Person": the cook is chosen at once and the order goes to him ----
    ASSERT_NO_FATAL_FAILURE(openStaffPicker(QStringLiteral("ASSIGNED_TO_PREPARING"), QStringLiteral("Select Preparing Person")));
    ASSERT_NO_FATAL_FAILURE(addMember(QStringLiteral("Add New Preparing Person"), QStringLiteral("Kamran Griddle"),
                                      QStringLiteral("3007773344"), QStringLiteral("kamran.griddle"),
                                      QStringLiteral("ORDER_PREPARATION")));
    QString cookId;
    // Name and role must both match, so a cook stored under another role leaves `cookId` empty and
    // the assertion below stops the test.
    for (const auto& [id, name, role] : staff())
        if (name == QLatin1String("Kamran Griddle") && role == QLatin1String("ORDER_PREPARATION"))
            cookId = id;
    ASSERT_FALSE(cookId.isEmpty()) << "the back end holds the new cook";
    // Select without a tap: the newcomer is the choice already.
    ASSERT_TRUE(e2e::clickInPicker(hands, QStringLiteral("staffPicker"), QStringLiteral("pickSelect")));
    // Closing is the sign that the choice was accepted; after a refusal the picker stayed open
    // with its rows.
    ASSERT_TRUE(settleUntil([&] { return rowsOf(QStringLiteral("staffPicker")).empty(); })) << toastText().toStdString();
    click(QStringLiteral("posChangeStatusSave"));
    ASSERT_TRUE(settleUntil([&] { return sales().size() == salesBefore + 1; })) << toastText().toStdString();
    // Relies on the back end listing the newest sale first. The wait above has already shown that
    // exactly one sale was added.
    const boost::json::value sale = sales().front();
    EXPECT_EQ(sale.at("workflowState").as_string(), "ASSIGNED_TO_PREPARING");
    EXPECT_EQ(sale.at("preparingPersonInfo").at("id").as_string(), cookId.toStdString());
    EXPECT_EQ(sale.at("preparingPersonInfo").at("name").as_string(), "Kamran Griddle");

    // ---- dine-in: the table picker's cards by floor, and too many guests refused ----
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("posChangeStatusSave")) == nullptr; }));
    ASSERT_NO_FATAL_FAILURE(addFromTile(*till, QStringLiteral("mint"), QStringLiteral("prd-021")));
    click(QStringLiteral("orderType_IN_STORE"));
    click(QStringLiteral("dineInTableTile"));
    // Declared outside the wait because the geometry checks below use the same list view after the
    // condition has found it.
    QListView* grid = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        grid = e2e::inPicker<QListView>(QStringLiteral("tablePicker"), QStringLiteral("pickList"));
        // Ten rows are two floor headings and eight tables, since headings are rows of the model
        // too.
        return grid && rowsOf(QStringLiteral("tablePicker")).size() == 10;
    })) << toastText().toStdString();
    QStringList order;
    for (const kit::ChoiceRow& row : rowsOf(QStringLiteral("tablePicker")))
        order << (row.heading ? QStringLiteral("[") + row.title + QStringLiteral("]") : row.title);
    EXPECT_EQ(order, (QStringList{"[Floor #1]", "T1", "T2", "T3", "T4", "T5", "[Floor #2]", "T6", "T7", "T8"}));
    EXPECT_EQ(grid->viewMode(), QListView::IconMode) << "cards, not a list of rows";
    // The cards need their final positions before they are measured; rectangles read during layout
    // could be stale.
    settle();
    // The cards: four a row at this width, the floor's heading alone on its row, and none past
    // the grid's right edge.
    const QRect heading1 = grid->visualRect(grid->model()->index(0, 0));
    // Row numbers count the headings: 0 is floor 1, 1 to 5 are T1 to T5, and 6 is floor 2. T4 is
    // therefore row 4 and T5 row 5, but T6 would be row 7.
    const QRect t1 = grid->visualRect(grid->model()->index(1, 0));
    const QRect t4 = grid->visualRect(grid->model()->index(4, 0));
    const QRect t5 = grid->visualRect(grid->model()->index(5, 0));
    const QRect heading2 = grid->visualRect(grid->model()->index(6, 0));
    EXPECT_GT(t1.top(), heading1.top());
    EXPECT_EQ(t4.top(), t1.top()) << "T1 to T4 share a row";
    EXPECT_GT(t5.top(), t1.top()) << "T5 wraps to the next row";
    EXPECT_EQ(t5.left(), t1.left());
    EXPECT_GT(heading2.top(), t5.top()) << "floor 2 starts below floor 1";
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        EXPECT_LE(grid->visualRect(grid->model()->index(r, 0)).right(), grid->viewport()->width()) << r;
    // A maximum of 0 means there is nothing to scroll to sideways, which backs up the check of
    // each card's right edge.
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
    QWidget* picker = shownAnywhere(QStringLiteral("tablePicker"));
    ASSERT_NE(picker, nullptr);
    // `mapTo` requires the window to be an ancestor of the picker. It gives the picker's corner in
    // the window's coordinates, where the window's own rectangle starts at 0,0, so the two can be
    // compared directly.
    const QRect inWindow(picker->mapTo(m_window.get(), QPoint(0, 0)), picker->size());
    EXPECT_TRUE(m_window->rect().contains(inWindow)) << "the picker lies whole inside the 1280×800 window";
    EXPECT_EQ(testsupport::layoutFaultText(picker), "");
    screenshot(QStringLiteral("pickers_table_cards_by_floor"));

    ASSERT_TRUE(e2e::clickPickerRow(hands, QStringLiteral("tablePicker"), QStringLiteral("tbl-04")));
    ASSERT_TRUE(e2e::clickInPicker(hands, QStringLiteral("tablePicker"), QStringLiteral("pickSelect")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("guestCountField")) != nullptr; }));
    // Five is the first count past the four seats of this table, so it tests the upper limit right
    // at its edge.
    QTest::keyClicks(shown(QStringLiteral("guestCountField")), QStringLiteral("5"));
    click(QStringLiteral("guestCountPrimary"));
    ASSERT_TRUE(settleUntil([&] { return toasts.caught.contains(QStringLiteral("Enter guests between 1 and 4")); }))
        << toasts.said();
    // Lets pending work finish after the toast, so a dialog that closes late, or a table that is
    // set late, would be caught by the checks below.
    settle();
    EXPECT_NE(shown(QStringLiteral("guestCountField")), nullptr) << "the guest dialog stays open";
    // Select in the table picker was already clicked, so this shows that the table isn't taken
    // until the guest count is accepted.
    EXPECT_TRUE(till->selectedTable.value().id.isEmpty()) << "no table was taken";
    screenshot(QStringLiteral("pickers_guests_refused"));
}

} // namespace pickers_add_staff_journey
