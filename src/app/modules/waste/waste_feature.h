#pragma once

struct Feature;

// Recording waste from the catalogue (desktop and phone) and its history.
Feature wasteFeature();
