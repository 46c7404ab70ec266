/*
 * Builds the document manager screen: a fixed-width folder tree on the left and, beside it, a
 * listing that shows the documents as cards or as a table. Both sides draw from the controller's
 * observable fields and are rebuilt when a watched field changes, so the choice of folder, year
 * and page lives in the controller. Clicks go the other way, mostly as spawned coroutines of the
 * controller. Table rows and cards share one set of menu entries and one dispatcher, which turns
 * an entry's id into a controller call. The dialogs and the clipboard function defined here fit
 * the parameters of the controller's constructor.
 */
#include "app/modules/documents/web/views/manage_documents_web_view.h"
#include "app/custom_widgets/dialogs/cancellable_sheet.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/custom_widgets/menus/popup_menu.h"
#include "app/core/utils/business_date_time.h"

#include "app/custom_widgets/dialogs/file_choice.h"
#include "app/custom_widgets/dialogs/kit_sheet.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/images/cached_network_image_customer.h"
#include "app/custom_widgets/images/zoom_pan_frame.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/modules/documents/web/controllers/manage_documents_web_controller.h"
#include "app/modules/documents/web/widgets/document_card_grid.h"
#include "app/theme/status_colors.h"
#include "app/theme/theme_tokens.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/app_colors.h"
#include "app/theme/material_icon.h"
#include "framework/async.h"
#include "framework/form_field.h"
#include "framework/region.h"
#include "framework/route_context.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

#include <optional>

