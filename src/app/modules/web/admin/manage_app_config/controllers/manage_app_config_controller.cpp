/*
 * Runs the app-configuration editor around one working copy, config, and a set of editor texts
 * held by section key. A load or a successful save ends in adopt(), which replaces config, refills
 * the editors and records snapshots of what they were filled with. List, slide and password-switch
 * edits change config directly, while JSON sections stay as text until applyJsonSection() parses
 * them into it. saveConfig() validates, lets bodyForSave() compare the current state with the
 * snapshots, writes the result and adopts the reply, so the next save is measured against that.
 */
#include "app/modules/web/admin/manage_app_config/controllers/manage_app_config_controller.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_indented.h"
#include "app/base/json/json_write.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/utils/app_utils.h"
#include "app/modules/base/controller_dialogs.h"
#include "data/remote/v1/app_config/app_config_api.h"
#include "data/remote/v1/app_config/app_config_local_cache.h"
#include "data/remote/v1/app_config/app_config_remote_loader.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/ui_text.h"
#include "framework/log.h"

#include <boost/json.hpp>

namespace {

const QString kViewTask = QStringLiteral("SA_APP_CONFIG_VIEW");
const QString kEditTask = QStringLiteral("SA_APP_CONFIG_EDIT");
const QString kLoadFailed = QStringLiteral("Failed to load app configuration");

// The sections edited as values rather than as text (the list editors, the slides and the
// one-time password switches), by their configuration keys: a save sends each that changed.
const std::vector<std::string>& listKeys()
{
    // A key listed here is compared with its m_filledLists snapshot in bodyForSave(). Only the
    // first seven are reachable through editedList(); the others are changed by other methods.
    static const std::vector<std::string> keys = {"expenseCategories", "orderRejectionReasons", "orderRefundReasons",
                                                  "productWasteReasons", "leaveTypes", "leaveStatuses",
                                                  "payrollStatuses", "appUnits", "productCategories",
                                                  "oneTimePasswordConfig", "onBoardingData"};
    return keys;
}

// A copied value blanked by its kind: texts empty, numbers 0, switches off; anything else kept.
boost::json::value blanked(const boost::json::value& value)
{
    if (value.is_string())
        return boost::json::string();
    // A fractional number also becomes the integer 0, so 2.5 in the copied item gives 0 in the new
    // one.
    if (value.is_number())
        return std::int64_t(0);
    if (value.is_bool())
        return false;
    return value;
}

// An absent id, a null id and a text id of nothing but spaces all count as unusable, so "  " is
// treated like no id.
bool hasUsableId(const boost::json::object& item)
{
    const auto* id = item.if_contains("id");
    if (!id || id->is_null())
        return false;
    if (id->is_string())
        return !QString::fromUtf8(id->get_string().data(), int(id->get_string().size())).trimmed().isEmpty();
    return true;
}

// Configuration maps use std::string keys while the editor passes QString; toStdString() encodes
// as UTF-8.
std::string keyOf(const QString& key)
{
    return key.toStdString();
}

} // namespace

// ManageAppConfigHost is the first base and so is built before the three mixins, which each
// receive a reference to it. Moving it behind them in the class declaration would hand them a base
// not yet constructed.
ManageAppConfigController::ManageAppConfigController(std::shared_ptr<ControllerDialogs> dialogs, QString openSection,
                                                     std::shared_ptr<ImagePickerSource> imagePicker)
    : ManageAppConfigHost(std::move(imagePicker)),
      AppConfigDropdownOptionsMixin(static_cast<ManageAppConfigHost&>(*this)),
      AppConfigUnitsMixin(static_cast<ManageAppConfigHost&>(*this)),
      AppConfigProductCategoriesMixin(static_cast<ManageAppConfigHost&>(*this)),
      m_dialogs(std::move(dialogs))
{
    // The key is only remembered here, since the section can't be filled before a configuration
    // exists; adopt() consumes it.
    if (!openSection.trimmed().isEmpty())
        m_pendingSectionKey = openSection.trimmed();
}

