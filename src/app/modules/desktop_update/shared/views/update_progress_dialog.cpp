/*
 * Builds the progress dialog as one column and ties its bar and status line to the controller. The
 * widgets are filled once from the current values, then subscriptions kept in the view's bindings
 * carry later changes.
 */
#include "app/modules/desktop_update/shared/views/update_progress_dialog.h"
#include "app/custom_widgets/layout/flat_layout.h"

#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/modules/desktop_update/shared/controllers/update_progress_controller.h"
#include "app/modules/desktop_update/shared/views/update_dialog_parts.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QProgressBar>

void buildScreen(UpdateProgressDialog& view)
{
    view.setObjectName(QStringLiteral("updateProgressDialog"));
    using update_dialog::length;
    auto* column = kit::flatLayout<QVBoxLayout>(&view, 0);
    auto* title = update_dialog::title(QStringLiteral("Updating MorVessa"), &view);
    title->setObjectName(QStringLiteral("updateProgressTitle"));
    column->addWidget(title);
    column->addSpacing(length(16));
    auto* bar = new QProgressBar(&view);
    bar->setObjectName(QStringLiteral("updateProgressBar"));
    bar->setTextVisible(false);
    bar->setFixedHeight(length(8));
    column->addWidget(bar);
    column->addSpacing(length(10));
    // Starts empty, as its text comes from the controller's status below.
    auto* status = update_dialog::paragraph(QString(), &view);
    status->setObjectName(QStringLiteral("updateProgressStatus"));
    column->addWidget(status);
    column->addSpacing(length(14));
    auto* footnote =
        update_dialog::footnote(QStringLiteral("The app will restart automatically. Local data is not deleted."), &view);
    footnote->setObjectName(QStringLiteral("updateProgressFootnote"));
    footnote->setAlignment(Qt::AlignHCenter);
    column->addWidget(footnote);

    // A value of -1 sets the range 0..0 and skips setValue; 500 sets 0..1000 and fills half the
    // bar. The range is set on each call, so the bar can change from one mode to the other.
    auto showBar = [bar](int value) {
        // A range of 0..0 makes the bar run without a value.
        bar->setRange(0, value < 0 ? 0 : 1000);
        if (value >= 0)
            bar->setValue(value);
    };
    showBar(view.controller()->barValue.value());
    status->setText(view.controller()->status.value());
    // The callbacks hold plain pointers to children of the view, so these bindings must not
    // outlive it.
    view.bindings() += view.controller()->barValue.subscribe(showBar);
    view.bindings() += view.controller()->status.subscribe([status](const QString& text) { status->setText(text); });
}
