// kit::SelectorBox: a full-width bordered box that names the current choice and opens the choices
// on a tap (a sheet, a menu: the owner's action). A leading glyph, the choice's label on one line
// (cut with an ellipsis) and a drop-down arrow. Enter or Space runs the action as a tap does.
#pragma once

#include "app/custom_widgets/controls/pointer_states.h"
#include "app/custom_widgets/pickers/picker_style.h"

#include <QtWidgets/QWidget>

#include <functional>

namespace kit {

class SelectorBox : public KeyActivated<Hoverable<QWidget>> {
public:
    SelectorBox(pickers::Glyph leading, std::function<void()> onTap, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return m_text; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    pickers::Glyph m_leading;
    std::function<void()> m_onTap;
    QString m_text;
};

} // namespace kit
