// The sign-in flow the sign-in pages share: its users port, and the ports it reaches.
#pragma once

struct Feature;

Feature loginFlowFeature();
