/*
 * Shows the form for adding or editing a raw material and hands back the saved product. A shared
 * RawMaterialQuickAdd holds all typed values, the image list and the saving flag; the widgets
 * write the user's edits into it and follow its observable values. Saving runs as a coroutine on
 * that form and closes the dialog with the product once it succeeds. The show function creates the
 * form, opens the view on it and waits for the dialog's outcome.
 */
#include "app/modules/products_listing/web/views/raw_material_popup.h"

#include "app/base/json/json_read.h"
#include "app/core/config/config_readers.h"
#include "app/core/session/app_config_store.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "app/custom_widgets/layout/titles_with_close.h"
#include "app/custom_widgets/dialogs/screen_popup.h"
#include "app/custom_widgets/images/product_cached_network_image.h"
#include "app/custom_widgets/layout/layout_clearing.h"
#include "app/custom_widgets/text/pixel_label.h"
#include "app/models/unit.h"
#include "app/modules/products_listing/shared/controllers/raw_material_quick_add.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"
#include "framework/route_context.h"
#include "framework/subscription.h"

#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace {

// Word wrap is on for every label made here, so long hints break into lines instead of widening
// the pop-up.
QLabel* rawPopupLabel(const QString& text, QWidget* parent, int px, QFont::Weight weight = QFont::Normal)
{
    QLabel* l = kit::pixelLabel(text, px, weight, parent);
    l->setWordWrap(true);
    return l;
}

