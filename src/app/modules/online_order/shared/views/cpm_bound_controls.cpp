/*
 * Builds a switch and a line edit that write the user's input into an observable value of the
 * caller. Both keep a reference to that value, so it must outlive the control.
 */
#include "app/modules/online_order/shared/views/cpm_bound_controls.h"

#include "app/custom_widgets/controls/switch_tile.h"

#include <QtWidgets/QLineEdit>

#include <memory>

namespace cpm_controls {

SwitchTile* flagSwitch(fw::Rx<bool>& flag, const QString& name, QWidget* parent, const QString& title,
                       const QString& subtitle)
{
    // The callback is made before the tile exists, so it reaches the tile through this slot,
    // filled right after construction.
    auto shown = std::make_shared<SwitchTile*>(nullptr);
    auto* row = new SwitchTile(title, subtitle, flag.value(), [&flag, shown](bool on) {
        flag.set(on);
        if (*shown)
            (*shown)->setValue(on);
    }, parent);
    *shown = row;
    row->setObjectName(name);
    row->setSwitchAtEnd(true);
    if (!title.isEmpty())
        row->setAccessibleName(title);
    return row;
}

QLineEdit* textEdit(fw::Rx<QString>& text, const QString& name, const QString& placeholder, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setPlaceholderText(placeholder);
    edit->setText(text.value());
    // textEdited reports typing only, so setText() does not write back.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [&text](const QString& typed) { text.set(typed); });
    return edit;
}

} // namespace cpm_controls
