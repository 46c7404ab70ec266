// The option-list screen the kit's drop-down sheets open: choosing one option, or several.
#pragma once

struct Feature;

Feature optionsFeature();
