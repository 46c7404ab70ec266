// The switch-profile screen: the app bar "Switch Profile" with "Refresh", the search field, and
// below it the loading placeholder, the businesses (one row each, 10 apart) or the empty view;
// on the mobile layout the "Set as default" footer. A tap on a row only selects it on the mobile
// layout and switches at once on the large-screen layout. The same view is the page of the route
// and the content of the large-screen pop-up.
//
// Rows are made when the shown list changes, a batch at a time as the list scrolls towards its end
// (a system administrator may see thousands of businesses); a new selection or a switch starting
// or ending only restyles the rows made.
#pragma once

#include "framework/signal.h"

#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

class ChangeUserProfileController;
class ChangeProfileBusinessItem;
class CustomButtonNew;
class CustomNoRecord;
class QScrollArea;
class QVBoxLayout;
class ShimmerBusinessItem;
namespace fw {
class RouteContext;
}
namespace kit {
class CustomSearchField;
}

class ChangeUserProfileView final : public QWidget {
public:
    // `largeScreen`: no footer, and a tap switches at once.
    ChangeUserProfileView(std::shared_ptr<ChangeUserProfileController> controller, bool largeScreen, QWidget* parent = nullptr);
    // The route's page: the layout follows the platform flag.
    static QWidget* page(const fw::RouteContext& ctx);

    static constexpr int kRowBatch = 30;

    // The rows made so far, in the order shown.
    const std::vector<ChangeProfileBusinessItem*>& rows() const { return m_rows; }

private:
    void showContent();
    void rebuildRowsIfChanged();
    void restyleRows();
    // Makes the next batch of rows when the list is scrolled near its end or does not fill its
    // viewport.
    void growRowsIfNeeded();
    void appendRows(int count);

    std::shared_ptr<ChangeUserProfileController> m_controller;
    bool m_largeScreen;
    kit::CustomSearchField* m_search = nullptr;
    ShimmerBusinessItem* m_shimmer = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_listLayout = nullptr;
    CustomNoRecord* m_empty = nullptr;
    QWidget* m_footer = nullptr;
    std::vector<ChangeProfileBusinessItem*> m_rows;
    QStringList m_rowKeys; // what the rows were made from, to tell a real change from a refresh
    fw::SubscriptionBag m_bindings;
};
