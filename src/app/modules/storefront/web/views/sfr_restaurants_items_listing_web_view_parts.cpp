// The large-window storefront's page, refreshed from its controller: the menu's cards, the cart's
// lines, the restaurant's header, the top bar, the tabs and the order summary; and the panels,
// the pinned search strip and the cart's foot placed as the window changes.
#include "app/modules/storefront/web/views/sfr_restaurants_items_listing_web_view_parts.h"

#include "app/base/server_time.h"
#include "app/core/utils/pos_line_readers.h"
#include "app/core/session/session.h"
#include "app/custom_widgets/visuals/opening_status_badge.h"
#include "app/modules/base/base_controller.h"
#include "app/modules/base/offer_labels.h"
#include "app/modules/storefront/shared/controllers/sfr_items_listing_web_controller.h"
#include "app/modules/storefront/shared/widgets/storefront_ui.h"
#include "app/shell/location/location_popup_menu.h"
#include "app/theme/app_colors.h"
#include "framework/animation.h"
#include "framework/ui_text.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QVariantAnimation>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

#include <algorithm>

using sfweb::kWebStripHeight;
using sfweb::WebCard;
using sfweb::WebCartLine;
using sfweb::WebCartLineDelegate;
using sfweb::WebCatalogueRow;
using sfweb::WebControl;
using sfweb::WebRowKind;

// Builds one menu card. The first product supplies the title, prices, picture and count, while the
// whole entry travels with the card. The entry must hold at least one product, since front() is
// read at once; catalogueRows() skips empty entries before calling here.
WebCard SfrRestaurantsItemsListingWebView::Parts::cardOf(const MenuEntry& entry, bool popularTag) const
{
    const Product& first = entry.front();
    WebCard card;
    card.entry = entry.toVector();
    // A variation reads by its product's name ("Margherita"), not by its own ("Size(Small)").
    const QString base = first.baseCatalogProductName.trimmed();
    card.title = BaseController::extractBeforeBrackets(base.isEmpty() ? first.productName : base);
    const sfmenu::CardFacts facts = sfmenu::cardFacts(*controller, first, popularTag);
    card.description = facts.description;
    const int64_t s = first.sellingPrice;
    const int64_t o = first.originalPrice;
    // A lowered price shows both amounts: a selling price of 800 against an original of 1000 gives
    // "from" and the text for 800, with the text for 1000 as the original. An original of 0, or
    // one not above the selling price, leaves the selling price alone.
    if (o > 0 && s < o) {
        card.priceText = QStringLiteral("from ") + storefront::amountText(s);
        card.originalPriceText = storefront::amountText(o);
    } else {
        card.priceText = storefront::amountText(s);
    }
    // The badge needs a selling price of at least 1 and a percentage above 0. An item at 0 against
    // 500 keeps its two price texts but gets no badge.
    if (s >= 1 && s < o && first.productDiscountPercentage() > 0)
        card.discountBadge = QString::number(first.productDiscountPercentage()) + QStringLiteral("% OFF");
    card.picture = facts.picture;
    card.popularTag = facts.popularTag;
    card.count = facts.count;
    const bool variant = first.id.contains(QLatin1Char('_'));
    const bool needsChoice = !first.isSimple() || entry.size() > 1 || storefront::needsChoices(first);
    // The order of these tests decides the control. Booking wins over everything; an item that
    // needs a choice gets the circle once its count is above 0, even if its pill is marked as
    // shown; a plain item gets the pill or the circle by isPillShown(). With a count of 0 and no
    // booking, the card keeps its default control.
    if (VkSfrRestaurantsItemsListingMobController::isReservable(first))
        card.control = WebControl::book;
    else if ((variant || needsChoice) && card.count > 0)
        card.control = WebControl::circle;
    else if (card.count > 0)
        card.control = controller->isPillShown(first.id) ? WebControl::pill : WebControl::circle;
    return card;
}

