/*
 * Derives the system bar colours from the dark-mode flag and keeps a current copy in a wrapper
 * widget. The copy is worked out at construction and again on each theme change; no signal or
 * repaint follows, so readers must ask overlayStyle() again.
 */
#include "app/custom_widgets/bars/custom_status_bar_wrapper.h"

#include "app/theme/app_colors.h"

#include <QtWidgets/QVBoxLayout>

SystemUiOverlayStyle getSystemUiOverlayStyle()
{
    SystemUiOverlayStyle style;
    if (appThemeIsDarkMode().value()) {
        style.statusBarColor = Qt::black;
        style.navigationBarColor = Qt::black;
        style.statusBarIconBrightness = BarBrightness::light;
        style.navigationBarIconBrightness = BarBrightness::light;
        // Describes the bar itself, so it is the opposite of the icon brightness: a dark bar
        // carries light icons.
        style.statusBarBrightness = BarBrightness::dark;
    } else {
        style.statusBarColor = Qt::white;
        style.navigationBarColor = Qt::white;
        style.statusBarIconBrightness = BarBrightness::dark;
        style.navigationBarIconBrightness = BarBrightness::dark;
        style.statusBarBrightness = BarBrightness::light;
    }
    return style;
}

CustomStatusBarWrapper::CustomStatusBarWrapper(QWidget* child, QWidget* parent) : QWidget(parent), m_child(child)
{
    setObjectName(QStringLiteral("customStatusBarWrapper"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // A null child is accepted and leaves the wrapper empty.
    if (m_child)
        layout->addWidget(m_child);
    m_style = getSystemUiOverlayStyle();
    m_theme = appThemeIsDarkMode().subscribe([this](bool) { m_style = getSystemUiOverlayStyle(); });
}
