/*
 * Edits the availability and required flags of the product form's fields and saves them as one
 * table. onReady takes the table from the stored configuration, or from the built-in defaults, and
 * ordered turns it into the list in formFields. toggleFieldValue changes that list in memory only;
 * sendUpdateRequest rebuilds the table from it, sends it and, once accepted, puts it in the local
 * configuration store. Leaving without saving therefore changes nothing outside this controller.
 */
#include "app/modules/vendor_modules/shared/product_form_configurations_controller.h"

#include "app/core/navigation/app_landing.h"
#include "app/core/session/app_config_store.h"
#include "app/core/session/app_config_sync.h"
#include "app/models/config/default_config_data.h"
#include "app/modules/base/controller_dialogs.h"
#include "data/remote/v1/app_config/app_config_api.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/log.h"

#include <boost/json.hpp>

#include <algorithm>

namespace product_form_config {

const char* const kTable = "productFormFields";
// The back end keeps one configuration document, under this id.
const QString kConfigId = QStringLiteral("app_configs");

// Only an integer counts: a missing order, a text or a fraction gives 9999, which sorts the field
// last. Orders of 2, none and 1 come out as 1, 2, none.
int64_t showOrderOf(const jsonio::Object& settings)
{
    if (const auto* order = settings.if_contains("showOrder"); order && order->is_int64())
        return order->as_int64();
    return 9999;
}

} // namespace product_form_config

ProductFormConfigurationsController::ProductFormConfigurationsController(std::shared_ptr<ControllerDialogs> dialogs)
    : m_dialogs(std::move(dialogs))
{}

ProductFormConfigurationsController::~ProductFormConfigurationsController() = default;

std::vector<ProductFormConfigurationsController::Field> ProductFormConfigurationsController::ordered(const jsonio::Object& table)
{
    std::vector<Field> fields;
    // Entries whose value is not an object are skipped, so the other methods can read settings
    // without checking its kind.
    for (const auto& [key, value] : table)
        if (const auto* settings = value.if_object())
            fields.push_back({QString::fromUtf8(key.data(), qsizetype(key.size())), *settings});
    // The sort is stable, so fields with equal orders, including those without one, keep the order
    // they have in the table.
    std::stable_sort(fields.begin(), fields.end(), [](const Field& a, const Field& b) {
        return product_form_config::showOrderOf(a.settings) < product_form_config::showOrderOf(b.settings);
    });
    return fields;
}

// Only an explicit false in "isModifiable" locks a field; a missing or non-boolean value leaves it
// open. The flag must also be present in the settings for the switch to be offered.
bool ProductFormConfigurationsController::canToggle(const Field& field, const QString& flag)
{
    const auto* modifiable = field.settings.if_contains("isModifiable");
    if (modifiable && modifiable->is_bool() && !modifiable->as_bool())
        return false;
    return field.settings.contains(flag.toStdString());
}

// A missing flag, or one that is not a boolean, reads as off.
bool ProductFormConfigurationsController::isOn(const Field& field, const QString& flag)
{
    const auto* value = field.settings.if_contains(flag.toStdString());
    return value && value->is_bool() && value->as_bool();
}

QString ProductFormConfigurationsController::labelOf(const Field& field)
{
    // A field without a text label shows its id, so a row is not left unnamed for lack of one.
    if (const auto* label = field.settings.if_contains("label"); label && label->is_string())
        return QString::fromUtf8(label->as_string().c_str());
    return field.id;
}

void ProductFormConfigurationsController::onReady()
{
    BaseController::onReady();
    // The settings in force, so a second edit starts from the first one's result; the built-in
    // table until the platform has saved one.
    const jsonio::Object& config = AppConfigStore::current().formFieldsConfig.get();
    const auto* inForce = config.if_contains(product_form_config::kTable);
    // A table that is missing, empty or not an object falls through to the built-in one, so the
    // screen does not open blank merely because nothing was saved.
    if (inForce && inForce->is_object() && !inForce->as_object().empty()) {
        formFields.set(ordered(inForce->as_object()));
        return;
    }
    // Held in a local because the table pointer below points into it and must stay valid until
    // ordered has copied the fields.
    const jsonio::Value builtIn = DefaultConfigData::section("formFieldsConfig");
    const auto* table = builtIn.is_object() ? builtIn.as_object().if_contains(product_form_config::kTable) : nullptr;
    formFields.set(ordered(table && table->is_object() ? table->as_object() : jsonio::Object{}));
}

