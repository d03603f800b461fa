#pragma once

#include "core/materials/MaterialTables.h"
#include "core/materials/MeterModel.h"

#include <array>

// Materials of the groups with built-in names (wood, concrete, bricks, bulk), in table order.
constexpr int DefaultCoefRecordCount = 45;

// The meter's factory coefficients of the built-in materials, one table per sensor type. The "new"
// groups have no defaults.
extern const std::array<std::array<MaterialCoefRecord, DefaultCoefRecordCount>, SensorTypeCount>
    DefaultCoefTables;

// The whole 85-record table of a sensor type (0-3): the defaults, then zeros for groups 4 and 5.
MaterialCoefTableData defaultCoefTable(quint8 sensorType);
