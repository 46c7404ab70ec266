/*
 * Keeps a column of radio buttons and a form field in step, with the field holding the value. A
 * click goes into the field through input(), and changes to the field's text come back through
 * showChosen() to set the marks. A new list of choices rebuilds the buttons through fill(), which
 * ends by marking the current value again.
 */
#include "app/custom_widgets/forms/radio_choices.h"

#include "app/custom_widgets/layout/listing_page.h"
#include "app/theme/theme_tokens.h"
#include "framework/form_field.h"
#include "framework/subscription.h"

#include <QtCore/QPointer>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QFrame>
#include <QtWidgets/QRadioButton>

namespace kit {
namespace {

class RadioChoices : public QWidget {
public:
    RadioChoices(fw::FormField& field, const QString& name, QWidget* parent) : QWidget(parent), m_field(field), m_name(name)
    {
        m_lines = new QVBoxLayout(this);
        m_lines->setContentsMargins(0, 0, 0, 0);
        m_lines->setSpacing(theme::space::s);
        m_group = new QButtonGroup(this);
        m_group->setExclusive(true);
        fill();
        m_bindings += field.choices.subscribe([this](const auto&) { fill(); });
        m_bindings += field.text.subscribe([this](const QString&) { showChosen(); });
        m_bindings += field.enabled.subscribe([this](bool on) { setEnabled(on); });
    }

private:
    void fill()
    {
        // Deleting a button also takes it out of the layout, so the new ones start from an empty
        // column and names count from 0 again.
        for (QAbstractButton* b : m_group->buttons()) {
            m_group->removeButton(b);
            delete b;
        }
        int at = 0;
        for (const fw::FormField::Choice& choice : m_field.choices.value()) {
            auto* button = new QRadioButton(choice.label, this);
            button->setObjectName(m_name + u'_' + QString::number(at++));
            button->setProperty("choiceValue", choice.value);
            m_group->addButton(button);
            // As wide as its mark and text: a press beside them is not taken for a pick.
            m_lines->addWidget(button, 0, Qt::AlignLeft);
            // Copied because `choice` refers into the field's list, which may be replaced while
            // the button lives.
            const QString value = choice.value;
            // clicked comes from a press, not from setChecked(), so showChosen() never writes back
            // into the field.
            QObject::connect(button, &QRadioButton::clicked, this, [this, value] { m_field.input(value); });
        }
        showChosen();
    }

    void showChosen()
    {
        // Unchecking needs the group's exclusivity off for a moment: a value no button holds
        // leaves every button clear.
        m_group->setExclusive(false);
        // With buttons for "a" and "b" and the field at "b", the first is cleared and the second
        // checked.
        for (QAbstractButton* b : m_group->buttons())
            b->setChecked(b->property("choiceValue").toString() == m_field.text.value());
        m_group->setExclusive(true);
    }

    fw::FormField& m_field;
    QString m_name;
    QVBoxLayout* m_lines = nullptr;
    QButtonGroup* m_group = nullptr;
    // Declared last, so destroyed first, before the other members its callbacks use.
    fw::SubscriptionBag m_bindings;
};

} // namespace

QWidget* radioChoices(fw::FormField& field, const QString& name, QWidget* parent)
{
    QFrame* box = listing_card::plain(parent);
    box->setObjectName(name);
    auto* inside = new QVBoxLayout(box);
    inside->setContentsMargins(theme::space::l, theme::space::m, theme::space::l, theme::space::m);
    inside->addWidget(new RadioChoices(field, name, box));
    return box;
}

} // namespace kit
