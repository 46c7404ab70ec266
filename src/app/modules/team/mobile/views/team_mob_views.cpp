/*
 * Builds the three phone screens for the team: the paged member list, the add or edit form, and
 * the member's details. Each view hands its controller to the base class and then works through a
 * plain pointer, which the button and list callbacks capture to start the controller's coroutines.
 * Changes come back through subscriptions kept in m_bindings: they refill the list model, switch
 * the form's input on or off, or rebuild the detail cards. The helpers at the top make the app
 * bar, cards and loading rows these screens are put together from.
 */
#include "app/modules/team/mobile/views/team_mob_views.h"

#include "app/core/constants/translation_keys.h"
#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/app_bars/app_bar_icon_button.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/layout/entry_card.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/layout_clearing.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/modules/team/mobile/controllers/create_update_team_controller.h"
#include "app/modules/team/mobile/controllers/detail_team_controller.h"
#include "app/modules/team/shared/controllers/manage_team_controller.h"
#include "app/modules/team/shared/widgets/team_widgets.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"
#include "framework/async.h"
#include "framework/list_model.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>

namespace {

// The phone app bar: back, the title, and the screen's actions at the right.
QWidget* teamMobAppBar(QWidget* page, const QString& title, std::function<void()> back, std::vector<QWidget*> actions = {})
{
    CustomAppBarOptions options;
    options.actions = std::move(actions);
    return new CustomAppBarCustom(std::move(back), title, std::move(options), page);
}

// An icon in the app bar's action strip, named and told to assistive tools by `label`.
AppBarIconButton* teamBarIcon(MaterialIcon icon, const QString& label, const QString& name, std::function<QColor()> tint)
{
    // The tint is a function, not a colour, so the callers' lambdas look the colour up when they
    // are called instead of fixing it here.
    auto* button = new AppBarIconButton(icon, customSizeScaler(22), customSizeScaler(8), std::move(tint));
    button->setObjectName(name);
    button->setToolTip(label);
    button->setAccessibleName(label);
    return button;
}

// A fact of the member: its icon in a tinted well, the label over the value, on an outlined card.
QWidget* teamDetailCard(MaterialIcon icon, const QString& label, const QString& value, const QString& name, QWidget* parent)
{
    QFrame* card = kit::listing_card::outlined(false, parent);
    card->setObjectName(name);
    auto* row = new QHBoxLayout(card);
    auto* well = kit::listing_card::tintedIconWell(icon, AppColors::primary(), card);
    // The parts' names are derived from the card's: "detailPhone" gives "detailPhoneIcon" and
    // "detailPhoneValue".
    well->setObjectName(name + QStringLiteral("Icon"));
    row->addWidget(well, 0, Qt::AlignVCenter);
    QVBoxLayout* lines = kit::listing_card::captionOver(label, value, card);
    // Index 1 is the value, below the label at index 0, so captionOver has to return at least two
    // items. The check covers an item that is not a widget, for which widget() is null.
    if (QWidget* shown = lines->itemAt(1)->widget())
        shown->setObjectName(name + QStringLiteral("Value"));
    row->addLayout(lines, 1);
    return card;
}

// A card that opens another screen: its icon in a well, the title over what it opens, the arrow.
QPushButton* teamNavCard(const QString& glyph, const QString& title, const QString& subtitle, const QString& name,
                         std::function<void()> onTap, QWidget* parent)
{
    return kit::listing_card::entryCard(
        {.objectName = name, .glyph = glyph, .title = title, .caption = subtitle, .onTap = std::move(onTap), .primaryTint = true},
        parent);
}

} // namespace