ManageAppConfigController::~ManageAppConfigController() = default;

// The load is spawned and not awaited, so initialisation returns while the configuration may still
// be on its way. Until then the JSON editors have no text.
void ManageAppConfigController::onInit()
{
    ManageAppConfigHost::onInit();
    fw::spawn(loadConfig(), QStringLiteral("appConfig.load"));
}

// The mixins' editors are disposed before the host closes, the reverse of the construction order,
// because the mixins hold a reference to the host.
void ManageAppConfigController::onClose()
{
    disposeDropdownOptionsEditor();
    disposeUnitsEditor();
    disposeProductCategoriesEditor();
    ManageAppConfigHost::onClose();
}

// Setting the value it already has must not mark the editor dirty. The new value lives in the
// observable only; saveConfig() copies it into config.
void ManageAppConfigController::setForceLogout(bool enabled)
{
    if (enabled == forceLogoutEnabled.value())
        return;
    forceLogoutEnabled.set(enabled);
    markDirty();
}

// The map is copied, changed and put back through set(), so the change passes through the
// observable rather than happening behind it. A second error for the same key replaces the first.
void ManageAppConfigController::setError(const QString& key, const QString& error)
{
    auto errors = jsonErrors.value();
    errors[key] = error;
    jsonErrors.set(std::move(errors));
}

void ManageAppConfigController::clearError(const QString& key)
{
    // Without an entry nothing is published, which matters because setJsonText() comes through
    // here on every text change.
    if (!jsonErrors.value().contains(key))
        return;
    auto errors = jsonErrors.value();
    errors.erase(key);
    jsonErrors.set(std::move(errors));
}

AppConfigSectionDef ManageAppConfigController::selectedSection() const
{
    const auto sidebar = AppConfigSections::sidebar();
    if (sidebar.empty())
        return AppConfigSections::all().front();
    // An index out of range is pulled to the nearest section: with 3 sections, 5 gives 2 and -1
    // gives 0. The sidebar must be known to be non-empty here, as the upper bound would otherwise
    // be -1.
    const int index = std::clamp(selectedSectionIndex.value(), 0, int(sidebar.size()) - 1);
    return sidebar[size_t(index)];
}

void ManageAppConfigController::selectSection(int index)
{
    const auto sidebar = AppConfigSections::sidebar();
    if (index < 0 || index >= int(sidebar.size()) || index == selectedSectionIndex.value())
        return;
    // The flush must precede the index change, because it finds the section being left through
    // selectedSectionIndex. It is silent, so a parse error is recorded but does not stop the
    // switch.
    flushCurrentJsonSection();
    selectedSectionIndex.set(index);
    if (sidebar[size_t(index)].isJson())
        syncJsonControllerFromConfig(sidebar[size_t(index)].key);
    rebuild();
}

// A key that is not in the sidebar leaves the selection as it is.
void ManageAppConfigController::selectSectionByKey(const QString& key)
{
    const auto sidebar = AppConfigSections::sidebar();
    for (size_t i = 0; i < sidebar.size(); ++i)
        if (sidebar[i].key == key) {
            selectSection(int(i));
            return;
        }
}

QString ManageAppConfigController::jsonText(const QString& key) const
{
    const auto it = m_jsonTexts.find(key);
    return it == m_jsonTexts.end() ? QString() : it->second;
}

void ManageAppConfigController::setJsonText(const QString& key, const QString& text)
{
    // jsonText() returns an empty text for an unknown key too, so the contains() test is what lets
    // a first, empty text be stored instead of being taken for no change.
    if (jsonText(key) == text && m_jsonTexts.contains(key))
        return;
    m_jsonTexts[key] = text;
    markDirty();
    clearError(key);
}

// Regenerates the text from config, replacing whatever was typed. A missing or null value is shown
// as an empty object, since an empty text would be refused by applyJsonSection().
void ManageAppConfigController::syncJsonControllerFromConfig(const QString& key)
{
    const jsonio::Object map = config.toMap();
    const auto* value = map.if_contains(keyOf(key));
    m_jsonTexts[key] =
        jsonio::toIndentedJsonText(value && !value->is_null() ? *value : boost::json::value(boost::json::object()));
    clearError(key);
}

