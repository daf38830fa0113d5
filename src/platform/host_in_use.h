#pragma once

#include "platform/answers.h"
#include "platform/device.h"

// The device and the answers the services run over (given by useHost, platform/services.h),
// for the services' own files. The game calls the services, never these.
Device& deviceInUse();
Answers& answersInUse();
