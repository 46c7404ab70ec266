/*
 * Builds the bulk import page on top of the controller's `entries`, with a preview table, a banner
 * and the actions that pick, download and save. The widgets keep no copy of the rows: table,
 * banner, page body and Save button each watch `entries` and follow when a file is read or an
 * upload empties it. The callbacks hold a plain controller pointer, while a helper object owned by
 * the page holds a shared one. The same builder serves the panel with its buttons in the bar and
 * the routed page with a menu.
 */
#include "app/modules/customers/shared/views/upload_bulk_customers_panel.h"

#include "app/custom_widgets/dialogs/file_choice.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "framework/region.h"
#include "framework/async.h"
#include "framework/route_context.h"

#include <QtCore/QPointer>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>

namespace upload_customers_panel {
namespace {

// Keeps the file dialog out of the controller, which knows just the ImportFileChooser interface
// and can be given another source.
class FileDialogImportChooser final : public ImportFileChooser {
public:
    QCoro::Task<std::optional<QString>> chooseImportFile() override
    {
        // Both spellings of each ending are listed because matching a name filter can be
        // case-sensitive, depending on the platform.
        return kit::chooseExistingFile({QStringLiteral("Select File"), QStringLiteral("customersImportFileDialog"),
                                        QStringLiteral("Customer files (*.xlsx *.XLSX *.csv *.CSV)")});
    }
};

// The rows read from the file as the kit's table: one column per heading, every heading and
// value centred, a value cut to two lines, rows shaded by turns.
kit::ListingTable previewTable(UploadBulkCustomersController* c)
{
    kit::ListingTable table;
    table.objectName = QStringLiteral("customersImportTable");
    const QStringList& headers = UploadBulkCustomersController::kHeaders;
    // One width for each of the four headings; the loop below stops at the shorter of the two, so
    // a fifth heading would get no column until a width and a cell are added.
    const int widths[] = {180, 160, 220, 260};
    for (int i = 0; i < headers.size() && i < 4; ++i)
        table.columns.push_back({QStringLiteral("c%1").arg(i), headers.at(i), widths[i]});
    table.centredHeadings = true;
    table.alternateRows = true;
    table.headerHeight = 50;
    table.rowHeight = 45;
    // Read from the controller at each call, so the count follows the list now loaded and not the
    // one present when the table was built.
    table.rowCount = [c] { return int(c->entries.value().size()); };
    table.rowAt = [c](int i) {
        // The index is not checked here: it has to lie below rowCount.
        const auto& entry = c->entries.value()[size_t(i)];
        // The order has to match kHeaders, since cells and columns meet by position: k = 1 gives
        // key "c1", the phone number under "Phone No".
        const QString cells[] = {entry.name, entry.phoneNo, entry.email, entry.address};
        grid::DataGridRow row;
        for (int k = 0; k < 4; ++k)
            row.cells.push_back(grid::TableDesignUtil::normalDataGridCell(QStringLiteral("c%1").arg(k), cells[k], {.alignLeft = false}));
        return row;
    };
    table.watch = [c](fw::Region& rows) { rows.watch(c->entries); };
    return table;
}

} // namespace
} // namespace upload_customers_panel

std::shared_ptr<ImportFileChooser> fileDialogImportChooser()
{
    return std::make_shared<upload_customers_panel::FileDialogImportChooser>();
}

