#include "app/modules/team/web/views/manage_roles_web_view.h"

#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/custom_widgets/tables/data_grid.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"
#include "app/custom_widgets/tables/pagination_bar.h"
#include "app/modules/team/shared/controllers/role_management_logic.h"
#include "app/modules/team/shared/widgets/team_widgets.h"
#include "app/modules/team/web/controllers/manage_roles_web_controller.h"
#include "app/shell/theme/app_colors.h"
#include "app/shell/theme/theme_state.h"
#include "framework/async.h"
#include "framework/list_model.h"

#include <QtWidgets/QBoxLayout>
#include <cmath>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>

// The table's rows: the members of the current page.
class TeamMemberTableSource : public grid::DataGridSource {
public:
    explicit TeamMemberTableSource(ManageRolesWebController* controller) : m_controller(controller) {}
    void reload()
    {
        m_rows = m_controller->pageSlice();
        notifyChanged();
    }
    int rowCount() const override { return int(m_rows.size()); }
    const User* at(int index) const { return index >= 0 && index < rowCount() ? &m_rows[size_t(index)] : nullptr; }
    grid::DataGridRow rowAt(int index) const override
    {
        using grid::TableDesignUtil;
        const User& m = m_rows[size_t(index)];
        const auto cells = role_management::buildTableRowMap(m);
        grid::DataGridRow row;
        row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("name"), cells.at(QStringLiteral("name"))));
        row.cells.push_back(
            TableDesignUtil::normalDataGridCellStart(QStringLiteral("userId"), cells.at(QStringLiteral("userId"))));
        row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("role"), cells.at(QStringLiteral("role"))));
        row.cells.push_back(TableDesignUtil::activeInActiveStatusGridCell(QStringLiteral("status"), m.status));
        row.cells.push_back(TableDesignUtil::tableRowMoreActionsDataGridCell());
        return row;
    }

private:
    ManageRolesWebController* m_controller;
    std::vector<User> m_rows;
};

namespace {

QPushButton* manageRolesPill(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setCheckable(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton{border:1px solid %1;border-radius:14px;padding:5px 14px;background:%2;color:%3;}"
                                    "QPushButton:checked{background:%4;color:white;border-color:%4;}")
                         .arg(AppColors::instance().borderSoft.name(), AppColors::instance().cardSurface.name(),
                              AppColors::instance().shade800.name(), AppColors::primary().name()));
    return b;
}

} // namespace

