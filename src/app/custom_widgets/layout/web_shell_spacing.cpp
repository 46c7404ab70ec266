/*
 * Computes the shell's lengths and colour at each call and stores none of them. The sidebar rule's
 * rectangle is built on the top band's height, so the two move together, and WebShellRule looks
 * its colour up while painting.
 */
#include "app/custom_widgets/layout/web_shell_spacing.h"

#include "app/theme/custom_font_style.h"
#include "app/theme/app_colors.h"

#include <QtGui/QPainter>

#include <cmath>

namespace {

int webShellScaled(double length)
{
    return int(std::lround(customSizeScaler(length)));
}

} // namespace

int WebShellSpacing::webTopBandHeight()
{
    return webShellScaled(70);
}

QMargins WebShellSpacing::contentPadding()
{
    const int pad = webShellScaled(15);
    return {pad, pad, pad, pad};
}

QColor WebShellSpacing::shellRuleColor()
{
    return resolveColor(QColor::fromRgb(0x475569), QColor::fromRgb(0xCBD5E1));
}

QWidget* WebShellSpacing::shellHorizontalDivider(QWidget* parent)
{
    auto* divider = new WebShellRule(parent);
    divider->setObjectName(QStringLiteral("shellHorizontalDivider"));
    divider->setFixedHeight(1);
    divider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return divider;
}

QRect WebShellSpacing::shellSidebarVerticalRuleGeometry(int sidebarWidth, const QSize& shellSize)
{
    // The extra 1 skips the row of the horizontal divider. With a band of 70, a sidebar of 240 and
    // a shell 600 high, the rule is at x 239, y 71 and is 529 high.
    const int top = webTopBandHeight() + 1;
    return {sidebarWidth - 1, top, 1, std::max(0, shellSize.height() - top)};
}

WebShellRule::WebShellRule(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_theme = appThemeIsDarkMode().subscribe([this](const bool&) { update(); });
}

void WebShellRule::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), WebShellSpacing::shellRuleColor());
}