namespace {

using DocsC = ManageDocumentsWebController;
namespace card = kit::listing_card;
using theme::TextRole;

constexpr int kFolderPanelWidth = 280;

class DocumentFileDialog final : public DocumentFileChooser {
public:
    QCoro::Task<QStringList> chooseDocuments() override
    {
        // Each pattern is given in lower and upper case, so that a name such as SCAN.PDF is
        // offered even where the file dialog matches patterns case-sensitively.
        return kit::chooseExistingFiles({QStringLiteral("Upload documents"), QStringLiteral("documentsFileDialog"),
                                         QStringLiteral("Documents (*.pdf *.jpg *.jpeg *.png *.webp *.docx *.doc *.xlsx "
                                                        "*.PDF *.JPG *.JPEG *.PNG *.WEBP *.DOCX *.DOC *.XLSX)"),
                                         true});
    }
};

class DocumentNameDialog final : public DocumentNamePrompt {
public:
    // Three outcomes reach the caller: a name, an empty string when Save was pressed on a blank
    // field, and none when the sheet closed without a value.
    QCoro::Task<std::optional<QString>> askName(QString current) override
    {
        // Shared because two closures need the same field: the body draws it and the primary
        // action reads it. It must outlive the building of the form.
        auto name = std::make_shared<fw::FormField>(current);
        kit::SheetSetup<QString> sheet = kit::cancellableSheet<QString>(
            {QStringLiteral("Rename document"), QStringLiteral("renameDocumentSheet"), QStringLiteral("Save"),
             QStringLiteral("Save")});
        sheet.body = [name](const fw::RouteContext&, QWidget* parent) {
            kit::FormSetup f;
            f.names = QStringLiteral("renameDocument");
            f.look = kit::FormLook::DialogBody;
            kit::FormSection main;
            main.rows = {kit::textRow(*name, QStringLiteral("renameDocumentName"), QStringLiteral("Name"))};
            f.sections = {main};
            return kit::form(std::move(f), parent);
        };
        // The trimmed text becomes the sheet's result: "  Lease  " gives "Lease", and a field of
        // blanks gives an empty string rather than none.
        sheet.primary = [name]() -> QCoro::Task<std::optional<QString>> { co_return name->text.value().trimmed(); };
        auto opened = kit::openSheet<QString>(std::move(sheet));
        fw::RouteOutcome<QString> outcome = co_await std::move(opened);
        // No value means that the sheet was left without saving, which the caller must be able to
        // tell from an empty name.
        if (!outcome.hasValue())
            co_return std::nullopt;
        co_return outcome.value;
    }
};

// Plain text only: a link is never offered to other programs as markup.
void copyDocumentLink(const QString& link)
{
    // Qt returns null here when there is no application object; the copy is then skipped without a
    // message.
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(link);
}

// Chooses between two layouts. An image with a preview address gets a zoomable picture and returns
// early, without the Download button. Everything else, including an image whose address is empty,
// gets a badge, its name and the button.
QWidget* previewBody(const BusinessDocument& d, const std::function<void()>& download, QWidget* parent)
{
    auto* body = new QWidget(parent);
    body->setObjectName(QStringLiteral("documentPreviewBody"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(theme::space::l);
    // The image component shows only what it may load from a server's record (https, http to
    // this machine, inline data); anything else ends in "Preview unavailable".
    const QString address = d.previewUrl();
    if (d.isImage() && !address.isEmpty()) {
        CachedNetworkImageCustomer::Options o;
        o.source = address;
        o.fit = ImageFit::contain;
        // Stands in for the picture when it can't be shown. The label is created under the parent
        // passed in, not under the body, because the image component places it.
        o.errorBuilder = [](const QString&, const QString&, QWidget* p) -> QWidget* {
            QLabel* l = card::muted(QStringLiteral("Preview unavailable"), TextRole::Body, p);
            l->setAlignment(Qt::AlignCenter);
            return l;
        };
        auto* image = new CachedNetworkImageCustomer(std::move(o), body);
        image->setObjectName(QStringLiteral("documentPreviewImage"));
        // Fitted inside the body; the wheel and a drag let the user look closer at a receipt or a
        // floor plan without leaving the dialog.
        auto* zoom = new ZoomPanFrame(image, body);
        zoom->setObjectName(QStringLiteral("documentPreviewZoom"));
        // Keeps the picture area at least 420 pixels high; above that, the stretch of 1 lets it
        // take the height that the body has to spare.
        zoom->setMinimumHeight(420);
        column->addWidget(zoom, 1);
        return body;
    }
    // The badge replaces a picture: "pdf" is shown as "PDF", and a document without an extension
    // as "FILE".
    QLabel* badge = card::text(d.extension.isEmpty() ? QStringLiteral("FILE") : d.extension.toUpper(), TextRole::Figure, body);
    badge->setAlignment(Qt::AlignCenter);
    column->addWidget(badge);
    QLabel* name = card::text(d.name, TextRole::BodyStrong, body);
    name->setObjectName(QStringLiteral("documentPreviewName"));
    name->setAlignment(Qt::AlignCenter);
    name->setWordWrap(true);
    column->addWidget(name);
    QPushButton* button = kit::primaryButton(QStringLiteral("Download"), QStringLiteral("documentPreviewDownload"), body);
    // The callback is copied into the connection because the parameter is only a reference. With
    // the body as context, the connection ends when the body is destroyed.
    QObject::connect(button, &QPushButton::clicked, body, [download] { download(); });
    column->addWidget(button, 0, Qt::AlignHCenter);
    return body;
}

class DocumentPreviewDialog final : public DocumentPreviewer {
public:
    // Returns as soon as the sheet has been opened; the sheet's result is awaited in a separate
    // task and then dropped.
    void preview(const BusinessDocument& document, std::function<void()> download) override
    {
        kit::SheetSetup<bool> sheet;
        sheet.title = document.name;
        sheet.names = QStringLiteral("documentPreview");
        // Both are captured by value: the sheet is still up after this call has returned, when a
        // reference to the caller's document might no longer be valid.
        sheet.body = [document, download](const fw::RouteContext&, QWidget* parent) {
            return previewBody(document, download, parent);
        };
        // Opened without waiting: the screen goes on while the dialog is up.
        auto opened = kit::openSheet<bool>(std::move(sheet));
        // A coroutine has to be driven by someone, and this function is not one itself, so the
        // wait is handed to spawn under a name.
        fw::spawn(waitFor(std::move(opened)), QStringLiteral("documents.preview"));
    }

private:
    // Static and taking its argument by value, so that the coroutine's frame owns the opened
    // sheet's result and needs nothing from the previewer object, which may be gone before the
    // sheet closes.
    static QCoro::Task<void> waitFor(fw::TypedRouteResult<bool> opened) { co_await std::move(opened); }
};

// A document without a creation time gets a dash, so the optional is read only when it is set.
QString createdText(const BusinessDocument& d)
{
    return d.createdAt ? BusinessDateTime::formatQt(*d.createdAt, QStringLiteral("dd.MM.yyyy, HH:mm")) : QStringLiteral("—");
}

// Makes the table's cells for one document. Their names and order match the columns set up in
// documentsPane, so a column added, removed or moved there has to change here as well.
grid::DataGridRow documentRow(const BusinessDocument& d)
{
    using grid::TableDesignUtil;
    grid::DataGridRow row;
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(
        QStringLiteral("name"), (d.isImage() ? QStringLiteral("🖼 ") : QStringLiteral("📄 ")) + d.name));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("size"), DocsC::formatSize(d.size)));
    // The pill is fixed text; no field of the document decides it.
    row.cells.push_back(TableDesignUtil::statusPillDataGridCell(QStringLiteral("status"), QStringLiteral("Ready"),
                                                                status_colors::goodFill(), status_colors::goodText(), true,
                                                                status_colors::goodDot()));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("created"), createdText(d)));
    // Trimming serves only the test: a name of blanks counts as missing and becomes a dash, while
    // a real name is shown just as stored.
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(
        QStringLiteral("uploadedBy"), d.uploadedByName.trimmed().isEmpty() ? QStringLiteral("—") : d.uploadedByName));
    return row;
}

