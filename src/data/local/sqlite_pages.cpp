#include "data/local/sqlite_pages.h"

#include "data/local/sqlite_file.h"

#include <QtCore/QFile>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <set>

namespace sqlite_pages {

namespace {

// Page kinds of the file format: the first byte of a b-tree page's header.
constexpr quint8 kTableInterior = 0x05;
constexpr quint8 kTableLeaf = 0x0D;
constexpr quint8 kIndexInterior = 0x02;
constexpr quint8 kIndexLeaf = 0x0A;
// No record of ours comes near this; a larger length read from the file is damage.
constexpr int64_t kLargestPayload = int64_t(1) << 30;

// A varint of the file format (1 to 9 bytes, the ninth whole) read through `byteAt(i)`, which gives
// its i-th byte or nothing past the end of what may be read; the value and the bytes it took.
template <typename ByteAt>
std::optional<std::pair<quint64, int>> readVarint(ByteAt byteAt)
{
    quint64 value = 0;
    for (int i = 0; i < 9; ++i) {
        const std::optional<quint8> b = byteAt(i);
        if (!b)
            return std::nullopt;
        if (i == 8)
            return std::make_pair((value << 8) | *b, 9);
        value = (value << 7) | (*b & 0x7f);
        if ((*b & 0x80) == 0)
            return std::make_pair(value, i + 1);
    }
    return std::nullopt;
}

// The bytes of a file seen as numbered pages; every read is checked against the file's length.
class Pages {
public:
    Pages(const QByteArray& file, qint64 pageSize, qint64 usable)
        : m_file(file), m_size(pageSize), m_usable(usable), m_count(pageSize > 0 ? file.size() / pageSize : 0)
    {}
    qint64 count() const { return m_count; }
    qint64 usable() const { return m_usable; }
    bool exists(int64_t page) const { return page >= 1 && page <= m_count; }
    // The offset of `page` in the file.
    qint64 start(int64_t page) const { return (page - 1) * m_size; }
    // The offset of its b-tree header: past the file header on the first page.
    qint64 header(int64_t page) const { return start(page) + (page == 1 ? 100 : 0); }
    // A byte, a big-endian number of `width` bytes, within the usable part of `page`.
    std::optional<quint64> number(int64_t page, qint64 at, int width) const
    {
        if (!exists(page) || at < start(page) || at + width > start(page) + m_usable)
            return std::nullopt;
        quint64 value = 0;
        for (int i = 0; i < width; ++i)
            value = (value << 8) | quint8(m_file[at + i]);
        return value;
    }
    // A varint (1 to 9 bytes) at `at` in `page`, and the bytes it took.
    std::optional<std::pair<quint64, int>> varint(int64_t page, qint64 at) const
    {
        return readVarint([&](int i) -> std::optional<quint8> {
            const auto b = number(page, at + i, 1);
            return b ? std::optional<quint8>(quint8(*b)) : std::nullopt;
        });
    }
    QByteArray bytes(int64_t page, qint64 at, qint64 length) const
    {
        if (!exists(page) || length < 0 || at < start(page) || at + length > start(page) + m_usable)
            return {};
        return m_file.mid(at, length);
    }

private:
    const QByteArray& m_file;
    qint64 m_size;
    qint64 m_usable;
    qint64 m_count;
};

struct BtreePage {
    quint8 kind = 0;
    std::vector<qint64> cells;  // offsets in the file
    int64_t rightMost = 0;      // of an interior page
};

// The b-tree header and cell offsets of `page`, when they are those of a b-tree page.
std::optional<BtreePage> btreePage(const Pages& pages, int64_t page)
{
    const qint64 at = pages.header(page);
    const auto kind = pages.number(page, at, 1);
    if (!kind || (*kind != kTableLeaf && *kind != kTableInterior && *kind != kIndexLeaf && *kind != kIndexInterior))
        return std::nullopt;
    BtreePage p;
    p.kind = quint8(*kind);
    const bool interior = p.kind == kTableInterior || p.kind == kIndexInterior;
    const qint64 headerLength = interior ? 12 : 8;
    const auto count = pages.number(page, at + 3, 2);
    if (!count)
        return std::nullopt;
    const qint64 pointers = at + headerLength;
    const qint64 pointersEnd = pointers + 2 * qint64(*count);
    if (pointersEnd > pages.start(page) + pages.usable())
        return std::nullopt;
    if (interior) {
        const auto right = pages.number(page, at + 8, 4);
        if (!right)
            return std::nullopt;
        p.rightMost = int64_t(*right);
    }
    for (quint64 i = 0; i < *count; ++i) {
        const auto offset = pages.number(page, pointers + 2 * qint64(i), 2);
        const qint64 cell = pages.start(page) + qint64(offset.value_or(0));
        // A cell lies past the pointers to the cells, inside the usable part of the page.
        if (!offset || cell < pointersEnd || cell >= pages.start(page) + pages.usable())
            return std::nullopt;
        p.cells.push_back(cell);
    }
    return p;
}

// The whole payload of the table-leaf cell at `cell` of `page` (its overflow pages followed), and
// its row id; nothing when any part of it does not read.
std::optional<std::pair<int64_t, QByteArray>> leafCell(const Pages& pages, int64_t page, qint64 cell,
                                                        std::set<int64_t>& overflowPages)
{
    const auto length = pages.varint(page, cell);
    if (!length || length->first > quint64(kLargestPayload))
        return std::nullopt;
    const auto rowid = pages.varint(page, cell + length->second);
    if (!rowid)
        return std::nullopt;
    const int64_t payload = int64_t(length->first);
    const qint64 usable = pages.usable();
    // How much of the payload the page itself holds (the file format's rule for table leaves).
    const qint64 most = usable - 35;
    qint64 local = payload;
    if (payload > most) {
        const qint64 least = ((usable - 12) * 32 / 255) - 23;
        const qint64 k = least + ((payload - least) % (usable - 4));
        local = k <= most ? k : least;
    }
    const qint64 at = cell + length->second + rowid->second;
    QByteArray bytes = pages.bytes(page, at, local);
    if (bytes.size() != local)
        return std::nullopt;
    if (local < payload) {
        auto next = pages.number(page, at + local, 4);
        std::set<int64_t> seen;
        while (bytes.size() < payload) {
            if (!next || !pages.exists(int64_t(*next)) || !seen.insert(int64_t(*next)).second)
                return std::nullopt;
            const int64_t overflow = int64_t(*next);
            const qint64 take = std::min<qint64>(usable - 4, payload - bytes.size());
            const QByteArray part = pages.bytes(overflow, pages.start(overflow) + 4, take);
            if (part.size() != take)
                return std::nullopt;
            bytes += part;
            next = pages.number(overflow, pages.start(overflow), 4);
        }
        overflowPages.insert(seen.begin(), seen.end());
    }
    return std::make_pair(int64_t(rowid->first), bytes);
}

// A varint inside `bytes` from `at`, and the bytes it took.
std::optional<std::pair<quint64, int>> varintIn(const QByteArray& bytes, qint64 at)
{
    return readVarint([&](int i) -> std::optional<quint8> {
        if (at + i >= bytes.size())
            return std::nullopt;
        return quint8(bytes[at + i]);
    });
}

// The columns of a record (the file format's header of serial types, then the values).
std::optional<std::vector<Value>> record(const QByteArray& payload)
{
    const auto headerLength = varintIn(payload, 0);
    if (!headerLength || headerLength->first > quint64(payload.size()) || headerLength->first < quint64(headerLength->second))
        return std::nullopt;
    const qint64 headerEnd = qint64(headerLength->first);
    std::vector<quint64> types;
    for (qint64 at = headerLength->second; at < headerEnd;) {
        const auto type = varintIn(payload, at);
        if (!type || at + type->second > headerEnd)
            return std::nullopt;
        types.push_back(type->first);
        at += type->second;
    }
    std::vector<Value> values;
    qint64 at = headerEnd;
    for (const quint64 type : types) {
        static constexpr int kIntegerWidth[] = {0, 1, 2, 3, 4, 6, 8};
        qint64 width = 0;
        if (type >= 1 && type <= 6)
            width = kIntegerWidth[type];
        else if (type == 7)
            width = 8;
        else if (type == 10 || type == 11)
            return std::nullopt; // reserved
        else if (type >= 12)
            width = qint64((type - 12) / 2);
        if (width > payload.size() - at)
            return std::nullopt;
        if (type == 0) {
            values.emplace_back(std::monostate{});
        } else if (type <= 6) {
            quint64 bits = 0;
            for (qint64 i = 0; i < width; ++i)
                bits = (bits << 8) | quint8(payload[at + i]);
            // Sign-extended from its width.
            const int shift = int(64 - 8 * width);
            values.emplace_back(int64_t(bits << shift) >> shift);
        } else if (type == 7) {
            quint64 bits = 0;
            for (qint64 i = 0; i < 8; ++i)
                bits = (bits << 8) | quint8(payload[at + i]);
            double real = 0;
            std::memcpy(&real, &bits, sizeof real);
            values.emplace_back(real);
        } else if (type == 8 || type == 9) {
            values.emplace_back(int64_t(type - 8));
        } else if (type % 2 == 1) {
            values.emplace_back(QString::fromUtf8(payload.constData() + at, width));
        } else {
            values.emplace_back(Blob{payload.mid(at, width)});
        }
        at += width;
    }
    return values;
}

// The page size of the file: the header's when it is one SQLite allows, else the one under which
// the most pages read as b-tree pages.
std::pair<qint64, qint64> pageGeometry(const QByteArray& file)
{
    if (file.size() >= 100 && std::memcmp(file.constData(), "SQLite format 3", 16) == 0) {
        qint64 size = (qint64(quint8(file[16])) << 8) | quint8(file[17]);
        if (size == 1)
            size = 65536;
        const qint64 reserved = quint8(file[20]);
        if (size >= 512 && size <= 65536 && (size & (size - 1)) == 0 && size - reserved >= 480)
            return {size, size - reserved};
    }
    qint64 best = 4096;
    qint64 bestPages = -1;
    for (qint64 size = 512; size <= 65536; size *= 2) {
        const Pages pages(file, size, size);
        qint64 readable = 0;
        for (int64_t p = 1; p <= pages.count(); ++p)
            readable += btreePage(pages, p) ? 1 : 0;
        if (readable > bestPages || (readable == bestPages && size == 4096)) {
            bestPages = readable;
            best = size;
        }
    }
    return {best, best};
}

// The pages on the list of free pages, as far as it reads.
std::set<int64_t> freePages(const Pages& pages)
{
    std::set<int64_t> free;
    auto trunk = pages.number(1, 32, 4);
    while (trunk && pages.exists(int64_t(*trunk)) && free.insert(int64_t(*trunk)).second) {
        const int64_t page = int64_t(*trunk);
        const auto leaves = pages.number(page, pages.start(page) + 4, 4);
        for (quint64 i = 0; leaves && i < *leaves && i < quint64(pages.usable() / 4); ++i) {
            if (const auto leaf = pages.number(page, pages.start(page) + 8 + 4 * qint64(i), 4); leaf && pages.exists(int64_t(*leaf)))
                free.insert(int64_t(*leaf));
        }
        trunk = pages.number(page, pages.start(page), 4);
    }
    return free;
}

// The leaf pages the table tree rooted at `root` still leads to.
std::vector<int64_t> treeLeaves(const Pages& pages, int64_t root, std::set<int64_t>& visited)
{
    std::vector<int64_t> leaves;
    std::vector<int64_t> todo{root};
    while (!todo.empty()) {
        const int64_t page = todo.back();
        todo.pop_back();
        if (!pages.exists(page) || !visited.insert(page).second)
            continue;
        const auto p = btreePage(pages, page);
        if (!p)
            continue;
        if (p->kind == kTableLeaf) {
            leaves.push_back(page);
        } else if (p->kind == kTableInterior) {
            todo.push_back(p->rightMost);
            for (const qint64 cell : p->cells) {
                if (const auto child = pages.number(page, cell, 4))
                    todo.push_back(int64_t(*child));
            }
        }
    }
    return leaves;
}

// The rows of a table leaf page that read.
std::vector<Row> pageRows(const Pages& pages, int64_t page, std::set<int64_t>& overflowPages)
{
    std::vector<Row> rows;
    const auto p = btreePage(pages, page);
    if (!p || p->kind != kTableLeaf)
        return rows;
    for (const qint64 cell : p->cells) {
        const auto payload = leafCell(pages, page, cell, overflowPages);
        if (!payload)
            continue;
        auto values = record(payload->second);
        if (values)
            rows.push_back(Row{payload->first, std::move(*values)});
    }
    return rows;
}

} // namespace

bool Shape::fits(const std::vector<Value>& values) const
{
    if (values.empty() || values.size() > columns.size())
        return false;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const Column& c = columns[i];
        if (i >= values.size()) {
            if (!c.hasDefault && !c.nullable)
                return false;
            continue;
        }
        const Value& v = values[i];
        if (c.rowidAlias) {
            if (!std::holds_alternative<std::monostate>(v))
                return false;
            continue;
        }
        if (std::holds_alternative<std::monostate>(v)) {
            if (!c.nullable)
                return false;
            continue;
        }
        if (c.kind == Column::Integer && !std::holds_alternative<int64_t>(v))
            return false;
        if (c.kind == Column::Text && !std::holds_alternative<QString>(v))
            return false;
    }
    return true;
}

