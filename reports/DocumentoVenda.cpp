/*
 * Supplies what the order's printed documents share: the title, the observation text, the item
 * table and the forms of numbers and dates. The constructor gives both in-memory tables their
 * columns and zqAux its single row. Titles, observation and items all read the order through
 * Venda(), so fVenda must be set before any of them is asked for. Observacao also reads sPecas, so
 * the pieces have to be gathered before it is called.
 */
#include "reports/DocumentoVenda.h"

#include "data/ItemVendaDto.h"
#include "data/VendaDto.h"
#include "foundation/ConfigVendas.h"
#include "foundation/Helpers.h"
#include "foundation/TextUtils.h"
#include "platform/os/Clock.h"
#include "sales/ColunasItensVenda.h"
#include "platform/values/Exception.h"
#include "platform/values/FormatBR.h"

namespace {
// The header record's fields, in the order the page documents know them.
const char *const CamposAux[] = {"IdVenda", "DtVenda", "DtImp", "RazaoSocial", "Fantasia", "Cidade", "Logradouro",
                                 "Complemento", "Placa", "CPFCNPJ", "RGIE", "Bairro", "Tel", "Cel", "Chassi",
                                 "PlanoVenda", "Vendedor", "SubTotal", "Frete", "Desconto", "Entrada", "Parcelamento",
                                 "Total", "PesoBruto", "PesoLiquido", "Observacoes", "NomeVendedor", "TelVendedor",
                                 "NomeCliente", "Acrescimo", "Juros", "EntradaTitulo"};

struct TTitulos {
    const char *pagina, *matricial, *miniImpressora;
};

// The checks go from strongest to weakest: a delivery receipt ignores the order altogether, and
// type "PRE" wins over the status, so a cancelled pre-sale is still titled "Pré-Venda". A status
// without a case of its own gives the quote.
const TTitulos &TitulosDe(const TVendaDto &venda, TTipoRelatorio tipo)
{
    // Static, because the function returns a reference to one of them.
    static const TTitulos entrega{"Comprovante de Entrega", "C O M P R O V A N T E   D E   E N T R E G A", "COMPROVANTE DE ENTREGA"};
    static const TTitulos preVenda{"Pré-Venda", "P R E - V E N D A", "PRÉ-VENDA"};
    static const TTitulos reserva{"Reserva de Mercadoria", "R E S E R V A   D E   M E R C A D O R I A", "RESERVA DE MERCADORIA"};
    static const TTitulos cancelamento{"Cancelamento de Venda", "C A N C E L A M E N T O   D E   V E N D A", "CANCELAMENTO DE VENDA"};
    static const TTitulos proposta{"Proposta de Venda", "P R O P O S T A   D E   V E N D A", "PEDIDO"};
    static const TTitulos orcamento{"Orçamento de Venda", "O R Ç A M E N T O   D E   V E N D A", "ORÇAMENTO DE VENDA"};
    if (tipo == trComprovanteEntrega) return entrega;
    if (venda.Tipo == QLatin1String("PRE")) return preVenda;
    switch (venda.Status) {
    case svReservado: return reserva;
    case svCancelada: return cancelamento;
    case svFinalizada: return proposta;
    default: return orcamento;
    }
}
}  // namespace

TDocumentoVenda::TDocumentoVenda(const TEmpresa &empresa) : fEmpresa(empresa)
{
    fdmItens.SetName(QStringLiteral("fdmItens"));
    CriarColunasItensVenda(fdmItens, TVistaItensVenda::Documento);

    // Texts of any length: an address or a name is never cut short on the page.
    zqAux.SetName(QStringLiteral("zqAux"));
    for (const char *campo : CamposAux) zqAux.FieldDefs().Add(QLatin1String(campo), ftString);
    zqAux.CreateDataSet();
    // The single row is posted here without values, so the header record exists before any fill.
    zqAux.Append();
    zqAux.Post();
}

TDocumentoVenda::~TDocumentoVenda() = default;

void TDocumentoVenda::LerConfiguracoes(TFDConnection &conexao)
{
    const TConfigVendas vendas = TConfigVendas::Ler(conexao);
    ObsAdicional = vendas.ObsAdicional;
    HabilitarDadosVeiculo = vendas.HabilitarDadosVeiculo;
    ImpressaoReduzida = vendas.ImpressaoReduzida;
}

const TVendaDto &TDocumentoVenda::Venda() const
{
    // Turns an order that was not set into an exception, so the methods that go through here need
    // no null check of their own.
    if (!fVenda) throw Exception(QStringLiteral("TrptVenda: a venda a imprimir não foi informada."));
    return *fVenda;
}

// Without a set moment the clock is read at each call, so two calls may differ; set
// MomentoImpressao where a document must show one time throughout.
QDateTime TDocumentoVenda::Impressao() const { return MomentoImpressao.isValid() ? MomentoImpressao : Clock::Now(); }

