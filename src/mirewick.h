// Umbrella header: everything the library offers.
#pragma once

#include "common/exceptions.h"
