/*
 * Builds the option group editor: a wide dialog with the catalogue beside the group's details, or
 * a narrow page that shows one of the two at a time. The view keeps no group data itself: clicks
 * and typing go to a shared controller or its form fields, and subscriptions bring the
 * controller's changes back to the widgets. The body follows the field load, so the panels are
 * torn down when a load starts and built again on the new fields. The coroutine at the end creates
 * the controller, opens the dialog and resolves to the saved group, or to none on cancel.
 */
#include "app/modules/product_editor/web/views/add_update_option_group_with_items_web_view.h"

#include "app/custom_widgets/layout/flat_layout.h"
#include "app/custom_widgets/cards/section_card.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/controls/hover_close_button.h"
#include "app/custom_widgets/controls/segment_chip.h"
#include "app/custom_widgets/controls/switch_tile.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/custom_widgets/images/row_image_painter.h"
#include "app/custom_widgets/layout/transparent_scroll_area.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/theme/material_icon.h"
#include "app/custom_widgets/visuals/plain_looks.h"
#include "app/modules/product_editor/shared/controllers/add_update_option_group_with_items_web_controller.h"
#include "app/modules/product_editor/shared/services/product_form_services.h"
#include "app/modules/product_editor/web/views/editor_label.h"
#include "app/modules/product_editor/web/views/option_item_popup.h"
#include "app/modules/product_editor/web/views/option_items_table.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"
#include "framework/form_field.h"
#include "framework/list_model.h"
#include "framework/navigator.h"
#include "framework/route_context.h"
#include "framework/row_delegate.h"

#include <QtCore/QPointer>
#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

using product_editor_ui::plainLabel;

constexpr auto kInventoryBoxIcon = MaterialIcon(0xe1a1);

// A catalogue row as a bordered card: the picture (or the no-picture mark), the name, the price
// line when there is a price, and the add mark at the end.
class CatalogueRowDelegate final : public fw::RowDelegate<LeftPanelProductRow> {
public:
    using fw::RowDelegate<LeftPanelProductRow>::RowDelegate;

protected:
    // Paints from the outside in: card, picture, add mark, and then the text in what is left
    // between the last two. The add mark is only drawn, not a widget; a click anywhere on the row
    // reaches the list's clicked handler.
    void paintRow(QPainter* painter, const QStyleOptionViewItem& option, const LeftPanelProductRow& row) const override
    {
        // The 3 pixels taken off the top and bottom leave 6 between the cards of two adjacent
        // rows.
        const QRect card = option.rect.adjusted(6, 3, -6, -3);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(kitcards::sectionRuleInk().now(), 1));
        painter->setBrush(Qt::NoBrush);
        // A one pixel pen is centred on its path, so the half pixel inset makes the antialiased
        // line fill whole pixels instead of smearing over two.
        painter->drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        // The 48 pixel picture is centred vertically. In a row 64 high the card is 58, so the
        // picture starts (58 - 48) / 2 = 5 below the card's top.
        const QRect picture(card.left() + 8, card.top() + (card.height() - 48) / 2, 48, 48);
        auto* view = qobject_cast<QAbstractItemView*>(const_cast<QWidget*>(option.widget));
        // The image painter needs the view, which is first known here, so it is made on the first
        // paint and again if the delegate paints for another view. Without a view and with no
        // painter made earlier, the row falls through to the no-picture mark.
        if (view && (!m_images || m_imageView != view)) {
            m_images = std::make_unique<RowImagePainter>(view, QSize(96, 96));
            m_imageView = view;
        }
        // A picture still loading keeps the painter's grey box; none, or one that cannot be shown,
        // gets the no-picture mark.
        const RowImagePainter::Drawn drawn = m_images && !row.displayImageUrl.isEmpty()
            ? m_images->paint(*painter, picture, row.displayImageUrl, 8)
            : RowImagePainter::Drawn::error;
        if (drawn == RowImagePainter::Drawn::error) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(AppColors::instance().gray200);
            painter->drawRoundedRect(QRectF(picture), 8, 8);
            // Taking 12 off each side of the 48 pixel box leaves 24, the size the glyph is
            // rendered at, so it is not scaled here.
            painter->drawPixmap(picture.adjusted(12, 12, -12, -12),
                                materialicons::pixmap(MaterialIcon::imageNotSupported, 24, kitcards::sectionMutedInk().now()));
        }
        const QRect add(card.right() - 8 - 24, card.top() + (card.height() - 24) / 2, 24, 24);
        painter->drawPixmap(add, materialicons::pixmap(MaterialIcon::add, 24, AppColors::primary()));
        // QRect::right() is the last pixel inside, not the one after it. For a card at x 6 and 300
        // wide, the picture ends at 61 and the add mark starts at 273, so the text starts at 73
        // and is 273 - 12 - 61 - 12 = 188 wide, ending 12 pixels short of the mark.
        const QRect text(picture.right() + 12, card.top() + 6, add.left() - 12 - picture.right() - 12, card.height() - 12);
        const std::optional<QString> price = row.priceLine();
        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        painter->setPen(option.palette.color(QPalette::Text));
        // With a price the name takes the upper half and the price the lower; without one the name
        // gets the full height, so no empty second line is left.
        drawElided(painter, price ? QRect(text.left(), text.top(), text.width(), text.height() / 2) : text, row.displayName);
        if (price) {
            painter->setFont(option.font);
            painter->setPen(option.palette.color(QPalette::PlaceholderText));
            drawElided(painter, QRect(text.left(), text.top() + text.height() / 2, text.width(), text.height() / 2), *price);
        }
        // Pairs with the save at the top. The view uses the same painter for its other rows, so a
        // return added in between would leak this row's font, pen and brush into them.
        painter->restore();
    }

