#include "estimate/quadrature.h"
