// The app-configuration editor's panels for the password switches, the onboarding slides and the
// plain lists, drawn over a controller whose configuration the test sets: their texts, what a
// tap or a keystroke changes in the configuration, and that typing keeps its input.
#include "app/custom_widgets/controls/switch_tile.h"
#include "app/custom_widgets/controls/tab_strip.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/data_grid_model.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/modules/web/admin/manage_app_config/controllers/manage_app_config_controller.h"
#include "app/modules/web/admin/manage_app_config/views/manage_app_config_view.h"
#include "app/modules/web/admin/manage_app_config/widgets/app_config_list_panels.h"
#include "app/theme/custom_font_style.h"
#include "framework/region.h"
#include "support/async.h"
#include "support/screen_fixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>

#include <boost/json.hpp>

namespace app_config_panels_test {

// Drives one controller per test: JSON goes in through AppConfig::fromMap, a panel is drawn, and
// widgets looked up by object name are read or clicked, with the results checked in the controller
// or on screen. show() draws a section inside a region that follows contentRevision, while the
// units and categories table tests hand their panel builders straight to showPage. Panels that
// draw tables need one more step in between: the controller's load methods must run and be waited
// for after the configuration is set. Within a test the controller keeps its state, so later cases
// build on earlier ones.
class AppConfigPanels : public testsupport::ScreenTest {
protected:
    // Matches the key exactly. An unknown key marks the test failed but still returns a
    // definition, the first one, so whatever the test checks afterwards concerns the wrong panel.
    AppConfigSectionDef section(const char* key) const
    {
        for (const AppConfigSectionDef& def : AppConfigSections::all())
            if (def.key == QLatin1String(key))
                return def;
        // ADD_FAILURE rather than an ASSERT: the fatal macros return without a value and so do not
        // compile in a function that returns one.
        ADD_FAILURE() << "no section " << key;
        return AppConfigSections::all().front();
    }
    // The section's panel as the editor's content region draws it, drawn again on every rebuild.
    void show(const char* key)
    {
        // A copy, captured by value in both lambdas, because the region calls its builder again on
        // later redraws, when this function has long returned.
        const AppConfigSectionDef def = section(key);
        showPage([this, def] {
            auto* region = new fw::Region([this, def](QVBoxLayout* into) {
                into->addWidget(manage_app_config_view::sectionPanel(&editor, def, into->parentWidget()));
            });
            // Tests that click and then look for new or renumbered widgets without another show()
            // depend on this watch; without it the region would keep its first drawing.
            region->watch(editor.contentRevision);
            return region;
        });
    }
    // Gathers texts from two kinds of widget, QLabel first and CustomText after, so the order is
    // not that of the screen and callers should only ask whether a text is contained. Hidden
    // widgets and empty texts are left out, and what an input field holds is not collected.
    QStringList labelTexts()
    {
        QStringList texts;
        for (QLabel* label : window()->findChildren<QLabel*>())
            if (label->isVisible() && !label->text().isEmpty())
                texts << label->text();
        for (QWidget* w : window()->findChildren<QWidget*>())
            if (auto* text = dynamic_cast<CustomText*>(w); text && text->isVisible() && !text->shownText().isEmpty())
                texts << text->shownText();
        return texts;
    }

    // Null both when no widget bears the name and when the widget is of another kind, so a
    // non-null result also proves that a switch was drawn.
    SwitchTile* tile(const QString& name) { return dynamic_cast<SwitchTile*>(find<QWidget>(name)); }