void ManageAppConfigController::flushCurrentJsonSection()
{
    const AppConfigSectionDef current = selectedSection();
    if (current.isJson())
        (void)applyJsonSection(current.key, true);
}

// Tries the text against a copy of the whole configuration and replaces config only if that copy
// converts, so a refused section leaves the working copy untouched. With silent set, errors are
// still recorded, but there is no redraw and a success does not mark the editor dirty; this is
// what flushes and the save check rely on.
bool ManageAppConfigController::applyJsonSection(const QString& key, bool silent)
{
    const QString text = jsonText(key).trimmed();
    if (text.isEmpty()) {
        setError(key, QStringLiteral("JSON cannot be empty"));
        if (!silent)
            rebuild();
        return false;
    }
    boost::system::error_code parseError;
    boost::json::value decoded = boost::json::parse(text.toStdString(), parseError);
    QString failure;
    if (parseError) {
        failure = QString::fromStdString(parseError.message());
    } else {
        // Only this section's key is replaced in the map; the other sections come from the current
        // config, so edits already made there survive the conversion.
        jsonio::Object map = config.toMap();
        map[keyOf(key)] = std::move(decoded);
        jsonio::ReadStatus status;
        AppConfig next = AppConfig::fromMap(map, status);
        if (status.ok())
            config = std::move(next);
        else
            failure = status.message();
    }
    if (!failure.isEmpty()) {
        setError(key, QStringLiteral("Invalid JSON: ") + failure);
        if (!silent)
            rebuild();
        return false;
    }
    clearError(key);
    if (!silent) {
        markDirty();
        rebuild();
    }
    return true;
}

// Formatting goes through config: the text is parsed in, then written out again indented. Text
// that does not parse stays as typed, with its error recorded.
void ManageAppConfigController::formatJsonSection(const QString& key)
{
    if (!applyJsonSection(key, true))
        return;
    syncJsonControllerFromConfig(key);
    markDirty();
    rebuild();
}

void ManageAppConfigController::hydrateEditorsFromConfig()
{
    forceLogoutEnabled.set(config.forceLogoutOnConfigSync);
    for (const AppConfigSectionDef& def : AppConfigSections::all())
        if (def.isJson())
            syncJsonControllerFromConfig(def.key);
    // The snapshot is taken after all JSON sections have been filled, so it equals the editor
    // texts exactly and bodyForSave() sees no change until one of them differs.
    m_filledTexts = m_jsonTexts;
    const jsonio::Object map = config.toMap();
    // Cleared first, so that a list absent from the new configuration does not keep the snapshot
    // of the previous one.
    m_filledLists.clear();
    for (const std::string& key : listKeys())
        if (const auto* value = map.if_contains(key))
            m_filledLists[key] = *value;
    loadAllDropdownData();
    loadAllUnitsData();
    loadAllBusinessTypeData();
}

// Shared end of a load and of a save. config is replaced before the editors are filled from it,
// and the unsaved flag is cleared after the filling. exists decides whether the next save updates
// the record or creates it.
void ManageAppConfigController::adopt(AppConfig loaded, bool exists)
{
    config = std::move(loaded);
    configExists = exists;
    hydrateEditorsFromConfig();
    hasUnsavedChanges.set(false);
    canSave.set(true);
    if (m_pendingSectionKey) {
        // The key is taken out before the selection, so the requested section opens once and later
        // reloads leave the operator's selection alone.
        const QString key = *m_pendingSectionKey;
        m_pendingSectionKey.reset();
        selectSectionByKey(key);
    }
    rebuild();
}

