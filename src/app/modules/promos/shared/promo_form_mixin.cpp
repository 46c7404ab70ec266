#include "app/modules/promos/shared/promo_form_mixin.h"
#include "app/core/utils/business_date_time.h"
#include "app/base/typed_value.h"

#include "app/core/navigation/role_based_permissions.h"
#include "app/core/session/session_view.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/report_period.h"
#include "app/core/constants/routes.h"
#include "app/custom_widgets/pickers/kit_pick.h"
#include "app/modules/promos/shared/select_products_for_promo_controller.h"
#include "framework/navigator.h"
#include "framework/route_context.h"
#include "app/models/business.h"
#include "app/modules/base/base_controller.h"
#include "app/modules/base/controller_dialogs.h"
#include "data/remote/v1/promo/promo_code_api.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/ui_text.h"

#include <algorithm>

namespace promo_form_rules {

const QString kRequired = QStringLiteral("This field is required");
const QString kInvalid = QStringLiteral("Invalid data entered");
const QString kFixed = QStringLiteral("01");
const QString kPercentage = QStringLiteral("02");

std::optional<QString> refusal(const QString& task)
{
    const Business business = session_view::defaultBusinessOrEmpty();
    if (RoleBasedPermissions::hasTaskPermission(task, business))
        return std::nullopt;
    return RoleBasedPermissions::getTaskErrorMessage(task, business).value_or(fw::text("textOperationNotAllowed"));
}

QString dayText(const QDateTime& moment, const QTimeZone& zone)
{
    return moment.isValid() ? report_period::dateIn(moment, zone).toString(Qt::ISODate) : QString();
}

// Amounts are whole rupees and limits counts, read as typed: "12.50" or "2.5" is refused under
// the field, never stripped to 1250 or 25; one past the largest is refused, not emptied.
typed::AmountRule amountRule()
{
    return {.most = CreateUpdatePromoFormMixin::kMaxValue};
}

typed::CountRule countRule()
{
    return {.most = CreateUpdatePromoFormMixin::kMaxValue};
}

// An optional limit as read: -1 for an empty text (the field's validation refuses the rest).
qint64 optionalLimit(const typed::Reading<int64_t>& reading)
{
    return reading.value.value_or(-1);
}

} // namespace promo_form_rules

const QStringList& CreateUpdatePromoFormMixin::inputNames()
{
    static const QStringList names{QStringLiteral("titleField"),
                                   QStringLiteral("descriptionField"),
                                   QStringLiteral("codeField"),
                                   QStringLiteral("maxOrdersField"),
                                   QStringLiteral("minOrderAmountField"),
                                   QStringLiteral("maxOrderCountForSameUserField"),
                                   QStringLiteral("startDateField"),
                                   QStringLiteral("endDateField"),
                                   QStringLiteral("discountTypeField"),
                                   QStringLiteral("discountField")};
    return names;
}

std::vector<std::shared_ptr<fw::FormField>> CreateUpdatePromoFormMixin::takeInputs(const QString& prefix)
{
    std::vector<std::shared_ptr<fw::FormField>> inputs;
    for (const QString& name : inputNames()) {
        if (prefix.isEmpty()) {
            inputs.push_back(std::make_shared<fw::FormField>());
            continue;
        }
        inputs.push_back(m_registered.sharedField(prefix + name, RegisteredFormFields::Rules::kept));
    }
    return inputs;
}

