#include "engine/input/Text3D.h"

// Text3D is plain data read by the renderer; this unit keeps the file pair whole.
