// The platform's catalogue tools in the whole program against the local back end, by clicks on
// the window. The system administrator switches the product form's "Product Code" off in the
// form settings and saves; the back end holds the setting, and after a restart the owner's
// product form, which keeps to its built-in field rules, still offers the code. The owner pastes a menu an AI assistant made into the
// menu import of the product listing, imports its two products, receives five of one, and the
// cashier sells it at the till at its imported price; the back end's order carries the line and
// the total.
#include "app/modules/vendor_modules/shared/platform_users_controller.h"
#include "app/custom_widgets/controls/switch_tile.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"
#include "app/models/offline_order_util.h"
#include "app/modules/vendor_modules/shared/menu_ai_import_controller.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_grid.h"
#include "e2e/journey_recorded.h"
#include "e2e/program_journey.h"

#include "app/core/session/business_context.h"
#include "e2e/second_till.h"
#include "support/widget_probes.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace platform_catalogue_journey {

using namespace std::chrono_literals;

class PlatformCatalogueJourney : public journey::ProgramJourney {
protected:
    SwitchTile* switchOf(const QString& field, const QString& flag)
    {
        return dynamic_cast<SwitchTile*>(shown(QStringLiteral("formField_%1_%2").arg(field, flag)));
    }
    void pressButton(const QString& text)
    {
        QAbstractButton* button = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (button = buttonWithText(text)) != nullptr; }))
            << text.toStdString() << " " << toastText().toStdString();
        click(button);
    }
    // What any program is handed at its next configuration sync.
    boost::json::object syncedProductFormFields()
    {
        e2e::SecondTill anyone(m_backend.apiRoot());
        const auto [status, reply] = anyone.call("GET", QStringLiteral("app-configs/sync?configRevision=0"));
        EXPECT_EQ(status, 200);
        boost::system::error_code error;
        const auto* table = reply.find_pointer("/data/config/formFieldsConfig/productFormFields", error);
        return table && table->is_object() ? table->as_object() : boost::json::object{};
    }
};

TEST_F(PlatformCatalogueJourney, TheAdministratorsFieldSettingReachesTheBackEndAndTheOwnersFormKeepsItsOwnRules)
{
    signIn(QStringLiteral("sysadmin"), testsupport::LocalBackend::demoPassword(QStringLiteral("sysadmin")), false,
           Routes::SYSTEM_ADMIN_DASHBOARD);
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_SA_PARENT_CONFIG"), QStringLiteral("PRODUCT_FORM_CONFIG"), [&] {
        return shown(QStringLiteral("formField_PRODUCTS_FILED_CODEHeader")) != nullptr;
    }));
    // Product Name may not be changed: both switches are off limits, with the note.
    click(QStringLiteral("formField_PRODUCTS_FILED_NAMEHeader"));
    ASSERT_TRUE(
        settleUntil([&] { return switchOf(QStringLiteral("PRODUCTS_FILED_NAME"), QStringLiteral("isRequired")) != nullptr; }));
    EXPECT_TRUE(switchOf(QStringLiteral("PRODUCTS_FILED_NAME"), QStringLiteral("isAvailable"))->isDisabled());
    EXPECT_TRUE(switchOf(QStringLiteral("PRODUCTS_FILED_NAME"), QStringLiteral("isRequired"))->isDisabled());
    EXPECT_NE(shown(QStringLiteral("formFieldNote_PRODUCTS_FILED_NAME")), nullptr);
    click(switchOf(QStringLiteral("PRODUCTS_FILED_NAME"), QStringLiteral("isRequired")));
    EXPECT_TRUE(switchOf(QStringLiteral("PRODUCTS_FILED_NAME"), QStringLiteral("isRequired"))->value())
        << "a tap changes nothing";

    click(QStringLiteral("formField_PRODUCTS_FILED_CODEHeader"));
    ASSERT_TRUE(
        settleUntil([&] { return switchOf(QStringLiteral("PRODUCTS_FILED_CODE"), QStringLiteral("isAvailable")) != nullptr; }));
    ASSERT_TRUE(switchOf(QStringLiteral("PRODUCTS_FILED_CODE"), QStringLiteral("isAvailable"))->value());
    click(switchOf(QStringLiteral("PRODUCTS_FILED_CODE"), QStringLiteral("isAvailable")));
    ASSERT_TRUE(settleUntil([&] {
        SwitchTile* s = switchOf(QStringLiteral("PRODUCTS_FILED_CODE"), QStringLiteral("isAvailable"));
        return s && !s->value();
    })) << "the switch shows the change at once and its section stays open";
    screenshot(QStringLiteral("journey_product_form_config"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_product_form_config_dark"));
    setDarkLook(false);

    click(QStringLiteral("formConfigSave"));
    ASSERT_NO_FATAL_FAILURE(pressButton(QStringLiteral("Yes, Update")));
    ASSERT_NO_FATAL_FAILURE(pressButton(QStringLiteral("Continue")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::SYSTEM_ADMIN_DASHBOARD; })) << route().toStdString();
    const boost::json::object table = syncedProductFormFields();
    ASSERT_TRUE(table.contains("PRODUCTS_FILED_CODE"));
    EXPECT_FALSE(table.at("PRODUCTS_FILED_CODE").at("isAvailable").as_bool());
    EXPECT_TRUE(table.at("PRODUCTS_FILED_NAME").at("isRequired").as_bool());

    // Opened again, the screen starts from the settings just saved: a second edit started from the
    // built-in table would, once saved, undo the first.
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_SA_PARENT_CONFIG"), QStringLiteral("PRODUCT_FORM_CONFIG"), [&] {
        return shown(QStringLiteral("formField_PRODUCTS_FILED_CODEHeader")) != nullptr;
    }));
    click(QStringLiteral("formField_PRODUCTS_FILED_CODEHeader"));
    ASSERT_TRUE(settleUntil([&] {
        SwitchTile* s = switchOf(QStringLiteral("PRODUCTS_FILED_CODE"), QStringLiteral("isAvailable"));
        return s && !s->value();
    })) << "the saved setting is what the screen opens on";
    navigator().back();
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::SYSTEM_ADMIN_DASHBOARD; })) << route().toStdString();

    // The owner's program, started afresh, syncs the setting; the form keeps to its built-in rules
    // and still asks for the Product Code.
    click(QStringLiteral("sidebarRow_ID_SA_PARENT_LOGOUT"));
    ASSERT_NO_FATAL_FAILURE(pressButton(QStringLiteral("Yes, Logout")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::LOGNIN_STEP0_OPTIONS_WEB; })) << route().toStdString();
    killProgram();
    startProgram();
    openDay();
    signInAsDemo(QStringLiteral("owner"));
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_INVENTORY_AND_PRODUCT_MANAGEMENT"),
                                             QStringLiteral("ID_BD_MANAGE_PRODUCTS"),
                                             [&] { return shown(QStringLiteral("addProductButton")) != nullptr; }));
    click(QStringLiteral("addProductButton"));
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::CREATE_UPDATE_PRODUCT_WEB && find(QStringLiteral("productCodeField"));
    })) << route().toStdString();
    settle(200ms);
    QWidget* code = find(QStringLiteral("productCodeField"));
    ASSERT_NE(code, nullptr);
    EXPECT_TRUE(code->isVisible()) << "the product form keeps to its built-in field rules";
    screenshot(QStringLiteral("journey_product_form_with_code"));
}

