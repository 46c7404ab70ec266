#include "app/modules/product_editor/web/views/select_sub_unit_view.h"
#include "app/modules/product_editor/web/views/editor_label.h"

#include "app/base/json/json_read.h"
#include "app/core/business/catalogue_cache.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/controls/scrollable_tab_bar.h"
#include "app/modules/product_editor/shared/controllers/select_sub_unit_controller.h"
#include "app/modules/product_editor/shared/widgets/picker_grid_view.h"
#include "framework/list_model.h"
#include "framework/navigator.h"
#include "framework/route_context.h"
#include "framework/row_delegate.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

using product_editor_ui::plainLabel;

class SubUnitRowDelegate final : public fw::RowDelegate<UnitSubUnitPair> {
public:
    SubUnitRowDelegate(const SelectSubUnitController* controller) : fw::RowDelegate<UnitSubUnitPair>(56), m_controller(controller)
    {}

protected:
    void paintRow(QPainter* painter, const QStyleOptionViewItem& option, const UnitSubUnitPair& row) const override
    {
        const QRect r = option.rect;
        const bool marked = m_controller->isMarked(row);
        const bool withUnit = m_controller->isAllTab();
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        painter->setPen(option.palette.color(QPalette::Text));
        const QRect text(r.left() + 14, r.top() + (withUnit ? 8 : 0), r.width() - 64, withUnit ? 22 : r.height());
        drawElided(painter, text, row.subUnit.name);
        if (withUnit) {
            painter->setFont(option.font);
            painter->setPen(option.palette.color(QPalette::PlaceholderText));
            drawElided(painter, QRect(r.left() + 14, r.top() + 30, r.width() - 64, 18), row.unit.name);
        }
        const QRectF radio(r.right() - 34, r.center().y() - 9, 18, 18);
        painter->setPen(QPen(marked ? QColor(0x1F6FEB) : option.palette.color(QPalette::Mid), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawEllipse(radio);
        if (marked) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(QColor(0x1F6FEB));
            painter->drawEllipse(radio.adjusted(4, 4, -4, -4));
        }
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->drawLine(r.left() + 10, r.bottom(), r.right() - 10, r.bottom());
        painter->restore();
    }

private:
    const SelectSubUnitController* m_controller;
};

} // namespace

struct SelectSubUnitView::Parts {
    std::shared_ptr<SelectSubUnitController> controller;
    fw::ListModel<UnitSubUnitPair> rows{nullptr};
    std::unique_ptr<SubUnitRowDelegate> delegate;
    fw::SubscriptionBag bindings;
};

SelectSubUnitView::SelectSubUnitView(std::shared_ptr<SelectSubUnitController> controller, QWidget* parent)
    : QWidget(parent),
      m_parts(std::make_unique<Parts>())
{
    setObjectName(QStringLiteral("selectSubUnitView"));
    setMinimumSize(520, 560);
    auto& p = *m_parts;
    p.controller = std::move(controller);
    auto* c = p.controller.get();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(10);

    auto* header = new QHBoxLayout();
    auto* back = new QPushButton(QStringLiteral("←"), this);
    back->setObjectName(QStringLiteral("subUnitBack"));
    back->setFlat(true);
    header->addWidget(back);
    header->addWidget(plainLabel(QStringLiteral("Choose Unit"), this, 15, true), 1);
    column->addLayout(header);

    std::vector<ScrollableTabItem> tabs{{QStringLiteral("All"), {}}};
    for (const Unit& u : c->units())
        tabs.push_back({u.name, {}});
    auto* tabBar = new ScrollableTabBar(
        std::move(tabs), [c](int index) { c->onTabTap(index); }, c->selectedTabIndex.value(), c->selectedTabIndex.value(),
        Qt::AlignLeft, this);
    tabBar->setObjectName(QStringLiteral("subUnitTabs"));
    column->addWidget(tabBar);

    auto* search = new QLineEdit(this);
    search->setObjectName(QStringLiteral("subUnitSearch"));
    search->setPlaceholderText(QStringLiteral("Search sub-units"));
    search->setClearButtonEnabled(true);
    column->addWidget(search);

    auto* list = new pickerparts::ZoneListView(this);
    list->setObjectName(QStringLiteral("subUnitList"));
    p.delegate = std::make_unique<SubUnitRowDelegate>(c);
    fw::setUpRowView(list, &p.rows, p.delegate.get());
    list->setSelectionMode(QAbstractItemView::NoSelection);
    column->addWidget(list, 1);
    auto* empty = plainLabel(QStringLiteral("No Record Found\nWe couldn't find any activity at this moment"), this);
    empty->setObjectName(QStringLiteral("subUnitEmpty"));
    empty->setAlignment(Qt::AlignCenter);
    empty->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(empty, 1);

    auto* select = new CustomButtonNew(QStringLiteral("☑ Select"), [c] { c->handSelection(); });
    select->setObjectName(QStringLiteral("subUnitSelect"));
    column->addWidget(select);

    QObject::connect(back, &QPushButton::clicked, this, [c] { c->cancel(); });
    QObject::connect(search, &QLineEdit::textChanged, this, [c](const QString& t) { c->searchQuery.set(t); });
    list->onItemClicked = [this, c, list](const QModelIndex& index, QPoint) {
        if (const UnitSubUnitPair* row = m_parts->rows.rowAt(index.row()))
            c->onDisplayItemTap(*row);
        list->viewport()->update();
    };
    auto refresh = [this, c, list, empty] {
        m_parts->rows.assign(c->displayList());
        const bool none = m_parts->rows.rowCount() == 0;
        list->setVisible(!none);
        empty->setVisible(none);
    };
    p.bindings += c->selectedTabIndex.subscribe([refresh, tabBar](int index) {
        tabBar->setSelectedIndex(index);
        refresh();
    });
    p.bindings += c->searchQuery.subscribe([refresh](const QString&) { refresh(); });
    p.bindings += c->selectedSubUnitId.subscribe([list](const QString&) { list->viewport()->update(); });
    refresh();
}

SelectSubUnitView::~SelectSubUnitView() = default;

void SelectSubUnitView::paintEvent(QPaintEvent*)
{
    pickerparts::paintRoundedPanel(this);
}

QCoro::Task<std::optional<std::pair<Unit, SubUnit>>> openSelectSubUnitDialog(fw::Navigator& navigator, QString unitId,
                                                                             QString subUnitId)
{
    jsonio::ReadStatus status;
    auto controller = std::make_shared<SelectSubUnitController>(CatalogueCache::getAllUnitsList(status), std::move(unitId),
                                                                std::move(subUnitId));
    fw::PopupOptions options;
    options.name = QStringLiteral("/products/select-sub-unit");
    options.bindings.push_back([controller](const fw::RouteContext& ctx) { ctx.registry().put(controller); });
    auto opened = navigator.openDialog<SelectSubUnitController::Choice>(
        [](const fw::RouteContext& ctx) -> QWidget* {
            auto c = ctx.find<SelectSubUnitController>();
            c->close = [handle = ctx.dialog()](std::optional<SelectSubUnitController::Choice> result) {
                if (result)
                    handle.close(std::move(*result));
                else
                    handle.close();
            };
            return new SelectSubUnitView(c);
        },
        std::move(options));
    auto outcome = co_await opened;
    controller->close = nullptr;
    co_return outcome.value;
}
