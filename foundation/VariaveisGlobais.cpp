#include "foundation/VariaveisGlobais.h"

#include "foundation/Sessao.h"

QString &gNomeOperador = SessaoPrograma().NomeOperador;
qint32 &gIdCaixa = SessaoPrograma().IdCaixa;
bool gClienteSalvo = false;
bool &gMultiEstoque = SessaoPrograma().MultiEstoque;
TEmpresa &gEmpresa = SessaoPrograma().Empresa;

int IdOperadorAtual() { return SessaoPrograma().IdOperador; }
