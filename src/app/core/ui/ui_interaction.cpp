#include "app/core/ui/ui_interaction.h"

#include "framework/async.h"

QCoro::Task<void> yieldToUi()
{
    co_await fw::nextFrame();
}

QCoro::Task<void> yieldToUiEvery(int index)
{
    if (yieldsToUiAt(index))
        co_await yieldToUi();
}
