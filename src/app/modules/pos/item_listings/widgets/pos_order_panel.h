// The order column of the desktop point of sale: customer, order type with table and delivery
// address, the order summary (lines, money rows and the discount block), the payment method,
// the create-copy switch, the split bill, advance payment, guest order, reference and special
// instruction. It keeps no state: every section follows the screen controller's values and
// hands each gesture to one of its operations.
#pragma once

#include "app/custom_widgets/cards/card_parts.h"
#include "framework/subscription.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <vector>

class PointOfSaleSelectItemsListingWebController;
class QVBoxLayout;

// A card root without a frame, so every text in it follows the theme mode.
class PosOrderPanel : public kitcards::ThemedCard {
public:
    explicit PosOrderPanel(std::shared_ptr<PointOfSaleSelectItemsListingWebController> controller, QWidget* parent = nullptr);
    ~PosOrderPanel() override;

    // Puts the panel's controls back in Tab order top to bottom, as laid out; a section drawn
    // again would otherwise send its new controls to the end of the chain. `inside` is the panel
    // or any widget in it.
    static void restoreTabOrder(QWidget* inside);

private:
    // A part of the column drawn again by `fill` whenever one of its watched values changes.
    QWidget* section(const QString& name, std::function<void(QVBoxLayout*)> fill);

    void fillCustomer(QVBoxLayout* box);
    void fillOrderTypes(QVBoxLayout* box);
    void fillTable(QVBoxLayout* box);
    void fillSummaryHeading(QVBoxLayout* box);
    void fillLines(QVBoxLayout* box);
    void fillPaymentMethods(QVBoxLayout* box);
    void fillSplitBill(QVBoxLayout* box);
    void fillPaymentType(QVBoxLayout* box);
    QWidget* buildSummaryBox();

    std::shared_ptr<PointOfSaleSelectItemsListingWebController> m_controller;
    struct Section {
        QVBoxLayout* box;
        std::function<void(QVBoxLayout*)> fill;
    };
    std::vector<Section> m_sections;
    fw::SubscriptionBag m_watch;
    // The change line of the cash field now shown.
};
