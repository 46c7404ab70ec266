// The restaurant's tables through the real window against the local back end. The owner opens
// Manage Tables from the side menu, adds a table in the form, drags it on the floor plan and saves
// the layout, opens its QR code and regenerates it; a guest then orders at that table through its
// new link. A dine-in sale is moved to another
// table from its card, and two tables are merged and split again. Each step is checked against
// what the back end recorded.
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/floor/floor_plan_canvas.h"
#include "app/shell/theme_applier.h"
#include "e2e/kit_picker_clicks.h"
#include "e2e/program_journey.h"
#include "export/pdf_text.h"

#include <QtCore/QBuffer>
#include <QtCore/QStandardPaths>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>


namespace tables_journey {

class TablesJourney : public journey::ProgramJourney {
protected:
    // The owner's own view of the back end, beside the program's session.
    e2e::SecondTill& owner()
    {
        if (!m_owner) {
            m_owner = std::make_unique<e2e::SecondTill>(m_backend.apiRoot());
            EXPECT_TRUE(m_owner->signIn(QStringLiteral("owner")));
        }
        return *m_owner;
    }
    // The business's tables as the back end keeps them.
    boost::json::array storedTables()
    {
        const auto [status, reply] = owner().call("GET", QStringLiteral("restaurant-tables?businessId=biz-demo-001&limit=100"));
        boost::system::error_code error;
        const auto* list = status == 200 ? reply.find_pointer("/data/restaurantTables", error) : nullptr;
        return list && list->is_array() ? list->as_array() : boost::json::array();
    }
    boost::json::object storedTable(const std::string& key, const std::string& value)
    {
        for (const auto& t : storedTables())
            if (t.as_object().contains(key) && t.at(key).is_string() && t.at(key).as_string() == value)
                return t.as_object();
        return {};
    }
    // One field of a stored table, or null while the table or the field is not there: a wait
    // below reads the table before the change it waits for has landed, and the demo tables carry
    // no merge fields until their first merge.
    boost::json::value storedField(const std::string& id, const char* field)
    {
        const boost::json::object table = storedTable("id", id);
        const boost::json::value* value = table.if_contains(field);
        return value ? *value : boost::json::value();
    }
    // A choice above the one shown, picked as the keyboard picks it.
    void chooseUp(const QString& objectName, const QString& code)
    {
        auto* box = find<QComboBox>(objectName);
        ASSERT_NE(box, nullptr) << objectName.toStdString();
        const int target = box->findData(code);
        ASSERT_GE(target, 0);
        box->setFocus(Qt::OtherFocusReason);
        while (box->currentIndex() > target)
            QTest::keyClick(box, Qt::Key_Up);
        settle();
        ASSERT_EQ(box->currentData().toString(), code);
    }
    // The screen as it stands, once in the dark look, then back to the light one.
    void darkScreenshot(const QString& name)
    {
        AppSettings::isDarkMode().set(true);
        applyAppTheme(true, true);
        settle(std::chrono::milliseconds(300));
        screenshot(name);
        AppSettings::isDarkMode().set(false);
        applyAppTheme(true, false);
        settle(std::chrono::milliseconds(300));
    }
    void openManageTables()
    {
        openFromSideMenu(QStringLiteral("ID_BD_PARENT_SALES_AND_SERVICE"), QStringLiteral("ID_BD_MANAGE_TABLES"), [&] {
            return route() == Routes::MANAGE_TABLES_WEB && shown(QStringLiteral("tableCard_tbl-01")) != nullptr;
        });
    }

private:
    std::unique_ptr<e2e::SecondTill> m_owner;
};

TEST_F(TablesJourney, TheOwnerLaysOutATableRegeneratesItsQrCodeAndAGuestOrdersThroughItsLink)
{
    openDay();
    signInAsDemo(QStringLiteral("owner"));
    openManageTables();
    screenshot(QStringLiteral("tables_grid_light"));
    darkScreenshot(QStringLiteral("tables_grid_dark"));
    EXPECT_EQ(shown<QLabel>(QStringLiteral("tableFormTitle"))->text(), QStringLiteral("Add New Table"));

    // A new table, from the form beside the list.
    typeInto(QStringLiteral("tableNameInput"), QStringLiteral("Garden 1"));
    typeInto(QStringLiteral("tableCapacityInput"), QStringLiteral("6"));
    choose(QStringLiteral("tableType"), QStringLiteral("OUTDOOR"));
    typeInto(QStringLiteral("tableFloorNumberInput"), QStringLiteral("1"));
    chooseUp(QStringLiteral("tableActiveStatus"), QStringLiteral("01"));
    click(QStringLiteral("tableSave"));
    boost::json::object garden;
    ASSERT_TRUE(settleUntil([&] { return !(garden = storedTable("tableName", "Garden 1")).empty(); }))
        << toastText().toStdString();
    EXPECT_EQ(garden.at("capacity").as_int64(), 6);
    EXPECT_EQ(garden.at("tableType").as_string(), "OUTDOOR");
    EXPECT_EQ(garden.at("status").as_string(), "AVAILABLE");
    const QString gardenId = QString::fromStdString(std::string(garden.at("id").as_string()));
    const QString key = QString(gardenId).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("tableCard_") + key) != nullptr; }));
    // Opened from its card the form edits it under "Update Table"; Clear starts a new one again.
    EXPECT_EQ(shown<QLabel>(QStringLiteral("tableFormTitle"))->text(), QStringLiteral("Add New Table")) << "after the save";
    click(QStringLiteral("tableCard_") + key);
    ASSERT_TRUE(settleUntil([&] {
        auto* title = shown<QLabel>(QStringLiteral("tableFormTitle"));
        return title && title->text() == QStringLiteral("Update Table");
    }));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("tableNameInput"))->text(), QStringLiteral("Garden 1"));
    click(QStringLiteral("tableClear"));
    ASSERT_TRUE(settleUntil([&] {
        auto* title = shown<QLabel>(QStringLiteral("tableFormTitle"));
        return title && title->text() == QStringLiteral("Add New Table");
    }));
    EXPECT_TRUE(find<QLineEdit>(QStringLiteral("tableNameInput"))->text().isEmpty());

    // On the floor plan the new table stands first (by name) at (24, 24); it is dragged 90 right
    // and 40 down and the floor saved.
    click(QStringLiteral("tablesViewMode"));
    kit::FloorPlanCanvas* canvas = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        canvas = shown<kit::FloorPlanCanvas>(QStringLiteral("floorPlanCanvas"));
        return canvas && !canvas->nodeRect(gardenId).isEmpty();
    }));
    const QRectF box = canvas->nodeRect(gardenId);
    EXPECT_EQ(box.topLeft(), QPointF(24, 24));
    const QPoint start = box.center().toPoint();
    QTest::mousePress(canvas, Qt::LeftButton, {}, start);
    QTest::mouseMove(canvas, start + QPoint(30, 0));
    QTest::mouseMove(canvas, start + QPoint(90, 40));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, start + QPoint(90, 40));
    settle();
    screenshot(QStringLiteral("tables_floor_plan_light"));
    darkScreenshot(QStringLiteral("tables_floor_plan_dark"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("tablesSaveLayout")) != nullptr; }));
    click(QStringLiteral("tablesSaveLayout"));
    ASSERT_TRUE(settleUntil([&] {
        const auto t = storedTable("id", gardenId.toStdString());
        return t.contains("coordinates") && t.at("coordinates").at("x").to_number<double>() == 114.0;
    })) << toastText().toStdString();
    EXPECT_EQ(storedTable("id", gardenId.toStdString()).at("coordinates").at("y").to_number<double>(), 64.0);
    // The tables never placed were saved where they were drawn: T1 second in the first row.
    EXPECT_EQ(storedTable("id", "tbl-01").at("coordinates").at("x").to_number<double>(), 164.0);

    // Its QR code: the link the back end made, then a new one at a press of Regenerate.
    click(QStringLiteral("tablesViewMode"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("tableCardQr_") + key) != nullptr; }));
    click(QStringLiteral("tableCardQr_") + key);
    QLabel* linkLabel = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (linkLabel = shown<QLabel>(QStringLiteral("tableQrLink"))) != nullptr; }))
        << toastText().toStdString();
    const QString link = linkLabel->text();
    const auto [tokenStatus, tokenReply] = owner().call("GET", QStringLiteral("table-qr/tokens/table/") + gardenId);
    ASSERT_EQ(tokenStatus, 200);
    std::string slug(tokenReply.at("data").at("publicSlug").as_string());
    EXPECT_EQ(link.toStdString(), "https://order.example.com/t/" + slug);
    screenshot(QStringLiteral("tables_qr_dialog_light"));
    darkScreenshot(QStringLiteral("tables_qr_dialog_dark"));
    // The link as the dialog draws it, letter for letter: the theme's face would draw the "x"
    // between two figures of a slug as a multiplication sign, which a guest typing it would copy.
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        for (const QString& drawn : {QStringLiteral("https://order.example.com/t/MpnpddOm8x4mbVoB"),
                                     QStringLiteral("https://order.example.com/t/6x6nVPA0-t9Do8dg")}) {
            linkLabel->setText(drawn);
            QByteArray page;
            {
                QBuffer buffer(&page);
                buffer.open(QIODevice::WriteOnly);
                QPdfWriter writer(&buffer);
                writer.setResolution(96);
                QPainter painter(&writer);
                linkLabel->render(&painter);
            }
            EXPECT_EQ(testsupport::readPdf(page).lines.join(QString()).toStdString(), drawn.toStdString());
        }
        linkLabel->setText(link);
    }
    // Copy link, Regenerate and Close, in that order; nothing else.
    {
        QStringList actions;
        for (QPushButton* b : shown(QStringLiteral("tableQrDialog"))->findChildren<QPushButton*>())
            if (b->isVisible())
                actions << b->text();
        EXPECT_EQ(actions, (QStringList{QStringLiteral("Copy link"), QStringLiteral("Regenerate"), QStringLiteral("Close")}));
    }
    // Regenerate at once: nothing more is pressed, and the back end's new token's link shows in a
    // new dialog (a question first would leave the old link standing).
    const std::string oldSlug = slug;
    click(QStringLiteral("tableQrRegenerate"));
    ASSERT_TRUE(settleUntil([&] {
        linkLabel = shown<QLabel>(QStringLiteral("tableQrLink"));
        return linkLabel && linkLabel->text() != link;
    })) << toastText().toStdString();
    EXPECT_TRUE(toastText().contains(QStringLiteral("QR regenerated"))) << toastText().toStdString();
    const auto [newStatus, newReply] = owner().call("GET", QStringLiteral("table-qr/tokens/table/") + gardenId);
    ASSERT_EQ(newStatus, 200);
    slug = std::string(newReply.at("data").at("publicSlug").as_string());
    EXPECT_NE(slug, oldSlug);
    EXPECT_EQ(linkLabel->text().toStdString(), "https://order.example.com/t/" + slug);
    screenshot(QStringLiteral("tables_qr_dialog_regenerated"));
    click(QStringLiteral("tableQrClose"));

    // A guest at the table follows its link: the table's ordering opens, a drink goes to the
    // kitchen, and the back end's order names the table.
    navigator().toNamed(QStringLiteral("/t/") + QString::fromStdString(slug));
    QListView* menu = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        menu = shown<QListView>(QStringLiteral("guestMenu"));
        return menu && menu->model() && menu->model()->rowCount() > 0;
    })) << toastText().toStdString();
    const QModelIndex first = menu->model()->index(0, 0);
    QTest::mouseClick(menu->viewport(), Qt::LeftButton, {}, menu->visualRect(first).center());
    settle();
    click(QStringLiteral("guestSend"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("guestSuccess")) != nullptr; })) << toastText().toStdString();
    const auto [ordersStatus, orders] = owner().call("GET", QStringLiteral("workflow/orders?businessId=biz-demo-001"));
    ASSERT_EQ(ordersStatus, 200);
    int atTable = 0;
    for (const auto& o : orders.at("data").at("Orders").as_array())
        if (o.as_object().contains("restaurantTableId") && o.at("restaurantTableId").as_string() == gardenId.toStdString()) {
            ++atTable;
            EXPECT_EQ(o.at("currentState").as_string(), "PENDING");
            EXPECT_EQ(o.at("isGuestOrder").as_bool(), true);
        }
    EXPECT_EQ(atTable, 1);
}

