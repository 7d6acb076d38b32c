// The A4 and A5 page documents of TDocumentoVenda: the full and the reduced layout and the band
// fills that put the order's texts into the header record as the bands print.
#include "reports/DocumentoVenda.h"

#include "data/PessoaDto.h"
#include "data/PlanoVendasDto.h"
#include "data/VendaDto.h"
#include "foundation/TextUtils.h"
#include "platform/print/LiteralText.h"
#include "platform/values/FormatBR.h"
#include "reports/CabecalhoEmpresa.h"
#include "reports/LayoutsVenda.h"
#include "reports/TextoDocumento.h"

// Each row pairs a field of the auxiliary record with the member that holds its text, so a fill is
// a loop over the table. The bound must match the rows: a spare row would have a null member
// pointer, which the loop cannot read through.
const TDestinoTexto<TTextosCabecalho> DestinosCabecalho[3] = {{"IdVenda", "qrlIdVenda", &TTextosCabecalho::IdVenda},
                                                               {"DtVenda", "qrlDtVenda", &TTextosCabecalho::DtVenda},
                                                               {"DtImp", "qrlDtImp", &TTextosCabecalho::DtImp}};

// The first column must be spelled as the auxiliary record has it, which is not always the
// member's name: CPFCNPJ goes with CpfCnpj and RGIE with RgIe.
const TDestinoTexto<TTextosCliente> DestinosCliente[12] = {
    {"RazaoSocial", "qrlRazaoSocial", &TTextosCliente::RazaoSocial}, {"Fantasia", "qrlFantasia", &TTextosCliente::Fantasia},
    {"Cidade", "qrlCidade", &TTextosCliente::Cidade}, {"Logradouro", "qrlLogradouro", &TTextosCliente::Logradouro},
    {"Complemento", "qrlComplemento", &TTextosCliente::Complemento}, {"Placa", "qrlPlaca", &TTextosCliente::Placa},
    {"Chassi", "qrlChassi", &TTextosCliente::Chassi}, {"CPFCNPJ", "qrlCpfCnpj", &TTextosCliente::CpfCnpj},
    {"RGIE", "qrlRgIe", &TTextosCliente::RgIe}, {"Bairro", "qrlBairro", &TTextosCliente::Bairro},
    {"Tel", "qrltel", &TTextosCliente::Tel}, {"Cel", "qrlcel", &TTextosCliente::Cel}};

// Parcelamento, EntradaTitulo and Observacoes are not in this table; PreencherTotais sets them one
// by one.
const TDestinoTexto<TTextosTotais> DestinosTotais[11] = {
    {"Vendedor", "qrlVendedor", &TTextosTotais::Vendedor}, {"PlanoVenda", "qrlPlanoVenda", &TTextosTotais::PlanoVenda},
    {"SubTotal", "qrlSubTotal", &TTextosTotais::SubTotal}, {"Frete", "qrlFrete", &TTextosTotais::Frete},
    {"Entrada", "qrlEntrada", &TTextosTotais::Entrada}, {"Desconto", "qrlvDesconto", &TTextosTotais::Desconto},
    {"Acrescimo", "qrlAcrescimo", &TTextosTotais::Acrescimo}, {"Juros", "qrlJuros", &TTextosTotais::Juros},
    {"Total", "qrlTotal", &TTextosTotais::Total}, {"PesoBruto", "qrlPesoBruto", &TTextosTotais::PesoBruto},
    {"PesoLiquido", "qrlPesoLiquido", &TTextosTotais::PesoLiquido}};

const TDestinoTexto<TTextosAssinaturas> DestinosAssinaturas[3] = {
    {"NomeVendedor", "qrlNomeVendedor", &TTextosAssinaturas::NomeVendedor},
    {"TelVendedor", "qrlTelVendedor", &TTextosAssinaturas::TelVendedor},
    {"NomeCliente", "qrlNomeCliente", &TTextosAssinaturas::NomeCliente}};

// Only stores the choice, which takes effect at the next PrepararPagina; an empty title there
// becomes "Orçamento de Venda".
void TDocumentoVenda::UsarModelo(TModeloPagina modelo, const QString &titulo)
{
    fModeloEmUso = modelo;
    fTituloPagina = titulo;
}

