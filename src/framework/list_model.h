// Item models over plain rows, for lists and tables painted by Qt's views.
//
// ListModel<T> (one column) and TableModel<T> (columns from a small column table) keep their own
// copy of the rows and change it only between Qt's "about to" and "done" notifications, so views,
// selections and persistent indexes follow every change. They are filled three ways:
// - directly: assign, insertRange, removeRange, moveRange, replace;
// - assignKeyed(rows, key): the new rows are matched to the old ones by key; kept rows stay (moved
//   where the order changed, dataChanged only where the value changed), the rest are removed or
//   inserted (a few moves row by row, a wider reordering as one layout change; more than a few
//   removed, moved and inserted runs all as one layout change, in which the persistent indexes
//   of removed rows become invalid). A selected row and the scroll position survive; the model is
//   never reset;
// - follow(list[, key]): mirrors an RxList. Its element events become row events; its whole
//   changes (assignment, clear, refresh, update) become a keyed update, or a reset without a key.
//   While following, change the list, not the model.
//
// RowProxy<T> sorts and filters either model by functions of the row; refilter() runs the filter
// again when something the predicate reads (a search text) changed.
//
// None of these is a Q_OBJECT: they declare no signals or slots of their own.
#pragma once

#include "framework/rx_collections.h"
#include "framework/text_hash.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QHash>
#include <QtCore/QSortFilterProxyModel>
#include <QtCore/QVariant>

#include <algorithm>
#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace fw {

// The role under which table cells give their sort key (a proxy sorts by it).
inline constexpr int SortKeyRole = Qt::UserRole + 1;

// Typed access to the rows behind a model, for proxies and delegates that work on the row itself.
template <typename T>
class RowSource {
public:
    virtual ~RowSource() = default;
    // The row at `row` of the model, or null outside it.
    virtual const T* rowAt(int row) const = 0;
};

namespace detail {

// How to turn the old rows into the new ones, given for each new row the old row with the same
// key (or -1). Applied in this order: removals, then moves, then insertions.
struct KeyedPlan {
    // Old rows to remove, as [first, last] ranges from the back, so earlier indexes stay valid.
    std::vector<std::pair<int, int>> removals;
    // One kept row each: {from, to}, `to` being its index right after that move.
    std::vector<std::pair<int, int>> moves;
    // When many rows change places, they are put in order in one layout change instead of a
    // move each (every single move makes a sorting proxy rebuild its whole mapping): then
    // `reorder` holds, for each kept row in its order after the removals, its index in the new
    // order, and `moves` is empty.
    std::vector<int> reorder;
    // New rows to insert, as [first, last] ranges in the new order, from the front.
    std::vector<std::pair<int, int>> insertions;

