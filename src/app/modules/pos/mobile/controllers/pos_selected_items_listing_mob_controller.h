// PosSelectedItemsListingMobController: the phone's review of the sale's lines
// ("/pos/selected-items"): the lines with a unit, searched by name, raised, lowered, removed,
// edited in the product pop-up, emptied, and on to checkout. Every change goes through the sale's
// own controller (PosItemsListingMobController), so its rules, prices and totals are the till's.
#pragma once

#include "app/models/product.h"
#include "framework/controller.h"
#include "framework/form_field.h"
#include "framework/rx.h"
#include "framework/subscription.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

class PosItemsListingMobController;

class PosSelectedItemsListingMobController : public fw::Controller {
public:
    // `confirm` asks the cashier (title, message, confirm label): true for the confirm button.
    // `leave` closes the screen with {"result": true}.
    using Confirm = std::function<QCoro::Task<bool>(QString title, QString message, QString confirmLabel)>;
    PosSelectedItemsListingMobController(std::shared_ptr<PosItemsListingMobController> sale, Confirm confirm,
                                         std::function<void()> leave);
    ~PosSelectedItemsListingMobController() override;

    PosItemsListingMobController& sale() const { return *m_sale; }

    fw::FormField searchController;
    // The lines shown now (the sale's lines with a unit, narrowed by the search), by line id.
    fw::Rx<std::vector<QString>> selectedItems;
    fw::Rx<QString> totalPriceText;
    fw::Rx<QString> totalItemsText;

    // The lines again from the sale, with the search applied.
    void refresh();
    void filterList(const QString& query);
    void handlePlusClick(const QString& lineId);
    void handleMinusClick(const QString& lineId);
    QCoro::Task<> handleDeleteClick(QString lineId);
    QCoro::Task<> handleEditClick(QString lineId);
    QCoro::Task<> handleNextClick();
    // Empty Cart: after the cashier agreed, every line goes and the screen closes.
    QCoro::Task<> clearCart();
    void handleBackClicked();

protected:
    void onReady() override;

private:
    void leaveWhenEmpty();

    std::shared_ptr<PosItemsListingMobController> m_sale;
    Confirm m_confirm;
    std::function<void()> m_leave;
    fw::SubscriptionBag m_watch;
};
