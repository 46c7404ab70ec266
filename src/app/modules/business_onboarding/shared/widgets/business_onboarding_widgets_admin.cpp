// The platform team's settings panel of a business: its features at a glance, its loyalty
// rules as the business set them, and the sections the team may change for it.
#include "app/base/number_format.h"
#include "app/modules/business_onboarding/shared/widgets/business_onboarding_widgets_parts.h"

#include "app/base/json/json_map.h"
#include "app/custom_widgets/cards/flow_layout.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/onboarding_panel_colors.h"
#include "app/theme/status_colors.h"
#include "framework/region.h"

#include <boost/json.hpp>

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace onboardingui {

namespace {

// Reads a whole number from a settings object without trusting its shape. A null map, a missing
// key, or a value that is not a number (a JSON null or the string "100") gives the fallback, while
// a stored 0 is a real value and is returned as 0.
int64_t onbWhole(const jsonio::Object* map, const char* key, int64_t fallback)
{
    const auto* value = map ? map->if_contains(key) : nullptr;
    if (!value)
        return fallback;
    // JSON numbers can arrive as signed, unsigned or floating values, and each kind has its own
    // getter, so the kind is tested before the value is taken.
    if (value->is_int64())
        return value->get_int64();
    if (value->is_uint64())
        return int64_t(value->get_uint64());
    // The cast drops the fraction toward zero, so 12.9 is shown as 12.
    if (value->is_double())
        return int64_t(value->get_double());
    return fallback;
}

bool onbFlag(const jsonio::Object* map, const char* key)
{
    const auto* value = map ? map->if_contains(key) : nullptr;
    return value && value->is_bool() && value->get_bool();
}

// Gives a nested object, or null when the key is missing or holds something other than an object.
// The callers pass that null straight on to onbWhole, which answers it with the fallback. The
// pointer leads into the given map, so it must not outlive it.
const jsonio::Object* onbChild(const jsonio::Object& map, const char* key)
{
    const auto* value = map.if_contains(key);
    return value ? value->if_object() : nullptr;
}

// Draws a small rounded label whose text, border and fill all come from one colour: the accent
// when on, the shared off colour otherwise. The border uses it at 0.35 and the fill at 0.12, with
// the same pair for both modes.
QWidget* onbChip(const QString& name, const QString& label, bool on, QColor accent)
{
    const QColor colour = on ? accent : onboarding_colors::offMark();
    auto* chip = new kitcards::ThemedCard({.borderWidth = 1,
                                           .border = {colourAtOpacity(colour, 0.35), colourAtOpacity(colour, 0.35)},
                                           .radius = customSizeScaler(10),
                                           .fill = ModeColor{colourAtOpacity(colour, 0.12), colourAtOpacity(colour, 0.12)}});
    chip->setObjectName(name);
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(onbPx(8), onbPx(3), onbPx(8), onbPx(3));
    auto* text = new CardText(label, 12, 700, {colour, colour}, CardText::Lines::OneLineElided);
    // The text may elide, so its full width is set as the minimum, plus 2 for slack. The font
    // measured here has to match the 12 and 700 given to CardText above, or the label could be cut
    // or padded wrongly.
    text->setMinimumWidth(QFontMetrics(kitcards::cardFont(12, 700)).horizontalAdvance(label) + 2);
    row->addWidget(text);
    // Maximum keeps the chip from growing past its label when the row around it has room to spare.
    chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return chip;
}

// A line of label and value, the label taking 5 shares of the width and the value 4. The value
// column is right aligned so that the figures of several tiles line up at the right edge.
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
    // Without a note no second label is made, so the tile keeps the height of one line instead of
    // holding an empty one.
    if (!note.isEmpty()) {
        auto* small = onbText(note, 11, 400, kit::formMutedInk());
        small->setAlignment(Qt::AlignRight);
        right->addWidget(small);
    }
    row->addLayout(right, 4);
    return tile;
}

// A titled box that lays out ready-made tiles in the order given. The tiles are handed over to the
// form rows here, so a caller should build them fresh for each group and not use them elsewhere.
QWidget* onbDetailGroup(const QString& name, const QString& title, char16_t icon, const std::vector<QWidget*>& tiles)
{
    auto* box = new kitcards::ThemedCard({.borderWidth = 1, .border = kit::formBorder(), .radius = customSizeScaler(10)});
    box->setObjectName(name);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(onbPx(12), onbPx(10), onbPx(12), onbPx(10));
    column->setSpacing(onbPx(6));
    auto* header = new QHBoxLayout;
    header->addWidget(onbIcon(icon, 16, onbPrimary()));
    header->addWidget(onbText(title, 13, 700, kit::formInk()), 1);
    column->addLayout(header);
    // Two tiles to a row from 520 wide, else one under the other.
    for (size_t i = 0; i < tiles.size(); i += 2) {
        // The last tile of an odd count has no partner and takes a row alone. With five tiles, i
        // runs 0, 2, 4: the first two steps make pairs, and at 4 the test 5 < 5 fails, so tile 4
        // stands by itself.
        kit::FormRow row = i + 1 < tiles.size() ? onbPair(onbPart(tiles[i]), onbPart(tiles[i + 1]), 520) : onbPart(tiles[i]);
        column->addWidget(kit::formRowWidget(std::move(row)));
    }
    return box;
}

// A small chip of a loyalty rule: on, a check and the label in green; off, a cross in the muted ink.
QWidget* onbRuleChip(const QString& name, const QString& label, bool on)
{
    // The one ink colours the icon and the label, and when on also tints the border and fill. When
    // off, the border and fill come from the neutral form colours instead.
    const QColor ink = on ? status_colors::goodStrong() : onboarding_colors::offInk();
    auto* chip = new kitcards::ThemedCard(
        {.borderWidth = 1,
         .border = on ? ModeColor{colourAtOpacity(ink, 0.35), colourAtOpacity(ink, 0.35)} : kit::formBorder(),
         .radius = customSizeScaler(10),
         .fill = on ? ModeColor{colourAtOpacity(ink, 0.10), colourAtOpacity(ink, 0.16)} : ModeColor{onboarding_colors::offFillLight(), onboarding_colors::offFillDark()}});
    chip->setObjectName(name);
    // The state is also kept as a dynamic property, so it can be read from the widget without
    // looking at its colours or icon.
    chip->setProperty("on", on);
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(onbPx(8), onbPx(3), onbPx(8), onbPx(3));
    row->setSpacing(onbPx(4));
    row->addWidget(onbIcon(on ? kIconCheck : kIconCancel, 13, {ink, ink}));
    auto* text = new CardText(label, 12, 600, {ink, ink}, CardText::Lines::OneLineElided);
    text->setMinimumWidth(QFontMetrics(kitcards::cardFont(12, 600)).horizontalAdvance(label) + 2);
    row->addWidget(text);
    chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return chip;
}

// A line of an icon and a message in one colour, with some room above and below.
QWidget* onbEmptyState(const QString& name, char16_t icon, const QString& message, ModeColor colour)
{
    auto* box = new QWidget;
    box->setObjectName(name);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, onbPx(10), 0, onbPx(10));
    row->setSpacing(onbPx(8));
    // Top alignment keeps the icon beside the first line when the message takes several lines.
    row->addWidget(onbIcon(icon, 18, colour), 0, Qt::AlignTop);
    auto* text = onbText(message, 13, 500, colour);
    text->setObjectName(name + QStringLiteral("Text"));
    row->addWidget(text, 1);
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
    // This chip tells the business's own switch, programOn. The later chip tells the "enabled"
    // flag stored with the rules, and the two can differ.
    header->addWidget(onbChip(QStringLiteral("loyaltyBusinessChip"),
                              programOn ? QStringLiteral("Business ON") : QStringLiteral("Business OFF"), programOn, pink));
    column->addLayout(header);
    column->addWidget(onbText(QStringLiteral("Rates and rules below are managed from Loyalty Settings. Use the switch above to "
                                             "turn the program on or off for this business."),
                              12, 400, kit::formMutedInk()));
    // The states are tested in a fixed order, each returning early: loading, error, no settings,
    // then the rules. Loading comes first, so during a reload the spinner replaces any earlier
    // error or rules still held by the controller.
    if (loading) {
        auto* spinner = new KitSpinner(onbPx(18), onbPx(2), AppColors::primary());
        spinner->setObjectName(QStringLiteral("loyaltyRulesLoading"));
        column->addWidget(spinner, 0, Qt::AlignHCenter);
        return panel;
    }
    // An error made only of spaces counts as no error. The trimming is for this test alone; the
    // message is shown as it came.
    if (!error.trimmed().isEmpty()) {
        column->addWidget(onbEmptyState(QStringLiteral("loyaltyRulesError"), kIconError, error,
                                        {status_colors::badStrong(), onboarding_colors::errorInkDark()}));
        return panel;
    }
    // This check has to come before the settings are read below, since reaching into an empty
    // optional is not allowed. After it, a failed load and absent rules have both been answered
    // with a message.
    if (!settings) {
        column->addWidget(onbEmptyState(QStringLiteral("loyaltyRulesMissing"), kIconLoyalty,
                                        QStringLiteral("Loyalty rules are not available yet."), kit::formMutedInk()));
        return panel;
    }
    const jsonio::Object& map = settings->get();
    const bool rulesOn = onbFlag(&map, "enabled");
    auto* status = new QHBoxLayout;
    status->addWidget(onbChip(QStringLiteral("loyaltyRulesChip"),
                              rulesOn ? QStringLiteral("Rules active") : QStringLiteral("Rules paused"), rulesOn,
                              AppColors::primary()));
    // The hint appears for one of the four combinations: rules active while the business switch is
    // off. In the other three a stretch takes its place, so the chip stays at the left either way.
    if (!programOn && rulesOn)
        status->addWidget(onbText(QStringLiteral("Rules exist but business program is off."), 12, 500, kit::formMutedInk()), 1);
    else
        status->addStretch(1);
    column->addLayout(status);
    // Both rates are nested objects and may be missing. A null here is fine, as the tiles below
    // then show their fallbacks, such as 100 for the spend per point and 0 for the minimum order.
    const jsonio::Object* earn = onbChild(map, "earnRate");
    const jsonio::Object* redeem = onbChild(map, "redeemRate");
    const auto number = [](int64_t v) { return QString::number(v); };
    column->addWidget(onbDetailGroup(
        QStringLiteral("loyaltyEarnGroup"), QStringLiteral("Earn points"), 0xe8d0,
        {onbDetailTile(QStringLiteral("Spend per point"), number_format::withCurrency(number(onbWhole(earn, "spendPerPoint", 100))),
                       QStringLiteral("spent = 1 pt")),
         onbDetailTile(QStringLiteral("Min order to earn"),
                       number_format::withCurrency(number(onbWhole(earn, "minOrderAmount", 0))))}));
    // Zero, a negative number and a missing key all end up as "No expiry" below; a stored 90 shows
    // as "90 days".
    const int64_t expiry = onbWhole(&map, "expiryDays", 0);
    // These five tiles make two pairs and a single last row. With no redeemRate object they read
    // 10 pts, 10 pts, 500 pts and 50%. The validity comes from the top level of the settings, not
    // from the redeem rate, so it does not depend on that object.
    column->addWidget(
        onbDetailGroup(QStringLiteral("loyaltyRedeemGroup"), QStringLiteral("Redeem points"), 0xe8b1,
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
    auto* rulesBox = new kitcards::ThemedCard({.borderWidth = 1, .border = kit::formBorder(), .radius = customSizeScaler(10)});
    rulesBox->setObjectName(QStringLiteral("loyaltyEarningRules"));
    auto* rulesColumn = new QVBoxLayout(rulesBox);
    rulesColumn->setContentsMargins(onbPx(12), onbPx(10), onbPx(12), onbPx(10));
    rulesColumn->setSpacing(onbPx(8));
    auto* rulesHead = new QHBoxLayout;
    rulesHead->addWidget(onbIcon(kIconTune, 16, onbPrimary()));
    rulesHead->addWidget(onbText(QStringLiteral("Earning rules"), 13, 700, kit::formInk()), 1);
    rulesColumn->addLayout(rulesHead);
    auto* chipsHost = new QWidget;
    auto* chips = new kitcards::FlowLayout(onbPx(6), onbPx(6), chipsHost);
    // The key does two jobs: it is looked up as a flag at the top level of the settings, and it
    // ends the chip's object name, as in loyaltyRule_excludeDeliveryFee. Renaming a key therefore
    // changes both. A flag that is missing shows as off.
    for (const auto& [key, label] :
         {std::pair{"excludeDeliveryFee", "Exclude delivery fee"}, std::pair{"excludeWhenCouponApplied", "Block with promo"},
          std::pair{"excludeDiscountedAmount", "Exclude discounted amt"}})
        chips->addWidget(
            onbRuleChip(QStringLiteral("loyaltyRule_") + QString::fromLatin1(key), QString::fromLatin1(label), onbFlag(&map, key)));
    rulesColumn->addWidget(chipsHost);
    column->addWidget(rulesBox);
    return panel;
}

// What a settings section lets its reader do, said at the end of its heading.
enum class SectionBadge { none, editable, viewOnly };

// Draws the badge for editable in green and treats whatever else it is given as view only. The
// value none would thus come out as "View only", which is why onbSettingsSection filters it before
// asking for a badge.
QWidget* onbSectionBadge(SectionBadge badge, QWidget* parent)
{
    const bool editable = badge == SectionBadge::editable;
    const QColor green = status_colors::goodStrong();
    auto* chip = new kitcards::ThemedCard(
        {.borderWidth = 1,
         .border = editable ? ModeColor{colourAtOpacity(green, 0.35), colourAtOpacity(green, 0.35)} : kit::formBorder(),
         .radius = customSizeScaler(10),
         .fill = editable ? ModeColor{colourAtOpacity(green, 0.10), colourAtOpacity(green, 0.16)}
                          : ModeColor{onboarding_colors::offFillLight(), onboarding_colors::offFillDark()}},
        parent);
    chip->setObjectName(QStringLiteral("sectionBadge"));
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(onbPx(8), onbPx(3), onbPx(8), onbPx(3));
    const QString label = editable ? QStringLiteral("Editable") : QStringLiteral("View only");
    auto* text = new CardText(label, 11, editable ? 700 : 600, editable ? ModeColor{green, green} : kit::formMutedInk(),
                              CardText::Lines::OneLineElided);
    // Both labels are measured at weight 700, although "View only" is drawn at 600.
    text->setMinimumWidth(QFontMetrics(kitcards::cardFont(11, 700)).horizontalAdvance(label) + 2);
    row->addWidget(text);
    chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return chip;
}

// A section of the panel: the form's section card with its badge and a line under the heading.
kit::FormSection onbSettingsSection(const QString& name, char16_t icon, const QString& title, const QString& subtitle,
                                    std::vector<kit::FormRow> rows, SectionBadge badge)
{
    kit::FormSection section = onbSection(name, icon, title, subtitle, std::move(rows));
    // The heading takes a function that builds its widget under a given parent, not a finished
    // widget. The badge is captured by value, since the function runs after this one may have
    // returned. For none it stays unset.
    if (badge != SectionBadge::none)
        section.headTrailing = [badge](QWidget* parent) { return onbSectionBadge(badge, parent); };
    section.headDivider = true;
    return section;
}

// Says that what follows is the system administrator's to set.
QWidget* onbManagedByAdminBanner()
{
    const QColor secondary = AppColors::secondary();
    auto* banner = new kitcards::ThemedCard({.borderWidth = 1,
                                             .border = kit::formBorder(),
                                             .radius = customSizeScaler(12),
                                             .fill = ModeColor{onboarding_colors::bannerLight(), onboarding_colors::bannerDark()}});
    banner->setObjectName(QStringLiteral("managedByAdminBanner"));
    auto* row = new QHBoxLayout(banner);
    // The row has no left, top or bottom margin so that the accent bar touches the banner's edge
    // and runs its full height. The vertical room is given back by the margins of the text column
    // further down.
    row->setContentsMargins(0, 0, onbPx(14), 0);
    row->setSpacing(onbPx(12));
    auto* bar = new kitcards::ThemedCard({.radius = customSizeScaler(2), .fill = ModeColor{secondary, secondary}});
    bar->setFixedWidth(onbPx(4));
    row->addWidget(bar);
    auto* tile = new kitcards::ThemedCard({.radius = customSizeScaler(10),
                                           .fill = ModeColor{colourAtOpacity(secondary, 0.12), colourAtOpacity(secondary, 0.20)}});
    tile->setFixedSize(onbPx(40), onbPx(40));
    auto* tileRow = new QHBoxLayout(tile);
    tileRow->setContentsMargins(0, 0, 0, 0);
    tileRow->addWidget(onbIcon(kIconAdmin, 20, {secondary, secondary}), 0, Qt::AlignCenter);
    row->addWidget(tile, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, onbPx(12), 0, onbPx(12));
    texts->setSpacing(onbPx(2));
    texts->addWidget(onbText(QStringLiteral("System-managed settings"), 14, 700, kit::formInk()));
    texts->addWidget(onbText(QStringLiteral("The visibility and inventory settings below are configured by the system "
                                            "administrator."),
                             12, 400, kit::formMutedInk()));
    row->addLayout(texts, 1);
    return banner;
}

// One setting the system administrator decides, shown on or off in its accent; not a control.
QWidget* onbConfigStatusPill(const QString& name, char16_t icon, const QString& label, bool on, QColor accent)
{
    // When on, the accent colours the icon and label and tints the border, well and fill; when
    // off, all of these use neutral colours. No handler is attached, so the pill reports a state
    // and cannot change it.
    const ModeColor ink = on ? ModeColor{accent, accent} : kit::formMutedInk();
    auto* pill = new kitcards::ThemedCard(
        {.borderWidth = 1,
         .border = on ? ModeColor{colourAtOpacity(accent, 0.35), colourAtOpacity(accent, 0.35)} : kit::formBorder(),
         .radius = customSizeScaler(12),
         .fill = on ? ModeColor{colourAtOpacity(accent, 0.10), colourAtOpacity(accent, 0.16)} : kit::formSurface()});
    pill->setObjectName(name);
    pill->setProperty("on", on);
    auto* row = new QHBoxLayout(pill);
    row->setContentsMargins(onbPx(10), onbPx(8), onbPx(12), onbPx(8));
    row->setSpacing(onbPx(10));
    auto* well = new kitcards::ThemedCard(
        {.radius = customSizeScaler(8),
         .fill = on ? ModeColor{colourAtOpacity(accent, 0.16), colourAtOpacity(accent, 0.24)} : ModeColor{onboarding_colors::offFillLight(), onboarding_colors::offFillDark()}});
    well->setFixedSize(onbPx(32), onbPx(32));
    auto* wellRow = new QHBoxLayout(well);
    wellRow->setContentsMargins(0, 0, 0, 0);
    wellRow->addWidget(onbIcon(icon, 16, ink), 0, Qt::AlignCenter);
    row->addWidget(well);
    row->addWidget(onbText(label, 14, 600, ink), 1, Qt::AlignVCenter);
    auto* badge = new kitcards::ThemedCard(
        {.radius = customSizeScaler(8), .fill = on ? ModeColor{accent, accent} : ModeColor{onboarding_colors::offTrackLight(), onboarding_colors::offTrackDark()}});
    // The badge's name is derived from the pill's, so configActive gives configActiveBadge and
    // names stay distinct between pills.
    badge->setObjectName(name + QStringLiteral("Badge"));
    auto* badgeRow = new QHBoxLayout(badge);
    badgeRow->setContentsMargins(onbPx(8), onbPx(2), onbPx(8), onbPx(2));
    const QString state = on ? QStringLiteral("ON") : QStringLiteral("OFF");
    auto* stateText = new CardText(state, 11, 700, on ? ModeColor{QColor(Qt::white), QColor(Qt::white)} : kit::formMutedInk(),
                                   CardText::Lines::OneLineElided);
    // The width is fixed to the measured word plus 2, so the text is neither elided nor stretched.
    // It uses the same size and weight as the CardText above and must change with them.
    stateText->setFixedWidth(QFontMetrics(kitcards::cardFont(11, 700)).horizontalAdvance(state) + 2);
    badgeRow->addWidget(stateText);
    badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    row->addWidget(badge, 0, Qt::AlignVCenter);
    return pill;
}

} // namespace

// Builds the sections in the order they are pushed: tax, loyalty, POS, the banner, then the
// configuration it announces. Editable parts pass actions to the controller, while the last
// section only reports values.
QWidget* superAdminSettingsPanel(const std::shared_ptr<Controller>& c)
{
    // The callbacks below hold the controller weakly, so they do not keep it alive, and they do
    // nothing once it is gone. The strong pointer is used directly only while the panel is being
    // built.
    std::weak_ptr<Controller> weak = c;
    std::vector<kit::FormSection> sections;
    auto* tax = new QWidget;
    auto* tc = onbColumn(tax, 12);
    tc->addWidget(onbTaxRates(c, 480));
    tc->addWidget(onbServiceCharge(c, false));
    sections.push_back(onbSettingsSection(QStringLiteral("superAdminTaxCard"), kIconReceipt,
                                          QStringLiteral("Tax & minimum order"),
                                          QStringLiteral("Operational fields you can update anytime"), {onbPart(tax)},
                                          SectionBadge::editable));
    auto* loyalty = new QWidget;
    auto* lc = onbColumn(loyalty, 14);
    // The switch is bound to the same value that the rules region watches, so a change of the
    // program updates both the switch and the "Business ON" chip beneath it.
    lc->addWidget(onbSwitch(
        QStringLiteral("loyaltyProgramSwitch"), QStringLiteral("Enable loyalty program"), QString(), c->loyaltyProgramEnabled,
        [weak](bool v) {
            if (auto alive = weak.lock())
                alive->setLoyaltyProgramEnabled(v);
        },
        true));
    // The builder reads the controller's current values each time it runs instead of capturing
    // them, so a rebuild shows the latest state. If the controller is gone, the region stays
    // empty.
    auto* rules = new fw::Region([weak](QVBoxLayout* layout) {
        auto ctl = weak.lock();
        if (!ctl)
            return;
        layout->addWidget(onbLoyaltyRulesPanel(ctl->loyaltyProgramEnabled.value(), ctl->loyaltyLoading.value(),
                                               ctl->loyaltyError.value(), ctl->loyaltySettings.value()));
    });
    // The four watched values are exactly the four the builder reads. A value read there but not
    // watched here would leave the panel showing its old state after a change.
    rules->watch(c->loyaltyLoading);
    rules->watch(c->loyaltyError);
    rules->watch(c->loyaltySettings);
    rules->watch(c->loyaltyProgramEnabled);
    lc->addWidget(rules);
    sections.push_back(onbSettingsSection(QStringLiteral("superAdminLoyaltyCard"), kIconLoyalty,
                                          QStringLiteral("Loyalty program"),
                                          QStringLiteral("Turn the program on or off for this business"), {onbPart(loyalty)},
                                          SectionBadge::editable));
    sections.push_back(onbSettingsSection(QStringLiteral("superAdminPosCard"), kIconMenu, QStringLiteral("POS order types"),
                                          QStringLiteral("Dine in, take away, home delivery, and table rules at POS."),
                                          {onbPart(onbPosSettings(c))}, SectionBadge::editable));
    // The banner goes in as a section with a row but no title, icon or badge of its own, so it
    // stands between the cards. It has to be pushed just before the configuration section, since
    // its text speaks of the settings below.
    kit::FormSection banner;
    banner.rows.push_back(onbPart(onbManagedByAdminBanner()));
    sections.push_back(std::move(banner));
    // The two values are read once, while the panel is built, and not inside a region. The pills
    // show the state at that moment. They share a row when there is room for the pair, with 560 as
    // its limit.
    sections.push_back(onbSettingsSection(
        QStringLiteral("superAdminConfigCard"), kIconTune, QStringLiteral("Your configuration"),
        QStringLiteral("Visibility and inventory — set by system admin"),
        {onbPair(onbPart(onbConfigStatusPill(QStringLiteral("configActive"), kIconBolt, QStringLiteral("Active"),
                                             c->isActive.value(), status_colors::goodStrong())),
                 onbPart(onbConfigStatusPill(QStringLiteral("configInventory"), kIconInventory, QStringLiteral("Inventory"),
                                             c->inventoryEnabled.value(), onboarding_colors::inventoryAccent())),
                 560)},
        SectionBadge::viewOnly));
    return onbTab(QStringLiteral("onboardingSuperAdmin"), std::move(sections));
}

} // namespace onboardingui
