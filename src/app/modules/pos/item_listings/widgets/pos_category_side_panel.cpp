/*
 * Shows the catalogue's categories in one list view whose model follows the controller's filtered
 * categories. refresh() sets the view's flow, cell size and the visible page of the stack; it runs
 * when the mode, the loading flag or either category list changes and when the list is resized. A
 * change of selection only repaints, because the delegate reads the selected id while painting.
 * The box helpers below are shared by the painting and by shownName(), so the name reported for a
 * row is the name drawn.
 */
#include "app/modules/pos/item_listings/widgets/pos_category_side_panel.h"

#include "app/custom_widgets/visuals/focus_ring.h"
#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/pickers/custom_search_field.h"
#include "app/custom_widgets/visuals/kit_ticker.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/models/category.h"
#include "app/models/offline_order_util.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_rules.h"
#include "app/modules/pos/item_listings/widgets/pos_product_table.h"
#include "app/modules/pos/shared/controllers/point_of_sale_select_items_listing_base_controller.h"
#include "app/modules/pos/shared/widgets/pos_widget_parts.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "framework/list_model.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace pos_category {

// The emoji is tried first, so an all entry with an emoji of its own keeps it. A blank emoji and
// the name " karahi" give "K" with isLetter true. The bullet also counts as a letter and is
// painted in the letter style.
Symbol symbolFor(const SubCategory& category)
{
    QString symbol = category.emoji.trimmed();
    if (symbol.isEmpty() && category.id == OfflineOrderUtilTest::kAllSubCategories)
        symbol = QStringLiteral("📋");
    if (!symbol.isEmpty())
        return {symbol, false};
    const QString name = category.name.trimmed();
    if (name.isEmpty())
        return {QStringLiteral("•"), true};
    // The first character as the user sees it (a surrogate pair stays whole).
    const int length = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return {name.left(length).toUpper(), true};
}

} // namespace pos_category

namespace {

constexpr qreal kCategoryRowHeight = 40;
constexpr qreal kCategoryListGap = 6;
constexpr qreal kCategoryGridGap = 8;
// Width over height of a tile without its gap: a tile 105 wide is 100 high.
constexpr qreal kCategoryGridRatio = 1.05;
constexpr int kCategoryShimmerCount = 15;

bool isCategoryGrid(const QString& mode)
{
    return mode == pos_catalogue::kGridMode;
}

void paintCategoryBox(QPainter& painter, const QRectF& box, bool selected)
{
    const qreal radius = customSizeScaler(10);
    const QColor primary = AppColors::primary();
    // A faint shadow under the tile, stronger and tinted when selected.
    painter.setPen(Qt::NoPen);
    painter.setBrush(selected ? colourAtOpacity(primary, 0.10) : QColor(0, 0, 0, 8));
    // The shadow goes down first and 1.5 lower, so the box painted next leaves a sliver of it at
    // the bottom edge. The selected fill is translucent, so there the shadow's tint also shows
    // through the tile.
    painter.drawRoundedRect(box.translated(0, 1.5), radius, radius);
    painter.setBrush(selected ? colourAtOpacity(primary, 0.08) : pos_ui::kSurface.now());
    painter.setPen(selected ? QPen(primary, 1.5) : QPen(pos_ui::kBorder.now(), 1));
    // A stroke is centred on its path. The inset of 0.75 is half the 1.5 pen, which keeps the
    // selected outline inside the box.
    painter.drawRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), radius, radius);
}