namespace {

// A member row's shape: the icon's square, three lines of falling width (name, id, role) and the
// status pill with its dot and its word, in the row's bordered card.
QWidget* teamMemberSkeletonRow(QWidget* parent)
{
    QFrame* card = kit::listing_card::plain(parent);
    card->setObjectName(QStringLiteral("teamSkeletonRow"));
    auto* row = new QHBoxLayout(card);
    row->setSpacing(theme::space::xl);
    row->addWidget(new ShimmerBox(40, 40, 10, card), 0, Qt::AlignVCenter);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(theme::space::s);
    lines->addWidget(new ShimmerBox(140, 14, 4, card));
    lines->addWidget(new ShimmerBox(100, 12, 4, card));
    lines->addWidget(new ShimmerBox(70, 12, 4, card));
    row->addLayout(lines);
    // The stretch takes up the spare width, keeping the text lines at the left and the pill at the
    // right edge.
    row->addStretch(1);
    auto* pill = new QHBoxLayout;
    pill->setSpacing(theme::space::s);
    pill->addWidget(new ShimmerBox(8, 8, 4, card), 0, Qt::AlignVCenter);
    pill->addWidget(new ShimmerBox(48, 12, 6, card), 0, Qt::AlignVCenter);
    row->addLayout(pill);
    return card;
}

QWidget* teamMemberSkeleton(QWidget* parent)
{
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("teamSkeleton"));
    auto* column = new QVBoxLayout(holder);
    // The holder adds no margins of its own, so the rows fill the whole space the list page gives
    // them.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(theme::space::l);
    for (int i = 0; i < 15; ++i)
        column->addWidget(teamMemberSkeletonRow(holder));
    return holder;
}

} // namespace

// Sets up the listing page around the controller's state. Rows are not read from the controller
// directly: the list shows m_model, and the fill function copies the current page slice into it
// whenever the members, the page or the page size change.
ManageTeamMobView::ManageTeamMobView(std::shared_ptr<ManageTeamController> controller, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("ManageTeamView"), parent),
      m_model(std::make_unique<fw::ListModel<User>>([](const User& m) { return m.name; }))
{
    // Read from m_controller, since the constructor's parameter has already been moved into the
    // base class.
    ManageTeamController* c = m_controller.get();
    auto* column = new QVBoxLayout(this);
    kit::ListingPageOptions o = kit::listingOptions(
        QStringLiteral("team"), TranslationKeys::textTeamManagement(),
        [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("team.list.back")); }, QStringLiteral("teamListPanel"));
    kit::ListingAction add{QStringLiteral("Add New"), QStringLiteral("addNewMemberButton"),
                           [c] { fw::spawn(c->addNewUser(), QStringLiteral("team.list.add")); }};
    add.icon = MaterialIcon::add;
    o.actions = {add};
    o.searchPlaceholder = TranslationKeys::textSearch();
    // The page gets the address of the controller's own search text, so the controller has to
    // outlive the page; the destructor sees to that order.
    o.searchText = &c->searchText;
    o.onSearch = [c](const QString& text) { c->filterList(text); };
    o.isLoading = [c] { return c->loading.value(); };
    // Emptiness is judged on all the shown members, not on the current page's slice.
    o.isEmpty = [c] { return c->shownMembers.empty(); };
    // Fifteen shimmering rows shaped like member rows stand in the list's place while it loads.
    o.skeleton = [](QWidget* parent) { return teamMemberSkeleton(parent); };
    o.skeletonOverRowView = true;
    o.emptyText = QStringLiteral("No Record Found\nWe couldn't find any activity at this moment");
    // The members of the page, painted.
    o.rowView = [this, c](QWidget* parent) -> QWidget* {
        // The list only borrows the model, which the view owns, while the delegate is the list's
        // child and goes with it.
        auto* list = new QListView(parent);
        list->setObjectName(QStringLiteral("teamList"));
        fw::setUpRowView(list, m_model.get(), new TeamMemberRowDelegate(list));
        // The row is looked up in the model at the moment of the click, so it is the member now at
        // that position. An index without a row gives null and opens nothing.
        QObject::connect(list, &QListView::clicked, list, [this, c](const QModelIndex& index) {
            if (const User* member = m_model->rowAt(index.row()))
                fw::spawn(c->openMember(*member), QStringLiteral("team.list.open"));
        });
        return list;
    };
    // The pager works on the same page and rowsPerPage values that fill subscribes to below, so
    // turning a page also refills the model.
    o.pages = kit::ListingTablePages{&c->page, &c->rowsPerPage, [c] { return c->pageCount(); },
                                     [c](int rows) { c->setRowsPerPage(rows); }};
    o.compactPages = true;
    // Names the values the page's body depends on. The loading and empty checks above are plain
    // functions that announce no change themselves, so the values they read have to be among those
    // watched here.
    o.watchBody = [c](fw::Region& body) { body.watch(c->shownMembers).watch(c->page).watch(c->rowsPerPage).watch(c->loading); };
    column->addWidget(kit::listingPage(std::move(o), this));
    // Takes any arguments and ignores them: the subscriptions pass values of different types, and
    // the direct call below passes none. The slice is always read afresh from the controller.
    const auto fill = [this, c](auto&&...) { m_model->assign(c->pageSlice()); };
    m_bindings.push_back(c->shownMembers.subscribe(fill));
    m_bindings.push_back(c->page.subscribe(fill));
    m_bindings.push_back(c->rowsPerPage.subscribe(fill));
    // Fills the model with the current page straight away, without waiting for a first change.
    fill();
}

