/*
 * Builds the product form once, in the constructor, and from then on changes it through
 * subscriptions to the controller's observables. The text fields belong to the controller and the
 * widgets show them, so typed values outlast a widget that is hidden or rebuilt. The usual pattern
 * is a lambda that reads the present state and sets visibility or content, subscribed to the
 * observables it follows and called once by hand for the first state. Variation cards are torn
 * down and rebuilt instead. Fields and cards are registered by name, so that the controller can
 * ask for one to be scrolled into view.
 */
#include "app/modules/product_editor/web/views/create_update_product_web_view.h"

#include "app/custom_widgets/controls/outlined_tap_box.h"
#include "app/custom_widgets/controls/selection_controls.h"
#include "app/custom_widgets/fields/field_validation.h"
#include "app/custom_widgets/fields/length_counter.h"
#include "app/modules/product_editor/web/views/editor_label.h"

#include "app/custom_widgets/controls/choice_chips.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/cards/pair_grid_layout.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/controls/icon_tool_button.h"
#include "app/custom_widgets/controls/switch_tile.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/images/image_drop_zone.h"
#include "app/custom_widgets/images/product_cached_network_image.h"
#include "app/custom_widgets/layout/layout_clearing.h"
#include "app/custom_widgets/layout/web_shell_spacing.h"
#include "app/custom_widgets/pickers/custom_date_picker.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/core/utils/business_date_time.h"
#include "app/theme/material_icon.h"
#include "app/modules/product_editor/shared/controllers/create_update_product_web_controller.h"
#include "app/modules/product_editor/shared/controllers/select_raw_materials_web_popup_controller.h"
#include "app/modules/product_editor/web/views/component_tables.h"
#include "app/modules/product_editor/web/views/option_group_card.h"
#include "app/modules/product_editor/web/views/raw_materials_management_section.h"
#include "app/modules/product_editor/web/views/reservation_rules_view.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/text/cut_lines.h"
#include "framework/animation.h"
#include "framework/async.h"

#include <QtCore/QPointer>
#include <QtGui/QIcon>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

namespace {

using product_editor_ui::plainLabel;

// A titled card; its body layout is returned.
QVBoxLayout* section(QVBoxLayout* into, QWidget* parent, const QString& title, QWidget** card = nullptr)
{
    auto* frame = new kitcards::ThemedCard({}, parent);
    // The heading serves as the object name too, emoji included, so a lookup by name has to use
    // the exact text.
    frame->setObjectName(title);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);
    column->addWidget(plainLabel(title, frame, 13, true));
    into->addWidget(frame);
    // `card` is for callers that must hide the whole section later: the returned layout has no
    // visibility of its own, the frame has.
    if (card)
        *card = frame;
    return column;
}

QPushButton* chip(const QString& text, const QString& name, QWidget* parent)
{
    return kit::toggleChip(text, name, parent);
}

// The link that adds an option group, with its add icon.
QPushButton* addGroupLink(const QString& name, QWidget* parent)
{
    auto* add = new QPushButton(QStringLiteral("Add Option Group"), parent);
    add->setObjectName(name);
    kitlooks::linkButton(add);
    // Drawn at the button's device pixel ratio, so that the icon stays sharp on a scaled screen.
    add->setIcon(QIcon(materialicons::pixmap(MaterialIcon::add, 18, AppColors::primary(), add->devicePixelRatioF())));
    return add;
}

// A labelled cell that lines up with the text fields of its row: the label above, then a bordered
// box of a field's height holding `content` at `alignment`.
QWidget* companionCell(const QString& label, QWidget* content, Qt::Alignment alignment, const QString& name, QWidget* parent)
{
    auto* cell = new QWidget(parent);
    cell->setObjectName(name);
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* caption = plainLabel(label, cell);
    caption->setObjectName(name + QStringLiteral("Label"));
    column->addWidget(caption);
    auto* box = new kitcards::ThemedCard({.borderWidth = 1, .border = kit::formBorder(), .radius = customSizeScaler(8)}, cell);
    // The scaled field height is rounded to a whole pixel because setMinimumHeight takes an int.
    // It is a lower bound, so taller content still makes the box grow.
    box->setMinimumHeight(int(std::lround(customSizeScaler(kit::kFieldHeight))));
    auto* inside = new QHBoxLayout(box);
    inside->setContentsMargins(12, 4, 12, 4);
    content->setParent(box);
    inside->addWidget(content, 1, alignment);
    column->addWidget(box);
    // Takes up the spare height when a neighbour in the row is taller, which keeps the caption and
    // box at the top, level with the text fields beside them.
    column->addStretch(1);
    return cell;
}

// The discount a price pair gives, in its labelled cell: "33%", or an em dash while there is none.
QWidget* discountBox(fw::Rx<QString>& text, const QString& name, QWidget* parent, fw::SubscriptionBag& bindings)
{
    auto* value = new QLabel(parent);
    value->setObjectName(name);
    // An empty text is how the controller says that there is no discount to show.
    auto show = [value](const QString& t) { value->setText(t.isEmpty() ? QStringLiteral("—") : t); };
    // The subscription holds a plain pointer to the label, so the caller's bag must be emptied
    // before the label is deleted. The product's box uses the view's long-lived bag, a variation's
    // box uses cardBindings, which is cleared before its card is torn down.
    bindings += text.subscribe(show);
    show(text.value());
    return companionCell(QStringLiteral("Discount"), value, Qt::AlignLeft | Qt::AlignVCenter, name + QStringLiteral("Box"), parent);
}

// `groups` read at `variationIndex` (-1: the product's own), one card per group `gap` apart, or
// `empty` in a bordered box.
void fillGroupCards(QVBoxLayout* into, const std::shared_ptr<CreateUpdateProductWebController>& controller, int variationIndex,
                    const fw::RxList<OptionGroup>& groups, const QString& empty, const QString& emptyName, int gap,
                    QWidget* parent)
{
    // The whole list is built anew because a card is created with its group's position. Removing
    // group 0 of three turns 1 and 2 into 0 and 1, and cards kept from before would still act on
    // the old positions. Clearing also removes the notice for an empty list once a group exists.
    kit_layout::clearLayout(into);
    into->setSpacing(gap);
    if (groups.empty()) {
        auto* box = new kitcards::ThemedCard({.borderWidth = 1, .border = kit::formBorder(), .radius = customSizeScaler(10)},
                                             parent);
        box->setObjectName(emptyName);
        auto* row = new QVBoxLayout(box);
        row->setContentsMargins(12, 14, 12, 14);
        auto* text = plainLabel(empty, box);
        text->setAlignment(Qt::AlignCenter);
        row->addWidget(text);
        into->addWidget(box);
        return;
    }
    for (size_t g = 0; g < groups.size(); ++g)
        into->addWidget(new OptionGroupCard(controller, variationIndex, int(g), groups.at(g), parent));
}

} // namespace

// What the view keeps after construction. Members are destroyed in reverse order, so both
// subscription bags end before the controller is released. The whole struct goes before the
// QWidget base deletes the child widgets, so no subscribed lambda is left pointing at a deleted
// label or switch.
struct CreateUpdateProductWebView::Parts {
    std::shared_ptr<CreateUpdateProductWebController> controller;
    // For subscriptions whose widgets last as long as the view; those on widgets inside a
    // variation card belong in cardBindings.
    fw::SubscriptionBag bindings;
    fw::SubscriptionBag cardBindings; // of the variation cards shown now
    // Whether each variation card (by its key) was last built open, so a change of fold animates.
    QHash<QString, bool> shownOpen;
    QScrollArea* scroll = nullptr;
    QWidget* body = nullptr;
    // The places Save can scroll to, by the controller's names: a field's widget with its kit field
    // (which lives as long as the widget), or a variation card alone.
    struct Target {
        // Becomes null by itself when a rebuild deletes the widget, so an entry left over from an
        // earlier card reads as missing and not as a dangling pointer.
        QPointer<QWidget> widget;
        // Null for a card. It is a plain pointer, so `widget` has to be tested before it is used,
        // as elementOf does.
        kit::CustomFieldBase* field = nullptr;
    };
    QHash<QString, Target> targets;
    // insert() replaces an entry of the same name, so the fields of a rebuilt card take over the
    // names of their predecessors. The overloads differ in where the kit field is found: a text
    // input hands over its inner instance, a date picker is the field itself, and a card has none.
    void addTarget(const QString& name, kit::TextInputField* w) { targets.insert(name, {w, &w->instance()}); }
    void addTarget(const QString& name, kit::CustomDatePicker* w) { targets.insert(name, {w, w}); }
    void addTarget(const QString& name, QWidget* card) { targets.insert(name, {card, nullptr}); }
    // The element to bring into view: the field's while it is on screen (not in a closed card),
    // the card's; else nothing.
    QWidget* elementOf(const QString& name) const
    {
        // A name that was not registered yields a default Target with a null widget, so it takes
        // the same way out as a deleted one.
        const Target t = targets.value(name);
        // isVisibleTo(body) asks whether the widget would show if the body did, so the answer does
        // not depend on the window being on screen. A field in a folded card fails the test,
        // because the card's inner widget is hidden; so does an optional field switched off by the
        // settings.
        if (!t.widget || !t.widget->isVisibleTo(body))
            return nullptr;
        return t.field ? kit::FieldValidation::contextForField(t.field) : t.widget.data();
    }
    QVBoxLayout* imagesRow = nullptr;
    QVBoxLayout* variations = nullptr;
    QVBoxLayout* ingredients = nullptr;
    QVBoxLayout* groups = nullptr;
    QVBoxLayout* fixed = nullptr;
};

