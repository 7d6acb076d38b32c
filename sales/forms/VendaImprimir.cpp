// The sale's documents on the 48-column receipt printer: receipt, pre-sale tickets, promissory
// note and exchange coupon. None writes to the database or changes the sale.
#include "sales/Venda.h"

#include "data/PessoaDto.h"
#include "data/VendaDto.h"
#include "foundation/ConfigIni.h"
#include "foundation/ConfigRecibos.h"
#include "foundation/Extenso.h"
#include "foundation/Helpers.h"
#include "foundation/ItemCodigo.h"
#include "foundation/MsgBox.h"
#include "foundation/Sessao.h"
#include "foundation/TextUtils.h"
#include "foundation/forms/Status.h"
#include "platform/os/Clock.h"
#include "platform/values/Exception.h"
#include "platform/values/FormatBR.h"
#include "printers/MiniImpressoraFactory.h"
#include "sales/forms/CupomTrocaSpooler.h"
#include "sales/forms/VendaImpressao_p.h"

namespace {

const QString Branco = QStringLiteral(" ");
const QString NaoValido = QStringLiteral("Não é Válido como cupom fiscal");

QString Fixo(Currency v, int casas) { return TCurrencyHelperEx::ToStrF(v, TFloatFormat::ffFixed, casas); }
// Seven digits, so 48213 prints as 0048213 and fills a 14-column field together with the seven
// characters of "venda: ".
QString NumeroVenda(qint64 id) { return ComZeros(QString::number(id), 7); }
QString DataHora(const TDateTime &data, const TDateTime &hora)
{
    // The day comes from the first value and the time from the second; whatever else either one
    // holds is ignored.
    return DataHoraBR(QDateTime(data.toDate(), hora.toTime()));
}
// A label and an amount in currency notation right-aligned in 12, the whole right-aligned in 48.
QString Valor(const QString &rotulo, Currency v) { return ADireita(rotulo + ADireita(Moeda(v), 12), Largura); }

// The company's CNPJ as the documents print it: without its mask.
QString CnpjEmpresa(const TEmpresa &empresa) { return RemoverMascara(empresa.CNPJ, false); }

// The company's CNPJ and, right-aligned on the same line, its phone.
QString CnpjEFone(const TEmpresa &empresa)
{
    const QString cnpj = QStringLiteral("CNPJ: ") + CnpjEmpresa(empresa);
    // The phone takes what the CNPJ leaves of the line: 6 characters of label and 14 of number
    // leave 28 of the 48.
    return cnpj + ADireita(QStringLiteral("FONE: ") + empresa.Tel, Largura - int(cnpj.size()));
}

// Shared heading of the receipt and the exchange coupon. The promissory note prints only the
// image, since its own text names the company.
void Cabecalho(AMiniImpressora &p, const TEmpresa &empresa)
{
    p.AddImagem();
    p.AddTexto(RemoverMascara(RemoverAcentos(empresa.RazaoSocial), false));
    p.AddTexto(CnpjEFone(empresa));
}

// One message for the receipt, the tickets and the exchange coupon; the promissory note has its
// own wording.
void ErroVenda() { MsgBox(QStringLiteral("Erro ao imprimir venda, por favor verifique a impressora"), QStringLiteral("Venda"), mbIconError, true); }

// Being of one of these kinds is not enough for the promissory note: ImprimirPromissoria also
// requires the payment to be an instalment.
bool PagaEmPromissoria(TTipoNFCe meio)
{
    return meio == TTipoNFCe::Dinheiro || meio == TTipoNFCe::CreditoLoja || meio == TTipoNFCe::Outros;
}

QString DataPorExtenso(QDate d)
{
    return QStringLiteral("%1 de %2 de %3").arg(d.day()).arg(MesExtenso(d.month(), 0)).arg(d.year());
}

}  // namespace

void AddQuebrado(AMiniImpressora &p, const QString &texto, int largura, int recuo, const TFonteMiniImpressora *fonte)
{
    // The indent is taken out of the width of the following lines. With 48 and 10, the first line
    // may hold 48 characters and the next ones 38 after their 10 blanks, so both end at the same
    // column.
    for (const QString &linha : QuebrarLinhas(texto, largura, QString(recuo, QLatin1Char(' ')), largura - recuo))
        p.AddTexto(linha, fonte);
}

