// A painted piece of the sign-in and sign-up frame (its glow, its tagline, its side rails): it
// draws on the frame's background, never takes the pointer, and keeps the frame's palette,
// repainting when the palette changes.
#pragma once

#include "app/custom_widgets/layout/auth_screen_theme.h"

#include <QtWidgets/QWidget>

class AuthDecoration : public QWidget {
public:
    explicit AuthDecoration(AuthScreenTheme theme, QWidget* parent = nullptr) : QWidget(parent), m_theme(std::move(theme))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
    }

    void setTheme(AuthScreenTheme theme)
    {
        m_theme = std::move(theme);
        update();
    }
    const AuthScreenTheme& theme() const { return m_theme; }

protected:
    AuthScreenTheme m_theme;
};
