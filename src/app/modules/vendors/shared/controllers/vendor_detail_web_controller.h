// VendorDetailWebController: one supplier's account for a chosen range — its figures, what was
// bought from it day by day and what was paid to it — and the payment form. Amounts are whole
// rupees, shown and sent as typed; the back end checks the supplier tasks again.
#pragma once

#include "app/models/business.h"
#include "app/models/vendor_info.h"
#include "framework/controller.h"
#include "framework/form_field.h"
#include "framework/form_group.h"
#include "framework/listing.h"
#include "framework/rx.h"

#include <QtCore/QDateTime>

#include <functional>
#include <memory>
#include <optional>

class VendorDetailWebController;

// One row of the history tabs, a purchase day or a payment, as the screen shows it.
struct VendorHistoryRow {
    QString key;
    QString date;
    QString title;  // the day's products, or the payment's method
    QString detail; // items and quantity, or the reference and notes
    QString amount; // "Rs. 1602"
};

enum class VendorDetailRange { Days30, Days90, Days365, AllTime };

// The payment form: the amount as a whole number of rupees, the method, a reference and notes.
class VendorPaymentFormController : public fw::Controller {
public:
    VendorPaymentFormController(Business business, QString vendorId);

    fw::FormField amount;
    fw::FormField method;
    fw::FormField reference;
    fw::FormField notes;
    fw::FormGroup form;

    // The recorded payment, or none when the amount was refused or the back end failed (the
    // form stays open with what was typed).
    QCoro::Task<std::optional<VendorPaymentRecord>> submit();
    // The typed amount as a whole number above 0 that fits 64 bits; none otherwise.
    static std::optional<int64_t> amountOf(const QString& typed);

private:
    QCoro::Task<fw::SaveResult> post();

    Business m_business;
    QString m_vendorId;
    VendorPaymentRecord m_saved;
};

using VendorPaymentOpener =
    std::function<QCoro::Task<std::optional<VendorPaymentRecord>>(std::shared_ptr<VendorPaymentFormController>)>;

class VendorDetailWebController : public fw::Controller {
public:
    VendorDetailWebController(Business business, QString vendorId, VendorPaymentOpener openPayment);

    static inline const QString PURCHASES = QStringLiteral("purchases");
    static inline const QString PAYMENTS = QStringLiteral("payments");

    fw::Rx<VendorDetailResponse> detail;
    fw::Rx<bool> isDetailLoading{true};
    fw::Rx<VendorDetailRange> range{VendorDetailRange::Days365};
    fw::Listing<VendorHistoryRow> history;

    const QString& vendorId() const { return m_vendorId; }
    // The range's bounds, afresh at each read; none for all time.
    std::optional<QDateTime> rangeStart() const;
    std::optional<QDateTime> rangeEnd() const;

    QCoro::Task<void> refreshAll();
    QCoro::Task<void> fetchDetail();
    void setRange(VendorDetailRange next);
    // Opens the payment form; after a recorded payment reloads the figures and the payments.
    QCoro::Task<void> addPayment();

    static QString amountText(int64_t amount);

protected:
    void onReady() override;

private:
    QCoro::Task<fw::ListingPage<VendorHistoryRow>> fetch(fw::ListingQuery query, fw::CancelToken token);

    Business m_business;
    QString m_vendorId;
    VendorPaymentOpener m_openPayment;
};
