// The restaurant list's filter choices: three one-choice groups (Sort, Delivery Time, Star Rating)
// whose chosen option ids the list applies. The phone-sized sheet collects choices and hands them
// over on "Apply Filters" (a back action puts the applied ones back); the large-screen column
// hands every choice over at once.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <map>
#include <vector>

struct FilterOption {
    QString id;
    QString label;
};

struct FilterGroup {
    QString type = QStringLiteral("radio"); // "radio" or "checkBox"
    QString id;
    QString label;
    bool expandCollapse = true;
    bool showSearch = false;
    std::vector<FilterOption> options;
};

class FiltersSidebarController {
public:
    FiltersSidebarController();

    static std::vector<FilterGroup> builtInGroups();

    const std::vector<FilterGroup>& filterGroups() const { return m_groups; }
    QString selectedRadio(const QString& groupId) const;
    bool isExpanded(const QString& groupId) const;
    QString searchQuery(const QString& groupId) const;

    // The choices the list applied last become the selection and the backup.
    void initializeWithCurrentState(const QStringList& currentOptionIds, const QStringList& currentCategoryIds);
    void revertToBackup();
    void clearAllAppliedFilters();
    bool hasActiveFilters() const;
    // Non-empty choices in group order, without repeats.
    QStringList allSelectedRadios() const;
    QStringList allSelectedCheckboxes() const;

    // A tap on an option; false when it changed nothing (the option already chosen).
    bool chooseRadio(const QString& groupId, const QString& optionId);
    void toggleCheckbox(const QString& groupId, const QString& optionId);
    void toggleExpanded(const QString& groupId);
    void setSearchQuery(const QString& groupId, const QString& text);
    // The options a group shows under its search text.
    std::vector<FilterOption> shownOptions(const FilterGroup& group) const;

private:
    std::vector<FilterGroup> m_groups;
    std::map<QString, bool> m_expanded;
    std::map<QString, QString> m_radios;
    std::map<QString, QStringList> m_checkboxes;
    std::map<QString, QString> m_searches;
    std::map<QString, QString> m_radioBackup;
    std::map<QString, QStringList> m_checkboxBackup;
};
