// The receipt-printer document of TDocumentoVenda, 48 columns, and the instalments it lists.
#include "reports/DocumentoVenda.h"

#include "data/PessoaDto.h"
#include "data/PlanoVendasDto.h"
#include "data/VendaDto.h"
#include "foundation/TextUtils.h"
#include "platform/db/Query.h"
#include "platform/values/FormatBR.h"
#include "printers/MiniImpressora.h"
#include "reports/TextoDocumento.h"

namespace {
// Indexed by month minus one. The text is UTF-8 and is read with fromUtf8, so that the Ç of MARÇO
// counts as one character when the signature line is measured.
const char *const Meses[] = {"JANEIRO", "FEVEREIRO", "MARÇO", "ABRIL", "MAIO", "JUNHO", "JULHO", "AGOSTO", "SETEMBRO", "OUTUBRO",
                             "NOVEMBRO", "DEZEMBRO"};

// Esq puts the blanks on the left, so that the text ends at the field's right edge; Dir puts them
// on the right. The 48-column sums below count on these widths.
QString Esq(const QString &texto, int largura) { return AlinharDireita(texto, largura); }
QString Dir(const QString &texto, int largura) { return AlinharEsquerda(texto, largura); }
QString Fixo(Currency valor) { return FixoDocumento(valor, 2); }
QString Numero(Currency valor) { return FormatFloat(QStringLiteral("#,##0.00"), valor); }

// The lines of the buffer: each one AddTexto, breaks inside a field made blanks. A line longer
// than the paper (a long register field) goes on in the next ones, broken at blanks.
class TLinhas {
public:
    explicit TLinhas(AMiniImpressora &impressora) : fImpressora(impressora) {}
    // The font goes to every piece of a continued line, so a long title keeps its style; without
    // one a null pointer is passed on.
    void L(const QString &linha, const TFonteMiniImpressora *fonte = nullptr)
    {
        for (const QString &l : Continuar(linha, 48, QString(), 48)) fImpressora.AddTexto(l, fonte);
    }
    void L(const QStringList &linhas)
    {
        for (const QString &l : linhas) L(l);
    }

private:
    // Held by reference: the printer must outlive this helper.
    AMiniImpressora &fImpressora;
};
}  // namespace