// The owner opens the demo's Classic Beef Burger in the product form from the product list and
// saves it as it is: its "Make it a meal" group carries the title and the description the form asks
// of every group, so the save goes through, and the back end holds the group, its description and
// its options with their prices as they were.
TEST_F(PlatformCatalogueJourney, TheOwnerSavesTheDemoBurgerWithItsMealGroupAsItWas)
{
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    const auto groupsAtTheBackEnd = [&] {
        const auto [status, reply] = owner.call("GET", QStringLiteral("products/prd-001"));
        EXPECT_EQ(status, 200) << boost::json::serialize(reply);
        std::vector<std::string> said;
        for (const auto& group : reply.at("data").at("optionGroups").as_array()) {
            const auto* description = group.as_object().if_contains("description");
            said.push_back(std::string(group.at("title").as_string()) + " — "
                           + (description && description->is_string() ? std::string(description->get_string()) : std::string()));
            for (const auto& option : group.at("options").as_array())
                said.push_back(std::string(option.at("name").as_string()) + "="
                               + std::to_string(option.at("price").to_number<int64_t>()));
        }
        return said;
    };
    const std::vector<std::string> before = groupsAtTheBackEnd();
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(before.front(), "Make it a meal — Add fries and a drink");

    openDay();
    signInAsDemo(QStringLiteral("owner"));
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_INVENTORY_AND_PRODUCT_MANAGEMENT"),
                                             QStringLiteral("ID_BD_MANAGE_PRODUCTS"),
                                             [&] { return shown(QStringLiteral("addProductButton")) != nullptr; }));
    // The list shown as a table, the burger's row in it, and its Edit action pressed where it is
    // drawn.
    click(QStringLiteral("listModeButton"));
    grid::DataTableView* table = nullptr;
    int row = -1;
    ASSERT_TRUE(settleUntil([&] {
        QWidget* area = shown(QStringLiteral("productTable"));
        table = dynamic_cast<grid::DataTableView*>(area);
        if (!table && area)
            table = area->findChild<grid::DataTableView*>();
        for (int r = 0; table && r < table->model()->rowCount(); ++r)
            for (int c = 0; c < table->model()->columnCount(); ++c)
                if (table->model()->index(r, c).data().toString().contains(QLatin1String("Classic Beef Burger")))
                    row = r;
        return row >= 0;
    })) << toastText().toStdString() << " " << route().toStdString() << " table " << (table ? table->model()->rowCount() : -1)
        << " first " << (table && table->model()->rowCount() ? table->model()->index(0, 0).data().toString().toStdString() : "");
    const QModelIndex actions = table->model()->index(row, table->model()->columnCount() - 1);
    const std::optional<grid::GridCell> cell = grid::gridCellAt(actions);
    auto* delegate = qobject_cast<grid::GridCellDelegate*>(table->itemDelegateForIndex(actions));
    ASSERT_TRUE(cell && std::holds_alternative<grid::ActionsCell>(cell->content) && delegate);
    const grid::ActionsCell& list = std::get<grid::ActionsCell>(cell->content);
    table->scrollTo(actions);
    settle();
    if (list.asMenu) {
        const QRect at = table->visualRect(actions);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, QPoint(at.right() - 30, at.center().y()));
        QAction* edit = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            for (QMenu* m : table->findChildren<QMenu*>(QStringLiteral("gridCellActionsMenu")))
                if (m->isVisible())
                    edit = m->findChild<QAction*>(QStringLiteral("gridCellAction_edit"));
            return edit != nullptr;
        }));
        edit->trigger();
    } else {
        const auto rects = delegate->actionRects(table->visualRect(actions), list);
        size_t editAt = list.actions.size();
        for (size_t i = 0; i < list.actions.size(); ++i)
            if (list.actions[i].id == QLatin1String("edit"))
                editAt = i;
        ASSERT_LT(editAt, rects.size());
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rects[editAt].center());
    }
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::CREATE_UPDATE_PRODUCT_WEB && shownAnywhere(QStringLiteral("saveProductButton")) != nullptr;
    })) << route().toStdString() << " " << toastText().toStdString();
    settle(300ms);
    screenshot(QStringLiteral("journey_product_form_meal_group"));
    click(shownAnywhere(QStringLiteral("saveProductButton")));
    const auto said = [] {
        auto* message = dynamic_cast<dialog_parts::TextBlock*>(shownAnywhere(QStringLiteral("dialogMessage")));
        return message ? message->text() : QString();
    };
    ASSERT_TRUE(settleUntil([&] { return said() == QLatin1String("Your product has been updated."); }))
        << toastText().toStdString() << " / " << said().toStdString();
    EXPECT_NE(toastText(), QStringLiteral("Please input and then proceed"));
    click(shownAnywhere(QStringLiteral("dialogPrimaryButton")));
    EXPECT_TRUE(backendSaw(QStringLiteral("REQ PUT /api/v1/products/prd-001")));
    EXPECT_EQ(groupsAtTheBackEnd(), before);
}