QWidget* uploadBulkCustomersPanel(std::shared_ptr<UploadBulkCustomersController> controller, std::function<void()> onBack,
                                  QWidget* parent, bool inlineBar)
{
    UploadBulkCustomersController* c = controller.get();
    // A chooser the controller already has is kept; the file dialog is just the default.
    if (!c->hasChooser())
        c->setChooser(fileDialogImportChooser());
    kit::ListingPageOptions o = kit::listingOptions(QStringLiteral("customersImport"), QStringLiteral("Upload Bulk Customers"),
                                                    std::move(onBack), QStringLiteral("UploadBulkCustomersView"));
    o.searchField = false;
    // The bar's own buttons, named as the empty page's words name them ("... using 'Select File'
    // button"): the example workbook, a file to read, and Save once rows are read.
    kit::ListingAction save{QStringLiteral("⬆ Save Customers"), QStringLiteral("customersImportSave"),
                            [c] { fw::spawn(c->uploadCustomersToDatabase(), QStringLiteral("customersImport.save")); }};
    // Inline, all three actions are buttons, and `save` is copied into the list with its full
    // text.
    if (inlineBar) {
        o.actions = {{QStringLiteral("⬇ Download Example"), QStringLiteral("customersImportExample"),
                      [c] { c->downloadExampleFile(); }},
                     {QStringLiteral("📄 Select File"), QStringLiteral("customersImportSelectFile"),
                      [c] { fw::spawn(c->pickAndReadFile(), QStringLiteral("customersImport.pick")); }},
                     save};
    } else {
        // The import's own screen: the example and the file behind the three-dot menu, and Save
        // as its icon alone on a large screen.
        o.menu = {{.icon = QStringLiteral("⬇"),
                   .text = QStringLiteral("Download Example File"),
                   .value = QStringLiteral("download_example"),
                   .onPick = [c] { c->downloadExampleFile(); }},
                  {.icon = QStringLiteral("📄"),
                   .text = QStringLiteral("Select File"),
                   .value = QStringLiteral("select_file"),
                   .onPick = [c] { fw::spawn(c->pickAndReadFile(), QStringLiteral("customersImport.pick")); },
                   .dividerBefore = true}};
        // Just the text changes. The object name stays "customersImportSave", by which the button
        // is found again further down in both layouts.
        save.text = QStringLiteral("⬆");
        o.actions = {save};
    }
    // The page has no loading or error state of its own: readFile finishes within one call and
    // reports its failures as toasts, which leaves the listing either empty or filled.
    o.isLoading = [] { return false; };
    o.error = [] { return QString(); };
    o.isEmpty = [c] { return c->entries.value().empty(); };
    o.emptyText = QStringLiteral("No Data Available\nPlease download the example file, fill it with customer data, and import "
                                 "it using 'Select File' button");
    // Above the table while rows are loaded: how many, and what to do next.
    o.header = [c](QWidget* parent) -> QWidget* {
        auto* region = new fw::Region(
            [c](QVBoxLayout* into) {
                // With no rows the region stays without content, so the banner goes when the list
                // is emptied.
                if (c->entries.value().empty())
                    return;
                QLabel* banner = kit::listing_card::muted(
                    QStringLiteral("ⓘ Total %1 customers loaded. Review the data below and click 'Save Customers' "
                                   "to upload.")
                        .arg(c->entries.value().size()),
                    theme::TextRole::Label, into->parentWidget(), 600);
                banner->setObjectName(QStringLiteral("customersImportBanner"));
                banner->setWordWrap(true);
                into->addWidget(banner);
            },
            parent);
        region->setObjectName(QStringLiteral("customersImportBannerRegion"));
        // Rebuilds the banner when the rows change; three loaded rows read "Total 3 customers
        // loaded".
        region->watch(c->entries);
        return region;
    };
    o.table = upload_customers_panel::previewTable(c);
    // The body needs its own watch, because isEmpty has to be asked again to change between the
    // empty text and the table.
    o.watchBody = [c](fw::Region& body) { body.watch(c->entries); };
    QWidget* page = kit::listingPage(std::move(o), parent);
    // Save is offered only while rows are loaded.
    if (auto* save = page->findChild<QWidget*>(QStringLiteral("customersImportSave"))) {
        // The subscription may call back after the button is gone; the guarded pointer is then
        // null and the call does nothing.
        QPointer<QWidget> guard(save);
        auto follow = [guard](const std::vector<CustomerManagementLogic::SampleCustomerData>& rows) {
            if (guard)
                guard->setVisible(!rows.empty());
        };
        // Sets the button for the rows the controller already holds when the page is built, which
        // may be none.
        follow(c->entries.value());
        auto* keep = new QObject(page);
        auto subscription = std::make_shared<fw::Subscription>(c->entries.subscribe(follow));
        // The empty slot matters for its captures: the connection holds the subscription and a
        // share of the controller until `keep`, a child of the page, is destroyed with it.
        QObject::connect(keep, &QObject::destroyed, [subscription, controller] {});
    }
    return page;
}

QWidget* uploadBulkCustomersPage(const fw::RouteContext& ctx)
{
    // The route's controller has to exist already, since the panel uses it at once without a null
    // test.
    auto controller = ctx.find<UploadBulkCustomersController>();
    UploadBulkCustomersController* c = controller.get();
    return uploadBulkCustomersPanel(
        controller,
        [c] {
            // Going back hands over the same map the controller sends after an import, so the page
            // underneath sees "result" as true in both cases.
            fw::ArgMap result;
            result[QStringLiteral("result")] = true;
            fw::spawn(c->handleBackClicked(std::any(result)), QStringLiteral("customersImport.back"));
        },
        nullptr, false);
}
