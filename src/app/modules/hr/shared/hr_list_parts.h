// Pieces the HR lists draw their rows with: an object-name key from a record's id, a text cell
// that shows "—" when empty, and a state's pill.
#pragma once

#include "app/shell/theme/app_colors.h"
#include "framework/listing.h"
#include "app/shell/theme/theme_tokens.h"

#include <QtCore/QString>

#include <algorithm>
#include <functional>
#include <vector>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace kit {
struct ListingPageOptions;
}

namespace hr_list {

// The id reduced to [A-Za-z0-9_-], for the names of a row's parts.
QString rowKey(const QString& id);
QLabel* cell(const QString& text, QWidget* parent, theme::TextRole role = theme::TextRole::Body);
// A caption over its figure (a row's amount or count); the figure carries the name.
QVBoxLayout* figure(const QString& caption, const QString& value, const QString& name, QWidget* parent);
// "APPROVED" shows "Approved", in the tone's colour.
QLabel* statusPill(const QString& canonicalStatus, BadgeTone tone, QWidget* parent);
// The list's "Export Excel" and "Export CSV" (<names>ExportExcel, <names>ExportCsv, only when the
// person may export) and its "⟳ Refresh" (<names>Refresh), after the actions it has.
void addExportAndRefresh(kit::ListingPageOptions& options, const QString& names, bool mayExport,
                         std::function<void(bool excel)> exportList, std::function<void()> refresh);
// The list of `options` fills its large-screen page, with room between it and the side menu and
// at the window's right edge.
void fillWebPage(QWidget* page, kit::ListingPageOptions options);

// The page the query asks for of records filtered here; a page past the end (the filters
// narrowed while on a later page) is empty, never a fault.
template <typename Row>
fw::ListingPage<Row> pageOf(const std::vector<Row>& shown, const fw::ListingQuery& query)
{
    fw::ListingPage<Row> page;
    page.total = int(shown.size());
    const size_t size = size_t(std::max(1, query.pageSize));
    const size_t first = std::min(shown.size(), size_t(std::max(0, query.page)) * size);
    const size_t last = std::min(shown.size(), first + size);
    page.rows.assign(shown.begin() + qsizetype(first), shown.begin() + qsizetype(last));
    page.hasMore = last < shown.size();
    return page;
}

} // namespace hr_list
