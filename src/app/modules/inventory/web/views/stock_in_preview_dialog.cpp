/*
 * Builds the dialog that reviews a delivery before it is stored, drawing what the stock-in
 * controller holds and writing the typed invoice and notes back to it. The supplier and the
 * receipts sit in regions that redraw when their value changes, while the product table and its
 * count are read once as the dialog is built. Taps start asynchronous controller calls, and
 * results come back through observed values rather than return values. A save therefore shows
 * first as the saving flag on the buttons, then as the saved flag that closes the dialog.
 */
#include "app/modules/inventory/web/views/stock_in_preview_dialog.h"
#include "app/custom_widgets/cards/flow_layout.h"

#include "app/base/decimal.h"
#include "app/core/utils/app_utils.h"
#include "app/core/inventory/inventory_field_resolver.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/dialogs/screen_popup.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/images/product_cached_network_image.h"
#include "app/custom_widgets/layout/scrolled_column.h"
#include "app/custom_widgets/layout/width_direction.h"
#include "app/modules/inventory/shared/controllers/stock_in_controller.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/material_icon.h"
#include "framework/async.h"
#include "framework/region.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

namespace {

// Stands in a table cell whose unit cost, total or expiry is absent, so an empty cell is not taken
// for a drawing error.
const QString kNoValue = QStringLiteral("—");

// The size is in pixels, not points, so it does not follow the screen's font resolution. Plain
// text keeps Qt from reading markup into whatever is passed.
QLabel* previewLabel(const QString& text, QWidget* parent, int pixelSize = 13, bool bold = false)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    QFont f = label->font();
    f.setPixelSize(pixelSize);
    if (bold)
        f.setWeight(QFont::DemiBold);
    label->setFont(f);
    return label;
}

} // namespace

// The header with its two buttons is laid out above the scroll area, the sections are then built
// inside it, and the subscriptions come last because they write to buttons that must exist by
// then.
StockInPreviewDialog::StockInPreviewDialog(std::shared_ptr<StockInController> controller, fw::DialogHandle dialog,
                                           QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("StockInPreviewDialog"), parent),
      m_dialog(std::move(dialog))
{
    StockInController* c = m_controller.get();
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto* header = new QWidget(this);
    auto* head = new QHBoxLayout(header);
    head->setContentsMargins(20, 16, 20, 14);
    auto* badge = previewLabel(QStringLiteral("✓"), header, 18, true);
    badge->setAlignment(Qt::AlignCenter);
    badge->setFixedSize(40, 40);
    badge->setStyleSheet(QStringLiteral("background:%1;color:%2;border-radius:10px;")
                             .arg(AppColors::primary().lighter(185).name(), AppColors::primary().name()));
    head->addWidget(badge);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(previewLabel(QStringLiteral("Preview & Save"), header, 18, true));
    QLabel* subtitle = previewLabel(QStringLiteral("Review items, then add supplier and document details."), header, 12);
    subtitle->setStyleSheet(QStringLiteral("color:%1").arg(AppColors::instance().shade600.name()));
    titles->addWidget(subtitle);
    head->addLayout(titles, 1);
    // A button reads a single ampersand as a shortcut mark, so it is doubled here and in the text
    // restored after saving. The title is a label without a buddy and shows its single one as
    // written.
    m_confirm = new QPushButton(QStringLiteral("✔  Confirm && Save"), header);
    m_confirm->setObjectName(QStringLiteral("confirmStockInButton"));
    m_confirm->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border-radius:6px;padding:8px 16px;}"
                                            "QPushButton:disabled{background:%2;}")
                                 .arg(AppColors::primary().name(), AppColors::primary().lighter(150).name()));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), header);
    m_cancel->setObjectName(QStringLiteral("cancelStockInPreviewButton"));
    m_cancel->setStyleSheet(
        QStringLiteral("QPushButton{border:1px solid %1;border-radius:6px;padding:8px 16px;background:transparent;}")
            .arg(AppColors::instance().borderStrong.name()));
    head->addWidget(m_confirm);
    head->addWidget(m_cancel);
    root->addWidget(header);
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(QStringLiteral("color:%1").arg(AppColors::instance().borderSoft.name()));
    root->addWidget(rule);

    // scrolledColumn fills in bodyLayout, so it has to run before the sections are added on the
    // next line.
    QVBoxLayout* bodyLayout = nullptr;
    QScrollArea* scroll = kit::scrolledColumn(this, {20, 20, 20, 20}, 16, bodyLayout);
    bodyLayout->addWidget(buildSections());
    // Only the body has a stretch factor. It takes the height left under the header and scrolls
    // within it, so Confirm and Cancel stay in view however many products there are.
    root->addWidget(scroll, 1);

    connect(m_cancel, &QPushButton::clicked, this, [this] { m_dialog.close(); });
    // The controller checks the lines, the supplier and the documents again and toasts the first
    // refusal; the dialog stays open with everything as it was.
    connect(m_confirm, &QPushButton::clicked, this, [c] { fw::spawn(c->save(), QStringLiteral("stockIn.confirm")); });
    // Both buttons go dead for the length of a save, so a second tap on Confirm cannot start
    // another one. When the flag falls they return with the first label, which also serves a save
    // that was refused.
    m_bindings += c->isSaving.subscribe([this](bool saving) {
        m_confirm->setEnabled(!saving);
        m_cancel->setEnabled(!saving);
        m_confirm->setText(saving ? QStringLiteral("Saving…") : QStringLiteral("✔  Confirm && Save"));
    });
    // A success that arrives after the dialog was closed closes nothing.
    m_bindings += c->saved.subscribe([this](bool saved) {
        // StockInWebView also watches the saved flag and closes its own handle to this dialog.
        // Both sides ask isOpen first, so it does not matter which of them runs first.
        if (saved && m_dialog.isOpen())
            m_dialog.close();
    });
}

