// A table added from the phone till's table picker, in the program's own window against the local
// back end: the owner sells on the phone, takes a dine-in order, finds no table that fits in the
// picker, adds one through "Add new table", and seats the guests at it. The back end holds the new
// table, active and free; the picker offers it and the order is bound to it. The desktop till's
// picker of table cards offers no such entry.
#include "app/core/constants/routes.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "e2e/kit_picker_clicks.h"
#include "e2e/phone_till_journey.h"
#include "e2e/program_journey.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>

namespace table_picker_add_journey {

using PosScreen = PointOfSaleSelectItemsListingWebController;

boost::json::object storedTable(e2e::SecondTill& owner, const std::string& name)
{
        const auto [status, reply] = owner.call("GET", QStringLiteral("restaurant-tables?businessId=biz-demo-001&limit=100"));
        boost::system::error_code error;
        const auto* list = status == 200 ? reply.find_pointer("/data/restaurantTables", error) : nullptr;
        if (list && list->is_array())
            for (const auto& t : list->as_array())
                if (t.as_object().contains("tableName") && t.at("tableName").as_string() == name)
                return t.as_object();
    return {};
}

class TablePickerAddJourney : public journey::ProgramJourney {};

// The desktop till's pop-up lists the tables as cards by floor, with Select, Refresh and Cancel in
// its header, and offers no entry to add a table.
TEST_F(TablePickerAddJourney, TheDesktopTillsTableCardsOfferNoAddEntry)
{
    openDay();
    m_window->resize(1280, 800);
    signInAsDemo(QStringLiteral("owner"));
    std::shared_ptr<PosScreen> till;
    openFromSideMenu(QStringLiteral("ID_BD_PARENT_SALES_AND_SERVICE"), QStringLiteral("ID_BD_POS"), [&] {
        till = m_window->navigator().registry().find<PosScreen>();
        return route() == Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB && till && !till->isLoading.value()
            && shown(QStringLiteral("orderType_IN_STORE")) != nullptr;
    });
    ASSERT_TRUE(till);
    click(QStringLiteral("orderType_IN_STORE"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("dineInTableTile")) != nullptr; }));
    click(QStringLiteral("dineInTableTile"));
    // Loaded: Select stands in the header once the cards are there.
    ASSERT_TRUE(settleUntil([&] { return e2e::inPicker(QStringLiteral("tablePicker"), QStringLiteral("pickSelect")) != nullptr; }))
        << toastText().toStdString();
    for (const char* part : {"pickRefresh", "pickCancel"})
        EXPECT_NE(e2e::inPicker(QStringLiteral("tablePicker"), QLatin1String(part)), nullptr) << part;
    EXPECT_EQ(e2e::inPicker(QStringLiteral("tablePicker"), QStringLiteral("pickAddNew")), nullptr);
    screenshot(QStringLiteral("table_picker_cards_without_add"));
    click(e2e::inPicker(QStringLiteral("tablePicker"), QStringLiteral("pickCancel")));
    ASSERT_TRUE(settleUntil([&] { return e2e::inPicker(QStringLiteral("tablePicker"), QStringLiteral("pickList")) == nullptr; }));
}

class PhoneTablePickerAddJourney : public phone_till::PhoneTillJourney {};

