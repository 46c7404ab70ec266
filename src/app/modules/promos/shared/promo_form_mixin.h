// CreateUpdatePromoFormMixin: the one form that creates or changes a promo code of the default
// business. It fills the fields from the promo being worked on, keeps the discount type and the
// discount's limits in step, keeps the products the promo is limited to with a discount each,
// checks the form in two passes, checks the rights and saves; the host says what a save leads to.
//
// Amounts are whole numbers: a discount of 0 is refused, a percentage is a whole number of at
// most 100 (a fraction is refused, never read as 0), and a product's own percentage has the same
// limit. The validity runs over whole days of the business, in the business's own zone.
#pragma once

#include "app/core/constants/registered_form_field.h"
#include "app/models/product.h"
#include "app/models/promo_code.h"
#include "framework/form_field.h"
#include "framework/form_group.h"
#include "framework/rx.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTimeZone>

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

class BaseController;
class ControllerDialogs;

namespace fw {
class Navigator;
}

class CreateUpdatePromoFormMixin {
    // The ten inputs below, in their order: from the form-field registry under the host's prefix
    // followed by the input's name, or the form's own when the host gives no prefix. Declared
    // first: the references below bind to them.
    RegisteredFormFields m_registered;
    std::vector<std::shared_ptr<fw::FormField>> m_inputs;

public:
    static constexpr qint64 kMaxValue = 112233445555;
    // The registry names of the inputs, after the prefix.
    static const QStringList& inputNames();

    explicit CreateUpdatePromoFormMixin(BaseController& host, QString fieldPrefix = {});
    virtual ~CreateUpdatePromoFormMixin();
    CreateUpdatePromoFormMixin(const CreateUpdatePromoFormMixin&) = delete;
    CreateUpdatePromoFormMixin& operator=(const CreateUpdatePromoFormMixin&) = delete;

    fw::FormField& titleField;
    fw::FormField& descriptionField;
    fw::FormField& codeField;
    fw::FormField& maxOrdersField;
    fw::FormField& minOrderAmountField;
    fw::FormField& maxOrderCountForSameUserField;
    fw::FormField& startDateField; // the business's day, "yyyy-MM-dd"
    fw::FormField& endDateField;
    fw::FormField& discountTypeField;
    fw::FormField& discountField;
    fw::FormField appliedOnProductsField; // "true" when on
    fw::FormField publicField;
    fw::FormGroup form;

    fw::Rx<std::vector<PromoProduct>> promoFormProducts;
    fw::Rx<bool> isFixedPromoDiscount{true};
    fw::Rx<bool> isPromoAppliedOnProducts{false};
    fw::Rx<bool> isCreate{true};
    // Shared with the form's Save action: busy while saving; the form takes input only while the
    // person may create (a new promo) or update (a stored one).
    std::shared_ptr<fw::Rx<bool>> isSavingPromo = std::make_shared<fw::Rx<bool>>(false);
    std::shared_ptr<fw::Rx<bool>> canEditPromoForm = std::make_shared<fw::Rx<bool>>(true);

    const PromoCode& promoCode() const { return m_promo; }
    // Works on `promo` from now on (a new one when `create`) and fills the form from it.
    void setPromoCode(PromoCode promo, bool create);
    void populatePromoFormFromModel();

    bool canApplyPromoToSpecificProducts() const;
    // New rows for products picked: the form's discount and type each.
    std::vector<PromoProduct> buildPromoProductsFromSelection(const std::vector<Product>& products) const;
    // The picker's answer over the rows the promo has: a product still chosen keeps its row and
    // its own discount, a newly chosen one gets a new row, one left unchosen goes; a row of a
    // product the picker did not list (not available now) stays.
    void applyPickedProducts(const std::vector<Product>& picked, const QStringList& listedIds);
    // The products the promo is limited to, picked from the business's available products: in a
    // pop-up, or on a page of its own (`asPage`) that shows the promo's products chosen.
    QCoro::Task<void> selectProducts(fw::Navigator* navigator, bool asPage = false);
    void updatePromoFormProductDiscountAt(int index, qint64 discount, const QString& typeCode);
    void removePromoFormProductAt(int index);

    // First pass: each field's own rules; writes the fields into the promo.
    bool validatePromoForm();
    // Second pass: the rules across fields.
    bool validatePromoFormBusinessRules();
    void applyPromoProductSelectionToModel();
    // Checks, checks the right, saves; on success the host's hook runs.
    QCoro::Task<void> persistPromoFromForm();

    static QTimeZone businessZone();
    const QString& fieldPrefix() const { return m_fieldPrefix; }

protected:
    // The host closes: the form stops following its inputs and every registry entry under the
    // prefix is removed, its controller disposed. Nothing for a form without a prefix.
    void releaseFormFields();

    virtual QCoro::Task<void> promoFormOnSaveSuccess(bool created) = 0;
    // The message a saved promo code is told with through `dialogs`, on the desk and on the phone.
    static QCoro::Task<bool> promoFormShowSaved(ControllerDialogs& dialogs, bool created);

private:
    std::vector<std::shared_ptr<fw::FormField>> takeInputs(const QString& prefix);
    void onDiscountTypeChanged();
    void onAppliedOnProductsChanged();

    QString m_fieldPrefix;
    BaseController& m_host;
    PromoCode m_promo;
    bool m_filling = false;
    fw::SubscriptionBag m_watch;
};
