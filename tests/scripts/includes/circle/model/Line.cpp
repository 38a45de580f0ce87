#include "model/Line.h"
#include "model/Store.h"
