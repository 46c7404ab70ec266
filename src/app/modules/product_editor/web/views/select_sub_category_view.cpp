#include "app/modules/product_editor/web/views/select_sub_category_view.h"
#include "app/modules/product_editor/web/views/editor_label.h"

#include "app/core/business/business_operations_remote.h"
#include "app/core/business/catalogue_cache.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/controls/scrollable_tab_bar.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/modules/product_editor/shared/controllers/select_sub_category_controller.h"
#include "app/modules/product_editor/shared/widgets/picker_grid_view.h"
#include "framework/async.h"
#include "framework/list_model.h"
#include "framework/navigator.h"
#include "framework/route_context.h"
#include "framework/row_delegate.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

using product_editor_ui::plainLabel;

constexpr int kSubCategoryEditZone = 48; // the pencil, left of the radio mark

class SubCategoryRowDelegate final : public fw::RowDelegate<SubCategory> {
public:
    explicit SubCategoryRowDelegate(const SelectSubCategoryController* controller)
        : fw::RowDelegate<SubCategory>(52),
          m_controller(controller)
    {}

protected:
    void paintRow(QPainter* painter, const QStyleOptionViewItem& option, const SubCategory& row) const override
    {
        const QRect r = option.rect;
        const bool marked =
            !m_controller->selectedSubCategoryId.value().isEmpty() && m_controller->selectedSubCategoryId.value() == row.id;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        int x = r.left() + 14;
        if (!row.emoji.isEmpty()) {
            QFont big = option.font;
            big.setPixelSize(22);
            painter->setFont(big);
            painter->drawText(QRect(x, r.top(), 30, r.height()), Qt::AlignVCenter | Qt::AlignLeft, row.emoji);
            x += 36;
        }
        painter->setFont(option.font);
        if (row.isCustom()) {
            painter->drawText(QRect(x, r.top(), 22, r.height()), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("📝"));
            x += 26;
        }
        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        painter->setPen(option.palette.color(QPalette::Text));
        drawElided(painter, QRect(x, r.top(), r.right() - 90 - x, r.height()), row.name);
        painter->setFont(option.font);
        if (row.isCustom()) {
            painter->setPen(QColor(0x1F6FEB));
            painter->drawText(QRect(r.right() - 34 - kSubCategoryEditZone, r.top(), kSubCategoryEditZone, r.height()),
                              Qt::AlignCenter, QStringLiteral("✎"));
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
    const SelectSubCategoryController* m_controller;
};

// The add or edit sheet: an emoji and a name; Save asks the controller, which keeps the sheet
// open on a refusal.
class SubCategorySheet final : public QWidget {
public:
    SubCategorySheet(const QString& title, const QString& subtitle, fw::FormField& emoji, fw::FormField& name,
                     std::function<bool()> save, std::function<void()> dismiss)
    {
        setObjectName(QStringLiteral("subCategorySheet"));
        setMinimumWidth(460);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(18, 14, 18, 14);
        auto* head = new QHBoxLayout();
        auto* titles = new QVBoxLayout();
        titles->addWidget(plainLabel(title, this, 14, true));
        auto* sub = plainLabel(subtitle, this);
        sub->setForegroundRole(QPalette::PlaceholderText);
        titles->addWidget(sub);
        head->addLayout(titles, 1);
        auto* close = new QPushButton(QStringLiteral("✕"), this);
        close->setObjectName(QStringLiteral("subCategorySheetClose"));
        close->setFlat(true);
        head->addWidget(close, 0, Qt::AlignTop);
        column->addLayout(head);
        auto* row = new QHBoxLayout();
        auto* emojiField = new kit::TextInputField(
            emoji, {.name = QStringLiteral("subCategoryEmoji"), .labelText = QStringLiteral("Category emoji"), .maxLength = 8},
            this);
        emojiField->setFixedWidth(130);
        row->addWidget(emojiField);
        row->addWidget(new kit::TextInputField(name,
                                               {.name = QStringLiteral("subCategoryName"),
                                                .labelText = QStringLiteral("Sub category name"),
                                                .hintText = QStringLiteral("Enter sub category name"),
                                                .maxLength = 60},
                                               this),
                       1);
        column->addLayout(row);
        auto* buttons = new QHBoxLayout();
        buttons->addStretch();
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
        cancel->setObjectName(QStringLiteral("subCategorySheetCancel"));
        cancel->setMinimumSize(110, 38);
        buttons->addWidget(cancel);
        auto* saveButton = new QPushButton(QStringLiteral("Save"), this);
        saveButton->setObjectName(QStringLiteral("subCategorySheetSave"));
        saveButton->setMinimumSize(110, 38);
        buttons->addWidget(saveButton);
        column->addLayout(buttons);
        QObject::connect(close, &QPushButton::clicked, this, dismiss);
        QObject::connect(cancel, &QPushButton::clicked, this, dismiss);
        QObject::connect(saveButton, &QPushButton::clicked, this, [save, dismiss] {
            if (save())
                dismiss();
        });
    }

protected:
    void paintEvent(QPaintEvent*) override { pickerparts::paintRoundedPanel(this); }
};

void openSubCategorySheet(fw::Navigator* navigator, const QString& title, const QString& subtitle, fw::FormField& emoji,
                          fw::FormField& name, std::function<bool()> save)
{
    if (!navigator)
        return;
    fw::PopupOptions options;
    options.name = QStringLiteral("/sub-category-sheet");
    navigator->openDialog(
        [title, subtitle, &emoji, &name, save](const fw::RouteContext& ctx) -> QWidget* {
            return new SubCategorySheet(title, subtitle, emoji, name, save, [handle = ctx.dialog()] { handle.close(); });
        },
        std::move(options));
}

} // namespace

struct SelectSubCategoryView::Parts {
    std::shared_ptr<SelectSubCategoryController> controller;
    fw::ListModel<SubCategory> rows{nullptr};
    std::unique_ptr<SubCategoryRowDelegate> delegate;
    QPointer<ScrollableTabBar> tabs;
    QVBoxLayout* tabHolder = nullptr;
    fw::SubscriptionBag bindings;
};

SelectSubCategoryView::SelectSubCategoryView(std::shared_ptr<SelectSubCategoryController> controller, fw::Navigator* navigator,
                                             QWidget* parent)
    : QWidget(parent),
      m_parts(std::make_unique<Parts>())
{
    setObjectName(QStringLiteral("selectSubCategoryView"));
    setMinimumSize(560, 600);
    auto& p = *m_parts;
    p.controller = std::move(controller);
    auto c = p.controller;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(10);
    auto* header = new QHBoxLayout();
    auto* back = new QPushButton(QStringLiteral("←"), this);
    back->setObjectName(QStringLiteral("subCategoryBack"));
    back->setFlat(true);
    header->addWidget(back);
    header->addWidget(plainLabel(QStringLiteral("Choose Category"), this, 15, true), 1);
    auto* addNew = new QPushButton(QStringLiteral("+ Add New"), this);
    addNew->setObjectName(QStringLiteral("subCategoryAddNew"));
    header->addWidget(addNew);
    column->addLayout(header);
    auto* search = new QLineEdit(this);
    search->setObjectName(QStringLiteral("subCategorySearch"));
    search->setPlaceholderText(QStringLiteral("Search..."));
    search->setClearButtonEnabled(true);
    column->addWidget(search);
    p.tabHolder = new QVBoxLayout();
    column->addLayout(p.tabHolder);
    auto* list = new pickerparts::ZoneListView(this);
    list->setObjectName(QStringLiteral("subCategoryList"));
    p.delegate = std::make_unique<SubCategoryRowDelegate>(c.get());
    p.rows.follow(c->filteredSubCategories);
    fw::setUpRowView(list, &p.rows, p.delegate.get());
    list->setSelectionMode(QAbstractItemView::NoSelection);
    column->addWidget(list, 1);
    auto* status = plainLabel({}, this);
    status->setObjectName(QStringLiteral("subCategoryStatus"));
    status->setAlignment(Qt::AlignCenter);
    status->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(status, 1);
    auto* select = new CustomButtonNew(QStringLiteral("☑ Select"), [c] { c->handSelection(); });
    select->setObjectName(QStringLiteral("subCategorySelect"));
    column->addWidget(select);

    QObject::connect(back, &QPushButton::clicked, this, [c] { c->cancel(); });
    QObject::connect(search, &QLineEdit::textChanged, this, [c](const QString& t) { c->filterList(t); });
    QObject::connect(addNew, &QPushButton::clicked, this, [c, navigator] {
        openSubCategorySheet(navigator, QStringLiteral("Add New Sub Category"), c->getSelectedCategory().name,
                             c->newSubCategoryEmojiField, c->newSubCategoryNameField, [c] { return c->saveNewSubCategory(); });
    });
    list->onItemClicked = [this, c, list, navigator](const QModelIndex& index, QPoint at) {
        const SubCategory* row = m_parts->rows.rowAt(index.row());
        if (!row)
            return;
        const int width = list->visualRect(index).width();
        if (row->isCustom() && at.x() >= width - 34 - kSubCategoryEditZone && at.x() < width - 34) {
            const SubCategory edited = *row;
            c->beginEdit(edited);
            openSubCategorySheet(navigator, QStringLiteral("Edit Sub Category"), QStringLiteral("Custom category"),
                                 c->editSubCategoryEmojiField, c->editSubCategoryNameField,
                                 [c, edited] { return c->updateCustomSubCategory(edited); });
            return;
        }
        c->onSubCategorySelected(*row);
    };

    auto rebuildTabs = [this, c] {
        auto& parts = *m_parts;
        if (parts.tabs)
            parts.tabs->deleteLater();
        std::vector<ScrollableTabItem> items;
        for (const Category& cat : c->categoryTabs)
            items.push_back({cat.name, {}});
        if (items.empty())
            return;
        parts.tabs = new ScrollableTabBar(
            std::move(items),
            [c](int index) {
                if (index < 0 || size_t(index) >= c->categoryTabs.size())
                    return;
                c->selectedTabIndex.set(index);
                c->onCategoryClick(c->categoryTabs.at(size_t(index)).id);
            },
            c->selectedTabIndex.value(), c->selectedTabIndex.value(), Qt::AlignLeft, this);
        parts.tabs->setObjectName(QStringLiteral("subCategoryTabs"));
        parts.tabHolder->addWidget(parts.tabs);
    };
    auto refresh = [c, list, status, select, addNew, search] {
        const bool loading = c->isLoading.value();
        const bool none = c->filteredSubCategories.empty();
        list->setVisible(!loading && !none);
        status->setVisible(loading || none);
        status->setText(loading ? QStringLiteral("Loading categories…")
                                : QStringLiteral("No Record Found\nWe couldn't find any activity at this moment"));
        select->setVisible(!loading);
        addNew->setVisible(c->showsAddNew());
        if (search->text() != c->searchQuery.value())
            search->setText(c->searchQuery.value());
        list->viewport()->update();
    };
    p.bindings += c->categoryTabs.subscribe([rebuildTabs](const auto&) { rebuildTabs(); });
    p.bindings += c->selectedTabIndex.subscribe([this](int index) {
        if (m_parts->tabs)
            m_parts->tabs->setSelectedIndex(index);
    });
    p.bindings += c->isLoading.subscribe([refresh](bool) { refresh(); });
    p.bindings += c->filteredSubCategories.subscribe([refresh](const auto&) { refresh(); });
    p.bindings += c->selectedCategoryId.subscribe([refresh](const QString&) { refresh(); });
    p.bindings += c->selectedSubCategoryId.subscribe([refresh](const QString&) { refresh(); });
    p.bindings += c->searchQuery.subscribe([refresh](const QString&) { refresh(); });
    rebuildTabs();
    refresh();
}

SelectSubCategoryView::~SelectSubCategoryView() = default;

void SelectSubCategoryView::paintEvent(QPaintEvent*)
{
    pickerparts::paintRoundedPanel(this);
}

SelectSubCategoryController::Ports programSubCategoryPorts()
{
    SelectSubCategoryController::Ports ports;
    ports.loadCategories = [](Business b, bool fresh) -> QCoro::Task<std::vector<Category>> {
        std::shared_ptr<const Business> known = fresh || b.id.isEmpty() ? nullptr : std::make_shared<const Business>(b);
        std::optional<QString> id = b.id.isEmpty() ? std::nullopt : std::optional<QString>(b.id);
        QString type = b.businessType;
        auto loading = CatalogueCache::getAllCategoriesList(type, id, true, known, false);
        co_return co_await std::move(loading);
    };
    ports.addSubCategory = [](Business b, Category category, SubCategory s) -> QCoro::Task<bool> {
        auto writing =
            BusinessOperationsRemote::ensureBusinessCategoryAndSubCategory(std::make_shared<Business>(b), category.id, s);
        co_return co_await std::move(writing);
    };
    ports.updateSubCategory = [](Business b, SubCategory s) -> QCoro::Task<bool> {
        auto writing = BusinessOperationsRemote::updateBusinessSubCategory(std::make_shared<Business>(b), s);
        co_return co_await std::move(writing);
    };
    return ports;
}

QCoro::Task<std::optional<std::pair<Category, SubCategory>>>
openSelectSubCategoryDialog(fw::Navigator& navigator, Business business, std::shared_ptr<SelectSubCategoryController> controller)
{
    if (!controller)
        controller = std::make_shared<SelectSubCategoryController>(programSubCategoryPorts(), std::move(business));
    fw::PopupOptions options;
    options.name = QStringLiteral("/products/select-sub-category");
    options.bindings.push_back([controller](const fw::RouteContext& ctx) { ctx.registry().put(controller); });
    fw::Navigator* nav = &navigator;
    auto opened = navigator.openDialog<SelectSubCategoryController::Choice>(
        [nav](const fw::RouteContext& ctx) -> QWidget* {
            auto c = ctx.find<SelectSubCategoryController>();
            c->close = [handle = ctx.dialog()](std::optional<SelectSubCategoryController::Choice> result) {
                if (result)
                    handle.close(std::move(*result));
                else
                    handle.close();
            };
            fw::spawn(c->start(), QStringLiteral("subCategory.load"));
            return new SelectSubCategoryView(c, nav);
        },
        std::move(options));
    auto outcome = co_await opened;
    controller->close = nullptr;
    co_return outcome.value;
}
