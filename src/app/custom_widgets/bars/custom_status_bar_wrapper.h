// The colours the operating system's status and navigation bars take for the current theme, and
// the wrapper that annotates a page with them. The desktop build has no such bars to paint; the
// style is still worked out on every theme change so the app theme and the mobile screens read
// one answer.
#pragma once

#include "framework/subscription.h"

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

enum class BarBrightness { light, dark };

struct SystemUiOverlayStyle {
    QColor statusBarColor;
    QColor navigationBarColor;
    BarBrightness statusBarIconBrightness = BarBrightness::dark;
    BarBrightness navigationBarIconBrightness = BarBrightness::dark;
    BarBrightness statusBarBrightness = BarBrightness::light;
    QColor navigationBarDividerColor = Qt::transparent;
    bool systemStatusBarContrastEnforced = true;
    friend bool operator==(const SystemUiOverlayStyle&, const SystemUiOverlayStyle&) = default;
};

// Light theme: white bars with dark icons; dark theme: black bars with light icons.
SystemUiOverlayStyle getSystemUiOverlayStyle();

// Shows its child unchanged, filling it, annotated with the style of the current theme.
class CustomStatusBarWrapper : public QWidget {
public:
    explicit CustomStatusBarWrapper(QWidget* child, QWidget* parent = nullptr);

    QWidget* child() const { return m_child; }
    const SystemUiOverlayStyle& overlayStyle() const { return m_style; }

private:
    QWidget* m_child;
    SystemUiOverlayStyle m_style;
    fw::Subscription m_theme;
};
