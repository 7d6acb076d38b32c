/*
 * Builds the fixed order, company and print moment that the report tests print, so that expected
 * texts can be written out by hand. The constructor fills customer, seller and plan first, links
 * them into the order and then appends the lines. PrepararDocumentoTeste hands that order to a
 * document together with its instalments and moment. The amounts depend on each other, so changing
 * one means recalculating the rest.
 */
#include "VendaTeste.h"

#include "foundation/Sessao.h"

QString B(int n) { return QString(n, QLatin1Char(' ')); }
QString R(char c, int n) { return QString(n, QLatin1Char(c)); }
// The text has to be a valid amount with a decimal comma, because the parse result is dereferenced
// at once. Quantities go through here too, as in "12,5".
Currency C(const char *texto) { return *Currency::parse(QString::fromLatin1(texto), QLatin1Char(',')); }

namespace {
// Appends a line and passes its ownership to the order, so callers set the remaining fields
// through Itens[n], where n is the call's position from 0. The name is read as UTF-8 because it
// may hold accents, as in "Piso cerâmico".
void Linha(TVendaDto &venda, int id, qint64 produto, const char *nome, const char *un, const char *qtde, const char *valUn)
{
    auto item = std::make_unique<TItemVendaDto>();
    item->IdItem = id;
    item->IdProduto = produto;
    item->Nome = QString::fromUtf8(nome);
    item->Un = QString::fromLatin1(un);
    item->Qtde = C(qtde);
    item->ValUn = C(valUn);
    venda.Itens.Add(std::move(item));
}
}  // namespace

TVendaTeste::TVendaTeste()
{
    Cliente.ForceId(45);
    Cliente.Razaosocial = QStringLiteral("Construtora Horizonte Ltda");
    Cliente.Nomefantasia = QStringLiteral("Horizonte");
    Cliente.Cidade = QStringLiteral("Campinas");
    Cliente.Uf = QStringLiteral("SP");
    Cliente.Logradouro = QStringLiteral("Rua do Ouvidor");
    Cliente.Numero = QStringLiteral("50");
    Cliente.Bairro = QStringLiteral("Centro");
    Cliente.Complemento = QStringLiteral("Sala 3");
    Cliente.Cpfcnpj = QStringLiteral("04.252.011/0001-10");
    Cliente.Rgie = QStringLiteral("110042490114");
    Cliente.Tel = QStringLiteral("1933224455");
    Cliente.Cel = QStringLiteral("19988887777");
    Vendedor.ForceId(10);
    Vendedor.Razaosocial = QStringLiteral("Carlos Vendedor");
    Vendedor.Tel = QStringLiteral("1130001000");
    Plano.IdPlanoVenda = 2;
    Plano.Nome = QStringLiteral("30/60/90");

    // The order points at this object's own members, which is why copying is deleted: a copy's
    // order would still point into the source.
    Venda.Cliente = &Cliente;
    Venda.Vendedor = &Vendedor;
    Venda.PlanoVenda = &Plano;
    Venda.IdVenda = 123;
    Venda.DtVenda = TDateTime::fromDate(QDate(2024, 3, 15));
    Venda.HrVenda = TDateTime::fromTime(QTime(10, 20, 30));
    Venda.Tipo = QStringLiteral("NOR");
    Venda.Status = svAberta;
    Venda.TipoFrete = 1;
    Venda.Frete = C("25");
    Venda.VJuros = C("12,34");
    Venda.VEntrada = C("100");
    Venda.QtdeParcelas = 3;
    // (974,13 + 12,34 - 100,00) / 3 = 886,47 / 3 = 295,49.
    Venda.VParcela = C("295,49");
    Venda.PlacaVeiculo = QStringLiteral("ABC1D23");
    Venda.ChassiVeiculo = QStringLiteral("9BWZZZ377VT004251");
    Venda.Obs = QStringLiteral("Entregar pela manhã");

    Linha(Venda, 1, 10, "Cimento CP-II 50kg", "UN", "10", "32,90");
    Venda.Itens[0]->VDesRateio = C("9,87");
    Linha(Venda, 2, 20, "Piso cerâmico 60x60", "M2", "12,5", "45,90");
    Venda.Itens[1]->QtdeM2 = C("5");
    Venda.Itens[1]->AlturaM2 = C("2,5");
    Venda.Itens[1]->LarguraM2 = C("1");
    Venda.Itens[1]->VDesconto = C("3,75");
    Linha(Venda, 3, 30, "Tomada 2P+T 10A", "UN", "4", "12,90");
    Venda.Itens[2]->VComissao3 = C("0,10");
    // Being cancelled, this line's 52,00 stays out of the subtotal: 329,00 + 573,75 + 84,00 =
    // 986,75.
    Venda.Itens[2]->Cancelado = QStringLiteral("S");
    Linha(Venda, 4, 40, "Argamassa AC-III 20kg", "SC", "3", "27,50");
    Venda.Itens[3]->VComissao3 = C("0,50");
    Venda.Itens[3]->VAcrescimo = C("1");
}

TEmpresa EmpresaTeste()
{
    TEmpresa e;
    e.RazaoSocial = QStringLiteral("Casa Nuvora Materiais Ltda");
    e.NomeFantasia = QStringLiteral("Casa Nuvora");
    e.CNPJ = QStringLiteral("11.222.333/0001-81");
    e.Logradouro = QStringLiteral("Rua Direita");
    e.Numero = QStringLiteral("120");
    e.Bairro = QStringLiteral("Centro");
    e.Cidade = QStringLiteral("São Paulo");
    e.UF = QStringLiteral("SP");
    e.Tel = QStringLiteral("1133224455");
    e.Email = QStringLiteral("contato@casanuvora.com.br");
    return e;
}

void UsarEmpresaTeste() { SessaoPrograma().Empresa = EmpresaTeste(); }

QDateTime MomentoTeste() { return QDateTime(QDate(2024, 3, 16), QTime(8, 0, 5)); }

// The document keeps a pointer to the order inside `venda`, so `venda` must outlive it.
void PrepararDocumentoTeste(TDocumentoVenda &documento, TVendaTeste &venda)
{
    documento.fVenda = &venda.Venda;
    // Replaces whatever instalments the document had; count and value repeat QtdeParcelas and
    // VParcela and must change with them.
    documento.Parcelas.assign(3, C("295,49"));
    documento.MomentoImpressao = MomentoTeste();
}
