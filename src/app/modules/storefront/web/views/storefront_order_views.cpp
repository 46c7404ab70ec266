#include "app/modules/storefront/web/views/storefront_order_views.h"

#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "app/custom_widgets/layout/listing_page.h"

#include "app/custom_widgets/controls/press_point.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/models/order.h"

#include "app/core/constants/routes.h"
#include "app/core/navigation/app_landing.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/storefront_cart.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/screen_size_utils.h"
#include "app/custom_widgets/controls/bottom_sheet.h"
#include "app/custom_widgets/layout/transparent_scroll_area.h"
#include "app/modules/addresses/addresses_feature.h"
#include "app/modules/storefront/shared/controllers/apply_voucher_mob_controller.h"
#include "app/modules/storefront/web/views/apply_voucher_mob_view.h"
#include "app/models/order_holders.h"
#include "app/models/promo_code.h"
#include "app/modules/storefront/shared/controllers/add_update_delivery_instructions_mob_controller.h"
#include "app/modules/storefront/web/views/add_update_delivery_instructions_mob_view.h"
#include "app/modules/storefront/shared/controllers/cart_selected_items_mob_controller.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_restaurants_checkout_mob_controller.h"
#include "app/modules/storefront/shared/widgets/storefront_ui.h"
#include "app/modules/storefront/web/views/sfr_restaurants_items_listing_web_rows.h"
#include "app/shell/location/platform_map_preview.h"
#include "app/custom_widgets/visuals/busy_cover.h"
#include "app/custom_widgets/visuals/plain_looks.h"
#include "app/theme/app_colors.h"
#include "app/theme/material_icon.h"
#include "framework/async.h"
#include "framework/list_model.h"
#include "framework/navigator.h"
#include "framework/route_bindings.h"
#include "framework/route_context.h"
#include "framework/ui_text.h"
#include "framework/row_delegate.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QTextLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace {

// A kit icon in the primary colour before a card's title or a row's text, the icon named after
// the text (`<name>Icon`).
QLabel* leadingIcon(MaterialIcon icon, int size, QWidget* parent, const char* textName)
{
    auto* mark = new QLabel(parent);
    mark->setObjectName(QString::fromLatin1(textName) + QStringLiteral("Icon"));
    mark->setPixmap(materialicons::pixmap(icon, size, AppColors::primary(), parent->devicePixelRatioF()));
    return mark;
}

// A card's title row: its icon, then its title.
QHBoxLayout* iconTitle(MaterialIcon icon, const QString& title, QWidget* parent, const char* objectName)
{
    auto* row = new QHBoxLayout();
    row->addWidget(leadingIcon(icon, 18, parent, objectName));
    row->addWidget(sfui::label(title, parent, 12, true, objectName), 1);
    return row;
}

// Keeps a label on one line within the width its layout gives it: a longer text ends with an
// ellipsis, the whole of it in the tooltip, and the label never widens its page.
class OneLineCut final : public QObject {
public:
    OneLineCut(QLabel* label, QString whole) : QObject(label), m_label(label), m_whole(std::move(whole))
    {
        label->setWordWrap(false);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        label->setToolTip(m_whole);
        label->setText(m_whole);
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_label && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
            m_label->setText(m_label->fontMetrics().elidedText(m_whole, Qt::ElideRight, m_label->width()));
        return false;
    }

private:
    QLabel* m_label;
    QString m_whole;
};

// Where a cart line's parts sit; painting and clicks use the same rectangles. The picture stands
// at the left; beside it the name has one line up to the edit and delete buttons at the top right,
// and the quantity box sits under the choices with the amount at the right, as wide as its text
// needs. A line with more choices than two text lines hold is taller by the lines it needs.
struct CartLineGeometry {
    static constexpr int kRowHeight = 112;
    static constexpr int kChoicesHeight = 34; // what the choices have in a row of kRowHeight
    static int rowHeight(int choiceLines, int lineSpacing)
    {
        return kRowHeight + std::max(0, choiceLines * lineSpacing - kChoicesHeight);
    }
    QRect card, picture, minus, count, plus, edit, remove, amount, name, choices;
    static CartLineGeometry of(const QRect& rowRect)
    {
        CartLineGeometry g;
        g.card = rowRect.adjusted(4, 3, -4, -3);
        const int top = g.card.top() + 8;
        g.picture = QRect(g.card.left() + 3, g.card.top() + (g.card.height() - 100) / 2, 100, 100);
        g.remove = QRect(g.card.right() - 40, top, 32, 32);
        g.edit = QRect(g.remove.left() - 38, top, 32, 32);
        const int left = g.picture.right() + 11;
        g.name = QRect(left, top, std::max(0, g.edit.left() - 8 - left), 22);
        const int y = g.card.bottom() - 8 - 32 + 1;
        g.choices = QRect(left, g.name.bottom() + 1, std::max(0, g.edit.left() - 8 - left),
                          std::max(kChoicesHeight, y - 2 - g.name.bottom()));
        g.minus = QRect(left, y, 32, 32);
        g.count = QRect(g.minus.right() + 1, y, 30, 32);
        g.plus = QRect(g.count.right() + 1, y, 32, 32);
        g.amount = QRect(g.plus.right() + 9, y, std::max(0, g.card.right() - 12 - g.plus.right() - 8), 32);
        return g;
    }
};

