#include "app/core/compute/pos_search_compute.h"

#include "app/core/compute/background_compute.h"

#include <algorithm>
#include <unordered_map>

namespace {

// A noncharacter: never typed, and taken out of every key, so no match can run across two keys.
constexpr QChar kSeparator(0xFFFF);

} // namespace

namespace {

// Names and codes are mostly ASCII: the lists of its characters and pairs are kept in flat tables
// while the keys are read (a hash lookup for every character of tens of thousands of keys was most
// of the index's time), and moved into the maps once at the end.
constexpr uint32_t kFlat = 128;

// The index of the keys [from, to): their lower-cased text, where each starts in it, and the
// positions (among all keys) of the keys holding each character and pair.
struct IndexPart {
    QString text;
    std::vector<int> starts;
    std::vector<std::vector<int>> singles = std::vector<std::vector<int>>(kFlat);
    std::vector<std::vector<int>> pairs = std::vector<std::vector<int>>(size_t(kFlat) * kFlat);
    std::unordered_map<uint32_t, std::vector<int>> otherSingles;
    std::unordered_map<uint32_t, std::vector<int>> otherPairs;

    void read(const std::function<QString(size_t)>& keyAt, size_t from, size_t to)
    {
        starts.reserve(to - from);
        auto note = [](std::vector<int>& list, int position) {
            if (list.empty() || list.back() != position) // positions arrive in order: one entry per key
                list.push_back(position);
        };
        for (size_t i = from; i < to; ++i) {
            const int position = static_cast<int>(i);
            starts.push_back(static_cast<int>(text.size()));
            QString lower = keyAt(i).toLower();
            lower.remove(kSeparator);
            const char16_t* chars = reinterpret_cast<const char16_t*>(lower.constData());
            const qsizetype size = lower.size();
            for (qsizetype c = 0; c < size; ++c) {
                const uint32_t first = chars[c];
                note(first < kFlat ? singles[first] : otherSingles[first], position);
                if (c + 1 < size) {
                    const uint32_t second = chars[c + 1];
                    note(first < kFlat && second < kFlat ? pairs[first * kFlat + second] : otherPairs[(first << 16) | second],
                         position);
                }
            }
            text += lower;
            text += kSeparator;
        }
    }
};

void append(std::vector<int>& to, std::vector<int>&& more)
{
    if (to.empty())
        to = std::move(more);
    else
        to.insert(to.end(), more.begin(), more.end());
}

} // namespace

PosSearchIndex::PosSearchIndex(const QStringList& keys)
    : PosSearchIndex(size_t(keys.size()), [&keys](size_t position) { return keys[qsizetype(position)]; })
{
}

PosSearchIndex::PosSearchIndex(size_t count, const std::function<QString(size_t)>& keyAt)
{
    // A long list is read in slices of the worker pool, and the slices' lists joined in order.
    std::vector<IndexPart> parts = compute::sliceResults(count, [&keyAt](size_t from, size_t to) {
        IndexPart part;
        part.read(keyAt, from, to);
        return part;
    });
    qsizetype length = 0;
    for (const IndexPart& part : parts)
        length += part.text.size();
    m_text.reserve(length);
    m_starts.reserve(count + 1);
    std::vector<std::vector<int>> singles(kFlat);
    std::vector<std::vector<int>> pairs(size_t(kFlat) * kFlat);
    for (IndexPart& part : parts) {
        const int base = static_cast<int>(m_text.size());
        for (int start : part.starts)
            m_starts.push_back(base + start);
        m_text += part.text;
        for (uint32_t c = 0; c < kFlat; ++c)
            append(singles[c], std::move(part.singles[c]));
        for (size_t c = 0; c < pairs.size(); ++c)
            append(pairs[c], std::move(part.pairs[c]));
        for (auto& [code, list] : part.otherSingles)
            append(m_singles[code], std::move(list));
        for (auto& [code, list] : part.otherPairs)
            append(m_pairs[code], std::move(list));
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
    return holding(lowerQuery, *rarest);
}

std::vector<int> PosSearchIndex::matchingWithin(const QString& lowerQuery, const std::vector<int>& pool) const
{
    return holding(lowerQuery, pool);
}

std::vector<int> PosSearchIndex::holding(const QString& lowerQuery, const std::vector<int>& candidates) const
{
    // A short query can leave a hundred thousand keys to read: a long list is read in slices of
    // the worker pool, and the slices' finds joined in order.
    std::vector<std::vector<int>> found = compute::sliceResults(candidates.size(), [&](size_t from, size_t to) {
        std::vector<int> out;
        for (size_t i = from; i < to; ++i) {
            const int position = candidates[i];
            if (position >= 0 && position < size() && key(position).contains(lowerQuery))
                out.push_back(position);
        }
        return out;
    });
    if (found.size() == 1)
        return std::move(found.front());
    std::vector<int> out;
    size_t total = 0;
    for (const std::vector<int>& part : found)
        total += part.size();
    out.reserve(total);
    for (const std::vector<int>& part : found)
        out.insert(out.end(), part.begin(), part.end());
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

} // namespace pos_search
