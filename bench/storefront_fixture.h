// A large restaurant's menu on the storefront: `products` products in categories of forty, as
// the menu's reply holds them; the menu opened on them (filed, the All tab chosen with its first
// groups, the menu screen built and its first list painted) and, beside it, its anchor: the same
// products as plain text rows in a plain list view (no filing, no groups, no cart counts, no
// painted cards), its rows as tall as the menu's cards. And the scrolling through either list,
// one painted frame per step, with what each step repainted.
#pragma once

#include <boost/json.hpp>

#include "app/models/order_holders.h"
#include "app/modules/storefront/shared/controllers/storefront_source.h"
#include "app/modules/storefront/shared/controllers/vk_sfr_restaurants_items_listing_mob_controller.h"
#include "app/modules/storefront/web/views/storefront_menu_view.h"
#include "made_once.h"

#include <benchmark/benchmark.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QStringListModel>
#include <QtGui/QImage>
#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtGui/QRegion>
#include <QtWidgets/QListView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyledItemDelegate>

#include <cstdlib>
#include <memory>

namespace benchfixture {

constexpr int kMenuCardHeight = 118; // a product row of the menu list

inline int menuCategories(int products)
{
    return std::max(1, products / 40);
}

// A menu of `products` products, forty to a category, every fifth with a required option group.
inline std::vector<Product> menuProductsOf(int products)
{
    std::vector<Product> out;
    const int categories = menuCategories(products);
    for (int i = 0; i < products; ++i) {
        Product p = Product::empty();
        p.id = QStringLiteral("prd-%1").arg(i);
        p.productName = QStringLiteral("Menu item %1").arg(i);
        p.description = QStringLiteral("House special number %1 with a side").arg(i);
        p.sellingPrice = 200 + (i * 37) % 1500;
        p.categoryId = QStringLiteral("cat-%1").arg(i % categories);
        p.subCategory.id = QStringLiteral("sub-%1").arg(i % categories);
        p.subCategory.name = QStringLiteral("Category %1").arg(i % categories);
        p.status = QStringLiteral("01");
        p.productType = QStringLiteral("G");
        p.approvalStatus = QStringLiteral("01");
        p.sellOnline = true;
        p.orderIndex = i;
        if (i % 5 == 0) {
            OptionGroup g;
            g.id = QStringLiteral("g%1").arg(i);
            g.title = QStringLiteral("Size");
            g.isRequired = true;
            OptionItem o;
            o.id = QStringLiteral("o%1").arg(i);
            o.name = QStringLiteral("Regular");
            g.options = {o};
            p.optionGroups = {g};
        }
        out.push_back(std::move(p));
    }
    return out;
}

// The products as the menu's reply holds them once read: one shared list, which the menu files
// in place (the reply's list moves into it, so nothing is copied on the way). Made once per size.
inline std::shared_ptr<const std::vector<Product>> menuReplyProductsOf(int products)
{
    return std::make_shared<const std::vector<Product>>(menuProductsOf(products));
}

inline const std::shared_ptr<const std::vector<Product>>& menuReplyProducts(int products)
{
    return madeOnce<menuReplyProductsOf>(products);
}

// The restaurant's own sub-categories of that menu, one to a category, in its order.
inline std::vector<MenuSubCategory> menuSections(int products)
{
    std::vector<MenuSubCategory> sections;
    for (int c = 0; c < menuCategories(products); ++c)
        sections.push_back({QStringLiteral("sub-%1").arg(c), QStringLiteral("Category %1").arg(c), QStringLiteral("cat-%1").arg(c), c});
    return sections;
}

inline void paint(QWidget* w)
{
    QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    w->render(&painter);
}

// The part of a window its widgets are sent paint events for (each event's region in the
// window's coordinates, overlaps counted once): what the window repainted on its own.
class RepaintedRegion final : public QObject {
public:
    explicit RepaintedRegion(QWidget* window) : m_window(window) { QCoreApplication::instance()->installEventFilter(this); }
    ~RepaintedRegion() override { QCoreApplication::instance()->removeEventFilter(this); }
    void clear() { m_region = QRegion(); }
    // The share of the window's pixels repainted.
    double share() const
    {
        qint64 pixels = 0;
        for (const QRect& r : m_region)
            pixels += qint64(r.width()) * r.height();
        return double(pixels) / (double(m_window->width()) * double(m_window->height()));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget == m_window || m_window->isAncestorOf(widget))
            m_region +=
                static_cast<QPaintEvent*>(event)->region().translated(widget->mapTo(m_window, QPoint(0, 0))) & m_window->rect();
        return false;
    }

private:
    QWidget* m_window;
    QRegion m_region;
};

