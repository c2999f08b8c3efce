#include "resample/spline.h"
