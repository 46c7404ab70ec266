/*
 * Builds the pop-up in which a raw material is entered and resolves it to the saved product. The
 * constructor lays out the fields once and ties them to the controller: taps and switches call
 * into it, and its observable values flow back into the picture tile, price example, switches and
 * Save button. Only the picture tile is rebuilt later, each time the image list changes.
 * openRawMaterialQuickAddDialog() creates the controller and passes it to the view through the
 * closing-dialog helper.
 */
#include "app/modules/product_editor/web/views/add_raw_material_web_popup_view.h"
#include "app/modules/product_editor/web/views/editor_label.h"

#include "app/custom_widgets/layout/titles_with_close.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/controls/switch_tile.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/custom_widgets/images/cached_network_image_customer.h"
#include "app/custom_widgets/layout/layout_clearing.h"
#include "app/modules/product_editor/shared/controllers/add_raw_material_web_popup_controller.h"
#include "app/modules/product_editor/shared/widgets/picker_grid_view.h"
#include "app/modules/product_editor/web/views/closing_dialog.h"
#include "app/modules/product_editor/web/views/select_sub_unit_view.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

using product_editor_ui::plainLabel;

// Coloured through a palette role and not a fixed colour, so the line follows the theme.
QFrame* rawQuickAddDivider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setForegroundRole(QPalette::Mid);
    return line;
}

} // namespace

// What must outlive the constructor. The order matters: members are destroyed last to first, so
// `bindings` ends the subscriptions while the controller still exists. The child widgets go later
// still, with the QWidget base, so no subscription can reach a deleted label or switch.
struct AddRawMaterialWebPopupView::Parts {
    std::shared_ptr<AddRawMaterialWebPopupController> controller;
    pickerparts::OutlinedBox* imageTile = nullptr;
    QVBoxLayout* imageBody = nullptr;
    QPushButton* change = nullptr;
    fw::SubscriptionBag bindings;
};

