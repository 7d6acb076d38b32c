#include "sales/VersaoVenda.h"

#include "platform/db/Query.h"

#include <QCryptographicHash>

namespace {

// The rows go into one buffer, hashed once. Each piece goes in with a mark and its length, so
// that no two different rows give the same stream.
class TTexto {
public:
    void Acrescentar(char marca, const void *dados, quint32 tamanho)
    {
        fBytes.append(marca);
        fBytes.append(reinterpret_cast<const char *>(&tamanho), sizeof tamanho);
        fBytes.append(static_cast<const char *>(dados), qsizetype(tamanho));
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

// Every column of every row, with the column names, so that a column added or dropped counts too.
// Linhas, when given, keeps the rows by their idItem.
int Digerir(TTexto &t, TFDQuery &q, TLinhasGravadas *Linhas = nullptr)
{
    q.Open();
    q.FetchAll();
    const int colunas = q.FieldCount();
    for (int c = 0; c < colunas; ++c) t.Acrescentar('C', q.Fields()[c].FieldName());
    const TField *idItem = Linhas ? q.FindField(QStringLiteral("idItem")) : nullptr;
    if (idItem)
        for (int c = 0; c < colunas; ++c) Linhas->Colunas << q.Fields()[c].FieldName();
    for (int r = 0; r < q.RecordCount(); ++r) {
        t.Acrescentar('R', nullptr, 0);
        std::vector<Variant> valores;
        for (int c = 0; c < colunas; ++c) {
            const Variant v = q.RowValue(r, c);
            t.Acrescentar(v);
            if (idItem) valores.push_back(v);
        }
        if (idItem) Linhas->Linhas.emplace(qint32(q.RowValue(r, idItem->Index()).toInt64()), std::move(valores));
    }
    const int linhas = q.RecordCount();
    q.Close();
    return linhas;
}

}  // namespace

TVersaoVenda TVersaoVenda::Ler(TFDConnection &conexao, qint64 idVenda, bool Bloquear, TLinhasGravadas *Linhas)
{
    if (Linhas) *Linhas = TLinhasGravadas();
    // The id is a number, written into the text: the reads then take one round trip each.
    const QString id = QString::number(idVenda);
    const QString bloqueio = Bloquear ? QStringLiteral(" FOR UPDATE") : QString();
    TTexto t;
    TFDQuery q(&conexao);
    // The header first: its lock is what two stations saving the same sale queue on.
    q.SQL.Add(QStringLiteral("SELECT * FROM vendas WHERE idVenda = ") + id + bloqueio);
    t.Acrescentar('T', QStringLiteral("vendas"));
    TVersaoVenda versao;
    if (Digerir(t, q) == 0) return versao;
    q.SQL.Clear();
    q.SQL.Add(QStringLiteral("SELECT * FROM itens_vendas WHERE idVenda = ") + id + QStringLiteral(" ORDER BY idItem, idVendaItem") + bloqueio);
    t.Acrescentar('T', QStringLiteral("itens_vendas"));
    Digerir(t, q, Linhas);
    versao.fDigest = QCryptographicHash::hash(t.Bytes(), QCryptographicHash::Blake2b_256);
    return versao;
}

QString MensagemVendaAlterada()
{
    return QStringLiteral("Esta venda foi alterada em outro computador, portanto, operação será cancelada.");
}
