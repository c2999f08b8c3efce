#include "detrend/segments.h"
