// The program's own dialogs of the administrator's order deletion, over the kit's password
// confirmation and deletion progress dialogs.
#pragma once

#include <memory>

class OrderDeletionDialogs;

std::shared_ptr<OrderDeletionDialogs> kitOrderDeletionDialogs();
