#pragma once
#include "Version.h"
#include "model/Line.h"
