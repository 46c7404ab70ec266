/*
 * Sizes the shared picker pop-up, mirrors the controller's loading flag into the form's state and
 * lays the kit's card form over the whole view.
 */
#include "app/modules/product_editor/web/views/card_picker_popup_view.h"

#include <QtWidgets/QVBoxLayout>

CardPickerPopupView::CardPickerPopupView(const QString& objectName, bool wide, std::shared_ptr<void> controller, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller)),
      m_wide(wide)
{
    setObjectName(objectName);
}

QSize CardPickerPopupView::sizeHint() const
{
    const QWidget* layer = parentWidget();
    // Without a parent there is no layer to measure, so the ordinary hint applies; a wide picker
    // on a 1000 by 800 layer asks for 800 by 720.
    if (!m_wide || !layer)
        return QWidget::sizeHint();
    return QSize(qRound(layer->width() * 0.8), qRound(layer->height() * 0.9));
}

CardPickerPopupView::~CardPickerPopupView() = default;

void CardPickerPopupView::followLoading(const fw::Rx<bool>& loading)
{
    kit::PickCardsState* s = m_state.get();
    m_bindings += loading.subscribe([s](bool on) { s->loading.set(on); });
    // Takes over the present value too, not just later changes.
    s->loading.set(loading.value());
}

void CardPickerPopupView::mount(kit::PickCardsSetup setup, kit::PickCardsActions actions)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(kit::pickCards(std::move(setup), m_state, std::move(actions), this));
}