    // The announcements it takes: one per removed or inserted run and per move, one for a reorder.
    size_t steps() const { return removals.size() + moves.size() + (reorder.empty() ? 0 : 1) + insertions.size(); }
};

// `match[j]` is the old index of new row j or -1; each old index may appear once. More than
// `maxMoves` moves become one reorder.
KeyedPlan planKeyedUpdate(int oldCount, const std::vector<int>& match, int maxMoves = 8);

// Whether every old row is kept at its own place (only values may change).
bool keyedKeepsEveryRow(int oldCount, const std::vector<int>& match);
// The runs of removed old rows and of inserted new rows: the least a plan announces.
size_t keyedRemovedAndInsertedRuns(int oldCount, const std::vector<int>& match);

// The hash a keyed update looks a key up by: texts by their units (Qt's string hash is the most
// of a keyed update's time otherwise), other keys by their own qHash.
inline size_t keyedUpdateHash(const QString& key, size_t seed) noexcept
{
    return textHash(key, seed);
}
inline size_t keyedUpdateHash(const QByteArray& key, size_t seed) noexcept
{
    return bytesHash(key.constData(), size_t(key.size()), seed);
}
template <typename K>
requires requires(const K& k)
{
    qHash(k, size_t(0));
}
size_t keyedUpdateHash(const K& key, size_t seed)
{
    return qHash(key, seed);
}

// For each new row, the old row with the same key, or -1. A key given several times pairs its
// occurrences in order: the first new one with the first old one, and so on; the extra ones are
// inserted or removed.
template <typename T, typename KeyFn>
std::vector<int> matchByKey(const std::vector<T>& oldRows, const std::vector<T>& newRows, KeyFn& key)
{
    using K = std::decay_t<std::invoke_result_t<KeyFn&, const T&>>;
    std::vector<K> oldKeys;
    oldKeys.reserve(oldRows.size());
    for (const T& row : oldRows)
        oldKeys.push_back(key(row));
    std::vector<int> match(newRows.size(), -1);

    // A re-assignment that keeps every key in its place (values changed only) pairs each row
    // with itself, which a comparison of the keys in order finds without a look-up.
    if constexpr (std::equality_comparable<K>) {
        size_t same = 0;
        while (same < oldKeys.size() && same < newRows.size() && oldKeys[same] == key(newRows[same]))
            ++same;
        if (same == oldKeys.size() && same == newRows.size()) {
            for (size_t j = 0; j < match.size(); ++j)
                match[j] = int(j);
            return match;
        }
    }

    if constexpr (std::equality_comparable<K> && requires(const K& k) { keyedUpdateHash(k, size_t(0)); }) {
        // One open-addressed table over the distinct old keys: one hash and, mostly, one
        // comparison per row. Each key's old occurrences are chained in their order, so a new
        // occurrence takes the first one not taken yet (sorting the keys instead compares each of
        // thousands of strings a dozen times).
        const size_t seed = QHashSeed::globalSeed();
        const size_t n = oldKeys.size();
        size_t capacity = 16;
        while (capacity < 2 * n)
            capacity <<= 1;
        const size_t mask = capacity - 1;
        struct Slot {
            size_t hash = 0;
            int key = -1;  // an old row with this key, to compare against
            int head = -1; // its first occurrence not taken yet
        };
        std::vector<Slot> table(capacity);
        std::vector<int> next(n, -1);
        auto find = [&](const K& k, size_t h) -> Slot& {
            size_t at = h & mask;
            while (table[at].key >= 0 && !(table[at].hash == h && oldKeys[size_t(table[at].key)] == k))
                at = (at + 1) & mask;
            return table[at];
        };
        for (int i = int(n) - 1; i >= 0; --i) {
            const size_t h = keyedUpdateHash(oldKeys[size_t(i)], seed);
            Slot& slot = find(oldKeys[size_t(i)], h);
            next[size_t(i)] = slot.head;
            slot.hash = h;
            slot.key = i;
            slot.head = i;
        }
        for (size_t j = 0; j < newRows.size(); ++j) {
            const K k = key(newRows[j]);
            Slot& slot = find(k, keyedUpdateHash(k, seed));
            if (slot.head < 0)
                continue;
            match[j] = slot.head;
            slot.head = next[size_t(slot.head)];
        }
        return match;
    } else {
        std::vector<std::pair<K, int>> sorted;
        sorted.reserve(oldKeys.size());
        for (size_t i = 0; i < oldKeys.size(); ++i)
            sorted.emplace_back(std::move(oldKeys[i]), int(i));
        // Stable, so the occurrences of one key stay in their old order.
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

        std::vector<int> used(sorted.size(), 0); // per group of equal keys, at the group's first slot
        for (size_t j = 0; j < newRows.size(); ++j) {
            const K k = key(newRows[j]);
            auto lo = std::lower_bound(sorted.begin(), sorted.end(), k,
                                       [](const auto& entry, const K& value) { return entry.first < value; });
            if (lo == sorted.end() || k < lo->first)
                continue;
            const size_t group = size_t(lo - sorted.begin());
            const size_t slot = group + size_t(used[group]);
            if (slot < sorted.size() && !(k < sorted[slot].first) && !(sorted[slot].first < k)) {
                match[j] = sorted[slot].second;
                ++used[group];
            }
        }
        return match;
    }
}

// The rows and their changes, shared by the list and the table model. QtBase is
// QAbstractListModel or QAbstractTableModel.
template <typename T, typename QtBase>
class RowModel : public QtBase, public RowSource<T> {
public:
    explicit RowModel(QObject* parent) : QtBase(parent) {}

    const std::vector<T>& rows() const { return m_rows; }
    int size() const { return int(m_rows.size()); }
    const T* rowAt(int row) const override { return row >= 0 && row < int(m_rows.size()) ? &m_rows[size_t(row)] : nullptr; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : int(m_rows.size()); }

    // Replaces every row with a model reset (selection and scroll position are lost; use
    // assignKeyed to keep them).
    void assign(std::vector<T> rows)
    {
        this->beginResetModel();
        m_rows = std::move(rows);
        this->endResetModel();
    }