// Each block is appended to `column`, so the order of the code is the order on the screen. The
// refresh lambdas capture widgets by pointer value, which is why a widget has to be created before
// the lambda that uses it, and why the first refresh comes at the end of its block.
CreateUpdateProductWebView::CreateUpdateProductWebView(std::shared_ptr<CreateUpdateProductWebController> controller,
                                                       bool standalone, QWidget* parent)
    : QWidget(parent),
      m_parts(std::make_unique<Parts>())
{
    Q_UNUSED(standalone);
    setObjectName(QStringLiteral("createUpdateProductWebView"));
    // Parts lives on the heap, so a reference to it stays good after the constructor returns. The
    // category field's icon builder relies on that when it captures `p` by reference.
    auto& p = *m_parts;
    p.controller = std::move(controller);
    // Most lambdas below capture this plain pointer; Parts::controller is what keeps the object
    // behind it alive.
    auto* c = p.controller.get();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    // The button follows two observables of its own, and refreshSave copies the controller's state
    // into them. A separate saveEnabled is needed because isSaveEnabled() is a computed answer
    // that cannot be subscribed to.
    auto saveBusy = std::make_shared<fw::Rx<bool>>(false);
    auto saveEnabled = std::make_shared<fw::Rx<bool>>(c->isSaveEnabled());
    // The kit's action look, as the form's footers have: the whole height of an action button.
    CustomButtonOptions saveLook = actionButtonLook(true);
    saveLook.isEnabled = saveEnabled;
    saveLook.isLoading = saveBusy;
    saveLook.expandWidth = false;
    // A click handler cannot await, so the save coroutine is started through spawn. The button's
    // spinner therefore depends on isSaving and not on this call returning.
    auto* save = new CustomButtonNew(
        QStringLiteral("Save"), [c] { fw::spawn(c->handleNextClickLeftPanel(), QStringLiteral("product.save")); },
        std::move(saveLook));
    save->setObjectName(QStringLiteral("saveProductButton"));
    save->setFixedWidth(140);
    // A product shown from its backup is gone from the business: there is nothing to save it over.
    // A raw material is changed from its own section, not saved from here.
    auto showSave = [c, save] { save->setVisible(!c->isFromBackup() && !c->isRawMaterialMode.value()); };
    p.bindings += c->isRawMaterialMode.subscribe([showSave](bool) { showSave(); });
    showSave();
    // isSaveEnabled() is asked again when saving starts or ends, when the form becomes ready and
    // when the right to edit changes. If its answer comes to depend on something else, that needs
    // a subscription here too, or the button keeps an outdated state.
    auto refreshSave = [c, saveBusy, saveEnabled] {
        saveBusy->set(c->isSaving.value());
        saveEnabled->set(c->isSaveEnabled());
    };
    p.bindings += c->isSaving.subscribe([refreshSave](bool) { refreshSave(); });
    p.bindings += c->isFormReady.subscribe([refreshSave](bool) { refreshSave(); });
    p.bindings += c->fieldsEnabled.subscribe([refreshSave](bool) { refreshSave(); });
    // backResult() is read at the tap and not now, so the form closes with the result as it stands
    // at that moment.
    outer->addWidget(new CustomAppBarCustom([c] { c->environment()->closeForm(c->backResult()); }, QStringLiteral("Product Details"),
                                            {.actions = {save}}, this));

    p.scroll = new QScrollArea(this);
    p.scroll->setObjectName(QStringLiteral("productFormScroll"));
    // Lets the body follow the viewport's width, so the rows reflow with the window; otherwise the
    // scroll area would leave the body at its own size.
    p.scroll->setWidgetResizable(true);
    p.scroll->setFrameShape(QFrame::NoFrame);
    p.body = new QWidget(p.scroll);
    p.body->setObjectName(QStringLiteral("productFormBody"));
    p.scroll->setWidget(p.body);
    outer->addWidget(p.scroll, 1);
    auto* column = new QVBoxLayout(p.body);
    column->setContentsMargins(15, 10, 15, 20);
    column->setSpacing(12);
    QWidget* body = p.body;

    // Product or reservation deal: offered only to a user who may make reservation deals.
    if (c->environment()->hasTaskPermission(CreateUpdateProductWebController::kReservationTask, c->business)) {
        // A bordered box with its label and two radio-style options; the chosen one in the
        // primary colour.
        auto* modeBox = new kitcards::ThemedCard({.borderWidth = 1, .border = kit::formBorder(), .radius = customSizeScaler(10)},
                                                 body);
        modeBox->setObjectName(QStringLiteral("productModeSwitch"));
        auto* modeRow = new QHBoxLayout(modeBox);
        modeRow->setContentsMargins(12, 6, 12, 6);
        modeRow->setSpacing(16);
        modeRow->addWidget(plainLabel(QStringLiteral("Configuration"), modeBox, 0, true));
        // One table feeds both options, and one comparison decides for both: an option is chosen
        // when its `reservation` equals the controller's flag. With the flag true, Reservation
        // compares true to true and is marked, Product compares true to false and is not.
        const struct {
            const char* text;
            const char* name;
            bool reservation;
        } options[] = {{"Product", "modeChip_product", false}, {"Reservation", "modeChip_reservation", true}};
        for (const auto& o : options) {
            auto* option = new QPushButton(modeBox);
            option->setObjectName(QString::fromLatin1(o.name));
            kit::styleBareRowButton(option);
            option->setCursor(Qt::PointingHandCursor);
            auto* inside = new QHBoxLayout(option);
            inside->setContentsMargins(0, 4, 0, 4);
            inside->setSpacing(8);
            auto* mark = new CustomRadioSelection(false, option);
            // The mark lies on top of the button and would take the click for itself. Letting
            // mouse events through, here and on the text, makes the whole row one tap area.
            mark->setAttribute(Qt::WA_TransparentForMouseEvents);
            auto* text = new QLabel(QString::fromLatin1(o.text), option);
            text->setObjectName(QString::fromLatin1(o.name) + QStringLiteral("Text"));
            text->setAttribute(Qt::WA_TransparentForMouseEvents);
            inside->addWidget(mark);
            inside->addWidget(text);
            // QPushButton works out its size from its own text and icon and ignores a layout
            // placed inside it. Without this minimum the empty button could be laid out too small
            // for its mark and label.
            option->setMinimumSize(inside->sizeHint());
            modeRow->addWidget(option);
            // Taken by value, because the lambdas below live on after the loop and its table are
            // gone.
            const bool reservation = o.reservation;
            QObject::connect(option, &QPushButton::clicked, body, [c, reservation] { c->setFormMode(reservation); });
            // The text's colour follows the choice and the theme.
            auto paint = [c, text, reservation] {
                const bool chosen = c->isReservationForm.value() == reservation;
                QPalette palette = text->palette();
                palette.setColor(QPalette::WindowText, chosen ? AppColors::primary() : AppColors::instance().shade900);
                text->setPalette(palette);
                QFont font = text->font();
                font.setBold(chosen);
                text->setFont(font);
            };
            // `paint` has no parameter and reads the flag from the controller, because a change of
            // theme calls it as well and brings no new choice with it.
            kitlooks::followTheme(text, paint);
            auto show = [c, mark, reservation, paint](bool inReservation) {
                mark->setSelected(inReservation == reservation);
                paint();
            };
            p.bindings += c->isReservationForm.subscribe(show);
            show(c->isReservationForm.value());
        }
        modeRow->addStretch();
        column->addWidget(modeBox);
    }

    // Until the product is in the fields, the form says it is loading.
    auto* loading = new QWidget(body);
    loading->setObjectName(QStringLiteral("productFormLoading"));
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->setContentsMargins(0, 40, 0, 40);
    loadingColumn->setSpacing(12);
    loadingColumn->addWidget(new KitSpinner(32, 3, AppColors::primary(), loading), 0, Qt::AlignHCenter);
    auto* loadingText = plainLabel(QStringLiteral("Loading product form…"), loading);
    loadingText->setAlignment(Qt::AlignCenter);
    loadingColumn->addWidget(loadingText);
    column->addWidget(loading);
    // This notice and the barrier near the end of the constructor follow the same flag, so the
    // form stops saying that it is loading when it may begin to accept input.
    p.bindings += c->isFormReady.subscribe([loading](bool ready) { loading->setVisible(!ready); });
    loading->setVisible(!c->isFormReady.value());

    auto* structure = new QWidget(body);
    auto* structureRow = new QHBoxLayout(structure);
    structureRow->setContentsMargins(0, 0, 0, 0);
    auto* simple = chip(QStringLiteral("Simple"), QStringLiteral("structureSimple"), structure);
    auto* withVariations = chip(QStringLiteral("Variation"), QStringLiteral("structureVariation"), structure);
    // Exclusive by default, so checking one chip unchecks the other. The group is a child of
    // `structure` and goes with it.
    auto* structureGroup = new QButtonGroup(structure);
    structureGroup->addButton(simple);
    structureGroup->addButton(withVariations);
    structureRow->addWidget(simple);
    structureRow->addWidget(withVariations);
    structureRow->addStretch();
    QObject::connect(simple, &QPushButton::clicked, body, [c] { c->setProductStructureMode(false); });
    QObject::connect(withVariations, &QPushButton::clicked, body, [c] { c->setProductStructureMode(true); });
    // An exclusive group does not let its checked button be unchecked directly. With Variation
    // checked and `on` false, the first call has no effect and the second,
    // simple->setChecked(true), moves the choice. With `on` true the first call does the work and
    // the second finds Simple unchecked already.
    p.bindings += c->cbDoesProductContainVariation.subscribe([simple, withVariations](bool on) {
        withVariations->setChecked(on);
        simple->setChecked(!on);
    });
    // A reservation deal and a raw material have one structure: the choice is not offered.
    auto showStructure = [c, structure] {
        structure->setVisible(c->showVariationCheckbox.value() && !c->isReservationForm.value()
                              && !c->isRawMaterialMode.value());
    };
    p.bindings += c->showVariationCheckbox.subscribe([showStructure](bool) { showStructure(); });
    p.bindings += c->isReservationForm.subscribe([showStructure](bool) { showStructure(); });
    p.bindings += c->isRawMaterialMode.subscribe([showStructure](bool) { showStructure(); });
    withVariations->setChecked(c->cbDoesProductContainVariation.value());
    simple->setChecked(!c->cbDoesProductContainVariation.value());
    showStructure();
    column->addWidget(structure);

    // Raw-material mode: the business's raw materials instead of the editing sections' extras.
    auto* rawSection = new RawMaterialsManagementSectionWidget(c, body);
    // Added here for its place at the top of the sections; whether it shows is settled by rawMode,
    // once the cards it replaces exist.
    column->addWidget(rawSection);

    // Basic details.
    QWidget* basicCard = nullptr;
    auto* basic = section(column, body, QStringLiteral("📝 Basic details"), &basicCard);
    basic->addWidget(plainLabel(QStringLiteral("Upload Images"), body, 0, true));
    // Pictures dragged from the file manager onto the images upload as picked ones do.
    auto* dropZone = new kit::ImageDropZone(
        [c](const QStringList& files) { fw::spawn(c->dropProductImages(files), QStringLiteral("product.imageDrop")); }, body);
    dropZone->setObjectName(QStringLiteral("productImageDropZone"));
    auto* dropColumn = new QVBoxLayout(dropZone);
    dropColumn->setContentsMargins(6, 6, 6, 6);
    dropColumn->setSpacing(4);
    auto* imageStrip = new QWidget(dropZone);
    imageStrip->setObjectName(QStringLiteral("productImageGrid"));
    auto* imageGrid = new QGridLayout(imageStrip);
    imageGrid->setContentsMargins(0, 0, 0, 0);
    imageGrid->setSpacing(10);
    dropColumn->addWidget(imageStrip);
    // Tapped with three images it says so; else it opens the picker.
    auto* add = new QPushButton(QStringLiteral("Click to upload\nProduct Image"), dropZone);
    add->setObjectName(QStringLiteral("addProductImage"));
    add->setIcon(QIcon(materialicons::pixmap(MaterialIcon::addPhotoAlternate, 24, AppColors::primary(), add->devicePixelRatioF())));
    add->setFixedSize(180, 72);
    QObject::connect(add, &QPushButton::clicked, dropZone, [c] { fw::spawn(c->pickProductImage(), QStringLiteral("product.image")); });
    dropColumn->addWidget(add, 0, Qt::AlignLeft);
    QLabel* dropHint = plainLabel(QStringLiteral("Drag & drop images here or click to browse"), dropZone, 12);
    dropHint->setObjectName(QStringLiteral("productImageDropHint"));
    dropColumn->addWidget(dropHint);
    basic->addWidget(dropZone);
    // The pictures three to a row, each with a round close button at its top-left corner.
    auto rebuildImages = [c, imageStrip, imageGrid] {
        kit_layout::clearLayout(imageGrid);
        constexpr int kCell = 120;
        // The delete button is bound to the position its picture has now. Removing one shifts
        // those behind it, and the rebuild that follows the change of the list hands out the new
        // positions.
        for (size_t i = 0; i < c->productImages.size(); ++i) {
            ProductCachedNetworkImage::Options o;
            o.imageUrl = c->productImages.at(i);
            o.width = kCell;
            o.height = kCell;
            auto* tile = new QWidget(imageStrip);
            tile->setObjectName(QStringLiteral("productImage%1").arg(i));
            tile->setFixedSize(kCell, kCell);
            auto* image = new ProductCachedNetworkImage(o, tile);
            image->setFixedSize(kCell, kCell);
            const int index = int(i);
            auto* remove = kit::iconToolButton(MaterialIcon::close, 18, QColor(Qt::white), QStringLiteral("removeProductImage%1").arg(i), QString(),
                                               [c, index] { fw::spawn(c->deleteImage(index), QStringLiteral("product.image")); }, tile);
            remove->setFixedSize(32, 32);
            kitlooks::overlayRoundIconButton(remove);
            // Placed by hand, as the tile has no layout. raise() puts the button above the image,
            // which fills the tile.
            remove->move(4, 4);
            remove->raise();
            // Integer division gives the row and the remainder the column: the fifth picture has i
            // = 4, so it goes to row 4 / 3 = 1 and column 4 % 3 = 1.
            imageGrid->addWidget(tile, int(i) / 3, int(i) % 3, Qt::AlignLeft | Qt::AlignTop);
        }
        // Columns 0 to 2 hold the tiles. Column 3 stays empty and its stretch takes the remaining
        // width, so one or two pictures stay together at the left and are not spread over the row.
        imageGrid->setColumnStretch(3, 1);
        // An empty strip would still cost the drop zone a gap above the upload button, so it is
        // hidden until there is a picture.
        imageStrip->setVisible(!c->productImages.empty());
    };
    p.bindings += c->productImages.subscribe([rebuildImages](const auto&) { rebuildImages(); });
    rebuildImages();

    auto* nameRow = new QHBoxLayout();
    auto* name = new kit::TextInputField(
        c->productNameField,
        {.name = QStringLiteral("productNameField"), .labelText = QStringLiteral("Product Name"), .maxLength = 100},
        body);
    // Chosen from the business's categories, never typed: a typed name matched none of them.
    auto* category =
        new kit::TextInputField(c->productCategoryField,
                                {.name = QStringLiteral("productCategoryField"),
                                 .labelText = QStringLiteral("Select category"),
                                 .hintText = QStringLiteral("Select category"),
                                 .readOnly = true,
                                 .prefixIcon = [c, &p](QWidget* parent) -> QWidget* {
                                     // The field calls this function to build its leading icon, so
                                     // the label subscribes itself here, when it exists. The
                                     // subscription goes into the view's bag because the field
                                     // stays for the view's whole life.
                                     auto* emoji = new QLabel(parent);
                                     emoji->setObjectName(QStringLiteral("productCategoryFieldEmoji"));
                                     // Shows the text as it is; a QLabel otherwise guesses whether
                                     // a string is rich text and may interpret it.
                                     emoji->setTextFormat(Qt::PlainText);
                                     // A tap on the emoji has to reach the field beneath it, which
                                     // opens the category choice.
                                     emoji->setAttribute(Qt::WA_TransparentForMouseEvents);
                                     QFont font = emoji->font();
                                     font.setPixelSize(20);
                                     emoji->setFont(font);
                                     const auto show = [emoji](const QString& e) {
                                         emoji->setText(e);
                                         // Without an emoji the label gives up its place, so the
                                         // category's text is not indented by an empty icon.
                                         emoji->setVisible(!e.isEmpty());
                                     };
                                     show(c->categoryEmoji.value());
                                     p.bindings += c->categoryEmoji.subscribe(show);
                                     return emoji;
                                 },
                                 .isDropDown = true,
                                 .onClick = [c] { fw::spawn(c->selectCategory(), QStringLiteral("product.category")); }},
                                body);

    auto* nameColumn = new QVBoxLayout();
    // No gap, so that the counter sits directly under the field it counts.
    nameColumn->setSpacing(0);
    nameColumn->addWidget(name);
    // The limit repeats the field's maxLength of 100, so the two must be changed together. The
    // same holds for the 1000 of the description and its counter.
    nameColumn->addWidget(kit::lengthCounter(c->productNameField, 100, QStringLiteral("productNameFieldCounter"), p.bindings, body));
    // The type is chosen from the two the form makes; a stored raw material keeps its own.
    auto* type = new kit::TextInputField(c->productTypeField,
                                         {.name = QStringLiteral("productTypeField"),
                                          .labelText = QStringLiteral("Product Type"),
                                          .readOnly = true,
                                          .isDropDown = true,
                                          .items = c->offeredProductTypes(),
                                          .showListItemsInPopUp = true,
                                          .onItemSelected = [c](const DropDown& choice) { c->onProductTypeSelected(choice.id); }},
                                         body);
    nameRow->addLayout(nameColumn, 1);
    // The name's column is taller than a field by its counter. Aligned to the top, the category
    // and type fields keep their own height and line up with the name field, not with the middle
    // of the column.
    nameRow->addWidget(category, 1, Qt::AlignTop);
    nameRow->addWidget(type, 1, Qt::AlignTop);
    basic->addLayout(nameRow);
    // The type is left out in both special modes, and either flag can change on its own, so both
    // are followed and the two are read together.
    auto showType = [c, type] { type->setVisible(!c->isReservationForm.value() && !c->isRawMaterialMode.value()); };
    p.bindings += c->isReservationForm.subscribe([showType](bool) { showType(); });
    p.bindings += c->isRawMaterialMode.subscribe([showType](bool) { showType(); });
    showType();
    // The name given here has to be the one the controller puts into scrollTarget. It is a plain
    // string on both sides, so a mismatch shows neither at compile time nor as an error: the
    // lookup just finds nothing.
    p.addTarget(QStringLiteral("productNameField"), name);
    p.addTarget(QStringLiteral("productCategoryField"), category);
    // The business's form settings may leave the description out.
    if (c->showsDescriptionField()) {
        // Decided once, while the form is built. A description that the settings leave out is not
        // created at all, unlike the optional code fields below, which are created and hidden.
        basic->addWidget(new kit::TextInputField(c->productDescriptionField,
                                                 {.name = QStringLiteral("productDescriptionField"),
                                                  .labelText = QStringLiteral("Product Description"),
                                                  .maxLines = 3,
                                                  .minLines = 2,
                                                  .maxLength = 1000},
                                                 body));
        basic->addWidget(kit::lengthCounter(c->productDescriptionField, 1000, QStringLiteral("productDescriptionFieldCounter"),
                                            p.bindings, body));
    }
    auto* statusBox = new kit::TextInputField(c->productStatusField,
                                              {.name = QStringLiteral("productStatusField"),
                                               .labelText = QStringLiteral("Status"),
                                               .readOnly = true,
                                               .isDropDown = true,
                                               .items = c->productStatuses,
                                               .showListItemsInPopUp = true,
                                               .onItemSelected =
                                                   [c](const DropDown& choice) { c->onProductStatusSelected(choice.id); }},
                                              body);
    basic->addWidget(statusBox);
    // showsStatusChoice() is computed by the controller and cannot be subscribed to, so it is
    // asked again when the form changes between product and reservation.
    p.bindings += c->isReservationForm.subscribe([c, statusBox](bool) { statusBox->setVisible(c->showsStatusChoice()); });
    statusBox->setVisible(c->showsStatusChoice());

    // The price row has a widget of its own around it, as a bare layout cannot be hidden:
    // simpleOnly takes the two prices and the discount away with one call.
    auto* priceBlock = new QWidget(body);
    auto* priceRow = new QHBoxLayout(priceBlock);
    priceRow->setContentsMargins(0, 0, 0, 0);
    auto* price = new kit::TextInputField(c->productPriceField,
                                          {.name = QStringLiteral("productPriceField"),
                                           .labelText = QStringLiteral("Selling Price (Rs.)"),
                                           .prefixText = QStringLiteral("PKR-  ")},
                                          priceBlock);
    auto* original = new kit::TextInputField(c->productOriginalPriceField,
                                             {.name = QStringLiteral("productOriginalPriceField"),
                                              .labelText = QStringLiteral("Original Price (Rs.)"),
                                              .prefixText = QStringLiteral("PKR-  ")},
                                             priceBlock);
    priceRow->addWidget(price, 1);
    priceRow->addWidget(original, 1);
    priceRow->addWidget(discountBox(c->productDiscountPercentText, QStringLiteral("productDiscountPercent"), priceBlock, p.bindings), 1);
    p.addTarget(QStringLiteral("productPriceField"), price);
    auto* codes = new QWidget(body);
    auto* codesColumn = new QVBoxLayout(codes);
    codesColumn->setContentsMargins(0, 0, 0, 0);
    auto* code = new kit::TextInputField(c->productCodeField,
                                         {.name = QStringLiteral("productCodeField"),
                                          .labelText = QStringLiteral("Product Code"),
                                          .hintText = QStringLiteral("Enter product code")},
                                         codes);
    p.addTarget(QStringLiteral("productCodeField"), code);
    codesColumn->addWidget(code);
    // The fields the business's form settings make available, built even while hidden.
    const struct {
        // The settings key that is handed to showsOptionalField() to learn whether the field
        // shows.
        const char* rule;
        fw::FormField* field;
        const char* name;
        const char* label;
    } optionalFields[] = {
        {"PRODUCTS_FILED_BARCODE", &c->productBarCodeField, "productBarCodeField", "Bar Code"},
        {"PRODUCTS_FILED_BATCH_NUMBER", &c->productBatchNumberField, "productBatchNumberField", "Batch Number"},
        {"PRODUCTS_FILED_SHELF_NUMBER", &c->productShelfNumberField, "productShelfNumberField", "Shelf Number"},
    };
    // Pairs a widget with the settings key that decides about it. simpleOnly captures a copy of
    // this list, so it has to be complete before that lambda is created: a field added afterwards
    // would not be governed by its rule.
    std::vector<std::pair<QWidget*, QString>> ruled;
    for (const auto& o : optionalFields) {
        auto* f = new kit::TextInputField(
            *o.field, {.name = QString::fromLatin1(o.name), .labelText = QString::fromLatin1(o.label)}, codes);
        p.addTarget(QString::fromLatin1(o.name), f);
        codesColumn->addWidget(f);
        ruled.emplace_back(f, QString::fromLatin1(o.rule));
    }
    // Two controller fields carry the date. The picker displays productExpiryShownField, while a
    // reported choice is cut to ten characters, the yyyy-MM-dd part of an ISO date-time, and
    // stored in productExpiryDateField. The time of day is dropped on the way.
    auto* expiry = new kit::CustomDatePicker(
        c->productExpiryShownField,
        {.name = QStringLiteral("productExpiryDateField"),
         .label = QStringLiteral("Expiry Date"),
         .lastDate = QDate(2100, 1, 1),
         .onChanged = [c](const QString& iso) {
             // An empty report leaves the day as it was.
             if (!iso.trimmed().isEmpty())
                 c->productExpiryDateField.text.set(iso.left(10));
         },
         .businessOffsetHours = BusinessDateTime::offsetHoursForBusiness()},
        codes);
    p.addTarget(QStringLiteral("productExpiryDateField"), expiry);
    codesColumn->addWidget(expiry);
    ruled.emplace_back(expiry, QStringLiteral("PRODUCTS_FILED_EXPIRY_DATE"));
    // Kept outside `codes` because it has a rule of its own: `codes` goes away with variations or
    // a reservation, while showProductLevelLowInventoryAlertField() alone decides about the alert.
    auto* alert = new kit::TextInputField(c->productLowInventoryAlertField,
                                          {.name = QStringLiteral("productLowInventoryAlertField"),
                                           .labelText = QStringLiteral("Low Inventory Alert"),
                                           .hintText = QStringLiteral("Alert when stock reaches this quantity (optional)"),
                                           .isTopMarginRequired = false},
                                          body);
    p.addTarget(QStringLiteral("productLowInventoryAlertField"), alert);
    basic->addWidget(priceBlock);
    basic->addWidget(codes);
    basic->addWidget(alert);
    auto simpleOnly = [c, priceBlock, codes, code, ruled, alert] {
        // With variations, prices and codes are entered on the variation cards, so the product's
        // own are hidden; a reservation shows neither. Hiding does not clear the fields, so
        // switching back brings the typed values into view again.
        const bool simpleProduct = !c->cbDoesProductContainVariation.value() && !c->isReservationForm.value();
        priceBlock->setVisible(simpleProduct);
        codes->setVisible(simpleProduct);
        // A child of a hidden widget stays off the screen whatever its own flag says. The rules
        // for the single fields can therefore be applied in either case, and they hold already
        // when `codes` is shown again.
        code->setVisible(c->showsCodeField());
        for (const auto& [widget, rule] : ruled)
            widget->setVisible(c->showsOptionalField(rule));
        alert->setVisible(c->showProductLevelLowInventoryAlertField());
    };
    p.bindings += c->cbDoesProductContainVariation.subscribe([simpleOnly](bool) { simpleOnly(); });
    p.bindings += c->isReservationForm.subscribe([simpleOnly](bool) { simpleOnly(); });
    simpleOnly();

    // The unit an ingredient is counted in, as its tables show it.
    const IngredientsTableWidget::UnitLabel unitLabelOf = [](const CompositeProductInfo& item) {
        return SelectRawMaterialsWebPopupController::unitText(item.unitCode);
    };

    // Product configuration.
    QWidget* configCard = nullptr;
    auto* config = section(column, body, QStringLiteral("🧩 Product configuration"), &configCard);
    auto* individual = new SwitchTile(
        QStringLiteral("Want to sell as individual product?"), QStringLiteral("Sell as separate item in orders."),
        c->cbSellRawMaterialAsIndividual.value(), [c](bool on) { c->cbSellRawMaterialAsIndividual.set(on); }, body);
    individual->setObjectName(QStringLiteral("sellAsIndividualSwitch"));
    individual->setBoxed(true);
    individual->setSwitchAtEnd(true);
    individual->setSwitchScale(0.72);
    individual->setOnlySwitchTaps(true);
    config->addWidget(individual);
    // Whether the switch is offered and whether it is on are two separate flags: this one moves
    // the tile in and out, the one below sets its position.
    p.bindings += c->showSellAsIndividual.subscribe([individual](bool on) { individual->setVisible(on); });
    individual->setVisible(c->showSellAsIndividual.value());
    // The link runs both ways. A tap writes the flag, and the flag is written back into the tile,
    // so a value set by the controller shows as well.
    p.bindings += c->cbSellRawMaterialAsIndividual.subscribe([individual](bool on) { individual->setValue(on); });

    // A tap does not set the flag directly, as the switch above does, but goes through
    // onProductContainFixedItemsChanged(), which leaves it to the controller what the change
    // entails. rebuildFixed then puts the flag's actual value back into the tile.
    auto* fixedSwitch = new SwitchTile(
        QStringLiteral("📦 Does product contain fixed items?"), QStringLiteral("Items always included (e.g. sides, drinks)."),
        c->cbDoesProductContainFixedItems.value(), [c](bool on) { c->onProductContainFixedItemsChanged(on); }, body);
    fixedSwitch->setObjectName(QStringLiteral("fixedItemsSwitch"));
    fixedSwitch->setSwitchAtEnd(true);
    fixedSwitch->setSwitchScale(0.72);
    fixedSwitch->setOnlySwitchTaps(true);
    // The switch card: its row, and while it is on a divider and the fixed items under it.
    auto* fixedCard = new kitcards::ThemedCard({.borderWidth = 1, .border = kit::formBorder(), .radius = customSizeScaler(10)},
                                               body);
    fixedCard->setObjectName(QStringLiteral("fixedItemsCard"));
    auto* fixedCardColumn = new QVBoxLayout(fixedCard);
    fixedCardColumn->setContentsMargins(12, 8, 12, 10);
    fixedSwitch->setParent(fixedCard);
    fixedCardColumn->addWidget(fixedSwitch);
    auto* fixedBox = new QWidget(fixedCard);
    auto* fixedBoxColumn = new QVBoxLayout(fixedBox);
    fixedBoxColumn->setContentsMargins(0, 0, 0, 0);
    fixedBoxColumn->addWidget(WebShellSpacing::shellHorizontalDivider(fixedBox));
    // Holds what shows while the switch is on: the link, the table and the notice for an empty
    // list. They are created once and shown or hidden later, so the table keeps its subscription
    // to the list.
    p.fixed = new QVBoxLayout();
    fixedBoxColumn->addLayout(p.fixed);
    fixedCardColumn->addWidget(fixedBox);
    config->addWidget(fixedCard);
    // The table follows the list itself; only what shows around it changes here.
    auto* fixedTable = new FixedItemsTableWidget(p.controller, fixedBox);
    auto* fixedEmpty = new kitcards::ThemedCard({.borderWidth = 1, .border = kit::formBorder(), .radius = customSizeScaler(10)},
                                                fixedBox);
    fixedEmpty->setObjectName(QStringLiteral("fixedItemsEmpty"));
    auto* fixedEmptyRow = new QVBoxLayout(fixedEmpty);
    fixedEmptyRow->setContentsMargins(12, 14, 12, 14);
    auto* fixedEmptyText = plainLabel(QStringLiteral("No items added. Click above to add."), fixedEmpty);
    fixedEmptyText->setObjectName(QStringLiteral("fixedItemsEmptyText"));
    fixedEmptyText->setAlignment(Qt::AlignCenter);
    fixedEmptyRow->addWidget(fixedEmptyText);
    // One link whatever the list holds: the picker opens on the items chosen so far.
    auto* fixedPick = new QPushButton(QStringLiteral("Add Fixed Items"), fixedBox);
    fixedPick->setObjectName(QStringLiteral("selectFixedItemsButton"));
    kitlooks::linkButton(fixedPick);
    fixedPick->setIcon(QIcon(materialicons::pixmap(MaterialIcon::add, 18, AppColors::primary(), fixedPick->devicePixelRatioF())));
    QObject::connect(fixedPick, &QPushButton::clicked, fixedBox,
                     [c] { fw::spawn(c->selectFixedProducts(), QStringLiteral("product.fixedItems")); });
    p.fixed->addWidget(fixedPick, 0, Qt::AlignLeft);
    p.fixed->addWidget(fixedTable);
    p.fixed->addWidget(fixedEmpty);
    auto rebuildFixed = [c, fixedBox, fixedCard, fixedSwitch, fixedTable, fixedEmpty] {
        fixedSwitch->setValue(c->cbDoesProductContainFixedItems.value());
        // A product that carries fixed items keeps them in view even where its type offers no
        // switch for them (a composite loaded with some), so they can be seen and removed.
        fixedSwitch->setVisible(c->showFixedItemsCheckbox.value());
        // Take a composite loaded with two fixed items, whose type offers no switch:
        // showFixedItemsCheckbox is false and cbDoesProductContainFixedItems true. The switch is
        // hidden, but the card, its box and the table show. With the switch offered and off, the
        // card shows the switch alone.
        fixedCard->setVisible(c->showFixedItemsCheckbox.value() || c->cbDoesProductContainFixedItems.value());
        fixedBox->setVisible(c->cbDoesProductContainFixedItems.value());
        // The table and the notice take opposite conditions, so exactly one of them is set
        // visible.
        fixedTable->setVisible(!c->fixedItems.empty());
        fixedEmpty->setVisible(c->fixedItems.empty());
    };
    p.bindings += c->fixedItems.subscribe([rebuildFixed](const auto&) { rebuildFixed(); });
    p.bindings += c->cbDoesProductContainFixedItems.subscribe([rebuildFixed](bool) { rebuildFixed(); });
    p.bindings += c->showFixedItemsCheckbox.subscribe([rebuildFixed](bool) { rebuildFixed(); });
    rebuildFixed();

    // The three boxes are placed now, which settles their order in the card: variations,
    // ingredients, option groups. Their contents are built further down, those of the variations
    // again on each rebuild.
    auto* variationsBox = new QWidget(body);
    p.variations = new QVBoxLayout(variationsBox);
    p.variations->setContentsMargins(0, 0, 0, 0);
    config->addWidget(variationsBox);
    auto* ingredientsBox = new QWidget(body);
    p.ingredients = new QVBoxLayout(ingredientsBox);
    p.ingredients->setContentsMargins(0, 0, 0, 0);
    config->addWidget(ingredientsBox);
    auto* groupsBox = new QWidget(body);
    p.groups = new QVBoxLayout(groupsBox);
    p.groups->setContentsMargins(0, 0, 0, 0);
    config->addWidget(groupsBox);

    // The cards are rebuilt only when the set of variations changes, never on a keystroke: the
    // fields are the controller's, so typed values stay where they are.
    auto rebuildVariations = [this, c, variationsBox, unitLabelOf] {
        // The subscriptions must go first. They hold plain pointers to titles, switches and
        // layouts inside the cards, and the next line removes those cards; a change that arrived
        // afterwards would reach a widget that is gone.
        m_parts->cardBindings.clear();
        kit_layout::clearLayout(m_parts->variations);
        variationsBox->setVisible(c->cbDoesProductContainVariation.value());
        // A simple product has no cards to build. The variations themselves are left untouched in
        // the controller's list, and the cards return from there when the switch is turned on
        // again.
        if (!c->cbDoesProductContainVariation.value())
            return;
        m_parts->variations->setSpacing(12);
        auto* addVariation = new QPushButton(QStringLiteral("Add Variation"), variationsBox);
        addVariation->setObjectName(QStringLiteral("addVariationButton"));
        kitlooks::linkButton(addVariation);
        addVariation->setIcon(
            QIcon(materialicons::pixmap(MaterialIcon::add, 18, AppColors::primary(), addVariation->devicePixelRatioF())));
        // The click adds nothing to the layout itself. addAreaOption() changes the controller's
        // list, and the subscription to variationWidgets then rebuilds the cards with the new one
        // among them.
        QObject::connect(addVariation, &QPushButton::clicked, variationsBox, [c] { c->addAreaOption(); });
        m_parts->variations->addWidget(addVariation, 0, Qt::AlignLeft);
        for (size_t i = 0; i < c->variationWidgets.size(); ++i) {
            // The shared pointer is copied into the card's callbacks and handed to its ingredients
            // table. A variation taken off the controller's list thus stays alive until the last
            // of them has gone.
            auto state = c->variationWidgets.at(i);
            // Fixed while the card is built and captured by its buttons. A change of the list
            // rebuilds all cards, so the positions are handed out anew after an insert or a
            // removal.
            const int index = int(i);
            auto* card = new kitcards::ThemedCard(
                {.borderWidth = 1, .border = kit::formBorder(), .radius = customSizeScaler(12)}, variationsBox);
            // The same key names the card in three places: as its object name, as a scroll target
            // and in shownOpen. Because it belongs to the variation's state, the fold remembered
            // for a card can be found again after a rebuild.
            card->setObjectName(state->cardKey);
            auto* col = new QVBoxLayout(card);
            auto* header = new QHBoxLayout();
            // Read once per build. A fold is not changed in place: toggling it rebuilds the cards,
            // which then read the new value here.
            const bool open = c->isVariationExpanded(index);
            // The whole header but the delete button folds and unfolds the card.
            auto* fold = new QPushButton(card);
            fold->setObjectName(QStringLiteral("variation%1Fold").arg(i));
            kit::styleBareRowButton(fold);
            fold->setCursor(Qt::PointingHandCursor);
            fold->setToolTip(open ? QStringLiteral("Fold") : QStringLiteral("Unfold"));
            auto* foldRow = new QHBoxLayout(fold);
            foldRow->setContentsMargins(0, 4, 0, 4);
            auto* title = plainLabel(state->title.value(), fold, 12, true);
            title->setObjectName(QStringLiteral("variation%1Title").arg(i));
            // One line: a long title is cut with an ellipsis at the card's edge instead of
            // widening the card, and stays whole in its tip.
            title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            kit::showCutToLines(title, state->title.value(), 1);
            // Hands over the full title and not the label's own text, which may be the shortened
            // one: cutting that again would lose the rest for good.
            m_parts->cardBindings += state->title.subscribe([title](const QString& t) { kit::showCutToLines(title, t, 1); });
            title->setAttribute(Qt::WA_TransparentForMouseEvents);
            foldRow->addWidget(title, 1);
            auto* arrow = new QLabel(fold);
            arrow->setObjectName(QStringLiteral("variation%1Arrow").arg(i));
            arrow->setProperty("expanded", open);
            arrow->setPixmap(materialicons::pixmap(open ? MaterialIcon::expandLess : MaterialIcon::expandMore, 20,
                                                   AppColors::instance().shade600, fold->devicePixelRatioF()));
            // As with the title, the click has to pass through to the fold button beneath.
            arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
            foldRow->addWidget(arrow);
            // A button sizes itself by its own text, which it has none of: it takes its row's height.
            fold->setMinimumHeight(foldRow->sizeHint().height());
            // Changes nothing on the screen by itself. The controller updates expandedVariations,
            // whose subscription rebuilds the cards, and the new card starts from the state that
            // shownOpen remembers for the old one.
            QObject::connect(fold, &QPushButton::clicked, card, [c, index] { c->toggleVariationExpanded(index); });
            header->addWidget(fold, 1);
            // The last variation stays: it offers no delete.
            if (c->variationWidgets.size() > 1) {
                auto* remove = kit::iconToolButton(
                    MaterialIcon::deleteOutline, 20, AppColors::instance().danger, QStringLiteral("variation%1Delete").arg(i), QString(),
                    [c, index] { fw::spawn(c->deleteDeliveryArea(index), QStringLiteral("product.variation")); }, card);
                header->addWidget(remove);
            }
            col->addLayout(header);
            // Registers the card without a field. The scroll handler falls back to it while a
            // field inside is folded away.
            m_parts->addTarget(state->cardKey, card);
            auto* inner = new QWidget(card);
            inner->setObjectName(QStringLiteral("variation%1Body").arg(i));
            inner->setVisible(open);
            // A card whose fold just changed grows to its body, or shrinks to its header, over 220 ms.
            const bool wasOpen = m_parts->shownOpen.value(state->cardKey, open);
            // For a key not seen before, the lookup above falls back to `open`, so a new card
            // counts as unchanged and appears without motion. Storing the new state right away
            // means that the next rebuild, whatever its cause, does not play the animation a
            // second time.
            m_parts->shownOpen.insert(state->cardKey, open);
            if (wasOpen != open && fw::animationsEnabled()) {
                // Both directions start out visible, since a closing body must be seen while it
                // shrinks although `open` is false. An opening body begins with a maximum height
                // of 0, a closing one without a limit.
                inner->setVisible(true);
                inner->setMaximumHeight(open ? 0 : QWIDGETSIZE_MAX);
                // The full height cannot be known yet, as the fields are added to `inner` further
                // down. A frame later they are in place and the size hint covers them.
                fw::afterFrame(inner, [inner, open] {
                    const int full = inner->sizeHint().height();
                    // The limit comes down from QWIDGETSIZE_MAX to the real height before the body
                    // shrinks, so that the motion starts at its visible edge. For a body of 600
                    // pixels, closing runs from 600 to 0; opening needs no such step and runs from
                    // 0 to 600.
                    if (!open)
                        inner->setMaximumHeight(full);
                    fw::tween(inner, "maximumHeight", open ? full : 0, fw::Millis(220), QEasingCurve::OutCubic,
                              [inner, open] {
                                  // Lifts the limit again. With 600 left in place, an open card
                                  // could not grow when an ingredient or option group is added
                                  // later. A closed card has no limit either, so it is hidden
                                  // instead.
                                  inner->setMaximumHeight(QWIDGETSIZE_MAX);
                                  inner->setVisible(open);
                              });
                });
            }
            auto* innerCol = new QVBoxLayout(inner);
            innerCol->setContentsMargins(0, 0, 0, 0);
            col->addWidget(inner);

            // 1. The display name, with the description beside it when the form shows one.
            auto* namesRow = new QHBoxLayout();
            auto* display = new kit::TextInputField(
                state->displayNameField,
                {.name = QStringLiteral("variation%1DisplayName").arg(i),
                 .labelText = QStringLiteral("Display Name"),
                 .hintText = QStringLiteral("Enter display name (without brackets)")},
                inner);
            namesRow->addWidget(display, 1);
            if (c->showsVariationField(QStringLiteral("PRODUCT_VARIATION_FILED_DESCRIPTION"))) {
                auto* description = new kit::TextInputField(state->descriptionField,
                                                            {.name = QStringLiteral("variation%1Description").arg(i),
                                                             .labelText = QStringLiteral("Product Description")},
                                                            inner);
                // fieldName() turns the address of one of the state's fields into the name used
                // for it, so the string is not spelled a second time here.
                m_parts->addTarget(QStringLiteral("variation:%1:%2").arg(i).arg(state->fieldName(&state->descriptionField)),
                                   description);
                namesRow->addWidget(description, 1);
            }
            innerCol->addLayout(namesRow);
            // A field's target name has three parts separated by colons: the word variation, the
            // card's position and the field's name. The display name of the second card is
            // variation:1:displayNameField. The scroll handler takes the position out of the
            // middle part, so the format must stay the same in both places.
            m_parts->addTarget(QStringLiteral("variation:%1:displayNameField").arg(i), display);

            // 2. The prices and their discount when the form shows prices, then the availability.
            auto* pricesRow = new QHBoxLayout();
            // Fields that the settings exclude are not created at all, since the card is rebuilt
            // often enough to ask again. Without prices, the availability cell has the row to
            // itself.
            if (c->showsVariationField(QStringLiteral("PRODUCT_VARIATION_FILED_PRICE"))) {
                auto* vprice = new kit::TextInputField(state->priceField,
                                                       {.name = QStringLiteral("variation%1Price").arg(i),
                                                        .labelText = QStringLiteral("Selling Price (Rs.)"),
                                                        .prefixText = QStringLiteral("PKR-  ")},
                                                       inner);
                auto* voriginal = new kit::TextInputField(state->originalPriceField,
                                                          {.name = QStringLiteral("variation%1OriginalPrice").arg(i),
                                                           .labelText = QStringLiteral("Original Price (Rs.)"),
                                                           .prefixText = QStringLiteral("PKR-  ")},
                                                          inner);
                pricesRow->addWidget(vprice, 1);
                pricesRow->addWidget(voriginal, 1);
                // Goes into cardBindings because the label is deleted with the card, whereas the
                // view's bag would keep the subscription after that.
                pricesRow->addWidget(discountBox(state->discountPercentText, QStringLiteral("variation%1Discount").arg(i), inner,
                                                 m_parts->cardBindings),
                                     1);
                m_parts->addTarget(QStringLiteral("variation:%1:priceField").arg(i), vprice);
            }
            // Has no title or subtitle of its own: companionCell puts the caption above it, as the
            // price fields have theirs, so the cells of the row line up.
            auto* available = new SwitchTile(
                {}, {}, state->isAvailable.value(), [state](bool on) { state->isAvailable.set(on); }, inner);
            available->setObjectName(QStringLiteral("variation%1Available").arg(i));
            available->setCompact(true);
            available->setSwitchAtEnd(true);
            available->setSwitchScale(0.82);
            m_parts->cardBindings += state->isAvailable.subscribe([available](bool on) { available->setValue(on); });
            pricesRow->addWidget(companionCell(QStringLiteral("Available"), available, Qt::AlignRight | Qt::AlignVCenter,
                                               QStringLiteral("variation%1AvailableBox").arg(i), inner),
                                 1);
            innerCol->addLayout(pricesRow);

            // 3. The product code, always; then the fields the business's form settings make available.
            auto* vcode = new kit::TextInputField(
                state->productCodeField,
                {.name = QStringLiteral("variation%1Code").arg(i), .labelText = QStringLiteral("Product Code")}, inner);
            m_parts->addTarget(QStringLiteral("variation:%1:%2").arg(i).arg(state->fieldName(&state->productCodeField)), vcode);
            innerCol->addWidget(vcode);
            // The pointers lead into `state` and are used within the loop alone, while the input
            // fields are created.
            const struct {
                const char* rule;
                fw::FormField* field;
                const char* name;
                const char* label;
            } optional[] = {
                {"PRODUCT_VARIATION_FILED_PRODUCT_BARCODE", &state->barCodeField, "BarCode", "Bar Code"},
                {"PRODUCT_VARIATION_FILED_PRODUCT_BATCH_NUMBER", &state->batchNumberField, "BatchNumber", "Batch Number"},
                {"PRODUCT_VARIATION_FILED_PRODUCT_SHELF_NUMBER", &state->shelfNumberField, "ShelfNumber", "Shelf Number"},
            };
            for (const auto& o : optional) {
                // Leaving the field out here also means that it gets no target; a scroll request
                // that names it ends at the card.
                if (!c->showsVariationField(QString::fromLatin1(o.rule)))
                    continue;
                auto* f =
                    new kit::TextInputField(*o.field,
                                            {.name = QStringLiteral("variation%1%2").arg(i).arg(QString::fromLatin1(o.name)),
                                             .labelText = QString::fromLatin1(o.label)},
                                            inner);
                m_parts->addTarget(QStringLiteral("variation:%1:%2").arg(i).arg(state->fieldName(o.field)), f);
                innerCol->addWidget(f);
            }
            if (c->showsVariationField(QStringLiteral("PRODUCT_VARIATION_FILED_PRODUCT_EXPIRY_DATE"))) {
                // The callback writes through the plain pointer, while other callbacks of the card
                // hold the state itself. An empty report is passed on here and empties the stored
                // date, unlike in the product's own picker, which ignores it.
                auto* raw = state.get();
                auto* expiry = new kit::CustomDatePicker(
                    state->expiryShownField,
                    {.name = QStringLiteral("variation%1Expiry").arg(i),
                     .label = QStringLiteral("Expiry Date"),
                     .lastDate = QDate(2100, 1, 1),
                     .isRequired = c->requiresVariationField(QStringLiteral("PRODUCT_VARIATION_FILED_PRODUCT_EXPIRY_DATE")),
                     .onChanged = [raw](const QString& iso) { raw->expiryDateField.text.set(iso.left(10)); },
                     .businessOffsetHours = BusinessDateTime::offsetHoursForBusiness()},
                    inner);
                m_parts->addTarget(QStringLiteral("variation:%1:expiryDateField").arg(i), expiry);
                // Gives the state a way to the picker now on the screen. Each rebuild creates a
                // new picker and replaces the pointer.
                state->expiryPicker = expiry;
                innerCol->addWidget(expiry);
            }
            if (c->showsVariationLowInventoryAlert()) {
                innerCol->addWidget(
                    new kit::TextInputField(state->lowInventoryAlertField,
                                            {.name = QStringLiteral("variation%1LowInventoryAlert").arg(i),
                                             .labelText = QStringLiteral("Low Inventory Alert"),
                                             .hintText = QStringLiteral("Alert when stock reaches this quantity (optional)")},
                                            inner));
            }
            // Ingredients and groups change without the card being rebuilt (its fields stay).
            auto* details = new QWidget(inner);
            auto* detailRows = new QVBoxLayout(details);
            detailRows->setContentsMargins(0, 0, 0, 0);
            // Added before the ingredients box, so the option groups stand above the ingredients
            // although they are filled in later in the code.
            innerCol->addWidget(details);
            // The variation's ingredients: a bordered box with its own link and table.
            auto* ingredientsCard = new kitcards::ThemedCard(
                {.borderWidth = 1, .border = kit::formBorder(), .radius = customSizeScaler(10)}, inner);
            ingredientsCard->setObjectName(QStringLiteral("variation%1Ingredients").arg(i));
            auto* ingredientsCol = new QVBoxLayout(ingredientsCard);
            ingredientsCol->setContentsMargins(12, 10, 12, 10);
            ingredientsCol->addWidget(
                plainLabel(QStringLiteral("Ingredients or raw items for this variation. Click below to select."), ingredientsCard));
            auto* ingredientsPick = new QPushButton(QStringLiteral("Add ingredients"), ingredientsCard);
            ingredientsPick->setObjectName(QStringLiteral("variation%1SelectRawMaterials").arg(i));
            kitlooks::linkButton(ingredientsPick);
            ingredientsPick->setIcon(QIcon(materialicons::pixmap(MaterialIcon(0xe145), 18, AppColors::primary(),
                                                                 ingredientsPick->devicePixelRatioF())));
            // `index` tells the controller whose ingredients to choose; the product's own link
            // further down passes -1 for the same call.
            QObject::connect(ingredientsPick, &QPushButton::clicked, ingredientsCard,
                             [c, index] { fw::spawn(c->selectRawProducts(index), QStringLiteral("product.ingredients")); });
            ingredientsCol->addWidget(ingredientsPick, 0, Qt::AlignLeft);
            // `state` is passed twice in effect: its compositeProducts is the list shown, and the
            // state itself is the owner that keeps this list alive while the table refers to it.
            auto* variationTable = new IngredientsTableWidget(
                state->compositeProducts, state, unitLabelOf,
                [c, index](int row) { fw::spawn(c->removeIngredient(index, row), QStringLiteral("product.ingredients")); },
                QStringLiteral("variation%1IngredientsTable").arg(i), ingredientsCard);
            ingredientsCol->addWidget(variationTable);
            auto* variationEmpty = plainLabel(QStringLiteral("No ingredients. Click above to add."), ingredientsCard);
            variationEmpty->setObjectName(QStringLiteral("variation%1IngredientsEmpty").arg(i));
            ingredientsCol->addWidget(variationEmpty);
            innerCol->addWidget(ingredientsCard);
            // The table redraws its own rows when the list changes. What is left to do here is to
            // swap it with the notice for an empty list, and to take the whole box away when
            // ingredients are not kept per variation.
            auto showIngredients = [c, state, ingredientsCard, variationTable, variationEmpty] {
                ingredientsCard->setVisible(c->showRawProductsPerVariation.value());
                variationTable->setVisible(!state->compositeProducts.empty());
                variationEmpty->setVisible(state->compositeProducts.empty());
            };
            m_parts->cardBindings += state->compositeProducts.subscribe([showIngredients](const auto&) { showIngredients(); });
            m_parts->cardBindings += c->showRawProductsPerVariation.subscribe([showIngredients](bool) { showIngredients(); });
            showIngredients();
            // The variation's option groups: a heading, the link that adds one, and the cards.
            detailRows->setSpacing(8);
            detailRows->addWidget(plainLabel(QStringLiteral("🎯 Option Groups"), details, 0, true));
            auto* addGroup = addGroupLink(QStringLiteral("variation%1AddOptionGroup").arg(i), details);
            QObject::connect(addGroup, &QPushButton::clicked, details, [c, index] {
                fw::spawn(c->addOptionGroupToVariation(index), QStringLiteral("product.optionGroup"));
            });
            detailRows->addWidget(addGroup, 0, Qt::AlignLeft);
            auto* groupCards = new QVBoxLayout();
            detailRows->addLayout(groupCards);
            // Holds the controller as a shared pointer, since fillGroupCards passes it on to the
            // cards in that form. The widgets are plain pointers, which is why the subscription on
            // `fill` belongs in cardBindings.
            auto fill = [controller = m_parts->controller, state, details, groupCards, index] {
                fillGroupCards(groupCards, controller, index, state->optionGroups,
                               QStringLiteral("No option groups added. Click \"Add Option Group\" above to add."),
                               QStringLiteral("variation%1NoOptionGroups").arg(index), 15, details);
            };
            // A changed group list replaces the group cards alone. The text fields of the
            // variation are not rebuilt, so the one being typed in keeps its focus and cursor.
            m_parts->cardBindings += state->optionGroups.subscribe([fill](const auto&) { fill(); });
            fill();
            m_parts->variations->addWidget(card);
        }
    };
    // Three things rebuild the cards: the list of variations, the switch between simple and
    // variations, and the set of open cards. Changes inside one variation are handled by its
    // cardBindings and leave the cards standing.
    p.bindings += c->variationWidgets.subscribe([rebuildVariations](const auto&) { rebuildVariations(); });
    p.bindings += c->cbDoesProductContainVariation.subscribe([rebuildVariations](bool) { rebuildVariations(); });
    p.bindings += c->expandedVariations.subscribe([rebuildVariations](const auto&) { rebuildVariations(); });
    rebuildVariations();

    p.ingredients->addWidget(plainLabel(QStringLiteral("🧪 Ingredients"), ingredientsBox, 12, true));
    p.ingredients->addWidget(plainLabel(QStringLiteral("Add ingredients or products that make up this item."), ingredientsBox));
    // The list is a member of the controller, so the controller is passed as its owner. In
    // removeIngredient(), -1 stands for the product's own list where a variation passes its
    // position.
    auto* ingredientsTable = new IngredientsTableWidget(
        c->compositeProducts, p.controller, unitLabelOf,
        [c](int row) { fw::spawn(c->removeIngredient(-1, row), QStringLiteral("product.ingredients")); },
        QStringLiteral("ingredientsTable"), ingredientsBox);
    auto* ingredientsEmpty = plainLabel(QStringLiteral("No items added. Click above to add."), ingredientsBox);
    ingredientsEmpty->setObjectName(QStringLiteral("ingredientsEmpty"));
    auto* ingredientsPick = new QPushButton(QStringLiteral("Add items"), ingredientsBox);
    ingredientsPick->setObjectName(QStringLiteral("selectRawMaterialsButton"));
    kitlooks::linkButton(ingredientsPick);
    ingredientsPick->setIcon(
        QIcon(materialicons::pixmap(MaterialIcon::add, 18, AppColors::primary(), ingredientsPick->devicePixelRatioF())));
    QObject::connect(ingredientsPick, &QPushButton::clicked, ingredientsBox,
                     [c] { fw::spawn(c->selectRawProducts(-1), QStringLiteral("product.ingredients")); });
    p.ingredients->addWidget(ingredientsPick, 0, Qt::AlignLeft);
    p.ingredients->addWidget(ingredientsTable);
    p.ingredients->addWidget(ingredientsEmpty);
    auto rebuildIngredients = [c, ingredientsBox, ingredientsTable, ingredientsEmpty] {
        // The box follows its flag, whatever the list holds; the list decides merely between the
        // table and the notice, as on the variation cards.
        ingredientsBox->setVisible(c->showCompositeProductsList.value());
        ingredientsTable->setVisible(!c->compositeProducts.empty());
        ingredientsEmpty->setVisible(c->compositeProducts.empty());
    };
    p.bindings += c->compositeProducts.subscribe([rebuildIngredients](const auto&) { rebuildIngredients(); });
    p.bindings += c->showCompositeProductsList.subscribe([rebuildIngredients](bool) { rebuildIngredients(); });
    rebuildIngredients();

    // The product's own option groups, in their section card.
    auto* groupsCard = new kitcards::ThemedCard({.borderWidth = 1, .border = kit::formBorder(), .radius = customSizeScaler(12)},
                                                groupsBox);
    groupsCard->setObjectName(QStringLiteral("productOptionGroupsCard"));
    auto* groupsColumn = new QVBoxLayout(groupsCard);
    groupsColumn->setContentsMargins(16, 14, 16, 14);
    groupsColumn->setSpacing(8);
    groupsColumn->addWidget(plainLabel(QStringLiteral("\U0001F37D\uFE0F Add-on Option Groups"), groupsCard, 12, true));
    auto* groupsSubtitle = plainLabel(QStringLiteral("Add-ons or options (e.g. toppings)."), groupsCard);
    groupsSubtitle->setObjectName(QStringLiteral("productOptionGroupsSubtitle"));
    groupsColumn->addWidget(groupsSubtitle);
    auto* addProductGroup = addGroupLink(QStringLiteral("addOptionGroupButton"), groupsCard);
    // -1 addresses the product itself and not one of its variations, and the empty optional says
    // that there is no existing group to open.
    QObject::connect(addProductGroup, &QPushButton::clicked, groupsCard,
                     [c] { fw::spawn(c->openOptionGroupPopup(-1, std::nullopt), QStringLiteral("product.optionGroup")); });
    groupsColumn->addWidget(addProductGroup, 0, Qt::AlignLeft);
    auto* productGroupCards = new QVBoxLayout();
    groupsColumn->addLayout(productGroupCards);
    m_parts->groups->addWidget(groupsCard);
    auto rebuildGroups = [c, controller = p.controller, groupsBox, groupsCard, productGroupCards] {
        // A reservation deal is sold as it is: it takes no add-ons.
        groupsBox->setVisible(c->showOptionGroupsSection.value() && !c->isReservationForm.value());
        // Runs for the two visibility flags as well as for the list. The cards are thus refilled
        // even while the section is hidden, so they are up to date when it shows again.
        fillGroupCards(productGroupCards, controller, -1, c->productOptionGroups,
                       QStringLiteral("No option groups. Click above to add."), QStringLiteral("productNoOptionGroups"), 12,
                       groupsCard);
    };
    p.bindings += c->productOptionGroups.subscribe([rebuildGroups](const auto&) { rebuildGroups(); });
    p.bindings += c->showOptionGroupsSection.subscribe([rebuildGroups](bool) { rebuildGroups(); });
    p.bindings += c->isReservationForm.subscribe([rebuildGroups](bool) { rebuildGroups(); });
    rebuildGroups();

    // Settings.
    QWidget* settingsCard = nullptr;
    auto* settings = section(column, body, QStringLiteral("⚙️ Settings"), &settingsCard);
    auto* tiles = new kitcards::PairGridLayout(10, 480);
    settings->addLayout(tiles);
    // The flags are pointers to the controller's own observables, so the loop below can bind a
    // tile to its flag in both directions without naming it.
    const struct {
        const char* name;
        const char* title;
        fw::Rx<bool>* flag;
    } switches[] = {{"settingTaxApplied", "💰 Tax Applied", &c->cbTaxApplied},
                    {"settingAvailable", "✅ Available", &c->cbIsCurrentlyAvailable}};
    for (const auto& entry : switches) {
        // The pointer itself is copied into the lambda. What it points to belongs to the
        // controller, while the table entry ends with the constructor.
        fw::Rx<bool>* flag = entry.flag;
        // The titles contain emoji and have to be decoded as UTF-8; the names are plain ASCII, for
        // which fromLatin1 is enough.
        auto* tile = new SwitchTile(
            QString::fromUtf8(entry.title), QString(), flag->value(),
            [flag](bool on) { flag->set(on); }, settingsCard);
        tile->setObjectName(QString::fromLatin1(entry.name));
        tile->setBoxed(true);
        // The title at the left, the switch at the right, shrunk as in the form's switch cards.
        tile->setSwitchAtEnd(true);
        tile->setSwitchScale(0.72);
        tiles->addWidget(tile);
        p.bindings += flag->subscribe([tile](bool on) { tile->setValue(on); });
    }
    // A reservation deal is never taxed: its tile is not offered.
    QWidget* taxTile = settingsCard->findChild<QWidget*>(QStringLiteral("settingTaxApplied"));
    // The tile was found by the name it has in the table above. If that name changes, findChild
    // returns null and the calls on taxTile dereference it, so both places have to be changed
    // together.
    p.bindings += c->isReservationForm.subscribe([taxTile](bool reservation) { taxTile->setVisible(!reservation); });
    taxTile->setVisible(!c->isReservationForm.value());
    // Stands directly in the form's column and not in the settings card, so hiding that card does
    // not hide this switch: rawMode has to deal with it separately.
    auto* timeDeal = new SwitchTile(
        QStringLiteral("⏰ Time Deal Product"),
        QStringLiteral("Show this product only during selected dates, days, and hours (e.g. lunch special Mon–Thu 12pm–4pm)."),
        c->cbIsTimeDealProduct.value(), [c](bool on) { c->cbIsTimeDealProduct.set(on); }, body);
    timeDeal->setObjectName(QStringLiteral("timeDealSwitch"));
    timeDeal->setBoxed(true);
    timeDeal->setSwitchAtEnd(true);
    timeDeal->setSwitchScale(0.72);
    // The switch cards explain their choice; only the switch turns it.
    timeDeal->setOnlySwitchTaps(true);
    column->addWidget(timeDeal);
    // Created whether or not the time deal is on, and shown by rawMode. The schedule lives in its
    // own controller, so switching the deal off hides the editor without this view clearing what
    // was entered.
    auto* timeDealEditor = new TimeDealScheduleView(c->timeDealScheduleController, nullptr, body);
    column->addWidget(timeDealEditor);
    p.bindings += c->cbIsTimeDealProduct.subscribe([timeDeal](bool on) { timeDeal->setValue(on); });
    QWidget* reservationCard = nullptr;
    auto* reservation = section(column, body, QStringLiteral("📅 Reservation"), &reservationCard);
    reservation->addWidget(new ReservationRulesView(c->reservationRulesController, nullptr, reservationCard));
    // A raw material shows its section in place of the editing cards.
    auto rawMode = [c, basicCard, configCard, settingsCard, timeDeal, rawSection, timeDealEditor, reservationCard] {
        // A reservation takes precedence: with both flags set, `hide` is false, the raw materials
        // stay hidden and the editing cards show together with the reservation card.
        const bool hide = c->isRawMaterialMode.value() && !c->isReservationForm.value();
        rawSection->setVisible(hide);
        basicCard->setVisible(!hide);
        configCard->setVisible(!hide);
        settingsCard->setVisible(!hide);
        timeDeal->setVisible(!hide && !c->isReservationForm.value());
        // Depends on the line above, whose result it reads back. isVisibleTo() the parent reports
        // the switch's own setting even before the window is on screen, when isVisible() would
        // still be false. In a reservation with the time deal flag on, the switch is hidden, so
        // the editor is hidden with it.
        timeDealEditor->setVisible(timeDeal->isVisibleTo(timeDeal->parentWidget()) && c->cbIsTimeDealProduct.value());
        reservationCard->setVisible(c->isReservationForm.value());
    };
    p.bindings += c->cbIsTimeDealProduct.subscribe([rawMode](bool) { rawMode(); });
    p.bindings += c->isReservationForm.subscribe([rawMode](bool) { rawMode(); });
    p.bindings += c->isRawMaterialMode.subscribe([rawMode](bool) { rawMode(); });
    rawMode();
    // Takes the remaining height, so that the cards stay at the top when few of them are shown.
    column->addStretch();

    // Input is refused while the product loads or without the right to change it.
    auto barrier = [c, body] { body->setEnabled(c->isFormReady.value() && c->fieldsEnabled.value()); };
    // Disabling the body disables all widgets inside it in one go. The app bar lies outside, so
    // Back keeps working while the product loads, and Save depends on saveEnabled instead.
    p.bindings += c->isFormReady.subscribe([barrier](bool) { barrier(); });
    p.bindings += c->fieldsEnabled.subscribe([barrier](bool) { barrier(); });
    barrier();

    // The first field Save refused, brought near the top of the form after the frame. A field of a
    // variation whose card was closed (and is opened by the controller) scrolls to the card until
    // the field is laid out, and once more a frame later, when the opened card has its height.
    p.bindings += c->scrollTarget.subscribe([this](const QString& target) {
        // An empty name asks for nothing; it lets the controller reset the observable without
        // moving the form.
        if (target.isEmpty())
            return;
        // True for both kinds of name: a card, which starts with variationCard_, and a field on a
        // card, which starts with variation and a colon.
        const bool inVariation = target.startsWith(QStringLiteral("variation"));
        // Looks the widget up anew at each call and does not keep it, because opening a card
        // rebuilds the cards and replaces the widgets registered before.
        auto element = [this, target]() -> QWidget* {
            if (QWidget* w = m_parts->elementOf(target))
                return w;
            // A field on a card is the one case with something to fall back on. A product field or
            // a card that cannot be found ends here.
            if (!target.startsWith(QStringLiteral("variation:")))
                return nullptr;
            // For variation:2:priceField, section 1 to 1 between the colons is 2, so the card
            // looked for is variationCard_2.
            return m_parts->elementOf(QStringLiteral("variationCard_") + target.section(QLatin1Char(':'), 1, 1));
        };
        // A variation just added comes in at a tenth of the view from its top, over 350 ms.
        const bool added = target.startsWith(QStringLiteral("variationCard_"));
        // Both values are shares of the visible height left free above the target: in a view of
        // 800 pixels, 0.1 puts a new card 80 pixels below the top edge and 0.12 puts a refused
        // field 96 pixels below it.
        const double align = added ? 0.1 : 0.12;
        const int millis = added ? 350 : 400;
        kit::FieldValidation::scrollToContext(element(), align, millis);
        // The lookup is copied into the callback and runs again there. Where the first scroll
        // found just the card, this one can find the field inside it. Product fields need no
        // second pass, since no card has to unfold for them.
        if (inVariation)
            fw::afterFrame(this, [element, align, millis] { kit::FieldValidation::scrollToContext(element(), align, millis); });
    });
}

// Defined here because unique_ptr has to see the complete Parts to delete it, and Parts is defined
// in this file.
CreateUpdateProductWebView::~CreateUpdateProductWebView() = default;