// Leaves its own font and pen on the painter, so a caller that draws text afterwards has to set
// both again. Only a letter takes the brand colour when selected; an emoji keeps the strong text
// colour.
void paintCategorySymbol(QPainter& painter, const QRectF& box, const SubCategory& category, bool selected, bool compact)
{
    const pos_category::Symbol symbol = pos_category::symbolFor(category);
    QFont font;
    if (symbol.isLetter) {
        font = TextStyle{QColor(), 700, customSizeScaler(compact ? 18 : 28)}.font();
        painter.setPen(selected ? AppColors::primary() : pos_ui::kMutedText.now());
    } else {
        font = TextStyle{QColor(), 400, customSizeScaler(compact ? 22 : 34)}.font();
        painter.setPen(pos_ui::kStrongText.now());
    }
    painter.setFont(font);
    painter.drawText(box, Qt::AlignCenter, symbol.text);
}

// The selected name is heavier and so wider, and may break differently. Measuring and drawing must
// both use this font with the same flag.
QFont categoryNameFont(bool selected)
{
    return TextStyle{QColor(), selected ? 600 : 500, customSizeScaler(13)}.font();
}

// Takes the gap off a cell to get the painted box. A tile gives up half a gap on each side, so two
// neighbours stand one full gap apart; a row gives up the whole gap at its bottom, so at scale 1 a
// cell 46 high holds a box 40 high.
QRectF categoryBox(const QRect& cell, bool grid)
{
    const qreal gap = customSizeScaler(grid ? kCategoryGridGap : kCategoryListGap);
    return grid ? QRectF(cell).adjusted(gap / 2, gap / 2, -gap / 2, -gap / 2) : QRectF(cell).adjusted(0, 0, 0, -gap);
}

QRectF gridInner(const QRectF& box)
{
    const qreal pad = customSizeScaler(6);
    return box.adjusted(pad, pad, -pad, -pad);
}

// The symbol takes the top of a tile, less the two lines its name may need below it.
QRectF gridSymbolBox(const QRectF& inner, const QFontMetricsF& metrics)
{
    const qreal nameRoom = 2 * metrics.lineSpacing() + customSizeScaler(2);
    // At scale 1 with a line spacing of 16, the name wants 34. An inner height of 80 gives the
    // symbol min(48, 46) = 46. An inner height of 45 would leave it only 11, so the floor of a
    // third applies and it gets 15, at the cost of room for the name.
    const qreal height = std::max(inner.height() / 3, std::min(inner.height() * 3 / 5, inner.height() - nameRoom));
    return QRectF(inner.left(), inner.top(), inner.width(), height);
}

} // namespace

// Takes the cell from the view's present layout in viewport coordinates, so the box moves with
// scrolling.
PosCategorySidePanel::ShownName PosCategorySidePanel::shownName(int row) const
{
    return shownNameIn(row, m_list->visualRect(m_model->index(row, 0)));
}

// Works out the name's lines and box for a given cell; the delegate passes the cell it is
// painting. A row for which the model has no category gives an empty result.
PosCategorySidePanel::ShownName PosCategorySidePanel::shownNameIn(int row, const QRect& cell) const
{
    const SubCategory* category = m_model->rowAt(row);
    if (!category)
        return {};
    const bool selected = category->id == m_controller->selectedSubCategoryId.value();
    const bool grid = isCategoryGrid(m_displayMode.value());
    const QRectF box = categoryBox(cell, grid);
    const QFontMetricsF metrics(categoryNameFont(selected));
    ShownName shown;
    if (grid) {
        const QRectF inner = gridInner(box);
        const QRectF symbolBox = gridSymbolBox(inner, metrics);
        const qreal top = symbolBox.bottom() + customSizeScaler(2);
        shown.box = QRectF(inner.left(), top, inner.width(), inner.bottom() - top);
    } else {
        const qreal pad = customSizeScaler(10);
        // Padding 10, symbol 28 and gap 8 put the name 46 from the left of the box at scale 1, so
        // a box from 0 to 200 leaves it 144 wide. The 10 and the 28 repeat the symbol box in
        // Delegate::paint and have to change together with it.
        const qreal left = box.left() + pad + customSizeScaler(28) + customSizeScaler(8);
        shown.box = QRectF(left, box.top(), box.right() - pad - left, box.height());
    }
    // Two lines, broken at a word, the second elided, so "Karahi & BBQ" reads whole in a narrow tile.
    const int lines = std::clamp(int(shown.box.height() / metrics.lineSpacing()), 1, 2);
    // A box 40 high with a line spacing of 16 gives int(2.5) = 2 lines, while a box lower than one
    // line still gets 1.
    shown.lines = pos_table::nameLines(category->name, metrics, shown.box.width(), lines).split(QLatin1Char('\n'));
    return shown;
}