CreateUpdatePromoFormMixin::CreateUpdatePromoFormMixin(BaseController& host, QString fieldPrefix)
    : m_inputs(takeInputs(fieldPrefix)),
      titleField(*m_inputs[0]),
      descriptionField(*m_inputs[1]),
      codeField(*m_inputs[2]),
      maxOrdersField(*m_inputs[3]),
      minOrderAmountField(*m_inputs[4]),
      maxOrderCountForSameUserField(*m_inputs[5]),
      startDateField(*m_inputs[6]),
      endDateField(*m_inputs[7]),
      discountTypeField(*m_inputs[8]),
      discountField(*m_inputs[9]),
      m_fieldPrefix(std::move(fieldPrefix)),
      m_host(host),
      m_promo(PromoCode::empty(businessZone()))
{
    // Typed or picked: a day that cannot be read is refused, never dropped.
    typed::makeDateField(startDateField, false);
    typed::makeDateField(endDateField, false);
    for (fw::FormField* f : {&titleField, &descriptionField, &codeField, &maxOrdersField, &discountField, &discountTypeField,
                             &startDateField, &endDateField})
        f->setRequired(true, promo_form_rules::kRequired);
    descriptionField.addFormatter(fw::formatters::maxLength(1000));
    typed::makeCountField(maxOrdersField, promo_form_rules::countRule());
    typed::makeAmountField(minOrderAmountField, promo_form_rules::amountRule());
    typed::makeCountField(maxOrderCountForSameUserField, promo_form_rules::countRule());
    // Reading rules: a discount that is no whole amount, or a percentage above 100 (it would take
    // more than the order is worth), is refused, never saved as another discount.
    discountField.addValidator(
        [this](const QString& text) {
            const typed::Reading<int64_t> reading = typed::readAmount(text, promo_form_rules::amountRule());
            if (!reading.error.isEmpty())
                return reading.error;
            if (!isFixedPromoDiscount() && reading.value.value_or(0) > 100)
                return promo_form_rules::kInvalid;
            return QString();
        },
        fw::FormField::RuleKind::Reading);
    discountTypeField.setChoices(
        {{promo_form_rules::kFixed, QStringLiteral("Fixed")}, {promo_form_rules::kPercentage, QStringLiteral("Percentage %")}},
        promo_form_rules::kRequired);
    for (fw::FormField* f :
         {&titleField, &descriptionField, &codeField, &maxOrdersField, &minOrderAmountField, &maxOrderCountForSameUserField,
          &startDateField, &endDateField, &discountTypeField, &discountField, &appliedOnProductsField, &publicField})
        form.add(*f);
    m_watch += discountTypeField.text.subscribe([this](const QString&) { onDiscountTypeChanged(); });
    m_watch += appliedOnProductsField.text.subscribe([this](const QString&) { onAppliedOnProductsChanged(); });
    populatePromoFormFromModel();
}

CreateUpdatePromoFormMixin::~CreateUpdatePromoFormMixin() = default;

void CreateUpdatePromoFormMixin::releaseFormFields()
{
    if (m_fieldPrefix.isEmpty())
        return;
    // Disposing empties the inputs: the form's own reactions to that (a type choice clearing the
    // discount) must not run on a closing screen.
    m_watch.clear();
    FormFieldConstants::instance().removeKeysByClassName(m_fieldPrefix);
}

QTimeZone CreateUpdatePromoFormMixin::businessZone()
{
    return BusinessDateTime::defaultBusinessZone();
}

void CreateUpdatePromoFormMixin::setPromoCode(PromoCode promo, bool create)
{
    m_promo = std::move(promo);
    isCreate.set(create);
    populatePromoFormFromModel();
}