// A line's choices as drawn: each on its own line, wrapped at word ends to `width`, none cut.
QStringList choiceLinesOf(const Product& line, const QFont& font, int width)
{
    QStringList shown;
    const QStringList details = storefront::lineDetailsText(line).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& detail : details) {
        QTextLayout layout(detail, font);
        QTextOption wrap;
        wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(wrap);
        layout.beginLayout();
        for (QTextLine part = layout.createLine(); part.isValid(); part = layout.createLine()) {
            part.setLineWidth(std::max(1, width));
            shown << detail.mid(part.textStart(), part.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return shown;
}

class CartLineDelegate final : public fw::RowDelegate<Product> {
public:
    explicit CartLineDelegate(QListView* view)
        : fw::RowDelegate<Product>(CartLineGeometry::kRowHeight),
          m_view(view),
          m_pictures(view, QSize(200, 200))
    {
        m_pictures.setLook({.spinnerWhileLoading = true, .missingIcon = MaterialIcon::restaurant, .missingIconSize = 0});
    }

    // Each line's choices are drawn in full, wrapped to the room beside the picture, so the row
    // grows with them.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const auto* rows = dynamic_cast<const fw::RowSource<Product>*>(index.model());
        const Product* line = rows ? rows->rowAt(index.row()) : nullptr;
        // The list's inner width (it has no scroll bar), which is already the new one while the
        // list is being resized, before its viewport follows.
        const int width = CartLineGeometry::of(QRect(0, 0, m_view->contentsRect().width(), CartLineGeometry::kRowHeight)).choices.width();
        const int count = line ? int(choiceLinesOf(*line, option.font, width).size()) : 0;
        return QSize(0, CartLineGeometry::rowHeight(count, QFontMetrics(option.font).lineSpacing()));
    }

protected:
    void paintRow(QPainter* p, const QStyleOptionViewItem& option, const Product& line) const override
    {
        const AppColors& c = AppColors::instance();
        const CartLineGeometry g = CartLineGeometry::of(option.rect);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(c.borderSoft);
        p->setBrush(c.cardSurface);
        p->drawRoundedRect(g.card, 8, 8);
        // Only an approved line shows its product's picture.
        m_pictures.paint(*p, QRectF(g.picture), line.approvalStatus == QLatin1String("01") ? line.firstImage() : QString(), 10);
        QFont f = option.font;
        f.setBold(true);
        p->setFont(f);
        p->setPen(c.black);
        drawElided(p, g.name, storefront::lineName(line));
        p->drawText(g.amount, Qt::AlignRight | Qt::AlignVCenter, storefront::cartLinePriceText(line));
        p->drawText(g.count, Qt::AlignCenter, QString::number(line.selectedQuantity.value()));
        f.setBold(false);
        p->setFont(f);
        p->setPen(c.shade600);
        // " × Medium", " × 2 Extra cheese (Rs. 200)", " × Special: …": each on its own line.
        const QFontMetrics metrics(f);
        const QStringList shown = choiceLinesOf(line, f, g.choices.width());
        for (int i = 0; i < int(shown.size()); ++i)
            p->drawText(QRect(g.choices.left(), g.choices.top() + i * metrics.lineSpacing(), g.choices.width(), metrics.lineSpacing()),
                        Qt::AlignLeft | Qt::AlignVCenter, shown.at(i));
        // One less, one more, change the choices (a pencil), delete (a red bin).
        const QFont iconFont = materialicons::font(16);
        const struct {
            QRect rect;
            QString glyph;
            bool icon;
        } controls[] = {{g.minus, QStringLiteral("−"), false},
                        {g.plus, QStringLiteral("+"), false},
                        {g.edit, QString(QChar(char16_t(MaterialIcon::edit))), true},
                        {g.remove, QString(QChar(char16_t(MaterialIcon::deleteOutline))), true}};
        for (const auto& control : controls) {
            p->setPen(c.borderSoft);
            p->setBrush(c.pageBackground);
            p->drawEllipse(control.rect);
            p->setPen(control.rect == g.remove ? c.danger : c.black);
            p->setFont(control.icon ? iconFont : f);
            p->drawText(control.rect, Qt::AlignCenter, control.glyph);
        }
        p->restore();
    }

private:
    QListView* m_view;
    RowImagePainter m_pictures;
};

QLabel* summaryRow(QGridLayout* grid, int row, const QString& name, QWidget* parent, const char* objectName, bool bold = false,
                   QLabel** nameLabel = nullptr)
{
    auto* shownName = sfui::label(name, parent, bold ? 12 : 10, bold);
    grid->addWidget(shownName, row, 0);
    auto* value = sfui::label({}, parent, bold ? 12 : 10, bold, objectName);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(value, row, 1);
    if (nameLabel)
        *nameLabel = shownName;
    return value;
}

// The tax row follows whether the restaurant taxes its products at all; the total says whether
// tax is in it.
void followTax(fw::SubscriptionBag& bindings, fw::Rx<bool>& applied, QLabel* taxName, QLabel* tax, QLabel* totalName)
{
    const auto show = [taxName, tax, totalName](bool on) {
        taxName->setVisible(on);
        tax->setVisible(on);
        totalName->setText(on ? QStringLiteral("Total (incl. tax)") : QStringLiteral("Total"));
    };
    bindings += applied.subscribe(show);
    show(applied.value());
}

// The summary's figures as the controller words them, the cart's and the checkout's alike; the
// tax row shows while the restaurant taxes its products.
struct SummaryFigures {
    QLabel* tax;
    QLabel* taxName;
    QLabel* delivery;
    QLabel* discount;
    QLabel* total;
    QLabel* totalName;
};

void followSummary(fw::SubscriptionBag& bindings, storefront_cart_steps::SummaryTexts& s, const SummaryFigures& f)
{
    // "Rs. 319 (16%)": the amount with its rate.
    bindings += s.taxAmountText.subscribe([tax = f.tax](const QString& t) { tax->setText(t); });
    bindings += s.taxLabel.subscribe([taxName = f.taxName](const QString& t) { taxName->setText(t); });
    followTax(bindings, s.isTaxApplied, f.taxName, f.tax, f.totalName);
    bindings += s.deliveryChargesText.subscribe([delivery = f.delivery](const QString& t) { delivery->setText(t); });
    bindings += s.grandTotalText.subscribe([total = f.total](const QString& t) { total->setText(t); });
    bindings += s.discountText.subscribe([discount = f.discount](const QString& t) { discount->setText(t); });
}

} // namespace

namespace storefront_vouchers {

QCoro::Task<std::optional<PromoCode>> pick(QString businessId, int64_t productsTotal, bool asSheet)
{
    auto* navigator = fw::Navigator::root();
    if (!navigator)
        co_return std::nullopt;
    fw::ArgMap outcomeMap;
    if (asSheet) {
        // A large window keeps the checkout in view: the voucher screen comes up over it.
        auto vouchers = std::make_shared<ApplyVoucherMobController>(businessId, productsTotal);
        auto handle = std::make_shared<fw::DialogHandle>();
        fw::spawn(vouchers->fetchPublicPromoCodes(), QStringLiteral("storefront.vouchers.load"));
        RoundedSheetOptions options;
        options.floating = true;
        *handle = BottomSheetUtils::openRoundedBottomSheetRoute(
            navigator,
            [vouchers, handle](const fw::RouteContext&) -> QWidget* {
                // The sheet closes with the voucher chosen in it.
                return new ApplyVoucherMobView(vouchers, [handle](const PromoCode& voucher) {
                    handle->close(std::any(fw::ArgMap{{QStringLiteral("result"), std::any(true)},
                                                      {QStringLiteral("promoCode"), std::any(voucher)}}));
                });
            },
            options);
        const fw::RouteOutcome<fw::ArgMap> outcome = co_await handle->outcome<fw::ArgMap>();
        if (!outcome.hasValue())
            co_return std::nullopt;
        outcomeMap = *outcome.value;
    } else {
        fw::ArgMap args{{QStringLiteral("businessId"), std::any(businessId)},
                        {QStringLiteral("cartTotalAmount"), std::any(productsTotal)}};
        auto opened = navigator->toNamed<fw::ArgMap>(Routes::MORVESSA_SFR_RESTAURANTS_APPLY_VOUCHER_MOB, std::any(args));
        const fw::RouteOutcome<fw::ArgMap> outcome = co_await opened;
        if (!outcome.hasValue())
            co_return std::nullopt;
        outcomeMap = *outcome.value;
    }
    const auto chosen = fw::argValue<PromoCode>(std::any(outcomeMap), QStringLiteral("promoCode"));
    if (!fw::argValue<bool>(std::any(outcomeMap), QStringLiteral("result")).value_or(false) || !chosen)
        co_return std::nullopt;
    co_return *chosen;
}

} // namespace storefront_vouchers

