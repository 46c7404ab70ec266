// The configuration's lists and the platform's loyalty template in the whole program against the
// local back end, by clicks on the window.
//
// The system administrator opens App Config, adds an expense category in "Drop Down Options" by
// typing into the table's cells and saves; the back end holds the list at a new revision with
// the other lists left as they were; the owner's till, started afresh and signed in, offers the
// category in its expense form and the back end takes an expense under it.
//
// The system administrator adds a product category, gives it a picture through the real file
// dialog and saves; the back end holds the category with the address of the stored picture,
// which it serves.
//
// The system administrator opens Loyalty Settings, changes the template and saves; a business
// without settings of its own reads the new template.
#include "app/core/constants/routes.h"
#include "app/custom_widgets/controls/tab_strip.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"
#include "e2e/program_journey.h"
#include "e2e/second_till.h"

#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace app_config_lists_journey {

// Each test changes a setting by clicks and key presses in the window, then asks the back end
// through a separate client what it holds, so a change that shows only on the screen does not
// pass. Widgets are found by object name and looked up again after steps that change a table. The
// configuration tests read the revision before signing in, since the later checks compare against
// it.
class AppConfigListsJourney : public journey::ProgramJourney {
protected:
    // The condition stores the button it finds, so the click goes to the one seen by the last
    // poll. A fatal assertion in a helper returns only from the helper, which is why callers wrap
    // it in ASSERT_NO_FATAL_FAILURE; otherwise a test would run on without the click.
    void pressButton(const QString& text)
    {
        QAbstractButton* button = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (button = buttonWithText(text)) != nullptr; }))
            << text.toStdString() << " " << toastText().toStdString();
        click(button);
    }
    // The name belongs to the surrounding area, and the item view is searched for among its
    // descendants. The result is null while the area is not shown or has no view, so the call can
    // be polled inside settleUntil.
    QAbstractItemView* tableOf(const QString& name)
    {
        QWidget* area = shown(name);
        return area ? area->findChild<QAbstractItemView*>() : nullptr;
    }
    // Types `text` into the cell (row, column) of the table `name` through the table's own editor.
    void typeIntoCell(const QString& name, int row, int column, const QString& text)
    {
        // The view is fetched afresh for every cell, because adding a row or changing the section
        // may have put another one in its place.
        QAbstractItemView* view = tableOf(name);
        ASSERT_NE(view, nullptr) << name.toStdString();
        // Enter in the last cell moved the editor on to the next one: it is closed first.
        for (auto* open : view->viewport()->findChildren<QLineEdit*>(QStringLiteral("gridCellEditor")))
            if (open->isVisible())
                QTest::keyClick(open, Qt::Key_Escape);
        // The closing has to take effect before the search below, which accepts any visible editor
        // and could otherwise type into the one left over from the previous cell.
        settle();
        // The model gives an invalid index for a row or column outside its range; stopping here
        // avoids a click at the centre of an empty rectangle.
        const QModelIndex cell = view->model()->index(row, column);
        ASSERT_TRUE(cell.isValid()) << row << "," << column;
        // visualRect is in viewport coordinates, so a cell outside the visible part must be
        // scrolled in, and the scroll settled, before its centre is a point that can be clicked.
        view->scrollTo(cell);
        settle();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
        QLineEdit* editor = nullptr;
        // A closed editor can stay a child of the viewport until its deferred deletion runs, so
        // finding one by name is not enough: it must also be visible.
        ASSERT_TRUE(settleUntil([&] {
            for (auto* e : view->viewport()->findChildren<QLineEdit*>(QStringLiteral("gridCellEditor")))
                if (e->isVisible())
                    editor = e;
            return editor != nullptr;
        })) << "no editor on " << row << "," << column;
        // With the old content selected, the typed text replaces it instead of being added to it.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        // Return commits the text, and may open an editor on the next cell, which the next call
        // closes before it starts.
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
    }
    // Waits for the sign-in options route, so that a caller which kills the program next does not
    // cut the sign-out short.
    void signOut()
    {
        click(QStringLiteral("sidebarRow_ID_SA_PARENT_LOGOUT"));
        ASSERT_NO_FATAL_FAILURE(pressButton(QStringLiteral("Yes, Logout")));
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::LOGNIN_STEP0_OPTIONS_WEB; })) << route().toStdString();
    }
};