TEST_F(PhoneTablePickerAddJourney, ATableAddedFromThePhoneTillsPickerIsSavedFreeAndSeatsTheOrder)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(signInOnThePhone(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openTheTill());
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    ASSERT_TRUE(addFromCard(QStringLiteral("mint"), QStringLiteral("prd-021"), 1)) << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(proceedToCheckout());
    auto till = this->till();
    ASSERT_TRUE(till);
    click(QStringLiteral("orderType_IN_STORE"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("dineInTableTile")) != nullptr; }));
    click(QStringLiteral("dineInTableTile"));
    ASSERT_TRUE(
        settleUntil([&] { return e2e::inPicker(QStringLiteral("tablePicker"), QStringLiteral("pickAddNew")) != nullptr; }));
    screenshot(QStringLiteral("phone_table_picker_add_entry"));
    click(e2e::inPicker(QStringLiteral("tablePicker"), QStringLiteral("pickAddNew")));

    // The phone's table form opens over the picker, already active.
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::TABLE_CREATE_EDIT_MOB && shown(QStringLiteral("tableNameInput")); }))
        << route().toStdString();
    EXPECT_EQ(e2e::inPicker(QStringLiteral("tablePicker"), QStringLiteral("pickList")), nullptr)
        << "the picker stays hidden under the form";
    QWidget* save = shown(QStringLiteral("tableMobSave"));
    ASSERT_NE(save, nullptr);
    ASSERT_NE(find<QComboBox>(QStringLiteral("tableActiveStatus")), nullptr);
    EXPECT_EQ(find<QComboBox>(QStringLiteral("tableActiveStatus"))->currentData().toString(), QStringLiteral("01"));
    screenshot(QStringLiteral("table_picker_add_form"));

    typeInto(QStringLiteral("tableNameInput"), QStringLiteral("Patio 9"));
    typeInto(QStringLiteral("tableCapacityInput"), QStringLiteral("8"));
    choose(QStringLiteral("tableType"), QStringLiteral("OUTDOOR"));
    typeInto(QStringLiteral("tableFloorNumberInput"), QStringLiteral("1"));
    click(save);

    // Back in the picker, the new table is listed and chosen.
    boost::json::object patio;
    ASSERT_TRUE(settleUntil([&] { return !(patio = storedTable(owner, "Patio 9")).empty(); })) << toastText().toStdString();
    EXPECT_EQ(patio.at("status").as_string(), "AVAILABLE");
    EXPECT_TRUE(patio.at("isActive").as_bool());
    EXPECT_EQ(patio.at("capacity").as_int64(), 8);
    const QString patioId = QString::fromStdString(std::string(patio.at("id").as_string()));
    ASSERT_TRUE(settleUntil([&] {
        return route() != Routes::TABLE_CREATE_EDIT_MOB
            && e2e::inPicker(QStringLiteral("tablePicker"), QStringLiteral("pickList")) != nullptr;
    })) << route().toStdString();
    ASSERT_TRUE(settleUntil([&] {
        auto* list = e2e::inPicker<QListView>(QStringLiteral("tablePicker"), QStringLiteral("pickList"));
        const auto* rows = list ? dynamic_cast<const fw::RowSource<kit::ChoiceRow>*>(list->model()) : nullptr;
        for (int r = 0; rows && r < list->model()->rowCount(); ++r)
            if (const kit::ChoiceRow* row = rows->rowAt(r); row && row->key == patioId)
                return row->enabled && row->title == QLatin1String("Patio 9");
        return false;
    })) << "the new table is not offered";
    // Select at once, without a tap on the row: the picker chose the new table itself.
    QWidget* select = e2e::inPicker(QStringLiteral("tablePicker"), QStringLiteral("pickSelect"));
    ASSERT_NE(select, nullptr);
    click(select);
    ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("guestCountField")) != nullptr; }));
    bool askedForPatio = false;
    for (QLabel* l : shownAnywhere(QStringLiteral("guestCount"))->findChildren<QLabel*>())
        askedForPatio = askedForPatio || l->text() == QLatin1String("Guests at Patio 9");
    EXPECT_TRUE(askedForPatio);
    QTest::keyClicks(shownAnywhere(QStringLiteral("guestCountField")), QStringLiteral("5"));
    click(shownAnywhere(QStringLiteral("guestCountPrimary")));
    ASSERT_TRUE(settleUntil([&] { return till->selectedTable.value().id == patioId; })) << toastText().toStdString();
    EXPECT_EQ(till->selectedTable.value().tableName, QStringLiteral("Patio 9"));
}

} // namespace table_picker_add_journey