void ProductFormConfigurationsController::toggleFieldValue(const QString& fieldId, const QString& flag)
{
    if (flag != QLatin1String("isAvailable") && flag != QLatin1String("isRequired"))
        return;
    // Works on a copy and sets it back whole, so formFields changes in one step. An unknown id or
    // a locked field returns without setting anything.
    std::vector<Field> fields = formFields.value();
    for (Field& f : fields) {
        if (f.id != fieldId)
            continue;
        const auto* modifiable = f.settings.if_contains("isModifiable");
        if (modifiable && modifiable->is_bool() && !modifiable->as_bool())
            return;
        const std::string key = flag.toStdString();
        const auto* value = f.settings.if_contains(key);
        // A missing or non-boolean flag becomes true, which agrees with isOn reading it as off:
        // switching it turns it on.
        f.settings[key] = value && value->is_bool() ? !value->as_bool() : true;
        formFields.set(std::move(fields));
        return;
    }
}

// Turns the list back into an object keyed by field id. Each field's settings go along complete,
// so its label, "showOrder" and other entries survive the save.
jsonio::Object ProductFormConfigurationsController::table() const
{
    jsonio::Object out;
    for (const Field& f : formFields.value())
        out[f.id.toStdString()] = f.settings;
    return out;
}

QCoro::Task<void> ProductFormConfigurationsController::sendUpdateRequest()
{
    // A save whose request is still running makes this call return before the question is asked.
    if (m_saving)
        co_return;
    auto asking = m_dialogs->confirm(QStringLiteral("Confirmation"),
                                     QStringLiteral("Are you sure you want to update these configurations?"),
                                     QStringLiteral("Yes, Update"));
    const bool yes = co_await fw::guarded(lifeToken(), std::move(asking));
    if (!yes)
        co_return;
    // Only the form field settings go: the rest of the configuration stays as the back end holds
    // it, so this save never puts back what another change of the configuration replaced.
    AppConfig edited = AppConfigStore::current();
    // Starts from the stored form settings and replaces one table, because "formFieldsConfig" is
    // sent as a whole; sending the product table alone would leave out the other tables beside it.
    jsonio::Object forms = edited.formFieldsConfig.get();
    forms[product_form_config::kTable] = table();
    edited.formFieldsConfig = jsonio::JsonMap(forms);
    boost::json::object fields;
    fields["formFieldsConfig"] = forms;
    m_saving = true;
    auto sending = AppConfigApi::instance().update(product_form_config::kConfigId, std::move(fields));
    const remote::ApiResult<AppConfig> reply = co_await fw::guarded(lifeToken(), std::move(sending));
    // Reset before the reply is examined, so a failed save can be tried again. The switched flags
    // are still in formFields then.
    m_saving = false;
    if (reply.isFailure()) {
        qCWarning(lcBusiness).noquote() << "product form configuration not updated:" << reply.error()->message();
        const QString user = reply.error()->userMessage();
        fw::toastError(QStringLiteral("Product Configurations were not updated: ")
                       + (user.isEmpty() ? reply.error()->message() : user));
        co_return;
    }
    // The stored copy takes the revision from the reply, so the table adopted locally carries the
    // revision that the save produced.
    edited.configRevision = reply.data()->configRevision;
    // Reached only after the back end accepted the table; on failure the store keeps the settings
    // it had.
    AppConfigSync::adopt(edited);
    auto done = m_dialogs->success(QStringLiteral("Success"), QStringLiteral("Product Configurations has been updated"),
                                   QStringLiteral("Continue"));
    // Waits for the dialog to close before moving on, so the message is not left behind by the
    // change of screen.
    co_await fw::guarded(lifeToken(), std::move(done));
    auto moving = AppLanding::moveToDashboard();
    co_await fw::guarded(lifeToken(), std::move(moving));
}
