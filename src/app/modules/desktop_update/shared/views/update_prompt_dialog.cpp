/*
 * Lays out the update question from the controller's texts and turns each button press into a
 * result on the dialog's handle. The controller is read once while building, so later changes to
 * it would not show. Closing the handle with a choice is what lets the waiting askToUpdate go on.
 */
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
    // The lambda holds its own copies of the handle and the choice, since both must last beyond
    // this function.
    QObject::connect(primary, &QPushButton::clicked, &view, [handle, choice = c.primaryChoice()] { handle.close(choice); });
    ActionButton* later = nullptr;
    // An empty text means the update is required: later stays null, and the button row below
    // leaves out the button and its gap.
    if (!c.laterText().isEmpty()) {
        later = new ActionButton(c.laterText(), ActionButton::Kind::Secondary, false, &view);
        later->setObjectName(QStringLiteral("updateLaterButton"));
        // In a Qt dialog a focused auto-default button takes Enter. Turning that off leaves Enter
        // with the primary button.
        later->setAutoDefault(false);
        QObject::connect(later, &QPushButton::clicked, &view, [handle] { handle.close(UpdateChoice::Later); });
    }

    auto* column = kit::flatLayout<QVBoxLayout>(&view, 0);
    // Each text under the one before it, `above` apart.
    const auto place = [column](int above, QWidget* text, const char* name) {
        if (above > 0)
            column->addSpacing(length(above));
        text->setObjectName(QLatin1String(name));
        column->addWidget(text);
    };
    place(0, update_dialog::title(c.title(), &view), "updateTitle");
    place(10, update_dialog::paragraph(c.message(), &view), "updateMessage");
    if (!c.notes().isEmpty())
        place(12, update_dialog::paragraph(c.notes(), &view), "updateNotes");
    place(12, update_dialog::footnote(c.footnote(), &view), "updateFootnote");
    column->addSpacing(length(20));
    auto* actions = new QHBoxLayout;
    actions->setContentsMargins(0, 0, 0, 0);
    // The stretch pushes the buttons to the right edge.
    actions->addStretch(1);
    if (later) {
        actions->addWidget(later);
        actions->addSpacing(length(10));
    }
    // Added after "Later" although it was made first: creation order guides focus, and layout
    // order guides where it is drawn.
    actions->addWidget(primary);
    column->addLayout(actions);
}
