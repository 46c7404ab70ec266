// The bar under a paged listing: "Previous", a window of page buttons, "Next" and the rows-per-page
// drop-down. It owns no data: the listing owns the current page and the page size and supplies the
// page count; the bar writes the current page when the user moves and reports a picked page size
// (the listing then sets the size and returns to the first page).
#pragma once

#include "app/custom_widgets/tables/table_look.h"
#include "framework/rx.h"
#include "framework/subscription.h"

#include <QtWidgets/QWidget>

#include <functional>

class QHBoxLayout;
class QScrollArea;

namespace grid {

class QdPaginationBar : public QWidget {
public:
    struct Options {
        TableLook look;
        // Narrow layout (icons only, no "Rows per page" text); by default the window's width < 1000,
        // or a bar too narrow for the whole layout (a table beside an open side menu).
        std::optional<bool> compact;
        // The narrow layout keeps the words of "Previous" and "Next" beside their arrows (a phone
        // list whose bar names them); the page buttons then scroll in the room left. Unset: icons
        // only.
        std::optional<bool> wordsWhenCompact;
        // Set: a page the user moves to is handed here (a listing that loads it and then sets
        // the current page) instead of being written into the current page.
        std::function<void(int page)> onPage;
    };

    QdPaginationBar(fw::Rx<int>& currentPage, const fw::Rx<int>& rowsPerPage, std::function<int()> totalPages,
                    std::function<void(int)> onRowsPerPageChanged, Options options = {}, QWidget* parent = nullptr);
    ~QdPaginationBar() override;

    // While loading the bar shows progress and accepts no navigation.
    void setLoading(bool loading);
    bool isLoading() const { return m_loading; }
    // Builds the bar again from the notifiers and the page count (owners call it when the count changes).
    // A bar out of sight is built when it shows, and a bar whose pages, page, size, loading, width
    // class and colours are those it shows already is left as it is.
    void rebuild();

    // The height the bar takes, margin included: 10 + 2 × 10 + 2 × 1 + 28, scaled.
    static qreal totalHeight(const TableLook& look = {});

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // What a build shows: the same state builds the same bar.
    struct Shown {
        int pages = 0;
        int page = 0;
        int rowsPerPage = 0;
        bool loading = false;
        bool compact = false;
        bool dark = false;
        QRgb primary = 0;
        qreal scale = 0;
        bool operator==(const Shown&) const = default;
    };

    Shown wanted() const;
    void build();
    void reportUnofferedRowsPerPage();
    bool compact() const;
    int contentRoom() const;
    void placeContent();
    QWidget* navButton(bool next, bool enabled);
    QWidget* pageButton(int index, bool current);
    QWidget* ellipsis();
    QWidget* rowsPerPageButton();
    void openRowsMenu(QWidget* anchor);
    void goTo(int page);
    void scrollToCurrentPage();

    fw::Rx<int>& m_currentPage;
    const fw::Rx<int>& m_rowsPerPage;
    std::function<int()> m_totalPages;
    std::function<void(int)> m_onRowsPerPageChanged;
    Options m_options;
    bool m_loading = false;
    bool m_empty = false;
    bool m_builtCompact = false;
    bool m_stale = false;   // changed while out of sight: built when shown
    bool m_restyle = false; // the look switched: built again even for the same state
    std::optional<Shown> m_built;
    int m_fullWidth = 0; // what the whole layout needed when last built; 0 before
    QWidget* m_content = nullptr;
    QScrollArea* m_strip = nullptr;
    fw::SubscriptionBag m_bindings;
};

} // namespace grid
