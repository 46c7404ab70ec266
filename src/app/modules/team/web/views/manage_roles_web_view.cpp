/*
 * Builds the team page from two panels over one controller: the listing on the left and the member
 * form on the right. The listing has two bodies, a table that reads the controller's members in
 * place and a card grid that reads a copied page in m_cards; displayMode picks between them. Both
 * take their rows from teamRowsOnPage and teamMemberOnPage, so they show the same members. Clicks
 * start the controller's coroutines, and changed values come back through watched regions and the
 * subscriptions kept in m_bindings.
 */
#include "app/modules/team/web/views/manage_roles_web_view.h"

#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/layout/detail_panel.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/modules/team/shared/controllers/role_management_logic.h"
#include "app/modules/team/shared/widgets/team_widgets.h"
#include "app/modules/team/web/controllers/manage_roles_web_controller.h"
#include "app/custom_widgets/visuals/shimmer_card_grid.h"
#include "app/modules/team/web/widgets/team_card_grid_skeleton.h"
#include "app/theme/theme_state.h"
#include "framework/async.h"
#include "framework/list_model.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

#include <algorithm>

namespace {

const QString kTeamOpenReport = grid::TableDesignUtil::kViewDetailAction;
const QString kTeamRemove = grid::TableDesignUtil::kDeleteAction;

// The members of the page shown, by their place on it: the table and the grid read the
// controller's list in place.
int teamRowsOnPage(const ManageTeamController& c)
{
    // Pages count from zero. With 23 members and 10 per page, page 2 gives 23 - 20 = 3 rows; page
    // 3 would give -7, which the clamp turns into 0, so a page left beyond the end of a shortened
    // list is just empty. A page size below 1 is read as 1.
    const int perPage = std::max(1, c.rowsPerPage.value());
    return std::clamp(int(c.shownMembers.size()) - c.page.value() * perPage, 0, perPage);
}

// Gives a pointer into the controller's own list, or null when the row is not on the page. It
// holds only until that list changes, so callers use it at once and pass a copy to anything that
// waits.
const User* teamMemberOnPage(const ManageTeamController& c, int row)
{
    if (row < 0 || row >= teamRowsOnPage(c))
        return nullptr;
    // Row 4 of page 2 at 10 per page is member 24 of the list, counted from zero; the check above
    // keeps this index inside it.
    return &c.shownMembers.value()[size_t(c.page.value() * std::max(1, c.rowsPerPage.value()) + row)];
}

grid::DataGridRow teamMemberRow(const User& member)
{
    using grid::TableDesignUtil;
    const auto cells = role_management::buildTableRowMap(member);
    grid::DataGridRow row;
    for (const char* key : {"name", "userId", "role"})
        row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QLatin1String(key), cells.at(QLatin1String(key))));
    // The status cell is made from the member's own value, not from the text map, and goes last to
    // match the order of the table's columns.
    row.cells.push_back(TableDesignUtil::activeInActiveStatusGridCell(QStringLiteral("status"), member.status));
    return row;
}

} // namespace

ManageRolesWebView::ManageRolesWebView(std::shared_ptr<ManageRolesWebController> controller, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("ManageRolesWebView"), parent),
      m_cards(std::make_unique<fw::ListModel<User>>([](const User& m) { return m.name; }))
{
    ManageRolesWebController* c = m_controller.get();
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(16, 12, 16, 12);

    kit::DetailPanelSetup d;
    d.objectName = QStringLiteral("teamPanels");
    d.list = listPanel();
    // The form is built by a callback, with the holder it is given as parent, whereas the list
    // panel is built right here without a parent and handed over.
    d.body = [this](QVBoxLayout* into, QWidget* holder) { into->addWidget(formPanel(holder), 1); };
    d.listShare = 9;
    d.detailShare = 4;
    // A narrow window shows the form only while a member is open; Back closes it and clears it.
    d.hasSelection = [c] { return c->panelSelected.value(); };
    d.watchSelection = [c](fw::Region& choice) { choice.watch(c->panelSelected); };
    d.onClear = [c] { c->dismissRightPanelForNarrowLayout(); };
    root->addWidget(kit::detailPanel(std::move(d), this));
}

