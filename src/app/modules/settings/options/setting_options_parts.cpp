/*
 * Draws a section of the settings hub as a card, choosing for each row how it is built.
 * `sectionCard` sends the theme and profile rows to regions that redraw themselves when a watched
 * value changes, and the others to `rowWidget`, which draws them once from the row's data. The
 * regions hold the controller weakly, so a card on the screen doesn't keep it alive. Taps go back
 * through the row's own action or, for the theme, straight to the controller. Most pieces are made
 * without a parent and belong to the layout that takes them in.
 */
#include "app/modules/settings/options/setting_options_parts.h"

#include "app/core/utils/app_settings.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/images/cached_network_image_customer.h"
#include "app/theme/material_icon.h"
#include "app/modules/settings/options/setting_screen_options_controller.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "framework/region.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace setting_options {

using kitcards::CardText;
using kitcards::ModeColor;
using Kind = SettingsRow::Kind;

// Cuts to whole pixels, as widget sizes and margins need; the corner radii below call
// `customSizeScaler` itself and skip the cut.
int px(qreal design)
{
    return int(customSizeScaler(design));
}

// A `ModeColor` carries a colour for each mode; giving the same one twice keeps the ink unchanged
// when the mode switches.
ModeColor primaryInk()
{
    return {AppColors::primary(), AppColors::primary()};
}

namespace {

ModeColor dangerInk()
{
    const QColor red = AppColors::instance().danger;
    return {red, red};
}

} // namespace

// An empty name leaves the label's object name unset, so texts nobody needs to look up can omit
// it.
CardText* text(const QString& value, qreal size, int weight, ModeColor colour, CardText::Lines lines, const QString& name)
{
    auto* label = new CardText(value, size, weight, colour, lines);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

namespace {

// `destructive` is tested first, so `muted` has no effect on such a tile. Both branches use 38 for
// the tile and 20 for the glyph, which keeps the titles of mixed rows in one line down the card.
QWidget* iconTile(char16_t icon, bool destructive, bool muted = false)
{
    if (destructive) {
        auto* tile = new kitcards::ThemedCard(
            {.radius = customSizeScaler(10),
             .fill = ModeColor{AppColors::instance().dangerSurface, AppColors::instance().dangerSurface}});
        tile->setFixedSize(px(38), px(38));
        auto* l = new QHBoxLayout(tile);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new kitcards::GlyphIcon(MaterialIcon(icon), 20, dangerInk()), 0, Qt::AlignCenter);
        return tile;
    }
    QWidget* well = kit::iconWell(icon, 38, 20);
    if (muted)
        well->setEnabled(false);
    return well;
}

// A hairline between two rows of a card, running under the row texts.
QWidget* divider()
{
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("settingsCardDivider"));
    auto* h = new QHBoxLayout(holder);
    // 70 is where a row's text starts: its left margin of 16, the icon tile of 38 and the gap of
    // 16. The 16 on the right is the row's own right margin. If one of those changes in
    // `rowWidget` or `iconTile`, this has to follow.
    h->setContentsMargins(px(70), 0, px(16), 0);
    auto* hairline = new kitcards::ThemedCard({.fill = kit::formBorder()});
    // One real pixel, left unscaled so that the line stays thin at any scale.
    hairline->setFixedHeight(1);
    h->addWidget(hairline);
    return holder;
}

