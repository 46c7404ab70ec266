// The program's own dialogs of the administrator's business deletion, over the kit's password
// confirmation and the business deletion progress dialog.
#pragma once

#include <memory>

class BusinessDeletionDialogs;

std::shared_ptr<BusinessDeletionDialogs> kitBusinessDeletionDialogs();