// Paints from the panel's model and controller rather than from item data roles. The panel is its
// QObject parent, so the plain back pointer stays valid for the delegate's life.
class PosCategorySidePanel::Delegate final : public QStyledItemDelegate {
public:
    Delegate(PosCategorySidePanel* panel) : QStyledItemDelegate(panel), m_panel(panel) {}

    // The one size shared by all cells, gap included. refresh() sets it before it asks the view
    // for a new layout.
    QSize cell;

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return cell; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const SubCategory* category = m_panel->m_model->rowAt(index.row());
        if (!category)
            return;
        const bool selected = category->id == m_panel->m_controller->selectedSubCategoryId.value();
        const bool grid = isCategoryGrid(m_panel->m_displayMode.value());
        const QRectF box = categoryBox(option.rect, grid);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        paintCategoryBox(*painter, box, selected);
        // The ring marks the current item, the one the arrow keys move, and only while the list
        // itself has the keyboard. It is separate from the chosen category, which follows the
        // controller's selected id.
        if ((option.state & QStyle::State_HasFocus) && m_panel->m_list->hasFocus())
            kit::paintFocusRing(*painter, box, customSizeScaler(8));
        const QFont nameFont = categoryNameFont(selected);
        painter->setFont(nameFont);
        const QFontMetricsF metrics(nameFont);
        const QColor nameColour = selected ? AppColors::primary() : pos_ui::kStrongText.now();
        if (grid) {
            const QRectF inner = gridInner(box);
            const QRectF symbolBox = gridSymbolBox(inner, metrics);
            paintCategorySymbol(*painter, symbolBox, *category, selected, false);
        } else {
            const QRectF symbolBox(box.left() + customSizeScaler(10), box.top(), customSizeScaler(28), box.height());
            paintCategorySymbol(*painter, symbolBox, *category, selected, true);
        }
        const PosCategorySidePanel::ShownName shown = m_panel->shownNameIn(index.row(), option.rect);
        // The symbol was painted with its own font and pen, so the name's are set again here.
        painter->setFont(nameFont);
        painter->setPen(nameColour);
        // A tile's name hangs from the top of its box to stay close under the symbol, while a
        // row's name is centred on the row's height.
        painter->drawText(shown.box, (grid ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignVCenter),
                          shown.lines.join(QLatin1Char('\n')));
        painter->restore();
    }

private:
    PosCategorySidePanel* m_panel;
};

// The placeholder while the catalogue loads: 15 bars (list) or 15 tiles in two columns (grid).
class PosCategorySidePanel::Shimmer final : public QWidget {
public:
    // Keeps a reference to the display mode and reads it at each paint, so the placeholder follows
    // a change of mode; the value must outlive this widget.
    Shimmer(const fw::Rx<QString>& mode, QWidget* parent) : QWidget(parent), m_mode(mode)
    {
        setObjectName(QStringLiteral("posCategoryShimmer"));
        kitticker::animate(this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double phase = shimmer::phase();
        const qreal radius = customSizeScaler(10);
        if (isCategoryGrid(m_mode.value())) {
            const qreal gap = customSizeScaler(kCategoryGridGap);
            // Two tiles with one gap between them and none at the edges: a width of 208 at scale 1
            // gives tiles of 100, the second starting at 108. Tile 3 falls in column 1 of row 1.
            // What lies below the widget's bottom edge is clipped.
            const qreal w = (width() - gap) / 2;
            const qreal h = w / kCategoryGridRatio;
            for (int i = 0; i < kCategoryShimmerCount; ++i)
                shimmer::block(painter, QRectF((i % 2) * (w + gap), (i / 2) * (h + gap), w, h), radius, phase);
        } else {
            const qreal h = customSizeScaler(kCategoryRowHeight);
            const qreal gap = customSizeScaler(kCategoryListGap);
            for (int i = 0; i < kCategoryShimmerCount; ++i)
                shimmer::block(painter, QRectF(0, i * (h + gap), width(), h), radius, phase);
        }
    }

private:
    const fw::Rx<QString>& m_mode;
};

namespace {

// The category list: Enter chooses the current category, as a click does.
class PosCategoryListView final : public QListView {
public:
    // Must be set before the list receives keys, since it is called without the check that
    // onResize gets.
    std::function<void(int)> choose;

