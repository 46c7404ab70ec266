// The sign-up pages: the mobile steps with the country choice, and the desktop page with its success page.
#pragma once

struct Feature;

Feature signupFeature();
