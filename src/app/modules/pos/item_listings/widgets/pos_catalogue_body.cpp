#include "app/modules/pos/item_listings/widgets/pos_catalogue_body.h"

#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/pickers/custom_search_field.h"
#include "app/models/category.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_grid.h"
#include "app/modules/pos/item_listings/widgets/pos_category_side_panel.h"
#include "app/modules/pos/item_listings/widgets/pos_product_table.h"
#include "app/modules/pos/shared/controllers/point_of_sale_select_items_listing_base_controller.h"
#include "app/modules/pos/shared/controllers/pos_catalogue_tile_model.h"
#include "app/modules/pos/shared/widgets/pos_widget_parts.h"
#include "app/shell/theme/app_colors.h"
#include "app/shell/theme/custom_font_style.h"
#include "app/shell/theme/theme_state.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr char16_t kGlyphCatalogueList = 0xe8ef;
constexpr char16_t kGlyphCatalogueGrid = 0xe9b0;

// A rounded card: a header (icon well, title, optional trailing part), a 1-pixel divider, then
// the content.
class PosCatalogueCardShell final : public QWidget {
public:
    PosCatalogueCardShell(const QString& name, MaterialIcon icon, const QString& title, bool neutral, QWidget* trailing,
                          QWidget* content, QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(name);
        auto* layout = new QVBoxLayout(this);
        const int pad = int(customSizeScaler(12));
        layout->setContentsMargins(pad, pad, pad, pad);
        layout->setSpacing(int(customSizeScaler(10)));
        auto* header = new QHBoxLayout;
        header->setSpacing(int(customSizeScaler(8)));
        header->addWidget(new pos_ui::IconWell(icon, 28, 16, neutral ? pos_ui::kMutedText : pos_ui::primary(),
                                               neutral ? pos_ui::kNeutralFill : pos_ui::primaryAt(0.12), 8, this));
        header->addWidget(
            new kitcards::CardText(title, 15, 700, pos_ui::kStrongText, kitcards::CardText::Lines::OneLineElided, this), 1);
        if (trailing)
            header->addWidget(trailing);
        layout->addLayout(header);
        auto* divider = new QWidget(this);
        divider->setFixedHeight(1);
        divider->setObjectName(QStringLiteral("cardDivider"));
        m_divider = divider;
        layout->addWidget(divider);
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
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        painter.fillRect(QRectF(m_divider->geometry()).adjusted(-customSizeScaler(12), 0, customSizeScaler(12), 0),
                         pos_ui::kBorder.now());
    }

private:
    QWidget* m_divider = nullptr;
};