// The column of the table headed `header`; -1 when there is none.
int columnHeaded(const QAbstractItemModel* model, const QString& header)
{
    for (int col = 0; col < model->columnCount(); ++col)
        if (model->headerData(col, Qt::Horizontal).toString() == header)
            return col;
    return -1;
}

// The rows of the platform users' table, each as "name | role | linked business".
QStringList usersShown(QWidget* window)
{
    QStringList rows;
    for (auto* area : window->findChildren<QWidget*>(QStringLiteral("platformUsersTable")))
        if (area->isVisible())
            if (auto* table = area->findChild<grid::DataTableView*>()) {
                const QAbstractItemModel* m = table->model();
                const int name = columnHeaded(m, QStringLiteral("Name"));
                const int role = columnHeaded(m, QStringLiteral("Role"));
                const int business = columnHeaded(m, QStringLiteral("Linked Business"));
                for (int r = 0; r < m->rowCount(); ++r)
                    rows << QStringLiteral("%1 | %2 | %3")
                                .arg(m->index(r, name).data().toString(), m->index(r, role).data().toString(),
                                     m->index(r, business).data().toString());
            }
    return rows;
}

// The actions cell of the user named `name` in the shown users' table, with where it is; none
// when the row or its actions are not there.
struct UserActions {
    grid::DataTableView* table = nullptr;
    QModelIndex index;
    grid::ActionsCell cell;
};
std::optional<UserActions> userActions(QWidget* window, const QString& name)
{
    for (auto* area : window->findChildren<QWidget*>(QStringLiteral("platformUsersTable"))) {
        if (!area->isVisible())
            continue;
        auto* table = area->findChild<grid::DataTableView*>();
        if (!table)
            continue;
        const int nameColumn = columnHeaded(table->model(), QStringLiteral("Name"));
        for (int r = 0; r < table->model()->rowCount(); ++r) {
            if (table->model()->index(r, nameColumn).data().toString() != name)
                continue;
            const QModelIndex actions = table->model()->index(r, table->model()->columnCount() - 1);
            const std::optional<grid::GridCell> cell = grid::gridCellAt(actions);
            if (!cell || !std::holds_alternative<grid::ActionsCell>(cell->content))
                return std::nullopt;
            return UserActions{table, actions, std::get<grid::ActionsCell>(cell->content)};
        }
    }
    return std::nullopt;
}

// The ids of the user's row actions, in the order they stand ("edit,delete").
QString userActionIds(QWidget* window, const QString& name)
{
    QStringList ids;
    if (const auto found = userActions(window, name))
        for (const grid::CellAction& a : found->cell.actions)
            ids << a.id;
    return ids.join(u',');
}

// Clicks the row action `id` of the user named `name`; false when the row or the action is not there.
bool pressUserAction(QWidget* window, const QString& name, const QString& id)
{
    const auto found = userActions(window, name);
    if (!found)
        return false;
    auto* delegate = qobject_cast<grid::GridCellDelegate*>(found->table->itemDelegateForIndex(found->index));
    if (!delegate)
        return false;
    found->table->scrollTo(found->index);
    const auto rects = delegate->actionRects(found->table->visualRect(found->index), found->cell);
    for (size_t i = 0; i < found->cell.actions.size() && i < rects.size(); ++i)
        if (found->cell.actions[i].id == id) {
            QTest::mouseClick(found->table->viewport(), Qt::LeftButton, {}, rects[i].center());
            return true;
        }
    return false;
}

