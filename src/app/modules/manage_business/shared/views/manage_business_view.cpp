#include "app/modules/manage_business/shared/views/manage_business_view.h"

#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/custom_widgets/pickers/custom_search_field.h"
#include "app/custom_widgets/visuals/business_list_parts.h"
#include "app/custom_widgets/visuals/business_row_delegate.h"
#include "app/custom_widgets/visuals/material_icon.h"
#include "app/custom_widgets/visuals/shimmer_business_item.h"
#include "app/modules/manage_business/shared/controllers/manage_business_controller.h"
#include "app/shell/theme/custom_font_style.h"
#include "app/shell/theme/theme_state.h"
#include "framework/async.h"
#include "framework/list_model.h"
#include "framework/route_context.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QListView>
#include <QtWidgets/QVBoxLayout>

#include <utility>

namespace manage_business_view {

constexpr auto kAddGlyph = static_cast<MaterialIcon>(0xe145);

QIcon glyphIcon(MaterialIcon glyph, int size)
{
    return QIcon(materialicons::pixmap(glyph, size, Qt::white, 2.0));
}

} // namespace manage_business_view

ManageBusinessView::ManageBusinessView(std::shared_ptr<ManageBusinessController> controller, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller))
{
    using namespace manage_business_view;
    setObjectName(QStringLiteral("manageBusinessView"));
    const auto c = m_controller;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* bar = business_list::appBarWithRefresh(
        TranslationKeys::textManageBusiness(), QStringLiteral("manageBusiness"),
        [c] { fw::spawnHeld(c, &BaseController::handleBackClicked, QStringLiteral("manageBusiness.back"), std::any{}); },
        [c] { fw::spawnHeld(c, &ManageBusinessController::fetchDataFromServer, QStringLiteral("manageBusiness.refresh")); },
        this);
    column->addWidget(bar);

    auto* body = new QWidget(this);
    auto* bodyColumn = new QVBoxLayout(body);
    const int side = qRound(customSizeScaler(16));
    bodyColumn->setContentsMargins(side, side, side, 0);
    bodyColumn->setSpacing(qRound(customSizeScaler(14)));
    kit::SearchFieldOptions searchOptions;
    searchOptions.name = QStringLiteral("manageBusinessSearch");
    searchOptions.hintText = TranslationKeys::textSearch();
    searchOptions.isLoading = c->isLoading.value();
    searchOptions.onChanged = [raw = c.get()](const QString& text) { raw->filterList(text); };
    m_search = new kit::CustomSearchField(&c->searchController, std::move(searchOptions), body);
    bodyColumn->addWidget(m_search);

    m_shimmer = new ShimmerBusinessItem(body);
    bodyColumn->addWidget(m_shimmer);

    m_model = std::make_unique<fw::ListModel<Business>>([](const Business& b) { return QVariant(b.name); });
    m_model->follow(c->allBusinesses, [](const Business& b) { return b.id; });
    m_proxy = std::make_unique<fw::RowProxy<Business>>();
    m_proxy->setSourceModel(m_model.get());
    m_proxy->setPredicate([this](const Business& b) { return m_shownIds.contains(b.id); });
    m_list = new QListView(body);
    m_list->setObjectName(QStringLiteral("manageBusinessList"));
    BusinessRowLook look;
    look.end = BusinessRowLook::End::forwardArrow;
    look.showPhone = true;
    m_delegate = new BusinessRowDelegate(
        m_list, [](const Business& b) { return ManageBusinessController::isCurrentBusiness(b); },
        [raw = c.get()](const Business& b) { return raw->canTap(b); }, look);
    fw::setUpRowView(m_list, m_proxy.get(), m_delegate);
    business_list::setUpListView(m_list, this);
    bodyColumn->addWidget(m_list, 1);

    m_empty = new CustomNoRecord(CustomNoRecord::defaultTitle(), CustomNoRecord::defaultSubtitle(), body);
    m_empty->setObjectName(QStringLiteral("manageBusinessEmpty"));
    bodyColumn->addWidget(m_empty, 1);
    column->addWidget(body, 1);

    m_footer = new QWidget(this);
    m_footer->setObjectName(QStringLiteral("manageBusinessFooter"));
    auto* footerRow = new QVBoxLayout(m_footer);
    footerRow->setContentsMargins(side, qRound(customSizeScaler(10)), side, side);
    CustomButtonOptions addOptions;
    addOptions.icon = glyphIcon(kAddGlyph, qRound(customSizeScaler(20)));
    addOptions.iconSize = qRound(customSizeScaler(20));
    addOptions.iconPadding = QMargins(0, 0, 8, 0);
    addOptions.buttonHeight = qRound(customSizeScaler(50));
    auto* add = new CustomButtonNew(
        TranslationKeys::textAddNewBusiness(),
        [c] { fw::spawnHeld(c, &ManageBusinessController::addNewRecord, QStringLiteral("manageBusiness.add")); }, addOptions,
        m_footer);
    add->setObjectName(QStringLiteral("manageBusinessAdd"));
    footerRow->addWidget(add);
    column->addWidget(m_footer);

    m_bindings += c->isLoading.subscribe([this](const bool& loading) {
        m_search->setLoading(loading);
        showContent();
    });
    m_bindings += c->visibleBusinesses.subscribe([this](const std::vector<Business>&) {
        filterRows();
        showContent();
    });
    const auto repaint = [this] { m_list->viewport()->update(); };
    m_bindings += c->isOpening.subscribe([repaint](const bool&) { repaint(); });
    m_bindings += ThemeState::instance().isDark().subscribe([repaint](const bool&) { repaint(); });
    filterRows();
    showContent();
}

ManageBusinessView::~ManageBusinessView()
{
    m_bindings.clear();
    delete std::exchange(m_list, nullptr);
}

QWidget* ManageBusinessView::page(const fw::RouteContext& ctx)
{
    return new ManageBusinessView(ctx.find<ManageBusinessController>());
}

void ManageBusinessView::showContent()
{
    const bool loading = m_controller->isLoading.value();
    const bool any = !m_controller->visibleBusinesses.empty();
    m_shimmer->setVisible(loading);
    m_list->setVisible(!loading && any);
    m_empty->setVisible(!loading && !any);
    m_footer->setVisible(!loading && ManageBusinessController::isSystemAdmin());
}

void ManageBusinessView::filterRows()
{
    QStringList order;
    for (const Business& business : m_controller->visibleBusinesses)
        order << business.id;
    if (order == m_shownOrder) {
        m_list->viewport()->update();
        return;
    }
    m_shownOrder = order;
    m_shownIds = QSet<QString>(order.begin(), order.end());
    m_proxy->refilter();
    m_list->scrollToTop();
}

bool ManageBusinessView::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_list || watched != m_list->viewport())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        m_tap.press(m_list, static_cast<QMouseEvent*>(event));
    } else if (event->type() == QEvent::MouseButtonRelease) {
        const Business* business = m_tap.release(m_list, static_cast<QMouseEvent*>(event));
        if (business && m_controller->canTap(*business))
            fw::spawnHeld(m_controller, &ManageBusinessController::updateRecord, QStringLiteral("manageBusiness.tap"),
                          Business(*business));
    }
    return QWidget::eventFilter(watched, event);
}
