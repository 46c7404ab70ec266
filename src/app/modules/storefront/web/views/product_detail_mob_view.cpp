#include "app/modules/storefront/web/views/product_detail_mob_view.h"

#include "app/core/constants/routes.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/screen_size_utils.h"
#include "app/custom_widgets/controls/bottom_sheet.h"
#include "app/custom_widgets/controls/kit_motion.h"
#include "app/custom_widgets/images/row_image_painter.h"
#include "app/custom_widgets/controls/outlined_tap_box.h"
#include "app/custom_widgets/visuals/custom_icon.h"
#include "app/custom_widgets/visuals/plain_looks.h"
#include "app/custom_widgets/controls/popup_choice_tile.h"
#include "app/theme/app_colors.h"
#include "app/theme/material_icon.h"
#include "framework/animation.h"
#include "framework/clock.h"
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

#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

constexpr auto kCheck = static_cast<MaterialIcon>(0xe5ca);
constexpr auto kCircle = static_cast<MaterialIcon>(0xe836); // an empty radio ring

// The cart picture in white for the main button.
QIcon cartIcon(int side)
{
    QSvgRenderer renderer(QStringLiteral(":/assets/common/svgs/ic_cart.svg"));
    QImage image(QSize(side, side) * 2, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (renderer.isValid()) {
        QPainter painter(&image);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), Qt::white);
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(2);
    return QIcon(pixmap);
}

// The price of a product as its row shows it: the original struck through only when both are
// real prices and the selling one is lower.
QString priceRowHtml(const Product& p)
{
    QString html;
    if (p.sellingPrice >= 1 && p.originalPrice >= 1 && p.sellingPrice < p.originalPrice)
        html = QStringLiteral("<s>%1</s>&nbsp;&nbsp;").arg(storefront::amountText(p.originalPrice).toHtmlEscaped());
    return html + QStringLiteral("<b>%1</b>").arg(storefront::amountText(p.sellingPrice).toHtmlEscaped());
}