// A row of the folder panel: a folder's (its folder icon, its label and the chevron that says
// whether its years show) or a year's (its digits and the pill of its count).
struct TreeRowParts {
    // What is left unset is not drawn at all, so one row builder serves both kinds: folders pass
    // the two icons, years at most a pill.
    std::optional<MaterialIcon> lead;
    std::optional<MaterialIcon> trail;
    QString pill;
};

// Builds one clickable row as a button with labels laid out inside it. The object names of the
// icon, count and chevron are the row's own name with a suffix, so they are distinct as long as
// the row names are.
QPushButton* treeRow(const QString& objectName, const QString& text, bool selected, int indent, QWidget* parent,
                     const TreeRowParts& parts = {})
{
    QPushButton* row = card::tappable(objectName, parent);
    // A checkable button also flips its own state on a click; the next build of the tree sets it
    // from the controller's selection again.
    row->setCheckable(true);
    row->setChecked(selected);
    row->setFixedHeight(theme::height::field);
    auto* line = new QHBoxLayout(row);
    // The indent is added on the left only, so a year's digits start further in than its folder's
    // label while the pills and chevrons keep the same right margin.
    line->setContentsMargins(theme::space::m + indent, theme::space::s, theme::space::m, theme::space::s);
    const int side = qRound(customSizeScaler(18));
    if (parts.lead) {
        QLabel* mark = card::icon(*parts.lead, AppColors::primary(), side, row);
        mark->setObjectName(objectName + QStringLiteral("Icon"));
        line->addWidget(mark);
    }
    // The stretch gives the text all the spare width, which pushes the pill and the chevron to the
    // right edge.
    line->addWidget(card::text(text, selected ? TextRole::BodyStrong : TextRole::Body, row), 1);
    if (!parts.pill.isEmpty()) {
        QLabel* count = card::pill(parts.pill, colourAtOpacity(AppColors::primary(), 0.12), AppColors::primary(), row);
        count->setObjectName(objectName + QStringLiteral("Count"));
        line->addWidget(count);
    }
    if (parts.trail) {
        QLabel* chevron = card::icon(*parts.trail, AppColors::primary(), side, row);
        chevron->setObjectName(objectName + QStringLiteral("Chevron"));
        // Keeps the icon's code as a number on the label, so the direction of the chevron can be
        // told without looking at how it is drawn.
        chevron->setProperty("glyph", uint(*parts.trail));
        line->addWidget(chevron);
    }
    // The labels lie on top of the button and would be what the pointer hits, so this comes after
    // the last of them has been added.
    card::passClicks(row);
    return row;
}

constexpr auto kFolder = static_cast<MaterialIcon>(0xe2c7); // the icon font's folder

