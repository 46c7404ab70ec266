// The parts of the large-window storefront's page (SfrRestaurantsItemsListingWebView): its
// widgets, list models and delegates, and the steps that refresh them from the controller and
// place the pinned strip. Included by the view's own files only.
#pragma once

#include "app/models/menu_entry.h"
#include "app/modules/storefront/shared/widgets/menu_shared_widgets.h"
#include "app/modules/storefront/web/views/sfr_restaurants_items_listing_web_view.h"
#include "app/modules/storefront/web/views/sfr_restaurants_items_listing_web_rows.h"
#include "framework/list_model.h"
#include "framework/subscription.h"

#include <QtCore/QPoint>
#include <QtCore/QString>
#include <QtWidgets/QScrollArea>

#include <memory>
#include <optional>
#include <vector>

class CachedNetworkImageCustomer;

class LocationPopupMenu;
class OpeningStatusBadge;
class QBoxLayout;
class QColor;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QVariantAnimation;
class QWidget;
class SfrItemsListingWebController;
namespace kit {
class TabStrip;
}

struct SfrRestaurantsItemsListingWebView::Parts {
    SfrItemsListingWebController* controller = nullptr; // the view's own, which outlives its parts
    // A row of cards reads as its products' names, one a line.
    fw::ListModel<sfweb::WebCatalogueRow> catalogue{[](const sfweb::WebCatalogueRow& r) {
        QStringList names;
        for (const sfweb::WebCard& card : r.cards)
            names << card.title;
        return QVariant(r.cards.empty() ? r.title : names.join(QLatin1Char('\n')));
    }};
    sfmenu::MadeGroups madeGroups;
    fw::ListModel<sfweb::WebCartLine> lines{[](const sfweb::WebCartLine& l) { return QVariant(l.title); }};
    fw::ListModel<Product> popular{[](const Product& p) { return QVariant(p.productName); }};
    std::unique_ptr<sfweb::WebCatalogueDelegate> catalogueDelegate;
    std::unique_ptr<sfweb::WebCartLineDelegate> lineDelegate;
    std::unique_ptr<sfweb::WebPopularDelegate> popularDelegate;
    QBoxLayout* body = nullptr;
    QScrollArea* pageScroll = nullptr;
    QWidget* content = nullptr;
    QWidget* headerBand = nullptr;
    QWidget* stripSlot = nullptr;
    QWidget* bodyBand = nullptr;
    QWidget* strip = nullptr;
    QVBoxLayout* stripRow = nullptr;
    QListView* catalogueList = nullptr;
    QListView* lineList = nullptr;
    int linesWidth = -1; // the width the cart lines' heights were measured at
    QListView* popularList = nullptr;
    QWidget* popularBox = nullptr;
    QLabel* location = nullptr;
    LocationPopupMenu* changeLocation = nullptr;
    QPushButton* login = nullptr;
    QPushButton* signup = nullptr;
    QLabel* signedInAs = nullptr;
    QLabel* crumbName = nullptr;
    CachedNetworkImageCustomer* picture = nullptr;
    QLabel* tagLine = nullptr;
    QLabel* offerChip = nullptr;
    QLabel* name = nullptr;
    QLabel* minOrder = nullptr;
    QLabel* deliveryRow = nullptr; // the delivery time
    QLabel* deliveryCharge = nullptr;
    OpeningStatusBadge* openBadge = nullptr;
    QWidget* badgeHost = nullptr;
    QHBoxLayout* badgeSlot = nullptr;
    QLabel* rating = nullptr;
    QLabel* address = nullptr;
    QLabel* loading = nullptr;
    QVBoxLayout* root = nullptr;
    QWidget* header = nullptr;
    QWidget* headerSkeleton = nullptr;
    QWidget* searchSkeleton = nullptr;
    QWidget* tabSkeleton = nullptr;
    QScrollArea* tabScroll = nullptr;
    QWidget* catalogueSkeleton = nullptr;
    QScrollArea* panelScroll = nullptr;
    QWidget* panelSkeleton = nullptr;
    QWidget* bottom = nullptr;
    QWidget* bottomSkeleton = nullptr;
    std::optional<QPoint> hoverAt;
    QVariantAnimation* summaryFade = nullptr;
    kit::TabStrip* tabs = nullptr;
    QLineEdit* search = nullptr;
    QLabel* deliveryTime = nullptr;
    QFrame* summary = nullptr;
    QLabel* subTotal = nullptr;
    QLabel* discount = nullptr;
    QLabel* delivery = nullptr;
    QLabel* taxName = nullptr;
    QLabel* taxValue = nullptr;
    QPushButton* applyVoucher = nullptr;
    QFrame* voucherCard = nullptr;
    QLabel* voucherTitle = nullptr;
    QLabel* voucherAmount = nullptr;
    QPushButton* removeVoucher = nullptr;
    QWidget* removingVoucher = nullptr;
    QLabel* totalLabel = nullptr;
    QLabel* total = nullptr;
    QPushButton* checkout = nullptr;
    QPoint pressAt;
    QPoint linePressAt;
    QPoint popularPressAt;

    sfweb::WebCard cardOf(const MenuEntry& entry, bool popularTag) const;
    // The rows of the groups from `fromGroup` on.
    std::vector<sfweb::WebCatalogueRow> catalogueRows(size_t fromGroup = 0) const;
    void refreshCatalogue();
    // The groups changed: the rows of groups appended to those shown are added, else all made again.
    void refreshCatalogueGroups();

    void refreshLines();
    void refreshHeader();
    void refreshTopBar();
    void chooseTab(const QString& id);
    void refreshSummary();
    void paintSummary(const QColor& colour);
    // The summary changes colour over 300 ms, so the eye follows it to the block.
    void fadeSummaryTo(const QColor& target);
    void showLoading(bool loading, const QString& error);
    void placePanels(int width);
    // The strip stands on its slot while the slot is in view and stays at the top of the
    // window once the page has scrolled past it.
    void placeStrip();
};
