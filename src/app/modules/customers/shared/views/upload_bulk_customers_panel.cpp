#include "app/modules/customers/shared/views/upload_bulk_customers_panel.h"

#include "app/custom_widgets/dialogs/file_choice.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "framework/async.h"
#include "framework/route_context.h"

#include <QtCore/QPointer>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>

namespace upload_customers_panel {
namespace {

using theme::TextRole;
namespace card = kit::listing_card;

class FileDialogImportChooser final : public ImportFileChooser {
public:
    QCoro::Task<std::optional<QString>> chooseImportFile() override
    {
        return kit::chooseExistingFile({QStringLiteral("Select File"), QStringLiteral("customersImportFileDialog"),
                                        QStringLiteral("Customer files (*.xlsx *.XLSX *.csv *.CSV)")});
    }
};

QLabel* cell(const QString& text, int width, QWidget* parent, TextRole role = TextRole::Body)
{
    QLabel* l = card::text(text, role, parent);
    l->setMinimumWidth(width);
    l->setWordWrap(true);
    l->setMaximumHeight(l->fontMetrics().lineSpacing() * 2 + 2);
    return l;
}

QWidget* previewRow(const QStringList& cells, bool header, int index, QWidget* holder)
{
    QWidget* row = header ? static_cast<QWidget*>(new QWidget(holder)) : card::plain(holder);
    row->setObjectName(header ? QStringLiteral("customersImportHeader") : QStringLiteral("customersImportRow_%1").arg(index));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(theme::space::xl, theme::space::s, theme::space::xl, theme::space::s);
    h->setSpacing(theme::space::l);
    const int widths[] = {160, 150, 200, 240};
    for (int i = 0; i < cells.size() && i < 4; ++i)
        h->addWidget(cell(cells.at(i), widths[i], row, header ? TextRole::Label : TextRole::Body), i == 3 ? 2 : 1);
    return row;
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
    if (!c->hasChooser())
        c->setChooser(fileDialogImportChooser());
    kit::ListingPageOptions o = kit::listingOptions(QStringLiteral("customersImport"), QStringLiteral("Upload Bulk Customers"),
                                                    std::move(onBack), QStringLiteral("UploadBulkCustomersView"));
    o.searchField = false;
    // The bar's own buttons, named as the empty page's words name them ("... using 'Select File'
    // button"): the example workbook, a file to read, and Save once rows are read.
    kit::ListingAction save{QStringLiteral("⬆ Save Customers"), QStringLiteral("customersImportSave"),
                            [c] { fw::spawn(c->uploadCustomersToDatabase(), QStringLiteral("customersImport.save")); }};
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
        save.text = QStringLiteral("⬆");
        o.actions = {save};
    }
    o.isLoading = [] { return false; };
    o.error = [] { return QString(); };
    o.isEmpty = [c] { return c->entries.value().empty(); };
    o.emptyText = QStringLiteral("No Data Available\nPlease download the example file, fill it with customer data, and import "
                                 "it using 'Select File' button");
    o.cards = [c](QVBoxLayout* into, QWidget* holder) {
        QLabel* banner = kit::listing_card::muted(
            QStringLiteral("ⓘ Total %1 customers loaded. Review the data below and click 'Save Customers' "
                           "to upload.")
                .arg(c->entries.value().size()),
            theme::TextRole::Label, holder, 600);
        banner->setObjectName(QStringLiteral("customersImportBanner"));
        banner->setWordWrap(true);
        into->addWidget(banner);
        into->addWidget(upload_customers_panel::previewRow(UploadBulkCustomersController::kHeaders, true, 0, holder));
        int index = 0;
        for (const auto& row : c->entries.value())
            into->addWidget(
                upload_customers_panel::previewRow({row.name, row.phoneNo, row.email, row.address}, false, ++index, holder));
    };
    o.watchBody = [c](fw::Region& body) { body.watch(c->entries); };
    QWidget* page = kit::listingPage(std::move(o), parent);
    // Save is offered only while rows are loaded.
    if (auto* save = page->findChild<QWidget*>(QStringLiteral("customersImportSave"))) {
        QPointer<QWidget> guard(save);
        auto follow = [guard](const std::vector<CustomerManagementLogic::SampleCustomerData>& rows) {
            if (guard)
                guard->setVisible(!rows.empty());
        };
        follow(c->entries.value());
        auto* keep = new QObject(page);
        auto subscription = std::make_shared<fw::Subscription>(c->entries.subscribe(follow));
        QObject::connect(keep, &QObject::destroyed, [subscription, controller] {});
    }
    return page;
}

QWidget* uploadBulkCustomersPage(const fw::RouteContext& ctx)
{
    auto controller = ctx.find<UploadBulkCustomersController>();
    UploadBulkCustomersController* c = controller.get();
    return uploadBulkCustomersPanel(
        controller,
        [c] {
            fw::ArgMap result;
            result[QStringLiteral("result")] = true;
            fw::spawn(c->handleBackClicked(std::any(result)), QStringLiteral("customersImport.back"));
        },
        nullptr, false);
}