ManageRolesWebView::ManageRolesWebView(std::shared_ptr<ManageRolesWebController> controller, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller)),
      m_source(std::make_unique<TeamMemberTableSource>(m_controller.get())),
      m_cards(std::make_unique<fw::ListModel<User>>([](const User& m) { return m.name; }))
{
    setObjectName(QStringLiteral("ManageRolesWebView"));
    ManageRolesWebController* c = m_controller.get();
    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(16, 12, 16, 12);
    root->setSpacing(12);

    m_listPanel = new QWidget(this);
    auto* list = new QVBoxLayout(m_listPanel);
    list->setContentsMargins(0, 0, 0, 0);
    auto* head = new QHBoxLayout;
    head->addWidget(teamHeading(TranslationKeys::textTeamManagement(), 22, m_listPanel));
    head->addStretch(1);
    m_mode = new QPushButton(m_listPanel);
    m_mode->setObjectName(QStringLiteral("displayModeButton"));
    head->addWidget(m_mode);
    auto* refresh = new QPushButton(QStringLiteral("Refresh"), m_listPanel);
    refresh->setObjectName(QStringLiteral("refreshButton"));
    head->addWidget(refresh);
    list->addLayout(head);
    m_search = new QLineEdit(m_listPanel);
    m_search->setObjectName(QStringLiteral("teamSearchField"));
    m_search->setPlaceholderText(TranslationKeys::textSearch());
    list->addWidget(m_search);
    // The role tabs scroll sideways rather than squeeze their labels.
    auto* tabScroll = new QScrollArea(m_listPanel);
    tabScroll->setFrameShape(QFrame::NoFrame);
    tabScroll->setWidgetResizable(true);
    tabScroll->setFixedHeight(46);
    tabScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* tabRow = new QWidget(tabScroll);
    m_tabs = new QHBoxLayout(tabRow);
    m_tabs->setContentsMargins(0, 2, 0, 2);
    m_tabs->setSpacing(6);
    tabScroll->setWidget(tabRow);
    list->addWidget(tabScroll);
    auto* cap = new QLabel(QStringLiteral("Only the first 5,000 members are shown; search to find the others."), m_listPanel);
    cap->setObjectName(QStringLiteral("teamCapNotice"));
    cap->setTextFormat(Qt::PlainText);
    m_capNotice = cap;
    list->addWidget(cap);

    m_body = new QStackedWidget(m_listPanel);
    grid::DataTableAreaOptions options;
    options.widths = {{QStringLiteral("name"), 220},
                      {QStringLiteral("userId"), 180},
                      {QStringLiteral("role"), 200},
                      {QStringLiteral("status"), 150},
                      {grid::TableDesignUtil::kActionColumn, 68}};
    options.columns = {grid::normalGridColumn(QStringLiteral("name"), QStringLiteral("Name"), true),
                       grid::normalGridColumn(QStringLiteral("userId"), QStringLiteral("User ID"), true),
                       grid::normalGridColumn(QStringLiteral("role"), QStringLiteral("Role"), true),
                       grid::normalGridColumn(QStringLiteral("status"), QStringLiteral("Status")),
                       grid::normalGridColumn(grid::TableDesignUtil::kActionColumn, QString())};
    options.outerPadding = grid::listingTableOuterPadding();
    options.showVerticalScrollbar = true;
    options.onCellTap = [this, c](const grid::DataGridCellTapDetails& tap) {
        if (tap.column.columnName == grid::TableDesignUtil::kActionColumn)
            return;
        // Row 0 is the header.
        if (const User* member = m_source->at(tap.rowColumnIndex.rowIndex - 1))
            fw::spawn(c->updateUser(*member), QStringLiteral("team.open"));
    };
    m_table = new grid::DataTableArea(m_source.get(), m_tableLoading, options, m_body);
    m_table->setObjectName(QStringLiteral("teamTable"));
    m_body->addWidget(m_table);
    m_grid = new QListView(m_body);
    m_grid->setObjectName(QStringLiteral("teamGrid"));
    m_grid->setViewMode(QListView::IconMode);
    m_grid->setResizeMode(QListView::Adjust);
    m_grid->setMovement(QListView::Static);
    m_grid->setGridSize(QSize(250, 80));
    m_grid->setModel(m_cards.get());
    m_grid->setItemDelegate(new TeamMemberRowDelegate(m_grid, 240));
    m_body->addWidget(m_grid);
    m_empty = new NoRecordBody(QStringLiteral("No Record Found"), QStringLiteral("We couldn't find any activity at this moment"),
                               nullptr, std::nullopt, m_body);
    m_empty->setObjectName(QStringLiteral("teamEmpty"));
    m_body->addWidget(m_empty);
    list->addWidget(m_body, 1);
    m_pager = new grid::QdPaginationBar(
        c->page, c->rowsPerPage, [c] { return c->pageCount(); }, [c](int rows) { c->setRowsPerPage(rows); }, {}, m_listPanel);
    list->addWidget(m_pager);
    root->addWidget(m_listPanel, 9);

    auto* formSide = new QWidget(this);
    auto* formColumn = new QVBoxLayout(formSide);
    formColumn->setContentsMargins(0, 0, 0, 0);
    auto* formHead = new QHBoxLayout;
    formHead->addWidget(teamHeading(QStringLiteral("Add/Update Role"), 18, formSide));
    formHead->addStretch(1);
    auto* clear = new QPushButton(QStringLiteral("Clear"), formSide);
    clear->setObjectName(QStringLiteral("clearFormButton"));
    formHead->addWidget(clear);
    formColumn->addLayout(formHead);
    auto* scroll = new QScrollArea(formSide);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    TeamMemberFormPanelActions actions;
    actions.save = [c] { fw::spawn(c->checkFromCollection(), QStringLiteral("team.save")); };
    if (c->offersCredentialReset())
        actions.reset = [c] { fw::spawn(c->resetUserCredentials(), QStringLiteral("team.reset")); };
    actions.upload = [c] { teamUploadDocument(*c, c->form); };
    scroll->setWidget(new TeamMemberFormPanel(c->form, actions, scroll));
    formColumn->addWidget(scroll, 1);
    auto* back = new QPushButton(QStringLiteral("Back"), formSide);
    back->setObjectName(QStringLiteral("narrowBackButton"));
    formColumn->addWidget(back);
    m_back = back;
    m_formPanel = formSide;
    root->addWidget(formSide, 4);

    connect(m_search, &QLineEdit::textEdited, this, [c](const QString& text) { c->filterList(text); });
    connect(refresh, &QPushButton::clicked, this, [c] { fw::spawn(c->refreshData(), QStringLiteral("team.refresh")); });
    connect(m_mode, &QPushButton::clicked, this, [c] { c->handleChangeDisplayMode(); });
    connect(clear, &QPushButton::clicked, this, [c] { c->clearUserData(); });
    connect(back, &QPushButton::clicked, this, [c] { c->dismissRightPanelForNarrowLayout(); });
    connect(m_grid, &QListView::clicked, this, [this, c](const QModelIndex& index) {
        if (const User* member = m_cards->rowAt(index.row()))
            fw::spawn(c->updateUser(*member), QStringLiteral("team.open"));
    });
    connect(m_table->cellDelegate(), &grid::GridCellDelegate::actionTriggered, this,
            [this, c](const QModelIndex& index, const QString& action) {
                const User* member = m_source->at(index.row());
                if (!member)
                    return;
                if (action == grid::TableDesignUtil::kDeleteAction)
                    fw::spawn(c->deleteUserInfo(*member), QStringLiteral("team.delete"));
                else if (action == grid::TableDesignUtil::kViewDetailAction)
                    c->viewRoleReport(*member);
            });

    m_bindings.push_back(c->shownMembers.subscribe([this](const std::vector<User>&) { showList(); }));
    m_bindings.push_back(c->page.subscribe([this](int) { showList(); }));
    m_bindings.push_back(c->rowsPerPage.subscribe([this](int) { showList(); }));
    m_bindings.push_back(c->loading.subscribe([this](bool) { showList(); }));
    m_bindings.push_back(c->displayMode.subscribe([this](const QString&) { showList(); }));
    m_bindings.push_back(c->selectedTabId.subscribe([this](const QString&) { rebuildTabs(); }));
    // The tabs take the look's colours when they are built.
    m_bindings.push_back(ThemeState::instance().isDark().subscribe([this](bool) { rebuildTabs(); }));
    m_bindings.push_back(c->listCapReached.subscribe([this](bool on) { m_capNotice->setVisible(on); }));
    m_bindings.push_back(c->searchText.subscribe([this](const QString& text) {
        if (m_search->text() != text)
            m_search->setText(text);
    }));
    m_bindings.push_back(c->panelSelected.subscribe([this](bool) { placePanels(); }));
    m_capNotice->setVisible(c->listCapReached.value());
    rebuildTabs();
    showList();
    placePanels();
}

