// The page frames several large-screen pages share:
//   - customLayoutBuilder: picks the phone, tablet or large-screen variant of a page from the
//     width it is given (600 and 1000, both inclusive);
//   - the sign-in and sign-up frame: a full-page background (painted backdrop, darkening gradient,
//     glows, side rails on wide windows, tagline) with a glass card in the middle holding the page's form, a language selector at
//     the top right and, when the page asks for it, a back button at the top left;
//   - the business onboarding frame: a header banner (title, subtitle, Cancel and Save) above the
//     page's tabs.
// The pages pass their form or tabs in as a widget and keep it: a change of the dark-mode setting
// repaints the frame in the other palette (AuthScreenTheme) around the same widget, so what the
// form holds survives. Gaps, font and icon sizes go through customSizeScaler; the card's maximum
// width (460) and corner radius (28) do not.
#pragma once

#include "app/custom_widgets/layout/auth_decoration.h"
#include "app/custom_widgets/layout/auth_screen_theme.h"
#include "app/custom_widgets/visuals/backdrop_blur.h"
#include "framework/rx.h"

#include <QtCore/QString>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class QLabel;
class QGraphicsOpacityEffect;
class KitMotion;

// ---------------------------------------------------------------------------------------------
// Breakpoints

enum class ScreenLayoutVariant { phone, tablet, large };

// The variant for a width: large from 1000, tablet from 600, phone below (and for NaN).
ScreenLayoutVariant screenLayoutVariantFor(double width);

using LayoutPageBuilder = std::function<QWidget*(double width)>;