// The widgets keep no state of their own that matters for saving: each edit goes to the form at
// once, and runSave passes on nothing but that form.
class RawMaterialPopupView : public QWidget {
public:
    // The widgets are filled from the form before any signal is connected, so setting the first
    // values writes nothing back to it.
    RawMaterialPopupView(std::shared_ptr<RawMaterialQuickAdd> form, fw::DialogHandle dialog)
        : m_form(std::move(form)),
          m_dialog(std::move(dialog))
    {
        setObjectName(QStringLiteral("RawMaterialPopupView"));
        // The handlers below hold this plain pointer. They are connected with the view as context,
        // and m_form keeps the form alive as long as the view.
        RawMaterialQuickAdd* f = m_form.get();
        auto* root = new QVBoxLayout(this);
        root->setContentsMargins(20, 16, 20, 16);
        root->setSpacing(10);
        auto* head = new QHBoxLayout;
        auto* titles = new QVBoxLayout;
        QLabel* title = rawPopupLabel(f->title(), this, 18, QFont::DemiBold);
        title->setObjectName(QStringLiteral("rawMaterialTitle"));
        titles->addWidget(title);
        QLabel* sub = rawPopupLabel(QStringLiteral("Name, price per 1 unit, and product unit are required."), this, 12);
        sub->setStyleSheet(QStringLiteral("color:%1").arg(AppColors::instance().shade600.name()));
        titles->addWidget(sub);
        QPushButton* close = kit::titlesWithClose(head, titles, QStringLiteral("closeRawMaterial"), this);
        root->addLayout(head);

        root->addWidget(buildImageSection());
        root->addWidget(rawPopupLabel(QStringLiteral("Product Name"), this, 12));
        auto* name = new QLineEdit(f->name, this);
        name->setObjectName(QStringLiteral("rawMaterialName"));
        name->setMaxLength(100);
        root->addWidget(name);
        auto* row = new QHBoxLayout;
        auto* priceCol = new QVBoxLayout;
        priceCol->addWidget(rawPopupLabel(QStringLiteral("Price per 1 unit (Rs.)"), this, 12));
        auto* price = new QLineEdit(f->priceText, this);
        price->setObjectName(QStringLiteral("rawMaterialPrice"));
        // Digits alone, up to twelve, and an empty field is allowed. So 250 can be typed, while
        // the dot of 2.5 and a minus sign are refused.
        price->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,12}")), price));
        priceCol->addWidget(price);
        auto* unitCol = new QVBoxLayout;
        unitCol->addWidget(rawPopupLabel(QStringLiteral("Product Unit"), this, 12));
        auto* unit = new QComboBox(this);
        unit->setObjectName(QStringLiteral("rawMaterialUnit"));
        unit->addItem(QString(), QString()); // no unit chosen yet: the field stands empty
        jsonio::ReadStatus status;
        // The sub-units of all units go into one flat list. The name is what the user sees; the id
        // is the item's data, which is what unitCode is matched with and set from.
        for (const Unit& u : config::configUnits(AppConfigStore::current(), status))
            for (const SubUnit& s : u.subUnits)
                unit->addItem(s.name, s.id);
        // findData answers -1 for a code that is not in the list; that becomes 0, the blank entry.
        unit->setCurrentIndex(std::max(0, unit->findData(f->unitCode)));
        unitCol->addWidget(unit);
        row->addLayout(priceCol, 1);
        row->addLayout(unitCol, 1);
        root->addLayout(row);
        auto* hint = new QFrame(this);
        hint->setObjectName(QStringLiteral("rawMaterialHint"));
        // The rule names the frame by its object name, so the background and rounding do not
        // spread to the labels inside it.
        hint->setStyleSheet(QStringLiteral("#rawMaterialHint{background:%1;border-radius:8px;}")
                                .arg(colourAtOpacity(AppColors::primary(), 0.08).name(QColor::HexArgb)));
        auto* hl = new QVBoxLayout(hint);
        hl->addWidget(rawPopupLabel(QStringLiteral("ⓘ  Selling price always applies to exactly 1 unit of the product unit you "
                                                   "select above (e.g. 1 gm, 1 box, 1 piece)."),
                                    hint, 12));
        auto* preview = rawPopupLabel(QString(), hint, 12, QFont::DemiBold);
        preview->setObjectName(QStringLiteral("rawMaterialPreview"));
        hl->addWidget(preview);
        root->addWidget(hint);
        // Adds a check box with a grey line of explanation under it and returns the box. Each call
        // appends to the root layout, so the order of the calls is the order on screen.
        auto tile = [this, root](const QString& title, const QString& line, const QString& name, bool on) {
            auto* box = new QCheckBox(title, this);
            box->setObjectName(name);
            box->setChecked(on);
            root->addWidget(box);
            QLabel* l = rawPopupLabel(line, this, 12);
            l->setStyleSheet(QStringLiteral("color:%1;margin-left:26px;").arg(AppColors::instance().shade600.name()));
            root->addWidget(l);
            return box;
        };
        QCheckBox* available = tile(QStringLiteral("Available"), QStringLiteral("Show this raw material as available for use."),
                                    QStringLiteral("rawMaterialAvailable"), f->isAvailable);
        QCheckBox* individual = tile(QStringLiteral("Want to sell as individual product?"),
                                     QStringLiteral("Allow selling this raw material directly at point of sale."),
                                     QStringLiteral("rawMaterialSellIndividually"), f->sellAsIndividual);
        auto* foot = new QHBoxLayout;
        foot->addStretch();
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
        cancel->setObjectName(QStringLiteral("cancelRawMaterial"));
        auto* save = new QPushButton(f->isCreate ? QStringLiteral("Save") : QStringLiteral("Update"), this);
        save->setObjectName(QStringLiteral("saveRawMaterial"));
        // The paler disabled colour is what the user sees while a save is running.
        save->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border-radius:6px;padding:8px 18px;}"
                                           "QPushButton:disabled{background:%2;}")
                                .arg(AppColors::primary().name(), AppColors::primary().lighter(150).name()));
        foot->addWidget(cancel);
        foot->addWidget(save);
        root->addLayout(foot);

        // Index 0 is the blank entry, so the preview is asked for with an empty unit until a real
        // one is chosen. An empty answer hides the line, so it leaves no gap in the hint box.
        auto refreshPreview = [f, preview, unit] {
            const QString text = f->pricePreview(unit->currentIndex() > 0 ? unit->currentText() : QString());
            preview->setText(text.isEmpty() ? QString() : QStringLiteral("Example: ") + text);
            preview->setVisible(!text.isEmpty());
        };
        // textEdited fires for the user's typing and not for setText. The form is updated before
        // the preview, since pricePreview takes the unit alone as argument and has to get the rest
        // from the form.
        connect(name, &QLineEdit::textEdited, this, [f, refreshPreview](const QString& t) {
            f->name = t;
            refreshPreview();
        });
        connect(price, &QLineEdit::textEdited, this, [f, refreshPreview](const QString& t) {
            f->priceText = t;
            refreshPreview();
        });
        // Fires when the user picks an entry, not when code sets the index. Going back to the
        // blank entry clears the form's unit code.
        connect(unit, &QComboBox::activated, this, [f, unit, refreshPreview](int index) {
            f->unitCode = unit->itemData(index).toString();
            refreshPreview();
        });
        connect(available, &QCheckBox::toggled, this, [f](bool on) { f->isAvailable = on; });
        connect(individual, &QCheckBox::toggled, this, [f](bool on) { f->sellAsIndividual = on; });
        // The cross and Cancel close without a value, which show reports as no product.
        connect(close, &QPushButton::clicked, this, [this] { m_dialog.close(); });
        connect(cancel, &QPushButton::clicked, this, [this] { m_dialog.close(); });
        connect(save, &QPushButton::clicked, this, [this] { fw::spawn(runSave(), QStringLiteral("products.rawMaterial.save")); });
        // The button is off while a save runs, so a second click cannot start another. m_bindings
        // is a member and so is destroyed before the child widgets, the button among them.
        m_bindings += f->isSaving.subscribe([save](bool saving) { save->setEnabled(!saving); });
        // The first values caused no signal, so the preview has to be worked out once by hand.
        refreshPreview();
    }

