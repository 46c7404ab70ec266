#pragma once

struct Feature;

// The order board: the desktop board with its status side panel, orders table and options, the
// status tab settings, and the payment step of a delivery.
Feature onlineOrderFeature();