Shape shapeOf(sqlite3* db, const QString& table)
{
    Shape shape;
    shape.table = table;
    sqlite_file::Statement st(db, "SELECT name, upper(type), \"notnull\", dflt_value IS NOT NULL, pk FROM pragma_table_info(?1)");
    st.bindText(1, table);
    int keys = 0;
    while (st && st.step() == SQLITE_ROW) {
        Shape::Column c;
        c.name = st.text(0);
        const QString type = st.text(1);
        c.kind = type == QLatin1String("INTEGER") ? Shape::Column::Integer
            : type == QLatin1String("TEXT")       ? Shape::Column::Text
                                                  : Shape::Column::Any;
        c.nullable = st.integer(2) == 0;
        c.hasDefault = st.integer(3) != 0;
        c.rowidAlias = st.integer(4) == 1 && c.kind == Shape::Column::Integer;
        keys += st.integer(4) > 0 ? 1 : 0;
        shape.columns.push_back(c);
    }
    if (keys != 1) {
        for (Shape::Column& c : shape.columns)
            c.rowidAlias = false; // a key of several columns is no alias of the row id
    }
    return shape;
}

std::map<QString, std::vector<Row>> leafRows(const QByteArray& file, const std::vector<Shape>& shapes)
{
    std::map<QString, std::vector<Row>> found;
    const auto [size, usable] = pageGeometry(file);
    const Pages pages(file, size, usable);
    if (pages.count() == 0)
        return found;
    const std::set<int64_t> free = freePages(pages);
    std::set<int64_t> visited(free.begin(), free.end());
    std::set<int64_t> overflow;

    // The schema's own tree, from the first page: where each table's tree starts.
    std::map<QString, int64_t> roots;
    for (const int64_t leaf : treeLeaves(pages, 1, visited)) {
        for (const Row& row : pageRows(pages, leaf, overflow)) {
            if (row.values.size() != 5 || !std::holds_alternative<QString>(row.values[0]) ||
                std::get<QString>(row.values[0]) != QLatin1String("table") || !std::holds_alternative<QString>(row.values[1]) ||
                !std::holds_alternative<int64_t>(row.values[3]))
                continue;
            roots[std::get<QString>(row.values[1])] = std::get<int64_t>(row.values[3]);
        }
    }
    for (const Shape& shape : shapes) {
        const auto root = roots.find(shape.table);
        if (root == roots.end() || root->second <= 1)
            continue;
        for (const int64_t leaf : treeLeaves(pages, root->second, visited)) {
            for (Row& row : pageRows(pages, leaf, overflow)) {
                if (shape.fits(row.values))
                    found[shape.table].push_back(std::move(row));
            }
        }
    }
    // Leaves no readable tree leads to: each row goes to the one table it fits.
    for (int64_t page = 1; page <= pages.count(); ++page) {
        if (visited.count(page) || overflow.count(page))
            continue;
        for (Row& row : pageRows(pages, page, overflow)) {
            const Shape* only = nullptr;
            int fitting = 0;
            for (const Shape& shape : shapes) {
                if (shape.fits(row.values)) {
                    only = &shape;
                    ++fitting;
                }
            }
            if (fitting == 1)
                found[only->table].push_back(std::move(row));
        }
    }
    return found;
}