TEST_F(TablesJourney, ADineInSaleMovesToAnotherTableAndTwoTablesAreMergedAndSplitAgain)
{
    openDay();
    e2e::SecondTill cashier(m_backend.apiRoot());
    ASSERT_TRUE(cashier.signIn(QStringLiteral("cashier")));
    e2e::TillSale sale;
    sale.deliveryType = "IN_STORE";
    sale.tableId = "tbl-04";
    sale.tableGuests = 3;
    ASSERT_GT(cashier.sell(sale), 0);
    const std::string orderId(storedTable("id", "tbl-04").at("currentPosOrderId").as_string());

    signInAsDemo(QStringLiteral("owner"));
    openManageTables();
    // The occupied table's card offers the move; the picker lists the free tables.
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("tableCardTransfer_tbl-04")) != nullptr; }));
    click(QStringLiteral("tableCardTransfer_tbl-04"));
    struct Hands {
        std::function<void()> step;
        void settle() { step(); }
    } hands{[this] { settle(); }};
    ASSERT_TRUE(e2e::clickPickerRow(hands, QStringLiteral("transferOrderPicker"), QStringLiteral("tbl-05")));
    ASSERT_TRUE(e2e::clickInPicker(hands, QStringLiteral("transferOrderPicker"), QStringLiteral("pickSelect")));
    ASSERT_TRUE(settleUntil([&] {
        const boost::json::value status = storedField("tbl-05", "status");
        return status.is_string() && status.as_string() == "OCCUPIED";
    })) << toastText().toStdString();
    EXPECT_EQ(storedTable("id", "tbl-05").at("currentPosOrderId").as_string(), orderId);
    EXPECT_EQ(storedTable("id", "tbl-05").at("guestCount").as_int64(), 3);
    EXPECT_EQ(storedTable("id", "tbl-04").at("status").as_string(), "AVAILABLE");
    const auto [orderStatus, order] = owner().call("GET", QStringLiteral("pos/orders/") + QString::fromStdString(orderId));
    ASSERT_EQ(orderStatus, 200);
    EXPECT_EQ(order.at("data").at("restaurantTableId").as_string(), "tbl-05");

    // T1 and T2 merged from merge mode: the back end keeps them as one group led by T1.
    click(QStringLiteral("tablesMerge"));
    click(QStringLiteral("tableCard_tbl-01"));
    click(QStringLiteral("tableCard_tbl-02"));
    screenshot(QStringLiteral("tables_merge_mode_light"));
    click(QStringLiteral("tablesMerge"));
    ASSERT_TRUE(settleUntil([&] {
        const boost::json::value primary = storedField("tbl-01", "isMergePrimary");
        return primary.is_bool() && primary.as_bool();
    })) << toastText().toStdString();
    const boost::json::object t2 = storedTable("id", "tbl-02");
    EXPECT_EQ(t2.at("mergedGroupId"), storedTable("id", "tbl-01").at("mergedGroupId"));
    EXPECT_EQ(t2.at("status").as_string(), "MERGED");
    EXPECT_EQ(storedTable("id", "tbl-01").at("capacity").as_int64(), 4);
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("tableCard_tbl-02")) == nullptr; }))
        << "a merged secondary is not listed";

    // Split again from the group's card, after the confirmation.
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("tableCardSplit_tbl-01")) != nullptr; }));
    click(QStringLiteral("tableCardSplit_tbl-01"));
    QAbstractButton* confirm = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (confirm = buttonWithText(QStringLiteral("Split"))) != nullptr; }));
    click(confirm);
    ASSERT_TRUE(settleUntil([&] {
        const boost::json::value group = storedField("tbl-02", "mergedGroupId");
        return group.is_string() && group.as_string().empty();
    })) << toastText().toStdString();
    EXPECT_EQ(storedTable("id", "tbl-01").at("capacity").as_int64(), 2);
    EXPECT_EQ(storedTable("id", "tbl-02").at("status").as_string(), "AVAILABLE");
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("tableCard_tbl-02")) != nullptr; }));
    screenshot(QStringLiteral("tables_after_split_light"));
}

