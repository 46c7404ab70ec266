// The parts of the desktop sign-up page and its success page, each drawn from the palette it is
// given (AuthScreenTheme):
//   - SignupOptionButton (made by buildSignUpButton): a card with a small icon and a centred
//     semi-bold label; on hover its fill lightens and its border takes the palette's focus
//     colour. A tap runs the button's action, then prepares notification sound playback, which
//     needs an ordinary click to be allowed;
//   - SignupWebResendPill: the "RESEND" pill of the code panel, strong while resending is allowed
//     and muted while the countdown runs;
//   - SignupGlyph: the small icons these parts use (provider initial, phone, clock), painted here;
//   - SignupSocialsPicture: the welcome picture of the success page, painted here.
#pragma once

#include "app/custom_widgets/layout/auth_screen_theme.h"
#include "app/modules/signup/shared/widgets/signup_option_tile.h"
#include "framework/rx.h"
#include "framework/subscription.h"

#include <QtWidgets/QWidget>

#include <functional>

class QLabel;

enum class SignupGlyphKind { google, phone, clock };

class SignupGlyph final : public QWidget {
public:
    SignupGlyph(SignupGlyphKind kind, qreal size, QColor color, QWidget* parent = nullptr);
    SignupGlyphKind kind() const { return m_kind; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SignupGlyphKind m_kind;
    QColor m_color;
};

class SignupOptionButton final : public SignupOptionTile {
public:
    SignupOptionButton(AuthScreenTheme theme, SignupGlyphKind icon, const QString& label, std::function<void()> onTap,
                       QWidget* parent = nullptr);
    // The colours the card is drawn with now.
    QColor fillColor() const;
    QColor borderColor() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void tap() override;

private:
    AuthScreenTheme m_theme;
};

// One option of the sign-up options panel.
SignupOptionButton* buildSignUpButton(AuthScreenTheme theme, SignupGlyphKind icon, const QString& label,
                                      std::function<void()> onTap, QWidget* parent = nullptr);

class SignupWebResendPill final : public QWidget {
public:
    // Follows `enabled` live; a tap runs `onTap` in either state (the controller ignores a tap
    // while resending is not allowed).
    SignupWebResendPill(AuthScreenTheme theme, const fw::Rx<bool>& enabled, std::function<void()> onTap,
                        QWidget* parent = nullptr);
    bool isEnabledLook() const { return m_enabled; }
    QColor backgroundColor() const;
    QColor textColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void apply(bool enabled);

    AuthScreenTheme m_theme;
    std::function<void()> m_onTap;
    bool m_enabled = false;
    QLabel* m_text = nullptr;
    fw::Subscription m_subscription;
};

class SignupSocialsPicture final : public QWidget {
public:
    explicit SignupSocialsPicture(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
