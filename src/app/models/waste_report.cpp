/*
 * Reads the waste report summary and the stock mismatches of a refused save, and words those
 * mismatches for the user. Each section of the summary is looked up on its own, so one that is
 * missing or of the wrong kind leaves its defaults and does not stop the rest. Mismatches go from
 * the error's details through listFromApiDetails into lines, and from there into either one
 * message or a list of statements. Both wordings take their names from title() and from the
 * shortages' displayName().
 */
#include "app/models/waste_report.h"

#include "app/base/json/json_fields.h"
#include "app/base/json/json_read.h"

#include <boost/describe/class.hpp>

using namespace jsonio;

// The report's integers are coerced (an integer unchanged, another number truncated, a
// whole-number text parsed, else 0) and its texts are any value's text form.
BOOST_DESCRIBE_STRUCT(WasteReportProductAgg, (), (productId, productName, unitCode, totalQty, totalValue))
BOOST_DESCRIBE_STRUCT(WasteReportSourceProductAgg, (),
                      (sourceProductId, sourceProductName, sourceKind, totalQty, totalValue, entryCount, batchCount))
BOOST_DESCRIBE_STRUCT(WasteReasonTotals, (), (value, qty))
BOOST_DESCRIBE_STRUCT(WasteStockMismatchLine, (), (headerTitle, sourceProductId, requested, available, shortages))

