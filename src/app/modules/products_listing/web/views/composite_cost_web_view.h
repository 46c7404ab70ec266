// The composite cost page: what the product costs to make from catalogue prices (recipe, fixed
// items, ticked options; per variation), or the recipe's cost over its stock-in history.
#pragma once

#include <QtCore/QSet>

#include "framework/subscription.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

class CompositeCostController;
class QVBoxLayout;
class QLabel;
namespace fw {
class DialogHandle;
} // namespace fw
struct OptionGroup;
struct Product;

class CompositeCostWebView : public QWidget {
public:
    // `inSheet`: inside the phone's cost sheet, whose header already names the product.
    explicit CompositeCostWebView(std::shared_ptr<CompositeCostController> controller, QWidget* parent = nullptr,
                                  bool inSheet = false);
    ~CompositeCostWebView() override;
    // The cost breakdown of `product` in a rounded bottom sheet (at most 0.85 of the height).
    static fw::DialogHandle openSheet(Product product, QString businessId, bool inventoryEnabled);

private:
    void rebuild();
    QWidget* catalogueView();
    QWidget* historyView();

    std::shared_ptr<CompositeCostController> m_controller;
    bool m_inSheet = false;
    fw::SubscriptionBag m_bindings;
    QVBoxLayout* m_body = nullptr;
    QWidget* m_content = nullptr;
    QLabel* m_title = nullptr; // the page's heading; none in the sheet
    QLabel* m_heading = nullptr;
    QLabel* m_modeLine = nullptr;
    // The variation cards open now, by the variation's position; every card starts closed.
    QSet<int> m_openVariations;
    QWidget* optionGroupsSection(const std::vector<OptionGroup>& groups, QWidget* parent);
};
