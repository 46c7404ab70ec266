#include "app/modules/desktop_update/shared/views/update_prompt_dialog.h"
#include "app/custom_widgets/layout/flat_layout.h"

#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/dialogs/pop_dialog_frame.h"
#include "app/modules/desktop_update/shared/controllers/update_prompt_controller.h"
#include "app/modules/desktop_update/shared/views/update_dialog_parts.h"
#include "framework/route_context.h"

#include <QtWidgets/QBoxLayout>

void buildScreen(UpdatePromptDialog& view, const fw::RouteContext& ctx)
{
    view.setObjectName(QStringLiteral("updatePromptDialog"));
    using pop_dialog::ActionButton;
    using update_dialog::length;
    const UpdatePromptController& c = *view.controller();
    const fw::DialogHandle handle = ctx.dialog();

    // Made first so that focus starts on the button Enter presses.
    auto* primary = new ActionButton(c.primaryText(), ActionButton::Kind::Primary, false, &view);
    primary->setObjectName(QStringLiteral("updatePrimaryButton"));
    primary->setDefault(true);
    QObject::connect(primary, &QPushButton::clicked, &view, [handle, choice = c.primaryChoice()] { handle.close(choice); });
    ActionButton* later = nullptr;
    if (!c.laterText().isEmpty()) {
        later = new ActionButton(c.laterText(), ActionButton::Kind::Secondary, false, &view);
        later->setObjectName(QStringLiteral("updateLaterButton"));
        later->setAutoDefault(false);
        QObject::connect(later, &QPushButton::clicked, &view, [handle] { handle.close(UpdateChoice::Later); });
    }

    auto* column = kit::flatLayout<QVBoxLayout>(&view, 0);
    auto* title = update_dialog::title(c.title(), &view);
    title->setObjectName(QStringLiteral("updateTitle"));
    column->addWidget(title);
    column->addSpacing(length(10));
    auto* message = update_dialog::paragraph(c.message(), &view);
    message->setObjectName(QStringLiteral("updateMessage"));
    column->addWidget(message);
    if (!c.notes().isEmpty()) {
        column->addSpacing(length(12));
        auto* notes = update_dialog::paragraph(c.notes(), &view);
        notes->setObjectName(QStringLiteral("updateNotes"));
        column->addWidget(notes);
    }
    column->addSpacing(length(12));
    auto* footnote = update_dialog::footnote(c.footnote(), &view);
    footnote->setObjectName(QStringLiteral("updateFootnote"));
    column->addWidget(footnote);
    column->addSpacing(length(20));
    auto* actions = new QHBoxLayout;
    actions->setContentsMargins(0, 0, 0, 0);
    actions->addStretch(1);
    if (later) {
        actions->addWidget(later);
        actions->addSpacing(length(10));
    }
    actions->addWidget(primary);
    column->addLayout(actions);
}
