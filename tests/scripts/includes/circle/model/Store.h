#pragma once
#include "model/Line.h"