class PhoneTablesJourney : public TablesJourney {
protected:
    PhoneTablesJourney() { m_phoneLayout = true; }
    // The owner signs in on the phone's sign-in page, the day open, and opens Manage Tables from
    // the phone menu.
    void openTablesOnThePhone()
    {
        openDay();
        if (HasFatalFailure())
            return;
        signInAndOpenTablesOnThePhone();
    }
    void signInAndOpenTablesOnThePhone()
    {
        using namespace std::chrono_literals;
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("logInButton")) != nullptr; })) << route().toStdString();
        settle(600ms);
        typeInto(QStringLiteral("loginIdFieldInput"), QStringLiteral("owner"));
        click(QStringLiteral("usePasswordSegment"));
        typeInto(QStringLiteral("passwordFieldInput"), testsupport::LocalBackend::demoPassword(QStringLiteral("owner")));
        click(QStringLiteral("logInButton"));
        // The owner's phone dashboard, in its frame with the menu's drawer.
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("roleShellMenuButton")) != nullptr; }))
            << toastText().toStdString();
        settle(600ms);
        ASSERT_NO_FATAL_FAILURE(
            openFromRoleShellDrawer(QStringLiteral("ID_BD_PARENT_SALES_AND_SERVICE"), QStringLiteral("ID_BD_MANAGE_TABLES")));
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::MANAGE_TABLES_MOB && shown(QStringLiteral("tableRow_tbl-04")); }))
            << route().toStdString() << " " << toastText().toStdString();
    }
};