    // Inserts `rows` before `row`; a row past the end appends.
    void insertRange(int row, std::vector<T> rows)
    {
        if (rows.empty())
            return;
        row = std::clamp(row, 0, int(m_rows.size()));
        this->beginInsertRows(QModelIndex(), row, row + int(rows.size()) - 1);
        m_rows.insert(m_rows.begin() + row, std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
        this->endInsertRows();
    }
    void append(T row)
    {
        std::vector<T> one;
        one.push_back(std::move(row));
        insertRange(int(m_rows.size()), std::move(one));
    }

    // Removes `count` rows from `row`. Returns false (and changes nothing) for a range outside.
    bool removeRange(int row, int count)
    {
        if (row < 0 || count < 0 || row + count > int(m_rows.size()))
            return false;
        if (count == 0)
            return true;
        this->beginRemoveRows(QModelIndex(), row, row + count - 1);
        m_rows.erase(m_rows.begin() + row, m_rows.begin() + row + count);
        this->endRemoveRows();
        return true;
    }

    // Moves `count` rows starting at `from` so that the first of them ends at index `to`.
    // Returns false (and changes nothing) for a range outside.
    bool moveRange(int from, int count, int to)
    {
        const int n = int(m_rows.size());
        if (from < 0 || count < 0 || from + count > n || to < 0 || to + count > n)
            return false;
        if (count == 0 || from == to)
            return true;
        // Qt counts the destination before the moved rows are taken out.
        const int destination = to > from ? to + count : to;
        this->beginMoveRows(QModelIndex(), from, from + count - 1, QModelIndex(), destination);
        auto first = m_rows.begin();
        if (to > from)
            std::rotate(first + from, first + from + count, first + to + count);
        else
            std::rotate(first + to, first + from, first + from + count);
        this->endMoveRows();
        return true;
    }

    // Replaces one row; an equal value notifies nobody. Returns false for a bad row.
    bool replace(int row, T value)
    {
        if (row < 0 || row >= int(m_rows.size()))
            return false;
        if (sameValue(m_rows[size_t(row)], value))
            return true;
        m_rows[size_t(row)] = std::move(value);
        notifyRowsChanged(row, row);
        return true;
    }

    // Takes `rows` as the new content, keeping the rows whose key stays (see the file comment).
    // `key` maps a row to a value ordered by operator<. A key given more than once pairs its
    // occurrences in order (see matchByKey). A row type without operator== counts every kept row
    // as changed.
    template <typename KeyFn>
    void assignKeyed(std::vector<T> rows, KeyFn key)
    {
        const std::vector<int> match = matchByKey(m_rows, rows, key);
        KeyedPlan plan;
        if (!keyedKeepsEveryRow(int(m_rows.size()), match)) {
            if (keyedRemovedAndInsertedRuns(int(m_rows.size()), match) > size_t(kMaxKeyedSteps)) {
                relayoutKeyed(std::move(rows), match);
                return;
            }
            plan = planKeyedUpdate(int(m_rows.size()), match);
            if (plan.steps() > size_t(kMaxKeyedSteps)) {
                relayoutKeyed(std::move(rows), match);
                return;
            }
        }

        for (const auto& [first, last] : plan.removals) {
            this->beginRemoveRows(QModelIndex(), first, last);
            m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
            this->endRemoveRows();
        }
        for (const auto& [from, to] : plan.moves)
            moveRange(from, 1, to);
        if (!plan.reorder.empty())
            reorderRows(plan.reorder);
        for (const auto& [first, last] : plan.insertions) {
            this->beginInsertRows(QModelIndex(), first, last);
            m_rows.insert(m_rows.begin() + first, std::make_move_iterator(rows.begin() + first),
                          std::make_move_iterator(rows.begin() + last + 1));
            this->endInsertRows();
        }
        // Every row now has its new key at its new place; report the values that changed, as
        // runs of neighbouring rows.
        std::vector<bool> changed(rows.size(), false);
        for (size_t j = 0; j < rows.size(); ++j) {
            if (match[j] >= 0 && !sameValue(m_rows[j], rows[j])) {
                m_rows[j] = std::move(rows[j]);
                changed[j] = true;
            }
        }
        notifyChangedRuns(changed);
    }

    // Mirrors `list` until the model goes (or follow is called again). Whole changes of the list
    // reset the model.
    void follow(const RxList<T>& list)
    {
        followWith(list, [this](const std::vector<T>& rows) { assign(rows); });
    }
    // Mirrors `list`; whole changes of the list are applied as a keyed update by `key`.
    template <typename KeyFn>
    void follow(const RxList<T>& list, KeyFn key)
    {
        followWith(list, [this, key](const std::vector<T>& rows) mutable { assignKeyed(rows, key); });
    }

protected:
    virtual void notifyRowsChanged(int first, int last) = 0;

private:
    static bool sameValue(const T& a, const T& b) { return fw::detail::sameValue(a, b); }

    // Past this many removed, moved and inserted runs, a keyed update is one layout change: each
    // run is a pass over every row in a proxy and a view, where one layout change is one pass.
    static constexpr int kMaxKeyedSteps = 8;

    void notifyChangedRuns(const std::vector<bool>& changed)
    {
        int runStart = -1;
        for (int j = 0; j <= int(changed.size()); ++j) {
            const bool now = j < int(changed.size()) && changed[size_t(j)];
            if (now && runStart < 0)
                runStart = j;
            if (!now && runStart >= 0) {
                notifyRowsChanged(runStart, j - 1);
                runStart = -1;
            }
        }
    }

    // The new rows in one layout change: persistent indexes (selections, the current row) follow
    // their kept rows and those of removed rows become invalid, as after a removal; then the kept
    // rows whose value changed are reported.
    void relayoutKeyed(std::vector<T> rows, const std::vector<int>& match)
    {
        const QList<QPersistentModelIndex> noParents;
        Q_EMIT this->layoutAboutToBeChanged(noParents, QAbstractItemModel::NoLayoutChangeHint);
        std::vector<int> newOfOld(m_rows.size(), -1);
        std::vector<bool> changed(rows.size(), false);
        for (size_t j = 0; j < rows.size(); ++j) {
            if (match[j] < 0)
                continue;
            newOfOld[size_t(match[j])] = int(j);
            changed[j] = !sameValue(m_rows[size_t(match[j])], rows[j]);
        }
        m_rows = std::move(rows);
        const QModelIndexList before = this->persistentIndexList();
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex& index : before) {
            const int to = index.row() < int(newOfOld.size()) ? newOfOld[size_t(index.row())] : -1;
            after.push_back(to < 0 ? QModelIndex() : this->index(to, index.column()));
        }
        this->changePersistentIndexList(before, after);
        Q_EMIT this->layoutChanged(noParents, QAbstractItemModel::NoLayoutChangeHint);
        notifyChangedRuns(changed);
    }

