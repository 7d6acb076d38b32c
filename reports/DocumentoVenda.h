#pragma once

#include "foundation/Empresa.h"
#include "platform/db/MemTable.h"
#include "platform/print/PageReport.h"
#include "platform/values/Currency.h"
#include "sales/GruposParcelas.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

class AMiniImpressora;
class TFDConnection;
class TItemVendaDto;
class TVendaDto;

// The order document (quote, pre-sale, reservation, cancellation, proposal) and the delivery
// receipt of one order, in every format: the A4/A5 page documents, the dot-matrix texts, the
// receipt-printer document and the band layout. This is the print dialog's logic without its
// window (reports/forms/rptVenda.h): the dialog sets fVenda, TipoRelatorio and the options and
// calls one output; all of them read the same state and gather the pieces text sPecas.
//
// The class is split over files named for what each adds: DocumentoVenda.cpp (titles, the
// observation, number texts, the item table), PaginaVenda.cpp (page documents), BandasVenda.cpp
// (the band layout), MatricialVenda.cpp (dot-matrix texts), MiniImpressoraVenda.cpp (receipt
// printer).

enum TTipoRelatorio { trVendas, trComprovanteEntrega };

// The outputs that title a document each in their own way.
enum class TSaidaVenda { Pagina, Matricial, MiniImpressora };

// The page documents.
enum class TModeloPagina { Completo, Reduzido };

// The order's number and dates as the page documents and the band layout head them.
struct TTextosCabecalho {
    QString IdVenda, DtVenda, DtImp;
};

// The customer's texts of the page documents and of the band layout.
struct TTextosCliente {
    QString RazaoSocial, Fantasia, Cidade, Logradouro, Complemento, Placa, Chassi, CpfCnpj, RgIe, Bairro, Tel, Cel;
};

// The totals' texts of the page documents and of the band layout.
struct TTextosTotais {
    QString Vendedor, PlanoVenda, SubTotal, Frete, Entrada, Desconto, Acrescimo, Juros, Total, PesoBruto, PesoLiquido;
};

// The signature lines' texts of the page documents and of the band layout.
struct TTextosAssinaturas {
    QString NomeVendedor, TelVendedor, NomeCliente;
};

// Where each of those texts goes: the header record's field and the band layout's label.
template <class T>
struct TDestinoTexto {
    const char *campoAux;
    const char *labelBandas;
    QString T::*texto;
};
extern const TDestinoTexto<TTextosCabecalho> DestinosCabecalho[3];
extern const TDestinoTexto<TTextosCliente> DestinosCliente[12];
extern const TDestinoTexto<TTextosTotais> DestinosTotais[11];
extern const TDestinoTexto<TTextosAssinaturas> DestinosAssinaturas[3];

// One instalment of a finalised order as the receipt printer lists it.
struct TParcelaImpressa {
    QString Descricao;  // number/count, due date, payment date, payment type: 35 characters
    Currency Valor;     // what is due, or what was paid
};

class TDocumentoVenda {
public:
    // Every output prints the heading of the company `empresa` (a copy: the document keeps it).
    explicit TDocumentoVenda(const TEmpresa &empresa);
    virtual ~TDocumentoVenda();
    TDocumentoVenda(const TDocumentoVenda &) = delete;
    TDocumentoVenda &operator=(const TDocumentoVenda &) = delete;

    TTipoRelatorio TipoRelatorio = trVendas;
    // The order to print, set by the caller; read only, not owned. Its customer, seller and plan
    // records may be missing: their texts print empty.
    const TVendaDto *fVenda = nullptr;
    // Its instalments as the sale object lists them (TVenda::GetValoresParcelas: the last one
    // takes the rest of the amount financed), set by the caller with fVenda; empty for an order
    // without instalments. Every output prints these, never a count times one value.
    std::vector<Currency> Parcelas;
    // The pieces of the square-metre lines, gathered while a document is produced; each output
    // clears it first and gathers it once, however many copies it prints.
    QString sPecas;
    // The stripe of the band layout's next item row: it carries on from one run to the next.
    bool gZebrado = false;

    // Settings of the settings table; LerConfiguracoes reads them ("Vendas" group).
    QString ObsAdicional = QStringLiteral(" ");  // "ObsAdicional"
    bool HabilitarDadosVeiculo = false;          // "HabilitarDadosVeiculo"
    bool ImpressaoReduzida = false;              // "ImpressaoReduzida": the reduced version's last state
    void LerConfiguracoes(TFDConnection &conexao);

    // The dialog's option "Versão Reduzida".
    bool VersaoReduzida = false;
    // The moment printed as the print time; the clock's now when not set.
    QDateTime MomentoImpressao;

    // Titles -----------------------------------------------------------------------------

    // The document's title for an output: "Pré-Venda", "P R E - V E N D A", "PRÉ-VENDA" ...
    QString Titulo(TSaidaVenda saida) const;

    // The observation text of every format: the order's observation, the additional one, the
    // pieces and the notices of a pre-sale and of a quote, joined by CR (by blanks in the
    // reduced version).
    QString Observacao(bool reduzida) const;

    // The item table -----------------------------------------------------------------------

    // One row per line of fVenda, cancelled lines included, in list order.
    TFDMemTable fdmItens;
    void CarregarItens();

    // Page documents ----------------------------------------------------------------------

    // The header record the page documents print from: one row of texts the band fills set.
    TFDMemTable zqAux;

