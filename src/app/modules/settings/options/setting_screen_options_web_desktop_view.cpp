#include "app/modules/settings/options/setting_screen_options_web_desktop_view.h"

#include "app/core/session/session.h"
#include "app/core/utils/app_settings.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/images/cached_network_image_customer.h"
#include "app/custom_widgets/visuals/material_icon.h"
#include "app/modules/settings/options/setting_screen_options_controller.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/shell/frame/system_admin_web_shell.h"
#include "app/shell/theme/app_colors.h"
#include "app/shell/theme/custom_font_style.h"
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
using kitcards::ModeColor;
using Kind = SettingsRow::Kind;

int px(qreal design)
{
    return int(customSizeScaler(design));
}

ModeColor primaryInk()
{
    return {AppColors::primary(), AppColors::primary()};
}

ModeColor dangerInk()
{
    const QColor red = AppColors::instance().danger;
    return {red, red};
}

CardText* text(const QString& value, qreal size, int weight, ModeColor colour,
               CardText::Lines lines = CardText::Lines::Wrap, const QString& name = {})
{
    auto* label = new CardText(value, size, weight, colour, lines);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

// A whole row that is its own tap target (the category entries, the action rows, the theme cards).
class TapRow final : public QWidget {
public:
    explicit TapRow(std::function<void()> onTap, QWidget* parent = nullptr) : QWidget(parent), m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
    }
    std::function<QColor()> fill;
    QColor border;
    qreal borderWidth = 0;
    qreal radius = 12;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }
    void paintEvent(QPaintEvent*) override
    {
        const QColor f = fill ? fill() : QColor(Qt::transparent);
        if (f.alpha() == 0 && borderWidth <= 0 && !underMouse())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor shown = f;
        if (underMouse() && f.alpha() == 0)
            shown = colourAtOpacity(AppColors::primary(), 0.05);
        p.setBrush(shown);
        p.setPen(borderWidth > 0 ? QPen(border, borderWidth) : Qt::NoPen);
        const qreal inset = borderWidth / 2;
        p.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), px(radius), px(radius));
    }

private:
    std::function<void()> m_onTap;
};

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
    h->setContentsMargins(px(70), 0, px(16), 0);
    auto* hairline = new kitcards::ThemedCard({.fill = kit::formBorder()});
    hairline->setFixedHeight(1);
    h->addWidget(hairline);
    return holder;
}

QWidget* rowWidget(const SettingsRow& row)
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
    words->addWidget(text(row.subtitle, 12.5, 400, kit::formMutedInk()));
    h->addLayout(words, 1);
    if (tappable)
        h->addWidget(new kitcards::GlyphIcon(MaterialIcon::chevronRight, 20, destructive ? dangerInk() : kit::formMutedInk()));
    else
        h->addWidget(new kitcards::GlyphIcon(MaterialIcon::block, 18, kit::formMutedInk()));
    return holder;
}