// Turns the menu groups into flat list rows: a heading, then the cards two to a row, then a
// reviews row where reviewsFollow() asks for one. Starting at fromGroup lets
// refreshCatalogueGroups() make just the rows of new groups.
std::vector<WebCatalogueRow> SfrRestaurantsItemsListingWebView::Parts::catalogueRows(size_t fromGroup) const
{
    std::vector<WebCatalogueRow> out;
    const auto& groups = controller->categoryGroups.value();
    for (size_t i = fromGroup; i < groups.size(); ++i) {
        const MenuCategoryGroup& g = groups[i];
        WebCatalogueRow heading;
        heading.kind = WebRowKind::heading;
        heading.title = g.title;
        heading.popularHeading = g.isPopular;
        heading.subtitle = g.isPopular ? QStringLiteral("Most ordered right now.") : QString();
        out.push_back(std::move(heading));
        WebCatalogueRow pair;
        for (const auto& entry : g.items) {
            if (entry.empty())
                continue;
            pair.cards.push_back(cardOf(entry, !g.isPopular));
            // std::exchange hands the full row over and leaves a fresh one to fill. Five cards
            // give rows of two, two and one, the last added after the loop.
            if (pair.cards.size() == 2)
                out.push_back(std::exchange(pair, WebCatalogueRow{}));
        }
        if (!pair.cards.empty())
            out.push_back(std::move(pair));
        if (sfmenu::reviewsFollow(*controller, g)) {
            WebCatalogueRow reviews;
            reviews.kind = WebRowKind::reviews;
            reviews.title = QStringLiteral("Fellow foodies say");
            const auto& all = controller->reviewsPreview.value();
            // At most five reviews are copied; with three in the preview the bound is three, which
            // keeps the end iterator inside the list.
            reviews.reviews.assign(all.begin(), all.begin() + std::min<size_t>(5, all.size()));
            out.push_back(std::move(reviews));
        }
    }
    return out;
}

void SfrRestaurantsItemsListingWebView::Parts::refreshCatalogue()
{
    catalogue.assign(catalogueRows());
    // The record that refreshCatalogueGroups() consults has to match the rows just assigned, or
    // later groups would be appended to the wrong rows.
    madeGroups.madeAll(*controller);
}

void SfrRestaurantsItemsListingWebView::Parts::refreshCatalogueGroups()
{
    // The optional is tested for holding a value, not for being nonzero, so a first new group at
    // index 0 still takes the append path. Inserting at rowCount() leaves the existing rows in
    // place, where assign() would replace them all.
    if (const std::optional<size_t> appended = madeGroups.appendedFrom(*controller))
        catalogue.insertRange(catalogue.rowCount(), catalogueRows(*appended));
    else
        refreshCatalogue();
}

void SfrRestaurantsItemsListingWebView::Parts::refreshLines()
{
    std::vector<WebCartLine> rows;
    // Each line as tall as its options text needs at the list's width; every line shown, none
    // scrolled inside the panel.
    const QFontMetrics metrics(WebCartLineDelegate::optionsFont(lineList->font()));
    const int width = lineList->viewport()->width();
    // Starts with 4 spare pixels: lines of 40 and 60 make a list 104 high, and an empty cart
    // leaves 4.
    int height = 4;
    for (const Product& line : controller->cartLines.value()) {
        // A size reads with its product, "Margherita (Medium)", as its receipts name it.
        WebCartLine row{line, pos_lines::soldLineName(line), SfrItemsListingWebController::cartLineOptionsText(line),
                        storefront::cartLinePriceText(line)};
        row.height = SfrRestaurantsItemsListingWebView::cartLineHeight(row.optionsText, metrics, width);
        height += row.height;
        rows.push_back(std::move(row));
    }
    linesWidth = width;
    lineList->setFixedHeight(std::max(1, height));
    lines.assign(std::move(rows));
}