int insertRows(sqlite3* into, const Shape& shape, const std::vector<Row>& rows)
{
    const auto quoted = [](QString name) { return QLatin1Char('"') + name.replace(u'"', QStringLiteral("\"\"")) + QLatin1Char('"'); };
    int alias = -1;
    for (std::size_t i = 0; i < shape.columns.size(); ++i) {
        if (shape.columns[i].rowidAlias)
            alias = int(i);
    }
    int inserted = 0;
    std::map<std::size_t, std::unique_ptr<sqlite_file::Statement>> byWidth; // a statement per number of columns
    for (const Row& row : rows) {
        const std::size_t width = row.values.size();
        if (width == 0 || width > shape.columns.size())
            continue;
        auto& st = byWidth[width];
        if (!st) {
            QString names = alias < 0 ? QStringLiteral("rowid") : QString();
            QString marks = alias < 0 ? QStringLiteral("?") : QString();
            for (std::size_t i = 0; i < width; ++i) {
                names += (names.isEmpty() ? QString() : QStringLiteral(",")) + quoted(shape.columns[i].name);
                marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
            }
            const QByteArray sql =
                (QStringLiteral("INSERT OR IGNORE INTO ") + quoted(shape.table) + u'(' + names + QStringLiteral(") VALUES(") + marks + u')')
                    .toUtf8();
            st = std::make_unique<sqlite_file::Statement>(into, sql.constData());
        }
        if (!*st)
            continue;
        sqlite3_stmt* s = st->get();
        int index = 1;
        if (alias < 0)
            sqlite3_bind_int64(s, index++, row.rowid);
        for (std::size_t i = 0; i < width; ++i, ++index) {
            if (int(i) == alias) {
                sqlite3_bind_int64(s, index, row.rowid);
                continue;
            }
            const Value& v = row.values[i];
            if (const auto* n = std::get_if<int64_t>(&v)) {
                sqlite3_bind_int64(s, index, *n);
            } else if (const auto* r = std::get_if<double>(&v)) {
                sqlite3_bind_double(s, index, *r);
            } else if (const auto* t = std::get_if<QString>(&v)) {
                const QByteArray utf8 = t->toUtf8();
                sqlite3_bind_text(s, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            } else if (const auto* b = std::get_if<Blob>(&v)) {
                sqlite3_bind_blob(s, index, b->bytes.constData(), int(b->bytes.size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_null(s, index);
            }
        }
        if (sqlite3_step(s) == SQLITE_DONE && sqlite3_changes(into) == 1)
            ++inserted;
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
    return inserted;
}

std::map<QString, int> copyLeafRows(const QString& file, sqlite3* into, const std::vector<QString>& tables)
{
    std::map<QString, int> copied;
    QFile in(file);
    // A local database of ours stays far below this; a larger file is read by SQLite alone.
    constexpr qint64 kLargestFileRead = qint64(1) << 30;
    if (!in.open(QIODevice::ReadOnly) || in.size() > kLargestFileRead)
        return copied;
    const QByteArray bytes = in.readAll();
    std::vector<Shape> shapes;
    for (const QString& table : tables) {
        Shape shape = shapeOf(into, table);
        if (!shape.columns.empty())
            shapes.push_back(std::move(shape));
    }
    const std::map<QString, std::vector<Row>> rows = leafRows(bytes, shapes);
    for (const Shape& shape : shapes) {
        const auto found = rows.find(shape.table);
        copied[shape.table] = found == rows.end() ? 0 : insertRows(into, shape, found->second);
    }
    return copied;
}

} // namespace sqlite_pages
