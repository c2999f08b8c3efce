#include "estimate/histogram.h"
