/*
 * Draws the phone's order summary and connects it to its controller. dependencies() looks up the
 * running sale and registers a controller for the route; page() then finds that controller and
 * builds the view, or a no-sale page when there is none. The constructor lays out the fixed parts
 * once, while rebuildLines() clears and refills the order lines when the list, the cart or the
 * theme changes. A tap on a line sends its id to the controller, and the outcome comes back
 * through the observed values.
 */
#include "app/modules/pos/mobile/views/pos_selected_items_listing_mob_view.h"
#include "app/modules/pos/mobile/widgets/pos_mob_cart_buttons.h"

#include "app/core/utils/app_utils.h"
#include "app/core/utils/pos_line_readers.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/controls/bottom_bar.h"
#include "app/custom_widgets/controls/icon_tool_button.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/images/product_cached_network_image.h"
#include "app/custom_widgets/layout/layout_clearing.h"
#include "app/custom_widgets/pickers/custom_search_field.h"
#include "app/theme/material_icon.h"
#include "app/modules/pos/item_listings/controllers/pos_order_panel_rules.h"
#include "app/modules/pos/mobile/bindings/pos_items_listing_mob_binding.h"
#include "app/modules/pos/mobile/controllers/pos_items_listing_mob_controller.h"
#include "app/modules/pos/mobile/controllers/pos_selected_items_listing_mob_controller.h"
#include "app/modules/pos/shared/widgets/pos_widget_parts.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// Makes a wrapping plain-text label. It has no parent, so the caller must add it to a layout,
// which hands it to the widget behind that layout. The size is given before scaling, and the
// weight on Qt's scale, where 400 is normal and 700 bold.
QLabel* label(const QString& text, int size, int weight, const QString& name = {})
{
    auto* shown = new QLabel(text);
    shown->setTextFormat(Qt::PlainText);
    shown->setWordWrap(true);
    if (!name.isEmpty())
        shown->setObjectName(name);
    QFont font = shown->font();
    // The scaled size is cut to a whole number: 18.75 gives 18 pixels.
    font.setPixelSize(int(customSizeScaler(size)));
    font.setWeight(QFont::Weight(weight));
    shown->setFont(font);
    kitlooks::tintedText(shown, [] { return AppColors::instance().shade900; });
    return shown;
}

// The colour is a fixed value, so a theme change calls for a new button; the view gets that by
// rebuilding its lines. The glyph and the button are scaled separately, 18 inside 32.
QToolButton* roundButton(MaterialIcon icon, const QColor& colour, const QString& name, const QString& tip,
                         std::function<void()> onTap)
{
    auto* button = kit::iconToolButton(icon, int(customSizeScaler(18)), colour, name, tip, std::move(onTap));
    button->setFixedSize(int(customSizeScaler(32)), int(customSizeScaler(32)));
    kitlooks::roundIconButton(button);
    return button;
}

} // namespace