TEST_F(AppConfigListsJourney, TheAdministratorAddsAnExpenseCategoryAndARestartedTillRecordsAnExpenseUnderIt)
{
    // This client never signs in: the sync request is answered without a session, and so stands
    // for any program asking for its configuration.
    e2e::SecondTill anyone(m_backend.apiRoot());
    const auto [firstStatus, first] = anyone.call("GET", QStringLiteral("app-configs/sync?configRevision=0"));
    ASSERT_EQ(firstStatus, 200);
    // The baseline for the whole test: the single save below must raise it by exactly one.
    const int64_t revision = first.at("data").at("configRevision").to_number<int64_t>();

    signIn(QStringLiteral("sysadmin"), testsupport::LocalBackend::demoPassword(QStringLiteral("sysadmin")), false,
           Routes::SYSTEM_ADMIN_DASHBOARD);
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_SA_PARENT_CONFIG"), QStringLiteral("MANAGE_APP_CONFIG"), [&] {
        return shown(QStringLiteral("appConfigSection_dropdownOptions")) != nullptr;
    }));
    click(QStringLiteral("appConfigSection_dropdownOptions"));
    QAbstractItemView* table = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (table = tableOf(QStringLiteral("dropdownOptionsTable"))) != nullptr; }));
    // Rows count from zero, so the number of rows before the addition is also the index of the row
    // that will be added.
    const int before = table->model()->rowCount();
    ASSERT_GT(before, 0) << "the built-in expense categories";
    EXPECT_EQ(shown(QStringLiteral("appConfigUnsaved")), nullptr);

    click(QStringLiteral("dropdownOptionsTableAdd"));
    // Both the view and its row count are read anew on each poll, so nothing rests on the earlier
    // pointer still being the table on screen.
    ASSERT_TRUE(settleUntil([&] {
        table = tableOf(QStringLiteral("dropdownOptionsTable"));
        return table && table->model()->rowCount() == before + 1;
    }));
    EXPECT_NE(shown(QStringLiteral("appConfigUnsaved")), nullptr) << "the badge shows from the first change";
    const QString newId = table->model()->index(before, 0).data().toString();
    // The number is padded with zeros to three digits in base ten: with 12 rows before, the new id
    // would be 013. This holds as long as the existing ids run on without a gap.
    EXPECT_EQ(newId, QStringLiteral("%1").arg(before + 1, 3, 10, QLatin1Char('0'))) << "the next id after the built-in ones";
    // Column 1 is saved as the category's transId and column 2 as its label; both are compared
    // with the back end's copy after the save.
    ASSERT_NO_FATAL_FAILURE(typeIntoCell(QStringLiteral("dropdownOptionsTable"), before, 1, QStringLiteral("textGeneratorFuel")));
    ASSERT_NO_FATAL_FAILURE(typeIntoCell(QStringLiteral("dropdownOptionsTable"), before, 2, QStringLiteral("Generator fuel")));
    screenshot(QStringLiteral("journey_app_config_dropdowns"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_app_config_dropdowns_dark"));
    setDarkLook(false);

    // The new category is still unsaved here. Moving on to the units and the product categories
    // before saving shows that an edit outlives a change of section.
    click(QStringLiteral("appConfigSection_appUnits"));
    QAbstractItemView* units = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (units = tableOf(QStringLiteral("unitsTable"))) != nullptr; }));
    // The first unit's "Show" opens its sub-units under it, each cell under its own column.
    const int unitRows = units->model()->rowCount();
    // The view alone cannot tell where a cell's actions lie; the area gives access to the delegate
    // that works out their rectangles.
    auto* area = dynamic_cast<grid::DataTableArea*>(shown(QStringLiteral("unitsTable")));
    ASSERT_NE(area, nullptr);
    const QModelIndex actionsCell = units->model()->index(0, 5);
    units->scrollTo(actionsCell);
    settle();
    const auto cell = grid::gridCellAt(actionsCell);
    // The cell may be absent or hold another kind of content, and std::get throws on the wrong
    // alternative, so both are checked before it is used.
    ASSERT_TRUE(cell && std::holds_alternative<grid::ActionsCell>(cell->content));
    // The actions are reached through rectangles in the viewport and not as buttons of their own,
    // so the click is aimed at the centre of the first one, "Show".
    const auto rects = area->cellDelegate()->actionRects(units->visualRect(actionsCell), std::get<grid::ActionsCell>(cell->content));
    ASSERT_FALSE(rects.empty());
    QTest::mouseClick(units->viewport(), Qt::LeftButton, {}, rects.front().center());
    // Opening the unit adds a header row as well as the sub-units, so the test waits for growth
    // and not for a fixed number of rows.
    ASSERT_TRUE(settleUntil([&] {
        units = tableOf(QStringLiteral("unitsTable"));
        return units && units->model()->rowCount() > unitRows;
    }));
    // Under the unit, its sub-units' own header, then the sub-units.
    EXPECT_EQ(units->model()->index(1, 1).data().toString(), QStringLiteral("Key"));
    // Row 0 is the unit and row 1 the header, so the sub-units begin at row 2, with id, key and
    // name in columns 0 to 2.
    EXPECT_EQ(units->model()->index(2, 0).data().toString(), QStringLiteral("UNIT_GRAM"));
    EXPECT_EQ(units->model()->index(2, 1).data().toString(), QStringLiteral("textUnitGram"));
    EXPECT_EQ(units->model()->index(2, 2).data().toString(), QStringLiteral("Gram (g)"));
    EXPECT_EQ(units->model()->index(3, 0).data().toString(), QStringLiteral("UNIT_KILOGRAM"));
    screenshot(QStringLiteral("journey_app_config_units"));
    click(QStringLiteral("appConfigSection_productCategories"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("categoriesTable")) != nullptr; }));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_app_config_categories_dark"));
    setDarkLook(false);

    click(QStringLiteral("appConfigSaveAll"));
    ASSERT_NO_FATAL_FAILURE(pressButton(QStringLiteral("OK")));
    // The badge going away is the sign that the save is through; the back end's log is then read
    // once, without polling.
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("appConfigUnsaved")) == nullptr; }));
    EXPECT_TRUE(backendSaw(QStringLiteral("REQ PUT /api/v1/app-configs/app_configs 200")));

    // What every program is handed at its next sync: the list with the category, the rest kept.
    const auto [status, synced] = anyone.call("GET", QStringLiteral("app-configs/sync?configRevision=%1").arg(revision));
    ASSERT_EQ(status, 200);
    // Adding the row and filling two cells were three edits, but they went out in one save, so the
    // revision rises by one and not by three.
    EXPECT_EQ(synced.at("data").at("configRevision").to_number<int64_t>(), revision + 1);
    const auto& config = synced.at("data").at("config").as_object();
    ASSERT_TRUE(config.contains("expenseCategories")) << boost::json::serialize(config);
    // The new category was the last row of the table and must also be the last entry of the saved
    // list, which is why back() finds it.
    const auto& categories = config.at("expenseCategories").as_array();
    ASSERT_EQ(int(categories.size()), before + 1);
    const auto& added = categories.back().as_object();
    EXPECT_EQ(added.at("id"), boost::json::value(newId.toStdString()));
    EXPECT_EQ(added.at("label"), "Generator fuel");
    EXPECT_EQ(added.at("transId"), "textGeneratorFuel");
    EXPECT_FALSE(config.contains("productWasteReasons")) << "a list left alone is not written";
    // The units were opened and one was unfolded, which is only looking: it must not count as a
    // change and bring the list into the saved configuration.
    EXPECT_FALSE(config.contains("appUnits"));

    ASSERT_NO_FATAL_FAILURE(signOut());
    // The till has to be a fresh run, so that the category it offers comes from what the back end
    // saved and not from the administrator's running program.
    killProgram();
    startProgram();
    openDay();
    signInAsDemo(QStringLiteral("owner"));
    openFromSideMenu(QStringLiteral("ID_BD_PARENT_FINANCIAL_MANAGEMENT"), QStringLiteral("ID_BD_MANAGE_EXPENSE"),
                     [&] { return shown(QStringLiteral("expenseSave")) != nullptr; });
    // The choice is made by the category's id, so it works only if the restarted till has received
    // the saved list.
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("expenseType"), newId));
    typeInto(QStringLiteral("expenseDescriptionInput"), QStringLiteral("Generator diesel"));
    typeInto(QStringLiteral("expenseAmountInput"), QStringLiteral("2750"));
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("expenseStatus"), QStringLiteral("pending")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("expenseSave")) != nullptr; }));
    click(QStringLiteral("expenseSave"));
    QWidget* proceed = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (proceed = shownAnywhere(QStringLiteral("dialogPrimaryButton"))) != nullptr; }))
        << toastText().toStdString();
    click(proceed);

    // Expenses are read as the owner, so this client signs in, unlike the one that reads the
    // configuration.
    e2e::SecondTill office(m_backend.apiRoot());
    ASSERT_TRUE(office.signIn(QStringLiteral("owner")));
    boost::json::array list;
    // The request is repeated because the expense reaches the back end some time after the click.
    // The wide date range keeps the result independent of the day the test runs.
    ASSERT_TRUE(settleUntil([&] {
        const auto [s, reply] = office.call(
            "GET",
            QStringLiteral("expenses?businessId=%1&startDate=2020-01-01T00:00:00Z&endDate=2099-01-01T00:00:00Z").arg(kDemoBusiness));
        if (s != 200)
            return false;
        list = reply.at("data").at("Expenses").as_array();
        return !list.empty();
    })) << toastText().toStdString();
    // Exactly one expense also shows that confirming the dialog did not record it twice.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].at("categoryCode"), boost::json::value(newId.toStdString()));
    // as_int64 throws if the value is held as a floating-point number, so this checks that the
    // typed 2750 was stored as a whole number as well as its value.
    EXPECT_EQ(list[0].at("amount").as_int64(), 2750);
    EXPECT_EQ(list[0].at("name"), "Generator diesel");
}

