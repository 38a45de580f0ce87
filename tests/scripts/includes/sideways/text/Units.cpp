#include "text/Units.h"
#include "i18n/Say.h"
