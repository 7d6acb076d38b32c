#include "sales/InsercaoMultipla.h"

#include "platform/db/Query.h"
#include "sales/Tentativas.h"

void InserirLinhas(TFDConnection &conexao, const QString &Tabela, const QString &Chave, const QStringList &Colunas,
                   const std::vector<std::vector<TValorSql>> &Linhas, const QString &Esgotado, const std::vector<qint64> &Chaves)
{
    if (Linhas.empty()) return;
    QStringList marcas;
    for (qsizetype c = 0; c <= Colunas.size(); ++c) marcas << QStringLiteral(":p") + QString::number(c);
    TFDQuery q(&conexao);
    q.SQL.Add(QStringLiteral("INSERT INTO ") + Tabela + QStringLiteral(" (") + Chave + QStringLiteral(", ") +
              Colunas.join(QStringLiteral(", ")) + QStringLiteral(")"));
    q.SQL.Add(QStringLiteral("VALUES (") + marcas.join(QStringLiteral(", ")) + QStringLiteral(")"));
    // The parameters stand in the order of their markers: the key, then one per column.
    TFDParams &params = q.Params();
    const int linhas = int(Linhas.size());
    // The keys are drawn apart, all in one round trip: the server keeps a single row of an array
    // insert that calls getId itself.
    const auto usar = [&](const std::vector<qint64> &novas) {
        for (int l = 0; l < linhas; ++l) params[0].SetValueAt(l, Variant(novas[size_t(l)]));
    };
    const auto chaves = [&] { usar(NovasChaves(conexao, Tabela, linhas)); };
    params[0].SetDataType(ftLargeint);
    if (Chaves.size() == Linhas.size()) usar(Chaves);
    else chaves();
    for (qsizetype c = 0; c < Colunas.size(); ++c) {
        TFDParam &p = params[int(c) + 1];
        p.SetDataType(Linhas.front()[size_t(c)].tipo);
        for (int l = 0; l < linhas; ++l) p.SetValueAt(l, Linhas[size_t(l)][size_t(c)].valor);
    }
    ExecutarComTentativas(q, chaves, Esgotado, linhas);
}
