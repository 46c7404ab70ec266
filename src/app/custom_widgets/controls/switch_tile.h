// SwitchTile: a switch row with a title and an optional subtitle. A tap on the switch or on its
// texts asks for the opposite value through the callback; the row shows what the owner sets
// with setValue(), so the owner's state stays the one truth. A disabled row ignores taps.
// Compact, the row is only as wide as its content, at the start of its line; boxed, it sits in
// a rounded, bordered box. The switch stands before the texts unless it is put at the end, and
// can be drawn smaller than its normal 40 by 22. The switch itself is the child "switchTileKnob".
// A row whose texts explain rather than name the choice can take taps on its switch alone.
// The switch may instead be drawn as a 25 by 25 check box. A row may give the switch a slot of its
// own size, in which the switch keeps a given shape, scaled down to fit and standing at the start.
#pragma once

#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>

class CustomText;

class SwitchTile : public QWidget {
public:
    SwitchTile(const QString& title, const QString& subtitle, bool value, std::function<void(bool)> onChanged,
               QWidget* parent = nullptr);

    bool value() const { return m_value; }
    void setValue(bool value);
    void setDisabled(bool disabled);
    bool isDisabled() const { return m_disabled; }
    void setCompact(bool compact);
    void setBoxed(bool boxed);
    void setSwitchAtEnd(bool atEnd);
    void setSwitchScale(qreal scale);
    void setSwitchSlot(QSize slot, QSizeF shape);
    void setOnlySwitchTaps(bool only);
    void setCheckBox(bool checkBox);
    bool isCheckBox() const { return m_checkBox; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void toggle();

    class Knob;
    Knob* m_knob = nullptr;
    bool m_value = false;
    bool m_disabled = false;
    bool m_boxed = false;
    bool m_onlySwitchTaps = false;
    bool m_checkBox = false;
    std::function<void(bool)> m_onChanged;
};
