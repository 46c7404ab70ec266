#include "app/custom_widgets/layout/page_fill.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QWidget>

namespace kit {

void fillPage(QWidget* page, QWidget* content, const QMargins& margins)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(margins);
    layout->addWidget(content);
}

} // namespace kit