private:
    // Mutable because painting is const while the image painter is created lazily inside it.
    mutable std::unique_ptr<RowImagePainter> m_images;
    // A guarded pointer turns null when the view is destroyed, so a later view that happens to get
    // the same address is not taken for the old one.
    mutable QPointer<QAbstractItemView> m_imageView;
};

} // namespace

// Members are destroyed in reverse order, so both subscription bags go first, while the models,
// the delegate and the controller pointer declared above them still exist. Keep the bags below
// whatever their callbacks use.
struct AddUpdateOptionGroupWithItemsWebView::Parts {
    std::shared_ptr<AddUpdateOptionGroupWithItemsWebController> controller;
    std::function<void(std::optional<OptionGroup>)> close;
    OptionGroupEditorLayout layout;
    fw::ListModel<LeftPanelProductRow> catalogue{nullptr};
    fw::RowProxy<LeftPanelProductRow> filtered;
    CatalogueRowDelegate catalogueDelegate{64};
    fw::SubscriptionBag bindings;
    // The body's panels bind apart: a Retry that makes the group's fields anew builds them again.
    fw::SubscriptionBag contentBindings;
    // Qt parents own these widgets. All four stay null in the products step, which has no body,
    // and bodyContent is also null whenever no panels are built.
    QStackedWidget* body = nullptr;
    QWidget* bodyLoading = nullptr;
    QWidget* bodyError = nullptr;
    QWidget* bodyContent = nullptr;

    // Both helpers are false for the side-by-side layout, so code that tests only one of them has
    // two layouts in its other branch.
    bool detailsOnly() const { return layout.panelMode == OptionGroupEditorPanelMode::detailsOnly; }
    bool productsOnly() const { return layout.panelMode == OptionGroupEditorPanelMode::productsOnly; }
};

// The models are wired before any panel is built, because the product list is attached to the
// filtered proxy while it is being built. What follows depends on the mode: the products step
// stops after its header and list, the details step adds the bar that leads to the products, and
// both other modes get the footer.
AddUpdateOptionGroupWithItemsWebView::AddUpdateOptionGroupWithItemsWebView(
    std::shared_ptr<AddUpdateOptionGroupWithItemsWebController> controller, std::function<void(std::optional<OptionGroup>)> close,
    OptionGroupEditorLayout layout, QWidget* parent)
    : QWidget(parent),
      m_parts(std::make_unique<Parts>())
{
    setObjectName(QStringLiteral("addUpdateOptionGroupWithItemsWebView"));
    auto& p = *m_parts;
    p.controller = std::move(controller);
    p.close = std::move(close);
    p.layout = std::move(layout);
    const bool card = !p.layout.isFullScreen && p.layout.panelMode == OptionGroupEditorPanelMode::both;
    setAttribute(Qt::WA_StyledBackground);
    // Only the side-by-side dialog is a card; a step of the narrow layout is a plain page.
    if (card)
        setMinimumSize(900, 600);
    setStyleSheet(QStringLiteral("#addUpdateOptionGroupWithItemsWebView{background:palette(base);border-radius:%1px;}")
                      .arg(card ? 16 : 0));
    auto* c = p.controller.get();
    // Rows flow from the controller's list to the catalogue model, then through the filter proxy
    // to the view.
    p.catalogue.follow(c->leftPanelProducts);
    p.filtered.setSourceModel(&p.catalogue);
    p.filtered.setPredicate([c](const LeftPanelProductRow& r) { return c->isShownInLeftPanel(r); });
    // The predicate asks the controller about a row, so the proxy cannot tell when the answer
    // changes; each new search text has to trigger the filter by hand.
    p.bindings += c->leftPanelSearchQuery.subscribe([this](const QString&) { m_parts->filtered.refilter(); });
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(p.productsOnly() ? buildProductsHeader() : buildMainHeader());
    if (p.productsOnly()) {
        // The product list does not wait for the group's fields.
        outer->addWidget(buildProductsPanel(), 1);
        return;
    }
    outer->addWidget(buildBody(), 1);
    if (p.detailsOnly())
        outer->addWidget(buildAddProductsBar());
    outer->addLayout(buildFooter());
}

