#include "app/modules/customer_account/widgets/customer_bottom_nav_bar.h"
#include "app/custom_widgets/layout/flat_layout.h"

#include "app/custom_widgets/visuals/plain_looks.h"

#include "app/core/constants/routes.h"
#include "app/core/session/session.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/theme/material_icon.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"
#include "app/theme/theme_tokens.h"
#include "framework/navigator.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

struct CustomerTabLook {
    const char* name;
    const char* label;
    char16_t icon; // a glyph of the Material icon font
};

constexpr std::array<CustomerTabLook, CustomerBottomNavBar::kTabs> kCustomerTabs{{
    {"bottomNavHome", "Home", 0xe88a},
    {"bottomNavOrder", "Order", char16_t(MaterialIcon::receiptLong)},
    {"bottomNavFavourites", "Favourites", 0xe87d},
    {"bottomNavProfile", "Profile", char16_t(MaterialIcon::person)},
}};

// The ink set on the label itself: a page's sheet (the storefront's sets every label's ink) would
// otherwise win over a palette colour, and the chosen tab would not read in the brand colour.
void tintLabel(QLabel* label, const QColor& colour, bool bold)
{
    kit::inkLabel(label, colour, bold);
}

} // namespace

std::optional<CustomerTabRoute> CustomerBottomNavBar::routeForIndex(int index)
{
    const fw::ArgMap fromBar{{QStringLiteral("fromBottomNav"), true}};
    switch (index) {
    case 0: return CustomerTabRoute{Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB, {}};
    case 1: return CustomerTabRoute{Routes::MY_ORDERS, fromBar};
    case 2: return CustomerTabRoute{Routes::MORVESSA_SFR_FAVOURITES_MOB, fromBar};
    case 3: return CustomerTabRoute{Routes::CUSTOMER_ACCOUNT_MOB, fromBar};
    default: return std::nullopt;
    }
}

CustomerBottomNavBar::CustomerBottomNavBar(int currentIndex, QWidget* parent) : QWidget(parent), m_currentIndex(currentIndex)
{
    setObjectName(QStringLiteral("customerBottomNavBar"));
    auto* outer = kit::flatLayout<QVBoxLayout>(this, 0);
    // The top border in the theme's soft border colour: a frame line took the page's ink, black
    // under the storefront's sheet and grey elsewhere.
    m_line = new QFrame(this);
    m_line->setObjectName(QStringLiteral("customerBottomNavBarLine"));
    m_line->setFixedHeight(1);
    outer->addWidget(m_line);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(theme::space::m, theme::space::s, theme::space::m, theme::space::s);
    row->setSpacing(theme::space::s);
    for (int i = 0; i < kTabs; ++i) {
        const CustomerTabLook& look = kCustomerTabs[std::size_t(i)];
        auto* item = new QPushButton(this);
        item->setObjectName(QString::fromLatin1(look.name));
        item->setAccessibleName(QString::fromLatin1(look.label));
        item->setFlat(true);
        item->setCursor(Qt::PointingHandCursor);
        item->setMinimumHeight(theme::space::xxl * 3);
        auto* inside = new QVBoxLayout(item);
        inside->setContentsMargins(0, theme::space::xs, 0, theme::space::xs);
        inside->setSpacing(0);
        m_icons[std::size_t(i)] = new QLabel(QString(QChar(look.icon)), item);
        m_icons[std::size_t(i)]->setFont(materialicons::font(theme::space::xxl + theme::space::m));
        m_labels[std::size_t(i)] = kit::listing_card::text(QString::fromLatin1(look.label), theme::TextRole::Caption, item);
        m_labels[std::size_t(i)]->setObjectName(QString::fromLatin1(look.name) + QStringLiteral("Label"));
        for (QLabel* label : {m_icons[std::size_t(i)], m_labels[std::size_t(i)]}) {
            label->setAlignment(Qt::AlignHCenter);
            inside->addWidget(label);
        }
        kit::listing_card::passClicks(item);
        connect(item, &QPushButton::clicked, this, [this, i] { onTap(i); });
        m_items[std::size_t(i)] = item;
        row->addWidget(item, 1);
    }
    outer->addLayout(row);
    // The bar keeps one look on every screen: a page that boxes its own buttons (the storefront's
    // listing does) must not box the tabs as well.
    kit::flattenButtons(this);
    paint();
    // Nobody signed in: no tabs of a customer to go to.
    setVisible(Session::userLoginInState().value());
    m_bindings += Session::userLoginInState().subscribe([this](const bool& signedIn) { setVisible(signedIn); });
    m_bindings += ThemeState::instance().isDark().subscribe([this](const bool&) { paint(); });
}

void CustomerBottomNavBar::paint()
{
    const AppColors& colours = AppColors::instance();
    kit::paintRule(m_line, colours.borderSoft);
    for (int i = 0; i < kTabs; ++i) {
        const bool selected = i == m_currentIndex;
        const QColor colour = selected ? AppColors::primary() : colours.shade500;
        tintLabel(m_icons[std::size_t(i)], colour, false);
        tintLabel(m_labels[std::size_t(i)], colour, selected);
        QFont font = m_labels[std::size_t(i)]->font();
        font.setWeight(selected ? QFont::Bold : QFont::Medium);
        m_labels[std::size_t(i)]->setFont(font);
        m_items[std::size_t(i)]->setProperty("selected", selected);
    }
}

void CustomerBottomNavBar::onTap(int index)
{
    if (index == m_currentIndex)
        return;
    const std::optional<CustomerTabRoute> target = routeForIndex(index);
    auto* navigator = fw::Navigator::root();
    if (!target || !navigator)
        return;
    if (target->arguments.empty())
        (void)navigator->offNamed(target->path);
    else
        (void)navigator->offNamed(target->path, target->arguments);
}
