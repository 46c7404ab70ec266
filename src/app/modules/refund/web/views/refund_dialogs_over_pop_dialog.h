// The refund screens' dialogs over the kit's PopDialog.
#pragma once

#include <memory>

class RefundDialogs;

std::shared_ptr<RefundDialogs> refundDialogsOverPopDialog();