AddRawMaterialWebPopupView::AddRawMaterialWebPopupView(std::shared_ptr<AddRawMaterialWebPopupController> controller,
                                                       QWidget* parent)
    : QWidget(parent),
      m_parts(std::make_unique<Parts>())
{
    setObjectName(QStringLiteral("addRawMaterialWebPopupView"));
    setMinimumWidth(560);
    auto& p = *m_parts;
    p.controller = std::move(controller);
    // A raw pointer for the callbacks, kept valid by the shared one in Parts. Several callbacks
    // are stored in the controller's own observable values; a shared pointer captured there would
    // make the controller keep itself alive.
    auto* c = p.controller.get();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(10);

    auto* header = new QHBoxLayout();
    auto* icon = plainLabel(QStringLiteral("🧪"), this, 18);
    icon->setFixedSize(40, 40);
    icon->setAlignment(Qt::AlignCenter);
    icon->setStyleSheet(QStringLiteral("background:rgba(31,111,235,35);border-radius:10px;"));
    header->addWidget(icon, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout();
    auto* title = plainLabel(c->title(), this, 15, true);
    title->setObjectName(QStringLiteral("rawQuickAddTitle"));
    titles->addWidget(title);
    auto* subtitle = plainLabel(QStringLiteral("Name, price per 1 unit, and product unit are required."), this);
    subtitle->setForegroundRole(QPalette::PlaceholderText);
    titles->addWidget(subtitle);
    QPushButton* close = kit::titlesWithClose(header, titles, QStringLiteral("rawQuickAddClose"), this);
    column->addLayout(header);
    column->addWidget(rawQuickAddDivider(this));

    // Picture: optional, one tile.
    auto* imageHead = new QHBoxLayout();
    imageHead->addWidget(plainLabel(QStringLiteral("Product image"), this, 0, true));
    auto* optional = plainLabel(QStringLiteral("Optional"), this, 8);
    optional->setStyleSheet(QStringLiteral("background:rgba(128,128,128,40);border-radius:6px;padding:1px 6px;"));
    imageHead->addWidget(optional);
    imageHead->addStretch();
    column->addLayout(imageHead);
    auto* imageRow = new QHBoxLayout();
    p.imageTile = new pickerparts::OutlinedBox(this);
    p.imageTile->setObjectName(QStringLiteral("rawQuickAddImage"));
    p.imageTile->setFixedSize(96, 96);
    p.imageTile->setCursor(Qt::PointingHandCursor);
    p.imageBody = new QVBoxLayout(p.imageTile);
    // The tile is 96 wide, so margins of 3 leave 90, the exact size of the picture put in later.
    // They also keep it clear of the highlighted outline, whose 2 pixel pen runs one pixel inside
    // the edge.
    p.imageBody->setContentsMargins(3, 3, 3, 3);
    imageRow->addWidget(p.imageTile);
    p.change = new QPushButton(QStringLiteral("✎ Change"), this);
    p.change->setObjectName(QStringLiteral("rawQuickAddChangeImage"));
    p.change->setFlat(true);
    imageRow->addWidget(p.change, 0, Qt::AlignVCenter);
    imageRow->addStretch();
    column->addLayout(imageRow);

    column->addWidget(new kit::TextInputField(
        c->nameField, {.name = QStringLiteral("rawQuickAddName"), .labelText = QStringLiteral("Product Name"), .maxLength = 100},
        this));
    auto* priceRow = new QHBoxLayout();
    priceRow->addWidget(new kit::TextInputField(
        c->priceField, {.name = QStringLiteral("rawQuickAddPrice"), .labelText = QStringLiteral("Price per 1 unit (Rs.)")},
        this));
    priceRow->addWidget(
        new kit::TextInputField(c->unitField,
                                {.name = QStringLiteral("rawQuickAddUnit"),
                                 .labelText = QStringLiteral("Product Unit"),
                                 .readOnly = true,
                                 .isDropDown = true,
                                 .onClick = [c] { fw::spawn(c->selectProductUnit(), QStringLiteral("rawMaterial.unit")); }},
                                this));
    column->addLayout(priceRow);

    auto* hint = new QFrame(this);
    hint->setObjectName(QStringLiteral("rawQuickAddHint"));
    // The selector must match the object name set above. Without one, the rule would also apply to
    // the labels inside, and each would paint the tint again over the frame's.
    hint->setStyleSheet(QStringLiteral("#rawQuickAddHint{background:rgba(31,111,235,22);border-radius:8px;}"));
    auto* hintColumn = new QVBoxLayout(hint);
    hintColumn->setContentsMargins(10, 8, 10, 8);
    hintColumn->addWidget(plainLabel(QStringLiteral("ⓘ Selling price always applies to exactly 1 unit of the product unit you "
                                                    "select above (e.g. 1 gm, 1 box, 1 piece)."),
                                     hint));
    auto* preview = plainLabel({}, hint, 0, true);
    preview->setObjectName(QStringLiteral("rawQuickAddPreview"));
    hintColumn->addWidget(preview);
    column->addWidget(hint);

    // Takes its starting value from the controller and writes each toggle back to it; the
    // subscription near the end of the constructor carries changes the other way. The second
    // switch works alike.
    auto* available = new SwitchTile(
        QStringLiteral("Available"), QStringLiteral("Show this raw material as available for use."), c->isAvailable.value(),
        [c](bool on) { c->isAvailable.set(on); }, this);
    available->setObjectName(QStringLiteral("rawQuickAddAvailable"));
    column->addWidget(available);
    auto* individual = new SwitchTile(
        QStringLiteral("Want to sell as individual product?"),
        QStringLiteral("Allow selling this raw material directly at point of sale."), c->sellAsIndividual.value(),
        [c](bool on) { c->sellAsIndividual.set(on); }, this);
    individual->setObjectName(QStringLiteral("rawQuickAddSellAsIndividual"));
    column->addWidget(individual);
    // Takes up spare height, so the divider and the footer stay at the bottom of a taller dialog.
    column->addStretch();
    column->addWidget(rawQuickAddDivider(this));

    auto* footer = new QHBoxLayout();
    footer->addStretch();
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("rawQuickAddCancel"));
    cancel->setMinimumSize(120, 40);
    footer->addWidget(cancel);
    CustomButtonOptions saveOptions;
    saveOptions.isEnabled = std::make_shared<fw::Rx<bool>>(true);
    // Held by shared pointer because `saveOptions` is a local: the button and the isSaving
    // subscription below share this one value after the constructor has returned.
    saveOptions.isLoading = std::make_shared<fw::Rx<bool>>(false);
    saveOptions.expandWidth = false;
    saveOptions.buttonHeight = 40;
    saveOptions.buttonPadding = QMargins(28, 0, 28, 0);
    auto* save = new CustomButtonNew(
        c->saveLabel(), [c] { fw::spawn(c->save(), QStringLiteral("rawMaterial.save")); }, saveOptions, this);
    save->setObjectName(QStringLiteral("rawQuickAddSave"));
    footer->addWidget(save);
    column->addLayout(footer);

    QObject::connect(close, &QPushButton::clicked, this, [c] { c->cancel(); });
    QObject::connect(cancel, &QPushButton::clicked, this, [c] { c->cancel(); });
    QObject::connect(p.change, &QPushButton::clicked, this,
                     [c] { fw::spawn(c->handleImageCapture(), QStringLiteral("rawMaterial.image")); });

    // Rebuilds the tile's contents from the image list: an upload button when it is empty,
    // otherwise the picture with a remove button. The outline's highlight and the Change button
    // follow the same test, so all three agree. New widgets are children of the tile, which owns
    // them.
    auto showImage = [this, c] {
        auto& parts = *m_parts;
        kit_layout::clearLayout(parts.imageBody);
        const bool has = !c->imageUrls.empty();
        parts.imageTile->setHighlighted(has);
        parts.change->setVisible(has);
        if (!has) {
            auto* upload = new QPushButton(QStringLiteral("🖼\nUpload"), parts.imageTile);
            upload->setObjectName(QStringLiteral("rawQuickAddUpload"));
            upload->setFlat(true);
            upload->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            QObject::connect(upload, &QPushButton::clicked, parts.imageTile,
                             [c] { fw::spawn(c->handleImageCapture(), QStringLiteral("rawMaterial.image")); });
            parts.imageBody->addWidget(upload);
            return;
        }
        // Only the first address is shown, however many the list holds; the empty case has
        // returned above, so at(0) cannot throw.
        auto* picture = new CachedNetworkImageCustomer(
            {.source = c->imageUrls.at(0), .width = 90, .height = 90, .radius = CornerRadii::all(8)}, parts.imageTile);
        picture->setObjectName(QStringLiteral("rawQuickAddPicture"));
        parts.imageBody->addWidget(picture);
        auto* remove = new QPushButton(QStringLiteral("✕"), parts.imageTile);
        remove->setObjectName(QStringLiteral("rawQuickAddRemoveImage"));
        remove->setFixedSize(22, 22);
        remove->setStyleSheet(QStringLiteral("QPushButton{background:#DC2626;color:white;border-radius:11px;font-weight:700;}"));
        // Placed by hand over the picture's corner: 96 - 26 gives x = 70, and a width of 22 ends
        // at 92, leaving 4 pixels at the right as at the top. raise() puts it above the picture,
        // and show() is needed because a child added to an already visible parent stays hidden.
        remove->move(parts.imageTile->width() - 26, 4);
        remove->raise();
        remove->show();
        QObject::connect(remove, &QPushButton::clicked, parts.imageTile, [c] { c->removeImage(); });
    };
    p.bindings += c->imageUrls.subscribe([showImage](const auto&) { showImage(); });
    // Draws the tile for the images the controller already holds, without waiting for a first
    // change.
    showImage();
    // Blank text hides the label altogether, so the hint box closes up around its sentence. A
    // preview of "Rs. 5 per gm" would show as "Example: Rs. 5 per gm".
    p.bindings += c->pricePerUnitPreview.subscribe([preview](const QString& text) {
        preview->setText(text.trimmed().isEmpty() ? QString() : QStringLiteral("Example: ") + text);
        preview->setVisible(!text.trimmed().isEmpty());
    });
    // Sets the label for the value present at opening.
    preview->setText(c->pricePerUnitPreview.value().isEmpty() ? QString()
                                                              : QStringLiteral("Example: ") + c->pricePerUnitPreview.value());
    preview->setVisible(!c->pricePerUnitPreview.value().isEmpty());
    p.bindings += c->isAvailable.subscribe([available](bool on) { available->setValue(on); });
    p.bindings += c->sellAsIndividual.subscribe([individual](bool on) { individual->setValue(on); });
    // Passes the controller's saving state to the button's loading value. The lambda holds its own
    // share of that value and not a pointer to the button.
    p.bindings += c->isSaving.subscribe([loading = saveOptions.isLoading](bool on) { loading->set(on); });
}

