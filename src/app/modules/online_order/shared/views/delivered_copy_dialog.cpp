/*
 * Opens a confirmation dialog with one tick box and waits in a coroutine until it closes. The
 * builder makes the body and two buttons that close the dialog through its handle, one with the
 * box's state and one without a value. The outcome then becomes an optional, so the caller can
 * tell an unticked box from a question left unanswered.
 */
#include "app/modules/online_order/shared/views/delivered_copy_dialog.h"

#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "framework/route_context.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

QCoro::Task<std::optional<bool>> askDeliveredCopy(bool copyEnabledAtPos)
{
    const fw::DialogHandle handle = PopDialog::showBaseDialog(
        false,
        [copyEnabledAtPos](const fw::RouteContext& ctx) -> QWidget* {
            auto* body = new QWidget;
            body->setObjectName(QStringLiteral("deliveredCopyBody"));
            auto* v = new QVBoxLayout(body);
            v->setSpacing(theme::space::l);
            v->addWidget(kit::listing_card::text(QStringLiteral("Delivered"), theme::TextRole::SheetTitle, body));
            auto* box = new QCheckBox(QStringLiteral("Create separate copy for this delivered order"), body);
            box->setObjectName(QStringLiteral("deliveredCopyCheck"));
            box->setChecked(copyEnabledAtPos);
            v->addWidget(box);
            auto* buttons = new QHBoxLayout;
            buttons->addStretch(1);
            auto* cancel = new QPushButton(QStringLiteral("Cancel"), body);
            cancel->setObjectName(QStringLiteral("deliveredCopyCancel"));
            QPushButton* go = kit::primaryButton(QStringLiteral("Continue"), QStringLiteral("deliveredCopyContinue"), body);
            go->setDefault(true);
            buttons->addWidget(cancel);
            buttons->addWidget(go);
            v->addLayout(buttons);
            const fw::DialogHandle self = ctx.dialog();
            QObject::connect(cancel, &QPushButton::clicked, body, [self] { self.close(); });
            // The box is read at the click, not when the dialog is built, and travels as a bool,
            // the type outcome<bool>() asks for below.
            QObject::connect(go, &QPushButton::clicked, body, [self, box] { self.close(std::any(box->isChecked())); });
            return body;
        },
        PopDialogVariant::Confirmation, QStringLiteral("/deliveredCopy"));
    auto closing = handle.outcome<bool>();
    const fw::RouteOutcome<bool> outcome = co_await std::move(closing);
    std::optional<bool> answer;
    // An unticked box yields false, not an empty optional, so callers must test for a value before
    // they read it.
    if (outcome.hasValue())
        answer = outcome.value;
    co_return answer;
}