    // GoogleTest builds a new fixture for each test, so the configuration and the unsaved mark
    // never carry over from one test to the next.
    ManageAppConfigController editor{nullptr};
};

// Runs every case over the same controller, replacing just the section the case names and drawing
// the page anew.
TEST_F(AppConfigPanels, EachPanelShowsItsHeaderItsEntriesOrItsEmptyLine)
{
    struct Case {
        const char* key;
        const char* config; // the sections set before drawing
        QStringList shown;
        // Needed beside the expected texts because the line for an empty list and the entries
        // exclude each other: a panel that drew both would pass on the expected texts alone.
        QStringList absent;
    };
    // The role key STORE_MANAGER is expected on screen as "STORE MANAGER". Headings count from
    // one, so two slides give "Slide 1" and "Slide 2", while object names such as
    // appConfigItem_0_name count from zero. The second slide has nothing but a title, so a record
    // with fields left out must draw as well.
    const Case cases[] = {
        {"oneTimePasswordConfig", R"({"oneTimePasswordConfig":{"STORE_MANAGER":true,"ADMIN":false}})",
         {"OTP Settings", "Enable or disable OTP verification per user role.", "STORE MANAGER", "ADMIN",
          "Require OTP on login for this role"},
         {}},
        {"oneTimePasswordConfig", R"({"oneTimePasswordConfig":{}})", {"OTP Settings"}, {"Require OTP on login for this role"}},
        {"onBoardingData", R"({"onBoardingData":[]})",
         {"Onboarding Slides", "Configure welcome carousel shown to new users.", "No onboarding slides. Click Add Slide to create one."},
         {"Slide 1"}},
        {"onBoardingData", R"({"onBoardingData":[{"icon":"","title":"Hi","description":""},{"title":"Two"}]})",
         {"Slide 1", "Slide 2"},
         {"No onboarding slides. Click Add Slide to create one."}},
        {"leaveTypes", R"({"leaveTypes":[]})",
         {"Leave Types", "HR leave type definitions", "No items yet. Click Add Item to create one."},
         {"Item 1"}},
        {"leaveTypes", R"({"leaveTypes":[{"id":"SL","name":"Sick"},{"id":"CL","name":"Casual"}]})",
         {"Item 1", "Item 2"},
         {"No items yet. Click Add Item to create one."}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.key) + " " + k.config);
        // Starts from the current configuration so that fromMap is given the other sections too.
        // In the third case, for example, onBoardingData becomes an empty list while the roles
        // stay as the second case left them.
        jsonio::Object map = editor.config.toMap();
        const boost::json::value given = boost::json::parse(k.config);
        for (const auto& kv : given.as_object())
            map[kv.key()] = kv.value();
        jsonio::ReadStatus status;
        editor.config = AppConfig::fromMap(map, status);
        // Stops the whole test, later cases included: a configuration that was not read would
        // otherwise show up below as a puzzling missing text.
        ASSERT_TRUE(status.ok()) << status.message().toStdString();
        show(k.key);
        const QStringList texts = labelTexts();
        for (const QString& text : k.shown) {
            EXPECT_TRUE(texts.contains(text)) << text.toStdString() << " in " << texts.join(u'|').toStdString();
        }
        for (const QString& text : k.absent) {
            EXPECT_FALSE(texts.contains(text)) << text.toStdString();
        }
    }
}

// Goes through three states on one panel: no roles, two roles switched on together, and the same
// two switched off again.
TEST_F(AppConfigPanels, TheBulkSwitchesSetEveryListedRoleAndChangeNothingWithoutRoles)
{
    jsonio::ReadStatus status;
    editor.config = AppConfig::fromMap(boost::json::parse(R"({"oneTimePasswordConfig":{}})").as_object(), status);
    show("oneTimePasswordConfig");
    click(QStringLiteral("appConfigOtpEnableAll"));
    // The map is empty before and after the click, so the map alone could not reveal a click that
    // wrongly marked the editor changed; the flag does.
    EXPECT_FALSE(editor.hasUnsavedChanges.value()) << "no role, nothing changed";
    EXPECT_TRUE(editor.config.oneTimePasswordConfig.empty());

    editor.config = AppConfig::fromMap(boost::json::parse(R"({"oneTimePasswordConfig":{"RIDER":false,"CUSTOMER":false}})").as_object(),
                                       status);
    ASSERT_TRUE(status.ok()) << status.message().toStdString();
    // The panel on screen was drawn for no roles. The rebuild has to come after the new
    // configuration is in place, and settle() lets the redraw happen before the tiles are looked
    // up.
    editor.rebuild();
    settle();
    ASSERT_NE(tile(QStringLiteral("appConfigOtp_CUSTOMER")), nullptr);
    EXPECT_FALSE(tile(QStringLiteral("appConfigOtp_CUSTOMER"))->value());
    click(QStringLiteral("appConfigOtpEnableAll"));
    // Compares the whole object, so a role added or dropped by the switch would fail too.
    // Boost.JSON disregards the order of keys when it compares objects.
    EXPECT_EQ(editor.config.oneTimePasswordConfig.get(), (boost::json::object{{"RIDER", true}, {"CUSTOMER", true}}));
    // Looked up again after the click instead of kept from before, since a redraw may have put a
    // new tile in place of the old one.
    EXPECT_TRUE(tile(QStringLiteral("appConfigOtp_RIDER"))->value());
    click(QStringLiteral("appConfigOtpDisableAll"));
    EXPECT_EQ(editor.config.oneTimePasswordConfig.get(), (boost::json::object{{"RIDER", false}, {"CUSTOMER", false}}));
    // Both roles are back at false, exactly as loaded, yet the editor still counts as changed: the
    // flag tells that an edit took place, not that the values differ from the loaded ones.
    EXPECT_TRUE(editor.hasUnsavedChanges.value());
}

