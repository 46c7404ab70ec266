/*
 * Runs the phone's promo flow between the list, the details sheet and the form route. Adding
 * checks the permission and editing first reads the whole record; both then go through openForm,
 * which waits for the route's answer and reloads the list only after a save. The form controller
 * fills itself from the route's arguments and, once saved, goes back with the map that savedResult
 * reads. Each co_await here goes through fw::guarded with the controller's life token, and new
 * waits should keep to that.
 */
#include "app/modules/promos/mobile/promo_mob_controllers.h"

#include "app/core/constants/routes.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/promo/promo_manage_core.h"
#include "app/core/session/session_view.h"
#include "app/core/utils/business_date_time.h"
#include "app/core/utils/listing_detail_hydrator.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "app/custom_widgets/dialogs/kit_sheet.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/models/business.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_tokens.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/navigator.h"
#include "framework/route_context.h"
#include "framework/ui_text.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>

namespace promo_mob {

// The form route's bindings in promosFeature read these two arguments by the same literal text, so
// a key must change in both places. An "isCreate" that is not found there falls back to true,
// which would turn an edit into a new promo.
const QString kIsCreateArg = QStringLiteral("isCreate");
const QString kPromoArg = QStringLiteral("promoCode");
const QString kResultKey = QStringLiteral("result");

} // namespace promo_mob

// ---- the list ---------------------------------------------------------------------------------

ManagePromoCodeController::ManagePromoCodeController(fw::Navigator* navigator) : ManagePromoListController(navigator) {}

ManagePromoCodeController::~ManagePromoCodeController() = default;

// An answer without a bool under "result", such as the empty one from backing out, counts as not
// saved. The promo picker's "add new" reads the form's answer through this too.
bool ManagePromoCodeController::savedResult(const std::any& result)
{
    return fw::argValue<bool>(result, promo_mob::kResultKey).value_or(false);
}

QCoro::Task<void> ManagePromoCodeController::openForm(PromoCode promo, bool create)
{
    if (!m_navigator)
        co_return;
    auto opening = m_navigator->toNamed(
        Routes::CREATE_UPDATE_PROMO_CODE_S2,
        fw::ArgMap{{promo_mob::kIsCreateArg, std::any(create)}, {promo_mob::kPromoArg, std::any(std::move(promo))}});
    // The route answers when the form closes, so the list stays as it is until then.
    const std::any result = co_await fw::guarded(lifeToken(), std::move(opening));
    if (savedResult(result)) {
        auto load = promos.reload();
        co_await fw::guarded(lifeToken(), std::move(load));
    }
}

QCoro::Task<void> ManagePromoCodeController::addNewPromoCode()
{
    const Business current = session_view::defaultBusinessOrEmpty();
    // The right is checked on each tap against the current default business, before the form is
    // opened.
    if (!RoleBasedPermissions::hasTaskPermission(QStringLiteral("PROMO_CREATE"), current)) {
        fw::toastError(RoleBasedPermissions::getTaskErrorMessage(QStringLiteral("PROMO_CREATE"), current)
                           .value_or(fw::text("textOperationNotAllowed")));
        co_return;
    }
    // A new promo starts from an empty one made in the business's time zone, not the phone's.
    auto open = openForm(PromoCode::empty(BusinessDateTime::defaultBusinessZone()), true);
    co_await fw::guarded(lifeToken(), std::move(open));
}

QCoro::Task<void> ManagePromoCodeController::updatePromoCode(PromoCode promo)
{
    // The promo passed in may be a list row without all its fields, and the form must start from
    // the full record, so this wait comes before the form opens.
    auto hydrate = ListingDetailHydrator::ensureFullPromoCode(std::move(promo));
    PromoCode full = co_await fw::guarded(lifeToken(), std::move(hydrate));
    auto open = openForm(std::move(full), false);
    co_await fw::guarded(lifeToken(), std::move(open));
}

// The order matters beyond the display: showDialogue numbers the value labels by position, so the
// code is "promoDetail1" and the discount "promoDetail7". A row added in the middle renames those
// after it.
std::vector<std::pair<QString, QString>> ManagePromoCodeController::detailRows(const PromoCode& p)
{
    const QString pattern = QStringLiteral("dd-MM-yyyy");
    return {{fw::text("textDescription"), p.description},
            {fw::text("textCode"), p.code},
            {fw::text("textTotalOrderUsingPromo"), QString::number(p.totalOrderUsingPromo)},
            {fw::text("textMinOrderAmount"), PromoManageCore::limitText(p.minOrderAmount)},
            {fw::text("textMaxOrderCountForSameUser"), PromoManageCore::limitText(p.maxOrderCountForSameUser)},
            {fw::text("textStartDate"), BusinessDateTime::formatDateTime(p.startedDate, pattern)},
            {fw::text("textEndDate"), BusinessDateTime::formatDateTime(p.endDate, pattern)},
            {QStringLiteral("Discount"),
             fw::text("textDiscount02") + QStringLiteral(" (") + PromoCode::getDiscountText(p) + QStringLiteral(")")}};
}

