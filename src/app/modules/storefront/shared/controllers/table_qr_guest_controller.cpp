/*
 * Runs guest ordering for one table, from the slug in its link to an order sent through
 * StorefrontSource. bootstrap() reads the table's record and fills the title, the ordering switch
 * and the product list; addProduct() then collects lines, and submitOrder() asks for the record
 * once more before sending them. The reactive fields are the shared state: isSubmitting locks the
 * cart while an order is on its way, and orderSent stays on until orderMore() clears it. Code
 * after an await checks a ticket or life token before it touches a field.
 */
#include "app/modules/storefront/shared/controllers/table_qr_guest_controller.h"
#include "app/core/utils/business_date_time.h"

#include "app/core/utils/storefront_cart_rules.h"
#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "app/modules/storefront/shared/controllers/storefront_source.h"
#include "framework/async.h"

#include <QtCore/QUrl>

#include <boost/json.hpp>

namespace {
const QString kGuestOrderingDisabled = QStringLiteral("Ordering is disabled for this table");
// Shown both when the check before sending finds the day closed and when the back end refuses the
// order for that reason, so the guest reads the same words either way.
const QString kStoreClosed = QStringLiteral("Order can not be processed, as this store is currently closed");
} // namespace

// The slug is trimmed here but not otherwise checked; bootstrap() refuses an unusable one before
// it asks for anything.
TableQrGuestController::TableQrGuestController(std::shared_ptr<StorefrontSource> source, QString tableSlug)
    : slug(tableSlug.trimmed()),
      m_source(std::move(source))
{}

// Works on the link's path alone, so a query or fragment never reaches the slug. The last "/t/"
// counts: in the path "/menu/t/a12/extra" it is found at 5, the text from 8 on is "a12/extra", and
// the part before the next slash gives "a12".
QString TableQrGuestController::slugFromLink(const QString& link)
{
    const QString path = QUrl(link.trimmed()).path();
    const qsizetype at = path.lastIndexOf(QLatin1String("/t/"));
    if (at < 0)
        return {};
    const QString slug = path.mid(at + 3).section(QLatin1Char('/'), 0, 0).trimmed();
    // One path segment, never a step out of it.
    if (slug.isEmpty() || slug == QLatin1String(".") || slug == QLatin1String(".."))
        return {};
    return slug;
}

void TableQrGuestController::onReady()
{
    fw::spawn(bootstrap(), QStringLiteral("storefront.table.bootstrap"));
}

int64_t TableQrGuestController::cartCount() const
{
    int64_t n = 0;
    for (const auto& l : lines.value())
        n += l.qty;
    return n;
}

// Multiplies before adding: two of a product at 150 and one at 80 give 300 + 80 = 380. An empty
// cart gives 0.
int64_t TableQrGuestController::cartTotal() const
{
    int64_t total = 0;
    for (const auto& l : lines.value())
        total += l.qty * l.product.sellingPrice;
    return total;
}

QString TableQrGuestController::cartCountText() const
{
    return storefront::countText(cartCount(), QStringLiteral("item"), QStringLiteral("items"));
}

QCoro::Task<void> TableQrGuestController::bootstrap()
{
    // The slug may have come straight from the constructor without passing slugFromLink(), so the
    // same single-segment rule is applied again, with a slash refused as well.
    if (slug.isEmpty() || slug == QLatin1String(".") || slug == QLatin1String("..") || slug.contains(QLatin1Char('/'))) {
        isLoading.set(false);
        SnackBarHelper::error(QStringLiteral("Invalid table link"));
        co_return;
    }
    // A later bootstrap() takes a newer ticket. A reply whose ticket is no longer current changes
    // nothing, not even isLoading, which then belongs to the newer request.
    auto ticket = m_guard.next();
    isLoading.set(true);
    auto request = m_source->tableBootstrap(slug);
    auto reply = co_await std::move(request);
    if (!ticket.isCurrent())
        co_return;
    isLoading.set(false);
    if (!reply.isSuccess()) {
        SnackBarHelper::error(reply.error()->userMessage());
        co_return;
    }
    // Refers into reply, which must therefore outlive the uses of boot below.
    const TableQrPublicBootstrap& boot = *reply.data();
    title.set(boot.context.businessName + QStringLiteral(" · ") + boot.context.tableName);
    orderingEnabled.set(boot.context.orderingEnabled);
    std::vector<Product> menu;
    if (!boot.context.orderingEnabled) {
        SnackBarHelper::error(kGuestOrderingDisabled);
        // With ordering off, both the cart and the menu are emptied, so nothing is left on the
        // page that could be sent.
        lines.set({});
        products.set(std::move(menu));
        co_return;
    }
    if (boot.menu)
        for (const Product& p : boot.menu->products)
            // The guest's page names no zone of its own: the business's clock as the country default.
            if (p.isSellableInCatalogNow(BusinessDateTime::zone()) && storefront::isSellable(p))
                menu.push_back(p);
    // Set even when the reply carries no menu, so products from an earlier bootstrap do not
    // linger.
    products.set(std::move(menu));
}

