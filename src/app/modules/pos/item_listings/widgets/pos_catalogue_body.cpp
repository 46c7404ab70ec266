/*
 * Places the category card at a fixed width beside the catalogue, which takes the remaining room,
 * and keeps the grid and the table stacked so that one of them shows at a time. Both are built
 * once over the same tile model and paging, so a change of display mode only flips the stack and
 * leaves the current page alone. A category picked in the side panel comes back through a callback
 * as an index, is turned into an id for the wiring's click handler, and then sends the paging to
 * its first page.
 */
#include "app/modules/pos/item_listings/widgets/pos_catalogue_body.h"

#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/models/category.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_grid.h"
#include "app/modules/pos/item_listings/widgets/pos_category_side_panel.h"
#include "app/modules/pos/item_listings/widgets/pos_product_table.h"
#include "app/modules/pos/shared/controllers/point_of_sale_select_items_listing_base_controller.h"
#include "app/modules/pos/shared/controllers/pos_catalogue_tile_model.h"
#include "app/modules/pos/shared/widgets/pos_widget_parts.h"
#include "app/theme/custom_font_style.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>

namespace {

// The category card: a header (a neutral icon well and "Categories"), a 1-pixel divider, then
// the panel. As a themed card its title takes the new colours when the theme changes.
class PosCategoryCardShell final : public kitcards::ThemedCard {
public:
    PosCategoryCardShell(QWidget* content, QWidget* parent) : kitcards::ThemedCard({}, parent)
    {
        setObjectName(QStringLiteral("posCategoryCard"));
        auto* layout = new QVBoxLayout(this);
        pos_ui::padLayout(layout, 12, 10);
        auto* header = new QHBoxLayout;
        header->setSpacing(int(customSizeScaler(8)));
        header->addWidget(
            new pos_ui::IconWell(MaterialIcon::category, 28, 16, pos_ui::kMutedText, pos_ui::kNeutralFill, 8, this));
        header->addWidget(new kitcards::CardText(TranslationKeys::textCategories(), 15, 700, pos_ui::kStrongText,
                                                 kitcards::CardText::Lines::OneLineElided, this),
                          1);
        layout->addLayout(header);
        // This bare widget paints nothing: it reserves a one-pixel row in the layout and gives
        // paintEvent the height at which to draw the line.
        m_divider = new QWidget(this);
        m_divider->setFixedHeight(1);
        layout->addWidget(m_divider);
        layout->addWidget(content, 1);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal radius = customSizeScaler(14);
        painter.setPen(QPen(pos_ui::kBorder.now(), 1));
        painter.setBrush(pos_ui::kSurface.now());
        // Half a pixel in from each edge, the one-pixel outline covers whole pixels and stays
        // inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        // Only the divider's top is used; the line spans the card's full width, across the padding
        // that the layout keeps at both sides.
        painter.fillRect(QRectF(0, m_divider->geometry().top(), width(), 1), pos_ui::kBorder.now());
    }

private:
    QWidget* m_divider = nullptr;
};

} // namespace

PosCatalogueBody::PosCatalogueBody(Wiring wiring, pos_catalogue::Paging paging, QWidget* parent)
    : QWidget(parent),
      m_wiring(std::move(wiring)),
      m_paging(paging)
{
    setObjectName(QStringLiteral("posCatalogueBody"));
    // Read from m_wiring, because the parameter has already been moved from.
    const auto& controller = m_wiring.controller;
    // Must exist before the grid and the table, which both receive it as a raw pointer.
    m_tiles = std::make_unique<PosCatalogueTileModel>(controller);

    // Created without a parent; the card's layout adopts it when the shell adds it.
    m_categories = new PosCategorySidePanel(controller, *m_wiring.displayMode, [this](int index) { chooseCategoryAt(index); });
    auto* categoryCard = new PosCategoryCardShell(m_categories, this);
    categoryCard->setFixedWidth(int(customSizeScaler(220)));

    m_grid = new PosCatalogueGrid(controller, m_tiles.get(), m_paging, m_wiring.actions, m_wiring.dragDrop, this);
    m_table = new PosProductTable(controller, m_tiles.get(), m_paging, m_wiring.actions, m_wiring.dragDrop, this);
    auto* content = new QWidget(this);
    m_content = new QStackedLayout(content);
    m_content->addWidget(m_table);
    m_content->addWidget(m_grid);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(customSizeScaler(12)));
    layout->addWidget(categoryCard);
    // Without a productCard function the bare stack takes the card's place, with the same stretch.
    layout->addWidget(m_wiring.productCard ? m_wiring.productCard(content, this) : content, 1);

    m_bindings += m_wiring.displayMode->subscribe([this](const QString&) { showMode(); });
    // Sets the starting mode directly, so the first display does not depend on the subscription
    // reporting the current value.
    showMode();
}

PosCatalogueBody::~PosCatalogueBody() = default;

void PosCatalogueBody::showMode()
{
    // Any value other than the grid mode shows the table.
    const bool grid = m_wiring.displayMode->value() == pos_catalogue::kGridMode;
    m_content->setCurrentWidget(grid ? static_cast<QWidget*>(m_grid) : m_table);
}

void PosCatalogueBody::chooseCategoryAt(int index)
{
    const auto& categories = m_wiring.controller->filteredSubCategoryTabs;
    // With four categories, 3 picks the last one, while 4 and -1 return with both the selection
    // and the page untouched.
    if (index < 0 || size_t(index) >= categories.size())
        return;
    // Copied, so the id stays valid even if the click handler rebuilds the list it came from.
    const QString id = categories.at(size_t(index)).id;
    if (m_wiring.categoryClick)
        m_wiring.categoryClick(id);
    // Pages count from zero. The reset comes after the selection and also runs when no click
    // handler is set.
    m_paging.currentPage.set(0);
}