void CreateUpdatePromoFormMixin::populatePromoFormFromModel()
{
    m_filling = true;
    const QTimeZone zone = businessZone();
    const bool known =
        m_promo.discountTypeCode == promo_form_rules::kFixed || m_promo.discountTypeCode == promo_form_rules::kPercentage;
    // A new promo starts on "Fixed", the type whose limits the discount follows while none is
    // chosen: a blank type over a form that applies Fixed's limits reads as a fault (after a save
    // the form came back with no type). A stored promo of an unknown type still shows none.
    const QString shownType = known ? m_promo.discountTypeCode : isCreate() ? promo_form_rules::kFixed : QString();
    discountTypeField.text.set(shownType);
    isFixedPromoDiscount.set(discountTypeField.text() != promo_form_rules::kPercentage);
    titleField.text.set(m_promo.title);
    descriptionField.text.set(m_promo.description);
    codeField.text.set(m_promo.code);
    maxOrdersField.text.set(m_promo.totalOrderUsingPromo == 0 ? QString() : QString::number(m_promo.totalOrderUsingPromo));
    minOrderAmountField.text.set(m_promo.minOrderAmount == -1 ? QString() : QString::number(m_promo.minOrderAmount));
    maxOrderCountForSameUserField.text.set(
        m_promo.maxOrderCountForSameUser == -1 ? QString() : QString::number(m_promo.maxOrderCountForSameUser));
    discountField.text.set(m_promo.discount == 0 ? QString() : QString::number(m_promo.discount));
    if (isCreate()) {
        // A new promo runs over today, the business's today.
        const QString today = promo_form_rules::dayText(fw::Clock::instance().now(), zone);
        startDateField.text.set(today);
        endDateField.text.set(today);
    } else {
        startDateField.text.set(promo_form_rules::dayText(m_promo.startedDate, zone));
        endDateField.text.set(promo_form_rules::dayText(m_promo.endDate, zone));
    }
    // A product without a discount of its own shows, and is saved with, the promo's.
    std::vector<PromoProduct> rows;
    for (const PromoProduct& p : m_promo.promoProducts) {
        if (p.hasProductLevelDiscount()) {
            rows.push_back(p);
            continue;
        }
        PromoProduct own;
        own.id = p.id;
        own.name = p.name;
        own.discount = m_promo.discount;
        own.discountTypeCode = m_promo.discountTypeCode;
        rows.push_back(std::move(own));
    }
    promoFormProducts.set(std::move(rows));
    appliedOnProductsField.text.set(promoFormProducts().empty() ? QString() : QStringLiteral("true"));
    isPromoAppliedOnProducts.set(!promoFormProducts().empty());
    publicField.text.set(m_promo.isPublic ? QStringLiteral("true") : QString());
    canEditPromoForm->set(
        !promo_form_rules::refusal(isCreate() ? QStringLiteral("PROMO_CREATE") : QStringLiteral("PROMO_UPDATE")));
    for (fw::FormField* f :
         {&titleField, &descriptionField, &codeField, &maxOrdersField, &minOrderAmountField, &maxOrderCountForSameUserField,
          &startDateField, &endDateField, &discountTypeField, &discountField, &appliedOnProductsField, &publicField})
        f->enabled.set(canEditPromoForm->value());
    form.clearErrors();
    m_filling = false;
}

void CreateUpdatePromoFormMixin::onDiscountTypeChanged()
{
    isFixedPromoDiscount.set(discountTypeField.text() != promo_form_rules::kPercentage);
    // Another type has other limits: what was typed for the old one is not kept.
    if (!m_filling)
        discountField.text.set(QString());
}

bool CreateUpdatePromoFormMixin::canApplyPromoToSpecificProducts() const
{
    return !promo_form_rules::refusal(QStringLiteral("PROMO_APPLY_TO_SPECIFIC_PRODUCTS"));
}

void CreateUpdatePromoFormMixin::onAppliedOnProductsChanged()
{
    const bool on = appliedOnProductsField.text() == QLatin1String("true");
    if (on && !m_filling) {
        if (const auto refused = promo_form_rules::refusal(QStringLiteral("PROMO_APPLY_TO_SPECIFIC_PRODUCTS"))) {
            fw::toastError(*refused);
            appliedOnProductsField.text.set(QString());
            return;
        }
    }
    // Switching off keeps the rows: switching on again brings them back.
    isPromoAppliedOnProducts.set(on);
}

std::vector<PromoProduct> CreateUpdatePromoFormMixin::buildPromoProductsFromSelection(const std::vector<Product>& products) const
{
    // A refused or empty discount gives the rows none; the form's validation names the fault.
    const qint64 discount = typed::readAmount(discountField.text(), promo_form_rules::amountRule()).value.value_or(0);
    std::vector<PromoProduct> out;
    for (const Product& product : products) {
        PromoProduct row;
        row.id = product.id;
        row.name = product.productName;
        row.discount = discount;
        row.discountTypeCode = discountTypeField.text();
        out.push_back(std::move(row));
    }
    return out;
}