// A widget that builds exactly one of the three pages for the width its parent gives it, and
// builds again (with the new width) only when the width crosses into another variant, so a page
// keeps its state while the window is resized within its band.
class CustomLayoutBuilder final : public QWidget {
public:
    CustomLayoutBuilder(LayoutPageBuilder phone, LayoutPageBuilder tablet, LayoutPageBuilder large, QWidget* parent = nullptr);
    // The variant built now; phone before the first build.
    ScreenLayoutVariant variant() const { return m_variant; }
    QWidget* page() const { return m_page; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildFor(double width);

    LayoutPageBuilder m_builders[3];
    ScreenLayoutVariant m_variant = ScreenLayoutVariant::phone;
    QWidget* m_page = nullptr;
};

QWidget* customLayoutBuilder(LayoutPageBuilder phone, LayoutPageBuilder tablet, LayoutPageBuilder large);

// ---------------------------------------------------------------------------------------------
// The sign-in card's parts. Each draws from the palette it is given; setTheme() repaints it.

// A rounded (28), clipped card in the palette's card colours with its shadows and a thin accent
// bar along the top, holding `content`. On first showing it fades in and slides up into place
// over 550 ms, timed on fw::Clock; what it holds takes the keyboard and the pointer meanwhile.
class AuthGlassCard final : public QWidget {
public:
    AuthGlassCard(AuthScreenTheme theme, QWidget* content, QWidget* parent = nullptr);
    ~AuthGlassCard() override;
    void setTheme(AuthScreenTheme theme);
    const AuthScreenTheme& theme() const { return m_theme; }
    // The card's body within the widget (the rest is room for the shadow).
    QRectF cardRect() const;
    // The room kept around the body for its shadow, before the entrance's shift.
    static QMargins shadowRoom();
    // The entrance's progress, 0 to 1 (1 once it has run).
    qreal entrance() const { return m_entrance; }
    // The Gaussian blur of what lies behind the card: sigma 26 in dark mode, 20 in light mode.
    static qreal backdropSigma(const AuthScreenTheme& theme) { return theme.isDark ? 26 : 20; }
    // What the card shows through its body: the window behind it, blurred, over the widget's
    // rect and the blur's reach around it (its top-left corner at backdropOrigin()).
    const QImage& backdrop() const { return m_backdrop->image(); }
    QPoint backdropOrigin() const { return m_backdrop->origin(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setEntrance(qreal progress);

    // One frame of the motion's tick.
    static constexpr int kFirstFrameMs = 16;
    AuthScreenTheme m_theme;
    qreal m_entrance = 0;
    bool m_entered = false;
    QGraphicsOpacityEffect* m_fade = nullptr;
    std::unique_ptr<KitMotion> m_motion;
    backdrop::FrostedBackdrop* m_backdrop;
};

// The eyebrow pill (only when an eyebrow is given), the dashboard logo, the title and subtitle.
class AuthCardHeader final : public QWidget {
public:
    AuthCardHeader(AuthScreenTheme theme, const QString& eyebrow, const QString& title, const QString& subtitle,
                   QWidget* parent = nullptr);
    void setTheme(AuthScreenTheme theme);
    // The resource path of the dashboard logo the header shows.
    static QString wordmarkPicture();

private:
    void applyTheme();

    AuthScreenTheme m_theme;
    QLabel* m_eyebrow = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
};

// A shield and "Secure & encrypted login" in a muted grey.
class AuthTrustBadge final : public QWidget {
public:
    explicit AuthTrustBadge(AuthScreenTheme theme, QWidget* parent = nullptr);
    void setTheme(AuthScreenTheme theme);

private:
    void applyTheme();

    AuthScreenTheme m_theme;
    QLabel* m_icon = nullptr;
    QLabel* m_text = nullptr;
};

// The tagline "Your restaurant, fully in control." centred near the bottom edge of the sign-in
// frame. It is a layer over the whole frame that ignores the pointer; its line sits in a band at
// the bottom that the page bodies keep clear, so a card never covers it. A page's content is in
// front of it, so a full-height panel hides what of the line lies under it.
class AuthTagline final : public AuthDecoration {
public:
    explicit AuthTagline(AuthScreenTheme theme, QWidget* parent = nullptr);
    // Where the line of text is drawn, in this widget's coordinates.
    QRectF lineRect() const;
    // The height of the band at the bottom of the frame that holds the line.
    static int bandHeight();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static QFont lineFont();
    static QString text();
};

// ---------------------------------------------------------------------------------------------
// The frames

// What the sign-in and sign-up frames take from the page that shows them: the dark-mode setting
// they follow (the saved choice, which these pages keep even where the applied theme differs),
// and what a press on the language selector does before its menu opens.
struct AuthFrameInputs {
    const fw::Rx<bool>& darkMode;
    std::function<void()> onLanguagePress;
};

// The background of the sign-in and sign-up pages (backdrop, gradient, AuthAmbientBackground,
// AuthSideRailsOverlay, tagline) with `content` in front, filling it.
QWidget* authScreenTemplateLayout(QWidget* content, const AuthFrameInputs& inputs);

// The sign-in page body: the card ("Sign in to <app name>") with the form and the privacy footer,
// the language selector, and the back button while `showBackButton` holds. It scrolls when the
// window is too short and keeps the card centred when it is tall.
QWidget* loginBaseLayout(QWidget* form, std::function<void()> onBack, std::function<void()> onLanguage,
                         std::function<void()> onPrivacyPolicy, const fw::Rx<bool>& showBackButton,
                         const AuthFrameInputs& inputs);

// The sign-up page body: as the sign-in one with the eyebrow "Get started", its own title and
// subtitle, and a footer with "Log in" above the privacy paragraph.
QWidget* signupBaseLayout(QWidget* form, std::function<void()> onBack, std::function<void()> onLanguage,
                          std::function<void()> onLogIn, std::function<void()> onPrivacyPolicy,
                          const fw::Rx<bool>& showBackButton, const AuthFrameInputs& inputs);

// The business onboarding page: one card with the header banner (storefront icon, `title`,
// `subtitle`, "Cancel" and "Save"), a divider and `tabs` filling the rest. The texts are the
// page's own and shown as plain text.
QWidget* businessOnboardingBaseLayout(QWidget* tabs, std::function<void()> onSave, std::function<void()> onCancel,
                                      const QString& subtitle, const QString& title);
