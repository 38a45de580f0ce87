#include "model/Line.h"
#include "storage/Store.h"
