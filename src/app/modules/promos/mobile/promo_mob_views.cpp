#include "app/modules/promos/mobile/promo_mob_views.h"

#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/custom_widgets/pickers/kit_pick.h"
#include "app/custom_widgets/visuals/app_icon_well.h"
#include "app/custom_widgets/visuals/loading_skeletons.h"
#include "app/modules/promos/mobile/promo_mob_controllers.h"
#include "app/modules/promos/shared/promo_listing_tabs.h"
#include "app/modules/promos/shared/select_products_for_promo_controller.h"
#include "app/modules/promos/web/promo_form_view.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_tokens.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/route_context.h"
#include "framework/ui_text.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace promo_mob_views {

namespace card = kit::listing_card;

// One promo: its code and validity, its discount and its status; a tap opens its details.
QWidget* promoCard(ManagePromoCodeController* c, const PromoCode& promo, QWidget* holder)
{
    QPushButton* box = card::tappable(QStringLiteral("promoCard_") + promo.code, holder);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(theme::space::l, theme::space::m, theme::space::m, theme::space::m);
    AppIconWell* picture = AppIconWell::fromAsset(QStringLiteral("assets/common/svgs/ic_promo_code.svg"), std::nullopt,
                                                   std::nullopt, std::nullopt, box);
    picture->setObjectName(QStringLiteral("promoCardPicture"));
    h->addWidget(picture, 0, Qt::AlignVCenter);
    auto* v = new QVBoxLayout;
    v->setSpacing(theme::space::xxs);
    QLabel* code = card::text(promo.code, theme::TextRole::BodyStrong, box);
    code->setObjectName(QStringLiteral("promoCardCode"));
    v->addWidget(code);
    const QString pattern = QStringLiteral("dd-MM-yyyy");
    v->addWidget(card::muted(BusinessDateTime::formatDateTime(promo.startedDate, pattern) + QStringLiteral(" - ")
                                 + BusinessDateTime::formatDateTime(promo.endDate, pattern),
                             theme::TextRole::Label, box));
    h->addLayout(v, 1);
    auto* right = new QVBoxLayout;
    QLabel* discount = card::text(PromoCode::getDiscountText(promo), theme::TextRole::BodyStrong, box);
    discount->setObjectName(QStringLiteral("promoCardDiscount"));
    discount->setAlignment(Qt::AlignRight);
    right->addWidget(discount);
    const PromoStatusConfig status = PromoStatusConfig::getConfig(promo.status());
    kitcards::StatusPillLook look;
    look.textSize = 12;
    const bool dark = appThemeIsDarkMode().value();
    QColor tint = dark ? status.backgroundDark : status.backgroundLight;
    tint.setAlphaF(PromoStatusConfig::kBackgroundOpacity);
    const QColor ink = dark ? status.textDark : status.textLight;
    // On a card a code not started yet has a red dot, like its text.
    const QColor dot = promo.status() == QLatin1String("03") ? ink : dark ? status.dotDark : status.dotLight;
    auto* pill = new kitcards::StatusPill(status.label, tint, ink, dot, look, box);
    pill->setObjectName(QStringLiteral("promoCardStatus"));
    right->addWidget(pill, 0, Qt::AlignRight);
    h->addLayout(right);
    card::passClicks(box);
    card::pressWithEnter(box);
    QObject::connect(box, &QPushButton::clicked, box, [c, promo] { fw::spawn(c->showDialogue(promo), QStringLiteral("promos.details")); });
    return box;
}

} // namespace promo_mob_views

