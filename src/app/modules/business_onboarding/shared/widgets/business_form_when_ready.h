// The business form's pages (phone and desktop) show their body only once the form's controller
// has set itself up (the business and the form's choices read): the waiting mark stands until
// then. The page holds no controller while it waits, and nothing is built when the page or the
// controller went meanwhile.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <memory>

class CreateUpdateBusinessBaseController;
class QWidget;

// Once ready: `body(page)` is added to the page's layout and `waiting` hidden.
void showBusinessFormWhenReady(const std::weak_ptr<CreateUpdateBusinessBaseController>& controller, QWidget* page,
                               QWidget* waiting, std::function<QWidget*(QWidget* page)> body, QString tag);
