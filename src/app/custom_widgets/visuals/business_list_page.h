// The business lists' page (switch profile, manage business), a kit listing page: the app bar
// with "Refresh", the search field, and below it the loading placeholder, one painted row per
// business or the empty view, and an optional footer button. A screen describes it - which lists
// it follows, what a row shows, which rows a tap reaches and what it does - and the page hands the
// layout to the listing page, filters the rows the controller lets through and turns
// press-and-release on one card into a tap.
//
// The rows go through one list view over the controller's list (painted, never a widget per row);
// a change of the rows shown refilters the proxy and scrolls back to the top only when the rows
// really changed. Object names: <names>Search, <names>List, <names>Empty, <names>Footer, and the
// app bar's <names>AppBar and <names>Refresh.
#pragma once

#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/visuals/business_list_parts.h"
#include "app/custom_widgets/visuals/business_row_delegate.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"
#include "framework/subscription.h"

#include <QtCore/QSet>
#include <QtGui/QIcon>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

struct Business;
class QListView;
namespace fw {
class FormField;
template <typename T>
class ListModel;
template <typename T>
class RowProxy;
} // namespace fw

namespace business_list {

// Its footer: a button shown once loaded, and only while its check says so (none: always).
using FooterButton = kit::ListingFooter;

struct PageOptions {
    QString objectName;
    QString names;
    QString title;
    std::function<void()> onBack;
    std::function<void()> onRefresh;
    fw::FormField* search = nullptr;
    std::function<void(const QString&)> onSearch;
    const fw::RxList<Business>* all = nullptr;   // every business loaded: the model follows it
    const fw::RxList<Business>* shown = nullptr; // what the search lets through, in order
    const fw::Rx<bool>* loading = nullptr;
    std::function<bool(const Business&)> isSelected;
    std::function<bool(const Business&)> canTap;
    std::function<void(const Business&)> onTap;
    BusinessRowLook look;
    // The list asks for its rows' height (up to a bound), so a pop-up fits a short list.
    bool sizeToRows = false;
    // The pointer turns into a hand over a row a tap reaches.
    bool handCursor = false;
    std::optional<FooterButton> footer;
};

class Page final : public QWidget {
public:
    explicit Page(PageOptions options, QWidget* parent = nullptr);
    ~Page() override;

    QListView* list() const { return m_list; }
    // Repaints the rows (a selection, a switch starting or ending, the theme).
    void restyle();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void filterRows();
    void updateCursor(const QPoint& point);

    PageOptions m_options;
    std::unique_ptr<fw::ListModel<Business>> m_model;
    std::unique_ptr<fw::RowProxy<Business>> m_proxy;
    QSet<QString> m_shownIds;
    QStringList m_shownOrder;
    QListView* m_list = nullptr;
    BusinessRowDelegate* m_delegate = nullptr;
    CardTap m_tap;
    QPoint m_pointer{-1, -1};
    fw::SubscriptionBag m_bindings;
};

} // namespace business_list
