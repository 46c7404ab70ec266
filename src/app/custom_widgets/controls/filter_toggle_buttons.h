// A row of pill buttons for a few keyed choices (a chart's period levels: "Yearly", "Monthly",
// …). The chosen pill is tinted with a border, a pill under the pointer is tinted lighter. A
// tap reports the pill's key and changes nothing else: the parent hands the new key back with
// setSelectedKey, and only then does the highlight move.
//
//     auto* b = new kit::FilterToggleButtons({{"yearly", "Yearly"}, {"monthly", "Monthly"}},
//                                            [c](const QString& key) { c->onPeriod(key); }, "yearly");
#pragma once

#include "app/custom_widgets/controls/filter_dropdown.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>
#include <vector>

class QPushButton;

namespace kit {

class FilterToggleButtons : public QWidget {
public:
    // The pills are named "filterToggle_<key>".
    FilterToggleButtons(std::vector<FilterOption> options, std::function<void(const QString&)> onChanged,
                        std::optional<QString> selectedKey, QWidget* parent = nullptr);

    void setSelectedKey(const std::optional<QString>& key);
    const std::optional<QString>& selectedKey() const { return m_selected; }
    const std::optional<QString>& hoveredKey() const { return m_hovered; }
    // How a pill is drawn now: selected, hovered (and not selected), or plain.
    enum class Look { selected, hovered, plain };
    Look lookOf(const QString& key) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restyle();

    std::vector<FilterOption> m_options;
    std::function<void(const QString&)> m_onChanged;
    std::optional<QString> m_selected;
    std::optional<QString> m_hovered;
    std::vector<QPushButton*> m_pills;
};

} // namespace kit