private:
    // "Product image" (optional): an Upload tile without one; with one, the picture with a remove
    // button and "Change" beside it.
    QWidget* buildImageSection()
    {
        // The section's frame is built once. The row inside it is the part that changes with the
        // images, so m_imageRow must be set before rebuildImage runs.
        auto* section = new QWidget(this);
        auto* v = kit::flatLayout<QVBoxLayout>(section, 6);
        auto* head = new QHBoxLayout;
        head->addWidget(rawPopupLabel(QStringLiteral("Product image"), section, 12));
        QLabel* optional = rawPopupLabel(QStringLiteral("Optional"), section, 10);
        optional->setStyleSheet(
            QStringLiteral("background:%1;border-radius:6px;padding:1px 6px;").arg(AppColors::instance().borderSoft.name()));
        head->addWidget(optional);
        head->addStretch();
        v->addLayout(head);
        auto* row = new QWidget(section);
        m_imageRow = kit::flatLayout<QHBoxLayout>(row, 10);
        v->addWidget(row);
        // The subscription covers later changes of the image list; the direct call after it draws
        // the present state.
        m_bindings += m_form->imageUrls.subscribe([this](const QStringList&) { rebuildImage(); });
        rebuildImage();
        return section;
    }

    // Empties the row and builds it again for the current image list, instead of switching widgets
    // on and off. The widgets made here live until the next change, so no pointers to them are
    // kept.
    void rebuildImage()
    {
        kit_layout::clearLayout(m_imageRow);
        QWidget* holder = m_imageRow->parentWidget();
        // The capture handler holds its own share of the form and passes it on, so a capture still
        // under way has a form to write to even if the pop-up is closed meanwhile.
        std::shared_ptr<RawMaterialQuickAdd> form = m_form;
        auto capture = [form] {
            fw::spawn(RawMaterialQuickAdd::captureImage(form), QStringLiteral("products.rawMaterial.image"));
        };
        const QStringList& urls = form->imageUrls.value();
        constexpr int side = 88;
        if (urls.isEmpty()) {
            auto* upload = new QPushButton(QStringLiteral("📷\nUpload"), holder);
            upload->setObjectName(QStringLiteral("rawMaterialUploadImage"));
            upload->setFixedSize(side, side);
            upload->setStyleSheet(QStringLiteral("QPushButton{border:1px dashed %1;border-radius:10px;background:transparent;}")
                                      .arg(AppColors::instance().borderStrong.name()));
            // The button is its own context, so the connection goes when the row is cleared.
            connect(upload, &QPushButton::clicked, upload, capture);
            m_imageRow->addWidget(upload);
        } else {
            auto* tile = new QFrame(holder);
            tile->setObjectName(QStringLiteral("rawMaterialImageTile"));
            tile->setFixedSize(side, side);
            tile->setStyleSheet(QStringLiteral("#rawMaterialImageTile{border:1px solid %1;border-radius:10px;}")
                                    .arg(AppColors::primary().name()));
            ProductCachedNetworkImage::Options o;
            // One picture is shown: the first, even if the list holds more.
            o.imageUrl = urls.front();
            // 88 less 2 is 86, and the picture is moved in by 1, which leaves the tile's border of
            // one pixel visible on all sides.
            o.width = side - 2;
            o.height = side - 2;
            auto* image = new ProductCachedNetworkImage(o, tile);
            image->move(1, 1);
            // Created after the picture under the same parent, so it is stacked above it and gets
            // the clicks.
            auto* remove = new QToolButton(tile);
            remove->setObjectName(QStringLiteral("rawMaterialRemoveImage"));
            remove->setText(QStringLiteral("✕"));
            remove->setFixedSize(20, 20);
            // 88 - 20 - 4 = 64 from the left, which leaves 4 pixels to the right edge, the same as
            // at the top.
            remove->move(side - 20 - 4, 4);
            remove->setStyleSheet(QStringLiteral("QToolButton{background:rgba(0,0,0,0.65);color:white;border-radius:10px;}"));
            connect(remove, &QToolButton::clicked, remove, [form] { form->removeImage(); });
            m_imageRow->addWidget(tile);
            auto* change = new QPushButton(QStringLiteral("✎  Change"), holder);
            change->setObjectName(QStringLiteral("rawMaterialChangeImage"));
            change->setFlat(true);
            connect(change, &QPushButton::clicked, change, capture);
            m_imageRow->addWidget(change, 0, Qt::AlignVCenter);
        }
        // Keeps the row's content to the left. It is added on each rebuild because the row was
        // cleared at the start.
        m_imageRow->addStretch();
    }

    // Saves the form and closes the pop-up if that gave a product. The view may be destroyed while
    // the save is awaited, so the form and the dialog handle are copied into the coroutine's frame
    // first and no member is touched after the wait.
    QCoro::Task<void> runSave()
    {
        std::shared_ptr<RawMaterialQuickAdd> form = m_form;
        const fw::DialogHandle dialog = m_dialog;
        auto saving = form->save();
        std::optional<Product> saved = co_await std::move(saving);
        // Without a product the pop-up stays open with everything typed still in place. A dialog
        // that was closed during the save is not closed again.
        if (saved && dialog.isOpen())
            dialog.close(std::any(*saved));
    }

    std::shared_ptr<RawMaterialQuickAdd> m_form;
    fw::DialogHandle m_dialog;
    // Belongs to the row widget made in buildImageSection, which is also the parent of the widgets
    // placed in it.
    QHBoxLayout* m_imageRow = nullptr;
    fw::SubscriptionBag m_bindings;
};

} // namespace

