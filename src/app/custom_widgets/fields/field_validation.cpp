/*
 * Runs a screen's fields through validation and clearing in list order, and brings the widget that
 * shows a field into view. Scrolling is put off until after a frame, then walks up the parents and
 * moves the enclosing scroll areas from the innermost outwards.
 */
#include "app/custom_widgets/fields/field_validation.h"

#include "framework/animation.h"
#include "framework/async.h"

#include <QtCore/QVariantAnimation>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

namespace kit {

bool FieldValidation::validateAll(const std::vector<CustomFieldBase*>& fields)
{
    bool allValid = true;
    // The result is only recorded, so later fields are still checked after a failure.
    for (CustomFieldBase* field : fields)
        if (field && !field->validateField())
            allValid = false;
    return allValid;
}

QWidget* FieldValidation::contextForField(const CustomFieldBase* field)
{
    return field ? field->formFieldTreeKey() : nullptr;
}

namespace {

void fieldValidationScrollInto(QWidget* target, double align, int millis)
{
    QWidget* inner = target;
    for (QWidget* up = target->parentWidget(); up; up = up->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(up);
        // Skips an area whose content does not hold the widget, since mapTo needs an ancestor.
        if (!area || !area->widget() || !area->widget()->isAncestorOf(inner))
            continue;
        QScrollBar* bar = area->verticalScrollBar();
        const int top = inner->mapTo(area->widget(), QPoint(0, 0)).y();
        // With a 500 px viewport and align 0.12, a widget at y 900 asks for 900 - 60 = 840; one at
        // y 30 asks for -30 and is held at the bar's minimum.
        const int wanted = std::clamp(top - int(area->viewport()->height() * align), bar->minimum(), bar->maximum());
        const fw::Millis duration = fw::animationDuration(fw::Millis(millis));
        if (duration.count() <= 0 || wanted == bar->value()) {
            bar->setValue(wanted);
        } else {
            // Owned by the bar, so it cannot outlive the bar it moves.
            auto* move = new QVariantAnimation(bar);
            move->setStartValue(bar->value());
            move->setEndValue(wanted);
            move->setDuration(int(duration.count()));
            move->setEasingCurve(QEasingCurve::OutCubic);
            QObject::connect(move, &QVariantAnimation::valueChanged, bar,
                             [bar](const QVariant& value) { bar->setValue(value.toInt()); });
            move->start(QAbstractAnimation::DeleteWhenStopped);
        }
        inner = area; // an outer area brings the inner one into view in turn
    }
}

} // namespace

void FieldValidation::scrollToContext(QWidget* context)
{
    scrollToContext(context, 0.12, 400);
}

void FieldValidation::scrollToContext(QWidget* context, double align, int millis)
{
    if (!context)
        return;
    // The widget may be deleted before the frame comes, hence the guarded pointer.
    fw::afterFrame(nullptr, [target = QPointer<QWidget>(context), align, millis] {
        if (target)
            fieldValidationScrollInto(target, align, millis);
    });
}

void FieldValidation::clearFields(const std::vector<CustomFieldBase*>& fields)
{
    for (CustomFieldBase* field : fields)
        if (field)
            field->clearField();
}

} // namespace kit
