#pragma once

#include "core/records/MeterRecord.h"

#include <functional>

// What the archive intake changes in the window besides the working files: one new row per record
// filed. Called on the window thread only.
class IntakeView
{
public:
    virtual ~IntakeView() = default;
    virtual void addMoistureRow(const MeasurementW &m) = 0;
    virtual void addCalibrationRow(const MeasurementGrad &m) = 0;
};

// Runs a step on the window thread and returns when it has run.
using WindowStepRunner = std::function<void(const std::function<void()> &step)>;

// The default runner: the step runs on the thread of the application object, at once when the
// caller is that thread, otherwise queued there while the caller waits.
WindowStepRunner applicationThreadRunner();