    using QListView::QListView;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Space chooses too. Without a current item these keys go on to the base class like any
        // other.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)
            && currentIndex().isValid()) {
            choose(currentIndex().row());
            event->accept();
            return;
        }
        QListView::keyPressEvent(event);
    }
    void resizeEvent(QResizeEvent* event) override
    {
        // The base class handles the resize first; the panel then computes its cells from the
        // viewport's new width.
        QListView::resizeEvent(event);
        if (onResize)
            onResize();
    }

public:
    std::function<void()> onResize;
};

QLabel* categoryCentredText(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(TextStyle{QColor(), 500, customSizeScaler(13)}.font());
    return label;
}

} // namespace

// The display mode is kept by reference and not copied, so the caller's value must outlive the
// panel.
PosCategorySidePanel::PosCategorySidePanel(std::shared_ptr<PointOfSaleSelectItemsListingBaseController> controller,
                                           const fw::Rx<QString>& displayMode, std::function<void(int)> onTap, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("posCategorySidePanel"), parent),
      m_displayMode(displayMode),
      m_onTap(std::move(onTap))
{
    kit::SearchFieldOptions options;
    options.name = QStringLiteral("pos_category_search_field");
    options.hintText = TranslationKeys::textSearch();
    options.height = 40;
    // The typed text goes only to the controller. The result comes back through
    // filteredSubCategoryTabs, which the model follows and the panel subscribes to.
    options.onChanged = [this](const QString& text) { m_controller->filterCategoryList(text); };
    m_search = new kit::CustomSearchField(&m_controller->categoryFilterField, options, this);

    m_model = std::make_unique<fw::ListModel<SubCategory>>([](const SubCategory& s) { return s.name; });
    m_model->follow(m_controller->filteredSubCategoryTabs);
    // The typed pointer is needed below because m_list is a plain QListView, without choose and
    // onResize.
    auto* list = new PosCategoryListView(this);
    m_list = list;
    m_list->setObjectName(QStringLiteral("posCategoryList"));
    m_list->setModel(m_model.get());
    m_delegate = new Delegate(this);
    m_list->setItemDelegate(m_delegate);
    m_list->setFrameShape(QFrame::NoFrame);
    // Not uniform: the view would keep the row size of list mode as the tile size of grid mode.
    m_list->setUniformItemSizes(false);
    // Qt's selection is switched off because the chosen category comes from the controller. The
    // current item still exists and serves the keyboard.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A wrapping list keeps room for a scroll bar that may come, which would leave one tile per
    // row in the narrow panel; the list still scrolls by wheel, touch and keys.
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setMovement(QListView::Static);
    m_list->viewport()->setAutoFillBackground(false);
    list->choose = [this](int row) { m_onTap(row); };
    list->onResize = [this] { refresh(); };
    connect(m_list, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) { m_onTap(index.row()); });

    m_shimmer = new Shimmer(m_displayMode, this);
    m_none = categoryCentredText(QStringLiteral("No categories"), QStringLiteral("posCategoryNone"), this);
    m_noMatch = categoryCentredText(QStringLiteral("No categories found"), QStringLiteral("posCategoryNoMatch"), this);
    auto* body = new QWidget(this);
    m_stack = new QStackedLayout(body);
    m_stack->addWidget(m_list);
    m_stack->addWidget(m_shimmer);
    m_stack->addWidget(m_none);
    m_stack->addWidget(m_noMatch);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(customSizeScaler(8)));
    layout->addWidget(m_search);
    layout->addWidget(body, 1);

    // The widgets refresh() touches are all built by now, which the subscriptions and the first
    // call below depend on. The generic parameter lets one lambda serve observables of different
    // types.
    auto refreshNow = [this](const auto&) { refresh(); };
    m_bindings += m_displayMode.subscribe(refreshNow);
    m_bindings += m_controller->isLoading.subscribe(refreshNow);
    m_bindings += m_controller->subCategoryTabs.subscribe(refreshNow);
    m_bindings += m_controller->filteredSubCategoryTabs.subscribe(refreshNow);
    // The size of a cell does not depend on the selection, so a repaint is enough and no new
    // layout is made.
    m_bindings += m_controller->selectedSubCategoryId.subscribe([this](const QString&) { m_list->viewport()->update(); });
    refresh();
}

