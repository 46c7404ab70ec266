// CustomButtonNew: the kit's standard action button. A filled, rounded rectangle with a centred
// one-line label and an optional leading icon. It follows two observable flags, enabled and
// loading, so a controller switches a button into its busy or disabled look by writing them; an
// inactive button (disabled or loading) is grey, shows the arrow cursor and ignores clicks.
// While loading a spinner replaces the label and the button keeps its size.
#pragma once

#include "app/custom_widgets/controls/pointer_states.h"
#include "app/theme/custom_font_style.h"
#include "framework/clock.h"
#include "framework/rx.h"

#include <QtCore/QMargins>
#include <QtCore/QRectF>
#include <QtGui/QColor>
#include <QtGui/QIcon>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace kit {
class SpillEffect;
}
class QPainter;

struct CustomButtonOptions {
    std::optional<QColor> buttonColor;  // AppColors::colorButton() when absent
    std::optional<QColor> borderColor;  // transparent when absent
    QMargins buttonPadding{5, 0, 5, 0}; // left, top, right, bottom; used as written
    QMargins iconPadding{0, 0, 0, 0};
    QIcon icon;
    int iconSize = 0;                   // 0: the label's line height
    std::optional<TextStyle> textStyle; // white, weight 600, size 16 (scaled) when absent
    std::optional<qreal> borderRadius;  // 10 (scaled) when absent
    qreal scale = 1.05;                 // hover scale
    std::optional<int> buttonHeight;    // the content decides when absent
    // Observables the caller may keep writing; the button makes its own when none are given.
    std::shared_ptr<fw::Rx<bool>> isEnabled;
    std::shared_ptr<fw::Rx<bool>> isLoading;
    bool enableHoverEffect = false;
    bool showHoverColor = true;
    bool expandWidth = true;
    // Said in place of the label while loading, for the screens that give such a text
    // ("Submitting..."); empty, as a rule: the spinner is drawn.
    QString busyLabel;
};

// The look of a footer's action (Save, Cancel, Select): the kit's action height, so the label
// never sits squeezed to its own line; filled in the brand colour, or outlined in it on the card
// surface.
CustomButtonOptions actionButtonLook(bool filled);

class CustomButtonNew : public kit::Tappable<kit::Hoverable<QWidget>> {
public:
    CustomButtonNew(QString label, std::function<void()> onTap, CustomButtonOptions options = {}, QWidget* parent = nullptr);
    ~CustomButtonNew() override;

    // Enabled and not loading: only then does a click reach the tap action.
    bool isActive() const;
    bool isLoading() const;
    // The scale the body is drawn at now (1 unless hovered with the hover effect on and active).
    qreal currentScale() const;
    // The fill the body is drawn with now.
    QColor currentFill() const;
    // The hover shadow's colour; invalid when no shadow is drawn.
    QColor currentShadow() const;
    const QString& label() const { return m_label; }
    // What the button reads now: the busy label while loading with one, else the label.
    QString shownLabel() const;
    // Shows the icon alone (false) or with the label; hidden, the label stays the accessible
    // name. The button asks for its new size.
    void setLabelShown(bool shown);
    bool labelShown() const { return m_labelShown; }
    // Whether the label, shown, is wider than the room the body leaves it (it is drawn cut with an
    // ellipsis).
    bool labelCut() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool takesPress() const override { return isActive(); }
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hoverChanged(bool hovered) override;

private:
    // The rounded body with its fill, press tint, border and hover shadow, at the hover scale.
    void paintBody(QPainter& painter) const;
    // The body, the focus ring and the label, icon or spinner: what the button draws.
    void paintWhole(QPainter& painter) const;
    void refreshState();
    void updateSpinner();
    QSize labelRowSize() const;
    QRectF bodyRect() const;
    // The left edge of the label and the room it has, once the icon is drawn.
    std::pair<qreal, qreal> labelRoom() const;
    QMarginsF hoverRoom() const;
    qreal radius() const;
    TextStyle textStyle() const;
    bool hasLabel() const;

    QString m_label;
    bool m_labelShown = true;
    CustomButtonOptions m_options;
    fw::Subscription m_enabledSub;
    fw::Subscription m_loadingSub;
    fw::Subscription m_themeSub;
    fw::Timer m_spinTimer;
    int m_spinAngle = 0;
    kit::SpillEffect* m_spill = nullptr; // draws the body when the hover effect is on
};