namespace {

// A missing key and a value of another kind both give nullptr, so callers need one test only. The
// pointer leads into `map` and is valid only while that lives; wasteReportList works the same way
// for arrays.
const jsonio::Object* wasteReportMap(const jsonio::Object& map, std::string_view key)
{
    const auto* v = jsonio::find(map, key);
    return v ? v->if_object() : nullptr;
}

const jsonio::Array* wasteReportList(const jsonio::Object& map, std::string_view key)
{
    const auto* v = jsonio::find(map, key);
    return v ? v->if_array() : nullptr;
}

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

WasteReportSummary WasteReportSummary::fromMap(const jsonio::Object& map)
{
    WasteReportSummary s;
    // Without a "totals" object the four sums stay 0; they are not added up from the rows below.
    if (const auto* totals = wasteReportMap(map, "totals")) {
        CoercingRules::read(*totals, "entries", s.entries);
        CoercingRules::read(*totals, "uniqueSkus", s.uniqueSkus);
        CoercingRules::read(*totals, "sumQty", s.sumQty);
        CoercingRules::read(*totals, "sumValue", s.sumValue);
    }
    // The map's keys become the keys of byReason, and a reason whose value is not an object is
    // left out. QMap sorts by key, so the order of the reply is lost.
    if (const auto* reasons = wasteReportMap(map, "byReason"))
        for (const auto& kv : *reasons)
            if (const auto* r = kv.value().if_object())
                s.byReason.insert(toQString(kv.key()), readRecordFields<CoercingRules, WasteReasonTotals>(*r));
    if (const auto* list = wasteReportList(map, "byProduct"))
        for (const auto& item : *list)
            if (const auto* m = item.if_object())
                s.byProduct.push_back(readRecordFields<CoercingRules, WasteReportProductAgg>(*m));
    if (const auto* list = wasteReportList(map, "bySourceProduct"))
        for (const auto& item : *list)
            if (const auto* m = item.if_object())
                s.bySourceProduct.push_back(readRecordFields<CoercingRules, WasteReportSourceProductAgg>(*m));
    if (const auto* graphs = wasteReportMap(map, "graphs"))
        if (const auto* waste = wasteReportMap(*graphs, "waste"))
            s.wasteGraph = jsonio::JsonMap(*waste);
    // Here a key is kept even when its count cannot be read: {"all": 12, "raw": "x"} gives 12 and
    // 0.
    if (const auto* tabs = wasteReportMap(map, "tabCounts"))
        for (const auto& kv : *tabs)
            s.tabCounts.insert(jsonio::toQString(kv.key()), jsonio::coerceToInt(&kv.value(), 0));
    // Absent or null, the total is the rows read; a value that does not parse gives 0.
    const auto* total = find(map, "bySourceProductTotal");
    // Has to come after bySourceProduct is filled, since its size is the fallback. A reply with 20
    // rows and a total of 40 gives 40; without the total it gives 20, counting only the rows that
    // were objects.
    s.bySourceProductTotal = isSet(total) ? coerceToInt(total, 0) : int64_t(s.bySourceProduct.size());
    return s;
}

WasteStockMismatchLine WasteStockMismatchLine::fromMap(const jsonio::Object& map)
{
    return readRecordFields<CoercingRules, WasteStockMismatchLine>(map);
}

std::vector<WasteStockMismatchLine> WasteStockMismatchLine::listFromApiDetails(const jsonio::Object* details)
{
    std::vector<WasteStockMismatchLine> lines;
    // A null pointer is accepted and gives no lines, so an error without details needs no check by
    // the caller.
    if (!details)
        return lines;
    if (const auto* list = wasteReportList(*details, "mismatches"))
        for (const auto& item : *list)
            if (const auto* m = item.if_object())
                lines.push_back(fromMap(*m));
    return lines;
}

QString WasteStockMismatchLine::title() const
{
    if (const QString t = headerTitle.trimmed(); !t.isEmpty())
        return t;
    if (const QString id = sourceProductId.trimmed(); !id.isEmpty())
        return id;
    return QStringLiteral("Item");
}

QString WasteStockMismatchLine::buildSummaryBody(const std::vector<WasteStockMismatchLine>& lines)
{
    QStringList body{QStringLiteral("Cannot save waste — some items do not have enough stock."),
                     QStringLiteral("Nothing was saved. Fix the list and try again.")};
    // The empty entry becomes a blank line between the introduction and the bullets. Without lines
    // the message is just the two sentences.
    if (!lines.empty())
        body << QString();
    // Each line takes one of three forms. For "Box" with 1 in stock and 3 asked: no shortages
    // gives "Box: not enough stock (have 1, need 3)"; the one name Cup gives "Cup: not enough
    // stock for "Box""; Cup and Lid give "Box: not enough stock (Cup, Lid)".
    for (const auto& line : lines) {
        QStringList names;
        for (const auto& s : line.shortages) {
            const QString name = s.displayName();
            // A repeated name is listed once, in the order first met. The form is chosen by the
            // number of names, so two shortages both called Cup are worded as one.
            if (!name.trimmed().isEmpty() && !names.contains(name))
                names << name;
        }
        // Built by joining pieces: titles and names are outside text and may hold "%1".
        if (line.shortages.empty())
            body << QStringLiteral("• ") + line.title() + QStringLiteral(": not enough stock (have ")
                    + QString::number(line.available) + QStringLiteral(", need ") + QString::number(line.requested)
                    + QLatin1Char(')');
        else if (names.size() == 1)
            body << QStringLiteral("• ") + names.first() + QStringLiteral(": not enough stock for ") + quoted(line.title());
        else
            body << QStringLiteral("• ") + line.title() + QStringLiteral(": not enough stock (")
                    + names.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return body.join(QLatin1Char('\n'));
}

// Unlike the summary, this keeps every shortage, also those with equal names, because each has its
// own numbers. A line with two shortages gives two statements, such as "Cup" is short for "Box"
// (have 2, need 6).
QStringList WasteStockMismatchLine::buildDetailStatements(const std::vector<WasteStockMismatchLine>& lines)
{
    QStringList out;
    for (const auto& line : lines) {
        if (line.shortages.empty()) {
            // Without shortages the only numbers known are the line's own, so they are used here.
            out << QStringLiteral("• ") + quoted(line.title()) + QStringLiteral(" needs ") + QString::number(line.requested)
                    + QStringLiteral(", but only ") + QString::number(line.available)
                    + QStringLiteral(" can be wasted right now.");
            continue;
        }
        for (const auto& s : line.shortages)
            out << QStringLiteral("• ") + quoted(s.displayName()) + QStringLiteral(" is short for ") + quoted(line.title())
                    + QStringLiteral(" (have ") + QString::number(s.available) + QStringLiteral(", need ")
                    + QString::number(s.requested) + QStringLiteral(").");
    }
    return out;
}
