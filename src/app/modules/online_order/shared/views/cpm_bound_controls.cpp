#include "app/modules/online_order/shared/views/cpm_bound_controls.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>

namespace cpm_controls {

QCheckBox* flagBox(fw::Rx<bool>& flag, const QString& name, QWidget* parent, const QString& text)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setChecked(flag.value());
    QObject::connect(box, &QCheckBox::toggled, box, [&flag](bool on) { flag.set(on); });
    return box;
}

QLineEdit* textEdit(fw::Rx<QString>& text, const QString& name, const QString& placeholder, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setPlaceholderText(placeholder);
    edit->setText(text.value());
    QObject::connect(edit, &QLineEdit::textEdited, edit, [&text](const QString& typed) { text.set(typed); });
    return edit;
}

} // namespace cpm_controls
