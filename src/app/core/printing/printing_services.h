// Registers the program's print service, print dialog and receipt delivery.
#pragma once

void registerPrintingServices();
