// The back office's loyalty screens: the business's customers by their points, the most recently
// active first, and one customer's figures with the movements of the points. Both read only; the
// till books the points (its sale) and the back end keeps the wallet.
#pragma once

#include "app/models/business.h"
#include "app/modules/base/base_controller.h"
#include "app/modules/loyalty/loyalty_book_records.h"
#include "framework/async.h"
#include "framework/listing.h"

class LoyaltyCustomersController : public BaseController {
public:
    explicit LoyaltyCustomersController(Business business);
    ~LoyaltyCustomersController() override;

    fw::Listing<LoyaltyCustomerWalletRow> customers;

    // Opens the customer's detail; the list reloads its page when the detail closes.
    QCoro::Task<void> openCustomerDetail(LoyaltyCustomerWalletRow row);
    // The search box's text as typed: the first page is asked for again 350 ms after the last
    // change, so a burst of typing sends one request.
    void onSearchChanged(const QString& text);

protected:
    void onReady() override;

private:
    QCoro::Task<fw::ListingPage<LoyaltyCustomerWalletRow>> page(fw::ListingQuery query, fw::CancelToken token);
    Business m_business;
    fw::Debouncer m_searchDebounce{std::chrono::milliseconds(350)};
};

class LoyaltyCustomerDetailController : public BaseController {
public:
    LoyaltyCustomerDetailController(Business business, QString customerId);
    ~LoyaltyCustomerDetailController() override;

    fw::Rx<LoyaltyCustomerDetail> detail;
    fw::Rx<bool> detailLoading{true};
    fw::Listing<LoyaltyLedgerEntry> transactions;

    const QString& customerId() const { return m_customerId; }
    QCoro::Task<void> fetchDetail();
    QCoro::Task<void> refreshAll();
    // The search box's text as typed: the movements are asked for again from the first page
    // 350 ms after the last change, never per keystroke.
    void onTxSearchChanged(const QString& text);

protected:
    void onReady() override;

private:
    QCoro::Task<fw::ListingPage<LoyaltyLedgerEntry>> page(fw::ListingQuery query, fw::CancelToken token);
    Business m_business;
    QString m_customerId;
    fw::Debouncer m_searchDebounce{std::chrono::milliseconds(350)};
};
