#pragma once

#include "services/answers.h"
#include "services/device.h"

// The device and the answers the services run over (given by useHost, services/services.h),
// for the services' own files. The game calls the services, never these.
Device& deviceInUse();
Answers& answersInUse();
