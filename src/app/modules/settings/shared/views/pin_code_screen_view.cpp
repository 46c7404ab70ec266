#include "app/modules/settings/shared/views/pin_code_screen_view.h"

#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/forms/page_form.h"
#include "app/modules/settings/shared/controllers/pin_code_controller_base.h"
#include "framework/async.h"
#include "framework/route_context.h"

#include <QtWidgets/QVBoxLayout>

PinCodeScreenView::PinCodeScreenView(std::shared_ptr<PinCodeControllerBase> controller, PinCodeScreenTexts texts,
                                     std::vector<PinCodeFieldRow> rows, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller))
{
    setObjectName(texts.objectName);
    auto c = m_controller;
    kit::FormSetup form = kit::pageForm(QStringLiteral("pinCode"), texts.title);
    // Going back closes the screen with an empty map, of the same type as the saved result.
    form.back = [c] { fw::spawnHeld(c, &BaseController::handleBackClicked, QStringLiteral("pin.back"), std::any(fw::ArgMap{})); };
    form.instruction = texts.instruction;
    kit::FormSection pins;
    for (const PinCodeFieldRow& row : rows)
        pins.rows.push_back(kit::pinRow(*row.field, row.name, row.label, PinCodeControllerBase::kPinLength));
    form.sections = {std::move(pins)};
    // "Save" is always enabled; Enter in the last field saves as it does.
    form.primary = kit::FormAction{QStringLiteral("Save"), QStringLiteral("pinCodeSaveButton"), [this] { save(); }, {}, {}};
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(kit::form(std::move(form), this));
}

PinCodeScreenView::~PinCodeScreenView() = default;

void PinCodeScreenView::save()
{
    // A screen closed meanwhile ends the run quietly (the controller's life token).
    fw::spawnHeld(m_controller, &PinCodeControllerBase::validatePinAndNavigate, QStringLiteral("pin.save"));
}