// Makes the stack with its loading and error pages; the panels are added later by showBody, once
// there are fields to bind them to. The subscription goes into the long-lived bag, since the one
// for the content is cleared by the very callback it runs.
QWidget* AddUpdateOptionGroupWithItemsWebView::buildBody()
{
    auto& p = *m_parts;
    auto* c = p.controller.get();
    p.body = new QStackedWidget(this);
    p.body->setObjectName(QStringLiteral("optionGroupEditorBody"));

    p.bodyLoading = new QWidget(p.body);
    p.bodyLoading->setObjectName(QStringLiteral("optionGroupFieldsLoading"));
    auto* loadingColumn = new QVBoxLayout(p.bodyLoading);
    loadingColumn->addStretch(1);
    loadingColumn->addWidget(new KitSpinner(32, 3, AppColors::primary(), p.bodyLoading), 0, Qt::AlignCenter);
    loadingColumn->addStretch(1);
    p.body->addWidget(p.bodyLoading);

    p.bodyError = new QWidget(p.body);
    p.bodyError->setObjectName(QStringLiteral("optionGroupFieldsError"));
    auto* errorColumn = new QVBoxLayout(p.bodyError);
    errorColumn->addStretch(1);
    auto* message = plainLabel(QStringLiteral("Error loading option group fields"), p.bodyError);
    message->setObjectName(QStringLiteral("optionGroupFieldsErrorText"));
    message->setAlignment(Qt::AlignCenter);
    errorColumn->addWidget(message);
    CustomButtonOptions retryLook = actionButtonLook(true);
    retryLook.expandWidth = false;
    // The button only starts the load. The switch to the spinner comes from the loading flag the
    // body is subscribed to.
    auto* retry = new CustomButtonNew(
        QStringLiteral("Retry"), [c] { c->loadAllFields(); }, std::move(retryLook), p.bodyError);
    retry->setObjectName(QStringLiteral("optionGroupFieldsRetry"));
    retry->setMinimumWidth(int(customSizeScaler(120)));
    errorColumn->addWidget(retry, 0, Qt::AlignHCenter);
    errorColumn->addStretch(1);
    p.body->addWidget(p.bodyError);

    p.bindings += c->isLoadingFields.subscribe([this](bool) { showBody(); });
    // Called once directly, so the first page matches the controller's state even if the flag does
    // not change again.
    showBody();
    return p.body;
}

// Picks one of three pages from two facts. Loading shows the spinner, whether or not older fields
// still exist; not loading without fields shows the error and its Retry; not loading with fields
// shows the panels. Calling it again in the same state is harmless: panels that exist are kept.
void AddUpdateOptionGroupWithItemsWebView::showBody()
{
    auto& p = *m_parts;
    auto* c = p.controller.get();
    if (c->isLoadingFields.value() || !c->groupFields) {
        // The panels are bound to the fields they were built on, and a load makes the fields
        // anew: they go now, before the old fields do, and are built again on the new ones.
        if (p.bodyContent) {
            // The callbacks in this bag hold plain pointers to the panel's widgets, so they must
            // be dropped before the delete, or the next change would call into freed widgets. The
            // delete is immediate rather than deferred because the inputs refer to fields that are
            // about to be replaced. Qt takes the deleted page out of the stack.
            p.contentBindings.clear();
            delete p.bodyContent;
            p.bodyContent = nullptr;
        }
        p.body->setCurrentWidget(c->isLoadingFields.value() ? p.bodyLoading : p.bodyError);
        return;
    }
    if (!p.bodyContent) {
        if (p.detailsOnly()) {
            p.bodyContent = buildDetailsPanel();
        } else {
            p.bodyContent = new QWidget(p.body);
            p.bodyContent->setObjectName(QStringLiteral("optionGroupEditorPanels"));
            auto* row = new QHBoxLayout(p.bodyContent);
            row->setContentsMargins(0, 0, 0, 0);
            // Stretch 3 against 7: of 1000 pixels to share, the products get about 300 and the
            // details about 700, as long as neither side's minimum size demands more.
            row->addWidget(buildProductsPanel(), 3);
            auto* divider = new QFrame(p.bodyContent);
            divider->setFixedWidth(1);
            kit::paintRule(divider, kitcards::sectionRuleInk().now());
            row->addWidget(divider);
            row->addWidget(buildDetailsPanel(), 7);
        }
        p.body->addWidget(p.bodyContent);
    }
    p.body->setCurrentWidget(p.bodyContent);
}

