/*
 * Builds two listing pages, one for picking a business and one for previewing and uploading its
 * product rows. Both fill a set of page options with callbacks that read the controller's reactive
 * fields at call time, so the tables hold no copy of the data. Regions watch those fields and
 * redraw when they change, while buttons start the controller's coroutines through fw::spawn. The
 * callbacks capture a plain controller pointer, and the shared one is handed to kit::holding
 * together with the finished page.
 */
#include "app/modules/vendor_modules/views/bulk_upload_views.h"

#include "app/custom_widgets/dialogs/file_choice.h"
#include "app/custom_widgets/layout/listing_back.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/custom_widgets/layout/page_fill.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/modules/vendor_modules/shared/business_listing_for_bulk_upload_controller.h"
#include "app/theme/theme_tokens.h"
#include "framework/async.h"
#include "framework/region.h"
#include "framework/route_context.h"
#include "framework/ui_text.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>

namespace bulk_upload_views {
namespace {

using grid::TableDesignUtil;

// Lets the controller ask for a workbook without knowing about widgets; it sees only the abstract
// chooser.
class WorkbookDialogChooser final : public BulkProductFileChooser {
public:
    QCoro::Task<std::optional<QString>> chooseWorkbook() override
    {
        // The method is not a coroutine itself: it hands the dialog's task straight to the caller,
        // who awaits it. The patterns list both letter cases so that a name such as STOCK.XLSX
        // also matches where the filter tells cases apart.
        return kit::chooseExistingFile({QStringLiteral("Select File"), QStringLiteral("bulkProductsFileDialog"),
                                        QStringLiteral("Excel files (*.xlsx *.XLSX *.xls *.XLS)")});
    }
};

// The cells carry the same column names, in the same order, as the columns of the business table
// below. A column added in one place needs its counterpart in the other.
grid::DataGridRow businessRow(const Business& b)
{
    grid::DataGridRow row;
    // The business's picture; without one that can be shown, the placeholder.
    grid::GridCell picture = TableDesignUtil::networkImageDataGridCell(TableDesignUtil::kImageColumn, b.imageUrl);
    // The test looks at the source inside the built cell and not at b.imageUrl, so an address that
    // the cell builder turned into an empty source also gets the avatar. A cell of another kind
    // gives a null pointer and is left alone.
    if (auto* image = std::get_if<grid::ImageCell>(&picture.content); image && image->source.isEmpty())
        image->fallback = grid::ImageCell::Fallback::PersonAvatar;
    row.cells.push_back(std::move(picture));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("name"), b.name));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("description"), b.description));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("address"), b.addressInfo.address));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("city"), b.addressInfo.cityName));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("phoneNo"), b.phoneNo));
    return row;
}

} // namespace
} // namespace bulk_upload_views

// Each call makes a new chooser. The concrete class stays private to this file, and callers depend
// on the interface alone.
std::shared_ptr<BulkProductFileChooser> bulkProductFileDialog()
{
    return std::make_shared<bulk_upload_views::WorkbookDialogChooser>();
}

QWidget* businessListingForBulkUploadPage(const fw::RouteContext& ctx)
{
    auto controller = ctx.find<BusinessListingForBulkUploadController>();
    BusinessListingForBulkUploadController* c = controller.get();
    kit::ListingPageOptions o =
        kit::listingBackToController(c, QStringLiteral("bulkUploadBusinesses"), fw::text("Select Business"),
                                     QStringLiteral("BusinessListingForBulkUploadView"));
    // A click handler cannot await, so the refresh is started as a task of its own, with a name
    // that identifies it.
    o.actions = {{fw::text("Refresh"), QStringLiteral("bulkUploadBusinessesRefresh"),
                  [c] { fw::spawn(c->fetchDataFromServer(), QStringLiteral("bulkUploadBusinesses.refresh")); }}};
    o.searchPlaceholder = fw::text("Search...");
    o.emptyText = QStringLiteral("No Record Found\nWe couldn't find any activity at this moment");
    kit::followListing(o, c->businesses);

    kit::ListingTable table;
    table.objectName = QStringLiteral("bulkUploadBusinessesTable");
    table.columns = {{grid::TableDesignUtil::kImageColumn, fw::text("Image"), 100, 0, true},
                     {QStringLiteral("name"), fw::text("Name"), 250},
                     {QStringLiteral("description"), fw::text("Description"), 350},
                     {QStringLiteral("address"), fw::text("Address"), 350},
                     {QStringLiteral("city"), fw::text("City"), 150},
                     {QStringLiteral("phoneNo"), fw::text("Phone No"), 150}};
    table.fitWidth = true;
    table.rowCount = [c] { return int(c->businesses.rows.value().size()); };
    // The index refers to the rows as they are at the time of the call, so rowCount and rowAt must
    // read the same list.
    table.rowAt = [c](int i) { return bulk_upload_views::businessRow(c->businesses.rows.value()[size_t(i)]); };
    table.loading = &c->businesses.loading;
    // A business is chosen by its row's Select only.
    table.rowActions = [](int) {
        return std::vector<kit::ListingRowAction>{{QStringLiteral("select"), grid::ActionIcon::ViewDetails, fw::text("Select")}};
    };
    // The index comes from a row drawn earlier, and the list may have been replaced since. With 5
    // rows left, a press that reports index 7 is dropped instead of reading past the end.
    table.onRowAction = [c](int i, const QString&) {
        const auto& rows = c->businesses.rows.value();
        if (i >= 0 && size_t(i) < rows.size())
            fw::spawn(c->handleBusinessSelection(rows[size_t(i)]), QStringLiteral("bulkUploadBusinesses.select"));
    };
    table.actionsWidth = 150;
    // The loading flag is watched beside the rows, so the table also redraws when a fetch starts
    // or ends without changing the rows.
    table.watch = [c](fw::Region& rows) { rows.watch(c->businesses.rows).watch(c->businesses.loading); };
    // Pages of 10 to start, the rows per page chosen under the table.
    table.pages = kit::listingTablePages(c->businesses);
    o.table = std::move(table);
    // The table brings its own paging through table.pages, so the page itself gets no second
    // pager.
    o.pager = nullptr;
    // The callbacks above hold only the plain pointer c. Passing the shared pointer along with the
    // page is what ties the controller's life to them.
    return kit::holding(kit::listingPage(std::move(o), nullptr), controller);
}