// Builds a new page on each call: items are loaded, a layout is chosen, data and handlers are
// attached, and Prepare then runs the band fills. The former PageReport is destroyed on the way,
// so nothing that points into it may be kept across calls.
const PreparedReport &TDocumentoVenda::PrepararPagina(PageSetup::Paper papel, QPageLayout::Orientation orientacao, const QString &nome)
{
    // The rows' fills gather the pieces anew: a document laid out again lists them once.
    sPecas.clear();
    CarregarItens();
    // The reduced model wins over the paper: Reduzido on A5 still takes the reduced layout, and A5
    // matters only for the other models.
    const LayoutsVenda layout = fModeloEmUso == TModeloPagina::Reduzido ? LayoutsVenda::Reduzido
                                : papel == PageSetup::Paper::A5        ? LayoutsVenda::CompletoA5
                                                                       : LayoutsVenda::Completo;
    fPagina = std::make_unique<PageReport>(LayoutVenda(layout));
    PageReport &r = *fPagina;
    r.Layout().page.paper = papel;
    r.Layout().page.orientation = orientacao;
    r.SetTitle(nome);
    r.Element(QStringLiteral("QRLTitulo")).text = LiteralText(fTituloPagina.isEmpty() ? QStringLiteral("Orçamento de Venda") : fTituloPagina);
    // The report gets the addresses of these members, so both datasets have to stay alive and in
    // place while the page is in use.
    r.SetDataSet(QStringLiteral("frxDBDataset"), &fdmItens);
    r.SetDataSet(QStringLiteral("frxDSAux"), &zqAux);
    PrepararVariaveis(r);
    // Loaded before Prepare because the title band's fill puts it into Picture1.
    fLogo = LogoDocumento();
    // Each band gets the same handler, which tells them apart by name; a band it does not know
    // prints without a fill.
    for (const ReportBand &b : r.Layout().bands)
        r.OnBeforeBand(b.name, [this](PageReport::BandEvent &e) { frxReportBeforePrint(e); });
    return r.Prepare();
}

// Gives the variables an empty value first, since the title fill skips numero, email and tel when
// the company has none.
void TDocumentoVenda::PrepararVariaveis(PageReport &r)
{
    for (const char *nome : {"nomeFantasia", "logradouro", "numero", "bairro", "cidade", "uf", "email", "tel"})
        r.SetVariable(QLatin1String(nome), QString());
}

// The full layouts' address lines, the heading every page document shows, written whole.
void TDocumentoVenda::PreencherEnderecoEmpresa(PageReport &r)
{
    const QStringList linhas = LinhasEmpresa(fEmpresa);
    // Starts at 1, leaving out the first company line: linhas[1] goes to Memo2 and linhas[2] to
    // Memo3. With one line or none, nothing is written.
    for (int n = 1; n < linhas.size(); ++n) r.Element(QStringLiteral("Memo%1").arg(n + 1)).text = LiteralText(linhas[n]);
}

// Runs before each band prints and picks the fill by the band's name, so these strings must match
// the names in the layouts. Most fills write through SetAux into the single auxiliary record that
// the bands read, which is why they run band by band and not once at the start.
void TDocumentoVenda::frxReportBeforePrint(PageReport::BandEvent &e)
{
    const QString &banda = e.band.name;
    if (banda == QLatin1String("ReportTitle1")) {
        PageReport &r = e.report;
        r.Element(QStringLiteral("Picture1")).image = fLogo;
        // The variable called nomeFantasia carries RazaoSocial here.
        r.SetVariable(QStringLiteral("nomeFantasia"), fEmpresa.RazaoSocial);
        r.SetVariable(QStringLiteral("logradouro"), fEmpresa.Logradouro);
        if (!fEmpresa.Numero.isEmpty()) r.SetVariable(QStringLiteral("numero"), fEmpresa.Numero);
        r.SetVariable(QStringLiteral("bairro"), fEmpresa.Bairro);
        r.SetVariable(QStringLiteral("cidade"), fEmpresa.Cidade);
        r.SetVariable(QStringLiteral("uf"), fEmpresa.UF);
        if (!fEmpresa.Email.isEmpty()) r.SetVariable(QStringLiteral("email"), fEmpresa.Email);
        if (!fEmpresa.Tel.isEmpty()) r.SetVariable(QStringLiteral("tel"), fEmpresa.Tel);
        // The test is on the model, not the paper, so the full A4 and A5 layouts both get their
        // address lines.
        if (fModeloEmUso == TModeloPagina::Completo) PreencherEnderecoEmpresa(r);
        PreencherCabecalho();
        // The reduced layout has no vehicle band.
        if (!VersaoReduzida && r.Layout().FindBand(QStringLiteral("ChildDadosVeiculo")))
            r.Band(QStringLiteral("ChildDadosVeiculo")).visible = HabilitarDadosVeiculo;
    } else if (banda == QLatin1String("HeaderDadosEmpresa")) {
        PreencherCliente();
    } else if (banda == QLatin1String("MasterDataItens")) {
        PreencherLinhaItem(e.band);
    } else if (banda == QLatin1String("FooterDadosEmpresa")) {
        PreencherTotais();
    } else if (banda == QLatin1String("ReportSummary1")) {
        PreencherAssinaturas();
    }
    // Stands outside the chain above because it depends on the report type as well as on the band.
    if (TipoRelatorio == trComprovanteEntrega && banda == QLatin1String("PageHeader1")) PreencherComprovante(e.report);
    // One Post closes whatever the fill wrote, however many fields it set, so the values are in
    // the record before the band prints. Bands that wrote nothing leave the state alone and skip
    // it.
    if (zqAux.State() == dsEdit) zqAux.Post();
}