TEST_F(PhoneTablesJourney, OnThePhoneTheOwnerOpensATableFromTheListAndEditsIt)
{
    using namespace std::chrono_literals;
    openTablesOnThePhone();
    screenshot(QStringLiteral("tables_phone_list_light"));
    darkScreenshot(QStringLiteral("tables_phone_list_dark"));

    click(QStringLiteral("tableRow_tbl-04"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::TABLE_DETAIL_MOB && shown(QStringLiteral("tableDetailName")); }));
    // The hero's pill and the info rows as the table is stored (T4: indoor, four seats, floor 1).
    for (const auto& [name, text] : {std::pair{"tableDetailName", "T4"}, std::pair{"tableDetailStatus", "Available"},
                                     std::pair{"tableDetailType", "Indoor"}, std::pair{"tableDetailCapacity", "Up to 4 persons"},
                                     std::pair{"tableDetailFloor", "Floor 1"}}) {
        auto* label = shown<QLabel>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), QString::fromUtf8(text)) << name;
    }
    screenshot(QStringLiteral("tables_phone_detail_light"));
    darkScreenshot(QStringLiteral("tables_phone_detail_dark"));

    // Edit: four seats become five; the form closes, then the detail, and the list loads again.
    click(QStringLiteral("tableDetailEdit"));
    ASSERT_TRUE(
        settleUntil([&] { return route() == Routes::TABLE_CREATE_EDIT_MOB && shown(QStringLiteral("tableCapacityInput")); }));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("tableCapacityInput"))->text(), QStringLiteral("4"));
    auto* save = shown<CustomButtonNew>(QStringLiteral("tableMobSave"));
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->label(), QStringLiteral("Save Table")) << "the button reads the form's one text, as its title does";
    typeInto(QStringLiteral("tableCapacityInput"), QStringLiteral("5"));
    screenshot(QStringLiteral("tables_phone_form_light"));
    click(QStringLiteral("tableMobSave"));
    QAbstractButton* carryOn = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (carryOn = buttonWithText(QStringLiteral("Continue"))) != nullptr; }))
        << toastText().toStdString();
    click(carryOn);
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MANAGE_TABLES_MOB; })) << route().toStdString();
    EXPECT_EQ(storedTable("id", "tbl-04").at("capacity").as_int64(), 5);
    EXPECT_EQ(storedTable("id", "tbl-04").at("tableNumber").as_string(), "4") << "the number the form does not show is kept";
}

