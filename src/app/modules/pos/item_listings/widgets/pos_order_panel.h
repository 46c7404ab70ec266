// The order column of the desktop point of sale: customer, order type with table and delivery
// address, the order summary (lines, money rows and the discount block), the payment method,
// the create-copy switch, the split bill, advance payment, guest order, reference and special
// instruction. It keeps no state: every section follows the screen controller's values and
// hands each gesture to one of its operations.
#pragma once

#include "framework/signal.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <vector>

class PointOfSaleSelectItemsListingWebController;
class QVBoxLayout;

class PosOrderPanel : public QWidget {
public:
    explicit PosOrderPanel(std::shared_ptr<PointOfSaleSelectItemsListingWebController> controller, QWidget* parent = nullptr);
    ~PosOrderPanel() override;

private:
    // A part of the column drawn again by `fill` whenever one of its watched values changes.
    QWidget* section(const QString& name, std::function<void(QVBoxLayout*)> fill);

    void fillCustomer(QVBoxLayout* box);
    void fillOrderTypes(QVBoxLayout* box);
    void fillTable(QVBoxLayout* box);
    void fillSummaryHeading(QVBoxLayout* box);
    void fillLines(QVBoxLayout* box);
    void fillServiceCharge(QVBoxLayout* box);
    void fillTax(QVBoxLayout* box);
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
};
