/*
 * Keeps what a raw-material picker offers, what is ticked, and the text of each quantity box.
 * load() fills the state; ticks and typed text then change it through toggle(), setQuantityText()
 * and registerCreated(), and confirm() turns it into ingredients in tick order. m_byId holds
 * positions in m_offered, so any reordering or insertion there must be followed by a rebuild of
 * the index. A ticked id is found either in m_byId or, when it is not offered, in m_held.
 */
#include "app/modules/product_editor/shared/controllers/raw_material_selection.h"

#include <algorithm>

void RawMaterialSelection::load(std::vector<Product> rawMaterials, const std::vector<CompositeProductInfo>& previous)
{
    m_offered = std::move(rawMaterials);
    // Sorting comes before indexing because m_byId stores positions. The stable sort leaves
    // materials with equal dates in the order they arrived.
    std::stable_sort(m_offered.begin(), m_offered.end(),
                     [](const Product& a, const Product& b) { return a.createdDate > b.createdDate; });
    m_byId.clear();
    m_held.clear();
    m_order.clear();
    for (size_t i = 0; i < m_offered.size(); ++i) {
        m_byId.insert(m_offered[i].id, i);
        // m_boxes is not cleared above, so text already in a box survives a second load.
        if (!m_boxes.contains(m_offered[i].id))
            m_boxes.insert(m_offered[i].id, QString());
    }
    for (const CompositeProductInfo& ingredient : previous) {
        // A repeated ingredient counts once, with the quantity of its first entry.
        if (ingredient.productId.isEmpty() || m_order.contains(ingredient.productId))
            continue;
        if (!m_byId.contains(ingredient.productId))
            m_held.insert(ingredient.productId, ingredient);
        m_order << ingredient.productId;
        m_boxes[ingredient.productId] = ingredient.quantity < 1 ? QStringLiteral("1") : QString::number(ingredient.quantity);
    }
}

std::vector<const Product*> RawMaterialSelection::filter(const QString& text) const
{
    std::vector<const Product*> out;
    const QString wanted = text.toLower();
    for (const Product& p : m_offered)
        if (text.trimmed().isEmpty() || p.productName.toLower().contains(wanted))
            out.push_back(&p);
    return out;
}

void RawMaterialSelection::registerCreated(const Product& product)
{
    if (product.id.isEmpty())
        return;
    if (const auto at = m_byId.constFind(product.id); at != m_byId.constEnd()) {
        m_offered[*at] = product;
    } else {
        // Inserting at the front moves every other entry one place on, so the whole index is
        // rebuilt.
        m_offered.insert(m_offered.begin(), product);
        m_byId.clear();
        for (size_t i = 0; i < m_offered.size(); ++i)
            m_byId.insert(m_offered[i].id, i);
    }
    // The material is offered now, so it stops being reported as unavailable.
    m_held.remove(product.id);
    if (!m_boxes.contains(product.id))
        m_boxes.insert(product.id, QString());
    if (!m_order.contains(product.id)) {
        m_order << product.id;
        m_boxes[product.id] = QStringLiteral("1");
    }
}

void RawMaterialSelection::toggle(const QString& id)
{
    if (m_order.contains(id)) {
        m_order.removeAll(id);
        m_boxes[id].clear();
        // A held ingredient lives in no other place, so once unticked it cannot be ticked again
        // until the next load.
        m_held.remove(id);
        return;
    }
    if (!m_byId.contains(id))
        return;
    m_order << id;
    m_boxes[id] = QStringLiteral("1");
}

std::optional<QString> RawMaterialSelection::boxDigits(const QString& typed)
{
    QString digits;
    for (QChar c : typed)
        if (c.isDigit())
            digits.append(c);
    bool ok = false;
    const qlonglong value = digits.toLongLong(&ok);
    // For example, "12a3" gives "123", while "112233445556" is one past the limit and is refused.
    // Text without digits gives an empty string, not a refusal, so a box can be emptied.
    if (!digits.isEmpty() && (!ok || value > kMaxQuantity))
        return std::nullopt;
    return digits;
}

QString RawMaterialSelection::setQuantityText(const QString& id, const QString& typed)
{
    if (std::optional<QString> digits = boxDigits(typed))
        m_boxes[id] = *digits;
    return m_boxes.value(id);
}

const Product* RawMaterialSelection::offered(const QString& id) const
{
    const auto it = m_byId.constFind(id);
    return it == m_byId.cend() ? nullptr : &m_offered[*it];
}

std::optional<CompositeProductInfo> RawMaterialSelection::held(const QString& id) const
{
    const auto it = m_held.constFind(id);
    if (it == m_held.cend())
        return std::nullopt;
    return *it;
}

bool RawMaterialSelection::isUnpriced(const QString& id) const
{
    const auto it = m_byId.constFind(id);
    if (it != m_byId.cend())
        return m_offered[*it].sellingPrice < 0;
    const auto held = m_held.constFind(id);
    return held != m_held.cend() && held->sellingPrice < 0;
}

std::optional<std::vector<CompositeProductInfo>> RawMaterialSelection::confirm() const
{
    std::vector<CompositeProductInfo> out;
    for (const QString& id : m_order) {
        bool ok = false;
        const qlonglong quantity = m_boxes.value(id).toLongLong(&ok);
        // A ticked material with an empty box or 0 is left out without stopping the others.
        if (!ok || quantity < 1)
            continue;
        CompositeProductInfo info;
        if (const auto it = m_byId.constFind(id); it != m_byId.cend()) {
            const Product& p = m_offered[*it];
            info.productId = p.id;
            info.productName = p.productName;
            info.sellingPrice = p.sellingPrice;
            info.unitCode = p.unitCode;
        } else if (const auto held = m_held.constFind(id); held != m_held.cend()) {
            info = *held;
        } else {
            continue;
        }
        info.quantity = quantity;
        // A price of -1 becomes 0 here, in the copy alone; isUnpriced() still sees the negative
        // value.
        info.sellingPrice = std::max<int64_t>(0, info.sellingPrice);
        out.push_back(info);
    }
    if (out.empty())
        return std::nullopt;
    return out;
}
