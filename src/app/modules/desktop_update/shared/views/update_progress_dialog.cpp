#include "app/modules/desktop_update/shared/views/update_progress_dialog.h"

#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/modules/desktop_update/shared/controllers/update_progress_controller.h"
#include "app/modules/desktop_update/shared/views/update_dialog_parts.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QProgressBar>

UpdateProgressDialog::UpdateProgressDialog(std::shared_ptr<UpdateProgressController> controller, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("updateProgressDialog"), parent)
{
    using update_dialog::length;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* title = update_dialog::title(QStringLiteral("Updating MorVessa"), this);
    title->setObjectName(QStringLiteral("updateProgressTitle"));
    column->addWidget(title);
    column->addSpacing(length(16));
    auto* bar = new QProgressBar(this);
    bar->setObjectName(QStringLiteral("updateProgressBar"));
    bar->setTextVisible(false);
    bar->setFixedHeight(length(8));
    column->addWidget(bar);
    column->addSpacing(length(10));
    auto* status = update_dialog::paragraph(QString(), this);
    status->setObjectName(QStringLiteral("updateProgressStatus"));
    column->addWidget(status);
    column->addSpacing(length(14));
    auto* footnote =
        update_dialog::footnote(QStringLiteral("The app will restart automatically. Local data is not deleted."), this);
    footnote->setObjectName(QStringLiteral("updateProgressFootnote"));
    footnote->setAlignment(Qt::AlignHCenter);
    column->addWidget(footnote);

    auto showBar = [bar](int value) {
        // A range of 0..0 makes the bar run without a value.
        bar->setRange(0, value < 0 ? 0 : 1000);
        if (value >= 0)
            bar->setValue(value);
    };
    showBar(m_controller->barValue.value());
    status->setText(m_controller->status.value());
    m_bindings += m_controller->barValue.subscribe(showBar);
    m_bindings += m_controller->status.subscribe([status](const QString& text) { status->setText(text); });
}
