// The credit book: the business's customers on credit, their settlements and statements.
#pragma once

struct Feature;

Feature creditBookFeature();