QString TDocumentoVenda::Titulo(TSaidaVenda saida) const
{
    const TTitulos &t = TitulosDe(Venda(), TipoRelatorio);
    switch (saida) {
    case TSaidaVenda::Pagina: return QString::fromUtf8(t.pagina);
    case TSaidaVenda::Matricial: return QString::fromUtf8(t.matricial);
    case TSaidaVenda::MiniImpressora: return QString::fromUtf8(t.miniImpressora);
    }
    // Reached only by a value outside the enumeration.
    return QString();
}

// Builds the text from back to front: the order's observation, before it the additional text, then
// the pieces, then a notice. With no pieces, no additional text and no notice, "Frágil" becomes
// two CRs and "Frágil", or two blanks and "Frágil" when reduced.
QString TDocumentoVenda::Observacao(bool reduzida) const
{
    const TVendaDto &venda = Venda();
    const QString separador = reduzida ? QStringLiteral(" ") : QStringLiteral("\r");
    QString obs = venda.Obs.trimmed();
    const QString extra = ObsAdicional.trimmed();
    // An empty additional text counts as not contained, so its separator still goes in.
    if (extra.isEmpty() || !obs.toUpper().contains(extra.toUpper())) obs = extra + separador + obs;
    obs = sPecas + separador + obs;
    const auto avisar = [&](const char *aviso) {
        if (reduzida) obs.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        obs = QString::fromUtf8(aviso) + obs;
    };
    // Tipo cannot equal both "PRE" and "NOR", so at most one notice goes in front.
    if (venda.Tipo == QLatin1String("PRE")) avisar("** Sem valor fiscal, exija nota fiscal **\r");
    if (venda.Status != svFinalizada && venda.Tipo == QLatin1String("NOR")) avisar("*Orçamento sujeito a reajuste de preços*\r");
    return obs;
}

void TDocumentoVenda::AcrescentarPeca(const QString &nome, const QString &medidas)
{
    sPecas += QLatin1Char(' ') + nome + QStringLiteral(" - ") + medidas;
}

void TDocumentoVenda::CarregarItens()
{
    const TVendaDto &venda = Venda();
    fdmItens.DisableControls();
    try {
        // Emptied first, so that a second call replaces the rows instead of doubling them.
        fdmItens.EmptyDataSet();
        for (const TItemVendaDto *item : venda.Itens) AcrescentarItemVenda(fdmItens, TVistaItensVenda::Documento, *item);
        fdmItens.First();
    } catch (...) {
        // The controls are enabled again on failure too, before the exception goes on; otherwise
        // the table would stay disabled.
        fdmItens.EnableControls();
        throw;
    }
    fdmItens.EnableControls();
}

QString NumeroMoedaDocumento(Currency valor) { return FormatFloat(QStringLiteral("#,##0.00"), valor); }

QString MoedaDocumento(Currency valor) { return QStringLiteral("R$ ") + NumeroMoedaDocumento(valor); }

QString FixoDocumento(Currency valor, int casas) { return TCurrencyHelperEx::ToStrF(valor, TFloatFormat::ffFixed, casas); }

QString TipoFreteDocumento(const TVendaDto &venda) { return venda.TipoFrete == 0 ? QStringLiteral("FOB ") : QStringLiteral("CIF "); }

QString FreteDocumento(const TVendaDto &venda) { return TipoFreteDocumento(venda) + FixoDocumento(venda.Frete, 2); }

Currency PagoNaEntrada(const TVendaDto &venda) { return venda.VEntrada + venda.Frete; }

QString RotuloEntrada(const TVendaDto &venda)
{
    // Zero or negative freight keeps the short caption, though PagoNaEntrada adds the freight
    // whatever its sign.
    return venda.Frete > Currency() ? QStringLiteral("Entrada+Frete") : QStringLiteral("Entrada");
}

QString ParcelamentoDocumento(const TGrupoParcelas &grupo, const QString &separador)
{
    return PreencherEsquerda(QString::number(grupo.Quantidade), QStringLiteral("0"), 2) + separador + FixoDocumento(grupo.Valor, 2);
}

QString ParcelamentoEmLinha(const std::vector<Currency> &parcelas, const QString &separador)
{
    QStringList textos;
    // Unlike ParcelamentoDocumento, the value gets thousands points: 1128.60 reads "1.128,60" here
    // and "1128,60" there.
    for (const TGrupoParcelas &g : GruposParcelas(parcelas))
        textos << PreencherEsquerda(QString::number(g.Quantidade), QStringLiteral("0"), 2) + separador + NumeroMoedaDocumento(g.Valor);
    // A group to a line: a narrow column breaks between groups, never inside one.
    return textos.join(QStringLiteral(" +\n"));
}

QString DataHoraVenda(const TVendaDto &venda)
{
    // Only the date part of DtVenda and the time part of HrVenda count.
    return DataHoraBR(QDateTime(venda.DtVenda.toDate(), venda.HrVenda.toTime()));
}

bool PossuiMedidas(const QString &unidade, const QString &medidas)
{
    // Compared with what a new item returns, so the text for "no measures" stays defined in
    // TItemVendaDto alone. The unit must match exactly: "m2" gives false.
    return unidade == QLatin1String("M2") && medidas != TItemVendaDto().GetM2();
}