TConfigMiniImpressora ConfigImpressoraRecibos() { return LerConfigMiniImpressora(TConfigIni::GetInstance()); }

TFonteMiniImpressora Fonte(TAlinhamento alinhamento, TDensidade densidade, bool negrito)
{
    TFonteMiniImpressora f;
    f.Alinhamento = alinhamento;
    f.Densidade = densidade;
    f.Negrito = negrito;
    return f;
}

// Takes the first source that has payments: the list in fLstFormaPgto, then the one in the sale's
// record, then the payment plan. The sources are never merged. The caller owns the clones and may
// change them, as Imprimir does with the change, and must be ready for an empty result.
std::vector<std::unique_ptr<TFormaPgtoDto>> TVenda::PagamentosImpressos()
{
    std::vector<std::unique_ptr<TFormaPgtoDto>> copias;
    const auto copiar = [&copias](const TListaFormaPgto &lista) {
        for (const TFormaPgtoDto *p : lista) copias.push_back(p->Clone());
    };
    if (fLstFormaPgto && fLstFormaPgto->Count() > 0)
        copiar(*fLstFormaPgto);
    else if (Registro().LstFormaPgto.Count() > 0)
        copiar(Registro().LstFormaPgto);
    else
        copias = PagamentosDoPlano();
    return copias;
}