// Shared by the wide dialog and the details step. The title is chosen once from whether the
// controller has a group to edit, and is not updated afterwards.
QWidget* AddUpdateOptionGroupWithItemsWebView::buildMainHeader()
{
    auto& p = *m_parts;
    auto* c = p.controller.get();
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    kitcards::CardFrameLook wellLook;
    wellLook.radius = 10;
    QColor tint = AppColors::primary();
    // The icon's square is the primary colour at 12 percent opacity, given for both colour modes
    // alike.
    tint.setAlphaF(0.12);
    wellLook.fill = kitcards::ModeColor{tint, tint};
    auto* well = new kitcards::ThemedCard(wellLook, header);
    well->setFixedSize(40, 40);
    auto* wellRow = new QHBoxLayout(well);
    wellRow->setContentsMargins(0, 0, 0, 0);
    wellRow->addWidget(new kitcards::GlyphIcon(MaterialIcon::tune, 22, {AppColors::primary(), AppColors::primary()}, well), 0,
                       Qt::AlignCenter);
    row->addWidget(well, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    auto* title =
        plainLabel(c->editingGroup ? QStringLiteral("Edit Option Group") : QStringLiteral("Add Option Group"), header, 16, true);
    title->setObjectName(QStringLiteral("optionGroupEditorTitle"));
    texts->addWidget(title);
    // The hint never pushes the header taller than its lines: three on a page, two in the dialog.
    CustomTextOptions hintOptions;
    hintOptions.liveStyle = [] { return CustomFontStyle::instance().s12w400P9; };
    hintOptions.maxLines = p.detailsOnly() ? 3 : 2;
    hintOptions.overflow = TextOverflow::Ellipsis;
    auto* hint = new CustomText(
        p.detailsOnly()
            ? QStringLiteral("Set group details and option items. Tap Add products to pick items from your catalog.")
            : QStringLiteral(
                "Left: click a product to add as option item. Right: group details and option items table (Edit / Delete)."),
        hintOptions, header);
    hint->setObjectName(QStringLiteral("optionGroupEditorHint"));
    texts->addWidget(hint);
    row->addLayout(texts, 1);
    // The callback is copied into the lambda, so the button does not reach back into the view's
    // state. An empty result is what the caller sees as a cancel.
    auto cancel = [close = p.close] { close(std::nullopt); };
    if (p.detailsOnly()) {
        auto* cross = new QToolButton(header);
        cross->setObjectName(QStringLiteral("optionGroupEditorClose"));
        cross->setAutoRaise(true);
        cross->setAccessibleName(QStringLiteral("Close"));
        cross->setIcon(QIcon(materialicons::pixmap(MaterialIcon::close, 22, kitcards::headerIconInk().now())));
        cross->setCursor(Qt::PointingHandCursor);
        QObject::connect(cross, &QToolButton::clicked, this, cancel);
        row->addWidget(cross, 0, Qt::AlignTop);
    } else {
        auto* hover = new HoverCloseButton(cancel, QStringLiteral("Cancel"), header);
        hover->setObjectName(QStringLiteral("optionGroupEditorCancel"));
        row->addWidget(hover, 0, Qt::AlignTop);
    }
    return header;
}

// The products step has no cancel or save of its own: Back returns to the details step, and the
// picked items are already in the shared controller.
QWidget* AddUpdateOptionGroupWithItemsWebView::buildProductsHeader()
{
    auto& p = *m_parts;
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    auto* back = new QToolButton(header);
    back->setObjectName(QStringLiteral("optionGroupProductsBack"));
    back->setAutoRaise(true);
    back->setAccessibleName(QStringLiteral("Back"));
    back->setIcon(QIcon(materialicons::pixmap(MaterialIcon::arrowBack, 22, kitcards::headerIconInk().now())));
    back->setCursor(Qt::PointingHandCursor);
    // The capture refers to the heap object behind m_parts, not to a local, so it stays valid
    // after this method returns. The callback is optional, and calling an empty std::function
    // would throw.
    QObject::connect(back, &QToolButton::clicked, this, [&p] {
        if (p.layout.onCloseProducts)
            p.layout.onCloseProducts();
    });
    row->addWidget(back);
    auto* title = plainLabel(QStringLiteral("Add option items"), header, 16, true);
    title->setObjectName(QStringLiteral("optionGroupProductsTitle"));
    row->addWidget(title, 1);
    return header;
}

// Used both as the left side of the dialog and as the whole products step. It reads nothing from
// the group's fields, so it may be built while they are still loading. Its subscription goes into
// the content bag, because in the dialog the panel is deleted along with the rest of the content.
QWidget* AddUpdateOptionGroupWithItemsWebView::buildProductsPanel()
{
    auto& p = *m_parts;
    auto* c = p.controller.get();
    auto* panel = new QWidget(this);
    auto* left = new QVBoxLayout(panel);
    left->setContentsMargins(0, 0, 0, 0);
    auto* productsTitle = new QHBoxLayout();
    productsTitle->addWidget(plainLabel(QStringLiteral("Products"), panel, 12, true), 1);
    const QIcon refreshIcon(materialicons::pixmap(MaterialIcon::refresh, 18, AppColors::primary()));
    auto* refreshing = new KitSpinner(14, 2, AppColors::primary(), panel);
    refreshing->setObjectName(QStringLiteral("optionGroupProductsRefreshing"));
    productsTitle->addWidget(refreshing);
    auto* refresh = new QPushButton(refreshIcon, QStringLiteral("Refresh"), panel);
    refresh->setObjectName(QStringLiteral("optionGroupProductsRefresh"));
    refresh->setFlat(true);
    refresh->setCursor(Qt::PointingHandCursor);
    productsTitle->addWidget(refresh);
    left->addLayout(productsTitle);
    // The flag is checked again at the click, besides the button being disabled, so no second
    // refresh starts while one is running.
    QObject::connect(refresh, &QPushButton::clicked, this, [c] {
        if (!c->isLoadingLeftPanelProducts.value())
            fw::spawn(c->refreshProducts(), QStringLiteral("optionGroup.refresh"));
    });
    auto* search = new QLineEdit(panel);
    search->setObjectName(QStringLiteral("optionGroupProductSearch"));
    search->setPlaceholderText(QStringLiteral("Search products..."));
    // The same controller serves both steps: the search comes back as it was left.
    search->setText(c->leftPanelSearchQuery.value());
    left->addWidget(search);
    auto* list = new QListView(panel);
    list->setObjectName(QStringLiteral("optionGroupProductList"));
    fw::setUpRowView(list, &p.filtered, &p.catalogueDelegate);
    left->addWidget(list, 1);
    // While the list loads, rows of its shape shimmer in its place.
    auto* loading = new QWidget(panel);
    loading->setObjectName(QStringLiteral("optionGroupProductsLoading"));
    auto* skeleton = new QVBoxLayout(loading);
    skeleton->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 10; ++i)
        skeleton->addWidget(new ShimmerListRow(loading, true));
    skeleton->addStretch(1);
    // The placeholder and the list have the same stretch, and one of them is hidden at a time, so
    // whichever is shown takes the full height.
    left->addWidget(loading, 1);
    // Connected after the old search text has been put back, so restoring it is not reported to
    // the controller as a new search.
    QObject::connect(search, &QLineEdit::textChanged, this, [c](const QString& t) { c->onLeftPanelSearchChanged(t); });
    // While the list loads the control waits, a spinner in its icon's place: a second read would
    // only race the first.
    const auto showLoading = [loading, list, refresh, refreshing, refreshIcon](bool on) {
        loading->setVisible(on);
        list->setVisible(!on);
        refresh->setEnabled(!on);
        // The icon is removed and not just covered: the spinner sits beside the button in the
        // title row, and two marks would show at once.
        refresh->setIcon(on ? QIcon() : refreshIcon);
        refreshing->setVisible(on);
    };
    // The subscription handles later changes and the direct call below sets the starting state, in
    // which a load may already be under way.
    p.contentBindings += c->isLoadingLeftPanelProducts.subscribe(showLoading);
    showLoading(c->isLoadingLeftPanelProducts.value());
    // The clicked index counts filtered rows, so it is mapped back before the lookup. If the
    // search hides the first two products, the first visible row 0 is row 2 of the catalogue;
    // without the mapping the wrong product would open. A row that cannot be found is ignored.
    QObject::connect(list, &QAbstractItemView::clicked, this, [this, c](const QModelIndex& index) {
        const QModelIndex source = m_parts->filtered.mapToSource(index);
        if (const LeftPanelProductRow* r = m_parts->catalogue.rowAt(source.row()))
            fw::spawn(c->openOptionItemCenterPopup(*r, std::nullopt), QStringLiteral("optionGroup.add"));
    });
    return panel;
}

