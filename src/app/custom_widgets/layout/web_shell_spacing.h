// WebShellSpacing: the fixed sizes and rules of the large-screen shells, shared with pages. Every
// length is a design length passed through customSizeScaler when it is read.
//
//   webTopBandHeight         70: the band holding the signed-in header
//   contentPadding           15 on all four sides
//   shellRuleColor           the soft border colour of the current theme mode
//   shellHorizontalDivider   a full-width bar 1 unit high in that colour, under the top band
//   shellSidebarVerticalRule the sidebar's right edge: a line 1 unit wide over the shell, from
//                            just below the top band to the bottom, left edge at sidebar width − 1;
//                            it never takes pointer input
#pragma once

#include "framework/subscription.h"

#include <QtCore/QMargins>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

class WebShellSpacing {
public:
    static int webTopBandHeight();
    static QMargins contentPadding();
    static QColor shellRuleColor();
    // The divider under the top band (object name "shellHorizontalDivider").
    static QWidget* shellHorizontalDivider(QWidget* parent = nullptr);
    // Where the vertical rule lies in a shell of `shellSize` whose sidebar is `sidebarWidth` wide.
    static QRect shellSidebarVerticalRuleGeometry(int sidebarWidth, const QSize& shellSize);
};

// A one-unit line in the shell's rule colour that follows the theme; takes no pointer input.
// The shells use it both for the horizontal divider and for the sidebar's vertical rule.
class WebShellRule final : public QWidget {
public:
    explicit WebShellRule(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    fw::Subscription m_theme;
};
