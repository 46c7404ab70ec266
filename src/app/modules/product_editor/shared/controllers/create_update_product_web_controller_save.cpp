// The Save of the product form: validation in screen order, the fold of the form into the
// record, and the create or update.
#include "app/custom_widgets/pickers/custom_date_picker.h"
#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "app/base/date_pattern.h"
#include "app/core/utils/business_date_time.h"
#include "app/core/utils/small_helpers.h"
#include "app/modules/product_editor/shared/controllers/create_update_product_web_controller.h"

#include "app/base/typed_value.h"
#include "app/modules/product_editor/shared/controllers/reservation_rules_controller.h"
#include "app/modules/product_editor/shared/services/product_save_core.h"
#include "app/base/json/json_map.h"
#include "app/models/business_operations.h"
#include "app/base/json/json_read.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/completer.h"
#include "framework/log.h"

#include <QtCore/QDate>
#include <QtCore/QRegularExpression>
#include <QtCore/QTime>
#include <QtCore/QVariantMap>

#include <algorithm>

namespace {

// Fallback toast for a failed check that has no message of its own. toastValidationFailed uses it
// when it is handed no text.
const QString kInputAndProceed = QStringLiteral("Please input and then proceed");

// Negatives are let through on purpose, so a caller can tell "-5" from text that is no number at
// all and word its toast to match. An empty result means the text could not be read; it never
// stands for zero.
std::optional<int64_t> wholeNumberOf(const QString& text)
{
    typed::AmountRule signedWhole;
    signedWhole.allowNegative = true;
    return typed::readAmount(text, signedWhole).value;
}

// Copies by writing the group to a map and reading it back, so the copy shares no nested options
// with the form. Only what toMap writes and fromMap reads survives the trip, so a new field of
// OptionGroup has to be added to both. The read status is not looked at.
OptionGroup deepCopy(const OptionGroup& group)
{
    jsonio::ReadStatus status;
    return OptionGroup::fromMap(group.toMap(), status);
}

std::vector<OptionGroup> deepCopies(const std::vector<OptionGroup>& groups)
{
    std::vector<OptionGroup> out;
    out.reserve(groups.size());
    for (const OptionGroup& g : groups)
        out.push_back(deepCopy(g));
    return out;
}

// The checks of a group and its options the form itself cannot mark: a blank title or
// description, an option without a name or with an unset price.
bool groupFieldsFilled(const OptionGroup& group)
{
    return !group.title.trimmed().isEmpty() && !group.description.trimmed().isEmpty();
}

// Only -1 counts as an unset price. An option priced 0 passes, so a free choice can be saved.
bool optionFilled(const OptionItem& item)
{
    return !item.name.trimmed().isEmpty() && item.price != -1;
}

} // namespace

// Gives the last millisecond of the picked day in business local time, so the product stays
// unexpired for the whole of that day.
QDateTime CreateUpdateProductWebController::endOfPickedDay(const QString& text) const
{
    const QDate day = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
    return BusinessDateTime::fromBusinessLocal(day, QTime(23, 59, 59, 999));
}

QDateTime CreateUpdateProductWebController::variantExpiryFrom(const ProductVariationValueWidget& state,
                                                             const QDateTime& stored) const
{
    // No day: no expiry (never "now", which would have the variation expire as it is saved). The
    // stored moment stays while its day is the one shown, so opening and saving a product never
    // moves it. A day picked in the card's date field expires at the end of that business day, as
    // the field stamps it.
    const QString day = state.expiryDateField.text.value().trimmed();
    if (day.isEmpty())
        return {};
    // The comparison is by business day, not by moment. A stored expiry of 10:00 on the day shown
    // comes back as 10:00; without this test it would move to 23:59:59.999 of that day.
    if (stored.isValid() && date_pattern::qt(BusinessDateTime::dateOf(stored), QStringLiteral("yyyy-MM-dd")) == day)
        return stored;
    // A card may have no picker, and then the moment is worked out from the text of the field
    // below.
    if (state.expiryPicker)
        return state.expiryPicker->getTimeStamp(false);
    return endOfPickedDay(day);
}

void CreateUpdateProductWebController::applyCategoryFromField()
{
    // A category typed rather than picked is a sub-category of that name, linked by the back end.
    const QString typed = productCategoryField.text.value().trimmed();
    // Only a category without an id takes the typed name. One that already has an id keeps its own
    // name, even when the field text differs.
    if (product.subCategory.id.isEmpty() && product.subCategory.name != typed)
        product.subCategory.name = typed;
}

void CreateUpdateProductWebController::toastValidationFailed(const std::optional<QString>& message)
{
    SnackBarHelper::error(message.value_or(kInputAndProceed));
}