void CreateUpdatePromoFormMixin::applyPickedProducts(const std::vector<Product>& picked, const QStringList& listedIds)
{
    std::vector<PromoProduct> rows;
    const std::vector<PromoProduct>& before = promoFormProducts();
    // The rows the picker could not show stay as they were, in their place.
    for (const PromoProduct& row : before)
        if (!listedIds.contains(row.id))
            rows.push_back(row);
    for (const Product& product : picked) {
        const auto kept = std::find_if(before.begin(), before.end(), [&](const PromoProduct& r) { return r.id == product.id; });
        if (kept != before.end())
            rows.push_back(*kept);
        else
            rows.push_back(buildPromoProductsFromSelection({product}).front());
    }
    promoFormProducts.set(std::move(rows));
}

void CreateUpdatePromoFormMixin::updatePromoFormProductDiscountAt(int index, qint64 discount, const QString& typeCode)
{
    if (index < 0 || size_t(index) >= promoFormProducts().size())
        return;
    promoFormProducts.update([&](std::vector<PromoProduct>& rows) {
        rows[size_t(index)].discount = discount;
        rows[size_t(index)].discountTypeCode = typeCode;
    });
}

void CreateUpdatePromoFormMixin::removePromoFormProductAt(int index)
{
    if (index < 0 || size_t(index) >= promoFormProducts().size())
        return;
    promoFormProducts.update([&](std::vector<PromoProduct>& rows) { rows.erase(rows.begin() + index); });
}

bool CreateUpdatePromoFormMixin::validatePromoForm()
{
    bool ok = true;
    for (fw::FormField* f : {&titleField, &descriptionField, &codeField, &maxOrdersField, &discountField, &discountTypeField,
                             &startDateField, &endDateField})
        ok = f->validate() && ok;
    if (!ok)
        return false;
    m_promo.title = titleField.text();
    m_promo.description = descriptionField.text();
    m_promo.code = codeField.text().trimmed();
    m_promo.totalOrderUsingPromo = typed::readCount(maxOrdersField.text(), promo_form_rules::countRule()).value.value_or(0);
    for (fw::FormField* f : {&minOrderAmountField, &maxOrderCountForSameUserField})
        if (!f->text().trimmed().isEmpty() && !f->validate())
            return false;
    m_promo.minOrderAmount =
        promo_form_rules::optionalLimit(typed::readAmount(minOrderAmountField.text(), promo_form_rules::amountRule()));
    m_promo.maxOrderCountForSameUser =
        promo_form_rules::optionalLimit(typed::readCount(maxOrderCountForSameUserField.text(), promo_form_rules::countRule()));
    m_promo.discount = typed::readAmount(discountField.text(), promo_form_rules::amountRule()).value.value_or(0);
    const QTimeZone zone = businessZone();
    // Whole days of the business: from its midnight to the last millisecond of the end day.
    m_promo.startedDate = report_period::startOfDay(QDate::fromString(startDateField.text(), Qt::ISODate), zone).toUTC();
    m_promo.endDate = report_period::endOfDay(QDate::fromString(endDateField.text(), Qt::ISODate), zone).toUTC();
    m_promo.discountTypeCode = discountTypeField.text();
    m_promo.isPublic = publicField.text() == QLatin1String("true");
    return true;
}

bool CreateUpdatePromoFormMixin::validatePromoFormBusinessRules()
{
    if (m_promo.totalOrderUsingPromo == 0) {
        maxOrdersField.error.set(promo_form_rules::kInvalid);
        return false;
    }
    if (!minOrderAmountField.text().trimmed().isEmpty() && m_promo.minOrderAmount == 0) {
        minOrderAmountField.error.set(promo_form_rules::kInvalid);
        return false;
    }
    if (!maxOrderCountForSameUserField.text().trimmed().isEmpty() && m_promo.maxOrderCountForSameUser == 0) {
        maxOrderCountForSameUserField.error.set(promo_form_rules::kInvalid);
        return false;
    }
    if (m_promo.endDate < m_promo.startedDate) {
        fw::toastError(fw::text("textEndDateMustBeAfterStart"));
        return false;
    }
    if (isPromoAppliedOnProducts() && promoFormProducts().empty()) {
        fw::toastError(QStringLiteral("Please select products and then proceed"));
        return false;
    }
    // A product's own percentage has the promo's limit: above 100 its line would cost less than nothing.
    if (isPromoAppliedOnProducts()) {
        for (const PromoProduct& p : promoFormProducts()) {
            if (p.discountTypeCode == promo_form_rules::kPercentage && p.discount > 100) {
                fw::toastError(promo_form_rules::kInvalid);
                return false;
            }
        }
    }
    return true;
}

