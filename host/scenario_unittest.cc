#include "host/scenario.h"
