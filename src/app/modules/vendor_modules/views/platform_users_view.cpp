#include "app/modules/vendor_modules/views/platform_users_view.h"

#include "app/core/utils/phone_number_utils.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/layout/listing_back.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/page_fill.h"
#include "app/custom_widgets/layout/web_split_panel_layout.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/modules/vendor_modules/shared/platform_users_controller.h"
#include "framework/async.h"
#include "framework/route_context.h"
#include "framework/ui_text.h"

using grid::TableDesignUtil;

namespace platform_users_view {
namespace {


grid::DataGridRow userRow(const PlatformUsersController* c, const User& u)
{
    grid::DataGridRow row;
    // The user's picture; without one that can be shown, the person placeholder.
    grid::GridCell picture = TableDesignUtil::networkImageDataGridCell(TableDesignUtil::kImageColumn, u.imageUrl);
    if (auto* image = std::get_if<grid::ImageCell>(&picture.content); image && image->source.isEmpty())
        image->fallback = grid::ImageCell::Fallback::PersonAvatar;
    row.cells.push_back(std::move(picture));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("name"), u.name));
    row.cells.push_back(
        TableDesignUtil::normalDataGridCellStart(QStringLiteral("phoneNo"), u.emailAndPhone(PhoneNumberUtils::getDialCode())));
    row.cells.push_back(
        TableDesignUtil::normalDataGridCellStart(QStringLiteral("role"), PlatformUsersController::roleLabel(u.role)));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("linkedBusiness"), c->linkedBusiness(u)));
    row.cells.push_back(TableDesignUtil::activeInActiveStatusGridCell(QStringLiteral("status"), u.status));
    return row;
}

// The add and update form beside the list: name, phone, role, status and shift, Save under them
// and Clear at the end of the title's bar.
QWidget* userForm(const std::shared_ptr<PlatformUsersController>& controller, QWidget* parent)
{
    PlatformUsersController* c = controller.get();
    kit::FormSetup setup;
    setup.names = QStringLiteral("platformUserForm");
    setup.title = fw::text("Add/Update User");
    setup.group = &c->form;
    kit::FormSection main;
    kit::FormRow phone = kit::phoneRow(c->phoneField, QStringLiteral("platformUserPhone"), fw::text("Phone Number"),
                                       PhoneNumberUtils::getPlaceholder());
    phone.prefix = PhoneNumberUtils::phoneCodeText();
    phone.maxLength = PhoneNumberUtils::getPhoneNumberLength();
    main.rows = {kit::textRow(c->nameField, QStringLiteral("platformUserName"), fw::text("Name")), std::move(phone),
                 kit::choiceRow(c->roleField, QStringLiteral("platformUserRole"), fw::text("Role")),
                 kit::choiceRow(c->statusField, QStringLiteral("platformUserStatus"), fw::text("Status")),
                 kit::choiceRow(c->shiftField, QStringLiteral("platformUserShift"), fw::text("Shift"))};
    setup.sections = {std::move(main)};
    auto enabled = std::make_shared<fw::Rx<bool>>(c->isSaveEnabled.value());
    setup.primary = kit::FormAction{fw::text("Save"), QStringLiteral("platformUserSave"),
                                    [controller] { fw::spawn(controller->checkFromCollection(), QStringLiteral("platformUsers.save")); },
                                    {}, {}, enabled};
    setup.barAction =
        kit::FormAction{QStringLiteral("\u2715 ") + fw::text("Clear"), QStringLiteral("platformUserClear"), [c] { c->clearUserData(); }};
    QWidget* body = kit::form(std::move(setup), parent);
    // The Save button follows the controller's flag for as long as the form stands.
    auto follow = std::make_shared<fw::Subscription>(c->isSaveEnabled.subscribe([weak = std::weak_ptr(enabled)](const bool& on) {
        if (auto e = weak.lock())
            e->set(on);
    }));
    QObject::connect(body, &QObject::destroyed, [follow, enabled] {});
    return body;
}

} // namespace
} // namespace platform_users_view