// Runs for each item row. The pieces it collects are the ones PrepararPagina clears before a new
// layout, and only rows that are not cancelled and have measures add one.
void TDocumentoVenda::PreencherLinhaItem(ReportBand &banda)
{
    const QString medidas = fdmItens.FieldByName(QStringLiteral("M2")).GetAsString();
    const bool cancelado = fdmItens.FieldByName(QStringLiteral("cancelado")).GetAsString() == QLatin1String("S");
    // A cancelled line prints struck out, and its pieces are not to be made.
    if (!cancelado && PossuiMedidas(fdmItens.FieldByName(QStringLiteral("Unid")).GetAsString(), medidas))
        AcrescentarPeca(fdmItens.FieldByName(QStringLiteral("Nome")).GetAsString(), medidas);
    // Assigned for both cases, not just set to true: the band's elements are reused from row to
    // row, so a normal row after a cancelled one has to switch the strike-out off.
    for (ReportElement &el : banda.elements) el.font.strikeOut = cancelado;
}

// Opens the record for editing only if it is not open yet, so a run of calls shares one edit,
// which frxReportBeforePrint posts after the fill.
void TDocumentoVenda::SetAux(const QString &campo, const QString &valor)
{
    if (zqAux.State() != dsEdit && zqAux.State() != dsInsert) zqAux.Edit();
    zqAux.FieldByName(campo).SetAsString(valor);
}

TTextosCabecalho TDocumentoVenda::TextosCabecalho() const
{
    const TVendaDto &venda = Venda();
    TTextosCabecalho t;
    // Sale 42 reads "Nº: 000042".
    t.IdVenda = QStringLiteral("Nº: ") + PreencherEsquerda(QString::number(venda.IdVenda), QStringLiteral("0"), 6);
    t.DtVenda = QStringLiteral("Dt. Venda: ") + DataHoraVenda(venda);
    t.DtImp = QStringLiteral("Dt. Impressão: ") + DataHoraBR(Impressao());
    return t;
}

void TDocumentoVenda::PreencherCabecalho()
{
    const TTextosCabecalho t = TextosCabecalho();
    // d.texto is a pointer to a member, so t.*d.texto reads from t the text that belongs to the
    // row's field.
    for (const auto &d : DestinosCabecalho) SetAux(QLatin1String(d.campoAux), t.*d.texto);
}

TTextosCliente TDocumentoVenda::TextosCliente(bool reduzida) const
{
    const TVendaDto &venda = Venda();
    const TPessoaDtoValores &c = PessoaDocumento(venda.Cliente);
    TTextosCliente t;
    t.RazaoSocial = c.Razaosocial;
    // The reduced form adds the customer's number to the name, as in "Maria - (57)", or 0 when the
    // sale has no customer.
    if (reduzida)
        t.RazaoSocial += QStringLiteral(" - (") + QString::number(venda.Cliente ? venda.Cliente->Idpessoa() : 0) + QLatin1Char(')');
    t.Fantasia = c.Nomefantasia;
    // The comma appears only with a state: "Recife, PE", or just "Recife" without one. Street and
    // number follow the same rule.
    t.Cidade = c.Uf.isEmpty() ? c.Cidade : c.Cidade + QStringLiteral(", ") + c.Uf;
    t.Logradouro = c.Numero.isEmpty() ? c.Logradouro : c.Logradouro + QStringLiteral(", ") + c.Numero;
    t.Complemento = c.Complemento;
    // Plate and chassis come from the sale, not from the customer's record.
    t.Placa = venda.PlacaVeiculo;
    t.Chassi = venda.ChassiVeiculo;
    t.CpfCnpj = c.Cpfcnpj;
    t.RgIe = c.Rgie;
    t.Bairro = c.Bairro;
    t.Tel = c.Tel;
    t.Cel = c.Cel;
    return t;
}