void SfrRestaurantsItemsListingWebView::Parts::refreshHeader()
{
    const auto facts = controller->headerFacts(server_time::now());
    const Business& b = controller->business;
    crumbName->setText(b.name);
    name->setText(b.name);
    tagLine->setText(controller->categoryNamesTagLine.value());
    tagLine->setVisible(!tagLine->text().isEmpty());
    const std::optional<QString> offer = getOfferDescriptionForBusiness(b.id);
    offerChip->setText(offer.value_or(QString()));
    offerChip->setVisible(offer.has_value());
    minOrder->setText(facts.minOrderText);
    const AreaInfo area = controller->selectedAreaInfo.value();
    const QString unit = area.deliveryTimeType == QLatin1String("01") ? fw::text("textDays")
        : area.deliveryTimeType == QLatin1String("02")                ? fw::text("textHours")
        : area.deliveryTimeType == QLatin1String("03")                ? fw::text("textMinutes")
                                                                      : QString();
    const QString time = area.estimatedDeliveryTime.trimmed();
    // A blank estimate clears the row, so a unit never stands there alone. An estimate of "30"
    // with code "03" reads as 30 and the word for minutes.
    deliveryRow->setText(time.isEmpty() ? QString() : time + QLatin1Char(' ') + unit);
    deliveryCharge->setText(storefront::amountText(area.deliveryCharges));
    // Green while open, red while closed, amber in between.
    delete openBadge;
    // Cleared at once because no new badge is made when the status text is empty; a pointer left
    // behind would be deleted a second time on the next refresh.
    openBadge = nullptr;
    if (!facts.statusText.isEmpty()) {
        openBadge = new OpeningStatusBadge(facts.statusText, facts.open, facts.closed && !facts.open, badgeHost);
        openBadge->setObjectName(QStringLiteral("webOpenBadge"));
        badgeSlot->insertWidget(0, openBadge);
    }
    // The mean with one decimal out of five, then how many rated it: "★ 4.3/5 12".
    rating->setText(b.getBusinessRatingWithVoters());
    // "… . Within 3 km away" once the distance is known; the address alone before that.
    const QString distance = controller->distanceText.value().trimmed();
    address->setText(distance.isEmpty() ? b.addressInfo.address
                                        : b.addressInfo.address + QStringLiteral(" . ") + distance + QStringLiteral(" away"));
}

void SfrRestaurantsItemsListingWebView::Parts::refreshTopBar()
{
    const bool signedIn = Session::userLoginInState().value();
    const ShippingAddress& a = controller->shippingAddress.value();
    location->setText(a.address.trimmed());
    changeLocation->setVisible(!controller->business.useStandardDeliveryCharges);
    changeLocation->setLocationText(controller->shippingAddress.value().address.trimmed());
    login->setVisible(!signedIn);
    signup->setVisible(!signedIn);
    signedInAs->setVisible(signedIn);
    // The user is read just while signed in; a sign-out blanks the label, so the previous name
    // isn't kept in a hidden widget.
    signedInAs->setText(signedIn ? Session::getLoggedInUser().name : QString());
}

void SfrRestaurantsItemsListingWebView::Parts::chooseTab(const QString& id)
{
    // The highlighted tab stays as it is, its search too.
    if (id == controller->selectedSubCategoryKey.value())
        return;
    controller->onSubCategoryClick(id, false);
    // The controller already knows the new tab, so the field is emptied with its signals blocked;
    // otherwise listeners to its text would react as if the user had cleared the search. Signals
    // must be restored afterwards, or later typing would go unheard.
    search->blockSignals(true);
    search->clear();
    search->blockSignals(false);
}

void SfrRestaurantsItemsListingWebView::Parts::refreshSummary()
{
    subTotal->setText(controller->summary.subTotalText.value());
    discount->setText(controller->summary.discountText.value());
    delivery->setText(controller->summary.deliveryChargesText.value());
    const bool taxed = controller->summary.isTaxApplied.value();
    taxName->setVisible(taxed);
    taxValue->setVisible(taxed);
    taxName->setText(controller->summary.taxLabel.value());
    taxValue->setText(controller->summary.taxAmountText.value());
    totalLabel->setText(taxed ? QStringLiteral("Total (incl. tax)") : QStringLiteral("Total"));
    total->setText(controller->summary.grandTotalText.value());
    const bool applied = controller->isPromoApplied.value();
    // Asked before setVisible() below, which would make the answer false every time.
    // isVisibleTo(summary) ignores whether the page itself is on screen, so a hidden page gives
    // the same answer; the card must be a descendant of summary.
    const bool cardAppears = applied && !voucherCard->isVisibleTo(summary);
    applyVoucher->setVisible(!applied);
    voucherCard->setVisible(applied);
    // The card is the panel body's last part, taller than the row it replaces: once laid out it
    // is scrolled into sight above the foot rather than left under it.
    if (cardAppears && panelScroll) {
        // The zero timer lets the pending layout run first. The call is dropped if panelScroll is
        // destroyed before then, and the QPointer covers the card going away on its own.
        QTimer::singleShot(0, panelScroll, [scroll = panelScroll, card = QPointer<QWidget>(voucherCard)] {
            if (card)
                scroll->ensureWidgetVisible(card, 0, 0);
        });
    }
    voucherTitle->setText(controller->summary.voucherCode.value().isEmpty() ? fw::text("textPromoCodeAppliedSuccess")
                                                                            : controller->summary.voucherCode.value());
    voucherAmount->setText(QStringLiteral("- ") + storefront::amountText(controller->promoDiscount.value()));
    const bool removing = controller->isClearingPromo.value();
    removeVoucher->setVisible(!removing);
    if (removingVoucher)
        removingVoucher->setVisible(removing);
    const AppColors& c = AppColors::instance();
    const QColor target = controller->isSummaryHighlighted.value() ? colourAtOpacity(c.danger, 0.10) : c.cardSurface;
    // Compared with the colour painted now, so a refresh that changes just the totals of a settled
    // panel starts no fade.
    if (target != summary->palette().color(QPalette::Window))
        fadeSummaryTo(target);
    deliveryTime->setText(controller->deliveryTimeText.value().isEmpty() ? QStringLiteral("Standard")
                                                                         : controller->deliveryTimeText.value());
}

