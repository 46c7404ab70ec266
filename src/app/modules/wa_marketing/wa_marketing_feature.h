// WhatsApp marketing: the business's WhatsApp message templates and their review by Meta.
#pragma once

struct Feature;

Feature waMarketingFeature();
