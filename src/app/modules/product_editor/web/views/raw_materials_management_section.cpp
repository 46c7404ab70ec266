/*
 * Shows the controller's filtered raw materials one page at a time, with search, quick add, quick
 * edit and a pager. Typing goes to the controller, which changes its filtered list; the list, the
 * loading flag and the page index each call showPage() through a subscription. showPage() picks
 * the table, the spinner or the empty note and copies the page's slice into the row model, from
 * which the delegate paints. The heading, the delegate and the click test share kRawColumns and a
 * left inset of 10, so these must change together.
 */
#include "app/modules/product_editor/web/views/raw_materials_management_section.h"

#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/custom_widgets/images/row_image_painter.h"
#include "app/custom_widgets/pickers/custom_search_field.h"
#include "app/custom_widgets/tables/pagination_bar.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/theme/app_colors.h"
#include "app/theme/material_icon.h"
#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/pickers/kit_card_grid.h"
#include "app/modules/product_editor/shared/controllers/create_update_product_web_controller.h"
#include "app/modules/product_editor/shared/controllers/select_raw_materials_web_popup_controller.h"
#include "app/modules/product_editor/web/views/editor_label.h"
#include "framework/async.h"
#include "framework/list_model.h"
#include "framework/row_delegate.h"
#include "app/theme/status_colors.h"

#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// Fixed column widths: image, name, price, unit; the status takes the rest.
constexpr int kRawColumns[] = {70, 320, 140, 120};

// The section's labels keep to one line: the table's columns are fixed.
QLabel* rmsLabel(const QString& text, QWidget* parent, int pointSize = 0, bool bold = false)
{
    auto* label = product_editor_ui::plainLabel(text, parent, pointSize, bold);
    label->setWordWrap(false);
    return label;
}

// Paints a whole row by hand, with no widgets per row. With the row's left edge at 0, the columns
// start at 10, 80, 400, 540 and 660.
class RawMaterialTableDelegate final : public fw::RowDelegate<Product> {
public:
    using fw::RowDelegate<Product>::RowDelegate;
    std::unique_ptr<RowImagePainter> images; // set once the table exists

protected:
    void paintRow(QPainter* painter, const QStyleOptionViewItem& option, const Product& p) const override
    {
        const QRect r = option.rect;
        // The view uses one painter for many rows, so the pen and antialiasing set here are put
        // back at the end.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // The same 10 as the heading's left margin, which keeps the cells under their titles.
        int x = r.left() + 10;
        const QRect thumb(x, r.top() + 8, 36, 36);
        kit::paintThumbnail(painter, images.get(), thumb, p.firstImage(), p.productName, option.palette);
        x += kRawColumns[0];
        // The text stops 10 px short of its column, so a long, elided name does not touch the
        // price.
        drawElided(painter, QRect(x, r.top(), kRawColumns[1] - 10, r.height()), p.productName);
        x += kRawColumns[1];
        // A negative price is shown as "-", while 0 is shown as a real price.
        drawElided(painter, QRect(x, r.top(), kRawColumns[2] - 10, r.height()),
                   p.sellingPrice < 0 ? QStringLiteral("-") : QString::number(p.sellingPrice));
        x += kRawColumns[2];
        drawElided(painter, QRect(x, r.top(), kRawColumns[3] - 10, r.height()),
                   SelectRawMaterialsWebPopupController::unitText(p.unitCode));
        x += kRawColumns[3];
        const bool available = p.isCurrentlyAvailable;
        const QString text = available ? QStringLiteral("Available") : QStringLiteral("Unavailable");
        const QColor colour = available ? status_colors::goodStrong() : status_colors::badStrong();
        // The badge is as wide as its text plus 10 px on each side. 14 above and 24 high leave 14
        // below in a row of 52, so it sits in the middle.
        const QRect badge(x, r.top() + 14, painter->fontMetrics().horizontalAdvance(text) + 20, 24);
        QPainterPath bp;
        bp.addRoundedRect(QRectF(badge), 8, 8);
        QColor tint = colour;
        // The fill is the status colour at a tenth of its strength; border and text use it in
        // full.
        tint.setAlphaF(0.10);
        painter->fillPath(bp, tint);
        painter->setPen(QPen(colour, 1));
        painter->drawPath(bp);
        painter->drawText(badge, Qt::AlignCenter, text);
        painter->setPen(QColor(128, 128, 128, 80));
        painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        painter->restore();
    }
};

} // namespace