void CreateUpdatePromoFormMixin::applyPromoProductSelectionToModel()
{
    if (!canApplyPromoToSpecificProducts()) {
        m_promo.izPromoAppliedOnProducts = false;
        m_promo.promoProducts.clear();
        return;
    }
    m_promo.izPromoAppliedOnProducts = isPromoAppliedOnProducts();
    m_promo.promoProducts = isPromoAppliedOnProducts() ? promoFormProducts() : std::vector<PromoProduct>{};
}

QCoro::Task<void> CreateUpdatePromoFormMixin::persistPromoFromForm()
{
    if (isSavingPromo->value())
        co_return;
    if (!validatePromoForm()) {
        fw::toastError(fw::text("input_and_then_proceed"));
        co_return;
    }
    if (!validatePromoFormBusinessRules())
        co_return;
    applyPromoProductSelectionToModel();
    const bool create = isCreate();
    if (const auto refused =
            promo_form_rules::refusal(create ? QStringLiteral("PROMO_CREATE") : QStringLiteral("PROMO_UPDATE"))) {
        fw::toastError(*refused);
        co_return;
    }
    const QString businessId = session_view::defaultBusinessOrEmpty().id;
    if (create) {
        m_promo.id.clear();
        m_promo.createdDate = fw::Clock::instance().now().toUTC();
        m_promo.businessId = businessId;
    }
    isSavingPromo->set(true);
    auto request = create ? PromoCodeApi::create(m_promo, businessId) : PromoCodeApi::update(m_promo.id, m_promo, businessId);
    const remote::ApiResult<PromoCode> reply = co_await fw::guarded(m_host.lifeToken(), std::move(request));
    isSavingPromo->set(false);
    if (reply.isFailure()) {
        fw::toastError(reply.error()->userMessage());
        co_return;
    }
    if (create && reply.data())
        m_promo.id = reply.data()->id;
    auto done = promoFormOnSaveSuccess(create);
    co_await fw::guarded(m_host.lifeToken(), std::move(done));
}

QCoro::Task<void> CreateUpdatePromoFormMixin::selectProducts(fw::Navigator* navigator, bool asPage)
{
    if (!canApplyPromoToSpecificProducts() || !canEditPromoForm->value())
        co_return;
    const QString businessId = session_view::defaultBusinessOrEmpty().id;
    std::optional<SelectProductsForPromoController::Choice> choice;
    if (asPage) {
        if (!navigator)
            co_return;
        // The page reads the promo's products to show them chosen, and answers the new choice.
        auto opening = navigator->toNamed(
            Routes::SELECT_PRODUCTS_FOR_PROMO,
            fw::ArgMap{{SelectProductsForPromoController::kSelectedProductsArg, std::any(promoFormProducts())}});
        const std::any answer = co_await fw::guarded(m_host.lifeToken(), std::move(opening));
        choice = SelectProductsForPromoController::choiceOf(answer);
    } else {
        // Every pop-up starts from a controller of its own.
        auto controller = std::make_shared<SelectProductsForPromoController>(businessId, promoFormProducts());
        auto picking = kit::pick<Product>(navigator, SelectProductsForPromoController::pick(controller));
        const auto picked = co_await fw::guarded(m_host.lifeToken(), std::move(picking));
        if (picked && controller->loaded())
            choice = controller->choiceOf(*picked);
    }
    if (choice)
        applyPickedProducts(choice->selected, choice->listedIds);
}

QCoro::Task<bool> CreateUpdatePromoFormMixin::promoFormShowSaved(ControllerDialogs& dialogs, bool created)
{
    return dialogs.success(fw::text("textSuccess"),
                           created ? fw::text("textNewPromoCodeAdded") : fw::text("textPromoCodeUpdatedDescription"),
                           fw::text("textContinue"));
}