QWidget* uploadBulkProductsPage(const fw::RouteContext& ctx)
{
    auto controller = ctx.find<UploadBulkProductsController>();
    UploadBulkProductsController* c = controller.get();
    kit::ListingPageOptions o =
        kit::listingOptions(QStringLiteral("bulkProducts"), c->title(), {}, QStringLiteral("UploadBulkProductsView"));
    // Going back reports result = true whether or not something was uploaded, so the opener cannot
    // read success from it.
    o.onBack = [c] {
        fw::ArgMap result;
        result[QStringLiteral("result")] = true;
        fw::spawn(c->handleBackClicked(std::any(result)), QStringLiteral("bulkProducts.back"));
    };
    o.searchField = false;
    o.actions = {{QStringLiteral("📄 ") + fw::text("Select File"), QStringLiteral("bulkProductsSelectFile"),
                  [c] { fw::spawn(c->pickAndReadFile(), QStringLiteral("bulkProducts.pick")); }},
                 {QStringLiteral("⬆ ") + fw::text("Upload Products"), QStringLiteral("bulkProductsUpload"),
                  [c] { fw::spawn(c->uploadProductToDatabase(), QStringLiteral("bulkProducts.upload")); }, true}};
    // The controller has no loading or error field for this page: it reports failures as toasts,
    // and the body only tells an empty list from a filled one.
    o.isLoading = [] { return false; };
    o.error = [] { return QString(); };
    o.isEmpty = [c] { return c->entries.value().empty(); };
    o.emptyText =
        fw::text("No Data Avaiable") + QLatin1Char('\n') + fw::text("Please Import excel sheet, containing products data");

    kit::ListingTable table;
    table.objectName = QStringLiteral("bulkProductsTable");
    const QStringList& titles = bulk_products::columnTitles();
    // The loop below reads one width for each title, so this array needs at least as many values
    // as columnTitles() returns. It holds 12; a thirteenth column needs a thirteenth width here.
    static const int widths[] = {180, 220, 90, 70, 130, 90, 160, 260, 140, 140, 100, 100};
    // Every title and value stands centred, as the sheet's processed codes ("G", "true") read,
    // under a heading band in the primary colour, and the rows are shaded by turns.
    for (int i = 0; i < titles.size(); ++i)
        table.columns.push_back({QStringLiteral("c%1").arg(i), titles.at(i), widths[i]});
    table.centredHeadings = true;
    table.primaryHeadings = true;
    table.alternateRows = true;
    table.rowCount = [c] { return int(c->entries.value().size()); };
    table.rowAt = [c](int i) {
        // Cells are named by position, "c0", "c1" and so on, exactly as the columns are. The row's
        // cells() must therefore follow the order of columnTitles(): the value at index 2 lands
        // under the third title.
        grid::DataGridRow row;
        const QStringList cells = c->entries.value()[size_t(i)].cells();
        for (int k = 0; k < cells.size(); ++k)
            row.cells.push_back(
                grid::TableDesignUtil::normalDataGridCell(QStringLiteral("c%1").arg(k), cells.at(k), {.alignLeft = false}));
        return row;
    };
    table.watch = [c](fw::Region& rows) { rows.watch(c->entries); };
    o.table = std::move(table);
    // The body watches the rows as well as the table does, because the change between the empty
    // text and the table happens at this level. After a successful upload the emptied list brings
    // the empty text back.
    o.watchBody = [c](fw::Region& body) { body.watch(c->entries); };
    return kit::holding(kit::listingPage(std::move(o), nullptr), controller);
}