// The table works with the model and the delegate through plain pointers, so both live here for as
// long as the section does. The widget pointers do not own anything.
struct RawMaterialsManagementSectionWidget::Parts {
    CreateUpdateProductWebController* controller = nullptr;
    fw::ListModel<Product> page{nullptr};
    // The row height, which the painting offsets rely on: 8 above the thumbnail, 36 for it and 8
    // below make 52.
    RawMaterialTableDelegate delegate{52};
    QListView* table = nullptr;
    QWidget* header = nullptr;
    kit::CustomSearchField* search = nullptr;
    fw::FormField searchText;
    QWidget* loading = nullptr;
    QWidget* empty = nullptr;
    fw::Rx<int> currentPage{0};
    fw::Rx<int> rowsPerPage{10};
    grid::QdPaginationBar* pager = nullptr;
    // Declared last and so destroyed first, before the page values and the model that the
    // subscribed callbacks use.
    fw::SubscriptionBag bindings;
};

// The controller is kept as a plain pointer and used by the callbacks, so it has to outlive them.
RawMaterialsManagementSectionWidget::RawMaterialsManagementSectionWidget(CreateUpdateProductWebController* controller,
                                                                         QWidget* parent)
    : QWidget(parent),
      m_parts(std::make_unique<Parts>())
{
    setObjectName(QStringLiteral("rawMaterialsSection"));
    auto& p = *m_parts;
    p.controller = controller;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(16);
    // The search row stands above the section's card.
    p.search = new kit::CustomSearchField(&p.searchText,
                                          {.name = QStringLiteral("rawMaterialSearch"),
                                           .hintText = QStringLiteral("Search..."),
                                           .onChanged = [controller](const QString& t) { controller->filterRawMaterials(t); }},
                                          this);
    outer->addWidget(p.search);
    auto* card = new kitcards::ThemedCard({.borderWidth = 1, .border = kit::formBorder(), .radius = customSizeScaler(12)}, this);
    card->setObjectName(QStringLiteral("rawMaterialsCard"));
    outer->addWidget(card);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 14);
    auto* titleRow = new QHBoxLayout();
    auto* science = new QLabel(card);
    science->setPixmap(materialicons::pixmap(MaterialIcon::science, 20, AppColors::primary(), science->devicePixelRatioF()));
    titleRow->addWidget(science);
    titleRow->addWidget(rmsLabel(QStringLiteral("🧪 Raw Materials"), card, 13, true), 1);
    column->addLayout(titleRow);
    auto* intro = new QHBoxLayout();
    auto* line = rmsLabel(QStringLiteral("Manage ingredients and raw materials used in composite products."), card);
    line->setForegroundRole(QPalette::PlaceholderText);
    intro->addWidget(line, 1);
    auto* add = new QPushButton(QStringLiteral("Add New Raw Material"), card);
    add->setObjectName(QStringLiteral("rawMaterialsAddNew"));
    kitlooks::linkButton(add);
    add->setIcon(QIcon(materialicons::pixmap(MaterialIcon::add, 18, AppColors::primary(), add->devicePixelRatioF())));
    intro->addWidget(add);
    column->addLayout(intro);
    // Passing no product opens the popup for a new material; a click on a picture passes the row's
    // product instead. The popup is a coroutine, and spawn lets it run without the click waiting
    // for it.
    QObject::connect(add, &QPushButton::clicked, this, [controller] {
        fw::spawn(controller->openAddRawMaterialPopup(std::nullopt), QStringLiteral("rawMaterial.quickAdd"));
    });

    p.header = new QWidget(card);
    // The headings are a separate widget above the list, so they stay in view while the rows
    // scroll.
    p.header->setFixedHeight(48);
    auto* headings = new QHBoxLayout(p.header);
    headings->setContentsMargins(10, 0, 10, 0);
    headings->setSpacing(0);
    // In the order of kRawColumns, one title for each width. A new column needs an entry in both
    // arrays, a new loop limit and its own step in paintRow.
    const char* titles[] = {"Image", "Name", "Price (Rs.)", "Unit"};
    for (int i = 0; i < 4; ++i) {
        auto* h = rmsLabel(QString::fromUtf8(titles[i]), p.header, 0, true);
        h->setFixedWidth(kRawColumns[i]);
        headings->addWidget(h);
    }
    headings->addWidget(rmsLabel(QStringLiteral("Status"), p.header, 0, true), 1);
    column->addWidget(p.header);
    auto* table = new kit::ZoneListView(card);
    p.table = table;
    p.table->setObjectName(QStringLiteral("rawMaterialsTable"));
    fw::setUpRowView(p.table, &p.page, &p.delegate);
    // Needs the table, so it is made only now. 72 is twice the 36 px side of the painted
    // thumbnail.
    p.delegate.images = std::make_unique<RowImagePainter>(p.table, QSize(72, 72));
    p.table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for six rows, 312 px, even when the page has fewer.
    p.table->setMinimumHeight(52 * 6);
    // A click on a row's picture edits that raw material in the quick add.
    table->onItemClicked = [this, controller](const QModelIndex& index, QPoint at) {
        // The index counts within the current page, so the row is looked up in the page model and
        // not in the controller's whole list.
        const Product* row = m_parts->page.rowAt(index.row());
        // The inset of 10 and the image column of 70 make the first 80 px the edit area; a click
        // further right does nothing here.
        if (row && at.x() < kRawColumns[0] + 10)
            fw::spawn(controller->openAddRawMaterialPopup(*row), QStringLiteral("rawMaterial.quickEdit"));
    };
    column->addWidget(p.table);
    // While the list loads: a spinner in a box of its own height.
    p.loading = new QWidget(card);
    p.loading->setObjectName(QStringLiteral("rawMaterialsLoading"));
    p.loading->setFixedHeight(160);
    auto* loadingColumn = new QVBoxLayout(p.loading);
    loadingColumn->addWidget(new KitSpinner(32, 3, AppColors::primary(), p.loading), 0, Qt::AlignCenter);
    column->addWidget(p.loading);
    p.empty = new CustomNoRecord(QStringLiteral("No raw materials"),
                                 QStringLiteral("Click \"Add New Raw Material\" to create your first item."), card);
    p.empty->setObjectName(QStringLiteral("rawMaterialsEmpty"));
    column->addWidget(p.empty);

    // The page count is worked out from the filtered list each time the pager asks, so a search
    // that shortens the list also lowers the count.
    p.pager = new grid::QdPaginationBar(
        p.currentPage, p.rowsPerPage,
        [this] { return pageCount(m_parts->rowsPerPage.value(), int(m_parts->controller->filteredRawMaterials.size())); },
        [this](int size) {
            // Another page size starts again at the first page.
            m_parts->rowsPerPage.set(size);
            // The new size is already set, so the showPage() that this change triggers cuts the
            // list with it.
            m_parts->currentPage.set(0);
            // The page size has no subscription here, so this call applies it even when the page
            // was already the first.
            showPage();
        },
        {}, card);
    p.pager->setObjectName(QStringLiteral("rawMaterialsPager"));
    column->addWidget(p.pager);
    p.bindings += p.currentPage.subscribe([this](int) { showPage(); });

    // The page index stays when the list changes; a page past the last shows no rows.
    p.bindings += controller->filteredRawMaterials.subscribe([this](const auto&) { showPage(); });
    p.bindings += controller->isRawMaterialsLoading.subscribe([this](bool) { showPage(); });
    // Sets the first state, since the subscriptions above report later changes.
    showPage();
}