// Needs loaded fields, since it dereferences the controller's groupFields straight away; showBody
// calls it only after checking them. The inputs are bound to those field objects, which is why the
// panel cannot outlive a reload. The narrow version stacks its inputs and shortens the labels.
QWidget* AddUpdateOptionGroupWithItemsWebView::buildDetailsPanel()
{
    auto& p = *m_parts;
    auto* c = p.controller.get();
    const bool narrow = p.detailsOnly();
    QScrollArea* scroll = transparentScrollArea(QStringLiteral("optionGroupDetailsScroll"), this);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    auto* right = kit::flatLayout<QVBoxLayout>(content, 12);

    // Group details: the title and description, the selection type, the limits and "Required".
    auto* details = new QWidget;
    auto* detailColumn = new QVBoxLayout(details);
    detailColumn->setContentsMargins(0, 0, 0, 0);
    auto& g = *c->groupFields;
    // The cast gives both branches of the conditional a common type; the two layout pointers do
    // not convert to each other.
    QBoxLayout* texts = narrow ? static_cast<QBoxLayout*>(new QVBoxLayout()) : new QHBoxLayout();
    texts->addWidget(new kit::TextInputField(
        g.titleField, {.name = QStringLiteral("groupTitleField"), .labelText = QStringLiteral("Group Title")}, details));
    texts->addWidget(new kit::TextInputField(
        g.descField, {.name = QStringLiteral("groupDescField"), .labelText = QStringLiteral("Group Description")}, details));
    detailColumn->addLayout(texts);

    auto* segment = new QWidget(details);
    segment->setObjectName(QStringLiteral("optionGroupSelectionSegment"));
    auto* segmentColumn = new QVBoxLayout(segment);
    segmentColumn->setContentsMargins(0, 0, 0, 0);
    segmentColumn->addWidget(plainLabel(QStringLiteral("Selection type *"), segment));
    auto* chips = new QHBoxLayout();
    auto* single = new SegmentChip(narrow ? QStringLiteral("Single") : QStringLiteral("Single selection"),
                                   QStringLiteral("selectionSingle"), segment);
    auto* multiple = new SegmentChip(narrow ? QStringLiteral("Multi") : QStringLiteral("Multi selection"),
                                     QStringLiteral("selectionMultiple"), segment);
    for (auto* chip : {single, multiple})
        chips->addWidget(chip, 1);
    segmentColumn->addLayout(chips);
    auto* minField = new kit::TextInputField(
        g.minSelField, {.name = QStringLiteral("minSelField"), .labelText = QStringLiteral("Min Selection")}, details);
    auto* maxField = new kit::TextInputField(
        g.maxSelField, {.name = QStringLiteral("maxSelField"), .labelText = QStringLiteral("Max Selection (0 = unlimited)")},
        details);
    // The switch starts from the controller's value and reports changes to it; the isRequired
    // subscription further down brings changes made elsewhere back to the switch.
    auto* required = new SwitchTile(
        QStringLiteral("Required"), QString(), c->isRequired.value(), [c](bool on) { c->updateIsRequired(on); }, details);
    required->setObjectName(QStringLiteral("groupRequired"));
    required->setCompact(true);
    required->setBoxed(true);
    // The word first, then a small switch.
    required->setSwitchAtEnd(true);
    required->setSwitchScale(0.72);
    auto* selection = new QWidget(details);
    auto* selectionColumn = new QVBoxLayout(selection);
    selectionColumn->setContentsMargins(0, 0, 0, 0);
    detailColumn->addWidget(selection);
    // Placed again when the type changes: the limits only for several choices, and "Required" at
    // the end of their row (or of the segment's) on the wide layout, below them on the narrow one.
    const auto arrange = [selectionColumn, segment, minField, maxField, required, narrow](bool several) {
        // Empties the column but keeps the widgets: takeAt hands over the layout item, and
        // deleting that item does not delete the widget it places. For a nested row the item is
        // the row layout itself, so its own items are taken out first and the row is then deleted.
        // The segment, the two limits and the switch are reused in the new arrangement.
        while (QLayoutItem* item = selectionColumn->takeAt(0)) {
            if (QLayout* nested = item->layout())
                while (QLayoutItem* inner = nested->takeAt(0))
                    delete inner;
            delete item;
        }
        // Taking a widget out of a layout does not hide it. Without this, the limits would stay on
        // screen at their old position after a change to single selection.
        minField->setVisible(several);
        maxField->setVisible(several);
        if (narrow) {
            selectionColumn->addWidget(segment);
            if (several) {
                selectionColumn->addWidget(minField);
                selectionColumn->addWidget(maxField);
            }
            selectionColumn->addWidget(required, 0, Qt::AlignLeft);
            return;
        }
        // Several choices give two lines, the segment above a row of minimum, maximum and switch.
        // A single choice gives one line, the segment with the switch beside it.
        if (several) {
            selectionColumn->addWidget(segment);
            auto* limits = new QHBoxLayout();
            limits->addWidget(minField, 1);
            limits->addWidget(maxField, 1);
            limits->addWidget(required, 0, Qt::AlignBottom);
            selectionColumn->addLayout(limits);
        } else {
            auto* line = new QHBoxLayout();
            line->addWidget(segment, 1);
            line->addWidget(required, 0, Qt::AlignBottom);
            selectionColumn->addLayout(line);
        }
    };
    // A click only tells the controller. The chips and the arrangement change when the new type
    // comes back through the subscription, so they show what the controller accepted.
    QObject::connect(single, &QPushButton::clicked, this, [c] { c->updateSelectionType(QStringLiteral("single")); });
    QObject::connect(multiple, &QPushButton::clicked, this, [c] { c->updateSelectionType(QStringLiteral("multiple")); });
    // Everything other than "single" is treated as multiple, here and in the starting state below,
    // so the two tests must stay alike or the chips and the limits could disagree after the first
    // change.
    p.contentBindings += c->selectionType.subscribe([single, multiple, arrange](const QString& type) {
        single->setChosen(type == QLatin1String("single"));
        multiple->setChosen(type != QLatin1String("single"));
        arrange(type != QLatin1String("single"));
    });
    p.contentBindings += c->isRequired.subscribe([required](bool on) { required->setValue(on); });
    const bool several = c->selectionType.value() != QLatin1String("single");
    // Shown as they stand, without the change's animation.
    single->setChosen(!several, false);
    multiple->setChosen(several, false);
    // Also does the first placement: until this call the column is empty and the segment, limits
    // and switch are in no layout.
    arrange(several);
    auto* detailsCard = new kitcards::SectionCard(QStringLiteral("Group details"), MaterialIcon::settings, details);
    detailsCard->setObjectName(QStringLiteral("optionGroupDetailsCard"));
    right->addWidget(detailsCard);

    // Option items: the table, or what to do while there is none.
    auto* itemsBody = new QWidget;
    auto* itemsColumn = new QVBoxLayout(itemsBody);
    itemsColumn->setContentsMargins(0, 0, 0, 0);
    auto* items = new OptionItemsTable(p.controller, p.detailsOnly(), itemsBody);
    itemsColumn->addWidget(items);
    auto* empty = new kitcards::ThemedCard(kitcards::sectionInnerBoxLook(), itemsBody);
    empty->setObjectName(QStringLiteral("optionItemsEmpty"));
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->addWidget(new NoRecordBody(QStringLiteral("No items yet"),
                                            narrow ? QStringLiteral("Tap Add products to pick items from your catalog.")
                                                   : QStringLiteral("Click a product on the left to add it as an option item."),
                                            new kitcards::GlyphIcon(kInventoryBoxIcon, 48, kitcards::sectionMutedInk()), 48,
                                            empty));
    // The narrow page has no product list beside the items, so the empty card offers its own way
    // to the products step.
    if (narrow) {
        auto* add = new QPushButton(QIcon(materialicons::pixmap(MaterialIcon::add, 18, AppColors::primary())),
                                    QStringLiteral("Add items"), empty);
        add->setObjectName(QStringLiteral("optionItemsEmptyAdd"));
        add->setFlat(true);
        add->setCursor(Qt::PointingHandCursor);
        QObject::connect(add, &QPushButton::clicked, this, [this] { openProductsStep(); });
        emptyColumn->addWidget(add, 0, Qt::AlignHCenter);
    }
    itemsColumn->addWidget(empty);
    auto* itemsCard = new kitcards::SectionCard(QStringLiteral("Option items"), MaterialIcon::list, itemsBody);
    itemsCard->setObjectName(QStringLiteral("optionItemsCard"));
    right->addWidget(itemsCard);
    right->addStretch(1);
    // Shows exactly one of the two, the table or the empty card, according to the controller's
    // current items.
    auto showTable = [c, items, empty] {
        items->setVisible(!c->optionItems.empty());
        empty->setVisible(c->optionItems.empty());
    };
    p.contentBindings += c->optionItems.subscribe([showTable](const auto&) { showTable(); });
    showTable();
    // Set last, when the content already has its layout and children; the scroll area takes
    // ownership of the content.
    scroll->setWidget(content);
    return scroll;
}

