/*
 * Lays the settings hub out as a category list beside the chosen category's content, and folds the
 * two into one pane when the view is narrow. A single region builds both shapes from the
 * controller's categories and two pieces of state: which entry is selected, and whether the narrow
 * shape shows content or the list. Taps just set that state, and the region draws the result anew.
 * Resizing starts a rebuild when the width crosses the limit between the shapes, which is found by
 * comparing the present width with the shape last built.
 */
#include "app/modules/settings/options/setting_screen_options_web_desktop_view.h"

#include "app/custom_widgets/layout/flat_layout.h"
#include "app/custom_widgets/layout/column_scroll_area.h"
#include "app/core/session/session.h"
#include "app/core/utils/app_settings.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/images/cached_network_image_customer.h"
#include "app/theme/material_icon.h"
#include "app/modules/settings/options/setting_options_parts.h"
#include "app/modules/settings/options/setting_screen_options_controller.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/shell/frame/system_admin_web_shell.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "data/remote/remote_env.h"
#include "framework/async.h"
#include "framework/region.h"
#include "framework/route_context.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

// Named, not anonymous: the unity build joins this file with others that have helpers of these names.
namespace settings_hub_view {

using kitcards::CardText;
using setting_options::primaryInk;
using setting_options::px;
using setting_options::text;
using setting_options::TapRow;
using setting_options::photo;

// Builds the right pane, or the whole narrow pane, for one category. The result has no parent
// until the caller puts it in a layout. The category refers into a list local to the region's
// build, so a callback added here must copy what it needs from it.
QWidget* content(const std::shared_ptr<SettingScreenOptionsController>& controller, const SettingsCategory& category)
{
    auto* scroll = kit::columnScrollArea(QStringLiteral("settingsContent"));
    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    auto* outer = new QHBoxLayout(page);
    outer->setContentsMargins(px(24), px(24), px(24), px(24));
    // A themed root, so the page's own texts take the new look's inks when it switches.
    auto* column = new kitcards::ThemedCard(kitcards::CardFrameLook{});
    column->setMaximumWidth(px(720));
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(px(8));
    v->addWidget(text(category.pageTitle, 28, 800, kit::formInk(), CardText::Lines::Wrap, QStringLiteral("settingsPageTitle")));
    // An empty description gets no label at all, so no blank line and no extra spacing appear
    // above the bar.
    if (!category.pageDescription.isEmpty())
        v->addWidget(text(category.pageDescription, 14, 400, kit::formMutedInk()));
    auto* bar = new kitcards::ThemedCard({.radius = customSizeScaler(2), .fill = primaryInk()});
    bar->setFixedSize(px(48), px(3));
    v->addWidget(bar);
    for (const SettingsSection& section : category.sections) {
        v->addSpacing(px(12));
        if (!section.label.isEmpty())
            v->addWidget(setting_options::sectionLabel(section.label));
        v->addWidget(setting_options::sectionCard(controller, section, {}));
    }
    v->addStretch(1);
    // As wide as the page allows up to its limit, centred beyond it.
    outer->addStretch(1);
    // The weight of 100 against 1 on either side gives the column nearly all the width until its
    // maximum stops it; the side stretches then share the rest. With 1000 free at a scale of 1,
    // the column takes 720 and 140 stays on each side. The top alignment keeps the column at its
    // natural height in a tall window.
    outer->addWidget(column, 100, Qt::AlignTop);
    outer->addStretch(1);
    scroll->setWidget(page);
    return scroll;
}

} // namespace settings_hub_view

