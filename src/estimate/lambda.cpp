#include "estimate/lambda.h"