// Builds the whole panel afresh on each run, from the controller's values at that moment. Open
// folders stay open across a rebuild because their keys are held in expandedFolderKeys, not in the
// widgets.
void folderTree(DocsC* c, QVBoxLayout* into)
{
    // Created without a parent: the scroll area takes ownership in setWidget below, and the layout
    // in turn adopts the scroll area.
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(theme::space::l, theme::space::l, theme::space::l, theme::space::l);
    column->setSpacing(theme::space::xs);
    column->addWidget(card::muted(QStringLiteral("COMPANY"), TextRole::Caption, holder));
    QLabel* business = card::text(c->businessName(), TextRole::BodyStrong, holder);
    business->setObjectName(QStringLiteral("documentsBusinessName"));
    column->addWidget(business);
    QLabel* year = card::muted(QString::number(c->selectedYear.value()), TextRole::Label, holder);
    year->setObjectName(QStringLiteral("documentsSelectedYear"));
    column->addWidget(year);
    for (const DocumentModuleGroup& module : c->modules.value()) {
        column->addSpacing(theme::space::m);
        column->addWidget(card::muted(module.label.toUpper(), TextRole::Caption, holder));
        for (const DocumentFolderDefinition& folder : module.folders) {
            const bool open = c->expandedFolderKeys.value().contains(folder.key);
            const bool chosen = folder.key == c->selectedFolderKey.value();
            QPushButton* row = treeRow(QStringLiteral("documentFolder_") + folder.key, folder.label, chosen, 0, holder,
                                       {kFolder, open ? MaterialIcon::expandLess : MaterialIcon::expandMore, QString()});
            // One click does both: it opens or closes the folder and selects it, so a click on the
            // chosen folder can close it and still asks for its selection. The key is copied
            // because the folder belongs to a list that a refresh may replace.
            QObject::connect(row, &QPushButton::clicked, row, [c, key = folder.key] {
                c->onToggleFolder(key);
                fw::spawn(c->onSelectFolder(key), QStringLiteral("documents.folder"));
            });
            column->addWidget(row);
            if (!open)
                continue;
            // Year rows exist only under an open folder; a closed one costs no year or count
            // lookups.
            for (const int y : c->yearsForFolder(folder.key)) {
                const int64_t count = c->countForYear(folder.key, y);
                // A year is marked only if its folder is the chosen one too: with 2025 selected in
                // one folder, the 2025 row of another open folder stays plain. A count of 3 shows
                // a pill with "3"; a count of 0 shows the digits alone.
                QPushButton* yearRow = treeRow(QStringLiteral("documentYear_%1_%2").arg(folder.key).arg(y), QString::number(y),
                                               chosen && y == c->selectedYear.value(), theme::space::xxl, holder,
                                               {std::nullopt, std::nullopt, count > 0 ? QString::number(count) : QString()});
                QObject::connect(yearRow, &QPushButton::clicked, yearRow, [c, key = folder.key, y] {
                    fw::spawn(c->onSelectYear(key, y), QStringLiteral("documents.year"));
                });
                column->addWidget(yearRow);
            }
        }
    }
    // Takes up the height left over, so that a short tree stays at the top instead of being spread
    // over the panel.
    column->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("documentsFolderPanel"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(holder);
    into->addWidget(scroll);
}

// Chooses the text for an empty listing. No modules at all means that the library has no folders
// to show, so the upload button is offered here; otherwise only the present listing is empty.
QWidget* emptyState(DocsC* c, QWidget* parent)
{
    auto* region = new fw::Region(
        [c](QVBoxLayout* into) {
            if (c->modules.value().empty()) {
                auto* body = new NoRecordBody(QStringLiteral("No documents yet"),
                                              QStringLiteral("Upload files for this business. Folders and years appear "
                                                             "here automatically from stored documents."));
                body->setObjectName(QStringLiteral("documentsLibraryEmpty"));
                into->addWidget(body);
                if (c->canUpload()) {
                    QPushButton* upload = kit::primaryButton(QStringLiteral("Upload"), QStringLiteral("documentsEmptyUpload"), nullptr);
                    QObject::connect(upload, &QPushButton::clicked, upload,
                                     [c] { fw::spawn(c->pickAndUploadFiles(), QStringLiteral("documents.upload")); });
                    into->addWidget(upload, 0, Qt::AlignHCenter);
                }
                into->addStretch(1);
                // Ends the builder here, or the folder's message would be added below the
                // library's.
                return;
            }
            auto* body = new NoRecordBody(QStringLiteral("No documents"),
                                          c->canUpload() ? QStringLiteral("Upload files into this folder and year.")
                                                         : QStringLiteral("Nothing stored for this folder yet."));
            body->setObjectName(QStringLiteral("documentsFolderEmpty"));
            into->addWidget(body);
            into->addStretch(1);
        },
        parent);
    // Whether modules exist decides between the two messages, so a change of that list has to run
    // the builder again.
    region->watch(c->modules);
    return region;
}

// The document menu's entries, the same on a table row and on a card.
std::vector<kit::ListingRowAction> documentMenuEntries(DocsC* c)
{
    // Preview needs no further right; the other entries depend on what the controller offers at
    // the time of the call, so the list is made anew for each menu. The ids must be the ones
    // runDocumentAction compares with.
    std::vector<kit::ListingRowAction> actions{{QStringLiteral("preview"), grid::ActionIcon::View, QStringLiteral("Preview")}};
    if (c->offersRename())
        actions.push_back({QStringLiteral("rename"), grid::ActionIcon::Edit, QStringLiteral("Rename")});
    if (c->offersShare())
        actions.push_back({QStringLiteral("share"), grid::ActionIcon::ViewDetails, QStringLiteral("Copy share link")});
    if (c->canDelete())
        actions.push_back({QStringLiteral("delete"), grid::ActionIcon::Delete, QStringLiteral("Delete"), true});
    return actions;
}

// The one place where a menu entry's id becomes a controller call, for the table and the cards
// alike. An id it does not know does nothing, so a new entry needs a branch here.
void runDocumentAction(DocsC* c, int row, const QString& id)
{
    const auto& docs = c->documents.value();
    // The list can shrink while a menu is open, so the row is tested again before use. The
    // negative test comes first, since a cast to size_t would turn -1 into a huge number.
    if (row < 0 || size_t(row) >= docs.size())
        return;
    // Copied out of the list because the actions run on after this call, and a reload may replace
    // the list meanwhile.
    const BusinessDocument d = docs[size_t(row)];
    if (id == QLatin1String("preview"))
        c->openPreview(d);
    else if (id == QLatin1String("rename"))
        fw::spawn(c->renameDocument(d), QStringLiteral("documents.rename"));
    else if (id == QLatin1String("share"))
        fw::spawn(c->shareDocument(d), QStringLiteral("documents.share"));
    else if (id == QLatin1String("delete"))
        fw::spawn(c->deleteDocument(d), QStringLiteral("documents.delete"));
}

QWidget* documentCards(DocsC* c, QWidget* parent)
{
    auto* cards = new DocumentCardGridView(parent);
    cards->setDocuments(c->documents.value());
    // The first list is set by hand above, and this covers later changes. The subscription is kept
    // in the cards' own bindings, so that it ends with the widget its callback writes to.
    cards->bindings += c->documents.subscribe([cards](const std::vector<BusinessDocument>& docs) { cards->setDocuments(docs); });
    cards->onOpen = [c](int row) { runDocumentAction(c, row, QStringLiteral("preview")); };
    cards->onMenu = [c, cards](int row, QPoint at) {
        auto* menu = new QMenu(cards);
        menu->setObjectName(QStringLiteral("documentCardMenu"));
        // A new menu is made for each opening, and this attribute frees it on closing; otherwise
        // closed menus would pile up under the cards.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        for (const kit::ListingRowAction& entry : documentMenuEntries(c)) {
            QAction* action = menu->addAction(entry.label);
            action->setObjectName(QStringLiteral("documentCardAction_") + entry.id);
            // Row and id are captured by value, as the entry belongs to a temporary list that is
            // gone once the loop ends, before the user picks anything.
            QObject::connect(action, &QAction::triggered, cards, [c, row, id = entry.id] { runDocumentAction(c, row, id); });
        }
        // The point arrives in screen coordinates and is converted to those of the cards; the
        // rectangle of size zero makes the menu open at that point.
        kit::popupInWindow(menu, cards, QRect(cards->mapFromGlobal(at), QSize(0, 0)));
    };
    return cards;
}

