/*
 * Keeps two copies of each list of choices, one being edited and one as loaded, both keyed by
 * type. Loading fills the pair from the configuration, edits touch only the selected type's
 * working list and mark the host changed, and validation and the write-back pass over a list whose
 * two copies are equal. A load must therefore come before editing, and the write-back before the
 * editor is disposed, because disposing drops both copies. Rows are addressed by their position in
 * the working list, which can differ from their show order until the write-back sorts them.
 */
#include "app/modules/web/admin/manage_app_config/mixins/app_config_dropdown_options_mixin.h"

#include "app/base/json/json_read.h"
#include "app/models/config/app_config.h"
#include "app/modules/web/admin/manage_app_config/controllers/manage_app_config_host.h"
#include "app/modules/web/admin/manage_app_config/mixins/app_config_list_editing.h"

#include <boost/json.hpp>

namespace {

// Gives a pointer to member, so the load can read through the configuration it is handed and the
// write-back can assign through the host's. An unknown key gives null, which both callers test.
jsonio::JsonList AppConfig::* listField(const QString& key)
{
    // These keys must match the configKey values in dropdownTypes(): a type without an entry here
    // loads as an empty list and its edits are not written back.
    static const std::map<QString, jsonio::JsonList AppConfig::*> fields = {
        {QStringLiteral("expenseCategories"), &AppConfig::expenseCategories},
        {QStringLiteral("orderRejectionReasons"), &AppConfig::orderRejectionReasons},
        {QStringLiteral("orderRefundReasons"), &AppConfig::orderRefundReasons},
        {QStringLiteral("productWasteReasons"), &AppConfig::productWasteReasons},
        {QStringLiteral("leaveTypes"), &AppConfig::leaveTypes},
        {QStringLiteral("leaveStatuses"), &AppConfig::leaveStatuses},
        {QStringLiteral("payrollStatuses"), &AppConfig::payrollStatuses},
    };
    const auto it = fields.find(key);
    return it == fields.end() ? nullptr : it->second;
}

} // namespace

AppConfigDropdownOptionsMixin::AppConfigDropdownOptionsMixin(ManageAppConfigHost& host) : m_host(host) {}

const std::vector<DropdownType>& AppConfigDropdownOptionsMixin::dropdownTypes()
{
    // The selected index counts in this order, so index 4 is the leave types.
    static const std::vector<DropdownType> types = {
        {"expenseCategories", "Expense Categories", "expenseCategories", true},
        {"orderRejectionReasons", "Order Rejection Reasons", "orderRejectionReasons", true},
        {"orderRefundReasons", "Order Refund Reasons", "orderRefundReasons", true},
        {"productWasteReasons", "Product Waste Reasons", "productWasteReasons", true},
        {"leaveTypes", "Leave Types", "leaveTypes", false},
        {"leaveStatuses", "Leave Statuses", "leaveStatuses", false},
        {"payrollStatuses", "Payroll Statuses", "payrollStatuses", false},
    };
    return types;
}

void AppConfigDropdownOptionsMixin::loadAllDropdownData()
{
    // The load runs to its end within this call and replaces both copies of every list, so edits
    // not yet flushed are lost.
    isLoadingDropdownData.set(true);
    for (const DropdownType& type : dropdownTypes())
        loadDropdownData(type, m_host.config);
    isLoadingDropdownData.set(false);
}

void AppConfigDropdownOptionsMixin::loadDropdownData(const DropdownType& type, const AppConfig& config)
{
    jsonio::Array copy;
    if (auto field = listField(type.configKey))
        for (const jsonio::Value& v : (config.*field).get()) {
            // Works on a copy of the entry, so filling in a default does not alter the
            // configuration.
            jsonio::Value item = v;
            // The default goes in before the two copies are made, so it does not count as an edit
            // by itself. It reaches the configuration only when something else in the list
            // changed.
            if (auto* entry = item.if_object(); entry && !entry->contains("isAvailable"))
                (*entry)["isAvailable"] = true;
            copy.push_back(std::move(item));
        }
    // The loaded copy has to be taken before the move empties the source.
    m_loaded[type.key] = copy;
    dropdownData[type.key] = std::move(copy);
}

