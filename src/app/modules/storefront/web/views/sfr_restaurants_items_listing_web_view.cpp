/*
 * Builds the wide storefront page in its constructor: a top bar, the restaurant's header, a strip
 * with search and tabs, and the menu beside the cart panel. From then on the controller's
 * observable values drive it, through subscriptions that call refresh methods on Parts, where the
 * widgets and list models are kept. The lists are painted by delegates, so the buttons in their
 * rows are not widgets: the event filter remembers where the mouse went down, and the click
 * handlers compare that point with the rectangles the delegates draw. The same filter places the
 * strip and the panels again when the page scrolls or changes size.
 */
#include "app/modules/storefront/web/views/sfr_restaurants_items_listing_web_view.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "app/modules/storefront/web/views/sfr_restaurants_items_listing_web_view_parts.h"
#include "app/modules/storefront/web/views/sfr_restaurants_items_listing_web_skeletons.h"

#include "app/base/server_time.h"
#include "app/core/constants/routes.h"
#include "app/core/custom_controllers/option_data_controllers.h"
#include "app/core/services/address_selection_service.h"
#include "app/core/services/reservation_booking_port.h"
#include "app/core/session/session.h"
#include "app/core/utils/storefront_cart_rules.h"
#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "app/custom_widgets/dialogs/screen_popup.h"
#include "app/custom_widgets/images/cached_network_image_customer.h"
#include "app/custom_widgets/images/hover_grow_frame.h"
#include "app/custom_widgets/images/row_image_painter.h"
#include "app/custom_widgets/controls/shimmer_tab_loader.h"
#include "app/custom_widgets/controls/tab_strip.h"
#include "app/custom_widgets/visuals/opening_status_badge.h"
#include "app/shell/location/location_popup_menu.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/models/order_holders.h"
#include "app/modules/base/base_controller.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_restaurants_checkout_mob_controller.h"
#include "app/modules/storefront/shared/controllers/product_detail_mob_controller.h"
#include "app/modules/storefront/shared/controllers/restaurant_more_info_view_controller.h"
#include "app/modules/storefront/shared/controllers/restaurant_reviews_popup_controller.h"
#include "app/modules/storefront/shared/controllers/sfr_items_listing_web_controller.h"
#include "app/modules/storefront/shared/controllers/storefront_source.h"
#include "app/modules/storefront/shared/widgets/menu_shared_widgets.h"
#include "app/modules/storefront/shared/widgets/storefront_ui.h"
#include "app/modules/storefront/web/views/product_detail_mob_view.h"
#include "app/modules/storefront/web/views/storefront_discovery_views.h"
#include "app/modules/storefront/web/views/storefront_order_views.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/visuals/plain_looks.h"
#include "app/theme/app_colors.h"
#include "app/theme/storefront_header_colors.h"
#include "framework/animation.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/list_model.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "framework/route_context.h"
#include "framework/row_delegate.h"
#include "framework/ui_text.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtCore/QVariantAnimation>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

#include <algorithm>
#include <optional>
#include <cmath>

using sfweb::kWebCardGap;
using sfweb::kWebCardPicture;
using sfweb::kWebPanelHeight;
using sfweb::kWebPopularHeight;
using sfweb::kWebStripHeight;
using sfweb::sfrWebBottomSkeleton;
using sfweb::sfrWebCatalogueSkeleton;
using sfweb::sfrWebHeaderSkeleton;
using sfweb::sfrWebPanelSkeleton;
using sfweb::WebCard;
using sfweb::WebCartLine;
using sfweb::WebCartLineDelegate;
using sfweb::WebCatalogueDelegate;
using sfweb::WebCatalogueRow;
using sfweb::WebControl;
using sfweb::WebPopularDelegate;
using sfweb::WebRowKind;

namespace {

// The room a cart line keeps under its options text for the quantity's row.
constexpr int kOptionsClearance = 41;

// The search and tabs' strip: the page's own background under it (so the page scrolling beneath
// a pinned strip does not show through), a divider line along its top and a soft shadow along
// its bottom edge.
class WebPinnedStrip final : public QWidget {
public:
    // The height equals that of the empty slot kept for the strip in the page's layout, so a strip
    // resting there covers the slot's full height.
    explicit WebPinnedStrip(QWidget* parent) : QWidget(parent) { setFixedHeight(kWebStripHeight); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppColors& c = AppColors::instance();
        QPainter p(this);
        p.fillRect(rect(), c.pageBackground);
        p.fillRect(QRect(0, 0, width(), 1), c.borderSoft);
        // The shadow goes from clear to 10% black over the last 6 pixels. The strip's layout has a
        // bottom margin of 6 and a top margin of 1, so the search row touches neither the shadow
        // nor the divider.
        QLinearGradient shadow(0, height() - 6, 0, height());
        shadow.setColorAt(0, colourAtOpacity(c.black, 0.0));
        shadow.setColorAt(1, colourAtOpacity(c.black, 0.10));
        p.fillRect(QRect(0, height() - 6, width(), 6), shadow);
    }
};

// The cart panel's foot (the total and "Confirm payment and address"), pinned under the panel's
// scrolling body: the card's own surface with its top corners rounded.
class WebCartFoot final : public QWidget {
public:
    explicit WebCartFoot(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppColors& c = AppColors::instance();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // Half a pixel in from the left, top and right puts the 1 wide outline on whole pixels, so
        // it is neither blurred nor cut off at the widget's edge. The bottom is left at the edge,
        // where the foot ends.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, 0);
        const qreal r = 20;
        // The outline goes up the left side, across the top and down the right. Qt measures arc
        // angles counter-clockwise from three o'clock, so 180 with a sweep of -90 turns from the
        // left side to the top, and 90 with -90 from the top to the right side.
        shape.moveTo(box.left(), box.bottom());
        shape.lineTo(box.left(), box.top() + r);
        shape.arcTo(QRectF(box.left(), box.top(), 2 * r, 2 * r), 180, -90);
        shape.lineTo(box.right() - r, box.top());
        shape.arcTo(QRectF(box.right() - 2 * r, box.top(), 2 * r, 2 * r), 90, -90);
        shape.lineTo(box.right(), box.bottom());
        shape.closeSubpath();
        p.fillPath(shape, c.cardSurface);
        p.setPen(QPen(c.borderSoft, 1));
        p.drawPath(shape);
    }
};

// An underlined link: its text alone, without a button's frame.
QPushButton* sfrWebLink(const QString& text, QWidget* parent, const char* name)
{
    auto* b = sfui::linkButton(text, parent, name);
    QFont f = b->font();
    f.setUnderline(true);
    b->setFont(f);
    return b;
}

// An icon of the kit in a square tinted with its colour, `side` across.
QLabel* sfrWebIconSquare(MaterialIcon icon, int side, QWidget* parent, const char* name)
{
    QLabel* square = kit::listing_card::tintedIconWell(icon, AppColors::primary(), parent);
    square->setFixedSize(side, side);
    square->setObjectName(QString::fromLatin1(name));
    return square;
}

} // namespace