// An existing product puts the form into editing, none into creating; the form itself makes that
// choice and offers it as isCreate and title.
QCoro::Task<std::optional<Product>> RawMaterialPopup::show(Business business, std::optional<Product> existing)
{
    ScreenPopupOptions options;
    options.showCenter = true;
    options.addPadding = false;
    options.desktopWebPopupWidthFraction = 0.44;
    options.desktopWebPopupMaxHeightFraction = 0.9;
    // A tap beside the pop-up does not close it, so half-typed values are not lost by a stray
    // click.
    options.barrierDismissible = false;
    // Shared between this coroutine, the builder and the view, so the form lives until the last of
    // them lets go.
    auto form = std::make_shared<RawMaterialQuickAdd>(std::move(business), std::move(existing));
    const fw::DialogHandle handle = showScreenDesignInPopup(
        [form](const fw::RouteContext& ctx) -> QWidget* { return new RawMaterialPopupView(form, ctx.dialog()); }, options);
    // The type must match what runSave puts into the close call, a Product. The local keeps the
    // awaited object alive while this coroutine is suspended.
    const auto closed = handle.outcome<Product>();
    const fw::RouteOutcome<Product> outcome = co_await closed;
    // Closing without saving gives no value, which becomes nullopt for the caller.
    if (!outcome.hasValue() || !outcome.value)
        co_return std::nullopt;
    co_return *outcome.value;
}
