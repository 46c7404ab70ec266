// A screen that is one kit assembly (a listing page, a form): the assembly fills the screen.
#pragma once

#include <QtCore/QMargins>

#include <memory>

class QWidget;

namespace kit {

// `content` over the whole of `page`, within `margins`; `page` takes a layout of its own for it.
void fillPage(QWidget* page, QWidget* content, const QMargins& margins = {});

// The room a screen leaves around its assembly: a desk page of the large-screen layout (a listing
// or a list with its detail panel), and a page of the compact inset.
QMargins deskPageInset();
QMargins pageInset();

// `page`, holding `owner` (the screen's controller) for as long as it lives: a page built by a
// free function has no member of its own to keep the controller its parts point to.
QWidget* holding(QWidget* page, std::shared_ptr<const void> owner);

} // namespace kit
