/*
 * Builds the screens on which a manager decides what each role may do and see: the feature and
 * task permissions, the two menu allocations, and the hub that leads to those. The controllers
 * hold the working state; the views turn it into cards, pass each click on and show what the
 * controller then holds. When the role, search or look changes, a view throws its cards away and
 * builds them again, so the open or closed state of a tile is kept outside the tiles. Loads and
 * saves run as coroutines that check whether their view still exists before touching it.
 */
#include "app/modules/team/shared/views/team_access_views.h"

#include "app/core/constants/routes.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/navigation/startup_navigation.h"
#include "app/core/session/app_config_store.h"
#include "app/core/session/session_view.h"
#include "app/custom_widgets/cards/business_allocation_item.h"
#include "app/custom_widgets/cards/expansion_tile.h"
#include "app/custom_widgets/cards/flow_layout.h"
#include "app/custom_widgets/controls/choice_chips.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/controls/switch_tile.h"
#include "app/custom_widgets/layout/layout_clearing.h"
#include "app/custom_widgets/pickers/drop_down_bottom_sheet.h"
#include "app/custom_widgets/pickers/selector_box.h"
#include "app/custom_widgets/pickers/custom_search_field.h"
#include "app/custom_widgets/cards/tone_box.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/menus/popup_menu.h"
#include "app/models/business.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/team/shared/controllers/access_allocation_rules.h"
#include "app/modules/team/shared/controllers/feature_tasks_permission_assignment_controller.h"
#include "app/modules/team/shared/controllers/menu_allocations_controller.h"
#include "app/modules/team/shared/controllers/role_management_logic.h"
#include "app/modules/team/shared/widgets/team_widgets.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/theme/app_colors.h"
#include "app/theme/material_icon.h"
#include "app/theme/theme_state.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

#include <QtCore/QPointer>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

namespace {

// Plain text is set explicitly because QLabel otherwise guesses the format, and a role name or
// description with markup in it would be drawn as rich text.
QLabel* teamAccessPlain(const QString& text, QWidget* parent, bool wrap = true)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    label->setText(text);
    return label;
}

QString teamAccessRoleLabel(const QString& code)
{
    const QString label = role_management::roleDescriptionForCode(code);
    // A code without a label is still readable: "KITCHEN_HELPER" would show as "KITCHEN HELPER".
    // The copy is needed because replace() changes the string it is called on.
    return label.isEmpty() ? QString(code).replace(u'_', u' ') : label;
}

// `name` is both the object name and the selector of the style, so the border and background apply
// to the card and are not passed on to the widgets inside it. WA_StyledBackground has the plain
// QWidget paint that background.
QWidget* teamAccessCard(const QString& name, QWidget* parent)
{
    auto* card = new QWidget(parent);
    card->setObjectName(name);
    card->setAttribute(Qt::WA_StyledBackground);
    // Palette colours, so the card follows a change of look while it is shown.
    card->setStyleSheet(
        QStringLiteral("#%1{border:1px solid palette(mid);border-radius:10px;background:palette(base);}").arg(name));
    return card;
}

// Hands the layout for the cards back through `rows`. Its parent widget is the scrolled content,
// which the rebuild methods fetch with parentWidget() as the parent of new cards.
QScrollArea* teamAccessScroll(QWidget* parent, QVBoxLayout*& rows)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    rows = new QVBoxLayout(content);
    rows->setSpacing(10);
    scroll->setWidget(content);
    return scroll;
}

// One of the two allocation screens as a pop-up over the current screen, on the session's
// business.
fw::DialogHandle openMenuAllocationsDialog(fw::Navigator* navigator, bool secondary)
{
    fw::PopupOptions options;
    // The binding puts the controller into the pop-up's registry, where the page builder below
    // finds it. The business is copied out of the session at that moment; without a default
    // business the controller starts with none.
    options.bindings.push_back([secondary](const fw::RouteContext& ctx) {
        const Business* current = session_view::defaultBusiness();
        ctx.registry().put(std::make_shared<MenuAllocationsController>(
            secondary ? MenuAllocationsController::Kind::secondary : MenuAllocationsController::Kind::primary,
            ctx.registry().require<ControllerDialogs>(), current ? std::optional<Business>(*current) : std::nullopt));
    });
    return navigator->openDialog(
        [secondary](const fw::RouteContext& ctx) -> QWidget* {
            auto* view = new MenuAllocationsView(ctx.find<MenuAllocationsController>(), secondary, ctx.navigator());
            view->setMinimumSize(720, 560);
            view->setAutoFillBackground(true); // a pop-up paints its own card
            return view;
        },
        std::move(options));
}

} // namespace

