// The signed-in user's request to delete the account.
#pragma once

struct Feature;

Feature deleteUserAccountFeature();