// Draws the action, destructive, information and unavailable rows. Just the first two become a
// `TapRow` with the row's action; the others are plain widgets that answer no tap.
QWidget* rowWidget(const SettingsRow& row, SettingOptionsLook look)
{
    const bool destructive = row.kind == Kind::destructive;
    const bool tappable = row.kind == Kind::action || destructive;
    QWidget* holder = tappable ? static_cast<QWidget*>(new TapRow(row.action)) : new QWidget;
    holder->setObjectName(row.name);
    auto* h = new QHBoxLayout(holder);
    h->setContentsMargins(px(16), px(12), px(16), px(12));
    h->setSpacing(px(16));
    h->addWidget(iconTile(row.icon, destructive, row.kind == Kind::unavailable));
    const ModeColor ink = destructive ? dangerInk() : (row.kind == Kind::unavailable ? kit::formMutedInk() : kit::formInk());
    // An information row is a single line and returns early, without a trailing sign. The value
    // gets the stretch and is elided, so a long one is cut while the title stays whole. It is
    // named after the row: "settingsFullName" gives "settingsFullNameValue".
    if (row.kind == Kind::info) {
        h->addWidget(text(row.title, 14, 500, ink), 0, Qt::AlignVCenter);
        auto* value = text(row.subtitle, 14, 600, kit::formMutedInk(), CardText::Lines::OneLineElided, row.name + QStringLiteral("Value"));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        h->addWidget(value, 1, Qt::AlignVCenter);
        return holder;
    }
    auto* words = new QVBoxLayout;
    words->setSpacing(px(2));
    words->addWidget(text(row.title, 15, 600, ink, CardText::Lines::Wrap, row.name + QStringLiteral("Title")));
    // An empty label would still take a line's height and push the title off the middle of the
    // row.
    if (!row.subtitle.isEmpty())
        words->addWidget(text(row.subtitle, 12.5, 400, kit::formMutedInk()));
    h->addLayout(words, 1);
    // Information rows have returned by now and `sectionCard` sends the card kinds elsewhere, so
    // the second branch is for unavailable rows, and only where the look wants the sign.
    if (tappable)
        h->addWidget(new kitcards::GlyphIcon(MaterialIcon::chevronRight, 20, destructive ? dangerInk() : kit::formMutedInk()));
    else if (look.blockedSign)
        h->addWidget(new kitcards::GlyphIcon(MaterialIcon::block, 18, kit::formMutedInk()));
    return holder;
}

// The cards aren't restyled on a change of mode: the region watches the mode and builds both
// again, which moves the border, the tint and the pill together.
QWidget* themeCards(const std::shared_ptr<SettingScreenOptionsController>& controller, SettingOptionsLook look)
{
    auto* region = new fw::Region([weak = std::weak_ptr(controller), look](QVBoxLayout* body) {
        auto* row = new QHBoxLayout;
        row->setSpacing(px(14));
        const bool dark = AppSettings::isDarkMode().value();
        // Light comes first, then dark. In dark mode the first pass gives `active` false and the
        // second true, so exactly one card is marked.
        for (const bool cardDark : {false, true}) {
            const bool active = dark == cardDark;
            // A tap that arrives after the controller is gone finds the weak pointer empty and
            // does nothing.
            auto* card = new TapRow([weak, cardDark] {
                if (auto c = weak.lock())
                    c->chooseTheme(cardDark);
            });
            card->setObjectName(cardDark ? QStringLiteral("settingsThemeDark") : QStringLiteral("settingsThemeLight"));
            card->radius = 14;
            card->borderWidth = active ? 2 : 1;
            // `now()` gives the colour of the present mode only; the rebuild on a mode change is
            // what brings the other one.
            card->border = active ? AppColors::primary() : kit::formBorder().now();
            card->fill = [active] { return active ? colourAtOpacity(AppColors::primary(), 0.08) : QColor(Qt::transparent); };
            auto* v = new QVBoxLayout(card);
            v->setContentsMargins(px(18), px(16), px(18), px(16));
            v->setSpacing(px(10));
            const ModeColor ink = active ? primaryInk() : kit::formInk();
            v->addWidget(new kitcards::GlyphIcon(cardDark ? MaterialIcon::darkMode : MaterialIcon::lightMode, 26, ink),
                         0, look.themePills ? Qt::Alignment() : Qt::AlignHCenter);
            auto* label = text(cardDark ? QStringLiteral("Dark Mode") : QStringLiteral("Light Mode"), 15, active ? 600 : 500, ink);
            if (!look.themePills)
                label->setAlignment(Qt::AlignHCenter);
            v->addWidget(label);
            if (look.themePills) {
                const ModeColor pillText = active ? ModeColor{AppColors::whiteStatic(), AppColors::whiteStatic()} : kit::formMutedInk();
                const ModeColor pillFill = active ? primaryInk() : kit::formBorder();
                auto* pill = new kitcards::StatusPill(active ? QStringLiteral("Active") : QStringLiteral("Inactive"), pillFill,
                                                      pillText, pillText, kitcards::StatusPillLook{});
                pill->setObjectName(card->objectName() + QStringLiteral("Pill"));
                v->addWidget(pill, 0, Qt::AlignLeft);
            }
            card->setMinimumHeight(px(look.themePills ? 120 : 96));
            row->addWidget(card, 1);
        }
        body->addLayout(row);
    });
    region->watch(AppSettings::isDarkMode());
    return region;
}

