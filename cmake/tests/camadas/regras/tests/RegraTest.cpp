#include "Ajuda.h"
#include "Banco.h"
#include "regras/Regra.h"
