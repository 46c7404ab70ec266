/*
 * Builds the one form section for a table's name, capacity, type, floor and status, each row made
 * from a field of the controller passed in.
 */
#include "app/modules/manage_tables/shared/views/table_form_section.h"

#include "app/modules/manage_tables/shared/controllers/manage_tables_base_controller.h"

kit::FormSection tableFormSection(ManageTablesBaseController& c)
{
    kit::FormSection main;
    main.rows = {kit::textRow(c.tableNameField, QStringLiteral("tableName"), QStringLiteral("Table Name/Number")),
                 kit::quantityRow(c.capacityField, QStringLiteral("tableCapacity"), QStringLiteral("Max Persons Capacity")),
                 kit::choiceRow(c.tableTypeField, QStringLiteral("tableType"), QStringLiteral("Table Type")),
                 kit::quantityRow(c.floorNumberField, QStringLiteral("tableFloorNumber"), QStringLiteral("Floor Number")),
                 kit::choiceRow(c.activeStatusField, QStringLiteral("tableActiveStatus"), QStringLiteral("Status"))};
    // The limit goes to whichever row comes first, so the name row must stay at the head of the
    // list.
    main.rows.front().maxLength = 50;
    return main;
}