    // Puts row i at index target[i] in one layout change; persistent indexes (selections, the
    // current row) follow their rows.
    void reorderRows(const std::vector<int>& target)
    {
        const QList<QPersistentModelIndex> noParents;
        Q_EMIT this->layoutAboutToBeChanged(noParents, QAbstractItemModel::VerticalSortHint);
        std::vector<size_t> source(m_rows.size());
        for (size_t i = 0; i < m_rows.size(); ++i)
            source[size_t(target[i])] = i;
        std::vector<T> reordered;
        reordered.reserve(m_rows.size());
        for (size_t from : source)
            reordered.push_back(std::move(m_rows[from]));
        m_rows.swap(reordered);
        const QModelIndexList before = this->persistentIndexList();
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex& index : before)
            after.push_back(this->index(target[size_t(index.row())], index.column()));
        this->changePersistentIndexList(before, after);
        Q_EMIT this->layoutChanged(noParents, QAbstractItemModel::VerticalSortHint);
    }

    template <typename WholeChange>
    void followWith(const RxList<T>& list, WholeChange whole)
    {
        m_following.cancel();
        whole(list.value());
        const RxList<T>* source = &list;
        m_following = list.onChange([this, source, whole](const ListChange<T>& change) mutable {
            switch (change.kind) {
            case RxChangeKind::Inserted: insertRange(int(change.index), std::vector<T>{*change.value}); break;
            case RxChangeKind::Removed: removeRange(int(change.index), 1); break;
            case RxChangeKind::Replaced: replace(int(change.index), *change.value); break;
            case RxChangeKind::Reset: whole(source->value()); break;
            }
        });
    }

    std::vector<T> m_rows;
    Subscription m_following;
};

} // namespace detail

// A one-column model; `display` gives each row's text (what views show without a delegate, and
// what keyboard search and accessibility read).
template <typename T>
class ListModel : public detail::RowModel<T, QAbstractListModel> {
public:
    using Display = std::function<QVariant(const T&)>;

    explicit ListModel(Display display, QObject* parent = nullptr)
        : detail::RowModel<T, QAbstractListModel>(parent),
          m_display(std::move(display))
    {}

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        const T* row = index.isValid() && index.column() == 0 ? this->rowAt(index.row()) : nullptr;
        if (!row || role != Qt::DisplayRole || !m_display)
            return {};
        return m_display(*row);
    }