// Finishes when the pop-up is closed, whichever way. What it closes with is not read here, unlike
// in the hub, which takes the business from it.
QCoro::Task<void> openSideMenuAllocationPopup(fw::Navigator* navigator)
{
    if (!navigator)
        co_return;
    const fw::DialogHandle handle = openMenuAllocationsDialog(navigator, true);
    auto closed = handle.result();
    co_await std::move(closed);
}

// Builds the whole frame first, with the toolbar and the hint hidden and no cards, and starts the
// load as its last step, because the load's end fills widgets that must exist by then. The compact
// form differs in the bar, the stacking of the toolbar, the role picker and the number of task
// columns; the data and the handling are the same.
FeatureTasksPermissionView::FeatureTasksPermissionView(std::shared_ptr<FeatureTasksPermissionAssignmentController> controller,
                                                       fw::Navigator* navigator, bool compact, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller)),
      m_navigator(navigator),
      m_compact(compact),
      m_saving(std::make_shared<fw::Rx<bool>>(false)),
      m_memory(std::make_shared<kitcards::ExpansionMemory>())
{
    setObjectName(compact ? QStringLiteral("FeatureTasksPermissionAssignmentMobView")
                          : QStringLiteral("FeatureTasksPermissionAssignmentWebView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    // Outlined with its menu icon beside the filled Save, which carries the save icon.
    CustomButtonOptions sideMenuLook = actionButtonLook(false);
    sideMenuLook.icon = QIcon(materialicons::pixmap(MaterialIcon::menu, 20, AppColors::primary(), 2.0));
    sideMenuLook.iconPadding = QMargins(0, 0, 6, 0);
    sideMenuLook.expandWidth = false;
    sideMenuLook.buttonPadding = QMargins(12, 0, 12, 0);
    sideMenuLook.buttonHeight = 40;
    m_sideMenu = new CustomButtonNew(
        compact ? QStringLiteral("Side Menu") : QStringLiteral("Side Menu Options"),
        [this] { fw::spawn(openSideMenuAllocationPopup(m_navigator), QStringLiteral("team.permissions.sideMenu")); },
        sideMenuLook, this);
    m_sideMenu->setObjectName(QStringLiteral("sideMenuOptionsButton"));
    m_sideMenu->setEnabled(false); // until the document is loaded
    CustomButtonOptions saveOptions = actionButtonLook(true);
    // The button watches the same value the click handler sets, so its loading look and the guard
    // against a second save cannot drift apart.
    saveOptions.isLoading = m_saving;
    saveOptions.buttonHeight = 40;
    saveOptions.icon = QIcon(materialicons::pixmap(MaterialIcon::save, 20, Qt::white, 2.0));
    saveOptions.iconPadding = QMargins(0, 0, 6, 0);
    saveOptions.expandWidth = false;
    saveOptions.buttonPadding = QMargins(12, 0, 12, 0);
    auto* save = new CustomButtonNew(
        QStringLiteral("Save"),
        [this] {
            if (m_saving->value())
                return;
            m_saving->set(true);
            // The lambda captures nothing and takes what it needs as parameters, because a
            // coroutine keeps its parameters but not the closure, which is gone once this handler
            // returns. The shared pointer keeps the controller alive until the save ends, even
            // when the view is closed; the QPointer tells whether the view still is there.
            auto run = [](QPointer<FeatureTasksPermissionView> self,
                          std::shared_ptr<FeatureTasksPermissionAssignmentController> c) -> QCoro::Task<void> {
                const auto outcome = co_await c->savePermissions();
                if (!self)
                    co_return;
                // Reset after every outcome, not just a success, or a refused save would leave the
                // button blocked.
                self->m_saving->set(false);
                // Saved: back to where the screen was opened from, and every menu and right of the
                // shell read again from the saved document.
                if (outcome == FeatureTasksPermissionAssignmentController::SaveOutcome::saved)
                    co_await PostBusinessOnboardingNavigation::completeAfterAccessChange();
            };
            fw::spawn(run(QPointer<FeatureTasksPermissionView>(this), m_controller), QStringLiteral("team.permissions.save"));
        },
        saveOptions, this);
    save->setObjectName(QStringLiteral("savePermissionsButton"));
    // A phone shows the program's bar with the back arrow and the title, and the two actions on a
    // row under it, where both stay in sight at a phone's width; a large screen the bar without a
    // back arrow, the two actions at its right.
    if (compact) {
        auto* bar = new CustomAppBarCustom(
            [this] {
                if (m_navigator)
                    m_navigator->back(fw::ArgMap{});
            },
            QStringLiteral("Feature & Task Permissions"), {}, this);
        bar->setObjectName(QStringLiteral("permissionAppBar"));
        column->addWidget(bar);
        auto* actions = new QHBoxLayout;
        actions->addStretch(1);
        actions->addWidget(m_sideMenu);
        actions->addWidget(save);
        column->addLayout(actions);
    } else {
        CustomAppBarOptions barOptions;
        barOptions.showBackButton = false;
        barOptions.actions = {m_sideMenu, save};
        auto* bar = new CustomAppBarCustom({}, QStringLiteral("Feature & Task Permissions"), std::move(barOptions), this);
        bar->setObjectName(QStringLiteral("permissionAppBar"));
        column->addWidget(bar);
    }

    // Search and role: side by side on a large screen, stacked on a phone.
    m_toolbar = new QWidget(this);
    m_toolbar->setObjectName(QStringLiteral("permissionToolbar"));
    // The cast gives both arms of the conditional one type, the common base QBoxLayout, through
    // which the search field and role box are added below.
    auto* tools = compact ? new QVBoxLayout(m_toolbar) : static_cast<QBoxLayout*>(new QHBoxLayout(m_toolbar));
    tools->setContentsMargins(0, 0, 0, 0);
    kit::SearchFieldOptions searchOptions;
    searchOptions.name = QStringLiteral("permissionSearchField");
    searchOptions.hintText = TranslationKeys::textSearch();
    searchOptions.onChanged = [this](const QString& text) {
        // The controller must have the text before rebuild(), which asks it for the sections that
        // match.
        m_controller->onSearchChanged(text);
        rebuild();
    };
    m_search = new kit::CustomSearchField(&m_searchText, std::move(searchOptions), m_toolbar);
    tools->addWidget(m_search, 1);
    // The role's box: a sheet of the roles on a phone, a menu under the box on a large screen.
    m_roleBox = new kit::SelectorBox(
        kit::pickers::Glyph::person,
        [this] {
            if (m_compact)
                openRoleSheet();
            else
                openRoleMenu();
        },
        m_toolbar);
    m_roleBox->setObjectName(QStringLiteral("roleSelector"));
    if (!compact)
        m_roleBox->setMinimumWidth(220);
    tools->addWidget(m_roleBox, 0, compact ? Qt::Alignment() : Qt::AlignVCenter);
    column->addWidget(m_toolbar);
    m_info = kit::toneBox(compact ? QStringLiteral("Expand sections to configure menu access & task permissions. Save to apply.")
                                  : QStringLiteral("Expand a section to configure menu access & task permissions. Save to apply."),
                          ToneBox::info, QStringLiteral("permissionInfoLine"), this);
    column->addWidget(m_info);
    // Both stay hidden until rebuild() knows whether there are menus to search and configure.
    m_toolbar->hide();
    m_info->hide();

    column->addWidget(teamAccessScroll(this, m_rows), 1);

    // The cards take the look's colours when they are built: after the look's palette is in place.
    m_bindings.push_back(ThemeState::instance().isDark().subscribe([this](bool) {
        QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
    }));
    start();
}

FeatureTasksPermissionView::~FeatureTasksPermissionView() = default;

// Loads once and then opens the screen for editing. Until that has succeeded the side menu button
// stays disabled and rebuild() shows no cards.
void FeatureTasksPermissionView::start()
{
    auto run = [](QPointer<FeatureTasksPermissionView> self,
                  std::shared_ptr<FeatureTasksPermissionAssignmentController> c) -> QCoro::Task<void> {
        const bool loaded = co_await c->load();
        if (!self)
            co_return;
        if (!loaded) {
            // Refused or unreadable: its toast says why, and nothing here may be edited.
            if (self->m_navigator && self->m_navigator->canPop())
                self->m_navigator->back(fw::ArgMap{});
            co_return;
        }
        // Has to be set before rebuild(), which otherwise stops right after clearing the rows.
        self->m_loaded = true;
        self->m_sideMenu->setEnabled(true);
        self->m_roleBox->setText(teamAccessRoleLabel(c->selectedRole));
        self->rebuild();
    };
    fw::spawn(run(QPointer<FeatureTasksPermissionView>(this), m_controller), QStringLiteral("team.permissions.load"));
}

// Offers the roles in a sheet, for the compact screen. A new choice changes the controller's
// `selectedRole` first and rebuilds after it, since the cards read their switches and ticks for
// that role.
void FeatureTasksPermissionView::openRoleSheet()
{
    if (m_controller->roleCodes().isEmpty())
        return;
    // The role sheet names itself, marks the current role and keeps to half the window.
    kit::OptionSheetLook look{QStringLiteral("Select role"), m_controller->selectedRole, true};
    std::vector<DropDown> options;
    for (const QString& code : m_controller->roleCodes())
        options.emplace_back(code, teamAccessRoleLabel(code));
    // The choice arrives after the sheet has closed; the screen may be gone by then.
    auto chosen = [self = QPointer<FeatureTasksPermissionView>(this)](const DropDown& choice) {
        if (!self || choice.id.isEmpty())
            return;
        self->m_roleBox->setText(teamAccessRoleLabel(choice.id));
        // Choosing the current role again ends here and spares a rebuild of the cards.
        if (choice.id == self->m_controller->selectedRole)
            return;
        self->m_controller->selectedRole = choice.id;
        self->rebuild();
    };
    kit::CustomDropDownBottomSheet::showChoiceSheet(std::move(options), std::move(look), std::move(chosen), m_navigator);
}

// The same choice as the sheet's, as a menu under the box. It is made afresh at each opening and
// deletes itself on closing, so its mark is set once and need not follow later changes.
void FeatureTasksPermissionView::openRoleMenu()
{
    if (m_controller->roleCodes().isEmpty() || !m_roleBox->isVisible())
        return;
    auto* menu = new QMenu(m_roleBox);
    menu->setObjectName(QStringLiteral("roleMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The current role is the menu's one checked row, drawn in the brand colour with its mark.
    kitlooks::choiceMenu(menu);
    for (const QString& code : m_controller->roleCodes()) {
        const bool current = code == m_controller->selectedRole;
        QAction* entry = menu->addAction((current ? QStringLiteral("✓ ") : QStringLiteral("   ")) + teamAccessRoleLabel(code));
        entry->setObjectName(QStringLiteral("roleMenu_") + code);
        // Only the current role is checkable, so no other row can take on a check mark when it is
        // clicked; the next opening marks the new role.
        entry->setCheckable(current);
        entry->setChecked(current);
        QFont font = entry->font();
        font.setWeight(current ? QFont::DemiBold : QFont::Normal);
        entry->setFont(font);
        connect(entry, &QAction::triggered, this, [self = QPointer<FeatureTasksPermissionView>(this), code] {
            if (!self || code == self->m_controller->selectedRole)
                return;
            self->m_controller->selectedRole = code;
            self->m_roleBox->setText(teamAccessRoleLabel(code));
            self->rebuild();
        });
    }
    kit::popupInWindow(menu, m_roleBox, m_roleBox->rect(), {kit::MenuEdge::Left, 0});
}

// Builds one feature's card: name and description as the title, a switch for its main menu entry
// where it has one, and its tasks as check boxes. The states are those of the selected role at the
// time of building, so a change of role needs new cards.
QWidget* FeatureTasksPermissionView::featureCard(const FeatureTasksPermissionAssignmentController::Feature& feature,
                                                 const QString& sectionKey, QWidget* parent)
{
    FeatureTasksPermissionAssignmentController* c = m_controller.get();
    // The section is part of the key, so a feature listed under two sections opens and closes
    // separately in each. Section "sales" with feature "F12" gives "sales_F12", or "mob_sales_F12"
    // on a compact screen.
    const QString key = (m_compact ? QStringLiteral("mob_") : QString()) + sectionKey + u'_' + feature.featureId;
    auto* card = teamAccessCard(QStringLiteral("feature_") + feature.featureId, parent);

    // Made without a parent; holdInTile() passes it on to the tile together with the body.
    auto* title = new QWidget;
    auto* titleColumn = new QVBoxLayout(title);
    titleColumn->setContentsMargins(0, 0, 0, 0);
    titleColumn->addWidget(teamHeading(feature.featureName, 14, title));
    if (!feature.featureDescription.isEmpty())
        titleColumn->addWidget(teamAccessPlain(feature.featureDescription, title));

    QWidget* mainMenu = nullptr;
    if (c->hasDashboardMenuForFeature(feature.featureId)) {
        // The callback needs the row, but the row is made with the callback already in hand. The
        // shared cell bridges that: it is empty at first and filled right after the row exists.
        // The QPointer in it turns null when the row is deleted, so a late call does not touch a
        // dead switch.
        auto shown = std::make_shared<QPointer<SwitchTile>>();
        // The row shows what the controller holds after the change, never the asked-for value.
        auto* row = new SwitchTile(QStringLiteral("Main menu"), QStringLiteral("Show in sidebar for this role."),
                                   c->isFeatureMenuAllocatedForSelectedRole(feature.featureId),
                                   [c, shown, id = feature.featureId](bool) {
                                       c->toggleFeatureMenuAllocation(id);
                                       if (*shown)
                                           (*shown)->setValue(c->isFeatureMenuAllocatedForSelectedRole(id));
                                   });
        *shown = row;
        row->setObjectName(QStringLiteral("menu_") + feature.featureId);
        row->setCompact(true);
        mainMenu = row;
    }

    auto* body = new QWidget;
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    if (!feature.tasks.empty()) {
        bodyColumn->addWidget(teamHeading(QStringLiteral("Tasks"), 13, body));
        auto* grid = new QGridLayout;
        const int perLine = m_compact ? 1 : 2;
        int index = 0;
        for (const auto& task : feature.tasks) {
            auto* box = new QCheckBox(task.optionName, body);
            box->setObjectName(QStringLiteral("task_") + task.optionId);
            box->setToolTip(task.description);
            // Set before the signal is connected; the other way round, showing a selected task
            // would already toggle it in the controller.
            box->setChecked(c->isTaskSelected(task.optionId));
            // The new check state is ignored, as the controller flips its own. Box and controller
            // agree only because the box started from the controller's state and each toggle
            // reaches it once.
            connect(box, &QCheckBox::toggled, this, [c, id = task.optionId](bool) { c->toggleTaskSelection(id); });
            auto* tile = new QVBoxLayout;
            tile->addWidget(box);
            if (!task.description.isEmpty())
                tile->addWidget(teamAccessPlain(task.description, body, false));
            grid->addLayout(tile, index / perLine, index % perLine);
            ++index;
        }
        bodyColumn->addLayout(grid);
    }

    kitcards::ExpansionTileOptions options;
    options.name = QStringLiteral("permFeature_") + feature.featureId;
    options.childrenPadding = QMargins(16, 0, 16, 12);
    // Stays null for a feature without a dashboard menu, and the tile then has nothing at its end.
    options.trailing = mainMenu;
    holdInTile(card, key, false, std::move(options), title, body);
    return card;
}

// Puts title and body into an expansion tile that fills the card, and notes the tile under its key
// so that the next rebuild() can read whether it was open.
void FeatureTasksPermissionView::holdInTile(QWidget* card, const QString& key, bool openByDefault,
                                            kitcards::ExpansionTileOptions options, QWidget* title, QWidget* body)
{
    auto* frame = new QVBoxLayout(card);
    frame->setContentsMargins(0, 0, 0, 0);
    // A state seen earlier wins over the default: a section the user closed stays closed when a
    // search would open it.
    options.initiallyExpanded = m_seen.value(key, openByDefault);
    options.memory = m_memory;
    options.memoryKey = key;
    auto* tile = new kitcards::CustomExpansionTile(title, body, options, card);
    m_tiles.push_back({key, tile});
    frame->addWidget(tile);
}

// Shows the controller's present state from scratch. The order matters: the open states are read
// from the old tiles, then the tiles are cleared away, and only then are new ones built, which
// take their state from `m_seen`.
void FeatureTasksPermissionView::rebuild()
{
    // A tile already on screen keeps its state through a new search or role.
    for (const auto& [key, tile] : m_tiles)
        if (tile)
            m_seen.insert(key, tile->isExpanded());
    m_tiles.clear();
    kit_layout::clearLayout(m_rows);
    if (!m_loaded)
        return;
    FeatureTasksPermissionAssignmentController* c = m_controller.get();
    QWidget* parent = m_rows->parentWidget();
    // Judged by the working menus, not by the search result, so the toolbar stays when a search
    // finds nothing and the user can change the text. It also picks between the two messages for
    // an empty list.
    const bool anyMenu = !c->workingMenus().empty();
    m_toolbar->setVisible(anyMenu);
    m_info->setVisible(anyMenu);
    m_roleBox->setVisible(!c->roleCodes().isEmpty());
    const auto sections = anyMenu ? c->groupedPermissionSections()
                                  : std::vector<FeatureTasksPermissionAssignmentController::Section>{};
    if (sections.empty()) {
        auto* empty = teamAccessPlain(anyMenu ? QStringLiteral("No features match your search.")
                                              : QStringLiteral("No features to display."),
                                      parent);
        empty->setObjectName(QStringLiteral("permissionEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        m_rows->addWidget(empty);
        m_rows->addStretch(1);
        return;
    }
    // During a search the sections are open by default, so the matches can be seen without a
    // click; the feature cards inside still start closed.
    const bool searching = !c->searchText().isEmpty();
    for (const auto& section : sections) {
        const QString key = (m_compact ? QStringLiteral("perm_parent_mob_") : QStringLiteral("perm_parent_")) + section.sectionKey;
        auto* card = teamAccessCard(QStringLiteral("section_") + section.sectionKey, parent);
        auto* title = new QWidget;
        auto* titleRow = new QHBoxLayout(title);
        titleRow->setContentsMargins(0, 0, 0, 0);
        auto* heading = teamHeading(section.title, 16, title);
        heading->setWordWrap(true);
        titleRow->addWidget(heading, 1);
        // Counts the features listed in this section now, the same rows the loop below turns into
        // cards.
        auto* badge = teamAccessPlain(QString::number(section.rows.size()), title, false);
        badge->setObjectName(QStringLiteral("sectionCount_") + section.sectionKey);
        titleRow->addWidget(badge);
        auto* body = new QWidget;
        auto* list = new QVBoxLayout(body);
        list->setContentsMargins(0, 0, 0, 0);
        list->setSpacing(8);
        // Each card gets the section's body as its parent, so it goes when the section is cleared.
        for (const auto& feature : section.rows)
            list->addWidget(featureCard(feature, section.sectionKey, body));
        kitcards::ExpansionTileOptions options;
        options.name = QStringLiteral("permSection_") + section.sectionKey;
        options.childrenPadding = QMargins(12, 0, 12, 12);
        holdInTile(card, key, searching, std::move(options), title, body);
        m_rows->addWidget(card);
    }
    // Takes up the spare height, so a few closed sections stay at the top instead of spreading
    // over the page.
    m_rows->addStretch(1);
}

// One view for both allocations; `secondary` picks the names, the captions and, in rebuild(), the
// rows. It must match the kind its controller was made with, since the view asks only for the rows
// of its own kind.
MenuAllocationsView::MenuAllocationsView(std::shared_ptr<MenuAllocationsController> controller, bool secondary,
                                         fw::Navigator* navigator, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller)),
      m_secondary(secondary),
      m_memory(std::make_shared<kitcards::ExpansionMemory>())
{
    setObjectName(secondary ? QStringLiteral("DashboardSideMenuAllocationView") : QStringLiteral("DashboardMenuAllocationView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    // The program's bar with its back arrow; leaving hands the business held back to the opener.
    auto* bar = new CustomAppBarCustom(
        [self = QPointer<MenuAllocationsView>(this), navigator] {
            // The business is read when the arrow is pressed, not when the bar is built, so the
            // opener gets the one held at that time.
            if (self && navigator)
                navigator->back(fw::ArgMap{{QStringLiteral("business"), self->m_controller->business()}});
        },
        secondary ? QStringLiteral("Secondary Options Allocation") : QStringLiteral("Primary Option Allocations"), {}, this);
    bar->setObjectName(QStringLiteral("allocationsTitle"));
    column->addWidget(bar);
    column->addWidget(teamAccessScroll(this, m_rows), 1);
    // The footer's one filled action.
    auto* save = new CustomButtonNew(
        secondary ? QStringLiteral("Save and Go Back") : QStringLiteral("Save"),
        [this] {
            // Takes its values as parameters for the same reason as the permission screen's save:
            // the coroutine outlives this closure.
            auto run = [](QPointer<MenuAllocationsView> self, std::shared_ptr<MenuAllocationsController> c) -> QCoro::Task<void> {
                const auto outcome = co_await c->save();
                // When the view was closed during the save, or the save did not succeed, there is
                // no move to another screen; the controller itself is held until the save has
                // ended.
                if (self && outcome == MenuAllocationsController::SaveOutcome::saved)
                    co_await PostBusinessOnboardingNavigation::completeAfterAccessChange();
            };
            fw::spawn(run(QPointer<MenuAllocationsView>(this), m_controller), QStringLiteral("team.allocations.save"));
        },
        actionButtonLook(true), this);
    save->setObjectName(QStringLiteral("saveAllocationsButton"));
    column->addWidget(save);
    // Comes before rebuild(), which asks the controller for its rows.
    m_controller->load();
    m_bindings.push_back(ThemeState::instance().isDark().subscribe([this](bool) { rebuild(); }));
    rebuild();
}

MenuAllocationsView::~MenuAllocationsView() = default;

// Clears the rows and builds them from the controller: the side menu entries as one flat list, the
// primary ones under a heading for each section. It runs at the start and at each change of look;
// a click on a chip does not need it.
void MenuAllocationsView::rebuild()
{
    kit_layout::clearLayout(m_rows);
    MenuAllocationsController* c = m_controller.get();
    QWidget* parent = m_rows->parentWidget();
    // One bordered row per entry, collapsed at first, headed by its title; opened, the eight role
    // chips wrap over as many lines as the width needs.
    auto addRow = [this, c, parent](const MenuAllocationsController::Row& row) {
        const QString name = QStringLiteral("allocation_") + row.id;
        auto* card = teamAccessCard(name, parent);
        auto* frame = new QVBoxLayout(card);
        frame->setContentsMargins(0, 0, 0, 0);
        auto* title = new QWidget;
        auto* titleRow = new QHBoxLayout(title);
        titleRow->setContentsMargins(0, 0, 0, 0);
        auto* heading = teamHeading(row.title, 14, title);
        heading->setWordWrap(false);
        heading->setMinimumWidth(0);
        // Ignored lets the layout make the heading narrower than its text, so a long title is cut
        // instead of widening the row. The tool tip holds the full title for that case.
        heading->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        heading->setToolTip(row.title);
        titleRow->addWidget(heading, 1);
        auto* body = new QWidget;
        auto* chips = new kitcards::FlowLayout(8, 8, body);
        for (const QString& role : access_rules::assignableRoles()) {
            QPushButton* chip = kit::toggleChip(teamAccessRoleLabel(role), QStringLiteral("chip_") + row.id + u'_' + role, body);
            // Set before the click is connected, and from the same question the handler asks
            // afterwards, so a chip always reads its state from the controller.
            chip->setChecked(c->isChipSelected(row.id, role));
            connect(chip, &QPushButton::clicked, this, [c, chip, id = row.id, role] {
                c->toggleAllocation(id, role);
                // The click has already changed the chip; this puts it back to what the controller
                // holds after the toggle, in case the two differ.
                chip->setChecked(c->isChipSelected(id, role));
            });
            chips->addWidget(chip);
        }
        kitcards::ExpansionTileOptions options;
        options.name = name + QStringLiteral("Tile");
        options.childrenPadding = QMargins(12, 0, 12, 12);
        // The memory belongs to the view and outlives the tiles that rebuild() replaces; the row's
        // id links a new tile to the state of the one before it.
        options.memory = m_memory;
        options.memoryKey = row.id;
        frame->addWidget(new kitcards::CustomExpansionTile(title, body, std::move(options), card));
        m_rows->addWidget(card);
    };
    if (m_secondary) {
        const auto rows = c->sideMenuRows();
        if (rows.empty()) {
            auto* empty = teamAccessPlain(QStringLiteral("No menus found."), parent);
            empty->setObjectName(QStringLiteral("noMenusFound"));
            empty->setAlignment(Qt::AlignCenter);
            m_rows->addWidget(empty, 1);
        }
        // With no rows this loop does nothing, and the message added above stands alone.
        for (const auto& row : rows)
            addRow(row);
    } else {
        for (const auto& section : c->sections()) {
            m_rows->addWidget(teamHeading(section.title, 16, parent));
            for (const auto& row : section.rows)
                addRow(row);
        }
    }
    m_rows->addStretch(1);
}

// The hub always holds a business, an empty one with the configured defaults when none was given,
// so the views can read `business` without a check.
MenuAllocationsHub::MenuAllocationsHub(std::optional<Business> opened)
    : business(opened ? std::move(*opened) : Business::empty(AppConfigStore::businessDefaults()))
{}

// Offers the two kinds of allocation and keeps the hub's business up to date with what each screen
// closes with. `popup` decides whether a choice opens a pop-up over this one or goes to a route of
// its own.
MenuAllocationsHubView::MenuAllocationsHubView(std::shared_ptr<MenuAllocationsHub> hub, fw::Navigator* navigator, bool popup,
                                               QWidget* parent)
    : QWidget(parent),
      m_hub(std::move(hub))
{
    setObjectName(QStringLiteral("BusinessDashboardMenuAllocationsMainView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    auto* bar = new CustomAppBarCustom(
        [hub = m_hub, navigator] {
            if (navigator)
                navigator->back(fw::ArgMap{{QStringLiteral("business"), hub->business}});
        },
        QStringLiteral("Activity Allocation"), {}, this);
    bar->setObjectName(QStringLiteral("allocationsHubBar"));
    column->addWidget(bar);
    auto* headline = teamHeading(TranslationKeys::textManageAccessWithAllocations(), 16, this);
    headline->setObjectName(QStringLiteral("allocationsHeadline"));
    column->addWidget(headline);
    column->addWidget(teamAccessPlain(TranslationKeys::selectOptionAndCustomizeAllocations(), this));
    // Both tiles share this one function and differ just in the path. It captures by value,
    // because each tile keeps a copy that is called long after the constructor has returned.
    auto open = [navigator, hub = m_hub, popup](const QString& path) {
        if (!navigator)
            return;
        if (popup) {
            // The screen works on the session's business; what it closes with becomes the hub's.
            auto follow = [](std::shared_ptr<MenuAllocationsHub> hub, fw::DialogHandle handle,
                             QString key) -> QCoro::Task<void> {
                auto closing = handle.result();
                const std::any result = co_await std::move(closing);
                // A screen closed without a business under this key leaves the hub's as it was.
                if (const auto saved = fw::argValue<Business>(result, key))
                    hub->business = *saved;
            };
            // The path picks the kind here: the side menu route opens the secondary allocations,
            // the other one the primary.
            fw::spawn(follow(hub, openMenuAllocationsDialog(navigator, path == Routes::BUSINESS_DASHBOARD_SIDE_MENU_ALLOCATIONS),
                             QStringLiteral("business")),
                      QStringLiteral("team.allocations.hubPopup"));
            return;
        }
        // No string literal and no braced list inside the coroutine: g++ 12 cannot build them there.
        auto run = [](fw::Navigator* nav, std::shared_ptr<MenuAllocationsHub> hub, QString path,
                      QString key) -> QCoro::Task<void> {
            fw::ArgMap args;
            // The route is given the hub's business and may return a changed one under the same
            // key, so a second visit starts from the result of the first.
            args[key] = hub->business;
            const std::any result = co_await nav->toNamed(path, std::move(args));
            if (const auto saved = fw::argValue<Business>(result, key))
                hub->business = *saved;
        };
        fw::spawn(run(navigator, hub, path, QStringLiteral("business")), QStringLiteral("team.allocations.hub"));
    };
    // One tile per kind of allocation: its title, what it allocates, the forward arrow.
    const std::pair<const char*, BusinessAllocationItem::Content> options[] = {
        {"primaryAllocationOption",
         {QString(), QStringLiteral("Primary Options Allocation"), QStringLiteral("Click to allocate primary options to specific role")}},
        {"secondaryAllocationOption",
         {QString(), QStringLiteral("Secondary Options Allocation"), QStringLiteral("Click to allocate secondary options")}},
    };
    for (const auto& [name, content] : options) {
        // The tile's name doubles as its object name and as the choice of route; every name but
        // the first leads to the side menu allocations, so a third tile would need its own case.
        const QString path = QLatin1String(name) == QLatin1String("primaryAllocationOption")
            ? Routes::BUSINESS_DASHBOARD_MENU_ALLOCATIONS
            : Routes::BUSINESS_DASHBOARD_SIDE_MENU_ALLOCATIONS;
        auto* tile = new BusinessAllocationItem(content, [open, path] { open(path); }, this);
        tile->setObjectName(QString::fromLatin1(name));
        column->addWidget(tile);
    }
    column->addStretch(1);
}

// Opens the hub as a pop-up over whatever is shown and finishes when it is closed. The business it
// closes with is not passed to the caller.
QCoro::Task<void> showMenuAllocationsPopup(Business business)
{
    fw::Navigator* navigator = fw::Navigator::root();
    // Without a root navigator there is nothing to open the pop-up on, and the call ends quietly.
    if (!navigator)
        co_return;
    fw::PopupOptions options;
    // The business is copied into the binding, which puts the hub in the registry for the page
    // builder below to find.
    options.bindings.push_back(
        [business](const fw::RouteContext& ctx) { ctx.registry().put(std::make_shared<MenuAllocationsHub>(business)); });
    const fw::DialogHandle handle = navigator->openDialog(
        [](const fw::RouteContext& ctx) -> QWidget* {
            // `popup` is true here, so the tiles open their screens as further pop-ups above this
            // one.
            auto* view = new MenuAllocationsHubView(ctx.find<MenuAllocationsHub>(), ctx.navigator(), true);
            view->setMinimumSize(520, 300);
            view->setAutoFillBackground(true);
            return view;
        },
        std::move(options));
    auto closed = handle.result();
    co_await std::move(closed);
}