// C++ destroys a class's members before its QWidget base deletes the children, so without this
// body the card list would outlive m_cards. Subscriptions are dropped first because their
// callbacks hold plain pointers to widgets deleted on the next line.
ManageRolesWebView::~ManageRolesWebView()
{
    // The panels (and the grid over the cards' model) go before the models and the controller
    // they read.
    m_bindings.clear();
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

QWidget* ManageRolesWebView::listPanel()
{
    ManageRolesWebController* c = m_controller.get();
    kit::ListingPageOptions o =
        kit::listingOptions(QStringLiteral("team"), TranslationKeys::textTeamManagement(), {}, QStringLiteral("teamListPanel"));
    kit::ListingAction mode{QString(), QStringLiteral("displayModeButton"), [c] { c->handleChangeDisplayMode(); }};
    mode.liveText = [c] {
        return c->displayMode.value() == ManageRolesWebController::kGrid ? QStringLiteral("Grid") : QStringLiteral("List");
    };
    // The fixed text starts out equal to what the live text gives for the current mode.
    mode.text = mode.liveText();
    // The mark of the mode shown beside its name.
    mode.liveIcon = [c] {
        return c->displayMode.value() == ManageRolesWebController::kGrid ? MaterialIcon::gridView : MaterialIcon::list;
    };
    kit::ListingAction refresh{QStringLiteral("Refresh"), QStringLiteral("refreshButton"),
                               [c] { fw::spawn(c->refreshData(), QStringLiteral("team.refresh")); }};
    refresh.icon = MaterialIcon::refresh;
    o.actions = {mode, refresh};
    o.header = [this, c](QWidget* parent) -> QWidget* {
        auto* cap = kit::listing_card::muted(QStringLiteral("Only the first 5,000 members are shown; search to find the others."),
                                             theme::TextRole::Label, parent);
        cap->setObjectName(QStringLiteral("teamCapNotice"));
        // Visibility is set from the present value here and then follows each change. The
        // subscription has to be kept in m_bindings, since it captures the label as a plain
        // pointer.
        cap->setVisible(c->listCapReached.value());
        m_bindings.push_back(c->listCapReached.subscribe([cap](bool on) { cap->setVisible(on); }));
        return cap;
    };
    o.searchPlaceholder = TranslationKeys::textSearch();
    o.searchText = &c->searchText;
    o.onSearch = [c](const QString& text) { c->filterList(text); };
    o.tabs = [c] {
        std::vector<kit::ListingTab> tabs;
        for (const auto& tab : c->tabs)
            tabs.push_back({tab.id, tab.label});
        return tabs;
    };
    o.selectedTab = [c] { return c->selectedTabId.value(); };
    o.onTab = [c](const QString& id) { c->selectTab(id); };
    // The pills take the look's colours when they are built.
    o.watchTabs = [c](fw::Region& tabs) { tabs.watch(c->selectedTabId).watch(ThemeState::instance().isDark()); };
    o.isLoading = [c] { return c->loading.value(); };
    // Emptiness is judged on the whole filtered list, not on the page shown.
    o.isEmpty = [c] { return c->shownMembers.empty(); };
    o.emptyText = QStringLiteral("No Record Found\nWe couldn't find any activity at this moment");
    // The grid's page of placeholder cards while the members load; the table has its own rows.
    o.skeleton = [c](QWidget* parent) -> QWidget* { return team_grid::skeleton(std::max(1, c->rowsPerPage.value()), parent); };
    o.skeletonOverRowView = true;

    kit::ListingTable t;
    t.objectName = QStringLiteral("teamTable");
    t.columns = {{QStringLiteral("name"), QStringLiteral("Name"), 220},
                 {QStringLiteral("userId"), QStringLiteral("User ID"), 180},
                 {QStringLiteral("role"), QStringLiteral("Role"), 200},
                 {QStringLiteral("status"), QStringLiteral("Status"), 150}};
    t.rowCount = [c] { return teamRowsOnPage(*c); };
    // A row that has left the page since the table last counted gives an empty row instead of a
    // read past the list.
    t.rowAt = [c](int row) {
        const User* member = teamMemberOnPage(*c, row);
        return member ? teamMemberRow(*member) : grid::DataGridRow{};
    };
    t.loading = &c->loading;
    t.onRowTap = [c](int row) {
        // updateUser takes its member by value, so the coroutine keeps its own copy even if the
        // list is reloaded while it waits.
        if (const User* member = teamMemberOnPage(*c, row))
            fw::spawn(c->updateUser(*member), QStringLiteral("team.open"));
    };
    t.rowActions = [](int) {
        return std::vector<kit::ListingRowAction>{
            {kTeamOpenReport, grid::ActionIcon::ViewDetails, TranslationKeys::textViewDetails()},
            // The controller asks before it deletes and checks the right.
            {kTeamRemove, grid::ActionIcon::Delete, TranslationKeys::textDelete(), true}};
    };
    t.actionsAsMenu = true;
    t.onRowAction = [c](int row, const QString& id) {
        // The member is looked up when the action is chosen, by its place on the page; if that
        // place is now empty, nothing happens.
        const User* member = teamMemberOnPage(*c, row);
        if (!member)
            return;
        if (id == kTeamRemove)
            fw::spawn(c->deleteUserInfo(*member), QStringLiteral("team.delete"));
        else if (id == kTeamOpenReport)
            c->viewRoleReport(*member);
    };
    t.fitWidth = true;
    // The row count depends on the members, the page and the page size, so all three are watched
    // along with loading; leaving one out would let the table show old rows.
    t.watch = [c](fw::Region& rows) { rows.watch(c->shownMembers).watch(c->page).watch(c->rowsPerPage).watch(c->loading); };
    o.table = std::move(t);
    // The pages go with both the table and the grid: each shows the page chosen.
    o.pages = kit::ListingTablePages{&c->page, &c->rowsPerPage, [c] { return c->pageCount(); },
                                     [c](int rows) { c->setRowsPerPage(rows); }};

    // The grid of cards: the same page of members, painted.
    o.rowView = [this, c](QWidget* parent) -> QWidget* {
        auto* cards = new QListView(parent);
        cards->setObjectName(QStringLiteral("teamGrid"));
        cards->setViewMode(QListView::IconMode);
        cards->setResizeMode(QListView::Adjust);
        cards->setMovement(QListView::Static);
        cards->setGridSize(QSize(250, 80));
        // A Qt view does not take ownership of its model: m_cards stays with this object, which is
        // why the destructor deletes the widgets first.
        cards->setModel(m_cards.get());
        cards->setItemDelegate(new TeamMemberRowDelegate(cards, 240));
        QObject::connect(cards, &QListView::clicked, cards, [this, c](const QModelIndex& index) {
            // The card is read from m_cards, the copy being painted, so the member opened is the
            // one under the pointer.
            if (const User* member = m_cards->rowAt(index.row()))
                fw::spawn(c->updateUser(*member), QStringLiteral("team.open"));
        });
        return cards;
    };
    o.showRowView = [c] { return c->displayMode.value() == ManageRolesWebController::kGrid; };
    // The body watches displayMode as well as the values the table watches, because the mode
    // decides whether the table or the grid is shown.
    o.watchBody = [c](fw::Region& body) {
        body.watch(c->shownMembers).watch(c->page).watch(c->rowsPerPage).watch(c->loading).watch(c->displayMode);
    };
    // Copies the current page into the cards' model; on page 1 at 10 per page that is members 10
    // to 19, counted from zero. The loose parameter list lets one lambda serve subscriptions that
    // pass different value types and also the plain call below. Every row here is under
    // teamRowsOnPage, so the lookup cannot return null.
    const auto fillCards = [this, c](auto&&...) {
        std::vector<User> slice;
        for (int row = 0; row < teamRowsOnPage(*c); ++row)
            slice.push_back(*teamMemberOnPage(*c, row));
        m_cards->assign(std::move(slice));
    };
    m_bindings.push_back(c->shownMembers.subscribe(fillCards));
    m_bindings.push_back(c->page.subscribe(fillCards));
    m_bindings.push_back(c->rowsPerPage.subscribe(fillCards));
    // The first fill shows members the controller already holds, without waiting for one of the
    // three values to change.
    fillCards();
    return kit::listingPage(std::move(o), nullptr);
}

QWidget* ManageRolesWebView::formPanel(QWidget* parent)
{
    ManageRolesWebController* c = m_controller.get();
    auto* side = new QWidget(parent);
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    auto* head = new QHBoxLayout;
    head->addWidget(teamHeading(QStringLiteral("Add/Update Role"), 18, side));
    head->addStretch(1);
    auto* clear = new QPushButton(QStringLiteral("Clear"), side);
    clear->setObjectName(QStringLiteral("clearFormButton"));
    // Clearing also lowers panelSelected, so in a narrow window this button leads back to the list
    // as well.
    QObject::connect(clear, &QPushButton::clicked, clear, [c] { c->clearUserData(); });
    head->addWidget(clear);
    column->addLayout(head);
    auto* scroll = new QScrollArea(side);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    TeamMemberFormPanelActions actions;
    actions.save = [c] { fw::spawn(c->checkFromCollection(), QStringLiteral("team.save")); };
    // Without a reset dialog the action is left unset, so the panel gets no reset callback at all.
    if (c->offersCredentialReset())
        actions.reset = [c] { fw::spawn(c->resetUserCredentials(), QStringLiteral("team.reset")); };
    actions.upload = [c] { teamUploadDocument(*c, c->form); };
    // The scroll area takes ownership of the form panel, and being resizable it stretches the
    // panel to its own width.
    scroll->setWidget(new TeamMemberFormPanel(c->form, actions, scroll));
    column->addWidget(scroll, 1);
    return side;
}
