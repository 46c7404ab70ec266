/*
 * Draws the settings hub as a column of tiles and opens one category at a time as a full page
 * above it. The tiles and the category page are each built inside a region that asks the
 * controller for its categories on every build, so neither keeps a list that could go stale. A tap
 * hands the category's id, title and subtitle to a root dialog, and the page there looks its
 * sections up again by that id. Both views share one controller, so a change of its revision
 * rebuilds the tiles and the open page alike.
 */
#include "app/modules/settings/options/setting_screen_options_mobile_view.h"

#include "app/custom_widgets/layout/flat_layout.h"
#include "app/custom_widgets/layout/column_scroll_area.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/core/session/session.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/theme/material_icon.h"
#include "app/modules/settings/options/setting_options_parts.h"
#include "app/modules/settings/options/setting_screen_options_controller.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "data/remote/remote_env.h"
#include "framework/async.h"
#include "framework/region.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace settings_hub_phone {

using kitcards::CardText;
using setting_options::px;
using setting_options::text;

// The phone's look of the shared rows: no pills under the theme cards, no blocked sign, and the
// profile card stacked.
constexpr setting_options::SettingOptionsLook kPhoneLook{.themePills = false, .blockedSign = false, .centredProfile = true};

// The scroll area takes ownership of the page through setWidget, but has no parent itself until
// the caller adds it to a layout. A region passed in here is then destroyed together with the
// view.
QScrollArea* scrolling(QWidget* page, const QString& name)
{
    auto* scroll = kit::columnScrollArea(name);
    page->setAutoFillBackground(false);
    scroll->setWidget(page);
    return scroll;
}

// Border and fill are handed over as theme values, without now(), so the card can follow a theme
// switch by itself; the tiles further down have to do that by hand.
kitcards::ThemedCard* card()
{
    return new kitcards::ThemedCard(
        {.borderWidth = 1, .border = kit::formBorder(), .radius = customSizeScaler(14), .fill = kit::formSurface()});
}

} // namespace settings_hub_phone

std::vector<SettingsSection> SettingScreenOptionsSections::forSectionId(const QString& sectionId,
                                                                        SettingScreenOptionsController& controller)
{
    // The list is made for this call alone, so the match can give its sections away instead of
    // copying them. The explicit move matters: a member reached through a reference would
    // otherwise be copied. The first category with the id wins, and an unknown id falls through to
    // an empty vector.
    for (SettingsCategory& category : controller.categories())
        if (category.id == sectionId)
            return std::move(category.sections);
    return {};
}

SettingScreenOptionsMobileView::SettingScreenOptionsMobileView(std::shared_ptr<SettingScreenOptionsController> controller,
                                                               QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("settingScreenOptionsMobileView"), parent)
{
    using namespace settings_hub_phone;
    auto* outer = kit::flatLayout<QVBoxLayout>(this, 0);
    // The constructor's parameter was already moved into the base class, so the controller is read
    // back from the member. The back action keeps this shared pointer and does not reach through
    // the view.
    auto c = m_controller;
    outer->addWidget(new CustomAppBarCustom(
        [c] { fw::spawnHeld(c, &BaseController::handleBackClicked, QStringLiteral("settings.back"), std::any{}); },
        QStringLiteral("Settings"), {}, this));

    auto* region = new fw::Region([this](QVBoxLayout* body) {
        body->setContentsMargins(px(16), px(16), px(16), px(20));
        body->setSpacing(px(12));
        // The summary: photo, name and phone; it takes no taps.
        auto* summary = card();
        summary->setObjectName(QStringLiteral("settingsPhoneSummary"));
        auto* s = new QHBoxLayout(summary);
        s->setContentsMargins(px(16), px(14), px(16), px(14));
        s->setSpacing(px(14));
        s->addWidget(setting_options::photo(m_controller->profileImageUrl.value(), px(56)));
        auto* who = new QVBoxLayout;
        who->setSpacing(px(2));
        // The name is read from the session during the build and is not a watched value, so a new
        // name appears with the next rebuild that one of the watched values starts.
        who->addWidget(text(Session::getLoggedInUser().name, 16, 700, kit::formInk(), CardText::Lines::OneLineElided,
                            QStringLiteral("settingsPhoneName")));
        who->addWidget(text(m_controller->profilePhoneNumber.value(), 13, 500, kit::formMutedInk(), CardText::Lines::OneLineElided,
                            QStringLiteral("settingsPhonePhone")));
        s->addLayout(who, 1);
        body->addWidget(summary);

        for (const SettingsCategory& category : m_controller->categories()) {
            // The three strings are copied into the action because the category refers into a
            // temporary list that ends with this loop, while the tile and its action live on.
            auto* tile = new setting_options::TapRow([this, id = category.id, title = category.title, subtitle = category.subtitle] {
                openSection(id, title, subtitle);
            });
            tile->setObjectName(QStringLiteral("settingsCategory_") + category.id);
            tile->radius = 14;
            tile->borderWidth = 1;
            // now() fixes the border colour at build time, while the fill is a callback that asks
            // for its colour whenever it is called. That is why the theme hook below sets the
            // border again but leaves the fill alone.
            tile->border = kit::formBorder().now();
            tile->fill = [] { return kit::formSurface().now(); };
            auto* h = new QHBoxLayout(tile);
            h->setContentsMargins(px(14), px(12), px(14), px(12));
            h->setSpacing(px(14));
            h->addWidget(kit::iconWell(category.icon, 44, 22));
            auto* words = new QVBoxLayout;
            words->setSpacing(px(2));
            CardText* title = text(category.title, 15, 600, kit::formInk(), CardText::Lines::OneLineElided);
            CardText* subtitle = text(category.subtitle, 12.5, 400, kit::formMutedInk(), CardText::Lines::OneLineElided);
            words->addWidget(title);
            words->addWidget(subtitle);
            // A tile is no themed card: it takes the other mode's ink and border itself, as the
            // theme is switched from a page over the tiles.
            kitlooks::followTheme(tile, [tile, title, subtitle] {
                tile->border = kit::formBorder().now();
                title->applyThemeColor();
                subtitle->applyThemeColor();
                tile->update();
            });
            h->addLayout(words, 1);
            h->addWidget(new kitcards::GlyphIcon(MaterialIcon::chevronRight, 20, kit::formMutedInk()));
            body->addWidget(tile);
        }

        body->addSpacing(px(8));
        auto* badge = new kitcards::ThemedCard({.radius = customSizeScaler(12), .fill = kit::formBorder()});
        auto* b = new QHBoxLayout(badge);
        b->setContentsMargins(px(12), px(4), px(12), px(4));
        // A short text on one line: an elided label would give the pill no width of its own.
        b->addWidget(text(QStringLiteral("Version ") + remote::switches().appVersion, 11.5, 600, kit::formMutedInk(),
                          CardText::Lines::Wrap, QStringLiteral("settingsVersion")));
        // The alignment lets the badge keep the width of its text; without it the column would
        // stretch the badge from edge to edge.
        body->addWidget(badge, 0, Qt::AlignHCenter);
        body->addStretch(1);
    });
    region->watch(m_controller->revision).watch(m_controller->profileImageUrl).watch(m_controller->profilePhoneNumber);
    outer->addWidget(scrolling(region, QStringLiteral("settingsPhoneScroll")), 1);
}