// Defaulted here, where Parts is a complete type, as std::unique_ptr needs that to delete it.
AddRawMaterialWebPopupView::~AddRawMaterialWebPopupView() = default;

// The card is painted from the palette and not set by a stylesheet, which would also reach the
// fields and buttons inside.
void AddRawMaterialWebPopupView::paintEvent(QPaintEvent*)
{
    pickerparts::paintRoundedPanel(this);
}

// `existing` goes to the controller as it came, also when empty, and the view takes its title and
// save label from there. The view keeps a share of the controller in Parts, so the raw pointers in
// its callbacks hold as long as those parts do.
QCoro::Task<std::optional<Product>> openRawMaterialQuickAddDialog(fw::Navigator& navigator,
                                                                  std::shared_ptr<ProductFormEnvironment> environment,
                                                                  Business business, std::optional<Product> existing)
{
    auto controller =
        std::make_shared<AddRawMaterialWebPopupController>(std::move(environment), std::move(business), std::move(existing));
    fw::PopupOptions options;
    // A click outside does not close the dialog, so a stray one cannot discard what was typed;
    // Cancel and the close button both go through the controller's cancel().
    options.barrierDismissible = false;
    options.name = QStringLiteral("/add-raw-material");
    auto opening = openClosingDialog<Product>(navigator, std::move(controller), std::move(options),
                                              [](std::shared_ptr<AddRawMaterialWebPopupController> c) {
                                                  return new AddRawMaterialWebPopupView(std::move(c));
                                              });
    co_return co_await std::move(opening);
}
