#include "foundation/VariaveisGlobais.h"

QString gIdOperador;
QString gNomeOperador;
int gIdCaixa = 0;
bool gClienteSalvo = false;
bool gMultiEstoque = false;
TEmpresa gEmpresa;