RawMaterialsManagementSectionWidget::~RawMaterialsManagementSectionWidget() = default;

// Gives a half-open range. With 23 items and 10 per page, page 2 gives 20 to 23, and page 3 would
// start at 30, so it gives the empty range 23 to 23. An empty list gives 0 to 0.
std::pair<int, int> RawMaterialsManagementSectionWidget::pageRange(int page, int perPage, int count)
{
    const int first = page * perPage;
    if (first >= count)
        return {count, count};
    return {first, std::min(first + perPage, count)};
}

// Derives the whole view from the controller and the page values, so it can be called at any time
// and in any order of changes.
void RawMaterialsManagementSectionWidget::showPage()
{
    auto& p = *m_parts;
    const auto& all = p.controller->filteredRawMaterials;
    const bool loading = p.controller->isRawMaterialsLoading.value();
    const int count = int(all.size());
    // Exactly one of table, spinner and empty note is visible. Loading wins, so rows from an
    // earlier load are hidden until it ends.
    const bool table = !loading && count > 0;
    p.header->setVisible(table);
    p.table->setVisible(table);
    p.pager->setVisible(table);
    p.loading->setVisible(loading);
    p.empty->setVisible(!loading && count == 0);
    p.search->setLoading(loading);
    const auto [first, end] = pageRange(p.currentPage.value(), p.rowsPerPage.value(), count);
    // pageRange never goes past the count, so both iterators stay inside the list. The model gets
    // copies and keeps no pointers into the controller's list, which a new filter may replace.
    p.page.assign(std::vector<Product>(all.begin() + first, all.begin() + end));
    // The pager cannot see the list's size change by itself, so it is told to count its pages
    // again.
    p.pager->rebuild();
}