// The children are deleted here by hand because QWidget's own destructor would do it only after
// m_model is gone, leaving the list over a destroyed model. The subscriptions are dropped before
// that, so no change can call fill during the teardown.
ManageTeamMobView::~ManageTeamMobView()
{
    // The page (its list over the model, its pager over the controller's figures) goes first.
    m_bindings.clear();
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

// Puts the shared member form panel in a scroll area under the app bar and connects its actions to
// the controller. The fields belong to the controller's form, which the panel is given directly,
// so the view copies no values in or out.
CreateUpdateTeamMobView::CreateUpdateTeamMobView(std::shared_ptr<CreateUpdateTeamController> controller, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("CreateUpdateTeamView"), parent)
{
    CreateUpdateTeamController* c = m_controller.get();
    auto* column = new QVBoxLayout(this);
    // One title whether a member is added or edited, as the staff screens have always read.
    column->addWidget(teamMobAppBar(this, TranslationKeys::textAddEmployee(),
                                    [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("team.form.back")); }));
    auto* scroll = new QScrollArea(this);
    // Lets the panel follow the width of the scroll area instead of keeping its own size.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    TeamMemberFormPanelActions actions;
    actions.save = [c] { fw::spawn(c->checkFromCollection(), QStringLiteral("team.form.save")); };
    // Without a reset dialog the action stays an empty function, so there is nothing to call for
    // it.
    if (c->offersCredentialReset())
        actions.reset = [c] { fw::spawn(c->resetUserCredentials(), QStringLiteral("team.form.reset")); };
    actions.upload = [c] { teamUploadDocument(*c, c->form); };
    auto* panel = new TeamMemberFormPanel(c->form, actions, scroll);
    // The scroll area takes ownership of the panel from here on.
    scroll->setWidget(panel);
    column->addWidget(scroll, 1);
    // Without the right the fields take no input; Save still answers with the refusal.
    auto applyAllowed = [panel](bool allowed) {
        // The search goes through all descendants, but only those that exist at the time of the
        // call, so it has to run after the panel is built. The attribute is set both ways: a right
        // granted later gives the fields the mouse back.
        for (QWidget* w : panel->findChildren<QWidget*>())
            if (w->objectName() != QLatin1String("teamSaveButton")
                && !w->objectName().startsWith(QLatin1String("teamSaveButton")))
                w->setAttribute(Qt::WA_TransparentForMouseEvents, !allowed);
    };
    m_bindings.push_back(c->editAllowed.subscribe(applyAllowed));
    // The controller settled editAllowed in its constructor, before this view could subscribe, so
    // the present value is applied once by hand.
    applyAllowed(c->editAllowed.value());
}

CreateUpdateTeamMobView::~CreateUpdateTeamMobView() = default;

