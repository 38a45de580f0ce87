#pragma once
#include "text/Units.h"

#include <string>
