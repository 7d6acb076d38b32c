// The dot-matrix texts of TDocumentoVenda: 80 columns on continuous forms, 48 on a paper roll.
#include "reports/DocumentoVenda.h"

#include "data/PessoaDto.h"
#include "data/PlanoVendasDto.h"
#include "data/VendaDto.h"
#include "foundation/TextUtils.h"
#include "platform/values/FormatBR.h"
#include "reports/TextoDocumento.h"

namespace {
const QString Esc = QStringLiteral("\x1b");
const QString NegritoLiga = Esc + QLatin1Char('G');
const QString NegritoDesliga = Esc + QLatin1Char('H');
const QString SaltoPagina = QStringLiteral("\x0c");

// The text of a print, line by line, every line ending in CR LF. The printer's commands are the
// layout's own (`controle`): the texts of a line lose theirs. A line longer than the paper (a
// long register field) goes on in the next ones, broken at blanks: the printer would otherwise
// run it past the edge or wrap it in the middle of a word.
class TTextoMatricial {
public:
    explicit TTextoMatricial(int largura) : fLargura(largura) {}
    void L(const QString &linha)
    {
        for (const QString &l : Continuar(linha, fLargura, QString(), fLargura)) fTexto += l + QStringLiteral("\r\n");
    }
    void L(const QString &controle, const QString &linha)
    {
        fTexto += controle;
        L(linha);
    }
    void L(const QStringList &linhas)
    {
        for (const QString &l : linhas) L(l);
    }
    void Bruto(const QString &controle) { fTexto += controle; }
    QString Texto() const { return fTexto; }

private:
    int fLargura;
    QString fTexto;
};

QString Esq(const QString &texto, int largura) { return AlinharDireita(texto, largura); }
QString Dir(const QString &texto, int largura) { return AlinharEsquerda(texto, largura); }
QString Fixo(Currency valor, int casas) { return FixoDocumento(valor, casas); }
QString NomeStatus(const TVendaDto &venda) { return NomeStatusVenda(venda).toUpper(); }
// A line's quantity and price with three places, and with the fourth where the figure has one:
// the line's quantity times its price, as printed, is then what its total was made of.
QString Exato(Currency valor) { return Fixo(valor, valor.raw() % 10 != 0 ? 4 : 3); }

// The item table's columns on continuous forms, right-aligned against the paper's edge: quantity,
// price, surcharge, discount and total, so that a line reads quantity x price + surcharge -
// discount = total.
QString ColunasContinuo(const QString &qtde, const QString &preco, const QString &acrescimo, const QString &desconto,
                        const QString &total)
{
    return Esq(Esq(qtde, 10) + QStringLiteral("  ") + Esq(preco, 10) + QStringLiteral("  ") + Esq(acrescimo, 9) +
                   QStringLiteral("  ") + Esq(desconto, 9) + QStringLiteral("  ") + Esq(total, 12),
               80);
}
}  // namespace