QWidget* documentsPane(DocsC* c, QWidget* parent)
{
    kit::ListingPageOptions o = kit::listingOptions(QStringLiteral("documents"), QStringLiteral("Document Manager"), {},
                                                    QStringLiteral("documentsListing"));
    // Upload (for a person who may) and refresh, as icons; a click on upload while files are
    // stored does nothing.
    kit::ListingAction upload{QString(), QStringLiteral("documentsUpload"), [c] {
                                  if (!c->isUploading.value())
                                      fw::spawn(c->pickAndUploadFiles(), QStringLiteral("documents.upload"));
                              }};
    upload.icon = MaterialIcon::upload;
    upload.tooltip = QStringLiteral("Upload");
    // Handed over as functions rather than values, so the right and the busy state can be read
    // again later instead of being fixed when the page is built.
    upload.shownWhen = [c] { return c->canUpload(); };
    upload.busy = [c] { return c->isUploading.value(); };
    // Passing false overrides the default of selecting the first folder, so a refresh does not ask
    // to move the user away from the folder they are in.
    kit::ListingAction refresh{QString(), QStringLiteral("documentsRefresh"),
                               [c] { fw::spawn(c->refreshTree(false), QStringLiteral("documents.refresh")); }};
    refresh.icon = MaterialIcon::refresh;
    refresh.tooltip = QStringLiteral("Refresh");
    o.actions = {std::move(upload), std::move(refresh)};
    // The breadcrumb has a region of its own, so a change of folder or year redraws this text
    // without going through the listing's body.
    o.header = [c](QWidget* parent) {
        auto* header = new fw::Region(
            [c](QVBoxLayout* into) {
                into->addWidget(card::muted(QStringLiteral("Centralized documents storage"), TextRole::Label, nullptr));
                QLabel* crumbs = card::text(c->breadcrumbSegments().join(QStringLiteral("  ›  ")), TextRole::BodyStrong, nullptr);
                crumbs->setObjectName(QStringLiteral("documentsBreadcrumb"));
                into->addWidget(crumbs);
            },
            parent);
        header->watch(c->selectedFolderKey).watch(c->selectedYear).watch(c->folders);
        return header;
    };
    o.searchPlaceholder = QStringLiteral("Search documents…");
    // The search box works on the controller's own field through this pointer, so the controller
    // must outlive the page.
    o.searchText = &c->searchQuery;
    o.onSearch = [c](const QString& text) { c->onSearchChanged(text); };
    // A reload with documents already on screen does not count as loading here, so they stay
    // visible; only the start and a load into an empty list do. The table gets isListLoading
    // separately and can show a reload itself.
    o.isLoading = [c] { return c->isBootstrapping.value() || (c->isListLoading.value() && c->documents.value().empty()); };
    o.isEmpty = [c] { return c->documents.value().empty(); };
    o.emptyView = [c](QWidget* parent) { return emptyState(c, parent); };

    kit::ListingTable table;
    table.objectName = QStringLiteral("documentsTable");
    table.columns = {{QStringLiteral("name"), QStringLiteral("Name"), 260},
                     {QStringLiteral("size"), QStringLiteral("Size"), 90},
                     {QStringLiteral("status"), QStringLiteral("Status"), 120},
                     // Its date and time ("21.12.2026, 12:55") are read whole beside the folders at
                     // 1280 wide: the other columns give way.
                     {QStringLiteral("created"), QStringLiteral("Created"), 190, 160},
                     {QStringLiteral("uploadedBy"), QStringLiteral("Uploaded by"), 170}};
    table.fitWidth = true;
    table.rowCount = [c] { return int(c->documents.value().size()); };
    // The index is used unchecked, which holds as long as the table asks only for rows below
    // rowCount. Taps and actions arrive later and so have their own range tests.
    table.rowAt = [c](int i) { return documentRow(c->documents.value()[size_t(i)]); };
    table.loading = &c->isListLoading;
    table.onRowTap = [c](int row) {
        const auto& docs = c->documents.value();
        if (row >= 0 && size_t(row) < docs.size())
            c->openPreview(docs[size_t(row)]);
    };
    // The row number is ignored because the entries depend on the user's rights and the screen's
    // dialogs, not on the document.
    table.rowActions = [c](int) { return documentMenuEntries(c); };
    table.onRowAction = [c](int row, const QString& id) { runDocumentAction(c, row, id); };
    table.actionsAsMenu = true;
    table.watch = [c](fw::Region& rows) { rows.watch(c->documents).watch(c->listTotal); };
    kit::ListingTablePages pages;
    // Page and page size are passed by address: the pager writes straight into the controller's
    // fields, and a new page written there starts the load.
    pages.page = &c->listPage;
    pages.rowsPerPage = &c->listRowsPerPage;
    pages.totalPages = [c] { return c->totalPages(); };
    pages.onRowsPerPage = [c](int rows) { c->onListRowsPerPageChanged(rows); };
    // No pager while the folder and year hold nothing.
    pages.shown = [c] { return c->listTotal.value() >= 1; };
    o.table = std::move(table);
    // A folder that asks for the table shows the table; any other, and the pane before a folder
    // is chosen, the cards. One pager under either.
    o.pages = pages;
    o.rowView = [c](QWidget* parent) { return documentCards(c, parent); };
    // True picks the cards made by rowView, false the table.
    o.showRowView = [c] { return c->isGridView(); };
    o.watchBody = [c](fw::Region& body) {
        // The loading and empty tests above read documents, isListLoading and isBootstrapping, so
        // all three have to be watched or the body could stay on an outdated state. The folder key
        // is here because cards or table is chosen by folder.
        body.watch(c->documents).watch(c->isListLoading).watch(c->isBootstrapping).watch(c->isUploading).watch(c->modules).watch(
            c->selectedFolderKey);
    };
    return kit::listingPage(std::move(o), parent);
}

} // namespace

