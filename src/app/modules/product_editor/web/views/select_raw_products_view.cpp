#include "app/modules/product_editor/web/views/select_raw_products_view.h"
#include "app/modules/product_editor/web/views/editor_label.h"

#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/controls/scrollable_tab_bar.h"
#include "app/custom_widgets/images/cached_network_image_customer.h"
#include "app/custom_widgets/layout/layout_clearing.h"
#include "app/modules/product_editor/shared/controllers/select_raw_products_controller.h"
#include "app/modules/product_editor/shared/widgets/picker_thumbnail.h"
#include "framework/async.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace {

using product_editor_ui::plainLabel;

// The name's first letter on a soft tile, painted in the theme in force.
class RawRowInitial final : public QWidget {
public:
    RawRowInitial(QString initial, QWidget* parent) : QWidget(parent), m_initial(std::move(initial)) { setFixedSize(52, 52); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        pickerparts::paintThumbnail(&painter, nullptr, rect(), {}, m_initial, palette());
    }

private:
    QString m_initial;
};

// The picture, or the name's first letter when there is none or it cannot be shown.
QWidget* rawRowThumbnail(const Product& p, QWidget* parent)
{
    const QString initial = p.productName.left(1).toUpper();
    auto letter = [initial](QWidget* into) -> QWidget* { return new RawRowInitial(initial, into); };
    if (p.firstImage().trimmed().isEmpty())
        return letter(parent);
    CachedNetworkImageCustomer::Options options;
    options.source = p.firstImage();
    options.width = 52;
    options.height = 52;
    options.radius = CornerRadii::all(8);
    options.errorBuilder = [letter](const QString&, const QString&, QWidget* into) { return letter(into); };
    return new CachedNetworkImageCustomer(options, parent);
}

} // namespace

struct SelectRawProductsView::Parts {
    std::shared_ptr<SelectRawProductsController> controller;
    QPointer<ScrollableTabBar> tabs;
    QVBoxLayout* tabHolder = nullptr;
    QVBoxLayout* rows = nullptr;
    fw::SubscriptionBag bindings;
};

SelectRawProductsView::SelectRawProductsView(std::shared_ptr<SelectRawProductsController> controller, QWidget* parent)
    : QWidget(parent),
      m_parts(std::make_unique<Parts>())
{
    setObjectName(QStringLiteral("selectRawProductsView"));
    auto& p = *m_parts;
    p.controller = std::move(controller);
    auto c = p.controller;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 10, 14, 12);
    column->setSpacing(10);
    auto* header = new QHBoxLayout();
    auto* back = new QPushButton(QStringLiteral("←"), this);
    back->setObjectName(QStringLiteral("rawProductsBack"));
    back->setFlat(true);
    header->addWidget(back);
    header->addWidget(plainLabel(QStringLiteral("Select product"), this, 15, true), 1);
    column->addLayout(header);
    auto* search = new QLineEdit(this);
    search->setObjectName(QStringLiteral("rawProductsSearch"));
    search->setPlaceholderText(QStringLiteral("Search..."));
    search->setClearButtonEnabled(true);
    column->addWidget(search);
    p.tabHolder = new QVBoxLayout();
    column->addLayout(p.tabHolder);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget(scroll);
    list->setObjectName(QStringLiteral("rawProductsList"));
    p.rows = new QVBoxLayout(list);
    p.rows->setContentsMargins(0, 0, 0, 0);
    p.rows->setSpacing(8);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
    auto* select = new CustomButtonNew(QStringLiteral("☑ Select"), [c] { c->handleItemSelection(); });
    select->setObjectName(QStringLiteral("rawProductsSelect"));
    column->addWidget(select);

    QObject::connect(back, &QPushButton::clicked, this, [c] { c->cancel(); });
    QObject::connect(search, &QLineEdit::textChanged, this, [c](const QString& t) {
        if (t != c->searchText.value())
            c->filterList(t);
    });

    auto rebuildRows = [this, c, list] {
        auto& parts = *m_parts;
        kit_layout::clearLayout(parts.rows);
        if (c->isLoading.value()) {
            parts.rows->addWidget(plainLabel(QStringLiteral("Loading raw materials…"), list));
        } else if (c->visibleProducts.empty()) {
            auto* none = plainLabel(QStringLiteral("No Record Found\nWe couldn't find any activity at this moment"), list);
            none->setObjectName(QStringLiteral("rawProductsEmpty"));
            none->setAlignment(Qt::AlignCenter);
            parts.rows->addWidget(none);
        } else {
            for (const Product& product : c->visibleProducts) {
                auto* row = new QFrame(list);
                row->setObjectName(QStringLiteral("rawProductRow_") + product.id);
                row->setFrameShape(QFrame::StyledPanel);
                auto* line = new QHBoxLayout(row);
                line->setContentsMargins(10, 8, 10, 8);
                line->addWidget(rawRowThumbnail(product, row));
                auto* name = plainLabel(product.productName, row, 0, true);
                name->setWordWrap(true);
                line->addWidget(name, 1);
                auto* box = new QLineEdit(row);
                box->setObjectName(QStringLiteral("rawProductQuantity_") + product.id);
                box->setPlaceholderText(QStringLiteral("Enter Quantity"));
                box->setAlignment(Qt::AlignCenter);
                box->setFixedWidth(130);
                box->setInputMethodHints(Qt::ImhDigitsOnly);
                box->setText(c->quantityText(product.id));
                const QString id = product.id;
                QObject::connect(box, &QLineEdit::textEdited, box, [c, box, id](const QString& typed) {
                    const QString kept = c->setQuantity(id, typed);
                    if (kept != typed)
                        box->setText(kept);
                });
                line->addWidget(box);
                parts.rows->addWidget(row);
            }
        }
        parts.rows->addStretch();
    };
    auto rebuildTabs = [this, c] {
        auto& parts = *m_parts;
        if (parts.tabs)
            parts.tabs->deleteLater();
        if (c->categories.empty())
            return;
        std::vector<ScrollableTabItem> items;
        for (const SubCategory& s : c->categories)
            items.push_back({s.name, {}});
        parts.tabs = new ScrollableTabBar(
            std::move(items), [c](int index) { c->onCategoryClick(index); }, c->selectedCategoryIndex.value(),
            c->selectedCategoryIndex.value(), Qt::AlignLeft, this);
        parts.tabs->setObjectName(QStringLiteral("rawProductsTabs"));
        parts.tabHolder->addWidget(parts.tabs);
    };
    p.bindings += c->categories.subscribe([rebuildTabs](const auto&) { rebuildTabs(); });
    p.bindings += c->selectedCategoryIndex.subscribe([this](int index) {
        if (m_parts->tabs)
            m_parts->tabs->setSelectedIndex(index);
    });
    p.bindings += c->visibleProducts.subscribe([rebuildRows](const auto&) { rebuildRows(); });
    p.bindings += c->isLoading.subscribe([rebuildRows, select](bool loading) {
        select->setVisible(!loading);
        rebuildRows();
    });
    p.bindings += c->searchText.subscribe([search](const QString& t) {
        if (search->text() != t)
            search->setText(t);
    });
    rebuildTabs();
    rebuildRows();
}

SelectRawProductsView::~SelectRawProductsView() = default;
