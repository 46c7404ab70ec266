// The parts of the mobile sign-in sheet, drawn in the app palette's light or dark colours
// (MobileLoginSheetColors) and repainted when the theme changes:
//   - MobileLoginSectionLabel: a centred pill with its text in upper case, in the primary colour;
//   - MobileLoginGradientButton: the 54-high "Log in" button, primary to orange, that shrinks a
//     little while pressed and, while the busy flag it watches holds, fades, shows a white spinner
//     in place of its label and takes no press or tap;
//   - MobileLoginOrDivider: two thin lines with "or continue with" between them;
//   - MobileLoginGoogleButton: a light card with the Google mark, its label and a forward arrow;
//   - MobileLoginFooter: the privacy note and the "Privacy policy" link;
//   - MobileLoginGlassIconButton: the translucent square back button of the dark top bar.
#pragma once

#include "app/modules/login/mobile/widgets/mobile_login_animate_x.h"
#include "framework/rx.h"
#include "framework/subscription.h"

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>

class KitSpinner;
class QLabel;
class QPushButton;

// The sheet's colours in the mode in force.
struct MobileLoginSheetColors {
    bool dark = false;
    QColor surface;   // the sheet, nearly opaque
    QColor topBorder; // the thin light line along its top edge
    QColor text;      // titles and labels
    QColor muted;     // notes
    QColor line;      // the divider's lines
    QColor cardFill;  // the Google card
    QColor cardBorder;

    static MobileLoginSheetColors forMode(bool dark);
    static MobileLoginSheetColors current();
};

class MobileLoginSectionLabel final : public QWidget {
public:
    explicit MobileLoginSectionLabel(const QString& text, QWidget* parent = nullptr);
    QString shownText() const;

private:
    void restyle();

    QLabel* m_label = nullptr;
};

// Shared by the pressable controls: the press shrinks the content to `pressedScale` over
// 120 ms; the release (inside: a tap) or a cancel restores it. Enter, Return or Space taps it too.
class MobileLoginPressable : public QWidget {
public:
    MobileLoginPressable(qreal pressedScale, std::function<void()> onTap, QWidget* parent = nullptr);
    bool isPressed() const { return m_pressed; }
    qreal scale() const { return m_scale.value(); }
    // Whether presses and taps are taken now.
    virtual bool acceptsTaps() const { return true; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void setPressed(bool pressed);
    // The drawing box scaled about its centre by the press.
    QRectF scaledBox(QRectF box) const;

    std::function<void()> m_onTap;

private:
    qreal m_pressedScale;
    bool m_pressed = false;
    MobileLoginTween m_scale;
};

class MobileLoginGradientButton final : public MobileLoginPressable {
public:
    static constexpr qreal kHeight = 54; // the drawn button's own height
    // Room kept around the drawn button for its coloured shadow.
    static constexpr int kShadowAbove = 2;
    static constexpr int kShadowBelow = 6;
    static constexpr int kShadowSide = 4;
    static constexpr qreal kBusyOpacity = 0.55;

    MobileLoginGradientButton(const QString& label, std::function<void()> onTap, const fw::Rx<bool>& busy,
                              QWidget* parent = nullptr);
    bool isBusy() const { return m_busy; }
    bool acceptsTaps() const override { return !m_busy; }
    // 0 idle … 1 busy: the gradient's fade and the shadow's disappearance follow it.
    qreal busyLevel() const { return m_busyLevel.value(); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setBusy(bool busy);

    QString m_label;
    bool m_busy = false;
    MobileLoginTween m_busyLevel;
    KitSpinner* m_spinner = nullptr;
    fw::Subscription m_busySubscription;
};

class MobileLoginOrDivider final : public QWidget {
public:
    explicit MobileLoginOrDivider(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_label = nullptr;
};

class MobileLoginGoogleButton final : public MobileLoginPressable {
public:
    MobileLoginGoogleButton(const QString& label, std::function<void()> onTap, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {200, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
};

class MobileLoginFooter final : public QWidget {
public:
    explicit MobileLoginFooter(std::function<void()> onPrivacyPolicy, QWidget* parent = nullptr);

private:
    void restyle();

    QLabel* m_note = nullptr;
    QPushButton* m_link = nullptr;
};

// Taken like the cards, but it keeps its size when pressed.
class MobileLoginGlassIconButton final : public MobileLoginPressable {
public:
    enum class Icon { back };
    MobileLoginGlassIconButton(Icon icon, std::function<void()> onTap, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Icon m_icon;
};
