#include "app/modules/storefront/web/views/product_detail_mob_view.h"

#include "app/core/constants/routes.h"
#include "app/core/utils/storefront_cart_rules.h"
#include "app/custom_widgets/app_bars/app_bar_icon_button.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/modules/storefront/shared/controllers/product_detail_mob_controller.h"
#include "app/modules/storefront/shared/widgets/storefront_ui.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/route_context.h"
#include "framework/rx.h"

#include <QtCore/QMetaObject>

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

QString groupState(const ProductDetailMobController& c, const OptionGroup& g)
{
    if (!g.isRequired)
        return QStringLiteral("Optional");
    return c.isGroupSatisfied(g) ? QStringLiteral("Completed") : QStringLiteral("Required");
}

QString optionText(const OptionItem& o)
{
    QString text = o.displayTitle();
    if (o.price > 0 && !o.isFree)
        text += QStringLiteral("  + ") + storefront::amountText(o.price);
    return text;
}

} // namespace

QString ProductDetailMobView::selectionRule(const OptionGroup& g)
{
    if (g.selectionType != QLatin1String("multiple") || g.minSelection <= 0)
        return {};
    QString rule = QStringLiteral("Select at least ") + QString::number(g.minSelection) + QLatin1Char(' ')
                   + (g.minSelection == 1 ? QStringLiteral("item") : QStringLiteral("items"));
    if (g.maxSelection >= 1)
        rule += QStringLiteral(" (max ") + QString::number(g.maxSelection) + QLatin1Char(')');
    return rule;
}

struct ProductDetailMobView::Parts {
    ProductDetailMobController* controller = nullptr; // the view's own, which outlives its parts
    std::function<void()> close;
    QVBoxLayout* groupsBox = nullptr;
    QWidget* groupsHost = nullptr;
    QScrollArea* scroll = nullptr;
    QLabel* countLabel = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* minusButton = nullptr;
    std::vector<QPushButton*> variationButtons;