// The bar sits below the body and is not rebuilt by a Retry, so its subscription belongs in the
// long-lived bag; in the content bag the label would stop updating after the first reload.
QWidget* AddUpdateOptionGroupWithItemsWebView::buildAddProductsBar()
{
    auto* c = m_parts->controller.get();
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("optionGroupAddProductsBar"));
    auto* row = new QVBoxLayout(bar);
    auto* rule = new QFrame(bar);
    rule->setFixedHeight(1);
    kit::paintRule(rule, kitcards::sectionRuleInk().now());
    row->addWidget(rule);
    auto* add = new QPushButton(QIcon(materialicons::pixmap(MaterialIcon::add, 18, AppColors::primary())), QString(), bar);
    add->setObjectName(QStringLiteral("optionGroupAddProducts"));
    add->setCursor(Qt::PointingHandCursor);
    row->addWidget(add);
    QObject::connect(add, &QPushButton::clicked, this, [this] { openProductsStep(); });
    // With no items the button reads "Add products"; with three it reads "Add more products (3
    // added)".
    const auto label = [add, c] {
        add->setText(c->optionItems.empty() ? QStringLiteral("Add products")
                                            : QStringLiteral("Add more products (%1 added)").arg(c->optionItems.size()));
    };
    m_parts->bindings += c->optionItems.subscribe([label](const auto&) { label(); });
    label();
    return bar;
}

