#include "app/custom_widgets/controls/choice_chips.h"

#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/cards/flow_layout.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"
#include "app/theme/theme_tokens.h"
#include "framework/subscription.h"

#include <QtWidgets/QPushButton>

namespace kit {

namespace choice_chips {

QString chipStyle(bool chosen, bool enabled)
{
    const QColor primary = AppColors::primary();
    QColor fill = chosen ? primary : QColor(Qt::transparent);
    QColor ink = chosen ? AppColors::whiteStatic() : formInk().now();
    QColor edge = chosen ? primary : formBorder().now();
    if (!enabled) {
        fill.setAlphaF(chosen ? 0.5 : 0.0);
        ink.setAlphaF(0.5);
        edge.setAlphaF(0.5);
        // Half a light ink over the dark card falls short of a plain reading contrast; the muted
        // ink reads there and still looks faded beside a chip that can be pressed.
        if (!chosen && ThemeState::instance().isDark().value())
            ink = formMutedInk().dark;
    }
    return QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: %4px; padding: %5px %6px; "
                          "font-size: 13px; font-weight: %7; }")
        .arg(fill.name(QColor::HexArgb), ink.name(QColor::HexArgb), edge.name(QColor::HexArgb))
        .arg(theme::radius::chip)
        .arg(theme::space::s)
        .arg(theme::space::xl)
        .arg(chosen ? 600 : 500);
}

QString toggleChipRule(const QString& selector, const ToggleChipColours& c)
{
    return QStringLiteral("%1 { background: %2; color: %3; border: 1px solid %4; }")
        .arg(selector, c.fill.name(QColor::HexArgb), c.ink.name(QColor::HexArgb), c.edge.name(QColor::HexArgb));
}

QString toggleChipStyle(bool dark)
{
    return QStringLiteral("QPushButton { border-radius: 17px; padding: 0 16px; }")
        + toggleChipRule(QStringLiteral("QPushButton"), toggleChipColours(dark, false, true))
        + toggleChipRule(QStringLiteral("QPushButton:checked"), toggleChipColours(dark, true, true))
        + toggleChipRule(QStringLiteral("QPushButton:disabled"), toggleChipColours(dark, false, false))
        + toggleChipRule(QStringLiteral("QPushButton:checked:disabled"), toggleChipColours(dark, true, false));
}

} // namespace choice_chips

ToggleChipColours toggleChipColours(bool dark, bool chosen, bool enabled)
{
    const QColor blue(0x1F6FEB);
    if (chosen)
        return {blue, AppColors::whiteStatic(), blue};
    const QColor clear(Qt::transparent);
    if (!dark) {
        // Light keeps its look: the card's ink on an outlined chip, the toolkit's faded ink when
        // the chip cannot be pressed.
        QColor faded = AppColors::blackStatic();
        faded.setAlphaF(0.38f);
        return {clear, enabled ? AppColors::blackStatic() : faded, QColor(0xC9CED6)};
    }
    // Dark: a faded light ink over the dark card all but vanished, so a chip that cannot be
    // pressed takes the muted ink, which still reads plainly there.
    return {clear, enabled ? formInk().dark : formMutedInk().dark, enabled ? QColor(0x4B5563) : formBorder().dark};
}

QPushButton* toggleChip(const QString& text, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setCheckable(true);
    button->setMinimumHeight(34);
    kitlooks::followTheme(button,
                          [button] { button->setStyleSheet(choice_chips::toggleChipStyle(ThemeState::instance().isDark().value())); });
    return button;
}

QPushButton* choiceChip(const QString& text, bool chosen, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    kitlooks::followTheme(button, [button, chosen] { button->setStyleSheet(choice_chips::chipStyle(chosen, true)); });
    return button;
}

QWidget* choiceChips(std::vector<ChipChoice> chips, QString selected, std::function<void(const QString& key)> onSelect,
                     const QString& names, QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setObjectName(names);
    auto* flow = new kitcards::FlowLayout(theme::space::m, theme::space::m, row);
    std::vector<std::pair<QPushButton*, ChipChoice>> made;
    for (const ChipChoice& chip : chips) {
        auto* button = new QPushButton(chip.label, row);
        button->setObjectName(names + QLatin1Char('_') + chip.key);
        button->setCheckable(true);
        button->setChecked(chip.key == selected);
        button->setEnabled(chip.enabled);
        button->setCursor(chip.enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
        QObject::connect(button, &QPushButton::clicked, button, [button, key = chip.key, onSelect] {
            // The row is drawn from the owner's state: a press asks for the choice, the owner's
            // redraw shows it.
            button->setChecked(!button->isChecked());
            if (onSelect)
                onSelect(key);
        });
        flow->addWidget(button);
        made.emplace_back(button, chip);
    }
    const auto restyle = [made, selected] {
        for (const auto& [button, chip] : made)
            button->setStyleSheet(choice_chips::chipStyle(chip.key == selected, chip.enabled));
    };
    restyle();
    auto* watch = new fw::SubscriptionBag;
    *watch += ThemeState::instance().isDark().subscribe([restyle](const bool&) { restyle(); });
    QObject::connect(row, &QObject::destroyed, [watch] { delete watch; });
    return row;
}

} // namespace kit