QWidget* platformUsersPage(const fw::RouteContext& ctx)
{
    auto controller = ctx.find<PlatformUsersController>();
    PlatformUsersController* c = controller.get();
    kit::ListingPageOptions o = kit::listingBackToController(c, QStringLiteral("platformUsers"), fw::text("All Users"),
                                                             QStringLiteral("IndividualBusinessUsersDesktopView"));
    o.actions = {{fw::text("Refresh"), QStringLiteral("platformUsersRefresh"),
                  [c] { fw::spawn(c->users.reload(), QStringLiteral("platformUsers.refresh")); }}};
    o.searchPlaceholder = fw::text("Search...");
    o.onSearch = [c](const QString& text) { c->onSearchChanged(text); };
    o.searchText = &c->searchText;
    o.onTab = [c](const QString& code) { c->onTabChosen(code); };
    o.tabs = [] {
        std::vector<kit::ListingTab> list;
        for (const auto& [code, label] : PlatformUsersController::tabs())
            list.push_back({code, label});
        return list;
    };
    o.emptyText = QStringLiteral("No Record Found\nWe couldn't find any activity at this moment");
    kit::followListing(o, c->users);

    kit::ListingTable table;
    table.objectName = QStringLiteral("platformUsersTable");
    // The role ("Super Admin") and the state are read whole; the contact folds away first on a
    // narrow page, then the linked business (both whole on hover).
    table.columns = {{TableDesignUtil::kImageColumn, fw::text("Image"), 100, 0, true},
                     {QStringLiteral("name"), fw::text("Name"), 200},
                     {QStringLiteral("phoneNo"), fw::text("Phone No/Email"), 200, 0, false, 2},
                     {QStringLiteral("role"), fw::text("Role"), 150, 0, true},
                     {QStringLiteral("linkedBusiness"), fw::text("Linked Business"), 200, 0, false, 1},
                     {QStringLiteral("status"), fw::text("Status"), 100, 0, true}};
    table.fitWidth = true;
    table.rowCount = [c] { return int(c->users.rows.value().size()); };
    table.rowAt = [c](int i) { return platform_users_view::userRow(c, c->users.rows.value()[size_t(i)]); };
    // A business owner is edited or shown their businesses; any other user but an administrator
    // (and the signed-in one) is edited or deleted. An administrator's row offers nothing.
    table.actionsCell = [c](int i) -> std::optional<grid::GridCell> {
        const User& u = c->users.rows.value()[size_t(i)];
        if (c->offersBusinesses(u))
            return grid::TableDesignUtil::updateViewActionsDataGridCell(QStringLiteral("edit"), QStringLiteral("businesses"));
        if (c->offersDelete(u))
            return grid::TableDesignUtil::updateDeleteActionsDataGridCell(QStringLiteral("edit"), QStringLiteral("delete"));
        return std::nullopt;
    };
    table.onRowAction = [c](int i, const QString& id) {
        if (i < 0 || size_t(i) >= c->users.rows.value().size())
            return;
        const User u = c->users.rows.value()[size_t(i)];
        if (id == QLatin1String("edit"))
            c->updateUser(u);
        else if (id == QLatin1String("businesses"))
            fw::spawn(c->viewAllBusinesses(u), QStringLiteral("platformUsers.businesses"));
        else if (id == QLatin1String("delete"))
            fw::spawn(c->deleteUserInfo(u), QStringLiteral("platformUsers.delete"));
    };
    table.actionsWidth = 150;
    table.loading = &c->users.loading;
    table.watch = [c](fw::Region& rows) { rows.watch(c->users.rows).watch(c->users.loading); };
    // Pages of 5, 10, 20 or 50 users.
    table.pages = kit::listingTablePages(c->users);
    o.table = std::move(table);
    o.pager = nullptr;
    QWidget* list = kit::listingPage(std::move(o), nullptr);
    QWidget* formPanel = platform_users_view::userForm(controller, nullptr);
    WebSplitPanelOptions split;
    split.narrowBreakpoint = 700;
    split.nextLabel = fw::text("Add/Update User");
    auto* page = new WebSplitPanelLayout(list, formPanel, split);
    page->setObjectName(QStringLiteral("platformUsersSplit"));
    return kit::holding(page, controller);
}