// The page builder captures the controller and copies of the strings, not this view. Title and
// subtitle stay as they were at the tap: a later rebuild of the page refreshes its sections, but
// not its bar or its intro text.
void SettingScreenOptionsMobileView::openSection(const QString& id, const QString& title, const QString& subtitle)
{
    fw::PopupOptions popup;
    popup.name = QStringLiteral("/settings/options/section");
    popup.placement = fw::Placement::Fill;
    // The page behaves as a screen, not as a pop-up: a tap on the barrier does not close it, so
    // its app bar carries the way back.
    popup.barrierDismissible = false;
    dialog_parts::openRootDialog(
        [controller = m_controller, id, title, subtitle](const fw::RouteContext& ctx) -> QWidget* {
            return new SettingScreenOptionsMobileSectionView(controller, id, title, subtitle, ctx.dialog());
        },
        std::move(popup));
}

SettingScreenOptionsMobileSectionView::SettingScreenOptionsMobileSectionView(
    std::shared_ptr<SettingScreenOptionsController> controller, QString sectionId, QString title, QString subtitle,
    fw::DialogHandle handle, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller))
{
    using namespace settings_hub_phone;
    setObjectName(QStringLiteral("settingsSection_") + sectionId);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new CustomAppBarCustom([handle] { handle.close(); }, title, {}, this));

    // The view's member keeps the controller alive; the region holds it weakly. Members are
    // destroyed before the child widgets, so a region can briefly outlive that pointer, and a
    // build without a controller leaves the body empty.
    std::weak_ptr<SettingScreenOptionsController> weak = m_controller;
    auto* region = new fw::Region([weak, sectionId, subtitle](QVBoxLayout* body) {
        auto c = weak.lock();
        if (!c)
            return;
        body->setContentsMargins(px(16), px(16), px(16), px(20));
        body->setSpacing(px(8));
        body->addWidget(text(subtitle, 14, 400, kit::formMutedInk(), CardText::Lines::Wrap, QStringLiteral("settingsSectionIntro")));
        auto* bar = new kitcards::ThemedCard({.radius = customSizeScaler(2), .fill = setting_options::primaryInk()});
        bar->setFixedSize(px(40), px(3));
        body->addWidget(bar);
        bool first = true;
        // The sections are looked up anew on each build. If the controller no longer offers this
        // id, the loop does not run and the page shows just its intro and the bar.
        for (const SettingsSection& section : SettingScreenOptionsSections::forSectionId(sectionId, *c)) {
            // This comes on top of the layout's own spacing of 8, so before scaling the first
            // section starts 16 below the bar and each later one 24 below the card before it.
            body->addSpacing(px(first ? 8 : 16));
            first = false;
            if (!section.label.isEmpty())
                body->addWidget(setting_options::sectionLabel(section.label));
            body->addWidget(setting_options::sectionCard(c, section, kPhoneLook));
        }
        body->addStretch(1);
    });
    region->watch(m_controller->revision);
    outer->addWidget(scrolling(region, QStringLiteral("settingsSectionScroll")), 1);
}

void SettingScreenOptionsMobileSectionView::paintEvent(QPaintEvent*)
{
    // The colour is looked up at each paint and not stored, so a theme switch shows with the next
    // repaint.
    QPainter(this).fillRect(rect(), AppColors::instance().pageBackground);
}
