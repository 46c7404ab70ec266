/*
 * Feeds one product's detail page from the catalogue and keeps its unit count in step with the
 * sale. onReady resolves the product first, because the count, the rating and the buttons all work
 * from selectedProduct. Plus and minus change the sale and not the page's own count; readSale then
 * copies the figures back, and the sale's signals trigger the same reading when another screen
 * makes the change.
 */
#include "app/modules/pos/mobile/controllers/point_of_sale_product_complete_detail_controller.h"

#include "app/modules/pos/mobile/controllers/pos_items_listing_mob_controller.h"
#include "framework/async.h"
#include "framework/log.h"
#include "framework/route_context.h"

#include <QtCore/QDebug>

PointOfSaleProductCompleteDetailController::PointOfSaleProductCompleteDetailController(PosProductDetailPorts ports,
                                                                                       std::any arguments)
    : m_ports(std::move(ports)),
      m_arguments(std::move(arguments))
{}

PointOfSaleProductCompleteDetailController::~PointOfSaleProductCompleteDetailController() = default;

std::optional<Product> PointOfSaleProductCompleteDetailController::catalogueProduct(const OfflineOrderUtilTest& holder,
                                                                                    const QString& productId)
{
    if (productId.isEmpty())
        return std::nullopt;
    const OfflineOrderUtilTest::BucketProducts* all = holder.catalogueBuckets.find(OfflineOrderUtilTest::kAllSubCategories);
    if (!all)
        return std::nullopt;
    for (const PosCatalogueRowPtr& row : *all) {
        // The first row that knows the id settles the search. If it turns out to be a group, the
        // answer is nullopt and later rows are not tried.
        if (!row || !row->anyProductId([&](QStringView id) { return id == productId; }))
            continue;
        // A variant group is no one product.
        if (const Product* product = row->product(); product && product->id == productId)
            return *product;
        return std::nullopt;
    }
    return std::nullopt;
}

void PointOfSaleProductCompleteDetailController::onReady()
{
    BaseController::onReady();
    productId = fw::argValue<QString>(m_arguments, QStringLiteral("productId")).value_or(QString());
    // Has to come before readSale and getProductRating: both look at selectedProduct.id, and with
    // an empty one they would find no lines and ask for no review.
    updateUI();
    if (m_ports.sale) {
        // The units and the total follow the sale, whichever screen changes it.
        m_watch += m_ports.sale->cartChanged.connect([this](const QString&) { readSale(); });
        m_watch += m_ports.sale->cartTotalText.subscribe([this](const QString&) { readSale(); });
    }
    readSale();
    fw::spawn(getProductRating(), QStringLiteral("pos product detail review"));
}

void PointOfSaleProductCompleteDetailController::updateUI()
{
    const std::optional<Product> found = m_ports.holder ? catalogueProduct(*m_ports.holder, productId) : std::nullopt;
    // An unknown product leaves selectedProduct and the shown texts as they were, so the id stays
    // empty on a first call and the methods below do nothing with it.
    if (!found) {
        qCDebug(lcBusiness).noquote() << "product detail: no catalogue product" << productId;
        return;
    }
    selectedProduct = *found;
    qCDebug(lcBusiness).noquote() << "product detail:" << selectedProduct.id << selectedProduct.productName;
    productImages.set(selectedProduct.imageUrls);
    productTitle.set(selectedProduct.productName);
    productDescription.set(selectedProduct.description);
    // A price of 0 is shown as 0, while a negative one such as -1 is shown as an empty text.
    productPrice.set(selectedProduct.sellingPrice >= 0 ? QString::number(selectedProduct.sellingPrice) : QString());
}

QCoro::Task<void> PointOfSaleProductCompleteDetailController::getProductRating()
{
    if (selectedProduct.id.isEmpty() || !m_ports.newestReview)
        co_return;
    auto asking = m_ports.newestReview(selectedProduct.id);
    // The wait is tied to this controller's life token, as the page may close before the reply
    // comes.
    const auto reply = co_await fw::guarded(lifeToken(), std::move(asking));
    if (reply.isFailure()) {
        qCWarning(lcBusiness).noquote() << "Error fetching reviews: " + reply.error()->userMessage();
        co_return;
    }
    // Two layers are checked: whether the reply carries data, and whether that data holds a
    // review. Without one productReview keeps its value.
    if (const auto& newest = reply.data(); newest && *newest)
        productReview.set(**newest);
}

std::vector<QString> PointOfSaleProductCompleteDetailController::productLines() const
{
    std::vector<QString> lines;
    if (!m_ports.sale || selectedProduct.id.isEmpty())
        return lines;
    // One product can have several lines in the sale, one for each set of choices, so they are
    // matched by the product part of the line id. Lines with a quantity of 0 are left out.
    for (const auto& [lineId, line] : m_ports.sale->orderHolder().selectedProducts)
        if (pos_line_id::baseProductId(lineId) == selectedProduct.id && line.selectedQuantity.value() > 0)
            lines.push_back(lineId);
    return lines;
}

void PointOfSaleProductCompleteDetailController::readSale()
{
    if (!m_ports.sale)
        return;
    int64_t units = 0;
    // Adds up the product's lines: 2 units without choices and 1 with give 3.
    for (const QString& lineId : productLines())
        if (const Product* line = m_ports.sale->orderHolder().selectedProducts.find(lineId))
            units += line->selectedQuantity.value();
    quantity.set(units);
    // This is the total of the whole cart, not of this product's lines.
    totalPrice.set(m_ports.sale->cartTotalText.value());
}

QCoro::Task<void> PointOfSaleProductCompleteDetailController::handlePlusClick()
{
    if (!canChangeQuantity())
        co_return;
    // The catalogue's own row of the product, so the sale adds it as its tile's + does.
    const OfflineOrderUtilTest::BucketProducts* all =
        m_ports.holder->catalogueBuckets.find(OfflineOrderUtilTest::kAllSubCategories);
    PosCatalogueRowPtr row;
    if (all)
        for (const PosCatalogueRowPtr& candidate : *all)
            if (candidate && candidate->product() && candidate->product()->id == selectedProduct.id)
                row = candidate;
    if (!row)
        co_return;
    // A shared pointer of its own keeps the sale alive while the adding waits, for instance on a
    // choice the cashier has to make.
    std::shared_ptr<PosItemsListingMobController> sale = m_ports.sale;
    auto adding = sale->handlePlusClick(row);
    co_await fw::guarded(lifeToken(), std::move(adding));
    readSale();
}

void PointOfSaleProductCompleteDetailController::handleMinusClick()
{
    if (!canChangeQuantity())
        return;
    // The unit goes from the product's line without choices when it has one, else from the
    // line added last.
    const std::vector<QString> lines = productLines();
    if (lines.empty())
        return;
    const auto plain = std::find(lines.begin(), lines.end(), selectedProduct.id);
    // The plain line is the one whose id equals the product's id. Of the lines A, plain, B the
    // plain one loses a unit; of A, B it is B.
    m_ports.sale->handleMinusClick(plain != lines.end() ? *plain : lines.back());
    readSale();
}

QCoro::Task<void> PointOfSaleProductCompleteDetailController::handleViewAllReviewsButtonClick()
{
    if (!m_ports.openAllReviews || selectedProduct.id.isEmpty())
        co_return;
    // The whole product is handed over, so the reviews page need not look it up by id.
    auto opening = m_ports.openAllReviews(selectedProduct);
    co_await fw::guarded(lifeToken(), std::move(opening));
}
