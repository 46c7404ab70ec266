#pragma once

struct Feature;

// The realtime order notifications (unread maps and badges, own-order maps, in-app
// notifications) and the order notification rules screen.
Feature orderNotificationsFeature();