// On the phone, merge mode chooses two free tables of the list; the phone asks before it merges,
// and the back end keeps them as one group led by the first.
TEST_F(PhoneTablesJourney, OnThePhoneTheOwnerMergesTwoTablesAfterTheQuestion)
{
    openTablesOnThePhone();
    if (HasFatalFailure())
        return;
    click(QStringLiteral("tablesMobMerge"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("tablesMobMergeBanner")) != nullptr; }));
    click(QStringLiteral("tableRow_tbl-01"));
    click(QStringLiteral("tableRow_tbl-02"));
    auto* merge = shown<QAbstractButton>(QStringLiteral("tablesMobMerge"));
    ASSERT_NE(merge, nullptr);
    EXPECT_TRUE(merge->text().contains(QStringLiteral("Merge (2)"))) << merge->text().toStdString();
    screenshot(QStringLiteral("tables_phone_merge_mode_light"));
    click(QStringLiteral("tablesMobMerge"));
    QAbstractButton* confirm = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (confirm = buttonWithText(QStringLiteral("Merge"))) != nullptr && confirm != merge; }))
        << toastText().toStdString();
    const boost::json::object before = storedTable("id", "tbl-02");
    EXPECT_TRUE(!before.contains("mergedGroupId") || before.at("mergedGroupId").is_null()
                || before.at("mergedGroupId").as_string().empty())
        << "nothing is merged before the answer";
    click(confirm);
    ASSERT_TRUE(settleUntil([&] {
        const boost::json::value primary = storedField("tbl-01", "isMergePrimary");
        return primary.is_bool() && primary.as_bool();
    })) << toastText().toStdString();
    EXPECT_EQ(storedTable("id", "tbl-02").at("mergedGroupId"), storedTable("id", "tbl-01").at("mergedGroupId"));
    EXPECT_EQ(storedTable("id", "tbl-02").at("status").as_string(), "MERGED");
    ASSERT_TRUE(settleUntil([&] {
        return shown(QStringLiteral("tableRow_tbl-02")) == nullptr && shown(QStringLiteral("tablesMobMergeBanner")) == nullptr;
    })) << "the list loads again without the merged secondary, out of merge mode";
    screenshot(QStringLiteral("tables_phone_merged_light"));
}