namespace {

// Opens the voucher screen for the cart and puts the chosen voucher on it; the screen's own back
// arrow and a dismissal change nothing.
QCoro::Task<void> chooseVoucher(std::shared_ptr<CartSelectedItemsMobController> c, bool asSheet)
{
    auto checking = c->applyPromoCode();
    if (!co_await std::move(checking))
        co_return;
    auto picking = storefront_vouchers::pick(c->businessId(), c->productsTotal(), asSheet);
    const std::optional<PromoCode> chosen = co_await std::move(picking);
    if (chosen) {
        auto applying = c->applyPickedVoucher(*chosen);
        co_await std::move(applying);
    }
}


bool storefrontWideWindow(const QWidget* w)
{
    return w->window() && w->window()->width() >= 720;
}

// Opens the delivery details editor over the checkout on a copy of its address; the saved
// address becomes the checkout's, and leaving without saving changes nothing.
QCoro::Task<void> editDeliveryDetails(std::shared_ptr<MorvessaSfrRestaurantsCheckoutMobController> c)
{
    if (const auto address = co_await AddUpdateDeliveryInstructionsMobView::editOver(c->checkoutAddress.value()))
        co_await c->setAddress(*address);
}

// "Change address": the address selection, over the large checkout or as a screen of its own on
// the phone; the address chosen there (the restaurant delivers to it) becomes the checkout's and
// the shared one.
QCoro::Task<void> changeCheckoutAddress(std::shared_ptr<MorvessaSfrRestaurantsCheckoutMobController> c)
{
    auto choosing = AddressSelection::choose(c->business, AppPlateform::isWebOrDesktopPlateform);
    const std::optional<AddressSelection::Chosen> chosen = co_await std::move(choosing);
    if (!chosen)
        co_return;
    // An address outside every area the restaurant delivers to is not taken: the checkout keeps
    // the address, area and totals it had.
    if (chosen->area.id.trimmed().isEmpty()) {
        PopDialogOptions ok;
        ok.negativeButtonText = fw::text("textOk");
        PopDialog::errorDialog(fw::text("textBusinessNotDeliveringToCurrentCity"), fw::text("textError"), ok);
        co_return;
    }
    auto selecting = c->selectShippingAddress(chosen->address);
    co_await std::move(selecting);
}

} // namespace

// ---- cart ----

struct CartSelectedItemsMobView::Parts {
    fw::ListModel<Product> model{[](const Product& p) { return QVariant(p.productName); }};
    std::unique_ptr<CartLineDelegate> delegate;
    QListView* list = nullptr;
    // "Popular with your order": the restaurant's add-ons, each with its "+".
    fw::ListModel<Product> popular{[](const Product& p) { return QVariant(p.productName); }};
    std::unique_ptr<sfweb::WebPopularDelegate> popularDelegate;
    QListView* popularList = nullptr;
};