// Follows an edit from the input field into the record, then removes and adds cards to see that
// the fields are drawn from the records that remain.
TEST_F(AppConfigPanels, TypingInACardKeepsItsInputAndWritesTheRecordANumberThatIsNoneStoresZero)
{
    jsonio::ReadStatus status;
    editor.config = AppConfig::fromMap(
        boost::json::parse(R"({"leaveTypes":[{"id":"SL","name":"Sick","showOrder":2,"isAvailable":true}],"onBoardingData":[{"title":"A"}]})")
            .as_object(),
        status);
    ASSERT_TRUE(status.ok()) << status.message().toStdString();
    show("leaveTypes");
    // Fields in ascending order of their names, read along the rows of the card.
    QList<QPoint> places;
    // The record lists id, name, showOrder, isAvailable, so a panel that kept the record's own
    // order would fail here.
    for (const char* field : {"id", "isAvailable", "name", "showOrder"}) {
        QWidget* cell = find<QWidget>(QStringLiteral("appConfigItem_0_") + QString::fromUtf8(field));
        ASSERT_NE(cell, nullptr) << field;
        // Taken in window coordinates, because positions relative to different parent widgets
        // could not be compared.
        places << cell->mapTo(window(), QPoint(0, 0));
    }
    for (int i = 1; i < places.size(); ++i) {
        // Reading order: a field stands lower than the one before it, or at the same height and
        // further right. This holds for any number of columns, as long as the cells of one row
        // share their top edge.
        EXPECT_TRUE(places[i].y() > places[i - 1].y() || (places[i].y() == places[i - 1].y() && places[i].x() > places[i - 1].x()))
            << "field " << i << " stands after field " << i - 1;
    }
    EXPECT_NE(tile(QStringLiteral("appConfigItem_0_isAvailable")), nullptr) << "a switch for a true or false value";

    QLineEdit* name = find<QLineEdit>(QStringLiteral("appConfigItem_0_nameInput"));
    ASSERT_NE(name, nullptr);
    type(QStringLiteral("appConfigItem_0_nameInput"), QStringLiteral(" Leave"));
    // Compares the pointer and not the text: a redrawn field would show the same words but would
    // have lost the focus and the cursor in the middle of typing.
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("appConfigItem_0_nameInput")), name) << "the input lives on while typed in";
    // "Sick" followed by the typed " Leave" shows that type() adds to what the field already
    // holds.
    EXPECT_EQ(editor.config.leaveTypes.get().at(0).at("name"), "Sick Leave");
    EXPECT_TRUE(editor.hasUnsavedChanges.value());

    struct Typed {
        const char* text;
        boost::json::value stored;
    };
    // Boost.JSON does not hold an integer equal to a double, so "7" must be stored as the integer
    // 7 and not as 7.0, "2.5" as a double, and the fallback for "abc" as the integer 0.
    const Typed numbers[] = {{"7", 7}, {"2.5", 2.5}, {"abc", 0}};
    for (const Typed& t : numbers) {
        SCOPED_TRACE(t.text);
        QLineEdit* order = find<QLineEdit>(QStringLiteral("appConfigItem_0_showOrderInput"));
        ASSERT_NE(order, nullptr);
        // Emptied first because type() adds to the present text: the second pass would otherwise
        // turn "7" into "72.5".
        order->clear();
        type(QStringLiteral("appConfigItem_0_showOrderInput"), QString::fromUtf8(t.text));
        EXPECT_EQ(editor.config.leaveTypes.get().at(0).at("showOrder"), t.stored);
        // After "abc" the record holds 0 while the field still reads "abc". Writing the stored
        // number back into the field would change the text under the user's cursor.
        EXPECT_EQ(order->text(), QString::fromUtf8(t.text)) << "the field keeps what was typed";
    }

    click(QStringLiteral("appConfigItemRemove_0"));
    EXPECT_TRUE(editor.config.leaveTypes.empty());
    // Removing the only entry has to bring up the line for an empty list through the region's own
    // redraw, as show() is not called again here.
    EXPECT_NE(find<QLabel>(QStringLiteral("appConfigNoItems")), nullptr);

    show("onBoardingData");
    type(QStringLiteral("appConfigSlideDescription_0Input"), QStringLiteral("Order fast"));
    // The slide was loaded with a title only, so typing must also create a key the record lacked;
    // at() throws if it is not there.
    EXPECT_EQ(editor.config.onBoardingData.get().at(0).at("description"), "Order fast");
    click(QStringLiteral("appConfigAddSlide"));
    ASSERT_EQ(editor.config.onBoardingData.size(), 2u);
    // Two slides stand here, the loaded one titled "A" and the added one. Taking off index 0 moves
    // the added one into its place, so a field left over from the old first card would still read
    // "A".
    click(QStringLiteral("appConfigSlideRemove_0"));
    ASSERT_EQ(editor.config.onBoardingData.size(), 1u);
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("appConfigSlideTitle_0Input"))->text(), QString())
        << "the card that moved up starts from its stored values";
    screenshot(QStringLiteral("app_config_onboarding_panel"));
}