// Describes the form as data and lets the form kit create the widgets. The rows hold builder
// functions, each given the parent it must use, so nothing in a row exists until the kit calls its
// builder.
QWidget* StockInPreviewDialog::buildSections()
{
    StockInController* c = m_controller.get();
    kit::FormSetup setup;
    setup.names = QStringLiteral("stockInPreview");
    setup.look = kit::FormLook::SheetBody;

    // The demand this delivery fulfils, while one is linked.
    kit::FormRow fulfilling = kit::customRow(QStringLiteral("fulfillingDemandRow"), [this, c](QWidget* parent) -> QWidget* {
        auto* banner = kit::listing_card::text({}, theme::TextRole::BodyStrong, parent);
        banner->setObjectName(QStringLiteral("fulfillingDemandBanner"));
        QColor tint = AppColors::primary();
        // The alpha survives only in the HexArgb form of the colour name. The default form has no
        // alpha part and would paint the banner in the full primary colour, the same as its text.
        tint.setAlphaF(0.10);
        banner->setStyleSheet(QStringLiteral("background:%1;color:%2;border-radius:6px;padding:6px 10px;")
                                  .arg(tint.name(QColor::HexArgb), AppColors::primary().name()));
        auto showText = [banner](const QString& number) { banner->setText(QStringLiteral("🔗  Fulfilling demand ") + number); };
        // The subscription follows later changes of the number, and the direct call below puts in
        // the one held now, so the banner does not wait for a change to get its text.
        m_bindings += c->linkedDemandNumber.subscribe(showText);
        showText(c->linkedDemandNumber.value());
        return banner;
    });
    fulfilling.visibleWhen = [c] { return c->hasLinkedSupplierDemand(); };
    // visibleWhen is a plain function that the form cannot observe by itself. Watching the
    // demand's id gives the form the moment to ask it again when a demand is linked or unlinked.
    setup.watch.push_back(kit::watching(c->linkedDemandId));

    kit::FormSection document;
    document.glyph = QStringLiteral("🚚");
    document.title = QStringLiteral("Supplier & document");
    document.name = QStringLiteral("documentSection");
    // The demand the delivery fulfils heads the section, over the supplier it came from.
    document.rows = {fulfilling, kit::customRow(QStringLiteral("supplierDocumentBody"), [this](QWidget* parent) {
                         return buildSupplierDocumentBody(parent);
                     })};

    kit::FormSection products;
    products.glyph = QStringLiteral("📦");
    // The count comes from the same previewLines() that fills the table, so title and rows agree.
    // Both are taken at build time and neither is refreshed while the dialog is open.
    products.title = QStringLiteral("Selected products (%1)").arg(c->previewLines().size());
    products.name = QStringLiteral("selectedProducts");
    products.rows = {
        kit::customRow(QStringLiteral("stockInPreviewLines"), [this](QWidget* parent) { return buildProductsTable(parent); })};
    setup.sections = {std::move(document), std::move(products)};
    return kit::form(std::move(setup), this);
}

