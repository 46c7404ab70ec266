/*
 * Turns the rows of a DataGridSource into a Qt table model whose cells are typed descriptors, and
 * adds a proxy that sorts and filters it. data() and flags() go through builtRow(), which takes a
 * row from a small cache or has the source build it. Source signals arrive in sourceChanged() and
 * sourceRowsChanged(), which drop the stale cached rows before views are told to read again. An
 * edit passes through setData() to the source and comes back as a change of that one row.
 */
#include "app/custom_widgets/tables/data_grid_model.h"

#include "framework/list_model.h"

#include <list>
#include <unordered_map>

namespace grid {

QString cellPlainText(const CellContent& content)
{
    // std::visit needs a call that accepts each alternative of CellContent, so a new cell type
    // needs an overload here.
    struct Text {
        QString operator()(const std::monostate&) const { return {}; }
        QString operator()(const TextCell& c) const { return c.text; }
        QString operator()(const MoneyCell& c) const { return c.currencyPrefix + QString::number(c.amount); }
        QString operator()(const StatusCell& c) const { return c.label; }
        QString operator()(const ImageCell&) const { return {}; }
        QString operator()(const ContactCell& c) const
        {
            return c.subtitle.isEmpty() ? c.name : c.name + QLatin1Char('\n') + c.subtitle;
        }
        QString operator()(const ActionsCell& c) const
        {
            // What the buttons act on reads as the cell; bare buttons read as their names.
            if (!c.text.isEmpty())
                return c.text;
            QStringList labels;
            for (const CellAction& action : c.actions)
                labels << action.label;
            return labels.join(QStringLiteral(", "));
        }
        QString operator()(const InputCell& c) const { return c.value; }
        QString operator()(const CheckCell& c) const { return c.label; }
        QString operator()(const CountActionCell& c) const
        {
            // A count of 3 with the text Add reads "3 Add"; without showCount it reads "Add".
            return c.showCount ? QString::number(c.count) + QLatin1Char(' ') + c.buttonText : c.buttonText;
        }
        QString operator()(const QuantityCell& c) const { return QString::number(c.count); }
        QString operator()(const CatalogPillsCell& c) const
        {
            QStringList labels;
            // An empty label is left out, so a lone stock label reads without a leading comma.
            for (const QString& label : {c.typeLabel, c.stockLabel})
                if (!label.isEmpty())
                    labels << label;
            return labels.join(QStringLiteral(", "));
        }
    };
    return std::visit(Text{}, content);
}

namespace {

// Money sorts by its number, so 9 comes before 10, where text order would put 10 first. Other
// cells sort by their plain text.
QVariant cellSortKey(const CellContent& content)
{
    if (const auto* money = std::get_if<MoneyCell>(&content))
        return QVariant::fromValue(money->amount);
    return cellPlainText(content);
}

} // namespace

// The most recently used built rows: a view asks for the same row once per column and again on
// every repaint, but only ever for the rows on screen, so a few screenfuls are kept and the rest
// is built again when scrolled back to.
struct DataGridModel::Cache {
    struct Entry {
        int row;
        BuiltRow built;
    };
    // List iterators survive splicing and the removal of other entries, which is what lets byRow
    // hold them.
    std::list<Entry> entries; // most recent first
    std::unordered_map<int, std::list<Entry>::iterator> byRow;