// Writes the document into `impressora` in print order. The item loop gathers the pieces that the
// observation shows, so it has to run before Observacao. TipoRelatorio chooses between the totals
// and the delivery receipt, while the sale's status alone decides whether `parcelas` is listed.
// The payment groups among the totals come from the document's own Parcelas, not from this
// parameter.
void TDocumentoVenda::MontarMiniImpressora(AMiniImpressora &impressora, const QList<TParcelaImpressa> &parcelas, Currency multa,
                                           Currency juros, const QString &mensagem)
{
    const TVendaDto &venda = Venda();
    const TPessoaDtoValores &cliente = PessoaDocumento(venda.Cliente);
    // Taken once, because the length of this same text later decides how the signature is laid
    // out.
    const QString nomeCliente = LinhaLimpa(cliente.Razaosocial);
    const QString recuo13(13, QLatin1Char(' '));
    TFonteMiniImpressora titulo;
    titulo.Alinhamento = TAlinhamento::Centralizado;
    titulo.Densidade = TDensidade::Expandido;
    titulo.Negrito = true;
    TFonteMiniImpressora secao;
    secao.Negrito = true;
    secao.Alinhamento = TAlinhamento::Centralizado;
    TFonteMiniImpressora aviso;
    aviso.Alinhamento = TAlinhamento::Centralizado;
    // Pieces left by an earlier text of this document would otherwise show up again in the
    // observation.
    sPecas.clear();

    TLinhas p(impressora);
    impressora.AddImagem();
    p.L(RazaoSocialTexto(fEmpresa.RazaoSocial));
    p.L(CnpjFoneTexto(fEmpresa.CNPJ, fEmpresa.Tel, 48));
    p.L(QStringLiteral(" "));
    p.L(QString(48, QLatin1Char('#')));
    p.L(Titulo(TSaidaVenda::MiniImpressora), &titulo);
    p.L(QString(48, QLatin1Char('#')));
    // 16 + 1 + 31 fills the 48 columns: the label's 7 characters and 9 digits take the left field
    // whole. The next line shares the paper as 17 + 1 + 30.
    p.L(Dir(QStringLiteral("VENDA: ") + Zeros(venda.IdVenda, 9), 16) + QLatin1Char(' ') +
        Esq(QStringLiteral("Dt. Venda: ") + DataHoraVenda(venda), 31));
    p.L(Dir(QStringLiteral("Situa: ") + NomeStatusVenda(venda), 17) + QLatin1Char(' ') + Esq(QStringLiteral("Dt. Impre: ") + DataHoraBR(Impressao()), 30));
    p.L(QStringLiteral("Não é Válido como cupom fiscal"));
    p.L(QStringLiteral(" "));
    // Long names go on under their label instead of losing their middle.
    p.L(Continuar(QStringLiteral("VENDEDOR: ") + PessoaDocumento(venda.Vendedor).Razaosocial, 48, QString(10, QLatin1Char(' ')), 38));
    // The indent of 13 is the label's 10 characters, two digits and the dash, which leaves 35 for
    // the name's next lines. A sale without a plan prints 00 and no name.
    p.L(Continuar(QStringLiteral("PLANO:    ") + Zeros(venda.PlanoVenda ? venda.PlanoVenda->IdPlanoVenda : 0, 2) + QLatin1Char('-') +
                      (venda.PlanoVenda ? venda.PlanoVenda->Nome : QString()),
                  48, QString(13, QLatin1Char(' ')), 35));
    p.L(QStringLiteral(" "));
    // A blank name drops the whole block, CPF, telephones and address included.
    if (!nomeCliente.trimmed().isEmpty()) {
        p.L(Continuar(QStringLiteral("CLIENTE: ") + nomeCliente, 48, QString(9, QLatin1Char(' ')), 39));
        p.L(QStringLiteral("CPF:     ") + cliente.Cpfcnpj);
        if (!cliente.Tel.isEmpty() || !cliente.Cel.isEmpty())
            p.L(QStringLiteral("FONES:   ") + cliente.Cel + (!cliente.Tel.isEmpty() && !cliente.Cel.isEmpty() ? QStringLiteral(" / ") : QString()) +
                cliente.Tel);
        // The parts the register has, each separator only between two of them.
        QStringList cidade{cliente.Cidade, cliente.Uf};
        cidade.removeAll(QString());
        QStringList endereco{cliente.Logradouro, cliente.Numero, cliente.Bairro, cliente.Complemento, cidade.join(QStringLiteral(" - "))};
        // With neither city nor state the join above gives an empty text, which goes out here too,
        // so that no comma is left hanging at the end.
        endereco.removeAll(QString());
        p.L(Continuar(QStringLiteral("RUA:     ") + endereco.join(QStringLiteral(", ")), 48, QString(9, QLatin1Char(' ')), 39));
        p.L(QStringLiteral(" "));
    }
    p.L(QStringLiteral("ITENS"), &secao);
    p.L(QStringLiteral("ITEM PRODUTO"));
    // The headings end at columns 12, 21, 30, 38 and 48, just where the fields of an item's second
    // line end (5 blanks + 7, 1 + 8, 2 + 7, 2 + 6, 2 + 8). Change the widths in both places
    // together.
    p.L(QStringLiteral("        QTDE   VAL.UN    ACRE.   DESC.  SUBTOTAL"));
    p.L(QString(48, QLatin1Char('=')));
    for (const TItemVendaDto *item : venda.Itens) {
        if (item->Cancelado == QLatin1String("S")) continue;
        // Four digits and a blank make the 5 columns of the indent, so a long name goes on under
        // its own start in the 43 that remain.
        p.L(Continuar(Zeros(item->IdItem, 4) + QLatin1Char(' ') + item->Nome, 48, QStringLiteral("     "), 43));
        // What the line's total carries: the unit value with its add-on, the surcharge and the
        // discount with the line's shares of the sale-wide ones.
        p.L(QStringLiteral("     ") + Esq(Fixo(item->Qtde), 7) + QLatin1Char(' ') + Esq(FixoDocumento(item->GetValUn(true), 3), 8) +
            QStringLiteral("  ") + Esq(Fixo(item->GetVAcrescimoTotal()), 7) + QStringLiteral("  ") + Esq(Fixo(item->GetVDescontoTotal()), 6) +
            QStringLiteral("  ") + Esq(Fixo(item->GetTotal(true)), 8));
        // Only lines sold in M2 add a piece, and cancelled ones never get this far.
        if (item->Un == QLatin1String("M2")) AcrescentarPeca(item->Nome, item->GetM2());
    }
    p.L(QString(48, QLatin1Char('-')));
    p.L(QStringLiteral("QTDE ITENS: ") + Zeros(venda.GetQtdeItens(), 3));
    // Must stay after the item loop, which has by now gathered the pieces.
    p.L(LinhasFatiadas(QStringLiteral("OBS: ") + Observacao(false), 48));
    p.L(QStringLiteral(" "));

    if (TipoRelatorio == trComprovanteEntrega) {
        p.L(QStringLiteral(" "));
        p.L(DeclaracaoEntrega());
        p.L(QStringLiteral(" "));
        p.L(QStringLiteral(" "));
        p.L(recuo13 + QString(35, QLatin1Char('_')));
        p.L(QString(26, QLatin1Char(' ')) + QStringLiteral("Entregador"));
        for (int i = 0; i < 3; ++i) p.L(QStringLiteral(" "));
        p.L(recuo13 + QString(35, QLatin1Char('_')));
        // The continued lines already carry the 13 blanks and the first does not, so only the
        // first is indented and centred by hand. 13 + 35 keeps the name under the signature line,
        // which has the same measures.
        QStringList assinante = Continuar(nomeCliente, 35, recuo13, 35);
        assinante[0] = recuo13 + Centralizar(assinante[0], QStringLiteral(" "), 35, false);
        p.L(assinante);
        p.L(QStringLiteral(" "));
    } else {
        // 31 + 17 columns: the labels end at one edge and the values at the paper's.
        const auto total = [&p](const QString &rotulo, const QString &valor) { p.L(Esq(rotulo, 31) + Esq(valor, 17)); };
        // Subtotal, surcharge, discount, interest and freight make the total; the entry (with the
        // freight) and the instalments are what the customer pays of it.
        total("=SUBTOTAL:", Fixo(venda.GetSubTotal(true)));
        total("FRETE:", FreteDocumento(venda));
        p.L(QStringLiteral(" "));
        total("+ACRESCIMO:", Fixo(venda.GetVAcrescimoTotal()));
        total("-DESCONTO:", Fixo(venda.GetVDescontoTotal()));
        total("+JUROS:", Fixo(venda.VJuros));
        p.L(QStringLiteral(" "));
        total(RotuloEntrada(venda).toUpper() + QLatin1Char(':'), Fixo(PagoNaEntrada(venda)));
        // Only the first group carries the label. The empty one after it is still padded to 31
        // columns, so the further groups line up under the first.
        const char *parcelamento = "PARCELAMENTO:";
        for (const TGrupoParcelas &g : GruposParcelas(Parcelas)) {
            total(parcelamento, ParcelamentoDocumento(g, QStringLiteral(" X ")));
            parcelamento = "";
        }
        total("=TOTAL:", Fixo(venda.GetTotal(true, true, true)));
        p.L(QStringLiteral(" "));
    }

    // Independent of the report's type: a delivery receipt of a finalised sale lists its
    // instalments too.
    if (venda.Status == svFinalizada) {
        p.L(QStringLiteral("PARCELAS"), &secao);
        p.L(QStringLiteral("PAR.  VENCIME.    BAIXA                    VALOR"));
        p.L(QString(48, QLatin1Char('=')));
        // The description from ParcelasVenda is 35 characters wide; with the blank and 12 for the
        // value the line is exactly 48.
        for (const TParcelaImpressa &parcela : parcelas) p.L(parcela.Descricao + QLatin1Char(' ') + Esq(Numero(parcela.Valor), 12));
        p.L(QString(48, QLatin1Char('-')));
        // One rate above zero is enough to print the sentence, and the other then shows as zero.
        if (multa > Currency() || juros > Currency())
            p.L(QStringLiteral("O não pagamento no prazo acarreta multa de ") + Numero(multa) + QStringLiteral("% e juros ao dia de ") +
                Numero(juros) + QStringLiteral("%."));
    }

    if (TipoRelatorio == trVendas) {
        const QDate dia = venda.DtVenda.toDate();
        // An invalid date has month 0, which would index before the table, so the month's name is
        // left empty instead.
        const QString data = FormatDateTime(QStringLiteral("dd"), dia) + QStringLiteral(" DE ") +
                             QString::fromUtf8(dia.isValid() ? Meses[dia.month() - 1] : "") + QStringLiteral(" DE ") +
                             FormatDateTime(QStringLiteral("yyyy"), dia) + QLatin1Char(' ');
        // The customer's whole name under the signature line: beside the date when both fit,
        // else the date on a line of its own over a line as wide as the paper.
        const qsizetype livre = std::max<qsizetype>(48 - data.size(), 0);
        // For "05 DE MARÇO DE 2024 " the date takes 20 characters and leaves 28: a name of up to
        // 28 goes beside it, under a line of that length, and a longer one takes the layout below.
        if (nomeCliente.size() <= livre) {
            p.L(data + QString(livre, QLatin1Char('_')));
            p.L(Esq(nomeCliente, 48));
        } else {
            p.L(data);
            p.L(QString(48, QLatin1Char('_')));
            for (const QString &linha : Continuar(nomeCliente, 48, QString(), 48)) p.L(Esq(linha, 48));
        }
        p.L(QStringLiteral(" "));
        p.L(QString(48, QLatin1Char('#')));
        p.L(QStringLiteral("Não é Valido como cupom fiscal"));
        if (!mensagem.isEmpty()) p.L(mensagem, &aviso);
    }
    p.L(QStringLiteral(" "));
}

