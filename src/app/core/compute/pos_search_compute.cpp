#include "app/core/compute/pos_search_compute.h"

#include "app/core/compute/background_compute.h"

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
    auto note = [](std::vector<int>& list, int position) {
        if (list.empty() || list.back() != position) // positions arrive in order: one entry per key
            list.push_back(position);
    };
    // Names and codes are mostly ASCII: the lists of its characters and pairs are kept in flat
    // tables while the keys are read (a hash lookup for every character of tens of thousands of
    // keys was most of the index's time), and moved into the maps once at the end.
    constexpr uint32_t kFlat = 128;
    std::vector<std::vector<int>> singles(kFlat);
    std::vector<std::vector<int>> pairs(size_t(kFlat) * kFlat);
    for (const QString& k : keys) {
        const int position = static_cast<int>(m_starts.size());
        m_starts.push_back(static_cast<int>(m_text.size()));
        QString lower = k.toLower();
        lower.remove(kSeparator);
        const char16_t* chars = reinterpret_cast<const char16_t*>(lower.constData());
        const qsizetype size = lower.size();
        for (qsizetype i = 0; i < size; ++i) {
            const uint32_t c = chars[i];
            note(c < kFlat ? singles[c] : m_singles[c], position);
            if (i + 1 < size) {
                const uint32_t d = chars[i + 1];
                note(c < kFlat && d < kFlat ? pairs[c * kFlat + d] : m_pairs[(c << 16) | d], position);
            }
        }
        m_text += lower;
        m_text += kSeparator;
    }
    m_starts.push_back(static_cast<int>(m_text.size()));
    for (uint32_t c = 0; c < kFlat; ++c)
        if (!singles[c].empty())
            m_singles.emplace(c, std::move(singles[c]));
    for (uint32_t c = 0; c < kFlat; ++c)
        for (uint32_t d = 0; d < kFlat; ++d)
            if (std::vector<int>& list = pairs[c * kFlat + d]; !list.empty())
                m_pairs.emplace((c << 16) | d, std::move(list));
}

QStringView PosSearchIndex::key(int position) const
{
    const auto at = static_cast<size_t>(position);
    return QStringView(m_text).mid(m_starts[at], m_starts[at + 1] - m_starts[at] - 1);
}

const std::vector<int>* PosSearchIndex::postings(const QString& lowerQuery, int at, int length) const
{
    const auto& map = length == 1 ? m_singles : m_pairs;
    const uint32_t code =
        length == 1 ? lowerQuery[at].unicode() : (uint32_t(lowerQuery[at].unicode()) << 16) | lowerQuery[at + 1].unicode();
    const auto found = map.find(code);
    return found == map.end() ? nullptr : &found->second;
}

std::vector<int> PosSearchIndex::matching(const QString& lowerQuery) const
{
    if (lowerQuery.isEmpty() || lowerQuery.contains(kSeparator))
        return {};
    if (lowerQuery.size() == 1) {
        const std::vector<int>* list = postings(lowerQuery, 0, 1);
        return list ? *list : std::vector<int>{};
    }
    // The rarest pair of the query bounds the keys worth reading; a pair no key holds ends it.
    const std::vector<int>* rarest = nullptr;
    for (int i = 0; i + 1 < lowerQuery.size(); ++i) {
        const std::vector<int>* list = postings(lowerQuery, i, 2);
        if (!list)
            return {};
        if (!rarest || list->size() < rarest->size())
            rarest = list;
    }
    if (lowerQuery.size() == 2)
        return *rarest;
    std::vector<int> out;
    for (int position : *rarest)
        if (key(position).contains(lowerQuery))
            out.push_back(position);
    return out;
}

std::vector<int> PosSearchIndex::matchingWithin(const QString& lowerQuery, const std::vector<int>& pool) const
{
    std::vector<int> out;
    for (int position : pool) {
        if (position < 0 || position >= size())
            continue;
        if (key(position).contains(lowerQuery))
            out.push_back(position);
    }
    return out;
}

namespace pos_search {

QString productSearchText(const Product::ListingEntry& product)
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
