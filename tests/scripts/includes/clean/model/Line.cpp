#include "model/Line.h"
#include "Local.h"
