#include "estimate/modeldensity.h"