    // The page document in use: the full one until an order prints the reduced one, titled
    // "Orçamento de Venda" until a print sets its title.
    void UsarModelo(TModeloPagina modelo, const QString &titulo);
    // The document in use laid out on the paper, named `nome` (the job and PDF title): the item
    // table filled and the pieces gathered anew, the band fills run, the pages ready for
    // preview, printer or PDF.
    const PreparedReport &PrepararPagina(PageSetup::Paper papel, QPageLayout::Orientation orientacao, const QString &nome);

    // The band layout ----------------------------------------------------------------------

    // The A5 band layout of the order document, with its own fills (no dialog prints it). The
    // vehicle labels follow HabilitarDadosVeiculo as LigarDadosVeiculo last set them.
    const PreparedReport &PrepararBandas(const QString &nome);
    PageReport &QuickRep();
    void LigarDadosVeiculo(bool ligar);

    // Dot-matrix texts ---------------------------------------------------------------------

    // The 80-column text for continuous forms and the 48-column one for paper rolls, `copias`
    // copies (at least one), every line ending in CR LF; written in CP1252 by the caller.
    QString MatricialContinuo(int copias);
    QString MatricialBobina(int copias);

    // Receipt printer ---------------------------------------------------------------------

    // Fills the printer's buffer with the whole document, instalments of a finalised order with
    // the late-fee notice (`multa` and `juros` in percent) and the closing `mensagem`.
    void MontarMiniImpressora(AMiniImpressora &impressora, const QList<TParcelaImpressa> &parcelas, Currency multa,
                              Currency juros, const QString &mensagem);
    // The instalments of a finalised order: its movement's receivables that are not cancelled
    // and do not stand for another account ("RST:"), by due date.
    static QList<TParcelaImpressa> ParcelasVenda(TFDConnection &conexao, qint64 idVenda);

protected:
    const TVendaDto &Venda() const;
    QDateTime Impressao() const;
    // Appends " name - measures" to sPecas.
    void AcrescentarPeca(const QString &nome, const QString &medidas);
    TTextosCabecalho TextosCabecalho() const;
    TTextosCliente TextosCliente(bool reduzida) const;
    TTextosTotais TextosTotais() const;
    TTextosAssinaturas TextosAssinaturas() const;
    // The fill of an item row of both layouts, on fdmItens' current row: its pieces go into
    // sPecas and a cancelled row prints struck out.
    void PreencherLinhaItem(ReportBand &banda);

private:
    // The band fills of the page documents, by the band about to print.
    void frxReportBeforePrint(PageReport::BandEvent &e);
    void PrepararVariaveis(PageReport &r);
    void PreencherEnderecoEmpresa(PageReport &r);
    void PreencherCabecalho();
    void PreencherCliente();
    void PreencherTotais();
    void PreencherAssinaturas();
    void PreencherComprovante(PageReport &r);
    void SetAux(const QString &campo, const QString &valor);

    // The band layout's fills.
    void QuickRepBeforePrint(PageReport &r);
    void QuickRepBandas(PageReport::BandEvent &e);

    const TEmpresa fEmpresa;
    std::unique_ptr<PageReport> fPagina;
    std::unique_ptr<PageReport> fQuickRep;
    TModeloPagina fModeloEmUso = TModeloPagina::Completo;
    QString fTituloPagina;
    bool fDadosVeiculoBandas = true;
    QImage fLogo;
};

// The number texts of the documents -------------------------------------------------------

// Money with thousands points and two decimals: "1.234,50", "0,50"; with the currency sign:
// "R$ 1.234,50". Every money figure of the page documents and the band layout prints so.
QString NumeroMoedaDocumento(Currency valor);
QString MoedaDocumento(Currency valor);
// Fixed point with `casas` decimals and the decimal comma, no thousands separator: "1234,50".
QString FixoDocumento(Currency valor, int casas);
// "FOB " (freight type 0) or "CIF "; FreteDocumento adds the freight with two decimals (the
// dot-matrix texts' form).
QString TipoFreteDocumento(const TVendaDto &venda);
QString FreteDocumento(const TVendaDto &venda);
// What the customer pays at once: the entry and, with it, the freight. The instalments finance
// the total with interest but without freight less the entry, so this and the instalments make
// the order's total on every document.
Currency PagoNaEntrada(const TVendaDto &venda);
// Its caption: "Entrada", or "Entrada+Frete" when there is freight to pay with it (one word, so
// that it stands over its column as "Entrada" does).
QString RotuloEntrada(const TVendaDto &venda);
// A group of the instalments (sales/GruposParcelas.h) as its count with two digits, `separador`
// and the value with two decimals ("03 X 282,98"): the dot-matrix and receipt-printer texts' form.
QString ParcelamentoDocumento(const TGrupoParcelas &grupo, const QString &separador);
// Every group so, the value as money, a group to a line, each but the last ending in " +"
// ("02 X R$ 1.128,60 +", "01 X R$ 1.128,61" with " X R$ "): the page documents' and the band
// layout's form.
QString ParcelamentoEmLinha(const std::vector<Currency> &parcelas, const QString &separador);
// The sale's date plus its time as "dd/mm/yyyy hh:nn:ss".
QString DataHoraVenda(const TVendaDto &venda);
// True for a square-metre line with its measures given: unit "M2" and measures other than those
// of a cleared line.
bool PossuiMedidas(const QString &unidade, const QString &medidas);
