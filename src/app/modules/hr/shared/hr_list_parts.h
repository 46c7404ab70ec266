// Pieces the HR lists draw their rows with: an object-name key from a record's id, a text cell
// that shows "—" when empty, and a state's pill.
#pragma once

#include "app/theme/material_icon.h"

#include "app/theme/app_colors.h"
#include "framework/async.h"
#include "framework/listing.h"
#include "app/theme/theme_tokens.h"

#include <QtCore/QString>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QToolButton>

#include <QtWidgets/QToolButton>
#include <algorithm>
#include <functional>
#include <type_traits>
#include <vector>

class QFrame;
class QLabel;
class QToolButton;
class QWidget;

namespace kit {
struct ListingPageOptions;
}

namespace hr_list {

// The id reduced to [A-Za-z0-9_-], for the names of a row's parts.
QString rowKey(const QString& id);
QLabel* cell(const QString& text, QWidget* parent, theme::TextRole role = theme::TextRole::Body);
// Whose a record is over a muted detail, one column.
struct Who {
    QVBoxLayout* column = nullptr;
    QLabel* name = nullptr;
    QLabel* detail = nullptr;
};
Who who(const QString& name, const QString& detail, QWidget* parent);
// A record's card on a large-screen list: the frame, named <prefix><key>, and the line its
// columns stand on, with the margins and spacing every HR list's rows share. Its first column,
// three parts of the width, is whose record it is over a muted detail.
struct RowCard {
    QFrame* box = nullptr;
    QHBoxLayout* line = nullptr;
    QString key;
    Who who;
};
RowCard rowCard(QWidget* holder, const QString& namePrefix, const QString& id, const QString& name, const QString& detail);
// A text button of a row, with its tool tip when one is given; a click runs `onClick`.
QToolButton* rowButton(const QString& text, const QString& name, QWidget* parent, std::function<void()> onClick,
                       const QString& toolTip = QString());
// A caption over its figure (a row's amount or count); the figure carries the name.
QVBoxLayout* figure(const QString& caption, const QString& value, const QString& name, QWidget* parent);
// "APPROVED" shows "Approved", in the tone's colour.
QLabel* statusPill(const QString& canonicalStatus, BadgeTone tone, QWidget* parent);
// The list's "Export Excel" and "Export CSV" (<names>ExportExcel, <names>ExportCsv, only when the
// person may export) and its "⟳ Refresh" (<names>Refresh), after the actions it has.
void addExportAndRefresh(kit::ListingPageOptions& options, const QString& names, bool mayExport,
                         std::function<void(bool excel)> exportList, std::function<void()> refresh);
// An icon-only action of the bar (<name>), its meaning in its tooltip.
void addIconAction(kit::ListingPageOptions& options, MaterialIcon icon, const QString& name, const QString& tooltip,
                   std::function<void()> onClick);
// The bar's export menu (<names>Export, a download icon with `tooltip`): it opens <names>ExportMenu
// with "Export Excel" (table icon, value "excel") and "Export CSV" (document icon, value "csv").
// While `busy` says so (an export runs), a small progress ring stands in the download icon's place.
void addExportMenu(kit::ListingPageOptions& options, const QString& names, const QString& tooltip,
                   std::function<void(bool excel)> exportList, std::function<bool()> busy = {});
// A progress ring alone in the middle of the body, for a listing's `skeleton` while it loads
// (<name>).
QWidget* centredSpinner(const QString& name, QWidget* parent);
// The list of `options` fills its large-screen page, with room between it and the side menu and
// at the window's right edge.
void fillWebPage(QWidget* page, kit::ListingPageOptions options);

// A list's cards: `card(owner, record, holder)` for each record `records` holds, in order.
template <typename Records, typename Owner, typename Record>
std::function<void(QVBoxLayout*, QWidget*)> cardsOf(const Records& records, QWidget* (*card)(Owner*, const Record&, QWidget*),
                                                    Owner* owner)
{
    return [&records, card, owner](QVBoxLayout* into, QWidget* holder) {
        for (const Record& record : records.value())
            into->addWidget(card(owner, record, holder));
    };
}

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

// A filter the listing does not hold itself changed: the list reads again from its first page.
template <typename Row>
void reloadFromFirstPage(fw::Listing<Row>& listing, const QString& tag)
{
    listing.page.set(0);
    fw::spawn(listing.reload(), tag);
}

// A filter the listing does not hold itself set to `value`: a new value is kept and the list
// reads again from its first page; the value it already holds asks nothing.
template <typename T, typename Row>
void setFilter(fw::Rx<T>& filter, std::type_identity_t<T> value, fw::Listing<Row>& listing, const QString& tag)
{
    if (value == filter.value())
        return;
    filter.set(std::move(value));
    reloadFromFirstPage(listing, tag);
}

} // namespace hr_list
