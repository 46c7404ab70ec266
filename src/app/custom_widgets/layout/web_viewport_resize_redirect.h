// WebViewportResizeRedirect: the wrapper the root view puts around the area pages are shown in.
// It shows its child unchanged, filling it, and redirects nowhere: resizing the window across any
// width keeps the current route.
#pragma once

#include <QtWidgets/QWidget>

class WebViewportResizeRedirect final : public QWidget {
public:
    // Takes ownership of `child`.
    explicit WebViewportResizeRedirect(QWidget* child, QWidget* parent = nullptr);
    QWidget* child() const { return m_child; }

private:
    QWidget* m_child;
};