const DropdownType& AppConfigDropdownOptionsMixin::selectedDropdownType() const
{
    const auto& types = dropdownTypes();
    return types[app_config_lists::tabPlace(selectedDropdownTypeIndex, types.size())];
}

jsonio::Array& AppConfigDropdownOptionsMixin::currentDropdownData()
{
    // A type that was not loaded gets an empty working list here, and without a loaded copy beside
    // it that list then counts as changed.
    return dropdownData[selectedDropdownType().key];
}

void AppConfigDropdownOptionsMixin::selectDropdownType(int index)
{
    if (index < 0 || index >= int(dropdownTypes().size()))
        return;
    selectedDropdownTypeIndex.set(index);
    // Raised before the redraw, so that the redraw already finds the loading state.
    isLoadingDropdownData.set(true);
    m_host.rebuild();
    m_host.markDirty();
    // Only the last of quick switches brings its list in.
    m_typeSwitchTimer.cancel();
    m_typeSwitchTimer = fw::Clock::instance().singleShot(kTypeSwitchDelay, nullptr, [this] {
        // The working lists are already in memory, so the delayed step only lowers the flag and
        // redraws. It uses this object, which is why the destructor and the dispose both cancel
        // the timer.
        isLoadingDropdownData.set(false);
        m_host.rebuild();
        m_host.markDirty();
    });
}

QString AppConfigDropdownOptionsMixin::generateNextId(const jsonio::Array& list)
{
    // Starting from 0 makes the first id of an empty list "001". Ids "007", "EXP-12" and "x" give
    // a highest number of 12, so the next id is "013".
    int64_t highest = 0;
    for (const jsonio::Value& v : list) {
        const auto* item = v.if_object();
        const QString id = item ? app_config_lists::textOf(*item, "id") : QString();
        if (id.isEmpty())
            continue;
        bool whole = false;
        const qlonglong n = id.toLongLong(&whole);
        // A negative id such as "-5" parses as whole but cannot raise the highest number above its
        // start of 0.
        if (whole) {
            highest = std::max<int64_t>(highest, n);
            continue;
        }
        // The first run of digits in an id such as "EXP-12".
        qsizetype from = 0;
        while (from < id.size() && !id[from].isDigit())
            ++from;
        qsizetype to = from;
        while (to < id.size() && id[to].isDigit())
            ++to;
        // Only the first run counts: "A1-20" gives 1, not 20. An id without digits leaves both
        // ends equal and is passed over, and a run too long for 64 bits converts to 0.
        if (to > from)
            highest = std::max<int64_t>(highest, id.mid(from, to - from).toLongLong());
    }
    // Pads to three digits without cutting longer numbers: 7 becomes "007" and 1000 stays "1000".
    return QStringLiteral("%1").arg(highest + 1, 3, 10, QLatin1Char('0'));
}

void AppConfigDropdownOptionsMixin::addDropdownOption()
{
    jsonio::Array& list = currentDropdownData();
    jsonio::Object item;
    item["id"] = jsonio::toJsonString(generateNextId(list));
    // In a list numbered 0 to 2 the new entry gets 3 and so sorts last.
    item["showOrder"] = int64_t(list.size());
    item["isAvailable"] = true;
    // The blank key and label are reported by validation until they are filled in. Their presence
    // also decides that later edits of this entry go to "transId" and "label".
    item["transId"] = "";
    item["label"] = "";
    list.push_back(std::move(item));
    m_host.rebuild();
    m_host.markDirty();
}

QString AppConfigDropdownOptionsMixin::textKeyOf(const jsonio::Object& item)
{
    // The presence of the field decides, not its content: an entry with an empty "transId" and a
    // filled "key" reads as empty.
    return app_config_lists::textOf(item, item.contains("transId") ? "transId" : "key");
}

QString AppConfigDropdownOptionsMixin::nameOf(const jsonio::Object& item)
{
    return app_config_lists::textOf(item, item.contains("name") ? "name" : "label");
}

