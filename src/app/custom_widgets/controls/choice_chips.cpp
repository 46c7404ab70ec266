#include "app/custom_widgets/controls/choice_chips.h"

#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/cards/flow_layout.h"
#include "app/shell/theme/app_colors.h"
#include "app/shell/theme/theme_state.h"
#include "app/shell/theme/theme_tokens.h"
#include "framework/signal.h"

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
    }
    return QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: %4px; padding: %5px %6px; "
                          "font-size: 13px; font-weight: %7; }")
        .arg(fill.name(QColor::HexArgb), ink.name(QColor::HexArgb), edge.name(QColor::HexArgb))
        .arg(theme::radius::chip)
        .arg(theme::space::s)
        .arg(theme::space::xl)
        .arg(chosen ? 600 : 500);
}

} // namespace choice_chips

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
