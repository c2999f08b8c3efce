#include "detrend/normalfit.h"
