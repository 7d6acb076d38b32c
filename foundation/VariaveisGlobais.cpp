#include "foundation/VariaveisGlobais.h"

#include "platform/values/Convert.h"

QString gIdOperador;
QString gNomeOperador;
int gIdCaixa = 0;
bool gClienteSalvo = false;
bool gMultiEstoque = false;
TEmpresa gEmpresa;

int IdOperadorAtual() { return StrToIntDef(gIdOperador, 0); }
