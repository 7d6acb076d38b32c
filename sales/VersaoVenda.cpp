#include "sales/VersaoVenda.h"

#include "platform/db/Query.h"

#include <QCryptographicHash>
#include <cstring>
#include <optional>

namespace {

// The rows go into one buffer, hashed once. Each piece goes in with a mark and its length, so
// that no two different rows give the same stream.
class TTexto {
public:
    void Acrescentar(char marca, const void *dados, quint32 tamanho)
    {
        // One growth of the buffer per piece: a version reads every column of every line.
        const qsizetype fim = fBytes.size();
        fBytes.resize(fim + 1 + qsizetype(sizeof tamanho) + qsizetype(tamanho));
        char *p = fBytes.data() + fim;
        *p = marca;
        std::memcpy(p + 1, &tamanho, sizeof tamanho);
        if (tamanho > 0) std::memcpy(p + 1 + sizeof tamanho, dados, tamanho);
    }
    void Acrescentar(char marca, const QString &texto)
    {
        Acrescentar(marca, texto.constData(), quint32(texto.size() * sizeof(QChar)));
    }
    template <class T>
    void AcrescentarValor(char marca, T valor)
    {
        Acrescentar(marca, &valor, sizeof valor);
    }
    // The value as it came from the server, by its kind.
    void Acrescentar(const Variant &v)
    {
        switch (v.kind()) {
        case Variant::Kind::Null: Acrescentar('N', nullptr, 0); break;
        case Variant::Kind::String: Acrescentar('S', v.toString()); break;
        case Variant::Kind::Integer: AcrescentarValor('I', v.toInt64()); break;
        case Variant::Kind::Currency: AcrescentarValor('M', v.toCurrency().raw()); break;
        case Variant::Kind::Double: AcrescentarValor('F', v.toDouble()); break;
        case Variant::Kind::Boolean: AcrescentarValor('B', v.toBool()); break;
        case Variant::Kind::DateTime: AcrescentarValor('D', v.toDateTime().Value()); break;
        }
    }
    const QByteArray &Bytes() const { return fBytes; }

private:
    QByteArray fBytes;
};

// The rows of the query, every column, read to the end.
TLinhasGravadas LerLinhas(TFDQuery &q)
{
    q.Open();
    q.FetchAll();
    TLinhasGravadas lido;
    const int colunas = q.FieldCount();
    for (int c = 0; c < colunas; ++c) lido.Colunas << q.Fields()[c].FieldName();
    const TField *idItem = q.FindField(QStringLiteral("idItem"));
    for (int r = 0; r < q.RecordCount(); ++r) {
        std::vector<Variant> valores;
        valores.reserve(size_t(colunas));
        for (int c = 0; c < colunas; ++c) valores.push_back(q.RowValue(r, c));
        lido.Linhas.emplace(idItem ? qint32(q.RowValue(r, idItem->Index()).toInt64()) : 0, std::move(valores));
    }
    q.Close();
    return lido;
}

// Every column of every row, with the column names, so that a column added or dropped counts too;
// the lines in the order of their numbers, as read.
void Digerir(TTexto &t, const QString &tabela, const TLinhasGravadas &linhas)
{
    t.Acrescentar('T', tabela);
    for (const QString &c : linhas.Colunas) t.Acrescentar('C', c);
    for (const auto &[idItem, valores] : linhas.Linhas) {
        t.Acrescentar('R', nullptr, 0);
        for (const Variant &v : valores) t.Acrescentar(v);
    }
}

// The header row as it is now; nothing when the sale has no vendas row.
std::optional<TLinhasGravadas> Cabecalho(TFDQuery &q, const QString &id, const QString &bloqueio)
{
    q.SQL.Clear();
    q.SQL.Add(QStringLiteral("SELECT * FROM vendas WHERE idVenda = ") + id + bloqueio);
    TLinhasGravadas cabecalho = LerLinhas(q);
    if (cabecalho.Linhas.empty()) return std::nullopt;
    return cabecalho;
}

}  // namespace

TVersaoVenda TVersaoVenda::De(const TLinhasGravadas &cabecalho, const TLinhasGravadas &linhas)
{
    TTexto t;
    Digerir(t, QStringLiteral("vendas"), cabecalho);
    Digerir(t, QStringLiteral("itens_vendas"), linhas);
    TVersaoVenda versao;
    versao.fDigest = QCryptographicHash::hash(t.Bytes(), QCryptographicHash::Blake2b_256);
    return versao;
}

TVersaoVenda TVersaoVenda::Ler(TFDConnection &conexao, qint64 idVenda, bool Bloquear, TLinhasGravadas *Linhas)
{
    // The id is a number, written into the text: the reads then take one round trip each.
    const QString id = QString::number(idVenda);
    const QString bloqueio = Bloquear ? QStringLiteral(" FOR UPDATE") : QString();
    TFDQuery q(&conexao);
    // The header first: its lock is what two stations saving the same sale queue on.
    const std::optional<TLinhasGravadas> cabecalho = Cabecalho(q, id, bloqueio);
    if (Linhas) *Linhas = TLinhasGravadas();
    if (!cabecalho) return TVersaoVenda();
    q.SQL.Clear();
    q.SQL.Add(QStringLiteral("SELECT * FROM itens_vendas WHERE idVenda = ") + id + QStringLiteral(" ORDER BY idItem, idVendaItem") + bloqueio);
    TLinhasGravadas linhas = LerLinhas(q);
    const TVersaoVenda versao = De(*cabecalho, linhas);
    if (Linhas) *Linhas = std::move(linhas);
    return versao;
}

TVersaoVenda TVersaoVenda::Depois(TFDConnection &conexao, qint64 idVenda, TLinhasGravadas Linhas, const std::set<qint32> &Escritas)
{
    const QString id = QString::number(idVenda);
    TFDQuery q(&conexao);
    const std::optional<TLinhasGravadas> cabecalho = Cabecalho(q, id, QString());
    if (!cabecalho) return TVersaoVenda();
    for (const qint32 idItem : Escritas) Linhas.Linhas.erase(idItem);
    if (!Escritas.empty()) {
        QStringList numeros;
        for (const qint32 idItem : Escritas) numeros << QString::number(idItem);
        q.SQL.Clear();
        q.SQL.Add(QStringLiteral("SELECT * FROM itens_vendas WHERE idVenda = ") + id + QStringLiteral(" AND idItem IN (") +
                  numeros.join(QLatin1Char(',')) + QStringLiteral(") ORDER BY idItem, idVendaItem"));
        TLinhasGravadas escritas = LerLinhas(q);
        // Read within the same unit as the others: the same columns.
        if (escritas.Colunas != Linhas.Colunas) return Ler(conexao, idVenda, false);
        for (auto &linha : escritas.Linhas) Linhas.Linhas.insert(std::move(linha));
    }
    return De(*cabecalho, Linhas);
}

QString MensagemVendaAlterada()
{
    return QStringLiteral("Esta venda foi alterada em outro computador, portanto, operação será cancelada.");
}