// Builds the whole receipt on the printer object and sends it with the final p.Imprimir. Having no
// printer set up ends it silently, while an Exception on the way ends in the message of ErroVenda
// and is not passed on to the caller.
void TVenda::Imprimir()
{
    const TConfigMiniImpressora config = ConfigImpressoraRecibos();
    if (config.SemImpressora()) return;
    try {
        const std::unique_ptr<AMiniImpressora> impressora = TMiniImpressoraFactory::GetAMiniImpressora(config, -1, QString(), QString());
        if (!impressora) return;
        AMiniImpressora &p = *impressora;
        const TVendaDto &venda = Registro();
        const TFonteMiniImpressora titulo = Fonte(TAlinhamento::Centralizado, TDensidade::Expandido, true);
        const TFonteMiniImpressora secao = Fonte(TAlinhamento::Centralizado, TDensidade::Normal, true);
        const QString cerquilhas(Largura, QLatin1Char('#'));

        Cabecalho(p, fSessao.Empresa);
        p.AddTexto(Branco + cerquilhas);
        p.AddTexto(PagamentoParcial ? QStringLiteral("PAGAMENTO PARCIAL") : QStringLiteral("PEDIDO"), &titulo);
        p.AddTexto(cerquilhas);
        // The two fields share one line: 14 columns for the number and 34 for the date and time
        // make 48.
        p.AddTexto(AEsquerda(QStringLiteral("venda: ") + NumeroVenda(venda.IdVenda), 14) +
                   ADireita(DataHora(venda.DtVenda, venda.HrVenda), 34));
        p.AddTexto(NaoValido);
        p.AddTexto(QString());
        if (venda.Vendedor && venda.Vendedor->Idpessoa() > 0) {
            // The indent of 10 is the length of the label, so a long name continues under its own
            // first letter. The customer lines below pad their labels to the same 10.
            AddQuebrado(p, QStringLiteral("VENDEDOR: ") + venda.Vendedor->Razaosocial, Largura, 10);
            p.AddTexto(Branco);
        }
        // The customer's name decides the whole block: when it is blank, the CPF, phones and
        // address are left out too.
        if (const TPessoaDto *c = venda.Cliente; c && !c->Razaosocial.trimmed().isEmpty()) {
            AddQuebrado(p, QStringLiteral("CLIENTE:  ") + c->Razaosocial, Largura, 10);
            p.AddTexto(QStringLiteral("CPF:      ") + c->Cpfcnpj);
            // The slash appears only between two numbers; with one of them missing the other
            // stands alone.
            if (!c->Cel.isEmpty() || !c->Tel.isEmpty())
                p.AddTexto(QStringLiteral("FONES:    ") + c->Cel + (!c->Cel.isEmpty() && !c->Tel.isEmpty() ? QStringLiteral(" / ") : QString()) +
                           c->Tel);
            // All six values go into a single arg call, which replaces them in one pass, so a
            // percent sign and digit inside an address are not taken for a placeholder. An empty
            // field still leaves its comma.
            QString rua = QStringLiteral("RUA: %1, %2, %3, %4, %5-%6")
                              .arg(c->Logradouro, c->Numero, c->Bairro, c->Complemento, c->Cidade, c->Uf);
            if (!c->Cep.isEmpty()) rua += QStringLiteral(" CEP: ") + c->Cep;
            AddQuebrado(p, rua, Largura, 10);
            p.AddTexto(QString());
        }
        p.AddTexto(QStringLiteral("ITENS"), &secao);
        p.AddTexto(QStringLiteral("ITEM PRODUTO"));
        p.AddTexto(QStringLiteral("        QTDE   VAL.UN    ACRE.   DESC.  SUBTOTAL"));
        p.AddTexto(QString(Largura, QLatin1Char('=')));
        for (const TItemVendaDto *l : venda.Itens) {
            // Only items marked exactly "N" are printed; any other value, an empty one included,
            // leaves the item out.
            if (l->Cancelado != QLatin1String("N")) continue;
            // Four digits and a blank make 5 columns, the indent used here, so a long product name
            // continues under the product id.
            AddQuebrado(p, ComZeros(QString::number(l->IdItem), 4) + Branco +
                               QString::number(l->IdProduto) + QLatin1Char('-') + l->Nome,
                        Largura, 5);
            // The columns add up to the full line: 4 blanks, then 7, 2+8, 2+7, 1+7 and 2+8 make
            // 48. From the unit price on, each right edge falls under the end of its heading, so a
            // change of width here needs the same change in the heading text.
            AddQuebrado(p, QStringLiteral("    ") + ADireita(Fixo(l->Qtde, 2), 7) + QStringLiteral("  ") + ADireita(Fixo(l->ValUn, 3), 8) +
                               QStringLiteral("  ") + ADireita(Fixo(l->GetVAcrescimoTotal(), 2), 7) + Branco +
                               ADireita(Fixo(l->GetVDescontoTotal(), 2), 7) + QStringLiteral("  ") + ADireita(Fixo(l->GetTotal(true), 2), 8),
                        Largura, 5);
        }
        p.AddTexto(QString(Largura, QLatin1Char('-')));
        const Currency total = venda.GetTotal(true, true, true);
        p.AddTexto(Valor(QStringLiteral("+ACRESCIMO: "), venda.GetVAcrescimoTotal()));
        p.AddTexto(Valor(QStringLiteral("-DESCONTO:  "), venda.GetVDescontoTotal()));
        // The advance payments are added only to the printed figure. The variable total stays
        // without them, because the RESTANTE line further down subtracts from it.
        p.AddTexto(Valor(QStringLiteral("=TOTAL:     "), total + venda.GetTotalPagoAntecipado()));

        // Copies: the change is shown back on the first payment, the sale's payments stay as they are.
        const std::vector<std::unique_ptr<TFormaPgtoDto>> pagamentos = PagamentosImpressos();
        // Must come before front(), which is undefined on an empty vector. The throw lands in the
        // catch below, so p.Imprimir is not reached and the user sees the general printing error.
        if (pagamentos.empty()) throw Exception(QStringLiteral("Venda sem forma de pagamento"));
        // With a first payment of 42.00 and change of 8.00, the line shows 50.00 and TROCO shows
        // 8.00.
        pagamentos.front()->Valor += fVTroco;
        // Advance payments are listed only on the full receipt. Their description is cut to 34
        // columns, which with 2 for the colon and 12 for the amount fills the 48.
        if (!PagamentoParcial)
            for (const TPgtoAntecipado *a : venda.LstPgtoParcial)
                p.AddTexto(ADireita(Esquerda(QStringLiteral("ANTECIPADO EM ") + ExtrairDescricao(a->Forma, 0), 34), 34) +
                           QStringLiteral(": ") + ADireita(Moeda(a->Valor), 12));
        Currency impresso;
        for (const auto &pgto : pagamentos) {
            // Tested after the change was added, so a first payment of zero still prints when
            // there is change to show.
            if (pgto->Valor.isZero()) continue;
            p.AddTexto(ADireita(Esquerda(pgto->Descricao, 34), 34) + QStringLiteral(": ") + ADireita(Moeda(pgto->Valor), 12));
            impresso += pgto->Valor;
        }
        // A partial payment shows what is left: a total of 100.00 with 30.00 printed above gives
        // 70.00. Otherwise the line shows the change.
        p.AddTexto(PagamentoParcial ? Valor(QStringLiteral("RESTANTE:   "), total - impresso) : Valor(QStringLiteral("TROCO:      "), fVTroco));
        p.AddTexto(cerquilhas);
        p.AddTexto(QStringLiteral("Caixa: %1").arg(fSessao.IdCaixa));
        p.AddTexto(QStringLiteral("Operador: %1 %2").arg(fSessao.IdOperadorTexto(), fSessao.NomeOperador));
        p.AddTexto(QString());
        p.AddTexto(NaoValido);
        AddQuebrado(p, config.Mensagem, Largura, 0);
        p.Imprimir(true);
    } catch (const Exception &) {
        ErroVenda();
    }
}

