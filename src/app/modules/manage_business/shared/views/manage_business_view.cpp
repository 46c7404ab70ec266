/*
 * Fills the options of a shared list page with pointers to a controller's data and callbacks into
 * it, then hosts that page as its content. The page does the listing, while this class decides
 * what a tap, a search, a refresh or the footer button calls. The options hold plain pointers into
 * the controller, so the page must be gone before the controller is released.
 */
#include "app/modules/manage_business/shared/views/manage_business_view.h"

#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/visuals/business_list_page.h"
#include "app/theme/material_icon.h"
#include "app/modules/manage_business/shared/controllers/manage_business_controller.h"
#include "app/theme/custom_font_style.h"
#include "framework/async.h"
#include "framework/route_context.h"

#include <QtWidgets/QListView>
#include <QtWidgets/QVBoxLayout>

#include <utility>

namespace manage_business_view {

constexpr auto kAddGlyph = static_cast<MaterialIcon>(0xe145);

} // namespace manage_business_view

ManageBusinessView::ManageBusinessView(std::shared_ptr<ManageBusinessController> controller, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("manageBusinessView"), parent)
{
    using namespace manage_business_view;
    const auto c = m_controller;
    // The callbacks that return at once use this plain pointer; those that start a task pass on
    // the shared one.
    ManageBusinessController* raw = c.get();
    business_list::PageOptions o;
    o.names = QStringLiteral("manageBusiness");
    o.title = TranslationKeys::textManageBusiness();
    o.onBack = [c] { fw::spawnHeld(c, &BaseController::handleBackClicked, QStringLiteral("manageBusiness.back"), std::any{}); };
    o.onRefresh = [c] {
        fw::spawnHeld(c, &ManageBusinessController::fetchDataFromServer, QStringLiteral("manageBusiness.refresh"));
    };
    o.search = &c->searchController;
    o.onSearch = [raw](const QString& text) { raw->filterList(text); };
    o.all = &c->allBusinesses;
    o.shown = &c->visibleBusinesses;
    o.loading = &c->isLoading;
    o.isSelected = [](const Business& b) { return ManageBusinessController::isCurrentBusiness(b); };
    o.canTap = [raw](const Business& b) { return raw->canTap(b); };
    o.onTap = [c](const Business& b) {
        // Copies the row, since b only refers to the list's data, which a refresh may replace
        // while the task runs.
        fw::spawnHeld(c, &ManageBusinessController::updateRecord, QStringLiteral("manageBusiness.tap"), Business(b));
    };
    o.look.end = BusinessRowLook::End::forwardArrow;
    o.look.showPhone = true;
    o.footer = business_list::FooterButton{
        TranslationKeys::textAddNewBusiness(), QIcon(materialicons::pixmap(kAddGlyph, qRound(customSizeScaler(20)), Qt::white, 2.0)),
        QStringLiteral("manageBusinessAdd"),
        [c] { fw::spawnHeld(c, &ManageBusinessController::addNewRecord, QStringLiteral("manageBusiness.add")); },
        [] { return ManageBusinessController::isSystemAdmin(); }};
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_page = new business_list::Page(std::move(o), this);
    column->addWidget(m_page);
    // isOpening is not among the options given to the page, so a change of it has to be passed on
    // here.
    m_bindings += c->isOpening.subscribe([this](const bool&) { m_page->restyle(); });
}

// m_controller belongs to the base class and would be released before QWidget deletes its
// children, so the page is deleted by hand.
ManageBusinessView::~ManageBusinessView()
{
    // The page (and its list) goes before the controller it shows.
    m_bindings.clear();
    // m_page is null before the deletion starts, so list() returns null from then on.
    delete std::exchange(m_page, nullptr);
}

QListView* ManageBusinessView::list() const
{
    return m_page ? m_page->list() : nullptr;
}

QWidget* ManageBusinessView::page(const fw::RouteContext& ctx)
{
    return new ManageBusinessView(ctx.find<ManageBusinessController>());
}
