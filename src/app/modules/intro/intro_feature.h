// The intro screens (country choice and onboarding slides), shown before anyone signs in.
#pragma once

struct Feature;

Feature introFeature();