// Puts two columns into one box layout whose direction can change. The supplier and the receipts
// are redrawn on their own, so choosing a supplier or adding a picture leaves the invoice and
// notes fields, with their cursor and focus, untouched.
QWidget* StockInPreviewDialog::buildSupplierDocumentBody(QWidget* parent)
{
    StockInController* c = m_controller.get();
    // The same scaled gap parts the stacked fields and, doubled, the columns from the rule between
    // them.
    const int gap = qRound(customSizeScaler(10));
    auto* body = new QWidget(parent);
    body->setObjectName(QStringLiteral("supplierDocumentBody"));
    auto* split = new QBoxLayout(QBoxLayout::TopToBottom, body);
    split->setContentsMargins(0, 0, 0, 0);

    auto* left = new QWidget(body);
    left->setObjectName(QStringLiteral("supplierDocumentColumn"));
    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The region runs fillSupplier again when the selected supplier changes, which is how the
    // picker's choice turns the tile into the chip.
    auto* supplier = new fw::Region([this](QVBoxLayout* into) { fillSupplier(into); }, left);
    supplier->watch(c->selectedSupplier);
    column->addWidget(supplier);

    // The document fields the business's inventory profile offers, decided as the review opens:
    // the invoice on one line (its action key moves on), the notes on three to four (the key
    // starts a new line).
    const bool showInvoice = InventoryFieldResolver::isFieldEnabled(c->config(), QStringLiteral("invoiceNumber"));
    const bool showNotes = InventoryFieldResolver::isFieldEnabled(c->config(), QStringLiteral("notes"));
    // A gap is added only above a field that is there. With both fields there are two gaps, with
    // one field there is one, and with neither the supplier stands alone without an empty strip
    // below it.
    if (showInvoice || showNotes)
        column->addSpacing(gap);
    if (showInvoice) {
        kit::TextInputOptions invoice;
        invoice.name = QStringLiteral("invoiceField");
        invoice.labelText = QStringLiteral("Invoice #");
        invoice.hintText = QStringLiteral("Bill / GRN reference");
        invoice.inputFocusedBorderColor = AppColors::primary();
        invoice.prefixIcon = [](QWidget* parent) -> QWidget* {
            return new kitcards::GlyphIcon(MaterialIcon::receiptLong, 18, {AppColors::primary(), AppColors::primary()}, parent);
        };
        // Sends a Tab key to the focused widget instead of naming the next field, so Qt's own tab
        // order decides where the cursor goes, whether or not the notes field is offered. Without
        // a focused widget nothing is sent.
        invoice.onSubmitted = [](const QString&) {
            if (QWidget* at = QApplication::focusWidget()) {
                // The event may live on the stack because sendEvent delivers it before returning.
                // A posted event would have to be allocated on the heap.
                QKeyEvent next(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QCoreApplication::sendEvent(at, &next);
            }
        };
        // The field works on the controller's own invoice value, not on a copy in the dialog, so
        // what was typed is still there when the review is closed and opened again. The notes
        // field works the same way.
        auto* field = new kit::TextInputField(c->invoiceNumber, std::move(invoice), left);
        // One line, in a box at least 46 high.
        if (QLineEdit* line = field->input())
            line->parentWidget()->setMinimumHeight(std::max(line->parentWidget()->minimumHeight(), qRound(customSizeScaler(46))));
        column->addWidget(field);
    }
    if (showInvoice && showNotes)
        column->addSpacing(gap);
    if (showNotes) {
        kit::TextInputOptions notes;
        notes.name = QStringLiteral("notesField");
        notes.labelText = QStringLiteral("Notes");
        notes.hintText = QStringLiteral("Delivery or purchase notes");
        notes.inputFocusedBorderColor = AppColors::primary();
        notes.minLines = 3;
        notes.maxLines = 4;
        auto* field = new kit::TextInputField(c->notes, std::move(notes), left);
        // The notes box keeps room for its three lines however the column is laid out.
        if (QPlainTextEdit* box = field->multiLineInput())
            box->setMinimumHeight(qRound(customSizeScaler(88)));
        column->addWidget(field);
    }
    // Takes up the spare height when the receipts column is the taller one, so the fields stay
    // together at the top.
    column->addStretch(1);

    auto* rule = new QFrame(body);
    rule->setObjectName(QStringLiteral("supplierDocumentRule"));
    rule->setFrameShape(QFrame::VLine);
    rule->setFrameShadow(QFrame::Plain);

    auto* right = new QWidget(body);
    right->setObjectName(QStringLiteral("receiptImages"));
    auto* receiptsColumn = new QVBoxLayout(right);
    receiptsColumn->setContentsMargins(0, 0, 0, 0);
    receiptsColumn->addWidget(
        kit::listing_card::text(QStringLiteral("🧾  Receipt images (max: 3)"), theme::TextRole::BodyStrong, right));
    // Redrawing the whole list on a change also renumbers the remove buttons, whose taps carry a
    // position in it.
    auto* receipts = new fw::Region([this](QVBoxLayout* into) { fillReceipts(into); }, right);
    receipts->watch(c->receiptImageUrls);
    receiptsColumn->addWidget(receipts);
    receiptsColumn->addStretch(1);

    split->addWidget(left, 3);
    split->addWidget(rule);
    split->addWidget(right, 2);
    // Side by side, three parts to two with a rule between, from 520 wide; else one above the other.
    kit::followWidth(body, split, qRound(customSizeScaler(520)), [split, rule, gap](bool row) {
        // The rule is a vertical line and only makes sense between columns, so it is hidden when
        // they are stacked. Before scaling, the row has 20 on either side of the rule, and the
        // stack has 12 between its two blocks.
        rule->setVisible(row);
        split->setSpacing(row ? 2 * gap : qRound(customSizeScaler(12)));
    });
    return body;
}

// Draws one of two states into an emptied region: a tile that invites a choice, or a chip with the
// chosen supplier and a Change button. Both start the same picker.
void StockInPreviewDialog::fillSupplier(QVBoxLayout* into)
{
    StockInController* c = m_controller.get();
    QWidget* holder = into->parentWidget();
    const VendorInfo& s = c->selectedSupplier.value();
    // Captures the controller pointer alone. The supplier reference above is meant for this
    // drawing only, and a tap comes later, when the value may have been replaced.
    auto open = [c] { fw::spawn(c->selectVendor(), QStringLiteral("stockIn.selectVendor")); };
    const QColor primary = AppColors::primary();
    // The tile appears only when id and name are both empty. A supplier with an id but no name
    // still counts as chosen and gets the chip, with the word Supplier in place of the name.
    if (s.id.isEmpty() && s.name.isEmpty()) {
        QPushButton* tile = kit::listing_card::tappable(QStringLiteral("selectSupplierTile"), holder);
        auto* row = new QHBoxLayout(tile);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(10);
        row->addWidget(new kitcards::GlyphIcon(MaterialIcon::person, 20, {primary, primary}, tile));
        row->addWidget(kit::listing_card::text(QStringLiteral("Select supplier"), theme::TextRole::BodyStrong, tile), 1);
        row->addWidget(new kitcards::GlyphIcon(MaterialIcon::chevronRight, 20, {primary, primary}, tile));
        kit::listing_card::passClicks(tile);
        // The tile is its own connection context, so the connection ends when the region throws
        // the tile away. Tying it to the dialog would leave that to the sender alone.
        QObject::connect(tile, &QPushButton::clicked, tile, open);
        into->addWidget(tile);
        return;
    }
    QFrame* chip = kit::listing_card::plain(holder);
    chip->setObjectName(QStringLiteral("selectedSupplierChip"));
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    row->addWidget(new kitcards::GlyphIcon(MaterialIcon::storefront, 20, {primary, primary}, chip));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel* name =
        kit::listing_card::text(s.name.isEmpty() ? QStringLiteral("Supplier") : s.name, theme::TextRole::BodyStrong, chip);
    name->setObjectName(QStringLiteral("selectedSupplierName"));
    texts->addWidget(name);
    // Empty parts are left out before joining, so the separator appears only between two values.
    // With just a phone number the line is that number, and with neither there is no second line.
    QStringList contact;
    for (const QString& part : {s.contactPersonName, s.phoneNo})
        if (!part.isEmpty())
            contact << part;
    if (!contact.isEmpty()) {
        QLabel* line = kit::listing_card::muted(contact.join(QStringLiteral(" · ")), theme::TextRole::Label, chip);
        line->setObjectName(QStringLiteral("selectedSupplierContact"));
        texts->addWidget(line);
    }
    row->addLayout(texts, 1);
    QPushButton* change = kit::outlinedButton(QStringLiteral("Change"), QStringLiteral("changeSupplierButton"), chip);
    QObject::connect(change, &QPushButton::clicked, change, open);
    row->addWidget(change);
    into->addWidget(chip);
}

// Shows a wide upload box while there are no pictures, thumbnails followed by an add tile while
// there is room, and thumbnails alone once kMaxReceipts is reached.
void StockInPreviewDialog::fillReceipts(QVBoxLayout* into)
{
    StockInController* c = m_controller.get();
    const auto& urls = c->receiptImageUrls.value();
    QWidget* holder = into->parentWidget();
    // A dashed box whose tap starts a capture: the upload box, or the add tile after the pictures.
    auto captureTile = [c](const QString& text, QWidget* parent) {
        auto* tile = new QPushButton(text, parent);
        tile->setObjectName(QStringLiteral("addReceiptImage"));
        tile->setStyleSheet(
            QStringLiteral("QPushButton{border:1px dashed %1;border-radius:10px;background:transparent;color:%2;}")
                .arg(AppColors::primary().name(), AppColors::instance().shade600.name()));
        QObject::connect(tile, &QPushButton::clicked, tile,
                         [c] { fw::spawn(c->captureReceiptImage(), QStringLiteral("stockIn.receipt")); });
        return tile;
    };
    if (urls.empty()) {
        // The upload box takes the column's width, 156 high.
        QPushButton* tile = captureTile(QStringLiteral("📷  Click to upload\nBill or delivery receipt"), holder);
        tile->setFixedHeight(156);
        tile->setMinimumWidth(0);
        // The Ignored policy drops the width the text would ask for, so the box fills the column
        // and can also shrink with it. The height stays fixed.
        tile->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        into->addWidget(tile);
        return;
    }
    // The thumbnails in a row that wraps, 10 apart.
    auto* rows = new QWidget(holder);
    rows->setObjectName(QStringLiteral("receiptThumbRows"));
    auto* line = new kitcards::FlowLayout(10, 10, rows);
    into->addWidget(rows);
    // Must come before addTile is defined, because that lambda copies the holder. Copied earlier,
    // it would make the add tile a child of the region instead of the wrapping row.
    holder = rows;
    auto addTile = [line, holder, captureTile] {
        QPushButton* tile = captureTile(QStringLiteral("＋\nAdd"), holder);
        tile->setFixedSize(108, 108);
        line->addWidget(tile);
    };
    for (int i = 0; i < int(urls.size()); ++i) {
        auto* thumb = new QFrame(holder);
        thumb->setObjectName(QStringLiteral("receiptThumb"));
        thumb->setFixedSize(108, 108);
        // The selector names the frame, so the border is not inherited by the image and the remove
        // button inside it.
        thumb->setStyleSheet(QStringLiteral("#receiptThumb{border:1px solid %1;border-radius:10px;}")
                                 .arg(AppColors::instance().borderSoft.name()));
        ProductCachedNetworkImage::Options o;
        o.imageUrl = urls[size_t(i)];
        // The frame is 108 square with a border 1 wide, which leaves 108 - 2 = 106 for the
        // picture, placed at 1, 1 so the border stays visible.
        o.width = 106;
        o.height = 106;
        auto* image = new ProductCachedNetworkImage(o, thumb);
        image->move(1, 1);
        // Created after the image, so it lies on top of it and receives the taps in its corner.
        auto* remove = new QToolButton(thumb);
        remove->setObjectName(QStringLiteral("removeReceipt_%1").arg(i));
        remove->setText(QStringLiteral("✕"));
        remove->setFixedSize(22, 22);
        // This gives x = 80, so the button covers 80 to 102 and keeps 6 free at the right, the
        // same as at the top. The radius of 11 is half its side and makes it a circle.
        remove->move(108 - 22 - 6, 6);
        remove->setStyleSheet(QStringLiteral("QToolButton{background:rgba(0,0,0,0.65);color:white;border-radius:11px;}"));
        QObject::connect(remove, &QToolButton::clicked, remove,
                         [c, i] { fw::spawn(c->deleteReceiptImage(i), QStringLiteral("stockIn.receiptDelete")); });
        line->addWidget(thumb);
    }
    if (int(urls.size()) < StockInController::kMaxReceipts)
        addTile();
}

// Decides the columns first, then fills the rows under the same conditions, so titles and cells
// stay aligned. The costing columns depend on the controller, the expiry column on the lines
// themselves.
QWidget* StockInPreviewDialog::buildProductsTable(QWidget* parent)
{
    const StockInController& c = *m_controller;
    const std::vector<StockInPreviewLine> lines = c.previewLines();
    const bool costing = c.previewShowsCosting();
    // One line with an expiry is enough to bring in the column; the others then show the dash.
    const bool expiry = std::any_of(lines.begin(), lines.end(), [](const auto& l) { return !l.expiryLabel.isEmpty(); });
    // Adds up the same whole-unit totals that the rows print, so lines of 120 and 80 give 200
    // below the table and the sum can be checked by eye.
    int64_t estimated = 0;
    for (const auto& l : lines)
        estimated += l.totalWholeUnits();

    struct Column {
        QString title;
        int parts;
    };
    // The order here is the order in which the cells are put into a row below. A new column needs
    // its entry at the same place in both, under the same condition.
    std::vector<Column> columns{{QStringLiteral("Product"), 4}, {QStringLiteral("Qty"), 1}};
    if (costing) {
        columns.push_back({QStringLiteral("Unit"), 1});
        columns.push_back({QStringLiteral("Total"), 1});
    }
    if (expiry)
        columns.push_back({QStringLiteral("Expiry"), 2});

    auto* panel = new QWidget(parent);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    // Items, not a widget per cell: a delivery may hold many lines.
    auto* table = new QTableWidget(int(lines.size()), int(columns.size()), panel);
    table->setObjectName(QStringLiteral("stockInPreviewTable"));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->verticalHeader()->hide();
    table->setShowGrid(false);
    table->setWordWrap(true);
    table->setStyleSheet(QStringLiteral("QTableWidget{border:1px solid %1;border-radius:6px;}"
                                        "QTableWidget::item{border-bottom:1px solid %1;padding:4px;}")
                             .arg(AppColors::instance().borderSoft.name()));
    QStringList titles;
    for (const auto& col : columns)
        titles << col.title;
    table->setHorizontalHeaderLabels(titles);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int r = 0; r < int(lines.size()); ++r) {
        const StockInPreviewLine& line = lines[size_t(r)];
        int col = 0;
        // Each call fills the next column, since col moves on with it. setItem hands the item to
        // the table, which deletes it.
        auto put = [&](const QString& text, bool strong = false) {
            auto* item = new QTableWidgetItem(text);
            if (strong) {
                QFont f = item->font();
                f.setWeight(QFont::DemiBold);
                item->setFont(f);
            }
            table->setItem(r, col++, item);
        };
        put(line.productName);
        put(QString::number(line.quantity));
        if (costing) {
            // A missing cost becomes 0 here, so unknown and zero both end as the dash. The cost is
            // in minor units, the totals in whole ones, which is why they reach the raw decimal by
            // different factors.
            const int64_t unit = line.unitCostMinor.value_or(0);
            put(unit > 0 ? AppUtils::formatDouble(Decimal::fromRaw(unit * 100)) : kNoValue);
            const int64_t total = line.totalWholeUnits();
            put(total >= 1 ? QString::number(total) : kNoValue, true);
        }
        if (expiry)
            put(line.expiryLabel.isEmpty() ? kNoValue : line.expiryLabel);
    }
    // Widths in parts of the table, as the header names them.
    int parts = 0;
    for (const auto& col : columns)
        parts += col.parts;
    // A nominal width to share out, not the table's real one. With all five columns there are 9
    // parts, so Product gets 640 * 4 / 9 = 284, Expiry 142 and the others 71; with Product and Qty
    // alone it is 512 and 128.
    const int width = 640;
    for (int i = 0; i < int(columns.size()); ++i)
        table->setColumnWidth(i, width * columns[size_t(i)].parts / parts);
    // The last column takes whatever the real width and the integer division leave over.
    table->horizontalHeader()->setStretchLastSection(true);
    // Has to follow the column widths, because a long product name wraps according to its column
    // and the row's height depends on that.
    table->resizeRowsToContents();
    // Adds header, rows and a little for the frame, so a short table shows whole without
    // scrolling. If the sum were 634, the minimum would stop at 420 and the table could scroll
    // inside itself.
    int height = table->horizontalHeader()->sizeHint().height() + 4;
    for (int r = 0; r < table->rowCount(); ++r)
        height += table->rowHeight(r);
    table->setMinimumHeight(std::min(height, 420));
    layout->addWidget(table);
    if (costing && estimated > 0) {
        QLabel* total = previewLabel(QStringLiteral("Estimated Purchased Total: ") + number_format::kCurrencyShortPrefix
                                         + AppUtils::formatDouble(Decimal::fromRaw(estimated * Decimal::kScale)),
                                     panel, 14, true);
        total->setObjectName(QStringLiteral("estimatedPurchaseTotal"));
        total->setAlignment(Qt::AlignRight);
        layout->addWidget(total);
    }
    return panel;
}

// Hands the dialog two things it needs to live on its own: a share of the controller, held by the
// builder and copied into the dialog, and its own handle for closing. The caller gets a handle too
// and can close it from outside.
fw::DialogHandle StockInPreviewDialog::show(std::shared_ptr<StockInController> controller)
{
    ScreenPopupOptions options;
    options.showCenter = true;
    options.addPadding = false;
    options.desktopWebPopupWidthFraction = 0.58;
    options.desktopWebPopupMaxHeightFraction = 0.9;
    // A tap outside can close the dialog even while a save runs, so the saved subscription has to
    // expect a dialog that is already gone.
    options.barrierDismissible = true;
    return showScreenDesignInPopup(
        [controller = std::move(controller)](const fw::RouteContext& ctx) -> QWidget* {
            return new StockInPreviewDialog(controller, ctx.dialog());
        },
        options);
}
