#include "engine/input/Text.h"

// Text is plain data read by the renderer; this unit keeps the file pair whole.
