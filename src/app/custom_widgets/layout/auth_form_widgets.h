// The form parts the sign-in and sign-up pages share, each drawn from the palette it is given
// (AuthScreenTheme) or, for the switch without one, from the app palette:
//   - UsePinCodeSwitchRow: a pill with the "Password" and "PIN code" segments, right-aligned;
//   - AuthSectionDivider: a line, a small label, a line;
//   - AuthPrimaryButton: the gradient button that shows a spinner, takes no click and does not
//     react to the pointer while the busy flag it watches holds;
//   - AuthSocialButton: the outlined "Continue with Google" card with the Google mark; a Tab stop
//     that Enter or Space presses.
#pragma once

#include "app/custom_widgets/controls/pointer_states.h"
#include "app/custom_widgets/layout/auth_screen_theme.h"
#include "framework/clock.h"
#include "framework/rx.h"
#include "framework/subscription.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class KitSpinner;
namespace kit {
struct TextInputOptions;
}

// The look of a sign-in or sign-up field in the palette: fill, borders, text and hint colours.
void applyAuthFieldTheme(kit::TextInputOptions& options, const AuthScreenTheme& theme);
// The palette's label colour (#CBD5E1 dark, #475569 light), kept on the label of `field` (a kit
// text field built from options the palette styled) for as long as the field lives.
QColor authFieldLabelColor(const AuthScreenTheme& theme);
void holdAuthFieldLabelColor(QWidget* field, const AuthScreenTheme& theme);

class QPushButton;

class UsePinCodeSwitchRow final : public QWidget {
public:
    // `usePin` true: "PIN code" is selected. `onChanged` gets true for a tap on "PIN code" and
    // false for one on "Password", also on the selected segment.
    UsePinCodeSwitchRow(bool usePin, std::function<void(bool)> onChanged, std::optional<AuthScreenTheme> theme = {},
                        QWidget* parent = nullptr);

    // Moves the selection to "PIN code" (true) or "Password" (false) over 160 ms, easing out.
    void setUsePin(bool usePin);
    // How far "PIN code" is selected: 0 while "Password" is, 1 once "PIN code" is.
    qreal pinProgress() const { return m_progress; }

private:
    // `selected`: 0 for an unselected segment, 1 for the selected one, between while it changes.
    void styleSegment(QPushButton* segment, qreal selected) const;
    void applyProgress();
    void progressFrame();

    std::optional<AuthScreenTheme> m_theme;
    QPushButton* m_passwordSegment = nullptr;
    QPushButton* m_pinSegment = nullptr;
    qreal m_progress = 0;
    qreal m_progressFrom = 0;
    qreal m_progressTo = 0;
    fw::Millis m_progressStart{0};
    fw::Millis m_progressLength{0};
    fw::Timer m_progressTimer;
};

class AuthSectionDivider final : public QWidget {
public:
    AuthSectionDivider(AuthScreenTheme theme, const QString& label, QWidget* parent = nullptr);
};

// The auth pages' buttons: lit under the pointer, run by a left release inside them or, while
// focused, by Return, Enter or Space; a button that takes no tap now (busy) ignores all three.
class AuthTapTarget : public kit::KeyActivated<kit::Hoverable<QWidget>> {
public:
    AuthTapTarget(std::function<void()> onTap, QWidget* parent);

protected:
    virtual bool takesTap() const { return true; }
    bool takesHover() const override { return takesTap(); }
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> m_onTap;
};

class AuthPrimaryButton final : public AuthTapTarget {
public:
    AuthPrimaryButton(AuthScreenTheme theme, const QString& label, std::function<void()> onTap, const fw::Rx<bool>& busy,
                      QWidget* parent = nullptr);
    bool isBusy() const { return m_busy; }
    bool isHovered() const { return hovered(); }
    // The box's size against its resting size: 1.01 under the pointer, reached over 140 ms.
    qreal growth() const { return m_growth; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool takesTap() const override { return !m_busy; }
    void hoverChanged(bool hovered) override;

private:
    void setBusy(bool busy);
    void growTo(qreal target);
    void growthFrame();

    AuthScreenTheme m_theme;
    QString m_label;
    bool m_busy = false;
    KitSpinner* m_spinner = nullptr;
    fw::Subscription m_busySubscription;
    qreal m_growth = 1.0;
    qreal m_growthFrom = 1.0;
    qreal m_growthTo = 1.0;
    fw::Millis m_growthStart{0};
    fw::Millis m_growthLength{0};
    fw::Timer m_growthTimer;
};

class AuthSocialButton final : public AuthTapTarget {
public:
    AuthSocialButton(AuthScreenTheme theme, const QString& label, std::function<void()> onTap, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AuthScreenTheme m_theme;
    QLabel* m_text = nullptr;
};