TEST_F(PlatformCatalogueJourney, TheAdministratorListsThePlatformsUsersByRoleWithTheirBusinesses)
{
    signIn(QStringLiteral("sysadmin"), testsupport::LocalBackend::demoPassword(QStringLiteral("sysadmin")), false,
           Routes::SYSTEM_ADMIN_DASHBOARD);
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_SA_PARENT_PLATFORM"), QStringLiteral("ALL_USERS"),
                                             [&] { return usersShown(m_window.get()).size() == 9; }));
    EXPECT_TRUE(usersShown(m_window.get()).contains(QStringLiteral("Demo Owner | Super Admin | Demo Grill House")))
        << usersShown(m_window.get()).join(u'\n').toStdString();
    {
        // The table leads with the users' avatars; the search stands under the bar, the pager
        // offers rows per page, and the form's Clear sits at the end of its title bar.
        grid::DataTableView* table = nullptr;
        for (auto* area : m_window->findChildren<QWidget*>(QStringLiteral("platformUsersTable")))
            if (area->isVisible())
                table = area->findChild<grid::DataTableView*>();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(columnHeaded(table->model(), QStringLiteral("Image")), 0);
        const auto avatar = grid::gridCellAt(table->model()->index(0, 0));
        ASSERT_TRUE(avatar.has_value());
        EXPECT_TRUE(std::holds_alternative<grid::ImageCell>(avatar->content));
        QWidget* search = shown(QStringLiteral("platformUsersSearchField"));
        ASSERT_NE(search, nullptr);
        EXPECT_GT(search->mapTo(m_window.get(), QPoint()).y(),
                  shown(QStringLiteral("platformUsersTitle"))->mapTo(m_window.get(), QPoint()).y())
            << "the search is in the bar";
        EXPECT_NE(shown(QStringLiteral("paginationRowsPerPage")), nullptr);
        ASSERT_NE(shown(QStringLiteral("platformUserFormAppBar")), nullptr);
        EXPECT_TRUE(shown(QStringLiteral("platformUserFormAppBar"))->isAncestorOf(shown(QStringLiteral("platformUserClear"))));
    }
    screenshot(QStringLiteral("journey_platform_users"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_platform_users_dark"));
    setDarkLook(false);
    click(QStringLiteral("platformUsersTab_INDIVIDUAL_USERS"));
    ASSERT_TRUE(settleUntil([&] { return usersShown(m_window.get()).size() == 1; }))
        << usersShown(m_window.get()).join(u'\n').toStdString();
    EXPECT_TRUE(usersShown(m_window.get()).front().contains(QStringLiteral("| Customer |")));
    EXPECT_TRUE(backendSaw(QStringLiteral("REQ GET /api/v1/users 200")));
    click(QStringLiteral("platformUsersTab_OTHER_USER_ROLES"));
    ASSERT_TRUE(settleUntil([&] { return usersShown(m_window.get()).size() == 6; }))
        << usersShown(m_window.get()).join(u'\n').toStdString();
    // The search is asked for 300 ms after the last keystroke, not before.
    {
        auto* controller = navigator().registry().find<PlatformUsersController>().get();
        ASSERT_NE(controller, nullptr);
        typeInto(QStringLiteral("platformUsersSearchField"), QStringLiteral("Packer"));
        settle(std::chrono::milliseconds(250));
        EXPECT_TRUE(controller->users.search.value().isEmpty()) << "searched before the pause";
        ASSERT_TRUE(settleUntil([&] { return usersShown(m_window.get()).size() == 1; }))
            << usersShown(m_window.get()).join(u'\n').toStdString();
        EXPECT_TRUE(usersShown(m_window.get()).front().contains(QStringLiteral("Demo Packer")));
        EXPECT_EQ(controller->users.search.value(), QStringLiteral("Packer"));
        typeInto(QStringLiteral("platformUsersSearchField"), QString());
        ASSERT_TRUE(settleUntil([&] { return usersShown(m_window.get()).size() == 6; }))
            << usersShown(m_window.get()).join(u'\n').toStdString();
    }

    // A staff user is edited or deleted from their row; deleted after the question, the page read
    // again from the back end no longer lists them.
    EXPECT_EQ(userActionIds(m_window.get(), QStringLiteral("Demo Packer")), QStringLiteral("edit,delete"));
    ASSERT_TRUE(pressUserAction(m_window.get(), QStringLiteral("Demo Packer"), QStringLiteral("delete")));
    ASSERT_NO_FATAL_FAILURE(pressButton(QStringLiteral("Yes, Delete")));
    ASSERT_TRUE(settleUntil([&] { return usersShown(m_window.get()).size() == 5; }))
        << usersShown(m_window.get()).join(u'\n').toStdString() << toastText().toStdString();
    EXPECT_FALSE(usersShown(m_window.get()).join(u'\n').contains(QStringLiteral("Demo Packer")));
    EXPECT_TRUE(backendSaw(QStringLiteral("REQ DELETE /api/v1/users/usr-packer-009 200")));

    // Another tab empties the search box and drops the search still waiting for its pause: the
    // owners' tab lists both owners, then and after the pause.
    typeInto(QStringLiteral("platformUsersSearchField"), QStringLiteral("Nobody"));
    // A business owner's row opens the businesses they may access, searched by name.
    click(QStringLiteral("platformUsersTab_BUSINESS_USERS"));
    ASSERT_TRUE(settleUntil([&] { return usersShown(m_window.get()).size() == 2; }))
        << usersShown(m_window.get()).join(u'\n').toStdString();
    settle(std::chrono::milliseconds(400));
    {
        auto* box = qobject_cast<QLineEdit*>(shown(QStringLiteral("platformUsersSearchField")));
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->text().isEmpty()) << box->text().toStdString();
        EXPECT_EQ(usersShown(m_window.get()).size(), 2u) << "the old tab's search reached the new tab";
        EXPECT_TRUE(navigator().registry().find<PlatformUsersController>()->users.search.value().isEmpty());
    }
    // A business owner's row is edited or shows the businesses they may access (the eye).
    EXPECT_EQ(userActionIds(m_window.get(), QStringLiteral("Demo Owner")), QStringLiteral("edit,businesses"));
    ASSERT_TRUE(pressUserAction(m_window.get(), QStringLiteral("Demo Owner"), QStringLiteral("businesses")));
    ASSERT_TRUE(settleUntil([&] {
        return shown(QStringLiteral("business_biz-demo-001")) != nullptr && shown(QStringLiteral("business_biz-demo-002")) != nullptr;
    })) << toastText().toStdString();
    EXPECT_TRUE(backendSaw(QStringLiteral("REQ GET /api/v1/businesses/biz-demo-002 200")));
    screenshot(QStringLiteral("journey_platform_user_businesses"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_platform_user_businesses_dark"));
    setDarkLook(false);
    auto* search = shown<QLineEdit>(QStringLiteral("defaultBusinessSearchInput"));
    ASSERT_NE(search, nullptr);
    QTest::keyClicks(search, QStringLiteral("express"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("business_biz-demo-001")) == nullptr; }));
    EXPECT_NE(shown(QStringLiteral("business_biz-demo-002")), nullptr);
}

// The demo platform with the administrator's default business chosen: the Demo Grill House.
QString seedWithAdminsBusiness()
{
    static QTemporaryDir folder;
    QFile in(testsupport::LocalBackend::folder() + QStringLiteral("/fixtures/demo_restaurant.json"));
    if (!folder.isValid() || !in.open(QIODevice::ReadOnly))
        return {};
    boost::json::value seed = boost::json::parse(in.readAll().toStdString());
    for (auto& u : seed.at("users").as_array())
        if (u.at("userId").as_string() == "sysadmin") {
            u.as_object()["defaultBusinessId"] = "biz-demo-001";
            u.as_object()["allowedBusinessIds"] = boost::json::array{"biz-demo-001"};
        }
    const QString path = folder.path() + QStringLiteral("/seed.json");
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    out.write(QByteArray::fromStdString(boost::json::serialize(seed)));
    return path;
}