// The template is saved once and then read through two businesses: one without settings must show
// the new values, and one with its own must not be overwritten by them.
TEST_F(AppConfigListsJourney, TheAdministratorChangesTheLoyaltyTemplateThatABusinessWithoutItsOwnReads)
{
    signIn(QStringLiteral("sysadmin"), testsupport::LocalBackend::demoPassword(QStringLiteral("sysadmin")), false,
           Routes::SYSTEM_ADMIN_DASHBOARD);
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_SA_PARENT_CONFIG"), QStringLiteral("MANAGE_LOYALTY_SETTINGS"),
                                             [&] { return shown(QStringLiteral("loyaltySettingsSave")) != nullptr; }));
    EXPECT_EQ(route(), Routes::LOYALTY_SETTINGS_GLOBAL);
    EXPECT_NE(shown(QStringLiteral("loyaltyExpiryDays")), nullptr) << "the template's validity is editable";
    typeInto(QStringLiteral("loyaltySpendPerPointInput"), QStringLiteral("250"));
    typeInto(QStringLiteral("loyaltyExpiryDaysInput"), QStringLiteral("180"));
    // The click flips the switch, so the later check that the setting is enabled relies on the
    // template starting out switched off.
    click(QStringLiteral("loyaltyEnabled"));
    screenshot(QStringLiteral("journey_loyalty_template"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_loyalty_template_dark"));
    setDarkLook(false);
    click(QStringLiteral("loyaltySettingsSave"));
    // The back end's log line is what ends the wait, so the other business is not asked before the
    // template has been stored.
    ASSERT_TRUE(settleUntil([&] { return backendSaw(QStringLiteral("REQ PUT /api/v1/loyalty/settings/global 200")); }))
        << toastText().toStdString();

    // A business that never saved settings of its own reads the template.
    e2e::SecondTill other(m_backend.apiRoot());
    ASSERT_TRUE(other.signIn(QStringLiteral("other")));
    const auto [status, reply] = other.call("GET", QStringLiteral("loyalty/settings/business/biz-other-002"));
    ASSERT_EQ(status, 200) << boost::json::serialize(reply);
    const auto& settings = reply.at("data").as_object();
    EXPECT_TRUE(settings.at("enabled").as_bool());
    EXPECT_EQ(settings.at("earnRate").at("spendPerPoint").as_int64(), 250);
    EXPECT_EQ(settings.at("expiryDays").as_int64(), 180);
    // The demo business keeps its own.
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    const auto [ownStatus, own] = owner.call("GET", QStringLiteral("loyalty/settings/business/%1").arg(kDemoBusiness));
    ASSERT_EQ(ownStatus, 200);
    // Only a difference from the template is checked, so the demo business may have any rate of
    // its own except 250.
    EXPECT_NE(own.at("data").at("earnRate").at("spendPerPoint").as_int64(), 250);
}

TEST_F(AppConfigListsJourney, TheAdministratorGivesAProductCategoryAPictureThatTheBackEndStoresAndServes)
{
    e2e::SecondTill anyone(m_backend.apiRoot());
    const auto [firstStatus, first] = anyone.call("GET", QStringLiteral("app-configs/sync?configRevision=0"));
    ASSERT_EQ(firstStatus, 200);
    const int64_t revision = first.at("data").at("configRevision").to_number<int64_t>();

    signIn(QStringLiteral("sysadmin"), testsupport::LocalBackend::demoPassword(QStringLiteral("sysadmin")), false,
           Routes::SYSTEM_ADMIN_DASHBOARD);
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_SA_PARENT_CONFIG"), QStringLiteral("MANAGE_APP_CONFIG"), [&] {
        return shown(QStringLiteral("appConfigSection_productCategories")) != nullptr;
    }));
    click(QStringLiteral("appConfigSection_productCategories"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("businessTypeTabs")) != nullptr; }));
    // The "Food" tree, which the demo leaves empty.
    auto* types = dynamic_cast<kit::TabStrip*>(shown(QStringLiteral("businessTypeTabs")));
    ASSERT_NE(types, nullptr);
    ASSERT_GT(types->count(), 1);
    // The tab is clicked by its position, so its text is checked first; a change in the order of
    // the tabs then fails here and not later in the wrong tree.
    ASSERT_EQ(types->tab(1).text, QStringLiteral("Food"));
    QTest::mouseClick(types, Qt::LeftButton, {}, types->tabRect(1).center());
    // The demo holds no "Food" categories: the empty table offers the first one.
    QWidget* add = nullptr;
    // An empty table has an add button of its own, with a different name from the one used for the
    // second category once a row exists.
    ASSERT_TRUE(settleUntil([&] { return (add = shown(QStringLiteral("categoriesTableAddFirst"))) != nullptr; }));
    QAbstractItemView* table = tableOf(QStringLiteral("categoriesTable"));
    ASSERT_NE(table, nullptr);
    // The count is zero, so the first category becomes row 0 and the second row 1, with one and
    // then two rows awaited.
    const int before = table->model()->rowCount();
    EXPECT_EQ(before, 0);
    click(add);
    ASSERT_TRUE(settleUntil([&] {
        table = tableOf(QStringLiteral("categoriesTable"));
        return table && table->model()->rowCount() == before + 1;
    }));
    const int row = before; // no category is open, so the new one is the last row
    ASSERT_NO_FATAL_FAILURE(typeIntoCell(QStringLiteral("categoriesTable"), row, 1, QStringLiteral("textGrill")));
    ASSERT_NO_FATAL_FAILURE(typeIntoCell(QStringLiteral("categoriesTable"), row, 2, QStringLiteral("Grill")));
    // A second category, left without a picture.
    click(QStringLiteral("categoriesTableAdd"));
    ASSERT_TRUE(settleUntil([&] {
        table = tableOf(QStringLiteral("categoriesTable"));
        return table && table->model()->rowCount() == before + 2;
    }));
    ASSERT_NO_FATAL_FAILURE(typeIntoCell(QStringLiteral("categoriesTable"), row + 1, 1, QStringLiteral("textSoups")));
    ASSERT_NO_FATAL_FAILURE(typeIntoCell(QStringLiteral("categoriesTable"), row + 1, 2, QStringLiteral("Soups")));

    // The empty box of the new category is the picker: a click opens the file dialog.
    table = tableOf(QStringLiteral("categoriesTable"));
    auto* area = dynamic_cast<grid::DataTableArea*>(shown(QStringLiteral("categoriesTable")));
    ASSERT_NE(area, nullptr);
    // The lambda captures by reference and so reads whichever view the table variable points to at
    // that moment. It does not check for null, so the polling below tests the table before calling
    // it.
    const auto imageCell = [&] { return grid::gridCellAt(table->model()->index(row, 0)); };
    auto cell = imageCell();
    ASSERT_TRUE(cell && std::holds_alternative<grid::ImageCell>(cell->content));
    EXPECT_TRUE(std::get<grid::ImageCell>(cell->content).source.isEmpty());
    table->scrollTo(table->model()->index(row, 0));
    settle();
    // Measured after the scroll and kept for the pixel check further down, so the table must not
    // be scrolled between the two.
    const QRect box = area->cellDelegate()->imageRect(table->visualRect(table->model()->index(row, 0)),
                                                      std::get<grid::ImageCell>(cell->content));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, box.center());
    // One flat colour stays the same when the picture is scaled to its box, and PNG keeps it
    // without loss, so a single pixel can be compared exactly.
    const QColor colour(40, 160, 60);
    const QString picture = writePicture(QStringLiteral("grill.png"), colour);
    ASSERT_NO_FATAL_FAILURE(answerPictureDialog(picture));
    // The cell's source stays empty until the upload has given it an address, so a filled source
    // is the sign that the picture was stored.
    ASSERT_TRUE(settleUntil([&] {
        table = tableOf(QStringLiteral("categoriesTable"));
        cell = table ? imageCell() : std::nullopt;
        return cell && std::holds_alternative<grid::ImageCell>(cell->content)
            && !std::get<grid::ImageCell>(cell->content).source.isEmpty();
    })) << toastText().toStdString();
    const QString address = std::get<grid::ImageCell>(cell->content).source;
    // The address must lie under the local back end's own root, which rules out the cell merely
    // pointing at the picked file on disk.
    EXPECT_TRUE(address.startsWith(m_backend.apiRoot() + QStringLiteral("/static-images/platform/systemCategories/")))
        << address.toStdString();
    EXPECT_TRUE(backendSaw(QStringLiteral("REQ POST /api/v1/uploads/image 200")));
    // The box shows the picture the back end serves: its middle takes the picture's colour.
    ASSERT_TRUE(settleUntil([&] {
        const QImage shot = table->viewport()->grab().toImage();
        // The grabbed image is measured in device pixels and the box in logical ones: at a ratio
        // of 2, a centre of (30, 40) is read at (60, 80).
        const QPoint middle = box.center() * shot.devicePixelRatio();
        return shot.valid(middle) && shot.pixelColor(middle) == colour;
    })) << "the picture was not drawn in its box";
    screenshot(QStringLiteral("journey_app_config_category_image"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_app_config_category_image_dark"));
    setDarkLook(false);

    click(QStringLiteral("appConfigSaveAll"));
    ASSERT_NO_FATAL_FAILURE(pressButton(QStringLiteral("OK")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("appConfigUnsaved")) == nullptr; }));
    EXPECT_TRUE(backendSaw(QStringLiteral("REQ PUT /api/v1/app-configs/app_configs 200")));

    // Every program's next sync hands out the category with the stored picture's address.
    const auto [status, synced] = anyone.call("GET", QStringLiteral("app-configs/sync?configRevision=%1").arg(revision));
    ASSERT_EQ(status, 200);
    const auto& config = synced.at("data").at("config").as_object();
    ASSERT_TRUE(config.contains("productCategories")) << boost::json::serialize(config);
    const auto& categories = config.at("productCategories").at("FOOD").at("categories").as_array();
    // Points into the synced reply, which lives until the end of the test, so the pointer stays
    // valid through the checks below.
    const boost::json::object* grill = nullptr;
    for (const auto& c : categories)
        if (c.at("key") == "textGrill")
            grill = &c.as_object();
    ASSERT_NE(grill, nullptr) << boost::json::serialize(categories);
    EXPECT_EQ(grill->at("name"), "Grill");
    EXPECT_EQ(grill->at("imageUrl"), boost::json::value(address.toStdString()));
    // Fatal, because the next lines index the second entry. The saved order is that of the table's
    // rows: Grill, then Soups.
    ASSERT_EQ(categories.size(), 2u);
    EXPECT_EQ(categories[1].at("name"), "Soups");
    EXPECT_EQ(categories[1].at("imageUrl"), "") << "the other category keeps having no picture";

    // The back end serves the stored picture at that address, to anyone holding it.
    QNetworkAccessManager network;
    // A plain request without a sign-in or extra headers, so the address alone must be enough to
    // get the picture.
    QNetworkReply* reply = network.get(QNetworkRequest(QUrl(address)));
    // get() returns at once, and the status and the full body can be relied on only when the reply
    // has finished.
    ASSERT_TRUE(testsupport::waitUntil([reply] { return reply->isFinished(); }));
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The bytes are compared, not the pixels, so a picture that was encoded again on the way would
    // fail even if it looked the same.
    EXPECT_EQ(reply->readAll(), file.readAll()) << "the picture as picked";
    // The manager is the reply's parent, so the reply is freed with it even when an assertion
    // above leaves the test early.
    reply->deleteLater();
}

} // namespace app_config_lists_journey