// Lays out the fact cards at the top and the navigation cards at the bottom. Only the fact cards
// are rebuilt later; the app bar and the navigation cards are made once, here.
DetailTeamMobView::DetailTeamMobView(std::shared_ptr<DetailTeamController> controller, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("DetailTeamView"), parent)
{
    DetailTeamController* c = m_controller.get();
    auto* column = new QVBoxLayout(this);
    auto* remove = teamBarIcon(MaterialIcon::deleteOutline, TranslationKeys::textDelete(), QStringLiteral("deleteMemberButton"),
                               [] { return AppColors::instance().danger; });
    auto* edit = teamBarIcon(MaterialIcon::edit, QStringLiteral("Edit"), QStringLiteral("editMemberButton"),
                             [] { return AppColors::primary(); });
    column->addWidget(teamMobAppBar(this, c->member.value().name,
                                    [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("team.detail.back")); }, {remove, edit}));
    // The fact cards get a widget and layout of their own, so showMember can clear them without
    // touching the rest of the column.
    auto* cards = new QWidget(this);
    m_cards = new QVBoxLayout(cards);
    m_cards->setContentsMargins(0, 0, 0, 0);
    column->addWidget(cards);
    // Takes the free height, which pushes the navigation cards down to the bottom of the screen.
    column->addStretch(1);
    column->addWidget(teamNavCard(QStringLiteral("🧩"), QStringLiteral("Activity Allocation"),
                                  QStringLiteral("Manage menu and activity allocations"), QStringLiteral("activityAllocationCard"),
                                  [c] { c->navigateToActivityAllocation(); }, this));
    column->addWidget(teamNavCard(QStringLiteral("🔒"), QStringLiteral("Permission"), QStringLiteral("View or edit permissions for this role"),
                                  QStringLiteral("permissionCard"), [c] { c->navigateToPermission(); }, this));
    const QString report = c->reportTitle();
    // A role without a report gets no card. For ORDER_TAKER the title is "Sales History" and the
    // caption becomes "View sales history".
    if (!report.isEmpty())
        column->addWidget(teamNavCard(QStringLiteral("🧾"), report, QStringLiteral("View ") + report.toLower(),
                                      QStringLiteral("roleReportCard"), [c] { c->viewSalesHistory(); }, this));
    connect(remove, &QAbstractButton::clicked, this, [c] { fw::spawn(c->deleteUser(), QStringLiteral("team.detail.delete")); });
    connect(edit, &QAbstractButton::clicked, this, [c] { fw::spawn(c->updateUser(), QStringLiteral("team.detail.edit")); });
    m_bindings.push_back(c->member.subscribe([this](const User&) { showMember(); }));
    // A change of theme rebuilds the cards as well, so they are made again under the new theme.
    m_bindings.push_back(ThemeState::instance().isDark().subscribe([this](bool) { showMember(); }));
    // The first build; m_cards has to be set by now, as showMember works on it.
    showMember();
}

DetailTeamMobView::~DetailTeamMobView() = default;

// Runs at construction and again on each change of the member or the theme, building the three
// cards from the controller's current values.
void DetailTeamMobView::showMember()
{
    // Without this each run would add three more cards below the old ones.
    kit_layout::clearLayout(m_cards);
    DetailTeamController* c = m_controller.get();
    // The widget that holds the layout becomes the parent of the new cards, so they are deleted
    // with it.
    QWidget* parent = m_cards->parentWidget();
    m_cards->addWidget(
        teamDetailCard(MaterialIcon::phone, TranslationKeys::textPhoneNumber(), c->member.value().phoneNo, QStringLiteral("detailPhone"), parent));
    m_cards->addWidget(teamDetailCard(MaterialIcon::badge, TranslationKeys::textRole(), c->roleLabel(), QStringLiteral("detailRole"), parent));
    m_cards->addWidget(teamDetailCard(MaterialIcon::schedule, TranslationKeys::textShift(), c->shiftLabel(), QStringLiteral("detailShift"), parent));
}
