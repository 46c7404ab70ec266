// A screen that is one kit assembly (a listing page, a form): the assembly fills the screen.
#pragma once

#include <QtCore/QMargins>

class QWidget;

namespace kit {

// `content` over the whole of `page`, within `margins`; `page` takes a layout of its own for it.
void fillPage(QWidget* page, QWidget* content, const QMargins& margins = {});

} // namespace kit