// Reads the Key column after each step to follow which rows the table puts under an open unit.
TEST_F(AppConfigPanels, AnOpenUnitWithoutSubUnitsSaysSoInTheirPlaceUntilOneIsAdded)
{
    jsonio::ReadStatus status;
    editor.config = AppConfig::fromMap(
        boost::json::parse(R"({"appUnits":[{"id":"U1","key":"textWeight","name":"Weight","showOrder":0,"subUnits":[]},
                                           {"id":"U2","key":"textVolume","name":"Volume","showOrder":1,
                                            "subUnits":[{"id":"L","key":"textLitre","name":"Litre","showOrder":0}]}]})")
            .as_object(),
        status);
    ASSERT_TRUE(status.ok()) << status.message().toStdString();
    editor.loadAllUnitsData();
    // Both conditions are needed: the loading flag alone could be false before any data has
    // arrived. settle() within the condition keeps events running while the test waits.
    ASSERT_TRUE(testsupport::waitUntil([this] {
        settle();
        return !editor.isUnitsLoading.value() && editor.units.size() == 2;
    }));
    // Reads the model and not the painted cells. Column 1 is the Key column, and the rows for a
    // message or a sub-header are read through it too. Without a visible table the list is empty,
    // so the comparison fails with a readable text instead of a crash.
    const auto cellTexts = [this] {
        QStringList texts;
        QAbstractItemView* view = nullptr;
        for (QAbstractItemView* v : window()->findChildren<QAbstractItemView*>())
            if (v->isVisible())
                view = v;
        if (!view)
            return texts;
        for (int r = 0; r < view->model()->rowCount(); ++r)
            texts << view->model()->index(r, 1).data().toString();
        return texts;
    };
    struct Case {
        const char* name;
        std::function<void()> step;
        QStringList keys; // the Key column, row by row
    };
    // The steps add up, each starting from the state the previous one left. Opening U1 gives three
    // rows; opening U2 as well gives five, with "Key" as the sub-header above "textLitre". Adding
    // to U1 then replaces its message by a sub-header and a sub-unit whose key is still empty,
    // which makes six.
    const Case cases[] = {
        {"closed", [] {}, {"textWeight", "textVolume"}},
        {"the empty unit opened", [this] { editor.toggleUnitExpansion(QStringLiteral("U1")); },
         {"textWeight", "No sub units.", "textVolume"}},
        {"the other opened too: its sub-units under their own header", [this] { editor.toggleUnitExpansion(QStringLiteral("U2")); },
         {"textWeight", "No sub units.", "textVolume", "Key", "textLitre"}},
        {"a sub-unit added", [this] { editor.addSubUnit(QStringLiteral("U1")); },
         {"textWeight", "Key", "", "textVolume", "Key", "textLitre"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        k.step();
        // Built anew after every step, so the expansion must live in the editor: a state held by
        // the panel would be lost here.
        showPage([this] { return app_config_panels::unitsPanel(&editor, nullptr); });
        settle();
        // Joined with a bar so that the empty key of the new sub-unit remains visible, as
        // "Key||textVolume".
        EXPECT_EQ(cellTexts().join(u'|').toStdString(), k.keys.join(u'|').toStdString());
    }
}

// Takes the units table and the categories table through the same clicks, as both nest their
// sub-entries in the same way.
TEST_F(AppConfigPanels, AnOpenEntrysSubHeaderAddsASubEntryAndEachDeleteAsksUnderItsOwnTitle)
{
    jsonio::ReadStatus status;
    editor.config = AppConfig::fromMap(
        boost::json::parse(R"({"appUnits":[{"id":"U1","key":"textVolume","name":"Volume","showOrder":0,
                                            "subUnits":[{"id":"L","key":"textLitre","name":"Litre","showOrder":0}]}],
                                "productCategories":{"RESTAURANT":{"businessType":"RESTAURANT","categories":[
                                  {"id":"C1","key":"textDrinks","name":"Drinks","showOrder":0,"isAvailable":true,
                                   "subCategories":[{"id":"S1","key":"textTea","name":"Tea","showOrder":0,"isAvailable":true}]}]}}})")
            .as_object(),
        status);
    ASSERT_TRUE(status.ok()) << status.message().toStdString();
    editor.loadAllUnitsData();
    editor.loadAllBusinessTypeData();
    ASSERT_TRUE(testsupport::waitUntil([this] {
        settle();
        return !editor.isUnitsLoading.value() && !editor.isCategoriesLoading.value() && editor.units.size() == 1 &&
               editor.currentCategories().size() == 1;
    }));
    // Opened before any panel exists, so each table shows its sub-rows from its first drawing.
    editor.toggleUnitExpansion(QStringLiteral("U1"));
    editor.toggleCategoryExpansion(QStringLiteral("C1"));

    struct Case {
        const char* name;
        // Functions, not ready values: the panel must be built when its case runs, and the counts
        // below must be read afresh from the editor after each click.
        std::function<QWidget*()> panel;
        const char* table;
        QStringList header; // the row under the open entry, column by column
        const char* addWords;
        std::function<int()> subCount;
        const char* entryTitle;
        const char* subTitle;
        std::function<int()> entryCount;
    };
    const Case cases[] = {
        {"units", [this] { return app_config_panels::unitsPanel(&editor, nullptr); }, "unitsTable",
         {"ID", "Key", "Name", "Show Order", "Available"}, "Add Sub Unit",
         [this] { return int(editor.units.at(0).as_object().at("subUnits").as_array().size()); }, "Delete Unit?", "Delete Sub Unit?",
         [this] { return int(editor.units.size()); }},
        {"categories", [this] { return app_config_panels::productCategoriesPanel(&editor, nullptr); }, "categoriesTable",
         {"Image", "Key", "Name", "Show Order", "Available"}, "Add Sub Category",
         [this] { return int(editor.currentCategories().at(0).as_object().at("subCategories").as_array().size()); }, "Delete Category?",
         "Delete Sub Category?", [this] { return int(editor.currentCategories().size()); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        showPage(k.panel);
        settle();
        auto* area = dynamic_cast<grid::DataTableArea*>(find<QWidget>(QString::fromLatin1(k.table)));
        ASSERT_NE(area, nullptr);
        // Found once and used for all the clicks of the case, so the table has to take in added
        // and deleted rows without being replaced by a new one.
        QAbstractItemView* view = area->findChild<QAbstractItemView*>();
        ASSERT_NE(view, nullptr);
        // The clicks below rest on this layout: row 0 is the entry, row 1 the sub-header, row 2
        // the first sub-entry.
        ASSERT_EQ(view->model()->rowCount(), 3) << "the entry, the sub-entries' header, the one sub-entry";
        QStringList header;
        for (int c = 0; c < 5; ++c)
            header << view->model()->index(1, c).data().toString();
        EXPECT_EQ(header, k.header);
        // The action buttons belong to a cell and are not found by object name, so their places
        // are asked of the cell delegate and the click goes to the view's viewport. An ASSERT in
        // here leaves only the lambda, hence the ASSERT_NO_FATAL_FAILURE around each call.
        const auto clickAction = [&](int row, size_t which) {
            const QModelIndex cellIndex = view->model()->index(row, 5);
            // visualRect() gives the cell's present place in the viewport, so the cell must be
            // scrolled into view and settled before it is measured; otherwise the click could land
            // outside.
            view->scrollTo(cellIndex);
            settle();
            const auto cell = grid::gridCellAt(cellIndex);
            ASSERT_TRUE(cell && std::holds_alternative<grid::ActionsCell>(cell->content));
            const auto& actions = std::get<grid::ActionsCell>(cell->content);
            const auto rects = area->cellDelegate()->actionRects(view->visualRect(cellIndex), actions);
            // Guards the index used in the next line: with two actions, 0 and 1 are accepted and 2
            // is refused.
            ASSERT_GT(rects.size(), which);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rects[which].center());
            settle();
        };
        // The entry's own row opens and closes and deletes; adding a sub-entry is the header's.
        {
            const auto cell = grid::gridCellAt(view->model()->index(0, 5));
            ASSERT_TRUE(cell && std::holds_alternative<grid::ActionsCell>(cell->content));
            QStringList ids;
            for (const grid::CellAction& a : std::get<grid::ActionsCell>(cell->content).actions)
                ids << a.id;
            // The order counts as well as the names: the entry's delete is clicked further down as
            // action 1.
            EXPECT_EQ(ids, (QStringList{"toggle", "delete"}));
            // The open entry's toggle is a chip saying what it does, with the crossed-out eye;
            // delete stays an icon.
            const auto& own = std::get<grid::ActionsCell>(cell->content).actions;
            EXPECT_TRUE(own[0].chip);
            EXPECT_EQ(own[0].label, QStringLiteral("Hide"));
            EXPECT_EQ(own[0].icon, grid::ActionIcon::Hide);
            EXPECT_FALSE(own[1].chip);
            const auto head = grid::gridCellAt(view->model()->index(1, 5));
            ASSERT_TRUE(head && std::holds_alternative<grid::ActionsCell>(head->content));
            const auto& words = std::get<grid::ActionsCell>(head->content);
            EXPECT_TRUE(words.worded);
            ASSERT_EQ(words.actions.size(), 1u);
            EXPECT_EQ(words.actions[0].label, QString::fromLatin1(k.addWords));
        }
        ASSERT_NO_FATAL_FAILURE(clickAction(1, 0));
        EXPECT_EQ(k.subCount(), 2) << "the header's button added a sub-entry";

        // Deleting the first sub-entry (row 2) asks under the sub-entry's title; Cancel keeps it.
        ASSERT_NO_FATAL_FAILURE(clickAction(2, 0));
        auto* title = dynamic_cast<dialog_parts::TextBlock*>(find<QWidget>(QStringLiteral("dialogTitle")));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), QString::fromLatin1(k.subTitle));
        click(QStringLiteral("dialogSecondaryButton"));
        settle();
        // Still two: the click on delete only opened the dialog, and the entry is not taken off
        // before the answer.
        EXPECT_EQ(k.subCount(), 2);
        ASSERT_NO_FATAL_FAILURE(clickAction(2, 0));
        click(QStringLiteral("dialogPrimaryButton"));
        settle();
        EXPECT_EQ(k.subCount(), 1) << "Delete took the sub-entry off";

        // The entry's own delete keeps the table's title.
        ASSERT_NO_FATAL_FAILURE(clickAction(0, 1));
        // Looked up again, since the pointer held so far belongs to an earlier dialog that has
        // been answered.
        title = dynamic_cast<dialog_parts::TextBlock*>(find<QWidget>(QStringLiteral("dialogTitle")));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), QString::fromLatin1(k.entryTitle));
        click(QStringLiteral("dialogSecondaryButton"));
        settle();
        // Cancelled, so the one entry must still be there.
        EXPECT_EQ(k.entryCount(), 1);
    }
}