// Does nothing while an order is being sent: a line added after the body is built would be wiped
// by the clearing on success without having reached the kitchen.
void TableQrGuestController::addProduct(const Product& product)
{
    if (!storefront::isSellable(product) || isSubmitting.value())
        return;
    lines.update([&](std::vector<TableQrGuestLine>& all) {
        for (auto& l : all)
            if (l.product.id == product.id) {
                // A second tap on the same product id takes the quantity from 1 to 2. The line
                // keeps the product, and so the price, it was first added with.
                ++l.qty;
                return;
            }
        all.push_back({product, 1});
    });
}

QCoro::Task<bool> TableQrGuestController::submitOrder()
{
    if (isSubmitting.value())
        co_return false;
    if (cartCount() == 0) {
        SnackBarHelper::error(QStringLiteral("Add items to your order first"));
        co_return false;
    }
    // The table's own word: an order the back end would refuse is not sent.
    if (!orderingEnabled.value()) {
        SnackBarHelper::error(kGuestOrderingDisabled);
        co_return false;
    }
    // Set before the first await, so a second press during either request returns false at once.
    isSubmitting.set(true);
    {
        // The restaurant's day may have closed since the menu was read: asked again just before
        // the cart goes, a closed day is told here and nothing is sent. A failed question leaves
        // the answer to the back end's own check.
        auto dayLife = lifeToken();
        // Goes to the source directly and not through bootstrap(), which would replace the title
        // and the menu and could empty the cart being sent.
        auto asking = m_source->tableBootstrap(slug);
        const auto day = co_await std::move(asking);
        if (!dayLife.alive())
            co_return false;
        if (day.isSuccess() && !day.data()->context.businessDayOpen) {
            isSubmitting.set(false);
            SnackBarHelper::error(kStoreClosed);
            co_return false;
        }
    }
    // Built after the day check, from the cart as it stands then. Three of a product at 250 go out
    // with a lineTotal of 750.
    boost::json::array body;
    for (const auto& l : lines.value())
        body.push_back(boost::json::object{{"productId", l.product.id.toStdString()},
                                           {"qty", l.qty},
                                           {"sellingPrice", l.product.sellingPrice},
                                           {"lineTotal", l.qty * l.product.sellingPrice},
                                           {"name", l.product.productName.toStdString()},
                                           {"code", l.product.code.toStdString()},
                                           {"unitCode", l.product.unitCode.toStdString()}});
    auto life = lifeToken();
    auto request = m_source->tableOrder(jsonio::JsonList(body), slug);
    auto reply = co_await std::move(request);
    // With the controller gone the outcome is still returned, but no field is touched and no
    // message shown.
    if (!life.alive())
        co_return reply.isSuccess();
    isSubmitting.set(false);
    if (!reply.isSuccess()) {
        // A guest has no day to start: the till's text for a closed day would mislead them.
        SnackBarHelper::error(reply.error()->code() == QLatin1String("BUSINESS_DAY_NOT_OPEN") ? kStoreClosed
                                                                                              : reply.error()->userMessage());
        co_return false;
    }
    // The text is in place before orderSent turns on, so whoever reacts to that flag finds this
    // order's message. The cart is emptied on success alone; a refused order keeps its lines for
    // another try.
    successMessage.set(reply.data()->message);
    orderSent.set(true);
    lines.set({});
    SnackBarHelper::success(reply.data()->message);
    co_return true;
}

void TableQrGuestController::orderMore()
{
    orderSent.set(false);
}
