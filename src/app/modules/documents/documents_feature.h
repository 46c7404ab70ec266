// Documents: the desktop document manager (a business's files by module, folder and year).
#pragma once

struct Feature;

Feature documentsFeature();
