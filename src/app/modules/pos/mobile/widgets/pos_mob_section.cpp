/*
 * Builds a vertical stack by running a caller-supplied fill, and rebuilds it on redraw by emptying
 * the same layout and running that fill again.
 */
#include "app/modules/pos/mobile/widgets/pos_mob_section.h"

#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/layout/layout_clearing.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QVBoxLayout>

PosMobSection::PosMobSection(const QString& name, Fill fill, qreal designSpacing, QWidget* parent)
    : QWidget(parent),
      m_fill(std::move(fill))
{
    setObjectName(name);
    m_box = new QVBoxLayout(this);
    m_box->setContentsMargins(0, 0, 0, 0);
    m_box->setSpacing(int(customSizeScaler(designSpacing)));
    // The fill already runs here, so whatever it captures must be ready before the section is
    // constructed.
    m_fill(m_box);
}

void PosMobSection::redraw()
{
    QWidget* focused = QApplication::focusWidget();
    const QString focusName = focused && isAncestorOf(focused) ? focused->objectName() : QString();
    // The old parts are hidden at once and deleted later: a tap being handled may be on one.
    for (QWidget* old : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        old->hide();
    kit_layout::clearLayout(m_box);
    m_fill(m_box);
    if (focusName.isEmpty())
        return;
    // The old widgets may still be children under the same name, so hidden ones are skipped;
    // otherwise focus could go to a control about to be deleted.
    for (QWidget* fresh : findChildren<QWidget*>(focusName))
        if (!fresh->isHidden() && fresh->focusPolicy() != Qt::NoFocus) {
            fresh->setFocus(Qt::OtherFocusReason);
            break;
        }
}