// The pictures of the product, one page each, moving on by themselves every three seconds of the
// program's clock and round again from the last. An address that cannot be loaded, the empty one
// included, shows the picture component's fallback.
class Carousel final : public QWidget {
public:
    Carousel(const QStringList& urls, bool largeScreen, QWidget* parent) : QWidget(parent), m_urls(urls), m_large(largeScreen)
    {
        setObjectName(QStringLiteral("productCarousel"));
        m_stack = new QStackedLayout(this);
        m_stack->setContentsMargins(0, 0, 0, 0);
        setProperty("sliding", false);
        m_motion = std::make_unique<KitMotion>(0, [this](qreal) { update(); });
        if (urls.size() > 1)
            m_advance = fw::Clock::instance().every(kStep, this, [this] { moveOn(); });
    }
    static constexpr fw::Millis kStep{3000};
    static constexpr fw::Millis kTransition{800};
    int shownIndex() const { return m_stack->currentIndex(); }
    // The screen width times 0.3 on a large screen, the whole width otherwise, less 50.
    static int heightFor(int screenWidth, bool largeScreen) { return int(screenWidth * (largeScreen ? 0.3 : 1.0)) - 50; }
    // The pages are made for the room the carousel has: a picture, or its fallback, fills it.
    void fitTo(int screenWidth, int width)
    {
        const QSize box(std::max(1, width), std::max(1, heightFor(screenWidth, m_large)));
        setFixedHeight(box.height());
        if (box == m_box)
            return;
        m_box = box;
        const int shown = std::max(0, m_stack->currentIndex());
        while (QWidget* old = m_stack->widget(0)) {
            m_stack->removeWidget(old);
            delete old;
        }
        for (int i = 0; i < int(m_urls.size()); ++i) {
            CustomIcon::Options o;
            o.source = m_urls[i];
            o.kind = ImageType::network;
            o.fit = ImageFit::cover;
            o.padding = {};
            o.width = box.width();
            o.height = box.height();
            o.decoration = BoxDecoration{std::nullopt, 12, std::nullopt, 0};
            if (!m_large)
                o.onTap = [this, i] { openViewer(i); };
            auto* page = new CustomIcon(o, this);
            page->setObjectName(QStringLiteral("productCarouselPage_%1").arg(i));
            m_stack->addWidget(page);
        }
        m_stack->setCurrentIndex(std::min(shown, m_stack->count() - 1));
    }

private:
    // The next page slides in from the right over 800 ms while the shown one leaves to the left,
    // each at full size in the middle and smaller the further it is from it; after the last page
    // comes the first again.
    void moveOn()
    {
        const int pages = m_stack->count();
        if (pages < 2 || m_motion->running())
            return;
        const int from = m_stack->currentIndex();
        const int to = (from + 1) % pages;
        m_leaving = from;
        m_coming = to;
        // The carousel draws both pages while they move; the shown one steps aside meanwhile.
        m_stack->widget(from)->hide();
        setProperty("sliding", true);
        m_motion->jumpTo(0);
        m_motion->animateTo(1, kTransition, QEasingCurve::InOutCubic, [this, to] {
            setProperty("sliding", false);
            if (to < m_stack->count()) {
                m_stack->setCurrentIndex(to);
                m_stack->widget(to)->show();
            }
            update();
        });
    }
    // While the pages move: the one leaving to the left, the next coming in from the right, each
    // scaled down by 30 % of its distance from the middle, on the page's own ground.
    void paintEvent(QPaintEvent*) override
    {
        if (!property("sliding").toBool())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.fillRect(rect(), palette().window());
        const qreal progress = m_motion->value();
        const auto place = [&](int page, qreal offset) {
            if (page < 0 || page >= int(m_urls.size()))
                return;
            const qreal scale = 1 - 0.3 * std::min<qreal>(1, std::abs(offset));
            const QSizeF size = QSizeF(this->size()) * scale;
            const QPointF centre(width() / 2.0 + offset * width(), height() / 2.0);
            m_pictures.paint(p, QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size), m_urls[page], 12);
        };
        place(m_leaving, -progress);
        place(m_coming, 1 - progress);
    }
    void openViewer(int index)
    {
        if (auto* navigator = fw::Navigator::root())
            (void)navigator->toNamed(Routes::IMAGE_VIEWER_MOB, fw::ArgMap{{QStringLiteral("IMAGE_VIEWER_URLS"), QStringList(m_urls)},
                                                                          {QStringLiteral("IMAGE_VIEWER_INITIAL_INDEX"), index}});
    }
    QStringList m_urls;
    bool m_large;
    QSize m_box;
    QStackedLayout* m_stack = nullptr;
    int m_leaving = -1, m_coming = -1; // the pages moving
    // The moving pages are drawn from the picture cache, as the pages themselves show them.
    RowImagePainter m_pictures{static_cast<QWidget*>(this), QSize(720, 720)};
    std::unique_ptr<KitMotion> m_motion;
    fw::Timer m_advance;
};

constexpr int kBodyMargin = 9;
// A group's ring and chip change colour over this long; the rest of a long group's options
// grow into sight over the same time.
constexpr fw::Millis kAlarmChange{300};
constexpr fw::Millis kOptionsOpening{300};
constexpr fw::Millis kGroupScroll{400};

// A row of the if-not-available sheet and of the box that opens it.
struct NotAvailableChoice {
    const char* value;
    const char* label;
};
constexpr NotAvailableChoice kNotAvailable[] = {{"remove", "Remove it from my order"},
                                                {"cancel_entire_order", "Cancel the entire order"},
                                                {"call_me", "Call me"}};

} // namespace

bool ProductDetailMobView::isLargeScreen()
{
    return AppPlateform::isWebOrDesktopPlateform && ScreenSizeUtils::isWebDesktop();
}

QString ProductDetailMobView::ifNotAvailableLabel(const QString& value)
{
    for (const auto& choice : kNotAvailable)
        if (value == QLatin1String(choice.value))
            return QString::fromLatin1(choice.label);
    return QString::fromLatin1(kNotAvailable[0].label);
}