// There are three outcomes. With the inventory check off for the business, the stored alert is
// left alone. With the check on and the field hidden, the alert becomes -1, meaning unset. With
// the field shown, the typed count is taken, and blank or unreadable text also becomes -1.
void CreateUpdateProductWebController::applyLowInventoryAlertFromField()
{
    if (!m_env->inventoryCheckEnabled(business))
        return;
    if (showProductLevelLowInventoryAlertField())
        product.lowInventoryAlert = typed::readCount(productLowInventoryAlertField.text.value()).value.value_or(-1);
    else
        product.lowInventoryAlert = -1;
}

// Shared by saveProductMode and syncVariationsFromUI. Prices and display name are left to those
// two, because one refuses a bad price with a toast and the other works silently.
void CreateUpdateProductWebController::takeVariationDetails(ProductVariationValueWidget& state, CombinedVariant& v,
                                                            const QString& productType) const
{
    v.description = state.descriptionField.text.value();
    v.productCode = state.productCodeField.text.value().trimmed();
    v.barCode = state.barCodeField.text.value();
    v.batchNumber = state.batchNumberField.text.value();
    v.shelfNumber = state.shelfNumberField.text.value();
    // The variant is both input and output here: its stored expiry is read to decide whether the
    // day changed, and only then overwritten. The alert on the next line works the same way, so
    // neither field may be reset before this call.
    v.expiryDate = variantExpiryFrom(state, v.expiryDate);
    v.lowInventoryAlert = resolveVariationLowInventoryAlert(state, v);
    v.isAvailable = state.isAvailable.value();
    // Raw products belong to type "CP" alone. For another type the list is emptied, whatever the
    // card still holds.
    v.compositeProducts = productType == QLatin1String("CP") ? state.compositeProducts.value() : std::vector<CompositeProductInfo>{};
}

// With the inventory check off, the variant's own alert is handed back, so saving does not wipe
// it. With the check on, blank or unreadable text gives -1.
int64_t CreateUpdateProductWebController::resolveVariationLowInventoryAlert(ProductVariationValueWidget& state,
                                                                            const CombinedVariant& variant) const
{
    if (!m_env->inventoryCheckEnabled(business))
        return variant.lowInventoryAlert;
    const QString text = state.lowInventoryAlertField.text.value().trimmed();
    return typed::readCount(text).value.value_or(-1);
}