// One segment of the display-mode toggle.
class PosDisplayModeSegment final : public QToolButton {
public:
    PosDisplayModeSegment(const QString& name, char16_t glyph, const QString& text, QWidget* parent)
        : QToolButton(parent),
          m_glyph(glyph)
    {
        setObjectName(name);
        setText(text);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setFixedHeight(int(customSizeScaler(30)));
        setFont(TextStyle{QColor(), 600, customSizeScaler(12)}.font());
        setMinimumWidth(fontMetrics().horizontalAdvance(text) + int(customSizeScaler(40)));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor primary = AppColors::primary();
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        const qreal radius = customSizeScaler(7);
        if (isChecked()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(primary);
            painter.drawRoundedRect(box, radius, radius);
        } else if (hasFocus()) {
            painter.setPen(QPen(colourAtOpacity(primary, 0.6), 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(box, radius, radius);
        }
        const QColor ink = isChecked() ? QColor(Qt::white) : pos_ui::kMutedText.now();
        const qreal icon = customSizeScaler(16);
        const qreal pad = customSizeScaler(10);
        painter.setPen(ink);
        painter.setFont(materialicons::font(int(icon)));
        painter.drawText(QRectF(box.left() + pad, box.top(), icon, box.height()), Qt::AlignCenter, QString(QChar(m_glyph)));
        painter.setFont(font());
        painter.drawText(QRectF(box.left() + pad + icon + customSizeScaler(6), box.top(), box.width(), box.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, text());
    }

private:
    char16_t m_glyph;
};

} // namespace

PosCatalogueBody::PosCatalogueBody(Wiring wiring, QWidget* parent) : QWidget(parent), m_wiring(std::move(wiring))
{
    setObjectName(QStringLiteral("posCatalogueBody"));
    const auto& controller = m_wiring.controller;
    m_tiles = std::make_unique<PosCatalogueTileModel>(controller);

    m_categories = new PosCategorySidePanel(controller, *m_wiring.displayMode, [this](int index) { chooseCategoryAt(index); });
    auto* categoryCard = new PosCatalogueCardShell(QStringLiteral("posCategoryCard"), MaterialIcon::category,
                                                   TranslationKeys::textCategories(), true, nullptr, m_categories, this);
    categoryCard->setFixedWidth(int(customSizeScaler(220)));

    kit::SearchFieldOptions search;
    search.name = QStringLiteral("posProductSearch");
    search.hintText = TranslationKeys::textSearch();
    search.height = 44;
    search.onChanged = [this](const QString& text) {
        m_wiring.controller->filterList(text);
        m_paging.currentPage.set(0);
    };
    m_search = new kit::CustomSearchField(&controller->productSearchField, search, this);

    m_grid = new PosCatalogueGrid(controller, m_tiles.get(), m_paging, m_wiring.actions, m_wiring.dragDrop, this);
    m_table = new PosProductTable(controller, m_tiles.get(), m_paging, m_wiring.actions, m_wiring.dragDrop, this);
    auto* content = new QWidget(this);
    m_content = new QStackedLayout(content);
    m_content->addWidget(m_table);
    m_content->addWidget(m_grid);

    auto* column = new QWidget(this);
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(int(customSizeScaler(10)));
    columnLayout->addWidget(m_search);
    columnLayout->addWidget(content, 1);
    auto* productCard = new PosCatalogueCardShell(QStringLiteral("posProductCard"), MaterialIcon::menuBook,
                                                  TranslationKeys::textProducts(), false, buildToggle(), column, this);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(customSizeScaler(12)));
    layout->addWidget(categoryCard);
    layout->addWidget(productCard, 1);

    m_bindings += m_wiring.displayMode->subscribe([this](const QString&) { showMode(); });
    auto busy = [this](const bool&) {
        m_search->setLoading(m_wiring.controller->isLoading.value() || m_wiring.controller->isRemoteSearching.value());
    };
    m_bindings += controller->isLoading.subscribe(busy);
    m_bindings += controller->isRemoteSearching.subscribe(busy);
    m_bindings += ThemeState::instance().isDark().subscribe([this](const bool&) { update(); });
    busy(false);
    showMode();
}

PosCatalogueBody::~PosCatalogueBody() = default;

QWidget* PosCatalogueBody::buildToggle()
{
    auto* toggle = new QWidget(this);
    toggle->setObjectName(QStringLiteral("posDisplayModeToggle"));
    toggle->setToolTip(TranslationKeys::textPosDisplayMode());
    auto* layout = new QHBoxLayout(toggle);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(customSizeScaler(4)));
    m_listSegment =
        new PosDisplayModeSegment(QStringLiteral("posViewList"), kGlyphCatalogueList, TranslationKeys::textPosViewList(), toggle);
    m_gridSegment =
        new PosDisplayModeSegment(QStringLiteral("posViewGrid"), kGlyphCatalogueGrid, TranslationKeys::textPosViewGrid(), toggle);
    layout->addWidget(m_listSegment);
    layout->addWidget(m_gridSegment);
    // A tap on the segment already shown changes nothing and stores nothing.
    auto tap = [this](const QString& mode) {
        if (m_wiring.displayMode->value() != mode && m_wiring.changeDisplayMode)
            m_wiring.changeDisplayMode();
        showMode();
    };
    connect(m_listSegment, &QAbstractButton::clicked, this, [tap] { tap(pos_catalogue::kListMode); });
    connect(m_gridSegment, &QAbstractButton::clicked, this, [tap] { tap(pos_catalogue::kGridMode); });
    return toggle;
}

void PosCatalogueBody::showMode()
{
    const bool grid = m_wiring.displayMode->value() == pos_catalogue::kGridMode;
    m_listSegment->setChecked(!grid);
    m_gridSegment->setChecked(grid);
    m_content->setCurrentWidget(grid ? static_cast<QWidget*>(m_grid) : m_table);
}

void PosCatalogueBody::chooseCategoryAt(int index)
{
    const auto& categories = m_wiring.controller->filteredSubCategoryTabs;
    if (index < 0 || size_t(index) >= categories.size())
        return;
    const QString id = categories.at(size_t(index)).id;
    if (m_wiring.categoryClick)
        m_wiring.categoryClick(id);
    m_paging.currentPage.set(0);
}
