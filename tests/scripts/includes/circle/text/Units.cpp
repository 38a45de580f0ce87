#include "text/Units.h"
