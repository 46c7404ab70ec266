// "Manage Businesses": the app bar with "Refresh", the search field, and below it the loading
// placeholder, one painted row per business (avatar, name and office pill, address, phone,
// "Inactive", a forward arrow dimmed where a tap does nothing; the current business framed in
// the brand colour, an inactive one greyed) or the empty view; and, for the system
// administrator once loaded, the "Add New Business" footer.
#pragma once

#include "app/custom_widgets/visuals/business_list_parts.h"
#include "framework/signal.h"

#include <QtCore/QSet>
#include <QtWidgets/QWidget>

#include <memory>

struct Business;
class BusinessRowDelegate;
class CustomNoRecord;
class ManageBusinessController;
class QListView;
class ShimmerBusinessItem;
namespace fw {
class RouteContext;
template <typename T>
class ListModel;
template <typename T>
class RowProxy;
} // namespace fw
namespace kit {
class CustomSearchField;
}

class ManageBusinessView final : public QWidget {
public:
    explicit ManageBusinessView(std::shared_ptr<ManageBusinessController> controller, QWidget* parent = nullptr);
    ~ManageBusinessView() override;
    static QWidget* page(const fw::RouteContext& ctx);

    QListView* list() const { return m_list; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showContent();
    void filterRows();

    std::shared_ptr<ManageBusinessController> m_controller;
    std::unique_ptr<fw::ListModel<Business>> m_model;
    std::unique_ptr<fw::RowProxy<Business>> m_proxy;
    QSet<QString> m_shownIds;
    QStringList m_shownOrder;
    kit::CustomSearchField* m_search = nullptr;
    ShimmerBusinessItem* m_shimmer = nullptr;
    QListView* m_list = nullptr;
    BusinessRowDelegate* m_delegate = nullptr;
    business_list::CardTap m_tap;
    CustomNoRecord* m_empty = nullptr;
    QWidget* m_footer = nullptr;
    fw::SubscriptionBag m_bindings;
};
