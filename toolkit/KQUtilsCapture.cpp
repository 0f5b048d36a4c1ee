// KQUtils: the screenshot state shared with the nodes that draw differently
// while a capture is running.
#include "toolkit/KQUtils.h"

bool KQUtils::s_isCaptureScreen = false;