    void rebuildGroups()
    {
        while (QLayoutItem* item = groupsBox->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        const auto& c = *controller;
        for (const OptionGroup& g : c.optionGroups.value()) {
            auto* box = sfui::card(groupsHost);
            box->setObjectName(QStringLiteral("optionGroup_") + g.id);
            auto* v = new QVBoxLayout(box);
            auto* head = new QHBoxLayout();
            head->addWidget(sfui::label(g.title.isEmpty() ? g.description : g.title, box, 12, true), 1);
            auto* state = sfui::label(groupState(c, g), box, 9, true);
            state->setObjectName(QStringLiteral("groupState_") + g.id);
            head->addWidget(state);
            v->addLayout(head);
            if (const QString rule = selectionRule(g); !rule.isEmpty())
                v->addWidget(sfui::label(rule, box, 9, false, "groupRule"));
            for (const OptionItem& o : g.options) {
                // An option the kitchen is out of is not offered at all.
                if (!o.isAvailable)
                    continue;
                auto* b = sfui::quietButton(optionText(o), box, "optionButton");
                b->setObjectName(QStringLiteral("option_") + g.id + QLatin1Char('_') + o.id);
                b->setCheckable(true);
                b->setChecked(c.isOptionSelected(g.id, o.id));
                const QString groupId = g.id;
                const QString optionId = o.id;
                auto ctl = controller;
                QObject::connect(b, &QPushButton::clicked, box,
                                 [ctl, groupId, optionId] { ctl->toggleOptionSelection(groupId, optionId); });
                v->addWidget(b);
            }
            groupsBox->addWidget(box);
        }
    }
    // Brings the group the customer still has to fill into sight, its top a tenth of the way
    // down the visible part, and clears the request so the same group can be asked for again.
    void scrollToGroup(int index)
    {
        const auto& groups = controller->optionGroups.value();
        if (index < 0 || index >= int(groups.size()))
            return;
        auto* card = groupsHost->findChild<QWidget*>(QStringLiteral("optionGroup_") + groups[size_t(index)].id);
        if (!card)
            return;
        groupsHost->layout()->activate();
        const int top = card->mapTo(groupsHost, QPoint(0, 0)).y();
        scroll->verticalScrollBar()->setValue(top - scroll->viewport()->height() / 10);
        controller->scrollRequestIndex.set(std::nullopt);
    }
    void refreshButton()
    {
        countLabel->setText(QString::number(controller->count.value()));
        // Until a size is chosen the button is dimmed but still answers: its tap says what is
        // missing ("Please select variation and then proceed") instead of doing nothing.
        const bool ready = controller->isAddToCartEnabled();
        sfui::setDimmed(addButton, !ready);
        // One is the least that can be ordered: the minus does nothing there and says so by its look.
        sfui::setDimmed(minusButton, controller->count.value() < 2);
        // Opened on a cart line, the button replaces that line rather than adding another.
        // Its price only once there is one: "Rs. 0" before a size is chosen is no price.
        const QString label = controller->cartItemForEdit ? QStringLiteral("Update cart") : QStringLiteral("Add to cart");
        addButton->setText(ready ? label + QStringLiteral(" · ")
                                       + storefront::amountText(controller->getTotalPriceWithOptions() * controller->count.value())
                                 : label);
        for (size_t i = 0; i < variationButtons.size(); ++i)
            variationButtons[i]->setChecked(int(i) == controller->selectedIndex.value());
    }
};

ProductDetailMobView::ProductDetailMobView(std::shared_ptr<ProductDetailMobController> controller, std::function<void()> close,
                                           QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("ProductDetailMobView"), parent),
      m_parts(std::make_unique<Parts>())
{
    sfui::stylePage(this);
    Parts& p = *m_parts;
    p.controller = m_controller.get();
    p.close = std::move(close);
    auto c = m_controller;
    auto* outer = sfui::pageColumn(this);
    // The pop-up's bar, on the route as in the storefront's sheet: its close is the back action,
    // which leaves the page (or the sheet) with a true result.
    auto* appBar = new CustomAppBarForPopup(
        [] {
            if (auto* navigator = fw::Navigator::root())
                fw::spawn(navigator->maybeBack(std::any(true)), QStringLiteral("storefront.product.back"));
        },
        c->productTitle.value(), {}, this);
    appBar->setObjectName(QStringLiteral("productAppBar"));
    appBar->closeButton()->setObjectName(QStringLiteral("productBack"));
    outer->addWidget(appBar);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The page scrolls down only; whatever it holds fits its width.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("productDetailBody"));
    auto* v = new QVBoxLayout(body);
    v->addWidget(sfui::label(c->productTitle.value(), body, 18, true, "productTitle"));
    auto* description = sfui::label(c->itemDescription.value(), body, 10, false, "productDescription");
    v->addWidget(description);
    // What customers thought of it: its rating, and its reviews behind the button.
    if (!c->productItems.empty()) {
        const Product& shown = c->productItems.front();
        auto* ratingRow = new QHBoxLayout();
        const double average = std::clamp(shown.rating.average > 0 ? shown.rating.average : shown.rating.totalRating, 0.0, 5.0);
        ratingRow->addWidget(sfui::label(shown.rating.totalVoters > 0
                                             ? QStringLiteral("\u2605 %1 (%2 Reviewed)")
                                                   .arg(QString::number(average, 'f', 1))
                                                   .arg(shown.rating.totalVoters)
                                             : QStringLiteral("No reviews yet"),
                                         body, 10, false, "productRating"));
        auto* reviews = sfui::quietButton(QStringLiteral("Reviews"), body, "productReviewsButton");
        connect(reviews, &QPushButton::clicked, this, [shown] {
            if (auto* navigator = fw::Navigator::root())
                (void)navigator->toNamed(Routes::PRODUCT_REVIEWS, fw::ArgMap{{QStringLiteral("product"), shown}});
        });
        ratingRow->addWidget(reviews);
        ratingRow->addStretch();
        v->addLayout(ratingRow);
    }
    if (c->containVariation) {
        v->addWidget(sfui::label(QStringLiteral("Select Variation"), body, 12, true));
        // One size to a line, the width of the page: side by side, three sizes were wider than the
        // pop-up and pushed the choices under them out of sight.
        auto* row = new QVBoxLayout();
        for (int i = 0; i < int(c->productItems.size()); ++i) {
            const Product& item = c->productItems[size_t(i)];
            auto* b = sfui::quietButton(item.productName + QStringLiteral("  ") + storefront::amountText(item.sellingPrice), body,
                                        "variationButton");
            b->setCheckable(true);
            connect(b, &QPushButton::clicked, this, [c, i] { c->handleVariationSelection(i); });
            row->addWidget(b);
            p.variationButtons.push_back(b);
        }
        v->addLayout(row);
    }
    p.groupsHost = body;
    p.groupsBox = new QVBoxLayout();
    v->addLayout(p.groupsBox);
    v->addWidget(sfui::label(QStringLiteral("Special instructions"), body, 12, true));
    v->addWidget(sfui::instructionsBox(
        "specialInstructions", QStringLiteral("e.g. no onions (up to 250 characters)"), 70, c->specialInstructions,
        [c](const QString& text) { c->specialInstructions = text; }, body));
    v->addWidget(sfui::label(QStringLiteral("If this item is not available"), body, 12, true));
    auto* choices = new QButtonGroup(this);
    const std::pair<const char*, const char*> kChoices[] = {
        {"remove", "Remove it from my order"}, {"cancel_entire_order", "Cancel the entire order"}, {"call_me", "Call me"}};
    for (const auto& [code, text] : kChoices) {
        auto* r = new QRadioButton(QString::fromLatin1(text), body);
        r->setObjectName(QStringLiteral("ifNotAvailable_") + QString::fromLatin1(code));
        r->setChecked(c->ifNotAvailableOption.value() == QLatin1String(code));
        const QString value = QString::fromLatin1(code);
        connect(r, &QRadioButton::toggled, this, [c, value](bool on) {
            if (on)
                c->ifNotAvailableOption.set(value);
        });
        choices->addButton(r);
        v->addWidget(r);
    }
    v->addStretch();
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);
    p.scroll = scroll;

    auto* minus = sfui::roundButton(QStringLiteral("−"), this, "quantityMinus");
    p.minusButton = minus;
    p.countLabel = sfui::label({}, this, 13, true, "quantityLabel");
    p.countLabel->setAlignment(Qt::AlignCenter);
    p.countLabel->setMinimumWidth(32);
    auto* plus = sfui::roundButton(QStringLiteral("+"), this, "quantityPlus");
    p.addButton = sfui::primaryButton({}, this, "addToCartButton");
    // The label carries the amount: on a narrow window the button goes under the quantity
    // rather than lose either.
    auto* bar = sfui::actionBar(this, {minus, p.countLabel, plus}, p.addButton);
    // A restaurant that takes no orders now: its dishes can be read, not added, and the page says why.
    auto* notice = sfui::noticeLabel(this, "productOrderingNotice");
    sfui::setNotice(notice, c->orderingClosedReason);
    p.addButton->setEnabled(c->orderingClosedReason.isEmpty());
    outer->addWidget(notice);
    outer->addWidget(bar);

    Parts* parts = &p;
    connect(minus, &QPushButton::clicked, this, [c] { c->handleMinusClick(); });
    connect(plus, &QPushButton::clicked, this, [c] { c->handlePlusClick(); });
    connect(p.addButton, &QPushButton::clicked, this, [parts, c] {
        if (c->handleNextClick() && parts->close)
            parts->close();
    });
    m_bindings += c->optionGroups.subscribe([parts](const auto&) { parts->rebuildGroups(); });
    m_bindings += c->selectedOptions.subscribe([parts](const auto&) {
        parts->rebuildGroups();
        parts->refreshButton();
    });
    m_bindings += c->count.subscribe([parts](const auto&) { parts->refreshButton(); });
    m_bindings += c->selectedIndex.subscribe([parts](const auto&) { parts->refreshButton(); });
    m_bindings += c->itemDescription.subscribe([description](const QString& text) { description->setText(text); });
    // A request is met once the groups it names are laid out: after the rebuild a change of the
    // selection makes.
    m_bindings += c->scrollRequestIndex.subscribe([this, parts](const std::optional<int>& index) {
        if (!index || *index < 0)
            return;
        QMetaObject::invokeMethod(
            this,
            [parts, wanted = *index] {
                if (parts->controller->scrollRequestIndex.value() == wanted)
                    parts->scrollToGroup(wanted);
            },
            Qt::QueuedConnection);
    });
    p.rebuildGroups();
    p.refreshButton();
}

ProductDetailMobView::~ProductDetailMobView() = default;

QWidget* ProductDetailMobView::page(const fw::RouteContext& ctx)
{
    auto* navigator = ctx.navigator();
    return new ProductDetailMobView(ctx.find<ProductDetailMobController>(), [navigator] {
        if (navigator)
            navigator->back(std::any(true));
    });
}