// The handler keeps a copy of the action, because the reference passed in needn't last until the
// click.
QPushButton* updatePhotoButton(const std::function<void()>& action)
{
    auto* update = new QPushButton(QStringLiteral("Update photo"));
    update->setObjectName(QStringLiteral("settingsUpdatePhoto"));
    update->setCursor(Qt::PointingHandCursor);
    kitlooks::outlinedAction(update);
    update->setMinimumHeight(px(36));
    update->setMinimumWidth(update->sizeHint().width() + px(24));
    QObject::connect(update, &QPushButton::clicked, update, [action] { action(); });
    return update;
}

// The photo and the phone are read from the controller at each rebuild, but the name comes from
// the copied row. A new name therefore shows only once the section is built again from fresh rows.
QWidget* profileCard(const std::shared_ptr<SettingScreenOptionsController>& controller, const SettingsRow& row,
                     SettingOptionsLook look)
{
    auto* region = new fw::Region([weak = std::weak_ptr(controller), row, look](QVBoxLayout* body) {
        auto c = weak.lock();
        if (!c)
            return;
        // Both labels are made before the layouts part ways; each branch has to add them to its
        // own layout, or they would be left without an owner.
        auto* name = text(row.title, 20, 700, kit::formInk(), CardText::Lines::OneLineElided, QStringLiteral("settingsProfileName"));
        auto* phone = text(c->profilePhoneNumber.value(), 14, 500, kit::formMutedInk(), CardText::Lines::OneLineElided,
                           QStringLiteral("settingsProfilePhone"));
        if (look.centredProfile) {
            // The phone's card: the photo in a white ring over the name and phone, then the button.
            auto* v = new QVBoxLayout;
            v->setContentsMargins(px(18), px(20), px(18), px(18));
            v->setSpacing(px(8));
            auto* ring = new kitcards::ThemedCard(
                {.radius = customSizeScaler(51), .fill = ModeColor{AppColors::whiteStatic(), AppColors::whiteStatic()}});
            // The ring is 102 across with a margin of 3 on each side, which leaves 96 for the
            // photo; its radius of 51 is half of 102, hence a circle.
            ring->setFixedSize(px(102), px(102));
            auto* r = new QHBoxLayout(ring);
            r->setContentsMargins(px(3), px(3), px(3), px(3));
            r->addWidget(photo(c->profileImageUrl.value(), px(96)), 0, Qt::AlignCenter);
            v->addWidget(ring, 0, Qt::AlignHCenter);
            name->setAlignment(Qt::AlignHCenter);
            phone->setAlignment(Qt::AlignHCenter);
            v->addWidget(name);
            v->addWidget(phone);
            v->addSpacing(px(4));
            // Added without an alignment, so the button fills the card's width; the wide layout
            // below aligns it left and it keeps its own width.
            v->addWidget(updatePhotoButton(row.action));
            body->addLayout(v);
            return;
        }
        auto* h = new QHBoxLayout;
        h->setContentsMargins(px(18), px(18), px(18), px(18));
        h->setSpacing(px(18));
        h->addWidget(photo(c->profileImageUrl.value(), px(100)));
        auto* words = new QVBoxLayout;
        words->setSpacing(px(6));
        words->addWidget(name);
        words->addWidget(phone);
        words->addWidget(updatePhotoButton(row.action), 0, Qt::AlignLeft);
        h->addLayout(words, 1);
        body->addLayout(h);
    });
    // The controller is used directly here, not through the weak pointer, so it must not be null
    // when the card is built.
    region->watch(controller->profileImageUrl).watch(controller->profilePhoneNumber);
    return region;
}

} // namespace

