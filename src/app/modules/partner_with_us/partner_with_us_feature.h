// The partner request form: a restaurant owner asks to join the platform, without signing in.
#pragma once

struct Feature;

Feature partnerWithUsFeature();