// Returns a layout without a parent, which the constructor adds to the outer column. The buttons
// themselves are children of the view from the start.
QLayout* AddUpdateOptionGroupWithItemsWebView::buildFooter()
{
    auto& p = *m_parts;
    auto* c = p.controller.get();
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    CustomButtonOptions cancelLook = actionButtonLook(false);
    cancelLook.expandWidth = false;
    auto* cancel = new CustomButtonNew(
        QStringLiteral("Cancel"), [close = p.close] { close(std::nullopt); }, cancelLook, this);
    cancel->setObjectName(QStringLiteral("optionGroupCancel"));
    cancel->setMinimumWidth(120);
    // Save is offered only over loaded fields: while they load, or when there are none to read
    // (the body shows the failure and its Retry), there is nothing it could save.
    CustomButtonOptions saveLook = actionButtonLook(true);
    saveLook.expandWidth = false;
    // The flag is shared between the button's options and the callback below, so setting it there
    // reaches the button after the options have been moved away.
    saveLook.isEnabled = std::make_shared<fw::Rx<bool>>(false);
    // The argument is ignored, because the loading flag alone is not enough: a failed load ends
    // with the flag false and no fields, and Save must then stay disabled.
    const auto fieldsReady = [c, enabled = saveLook.isEnabled](bool) {
        enabled->set(!c->isLoadingFields.value() && c->groupFields != nullptr);
    };
    p.bindings += c->isLoadingFields.subscribe(fieldsReady);
    // The false passed here has no meaning; the call works out the starting state from the
    // controller.
    fieldsReady(false);
    // The dialog closes only when the controller accepts the input. If validation or saving
    // returns false, the editor stays open with what was typed.
    auto* save = new CustomButtonNew(
        QStringLiteral("Save"),
        [c, close = p.close] {
            if (c->validateAndSave())
                close(c->getOptionGroup());
        },
        saveLook, this);
    save->setObjectName(QStringLiteral("optionGroupSave"));
    save->setMinimumWidth(140);
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    return buttons;
}

void AddUpdateOptionGroupWithItemsWebView::openProductsStep()
{
    // The callback is set only by the two-step page, hence the check. Running it makes that page
    // replace this view, so nothing here should touch the view after the call.
    if (m_parts->layout.onOpenProducts)
        m_parts->layout.onOpenProducts();
}

// Defined here because destroying the unique_ptr needs the complete Parts type, which only this
// source file has.
AddUpdateOptionGroupWithItemsWebView::~AddUpdateOptionGroupWithItemsWebView() = default;

