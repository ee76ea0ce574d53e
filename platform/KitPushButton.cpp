#include "KitPushButton.h"
