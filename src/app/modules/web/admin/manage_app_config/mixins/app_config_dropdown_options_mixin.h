// The "Drop Down Options" section of the app-configuration editor: the seven lists of choices
// the businesses pick from (expense categories, order rejection and refund reasons, waste
// reasons, and the leave and payroll lists), edited on working copies that a save writes back.
//
// A list the administrator did not change is left in the configuration as it was stored and is
// neither validated nor sent: a stored entry this editor cannot show (the leave and payroll lists
// have no tab) never blocks a save, and a list is never rewritten only because it was read.
#pragma once

#include "app/base/json/json_fwd.h"
#include "framework/clock.h"
#include "framework/rx.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <boost/json/array.hpp>

#include <map>
#include <vector>

class ManageAppConfigHost;
struct AppConfig;

struct DropdownType {
    QString key;
    QString title;
    QString configKey;
    bool hasTab = true;
};

class AppConfigDropdownOptionsMixin {
public:
    explicit AppConfigDropdownOptionsMixin(ManageAppConfigHost& host);
    ~AppConfigDropdownOptionsMixin() { m_typeSwitchTimer.cancel(); }
    AppConfigDropdownOptionsMixin(const AppConfigDropdownOptionsMixin&) = delete;
    AppConfigDropdownOptionsMixin& operator=(const AppConfigDropdownOptionsMixin&) = delete;

    // The seven lists, in tab and validation order.
    static const std::vector<DropdownType>& dropdownTypes();

    fw::Rx<int> selectedDropdownTypeIndex{0};
    fw::Rx<bool> isLoadingDropdownData{false};
    // The working list of each type, by key.
    std::map<QString, jsonio::Array> dropdownData;

    void loadAllDropdownData();
    void loadDropdownData(const DropdownType& type, const AppConfig& config);
    const DropdownType& selectedDropdownType() const;
    jsonio::Array& currentDropdownData();
    // Shows the placeholder and marks the editor changed, also for the tab already selected; the
    // list comes in 300 ms after the last switch.
    void selectDropdownType(int index);
    static constexpr fw::Millis kTypeSwitchDelay{300};
    void addDropdownOption();
    // `field` is "transId", "key", "name", "label", "showOrder" (its text read as a whole number)
    // or "isAvailable"; any other field stores nothing.
    void updateDropdownOptionField(int row, const QString& field, const jsonio::Value& value);
    void deleteDropdownOption(int row);
    // The messages of every changed list, each after its title.
    QStringList validateAllDropdownOptions();
    // Writes every changed list back into the configuration, in show order.
    void flushDropdownOptionsToConfig();
    void disposeDropdownOptionsEditor();

    // An entry's text key ("transId", else "key") and name ("name", else "label").
    static QString textKeyOf(const jsonio::Object& item);
    static QString nameOf(const jsonio::Object& item);
    // The field an edit of the text key or the name writes, by what the entry already has.
    static QString textKeyField(const jsonio::Object& item);
    static QString nameField(const jsonio::Object& item);
    // The next id after the highest number found in the list's ids, three digits at least.
    static QString generateNextId(const jsonio::Array& list);
    bool dropdownListChanged(const QString& key) const;

private:
    static QStringList messagesFor(const jsonio::Array& list);

    ManageAppConfigHost& m_host;
    // Each working list as it was loaded, to tell an edited list from one only read.
    std::map<QString, jsonio::Array> m_loaded;
    fw::Timer m_typeSwitchTimer;
};