// Divides a menu row into two columns and gives the rectangle of a card or of one part of it. The
// delegate draws with it and the click handlers test with it, so a change here moves both. In a
// row 1000 wide each card is (1000 - 20) / 2 = 490 and the second starts at 510. The column is not
// checked against the cards the row really has, so callers go by the row's list of cards.
QRect SfrRestaurantsItemsListingWebView::cardRect(const QRect& rowRect, int column, CardPart part)
{
    const int width = (rowRect.width() - kWebCardGap) / 2;
    // 6 free above and below leaves 12 between the cards of neighbouring rows. A row of 156 then
    // holds a card of 144, with the picture of 120 centred in it.
    const QRect card(rowRect.left() + column * (width + kWebCardGap), rowRect.top() + 6, width, rowRect.height() - 12);
    const QRect picture(card.right() - kWebCardPicture - 12, card.top() + (card.height() - kWebCardPicture) / 2, kWebCardPicture,
                        kWebCardPicture);
    switch (part) {
    case CardPart::card: return card;
    // control and plus are the same rectangle, near the picture's lower right corner, and minus
    // starts 64 further left. Because they coincide, the click handler has to ask about the pill's
    // plus before it asks about control.
    case CardPart::control: return {picture.right() - 34, picture.bottom() - 34, 32, 32};
    case CardPart::minus: return {picture.right() - 98, picture.bottom() - 34, 32, 32};
    case CardPart::plus: return {picture.right() - 34, picture.bottom() - 34, 32, 32};
    case CardPart::book: return {card.left() + 14, card.bottom() - 40, 100, 30};
    }
    return card;
}

QRect SfrRestaurantsItemsListingWebView::optionsLineRect(const QRect& rowRect, int line, int lineHeight)
{
    // The options text stands under the name, left of the quantity's row; the lines that do not
    // fit above that row are left out.
    const QRect r = rowRect.adjusted(4, 4, -4, -4);
    // 109 is the 100 wide picture and the gap beside it, where paintRow() also starts the name.
    // The 22 below leaves room for the name, which is 20 high.
    const int left = r.left() + 109;
    const int top = r.top() + 22 + line * lineHeight;
    // A negative line or a line height of 0 or less gives no place either. The clearance is
    // measured from the last pixel of the inset row; the quantity's pill starts 30 above that
    // pixel, so the text ends well clear of it.
    if (line < 0 || lineHeight <= 0 || top + lineHeight > r.bottom() - kOptionsClearance)
        return {};
    const QRect edit = lineRect(rowRect, LinePart::edit);
    // A line that starts level with the edit button ends before it, and the lines further down run
    // to the row's edge. For a row at the origin edit.bottom() is 31, so a line starting at 26 is
    // shortened and one starting at 41 is not.
    const int right = top < edit.bottom() + 1 ? edit.left() - 6 : r.right();
    return {left, top, right - left + 1, lineHeight};
}

// Turns the options text into the lines to show, in order. Both cartLineHeight() and the
// delegate's painting go through here, and they get the same lines as long as they pass the same
// metrics and row width. An empty text gives an empty list, so such a row keeps its minimum
// height.
QStringList SfrRestaurantsItemsListingWebView::optionsLines(const QString& optionsText, const QFontMetrics& metrics, int rowWidth)
{
    QStringList lines;
    if (optionsText.isEmpty())
        return lines;
    // The widths of the lines do not depend on the row's height: measured in a row tall enough
    // for any number of them.
    const QRect tall(0, 0, rowWidth, 1 << 20);
    // This works as a queue: a piece is taken from the front and its cut-off rest goes back to the
    // front, so the rest is shown before the next piece of the text.
    QStringList pending = optionsText.split(QLatin1Char('\n'));
    while (!pending.isEmpty()) {
        // The number of lines made so far is the index of the line being filled. The width has to
        // be asked for afresh each time, as lines beside the edit button are narrower than those
        // below it.
        const int width = optionsLineRect(tall, int(lines.size()), metrics.height()).width();
        QString piece = pending.takeFirst();
        if (metrics.horizontalAdvance(piece) > width) {
            // cut stops just past a space whose preceding text fits the width. In "Extra cheese,
            // olives", where "Extra cheese," still fits, cut is 14: the line keeps the 13
            // characters before the space, and "olives" waits with an indent of three spaces. A
            // piece without a space ends with cut at 0 and stays whole; the painter then shortens
            // it with an ellipsis.
            int cut = int(piece.size());
            while (cut > 0 && (piece.at(cut - 1) != QLatin1Char(' ') || metrics.horizontalAdvance(piece.left(cut - 1)) > width))
                --cut;
            if (cut > 1) {
                pending.prepend(QStringLiteral("   ") + piece.mid(cut));
                piece = piece.left(cut - 1);
            }
        }
        lines << piece;
    }
    return lines;
}

// Solves the limit in optionsLineRect() for the row's height. Lines of 15 need 72 + 15 each: two
// lines come to 102, so the minimum of 112 stands, and three come to 117. The final 1 is needed
// because QRect::bottom() is the last pixel inside; without it the last line would miss the limit
// by one pixel and be left out.
int SfrRestaurantsItemsListingWebView::cartLineHeight(const QString& optionsText, const QFontMetrics& metrics, int rowWidth)
{
    const int lines = int(optionsLines(optionsText, metrics, rowWidth).size());
    // The row's inset (4 each side), the name (22) and the room the quantity's row keeps below.
    return std::max(sfweb::kWebLineHeight, 8 + 22 + lines * metrics.height() + kOptionsClearance + 1);
}

// Places the buttons of a cart line: edit and remove at the upper right with 6 between them, minus
// and plus at the lower left beside the picture with 30 between them for the quantity. As with
// cardRect(), the delegate and the press handlers share these rectangles. The upper pair hangs
// from the top edge and the lower pair from the bottom edge, so a taller row moves them apart and
// makes room for the options text.
QRect SfrRestaurantsItemsListingWebView::lineRect(const QRect& rowRect, LinePart part)
{
    const QRect r = rowRect.adjusted(4, 4, -4, -4);
    switch (part) {
    case LinePart::edit: return {r.right() - 62, r.top(), 28, 28};
    case LinePart::remove: return {r.right() - 28, r.top(), 28, 28};
    case LinePart::minus: return {r.left() + 110, r.bottom() - 30, 30, 28};
    case LinePart::plus: return {r.left() + 170, r.bottom() - 30, 30, 28};
    }
    return r;
}

