/*
 * Builds a page whose column has no margins or gaps and starts with the standard bar, then returns
 * both so the caller can append its body below.
 */
#include "app/custom_widgets/app_bars/app_bar_page.h"

#include "app/custom_widgets/app_bars/custom_app_bar.h"

#include <QtWidgets/QVBoxLayout>

namespace kit {

AppBarPage appBarPage(const QString& name, const QString& title, std::function<void()> onBack, QWidget* parent)
{
    AppBarPage out;
    out.page = new QWidget(parent);
    out.page->setObjectName(name);
    out.column = new QVBoxLayout(out.page);
    out.column->setContentsMargins(0, 0, 0, 0);
    out.column->setSpacing(0);
    out.column->addWidget(new CustomAppBarCustom(std::move(onBack), title, {}, out.page));
    return out;
}

} // namespace kit