// Defined here, where ListModel is complete; the header only declares it, and the unique_ptr needs
// the full type to delete the model.
PosCategorySidePanel::~PosCategorySidePanel() = default;

void PosCategorySidePanel::refresh()
{
    const bool loading = m_controller->isLoading.value();
    m_search->setLoading(loading);
    const bool grid = isCategoryGrid(m_displayMode.value());
    // The floor of 1 keeps the cell arithmetic from starting at zero while the viewport has no
    // width.
    const int width = std::max(1, m_list->viewport()->width());
    if (grid) {
        m_list->setViewMode(QListView::IconMode);
        m_list->setFlow(QListView::LeftToRight);
        m_list->setWrapping(true);
        m_list->setResizeMode(QListView::Adjust);
        // A pixel short of half, so two cells always fit the row however the width rounds.
        const int cellWidth = (width - 1) / 2;
        // The ratio holds for the tile without its gap, so the gap is taken off the width and
        // added back to the height. At scale 1 a viewport of 221 gives cells 110 wide and 102 /
        // 1.05 + 8 = 105.1, rounded up to 106 high.
        const int cellHeight = int(std::ceil((cellWidth - customSizeScaler(kCategoryGridGap)) / kCategoryGridRatio
                                             + customSizeScaler(kCategoryGridGap)));
        m_delegate->cell = QSize(cellWidth, cellHeight);
        m_list->setGridSize(m_delegate->cell);
    } else {
        m_list->setViewMode(QListView::ListMode);
        m_list->setFlow(QListView::TopToBottom);
        m_list->setWrapping(false);
        // An empty grid size switches the grid off, so the rows take their size from the
        // delegate's sizeHint again.
        m_list->setGridSize(QSize());
        m_delegate->cell = QSize(width, int(customSizeScaler(kCategoryRowHeight + kCategoryListGap)));
    }
    // Free movement is icon mode's own default; Static keeps the tiles on their grid, where the
    // user cannot drag them.
    m_list->setMovement(QListView::Static);
    // The view does not notice that the delegate's cell has changed, so the layout is redone
    // explicitly.
    m_list->doItemsLayout();
    QWidget* shown = m_list;
    // Loading goes before both empty texts, so a list still on its way is not reported as empty.
    // The full list is tested before the filtered one, or a catalogue without categories would
    // read as a search that found nothing.
    if (loading)
        shown = m_shimmer;
    else if (m_controller->subCategoryTabs.empty())
        shown = m_none;
    else if (m_controller->filteredSubCategoryTabs.empty())
        shown = m_noMatch;
    m_stack->setCurrentWidget(shown);
    m_list->viewport()->update();
}