PosSelectedItemsListingMobView::PosSelectedItemsListingMobView(std::shared_ptr<PosSelectedItemsListingMobController> controller,
                                                               QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("posMobSelectedItems"), parent)
{
    PosSelectedItemsListingMobController* c = m_controller.get();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_emptyCart = new PosMobEmptyCartButton(QStringLiteral("posMobEmptyCart"), this);
    connect(m_emptyCart, &QPushButton::clicked, this, [c] { fw::spawn(c->clearCart(), QStringLiteral("posMob.emptyCart")); });
    CustomAppBarOptions bar;
    bar.actions = {m_emptyCart};
    column->addWidget(new CustomAppBarCustom([c] { c->handleBackClicked(); }, QStringLiteral("Order Summary"), bar, this));

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The body is fitted to the width of the scroll area and cannot be scrolled sideways by a bar,
    // so long names have to wrap, which label() turns on.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("posMobSelectedBody"));
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(15, 10, 15, 10);
    bodyColumn->setSpacing(10);
    kit::SearchFieldOptions search;
    search.name = QStringLiteral("posMobLineSearch");
    search.hintText = QStringLiteral("Search...");
    search.onChanged = [c](const QString& text) { c->filterList(text); };
    bodyColumn->addWidget(new kit::CustomSearchField(&c->searchController, search, body));
    auto* header = new QHBoxLayout;
    header->addWidget(label(QStringLiteral("Order Summary"), 15, 600));
    header->addStretch(1);
    // Starts empty; rebuildLines() writes the number.
    m_count = label(QString(), 13, 500, QStringLiteral("posMobLinesCount"));
    header->addWidget(m_count);
    bodyColumn->addLayout(header);
    auto* box = new kitcards::ThemedCard({1, pos_ui::kBorder, customSizeScaler(10), pos_ui::kSurface}, body);
    // rebuildLines() clears this layout on each run, so nothing permanent may be added to it.
    m_lines = new QVBoxLayout(box);
    m_lines->setContentsMargins(10, 10, 10, 10);
    m_lines->setSpacing(4);
    bodyColumn->addWidget(box);
    // Keeps a short order at the top instead of spreading it over the height of the screen.
    bodyColumn->addStretch(1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    auto* content = new QWidget;
    auto* line = new QHBoxLayout(content);
    line->setContentsMargins(15, 10, 15, 10);
    auto* texts = new QVBoxLayout;
    texts->addWidget(label(QStringLiteral("Total Price:"), 12, 400));
    m_total = label(QString(), 16, 700, QStringLiteral("posMobSelectedTotal"));
    texts->addWidget(m_total);
    line->addLayout(texts);
    line->addStretch(1);
    auto* proceed = m_proceed = new PosMobProceedButton(QStringLiteral("posMobSelectedProceed"), content);
    connect(proceed, &QPushButton::clicked, this, [c] { fw::spawn(c->handleNextClick(), QStringLiteral("posMob.proceed")); });
    line->addWidget(proceed);
    column->addWidget(new CustomBottomContainerWithShadow(content, this));

    m_bindings += c->selectedItems.subscribe([this](const auto&) { rebuildLines(); });
    // A quantity changed on a listed line leaves the list of lines as it was: the line is drawn
    // again with its new quantity all the same.
    m_bindings += c->sale().cartChanged.connect([this](const QString&) { rebuildLines(); });
    m_bindings +=
        c->totalPriceText.subscribe([this](const QString& total) { m_total->setText(AppUtils::getAmountWithCurrency(total)); });
    // One observed text feeds both badges, so Empty Cart and Proceed show the same count.
    m_bindings += c->totalItemsText.subscribe([this](const QString& units) {
        m_emptyCart->setCount(units);
        m_proceed->setCount(units);
    });
    // The lines are drawn again with the new theme's glyph colours; the texts follow on their own.
    m_bindings += appThemeIsDarkMode().subscribe([this](bool) { rebuildLines(); });
    // refresh() runs before the first drawing, so whatever it changes is already in the values
    // read below. Those calls are made directly, because a subscription may not fire when
    // refresh() has nothing to change.
    c->refresh();
    rebuildLines();
    m_total->setText(AppUtils::getAmountWithCurrency(c->totalPriceText.value()));
    m_emptyCart->setCount(c->totalItemsText.value());
    m_proceed->setCount(c->totalItemsText.value());
    // Comes last, so the controller is given a view that is built and filled in.
    m_controller->attachView(this);
}

// Registers the screen's controller for this route. With no sale to work on it registers nothing,
// and page() then shows the no-sale page.
void PosSelectedItemsListingMobView::dependencies(const fw::RouteContext& ctx)
{
    std::shared_ptr<PosItemsListingMobController> sale = posMobSaleOf(ctx);
    if (!sale)
        return;
    // Holds the sale weakly, so the stored function does not keep it alive by itself; once the
    // sale is gone the answer is no. The texts are taken by value, because the coroutine can
    // outlast the caller's strings.
    auto confirm = [weak = std::weak_ptr<PosItemsListingMobController>(sale)](QString title, QString message,
                                                                              QString confirmLabel) -> QCoro::Task<bool> {
        // The locked pointer is a local of the coroutine, so the sale stays alive while the
        // question waits for its answer.
        auto owner = weak.lock();
        if (!owner)
            co_return false;
        const QStringList buttons{confirmLabel, QStringLiteral("Cancel")};
        auto asking = owner->dialogs().choose(title, message, buttons);
        const int chosen = co_await std::move(asking);
        // The answer is an index into buttons: 0 is the confirming one and gives true, while 1,
        // Cancel, or another number gives false.
        co_return chosen == 0;
    };
    // Copied, so that leave does not depend on ctx, a reference that may be gone when leave is
    // called.
    const fw::RouteId route = ctx.id;
    // Closes this route by its id and passes back true under "result". Without a root navigator it
    // does nothing.
    auto leave = [route] {
        if (fw::Navigator* navigator = fw::Navigator::root())
            navigator->close(route, std::any(fw::ArgMap{{QStringLiteral("result"), std::any(true)}}));
    };
    // The sale is moved here, after confirm has taken its weak pointer; moving it earlier would
    // leave that pointer empty.
    ctx.registry().put(
        std::make_shared<PosSelectedItemsListingMobController>(std::move(sale), std::move(confirm), std::move(leave)));
}

// The view is returned without a parent, so the caller has to take charge of it.
QWidget* PosSelectedItemsListingMobView::page(const fw::RouteContext& ctx)
{
    auto controller = ctx.find<PosSelectedItemsListingMobController>();
    if (!controller)
        return posMobNoSalePage(QStringLiteral("Order Summary"));
    return new PosSelectedItemsListingMobView(std::move(controller));
}

// Draws the whole list anew instead of patching single lines, so quantities, prices and glyph
// colours are read afresh. The earlier widgets are cleared, so a pointer to a line's widget must
// not be kept between runs.
void PosSelectedItemsListingMobView::rebuildLines()
{
    kit_layout::clearLayout(m_lines);
    PosSelectedItemsListingMobController* c = m_controller.get();
    // This may refer straight to the controller's list, so the loop must not do anything that
    // changes selectedItems.
    const std::vector<QString>& ids = c->selectedItems.value();
    // Counts lines and not units: three pieces of one product on one line add 1 here, while the
    // badges take their number from totalItemsText.
    m_count->setText(QString::number(ids.size()) + QStringLiteral(" item(s)"));
    if (ids.empty()) {
        auto* none = label(QStringLiteral("No record found"), 13, 400, QStringLiteral("posMobNoLines"));
        none->setAlignment(Qt::AlignCenter);
        m_lines->addWidget(none);
        return;
    }
    for (const QString& lineId : ids) {
        // The list holds ids, and the product is looked up in the sale at drawing time. An id
        // without a product there gets no card.
        const Product* found = c->sale().orderHolder().selectedProducts.find(lineId);
        if (!found)
            continue;
        const Product& line = *found;
        // The card has no parent until m_lines takes it at the end of the loop body.
        auto* card = new kitcards::ThemedCard({1, pos_ui::kBorder, customSizeScaler(10), pos_ui::kSurface});
        card->setObjectName(QStringLiteral("posMobLine_") + lineId);
        auto* columns = new QHBoxLayout(card);
        columns->setContentsMargins(8, 8, 8, 8);
        columns->addWidget(pos_ui::linePicture(line, QString()), 0, Qt::AlignTop);

        auto* rows = new QVBoxLayout;
        auto* top = new QHBoxLayout;
        auto* names = new QVBoxLayout;
        names->addWidget(label(pos_order_panel::lineName(line), 14, 600, QStringLiteral("lineName")));
        // Variation and notes are optional, and a label is added just when there is text, so a
        // missing one leaves no blank row.
        if (const QString variation = pos_order_panel::variationLabel(line); !variation.isEmpty())
            names->addWidget(label(variation, 12, 500));
        for (const QString& option : pos_order_panel::optionLines(line))
            names->addWidget(label(option, 12, 400));
        if (const QString notes = pos_order_panel::lineNotes(line); !notes.isEmpty())
            names->addWidget(label(notes, 11, 400));
        top->addLayout(names, 1);
        // The handlers copy the line id and not the product: line refers into the sale and may no
        // longer be valid when the button is tapped.
        top->addWidget(roundButton(MaterialIcon::edit, AppColors::primary(), QStringLiteral("lineEdit"), QStringLiteral("Edit"),
                                   [c, lineId] { fw::spawn(c->handleEditClick(lineId), QStringLiteral("posMob.edit")); }),
                       0, Qt::AlignTop);
        top->addWidget(roundButton(MaterialIcon::deleteOutline, AppColors::instance().danger, QStringLiteral("lineDelete"),
                                   QStringLiteral("Delete"),
                                   [c, lineId] { fw::spawn(c->handleDeleteClick(lineId), QStringLiteral("posMob.delete")); }),
                       0, Qt::AlignTop);
        rows->addLayout(top);
        auto* bottom = new QHBoxLayout;
        // Minus and plus call the controller directly, while edit and delete run as spawned tasks.
        // The number between them is fixed text, so a new quantity shows when cartChanged has the
        // lines drawn again.
        bottom->addWidget(roundButton(MaterialIcon::remove, pos_ui::kStrongText.now(), QStringLiteral("lineMinus"),
                                      QStringLiteral("Less"), [c, lineId] { c->handleMinusClick(lineId); }));
        bottom->addWidget(label(QString::number(line.selectedQuantity.value()), 14, 600, QStringLiteral("lineQuantity")));
        bottom->addWidget(roundButton(MaterialIcon::add, AppColors::primary(), QStringLiteral("linePlus"), QStringLiteral("More"),
                                      [c, lineId] { c->handlePlusClick(lineId); }));
        bottom->addStretch(1);
        // One unit with its options, as the till prices it.
        bottom->addWidget(label(AppUtils::getAmountWithCurrency(QString::number(pos_lines::unitPriceWithOptions(line))), 13, 600,
                                QStringLiteral("lineUnitPrice")));
        rows->addLayout(bottom);
        columns->addLayout(rows, 1);
        m_lines->addWidget(card);
    }
}

// Fills the view with the current page colour; the child widgets are painted on top of it
// afterwards.
void PosSelectedItemsListingMobView::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), AppColors::instance().pageBackground);
}
