// VendorDetailWebController: one supplier's account for a chosen range — its figures, what was
// bought from it day by day and what was paid to it — and the payment form. Amounts are whole
// rupees, shown and sent as typed; the back end checks the supplier tasks again.
#pragma once

#include "app/core/constants/registered_form_field.h"
#include "app/models/business.h"
#include "app/modules/vendors/shared/controllers/manage_vendors_web_controller.h"
#include "app/modules/vendors/shared/controllers/vendor_purchase_history.h"
#include "app/models/vendor_info.h"
#include "framework/controller.h"
#include "framework/form_field.h"
#include "framework/form_group.h"
#include "framework/listing.h"
#include "framework/rx.h"

#include <QtCore/QDateTime>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <optional>

class ControllerDialogs;
class VendorDetailWebController;

// One row of the history tabs, a purchase day or a payment, as the screen shows it.
struct VendorHistoryRow {
    QString key;
    QString dateKey; // the purchase day it opens; empty for a payment or a day the back end gave no key
    QString date;
    QString title;  // the day's products, or the payment's method
    QString detail; // items and quantity, or the reference and notes
    QString amount; // "Rs. 1602"
    // The desktop table's cells, in its columns' order: a day's date, items, quantity, amount and
    // products; a payment's date, amount, method, reference and notes.
    QStringList cells;
};

enum class VendorDetailRange { Days30, Days90, Days365, AllTime };

// The payment form: the amount as a whole number of rupees, the method, a reference and notes.
// The amount, reference and notes live in the form-field registry as "VendorAddPaymentDialog"
// followed by "amount", "reference" and "notes": a new form removes what an earlier one left and
// starts empty; release() removes them when the dialog closes.
class VendorPaymentFormController : public fw::Controller {
    // Declared first: the inputs below are these fields.
    RegisteredFormFields m_inputs;

public:
    static inline const QString kDialog = QStringLiteral("VendorAddPaymentDialog");

    VendorPaymentFormController(Business business, QString vendorId);

    fw::FormField& amount;
    fw::FormField method;
    fw::FormField& reference;
    fw::FormField& notes;
    fw::FormGroup form;

    // The dialog closed: its entries leave the registry, unless a newer form holds them now.
    void release();

    // The recorded payment, or none when the amount was refused or the back end failed (the
    // form stays open with what was typed).
    QCoro::Task<std::optional<VendorPaymentRecord>> submit();
    // The typed amount as a whole number above 0 that fits 64 bits; none otherwise.
    static std::optional<int64_t> amountOf(const QString& typed);

private:
    static RegisteredFormFields freshInputs();
    QCoro::Task<fw::SaveResult> post();

    Business m_business;
    QString m_vendorId;
    VendorPaymentRecord m_saved;
};

// One purchase day's lines as the dialog shows them: the day as loaded, a page of its lines at a
// time (the whole day arrives at once, so paging happens here).
class VendorPurchaseDetailController : public fw::Controller {
public:
    // `searchable`: the phone's sheet, whose lines are searched by name, quantity, type and unit.
    explicit VendorPurchaseDetailController(VendorPurchaseEventDetail detail, bool searchable = false);

    const VendorPurchaseEventDetail detail;
    const bool searchable;
    fw::Rx<int> pageIndex{0}; // from 0
    fw::Rx<int> rowsPerPage{10};
    fw::FormField lineSearch;

    // The lines of page `page` (from 0) at `rows` a page; none past the end.
    static std::vector<VendorPurchaseLine> pagedLines(const std::vector<VendorPurchaseLine>& lines, int page, int rows);
    // The lines the search leaves, all of them when nothing is typed.
    std::vector<VendorPurchaseLine> matchingLines() const;
    std::vector<VendorPurchaseLine> shownLines() const;
    // 0 for a day without (matching) lines.
    int totalPages() const;
    // A new page size starts again at the first page.
    void setRowsPerPage(int rows);
    // "Friday, May 29, 2026" on this machine's clock; today when the reply named no date.
    QString dayText() const;
    // The product (or "—"), the quantity, the unit cost and the line total, amounts unscaled.
    static QStringList lineCells(const VendorPurchaseLine& line);

private:
    fw::SubscriptionBag m_bindings;
};

using VendorPurchaseDetailOpener = std::function<QCoro::Task<void>(std::shared_ptr<VendorPurchaseDetailController>)>;

using VendorPaymentOpener =
    std::function<QCoro::Task<std::optional<VendorPaymentRecord>>(std::shared_ptr<VendorPaymentFormController>)>;

// What the phone's account adds: the year of purchase days searched by their date, and the
// supplier's own Edit and Delete, after which the account closes reporting the change.
struct VendorDetailPhone {
    std::shared_ptr<ControllerDialogs> dialogs;
    VendorFormOpener openForm;
    std::function<void()> closeChanged;
};

class VendorDetailWebController : public fw::Controller {
public:
    VendorDetailWebController(Business business, QString vendorId, VendorPaymentOpener openPayment,
                              VendorPurchaseDetailOpener openPurchase, std::optional<VendorDetailPhone> phone = std::nullopt);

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
    // Loads the day's lines for the chosen range and shows them until the dialog closes; an
    // empty key opens nothing and sends nothing.
    QCoro::Task<void> openPurchaseDetail(QString dateKey);

    bool isPhone() const { return m_phone.has_value(); }
    // The phone's purchase days (none on the desktop, which pages them through the back end).
    VendorPurchaseHistory* yearHistory() { return m_year.get(); }
    // Edit opens the supplier's form with the record the account loaded; Delete asks first. Each
    // checks its supplier task before anything is shown or sent.
    QCoro::Task<void> editVendor();
    QCoro::Task<void> deleteVendor();

    static QString amountText(int64_t amount);
    // The payment table's cells: when paid, the amount, the method as stored, the reference and
    // the notes, a dash for each that is missing.
    static QStringList paymentCells(const VendorPaymentRecord& payment);

protected:
    void onReady() override;
    // A payment dialog still open takes its registry entries with it.
    void onClose() override;

private:
    QCoro::Task<fw::ListingPage<VendorHistoryRow>> fetch(fw::ListingQuery query, fw::CancelToken token);
    fw::ListingPage<VendorHistoryRow> yearPage(const fw::ListingQuery& query);

    Business m_business;
    QString m_vendorId;
    VendorPaymentOpener m_openPayment;
    VendorPurchaseDetailOpener m_openPurchase;
    std::optional<VendorDetailPhone> m_phone;
    std::unique_ptr<VendorPurchaseHistory> m_year;
    bool m_yearRead = false;
    std::weak_ptr<VendorPaymentFormController> m_paymentForm; // the open payment dialog's
};