// `size` is in final pixels: callers pass it through `px` first, and it isn't scaled again here.
QWidget* photo(const QString& url, int size)
{
    CachedNetworkImageCustomer::Options options;
    options.source = url;
    options.width = size;
    options.height = size;
    // Half the side as radius makes the square a circle: 100 gives 50.
    options.radius = CornerRadii::all(size / 2.0);
    // The builder may run after this function has returned, so it holds `size` by value. It draws
    // a tinted disc of the same radius, so the picture's place keeps its shape without a photo.
    options.errorBuilder = [size](const QString&, const QString&, QWidget* parent) -> QWidget* {
        auto* fallback = new kitcards::ThemedCard(
            {.radius = size / 2.0, .fill = ModeColor{colourAtOpacity(AppColors::primary(), 0.15), colourAtOpacity(AppColors::primary(), 0.25)}},
            parent);
        auto* l = new QHBoxLayout(fallback);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new kitcards::GlyphIcon(MaterialIcon::person, size * 0.5, primaryInk()), 0, Qt::AlignCenter);
        return fallback;
    };
    auto* image = new CachedNetworkImageCustomer(std::move(options));
    image->setFixedSize(size, size);
    return image;
}

QWidget* sectionLabel(const QString& label)
{
    return text(label.toUpper(), 11.5, 700, kit::formMutedInk());
}

// The section is needed only during the call: what has to last, such as a row's action, is copied
// into the widgets.
QWidget* sectionCard(const std::shared_ptr<SettingScreenOptionsController>& controller, const SettingsSection& section,
                     SettingOptionsLook look)
{
    kitcards::CardFrameLook frame{.borderWidth = 1, .border = kit::formBorder(), .radius = customSizeScaler(14), .fill = kit::formSurface()};
    // Set before the card is made, since the card is built from this frame.
    if (section.danger)
        frame.border = ModeColor{colourAtOpacity(AppColors::instance().danger, 0.35), colourAtOpacity(AppColors::instance().danger, 0.35)};
    auto* card = new kitcards::ThemedCard(frame);
    auto* v = new QVBoxLayout(card);
    v->setContentsMargins(0, px(4), 0, px(4));
    v->setSpacing(0);
    // The strip ends with its own divider, so in a danger section the first row has a line above
    // it too.
    if (section.danger) {
        auto* strip = new kitcards::ThemedCard(
            {.radius = customSizeScaler(10),
             .fill = ModeColor{AppColors::instance().dangerSurface, AppColors::instance().dangerSurface}});
        strip->setObjectName(QStringLiteral("settingsDangerZoneHeader"));
        auto* h = new QHBoxLayout(strip);
        h->setContentsMargins(px(14), px(10), px(14), px(10));
        h->addWidget(new kitcards::GlyphIcon(MaterialIcon::warning, 18, dangerInk()));
        h->addWidget(text(QStringLiteral("These actions are irreversible. Proceed with caution."), 13, 600, dangerInk()), 1);
        auto* pad = new QHBoxLayout;
        pad->setContentsMargins(px(12), px(8), px(12), px(8));
        pad->addWidget(strip);
        v->addLayout(pad);
        v->addWidget(divider());
    }
    for (size_t i = 0; i < section.rows.size(); ++i) {
        const SettingsRow& row = section.rows[i];
        // Lines go between rows, not after the last: three rows get two.
        if (i > 0)
            v->addWidget(divider());
        // The theme cards bring no outer margins and are padded here, while the profile card and
        // the plain rows set their own.
        if (row.kind == Kind::themeCards) {
            auto* pad = new QVBoxLayout;
            pad->setContentsMargins(px(14), px(14), px(14), px(14));
            pad->addWidget(themeCards(controller, look));
            v->addLayout(pad);
        } else if (row.kind == Kind::profileCard) {
            v->addWidget(profileCard(controller, row, look));
        } else {
            v->addWidget(rowWidget(row, look));
        }
    }
    return card;
}

} // namespace setting_options