QWidget* themeCards(const std::shared_ptr<SettingScreenOptionsController>& controller)
{
    auto* region = new fw::Region([weak = std::weak_ptr(controller)](QVBoxLayout* body) {
        auto* row = new QHBoxLayout;
        row->setSpacing(px(14));
        const bool dark = AppSettings::isDarkMode().value();
        for (const bool cardDark : {false, true}) {
            const bool active = dark == cardDark;
            auto* card = new TapRow([weak, cardDark] {
                if (auto c = weak.lock())
                    c->chooseTheme(cardDark);
            });
            card->setObjectName(cardDark ? QStringLiteral("settingsThemeDark") : QStringLiteral("settingsThemeLight"));
            card->radius = 14;
            card->borderWidth = active ? 2 : 1;
            card->border = active ? AppColors::primary() : kit::formBorder().now();
            card->fill = [active] { return active ? colourAtOpacity(AppColors::primary(), 0.06) : QColor(Qt::transparent); };
            auto* v = new QVBoxLayout(card);
            v->setContentsMargins(px(18), px(16), px(18), px(16));
            v->setSpacing(px(10));
            const ModeColor ink = active ? primaryInk() : kit::formInk();
            v->addWidget(new kitcards::GlyphIcon(cardDark ? MaterialIcon::darkMode : MaterialIcon::lightMode, 26, ink));
            v->addWidget(text(cardDark ? QStringLiteral("Dark Mode") : QStringLiteral("Light Mode"), 15, 600, ink));
            const ModeColor pillText = active ? ModeColor{AppColors::whiteStatic(), AppColors::whiteStatic()} : kit::formMutedInk();
            const ModeColor pillFill = active ? primaryInk() : kit::formBorder();
            auto* pill = new kitcards::StatusPill(active ? QStringLiteral("Active") : QStringLiteral("Inactive"), pillFill, pillText,
                                                  pillText, kitcards::StatusPillLook{});
            pill->setObjectName(card->objectName() + QStringLiteral("Pill"));
            v->addWidget(pill, 0, Qt::AlignLeft);
            card->setMinimumHeight(px(120));
            row->addWidget(card, 1);
        }
        body->addLayout(row);
    });
    region->watch(AppSettings::isDarkMode());
    return region;
}

QWidget* photo(const QString& url, int size)
{
    CachedNetworkImageCustomer::Options options;
    options.source = url;
    options.width = size;
    options.height = size;
    options.radius = CornerRadii::all(size / 2.0);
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

QWidget* profileCard(const std::shared_ptr<SettingScreenOptionsController>& controller, const SettingsRow& row)
{
    auto* region = new fw::Region([weak = std::weak_ptr(controller), row](QVBoxLayout* body) {
        auto c = weak.lock();
        if (!c)
            return;
        auto* h = new QHBoxLayout;
        h->setContentsMargins(px(18), px(18), px(18), px(18));
        h->setSpacing(px(18));
        h->addWidget(photo(c->profileImageUrl.value(), px(100)));
        auto* words = new QVBoxLayout;
        words->setSpacing(px(6));
        words->addWidget(text(row.title, 20, 700, kit::formInk(), CardText::Lines::OneLineElided, QStringLiteral("settingsProfileName")));
        words->addWidget(text(c->profilePhoneNumber.value(), 14, 500, kit::formMutedInk(), CardText::Lines::OneLineElided,
                              QStringLiteral("settingsProfilePhone")));
        auto* update = new QPushButton(QStringLiteral("Update photo"));
        update->setObjectName(QStringLiteral("settingsUpdatePhoto"));
        update->setCursor(Qt::PointingHandCursor);
        kitlooks::outlinedAction(update);
        update->setMinimumHeight(px(36));
        update->setMinimumWidth(update->sizeHint().width() + px(24));
        QObject::connect(update, &QPushButton::clicked, update, [action = row.action] { action(); });
        words->addWidget(update, 0, Qt::AlignLeft);
        h->addLayout(words, 1);
        body->addLayout(h);
    });
    region->watch(controller->profileImageUrl).watch(controller->profilePhoneNumber);
    return region;
}

QWidget* sectionCard(const std::shared_ptr<SettingScreenOptionsController>& controller, const SettingsSection& section)
{
    kitcards::CardFrameLook look{.borderWidth = 1, .border = kit::formBorder(), .radius = customSizeScaler(14), .fill = kit::formSurface()};
    if (section.danger)
        look.border = ModeColor{colourAtOpacity(AppColors::instance().danger, 0.35), colourAtOpacity(AppColors::instance().danger, 0.35)};
    auto* card = new kitcards::ThemedCard(look);
    auto* v = new QVBoxLayout(card);
    v->setContentsMargins(0, px(4), 0, px(4));
    v->setSpacing(0);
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
        if (i > 0)
            v->addWidget(divider());
        if (row.kind == Kind::themeCards) {
            auto* pad = new QVBoxLayout;
            pad->setContentsMargins(px(14), px(14), px(14), px(14));
            pad->addWidget(themeCards(controller));
            v->addLayout(pad);
        } else if (row.kind == Kind::profileCard) {
            v->addWidget(profileCard(controller, row));
        } else {
            v->addWidget(rowWidget(row));
        }
    }
    return card;
}