// Makes the widgets first, then subscribes to the controller, connects the buttons, installs the
// event filters and at last fills the page. The filters have to come after the widgets, because
// eventFilter() uses the scroll area and the lists in Parts without a null check.
SfrRestaurantsItemsListingWebView::SfrRestaurantsItemsListingWebView(std::shared_ptr<SfrItemsListingWebController> controller,
                                                                     QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("SfrRestaurantsItemsListingWebView"), parent),
      m_parts(std::make_unique<Parts>())
{
    sfui::stylePage(this);
    Parts& p = *m_parts;
    p.controller = m_controller.get();
    auto c = m_controller;
    // The page scrolls as a whole: the top bar, the restaurant's header, the search and tabs, then
    // the menu's box and the cart panel side by side. The search and tabs stay at the top of the
    // window once scrolled to.
    auto* frame = kit::flatLayout<QVBoxLayout>(this, 0);
    p.pageScroll = new QScrollArea(this);
    p.pageScroll->setObjectName(QStringLiteral("webPageScroll"));
    p.pageScroll->setWidgetResizable(true);
    p.pageScroll->setFrameShape(QFrame::NoFrame);
    // The page has no sideways scroll bar, so its content has to fit the width of the viewport;
    // that width is what placePanels() is given.
    p.pageScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frame->addWidget(p.pageScroll);
    // A plain widget paints its palette's window colour when autoFillBackground is on, so the
    // colour and the flag below belong together.
    QPalette pagePalette = p.pageScroll->viewport()->palette();
    pagePalette.setColor(QPalette::Window, AppColors::instance().pageBackground);
    p.pageScroll->viewport()->setPalette(pagePalette);
    p.pageScroll->viewport()->setAutoFillBackground(true);
    p.content = new QWidget(p.pageScroll);
    p.content->setObjectName(QStringLiteral("webPageContent"));
    auto* root = new QVBoxLayout(p.content);
    p.root = root;
    root->setContentsMargins(0, 10, 0, 10);
    root->setSpacing(0);

    // The top bar: where the order goes, and sign-in or the signed-in customer.
    auto* top = sfui::card(p.content);
    auto* topRow = new QHBoxLayout(top);
    p.location = sfui::label({}, top, 10, false, "webLocation");
    topRow->addWidget(sfui::iconMark(MaterialIcon::locationOn, 18, AppColors::primary(), top, "webLocationIcon"));
    topRow->addWidget(p.location, 1);
    // The chooser searches an address; a found place with its coordinates goes on to the picker.
    p.changeLocation = new LocationPopupMenu(
        // The chip and its search start from the address in force.
        c->shippingAddress.value().address.trimmed().isEmpty()
            ? std::nullopt
            : std::optional<QString>(c->shippingAddress.value().address.trimmed()),
        [c](const AddressResult& place) {
            // The chosen place is passed on by its coordinates; its address text is not used in
            // this callback.
            fw::spawn(c->handleLocationSelectedFromPopup(place.latitude, place.longitude),
                      QStringLiteral("storefront.web.location"));
        },
        top);
    p.changeLocation->setObjectName(QStringLiteral("webChangeLocation"));
    p.changeLocation->setMinimumWidth(260);
    topRow->addWidget(p.changeLocation);
    p.signedInAs = sfui::label({}, top, 10, true, "webSignedInAs");
    topRow->addWidget(p.signedInAs);
    p.login = sfui::quietButton(QStringLiteral("Log in"), top, "webLogIn");
    p.signup = sfui::quietButton(QStringLiteral("Sign up"), top, "webSignUp");
    topRow->addWidget(p.login);
    topRow->addWidget(p.signup);
    root->addWidget(top);

    // The restaurant's header, inside the page's side margins.
    p.headerBand = new QWidget(p.content);
    auto* headerBandColumn = new QVBoxLayout(p.headerBand);
    headerBandColumn->setContentsMargins(16, 10, 16, 10);
    root->addWidget(p.headerBand);
    // Where the search and tabs stand until the page scrolls past them.
    p.stripSlot = new QWidget(p.content);
    p.stripSlot->setObjectName(QStringLiteral("webSearchTabsSlot"));
    // The slot is empty and keeps 80 free in the page's layout. The strip itself is not in that
    // layout, so without the slot the menu would move up underneath it.
    p.stripSlot->setFixedHeight(kWebStripHeight);
    root->addWidget(p.stripSlot);
    p.bodyBand = new QWidget(p.content);
    p.body = new QBoxLayout(QBoxLayout::LeftToRight, p.bodyBand);
    p.body->setSpacing(16);
    p.body->setContentsMargins(16, 15, 16, 15);
    root->addWidget(p.bodyBand);
    // Takes the height left over in a tall window, so the bands above are not stretched.
    root->addStretch(1);
    p.pageScroll->setWidget(p.content);

    // The menu side.
    auto* left = new QWidget(p.bodyBand);
    left->setObjectName(QStringLiteral("webCatalogueBox"));
    // The menu and the cart panel have the same fixed height of 800 and scroll inside it, so a
    // long menu or a full cart does not make the page longer.
    left->setFixedHeight(kWebPanelHeight);
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    auto* header = sfui::card(p.headerBand);
    auto* headerColumn = new QVBoxLayout(header);
    auto* crumbs = new QHBoxLayout();
    auto* home = sfrWebLink(QStringLiteral("HomePage"), header, "webBreadcrumbBack");
    crumbs->addWidget(home);
    crumbs->addWidget(sfui::label(QStringLiteral("›"), header, 10));
    p.crumbName = sfui::label({}, header, 10, false, "webCrumbName");
    crumbs->addWidget(p.crumbName, 1);
    headerColumn->addLayout(crumbs);
    auto* facts = new QHBoxLayout();
    CachedNetworkImageCustomer::Options picture;
    const Business& b = c->business;
    // The source is chosen here, while the view is built. A business whose approvalStatus is not
    // "01" gets an empty source in place of its image.
    picture.source = b.approvalStatus == QLatin1String("01") ? b.imageUrl : QString();
    picture.width = 180;
    picture.height = 180;
    picture.radius = CornerRadii::all(10);
    p.picture = new CachedNetworkImageCustomer(picture, header);
    p.picture->setObjectName(QStringLiteral("webBusinessPicture"));
    // Under the pointer the picture grows a little, as a hint that the restaurant is this one.
    auto* pictureFrame = new HoverGrowFrame(p.picture, QSize(180, 180), 1.02, fw::Millis(200), header);
    pictureFrame->setObjectName(QStringLiteral("webBusinessPictureFrame"));
    facts->addWidget(pictureFrame, 0, Qt::AlignTop);
    // 25 from the picture's resting edge to the details, and nothing more between them.
    facts->setSpacing(0);
    facts->addSpacing(25 - pictureFrame->room());
    auto* details = new QVBoxLayout();
    auto* tagRow = new QHBoxLayout();
    p.tagLine = sfui::label({}, header, 9, false, "webTagLine");
    // One line, with the offer chip right after it.
    p.tagLine->setWordWrap(false);
    tagRow->addWidget(p.tagLine);
    // The restaurant's offer, when it runs one: one line on the brand colour.
    p.offerChip = sfui::label({}, header, 9, true, "webOfferChip");
    p.offerChip->setWordWrap(false);
    p.offerChip->setContentsMargins(8, 2, 8, 2);
    kit::roundLabel(p.offerChip, AppColors::primary(), storefront_header_colors::offerInk(), 10);
    tagRow->addWidget(p.offerChip);
    tagRow->addStretch();
    p.name = sfui::label({}, header, 20, true, "webRestaurantName");
    QFont nameFont = p.name->font();
    // A QFont holds either a point size or a pixel size, so these 32 pixels replace the size the
    // label was made with.
    nameFont.setPixelSize(32);
    nameFont.setWeight(QFont::ExtraBold);
    p.name->setFont(nameFont);
    p.minOrder = sfui::label({}, header, 10, false, "webMinOrder");
    auto* deliveryLine = new QHBoxLayout();
    // A clock and the delivery time, a scooter and the charge.
    p.deliveryRow = sfui::label({}, header, 10, false, "webDeliveryRow");
    p.deliveryRow->setWordWrap(false);
    p.deliveryCharge = sfui::label({}, header, 10, false, "webDeliveryCharge");
    p.deliveryCharge->setWordWrap(false);
    deliveryLine->addWidget(sfui::iconMark(MaterialIcon::accessTime, 16, AppColors::primary(), header, "webDeliveryTimeIcon"));
    p.badgeHost = new QWidget(header);
    p.badgeSlot = new QHBoxLayout(p.badgeHost);
    p.badgeSlot->setContentsMargins(0, 0, 0, 0);
    deliveryLine->addWidget(p.deliveryRow);
    deliveryLine->addSpacing(12);
    deliveryLine->addWidget(sfui::iconMark(MaterialIcon::deliveryDining, 16, AppColors::primary(), header, "webDeliveryChargeIcon"));
    deliveryLine->addWidget(p.deliveryCharge);
    deliveryLine->addWidget(p.badgeHost);
    deliveryLine->addStretch();
    auto* ratingLine = new QHBoxLayout();
    constexpr auto kStar = static_cast<MaterialIcon>(0xe838);
    ratingLine->addWidget(sfui::iconMark(kStar, 16, storefront_header_colors::ratingStar(), header, "webRatingStar"));
    p.rating = sfui::label({}, header, 10, false, "webRating");
    ratingLine->addWidget(p.rating);
    auto* reviewsLink = sfrWebLink(QStringLiteral("Reviews"), header, "webReviews");
    auto* moreInfo = sfrWebLink(QStringLiteral("More info"), header, "webMoreInfo");
    sfui::buttonIcon(moreInfo, MaterialIcon::info, 16, [] { return AppColors::instance().black; });
    ratingLine->addWidget(reviewsLink);
    ratingLine->addWidget(moreInfo);
    ratingLine->addStretch();
    details->addLayout(tagRow);
    details->addWidget(p.name);
    details->addWidget(p.minOrder);
    details->addLayout(deliveryLine);
    details->addLayout(ratingLine);
    facts->addLayout(details, 1);
    headerColumn->addLayout(facts);
    auto* addressLine = new QHBoxLayout();
    p.address = sfui::label({}, header, 10, false, "webAddress");
    addressLine->addWidget(p.address, 1);
    auto* openInMap = sfrWebLink(QStringLiteral("Open in Map"), header, "webOpenInMap");
    sfui::buttonIcon(openInMap, MaterialIcon::map, 16, [] { return AppColors::instance().black; });
    addressLine->addWidget(openInMap);
    headerColumn->addLayout(addressLine);
    headerBandColumn->addWidget(header);
    p.header = header;
    // The header and its placeholder are in the same column, so when one of them is hidden the
    // other takes its place.
    p.headerSkeleton = sfrWebHeaderSkeleton(p.headerBand);
    headerBandColumn->addWidget(p.headerSkeleton);

    // The search and tabs: over the page's viewport, standing on their slot or pinned to the top.
    p.strip = new WebPinnedStrip(p.pageScroll->viewport());
    p.strip->setObjectName(QStringLiteral("webSearchTabs"));
    auto* stripColumn = new QVBoxLayout(p.strip);
    stripColumn->setContentsMargins(16, 1, 16, 6);
    p.stripRow = stripColumn;
    auto* searchRow = new QHBoxLayout();
    searchRow->setSpacing(15);
    // Equal stretches above and below keep the search row in the middle of the strip's height.
    stripColumn->addStretch(1);
    stripColumn->addLayout(searchRow);
    stripColumn->addStretch(1);
    p.search = new QLineEdit(p.strip);
    p.search->setObjectName(QStringLiteral("webMenuSearch"));
    p.search->setPlaceholderText(fw::text("textSearch"));
    p.search->setClearButtonEnabled(true);
    searchRow->addWidget(p.search, 1);
    // The placeholder has the search field's stretch of 1, and the one for the tabs has their 3,
    // so changing between field and placeholder keeps the division of the row.
    p.searchSkeleton = new ShimmerBox(0, 50, 10, p.strip);
    p.searchSkeleton->setObjectName(QStringLiteral("webSearchSkeleton"));
    searchRow->addWidget(p.searchSkeleton, 1);
    // The call is given the address of p.tabs to fill in. followChosenTab() and setOnChosen()
    // further down need it, so the scroller has to be made before them.
    QScrollArea* tabScroll = sfmenu::tabScroller(p.strip, &p.tabs, "webMenuTabs");
    searchRow->addWidget(tabScroll, 3);
    p.tabScroll = tabScroll;
    p.tabSkeleton = buildShimmerTabLoader(15, p.strip);
    searchRow->addWidget(p.tabSkeleton, 3);
    p.loading = sfui::label({}, left, 10, false, "webMenuLoading");
    leftColumn->addWidget(p.loading);
    p.catalogueSkeleton = sfrWebCatalogueSkeleton(left);
    leftColumn->addWidget(p.catalogueSkeleton, 1);

    p.catalogueList = new QListView(left);
    p.catalogueList->setObjectName(QStringLiteral("webMenuList"));
    // A Qt view does not own its delegate, so Parts holds it. The delegate gets the address of
    // hoverAt and reads the point while painting; the event filter therefore just changes the
    // value and asks for a repaint.
    p.catalogueDelegate = std::make_unique<WebCatalogueDelegate>(p.catalogueList);
    p.catalogueDelegate->setHoverPoint(&p.hoverAt);
    // Without tracking, Qt reports mouse moves only while a button is held down, and a card would
    // not light up under a passing pointer.
    p.catalogueList->viewport()->setMouseTracking(true);
    sfmenu::setUpMenuList(p.catalogueList, &p.catalogue, p.catalogueDelegate.get());
    // Set after setUpMenuList(), so this is the value that lasts. The rows are 64, 150 or 156
    // high; with uniform sizes the list would take one row's height for all of them.
    p.catalogueList->setUniformItemSizes(false);
    leftColumn->addWidget(p.catalogueList, 1);
    // 7 here and 3 for the cart panel share out the width in that ratio, as far as the panel's
    // minimum of 320 allows.
    p.body->addWidget(left, 7);

    // The cart panel: its body scrolls, its total and button stay at its foot.
    auto* panel = sfui::card(p.bodyBand);
    panel->setObjectName(QStringLiteral("webCartPanel"));
    panel->setFixedHeight(kWebPanelHeight);
    auto* panelColumn = new QVBoxLayout(panel);
    auto* scroll = new QScrollArea(panel);
    scroll->setObjectName(QStringLiteral("webCartPanelBody"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget(scroll);
    auto* innerColumn = new QVBoxLayout(inner);
    innerColumn->setContentsMargins(0, 0, 0, 0);
    auto* deliveryCard = sfui::card(inner);
    auto* deliveryCardRow = new QHBoxLayout(deliveryCard);
    deliveryCardRow->addWidget(sfrWebIconSquare(MaterialIcon::deliveryDining, 45, deliveryCard, "webDeliveryIcon"));
    auto* deliveryTexts = new QVBoxLayout();
    deliveryTexts->addWidget(sfui::label(QStringLiteral("Estimated delivery"), deliveryCard, 9));
    p.deliveryTime = sfui::label({}, deliveryCard, 10, true, "webDeliveryTime");
    p.deliveryTime->setWordWrap(true);
    deliveryTexts->addWidget(p.deliveryTime);
    deliveryCardRow->addLayout(deliveryTexts, 1);
    innerColumn->addWidget(deliveryCard);

    p.lineList = sfui::listOnPage(QStringLiteral("webCartLines"), inner);
    p.lineDelegate = std::make_unique<WebCartLineDelegate>(p.lineList);
    fw::setUpRowView(p.lineList, &p.lines, p.lineDelegate.get());
    p.lineList->setUniformItemSizes(false); // a line grows with its options text
    p.lineList->setSelectionMode(QAbstractItemView::NoSelection);
    // The lines lie inside the panel's own scroll area, so a second bar on the list would scroll
    // within a scrolling body.
    p.lineList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    innerColumn->addWidget(p.lineList);

    p.popularBox = new QWidget(inner);
    auto* popularColumn = new QVBoxLayout(p.popularBox);
    popularColumn->setContentsMargins(0, 0, 0, 0);
    popularColumn->addWidget(sfui::label(QStringLiteral("Popular with your order"), p.popularBox, 12, true));
    popularColumn->addWidget(sfui::label(QStringLiteral("Other customers also bought these"), p.popularBox, 9));
    p.popularList = sfui::listOnPage(QStringLiteral("webPopularItems"), p.popularBox);
    p.popularDelegate = std::make_unique<WebPopularDelegate>(p.popularList);
    fw::setUpRowView(p.popularList, &p.popular, p.popularDelegate.get());
    // The items stand in one row that does not wrap. An item is 145 wide and 185 high, and the
    // list is fixed at 205, because a list view does not take its height from its items.
    p.popularList->setFlow(QListView::LeftToRight);
    p.popularList->setWrapping(false);
    p.popularList->setSelectionMode(QAbstractItemView::NoSelection);
    p.popularList->setFixedHeight(kWebPopularHeight + 20);
    popularColumn->addWidget(p.popularList);
    innerColumn->addWidget(p.popularBox);

    p.summary = new QFrame(inner);
    p.summary->setObjectName(QStringLiteral("webOrderSummary"));
    p.summary->setAutoFillBackground(true);
    auto* summaryColumn = new QVBoxLayout(p.summary);
    // Adds one row to the summary and hands out both of its labels: the value through the pointer
    // and the name as the result. The result is kept for the tax row, whose name starts empty; the
    // other rows have their name from the start.
    const auto summaryRow = [&](const QString& label, QLabel** value, const char* name, bool large) {
        auto* row = new QHBoxLayout();
        auto* l = sfui::label(label, p.summary, large ? 12 : 10, large);
        row->addWidget(l, 1);
        *value = sfui::label({}, p.summary, large ? 12 : 10, large, name);
        row->addWidget(*value);
        summaryColumn->addLayout(row);
        return l;
    };
    summaryRow(fw::text("textSubTotal"), &p.subTotal, "webSubTotal", true);
    summaryRow(fw::text("textDiscount"), &p.discount, "webDiscount", false);
    summaryRow(fw::text("textDelivery"), &p.delivery, "webDelivery", false);
    p.taxName = summaryRow(QString(), &p.taxValue, "webTax", false);
    p.applyVoucher = sfui::quietButton(QStringLiteral("Apply a voucher"), p.summary, "webApplyVoucher");
    sfui::buttonIcon(p.applyVoucher, MaterialIcon::confirmationNumber, 18, [] { return AppColors::primary(); });
    summaryColumn->addWidget(p.applyVoucher);
    p.voucherCard = sfui::card(p.summary);
    p.voucherCard->setObjectName(QStringLiteral("webVoucherCard"));
    auto* voucherColumn = new QVBoxLayout(p.voucherCard);
    auto* voucherHead = new QHBoxLayout();
    voucherHead->addWidget(sfrWebIconSquare(MaterialIcon::confirmationNumber, 40, p.voucherCard, "webVoucherIcon"), 0,
                           Qt::AlignTop);
    auto* voucherTexts = new QVBoxLayout();
    p.voucherTitle = sfui::label({}, p.voucherCard, 10, true, "webVoucherTitle");
    p.voucherAmount = sfui::label({}, p.voucherCard, 10, false, "webVoucherAmount");
    voucherTexts->addWidget(p.voucherTitle);
    voucherTexts->addWidget(p.voucherAmount);
    voucherHead->addLayout(voucherTexts, 1);
    voucherColumn->addLayout(voucherHead);
    auto* voucherFoot = new QHBoxLayout();
    const QColor appliedGreen = AppColors::successStatic();
    voucherFoot->addWidget(kit::listing_card::icon(MaterialIcon::checkCircle, appliedGreen, 16, p.voucherCard));
    auto* applied = sfui::label(QStringLiteral("Voucher applied!"), p.voucherCard, 10, true, "webVoucherApplied");
    kit::inkLabel(applied, appliedGreen, true);
    voucherFoot->addWidget(applied, 1);
    p.removeVoucher = sfrWebLink(QStringLiteral("Remove"), p.voucherCard, "webRemoveVoucher");
    voucherFoot->addWidget(p.removeVoucher);
    // While the voucher is being taken off a small spinner stands where "Remove" was.
    p.removingVoucher = new KitSpinner(16, 2, AppColors::primary(), p.voucherCard);
    p.removingVoucher->setObjectName(QStringLiteral("webRemovingVoucher"));
    p.removingVoucher->hide();
    voucherFoot->addWidget(p.removingVoucher);
    voucherColumn->addLayout(voucherFoot);
    summaryColumn->addWidget(p.voucherCard);
    innerColumn->addWidget(p.summary);
    innerColumn->addStretch();
    scroll->setWidget(inner);
    // The body and its placeholder both have a stretch of 1 and the foot has none. The foot so
    // keeps its own height at the bottom, and the body on show takes the rest of the 800.
    panelColumn->addWidget(scroll, 1);
    p.panelScroll = scroll;
    p.panelSkeleton = sfrWebPanelSkeleton(panel);
    panelColumn->addWidget(p.panelSkeleton, 1);

    auto* bottom = new WebCartFoot(panel);
    bottom->setObjectName(QStringLiteral("webCartFoot"));
    auto* bottomColumn = new QVBoxLayout(bottom);
    bottomColumn->setContentsMargins(12, 10, 12, 12);
    auto* totalRow = new QHBoxLayout();
    auto* totalTexts = new QVBoxLayout();
    p.totalLabel = sfui::label({}, bottom, 11, true, "webTotalLabel");
    totalTexts->addWidget(p.totalLabel);
    auto* seeSummary = sfrWebLink(QStringLiteral("See summary"), bottom, "webSeeSummary");
    // Aligned left, the link is as wide as its text. Without the alignment it could fill the
    // column and take presses far to the right of the words.
    totalTexts->addWidget(seeSummary, 0, Qt::AlignLeft);
    totalRow->addLayout(totalTexts, 1);
    p.total = sfui::label({}, bottom, 14, true, "webGrandTotal");
    totalRow->addWidget(p.total);
    bottomColumn->addLayout(totalRow);
    p.checkout = sfui::primaryButton(QStringLiteral("Confirm payment and address"), bottom, "webConfirmPayment");
    bottomColumn->addWidget(p.checkout);
    panelColumn->addWidget(bottom);
    p.bottom = bottom;
    p.bottomSkeleton = sfrWebBottomSkeleton(panel);
    panelColumn->addWidget(p.bottomSkeleton);
    panel->setMinimumWidth(320);
    p.body->addWidget(panel, 3);

    // The callbacks below capture this plain pointer. Parts lives on the heap behind m_parts, so
    // its address stays the same for as long as the view holds it.
    Parts* parts = &p;
    sfmenu::followMenu(
        *c, m_bindings, [parts] { parts->refreshCatalogue(); }, [parts] { parts->refreshCatalogueGroups(); });
    // The tabs are made anew when the controller's list of them changes. The first set is built by
    // the same function at the end of the constructor.
    m_bindings += c->subCategoryTabs.subscribe([parts](const auto&) { sfmenu::rebuildTabs(*parts->controller, parts->tabs); });
    // The chosen tab stands out, also when the menu chose it itself ("All" once loaded).
    sfmenu::followChosenTab(*c, m_bindings, p.tabs);
    p.tabs->setOnChosen([parts](const QString& id) { parts->chooseTab(id); });
    m_bindings += c->cartLines.subscribe([parts](const auto&) { parts->refreshLines(); });
    // The box is hidden together with an empty list, so its two headings do not stand over
    // nothing.
    m_bindings += c->popularItems.subscribe([parts](const std::vector<Product>& items) {
        parts->popular.assign(items);
        parts->popularBox->setVisible(!items.empty());
    });
    // One refresh serves the summary whichever value changed. The subscriptions are grouped by
    // type because texts, flags and numbers hand their callbacks different arguments, which are
    // dropped here.
    const auto summary = [parts] { parts->refreshSummary(); };
    for (auto* text : {&c->summary.subTotalText, &c->summary.discountText, &c->summary.deliveryChargesText, &c->summary.taxLabel,
                       &c->summary.taxAmountText, &c->summary.grandTotalText, &c->summary.voucherCode,
                       &c->deliveryTimeText})
        m_bindings += text->subscribe([summary](const QString&) { summary(); });
    for (auto* flag :
         {&c->summary.isTaxApplied, &c->isPromoApplied, &c->isClearingPromo, &c->isSummaryHighlighted, &c->isDeliverable})
        m_bindings += flag->subscribe([summary](bool) { summary(); });
    m_bindings += c->promoDiscount.subscribe([summary](const int64_t&) { summary(); });
    // The button stays offered: a tap on an empty cart says to choose products, and one while the
    // restaurant takes no orders says why. Only an open checkout is not opened twice.
    const auto followCheckout = [parts, c] {
        parts->checkout->setEnabled(!c->isCheckoutOpen.value());
    };
    followCheckout();
    m_bindings += c->isCheckoutOpen.subscribe([followCheckout](bool) { followCheckout(); });
    m_bindings += c->cartLines.subscribe([followCheckout](const auto&) { followCheckout(); });
    m_bindings += c->selectedAreaInfo.subscribe([parts](const auto&) { parts->refreshHeader(); });
    m_bindings += c->distanceText.subscribe([parts](const QString&) { parts->refreshHeader(); });
    m_bindings += c->categoryNamesTagLine.subscribe([parts](const QString&) { parts->refreshHeader(); });
    m_bindings += c->shippingAddress.subscribe([parts](const auto&) { parts->refreshTopBar(); });
    // The sign-in state belongs to the session and not to this controller, so the top bar follows
    // it separately from the address.
    m_bindings += Session::userLoginInState().subscribe([parts](bool) { parts->refreshTopBar(); });
    // While it runs, the animation hands each colour between its start and end to paintSummary().
    // The call below gives the summary the card's surface at once, so it has its colour before any
    // animation has run.
    p.summaryFade = new QVariantAnimation(this);
    connect(p.summaryFade, &QVariantAnimation::valueChanged, this,
            [parts](const QVariant& colour) { parts->paintSummary(colour.value<QColor>()); });
    p.paintSummary(AppColors::instance().cardSurface);
    // What is shown depends on the loading flag and the error text together, so a change of either
    // passes on the current value of both.
    const auto loadingText = [parts, c] { parts->showLoading(c->isLoading.value(), c->loadError.value()); };
    m_bindings += c->isLoading.subscribe([loadingText](bool) { loadingText(); });
    m_bindings += c->loadError.subscribe([loadingText](const QString&) { loadingText(); });

    connect(home, &QPushButton::clicked, this,
            [c] { fw::spawn(c->goToHomePageFromBreadcrumb(), QStringLiteral("storefront.web.home")); });
    connect(reviewsLink, &QPushButton::clicked, this,
            [c] { fw::spawn(c->seeAllReviewClick(), QStringLiteral("storefront.web.reviews")); });
    connect(moreInfo, &QPushButton::clicked, this, [c] { fw::spawn(c->moreInfoClick(), QStringLiteral("storefront.web.info")); });
    connect(openInMap, &QPushButton::clicked, this, [c] { c->openInMapClick(); });
    connect(p.login, &QPushButton::clicked, this, [c] { c->handleLoginClick(); });
    connect(p.signup, &QPushButton::clicked, this, [c] { c->handleSignupClick(); });
    // textChanged also comes when the field's clear button empties it, so the controller then gets
    // an empty filter without a handler of its own for the button.
    connect(p.search, &QLineEdit::textChanged, this, [c](const QString& text) { c->filterList(text); });
    connect(p.applyVoucher, &QPushButton::clicked, this,
            [c] { fw::spawn(c->applyPromoCode(), QStringLiteral("storefront.web.voucher")); });
    // While a voucher is still being taken off, another press is ignored, so the removal is not
    // started twice.
    connect(p.removeVoucher, &QPushButton::clicked, this, [c] {
        if (!c->isClearingPromo.value())
            c->clearPromoCodeIfExists();
    });
    connect(seeSummary, &QPushButton::clicked, this, [c] { c->highlightSummaryForAWhile(); });
    connect(p.checkout, &QPushButton::clicked, this,
            [c] { fw::spawn(c->proceedToCheckout(), QStringLiteral("storefront.web.checkout")); });

    // The content, the slot and the page's viewport are watched for moves and changes of size,
    // which is when the strip has to be placed again. The lists are watched because clicked()
    // names the row but not the point. Mouse events go to a list's viewport, not to the list
    // itself, so the filter has to sit there.
    p.content->installEventFilter(this);
    p.stripSlot->installEventFilter(this);
    p.pageScroll->viewport()->installEventFilter(this);
    p.catalogueList->viewport()->installEventFilter(this);
    p.lineList->viewport()->installEventFilter(this);
    p.popularList->viewport()->installEventFilter(this);
    // Finds out what was pressed in a menu row. The small targets are tested before the card as a
    // whole and each one ends the handler, so a press on a button does not also open the product.
    // Both pressAt and visualRect() are in the viewport's coordinates, so they can be compared
    // directly.
    connect(p.catalogueList, &QListView::clicked, this, [parts, c](const QModelIndex& index) {
        const WebCatalogueRow* row = parts->catalogue.rowAt(index.row());
        if (!row)
            return;
        const QRect rect = parts->catalogueList->visualRect(index);
        const QPoint at = parts->pressAt;
        if (row->kind == WebRowKind::reviews) {
            // The delegate draws the link in the right 80 of the row, from 6 to 32 below its top;
            // the area accepted here is a little larger. A press anywhere else in the reviews row
            // does nothing.
            if (at.x() > rect.right() - 90 && at.y() < rect.top() + 36)
                fw::spawn(c->seeAllReviewClick(), QStringLiteral("storefront.web.reviews"));
            return;
        }
        if (row->kind != WebRowKind::cards)
            return;
        // A press in the gap between two cards, or beside a single card, lies in no card's
        // rectangle, so the loop ends without an action.
        for (size_t i = 0; i < row->cards.size(); ++i) {
            if (!cardRect(rect, int(i)).contains(at))
                continue;
            const WebCard& card = row->cards[i];
            // A copy, so the product does not depend on the row staying in the model while the
            // calls below run. The card has to hold at least one product, as front() on an empty
            // list is undefined.
            const Product product = card.entry.front();
            const auto hit = [&](CardPart part) { return cardRect(rect, int(i), part).contains(at); };
            if (card.control == WebControl::pill && hit(CardPart::minus)) {
                c->handleMinusClick(product);
                return;
            }
            if (card.control == WebControl::pill && hit(CardPart::plus)) {
                fw::spawn(c->pressPillPlus(product), QStringLiteral("storefront.web.plus"));
                return;
            }
            // A circle for a single simple product without choices goes to showPill(). The test
            // has to stand before the next one, which accepts the same rectangle and would send
            // the press to pressCardPlus(). A card with several entries, with choices to make or
            // with an underscore in its id fails this test and goes on to that one.
            if (card.control == WebControl::circle && hit(CardPart::control) && !product.id.contains(QLatin1Char('_'))
                && card.entry.size() == 1 && !storefront::needsChoices(product) && product.isSimple()) {
                c->showPill(product.id);
                return;
            }
            // A pill's plus has this same rectangle but has already returned above, so a pill does
            // not get here with a press on it.
            if (card.control != WebControl::book && hit(CardPart::control)) {
                fw::spawn(c->pressCardPlus(product, card.entry), QStringLiteral("storefront.web.plus"));
                return;
            }
            // "Book Now" and a tap on the card itself: the product's page, or its booking.
            fw::spawn(c->showProductChoice(hit(CardPart::book) ? std::vector<Product>{product} : card.entry),
                      QStringLiteral("storefront.web.choice"));
            return;
        }
    });
    // A quick second press reaches a list as a double click, which ends in no click: on a
    // counter ("+", "−") it counts as the press it is; elsewhere it opens nothing a second time.
    connect(p.catalogueList, &QListView::doubleClicked, this, [parts, c](const QModelIndex& index) {
        const WebCatalogueRow* row = parts->catalogue.rowAt(index.row());
        if (!row || row->kind != WebRowKind::cards)
            return;
        const QRect rect = parts->catalogueList->visualRect(index);
        for (size_t i = 0; i < row->cards.size(); ++i) {
            const WebCard& card = row->cards[i];
            if (card.control != WebControl::pill)
                continue;
            if (cardRect(rect, int(i), CardPart::minus).contains(parts->pressAt))
                c->handleMinusClick(card.entry.front());
            else if (cardRect(rect, int(i), CardPart::plus).contains(parts->pressAt))
                fw::spawn(c->pressPillPlus(card.entry.front()), QStringLiteral("storefront.web.plus"));
        }
    });
    // A press on a cart line's "+" or "−": counted, true; elsewhere on the line: false. A quick
    // second press reaches the list as a double click, which counts on a counter only.
    const auto countOnLine = [parts, c](const QModelIndex& index) {
        // True tells the caller that the press is dealt with. A missing row counts as that too,
        // which is why the click handler below can use the row it looks up without a null check.
        const WebCartLine* row = parts->lines.rowAt(index.row());
        if (!row)
            return true;
        const QRect rect = parts->lineList->visualRect(index);
        // A copy: the count changes the cart, whose lines (this row among them) are made again.
        const QString id = row->line.id;
        if (lineRect(rect, LinePart::plus).contains(parts->linePressAt))
            c->handlePlusClickRightPanel(id);
        else if (lineRect(rect, LinePart::minus).contains(parts->linePressAt))
            fw::spawn(c->handleMinusClickRightPanel(id), QStringLiteral("storefront.web.minus"));
        else
            return false;
        return true;
    };
    connect(p.lineList, &QListView::doubleClicked, this, [countOnLine](const QModelIndex& index) { countOnLine(index); });
    connect(p.lineList, &QListView::clicked, this, [parts, c, countOnLine](const QModelIndex& index) {
        if (countOnLine(index))
            return;
        const WebCartLine* row = parts->lines.rowAt(index.row());
        const QRect rect = parts->lineList->visualRect(index);
        const QPoint at = parts->linePressAt;
        const QString id = row->line.id;
        // What remains are the two round buttons at the upper right; a press on the picture, the
        // name or the options text does nothing.
        if (lineRect(rect, LinePart::remove).contains(at))
            fw::spawn(c->handleDeleteClickRightPanel(id), QStringLiteral("storefront.web.delete"));
        else if (lineRect(rect, LinePart::edit).contains(at))
            fw::spawn(c->editCartLine(id), QStringLiteral("storefront.web.edit"));
    });
    connect(p.popularList, &QListView::clicked, this, [parts, c](const QModelIndex& index) {
        // The press has to hit the plus button itself. The rest of a popular item, its picture,
        // price and name, does not react.
        const Product* product = parts->popular.rowAt(index.row());
        if (product && WebPopularDelegate::plusRect(parts->popularList->visualRect(index)).contains(parts->popularPressAt))
            fw::spawn(c->handlePopularItemPlusClick(*product), QStringLiteral("storefront.web.popular"));
    });

    // Fills the page from what the controller already holds, so that it does not have to wait for
    // a value to change before it shows something.
    p.refreshCatalogue();
    sfmenu::rebuildTabs(*c, p.tabs);
    p.refreshLines();
    p.refreshHeader();
    p.refreshTopBar();
    // The open state moves with the hours: the header is read again every half minute, so a
    // restaurant that opens or closes while its menu is shown says so.
    fw::Clock::instance().every(std::chrono::seconds(30), this, [parts] { parts->refreshHeader(); });
    p.refreshSummary();
    p.popular.assign(c->popularItems.value());
    p.popularBox->setVisible(!c->popularItems.value().empty());
    loadingText();
}

// Defined here because a std::unique_ptr can delete only a complete type, and the header with the
// definition of Parts is included in this file.
SfrRestaurantsItemsListingWebView::~SfrRestaurantsItemsListingWebView() = default;

// Watches events without using them up: they go on to the base class at the end, so the lists and
// scroll areas handle them as usual. Several blocks can act on one event, as a resize of a
// viewport may concern more than one of them.
bool SfrRestaurantsItemsListingWebView::eventFilter(QObject* watched, QEvent* event)
{
    Parts& parts = *m_parts;
    // Scrolling moves the content widget inside the viewport, so its Move event tells that the
    // strip may have to be pinned or let go. The slot moves on its own when the header above it
    // changes height.
    const bool moved = event->type() == QEvent::Move || event->type() == QEvent::Resize;
    if (moved && watched == parts.pageScroll->viewport())
        parts.placePanels(parts.pageScroll->viewport()->width());
    if (moved && (watched == parts.content || watched == parts.stripSlot || watched == parts.pageScroll->viewport()))
        parts.placeStrip();
    if (watched == m_parts->catalogueList->viewport()) {
        const bool move = event->type() == QEvent::MouseMove;
        if (move || event->type() == QEvent::Leave) {
            Parts& p = *m_parts;
            // A mouse that leaves the list gives an empty optional, and with it the highlight goes
            // away.
            const std::optional<QPoint> at =
                move ? std::optional<QPoint>(static_cast<QMouseEvent*>(event)->position().toPoint()) : std::nullopt;
            // Nothing is repainted while the point stays the same. When it changes, the whole
            // viewport is updated, because the card the pointer left and the one it reached both
            // look different, and the delegate learns of the point only by painting.
            if (at != p.hoverAt) {
                p.hoverAt = at;
                p.catalogueList->viewport()->update();
            }
        }
    }
    // The cart lines' heights follow the panel's width: a narrower one wraps more option lines.
    if (event->type() == QEvent::Resize && watched == m_parts->lineList->viewport()
        && m_parts->lineList->viewport()->width() != m_parts->linesWidth)
        m_parts->refreshLines();
    // The signal clicked() comes at the release, when the mouse may have moved a little, so the
    // point of the press is kept for the handlers, one for each list. The second press of a double
    // click is a different event type and leaves the first point in force.
    if (event->type() == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        Parts& p = *m_parts;
        if (watched == p.catalogueList->viewport())
            p.pressAt = at;
        else if (watched == p.lineList->viewport())
            p.linePressAt = at;
        else if (watched == p.popularList->viewport())
            p.popularPressAt = at;
    }
    return QWidget::eventFilter(watched, event);
}

// Places the panels and then the strip, in the same order as the event filter, so the page also
// follows a change of the view's own size. The width is the viewport's and not the view's, because
// a vertical scroll bar can take some of it.
void SfrRestaurantsItemsListingWebView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_parts->placePanels(m_parts->pageScroll->viewport()->width());
    m_parts->placeStrip();
}