QString TDocumentoVenda::MatricialContinuo(int copias)
{
    const TVendaDto &venda = Venda();
    const TPessoaDtoValores &cliente = PessoaDocumento(venda.Cliente);
    const TPessoaDtoValores &vendedor = PessoaDocumento(venda.Vendedor);
    const QString impressao = DataHoraBR(Impressao());
    sPecas.clear();

    // One copy, gathered once: the pieces go into the observation a single time.
    TTextoMatricial copia(80);
    copia.L(RazaoSocialTexto(fEmpresa.RazaoSocial));
    copia.L(CnpjFoneTexto(fEmpresa.CNPJ, fEmpresa.Tel, 80));
    copia.L(NegritoLiga, Centralizar(Titulo(TSaidaVenda::Matricial), QStringLiteral(" "), 80, true));
    copia.L(NegritoDesliga, Dir(QStringLiteral("NUMERO: ") + Zeros(venda.IdVenda, 10), 49) +
            Esq(QStringLiteral("DATA VENDA: ") + DataHoraVenda(venda), 31));
    copia.L(NegritoDesliga, Dir(QStringLiteral("SITUAÇÃO: ") + NomeStatus(venda), 20) + QLatin1Char(' ') +
            Esq(QStringLiteral("DATA IMPRE: ") + impressao, 59));
    // Long names go on under their start instead of running off the paper.
    const QString recuo18(18, QLatin1Char(' '));
    copia.L(Continuar(QStringLiteral("VENDEDOR: ") + Zeros(IdPessoaDocumento(venda.Vendedor), 5) + QStringLiteral(" - ") + vendedor.Razaosocial,
                      80, recuo18, 62));
    copia.L(Continuar(QStringLiteral("PLANO:    ") + Zeros(venda.PlanoVenda ? venda.PlanoVenda->IdPlanoVenda : 0, 5) + QStringLiteral(" - ") +
                          (venda.PlanoVenda ? venda.PlanoVenda->Nome : QString()),
                      80, recuo18, 62));
    // The telephone keeps its place at the right of the name's first line.
    const QStringList nome = Continuar(cliente.Razaosocial, 43, recuo18, 43);
    copia.L(QStringLiteral("CLIENTE:  ") + Zeros(IdPessoaDocumento(venda.Cliente), 5) + QStringLiteral(" - ") + Dir(nome.value(0), 43) +
            QStringLiteral("FONE: ") + Esq(cliente.Tel, 13));
    copia.L(nome.mid(1));
    copia.L(QStringLiteral("CPF\\CNPJ: ") + Dir(cliente.Cpfcnpj, 18) + QStringLiteral(" RG\\IE: ") + cliente.Rgie);
    QString endereco = QStringLiteral(" ");
    if (!cliente.Logradouro.isEmpty()) endereco += QStringLiteral("LOGRADOURO: ") + cliente.Logradouro;
    if (!cliente.Numero.isEmpty()) endereco += QStringLiteral("; N: ") + cliente.Numero;
    if (!cliente.Bairro.isEmpty()) endereco += QStringLiteral("; BAIRRO: ") + cliente.Bairro;
    if (!cliente.Cidade.isEmpty()) endereco += QStringLiteral("; ") + cliente.Cidade + QLatin1Char('-') + cliente.Uf;
    copia.L(Continuar(endereco, 80, QString(13, QLatin1Char(' ')), 67));
    copia.L(QStringLiteral(" "));
    copia.L(NegritoLiga, QString(35, QLatin1Char(' ')) + QStringLiteral("I T E N S") + QString(36, QLatin1Char(' ')));
    copia.L(NegritoDesliga, QStringLiteral("Item  Unid  Produto") + QString(61, QLatin1Char(' ')));
    copia.L(NegritoDesliga, ColunasContinuo(QStringLiteral("Quantidade"), QStringLiteral("Preço"), QStringLiteral("Acresc."),
                                            QStringLiteral("Desc."), QStringLiteral("TOTAL")));
    copia.L(QString(80, QLatin1Char('=')));
    for (const TItemVendaDto *item : venda.Itens) {
        if (item->Cancelado == QLatin1String("S")) continue;
        copia.L(Continuar(Zeros(item->IdItem, 4) + QStringLiteral("  ") + Esq(item->Un, 3) + QStringLiteral("  ") + item->Nome, 80,
                          QString(11, QLatin1Char(' ')), 69));
        copia.L(ColunasContinuo(Exato(item->Qtde), Exato(item->GetValUn(true)), Fixo(item->GetVAcrescimoTotal(), 2),
                                Fixo(item->GetVDescontoTotal(), 2), Fixo(item->GetTotal(true), 2)));
        if (item->Un == QLatin1String("M2")) AcrescentarPeca(item->Nome, item->GetM2());
    }
    copia.L(QString(80, QLatin1Char('-')));
    copia.L(QStringLiteral("ITENS: ") + Esq(QString::number(venda.GetQtdeItens()), 3));
    copia.L(LinhasFatiadas(QStringLiteral("OBS: ") + Observacao(false), 80));
    if (TipoRelatorio == trVendas) {
        // The subtotal, surcharge, discount, interest and freight make the total; the entry (with
        // the freight) and the instalments are what the customer pays of it.
        const auto colunas = [](const QStringList &textos) {
            QString linha;
            for (const QString &t : textos) linha += Esq(t, 16);
            return linha;
        };
        copia.L(colunas({QStringLiteral("SUBTOTAL"), QStringLiteral("ACRESCIMO"), QStringLiteral("DESCONTO"), QStringLiteral("JUROS"),
                         QStringLiteral("FRETE")}));
        copia.L(colunas({Fixo(venda.GetSubTotal(true), 2), Fixo(venda.GetVAcrescimoTotal(), 2), Fixo(venda.GetVDescontoTotal(), 2),
                         Fixo(venda.VJuros, 2), FreteDocumento(venda)}));
        copia.L(Esq(RotuloEntrada(venda).toUpper(), 32) + Esq(QStringLiteral("PARCELAMENTO"), 32) + Esq(QStringLiteral("TOTAL GERAL"), 16));
        // An instalment that takes a remainder goes on its own line under the column.
        const std::vector<TGrupoParcelas> grupos = GruposParcelas(Parcelas);
        const auto parcelas = [](const TGrupoParcelas &g) { return Esq(Zeros(g.Quantidade, 2) + QStringLiteral(" X ") + Esq(Fixo(g.Valor, 2), 8), 32); };
        copia.L(Esq(Fixo(PagoNaEntrada(venda), 2), 32) + parcelas(grupos.front()) + Esq(Fixo(venda.GetTotal(true, true, true), 2), 16));
        for (size_t g = 1; g < grupos.size(); ++g) copia.L(QString(32, QLatin1Char(' ')) + parcelas(grupos[g]));
        copia.L(QStringLiteral(" "));
        copia.L(QStringLiteral(" "));
        copia.L(QString(40, QLatin1Char(' ')) + QString(40, QLatin1Char('_')));
        for (const QString &linha : Continuar(cliente.Razaosocial, 80, QString(), 80)) copia.L(Esq(linha, 80));
    } else {
        copia.L(QStringLiteral("Declaro ter recebido os itens acima em perfeito estado e conforme foi solicitado"));
        copia.L(QString());
        copia.L(QString(38, QLatin1Char('_')) + QString(4, QLatin1Char(' ')) + QString(38, QLatin1Char('_')));
        copia.L(Continuar(QString(15, QLatin1Char(' ')) + QStringLiteral("Entregador") + QString(22, QLatin1Char(' ')) + cliente.Razaosocial, 80,
                          QString(47, QLatin1Char(' ')), 33));
    }

    // Two copies share a sheet, parted by a cut line; a form feed ends each sheet.
    TTextoMatricial texto(80);
    const int total = std::max(copias, 1);
    for (int c = 0; c < total; ++c) {
        texto.Bruto(copia.Texto());
        if (c % 2 == 0) {
            texto.L(QString());
            texto.L(QStringLiteral("- ").repeated(40));
            texto.L(QString());
        } else {
            texto.Bruto(SaltoPagina);
        }
    }
    if (total % 2 == 1) texto.Bruto(SaltoPagina);
    return texto.Texto();
}

