#include "detrend/svdfit.h"