// Draws the same table in a narrow and a wide window to cover both ways of sharing out the widths.
TEST_F(AppConfigPanels, TheOptionsTableHeadsItsIdColumnIdAndKeepsItsWidthsScrollingSidewaysWhenNarrower)
{
    jsonio::ReadStatus status;
    editor.config = AppConfig::fromMap(
        boost::json::parse(R"({"expenseCategories":[{"id":"001","transId":"textRent","label":"Rent","showOrder":0},
                                                    {"id":"002","transId":"textFuel","label":"Fuel","showOrder":1}]})")
            .as_object(),
        status);
    ASSERT_TRUE(status.ok()) << status.message().toStdString();
    editor.loadAllDropdownData();
    ASSERT_TRUE(testsupport::waitUntil([this] {
        settle();
        return !editor.isLoadingDropdownData.value() && editor.currentDropdownData().size() == 2;
    }));
    struct Case {
        const char* name;
        int windowWidth;
        bool scrollsSideways;
    };
    const Case cases[] = {{"narrower than the table", 700, true}, {"wider than the table", 1600, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Set before the panel is drawn, so that its columns are laid out for this width from the
        // start.
        window()->setFixedSize(k.windowWidth, kWindowSize.height());
        show("dropdownOptions");
        settle();
        auto* area = dynamic_cast<grid::DataTableArea*>(find<QWidget>(QStringLiteral("dropdownOptionsTable")));
        ASSERT_NE(area, nullptr);
        QStringList headers;
        for (int c = 0; c < area->model()->columnCount(); ++c)
            headers << area->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        EXPECT_EQ(headers, (QStringList{"ID", "Translation Key", "Name", "Show Order", "Is Available", "Actions"}));
        const grid::TableWidths& plan = area->table()->widthPlan();
        EXPECT_EQ(plan.overflow, k.scrollsSideways);
        if (k.scrollsSideways) {
            // The columns keep their own widths and the rest is reached by the sideways bar.
            EXPECT_GT(area->table()->horizontalScrollBar()->maximum(), 0);
            // Leaves a tenth of room below the nominal widths: at least 225 for this column and
            // 270 for the next.
            EXPECT_GE(area->table()->columnWidth(1), 250 * 0.9) << "Translation Key";
            EXPECT_GE(area->table()->columnWidth(2), 300 * 0.9) << "Name";
        } else {
            EXPECT_EQ(area->table()->horizontalScrollBar()->maximum(), 0);
            // Stretched, the columns share the room in their proportions.
            EXPECT_GT(area->table()->columnWidth(2), 300);
            // The cast keeps the fraction: 389 over 130 would be 2 in whole numbers but is about
            // 2.99 here. With a first column of 130, Name may lie between 377 and 403.
            EXPECT_NEAR(double(area->table()->columnWidth(2)) / area->table()->columnWidth(0), 3.0, 0.1);
        }
    }
}