// Prints one ticket for each whole unit of every item that is not cancelled, each sent as a print
// of its own. An Exception midway stops the rest, but the tickets already sent stay printed.
void TVenda::ImprimirPreVenda()
{
    const TConfigMiniImpressora config = ConfigImpressoraRecibos();
    if (config.SemImpressora()) return;
    try {
        const std::unique_ptr<AMiniImpressora> impressora = TMiniImpressoraFactory::GetAMiniImpressora(config, -1, QString(), QString());
        if (!impressora) return;
        AMiniImpressora &p = *impressora;
        const TFonteMiniImpressora titulo = Fonte(TAlinhamento::Centralizado, TDensidade::Expandido, true);
        const TFonteMiniImpressora vale = Fonte(TAlinhamento::AEsquerda, TDensidade::Expandido, true);
        for (const TItemVendaDto *l : Registro().Itens) {
            if (l->Cancelado != QLatin1String("N")) continue;
            // The fraction of a quantity is dropped: 2.5 gives two tickets and 0.5 gives none.
            for (qint64 unidade = 0; unidade < l->Qtde.truncated(); ++unidade) {
                // One printer object serves all the tickets, so its buffer is emptied before each
                // to keep earlier lines out.
                p.LimparBuf();
                p.AddTexto(QStringLiteral("VALE"), &titulo);
                // The time of printing, read again for each ticket, not the time of the sale.
                p.AddTexto(ADireita(DataHoraBR(Clock::Now()), Largura));
                p.AddTexto(QString(Largura, QLatin1Char('#')));
                // Broken at 24 columns, half of Largura, to go with the expanded density of this
                // font.
                AddQuebrado(p, QString::number(l->IdProduto) + QLatin1Char('-') + l->Nome, 24, 5, &vale);
                p.Imprimir(true);
            }
        }
    } catch (const Exception &) {
        ErroVenda();
    }
}

