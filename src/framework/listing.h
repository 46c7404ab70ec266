// Listing<Row>: the state of a page that lists records the back end hands out a page at a time -
// the rows, whether a load is running, its failure, the search text, the selected tab, the page,
// its size, the total and whether more follow - with one load port and its own request guard, so
// a newer query (another page, tab or search) supersedes an older one and a reply for an older
// query is never shown. The view draws it with the kit's listing page; the controller holds it.
//
//     fw::Listing<Table> tables{this, [this](fw::ListingQuery q, fw::CancelToken t) { return fetch(q, t); }};
//     ...
//     tables.setTab(QStringLiteral("FREE"));            // back to the first page, loads
//
// The load port is called with the query of the moment and the request's cancel token; it
// returns the page (rows, the total when the back end tells it, whether more follow) or an error
// text. It must not be a coroutine lambda: return a member coroutine's task instead (a lambda's
// captures die before its coroutine ends). Failed loads keep the rows shown unless the options
// say to clear them; they are never an empty list with no error.
#pragma once

#include "framework/async.h"
#include "framework/request_guard.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"

#include <QtCore/QString>

#include <algorithm>
#include <functional>
#include <vector>

#include <qcoro/qcorotask.h>

namespace fw {

struct ListingQuery {
    QString search;
    QString tab;
    int page = 0; // from 0
    int pageSize = 10;
    bool operator==(const ListingQuery&) const = default;
};

template <typename Row>
struct ListingPage {
    std::vector<Row> rows;
    int total = -1;       // -1: the back end did not say
    bool hasMore = false; // more rows follow this page
    QString error;        // non-empty: the load failed
    // Above 0: the page size the back end answered with, which the listing takes as its own
    // without loading again (a server that pages by its own limit).
    int pageSize = 0;
};

struct ListingOptions {
    int pageSize = 10;
    QString tab;
    // A failed load empties the list (with its error shown) instead of keeping what was shown.
    bool clearOnFailure = false;
    // The spawn tag of the loads the listing starts itself.
    QString tag = QStringLiteral("listing.load");
};

template <typename Row>
class Listing {
public:
    using Load = std::function<QCoro::Task<ListingPage<Row>>(ListingQuery, CancelToken)>;

    // With an owner, the owner's close cancels the load in flight.
    Listing(Service* owner, Load load, ListingOptions options = {})
        : pageSize(std::max(1, options.pageSize)),
          m_load(std::move(load)),
          m_options(std::move(options)),
          m_guard(owner)
    {
        tab.set(m_options.tab);
    }
    Listing(const Listing&) = delete;
    Listing& operator=(const Listing&) = delete;

    RxList<Row> rows;
    Rx<bool> loading{false};
    Rx<QString> error;
    Rx<QString> search;
    Rx<QString> tab;
    Rx<int> page{0};
    Rx<int> pageSize;
    Rx<int> total{0};
    Rx<bool> hasMore{false};

    ListingQuery query() const { return {search.value(), tab.value(), page.value(), pageSize.value()}; }
    int pageCount() const { return total.value() <= 0 ? 0 : (total.value() - 1) / std::max(1, pageSize.value()) + 1; }
    bool isEmpty() const { return rows.value().empty(); }
    // What a pager writes under the list: "11–20 of 23" (an en dash), or empty with no rows.
    QString rangeText() const
    {
        const int count = int(rows.value().size());
        if (count == 0 || total.value() <= 0)
            return {};
        const int first = page.value() * pageSize.value() + 1;
        return QStringLiteral("%1\u2013%2 of %3").arg(first).arg(std::min(first + count - 1, total.value())).arg(total.value());
    }

    // Loads the current query; a newer load supersedes this one.
    QCoro::Task<void> reload() { return run(false); }
    // Appends the next page (for "load more"); nothing while a load runs or when none follows.
    QCoro::Task<void> loadMore()
    {
        if (loading.value() || !hasMore.value())
            return finished();
        page.set(page.value() + 1);
        return run(true);
    }

    // Each setter below starts a load of its own (spawned) when it changes the query.
    void setPage(int index)
    {
        const int last = pageCount() > 0 ? pageCount() - 1 : 0;
        if (index < 0 || index > last || index == page.value())
            return;
        page.set(index);
        spawn(reload(), m_options.tag);
    }
    void setTab(const QString& id)
    {
        if (id == tab.value())
            return;
        tab.set(id);
        page.set(0);
        spawn(reload(), m_options.tag);
    }
    void setSearch(const QString& text)
    {
        if (text == search.value())
            return;
        search.set(text);
        page.set(0);
        spawn(reload(), m_options.tag);
    }
    void setPageSize(int count)
    {
        if (count < 1 || count == pageSize.value())
            return;
        pageSize.set(count);
        page.set(0);
        spawn(reload(), m_options.tag);
    }

private:
    static QCoro::Task<void> finished() { co_return; }

    QCoro::Task<void> run(bool append)
    {
        auto ticket = m_guard.next();
        loading.set(true);
        auto request = m_load(query(), ticket.token); // named before the co_await (g++ 12)
        ListingPage<Row> result = co_await std::move(request);
        if (!ticket.isCurrent()) // superseded or the owner closed: touch nothing
            co_return;
        if (!result.error.isEmpty()) {
            if (m_options.clearOnFailure) {
                rows.clear();
                total.set(0);
                hasMore.set(false);
            }
            error.set(result.error);
            loading.set(false);
            co_return;
        }
        error.set(QString());
        if (result.pageSize > 0 && result.pageSize != pageSize.value())
            pageSize.set(result.pageSize);
        const int before = append ? int(rows.value().size()) : 0;
        const int shown = before + int(result.rows.size());
        if (append) {
            std::vector<Row> all = rows.value();
            all.insert(all.end(), std::make_move_iterator(result.rows.begin()), std::make_move_iterator(result.rows.end()));
            rows.set(std::move(all));
        } else {
            rows.set(std::move(result.rows));
        }
        // Without a total from the back end, what is known: the rows before this page and on it.
        total.set(result.total >= 0 ? result.total : append ? shown : page.value() * pageSize.value() + shown);
        hasMore.set(result.hasMore);
        loading.set(false);
    }

    Load m_load;
    ListingOptions m_options;
    RequestGuard m_guard;
};

} // namespace fw
