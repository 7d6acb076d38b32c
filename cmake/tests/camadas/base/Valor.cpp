#include "base/Valor.h"
