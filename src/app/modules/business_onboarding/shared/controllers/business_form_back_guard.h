// The business form's page never pops by itself: a back request asks the form, which leaves (or
// asks first) on its own.
#pragma once

#include "framework/page_fwd.h"

#include <QtCore/QString>

#include <memory>

class CreateUpdateBusinessBaseController;

// Sends the back requests of `ctx`'s page to `form` while it lives; `tag` names the task in the log.
void sendBackRequestsToForm(const fw::RouteContext& ctx, const std::shared_ptr<CreateUpdateBusinessBaseController>& form,
                            const QString& tag);