void buildScreen(ManagePromoCodeView& view)
{
    ManagePromoCodeController* c = view.controller();
    kit::ListingPageOptions o = kit::listingOptions(QStringLiteral("promosMob"), QStringLiteral("Promo Codes"),
                                                    [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("promos.back")); });
    o.actions = {{QStringLiteral("+ ") + fw::text("textAddPromoCode"), QStringLiteral("promosMobAdd"),
                  [c] { fw::spawn(c->addNewPromoCode(), QStringLiteral("promos.add")); }}};
    o.actions.back().primary = true;
    o.searchPlaceholder = fw::text("textSearch");
    o.onSearch = [c](const QString& text) { c->filterPromoListByQuery(text); };
    setPromoListingTabs(o, c);
    // The tabs in the middle of their row, pills in their places while a page loads, and none
    // while the last reply counted no promo code (a tab or search without a match, a failure).
    o.centreTabs = true;
    o.tabsSkeletonWhileLoading = true;
    o.tabsShown = [c] { return c->promos.loading.value() || c->promos.total.value() > 0; };
    // Fifteen placeholder cards shaped like the promo cards while a page loads.
    o.skeleton = [](QWidget* parent) -> QWidget* {
        return new ShimmerCustomOrderWidget1(ShimmerCustomOrderWidget1::Variant::promoCodesMobile, parent);
    };
    // A failed load has had its toast and emptied the list: the screen shows the empty view,
    // without tabs or pager, not the failure in the cards' place.
    o.error = [] { return QString(); };
    o.cards = [c](QVBoxLayout* into, QWidget* holder) {
        for (const PromoCode& promo : c->promos.rows.value())
            into->addWidget(promo_mob_views::promoCard(c, promo, holder));
    };
    kit::followListing(o, c->promos);
    // The pager with its rows per page and its "Previous" and "Next", in the bare pager's place;
    // on a phone's width the drop-down goes without its "Rows per page" and the page buttons
    // scroll between the two words.
    o.pager = nullptr;
    o.onPage = nullptr;
    o.pages = kit::listingTablePages(c->promos);
    o.compactPages = true;
    o.compactPagesWords = true;
    auto* root = new QVBoxLayout(&view);
    root->setContentsMargins(theme::space::l, theme::space::m, theme::space::l, theme::space::m);
    root->addWidget(kit::listingPage(std::move(o), &view));
}

void buildScreen(CreateUpdatePromoCodeView& view)
{
    CreateUpdatePromoCodeController* c = view.controller();
    promo_widgets::PromoFormViewSetup f;
    // One title for adding and changing a code alike.
    f.title = fw::text("textAddPromoCode");
    f.back = [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("promos.form.back")); };
    f.save = [c] { fw::spawn(c->checkFromCollection(), QStringLiteral("promos.save")); };
    f.selectProducts = [c] { fw::spawn(c->selectProducts(), QStringLiteral("promos.products")); };
    f.columnWidth = 560;
    f.dateFormat = QStringLiteral("dd-MM-yyyy");
    auto* root = new QVBoxLayout(&view);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(promo_widgets::promoFormView(c, std::move(f), &view));
}

SelectProductsForPromoView::SelectProductsForPromoView(std::shared_ptr<SelectProductsForPromoController> controller,
                                                       QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("SelectProductsForPromoView"), parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    std::weak_ptr<SelectProductsForPromoController> weak = m_controller;
    column->addWidget(kit::pickPage<Product>(SelectProductsForPromoController::pick(m_controller),
                                             [weak](std::optional<std::vector<kit::Picked<Product>>> picked) {
                                                 auto c = weak.lock();
                                                 if (!c || !c->close)
                                                     return;
                                                 if (!picked || !c->loaded()) {
                                                     c->close(std::nullopt);
                                                     return;
                                                 }
                                                 c->close(c->choiceOf(*picked));
                                             }));
}

QWidget* SelectProductsForPromoView::page(const fw::RouteContext& ctx)
{
    auto c = ctx.find<SelectProductsForPromoController>();
    // Select answers the choice; back and Cancel an empty map, which changes nothing.
    c->close = [nav = ctx.navigator()](std::optional<SelectProductsForPromoController::Choice> choice) {
        if (nav)
            nav->back(choice ? SelectProductsForPromoController::answer(*choice) : std::any(fw::ArgMap{}));
    };
    return new SelectProductsForPromoView(std::move(c));
}
