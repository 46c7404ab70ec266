/*
 * Holds the arithmetic and lookups behind a table, without any widget: sharing out column widths,
 * tidying header labels and matching a row's cells to columns by name. Widths either stretch in
 * proportion to fill the table or are fitted to content, where columns may fold away. Both ways
 * leave fractions, which sectionWidths can turn into whole pixels as a last step. The functions
 * keep no state between calls and return new values, leaving their arguments as they were.
 */
#include "app/custom_widgets/tables/data_grid.h"

#include <QtCore/QRegularExpression>

#include <algorithm>
#include <cmath>

namespace grid {

DataGridRowAdapter DataGridSource::buildRow(const DataGridRow& row) const
{
    return clickableDataGridRowAdapter(row);
}

// Refuses every edit, so a source with editable cells has to override this for a typed text to be
// taken.
bool DataGridSource::submitCell(int, const QString&, const QString&)
{
    return false;
}

DataGridRowAdapter clickableDataGridRowAdapter(const DataGridRow& row)
{
    return {row.cells, std::nullopt, true};
}

qreal totalWidth(const ColumnWidthMap& widths)
{
    qreal sum = 0.0;
    for (const ColumnWidth& w : widths)
        sum += w.width;
    return sum;
}

ColumnWidthMap resolveColumnWidthsForConstraints(const ColumnWidthMap& widths, qreal maxWidth)
{
    if (widths.empty() || !std::isfinite(maxWidth) || !(maxWidth > 0))
        return widths;
    const qreal sum = totalWidth(widths);
    // Widths that are all zero have no proportions to stretch and would divide by zero below, so
    // they stay as they are. A sum above maxWidth also returns here, which is why nothing ever
    // shrinks.
    if (!(sum > 0) || sum >= maxWidth - 0.5)
        return widths;
    // Example: widths 100 and 200 in 600 give a factor of 2, so 200 and 400.
    const qreal factor = maxWidth / sum;
    ColumnWidthMap scaled = widths;
    for (ColumnWidth& w : scaled)
        w.width *= factor;
    // Only a real shortfall is put right; the multiplication's own rounding error is left alone.
    const qreal remainder = maxWidth - totalWidth(scaled);
    if (std::abs(remainder) > 0.5)
        scaled.back().width += remainder;
    return scaled;
}

TableWidths planTableWidths(const ColumnWidthMap& widths, qreal available)
{
    TableWidths plan;
    const qreal w = std::max<qreal>(0, available);
    const qreal sum = totalWidth(widths);
    // Half a pixel over still counts as fitting: a sum of 300.4 in 300 keeps its widths, and the
    // table is reported as 300 wide, without scrolling.
    plan.overflow = sum > w + 0.5;
    plan.widths = plan.overflow ? widths : resolveColumnWidthsForConstraints(widths, w);
    plan.tableWidth = plan.overflow ? totalWidth(plan.widths) : w;
    return plan;
}

namespace {

// Columns fold first, and only then are widths handed out to those still shown. The order matters
// because both sums below must leave out the folded columns.
ContentFitPlan fitToLeast(const std::vector<ColumnFit>& columns, qreal available)
{
    ContentFitPlan plan;
    const size_t n = columns.size();
    plan.widths.assign(n, 0);
    plan.folded.assign(n, false);
    const qreal room = std::max<qreal>(0, available);
    // Reads the folded flags afresh on each call, so the same sum gets smaller as columns fold
    // away.
    const auto sumOf = [&](auto field) {
        qreal sum = 0;
        for (size_t i = 0; i < n; ++i)
            if (!plan.folded[i])
                sum += field(columns[i]);
        return sum;
    };
    const auto least = [](const ColumnFit& c) { return std::max<qreal>(0, c.least); };
    // Need is raised to at least the least width, so a column never counts as needing less than it
    // must be given.
    const auto need = [](const ColumnFit& c) { return std::max({qreal(0), c.need, c.least}); };
    // Half a pixel of slack, as the width rule allows, so rounding never folds a column.
    while (sumOf(least) > room + 0.5) {
        std::optional<size_t> next;
        // With >= a later column replaces an equal one, so of fold numbers 2, 3, 3 the last goes
        // first. Each pass folds one column, so the loop ends.
        for (size_t i = 0; i < n; ++i)
            if (!plan.folded[i] && columns[i].fold > 0 && (!next || columns[i].fold >= columns[*next].fold))
                next = i;
        // Nothing left may fold, so the least widths still do not fit and the overflow case below
        // takes over.
        if (!next)
            break;
        plan.folded[*next] = true;
    }
    const qreal leastSum = sumOf(least);
    const qreal needSum = sumOf(need);
    if (leastSum > room + 0.5) {
        plan.overflow = true;
        for (size_t i = 0; i < n; ++i)
            if (!plan.folded[i])
                plan.widths[i] = least(columns[i]);
        return plan;
    }
    // Example: needs 100 and 200, designs 100 and 300, room 400. The spare 100 is split 25 to 75,
    // giving 125 and 275.
    if (needSum <= room) {
        const qreal designSum = sumOf([](const ColumnFit& c) { return std::max<qreal>(0, c.design); });
        size_t shown = 0;
        for (size_t i = 0; i < n; ++i)
            shown += plan.folded[i] ? 0 : 1;
        for (size_t i = 0; i < n; ++i) {
            if (plan.folded[i])
                continue;
            // Without any design width the spare room is split evenly. The count cannot be 0 here,
            // since this column is itself shown.
            const qreal share = designSum > 0 ? std::max<qreal>(0, columns[i].design) / designSum : 1.0 / qreal(shown);
            plan.widths[i] = need(columns[i]) + (room - needSum) * share;
        }
        return plan;
    }
    const qreal lacking = needSum - leastSum; // above 0 here
    for (size_t i = 0; i < n; ++i)
        if (!plan.folded[i])
            plan.widths[i] = least(columns[i]) + (need(columns[i]) - least(columns[i])) * (room - leastSum) / lacking;
    return plan;
}

} // namespace

// Fits twice, first with the plain least widths and then with those raised so that texts wrap
// whole. The first plan is the fallback whenever the second would cost a column or cause
// scrolling.
ContentFitPlan fitColumnsToContent(const std::vector<ColumnFit>& columns, qreal available)
{
    const ContentFitPlan plain = fitToLeast(columns, available);
    std::vector<ColumnFit> lifted = columns;
    bool liftsAny = false;
    for (ColumnFit& c : lifted) {
        if (c.wrapped > c.least) {
            // The raise stops at the one-line need, as more would gain nothing: least 40, wrapped
            // 90 and need 70 give 70.
            c.least = std::min(c.wrapped, std::max(c.need, c.least));
            liftsAny = true;
        }
    }
    if (!liftsAny)
        return plain;
    ContentFitPlan wrapped = fitToLeast(lifted, available);
    const auto foldedCount = [](const ContentFitPlan& p) { return std::count(p.folded.begin(), p.folded.end(), true); };
    if (wrapped.overflow)
        return plain;
    // Only the number of folded columns is compared, so a plan that folds the same number is
    // accepted even if they are different columns.
    if (foldedCount(wrapped) > foldedCount(plain))
        return plain;
    return wrapped;
}

std::vector<int> sectionWidths(const std::vector<qreal>& widths, int target)
{
    std::vector<int> out;
    out.reserve(widths.size());
    int used = 0;
    for (qreal w : widths) {
        out.push_back(int(std::floor(std::max<qreal>(0, w))));
        used += out.back();
    }
    // Example: 33.4, 33.3 and 33.3 for a target of 100 are cut to 33 each, 99 in all, and the last
    // becomes 34. If the cut widths exceed the target, the last one shrinks instead, but not below
    // 0.
    if (!out.empty())
        out.back() = std::max(0, out.back() + target - used);
    return out;
}

std::vector<GridColumn> columnsWithWidths(const std::vector<GridColumn>& columns, const ColumnWidthMap& widths)
{
    std::vector<GridColumn> out = columns;
    for (GridColumn& column : out) {
        auto it = std::find_if(widths.begin(), widths.end(), [&](const ColumnWidth& w) { return w.name == column.columnName; });
        if (it != widths.end())
            column.width = it->width;
    }
    return out;
}

qreal columnWidth(const GridColumn& column, const ColumnWidthMap& widths)
{
    auto it = std::find_if(widths.begin(), widths.end(), [&](const ColumnWidth& w) { return w.name == column.columnName; });
    if (it != widths.end())
        return it->width;
    // NaN marks a width that was never set; passed on, it would turn every sum it enters into NaN.
    return std::isnan(column.width) ? 0 : column.width;
}

QString formatHeaderLabel(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return trimmed;
    // A text without letters, such as '12', also equals its upper-case form and comes this way;
    // only its inner blanks change.
    if (trimmed == trimmed.toUpper()) {
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        QStringList pieces = trimmed.split(blanks);
        for (QString& piece : pieces) {
            if (piece.isEmpty() || piece == QLatin1String("/") || piece == QLatin1String("-"))
                continue;
            // Only the piece's first letter stays a capital: 'A-B' is one piece and reads 'A-b'.
            piece = piece.left(1).toUpper() + piece.mid(1).toLower();
        }
        return pieces.join(QLatin1Char(' '));
    }
    // Only the very first letter is raised, unlike in the upper-case branch: 'order no' gives
    // 'Order no'.
    if (trimmed == trimmed.toLower())
        return trimmed.left(1).toUpper() + trimmed.mid(1);
    return trimmed;
}

GridColumn normalGridColumn(const QString& columnName, const QString& label, std::optional<bool> alignLeft,
                            std::optional<qreal> rowWidth)
{
    GridColumn column;
    column.columnName = columnName;
    column.label = formatHeaderLabel(label);
    if (rowWidth)
        column.width = *rowWidth;
    // No stated alignment counts as left, which normalGridColumnLeftHeader relies on when it
    // passes nullopt.
    column.look = alignLeft.value_or(true) ? HeaderLook::Left : HeaderLook::Centred;
    return column;
}

GridColumn normalGridColumnLeftHeader(const QString& columnName, const QString& label, qreal width)
{
    return normalGridColumn(columnName, label, std::nullopt, width);
}

GridColumn reportNormalGridColumn(const QString& columnName, const QString& label, std::optional<qreal> rowWidth)
{
    GridColumn column = normalGridColumn(columnName, label, false, rowWidth);
    // Replaces the centred look that passing false has just set; the label and width are kept.
    column.look = HeaderLook::Report;
    return column;
}

namespace {

bool isActionName(const QString& lowered)
{
    return lowered == QLatin1String("action") || lowered == QLatin1String("actions");
}

} // namespace

// Names come from the row and contents from the adapter, paired by position, so buildRow must keep
// the row's order. The result has exactly one cell per column, in column order.
std::vector<GridCell> resolveRowCells(const DataGridRow& row, const DataGridRowAdapter& adapter,
                                      const std::vector<GridColumn>& columns)
{
    // The row's lookup: cell name to the adapter's cell at the same position; a name given twice
    // keeps its first place and takes the later cell.
    std::vector<std::pair<QString, GridCell>> lookup;
    lookup.reserve(row.cells.size());
    for (size_t k = 0; k < row.cells.size(); ++k) {
        const QString& name = row.cells[k].columnName;
        // An adapter with fewer cells than the row leaves the remaining names with empty cells.
        GridCell cell = k < adapter.cells.size() ? adapter.cells[k] : GridCell{name, std::monostate{}};
        auto it = std::find_if(lookup.begin(), lookup.end(), [&](const auto& entry) { return entry.first == name; });
        if (it != lookup.end())
            it->second = std::move(cell);
        else
            lookup.emplace_back(name, std::move(cell));
    }

    std::vector<GridCell> out;
    out.reserve(columns.size());
    for (size_t c = 0; c < columns.size(); ++c) {
        const QString& name = columns[c].columnName;
        const QString lowered = name.toLower();
        // The exact name is searched through the whole lookup before case is ignored, so 'Name'
        // and 'name' can be two separate columns.
        auto found = std::find_if(lookup.begin(), lookup.end(), [&](const auto& entry) { return entry.first == name; });
        if (found == lookup.end())
            found =
                std::find_if(lookup.begin(), lookup.end(), [&](const auto& entry) { return entry.first.toLower() == lowered; });
        if (found == lookup.end() && isActionName(lowered))
            found =
                std::find_if(lookup.begin(), lookup.end(), [](const auto& entry) { return isActionName(entry.first.toLower()); });
        // Cells are copied, not moved, because two columns may match the same entry. By position,
        // with row cells b, a, c under columns a, b, x, the unknown x shows the cell of c.
        if (found != lookup.end())
            out.push_back(found->second);
        else if (c < adapter.cells.size())
            out.push_back(adapter.cells[c]);
        else
            out.push_back(GridCell{name, std::monostate{}});
    }
    return out;
}

} // namespace grid