// Adds the qualifying instalments into a single note due on the latest of their dates. Three of
// 100.00 due in June, July and August give one note of 300.00 due in August. It reads only
// fLstFormaPgto, without the fallbacks of PagamentosImpressos, so a sale whose list is not loaded
// prints no note.
void TVenda::ImprimirPromissoria()
{
    const TConfigMiniImpressora config = ConfigImpressoraRecibos();
    if (config.SemImpressora()) return;
    const TVendaDto &venda = Registro();
    Currency valor;
    QDate vencimento;
    if (fLstFormaPgto)
        for (const TFormaPgtoDto *p : *fLstFormaPgto) {
            if (p->Tipo != TTipoFormaPgto::Parcela || !PagaEmPromissoria(p->fTipoNFCe)) continue;
            valor += p->Valor;
            // The date starts out invalid, so the first instalment sets it and later ones replace
            // it only when they fall due later; the order of the list does not matter.
            if (!vencimento.isValid() || p->Vencimento().toDate() > vencimento) vencimento = p->Vencimento().toDate();
        }
    // The customer is the issuer of the note, so without one, or with nothing to pay in
    // instalments, it ends silently. Testing this before the status message and the try block also
    // makes it certain that the customer pointer and due date used below are set.
    if (valor <= Currency() || !venda.Cliente || venda.Cliente->Idpessoa() == 0) return;
    try {
        MostrarStatus(QStringLiteral("Status do componente Impressora"), QStringLiteral("Imprimindo Promissória..."));
        const std::unique_ptr<AMiniImpressora> impressora = TMiniImpressoraFactory::GetAMiniImpressora(config, -1, QString(), QString());
        if (!impressora) return;
        AMiniImpressora &p = *impressora;
        const TFonteMiniImpressora titulo = Fonte(TAlinhamento::Centralizado, TDensidade::Expandido, true);
        const TFonteMiniImpressora direita = Fonte(TAlinhamento::ADireita, TDensidade::Normal, false);
        const QString asteriscos(Largura, QLatin1Char('*'));
        const TPessoaDto &c = *venda.Cliente;
        p.AddImagem();
        p.AddTexto(asteriscos);
        p.AddTexto(QStringLiteral("NOTA PROMISSORIA"), &titulo);
        p.AddTexto(asteriscos);
        p.AddTexto(QString());
        const QString numero = QStringLiteral("N: ") + NumeroVenda(venda.IdVenda);
        // The number takes 10 columns, "N: " and seven digits, which leaves 38 for the due date.
        p.AddTexto(numero + ADireita(QStringLiteral("VENCIMENTO ") + DataPorExtenso(vencimento), Largura - int(numero.size())));
        p.AddTexto(ADireita(QStringLiteral("VALOR ") + TCurrencyHelperEx::ToStrF(valor, TFloatFormat::ffNumber, 2), Largura));
        p.AddTexto(QString());
        // Repeats in words the due date and amount given in figures above. Both forms come from
        // vencimento and valor, so they cannot disagree.
        AddQuebrado(p,
                    QStringLiteral("A(os) ") + ValorPorExtenso(false, vencimento.day()) + QStringLiteral(" de ") +
                        MesExtenso(vencimento.month(), 0) + QStringLiteral(" de ") + ValorPorExtenso(false, vencimento.year()) +
                        QStringLiteral(" pagar por esta única via de NOTA PROMISSÓRIA a ") + fSessao.Empresa.RazaoSocial +
                        QStringLiteral(", CPF/CNPJ: ") + CnpjEmpresa(fSessao.Empresa) + QStringLiteral(" OU A SUA ORDEM A QUANTIA DE ") +
                        ValorPorExtenso(true, valor.toDouble()) + QStringLiteral(" EM MOEDA CORRENTE DESTE PAIS. "),
                    Largura, 0);
        p.AddTexto(QString());
        // The indent of 12 matches the padded labels of this block, so wrapped text lines up with
        // the values.
        AddQuebrado(p, QStringLiteral("PAGAVEL EM: ") + fSessao.Empresa.Cidade + QStringLiteral(" - ") + fSessao.Empresa.UF, Largura, 12);
        AddQuebrado(p, QStringLiteral("EMITENTE:   ") + c.Razaosocial, Largura, 12);
        p.AddTexto(QStringLiteral("CPF/CNPJ:   ") + c.Cpfcnpj);
        AddQuebrado(p, QStringLiteral("ENDERECO:   %1, %2, %3, %4-%5").arg(c.Logradouro, c.Numero, c.Bairro, c.Cidade, c.Uf), Largura, 12);
        for (int i = 0; i < 3; ++i) p.AddTexto(QString());
        // Dated with the day of the sale, so a note printed again later carries the same date.
        p.AddTexto(ADireita(DataPorExtenso(venda.DtVenda.toDate()) + QStringLiteral(" ________________________"), Largura));
        p.AddTexto(QStringLiteral("assinatura do emitente"), &direita);
        p.AddTexto(QString());
        p.Imprimir(false);
    } catch (const Exception &) {
        MsgBox(QStringLiteral("Erro ao imprimir promissoria, por favor verifique a impressora"), QStringLiteral("Venda"), mbIconError, true);
    }
}

