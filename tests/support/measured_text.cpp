/*
 * Turns the placed text items of a measured page into trimmed strings, one for each baseline, by
 * sorting them into reading order and joining neighbours.
 */
#include "support/measured_text.h"

#include "app/core/printing/print_layout.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace testsupport {

QStringList textLines(const printing::MeasuredPage& page)
{
    using printing::Item;
    using printing::TextItem;
    std::vector<const TextItem*> texts;
    for (const Item& item : page.items)
        if (const auto* text = std::get_if<TextItem>(&item))
            texts.push_back(text);
    // Top to bottom, then left to right; items on one baseline (to a hundredth of a point) form a line.
    auto key = [](const TextItem* t) { return std::pair{qRound64(t->baseline.y() * 100), t->baseline.x()}; };
    std::stable_sort(texts.begin(), texts.end(), [&](const TextItem* a, const TextItem* b) { return key(a) < key(b); });
    QStringList lines;
    // Lower than any real baseline key, so the first piece opens a line and lines.last() is not
    // called on an empty list.
    qint64 lastY = std::numeric_limits<qint64>::min();
    for (const TextItem* text : texts) {
        const QString piece = text->text.trimmed();
        if (piece.isEmpty())
            continue;
        // Baselines at 12.341 and 12.344 both round to 1234 and so share a line.
        const qint64 y = key(text).first;
        if (y != lastY) {
            lines.append(piece);
            lastY = y;
        } else {
            lines.last() += QLatin1Char(' ') + piece;
        }
    }
    return lines;
}

} // namespace testsupport