class PlatformUserFormJourney : public journey::ProgramJourney {
protected:
    PlatformUserFormJourney() : journey::ProgramJourney(testsupport::LocalBackend::Options{.fixture = seedWithAdminsBusiness()}) {}
    void pressButton(const QString& text)
    {
        QAbstractButton* button = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (button = buttonWithText(text)) != nullptr; }))
            << text.toStdString() << " " << toastText().toStdString();
        click(button);
    }
    // The user record the back end holds for that phone, as the administrator reads it.
    boost::json::object heldUser(const QString& phoneDigits)
    {
        e2e::SecondTill admin(m_backend.apiRoot());
        EXPECT_TRUE(admin.signIn(QStringLiteral("sysadmin")));
        const auto [status, body] = admin.call("GET", QStringLiteral("users?all=true&search=") + phoneDigits);
        EXPECT_EQ(status, 200);
        const auto& list = body.at("data").as_array();
        return list.empty() ? boost::json::object{} : list.front().as_object();
    }
    void choose(const QString& box, const QString& value)
    {
        auto* combo = shown<QComboBox>(box);
        ASSERT_NE(combo, nullptr) << box.toStdString();
        const int at = combo->findData(value);
        ASSERT_GE(at, 0) << box.toStdString() << " " << value.toStdString();
        // As a pick from the list reports it.
        combo->setCurrentIndex(at);
        Q_EMIT combo->activated(at);
        settle();
    }
};

TEST_F(PlatformUserFormJourney, TheAdministratorAddsACashierToTheDefaultBusinessAndChangesTheirShift)
{
    signIn(QStringLiteral("sysadmin"), testsupport::LocalBackend::demoPassword(QStringLiteral("sysadmin")), false,
           Routes::SYSTEM_ADMIN_DASHBOARD);
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_SA_PARENT_PLATFORM"), QStringLiteral("ALL_USERS"),
                                             [&] { return usersShown(m_window.get()).size() == 9; }));
    const auto fillForm = [&] {
        typeInto(QStringLiteral("platformUserNameInput"), QStringLiteral("Sana Iqbal"));
        typeInto(QStringLiteral("platformUserPhoneInput"), QStringLiteral("3004445566"));
        choose(QStringLiteral("platformUserRole"), QStringLiteral("CASHIER"));
        choose(QStringLiteral("platformUserStatus"), QStringLiteral("01"));
        choose(QStringLiteral("platformUserShift"), QStringLiteral("02"));
    };
    ASSERT_NO_FATAL_FAILURE(fillForm());
    screenshot(QStringLiteral("journey_platform_user_form"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_platform_user_form_dark"));
    setDarkLook(false);
    // No default business is chosen yet: the form asks nothing first and sends the user, whom the
    // back end refuses without a business; its words are shown and nothing is stored.
    m_backend.expectRefusal({QStringLiteral("POST"), QStringLiteral("users"), 422, QStringLiteral("a new user without a default business")});
    click(QStringLiteral("platformUserSave"));
    ASSERT_TRUE(settleUntil([&] { return backendSaw(QStringLiteral("REQ POST /api/v1/users 422")); }))
        << toastText().toStdString();
    ASSERT_TRUE(settleUntil([&] { return !toastText().isEmpty(); }));
    EXPECT_TRUE(heldUser(QStringLiteral("3004445566")).empty());
    // The default business is chosen from a business owner's businesses (the eye on their row).
    ASSERT_TRUE(pressUserAction(m_window.get(), QStringLiteral("Demo Owner"), QStringLiteral("businesses")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("business_biz-demo-001")) != nullptr; })) << toastText().toStdString();
    QWidget* tile = shown(QStringLiteral("business_biz-demo-001"));
    QWidget* select = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        if (!select)
            click(tile->findChild<QWidget*>(QStringLiteral("businessName")));
        select = tile->findChild<QWidget*>(QStringLiteral("businessSelectButton"));
        return select && select->isVisible();
    }));
    click(select);
    ASSERT_NO_FATAL_FAILURE(pressButton(QStringLiteral("Continue")));
    ASSERT_TRUE(settleUntil([&] { return BusinessContext::getDefaultBusiness().id == QLatin1String("biz-demo-001"); }));
    (void)navigator().toNamed(Routes::INDIVIDUAL_BUSINESS_USERS_DESKTOP);
    ASSERT_TRUE(settleUntil([&] { return usersShown(m_window.get()).size() == 9; })) << route().toStdString();
    ASSERT_NO_FATAL_FAILURE(fillForm());
    click(QStringLiteral("platformUserSave"));
    ASSERT_NO_FATAL_FAILURE(pressButton(QStringLiteral("Continue")));
    ASSERT_TRUE(settleUntil([&] { return usersShown(m_window.get()).size() == 10; }))
        << usersShown(m_window.get()).join(u'\n').toStdString() << toastText().toStdString();
    EXPECT_TRUE(usersShown(m_window.get()).contains(QStringLiteral("Sana Iqbal | Cashier | Demo Grill House")))
        << usersShown(m_window.get()).join(u'\n').toStdString();
    EXPECT_TRUE(backendSaw(QStringLiteral("REQ POST /api/v1/users/auth/check-phone 200")));

    boost::json::object held = heldUser(QStringLiteral("3004445566"));
    ASSERT_FALSE(held.empty());
    EXPECT_EQ(held.at("role").as_string(), "CASHIER");
    EXPECT_EQ(held.at("shiftCode").as_string(), "02");
    EXPECT_EQ(held.at("status").as_string(), "01");
    EXPECT_EQ(held.at("phoneNo").as_string(), "+923004445566");
    EXPECT_EQ(held.at("defaultBusinessId").as_string(), "biz-demo-001");
    for (const char* secret : {"pinCode", "pinHash", "password", "passwordHash"})
        EXPECT_FALSE(held.contains(secret)) << secret;

    // Edited from its row: the phone stays locked; the night shift goes to the back end.
    ASSERT_TRUE(pressUserAction(m_window.get(), QStringLiteral("Sana Iqbal"), QStringLiteral("edit")));
    ASSERT_TRUE(settleUntil([&] {
        auto* name = shown<QLineEdit>(QStringLiteral("platformUserNameInput"));
        return name && name->text() == QStringLiteral("Sana Iqbal");
    }));
    auto* phone = shown<QLineEdit>(QStringLiteral("platformUserPhoneInput"));
    ASSERT_NE(phone, nullptr);
    EXPECT_FALSE(phone->isEnabled());
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("platformUserShift"), QStringLiteral("03")));
    click(QStringLiteral("platformUserSave"));
    ASSERT_NO_FATAL_FAILURE(pressButton(QStringLiteral("Continue")));
    ASSERT_TRUE(settleUntil([&] { return heldUser(QStringLiteral("3004445566")).at("shiftCode").as_string() == "03"; }));
    held = heldUser(QStringLiteral("3004445566"));
    EXPECT_EQ(held.at("role").as_string(), "CASHIER");
    EXPECT_EQ(held.at("defaultBusinessId").as_string(), "biz-demo-001");
    EXPECT_EQ(held.at("phoneNo").as_string(), "+923004445566");

    // Opened again, the name emptied and refused, then Clear: a new, empty form without messages.
    ASSERT_TRUE(pressUserAction(m_window.get(), QStringLiteral("Sana Iqbal"), QStringLiteral("edit")));
    ASSERT_TRUE(settleUntil([&] {
        auto* name = shown<QLineEdit>(QStringLiteral("platformUserNameInput"));
        return name && name->text() == QStringLiteral("Sana Iqbal");
    }));
    typeInto(QStringLiteral("platformUserNameInput"), QString());
    click(QStringLiteral("platformUserSave"));
    auto* nameError = shown<QLabel>(QStringLiteral("platformUserNameError"));
    ASSERT_NE(nameError, nullptr);
    ASSERT_TRUE(settleUntil([&] { return nameError->text() == QStringLiteral("This field is required"); }));
    click(QStringLiteral("platformUserClear"));
    settle(std::chrono::milliseconds(100));
    EXPECT_TRUE(shown<QLineEdit>(QStringLiteral("platformUserNameInput"))->text().isEmpty());
    EXPECT_TRUE(shown<QLineEdit>(QStringLiteral("platformUserPhoneInput"))->text().isEmpty());
    EXPECT_TRUE(shown<QLineEdit>(QStringLiteral("platformUserPhoneInput"))->isEnabled()) << "a new user's phone is typed";
    EXPECT_TRUE(nameError->text().isEmpty());
    screenshot(QStringLiteral("journey_platform_user_form_cleared"));
    EXPECT_EQ(heldUser(QStringLiteral("3004445566")).at("name").as_string(), "Sana Iqbal") << "nothing was sent";
}

