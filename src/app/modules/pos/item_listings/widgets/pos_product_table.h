// The catalogue in list form: one page of the listing as a six-column table (picture, name, code,
// status pills, price, quantity control) painted by a delegate over the catalogue's tile model,
// the pagination bar under it, a skeleton of 10 rows while the catalogue loads and the empty view
// when nothing is listed. A quantity change repaints its row's cells only.
//
// The page is clamped: when the listing shrinks past the current page the last page shows at once
// and the current page is corrected after the frame; a new category, or a listing that became
// empty, non-empty, or less than half or more than twice as long, starts again on the first page.
//
// Keyboard: up and down move between rows; Enter or "+" works the quantity control as "+" on the
// grid does, "-" takes one off.
//
// Object names: "posProductTable", "posTableSkeleton", "posTableEmpty", "posTablePagination".
#pragma once

#include <QtGui/QFontMetricsF>

#include "app/modules/pos/item_listings/widgets/pos_catalogue_item_view.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_rules.h"
#include "app/modules/pos/item_listings/widgets/pos_quantity_control.h"
#include "framework/subscription.h"

#include <QtWidgets/QTableView>
#include <QtWidgets/QWidget>

#include <memory>

class PointOfSaleSelectItemsListingBaseController;
class PosCatalogueTileModel;
class PosCataloguePageProxy;
class PosCatalogDragDrop;
class QStackedLayout;
namespace grid {
class QdPaginationBar;
class TableSkeleton;
} // namespace grid

namespace pos_table {
// The columns' names and their shares of the width.
struct Column {
    QString name;
    qreal share;
};
const std::vector<Column>& columns();
enum ColumnIndex { image, name, code, status, amount, quantity };
// The columns' widths for a table `width` wide: each column its share, except that the price, the
// quantity and the status columns never get less than they need (`priceNeed`, `quantityNeed`,
// `statusNeed`), no column gets less than `leastWidth` (the header's least section, which the
// header would enforce anyway), and the other columns share what is left by their shares. The
// widths add up to `width`.
// When the name would get less than `nameNeed` (a narrow table beside the open side menu), the
// code column gives way first and then the picture, each down to what it still needs or to 0
// (hidden), so the dish's name stays readable: a cashier picks by name, not by code.
// The code and picture columns are shown only with `codeNeed` and `imageNeed` at the least (the
// header's longest word, the widest code, the picture), else hidden, so a header is never cut.
std::vector<int> fitWidths(int width, int priceNeed, int quantityNeed, int statusNeed = 0, int leastWidth = 0, int nameNeed = 0,
                           int codeNeed = 0, int imageNeed = 0);
// A product's name as its cell shows it in `width`: whole on one line when it fits, else its
// first words on one line and the rest on a second, elided only there ("Classic Beef" over
// "Burger"), so a name is read whole beside the open side menu.
// With `maxLines` above 2 the words run on over as many lines before the last one is elided.
QString nameLines(const QString& name, const QFontMetricsF& metrics, qreal width, int maxLines = 2);
// Where a header section draws its label: the section less the style's header margin at each side.
QRect headerTextRect(const QRect& section, int margin);
} // namespace pos_table

class PosProductTableView final : public PosCatalogueItemView<QTableView> {
public:
    PosProductTableView(std::shared_ptr<PointOfSaleSelectItemsListingBaseController> controller, PosCataloguePageProxy* page,
                        pos_catalogue::Actions actions, QWidget* parent = nullptr);
    ~PosProductTableView() override;

    // A column's header label as its section draws it now, one entry per line (whole unless it
    // does not fit even on the header's lines).
    QStringList headerLines(int section) const;
    // How a column's header label stands in its section: the image and quantity headers centred
    // over their centred cells, the others at the left.
    Qt::Alignment headerAlignment(int section) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    class Delegate;
    void fitColumns();
    // The width the price column needs for the widest price on the page and its header.
    int priceWidthNeeded() const;
    int statusWidthNeeded() const;
    int codeWidthNeeded() const;
    int headerWidthNeeded(int section) const;
};

class PosProductTable final : public QWidget {
public:
    PosProductTable(std::shared_ptr<PointOfSaleSelectItemsListingBaseController> controller, PosCatalogueTileModel* tiles,
                    pos_catalogue::Paging paging, pos_catalogue::Actions actions, PosCatalogDragDrop* dragDrop = nullptr,
                    QWidget* parent = nullptr);
    ~PosProductTable() override;

    PosProductTableView* view() const { return m_view; }
    // The page shown now (the current page clamped to the listing).
    int shownPage() const { return m_shownPage; }

private:
    void listingChanged();
    void refresh();

    std::shared_ptr<PointOfSaleSelectItemsListingBaseController> m_controller;
    pos_catalogue::Paging m_paging;
    PosCataloguePageProxy* m_page = nullptr;
    PosProductTableView* m_view = nullptr;
    grid::TableSkeleton* m_skeleton = nullptr;
    QWidget* m_empty = nullptr;
    QStackedLayout* m_stack = nullptr;
    grid::QdPaginationBar* m_pagination = nullptr;
    // What the paging was last fitted to: a new category or a very different listing starts over.
    std::optional<QString> m_fittedCategory;
    int m_fittedRows = 0;
    int m_shownPage = 0;
    bool m_clampQueued = false;
    fw::SubscriptionBag m_bindings;
};
