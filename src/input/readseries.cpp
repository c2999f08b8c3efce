#include "input/readseries.h"