ManageRolesWebView::~ManageRolesWebView() = default;

void ManageRolesWebView::rebuildTabs()
{
    while (QLayoutItem* item = m_tabs->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    ManageRolesWebController* c = m_controller.get();
    for (const auto& tab : c->tabs) {
        auto* b = manageRolesPill(tab.label, QStringLiteral("roleTab_") + tab.id, m_tabs->parentWidget());
        b->setChecked(tab.id == c->selectedTabId.value());
        connect(b, &QPushButton::clicked, this, [c, id = tab.id] { c->selectTab(id); });
        m_tabs->addWidget(b);
    }
    m_tabs->addStretch(1);
}

void ManageRolesWebView::showList()
{
    ManageRolesWebController* c = m_controller.get();
    const bool grid = c->displayMode.value() == ManageRolesWebController::kGrid;
    m_mode->setText(grid ? QStringLiteral("Grid") : QStringLiteral("List"));
    m_tableLoading.set(c->loading.value());
    m_source->reload();
    m_cards->assign(c->pageSlice());
    const bool empty = !c->loading.value() && c->shownMembers.empty();
    m_body->setCurrentWidget(empty ? m_empty : grid ? static_cast<QWidget*>(m_grid) : m_table);
    m_pager->setLoading(c->loading.value());
    m_pager->rebuild();
    m_pager->setVisible(!empty);
}

void ManageRolesWebView::placePanels()
{
    // Narrow windows show one panel at a time: the form only while a member is open.
    const bool narrow = width() < 720;
    const bool selected = m_controller->panelSelected.value();
    m_listPanel->setVisible(!narrow || !selected);
    m_formPanel->setVisible(!narrow || selected);
    m_back->setVisible(narrow);
}

void ManageRolesWebView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placePanels();
    fitColumns();
}

void ManageRolesWebView::fitColumns()
{
    // The columns share the table's width in their design proportions, so the actions column
    // is never pushed out of sight on a narrower window.
    static const grid::ColumnWidthMap design = {{QStringLiteral("name"), 220},
                                                {QStringLiteral("userId"), 180},
                                                {QStringLiteral("role"), 200},
                                                {QStringLiteral("status"), 150},
                                                {grid::TableDesignUtil::kActionColumn, 68}};
    qreal total = 0;
    for (const auto& c : design)
        total += c.width;
    const qreal available = std::max<qreal>(m_table->width() - 24, 300);
    grid::ColumnWidthMap fitted = design;
    for (auto& c : fitted)
        c.width = std::floor(c.width * available / total);
    m_table->setWidths(std::move(fitted));
}