ManageDocumentsWebView::ManageDocumentsWebView(std::shared_ptr<ManageDocumentsWebController> controller, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("ManageDocumentsWebView"), parent)
{
    // The closures below capture this plain pointer; the shared pointer in m_controller is what
    // keeps the controller alive for them.
    DocsC* c = m_controller.get();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(theme::space::xl, theme::space::m, theme::space::xl, theme::space::m);
    layout->setSpacing(theme::space::l);
    auto* tree = new fw::Region([c](QVBoxLayout* into) { folderTree(c, into); }, this);
    tree->setFixedWidth(kFolderPanelWidth);
    // These are the fields folderTree reads while building. One left out would leave the tree
    // showing an old choice or an old set of open folders.
    tree->watch(c->modules).watch(c->selectedFolderKey).watch(c->selectedYear).watch(c->expandedFolderKeys);
    layout->addWidget(tree);
    // With a stretch of 1 the pane takes all the width that the fixed folder panel leaves.
    layout->addWidget(documentsPane(c, this), 1);
}

ManageDocumentsWebView::~ManageDocumentsWebView() = default;

QWidget* ManageDocumentsWebView::page(const fw::RouteContext& ctx)
{
    // The controller is looked up in the route's context rather than created here, so it has to be
    // registered there before the page is built.
    return new ManageDocumentsWebView(ctx.find<ManageDocumentsWebController>());
}

std::shared_ptr<DocumentFileChooser> ManageDocumentsWebView::fileDialog()
{
    return std::make_shared<DocumentFileDialog>();
}

std::shared_ptr<DocumentPreviewer> ManageDocumentsWebView::previewDialog()
{
    return std::make_shared<DocumentPreviewDialog>();
}

std::shared_ptr<DocumentNamePrompt> ManageDocumentsWebView::nameDialog()
{
    // A non-null prompt is one half of what offersRename asks for; the other is the upload right.
    return std::make_shared<DocumentNameDialog>();
}

std::function<void(const QString&)> ManageDocumentsWebView::clipboard()
{
    // A plain function converts to a non-empty std::function, so with this in place offersShare
    // depends on the share right alone.
    return &copyDocumentLink;
}
