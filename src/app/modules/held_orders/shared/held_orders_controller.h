// The business's held orders: loaded whole, searched and paged here, deleted one or many at a
// time, and opened again at the point of sale. One controller serves the phone list and the
// desktop table.
#pragma once

#include "app/models/business.h"
#include "app/models/order.h"
#include "app/modules/base/base_controller.h"
#include "framework/listing.h"
#include "framework/subscription.h"

#include <QtCore/QStringList>

#include <functional>
#include <memory>

class HeldOrderQuestions;
class HeldOrdersSource;

class HeldOrdersController : public BaseController {
public:
    // `questions` asks before a delete and before a held order replaces the till's sale in
    // progress; without them neither goes ahead.
    HeldOrdersController(std::shared_ptr<HeldOrdersSource> source, Business business,
                         std::shared_ptr<HeldOrderQuestions> questions = {});
    ~HeldOrdersController() override;

    // The page shown of the orders that match the search; a search or another page reads the
    // loaded list again, only Refresh (or the realtime channel coming back after a drop) asks
    // the back end.
    fw::Listing<Order> orders;
    fw::Rx<bool> selectionMode{false};
    fw::Rx<QStringList> selectedHoldIds; // by hold id, so a reload keeps what it still lists

    // Whether orders can be deleted here: a delete is asked first, so without the questions
    // nothing is deleted (and no Delete is offered).
    bool canAskQuestions() const { return m_questions != nullptr; }

    QCoro::Task<void> refresh();
    int loadedCount() const { return int(m_all.size()); }

    bool isSelected(const Order& order) const;
    void enableSelectionMode(const Order& order);
    void toggleSelection(const Order& order);
    // The selected holds, after the confirmation; each deleted hold frees its table.
    QCoro::Task<void> deleteSelectedOrders();
    // One row's Delete: that order alone is selected and asked about.
    QCoro::Task<void> deleteHoldOrder(Order order);
    // Loads the order in full and resumes it at the point of sale, asking first what becomes of
    // a sale the till already holds. A second press while one opens is ignored.
    QCoro::Task<void> open(Order order);

protected:
    void onInit() override;
    void onReady() override;

private:
    QCoro::Task<fw::ListingPage<Order>> page(fw::ListingQuery query, fw::CancelToken token);
    std::vector<Order> selectedOrders() const;

    std::shared_ptr<HeldOrdersSource> m_source;
    Business m_business;
    std::shared_ptr<HeldOrderQuestions> m_questions;
    std::vector<Order> m_all;
    bool m_fetch = true;
    bool m_opening = false;
    bool m_deleting = false;
    fw::Subscription m_catchUp;
};
