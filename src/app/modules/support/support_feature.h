// Help for anyone, signed in or not: the frequently asked questions and the complaints and
// suggestions form.
#pragma once

struct Feature;

Feature supportFeature();
