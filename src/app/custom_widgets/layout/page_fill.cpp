/*
 * Lays one widget over a whole page, supplies the two standard insets, and ties a shared owner to
 * a page's lifetime.
 */
#include "app/custom_widgets/layout/page_fill.h"

#include "app/theme/theme_tokens.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QWidget>

namespace kit {

void fillPage(QWidget* page, QWidget* content, const QMargins& margins)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(margins);
    layout->addWidget(content);
}

QMargins deskPageInset()
{
    return {theme::space::xxl, theme::space::xl, theme::space::xxl, theme::space::xl};
}

QMargins pageInset()
{
    return {theme::space::xl, theme::space::m, theme::space::xl, theme::space::m};
}

QWidget* holding(QWidget* page, std::shared_ptr<const void> owner)
{
    auto* keep = new QObject(page);
    // The slot does nothing; its capture holds the reference, released when `keep` dies with the
    // page.
    QObject::connect(keep, &QObject::destroyed, [owner = std::move(owner)] {});
    return page;
}

} // namespace kit
