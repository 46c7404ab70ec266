// Installs the program's languages for one test and leaves a clean lookup behind.
#pragma once

#include "framework/translations.h"
#include "l10n/app_translation.h"
#include "l10n/english.h"

#include <gtest/gtest.h>

class EnglishInstalled : public testing::Test {
protected:
    void SetUp() override
    {
        fw::Translations::instance().clear();
        l10n::installTranslations();
    }
    void TearDown() override { fw::Translations::instance().clear(); }
};
