// The base every screen's controller builds on: the ports it reaches.
#pragma once

struct Feature;

Feature baseFeature();
