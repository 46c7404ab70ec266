// The discount block of the order summary: the four discount options as radio buttons, the
// percentage or fixed amount field, or the promo code row with "Apply" and the promo list link.
#pragma once

#include "framework/controller_view.h"
#include "framework/subscription.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <vector>

class PointOfSaleSelectItemsListingWebController;
class QVBoxLayout;

// One option of a radio group: a 20-unit circle, filled with a check when selected, then the
// label. A click or Space on an unselected one reports its value.
class CustomRadioButton : public QWidget {
public:
    CustomRadioButton(int value, const QString& label, int groupValue, std::function<void(int)> onChanged,
                      QWidget* parent = nullptr);
    bool isSelected() const { return m_value == m_groupValue; }
    QSize sizeHint() const override;
    // Never narrower than its label: a cut "Discou…" reads as nothing.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void choose();

    int m_value;
    QString m_label;
    int m_groupValue;
    std::function<void(int)> m_onChanged;
};

// The four discount options as radio buttons ("discountOption<value>"), the option `selected`
// chosen; a press hands its option to `onPick`. The desk's block and the phone's summary both.
std::vector<CustomRadioButton*> discountOptionRadios(int selected, const std::function<void(int)>& onPick);

class PosWebOrderDiscountBlock : public fw::ControllerView<PointOfSaleSelectItemsListingWebController> {
public:
    PosWebOrderDiscountBlock(std::shared_ptr<PointOfSaleSelectItemsListingWebController> controller, const QString& fieldPrefix,
                             QWidget* parent = nullptr);

private:
    void redraw();

    QString m_prefix;
    QVBoxLayout* m_box = nullptr;
    fw::Subscription m_watch;
};
