// The restaurant list's filter groups as a panel. In the sheet form (phone-sized windows) the
// choices are collected and handed over by "Apply Filters"; in the column form (large windows)
// every choice is handed over at once and there is no apply button.
#pragma once

#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class FiltersSidebarController;

class FiltersSidebarView : public QWidget {
public:
    enum class Form { sheet, column };
    struct Actions {
        // Sheet: the choices when "Apply Filters" is pressed. Column: the choices after each change.
        std::function<void(const QStringList& optionIds, const QStringList& categoryIds)> onChoices;
        std::function<void()> onClearFilters;
    };

    FiltersSidebarView(std::shared_ptr<FiltersSidebarController> controller, Form form, Actions actions,
                       QWidget* parent = nullptr);
    ~FiltersSidebarView() override;

    // Draws the groups again from the controller's state.
    void rebuild();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
