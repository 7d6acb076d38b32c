#include "regras/Regra.h"

#include "Interno_p.h"
#include "base/Valor.h"
#include "regras/tests/Ajuda.h"
#include "telas/Tela.h"

#include <vector>
