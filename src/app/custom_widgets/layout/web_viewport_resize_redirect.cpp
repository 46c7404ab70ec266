/*
 * Holds one widget in a layout without margins or spacing; a null child leaves the wrapper empty
 * and child() returns null.
 */
#include "app/custom_widgets/layout/web_viewport_resize_redirect.h"

#include <QtWidgets/QVBoxLayout>

WebViewportResizeRedirect::WebViewportResizeRedirect(QWidget* child, QWidget* parent) : QWidget(parent), m_child(child)
{
    setObjectName(QStringLiteral("webViewportResizeRedirect"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child)
        layout->addWidget(child);
}
