#include "app/modules/waste/shared/waste_selection.h"

#include "app/base/json/json_write.h"

#include <QtCore/QRegularExpression>

namespace waste {

std::optional<int64_t> checkedMultiply(int64_t a, int64_t b)
{
    int64_t out = 0;
    if (__builtin_mul_overflow(a, b, &out))
        return std::nullopt;
    return out;
}

std::optional<int64_t> checkedAdd(int64_t a, int64_t b)
{
    int64_t out = 0;
    if (__builtin_add_overflow(a, b, &out))
        return std::nullopt;
    return out;
}

std::optional<int64_t> Bundle::valuationPerBundle() const
{
    int64_t sum = 0;
    for (const BundleLine& l : lines) {
        const auto line = checkedMultiply(l.quantityPerBundle, l.wasteAmount);
        const auto next = line ? checkedAdd(sum, *line) : std::nullopt;
        if (!next)
            return std::nullopt;
        sum = *next;
    }
    return sum;
}

std::optional<int64_t> Bundle::totalValuation() const
{
    const auto one = valuationPerBundle();
    return one ? checkedMultiply(*one, bundleQuantity) : std::nullopt;
}

namespace {

// The text inside the first brackets ("Size(Medium)" gives "Medium").
QString insideBrackets(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("\\(([^)]+)\\)"));
    const auto m = re.match(text);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

QString baseNameOf(const Product& p)
{
    const QString base = p.baseCatalogProductName.trimmed();
    return base.isEmpty() ? p.productName.trimmed() : base;
}

// A size standing as its own product: the parent's name kept as its base name.
bool isSize(const Product& p)
{
    return !p.baseCatalogProductName.trimmed().isEmpty();
}

QString sizeNameOf(const Product& p, const QString& base)
{
    for (const QString& candidate : {p.displayName.trimmed(), insideBrackets(p.productName), p.productName.trimmed()}) {
        QString name = candidate;
        if (name.startsWith(base + QStringLiteral(" - ")))
            name = name.mid(base.size() + 3).trimmed();
        if (!name.isEmpty() && name.compare(base, Qt::CaseInsensitive) != 0)
            return name;
    }
    return {};
}

} // namespace

QString listingDisplayName(const Product& product)
{
    const QString base = baseNameOf(product);
    if (!isSize(product))
        return base.isEmpty() ? product.displayName.trimmed() : base;
    const QString size = sizeNameOf(product, base);
    return size.isEmpty() ? base : base + QStringLiteral(" - ") + size;
}

int64_t listingUnitPrice(const Product& product)
{
    // A size's own price is its selling price once it stands as a product; the variation copy it
    // carries holds the parent's price, which would value a large pizza as a small one.
    if (product.sellingPrice >= 0)
        return product.sellingPrice;
    if (product.originalPrice >= 1)
        return product.originalPrice;
    return 0;
}

QString inventorySkuId(const Product& product)
{
    QString id = product.id.trimmed();
    const int cut = id.indexOf(QStringLiteral("_opt_"));
    if (cut > 0)
        id = id.left(cut);
    return id;
}

QString classify(const Product& product)
{
    if (product.isTimeDealProduct)
        return QStringLiteral("time_deal");
    if (!product.fixedItems.empty())
        return QStringLiteral("deal");
    const QString type = product.productType.trimmed();
    if (type == QLatin1String("CP"))
        return QStringLiteral("composite");
    if (type == QLatin1String("RM"))
        return QStringLiteral("raw");
    return QStringLiteral("general");
}

QString kindLabel(const QString& kind)
{
    if (kind == QLatin1String("time_deal"))
        return QStringLiteral("Time Deal");
    if (kind == QLatin1String("deal"))
        return QStringLiteral("Deal/Bundle");
    if (kind == QLatin1String("composite"))
        return QStringLiteral("Composite");
    if (kind == QLatin1String("raw"))
        return QStringLiteral("Raw material");
    return QStringLiteral("General");
}

QString sourceLabel(const QString& wasteSource)
{
    const QString code = wasteSource.trimmed();
    if (code.isEmpty())
        return QStringLiteral("—");
    if (code == QLatin1String("order_full"))
        return QStringLiteral("Full");
    if (code == QLatin1String("order_partial"))
        return QStringLiteral("Partial");
    if (code == QLatin1String("manual"))
        return QStringLiteral("Manual");
    if (code == QLatin1String("refund_waste"))
        return QStringLiteral("Refund");
    return wasteSource;
}

Bundle simpleBundle(const Product& product, int64_t count)
{
    Bundle b;
    b.bundleId = QStringLiteral("simple_") + product.id;
    b.sourceProductId = product.id;
    b.sourceProductName = listingDisplayName(product);
    b.sourceKind = classify(product);
    b.bundleQuantity = count;
    BundleLine line;
    line.productId = inventorySkuId(product);
    line.productName = b.sourceProductName.isEmpty() ? product.productName : b.sourceProductName;
    line.categoryId = product.categoryId;
    line.unitCode = product.unitCode;
    line.wasteAmount = listingUnitPrice(product);
    line.quantityPerBundle = 1;
    b.lines.push_back(std::move(line));
    return b;
}

jsonio::JsonList requestBundles(const std::vector<Bundle>& bundles)
{
    boost::json::array out;
    for (const Bundle& b : bundles) {
        if (b.bundleQuantity <= 0 || b.lines.empty())
            continue;
        boost::json::array lines;
        for (const BundleLine& l : b.lines)
            lines.push_back(boost::json::object{{"productId", jsonio::str(l.productId)},
                                                {"productIdForInventory", jsonio::str(l.productId)},
                                                {"productName", jsonio::str(l.productName)},
                                                {"categoryId", jsonio::str(l.categoryId)},
                                                {"unitCode", jsonio::str(l.unitCode)},
                                                {"wasteAmount", l.wasteAmount},
                                                {"quantityPerBundle", l.quantityPerBundle}});
        const QString kind = b.sourceKind.trimmed().isEmpty() ? QStringLiteral("general") : b.sourceKind;
        out.push_back(boost::json::object{{"bundleId", jsonio::str(b.bundleId)},
                                          {"sourceProductId", jsonio::str(b.sourceProductId)},
                                          {"sourceProductName", jsonio::str(b.sourceProductName)},
                                          {"headerTitle", jsonio::str(b.sourceProductName)},
                                          {"sourceKind", jsonio::str(kind)},
                                          {"bundleQuantity", b.bundleQuantity},
                                          {"valuationPerBundle", b.valuationPerBundle().value_or(0)},
                                          {"lines", std::move(lines)}});
    }
    return jsonio::JsonList(std::move(out));
}

} // namespace waste
