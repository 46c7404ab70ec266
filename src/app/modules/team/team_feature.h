#pragma once

#include "app/shell/feature.h"

#include <QtCore/QString>

#include <utility>
#include <vector>

// The staff of a business and what each role may do: staff accounts and their credentials, the
// task and menu rights of each role, and the side-menu allocation.
Feature teamFeature();

// Every role code with its label, in the order the program lists roles (the platform's user
// list names a user's role by it).
const std::vector<std::pair<QString, QString>>& teamRoleLabels();