// Two products, one in two sizes, as an AI assistant answers the prompt (in a code fence).
const QString kPastedMenu = QStringLiteral(R"(```json
{"menuAnalysis": {"restaurantName": "Pasted Grill", "products": [
  {"productName": "Pasted Chicken Karahi", "description": "Slow-cooked chicken in a tomato and ginger gravy.",
   "basePrice": 1349.6, "productType": "generalProduct", "hasVariations": false, "variations": null},
  {"productName": "Pasted Mint Lemonade", "description": "Fresh lemon and mint, blended with ice.",
   "basePrice": 350, "productType": "generalProduct", "hasVariations": true,
   "variations": {"variants": [{"combination": "Regular", "price": 350, "description": "A tall glass."},
                               {"combination": "Jug", "price": 900, "description": "A jug to share."}]}}
]}}
```)");

TEST_F(PlatformCatalogueJourney, APastedMenuIsImportedAndItsProductSellsAtTheTillAtTheImportedPrice)
{
    openDay();
    signInAsDemo(QStringLiteral("owner"));
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_INVENTORY_AND_PRODUCT_MANAGEMENT"),
                                             QStringLiteral("ID_BD_MANAGE_PRODUCTS"),
                                             [&] { return shown(QStringLiteral("menuImportButton")) != nullptr; }));
    click(QStringLiteral("menuImportButton"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MENU_AI_IMPORT && shown(QStringLiteral("menuImportJsonInput")); }))
        << route().toStdString() << " " << toastText().toStdString();
    // Parse with nothing pasted: the screen says what it needs.
    click(QStringLiteral("menuImportParse"));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Please paste or upload JSON data")); }));
    // A top level that is not an object is refused with the reason.
    auto* box = shown<QPlainTextEdit>(QStringLiteral("menuImportJsonInput"));
    ASSERT_NE(box, nullptr);
    box->setFocus();
    box->setPlainText(QStringLiteral("[1, 2]"));
    click(QStringLiteral("menuImportParse"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("menuImportParseError")) != nullptr; }))
        << toastText().toStdString();
    EXPECT_TRUE(shown<QLabel>(QStringLiteral("menuImportParseErrorText"))->text().startsWith(QStringLiteral("Failed to parse JSON: ")));

    box = shown<QPlainTextEdit>(QStringLiteral("menuImportJsonInput"));
    ASSERT_NE(box, nullptr);
    box->setPlainText(kPastedMenu);
    screenshot(QStringLiteral("journey_menu_import_pasted"));
    // "How to use" folds its steps out; the file tab previews what was pasted and offers the file
    // choice instead of the parse; back on the paste tab the text is still there.
    EXPECT_EQ(shown(QStringLiteral("menuImportHowToUseSteps")), nullptr) << "folded at the start";
    click(QStringLiteral("menuImportHowToUse"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("menuImportHowToUseSteps")) != nullptr; }));
    EXPECT_TRUE(shown<QLabel>(QStringLiteral("menuImportHowToUseSteps"))
                    ->text()
                    .startsWith(QStringLiteral("1. Use any AI tool (ChatGPT, Claude, etc.) to analyze your menu image\n")));
    click(QStringLiteral("menuImportFileTab"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("menuImportJsonPreview")) != nullptr; }));
    EXPECT_EQ(shown<QPlainTextEdit>(QStringLiteral("menuImportJsonPreview"))->toPlainText(), kPastedMenu);
    EXPECT_TRUE(shown<QPlainTextEdit>(QStringLiteral("menuImportJsonPreview"))->isReadOnly());
    EXPECT_NE(shown(QStringLiteral("menuImportSelectFile")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("menuImportParse")), nullptr);
    EXPECT_TRUE(shown<QPushButton>(QStringLiteral("menuImportFileTab"))->isChecked());
    screenshot(QStringLiteral("journey_menu_import_file_tab"));
    click(QStringLiteral("menuImportPasteTab"));
    click(QStringLiteral("menuImportHowToUse"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("menuImportJsonInput")) != nullptr; }));
    EXPECT_EQ(shown<QPlainTextEdit>(QStringLiteral("menuImportJsonInput"))->toPlainText(), kPastedMenu);
    EXPECT_EQ(shown(QStringLiteral("menuImportHowToUseSteps")), nullptr);
    EXPECT_EQ(shown<QToolButton>(QStringLiteral("menuImportPromptHelp"))->toolTip(), QStringLiteral("View AI Prompt Template"));
    click(QStringLiteral("menuImportParse"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("menuImportProduct_1")) != nullptr; }))
        << toastText().toStdString();
    EXPECT_EQ(shown<QLabel>(QStringLiteral("menuImportSummary"))->text(),
              QStringLiteral("2 products (1 with variations, 0 with options)"));
    // Each card's facts are chips: the price without decimals, the number of variants for a
    // product sold in variants, and the sync badge only once the product is saved.
    EXPECT_EQ(shown<QLabel>(QStringLiteral("menuImportPrice_0"))->text(), QStringLiteral("Price: Rs. 1350"));
    EXPECT_EQ(shown(QStringLiteral("menuImportVariations_0")), nullptr);
    EXPECT_EQ(shown<QLabel>(QStringLiteral("menuImportVariations_1"))->text(), QStringLiteral("Variations: 2"));
    EXPECT_EQ(shown(QStringLiteral("menuImportSynced_0")), nullptr);
    // The review has its own search under its title; the input's controls are gone with it.
    EXPECT_EQ(shown<QLabel>(QStringLiteral("menuImportSearchLabel"))->text(), QStringLiteral("Search Products"));
    EXPECT_EQ(shown(QStringLiteral("menuImportPasteTab")), nullptr);
    EXPECT_EQ(shown<QToolButton>(QStringLiteral("menuImportEdit_0"))->toolTip(), QStringLiteral("Edit"));
    EXPECT_TRUE(shown<QToolButton>(QStringLiteral("menuImportEdit_0"))->isEnabled());
    // A search that matches nothing keeps the section and says so; cleared, both cards are back.
    QLineEdit* searchBox = shown<QLineEdit>(QStringLiteral("menuImportSearchInput"));
    QTest::keyClicks(searchBox, QStringLiteral("no such dish"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("menuImportNoMatch")) != nullptr; }));
    EXPECT_EQ(shown<QLabel>(QStringLiteral("menuImportNoMatch"))->text(), QStringLiteral("No products found matching your search"));
    EXPECT_NE(shown(QStringLiteral("menuImportAddProduct")), nullptr);
    EXPECT_EQ(shown<QLineEdit>(QStringLiteral("menuImportSearchInput")), searchBox) << "the box was built again while typing";
    click(QStringLiteral("menuImportSearchClear"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("menuImportProduct_1")) != nullptr; }));
    screenshot(QStringLiteral("journey_menu_import_review"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_menu_import_review_dark"));
    setDarkLook(false);

    // The first product opened in the product editor shows what was pasted; leaving the editor
    // without a save keeps the list as it was and adds nothing to the catalogue.
    const int productsBefore = int(m_backend.lines().filter(QStringLiteral("REQ POST /api/products 200")).size());
    click(QStringLiteral("menuImportEdit_0"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::CREATE_UPDATE_PRODUCT_WEB && shown(QStringLiteral("saveProductButton")); }))
        << route().toStdString() << " " << toastText().toStdString();
    QStringList texts;
    for (auto* edit : m_window->findChildren<QLineEdit*>())
        if (edit->isVisible())
            texts << edit->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Pasted Chicken Karahi"))) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("1350"))) << "the pasted price, rounded to whole rupees: "
                                                        << texts.join(QLatin1Char('|')).toStdString();
    screenshot(QStringLiteral("journey_menu_import_product_editor"));
    click(QStringLiteral("appBarBack"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MENU_AI_IMPORT && shown(QStringLiteral("menuImportProduct_1")); }))
        << route().toStdString();
    EXPECT_EQ(shown(QStringLiteral("menuImportSynced_0")), nullptr);
    EXPECT_NE(shown(QStringLiteral("menuImportEdit_0")), nullptr);
    EXPECT_EQ(int(m_backend.lines().filter(QStringLiteral("REQ POST /api/products 200")).size()), productsBefore);

    QString savedFromEditor;
    {
        // A product the editor has saved shows its badge, and its edit stays in place, greyed,
        // saying why it takes no press.
        auto import = navigator().registry().find<MenuAIImportController>();
        ASSERT_TRUE(import);
        std::vector<AIProductData> list = import->products.value();
        ASSERT_EQ(list.size(), 2u);
        list[1].isSynced = true;
        import->products.set(list);
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("menuImportSynced_1")) != nullptr; }));
        EXPECT_EQ(shown<QLabel>(QStringLiteral("menuImportSynced_1"))->text(), QStringLiteral("✓ Data Synced"));
        auto* locked = shown<QToolButton>(QStringLiteral("menuImportEdit_1"));
        ASSERT_NE(locked, nullptr);
        EXPECT_FALSE(locked->isEnabled());
        EXPECT_EQ(locked->toolTip(), QStringLiteral("Product already synced. Cannot edit."));
        EXPECT_TRUE(shown<QToolButton>(QStringLiteral("menuImportEdit_0"))->isEnabled());
        screenshot(QStringLiteral("journey_menu_import_synced_card"));
        savedFromEditor = list[1].productName;
    }
    // The import sends what the editor has not saved: the saved one would be created twice.
    click(QStringLiteral("menuImportImportAll"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("menuImportMessage")) != nullptr; })) << toastText().toStdString();
    EXPECT_EQ(shown<QLabel>(QStringLiteral("menuImportMessageText"))->text(), QStringLiteral("Successfully imported 1 product(s)"));
    EXPECT_EQ(m_backend.lines().filter(QStringLiteral("REQ POST /api/batch 200")).size(), 1)
        << m_backend.lines().join('\n').toStdString();
    // The screen closes by itself and the listing loads again.
    ASSERT_TRUE(settleUntil([&] { return route() != Routes::MENU_AI_IMPORT && shown(QStringLiteral("menuImportButton")); }, 30s))
        << route().toStdString();

    // The catalogue as the back end keeps it.
    e2e::SecondTill reader(m_backend.apiRoot());
    ASSERT_TRUE(reader.signIn(QStringLiteral("owner")));
    QString karahiId;
    QString cursor;
    for (int page = 0; page < 5 && karahiId.isEmpty(); ++page) {
        const auto [status, reply] = reader.call("GET",
                                                 QStringLiteral("pos/catalog?businessId=") + kDemoBusiness
                                                     + (cursor.isEmpty() ? QString() : QStringLiteral("&cursor=") + cursor));
        ASSERT_EQ(status, 200);
        for (const auto& p : reply.at("data").at("items").as_array()) {
            EXPECT_NE(QString::fromStdString(std::string(p.at("productName").as_string())), savedFromEditor)
                << "the product saved from the editor was imported again";
            if (p.at("productName").as_string() == "Pasted Chicken Karahi") {
                karahiId = QString::fromStdString(std::string(p.at("id").as_string()));
                EXPECT_EQ(p.at("sellingPrice").as_int64(), 1350) << "349.6 rounds to whole rupees";
            }
        }
        cursor = QString::fromStdString(std::string(reply.at("data").at("nextCursor").as_string()));
        if (cursor.isEmpty())
            break;
    }
    ASSERT_FALSE(karahiId.isEmpty()) << "the imported product is in the catalogue";
    // An imported product holds no stock; the demo restaurant counts it, so five are received.
    const boost::json::value stockIn{{"businessId", kDemoBusiness.toStdString()},
                                     {"historyLines",
                                      boost::json::array{{{"id", "0123456789abcdef0123456789abcdef"},
                                                          {"productId", karahiId.toStdString()},
                                                          {"quantity", 5},
                                                          {"lineTotalCostMinor", 0},
                                                          {"purchaseUnitCostMinor", 0}}}}};
    ASSERT_EQ(reader.call("POST", QStringLiteral("inventory-writes/stock-in"), &stockIn).first, 200);
    signOut();

    // The cashier sells it at the till.
    signIn(QStringLiteral("cashier"), testsupport::LocalBackend::demoPin(QStringLiteral("cashier")), true);
    std::shared_ptr<PointOfSaleSelectItemsListingWebController> till;
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_SALES_AND_SERVICE"), QStringLiteral("ID_BD_POS"), [&] {
        till = navigator().registry().find<PointOfSaleSelectItemsListingWebController>();
        return till && !till->isLoading.value() && !till->tabRows.empty() && !till->selectedCustomer.value().id.isEmpty();
    }));
    typeInto(QStringLiteral("posProductSearchInput"), QStringLiteral("Pasted Chicken"));
    ASSERT_TRUE(settleUntil([&] { return till->localSearchesRunning() == 0; }));
    if (till->displayMode.value() != PointOfSaleSelectItemsListingWebController::kGrid)
        click(QStringLiteral("posDisplayGrid"));
    QModelIndex tile;
    PosCatalogueGridView* grid = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        grid = dynamic_cast<PosCatalogueGridView*>(shown(QStringLiteral("posProductGrid")));
        for (int row = 0; grid && row < grid->model()->rowCount() && !tile.isValid(); ++row) {
            const PosCatalogueRowPtr shownRow = grid->rowOf(grid->model()->index(row, 0));
            if (shownRow && shownRow->size() > 0 && shownRow->front().id == karahiId)
                tile = grid->model()->index(row, 0);
        }
        return tile.isValid();
    })) << "the till shows the imported product";
    const auto [control, parts] = PosCatalogueViewProbe::controlAt(*grid, tile);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, (parts.plus.isEmpty() ? parts.whole : parts.plus).center().toPoint());
    ASSERT_TRUE(settleUntil([&] { return !OfflineOrderUtilTest::getInstance()->selectedProducts.empty(); }));
    click(QStringLiteral("orderType_TAKE_AWAY"));
    click(QStringLiteral("paymentMethod_CASH"));
    click(QStringLiteral("posCheckoutButton"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("posChangeStatusSave")) != nullptr; }))
        << toastText().toStdString();
    screenshot(QStringLiteral("journey_menu_import_till_status"));
    click(QStringLiteral("posStatusOption_ACCEPTED"));
    click(QStringLiteral("posChangeStatusSave"));
    settle(500ms);
    screenshot(QStringLiteral("journey_menu_import_till_saved"));
    ASSERT_TRUE(settleUntil([&] { return backendSaw(QStringLiteral("REQ POST /api/v1/pos/orders 200")); }))
        << toastText().toStdString() << " " << m_backend.lines().filter(QStringLiteral("/pos/")).join(u' ').toStdString();

    // The order the back end recorded: the imported product at its imported price. The import does
    // not mark a product as carrying tax, yet the business applies tax, so the till taxes it as
    // every product line: 16 % of 1,350 in cash is 216 (the storefront would not tax it).
    const journey::Recorded sale = journey::newestRecordedSale(reader, kDemoBusiness);
    ASSERT_TRUE(sale.found());
    EXPECT_EQ(sale.lines(), std::vector<std::string>{"1 × Pasted Chicken Karahi = 1350"});
    EXPECT_EQ(sale.whole("/totals/items"), 1350);
    EXPECT_EQ(sale.whole("/totals/tax"), 216) << "a product without its own switch, taxed at the till";
    EXPECT_EQ(sale.whole("/totals/total"), 1350 + 216);
    EXPECT_EQ(sale.text("/payment/method"), "CASH");
}

} // namespace platform_catalogue_journey
