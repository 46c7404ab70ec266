// AppMaterialPinField: the one-time-code entry, a centred row of six cells, one digit each, over
// a hidden numeric editor bound to the caller's form field (digits only, at most six; paste
// works). With `obscureText` each filled cell shows a dot in place of its digit and the editor
// does not hand its text out (no copy). The active cell has the thicker border and, while the
// field has the focus, a cursor that blinks every 500 ms on the shared clock; a new digit fades in over 100 ms. Enter calls
// `onSubmitted`; typing the last digit does not. Colours follow the theme mode live.
//
// Object names, with the field named "otp": "otp" (the row) and "otpInput" (the editor that takes
// the keys; it covers the row, so a click anywhere on the cells focuses it).
#pragma once

#include "framework/clock.h"
#include "framework/subscription.h"

#include <QtWidgets/QWidget>

#include <functional>

class QLineEdit;
class QVariantAnimation;

namespace fw {
class FormField;
}

namespace kit {

struct PinFieldOptions {
    QString name;
    int length = 6; // the code length the caller expects; six cells are shown
    std::function<void(const QString&)> onSubmitted;
    bool enableAutofill = false; // no one-time-code autofill exists on the desktop
    bool obscureText = false;    // a dot in place of each typed digit (PINs)
};

class AppMaterialPinField : public QWidget {
public:
    static constexpr int kCells = 6;

    // `controller` holds the digits and must outlive the widget.
    AppMaterialPinField(fw::FormField& controller, PinFieldOptions options, QWidget* parent = nullptr);
    ~AppMaterialPinField() override;

    QLineEdit* input() const { return m_input; }
    // The rectangle of cell `index` (0 … 5) in the widget.
    QRectF cellRect(int index) const;
    // The cell the next digit goes to (5 when all are filled).
    int activeCell() const;
    bool cursorShown() const { return m_cursorOn && hasFocusInside(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool hasFocusInside() const;
    void startBlinking();
    void fadeIn(int cell);

    fw::FormField& m_controller;
    PinFieldOptions m_options;
    QLineEdit* m_input = nullptr;
    bool m_cursorOn = true;
    fw::Timer m_blink;
    int m_fadeCell = -1;
    qreal m_fade = 1;
    QVariantAnimation* m_fadeAnimation = nullptr;
    QString m_shown;
    std::vector<fw::Subscription> m_subscriptions;
};

} // namespace kit
