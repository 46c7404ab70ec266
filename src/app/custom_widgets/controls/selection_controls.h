// Small selection pieces: the square check box and round radio marks drawn at the end of rows,
// and GenericCheckbox, a full-width labelled row that asks for its value to be flipped.
#pragma once

#include "framework/subscription.h"

#include <QtWidgets/QWidget>

#include <functional>

class QAbstractButton;
class QLabel;

// The 25 x 25 mark drawn at the end of a row: filled in the primary colour with a white tick when
// selected, else an empty grey outline. The check box and the radio mark differ only in that
// outline (a square, a circle) and the size of the tick.
class SelectionMark : public QWidget {
public:
    void setSelected(bool selected);
    bool selected() const { return m_selected; }
    QSize sizeHint() const override;

protected:
    SelectionMark(bool selected, bool round, int tickSize, QWidget* parent);
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_selected;
    bool m_round;
    int m_tickSize;
};

// The check box mark: a square.
class CustomCheckboxSelection : public SelectionMark {
public:
    explicit CustomCheckboxSelection(bool selected = false, QWidget* parent = nullptr);
};

// The radio mark: a circle.
class CustomRadioSelection : public SelectionMark {
public:
    explicit CustomRadioSelection(bool selected = false, QWidget* parent = nullptr);
};

// A row with a wrapping plain-text label, an optional trailing widget and a check box at its end.
// It keeps no value of its own: a click anywhere on it calls onChanged with the opposite of the
// value it shows, and the caller stores the value and calls setValue.
class GenericCheckbox : public QWidget {
public:
    GenericCheckbox(const QString& label, bool value, std::function<void(bool)> onChanged, QWidget* trailing = nullptr,
                    QWidget* parent = nullptr);
    void setValue(bool value);
    bool value() const { return m_value; }
    QLabel* labelWidget() const { return m_label; }
    CustomCheckboxSelection* box() const { return m_box; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void applyLabelColour(bool dark);

    bool m_value;
    std::function<void(bool)> m_onChanged;
    QLabel* m_label;
    CustomCheckboxSelection* m_box;
    fw::Subscription m_themeSub;
};

namespace kit {

// A checkable button drawn as a card that can be ticked (a location a user may sign in at): the
// card surface with a soft 1-unit border and 12 corners; checked, a light brand tint and a
// 1.5-unit brand border. Follows the light or dark look while the button lives.
void tickCardLook(QAbstractButton* card);

// A round label drawn as a tick mark: ticked, a brand-coloured disc with its text (a tick) in
// white and bold; not ticked, an empty ring in the soft border colour. Its height sets the
// radius, so the label needs its size first. Applying it again replaces the look before.
void tickMarkLook(QLabel* mark, bool ticked);

} // namespace kit