    void clear()
    {
        entries.clear();
        byRow.clear();
    }
    BuiltRow* find(int row)
    {
        auto it = byRow.find(row);
        if (it == byRow.end())
            return nullptr;
        // Moves the found entry to the front without copying it, so the back stays the least
        // recently used row.
        entries.splice(entries.begin(), entries, it->second);
        return &it->second->built;
    }
    BuiltRow* insert(int row, BuiltRow built)
    {
        // Expects a row that find() has just missed: a second entry for the same row would leave
        // the older one in the list with no key of its own.
        entries.push_front({row, std::move(built)});
        byRow[row] = entries.begin();
        if (int(entries.size()) > kRowCacheSize) {
            // The key is read from the last entry, so the map is cleaned before that entry goes.
            // With 256 rows kept, the 257th pushes one out.
            byRow.erase(entries.back().row);
            entries.pop_back();
        }
        return &entries.front().built;
    }
    void erase(int first, int last)
    {
        // Walks the kept entries and not the row range, so a change over a million rows still
        // costs at most 256 steps.
        for (auto it = entries.begin(); it != entries.end();) {
            if (it->row >= first && it->row <= last) {
                byRow.erase(it->row);
                it = entries.erase(it);
            } else {
                ++it;
            }
        }
    }
};

DataGridModel::DataGridModel(DataGridSource* source, std::vector<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent),
      m_source(source),
      m_columns(std::move(columns)),
      m_cache(std::make_unique<Cache>())
{
    if (m_source) {
        m_rowCount = std::max(0, m_source->rowCount());
        connect(m_source, &DataGridSource::changed, this, [this] { sourceChanged(); });
        connect(m_source, &DataGridSource::rowsChanged, this, [this](int first, int last) { sourceRowsChanged(first, last); });
        // The QPointer is already null when destroyed is emitted, so this reset leaves an empty
        // table.
        connect(m_source, &QObject::destroyed, this, [this] { sourceChanged(); });
    }
    sourceChanged();
}

DataGridModel::~DataGridModel() = default;

void DataGridModel::setColumns(std::vector<GridColumn> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    // Built rows hold one cell per column of the old list; if kept, they would be read with the
    // new column numbers.
    m_cache->clear();
    endResetModel();
}

void DataGridModel::sourceChanged()
{
    beginResetModel();
    m_rowCount = m_source ? std::max(0, m_source->rowCount()) : 0;
    // Cleared before endResetModel(), because views may read rows again from inside that call.
    m_cache->clear();
    endResetModel();
}

void DataGridModel::sourceRowsChanged(int first, int last)
{
    // With 10 rows, -2 to 20 becomes 0 to 9, while 12 to 15 ends with first above last and is
    // dropped.
    first = std::max(first, 0);
    last = std::min(last, m_rowCount - 1);
    if (first > last || m_columns.empty())
        return;
    // The cached rows go before the signal, since a listener may call data() at once and would get
    // the old cells.
    forget(first, last);
    Q_EMIT dataChanged(index(first, 0), index(last, int(m_columns.size()) - 1));
}

void DataGridModel::forget(int first, int last) const
{
    m_cache->erase(first, last);
}

const DataGridModel::BuiltRow* DataGridModel::builtRow(int row) const
{
    if (row < 0 || row >= m_rowCount || !m_source)
        return nullptr;
    if (BuiltRow* cached = m_cache->find(row))
        return cached;
    const DataGridRow record = m_source->rowAt(row);
    const DataGridRowAdapter adapter = m_source->buildRow(record);
    return m_cache->insert(row, BuiltRow{resolveRowCells(record, adapter, m_columns), adapter.color, adapter.clickable});
}

int DataGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int DataGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DataGridModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // Views ask for many other roles, such as fonts and icons; these are turned away before a row
    // is built for them.
    switch (role) {
    case Qt::DisplayRole:
    case kGridCellRole:
    case fw::SortKeyRole:
    case kRowColorRole:
    case kRowClickableRole: break;
    default: return {};
    }
    const BuiltRow* built = builtRow(index.row());
    if (!built)
        return {};
    const GridCell& cell = built->cells[size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole: return cellPlainText(cell.content);
    case kGridCellRole: return QVariant::fromValue(cell);
    case fw::SortKeyRole: return cellSortKey(cell.content);
    case kRowColorRole: return built->color ? QVariant(*built->color) : QVariant();
    case kRowClickableRole: return built->clickable;
    default: return {};
    }
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= int(m_columns.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns[size_t(section)].label;
    if (role == Qt::TextAlignmentRole)
        return int(m_columns[size_t(section)].look == HeaderLook::Left ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    return {};
}

// Editability belongs to the cell and not to the column, so the row is built here if it is not
// cached. No cell is selectable.
Qt::ItemFlags DataGridModel::flags(const QModelIndex& index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    const BuiltRow* built = builtRow(index.row());
    const auto* input = built ? std::get_if<InputCell>(&built->cells[size_t(index.column())].content) : nullptr;
    return input && input->editable ? Qt::ItemIsEnabled | Qt::ItemIsEditable : Qt::ItemIsEnabled;
}

bool DataGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !m_source || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // The source gets the column's name, not its position, and may refuse the text; then the
    // cached row stays as it is.
    if (!m_source->submitCell(index.row(), m_columns[size_t(index.column())].columnName, value.toString()))
        return false;
    // Only this row changes: the rest of the table keeps its built rows and hears nothing.
    sourceRowsChanged(index.row(), index.row());
    return true;
}

DataGridProxy::DataGridProxy(QObject* parent) : QSortFilterProxyModel(parent)
{
    setSortRole(fw::SortKeyRole);
}

void DataGridProxy::setPredicate(Predicate predicate)
{
    m_predicate = std::move(predicate);
    invalidateFilter();
}

void DataGridProxy::refilter()
{
    invalidateFilter();
}

bool DataGridProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // With no predicate the base class decides, and its default empty filter accepts every row.
    if (!m_predicate)
        return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
    return m_predicate(sourceRow);
}

} // namespace grid