QString ProductDetailMobView::optionLabel(const OptionItem& o)
{
    return o.quantity >= 1 ? QString::number(o.quantity) + QLatin1Char(' ') + o.displayTitle() : o.displayTitle();
}

QString ProductDetailMobView::optionPrice(const OptionItem& o)
{
    if (o.isFree)
        return QStringLiteral("Free");
    return o.price > 0 ? QStringLiteral("+") + storefront::amountText(o.price) : QString();
}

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
    QWidget* customise = nullptr;
    QWidget* notes = nullptr;
    QLabel* headerPrice = nullptr;
    QLabel* totalPrice = nullptr;
    QPushButton* notAvailableBox = nullptr;
    QScrollArea* scroll = nullptr;
    QLabel* countLabel = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* minusButton = nullptr;
    std::vector<PosPopupChoiceTile*> variationTiles;

    bool variationMissing() const { return controller->containVariation && controller->selectedIndex.value() < 0; }

    PosPopupChoiceTile* optionTile(const OptionGroup& g, const OptionItem& o, QWidget* parent)
    {
        PosPopupChoiceTile::Look look;
        look.title = optionLabel(o);
        look.description = o.description.trimmed();
        look.chip = optionPrice(o);
        look.roundMark = g.selectionType == QLatin1String("single");
        look.change = fw::Millis(200);
        auto* tile = new PosPopupChoiceTile(look, parent);
        tile->setText(look.title);
        tile->setObjectName(QStringLiteral("option_") + g.id + QLatin1Char('_') + o.id);
        tile->setSelected(controller->isOptionSelected(g.id, o.id));
        auto ctl = controller;
        QObject::connect(tile, &QAbstractButton::clicked, tile,
                         [ctl, groupId = g.id, optionId = o.id] { ctl->toggleOptionSelection(groupId, optionId); });
        return tile;
    }

    // One card of an option group as built: its parts that follow the selection without the
    // card being made again.
    struct GroupCard {
        QString id;
        QFrame* box = nullptr;
        QLabel* state = nullptr;
        std::vector<std::pair<PosPopupChoiceTile*, QString>> tiles; // with their option ids
        bool unmet = false;
        // 0 while the group is met, 1 while a required group lacks its choices; the ring and the
        // chip move between their colours as it eases from one to the other.
        std::unique_ptr<KitMotion> alarm;
        std::unique_ptr<KitMotion> opening; // the rest of the options growing into sight
    };
    std::vector<std::unique_ptr<GroupCard>> groupCards;
    QHash<QString, bool> expandedBuilt; // the groups shown whole when the cards were last built
    bool cardsBuilt = false;            // the page opens with its groups as they are, unmoving

    // The ring and the chip as far as the group has come between met (0) and unmet (1).
    static void paintAlarm(GroupCard& card, qreal unmet)
    {
        const AppColors& colours = AppColors::instance();
        if (unmet <= 0) {
            kit::dropLook(card.box);
            kit::dropLook(card.state);
            return;
        }
        kit::outlineBox(card.box, blendColour(colours.borderSoft, AppColors::requiredGroupRing(), unmet), 10);
        kit::inkLabel(card.state, blendColour(colours.black, AppColors::requiredGroupRing(), unmet), true);
    }
    static QColor blendColour(const QColor& from, const QColor& to, qreal t)
    {
        auto mix = [t](int a, int b) { return int(std::lround(a + (b - a) * std::clamp(t, qreal(0), qreal(1)))); };
        return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()),
                      mix(from.alpha(), to.alpha()));
    }

    void rebuildGroups()
    {
        QHash<QString, bool> unmetBefore;
        for (const auto& card : groupCards)
            unmetBefore.insert(card->id, card->unmet);
        groupCards.clear();
        while (QLayoutItem* item = groupsBox->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        const auto& c = *controller;
        const QHash<QString, bool> expandedNow = c.expandedOptionGroups.value();
        if (!cardsBuilt)
            expandedBuilt = expandedNow;
        cardsBuilt = true;
        for (const OptionGroup& g : c.optionGroups.value()) {
            auto card = std::make_unique<GroupCard>();
            card->id = g.id;
            auto* box = sfui::card(groupsHost);
            box->setObjectName(QStringLiteral("optionGroup_") + g.id);
            card->box = box;
            auto* v = new QVBoxLayout(box);
            auto* head = new QHBoxLayout();
            auto* titles = new QVBoxLayout();
            titles->addWidget(sfui::label(g.title, box, 12, true, "groupTitle"));
            if (!g.description.isEmpty())
                titles->addWidget(sfui::label(g.description, box, 9, false, "groupDescription"));
            head->addLayout(titles, 1);
            auto* state = sfui::label(groupState(g), box, 9, true);
            state->setObjectName(QStringLiteral("groupState_") + g.id);
            card->state = state;
            head->addWidget(state, 0, Qt::AlignTop);
            v->addLayout(head);
            if (const QString rule = selectionRule(g); !rule.isEmpty())
                v->addWidget(sfui::label(rule, box, 9, false, "groupRule"));
            std::vector<const OptionItem*> offered;
            for (const OptionItem& o : g.options)
                if (o.isAvailable) // an option the kitchen is out of is not offered at all
                    offered.push_back(&o);
            const bool expanded = expandedNow.value(g.id, false);
            const size_t first = std::min<size_t>(offered.size(), ProductDetailMobController::kShownOptions);
            for (size_t i = 0; i < first; ++i) {
                card->tiles.emplace_back(optionTile(g, *offered[i], box), offered[i]->id);
                v->addWidget(card->tiles.back().first);
            }
            if (expanded && first < offered.size()) {
                // The rest, in the place of the row that offered them.
                auto* rest = new QWidget(box);
                rest->setObjectName(QStringLiteral("moreOptions_") + g.id);
                auto* rv = new QVBoxLayout(rest);
                rv->setContentsMargins(0, 0, 0, 0);
                rv->setSpacing(v->spacing());
                for (size_t i = first; i < offered.size(); ++i) {
                    card->tiles.emplace_back(optionTile(g, *offered[i], rest), offered[i]->id);
                    rv->addWidget(card->tiles.back().first);
                }
                v->addWidget(rest);
                if (!expandedBuilt.value(g.id, false)) {
                    // Asked for just now: they grow into sight rather than appear at once.
                    const int full = rest->sizeHint().height();
                    card->opening = std::make_unique<KitMotion>(0, [rest, full](qreal h) {
                        rest->setMaximumHeight(h >= full ? QWIDGETSIZE_MAX : int(std::lround(h)));
                    });
                    rest->setMaximumHeight(0);
                    card->opening->animateTo(full, kOptionsOpening, QEasingCurve::InOutCubic);
                }
            } else if (first < offered.size()) {
                auto* more = sfui::quietButton(QStringLiteral("View %1 more").arg(offered.size() - first), box, nullptr);
                more->setObjectName(QStringLiteral("viewMore_") + g.id);
                more->setIcon(QIcon(materialicons::pixmap(MaterialIcon::expandMore, 18, AppColors::primary())));
                auto ctl = controller;
                QObject::connect(more, &QPushButton::clicked, box, [ctl, id = g.id] { ctl->toggleOptionGroupExpanded(id); });
                v->addWidget(more);
            }
            // A required group still short of its choices is ringed in red, its chip red, until
            // they are picked.
            card->unmet = !c.isGroupSatisfied(g);
            const bool wasUnmet = unmetBefore.value(g.id, card->unmet);
            GroupCard* held = card.get();
            card->alarm = std::make_unique<KitMotion>(wasUnmet ? 1 : 0, [held](qreal t) { paintAlarm(*held, t); });
            paintAlarm(*held, wasUnmet ? 1 : 0);
            if (wasUnmet != card->unmet)
                card->alarm->animateTo(card->unmet ? 1 : 0, kAlarmChange, QEasingCurve::Linear);
            groupsBox->addWidget(box);
            groupCards.push_back(std::move(card));
        }
        expandedBuilt = expandedNow;
    }
    // The selection changed: every tile, chip and ring follows it in place, so their own
    // changes show (a tile's tint over 200 ms, a group's colours over 300 ms).
    void followSelection()
    {
        const auto& c = *controller;
        for (const auto& card : groupCards) {
            const OptionGroup* group = nullptr;
            for (const OptionGroup& g : c.optionGroups.value())
                if (g.id == card->id)
                    group = &g;
            if (!group)
                continue;
            for (auto& [tile, optionId] : card->tiles)
                tile->setSelected(c.isOptionSelected(card->id, optionId));
            card->state->setText(groupState(*group));
            const bool unmet = !c.isGroupSatisfied(*group);
            if (unmet != card->unmet) {
                card->unmet = unmet;
                card->alarm->animateTo(unmet ? 1 : 0, kAlarmChange, QEasingCurve::Linear);
            }
        }
    }
    QString groupState(const OptionGroup& g) const
    {
        if (!g.isRequired)
            return QStringLiteral("Optional");
        // "Completed" only once the group holds what "Add to cart" asks of it: a group that needs
        // two choices and has one is still "Required".
        return controller->isGroupSatisfied(g) ? QStringLiteral("Completed") : QStringLiteral("Required");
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
        QScrollBar* bar = scroll->verticalScrollBar();
        const int target = std::clamp(top - scroll->viewport()->height() / 10, bar->minimum(), bar->maximum());
        // The page glides there over 400 ms; the request is met once it has arrived.
        scrolling = std::make_unique<KitMotion>(bar->value(), [bar](qreal at) { bar->setValue(int(std::lround(at))); });
        scrolling->animateTo(target, kGroupScroll, QEasingCurve::InOutCubic,
                             [ctl = controller] { ctl->scrollRequestIndex.set(std::nullopt); });
    }
    std::unique_ptr<KitMotion> scrolling;
    void refreshSections()
    {
        const auto& c = *controller;
        const bool missing = variationMissing();
        customise->setVisible(!missing && !c.optionGroups.value().empty());
        notes->setVisible(!missing && !c.productItems.empty());
        // A product without sizes shows its price under the title; with option groups, the live
        // price of what is chosen.
        const bool simple = !c.containVariation && !c.productItems.empty();
        headerPrice->setVisible(simple);
        if (simple)
            headerPrice->setText(c.optionGroups.value().empty() ? priceRowHtml(c.productItems.front())
                                                                : storefront::amountText(c.getTotalPriceWithOptions()));
        totalPrice->setText(storefront::amountText(c.getTotalPriceWithOptions()));
        notAvailableBox->setText(ifNotAvailableLabel(c.ifNotAvailableOption.value()));
    }
    void refreshButton()
    {
        countLabel->setText(QString::number(controller->count.value()));
        // Until a size is chosen the button is dimmed but still answers: its tap says what is
        // missing ("Please select variation and then proceed") instead of doing nothing.
        sfui::setDimmed(addButton, !controller->isAddToCartEnabled());
        // One is the least that can be ordered: the minus does nothing there and says so by its look.
        sfui::setDimmed(minusButton, controller->count.value() < 2);
        // Opened on a cart line, the button replaces that line rather than adding another.
        addButton->setText(controller->cartItemForEdit ? QStringLiteral("Update cart") : QStringLiteral("Add to cart"));
        for (size_t i = 0; i < variationTiles.size(); ++i)
            variationTiles[i]->setSelected(int(i) == controller->selectedIndex.value());
    }
};