// Sends the cached revision and takes the configuration from the reply, or from the local cache
// when the reply says that revision is current. Each failure path leaves config and the snapshots
// as they were and switches isLoading off again.
QCoro::Task<void> ManageAppConfigController::loadConfig()
{
    if (!PlatformRolePermissions::allowTaskOrRefuse(kViewTask))
        co_return;
    isLoading.set(true);
    auto syncing = AppConfigApi::instance().sync(AppConfigLocalCache::revisionForSync());
    const remote::ApiResult<AppConfigSyncResult> reply = co_await fw::guarded(lifeToken(), std::move(syncing));
    if (reply.isSuccess()) {
        const AppConfigSyncResult& result = *reply.data();
        std::optional<AppConfig> taken;
        if (!result.upToDate) {
            taken = result.config;
        } else {
            taken = AppConfigLocalCache::load();
            // The reply can say "up to date" while the cache yields no configuration; the whole
            // record is then fetched.
            if (!taken) {
                auto fetching = AppConfigApi::instance().fetch();
                const remote::ApiResult<AppConfig> fetched = co_await fw::guarded(lifeToken(), std::move(fetching));
                if (fetched.isFailure()) {
                    fw::toastError(fetched.error()->userMessage());
                    isLoading.set(false);
                    co_return;
                }
                taken = *fetched.data();
            }
        }
        if (!taken) {
            // What was shown stays, and so does whether a save is possible.
            fw::toastError(kLoadFailed);
            isLoading.set(false);
            co_return;
        }
        adopt(std::move(*taken), true);
        isLoading.set(false);
        co_return;
    }
    const QString code = reply.error()->code();
    // With exists false, canSave still becomes true, and the following save goes through create()
    // instead of update().
    if (code == QLatin1String("APP_CONFIG_NOT_INITIALIZED")) {
        // Nothing on the back end yet: the built-in configuration, which Save All creates there.
        adopt(AppConfig(), false);
    } else if (code != QLatin1String("REQUEST_CANCELLED")) {
        // A cancelled request ends without a message; a failure with an empty message falls back
        // to the general text.
        fw::toastError(reply.error()->userMessage().isEmpty() ? kLoadFailed : reply.error()->userMessage());
    }
    isLoading.set(false);
}

// Without unsaved changes there is no question. Declining it returns before loadConfig(), so the
// edits stay.
QCoro::Task<void> ManageAppConfigController::reloadFromServer()
{
    if (hasUnsavedChanges.value()) {
        auto asking = m_dialogs->confirm(QStringLiteral("Discard changes?"),
                                         QStringLiteral("Unsaved changes will be lost. Reload configuration from the server?"),
                                         QStringLiteral("Reload"));
        const bool reload = co_await fw::guarded(lifeToken(), std::move(asking));
        if (!reload)
            co_return;
    }
    auto loading = loadConfig();
    co_await fw::guarded(lifeToken(), std::move(loading));
}

bool ManageAppConfigController::validateBeforeSave()
{
    // The mixins' flushes run before their validations and before bodyForSave() reads config.
    flushDropdownOptionsToConfig();
    flushUnitsToConfig();
    flushProductCategoriesToConfig();
    // All three validations run up front, but only the first message of the first failing one is
    // shown, and its section is opened.
    const std::pair<QStringList, QString> checks[] = {{validateAllDropdownOptions(), QStringLiteral("dropdownOptions")},
                                                      {validateUnits(), QStringLiteral("appUnits")},
                                                      {validateAllProductCategories(), QStringLiteral("productCategories")}};
    for (const auto& [messages, section] : checks) {
        if (messages.isEmpty())
            continue;
        fw::toastError(messages.front());
        selectSectionByKey(section);
        return false;
    }
    for (const AppConfigSectionDef& def : AppConfigSections::all()) {
        if (!def.isJson() || applyJsonSection(def.key, true))
            continue;
        selectSectionByKey(def.key);
        fw::toastError(QStringLiteral("Fix JSON errors in ") + fw::quoted(def.title) + QStringLiteral(" before saving"));
        rebuild();
        return false;
    }
    return true;
}

