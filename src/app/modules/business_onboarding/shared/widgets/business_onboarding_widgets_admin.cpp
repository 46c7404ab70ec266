// The platform team's settings panel of a business: its features at a glance, its loyalty
// rules as the business set them, and the sections the team may change for it.
#include "app/base/number_format.h"
#include "app/modules/business_onboarding/shared/widgets/business_onboarding_widgets_parts.h"

#include "app/base/json/json_map.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/status_colors.h"
#include "framework/region.h"

#include <boost/json.hpp>

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace onboardingui {

namespace {

int64_t onbWhole(const jsonio::Object* map, const char* key, int64_t fallback)
{
    const auto* value = map ? map->if_contains(key) : nullptr;
    if (!value)
        return fallback;
    if (value->is_int64())
        return value->get_int64();
    if (value->is_uint64())
        return int64_t(value->get_uint64());
    if (value->is_double())
        return int64_t(value->get_double());
    return fallback;
}

bool onbFlag(const jsonio::Object* map, const char* key)
{
    const auto* value = map ? map->if_contains(key) : nullptr;
    return value && value->is_bool() && value->get_bool();
}

const jsonio::Object* onbChild(const jsonio::Object& map, const char* key)
{
    const auto* value = map.if_contains(key);
    return value ? value->if_object() : nullptr;
}

QWidget* onbChip(const QString& name, const QString& label, bool on, QColor accent)
{
    const QColor colour = on ? accent : QColor(0x9CA3AF);
    auto* chip = new kitcards::ThemedCard({.borderWidth = 1,
                                           .border = {colourAtOpacity(colour, 0.35), colourAtOpacity(colour, 0.35)},
                                           .radius = customSizeScaler(10),
                                           .fill = ModeColor{colourAtOpacity(colour, 0.12), colourAtOpacity(colour, 0.12)}});
    chip->setObjectName(name);
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(onbPx(8), onbPx(3), onbPx(8), onbPx(3));
    auto* text = new CardText(label, 12, 700, {colour, colour}, CardText::Lines::OneLineElided);
    text->setMinimumWidth(QFontMetrics(kitcards::cardFont(12, 700)).horizontalAdvance(label) + 2);
    row->addWidget(text);
    chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return chip;
}

QWidget* onbDetailTile(const QString& label, const QString& value, const QString& note = {})
{
    auto* tile = new QWidget;
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(0, onbPx(2), 0, onbPx(2));
    row->addWidget(onbText(label, 13, 400, kit::formMutedInk()), 5);
    auto* right = new QVBoxLayout;
    auto* shown = onbText(value, 13, 700, kit::formInk());
    shown->setAlignment(Qt::AlignRight);
    right->addWidget(shown);
    if (!note.isEmpty()) {
        auto* small = onbText(note, 11, 400, kit::formMutedInk());
        small->setAlignment(Qt::AlignRight);
        right->addWidget(small);
    }
    row->addLayout(right, 4);
    return tile;
}

QWidget* onbDetailGroup(const QString& title, char16_t icon, const std::vector<QWidget*>& tiles)
{
    auto* box = new kitcards::ThemedCard({.borderWidth = 1, .border = kit::formBorder(), .radius = customSizeScaler(10)});
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(onbPx(12), onbPx(10), onbPx(12), onbPx(10));
    column->setSpacing(onbPx(6));
    auto* header = new QHBoxLayout;
    header->addWidget(onbIcon(icon, 16, onbPrimary()));
    header->addWidget(onbText(title, 13, 700, kit::formInk()), 1);
    column->addLayout(header);
    std::vector<QWidget*> cells(tiles);
    auto* grid = new QWidget;
    auto* gridLayout = new QGridLayout(grid);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setHorizontalSpacing(onbPx(8));
    gridLayout->setVerticalSpacing(onbPx(6));
    for (size_t i = 0; i < cells.size(); ++i)
        gridLayout->addWidget(cells[i], int(i / 2), int(i % 2));
    column->addWidget(grid);
    return box;
}

// The business's loyalty rules, shown and not edited here.
QWidget* onbLoyaltyRulesPanel(bool programOn, bool loading, const QString& error, const std::optional<jsonio::JsonMap>& settings)
{
    auto* panel = new kitcards::ThemedCard({.borderWidth = 1, .border = kit::formBorder(), .radius = customSizeScaler(12)});
    panel->setObjectName(QStringLiteral("loyaltyRulesPanel"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(onbPx(14), onbPx(12), onbPx(14), onbPx(12));
    column->setSpacing(onbPx(8));
    const QColor pink(0xEC4899);
    auto* header = new QHBoxLayout;
    header->addWidget(onbIcon(0xe88e, 18, kit::formMutedInk()));
    header->addWidget(onbText(QStringLiteral("Loyalty rules (read-only)"), 14, 700, kit::formInk()), 1);
    header->addWidget(onbChip(QStringLiteral("loyaltyBusinessChip"),
                              programOn ? QStringLiteral("Business ON") : QStringLiteral("Business OFF"), programOn, pink));
    column->addLayout(header);
    column->addWidget(onbText(QStringLiteral("Rates and rules below are managed from Loyalty Settings. Use the switch above to "
                                             "turn the program on or off for this business."),
                              12, 400, kit::formMutedInk()));
    if (loading) {
        column->addWidget(onbText(QStringLiteral("Loading…"), 12, 400, kit::formMutedInk()));
        return panel;
    }
    if (!error.trimmed().isEmpty()) {
        auto* shown = onbText(error, 13, 500, {QColor(0xDC2626), QColor(0xF87171)});
        shown->setObjectName(QStringLiteral("loyaltyRulesError"));
        column->addWidget(shown);
        return panel;
    }
    if (!settings) {
        auto* none = onbText(QStringLiteral("Loyalty rules are not available yet."), 13, 400, kit::formMutedInk());
        none->setObjectName(QStringLiteral("loyaltyRulesMissing"));
        column->addWidget(none);
        return panel;
    }
    const jsonio::Object& map = settings->get();
    const bool rulesOn = onbFlag(&map, "enabled");
    auto* status = new QHBoxLayout;
    status->addWidget(onbChip(QStringLiteral("loyaltyRulesChip"),
                              rulesOn ? QStringLiteral("Rules active") : QStringLiteral("Rules paused"), rulesOn,
                              AppColors::primary()));
    if (!programOn && rulesOn)
        status->addWidget(onbText(QStringLiteral("Rules exist but business program is off."), 12, 500, kit::formMutedInk()), 1);
    else
        status->addStretch(1);
    column->addLayout(status);
    const jsonio::Object* earn = onbChild(map, "earnRate");
    const jsonio::Object* redeem = onbChild(map, "redeemRate");
    const auto number = [](int64_t v) { return QString::number(v); };
    column->addWidget(onbDetailGroup(
        QStringLiteral("Earn points"), 0xe8d0,
        {onbDetailTile(QStringLiteral("Spend per point"), number_format::withCurrency(number(onbWhole(earn, "spendPerPoint", 100))),
                       QStringLiteral("spent = 1 pt")),
         onbDetailTile(QStringLiteral("Min order to earn"),
                       number_format::withCurrency(number(onbWhole(earn, "minOrderAmount", 0))))}));
    const int64_t expiry = onbWhole(&map, "expiryDays", 0);
    column->addWidget(
        onbDetailGroup(QStringLiteral("Redeem points"), 0xe8b1,
                       {onbDetailTile(QStringLiteral("Points per Rs. 1 off"),
                                      number(onbWhole(redeem, "pointsPerRupee", 10)) + QStringLiteral(" pts")),
                        onbDetailTile(QStringLiteral("Min points to redeem"),
                                      number(onbWhole(redeem, "minPointsToRedeem", 10)) + QStringLiteral(" pts")),
                        onbDetailTile(QStringLiteral("Max points / order"),
                                      number(onbWhole(redeem, "maxRedeemPerOrder", 500)) + QStringLiteral(" pts")),
                        onbDetailTile(QStringLiteral("Max discount / order"),
                                      number(onbWhole(redeem, "maxRedeemPctOfSubtotal", 50)) + QStringLiteral("%")),
                        onbDetailTile(QStringLiteral("Points validity"),
                                      expiry > 0 ? number(expiry) + QStringLiteral(" days") : QStringLiteral("No expiry"))}));
    auto* chips = new QHBoxLayout;
    chips->setSpacing(onbPx(6));
    for (const auto& [key, label] :
         {std::pair{"excludeDeliveryFee", "Exclude delivery fee"}, std::pair{"excludeWhenCouponApplied", "Block with promo"},
          std::pair{"excludeDiscountedAmount", "Exclude discounted amt"}})
        chips->addWidget(onbChip(QStringLiteral("loyaltyRule_") + QString::fromLatin1(key), QString::fromLatin1(label),
                                 onbFlag(&map, key), status_colors::goodStrong()));
    chips->addStretch(1);
    column->addWidget(onbText(QStringLiteral("Earning rules"), 13, 700, kit::formInk()));
    column->addLayout(chips);
    return panel;
}

} // namespace

QWidget* superAdminSettingsPanel(const std::shared_ptr<Controller>& c)
{
    std::weak_ptr<Controller> weak = c;
    std::vector<kit::FormSection> sections;
    auto* tax = new QWidget;
    auto* tc = onbColumn(tax, 12);
    tc->addWidget(onbTaxRates(c));
    tc->addWidget(onbServiceCharge(c, false));
    sections.push_back(onbSection(QStringLiteral("superAdminTaxCard"), kIconReceipt, QStringLiteral("Tax & minimum order"),
                                  QStringLiteral("Operational fields you can update anytime"), {onbPart(tax)}));
    auto* loyalty = new QWidget;
    auto* lc = onbColumn(loyalty, 14);
    lc->addWidget(onbSwitch(
        QStringLiteral("loyaltyProgramSwitch"), QStringLiteral("Enable loyalty program"), QString(), c->loyaltyProgramEnabled,
        [weak](bool v) {
            if (auto alive = weak.lock())
                alive->setLoyaltyProgramEnabled(v);
        },
        true));
    auto* rules = new fw::Region([weak](QVBoxLayout* layout) {
        auto ctl = weak.lock();
        if (!ctl)
            return;
        layout->addWidget(onbLoyaltyRulesPanel(ctl->loyaltyProgramEnabled.value(), ctl->loyaltyLoading.value(),
                                               ctl->loyaltyError.value(), ctl->loyaltySettings.value()));
    });
    rules->watch(c->loyaltyLoading);
    rules->watch(c->loyaltyError);
    rules->watch(c->loyaltySettings);
    rules->watch(c->loyaltyProgramEnabled);
    lc->addWidget(rules);
    sections.push_back(onbSection(QStringLiteral("superAdminLoyaltyCard"), kIconLoyalty, QStringLiteral("Loyalty program"),
                                  QStringLiteral("Turn the program on or off for this business"), {onbPart(loyalty)}));
    sections.push_back(onbSection(QStringLiteral("superAdminPosCard"), kIconMenu, QStringLiteral("POS order types"),
                                  QStringLiteral("Dine in, take away, home delivery, and table rules at POS."),
                                  {onbPart(onbPosSettings(c))}));
    auto* note = onbText(QStringLiteral("System-managed settings: visibility and inventory below are configured by the system "
                                        "administrator."),
                         13, 500, kit::formMutedInk());
    const auto pill = [](const QString& name, const QString& label, bool on) {
        auto* row = new kitcards::ThemedCard({.borderWidth = 1, .border = kit::formBorder(), .radius = customSizeScaler(10)});
        row->setObjectName(name);
        auto* r = new QHBoxLayout(row);
        r->setContentsMargins(onbPx(12), onbPx(8), onbPx(12), onbPx(8));
        r->addWidget(onbText(label, 14, 600, on ? ModeColor{QColor(0x16A34A), QColor(0x4ADE80)} : kit::formMutedInk()), 1);
        r->addWidget(onbText(on ? QStringLiteral("ON") : QStringLiteral("OFF"), 12, 700, kit::formInk()));
        return row;
    };
    sections.push_back(onbSection(
        QStringLiteral("superAdminConfigCard"), kIconTune, QStringLiteral("Your configuration"),
        QStringLiteral("Visibility and inventory — set by system admin"),
        {onbPart(note),
         onbPair(onbPart(pill(QStringLiteral("configActive"), QStringLiteral("Active"), c->isActive.value())),
                 onbPart(pill(QStringLiteral("configInventory"), QStringLiteral("Inventory"), c->inventoryEnabled.value())),
                 560)}));
    return onbTab(QStringLiteral("onboardingSuperAdmin"), std::move(sections));
}

} // namespace onboardingui
