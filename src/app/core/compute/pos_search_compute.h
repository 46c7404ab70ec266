// The point-of-sale catalogue search as plain functions over an immutable index of lower-cased
// search texts, so a keystroke runs the same on a worker thread or on the UI thread.
//
// The index keeps every key in one buffer and, for every character and every pair of adjacent
// characters, the positions of the keys that hold it. A query is answered from the rarest pair it
// contains: only the keys holding that pair are read, so a keystroke costs what it finds rather
// than a scan of every product. The index is shared read-only between the UI thread and the
// workers (never changed once built), so a keystroke hands over a pointer, not 50,000 strings.
#pragma once

#include "app/models/product.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class PosSearchIndex {
public:
    // Keys are lower-cased here; the order of `keys` is the order of positions.
    explicit PosSearchIndex(const QStringList& keys);
    // The `count` keys given by `keyAt` (of positions 0 … count - 1), each asked for once; a long
    // list is asked for from several workers at once, each for positions of its own.
    PosSearchIndex(size_t count, const std::function<QString(size_t)>& keyAt);

    int size() const { return static_cast<int>(m_starts.size()) - 1; }
    QStringView key(int position) const;

    // Positions whose key holds the lower-cased query as one contiguous substring, in order.
    std::vector<int> matching(const QString& lowerQuery) const;
    // The members of `pool` (positions, in their order) whose key holds the query.
    std::vector<int> matchingWithin(const QString& lowerQuery, const std::vector<int>& pool) const;

private:
    const std::vector<int>* postings(const QString& lowerQuery, int at, int length) const;
    // The members of `candidates` (positions, in their order) whose key holds the query.
    std::vector<int> holding(const QString& lowerQuery, const std::vector<int>& candidates) const;

    QString m_text;
    std::vector<int> m_starts; // start of each key in m_text; one more entry: the end
    // Positions of the keys holding a character (key: its code) or a pair (key: both codes).
    std::unordered_map<uint32_t, std::vector<int>> m_singles;
    std::unordered_map<uint32_t, std::vector<int>> m_pairs;
};

struct PosSearchFilterData {
    std::shared_ptr<const PosSearchIndex> index;
    QString query;
    QString previousQuery;
    std::vector<int> previousIndices; // positions of the last result in the index
};

struct PosSearchFilterResult {
    std::vector<int> indices;
};

namespace pos_search {

// The text a catalogue product is found by: its trimmed catalogue name (its product name when that
// is blank), then a blank and its trimmed code when it has one.
QString productSearchText(const Product::ListingEntry& product);

// An empty query gives every position. A query that extends the previous one searches only the
// previous result; any other searches the whole index. Positions keep the pool's order.
PosSearchFilterResult filterPosSearchKeys(PosSearchFilterData data);

} // namespace pos_search