void TDocumentoVenda::PreencherCliente()
{
    const TTextosCliente t = TextosCliente(VersaoReduzida);
    for (const auto &d : DestinosCliente) SetAux(QLatin1String(d.campoAux), t.*d.texto);
}

TTextosTotais TDocumentoVenda::TextosTotais() const
{
    const TVendaDto &venda = Venda();
    TTextosTotais t;
    t.Vendedor = PessoaDocumento(venda.Vendedor).Razaosocial;
    // A sale may have no plan; the pointer is tested and the text stays empty.
    t.PlanoVenda = venda.PlanoVenda ? venda.PlanoVenda->Nome : QString();
    t.SubTotal = MoedaDocumento(venda.GetSubTotal(true));
    // The freight type's text stands directly before the amount, with nothing added between them.
    t.Frete = TipoFreteDocumento(venda) + MoedaDocumento(venda.Frete);
    t.Entrada = MoedaDocumento(PagoNaEntrada(venda));
    t.Desconto = MoedaDocumento(venda.GetVDescontoTotal());
    // The lines show their subtotals: what takes them to the total stands beside the discount.
    t.Acrescimo = MoedaDocumento(venda.GetVAcrescimoTotal());
    t.Juros = MoedaDocumento(venda.VJuros);
    t.Total = MoedaDocumento(venda.GetTotal(true, true, true));
    t.PesoBruto = FixoDocumento(venda.GetTotalPesoBruto(), 2);
    t.PesoLiquido = FixoDocumento(venda.GetTotalPesoLiquido(), 2);
    return t;
}

void TDocumentoVenda::PreencherTotais()
{
    const TTextosTotais t = TextosTotais();
    for (const auto &d : DestinosTotais) SetAux(QLatin1String(d.campoAux), t.*d.texto);
    // Here the instalments are joined with " X R$ ", while the delivery receipt's header uses " X
    // ".
    SetAux(QStringLiteral("Parcelamento"), ParcelamentoEmLinha(Parcelas, QStringLiteral(" X R$ ")));
    SetAux(QStringLiteral("EntradaTitulo"), RotuloEntrada(Venda()));
    SetAux(QStringLiteral("Observacoes"), Observacao(VersaoReduzida));
}

TTextosAssinaturas TDocumentoVenda::TextosAssinaturas() const
{
    const TVendaDto &venda = Venda();
    const TPessoaDtoValores &vendedor = PessoaDocumento(venda.Vendedor);
    // The values are given by position, so their order has to follow the members of
    // TTextosAssinaturas: seller's name, seller's phone, customer's name. The "Tel.: " label stays
    // even when the phone is empty.
    return {vendedor.Razaosocial, QStringLiteral("Tel.: ") + vendedor.Tel, PessoaDocumento(venda.Cliente).Razaosocial};
}

void TDocumentoVenda::PreencherAssinaturas()
{
    const TTextosAssinaturas t = TextosAssinaturas();
    for (const auto &d : DestinosAssinaturas) SetAux(QLatin1String(d.campoAux), t.*d.texto);
}

// Turns the page into a delivery receipt when its page header is about to print: it replaces the
// title set in PrepararPagina, adds the declaration of receipt and writes the entry fields ahead
// of the footer.
void TDocumentoVenda::PreencherComprovante(PageReport &r)
{
    r.Element(QStringLiteral("QRLTitulo")).text = LiteralText(Titulo(TSaidaVenda::Pagina));
    r.Element(QStringLiteral("QRLabel30")).text =
        QStringLiteral("Declaro ter recebido os itens acima em perfeito estado e conforme foi solicitado.");
    // The band is looked up first because a layout may lack ChildEntrega; where it exists, this
    // switches it on.
    if (r.Layout().FindBand(QStringLiteral("ChildEntrega"))) r.Band(QStringLiteral("ChildEntrega")).visible = true;
    // The footer fill sets Parcelamento again in its own form, later: the entry child shows this
    // one and the footer its own.
    SetAux(QStringLiteral("Entrada"), MoedaDocumento(PagoNaEntrada(Venda())));
    SetAux(QStringLiteral("EntradaTitulo"), RotuloEntrada(Venda()));
    SetAux(QStringLiteral("Parcelamento"), ParcelamentoEmLinha(Parcelas, QStringLiteral(" X ")));
}
