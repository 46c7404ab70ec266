// A text field's length against its limit: "12/100" at the right under the field, in the hint's
// ink and red once the text is as long as it may be, so a typist sees why further keys do nothing
// before anything is sent.
#pragma once

#include "app/custom_widgets/fields/field_base.h"
#include "app/theme/theme_state.h"
#include "framework/form_field.h"
#include "framework/subscription.h"

#include <QtCore/QPointer>
#include <QtWidgets/QLabel>

namespace kit {

// The counter (object name `name`) follows `field`'s text and the theme while `bindings` live.
inline QLabel* lengthCounter(fw::FormField& field, int limit, const QString& name, fw::SubscriptionBag& bindings,
                             QWidget* parent)
{
    auto* counter = new QLabel(parent);
    counter->setObjectName(name);
    counter->setTextFormat(Qt::PlainText);
    counter->setAlignment(Qt::AlignRight | Qt::AlignTop);
    QPointer<QLabel> shown(counter);
    const auto show = [shown, limit, &field] {
        if (!shown)
            return;
        const qsizetype length = field.text.value().size();
        shown->setText(QStringLiteral("%1/%2").arg(length).arg(limit));
        shown->setFont(FieldTextStyles::current().error.font());
        QPalette ink = shown->palette();
        ink.setColor(QPalette::WindowText, length >= limit ? FieldBaseColors::error() : FieldBaseColors::current().hint);
        shown->setPalette(ink);
    };
    show();
    bindings += field.text.subscribe([show](const QString&) { show(); });
    bindings += ThemeState::instance().isDark().subscribe([show](bool) { show(); });
    return counter;
}

} // namespace kit