// Gives the rows in the form MontarMiniImpressora takes as `parcelas`, by due date. The conditions
// on `c` drop sales movements without an account, in spite of the LEFT JOIN.
QList<TParcelaImpressa> TDocumentoVenda::ParcelasVenda(TFDConnection &conexao, qint64 idVenda)
{
    TFDQuery q(&conexao);
    // The description has fixed parts: 5 for the number, 8 for the due date, 8 for the settlement
    // date and 11 for the payment type, with three blanks between, 35 in all. CONCAT gives NULL if
    // one part is NULL, hence the eight blanks for an unsettled account and the COALESCE on the
    // type. The COALESCE on `historico` keeps accounts without a history, which NOT LIKE would
    // drop. A settled account (status P) shows the amount settled, the others their face value.
    for (const char *linha : {
             "SELECT",
             "  CONCAT(LPAD(c.parcela, 2, '0'), '/', LPAD(c.qtdeParcelas, 2, '0'), ' ',",
             "         DATE_FORMAT(c.dtVencimento, '%d/%m/%y'), ' ',",
             "         IF(c.status = 'P' AND c.dtBaixa IS NOT NULL, DATE_FORMAT(c.dtBaixa, '%d/%m/%y'), '        '), ' ',",
             "         LPAD(LEFT(COALESCE(p.descricao, ''), 11), 11, ' ')) AS descricao,",
             "  IF(c.status <> 'P', c.valor, c.valBaixa) AS Valor",
             "FROM movimentacao AS m",
             "LEFT JOIN contas AS c ON c.idOrigem = m.idMovimentacao AND c.tpOrigem = 'MOV'",
             "LEFT JOIN tipo_pg AS p ON p.codTipoPg = c.codTipoPg",
             "WHERE c.status <> 'C' AND c.tipo = 'C'",
             "  AND COALESCE(c.historico, '') NOT LIKE '%RST:%'",
             "  AND m.idVenda = :idVenda",
             "ORDER BY c.dtVencimento"})
        q.SQL.Add(QString::fromUtf8(linha));
    q.ParamByName(QStringLiteral("idVenda")).SetAsInt64(idVenda);
    q.Open();
    QList<TParcelaImpressa> parcelas;
    for (; !q.Eof(); q.Next())
        parcelas.append({q.FieldByName(QStringLiteral("descricao")).GetAsString(), q.FieldByName(QStringLiteral("Valor")).GetAsCurrency()});
    q.Close();
    return parcelas;
}