// Returns a pointer into config itself, so a change made through it is a change of the working
// copy. Null means the key is not one of the seven lists, and callers must test for it.
jsonio::JsonList* ManageAppConfigController::editedList(const QString& key)
{
    if (key == QLatin1String("expenseCategories"))
        return &config.expenseCategories;
    if (key == QLatin1String("orderRejectionReasons"))
        return &config.orderRejectionReasons;
    if (key == QLatin1String("orderRefundReasons"))
        return &config.orderRefundReasons;
    if (key == QLatin1String("productWasteReasons"))
        return &config.productWasteReasons;
    if (key == QLatin1String("leaveTypes"))
        return &config.leaveTypes;
    if (key == QLatin1String("leaveStatuses"))
        return &config.leaveStatuses;
    if (key == QLatin1String("payrollStatuses"))
        return &config.payrollStatuses;
    return nullptr;
}

jsonio::JsonList ManageAppConfigController::listForSection(const QString& key) const
{
    // editedList() is not const because it hands out a writable pointer; here the list is only
    // read and returned as a copy.
    auto* self = const_cast<ManageAppConfigController*>(this);
    const jsonio::JsonList* list = self->editedList(key);
    return list ? *list : jsonio::JsonList();
}

void ManageAppConfigController::addListItem(const QString& key)
{
    jsonio::JsonList* list = editedList(key);
    if (!list)
        return;
    boost::json::object item;
    boost::json::array& items = list->get();
    if (items.empty()) {
        item["id"] = jsonio::str(AppUtils::newLocalTempKey());
        item["name"] = "";
        item["showOrder"] = 0;
    } else if (items.back().is_object()) {
        // Copying the last item keeps fields the editor knows nothing of. For example
        // {"id":"a1","name":"Rent","showOrder":3} gives an empty id, an empty name and 0; the
        // empty id is then replaced by a new key below.
        for (const auto& [field, value] : items.back().get_object())
            item[field] = blanked(value);
    }
    if (!hasUsableId(item))
        item["id"] = jsonio::str(AppUtils::newLocalTempKey());
    items.push_back(std::move(item));
    markDirty();
    rebuild();
}

void ManageAppConfigController::updateListItemField(const QString& key, int index, const QString& field,
                                                    const boost::json::value& value, bool redraw)
{
    jsonio::JsonList* list = editedList(key);
    // The index is tested for being negative before the cast to size_t, which would turn -1 into a
    // huge value. An item that is not an object has no fields and is left alone.
    if (!list || index < 0 || size_t(index) >= list->size() || !list->get()[size_t(index)].is_object())
        return;
    // Assigning through the key adds the field if the item lacks it.
    list->get()[size_t(index)].get_object()[keyOf(field)] = value;
    markDirty();
    if (redraw)
        rebuild();
}

void ManageAppConfigController::removeListItem(const QString& key, int index)
{
    jsonio::JsonList* list = editedList(key);
    if (!list || index < 0 || size_t(index) >= list->size())
        return;
    list->get().erase(list->get().begin() + index);
    markDirty();
    rebuild();
}

void ManageAppConfigController::addOnboardingSlide()
{
    // The three texts are present from the start, so a new slide has the same keys whether or not
    // they are filled in.
    config.onBoardingData.get().push_back(boost::json::object{{"icon", ""}, {"title", ""}, {"description", ""}});
    markDirty();
    rebuild();
}

void ManageAppConfigController::updateOnboardingField(int index, const QString& field, const QString& value, bool redraw)
{
    boost::json::array& slides = config.onBoardingData.get();
    if (index < 0 || size_t(index) >= slides.size() || !slides[size_t(index)].is_object())
        return;
    slides[size_t(index)].get_object()[keyOf(field)] = jsonio::str(value);
    // The change counts as unsaved even when the redraw is skipped.
    markDirty();
    if (redraw)
        rebuild();
}

void ManageAppConfigController::removeOnboardingSlide(int index)
{
    boost::json::array& slides = config.onBoardingData.get();
    if (index < 0 || size_t(index) >= slides.size())
        return;
    slides.erase(slides.begin() + index);
    markDirty();
    rebuild();
}