// Builds the details sheet, waits for it to close and goes on to the edit form only when "Edit
// Code" was pressed.
QCoro::Task<void> ManagePromoCodeController::showDialogue(PromoCode promo)
{
    kit::SheetSetup<bool> sheet;
    sheet.title = fw::text("textPromoCodeDetails");
    // The status pill beside the title, with the pop-up's own dot colours.
    sheet.besideTitle = [status = promo.status()](QWidget* parent) -> QWidget* {
        const PromoStatusConfig config = PromoStatusConfig::getConfig(status);
        const bool dark = appThemeIsDarkMode().value();
        QColor tint = dark ? config.backgroundDark : config.backgroundLight;
        // Only the pill's background is made translucent; its text and dot keep the configured
        // colours.
        tint.setAlphaF(PromoStatusConfig::kBackgroundOpacity);
        kitcards::StatusPillLook look;
        look.textSize = 12;
        auto* pill = new kitcards::StatusPill(config.label, tint, dark ? config.textDark : config.textLight,
                                              dark ? config.dotDark : config.dotLight, look, parent);
        pill->setObjectName(QStringLiteral("promoDetailsStatus"));
        return pill;
    };
    sheet.names = QStringLiteral("promoDetails");
    sheet.placement = kit::SheetPlacement::Bottom;
    sheet.primaryText = fw::text("textEditCode");
    // The button only answers true, and the edit starts further down, after the sheet's outcome is
    // in. The lambda captures nothing, so its coroutine does not depend on how long the lambda
    // itself lives.
    sheet.primary = []() -> QCoro::Task<std::optional<bool>> { co_return true; };
    // The body keeps its own copy of the promo, because the original is moved into updatePromoCode
    // at the end.
    sheet.body = [promo](const fw::RouteContext&, QWidget* parent) -> QWidget* {
        auto* box = new QWidget(parent);
        auto* column = kit::flatLayout<QVBoxLayout>(box, theme::space::l);
        int i = 0;
        for (const auto& [label, value] : detailRows(promo)) {
            auto* line = new QHBoxLayout();
            line->addWidget(kit::listing_card::muted(label, theme::TextRole::Body, box), 1);
            QLabel* shown = kit::listing_card::text(value, theme::TextRole::BodyStrong, box);
            shown->setObjectName(QStringLiteral("promoDetail") + QString::number(i++));
            shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            shown->setWordWrap(true);
            line->addWidget(shown, 1);
            column->addLayout(line);
        }
        // The rows keep their spacing however tall the sheet stands.
        column->addStretch(1);
        return box;
    };
    auto opened = kit::openSheet<bool>(std::move(sheet));
    const fw::RouteOutcome<bool> outcome = co_await fw::guarded(lifeToken(), std::move(opened));
    // No value means the sheet was closed without the button; that and false both end here without
    // opening the form.
    if (!outcome.value || !*outcome.value)
        co_return;
    auto edit = updatePromoCode(std::move(promo));
    co_await fw::guarded(lifeToken(), std::move(edit));
}

// ---- the form screen --------------------------------------------------------------------------

CreateUpdatePromoCodeController::CreateUpdatePromoCodeController(std::shared_ptr<ControllerDialogs> dialogs,
                                                                 fw::Navigator* navigator, std::optional<PromoCode> promo,
                                                                 bool create)
    : CreateUpdatePromoFormMixin(static_cast<BaseController&>(*this)),
      m_dialogs(std::move(dialogs)),
      m_navigator(navigator)
{
    // Without a promo the form is always in create mode: no promo with create false still gives an
    // empty promo and true. A given promo with create false is edited.
    setPromoCode(promo.value_or(PromoCode::empty(BusinessDateTime::defaultBusinessZone())), create || !promo);
}

CreateUpdatePromoCodeController::~CreateUpdatePromoCodeController() = default;

// Returns the mixin's save task as it is; what follows a successful save is in
// promoFormOnSaveSuccess.
QCoro::Task<void> CreateUpdatePromoCodeController::checkFromCollection()
{
    return persistPromoFromForm();
}

// The saved message is awaited before going back, so the form stays open until that finishes. The
// true under "result" is what makes the waiting list reload.
QCoro::Task<void> CreateUpdatePromoCodeController::promoFormOnSaveSuccess(bool created)
{
    auto shown = promoFormShowSaved(*m_dialogs, created);
    co_await fw::guarded(lifeToken(), std::move(shown));
    auto back = handleBackClicked(std::any(fw::ArgMap{{promo_mob::kResultKey, std::any(true)}}));
    co_await fw::guarded(lifeToken(), std::move(back));
}
