#include "app/modules/product_editor/web/views/raw_materials_management_section.h"

#include "app/custom_widgets/images/row_image_painter.h"
#include "app/custom_widgets/pickers/kit_card_grid.h"
#include "app/modules/product_editor/shared/controllers/create_update_product_web_controller.h"
#include "app/modules/product_editor/shared/controllers/select_raw_materials_web_popup_controller.h"
#include "app/modules/product_editor/web/views/editor_label.h"
#include "framework/async.h"
#include "framework/list_model.h"
#include "framework/row_delegate.h"
#include "app/theme/status_colors.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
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

class RawMaterialTableDelegate final : public fw::RowDelegate<Product> {
public:
    using fw::RowDelegate<Product>::RowDelegate;
    std::unique_ptr<RowImagePainter> images; // set once the table exists

protected:
    void paintRow(QPainter* painter, const QStyleOptionViewItem& option, const Product& p) const override
    {
        const QRect r = option.rect;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        int x = r.left() + 10;
        const QRect thumb(x, r.top() + 8, 36, 36);
        kit::paintThumbnail(painter, images.get(), thumb, p.firstImage(), p.productName, option.palette);
        x += kRawColumns[0];
        drawElided(painter, QRect(x, r.top(), kRawColumns[1] - 10, r.height()), p.productName);
        x += kRawColumns[1];
        drawElided(painter, QRect(x, r.top(), kRawColumns[2] - 10, r.height()),
                   p.sellingPrice < 0 ? QStringLiteral("-") : QString::number(p.sellingPrice));
        x += kRawColumns[2];
        drawElided(painter, QRect(x, r.top(), kRawColumns[3] - 10, r.height()),
                   SelectRawMaterialsWebPopupController::unitText(p.unitCode));
        x += kRawColumns[3];
        const bool available = p.isCurrentlyAvailable;
        const QString text = available ? QStringLiteral("Available") : QStringLiteral("Unavailable");
        const QColor colour = available ? status_colors::goodStrong() : status_colors::badStrong();
        const QRect badge(x, r.top() + 14, painter->fontMetrics().horizontalAdvance(text) + 20, 24);
        QPainterPath bp;
        bp.addRoundedRect(QRectF(badge), 8, 8);
        QColor tint = colour;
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

struct RawMaterialsManagementSectionWidget::Parts {
    CreateUpdateProductWebController* controller = nullptr;
    fw::ListModel<Product> page{nullptr};
    RawMaterialTableDelegate delegate{52};
    int pageIndex = 0;
    int perPage = 10;
    QListView* table = nullptr;
    QWidget* header = nullptr;
    QLabel* status = nullptr;
    QWidget* pager = nullptr;
    QLabel* pageLabel = nullptr;
    QPushButton* previous = nullptr;
    QPushButton* next = nullptr;
    fw::SubscriptionBag bindings;
};

RawMaterialsManagementSectionWidget::RawMaterialsManagementSectionWidget(CreateUpdateProductWebController* controller,
                                                                         QWidget* parent)
    : QWidget(parent),
      m_parts(std::make_unique<Parts>())
{
    setObjectName(QStringLiteral("rawMaterialsSection"));
    auto& p = *m_parts;
    p.controller = controller;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* search = new QLineEdit(this);
    search->setObjectName(QStringLiteral("rawMaterialSearch"));
    search->setPlaceholderText(QStringLiteral("Search..."));
    search->setClearButtonEnabled(true);
    column->addWidget(search);
    column->addWidget(rmsLabel(QStringLiteral("🧪 Raw Materials"), this, 13, true));
    auto* intro = new QHBoxLayout();
    auto* line = rmsLabel(QStringLiteral("Manage ingredients and raw materials used in composite products."), this);
    line->setForegroundRole(QPalette::PlaceholderText);
    intro->addWidget(line, 1);
    auto* add = new QPushButton(QStringLiteral("+ Add New Raw Material"), this);
    add->setObjectName(QStringLiteral("rawMaterialsAddNew"));
    add->setFlat(true);
    add->setCursor(Qt::PointingHandCursor);
    add->setStyleSheet(QStringLiteral("QPushButton{color:#1F6FEB;font-weight:600;border:none;padding:4px 8px;}"));
    intro->addWidget(add);
    column->addLayout(intro);
    QObject::connect(add, &QPushButton::clicked, this, [controller] {
        fw::spawn(controller->openAddRawMaterialPopup(std::nullopt), QStringLiteral("rawMaterial.quickAdd"));
    });

    p.header = new QWidget(this);
    p.header->setFixedHeight(48);
    auto* headings = new QHBoxLayout(p.header);
    headings->setContentsMargins(10, 0, 10, 0);
    headings->setSpacing(0);
    const char* titles[] = {"Image", "Name", "Price (Rs.)", "Unit"};
    for (int i = 0; i < 4; ++i) {
        auto* h = rmsLabel(QString::fromUtf8(titles[i]), p.header, 0, true);
        h->setFixedWidth(kRawColumns[i]);
        headings->addWidget(h);
    }
    headings->addWidget(rmsLabel(QStringLiteral("Status"), p.header, 0, true), 1);
    column->addWidget(p.header);
    auto* table = new kit::ZoneListView(this);
    p.table = table;
    p.table->setObjectName(QStringLiteral("rawMaterialsTable"));
    fw::setUpRowView(p.table, &p.page, &p.delegate);
    p.delegate.images = std::make_unique<RowImagePainter>(p.table, QSize(72, 72));
    p.table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    p.table->setMinimumHeight(52 * 6);
    // A click on a row's picture edits that raw material in the quick add.
    table->onItemClicked = [this, controller](const QModelIndex& index, QPoint at) {
        const Product* row = m_parts->page.rowAt(index.row());
        if (row && at.x() < kRawColumns[0] + 10)
            fw::spawn(controller->openAddRawMaterialPopup(*row), QStringLiteral("rawMaterial.quickEdit"));
    };
    column->addWidget(p.table);
    p.status = rmsLabel({}, this);
    p.status->setObjectName(QStringLiteral("rawMaterialsStatus"));
    p.status->setAlignment(Qt::AlignCenter);
    p.status->setWordWrap(true);
    p.status->setMinimumHeight(120);
    column->addWidget(p.status);

    p.pager = new QWidget(this);
    auto* pagerRow = new QHBoxLayout(p.pager);
    pagerRow->setContentsMargins(0, 0, 0, 0);
    auto* perPage = new QComboBox(p.pager);
    perPage->setObjectName(QStringLiteral("rawMaterialsPerPage"));
    for (int n : {10, 25, 50})
        perPage->addItem(QString::number(n), n);
    pagerRow->addWidget(rmsLabel(QStringLiteral("Rows per page"), p.pager));
    pagerRow->addWidget(perPage);
    pagerRow->addStretch();
    p.previous = new QPushButton(QStringLiteral("‹"), p.pager);
    p.previous->setObjectName(QStringLiteral("rawMaterialsPrevious"));
    p.pageLabel = rmsLabel({}, p.pager);
    p.pageLabel->setObjectName(QStringLiteral("rawMaterialsPage"));
    p.next = new QPushButton(QStringLiteral("›"), p.pager);
    p.next->setObjectName(QStringLiteral("rawMaterialsNext"));
    pagerRow->addWidget(p.previous);
    pagerRow->addWidget(p.pageLabel);
    pagerRow->addWidget(p.next);
    column->addWidget(p.pager);

    QObject::connect(search, &QLineEdit::textChanged, this,
                     [controller](const QString& t) { controller->filterRawMaterials(t); });
    QObject::connect(perPage, &QComboBox::currentIndexChanged, this, [this, perPage](int) {
        m_parts->perPage = perPage->currentData().toInt();
        m_parts->pageIndex = 0;
        showPage();
    });
    QObject::connect(p.previous, &QPushButton::clicked, this, [this] {
        m_parts->pageIndex = std::max(0, m_parts->pageIndex - 1);
        showPage();
    });
    QObject::connect(p.next, &QPushButton::clicked, this, [this] {
        ++m_parts->pageIndex;
        showPage();
    });
    // The page index stays when the list changes; a page past the last shows no rows.
    p.bindings += controller->filteredRawMaterials.subscribe([this](const auto&) { showPage(); });
    p.bindings += controller->isRawMaterialsLoading.subscribe([this](bool) { showPage(); });
    showPage();
}

RawMaterialsManagementSectionWidget::~RawMaterialsManagementSectionWidget() = default;

std::pair<int, int> RawMaterialsManagementSectionWidget::pageRange(int page, int perPage, int count)
{
    const int first = page * perPage;
    if (first >= count)
        return {count, count};
    return {first, std::min(first + perPage, count)};
}

void RawMaterialsManagementSectionWidget::showPage()
{
    auto& p = *m_parts;
    const auto& all = p.controller->filteredRawMaterials;
    const bool loading = p.controller->isRawMaterialsLoading.value();
    const int count = int(all.size());
    const bool table = !loading && count > 0;
    p.header->setVisible(table);
    p.table->setVisible(table);
    p.pager->setVisible(table);
    p.status->setVisible(!table);
    p.status->setText(loading ? QStringLiteral("Loading raw materials…")
                              : QStringLiteral("No raw materials\nClick \"Add New Raw Material\" to create your first item."));
    const auto [first, end] = pageRange(p.pageIndex, p.perPage, count);
    p.page.assign(std::vector<Product>(all.begin() + first, all.begin() + end));
    const int pages = pageCount(p.perPage, count);
    p.pageLabel->setText(QStringLiteral("Page %1 of %2").arg(std::min(p.pageIndex + 1, std::max(pages, 1))).arg(pages));
    p.previous->setEnabled(p.pageIndex > 0);
    p.next->setEnabled(p.pageIndex + 1 < pages);
}
