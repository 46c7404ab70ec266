// The one top-level window of the program. Pages, dialogs, toasts and the loader are all
// layered inside it, so the whole program lives in a single native window.
#pragma once

#include <QtWidgets/QWidget>

class RootWindow : public QWidget {
public:
    explicit RootWindow(QWidget* parent = nullptr);
};
