// Small selection pieces: the square check box and round radio marks drawn at the end of rows,
// and GenericCheckbox, a full-width labelled row that asks for its value to be flipped.
#pragma once

#include "framework/signal.h"

#include <QtWidgets/QWidget>

#include <functional>

class QLabel;

// The 25 x 25 check box mark: filled in the primary colour with a white tick when selected, an
// empty grey-bordered square otherwise.
class CustomCheckboxSelection : public QWidget {
public:
    explicit CustomCheckboxSelection(bool selected = false, QWidget* parent = nullptr);
    void setSelected(bool selected);
    bool selected() const { return m_selected; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_selected;
};

// The 25 x 25 radio mark: a filled circle with a white tick when selected, a grey ring otherwise.
class CustomRadioSelection : public QWidget {
public:
    explicit CustomRadioSelection(bool selected = false, QWidget* parent = nullptr);
    void setSelected(bool selected);
    bool selected() const { return m_selected; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_selected;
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
