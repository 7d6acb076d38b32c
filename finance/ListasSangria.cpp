#include "finance/ListasSangria.h"

#include "foundation/ItemCodigo.h"

QStringList ListaOperadoresSangria(TFDConnection &conexao)
{
    return CarregarListaSQL(conexao, QStringLiteral("SELECT idOperador, nomeExibicao FROM acesso_operadores"),
                            QStringLiteral("idOperador"), QStringLiteral("nomeExibicao"), QString(), false);
}

QStringList ListaTiposSangria(TFDConnection &conexao)
{
    return CarregarListaSQL(conexao, QStringLiteral("SELECT * FROM tipo_pg"), QStringLiteral("codTipoPg"),
                            QStringLiteral("descricao"), QStringLiteral("Todos"), false);
}
