// A business the back end has just saved, written back into the session's copies of it.
#pragma once

struct Business;

// The stored list of the user's businesses takes the saved copy in place of its entry, and so
// does the default business when it is that business. Saving another business never switches
// the business the session works in.
void storeSavedBusiness(const Business& saved);
