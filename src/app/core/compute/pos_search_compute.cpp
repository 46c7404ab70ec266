#include "app/core/compute/pos_search_compute.h"

#include "app/core/compute/background_compute.h"

#include <QtCore/QStringMatcher>

#include <algorithm>

namespace {

// A noncharacter: never typed, and taken out of every key, so no match can run across two keys.
constexpr QChar kSeparator(0xFFFF);

} // namespace

PosSearchIndex::PosSearchIndex(const QStringList& keys)
{
    qsizetype length = 0;
    for (const QString& k : keys)
        length += k.size() + 1;
    m_text.reserve(length);
    m_starts.reserve(static_cast<size_t>(keys.size()) + 1);
    for (const QString& k : keys) {
        m_starts.push_back(static_cast<int>(m_text.size()));
        QString lower = k.toLower();
        lower.remove(kSeparator);
        m_text += lower;
        m_text += kSeparator;
    }
    m_starts.push_back(static_cast<int>(m_text.size()));
}

QStringView PosSearchIndex::key(int position) const
{
    const auto at = static_cast<size_t>(position);
    return QStringView(m_text).mid(m_starts[at], m_starts[at + 1] - m_starts[at] - 1);
}

std::vector<int> PosSearchIndex::matching(const QString& lowerQuery) const
{
    std::vector<int> out;
    if (lowerQuery.contains(kSeparator))
        return out;
    const QStringMatcher matcher(lowerQuery, Qt::CaseSensitive);
    qsizetype from = 0;
    while (true) {
        const qsizetype hit = matcher.indexIn(m_text, from);
        if (hit < 0)
            break;
        // The key holding the hit: the last start at or before it.
        const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), static_cast<int>(hit));
        const int position = static_cast<int>(after - m_starts.begin()) - 1;
        out.push_back(position);
        from = m_starts[static_cast<size_t>(position) + 1]; // one hit per key is enough
    }
    return out;
}

std::vector<int> PosSearchIndex::matchingWithin(const QString& lowerQuery, const std::vector<int>& pool) const
{
    std::vector<int> out;
    const QStringMatcher matcher(lowerQuery, Qt::CaseSensitive);
    for (int position : pool) {
        if (position < 0 || position >= size())
            continue;
        if (matcher.indexIn(key(position)) >= 0)
            out.push_back(position);
    }
    return out;
}

namespace pos_search {

QString productSearchText(const Product& product)
{
    QString name = product.baseCatalogProductName.trimmed();
    if (name.isEmpty())
        name = product.productName;
    const QString code = product.code.trimmed();
    return code.isEmpty() ? name : name + QLatin1Char(' ') + code;
}

PosSearchFilterResult filterPosSearchKeys(PosSearchFilterData data)
{
    PosSearchFilterResult result;
    if (!data.index)
        return result;
    const QString query = data.query.toLower();
    if (query.isEmpty()) {
        result.indices.resize(static_cast<size_t>(data.index->size()));
        for (int i = 0; i < data.index->size(); ++i)
            result.indices[static_cast<size_t>(i)] = i;
        return result;
    }
    const QString previous = data.previousQuery.toLower();
    if (!previous.isEmpty() && !data.previousIndices.empty() && query.startsWith(previous))
        result.indices = data.index->matchingWithin(query, data.previousIndices);
    else
        result.indices = data.index->matching(query);
    return result;
}

QCoro::Task<PosSearchFilterResult> runPosSearchFilterCompute(PosSearchFilterData data)
{
    const int count = data.index ? data.index->size() : 0;
    auto running = compute::runInBackgroundCompute(&filterPosSearchKeys, std::move(data), count);
    PosSearchFilterResult result = co_await std::move(running);
    co_return result;
}

} // namespace pos_search
