/*
 * Connects the controller to a shared business list page: the constructor fills a set of options
 * with the controller's lists, flags and actions, and the page built from them does the
 * displaying. The layout flag decides whether there is a footer and what a tap does. Selection and
 * switch changes come back through two subscriptions that restyle the page, and the destructor
 * takes these down before the page.
 */
#include "app/modules/change_user_profile/shared/views/change_user_profile_view.h"

#include "app/theme/custom_font_style.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/utils/app_plateform.h"
#include "app/theme/material_icon.h"
#include "app/modules/change_user_profile/shared/controllers/change_user_profile_controller.h"
#include "app/custom_widgets/visuals/business_list_page.h"
#include "framework/async.h"
#include "framework/route_context.h"

#include <QtWidgets/QListView>
#include <QtWidgets/QVBoxLayout>

#include <utility>

namespace {

// A glyph of the icon font the kit's list does not name.
constexpr auto kChangeGlyph = static_cast<MaterialIcon>(0xe2e7);

} // namespace

ChangeUserProfileView::ChangeUserProfileView(std::shared_ptr<ChangeUserProfileController> controller, bool largeScreen,
                                             QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("changeUserProfileView"), parent),
      m_largeScreen(largeScreen)
{
    // Two handles on one controller: actions that start a coroutine capture the shared pointer,
    // which fw::spawnHeld takes along, while callbacks that answer at once use the raw one. The
    // raw one stays valid because the page holding those callbacks is deleted before the view lets
    // go of the controller.
    const auto c = m_controller;
    ChangeUserProfileController* raw = c.get();
    business_list::PageOptions o;
    o.names = QStringLiteral("changeProfile");
    o.title = TranslationKeys::textChangeProfile();
    o.onBack = [c] { fw::spawnHeld(c, &BaseController::handleBackClicked, QStringLiteral("changeProfile.back"), std::any{}); };
    o.onRefresh = [c] {
        fw::spawnHeld(c, &ChangeUserProfileController::fetchDataFromServer, QStringLiteral("changeProfile.refresh"));
    };
    o.search = &c->searchController;
    o.onSearch = [raw](const QString& text) { raw->filterList(text); };
    o.all = &c->profiles;
    o.shown = &c->shownProfiles;
    o.loading = &c->isLoading;
    // With nothing selected no row matches, not even a business whose own id is empty.
    o.isSelected = [raw](const Business& b) {
        return !raw->selectedProfileId.value().isEmpty() && b.id == raw->selectedProfileId.value();
    };
    o.canTap = [raw, largeScreen](const Business& b) { return raw->canTapItem(b, largeScreen); };
    o.onTap = [c, largeScreen](const Business& b) {
        // The coroutine gets its own copy, since the reference belongs to the list and may not
        // outlast this call.
        fw::spawnHeld(c, &ChangeUserProfileController::tapItem, QStringLiteral("changeProfile.tap"), Business(b), largeScreen);
    };
    o.sizeToRows = true;
    o.handCursor = true;
    if (!m_largeScreen)
        o.footer = business_list::FooterButton{
            TranslationKeys::textSetAsDefault(),
            QIcon(materialicons::pixmap(kChangeGlyph, qRound(customSizeScaler(20)), Qt::white, 2.0)),
            QStringLiteral("changeProfileSetAsDefault"),
            [c] {
                fw::spawnHeld(c, &ChangeUserProfileController::handleDefaultSelection,
                              QStringLiteral("changeProfile.setAsDefault"));
            },
            {}};
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_page = new business_list::Page(std::move(o), this);
    column->addWidget(m_page);
    // The page sees selection and tappability only through the isSelected and canTap callbacks, so
    // it has to be told when their answers may have changed.
    m_bindings += c->selectedProfileId.subscribe([this](const QString&) { m_page->restyle(); });
    m_bindings += c->isSwitching.subscribe([this](const bool&) { m_page->restyle(); });
}

QWidget* ChangeUserProfileView::page(const fw::RouteContext& ctx)
{
    return new ChangeUserProfileView(ctx.find<ChangeUserProfileController>(), AppPlateform::isWebOrDesktopPlateform);
}

ChangeUserProfileView::~ChangeUserProfileView()
{
    // The page (and its list) goes before the controller it shows.
    m_bindings.clear();
    // The bindings are cleared first because their callbacks use m_page. The pointer is null
    // before the deletion starts, so list() returns null from then on.
    delete std::exchange(m_page, nullptr);
}

QListView* ChangeUserProfileView::list() const
{
    return m_page ? m_page->list() : nullptr;
}
