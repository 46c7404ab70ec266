// Expenses: the desktop expense desk (list, period, status tabs, total, and the form that adds,
// edits and marks an expense as paid).
#pragma once

struct Feature;

Feature expenseFeature();