CartSelectedItemsMobView::CartSelectedItemsMobView(std::shared_ptr<CartSelectedItemsMobController> controller, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("CartSelectedItemsMobView"), parent),
      m_parts(std::make_unique<Parts>())
{
    sfui::stylePage(this);
    Parts& p = *m_parts;
    auto c = m_controller;
    // The head and the foot stay; everything between scrolls as one page, the lines with it.
    auto* outer = kit::flatLayout<QVBoxLayout>(this, 0);
    auto* headHolder = new QWidget(this);
    auto* headColumn = sfui::pageColumn(headHolder);
    headColumn->setContentsMargins(16, 12, 16, 0);
    const sfui::OrderHeader header =
        sfui::orderHeader(this, QStringLiteral("Cart"), c->businessName.value(), {}, "cartHeader", "cartBack");
    header.subtitle->setObjectName(QStringLiteral("cartRestaurant"));
    m_bindings += c->businessName.subscribe([subtitle = header.subtitle](const QString& name) { subtitle->setText(name); });
    headColumn->addWidget(header.frame);
    outer->addWidget(headHolder);
    auto* scroll = transparentScrollArea(QStringLiteral("cartScroll"), this);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    auto* root = sfui::pageColumn(content);
    root->addWidget(sfui::orderSteps(this, 2, "cartSteps"));

    // When the order comes: the area's estimate, or "Standard" where it names none.
    auto* deliveryCard = sfui::card(this);
    auto* deliveryRow = new QHBoxLayout(deliveryCard);
    QLabel* deliveryIcon = kit::listing_card::tintedIconWell(MaterialIcon::deliveryDining, AppColors::primary(), deliveryCard);
    deliveryIcon->setObjectName(QStringLiteral("cartDeliveryIcon"));
    deliveryIcon->setFixedSize(40, 40);
    deliveryRow->addWidget(deliveryIcon);
    auto* deliveryTexts = new QVBoxLayout();
    deliveryTexts->addWidget(sfui::label(QStringLiteral("Estimated delivery"), deliveryCard, 10));
    auto* deliveryTime = sfui::label({}, deliveryCard, 11, true, "cartDeliveryTime");
    deliveryTexts->addWidget(deliveryTime);
    deliveryRow->addLayout(deliveryTexts, 1);
    const auto showTime = [deliveryTime](const QString& t) {
        deliveryTime->setText(t.trimmed().isEmpty() ? QStringLiteral("Standard") : t);
    };
    m_bindings += c->deliveryTimeText.subscribe(showTime);
    showTime(c->deliveryTimeText.value());
    root->addWidget(deliveryCard);

    p.list = sfui::listOnPage(QStringLiteral("cartLines"), this);
    p.delegate = std::make_unique<CartLineDelegate>(p.list);
    fw::setUpRowView(p.list, &p.model, p.delegate.get());
    p.list->setSelectionMode(QAbstractItemView::NoSelection);
    p.model.follow(c->lines);
    sfui::fitListToRows(p.list);
    root->addWidget(p.list);
    auto* press = new kit::PressPoint(p.list->viewport());
    // Back to the menu for more.
    auto* addMore = sfui::linkButton(QStringLiteral("+  Add more items"), this, "cartAddMoreItems");
    connect(addMore, &QPushButton::clicked, this, [] {
        if (auto* navigator = fw::Navigator::root())
            fw::spawn(navigator->maybeBack(), QStringLiteral("storefront.cart.add_more"));
    });
    root->addWidget(addMore, 0, Qt::AlignLeft);
    auto* popularBox = new QWidget(this);
    popularBox->setObjectName(QStringLiteral("cartPopular"));
    auto* popularColumn = new QVBoxLayout(popularBox);
    popularColumn->setContentsMargins(0, 0, 0, 0);
    popularColumn->addWidget(sfui::label(QStringLiteral("Popular with your order"), popularBox, 12, true));
    popularColumn->addWidget(sfui::label(QStringLiteral("Other customers also bought these"), popularBox, 9));
    p.popularList = sfui::listOnPage(QStringLiteral("cartPopularItems"), popularBox);
    p.popularDelegate = std::make_unique<sfweb::WebPopularDelegate>(p.popularList);
    fw::setUpRowView(p.popularList, &p.popular, p.popularDelegate.get());
    p.popularList->setFlow(QListView::LeftToRight);
    p.popularList->setWrapping(false);
    p.popularList->setSelectionMode(QAbstractItemView::NoSelection);
    p.popularList->setFixedHeight(sfweb::kWebPopularHeight + 20);
    popularColumn->addWidget(p.popularList);
    root->addWidget(popularBox);
    auto* popularPress = new kit::PressPoint(p.popularList->viewport());
    m_bindings += c->popularItems.subscribe([parts = &p, popularBox](const std::vector<Product>& items) {
        parts->popular.assign(items);
        popularBox->setVisible(!items.empty());
    });
    p.popular.assign(c->popularItems.value());
    popularBox->setVisible(!c->popularItems.value().empty());
    connect(p.popularList, &QListView::clicked, this, [parts = &p, c, popularPress](const QModelIndex& index) {
        const Product* product = parts->popular.rowAt(index.row());
        if (product && sfweb::WebPopularDelegate::plusRect(parts->popularList->visualRect(index)).contains(popularPress->at))
            fw::spawn(c->handlePopularItemPlusClick(*product), QStringLiteral("storefront.cart.popular"));
    });

    // The order summary; "See summary" tints it for a while.
    auto* summary = sfui::card(this);
    summary->setObjectName(QStringLiteral("cartSummary"));
    auto* summaryColumn = new QVBoxLayout(summary);
    auto* grid = new QGridLayout();
    summaryColumn->addLayout(grid);
    auto* sub = summaryRow(grid, 0, fw::text("textSubTotal"), summary, "cartSubtotal");
    auto* discount = summaryRow(grid, 1, fw::text("textDiscount"), summary, "cartDiscount");
    auto* delivery = summaryRow(grid, 2, fw::text("textDelivery"), summary, "cartDelivery");
    QLabel* taxName = nullptr;
    auto* tax = summaryRow(grid, 3, c->summary.taxLabel.value(), summary, "cartTax", false, &taxName);
    taxName->setObjectName(QStringLiteral("cartTaxName"));
    m_bindings += c->highlight.on.subscribe([summary](bool on) { sfui::setHighlighted(summary, on); });

    // No voucher: the entry to choose one. A voucher on the cart: its card, with "Remove".
    auto* chooseVoucherButton = sfui::quietButton(QStringLiteral("Apply a voucher"), summary, "cartApplyVoucher");
    sfui::buttonIcon(chooseVoucherButton, MaterialIcon::confirmationNumber, 18, [] { return AppColors::primary(); });
    summaryColumn->addWidget(chooseVoucherButton);
    auto* applied = sfui::card(summary);
    applied->setObjectName(QStringLiteral("cartAppliedVoucher"));
    auto* appliedColumn = new QVBoxLayout(applied);
    auto* appliedRow = new QHBoxLayout();
    QLabel* appliedIcon = kit::listing_card::tintedIconWell(MaterialIcon::confirmationNumber, AppColors::primary(), applied);
    appliedIcon->setObjectName(QStringLiteral("cartVoucherIcon"));
    appliedIcon->setFixedSize(40, 40);
    appliedRow->addWidget(appliedIcon, 0, Qt::AlignTop);
    auto* appliedTexts = new QVBoxLayout();
    auto* voucher = sfui::label({}, applied, 11, true, "cartVoucher");
    voucher->setWordWrap(false);
    appliedTexts->addWidget(voucher);
    auto* voucherDiscount = sfui::label({}, applied, 10, false, "cartVoucherDiscount");
    appliedTexts->addWidget(voucherDiscount);
    appliedRow->addLayout(appliedTexts, 1);
    appliedColumn->addLayout(appliedRow);
    auto* appliedFoot = new QHBoxLayout();
    auto* appliedSays = sfui::label(QStringLiteral("Voucher applied!"), applied, 10, true, "cartVoucherApplied");
    kit::inkLabel(appliedSays, AppColors::instance().success, false);
    QLabel* appliedCheck = kit::listing_card::icon(MaterialIcon::checkCircle, AppColors::instance().success, 16, applied);
    appliedCheck->setObjectName(QStringLiteral("cartVoucherAppliedIcon"));
    appliedFoot->addWidget(appliedCheck);
    appliedFoot->addWidget(appliedSays, 1);
    auto* removeVoucher = sfui::linkButton(QStringLiteral("Remove"), applied, "cartRemoveVoucher");
    appliedFoot->addWidget(removeVoucher);
    appliedColumn->addLayout(appliedFoot);
    summaryColumn->addWidget(applied);
    root->addWidget(summary);
    root->addStretch();
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    outer->addWidget(scroll, 1);

    auto* footHolder = new QWidget(this);
    auto* footColumn = sfui::pageColumn(footHolder);
    footColumn->setContentsMargins(16, 0, 16, 12);
    const sfui::TotalBar bar =
        sfui::totalBar(this, QStringLiteral("Confirm payment and address"), "proceedToCheckout", "cart");
    footColumn->addWidget(bar.frame);
    outer->addWidget(footHolder);
    auto* proceed = bar.action;
    auto* total = bar.total;
    auto* totalName = bar.totalName;
    connect(bar.seeSummary, &QPushButton::clicked, this, [c] { c->highlight.forAWhile(); });
    Parts* parts = &p;
    // Each line's own controls: one less, one more, change its choices, delete (asked first).
    connect(p.list, &QListView::clicked, this, [parts, c, press](const QModelIndex& index) {
        const Product* line = parts->model.rowAt(index.row());
        if (!line)
            return;
        const QString id = line->id;
        const QRect row = parts->list->visualRect(index);
        const auto hit = [&](LineControl control) { return controlRect(row, control).contains(press->at); };
        if (hit(LineControl::minus))
            fw::spawn(c->handleMinusClick(id), QStringLiteral("storefront.cart.minus"));
        else if (hit(LineControl::plus))
            c->handlePlusClick(id);
        else if (hit(LineControl::edit))
            fw::spawn(c->openProductDetailForEdit(id), QStringLiteral("storefront.cart.edit"));
        else if (hit(LineControl::remove))
            fw::spawn(c->handleDeleteClick(id), QStringLiteral("storefront.cart.delete"));
    });
    connect(proceed, &QPushButton::clicked, this, [this, c] {
        if (!c->proceedToCheckout())
            return;
        if (auto* navigator = fw::Navigator::root())
            (void)navigator->toNamed(Routes::MORVESSA_SFR_RESTAURANTS_CHECKOUT_MOB);
        Q_UNUSED(this);
    });
    m_bindings += c->summary.subTotalText.subscribe([sub](const QString& t) { sub->setText(t); });
    followSummary(m_bindings, c->summary, {tax, taxName, delivery, discount, total, totalName});
    const auto showVoucher = [voucher, applied, chooseVoucherButton](const QString& code) {
        // A voucher without a code still says that its discount is on the order.
        voucher->setText(code.isEmpty() ? QStringLiteral("Discount added to your current order") : code);
        applied->setVisible(!code.isEmpty());
        chooseVoucherButton->setVisible(code.isEmpty());
    };
    m_bindings += c->summary.voucherCode.subscribe(showVoucher);
    m_bindings += c->summary.voucherDiscountText.subscribe(
        [voucherDiscount](const QString& t) { voucherDiscount->setText(t); });
    voucherDiscount->setText(c->summary.voucherDiscountText.value());
    showVoucher(c->summary.voucherCode.value());
    discount->setText(c->summary.discountText.value());
    connect(chooseVoucherButton, &QPushButton::clicked, this,
            [this, c] { fw::spawn(chooseVoucher(c, storefrontWideWindow(this)), QStringLiteral("storefront.cart.voucher")); });
    connect(removeVoucher, &QPushButton::clicked, this, [c] { c->removeVoucher(); });
    sub->setText(c->summary.subTotalText.value());
    tax->setText(c->summary.taxAmountText.value());
    delivery->setText(c->summary.deliveryChargesText.value());
    total->setText(c->summary.grandTotalText.value());
}