// The manufacturer code in the settings picks one of two ways: the coupon drawn through the
// spooler, or the same content as text lines on the receipt printer. The texts both need are
// prepared once, before the split.
void TVenda::ImprimirTroca()
{
    const TConfigMiniImpressora config = ConfigImpressoraRecibos();
    const int modelo = config.Fabricante;
    const bool escPos = modelo == 1 || modelo == 4 || modelo == 5 || modelo == 7 || modelo == 8;
    const bool spooler = modelo == 2 || modelo == 6;
    // Codes in neither group print nothing and give no message. This test stands where the other
    // documents ask SemImpressora.
    if (!escPos && !spooler) return;
    try {
        const TVendaDto &venda = Registro();
        // Read inside the try block, so an Exception from the database also ends in the printing
        // message.
        const qint32 dias = TConfigTroca::Ler(*fConector).QtdeDias;
        // Counted in calendar days from the sale, not from the printing: 15/05/2024 with 30 days
        // gives 14/06/2024.
        const QString prazo = DataBR(venda.DtVenda.toDate().addDays(dias));
        const QString rotuloPrazo = QStringLiteral("Prazo máximo para a troca: ");
        const QString caixa = QStringLiteral("Caixa: %1").arg(fSessao.IdCaixa);
        const QString operador = QStringLiteral("Operador: %1 %2").arg(fSessao.IdOperadorTexto(), fSessao.NomeOperador);
        const QString numero = AEsquerda(QStringLiteral("Venda: ") + NumeroVenda(venda.IdVenda), 14);
        if (spooler) {
            // The values are matched by position, so their order must follow the fields of the
            // coupon's text struct. The sale and cashier lines are padded wider than on the
            // receipt printer, to 62 and 70 characters instead of 48.
            const TCupomTrocaSpooler cupom({{fSessao.Empresa.RazaoSocial, CnpjEFone(fSessao.Empresa)},
                                            numero + ADireita(DataHora(venda.DtVenda, venda.HrVenda), Largura),
                                            rotuloPrazo + ADireita(prazo, Largura - int(rotuloPrazo.size())),
                                            QString::number(venda.IdVenda),
                                            caixa + ADireita(operador, 70 - int(caixa.size()))});
            // An Exception raised here, such as the one for a printer name that is not found, is
            // replaced by the general message of ErroVenda.
            cupom.Imprimir(config.Impressora);
            return;
        }
        const std::unique_ptr<AMiniImpressora> impressora = TMiniImpressoraFactory::GetAMiniImpressora(config, -1, QString(), QString());
        if (!impressora) return;
        AMiniImpressora &p = *impressora;
        const TFonteMiniImpressora titulo = Fonte(TAlinhamento::Centralizado, TDensidade::Expandido, true);
        const QString tracos(Largura, QLatin1Char('-'));
        Cabecalho(p, fSessao.Empresa);
        p.AddTexto(Branco);
        p.AddTexto(tracos);
        p.AddTexto(QStringLiteral("CUPOM DE TROCA"), &titulo);
        p.AddTexto(tracos);
        // Only the date here, in the 34 columns left beside the number; the spooler coupon also
        // shows the time.
        p.AddTexto(numero + ADireita(DataBR(venda.DtVenda.toDate()), 34));
        p.AddTexto(Branco);
        for (const QString &linha : TCupomTrocaSpooler::Texto()) p.AddTexto(linha);
        p.AddTexto(Branco);
        // The label has 27 characters, leaving 21 for the date of 10.
        p.AddTexto(rotuloPrazo + ADireita(prazo, Largura - int(rotuloPrazo.size())));
        p.AddTexto(Branco);
        // The bare sale id without leading zeros, the same value the spooler coupon receives, so a
        // scan reads alike from both.
        p.AddCodigoBarras(QString::number(venda.IdVenda), TCodigoBarras::code128);
        p.AddTexto(Branco);
        p.AddTexto(tracos);
        p.AddTexto(caixa + ADireita(operador, Largura - int(caixa.size())));
        p.Imprimir(true);
    } catch (const Exception &) {
        ErroVenda();
    }
}