protected:
    void notifyRowsChanged(int first, int last) override
    {
        Q_EMIT this->dataChanged(this->index(first, 0), this->index(last, 0));
    }

private:
    Display m_display;
};

// One column of a TableModel.
template <typename T>
struct Column {
    QString header;
    std::function<QVariant(const T&)> display;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // The value a proxy sorts this column by (a number or a date where the text would sort
    // wrongly); when empty, the displayed value.
    std::function<QVariant(const T&)> sortKey = {};
};

template <typename T>
class TableModel : public detail::RowModel<T, QAbstractTableModel> {
public:
    explicit TableModel(std::vector<Column<T>> columns, QObject* parent = nullptr)
        : detail::RowModel<T, QAbstractTableModel>(parent),
          m_columns(std::move(columns))
    {}

    const std::vector<Column<T>>& columns() const { return m_columns; }

    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_columns.size());
    }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || index.column() < 0 || index.column() >= int(m_columns.size()))
            return {};
        const T* row = this->rowAt(index.row());
        if (!row)
            return {};
        const Column<T>& column = m_columns[size_t(index.column())];
        switch (role) {
        case Qt::DisplayRole: return column.display ? column.display(*row) : QVariant();
        case Qt::TextAlignmentRole: return int(column.alignment);
        case SortKeyRole:
            if (column.sortKey)
                return column.sortKey(*row);
            return column.display ? column.display(*row) : QVariant();
        default: return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        if (orientation == Qt::Horizontal && section >= 0 && section < int(m_columns.size())) {
            if (role == Qt::DisplayRole)
                return m_columns[size_t(section)].header;
            if (role == Qt::TextAlignmentRole)
                return int(m_columns[size_t(section)].alignment);
            return {};
        }
        return QAbstractTableModel::headerData(section, orientation, role);
    }

protected:
    void notifyRowsChanged(int first, int last) override
    {
        if (m_columns.empty())
            return;
        Q_EMIT this->dataChanged(this->index(first, 0), this->index(last, int(m_columns.size()) - 1));
    }

private:
    std::vector<Column<T>> m_columns;
};

// Filters and sorts a ListModel<T> or TableModel<T> by functions of the row. Without a sort key
// it sorts by each column's SortKeyRole (so a table view's header sorts by the column clicked);
// without a predicate it shows every row. Rows are re-checked when the source changes; call
// refilter() when the predicate's own inputs change.
template <typename T>
class RowProxy : public QSortFilterProxyModel {
public:
    using Predicate = std::function<bool(const T&)>;
    using Less = std::function<bool(const T&, const T&)>;

    explicit RowProxy(QObject* parent = nullptr) : QSortFilterProxyModel(parent) { setSortRole(SortKeyRole); }

    // Takes any model; only a ListModel<T> or TableModel<T> gives rows to the predicate and the
    // sort key (another model shows every row, sorted by role).
    void setSourceModel(QAbstractItemModel* model) override
    {
        m_rows = dynamic_cast<const RowSource<T>*>(model);
        m_rowsModel = model;
        QSortFilterProxyModel::setSourceModel(model);
    }

    void setPredicate(Predicate predicate)
    {
        m_predicate = std::move(predicate);
        invalidateFilter();
    }
    void refilter() { invalidateFilter(); }

    // Sorts by `key(row)` (any type with operator<); call sort(0) or sort(0, Qt::DescendingOrder)
    // to apply it.
    template <typename KeyFn>
    void setSortKey(KeyFn key)
    {
        m_less = [key](const T& a, const T& b) { return key(a) < key(b); };
        invalidate();
    }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override
    {
        const RowSource<T>* rows = sourceRows();
        if (!m_predicate || !rows)
            return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
        const T* row = rows->rowAt(sourceRow);
        return row && m_predicate(*row);
    }

    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override
    {
        const RowSource<T>* rows = sourceRows();
        if (!m_less || !rows)
            return QSortFilterProxyModel::lessThan(left, right);
        const T* a = rows->rowAt(left.row());
        const T* b = rows->rowAt(right.row());
        return a && b && m_less(*a, *b);
    }

private:
    // Null once the source was replaced behind our back or destroyed (Qt then swaps in an empty
    // model without calling setSourceModel).
    const RowSource<T>* sourceRows() const { return sourceModel() == m_rowsModel ? m_rows : nullptr; }

    const RowSource<T>* m_rows = nullptr;
    const QAbstractItemModel* m_rowsModel = nullptr;
    Predicate m_predicate;
    Less m_less;
};

} // namespace fw