void SfrRestaurantsItemsListingWebView::Parts::paintSummary(const QColor& colour)
{
    QPalette pal = summary->palette();
    pal.setColor(QPalette::Window, colour);
    summary->setPalette(pal);
}

void SfrRestaurantsItemsListingWebView::Parts::fadeSummaryTo(const QColor& target)
{
    // Stopped first in both cases: a fade still running would paint over the colour set directly
    // below.
    summaryFade->stop();
    const fw::Millis length = fw::animationDuration(fw::Millis(300));
    if (length.count() <= 0) {
        paintSummary(target);
        return;
    }
    // Begins at the colour now painted, so a fade interrupted halfway goes on from there without a
    // jump.
    summaryFade->setStartValue(summary->palette().color(QPalette::Window));
    summaryFade->setEndValue(target);
    summaryFade->setDuration(int(length.count()));
    summaryFade->start();
}

// Swaps the page's parts with their skeletons in one step. An error stays hidden while loading is
// true; afterwards it shows along with the real parts, not in place of them.
void SfrRestaurantsItemsListingWebView::Parts::showLoading(bool loading, const QString& error)
{
    header->setVisible(!loading);
    headerSkeleton->setVisible(loading);
    search->setVisible(!loading);
    searchSkeleton->setVisible(loading);
    tabScroll->setVisible(!loading);
    tabSkeleton->setVisible(loading);
    catalogueList->setVisible(!loading);
    catalogueSkeleton->setVisible(loading);
    panelScroll->setVisible(!loading);
    panelSkeleton->setVisible(loading);
    bottom->setVisible(!loading);
    bottomSkeleton->setVisible(loading);
    this->loading->setVisible(!loading && !error.isEmpty());
    this->loading->setText(error);
}

// Two separate limits apply: at 1000 the panels stand side by side with side margins of 80, at 800
// they are side by side with 16, and at 600 they are stacked with 16.
void SfrRestaurantsItemsListingWebView::Parts::placePanels(int width)
{
    // Side by side from 720 wide, the cart under the menu below it; wide windows keep the
    // page off their edges.
    body->setDirection(width >= 720 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    const int side = width >= 900 ? 80 : 16;
    headerBand->layout()->setContentsMargins(side, 10, side, 10);
    body->setContentsMargins(side, 15, side, 15);
    stripRow->setContentsMargins(side, 1, side, 6);
}

// Has to run again when the page scrolls or the window changes size, since the strip doesn't move
// with the page's content. A slot 120 below the viewport's top puts the strip at 120; a slot at
// -300 leaves it at 0.
void SfrRestaurantsItemsListingWebView::Parts::placeStrip()
{
    QWidget* viewport = pageScroll->viewport();
    const int slotTop = stripSlot->mapTo(viewport, QPoint(0, 0)).y();
    strip->setGeometry(0, std::max(0, slotTop), viewport->width(), kWebStripHeight);
    strip->raise();
}