// Asks for 80 percent of the parent's width and 90 percent of its height, but no less than the
// minimum size. In the dialog, a parent of 1600 by 1000 gives 1280 by 900, while 1000 by 600 gives
// 800 by 540, raised to 900 by 600.
QSize AddUpdateOptionGroupWithItemsWebView::sizeHint() const
{
    const QWidget* layer = parentWidget();
    if (!layer)
        return QWidget::sizeHint();
    return QSize(qRound(layer->width() * 0.8), qRound(layer->height() * 0.9)).expandedTo(minimumSize());
}

namespace {

// The narrow layouts' page: the details step or the product list step, one at a time, each a new
// editor screen over the one controller, so the items picked in the list are there on return.
class OptionGroupEditorSteps final : public QWidget {
public:
    // Starts on the details step. The controller and the close callback are kept here, since every
    // switch of step creates a new view that needs them.
    OptionGroupEditorSteps(std::shared_ptr<AddUpdateOptionGroupWithItemsWebController> controller,
                           std::function<void(std::optional<OptionGroup>)> close)
        : m_controller(std::move(controller)),
          m_close(std::move(close))
    {
        setObjectName(QStringLiteral("optionGroupEditorSteps"));
        m_column = new QVBoxLayout(this);
        m_column->setContentsMargins(0, 0, 0, 0);
        show(false);
    }

private:
    // Replaces the current step with a new one: products when true, details when false. It hides
    // QWidget's own show() inside this class, so an unqualified call here switches the step and
    // does not change the page's visibility.
    void show(bool products)
    {
        // Null on the first call, from the constructor. Later the old step leaves the column and
        // is hidden at once, so it takes no space beside the new one while it waits to be deleted.
        // The std::function that asked for the switch is stored in the old step, which is another
        // reason it must survive this call.
        if (m_step) {
            m_column->removeWidget(m_step);
            m_step->hide();
            m_step->deleteLater(); // the step's own button may be what asked for the switch
        }
        OptionGroupEditorLayout layout;
        layout.isFullScreen = true;
        layout.panelMode = products ? OptionGroupEditorPanelMode::productsOnly : OptionGroupEditorPanelMode::detailsOnly;
        // Capturing this page is sound because it is the parent of the steps that hold these
        // callbacks, so it is there for as long as their buttons can be clicked.
        layout.onOpenProducts = [this] { show(true); };
        layout.onCloseProducts = [this] { show(false); };
        // Full screen turns off the view's card look, so the step gets no 900 by 600 minimum,
        // which a narrow window could not hold, and no rounded corners.
        m_step = new AddUpdateOptionGroupWithItemsWebView(m_controller, m_close, std::move(layout), this);
        m_column->addWidget(m_step);
    }

    std::shared_ptr<AddUpdateOptionGroupWithItemsWebController> m_controller;
    std::function<void(std::optional<OptionGroup>)> m_close;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_step = nullptr;
};

} // namespace

// A group given here is edited, and none means a new one is added. The arguments other than the
// navigator are taken by value, so the coroutine owns them while it is suspended. The result is
// empty when the editor was closed without saving.
QCoro::Task<std::optional<OptionGroup>> openOptionGroupEditorDialog(fw::Navigator& navigator, QString currentProductId,
                                                                    std::optional<OptionGroup> group, Business business,
                                                                    std::shared_ptr<OptionGroupCatalogue> catalogue, bool narrow,
                                                                    OptionGroupPlace place)
{
    // Passing no catalogue is allowed and selects the REST one; a caller can supply its own to
    // replace it.
    if (!catalogue)
        catalogue = std::make_shared<RestOptionGroupCatalogue>();
    auto controller = std::make_shared<AddUpdateOptionGroupWithItemsWebController>(
        catalogue, optionItemDialogs(&navigator, narrow), std::move(currentProductId), std::move(group), std::move(business), place);
    fw::PopupOptions options;
    // A click outside must not close the editor, as that would throw away what was entered.
    options.barrierDismissible = false;
    options.name = QStringLiteral("/option-group-editor");
    // On the narrow layouts the editor is a page of its own, in two steps.
    if (narrow)
        options.placement = fw::Placement::Fill;
    // The controller is registered with the route before the page is built, because the builder
    // below looks it up there by type.
    options.bindings.push_back([controller](const fw::RouteContext& ctx) { ctx.registry().put(controller); });
    auto opened = navigator.openDialog<OptionGroup>(
        [narrow](const fw::RouteContext& ctx) -> QWidget* {
            auto c = ctx.find<AddUpdateOptionGroupWithItemsWebController>();
            // Translates the view's single callback into the dialog's two ways of closing: with a
            // group, or without a value. The second leaves the awaited outcome empty, so cancel
            // and save stay distinguishable.
            auto close = [handle = ctx.dialog()](std::optional<OptionGroup> result) {
                if (result)
                    handle.close(*result);
                else
                    handle.close();
            };
            // The narrow page makes its own views, one for each step, all over this one
            // controller; the wide dialog is a single view.
            if (narrow)
                return new OptionGroupEditorSteps(c, close);
            return new AddUpdateOptionGroupWithItemsWebView(c, close);
        },
        std::move(options));
    // Suspends until the dialog is closed. The controller is a local of this coroutine, so it is
    // held at least until then.
    auto outcome = co_await opened;
    co_return outcome.value;
}
