#pragma once

#include "core/records/MeterRecord.h"

// What the archive intake changes in the window besides the working files: one new row per record
// filed. Called on the window thread only.
class IntakeView
{
public:
    virtual ~IntakeView() = default;
    virtual void addMoistureRow(const MeasurementW &m) = 0;
    virtual void addCalibrationRow(const MeasurementGrad &m) = 0;
};