// A dine-in bill on T4, shared between two guests at another till, is collected guest by guest
// from the table's detail on the phone; the back end records the cash against the part paid.
TEST_F(PhoneTablesJourney, OnThePhoneTheOwnerCollectsOneGuestsShareOfASplitBill)
{
    openDay();
    e2e::SecondTill cashier(m_backend.apiRoot());
    ASSERT_TRUE(cashier.signIn(QStringLiteral("cashier")));
    e2e::TillSale sale;
    sale.deliveryType = "IN_STORE";
    sale.tableId = "tbl-04";
    sale.tableGuests = 2;
    sale.paid = false;
    ASSERT_GT(cashier.sell(sale), 0);
    const std::string orderId(storedTable("id", "tbl-04").at("currentPosOrderId").as_string());
    ASSERT_FALSE(orderId.empty());
    const QString orderPath = QStringLiteral("pos/orders/") + QString::fromStdString(orderId);
    const boost::json::value split{{"businessId", "biz-demo-001"}, {"mode", "equal"}, {"seatCount", 2}};
    ASSERT_EQ(cashier.call("PUT", orderPath + QStringLiteral("/splits"), &split).first, 200);

    signInAndOpenTablesOnThePhone();
    if (HasFatalFailure())
        return;
    click(QStringLiteral("tableRow_tbl-04"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("tableDetailSplitProgress")) != nullptr; }))
        << route().toStdString() << " " << toastText().toStdString();
    EXPECT_EQ(shown<QLabel>(QStringLiteral("tableDetailSplitProgress"))->text(), QStringLiteral("Split bill: 0/2 paid"));
    screenshot(QStringLiteral("tables_phone_split_bill_light"));
    darkScreenshot(QStringLiteral("tables_phone_split_bill_dark"));

    click(QStringLiteral("tableDetailCollect"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("splitPartPay0")) != nullptr; })) << toastText().toStdString();
    EXPECT_NE(shown(QStringLiteral("splitPartPay1")), nullptr) << "both guests still owe their share";
    screenshot(QStringLiteral("tables_phone_split_collect_light"));
    click(QStringLiteral("splitPartPay0"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("splitPartPaid0")) != nullptr; })) << toastText().toStdString();
    EXPECT_NE(shown(QStringLiteral("splitPartPay1")), nullptr) << "the other guest's share is still to collect";

    const auto [status, stored] = owner().call("GET", orderPath);
    ASSERT_EQ(status, 200);
    const boost::json::object& order = stored.at("data").as_object();
    const boost::json::array& parts = order.at("splits").as_array();
    ASSERT_EQ(parts.size(), 2u);
    const boost::json::object& first = parts[0].as_object();
    const boost::json::object& second = parts[1].as_object();
    EXPECT_EQ(first.at("status").as_string(), "paid");
    EXPECT_EQ(first.at("paidAmount"), first.at("allocatedTotal")) << "the guest paid exactly their share";
    ASSERT_EQ(first.at("payments").as_array().size(), 1u);
    EXPECT_EQ(first.at("payments").as_array()[0].at("method").as_string(), "CASH");
    EXPECT_EQ(second.at("status").as_string(), "open");
    EXPECT_EQ(second.at("paidAmount").to_number<int64_t>(), 0);
    EXPECT_EQ(first.at("allocatedTotal").to_number<int64_t>() + second.at("allocatedTotal").to_number<int64_t>(),
              order.at("totals").at("total").to_number<int64_t>())
        << "the two shares make up the bill";

    // Closing the sheet reads the progress again.
    click(QStringLiteral("splitPayAction"));
    ASSERT_TRUE(settleUntil([&] {
        auto* progress = shown<QLabel>(QStringLiteral("tableDetailSplitProgress"));
        return shown(QStringLiteral("splitPaySheet")) == nullptr && progress
            && progress->text() == QStringLiteral("Split bill: 1/2 paid");
    })) << toastText().toStdString();
    screenshot(QStringLiteral("tables_phone_split_bill_after_light"));
}

} // namespace tables_journey