CartSelectedItemsMobView::~CartSelectedItemsMobView() = default;

QRect CartSelectedItemsMobView::controlRect(const QRect& rowRect, LineControl control)
{
    const CartLineGeometry g = CartLineGeometry::of(rowRect);
    switch (control) {
    case LineControl::minus: return g.minus;
    case LineControl::plus: return g.plus;
    case LineControl::edit: return g.edit;
    case LineControl::remove: return g.remove;
    case LineControl::name: return g.name;
    case LineControl::picture: return g.picture;
    case LineControl::choices: return g.choices;
    }
    return {};
}

// ---- checkout ----

struct MorvessaSfrRestaurantsCheckoutMobView::Parts {
    QWidget* head = nullptr;
    QWidget* content = nullptr; // what scrolls above "Place Order"
    QWidget* foot = nullptr;
};

namespace {
void afterConfirmation(const std::shared_ptr<MorvessaSfrRestaurantsCheckoutMobController>& c);
} // namespace

MorvessaSfrRestaurantsCheckoutMobView::MorvessaSfrRestaurantsCheckoutMobView(
    std::shared_ptr<MorvessaSfrRestaurantsCheckoutMobController> controller, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("MorvessaSfrRestaurantsCheckoutMobView"), parent),
      m_parts(std::make_unique<Parts>())
{
    sfui::stylePage(this);
    Parts& p = *m_parts;
    auto c = m_controller;
    // The page scrolls above "Place Order" where the window is too short for all of it: squeezed,
    // its parts would lie over one another (the address over the map).
    auto* outer = kit::flatLayout<QVBoxLayout>(this, 0);
    auto* scroll = transparentScrollArea(QStringLiteral("checkoutScroll"), this);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    p.content = new QWidget(scroll);
    auto* root = sfui::pageColumn(p.content);
    // The restaurant's number for the order is given as it is placed: until then "Order #: "
    // stands alone.
    const sfui::OrderHeader header = sfui::orderHeader(this, QStringLiteral("Cart"), c->business.name,
                                                       QStringLiteral("Order #: "), "checkoutHeader", "checkoutBack");
    header.subtitle->setObjectName(QStringLiteral("checkoutRestaurant"));
    header.trailing->setObjectName(QStringLiteral("checkoutOrderNumber"));
    m_bindings += c->orderNumberText.subscribe(
        [trailing = header.trailing](const QString& number) { trailing->setText(QStringLiteral("Order #: ") + number); });
    header.trailing->setText(QStringLiteral("Order #: ") + c->orderNumberText.value());
    p.head = header.frame;
    outer->addWidget(header.frame);
    root->addWidget(sfui::orderSteps(this, 3, "checkoutSteps"));

    auto* addressCard = sfui::card(this);
    auto* a = new QVBoxLayout(addressCard);
    // The title row carries the way to another saved address: a round edit button at its end.
    auto* addressTitle = new QHBoxLayout();
    auto* pin = new QLabel(addressCard);
    pin->setPixmap(materialicons::pixmap(MaterialIcon::locationOn, 18, AppColors::primary()));
    addressTitle->addWidget(pin);
    addressTitle->addWidget(sfui::label(QStringLiteral("Delivery address"), addressCard, 12, true), 1);
    auto* changeAddress = sfui::roundButton({}, addressCard, "checkoutChangeAddress");
    changeAddress->setIcon(QIcon(materialicons::pixmap(MaterialIcon::edit, 18, AppColors::primary())));
    addressTitle->addWidget(changeAddress);
    a->addLayout(addressTitle);
    // Where the rider goes, as a still map of the address's point; an address without a point
    // shows the preview's own placeholder.
    PlatformMapPreview::Config mapConfig;
    mapConfig.height = 130;
    mapConfig.zoom = 17;
    auto* map = new PlatformMapPreview(mapConfig, addressCard);
    map->setObjectName(QStringLiteral("checkoutMap"));
    a->addWidget(map);
    auto* address = sfui::label({}, addressCard, 10, false, "checkoutAddress");
    auto* instruction = sfui::label({}, addressCard, 10, false, "checkoutAddressInstruction");
    auto* contact = sfui::label({}, addressCard, 10, false, "checkoutAddressContact");
    for (QLabel* line : {address, instruction, contact}) {
        // A long address wraps inside the card instead of widening the page past the window and
        // pushing the totals out of sight.
        line->setWordWrap(true);
        a->addWidget(line);
    }
    auto* rule = new QFrame(addressCard);
    rule->setFrameShape(QFrame::HLine);
    a->addWidget(rule);
    auto* editDetails = sfui::quietButton(QStringLiteral("Add delivery instructions"), addressCard, "checkoutEditAddress");
    editDetails->setIcon(QIcon(materialicons::pixmap(MaterialIcon::add, 18, AppColors::primary())));
    auto* addressButtons = new QHBoxLayout();
    addressButtons->addWidget(editDetails);
    addressButtons->addStretch();
    a->addLayout(addressButtons);
    connect(changeAddress, &QPushButton::clicked, this,
            [c] { fw::spawn(changeCheckoutAddress(c), QStringLiteral("storefront.checkout.change_address")); });
    connect(editDetails, &QPushButton::clicked, this,
            [c] { fw::spawn(editDeliveryDetails(c), QStringLiteral("storefront.checkout.delivery_details")); });
    root->addWidget(addressCard);


    // The customer pays the rider in cash: no payment step follows the placement, so no other
    // way is offered.
    auto* payCard = sfui::card(this);
    auto* pay = new QVBoxLayout(payCard);
    pay->addLayout(iconTitle(MaterialIcon::payment, QStringLiteral("Payment method"), payCard, "checkoutPaymentTitle"));
    auto* cashRow = new QHBoxLayout();
    cashRow->addWidget(leadingIcon(MaterialIcon::payments, 18, payCard, "checkoutPaymentMethod"));
    cashRow->addWidget(sfui::label(QStringLiteral("Cash"), payCard, 11, false, "checkoutPaymentMethod"), 1);
    auto* cashAmount = sfui::label(c->summary.grandTotalText.value(), payCard, 11, true, "checkoutPaymentAmount");
    cashRow->addWidget(cashAmount);
    pay->addLayout(cashRow);
    m_bindings += c->summary.grandTotalText.subscribe([cashAmount](const QString& text) { cashAmount->setText(text); });
    root->addWidget(payCard);

    // What is being ordered, line by line, each at its unit price with its options, and the
    // totals under them; "See summary" tints the totals for a while.
    auto* itemsCard = sfui::card(this);
    itemsCard->setObjectName(QStringLiteral("checkoutItems"));
    auto* items = new QVBoxLayout(itemsCard);
    items->addLayout(iconTitle(MaterialIcon::receiptLong, QStringLiteral("Order summary"), itemsCard, "checkoutItemsTitle"));
    auto* itemLines = new QVBoxLayout();
    items->addLayout(itemLines);
    const auto showItems = [itemsCard, itemLines] {
        while (QLayoutItem* item = itemLines->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        for (const Product* line : StorefrontCart().productLines()) {
            auto* row = new QWidget(itemsCard);
            auto* rowLayout = new QHBoxLayout(row);
            rowLayout->setContentsMargins(0, 4, 0, 4);
            auto* texts = new QVBoxLayout();
            // One line, a long name cut with an ellipsis: the page keeps the window's width.
            auto* name = sfui::label({}, row, 10, true, "checkoutLine");
            new OneLineCut(name, QString::number(line->selectedQuantity.value()) + QStringLiteral(" X ")
                                     + storefront::lineName(*line).trimmed());
            texts->addWidget(name);
            if (const QString details = storefront::lineDetailsText(*line); !details.isEmpty())
                texts->addWidget(sfui::label(details, row, 9, false, "checkoutLineDetails"));
            rowLayout->addLayout(texts, 1);
            auto* price = sfui::label(MorvessaSfrRestaurantsCheckoutMobController::amountText(storefront::unitPriceWithOptions(*line)),
                                      row, 10, true, "checkoutLinePrice");
            price->setWordWrap(false);
            rowLayout->addWidget(price, 0, Qt::AlignTop);
            itemLines->addWidget(row);
        }
    };
    auto* divider = new QFrame(itemsCard);
    divider->setFrameShape(QFrame::HLine);
    items->addWidget(divider);
    auto* summary = sfui::card(itemsCard);
    summary->setObjectName(QStringLiteral("checkoutSummary"));
    auto* grid = new QGridLayout(summary);
    auto* sub = summaryRow(grid, 0, fw::text("textSubTotal"), summary, "checkoutSubtotal");
    auto* discount = summaryRow(grid, 1, fw::text("textDiscount"), summary, "checkoutDiscount");
    auto* delivery = summaryRow(grid, 2, fw::text("textDelivery"), summary, "checkoutDelivery");
    auto* taxName = sfui::label(QStringLiteral("Tax"), summary, 10, false, "checkoutTaxName");
    grid->addWidget(taxName, 3, 0);
    auto* tax = sfui::label({}, summary, 10, false, "checkoutTax");
    tax->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(tax, 3, 1);
    items->addWidget(summary);
    m_bindings += c->highlight.on.subscribe([summary](bool on) { sfui::setHighlighted(summary, on); });
    root->addWidget(itemsCard);

    auto* notesCard = sfui::card(this);
    auto* notes = new QVBoxLayout(notesCard);
    notes->addLayout(iconTitle(MaterialIcon::notes, QStringLiteral("Special Instructions"), notesCard, "checkoutInstructionsTitle"));
    auto* notesBox = sfui::instructionsBox(
        "checkoutInstructions", fw::text("textSpecialInstructionDescription"), 4 * notesCard->fontMetrics().lineSpacing() + 16,
        c->specialInstruction, [c](const QString& text) { c->specialInstruction = text; }, notesCard, sfui::kInstructionsLength);
    notes->addWidget(notesBox);
    auto* counter = sfui::label({}, notesCard, 9, false, "checkoutInstructionsCount");
    counter->setAlignment(Qt::AlignRight);
    const auto count = [counter, notesBox] {
        counter->setText(QStringLiteral("%1/%2").arg(notesBox->toPlainText().size()).arg(sfui::kInstructionsLength));
    };
    connect(notesBox, &QPlainTextEdit::textChanged, counter, count);
    count();
    notes->addWidget(counter);
    root->addWidget(notesCard);
    root->addStretch();
    scroll->setWidget(p.content);
    outer->addWidget(scroll, 1);
    p.foot = new QWidget(this);
    auto* footRow = new QVBoxLayout(p.foot);
    footRow->setContentsMargins(16, 6, 16, 12);
    const sfui::TotalBar bar = sfui::totalBar(p.foot, QStringLiteral("Place Order"), "placeOrderButton", "checkout");
    footRow->addWidget(bar.frame);
    auto* place = bar.action;
    auto* total = bar.total;
    auto* totalName = bar.totalName;
    connect(bar.seeSummary, &QPushButton::clicked, this, [c] { c->highlight.forAWhile(); });
    outer->addWidget(p.foot);

    const auto showAddress = [address, instruction, contact, map](const ShippingAddress& s) {
        address->setText(s.address);
        instruction->setText(s.deliveryInstruction);
        instruction->setVisible(!s.deliveryInstruction.isEmpty());
        contact->setText(s.contactNo);
        // The dial code alone is what an untouched phone field holds: no number to show.
        contact->setVisible(s.contactNo != QLatin1String("+92"));
        PlatformMapPreview::Config config = map->config();
        // An unreadable coordinate counts as unset (0), which the preview shows as no point.
        config.latitude = s.latitude.trimmed().toDouble();
        config.longitude = s.longitude.trimmed().toDouble();
        map->setConfig(config);
    };
    m_bindings += c->checkoutAddress.subscribe(showAddress);
    m_bindings += c->summary.subTotalText.subscribe([sub, showItems](const QString& t) {
        sub->setText(t);
        showItems();
    });
    followSummary(m_bindings, c->summary, {tax, taxName, delivery, discount, total, totalName});
    m_bindings += c->placeOrderEnabled.subscribe([place](bool on) { place->setEnabled(on); });
    connect(place, &QPushButton::clicked, this, [this, c] {
        if (!c->handleCheckoutClicked())
            return;
        auto* navigator = fw::Navigator::root();
        if (!navigator)
            return;
        // A large screen shows the last look in a pop-up over the checkout; elsewhere it is a
        // page of its own, which closes itself once the customer decided.
        if (!(AppPlateform::isWebOrDesktopPlateform && ScreenSizeUtils::isWebDesktop())) {
            (void)navigator->toNamed(Routes::MORVESSA_SFR_PRE_ORDER_CONFIRMATION_MOB,
                                     std::any(fw::ArgMap{{PreOrderConfirmationMobController::kCheckoutKey, c}}));
            return;
        }
        fw::PopupOptions options;
        options.name = Routes::MORVESSA_SFR_PRE_ORDER_CONFIRMATION_MOB;
        // The second press of a double click on "Place Order" lands on the barrier this pop-up
        // has just put over the page; a tap there would call the order off unseen. "Modify" is
        // the way back, and the countdown stays the customer's to stop.
        options.barrierDismissible = false;
        auto confirmation = std::make_shared<PreOrderConfirmationMobController>(c);
        options.bindings.push_back([confirmation](const fw::RouteContext& ctx) { ctx.registry().put(confirmation); });
        auto handle = std::make_shared<fw::DialogHandle>();
        confirmation->onFinished = [handle, c] {
            handle->close();
            afterConfirmation(c);
        };
        // Over a window wider than 800 the pop-up goes before the order is placed, and the
        // checkout's wait shows while the back end takes it.
        confirmation->closeBeforePlacing = [handle, window = QPointer<QWidget>(window())] {
            if (!window || window->width() <= 800)
                return false;
            handle->close();
            return true;
        };
        // In the pop-up the card keeps the width its lines are laid out for; the page takes the window's.
        *handle = navigator->openDialog(
            [](const fw::RouteContext& ctx) -> QWidget* {
                auto* view = new PreOrderConfirmationMobView(ctx.find<PreOrderConfirmationMobController>());
                view->setMinimumWidth(420);
                return view;
            },
            std::move(options));
    });
    showAddress(c->checkoutAddress.value());
    showItems();
    sub->setText(c->summary.subTotalText.value());
    tax->setText(c->summary.taxAmountText.value());
    taxName->setText(c->summary.taxLabel.value());
    delivery->setText(c->summary.deliveryChargesText.value());
    total->setText(c->summary.grandTotalText.value());
    discount->setText(c->summary.discountText.value());
    place->setEnabled(c->placeOrderEnabled.value());

    // While the order's number is being obtained the whole page waits under a dark layer, and
    // every tap lands on it.
    auto* wait = new kit::BusyCover(this, {.dim = true, .caption = QStringLiteral("Please wait...")});
    wait->setObjectName(QStringLiteral("checkoutWaitCover"));
    wait->setVisible(c->isFetchingOrderNumber.value());
    m_bindings += c->isFetchingOrderNumber.subscribe([wait](bool fetching) {
        wait->setVisible(fetching);
        if (fetching)
            wait->raise();
    });
}

MorvessaSfrRestaurantsCheckoutMobView::~MorvessaSfrRestaurantsCheckoutMobView() = default;

QSize MorvessaSfrRestaurantsCheckoutMobView::sizeHint() const
{
    // The whole page where the window has room for it (a scroll area alone asks for less).
    const QSize head = m_parts->head->sizeHint();
    const QSize content = m_parts->content->sizeHint();
    const QSize foot = m_parts->foot->sizeHint();
    return QSize(std::max({head.width(), content.width(), foot.width()}), head.height() + content.height() + foot.height());
}

// ---- pre-order confirmation ----

namespace {

// Once the last look closed: a placed order goes to its success page.
void afterConfirmation(const std::shared_ptr<MorvessaSfrRestaurantsCheckoutMobController>& c)
{
    if (!c || !c->placedOrder)
        return;
    if (auto* nav = fw::Navigator::root()) {
        const std::any args = MorvessaSfrOrderSuccessMobView::arguments(*c->placedOrder, c->business.name);
        // The placed order's cart and checkout go with it: a way back from the success
        // page lands on the menu with an empty cart, never on the lines just ordered.
        nav->until([](const fw::RouteInfo& route) {
            return route.name != Routes::MORVESSA_SFR_RESTAURANTS_CHECKOUT_MOB
                && route.name != Routes::MORVESSA_SFR_RESTAURANTS_CART_SELECTED_ITEMS_MOB;
        });
        (void)nav->toNamed(Routes::MORVESSA_SFR_ORDER_SUCCESS_MOB, args);
    }
}

} // namespace

void PreOrderConfirmationMobView::bind(const fw::RouteContext& ctx)
{
    auto checkout = fw::argValue<std::shared_ptr<MorvessaSfrRestaurantsCheckoutMobController>>(
                        ctx.arguments, PreOrderConfirmationMobController::kCheckoutKey)
                        .value_or(nullptr);
    auto confirmation = std::make_shared<PreOrderConfirmationMobController>(checkout);
    QPointer<fw::Navigator> navigator = ctx.navigator();
    const QString page = ctx.name;
    confirmation->onFinished = [navigator, page, checkout] {
        // The page leaves first, unless something else already took it away.
        if (navigator && navigator->currentRoute() == page)
            navigator->back();
        afterConfirmation(checkout);
    };
    ctx.registry().put(confirmation);
}

PreOrderConfirmationMobView::PreOrderConfirmationMobView(std::shared_ptr<PreOrderConfirmationMobController> controller,
                                                         QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("PreOrderConfirmationMobView"), parent)
{
    sfui::stylePage(this);
    auto c = m_controller;
    auto* root = kit::flatLayout<QVBoxLayout>(this, 0);
    auto* scroll = transparentScrollArea(QStringLiteral("confirmScroll"), this);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    auto* column = sfui::pageColumn(content);
    column->addSpacing(50);
    // One card: what is ordered, from where to where, and what it comes to.
    auto* card = sfui::card(content);
    card->setObjectName(QStringLiteral("confirmCard"));
    card->setMaximumWidth(400);
    auto* inCard = new QVBoxLayout(card);
    inCard->setSpacing(12);
    auto* head = new QHBoxLayout();
    // A receipt in a small white tile.
    QLabel* receipt = sfui::iconMark(MaterialIcon::receiptLong, 20, AppColors::primary(), card, "confirmReceiptIcon");
    receipt->setAlignment(Qt::AlignCenter);
    receipt->setFixedSize(32, 32);
    kit::roundLabel(receipt, AppColors::whiteStatic(), AppColors::primary(), 8, AppColors::instance().borderSoft);
    head->addWidget(receipt);
    head->addWidget(sfui::label(QStringLiteral("Placing your order..."), card, 15, true, "confirmTitle"), 1);
    inCard->addLayout(head);
    auto* where = new QHBoxLayout();
    QLabel* pinTile = kit::listing_card::tintedIconWell(MaterialIcon::locationOn, AppColors::primary(), card);
    pinTile->setObjectName(QStringLiteral("confirmLocationIcon"));
    pinTile->setFixedSize(32, 32);
    where->addWidget(pinTile, 0, Qt::AlignTop);
    auto* whereTexts = new QVBoxLayout();
    whereTexts->addWidget(sfui::label(c->businessName, card, 11, true, "confirmRestaurant"));
    auto* address = sfui::label(c->deliveryAddress, card, 10, false, "confirmAddress");
    address->setMaximumHeight(3 * address->fontMetrics().lineSpacing() + 2);
    whereTexts->addWidget(address);
    where->addLayout(whereTexts, 1);
    inCard->addLayout(where);
    inCard->addWidget(sfui::label(QStringLiteral("Items"), card, 12, true, "confirmItemsTitle"));
    for (const Product* line : StorefrontCart().productLines()) {
        auto* row = new QHBoxLayout();
        auto* count = sfui::label(QString::number(line->selectedQuantity.value()) + QStringLiteral("×"), card, 10, true, "confirmCount");
        count->setFixedWidth(36);
        row->addWidget(count, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout();
        auto* title = sfui::label(storefront::lineName(*line).trimmed(), card, 10, true, "confirmLine");
        title->setMaximumHeight(2 * title->fontMetrics().lineSpacing() + 2);
        texts->addWidget(title);
        if (const QString details = storefront::lineDetailsText(*line, QStringLiteral("- ")); !details.isEmpty())
            texts->addWidget(sfui::label(details, card, 9, false, "confirmLineDetails"));
        row->addLayout(texts, 1);
        inCard->addLayout(row);
    }
    auto* totalRow = new QHBoxLayout();
    totalRow->addWidget(sfui::label(QStringLiteral("Total amount"), card, 12, true), 1);
    auto* total = sfui::label(c->totalAmount, card, 12, true, "confirmTotal");
    total->setWordWrap(false);
    kit::inkLabel(total, AppColors::primary(), false);
    totalRow->addWidget(total);
    inCard->addLayout(totalRow);
    column->addWidget(card, 0, Qt::AlignHCenter);
    column->addStretch();
    scroll->setWidget(content);
    root->addWidget(scroll, 1);
    // The two ways on, under the card and outside its scroll.
    auto* foot = new QWidget(this);
    auto* buttons = sfui::pageColumn(foot);
    auto* good = sfui::primaryButton(QStringLiteral("Looks good"), foot, "confirmLooksGood");
    auto* modify = sfui::quietButton({}, foot, "confirmModify");
    buttons->addWidget(good);
    buttons->addWidget(modify);
    root->addWidget(foot);
    m_bindings += c->secondsLeft.subscribe(
        [modify](int s) { modify->setText(QStringLiteral("Modify (") + QString::number(std::max(0, s)) + QStringLiteral(")")); });
    modify->setText(QStringLiteral("Modify (") + QString::number(c->secondsLeft.value()) + QStringLiteral(")"));
    connect(modify, &QPushButton::clicked, this, [c] { c->onModify(); });
    connect(good, &QPushButton::clicked, this, [c, good, modify] {
        good->setEnabled(false);
        modify->setEnabled(false);
        fw::spawn(c->confirmAndPlaceOrder(), QStringLiteral("storefront.confirm"));
    });
}

PreOrderConfirmationMobView::~PreOrderConfirmationMobView() = default;

// ---- success ----

MorvessaSfrOrderSuccessMobView::MorvessaSfrOrderSuccessMobView(int64_t serialNo, QString restaurant,
                                                               std::shared_ptr<const Order> placed, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MorvessaSfrOrderSuccessMobView"));
    sfui::stylePage(this);
    Q_UNUSED(restaurant);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(30, 16, 30, 16);
    outer->addStretch();
    // One card: a green band with the badge at its foot, then the thanks and the ways on.
    auto* card = sfui::card(this);
    card->setObjectName(QStringLiteral("successCard"));
    auto* inCard = new QVBoxLayout(card);
    inCard->setContentsMargins(0, 0, 0, 20);
    auto* band = new QFrame(card);
    band->setObjectName(QStringLiteral("successBand"));
    band->setMinimumHeight(110);
    kit::blendBand(band, AppColors::successLightStatic(), AppColors::successStatic(), 10);
    auto* inBand = new QVBoxLayout(band);
    inBand->addStretch();
    QLabel* badge = sfui::iconMark(MaterialIcon::checkCircle, 44, AppColors::successStatic(), band, "successBadge");
    badge->setAlignment(Qt::AlignCenter);
    badge->setFixedSize(64, 64);
    kit::roundLabel(badge, AppColors::whiteStatic(), AppColors::successStatic(), 32);
    inBand->addWidget(badge, 0, Qt::AlignHCenter);
    inCard->addWidget(band);
    auto* body = new QVBoxLayout();
    body->setContentsMargins(20, 12, 20, 0);
    body->setSpacing(10);
    auto* title = sfui::label(fw::text("textThankYouForOrder"), card, 16, true, "successTitle");
    title->setAlignment(Qt::AlignCenter);
    body->addWidget(title);
    // The number as the restaurant's staff see it, zero-padded to six digits; a number not known
    // (0 or -1) leaves the sentence out.
    if (serialNo > 0) {
        auto* description = sfui::label(
            AppUtils::replaceArguments({AppUtils::formatDatabaseNumber(serialNo)}, fw::text("textOrderPlacedSuccessDesc")), card,
            11, false, "successDescription");
        description->setAlignment(Qt::AlignCenter);
        description->setWordWrap(true);
        description->setMaximumHeight(4 * description->fontMetrics().lineSpacing() + 2);
        body->addWidget(description);
    }
    inCard->addLayout(body);
    auto* root = new QVBoxLayout();
    root->setContentsMargins(20, 0, 20, 0);
    inCard->addLayout(root);
    outer->addWidget(card);
    // The ways on: the customer's own orders, with this one in them, or the landing screen.
    auto* track = sfui::primaryButton(fw::text("textTrackYourOrder"), this, "successTrackOrder");
    connect(track, &QPushButton::clicked, this, [placed = std::move(placed)] {
        fw::ArgMap arguments{{QStringLiteral("backToDashboard"), true}};
        if (placed)
            arguments[QStringLiteral("justPlacedOrder")] = *placed;
        fw::spawn(NavHandlingUtils::goToMyOrdersWith(std::any(std::move(arguments)), true),
                  QStringLiteral("storefront.success.track"));
    });
    root->addWidget(track);
    auto* home = sfui::linkButton(fw::text("textGoToDashboard"), this, "successGoToDashboard");
    connect(home, &QPushButton::clicked, this,
            [this] { fw::spawn(AppLanding::moveToDashboard(this), QStringLiteral("storefront.success.dashboard")); });
    root->addWidget(home, 0, Qt::AlignHCenter);
    outer->addStretch();
}

std::any MorvessaSfrOrderSuccessMobView::arguments(const Order& placed, const QString& restaurant)
{
    return fw::ArgMap{{QStringLiteral("serialNo"), std::any(placed.serialNo)},
                      {QStringLiteral("restaurant"), std::any(restaurant)},
                      {QStringLiteral("order"), std::any(placed)}};
}

QWidget* MorvessaSfrOrderSuccessMobView::page(const fw::RouteContext& ctx)
{
    const int64_t serial = fw::argValue<int64_t>(ctx.arguments, QStringLiteral("serialNo")).value_or(-1);
    const QString restaurant = fw::argValue<QString>(ctx.arguments, QStringLiteral("restaurant")).value_or(QString());
    const std::optional<Order> order = fw::argValue<Order>(ctx.arguments, QStringLiteral("order"));
    return new MorvessaSfrOrderSuccessMobView(serial, restaurant, order ? std::make_shared<const Order>(*order) : nullptr);
}
