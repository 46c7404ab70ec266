// The credit book: the business's customers on credit, their settlements and statements.
#pragma once

#include "app/shell/feature.h"

Feature creditBookFeature();
