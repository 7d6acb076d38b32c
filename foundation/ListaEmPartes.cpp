#include "foundation/ListaEmPartes.h"

#include "platform/db/Query.h"

// One part: a query whose fetched rows the list takes over as they come.
class TListaEmPartes::TParte : public TFDQuery {
public:
    using TFDQuery::TFDQuery;

    // Up to count rows more (the block Open read first), handed over; none when the part is done.
    std::vector<TRow> Tomar(int count)
    {
        std::vector<TRow> linhas;
        if (IsEmpty()) {
            try {
                ReadRows(count, linhas);
            } catch (...) {
                // What came before the failure is handed over the next time.
                AppendRows(std::move(linhas));
                throw;
            }
            return linhas;
        }
        for (int i = 0; i < RecordCount(); ++i) linhas.push_back(RowValues(i));
        ClearRows();
        return linhas;
    }
    bool Resta() const { return MoreRows(); }
};

TListaEmPartes::TListaEmPartes(TFDConnection *Conexao) : fConexao(Conexao) {}

TListaEmPartes::~TListaEmPartes() { Close(); }

void TListaEmPartes::SetPartes(std::vector<QStringList> Partes)
{
    Close();
    fPartes = std::move(Partes);
}

void TListaEmPartes::SetParametros(std::vector<TParametro> Parametros)
{
    Close();
    fParametros = std::move(Parametros);
}

std::unique_ptr<TListaEmPartes::TParte> TListaEmPartes::AbrirParte(std::size_t i) const
{
    auto parte = std::make_unique<TParte>(fConexao);
    parte->SetName(Name());
    parte->UpdateOptions.ReadOnly = true;
    parte->FetchOptions.RowsetSize = RowsetSize;
    parte->SQL.Assign(fPartes[i]);
    for (const TParametro &p : fParametros)
        if (TFDParam *alvo = parte->FindParam(p.Nome)) {
            if (p.Tipo != ftUnknown) alvo->SetDataType(p.Tipo);
            alvo->SetValue(p.Valor);
        }
    parte->Open();
    return parte;
}

bool TListaEmPartes::AbrirProxima()
{
    // The part read before holds the connection no more: all its rows were taken.
    fLendo.reset();
    if (fProxima >= fPartes.size()) return false;
    std::unique_ptr<TParte> parte = AbrirParte(fProxima++);
    const TFields &campos = parte->Fields();
    bool iguais = campos.Count() == FieldCount();
    for (int i = 0; iguais && i < campos.Count(); ++i)
        iguais = campos[i].FieldName().compare(Fields()[i].FieldName(), Qt::CaseInsensitive) == 0;
    if (!iguais) Error(QStringLiteral("As partes da lista não têm as mesmas colunas"));
    fLendo = std::move(parte);
    return true;
}

void TListaEmPartes::DoOpen()
{
    if (fPartes.empty()) Error(QStringLiteral("A lista não tem comando"));
    fProxima = 0;
    fLendo.reset();
    std::unique_ptr<TParte> primeira = AbrirParte(fProxima++);
    BeginFieldLayout();
    for (const TField *f : primeira->Fields()) DefineDataField(f->FieldName(), f->DataType(), f->Size());
    EndFieldLayout();
    fLendo = std::move(primeira);
    FetchRows(RowsetSize);
}

void TListaEmPartes::DoClose()
{
    // The part still streaming is stopped on the server by its own close.
    fLendo.reset();
    fProxima = fPartes.size();
}

bool TListaEmPartes::FetchRows(int count)
{
    int lidas = 0;
    while (fLendo && lidas < count) {
        // A block at a time, so that the rows are packed as they come.
        std::vector<TRow> linhas = fLendo->Tomar(std::min(std::max(count - lidas, RowsetSize), TFDQuery::kUnpackedRows));
        if (linhas.empty()) {
            if (fLendo->Resta() || !AbrirProxima()) break;
            continue;
        }
        lidas += int(linhas.size());
        AppendRows(std::move(linhas));
    }
    return lidas > 0;
}

bool TListaEmPartes::MoreRows() const { return fLendo && (fLendo->Resta() || fProxima < fPartes.size()); }