SettingScreenOptionsWebDesktopView::SettingScreenOptionsWebDesktopView(std::shared_ptr<SettingScreenOptionsController> controller,
                                                                       QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("settingScreenOptionsWebDesktopView"), parent)
{
    using namespace settings_hub_view;
    auto* row = kit::flatLayout<QHBoxLayout>(this, 0);

    auto* region = new fw::Region([this](QVBoxLayout* body) {
        // One copy of the list serves the whole build, so the index, the entries on the left and
        // the content on the right refer to the same categories.
        const std::vector<SettingsCategory> categories = m_controller->categories();
        // The selection is a position, not an id, and the list can get shorter between builds.
        // With 5 categories left and a stored 5, the index becomes 4, the last one; the stored
        // value itself is not changed.
        const int index = std::clamp(m_selected.value(), 0, int(categories.size()) - 1);
        // Records the shape this build uses. resizeEvent compares against it, so it has to be set
        // on each build, before either shape is laid out.
        m_builtNarrow = narrow();
        auto* h = new QHBoxLayout;
        h->setSpacing(0);

        // Entries set this flag in the wide shape too, where it changes nothing visible. If the
        // window is narrowed after such a tap, the chosen category stays in view instead of giving
        // way to the list.
        if (m_builtNarrow && m_showingContent.value()) {
            // One pane: the chosen category under a way back to the list.
            auto* pane = new QVBoxLayout;
            pane->setContentsMargins(0, 0, 0, 0);
            auto* back = new QPushButton(QStringLiteral("‹  Settings"));
            back->setObjectName(QStringLiteral("settingsBack"));
            back->setCursor(Qt::PointingHandCursor);
            kitlooks::linkButton(back);
            // Just the flag is cleared. The selection stays, so the list comes back with the same
            // entry marked.
            QObject::connect(back, &QPushButton::clicked, back, [this] { m_showingContent.set(false); });
            auto* backRow = new QHBoxLayout;
            backRow->setContentsMargins(px(16), px(12), px(16), 0);
            backRow->addWidget(back, 0, Qt::AlignLeft);
            pane->addLayout(backRow);
            pane->addWidget(content(m_controller, categories[size_t(index)]), 1);
            body->addLayout(pane, 1);
            return;
        }

        auto* nav = new kitcards::ThemedCard({.fill = kit::formSurface()});
        nav->setObjectName(QStringLiteral("settingsNav"));
        // In the wide shape the list keeps a fixed width and the content takes what remains; in
        // the narrow shape it has no fixed width and fills the row through its stretch below.
        if (!m_builtNarrow)
            nav->setFixedWidth(px(268));
        auto* left = new QVBoxLayout(nav);
        left->setContentsMargins(px(14), px(22), px(14), px(14));
        left->setSpacing(px(4));
        // Without the program's frame around it (a customer's hub) the page offers its own way back.
        if (!signedInWithBusinessProfile() && !PlatformRolePermissions::isPlatformTeam()) {
            auto* back = new QPushButton(QStringLiteral("Back"));
            back->setObjectName(QStringLiteral("settingsPageBack"));
            back->setCursor(Qt::PointingHandCursor);
            kitlooks::linkButton(back);
            QObject::connect(back, &QPushButton::clicked, back, [this] {
                fw::spawn(m_controller->handleBackClicked(), QStringLiteral("settings back"));
            });
            left->addWidget(back, 0, Qt::AlignLeft);
        }
        const User user = Session::getLoggedInUser();
        left->addWidget(photo(m_controller->profileImageUrl.value(), px(84)), 0, Qt::AlignHCenter);
        left->addSpacing(px(6));
        auto* name = text(user.name, 16, 700, kit::formInk(), CardText::Lines::OneLineElided, QStringLiteral("settingsNavName"));
        name->setAlignment(Qt::AlignHCenter);
        left->addWidget(name);
        auto* phone = text(m_controller->profilePhoneNumber.value(), 12.5, 500, kit::formMutedInk(), CardText::Lines::OneLineElided);
        phone->setAlignment(Qt::AlignHCenter);
        left->addWidget(phone);
        left->addSpacing(px(14));
        for (int i = 0; i < int(categories.size()); ++i) {
            const SettingsCategory& category = categories[size_t(i)];
            const bool selected = i == index;
            // Both values are needed. In the narrow list, a tap on the entry already selected
            // leaves the index as it is, and it is the flag that opens the content. The index is
            // captured by value because the loop variable changes and ends.
            auto* entry = new TapRow([this, i] {
                m_selected.set(i);
                m_showingContent.set(true);
            });
            entry->setObjectName(QStringLiteral("settingsCategory_") + category.id);
            // Whether the entry is selected is fixed for this build, as a new selection rebuilds
            // the list; the colour is worked out each time the callback runs.
            entry->fill = [selected] { return selected ? colourAtOpacity(AppColors::primary(), 0.10) : QColor(Qt::transparent); };
            auto* e = new QHBoxLayout(entry);
            e->setContentsMargins(px(10), px(8), px(10), px(8));
            e->setSpacing(px(12));
            e->addWidget(kit::iconWell(category.icon, 38, 19));
            auto* words = new QVBoxLayout;
            words->setSpacing(px(1));
            words->addWidget(text(category.title, 14, selected ? 600 : 500, selected ? primaryInk() : kit::formInk(),
                                  CardText::Lines::OneLineElided));
            words->addWidget(text(category.subtitle, 12, 400, kit::formMutedInk(), CardText::Lines::OneLineElided));
            e->addLayout(words, 1);
            if (selected)
                e->addWidget(new kitcards::GlyphIcon(MaterialIcon::chevronRight, 18, primaryInk()));
            left->addWidget(entry);
        }
        // Takes up the spare height, so the version sits at the bottom of the list.
        left->addStretch(1);
        auto* version = text(QStringLiteral("Version ") + remote::switches().appVersion, 11.5, 600, kit::formMutedInk(),
                             CardText::Lines::OneLineElided, QStringLiteral("settingsVersion"));
        version->setAlignment(Qt::AlignHCenter);
        left->addWidget(version);

        // With a stretch of 0 the list stays at its fixed width beside the content; with 1 it
        // fills the row, as nothing else is added to it.
        h->addWidget(nav, m_builtNarrow ? 1 : 0);
        if (!m_builtNarrow) {
            auto* line = new kitcards::ThemedCard({.fill = kit::formBorder()});
            line->setFixedWidth(1);
            h->addWidget(line);
            h->addWidget(content(m_controller, categories[size_t(index)]), 1);
        }
        body->addLayout(h, 1);
    });
    // The selection and the flag are watched here, so setting them is all a tap has to do. The
    // width is not a watched value, which is why resizeEvent asks for a rebuild itself.
    region->watch(m_selected).watch(m_showingContent).watch(m_controller->revision).watch(m_controller->profileImageUrl);
    m_region = region;
    row->addWidget(region);
}

// The limit is scaled like the other sizes, and the comparison is strict: at a scale of 1, a width
// of 719 is narrow and 720 is wide.
bool SettingScreenOptionsWebDesktopView::narrow() const
{
    return width() < settings_hub_view::px(720);
}

void SettingScreenOptionsWebDesktopView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Most size changes need no rebuild, as the layouts stretch by themselves. At a scale of 1,
    // going from 900 to 800 does nothing, while 800 to 700 changes the shape. The region is tested
    // first because a resize may arrive before the constructor has stored it.
    if (m_region && narrow() != m_builtNarrow)
        m_region->rebuildSoon();
}

// Makes the view for a route. The controller comes from the route's registry, so it has to be
// registered there before this runs. The widget is returned without a parent, and the caller takes
// it over.
QWidget* SettingScreenOptionsWebDesktopView::page(const fw::RouteContext& ctx)
{
    return new SettingScreenOptionsWebDesktopView(ctx.registry().find<SettingScreenOptionsController>());
}
