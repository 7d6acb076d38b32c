#include "base/Valor.h"
#include "apoio/Banco.h"