namespace {

// The sheet of the if-not-available choice: its heading, then one row per choice, the current
// one checked; a row sets the choice and closes the sheet.
QWidget* notAvailableSheet(ProductDetailMobController* c, const fw::DialogHandle& handle)
{
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("ifNotAvailableSheet"));
    sfui::stylePage(sheet);
    auto* v = sfui::pageColumn(sheet);
    v->addWidget(sfui::label(QStringLiteral("If this item is not available"), sheet, 13, true));
    const QString current = c->ifNotAvailableOption.value().isEmpty() ? QStringLiteral("remove") : c->ifNotAvailableOption.value();
    for (const auto& choice : kNotAvailable) {
        auto* row = new QPushButton(QString::fromLatin1(choice.label), sheet);
        row->setObjectName(QStringLiteral("ifNotAvailable_") + QString::fromLatin1(choice.value));
        kit::styleBareRowButton(row);
        row->setLayoutDirection(Qt::RightToLeft); // the check at the row's end
        if (current == QLatin1String(choice.value))
            row->setIcon(QIcon(materialicons::pixmap(kCheck, 20, AppColors::primary())));
        QObject::connect(row, &QPushButton::clicked, sheet, [c, handle, value = QString::fromLatin1(choice.value)] {
            c->ifNotAvailableOption.set(value);
            handle.close(std::any(true));
        });
        v->addWidget(row);
    }
    v->addStretch();
    return sheet;
}

} // namespace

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
    v->setContentsMargins(kBodyMargin, kBodyMargin, kBodyMargin, kBodyMargin);
    m_carousel = new Carousel(c->imageViewerUrls, isLargeScreen(), body);
    v->addWidget(m_carousel);
    v->addWidget(sfui::label(c->productTitle.value(), body, 18, true, "productTitle"));
    auto* description = sfui::label(c->itemDescription.value(), body, 10, false, "productDescription");
    description->setVisible(!c->itemDescription.value().isEmpty());
    v->addWidget(description);
    p.headerPrice = sfui::label({}, body, 12, false, "productPrice");
    p.headerPrice->setTextFormat(Qt::RichText);
    v->addWidget(p.headerPrice);
    if (c->containVariation) {
        v->addWidget(sfui::label(QStringLiteral("Select Variation"), body, 12, true));
        // One size to a line, the width of the page: side by side, three sizes were wider than the
        // pop-up and pushed the choices under them out of sight.
        auto* row = new QVBoxLayout();
        for (int i = 0; i < int(c->productItems.size()); ++i) {
            const Product& item = c->productItems[size_t(i)];
            PosPopupChoiceTile::Look look;
            look.title = item.displayName.trimmed().isEmpty() ? item.productName : item.displayName.trimmed();
            look.price = storefront::amountText(item.sellingPrice);
            look.markTrailing = true;
            look.selectedBorder = 2;
            look.change = fw::Millis(200);
            auto* tile = new PosPopupChoiceTile(look, body);
            tile->setText(look.title);
            tile->setObjectName(QStringLiteral("variationButton"));
            connect(tile, &QAbstractButton::clicked, this, [c, i] {
                if (c->count.value() > 0)
                    c->handleVariationSelection(i);
            });
            row->addWidget(tile);
            p.variationTiles.push_back(tile);
        }
        v->addLayout(row);
    }
    p.groupsHost = body;
    p.customise = new QWidget(body);
    p.customise->setObjectName(QStringLiteral("customiseSection"));
    auto* cv = new QVBoxLayout(p.customise);
    cv->setContentsMargins(0, 0, 0, 0);
    cv->addWidget(sfui::label(QStringLiteral("Customize Your Order"), p.customise, 13, true));
    p.groupsBox = new QVBoxLayout();
    cv->addLayout(p.groupsBox);
    auto* totalBox = sfui::card(p.customise);
    totalBox->setObjectName(QStringLiteral("totalPriceBox"));
    auto* totalRow = new QHBoxLayout(totalBox);
    totalRow->addWidget(sfui::label(QStringLiteral("Total Price"), totalBox, 12, true), 1);
    p.totalPrice = sfui::label({}, totalBox, 13, true, "totalPriceWithOptions");
    totalRow->addWidget(p.totalPrice);
    cv->addWidget(totalBox);
    v->addWidget(p.customise);

    p.notes = new QWidget(body);
    p.notes->setObjectName(QStringLiteral("notesSection"));
    auto* nv = new QVBoxLayout(p.notes);
    nv->setContentsMargins(0, 0, 0, 0);
    nv->addWidget(sfui::label(QStringLiteral("Special instructions"), p.notes, 12, true));
    nv->addWidget(sfui::label(QStringLiteral("Special requests are subject to the restaurant's approval. Tell us here!"), p.notes, 9,
                              false, "specialInstructionsLine"));
    auto* notesBox = sfui::instructionsBox(
        "specialInstructions", QStringLiteral("e.g. No mayo"), 0, c->specialInstructions,
        [c](const QString& text) { c->specialInstructions = text; }, p.notes);
    // Three lines in sight; more scroll inside the field.
    notesBox->setFixedHeight(notesBox->fontMetrics().lineSpacing() * 3 + 2 * int(notesBox->document()->documentMargin()) + 4);
    nv->addWidget(notesBox);
    nv->addWidget(sfui::label(QStringLiteral("If this item is not available"), p.notes, 12, true));
    p.notAvailableBox = new QPushButton(p.notes);
    p.notAvailableBox->setObjectName(QStringLiteral("ifNotAvailableBox"));
    kit::styleOutlinedTapBox(p.notAvailableBox);
    p.notAvailableBox->setLayoutDirection(Qt::RightToLeft); // the arrow at the box's end
    p.notAvailableBox->setIcon(QIcon(materialicons::pixmap(MaterialIcon::expandMore, 20, AppColors::instance().shade600)));
    connect(p.notAvailableBox, &QPushButton::clicked, this, [c] {
        RoundedSheetOptions options;
        options.floating = false;
        options.maxHeightFactor = 0.4;
        BottomSheetUtils::openRoundedBottomSheetRoute(
            nullptr, [ctl = c.get()](const fw::RouteContext& ctx) -> QWidget* { return notAvailableSheet(ctl, ctx.dialog()); },
            options);
    });
    nv->addWidget(p.notAvailableBox);
    v->addWidget(p.notes);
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
    p.addButton->setIcon(cartIcon(18));
    p.addButton->setIconSize(QSize(18, 18));
    // On a narrow window the button goes under the quantity rather than lose either.
    auto* bar = sfui::actionBar(this, {minus, p.countLabel, plus}, p.addButton);
    outer->addWidget(bar);

    Parts* parts = &p;
    connect(minus, &QPushButton::clicked, this, [c] { c->handleMinusClick(); });
    connect(plus, &QPushButton::clicked, this, [c] { c->handlePlusClick(); });
    connect(p.addButton, &QPushButton::clicked, this, [parts, c] {
        if (c->handleNextClick() && parts->close)
            parts->close();
    });
    m_bindings += c->optionGroups.subscribe([parts](const auto&) {
        parts->rebuildGroups();
        parts->refreshSections();
    });
    m_bindings += c->expandedOptionGroups.subscribe([parts](const auto&) { parts->rebuildGroups(); });
    m_bindings += c->selectedOptions.subscribe([parts](const auto&) {
        parts->followSelection();
        parts->refreshSections();
        parts->refreshButton();
    });
    m_bindings += c->ifNotAvailableOption.subscribe([parts](const auto&) { parts->refreshSections(); });
    m_bindings += c->count.subscribe([parts](const auto&) { parts->refreshButton(); });
    m_bindings += c->selectedIndex.subscribe([parts](const auto&) {
        parts->refreshSections();
        parts->refreshButton();
    });
    m_bindings += c->itemDescription.subscribe([description](const QString& text) {
        description->setText(text);
        description->setVisible(!text.isEmpty());
    });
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
    p.refreshSections();
    p.refreshButton();
}

ProductDetailMobView::~ProductDetailMobView() = default;

void ProductDetailMobView::resizeEvent(QResizeEvent* event)
{
    ControllerView::resizeEvent(event);
    if (m_carousel)
        static_cast<Carousel*>(m_carousel)->fitTo(window() ? window()->width() : width(),
                                                  m_parts->scroll->viewport()->width() - 2 * kBodyMargin);
}

QWidget* ProductDetailMobView::page(const fw::RouteContext& ctx)
{
    auto* navigator = ctx.navigator();
    return new ProductDetailMobView(ctx.find<ProductDetailMobController>(), [navigator] {
        if (navigator)
            navigator->back(std::any(true));
    });
}