QString TDocumentoVenda::MatricialBobina(int copias)
{
    const TVendaDto &venda = Venda();
    const TPessoaDtoValores &cliente = PessoaDocumento(venda.Cliente);
    const TPessoaDtoValores &vendedor = PessoaDocumento(venda.Vendedor);
    const QString impressao = DataHoraBR(Impressao());
    const QString recuo13(13, QLatin1Char(' '));
    sPecas.clear();

    TTextoMatricial copia(48);
    copia.L(RazaoSocialTexto(fEmpresa.RazaoSocial));
    copia.L(CnpjFoneTexto(fEmpresa.CNPJ, fEmpresa.Tel, 48));
    copia.L(QStringLiteral(" "));
    copia.L(QString(48, QLatin1Char('*')));
    copia.L(Centralizar(Titulo(TSaidaVenda::Matricial), QStringLiteral(" "), 48, true));
    copia.L(QString(48, QLatin1Char('*')));
    copia.L(QStringLiteral(" "));
    copia.L(QStringLiteral("NUMERO: ") + Zeros(venda.IdVenda, 8) + QLatin1Char(' ') + Esq(QStringLiteral("DATA VENDA: ") + DataHoraVenda(venda), 31));
    copia.L(Dir(QStringLiteral("SITU: ") + NomeStatus(venda), 16) + QLatin1Char(' ') + Esq(QStringLiteral("DATA IMPRE: ") + impressao, 31));
    // Long names go on under their start, broken at blanks.
    const QString recuo16(16, QLatin1Char(' '));
    copia.L(Continuar(QStringLiteral("VENDEDOR: ") + Zeros(IdPessoaDocumento(venda.Vendedor), 5) + QLatin1Char('-') + vendedor.Razaosocial, 48,
                      recuo16, 32));
    copia.L(Continuar(QStringLiteral("PLANO:    ") + Zeros(venda.PlanoVenda ? venda.PlanoVenda->IdPlanoVenda : 0, 5) + QLatin1Char('-') +
                          (venda.PlanoVenda ? venda.PlanoVenda->Nome : QString()),
                      48, recuo16, 32));
    copia.L(Continuar(QStringLiteral("CLIENTE:  ") + Zeros(IdPessoaDocumento(venda.Cliente), 5) + QLatin1Char('-') + cliente.Razaosocial, 48,
                      recuo16, 32));
    copia.L(QStringLiteral("FONE:     ") + cliente.Tel);
    copia.L(QStringLiteral("CPF\\CNPJ: ") + cliente.Cpfcnpj);
    QString endereco = QStringLiteral("ENDERECO: ");
    if (!cliente.Logradouro.isEmpty()) endereco += cliente.Logradouro;
    if (!cliente.Numero.isEmpty()) endereco += QStringLiteral(", ") + cliente.Numero;
    if (!cliente.Bairro.isEmpty()) endereco += QStringLiteral(", ") + cliente.Bairro;
    if (!cliente.Cidade.isEmpty()) endereco += QStringLiteral(", ") + cliente.Cidade + QLatin1Char('-') + cliente.Uf;
    copia.L(Continuar(endereco, 48, QString(), 48));
    copia.L(QStringLiteral(" "));
    copia.L(QStringLiteral("* * * * * * * * * * I T E N S * * * * * * * * * "));
    copia.L(QStringLiteral("ITEM PRODUTO"));
    copia.L(QStringLiteral("     QTDE   VAL. UN  ACRESC.  DESCON.   SUBTOTAL"));
    copia.L(QString(48, QLatin1Char('=')));
    for (const TItemVendaDto *item : venda.Itens) {
        if (item->Cancelado == QLatin1String("S")) continue;
        copia.L(Continuar(Zeros(item->IdItem, 4) + QLatin1Char(' ') + item->Nome, 48, QStringLiteral("     "), 43));
        copia.L(QStringLiteral("  ") + Esq(Fixo(item->Qtde, 2), 7) + QStringLiteral("  ") + Esq(Fixo(item->GetValUn(true), 3), 8) +
                QStringLiteral("  ") + Esq(Fixo(item->GetVAcrescimoTotal(), 2), 7) + QStringLiteral("  ") +
                Esq(Fixo(item->GetVDescontoTotal(), 2), 7) + QStringLiteral("  ") + Esq(Fixo(item->GetTotal(true), 2), 9));
        if (item->Un == QLatin1String("M2")) AcrescentarPeca(item->Nome, item->GetM2());
    }
    copia.L(QString(48, QLatin1Char('-')));
    copia.L(QStringLiteral("QTDE ITENS: ") + Zeros(venda.GetQtdeItens(), 3));
    const QString obs = Observacao(false);
    if (!obs.trimmed().isEmpty()) {
        copia.L(QStringLiteral("OBS: "));
        copia.L(LinhasFatiadas(obs, 48));
    }
    // The customer's whole name under the signature line, each line centred under it.
    QStringList assinante;
    for (const QString &linha : Continuar(cliente.Razaosocial, 35, QString(), 35))
        assinante << recuo13 + Centralizar(linha, QStringLiteral(" "), 35, false);
    if (TipoRelatorio == trVendas) {
        // Subtotal, surcharge, discount, interest and freight make the total; the entry (with the
        // freight) and the instalments are what the customer pays of it.
        const auto total = [&copia](const QString &rotulo, const QString &valor) {
            copia.L(QString(19, QLatin1Char(' ')) + Dir(rotulo, 19) + Esq(valor, 10));
        };
        total(QStringLiteral("SUBTOTAL:"), Fixo(venda.GetSubTotal(true), 2));
        copia.L(QStringLiteral("                   FRETE:         ") + Esq(FreteDocumento(venda), 14));
        total(QStringLiteral("ACRESCIMO:"), Fixo(venda.GetVAcrescimoTotal(), 2));
        total(QStringLiteral("DESCONTO:"), Fixo(venda.GetVDescontoTotal(), 2));
        total(QStringLiteral("JUROS:"), Fixo(venda.VJuros, 2));
        total(RotuloEntrada(venda).toUpper() + QLatin1Char(':'), Fixo(PagoNaEntrada(venda), 2));
        QString rotulo = QStringLiteral("                   PARCELAMENTO: ");
        for (const TGrupoParcelas &g : GruposParcelas(Parcelas)) {
            copia.L(rotulo + Esq(ParcelamentoDocumento(g, QStringLiteral(" X ")), 15));
            rotulo.fill(QLatin1Char(' '));
        }
        total(QStringLiteral("TOTAL GERAL:"), Fixo(venda.GetTotal(true, true, true), 2));
        copia.L(QStringLiteral(" "));
        copia.L(QStringLiteral(" "));
        copia.L(recuo13 + QString(35, QLatin1Char('_')));
        copia.L(assinante);
    } else {
        copia.L(QString());
        copia.L(DeclaracaoEntrega());
        copia.L(QString());
        copia.L(QString());
        copia.L(recuo13 + QString(35, QLatin1Char('_')));
        copia.L(QString(26, QLatin1Char(' ')) + QStringLiteral("Entregador"));
        copia.L(QString());
        copia.L(QString());
        copia.L(QString());
        copia.L(recuo13 + QString(35, QLatin1Char('_')));
        copia.L(assinante);
    }

    TTextoMatricial texto(48);
    texto.L(Esc + QLatin1Char('M') + QChar(15), QString());
    const int total = std::max(copias, 1);
    for (int c = 1; c <= total; ++c) {
        texto.Bruto(copia.Texto());
        if (c < total) {
            texto.L(QStringLiteral(" "));
            texto.L(QStringLiteral(" "));
            texto.L(QStringLiteral("- ").repeated(24));
            texto.L(QStringLiteral(" "));
        }
    }
    for (int i = 0; i < 4; ++i) texto.L(QStringLiteral(" "));
    return texto.Texto();
}
