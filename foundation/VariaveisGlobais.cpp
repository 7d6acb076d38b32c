/*
 * Defines the shared flag, which is false when the program starts.
 */
#include "foundation/VariaveisGlobais.h"

bool gClienteSalvo = false;
