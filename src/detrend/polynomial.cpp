#include "detrend/polynomial.h"