void ManageAppConfigController::setOtpForRole(const QString& role, bool enabled)
{
    // A role without an entry gets one on its first switch.
    config.oneTimePasswordConfig.get()[keyOf(role)] = enabled;
    markDirty();
    rebuild();
}

// Reads config for the values but m_jsonTexts for deciding what changed, so the sections must have
// been applied first, as validateBeforeSave() does. On an update, a section left as filled is
// omitted from the body.
boost::json::object ManageAppConfigController::bodyForSave() const
{
    const jsonio::Object now = AppConfigPayload::forWrite(config);
    // Nothing is on the back end yet: the record is created whole.
    if (!configExists)
        return now;
    boost::json::object body;
    for (const AppConfigSectionDef& def : AppConfigSections::all()) {
        // Only the sections the sidebar edits; a hidden one cannot have been changed here.
        if (!def.isJson() || !def.showInSidebar)
            continue;
        const std::string key = keyOf(def.key);
        const auto* value = now.if_contains(key);
        if (!value)
            continue;
        // A section counts as changed when its text differs from the one it was filled with: a
        // record read back through the built-in templates is not always equal to what was stored.
        const auto filled = m_filledTexts.find(def.key);
        // The comparison is by text, so an edit that only adds a space sends the section, though
        // its value is the same.
        if (!configExists || filled == m_filledTexts.end() || filled->second != jsonText(def.key))
            body[key] = *value;
    }
    // A list goes when the editor changed it (all of them when the record is created).
    for (const std::string& key : listKeys()) {
        const auto* value = now.if_contains(key);
        const auto* filled = m_filledLists.if_contains(key);
        // A list with no snapshot counts as changed and is sent.
        if (value && (!configExists || !filled || *filled != *value))
            body[key] = *value;
    }
    // Sent on every update, so the body is not empty even when no section changed.
    body["forceLogoutOnConfigSync"] = forceLogoutEnabled.value();
    return body;
}

// Checks, writes, applies the stored record to the session and adopts it. On a failed write the
// edits and the unsaved flag remain, so the save can be repeated.
QCoro::Task<void> ManageAppConfigController::saveConfig()
{
    if (!PlatformRolePermissions::allowTaskOrRefuse(kEditTask))
        co_return;
    // Before any load filled the editors their texts are empty, so the check below refuses the
    // save and nothing of the built-in configuration is written over the back end's.
    if (isSaving.value() || isLoading.value())
        co_return;
    if (!validateBeforeSave())
        co_return;
    // Nothing suspends between the test of isSaving above and this line, so a second call cannot
    // slip in between them.
    isSaving.set(true);
    // Must come before bodyForSave(): when the record is created, the body is taken from config
    // alone and would otherwise carry the old switch value.
    config.forceLogoutOnConfigSync = forceLogoutEnabled.value();
    // Kept in a local because adopt() sets configExists to true before the closing message is
    // chosen.
    const bool creating = !configExists;
    boost::json::object body = bodyForSave();
    auto writing = creating ? AppConfigApi::instance().create(std::move(body))
                            : AppConfigApi::instance().update(QStringLiteral("app_configs"), std::move(body), false);
    const remote::ApiResult<AppConfig> reply = co_await fw::guarded(lifeToken(), std::move(writing));
    if (reply.isFailure()) {
        isSaving.set(false);
        fw::toastError(reply.error()->userMessage());
        co_return;
    }
    const AppConfig saved = *reply.data();
    auto applying = AppConfigSession::apply(saved);
    co_await fw::guarded(lifeToken(), std::move(applying));
    adopt(saved, true);
    // Cleared before the message is awaited, so the editor does not count as saving while the
    // dialog is open.
    isSaving.set(false);
    auto telling = m_dialogs->success(QStringLiteral("Saved"),
                                      creating ? QStringLiteral("Application configuration has been created in the database.")
                                               : QStringLiteral("Application configuration has been updated successfully."),
                                      QStringLiteral("OK"));
    co_await fw::guarded(lifeToken(), std::move(telling));
}
