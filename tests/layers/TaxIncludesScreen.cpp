// Compiled as part of the tax arithmetic, this must fail: the tax layer cannot see the screen.
#include "ui/Console.h"