QString AppConfigDropdownOptionsMixin::textKeyField(const jsonio::Object& item)
{
    // Must choose as textKeyOf does, or an edit would land in a field that is not the one
    // displayed.
    return item.contains("transId") ? QStringLiteral("transId") : QStringLiteral("key");
}

QString AppConfigDropdownOptionsMixin::nameField(const jsonio::Object& item)
{
    return item.contains("name") ? QStringLiteral("name") : QStringLiteral("label");
}

void AppConfigDropdownOptionsMixin::updateDropdownOptionField(int row, const QString& field, const jsonio::Value& value)
{
    jsonio::Array& list = currentDropdownData();
    // A row that no longer exists, or one whose stored value is not an object, is ignored.
    if (row < 0 || row >= int(list.size()) || !list[size_t(row)].is_object())
        return;
    jsonio::Object& item = list[size_t(row)].as_object();
    static const QStringList texts = {"transId", "key", "name", "label"};
    const std::string name = field.toStdString();
    // Texts are stored as given. Availability turns anything but a true boolean into false, and a
    // typed order of " 4 " becomes 4 while "-2" or "abc" becomes 0.
    if (texts.contains(field))
        item[name] = value;
    else if (field == QLatin1String("isAvailable"))
        item[name] = value.is_bool() && value.get_bool();
    else if (field == QLatin1String("showOrder"))
        item[name] = value.is_string() ? app_config_lists::wholeFromText(jsonio::toQString(value.get_string()))
                                       : app_config_lists::wholeOf(&value);
    else
        return;
    // A field edit only sets the mark: nothing is redrawn, and a changed show order moves no row
    // before the write-back.
    m_host.markDirty();
}

void AppConfigDropdownOptionsMixin::deleteDropdownOption(int row)
{
    jsonio::Array& list = currentDropdownData();
    // The rows left are renumbered by position, which replaces any show order typed into them.
    if (!app_config_lists::removeAndRenumber(list, row))
        return;
    m_host.rebuild();
    m_host.markDirty();
}

QStringList AppConfigDropdownOptionsMixin::messagesFor(const jsonio::Array& list)
{
    QStringList messages;
    for (size_t i = 0; i < list.size(); ++i) {
        const auto* item = list[i].if_object();
        const jsonio::Object empty;
        // An entry that is not an object is checked as an empty one, so it yields both messages.
        const jsonio::Object& entry = item ? *item : empty;
        const QString place = QStringLiteral("Item #%1").arg(i + 1);
        if (textKeyOf(entry).trimmed().isEmpty())
            messages << place + QStringLiteral(": Translation Key is required");
        if (nameOf(entry).trimmed().isEmpty())
            messages << place + QStringLiteral(": Name is required");
    }
    return messages;
}

bool AppConfigDropdownOptionsMixin::dropdownListChanged(const QString& key) const
{
    return app_config_lists::listChanged(dropdownData, m_loaded, key);
}

QStringList AppConfigDropdownOptionsMixin::validateAllDropdownOptions()
{
    QStringList all;
    // A list that counts as changed is present in the working map, so the lookup by key below adds
    // nothing to it.
    for (const DropdownType& type : dropdownTypes())
        if (dropdownListChanged(type.key))
            all << app_config_lists::underTab(type.title, messagesFor(dropdownData[type.key]));
    return all;
}

void AppConfigDropdownOptionsMixin::flushDropdownOptionsToConfig()
{
    for (const DropdownType& type : dropdownTypes()) {
        if (!dropdownListChanged(type.key))
            continue;
        // Sorts a copy, so the rows being edited keep their places. The loaded copy is not
        // refreshed, so the list goes on counting as changed until the next load.
        jsonio::Array sorted = dropdownData[type.key];
        app_config_lists::sortByShowOrder(sorted);
        if (auto field = listField(type.configKey))
            m_host.config.*field = jsonio::JsonList(std::move(sorted));
    }
}

void AppConfigDropdownOptionsMixin::disposeDropdownOptionsEditor()
{
    // With both maps empty every list counts as unchanged, so a later validation or write-back
    // does nothing.
    m_typeSwitchTimer.cancel();
    dropdownData.clear();
    m_loaded.clear();
}
