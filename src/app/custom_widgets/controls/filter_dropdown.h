// A compact drop-down of a few keyed choices (periods such as "Today", "1 Week"): a closed face
// the kit draws (the chosen label, and a down arrow when asked) and, on a press, a menu of every
// choice with the parent's choice tinted and checked. The control leaves the selection to its
// parent: a choice is reported by key, and the parent hands the new key back with
// setSelectedKey.
//
// A form's drop-down takes the same piece: a leading glyph on the face, a hint shown while no
// listed option is chosen, a small badge beside an option's label, and a face as wide as its
// place in the layout.
//
//     kit::FilterDropdownOptions o;
//     o.options = {{"TODAY", "Today"}, {"WEEK", "1 Week", "1W"}};
//     o.selectedKey = "TODAY";
//     o.onChanged = [c](const QString& key) { c->onPeriod(key); };
//     auto* d = new kit::ProfessionalFilterDropdown(std::move(o));
#pragma once

#include "app/theme/material_icon.h"

#include <QtCore/QMargins>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>
#include <vector>

class QMenu;

namespace kit {

struct FilterOption {
    QString key;
    std::optional<QString> value;      // the label; the key is shown in the menu when absent
    std::optional<QString> shortLabel; // a shorter label for the closed face
    std::optional<QString> badge;      // a small pill after the label, in the menu and on the face
};

struct FilterDropdownOptions {
    std::vector<FilterOption> options;
    std::optional<QString> selectedKey;
    std::function<void(const QString&)> onChanged;
    int width = 110; // the closed face, before the size scaler
    int height = 35;
    int menuWidth = 200;
    int menuRowHeight = 40; // each entry of the open menu, before the size scaler
    int radius = 10;
    QMargins padding{10, 0, 10, 0};
    std::optional<QColor> fillColor;   // the soft primary tint when absent
    std::optional<QColor> borderColor; // the palette's border grey when absent
    bool useShortLabel = false;
    bool showArrow = true;
    std::optional<MaterialIcon> leadingIcon; // drawn before the face's text
    QString hint;                            // shown, muted, while the key names no option
    bool fillWidth = false;                  // the face takes its layout's width; the menu matches it
    // The chosen entry of the menu: its text and check mark in this colour, on no tint of its own
    // (else the drop-down's indigo on its soft tint).
    std::optional<QColor> chosenInk;
};

class ProfessionalFilterDropdown : public QWidget {
public:
    explicit ProfessionalFilterDropdown(FilterDropdownOptions options, QWidget* parent = nullptr);
    ~ProfessionalFilterDropdown() override;

    // The parent's new choice. The same key as before changes nothing; another key becomes the
    // current one unless the menu already holds it.
    void setSelectedKey(const std::optional<QString>& key);

    // The label of the first option with that key; none when no option has it or it has no label.
    static std::optional<QString> labelOf(const std::vector<FilterOption>& options, const std::optional<QString>& key);
    static std::optional<QString> shortOf(const std::vector<FilterOption>& options, const std::optional<QString>& key);
    // The closed face's text: the short label when asked for and not empty, else the label,
    // else empty.
    static QString closedLabel(const std::vector<FilterOption>& options, const std::optional<QString>& key, bool useShortLabel);

    QString shownLabel() const;
    // The chosen option's badge, empty when it has none or no option is chosen.
    QString shownBadge() const;
    // True while the face shows the hint: the key names no listed option.
    bool showsHint() const;
    const std::optional<QString>& selectedKey() const { return m_options.selectedKey; }
    // The value the menu starts on: the parent's key until a choice is made in the menu.
    const std::optional<QString>& currentValue() const { return m_current; }
    // The open menu, or null while closed.
    QMenu* openMenu() const;
    // Opens the menu under the face, as a press does; it runs until chosen or dismissed.
    void showMenu();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void choose(const QString& key);

    FilterDropdownOptions m_options;
    std::optional<QString> m_current;
    // Cleared by Qt when the menu goes, also while this dropdown is itself being destroyed (the
    // menu is its child, deleted after this object has stopped being a dropdown).
    QPointer<QMenu> m_menu;
};

} // namespace kit
