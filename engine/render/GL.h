// The one place engine code includes the OpenGL ES 2.0 API from. Only the
// ES 2.0 core is used, so the same calls run on Android and on Mesa.
#pragma once

#include <GLES2/gl2.h>
