// Lets a long loop on the UI thread give the window a chance to paint and take input.
//
//   co_await yieldToUi();            resumes once the events already queued (paints, input) ran
//   co_await yieldToUiEvery(index);  the same once every 48 items (48, 96, ...); index 0 and
//                                    negative indexes never yield, so the first item is not delayed
#pragma once

#include <qcoro/qcorotask.h>

inline constexpr int kYieldToUiEveryItems = 48;

// Whether yieldToUiEvery(index) yields.
constexpr bool yieldsToUiAt(int index)
{
    return index > 0 && index % kYieldToUiEveryItems == 0;
}

QCoro::Task<void> yieldToUi();
QCoro::Task<void> yieldToUiEvery(int index);