struct ScrollFigures {
    double worstMs = 0;      // the slowest step, repainted
    double meanShare = 0;    // of the window repainted per step
    double exposedShare = 0; // of the window a step brings into view (the rows scrolled in and the scroll bar)
    double listShare = 0;    // of the window the list's viewport covers
};

// Scrolls through the list `step` pixels at a time (0: a page), each step repainted by the
// window itself, as on screen: only what the step made dirty is painted.
inline ScrollFigures scrollThrough(QWidget* window, QListView* list, int step)
{
    QScrollBar* bar = list->verticalScrollBar();
    bar->setValue(0);
    QCoreApplication::processEvents();
    RepaintedRegion painted(window);
    ScrollFigures f;
    const int by = step > 0 ? step : std::max(1, bar->pageStep());
    int steps = 0;
    double shares = 0, exposed = 0;
    const QSize viewport = list->viewport()->size();
    const double windowPixels = double(window->width()) * window->height();
    const double barPixels = bar->isVisible() ? double(bar->width()) * bar->height() : 0.0;
    for (int at = by; at - by < bar->maximum(); at += by) {
        painted.clear();
        const int from = bar->value();
        QElapsedTimer frame;
        frame.start();
        bar->setValue(std::min(at, bar->maximum()));
        QCoreApplication::processEvents();
        f.worstMs = std::max(f.worstMs, double(frame.nsecsElapsed()) / 1e6);
        shares += painted.share();
        // The least a step can repaint: the strip of rows it scrolls in, and the bar's new place.
        const int moved = std::min(std::abs(bar->value() - from), viewport.height());
        exposed += (double(moved) * viewport.width() + barPixels) / windowPixels;
        ++steps;
    }
    f.meanShare = steps ? shares / steps : 0;
    f.exposedShare = steps ? exposed / steps : 0;
    f.listShare = double(viewport.width()) * viewport.height() / windowPixels;
    return f;
}

// The page steps and the wheel's steps (three lines a notch) through the list.
inline void countScrolling(benchmark::State& state, QWidget* window, QListView* list)
{
    const ScrollFigures pages = scrollThrough(window, list, 0);
    const ScrollFigures wheel = scrollThrough(window, list, 3 * std::max(1, list->verticalScrollBar()->singleStep()));
    state.counters["worst_frame_ms"] = pages.worstMs;
    state.counters["page_step_share"] = pages.meanShare;
    state.counters["wheel_step_ms"] = wheel.worstMs;
    state.counters["wheel_step_share"] = wheel.meanShare;
    state.counters["wheel_exposed_share"] = wheel.exposedShare;
    state.counters["page_exposed_share"] = pages.exposedShare;
    state.counters["list_share"] = pages.listShare;
}

inline Business menuBusiness()
{
    Business business = Business::empty(BusinessConfigDefaults::builtIn());
    business.id = QStringLiteral("biz-bench");
    business.name = QStringLiteral("Bench Kitchen");
    return business;
}

// The menu as it opens on the menu's reply: filed, the All tab chosen with its first groups (the
// rest follow from the menu's timer), the menu screen built, shown and its first list painted.
struct OpenedMenu {
    std::shared_ptr<VkSfrRestaurantsItemsListingMobController> controller;
    std::unique_ptr<VkSfrRestaurantsItemsListingMobView> view;

    OpenedMenu(const std::shared_ptr<StorefrontSource>& source, const Business& business, int products)
        : controller(std::make_shared<VkSfrRestaurantsItemsListingMobController>(source, business, AreaInfo{}))
    {
        controller->updateProductList(menuReplyProducts(products), menuSections(products));
        controller->onSubCategoryClick(ShopFromRestaurantBaseController::kAll, true);
        view = std::make_unique<VkSfrRestaurantsItemsListingMobView>(controller);
        view->resize(1280, 800);
        view->show();
        paint(view.get());
    }
    QListView* list() const { return view->findChild<QListView*>(QStringLiteral("menuList")); }
};

// Plain rows as tall as the menu's product cards, so a wheel step scrolls both lists by the same
// distance and brings the same strip into view.
class CardHighRows final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), kMenuCardHeight};
    }
};

// The anchor's list: every product a plain text row, built, shown and painted.
struct PlainMenu {
    QStringListModel model;
    QListView view;
    CardHighRows rowsAsTallAsCards{&view};

    explicit PlainMenu(int products)
    {
        QStringList rows;
        rows.reserve(products);
        for (const Product& p : *menuReplyProducts(products))
            rows << p.productName + QStringLiteral("  Rs. ") + QString::number(p.sellingPrice);
        model.setStringList(rows);
        view.setItemDelegate(&rowsAsTallAsCards);
        view.setUniformItemSizes(true);
        view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        view.setModel(&model);
        view.resize(1280, 800);
        view.show();
        paint(&view);
    }
};

} // namespace benchfixture