// Both tabbed panels: underlined tabs 60 high (the business types with their icons); a tap, also
// on the chosen tab, shows the placeholder for 300 ms and marks the editor changed.
TEST_F(AppConfigPanels, ATabTapEvenOnTheChosenTabShowsThePlaceholderFor300MsAndMarksTheEditorChanged)
{
    jsonio::ReadStatus status;
    editor.config = AppConfig::fromMap(
        boost::json::parse(R"({"expenseCategories":[{"id":"001","transId":"textRent","label":"Rent","showOrder":0}],
                                "productCategories":{"RESTAURANT":{"businessType":"RESTAURANT","categories":[
                                  {"id":"C1","key":"textDrinks","name":"Drinks","showOrder":0,"isAvailable":true,"subCategories":[]}]}}})")
            .as_object(),
        status);
    ASSERT_TRUE(status.ok()) << status.message().toStdString();
    editor.loadAllDropdownData();
    editor.loadAllBusinessTypeData();
    // Both loads must have ended first, so that a loading flag seen true further down can only
    // come from a tap.
    ASSERT_TRUE(testsupport::waitUntil([this] {
        settle();
        return !editor.isLoadingDropdownData.value() && !editor.isCategoriesLoading.value();
    }));
    struct Case {
        const char* section;
        const char* strip;
        QStringList titles;
        bool icons;
        // Pointers to the controller's own observables, so each check reads the value of that
        // moment; a copied bool would stay as it was when the table of cases was made.
        const fw::Rx<bool>* loading;
        const fw::Rx<int>* selected;
    };
    // The tabs do not depend on what was loaded: one list of options and one business type are in
    // the configuration, yet four and six tabs are expected.
    const Case cases[] = {
        {"dropdownOptions", "dropdownTypeTabs",
         {"Expense Categories", "Order Rejection Reasons", "Order Refund Reasons", "Product Waste Reasons"}, false,
         &editor.isLoadingDropdownData, &editor.selectedDropdownTypeIndex},
        {"productCategories", "businessTypeTabs", {"Restaurants", "Food", "Distributor", "Whole Seller", "Retailer", "Manufacturer"},
         true, &editor.isCategoriesLoading, &editor.selectedBusinessTypeIndex},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.section);
        show(k.section);
        settle();
        auto* strip = find<kit::TabStrip>(QString::fromLatin1(k.strip));
        ASSERT_NE(strip, nullptr);
        QStringList titles;
        for (int i = 0; i < strip->count(); ++i) {
            titles << strip->tab(i).text;
            const QImage icon = strip->tab(i).icon.pixmap(24, 24).toImage();
            bool drawn = false;
            for (int y = 0; y < icon.height() && !drawn; ++y)
                for (int x = 0; x < icon.width() && !drawn; ++x)
                    drawn = qAlpha(icon.pixel(x, y)) > 0;
            // One pixel that is not fully transparent counts as drawn. A tab without an icon gives
            // an empty image, so the loops never run and the result stays false; an icon that is
            // set but paints nothing counts as missing too.
            EXPECT_EQ(drawn, k.icons) << "the icon of tab " << i;
        }
        EXPECT_EQ(titles, k.titles);
        EXPECT_EQ(strip->tabRect(0).height(), qRound(customSizeScaler(60)));
        EXPECT_EQ(strip->chosen(), strip->tab(0).id);

        // Cleared because the second case follows the taps of the first, which have already marked
        // the editor changed.
        editor.hasUnsavedChanges.set(false);
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(0).center());
        // Read straight after the click with no settle() between, so the placeholder must be
        // switched on by the tap itself and not by a later event.
        EXPECT_TRUE(k.loading->value()) << "the chosen tab tapped again";
        EXPECT_TRUE(editor.hasUnsavedChanges.value());
        settle(std::chrono::milliseconds(250));
        EXPECT_TRUE(k.loading->value()) << "the placeholder stands for 300 ms";
        // 250 and 60 make 310 ms, just past the 300.
        settle(std::chrono::milliseconds(60));
        EXPECT_FALSE(k.loading->value());

        // Two quick taps settle once, on the last.
        strip = find<kit::TabStrip>(QString::fromLatin1(k.strip));
        ASSERT_NE(strip, nullptr);
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(1).center());
        settle(std::chrono::milliseconds(200));
        strip = find<kit::TabStrip>(QString::fromLatin1(k.strip));
        ASSERT_NE(strip, nullptr);
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(2).center());
        settle(std::chrono::milliseconds(200));
        // Counted from the first tap, the second comes at 200 ms and this check at 400. A wait
        // begun by the first tap would have ended at 300; the one begun by the second lasts until
        // 500, and the next check falls at 520.
        EXPECT_TRUE(k.loading->value()) << "300 ms after the last tap, not the first";
        settle(std::chrono::milliseconds(120));
        EXPECT_FALSE(k.loading->value());
        EXPECT_EQ(k.selected->value(), 2);
        strip = find<kit::TabStrip>(QString::fromLatin1(k.strip));
        ASSERT_NE(strip, nullptr);
        // Checked on a strip found after the wait, so it is the panel as now drawn that must show
        // the stored index, not just the strip that was tapped.
        EXPECT_EQ(strip->chosen(), strip->tab(2).id) << "the third tab drawn chosen";
    }
}

} // namespace app_config_panels_test