QWidget* content(const std::shared_ptr<SettingScreenOptionsController>& controller, const SettingsCategory& category)
{
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("settingsContent"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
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
    v->addWidget(text(category.pageDescription, 14, 400, kit::formMutedInk()));
    auto* bar = new kitcards::ThemedCard({.radius = customSizeScaler(2), .fill = primaryInk()});
    bar->setFixedSize(px(48), px(3));
    v->addWidget(bar);
    for (const SettingsSection& section : category.sections) {
        v->addSpacing(px(12));
        if (!section.label.isEmpty())
            v->addWidget(text(section.label.toUpper(), 11.5, 700, kit::formMutedInk()));
        v->addWidget(sectionCard(controller, section));
    }
    v->addStretch(1);
    // As wide as the page allows up to its limit, centred beyond it.
    outer->addStretch(1);
    outer->addWidget(column, 100, Qt::AlignTop);
    outer->addStretch(1);
    scroll->setWidget(page);
    return scroll;
}

} // namespace settings_hub_view

SettingScreenOptionsWebDesktopView::SettingScreenOptionsWebDesktopView(std::shared_ptr<SettingScreenOptionsController> controller,
                                                                       QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller))
{
    using namespace settings_hub_view;
    setObjectName(QStringLiteral("settingScreenOptionsWebDesktopView"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto* region = new fw::Region([this](QVBoxLayout* body) {
        const std::vector<SettingsCategory> categories = m_controller->categories();
        const int index = std::clamp(m_selected.value(), 0, int(categories.size()) - 1);
        m_builtNarrow = narrow();
        auto* h = new QHBoxLayout;
        h->setSpacing(0);

        if (m_builtNarrow && m_showingContent.value()) {
            // One pane: the chosen category under a way back to the list.
            auto* pane = new QVBoxLayout;
            pane->setContentsMargins(0, 0, 0, 0);
            auto* back = new QPushButton(QStringLiteral("‹  Settings"));
            back->setObjectName(QStringLiteral("settingsBack"));
            back->setCursor(Qt::PointingHandCursor);
            kitlooks::linkButton(back);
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
            auto* entry = new TapRow([this, i] {
                m_selected.set(i);
                m_showingContent.set(true);
            });
            entry->setObjectName(QStringLiteral("settingsCategory_") + category.id);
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
        left->addStretch(1);
        auto* version = text(QStringLiteral("Version ") + remote::switches().appVersion, 11.5, 600, kit::formMutedInk(),
                             CardText::Lines::OneLineElided, QStringLiteral("settingsVersion"));
        version->setAlignment(Qt::AlignHCenter);
        left->addWidget(version);

        h->addWidget(nav, m_builtNarrow ? 1 : 0);
        if (!m_builtNarrow) {
            auto* line = new kitcards::ThemedCard({.fill = kit::formBorder()});
            line->setFixedWidth(1);
            h->addWidget(line);
            h->addWidget(content(m_controller, categories[size_t(index)]), 1);
        }
        body->addLayout(h, 1);
    });
    region->watch(m_selected).watch(m_showingContent).watch(m_controller->revision).watch(m_controller->profileImageUrl);
    m_region = region;
    row->addWidget(region);
}

bool SettingScreenOptionsWebDesktopView::narrow() const
{
    return width() < settings_hub_view::px(720);
}

void SettingScreenOptionsWebDesktopView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_region && narrow() != m_builtNarrow)
        m_region->rebuildSoon();
}

QWidget* SettingScreenOptionsWebDesktopView::page(const fw::RouteContext& ctx)
{
    return new SettingScreenOptionsWebDesktopView(ctx.registry().find<SettingScreenOptionsController>());
}