// Returns the first problem found, or nothing when the rules may be saved. It shows no toast
// itself; the two save modes pass the message to toastValidationFailed.
std::optional<QString> CreateUpdateProductWebController::validateReservationRules() const
{
    // A count or price typed as "2.5" or "12.50" is refused, never saved as the value before it:
    // each unreadable box shows its reader's word under it, and the check that box belongs to
    // fails in its turn, as if the box were empty.
    ReservationRulesController& editor = *reservationRulesController;
    // Asked for at the start but reported last, so a missing date, time or price is named before a
    // refused booking limit.
    const std::optional<QString> refusedBooking = editor.refusedEntry();
    // A blank box is not unreadable; the number checks on the rules deal with that case. Example:
    // the rules hold 4 guests and the box now reads "2.5". The test for 0 or less passes on the 4,
    // and only this one stops the save.
    auto unreadable = [](const fw::FormField& f) { return !f.text.value().trimmed().isEmpty() && !f.isValid(); };
    const ReservationRules& r = reservationRules;
    const QDate date = QDate::fromString(r.reservationDate, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return QStringLiteral("Reservation date is required");
    // Today itself is accepted. The comparison uses the business day, which need not be the day on
    // the user's own machine.
    if (date < BusinessDateTime::today())
        return QStringLiteral("Reservation date cannot be in the past");
    if (r.maxPartySize <= 0 || unreadable(editor.maxGuestsField))
        return QStringLiteral("Maximum guests (capacity) is required");
    // An hour of one or two digits and two-digit minutes; the two times are not compared, so a
    // window may run past midnight.
    static const QRegularExpression clock(QStringLiteral("^([0-1]?[0-9]|2[0-3]):[0-5][0-9]$"));
    // "9:05" and "23:59" match; "24:00" and "9:5" do not. An empty time fails too, so this also
    // serves as the required check.
    if (!clock.match(r.openingTime.trimmed()).hasMatch())
        return QStringLiteral("Please select opening time");
    if (!clock.match(r.closingTime.trimmed()).hasMatch())
        return QStringLiteral("Please select closing time");
    if (r.adultPrice < 1 || unreadable(editor.adultPriceField))
        return QStringLiteral("Adult price is required");
    // Child prices count only while children are allowed. Leftover or unreadable text in those
    // boxes does not block a deal for adults only.
    if (editor.cbAllowChildren.value()
        && (r.childPrice10To18 < 1 || r.childPriceBelow10 < 1 || unreadable(editor.childPrice10To18Field)
            || unreadable(editor.childPriceBelow10Field)))
        return QStringLiteral("When Allow Children is enabled, both child prices are required");
    // Only the booking limits are left to refuse here.
    if (refusedBooking)
        return refusedBooking;
    return std::nullopt;
}

// Builds the list of fields in screen order, validates them one after another and stops at the
// first that fails. If all of them pass, the scroll target stays as it was. A field that a save
// mode validates must also be listed here, or its failure is toasted without the form moving to
// it.
void CreateUpdateProductWebController::scrollToFirstValidationError()
{
    // The fields of one part of the screen. A variation of -1 marks product fields; 0 and up is
    // the index of a variation card.
    struct Group {
        std::vector<std::pair<fw::FormField*, QString>> fields;
        int variation = -1;
    };
    std::vector<Group> groups;
    groups.push_back({{{&productNameField, QStringLiteral("productNameField")}}});
    groups.push_back({{{&productCategoryField, QStringLiteral("productCategoryField")}}});
    // These fields are checked only for a product without variations. The conditions mirror those
    // in saveProductMode, so a field that was not validated there is not scrolled to here.
    if (!cbDoesProductContainVariation.value()) {
        Group g{{{&productPriceField, QStringLiteral("productPriceField")}}};
        if (showsCodeField() && ruleFlag(QStringLiteral("PRODUCTS_FILED_CODE"), false, false))
            g.fields.emplace_back(&productCodeField, QStringLiteral("productCodeField"));
        for (const RuleBoundField& f : ruleBoundFields())
            if (enforced(QString::fromLatin1(f.ruleKey)))
                g.fields.emplace_back(f.field, QString::fromLatin1(f.name));
        if (showProductLevelLowInventoryAlertField())
            g.fields.emplace_back(&productLowInventoryAlertField, QStringLiteral("productLowInventoryAlertField"));
        groups.push_back(std::move(g));
    }
    if (m_env->isSystemAdmin())
        groups.push_back({{{&productStatusField, QStringLiteral("productStatusField")}}});
    if (cbDoesProductContainVariation.value())
        for (size_t i = 0; i < variationWidgets.size(); ++i) {
            auto& state = *variationWidgets.at(i);
            Group g;
            g.variation = int(i);
            // The target name carries the card's zero-based index, so a failing field in the third
            // card is named "variation:2:" followed by its field name.
            for (fw::FormField* f : state.getFieldsForValidation(productFormFields))
                g.fields.emplace_back(f, QStringLiteral("variation:%1:%2").arg(i).arg(state.fieldName(f)));
            groups.push_back(std::move(g));
        }
    for (const Group& g : groups)
        for (const auto& [field, name] : g.fields) {
            if (field->validate())
                continue;
            // A card without an entry in the map counts as expanded, so only one recorded as
            // collapsed is opened. This comes before the scroll target is set, so that the field
            // is on show when the form moves to it.
            if (g.variation >= 0 && !expandedVariations.value().value(g.variation, true))
                expandedVariations.update([v = g.variation](QHash<int, bool>& m) { m[v] = true; });
            scrollTarget.set(name);
            return;
        }
}

// Gives true only for a yes in time. No answer within the limit counts as no, which keeps the
// variations and ends the save.
QCoro::Task<bool> CreateUpdateProductWebController::confirmDiscardVariations()
{
    // The first of yes, no and the time limit decides; a late answer changes nothing.
    auto completer = std::make_shared<fw::Completer<bool>>();
    fw::Completion<bool> answer = completer->completion();
    // The lambda captures nothing and takes its two pointers as parameters. Parameters are copied
    // into the coroutine's frame, while captures would live in the lambda object, which can be
    // gone before the dialog is answered.
    auto ask = [](std::shared_ptr<ProductFormEnvironment> env, std::shared_ptr<fw::Completer<bool>> done) -> QCoro::Task<void> {
        auto question = env->confirm(QStringLiteral("Confirmation"),
                                     QStringLiteral("Changing product type will remove all variations. Do you want to continue?"),
                                     QStringLiteral("Yes"), QStringLiteral("No"));
        const bool yes = co_await std::move(question);
        done->complete(yes);
    };
    // Started on its own rather than awaited, so that the timer below can win while the dialog is
    // still open.
    fw::spawn(ask(m_env, completer), QStringLiteral("product.discardVariations"));
    fw::Timer limit = fw::Clock::instance().singleShot(std::chrono::milliseconds(kDiscardWaitMs), nullptr,
                                                       [completer] { completer->complete(false); });
    const bool yes = co_await answer;
    // Once there is an answer, the timer has nothing left to decide.
    limit.cancel();
    co_return yes;
}

// Entry point of the Save. It holds the running flags around one of the two modes. The modes show
// their own toasts and simply return when they refuse, so a refused save also comes back here and
// frees the form for another try.
QCoro::Task<void> CreateUpdateProductWebController::handleNextClickLeftPanel()
{
    // Refused before the product has loaded (a half-filled form would overwrite the stored one),
    // without the right to change it, and while a Save of this form is still running.
    if (!isFormReady.value() || !fieldsEnabled.value() || m_saveRunning)
        co_return;
    // Set before the save coroutine is called, because a QCoro task runs at once up to its first
    // wait. A second click during that wait then finds the flag and leaves.
    m_saveRunning = true;
    isSaving.set(true);
    auto life = lifeToken();
    auto run = isReservationForm.value() ? saveReservationMode() : saveProductMode();
    try {
        co_await fw::guarded(life, std::move(run));
    } catch (const fw::OwnerGone&) {
        // The controller is gone at this point, so the function returns without touching a member.
        // Resetting the two flags here would write to freed memory.
        co_return;
    }
    m_saveRunning = false;
    isSaving.set(false);
}

// Shows the refusal toast itself, so a caller only has to return when it gets false.
bool CreateUpdateProductWebController::allowedOrTold(const QString& task) const
{
    if (m_env->hasTaskPermission(task, business))
        return true;
    SnackBarHelper::error(m_env->taskErrorMessage(task, business).value_or(QStringLiteral("Operation not allowed")));
    return false;
}

QCoro::Task<void> CreateUpdateProductWebController::saveReservationMode()
{
    if (!allowedOrTold(kReservationTask))
        co_return;
    // The rules, the name and the category are all checked before the result is tested. Joining
    // the calls with && would skip the later ones and leave their fields unmarked.
    const std::optional<QString> rulesProblem = validateReservationRules();
    const bool nameOk = productNameField.validate();
    const bool categoryOk = productCategoryField.validate();
    if (!(nameOk && categoryOk && !rulesProblem)) {
        toastValidationFailed(rulesProblem);
        scrollToFirstValidationError();
        co_return;
    }
    if (fixedItems.empty()) {
        SnackBarHelper::error(QStringLiteral("Please add at least one fixed item for reservation."));
        co_return;
    }
    // From here the product is rewritten as a reservation deal: type "G", no time deal, no
    // variations, no raw products, no codes and a selling price of 0. What it held in those places
    // before is dropped, also on an update.
    product.productName = productNameField.text.value();
    product.description = productDescriptionField.text.value();
    product.productType = QStringLiteral("G");
    product.isReservationDeal = true;
    product.isTimeDealProduct = false;
    product.timeDealSchedule.reset();
    product.reservationRules = reservationRules.clone();
    // The name held by the sub-category wins over the typed text. With both empty, the deal
    // category stays as it was.
    if (!product.subCategory.name.isEmpty())
        product.reservationDealCategory = product.subCategory.name;
    else if (!productCategoryField.text.value().trimmed().isEmpty())
        product.reservationDealCategory = productCategoryField.text.value().trimmed();
    product.isCurrentlyAvailable = cbIsCurrentlyAvailable.value();
    product.fixedItems = fixedItems.value();
    product.imageUrls = QStringList(productImages.value().begin(), productImages.value().end());
    product.taxApplied = product.sellOnline = product.usedAsAddOns = product.isPopular = false;
    product.variations = ProductVariations::empty();
    product.compositeProducts.clear();
    product.sellingPrice = 0;
    product.code.clear();
    product.barCode.clear();
    auto persist = isCreate ? createProduct() : sendUpdateRequest();
    co_await fw::guarded(lifeToken(), std::move(persist));
}

// Runs in three stages. Fields are validated and their result remembered, the form is folded into
// the product, and then come the checks that need the folded values. A remembered field failure is
// refused only near the end, so the product may already hold new values when a save is refused;
// the next try reads the form again.
QCoro::Task<void> CreateUpdateProductWebController::saveProductMode()
{
    const bool variationsOn = cbDoesProductContainVariation.value();
    applyFieldRules();
    bool fieldsValid = productNameField.validate();
    // Set once a specific message has been toasted, so that the general one does not follow it for
    // the same click.
    bool messageShown = false;
    if (!variationsOn) {
        // validate() stands left of && here and below, so it runs even when an earlier field has
        // failed. With the operands swapped, the first failure would keep the later fields from
        // being marked.
        if (showsCodeField() && ruleFlag(QStringLiteral("PRODUCTS_FILED_CODE"), false, false))
            fieldsValid = productCodeField.validate() && fieldsValid;
        // Separate from the required check above: an optional code may be blank, but one that was
        // typed must still have a valid form.
        if (showsCodeField())
            if (auto message = ProductCodeValidation::validateOptional(productCodeField.text.value())) {
                SnackBarHelper::error(*message);
                messageShown = true;
                fieldsValid = false;
            }
        for (const RuleBoundField& f : ruleBoundFields())
            if (enforced(QString::fromLatin1(f.ruleKey)))
                fieldsValid = f.field->validate() && fieldsValid;
        fieldsValid = productPriceField.validate() && fieldsValid;
        if (showProductLevelLowInventoryAlertField())
            fieldsValid = productLowInventoryAlertField.validate() && fieldsValid;
    }
    if (m_env->isSystemAdmin())
        fieldsValid = productStatusField.validate() && fieldsValid;
    fieldsValid = productCategoryField.validate() && fieldsValid;

    product.productName = productNameField.text.value();
    product.description = productDescriptionField.text.value();
    applyCategoryFromField();
    // A hidden code field keeps the stored code, trimmed. The optional fields below follow the
    // same rule and are read only while shown.
    product.code = (showsCodeField() ? productCodeField.text.value() : product.code).trimmed();
    if (showsOptionalField(QStringLiteral("PRODUCTS_FILED_BARCODE")))
        product.barCode = productBarCodeField.text.value();
    if (showsOptionalField(QStringLiteral("PRODUCTS_FILED_BATCH_NUMBER")))
        product.batchNumber = productBatchNumberField.text.value();
    if (showsOptionalField(QStringLiteral("PRODUCTS_FILED_SHELF_NUMBER")))
        product.shelfNumber = productShelfNumberField.text.value();
    applyLowInventoryAlertFromField();
    // A hidden expiry field leaves the stored date as it is; a shown one without a day means none.
    if (showsOptionalField(QStringLiteral("PRODUCTS_FILED_EXPIRY_DATE"))) {
        const QString picked = productExpiryDateField.text.value().trimmed();
        // While the day shown equals the stored one, the stored moment is kept with its time of
        // day. Only a newly picked day is moved to the end of that day.
        const bool unchanged = product.hasExpiryDate
            && picked == date_pattern::qt(BusinessDateTime::dateOf(product.expiryDate), QStringLiteral("yyyy-MM-dd"));
        if (!picked.isEmpty() && !unchanged)
            product.expiryDate = endOfPickedDay(picked);
        product.hasExpiryDate = !picked.isEmpty();
    }

    const QString priceText = productPriceField.text.value().trimmed();
    int64_t selling = 0;
    if (!priceText.isEmpty()) {
        const auto parsed = wholeNumberOf(priceText);
        // Unreadable and negative prices get different words. Both stop the save at once, because
        // the original price is compared with this value further down.
        if (!parsed || *parsed < 0) {
            SnackBarHelper::error(parsed ? QStringLiteral("Selling price cannot be negative.")
                                         : QStringLiteral("Selling price must be a whole number."));
            scrollToFirstValidationError();
            co_return;
        }
        selling = *parsed;
    }
    // An unchanged product keeps an unset price as unset.
    product.sellingPrice = (priceText.isEmpty() && product.sellingPrice < 0 && !isCreate) ? product.sellingPrice : selling;
    const QString originalText = productOriginalPriceField.text.value().trimmed();
    // For a blank field, a stored original price from 0 up to but not including 1 is left alone;
    // any other value becomes -1, meaning none.
    if (originalText.isEmpty()) {
        if (!(product.originalPrice >= 0 && product.originalPrice < 1))
            product.originalPrice = -1;
    } else {
        const auto parsed = wholeNumberOf(originalText);
        if (!parsed) {
            SnackBarHelper::error(QStringLiteral("Original price must be a whole number."));
            scrollToFirstValidationError();
            co_return;
        }
        // A negative entry is taken as no original price and raises no error. Otherwise equality
        // is allowed: with a selling price of 100, an original price of 100 is accepted and 99 is
        // refused.
        if (*parsed < 0) {
            product.originalPrice = -1;
        } else if (*parsed < product.sellingPrice) {
            SnackBarHelper::error(QStringLiteral("Original price must be greater than or equal to selling price."));
            scrollToFirstValidationError();
            co_return;
        } else {
            product.originalPrice = *parsed;
        }
    }

    product.taxApplied = cbTaxApplied.value();
    product.sellOnline = cbSellOnline.value();
    product.isCurrentlyAvailable = cbIsCurrentlyAvailable.value();
    product.usedAsAddOns = cbUsedAsAddOns.value();
    product.isPopular = cbIsPopular.value();
    product.compositeProducts = compositeProducts.value();
    // Unticking the box also empties the form's own list, so ticking it again later starts without
    // the old items.
    if (!cbDoesProductContainFixedItems.value())
        fixedItems.clear();
    product.fixedItems = cbDoesProductContainFixedItems.value() ? fixedItems.value() : std::vector<Product>{};

    // Without the reservation right the product keeps its reservation state as it was loaded.
    if (m_env->hasTaskPermission(kReservationTask, business)) {
        product.isReservationDeal = cbIsReservationDeal.value();
        if (product.isReservationDeal) {
            if (auto problem = validateReservationRules()) {
                if (!messageShown)
                    toastValidationFailed(problem);
                scrollToFirstValidationError();
                co_return;
            }
            product.reservationRules = reservationRules.clone();
        } else {
            product.reservationRules.reset();
        }
    }
    product.isTimeDealProduct = cbIsTimeDealProduct.value();
    if (product.isTimeDealProduct) {
        // The schedule is checked before it is copied, so an invalid one never reaches the
        // product.
        if (auto problem = TimeDealScheduleValidator::validate(timeDealSchedule)) {
            if (!messageShown)
                toastValidationFailed(problem);
            scrollToFirstValidationError();
            co_return;
        }
        product.timeDealSchedule = timeDealSchedule;
    } else {
        product.timeDealSchedule.reset();
    }

    const QString type = product.productType;
    const bool generalOrComposite = type == QLatin1String("G") || type == QLatin1String("CP");
    const bool hasVariants = product.hasCatalogVariations();
    // Variations are stale when a "G" or "CP" product still has them with the switch off, or when
    // an "RM" product has them at all.
    const bool staleVariants =
        (generalOrComposite && !variationsOn && hasVariants) || (type == QLatin1String("RM") && hasVariants);
    const bool typeChanged = !isCreate && hadVariationsAtLoad && type != storedProductType && hasVariants;
    // The question is asked only if the product had variations when it was loaded. Those of a new
    // product, picked and then switched off, are dropped without asking.
    if ((staleVariants || typeChanged) && hadVariationsAtLoad) {
        // This must come before the block below that empties the variations. After a no or a
        // timeout the function returns with them still in place.
        auto asked = confirmDiscardVariations();
        const bool yes = co_await fw::guarded(lifeToken(), std::move(asked));
        if (!yes)
            co_return;
    }

    // With variations on, price and codes live on each variant, so the product's own are cleared
    // and its prices set to -1. In every other case the variations are emptied instead, so a
    // product is never sent with both.
    if (generalOrComposite && variationsOn) {
        product.code.clear();
        product.barCode.clear();
        product.batchNumber.clear();
        product.shelfNumber.clear();
        product.sellingPrice = -1;
        product.originalPrice = -1;
        product.compositeProducts.clear();
    } else {
        product.variations = ProductVariations::empty();
    }

    bool variationsValid = true;
    if (variationsOn) {
        auto& variants = product.variations.combinedVariants;
        if (variants.empty()) {
            SnackBarHelper::error(QStringLiteral("Please select variation and then proceed"));
            co_return;
        }
        // Cards and variants are paired by index from here on. With unequal counts, a card's
        // values would land on the wrong variant or past the end of the list.
        if (variationWidgets.size() != variants.size()) {
            SnackBarHelper::error(QStringLiteral("Variation form is still loading. Please wait and try again."));
            co_return;
        }
        for (size_t j = 0; j < variationWidgets.size(); ++j) {
            auto& state = *variationWidgets.at(j);
            bool ok = true;
            for (fw::FormField* f : state.getFieldsForValidation(productFormFields))
                ok = f->validate() && ok;
            if (auto message = ProductCodeValidation::validateOptional(state.productCodeField.text.value())) {
                SnackBarHelper::error(*message);
                // The message is also set on the field, so the user can see which card the toast
                // is about.
                state.productCodeField.error.set(*message);
                messageShown = true;
                ok = false;
            }
            variationsValid = variationsValid && ok;
        }
        // Variants are written only after every card has passed, so a bad field in the last card
        // leaves the first ones untouched.
        if (variationsValid)
            for (size_t j = 0; j < variants.size(); ++j) {
                auto& state = *variationWidgets.at(j);
                CombinedVariant& v = variants[j];
                const QString quoted = QStringLiteral(" \"") + state.title.value() + QStringLiteral("\".");
                const QString display = state.displayNameField.text.value().trimmed();
                v.displayName = display;
                // A display name fills in a missing combined title but never replaces one that is
                // there.
                if (!display.isEmpty() && v.combinedTitle.isEmpty())
                    v.combinedTitle = display;
                const auto price = wholeNumberOf(state.priceField.text.value());
                if (!price) {
                    SnackBarHelper::error(QStringLiteral("Selling price must be a whole number for variation") + quoted);
                    co_return;
                }
                v.price = *price;
                const QString originalText = state.originalPriceField.text.value().trimmed();
                const auto original = wholeNumberOf(originalText);
                // On a variant, 0 means no original price, where the product itself uses -1.
                // Blank, unreadable, zero and negative entries all end up as 0. With a price of
                // 100, an entry of 80 is refused below, while 0 is not compared at all.
                v.originalPrice = (original && *original > 0) ? *original : 0;
                // Only an entered original price is compared: an empty one means "none".
                if (v.originalPrice > 0 && v.originalPrice < v.price) {
                    SnackBarHelper::error(
                        QStringLiteral("Original price must be greater than or equal to selling price for variation") + quoted);
                    co_return;
                }
                takeVariationDetails(state, v, type);
                v.optionGroups = state.hasOptionGroups.value() && !state.optionGroups.empty()
                    ? deepCopies(state.optionGroups.value())
                    : std::vector<OptionGroup>{};
            }
    }

    if (cbDoesProductContainFixedItems.value() && fixedItems.empty()) {
        SnackBarHelper::error(QStringLiteral("Please select fixed items and then proceed"));
        co_return;
    }
    if (type == QLatin1String("CP")) {
        bool missing = false;
        // With variations on, each variant needs raw products of its own, so a single variant
        // without them refuses the save.
        if (!variationsOn)
            missing = product.compositeProducts.empty();
        else
            for (const CombinedVariant& v : product.variations.combinedVariants)
                missing = missing || v.compositeProducts.empty();
        if (missing) {
            SnackBarHelper::error(QStringLiteral("Please select raw product and then proceed"));
            co_return;
        }
    }
    product.imageUrls = QStringList(productImages.value().begin(), productImages.value().end());

    if (!productOptionGroups.empty() || cbDoesVariationHaveOptions.value()) {
        auto failGroup = [&] {
            if (!messageShown)
                toastValidationFailed(std::nullopt);
            scrollToFirstValidationError();
        };
        // False (after the toast) at the first group of `groups` that is not complete; `where`
        // names the variation the groups belong to, before the group's own name.
        auto groupsComplete = [&](const auto& groups, const QString& where) {
            for (const OptionGroup& g : groups) {
                // Checked before the options, so the toast about a group without options can rely
                // on its title not being blank.
                if (!groupFieldsFilled(g)) {
                    failGroup();
                    return false;
                }
                if (g.options.empty()) {
                    SnackBarHelper::error(where + QStringLiteral("Option Group '") + g.title
                                          + QStringLiteral("': Please add at least one option item"));
                    return false;
                }
                for (const OptionItem& item : g.options)
                    if (!optionFilled(item)) {
                        failGroup();
                        return false;
                    }
            }
            return true;
        };
        if (variationsOn) {
            for (size_t v = 0; v < variationWidgets.size(); ++v) {
                auto& state = *variationWidgets.at(v);
                if (!state.hasOptionGroups.value())
                    continue;
                // Cards are indexed from 0 but numbered from 1 for the user, so index 0 reads
                // "Variation 1".
                const QString n = QString::number(v + 1);
                if (state.optionGroups.empty()) {
                    SnackBarHelper::error(QStringLiteral("Variation ") + n
                                          + QStringLiteral(": Please add at least one option group"));
                    co_return;
                }
                if (!groupsComplete(state.optionGroups, QStringLiteral("Variation ") + n + QStringLiteral(", ")))
                    co_return;
            }
        } else if (!groupsComplete(productOptionGroups, QString())) {
            co_return;
        }
    }

    // The field failures remembered earlier are refused here, after the checks with more specific
    // messages have had their turn.
    if (!(fieldsValid && variationsValid)) {
        if (!messageShown)
            toastValidationFailed(std::nullopt);
        scrollToFirstValidationError();
        co_return;
    }
    // createProduct and sendUpdateRequest call this again. It copies from the form each time, so
    // the second run gives the same groups.
    saveOptionGroupsToVariants();
    auto persist = isCreate ? createProduct() : sendUpdateRequest();
    co_await fw::guarded(lifeToken(), std::move(persist));
}

// The silent counterpart of the variation part of saveProductMode: it raises no toast and does
// nothing unless the switch is on and there is one card for each variant. Running it again on an
// unchanged form changes nothing.
void CreateUpdateProductWebController::syncVariationsFromUI()
{
    auto& variants = product.variations.combinedVariants;
    if (!cbDoesProductContainVariation.value() || variationWidgets.empty() || variationWidgets.size() != variants.size())
        return;
    for (size_t i = 0; i < variants.size(); ++i) {
        auto& state = *variationWidgets.at(i);
        CombinedVariant& v = variants[i];
        const QString display = state.displayNameField.text.value().trimmed();
        v.displayName = display;
        // An unreadable price leaves the variant's price as it was.
        if (const auto price = wholeNumberOf(state.priceField.text.value()))
            v.price = *price;
        const auto original = wholeNumberOf(state.originalPriceField.text.value());
        // An original price below the selling price is dropped, not refused. With a price of 100,
        // an entry of 80 becomes 0 and an entry of 100 stays.
        v.originalPrice = (original && *original >= v.price) ? *original : 0;
        takeVariationDetails(state, v, product.productType);
    }
}

void CreateUpdateProductWebController::saveOptionGroupsToVariants()
{
    const bool variationsOn = cbDoesProductContainVariation.value();
    // Without variations, the options switch follows the product's own groups, so it ends up on
    // exactly when there are some to save.
    if (!variationsOn)
        cbDoesVariationHaveOptions.set(!productOptionGroups.empty());
    // With sizes the product's own groups go out as they stand in the form: dropping them would
    // lose the choices the till offers with every size.
    if (!productOptionGroups.empty() && (variationsOn || cbDoesVariationHaveOptions.value()))
        product.optionGroups = deepCopies(productOptionGroups.value());
    else
        product.optionGroups.clear();
    auto& variants = product.variations.combinedVariants;
    // Bounded by both lists, so a variant without a card keeps the groups it has. One whose card
    // has the groups switch off loses them.
    for (size_t i = 0; i < variants.size() && i < variationWidgets.size(); ++i) {
        auto& state = *variationWidgets.at(i);
        variants[i].optionGroups = state.hasOptionGroups.value() && !state.optionGroups.empty()
            ? deepCopies(state.optionGroups.value())
            : std::vector<OptionGroup>{};
    }
}

QCoro::Task<bool> CreateUpdateProductWebController::storeWithAvailability(bool create)
{
    product.isCurrentlyAvailable = cbIsCurrentlyAvailable.value();
    auto persisted = persistProduct(create);
    const std::optional<Product> saved = co_await fw::guarded(lifeToken(), std::move(persisted));
    if (!saved)
        co_return false;
    // Takes the old flag before it is raised, so savedEarlier tells whether the form had saved
    // changes before this save. The first save gives false, a second one true. Swapping the two
    // lines would make it true every time.
    savedEarlier = hasSavedChanges;
    hasSavedChanges = true;
    co_return true;
}

QCoro::Task<std::optional<Product>> CreateUpdateProductWebController::persistProduct(bool create)
{
    // The category as sent: the back end accepted this one, whatever its reply echoes.
    const Product sent = product;
    // Worked out from the product as sent, before the reply can replace it below.
    const auto link = BusinessOperations::linkOfSavedProduct(sent);
    auto request = ProductSaveCore::persist(business, create, product, m_env->hasPendingUploads());
    auto result = co_await fw::guarded(lifeToken(), std::move(request));
    if (result.isFailure()) {
        SnackBarHelper::error(ProductSaveCore::errorMessage(*result.error(), create));
        co_return std::nullopt;
    }
    // A success without data still counts as saved, and the form's product then stays as it was
    // sent.
    if (result.data())
        product = *result.data();
    if (link) {
        auto linking = linkSavedCategory(sent);
        co_await fw::guarded(lifeToken(), std::move(linking));
    }
    co_return std::optional<Product>(product); // a copy: the form keeps its product
}

// Takes the product by value, so the coroutine owns its copy across the waits, whatever happens to
// the caller's.
QCoro::Task<void> CreateUpdateProductWebController::linkSavedCategory(Product sent)
{
    // Only a saved product links its category, and only when the business lacks it; a failed
    // link leaves the product saved with its category, and is only logged.
    const auto link = BusinessOperations::linkOfSavedProduct(sent);
    if (business.id.isEmpty() || !link || BusinessOperations::holdsLink(business, link->first, link->second))
        co_return;
    auto request = m_env->linkSavedProductCategory(business, std::move(sent));
    const std::optional<Business> linked = co_await fw::guarded(lifeToken(), std::move(request));
    if (!linked) {
        qCWarning(lcBusiness).noquote() << "Saved product's category not linked to business" << business.id << link->first
                                        << link->second.id;
        co_return;
    }
    // Only the two category lists are taken from the reply; the rest of the business held by the
    // form stays as it is.
    business.businessSubCategories = linked->businessSubCategories;
    business.categoryIds = linked->categoryIds;
}

// Folds the form in once more, stores the product, and then either closes the form or starts it
// over for another product. A failed store has already shown its toast, so the form just stays
// open with what was entered.
QCoro::Task<void> CreateUpdateProductWebController::createProduct()
{
    // Creating needs its own right, whatever the screen that opened the form let through.
    if (!allowedOrTold(kCreateTask))
        co_return;
    syncVariationsFromUI();
    saveOptionGroupsToVariants();
    auto storing = storeWithAvailability(true);
    if (!co_await std::move(storing))
        co_return;
    // A form opened from the menu import closes at once, without offering to add more products.
    if (m_args.isFromMenuAIImport) {
        m_env->closeForm(successBackResult());
        co_return;
    }
    auto dialog = m_env->success(QStringLiteral("Success"), QStringLiteral("Your product has been added."),
                                 QStringLiteral("Add more products?"), QStringLiteral("No, Thanks"));
    const bool more = co_await fw::guarded(lifeToken(), std::move(dialog));
    if (more) {
        // The arguments are reset before setValues is called, so that the form is filled from an
        // empty product in create mode and not from the one just saved.
        m_args.isCreate = true;
        m_args.product = Product::empty();
        setValues();
        co_return;
    }
    m_env->closeForm(successBackResult());
}

QCoro::Task<void> CreateUpdateProductWebController::sendUpdateRequest()
{
    syncVariationsFromUI();
    saveOptionGroupsToVariants();
    // The two calls above change only the form's own product. The right to update is settled here,
    // before anything is sent.
    if (!allowedOrTold(kUpdateTask))
        co_return;
    auto storing = storeWithAvailability(false);
    if (!co_await std::move(storing))
        co_return;
    // The dialog has a single button, so its answer is ignored; waiting for it only keeps the form
    // open until the user has confirmed.
    auto dialog =
        m_env->success(QStringLiteral("Success"), QStringLiteral("Your product has been updated."), QStringLiteral("OK"), {});
    (void)co_await fw::guarded(lifeToken(), std::move(dialog));
    m_env->closeForm(successBackResult());
}
