#include "sale_screens/ListasVendas.h"

#include "foundation/ConfigVendas.h"
#include "foundation/forms/DBGridEx.h"
#include "foundation/forms/lstAuxiliar.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/dialogs/DialogService.h"
#include "sale_screens/CondicoesPesquisa.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace {

struct TModeloLista {
    QString Titulo;
    QStringList SQL;
    QList<QPair<QString, Variant>> Parametros;
    QStringList CamposID, CamposNome, Ocultar;
    bool TelaCheia = false;
    bool Classificacao = false;  // rows coloured by the customer's classification
};

bool Mostrar(QWidget *owner, TFDConnection &conexao, const TModeloLista &modelo, const std::function<void(const TDataSet &)> &tomar)
{
    TFDConnection propria;
    propria.SetName(QStringLiteral("ListaVendas"));
    propria.Params() = conexao.Params();
    propria.Open();
    TlstAuxiliar lista(owner, &propria, modelo.TelaCheia);
    lista.setWindowTitle(modelo.Titulo);
    lista.zrqAuxiliar.SQL.Assign(modelo.SQL);
    for (const auto &[nome, valor] : modelo.Parametros) lista.zrqAuxiliar.ParamByName(nome).Value = valor;
    for (const QString &campo : modelo.CamposID) lista.SetCampoID(campo);
    for (const QString &campo : modelo.CamposNome) lista.SetCampoNome(campo);
    for (const QString &campo : modelo.Ocultar) lista.SetOcultarCampo(campo);
    if (modelo.Classificacao) lista.grdAuxiliar->OnEstiloLinha = [&lista](int row) { return lista.ListaClassificacao(row); };
    const int resultado = lista.ShowModal();
    // The keyboard goes back to the form that asked.
    if (owner) owner->window()->activateWindow();
    if (resultado != mrOk || !lista.zrqAuxiliar.Active() || lista.zrqAuxiliar.IsEmpty()) return false;
    tomar(lista.zrqAuxiliar);
    return true;
}

}  // namespace

std::optional<TClienteEscolhido> ListaClientes(QWidget *owner, TFDConnection &conexao)
{
    TModeloLista m;
    m.Titulo = QStringLiteral("Lista auxiliar de Clientes");
    m.TelaCheia = true;
    m.Classificacao = true;
    const bool soIdNome = TConfigVendas::Ler(conexao).ConsultaIDNomeProdutos;
    m.CamposID = soIdNome ? QStringList{QStringLiteral("p.idPessoa")}
                          : QStringList{QStringLiteral("p.idPessoa"), QStringLiteral("p.cpfCnpj"), QStringLiteral("p.cep"),
                                        QStringLiteral("p.tel"), QStringLiteral("p.cel")};
    m.CamposNome = soIdNome ? QStringList{QStringLiteral("p.razaoSocial"), QStringLiteral("p.nomeFantasia")}
                            : QStringList{QStringLiteral("p.razaoSocial"), QStringLiteral("p.nomeFantasia"), QStringLiteral("c.cidade"),
                                          QStringLiteral("c.uf"), QStringLiteral("p.bairro"), QStringLiteral("p.logradouro"),
                                          QStringLiteral("p.numero"), QStringLiteral("p.complemento"), QStringLiteral("p.email")};
    m.Ocultar = QStringList{QStringLiteral("idPlanoVenda"), QStringLiteral("idClassificacao"), QStringLiteral("Classificação"),
                            QStringLiteral("corLetra"), QStringLiteral("corRealce"), QStringLiteral("pDesconto")};
    m.SQL << QStringLiteral("SELECT p.idPessoa AS ID, p.razaoSocial AS RazaoSocial, p.nomeFantasia AS NomeFantasia,")
          << QStringLiteral("  p.cpfCnpj AS `CPF/CNPJ`, p.rgIe AS `RG/IE`, c.cidade AS Cidade, c.uf AS UF, p.bairro AS Bairro,")
          << QStringLiteral("  p.logradouro AS Logradouro, p.numero AS `Número`, p.complemento AS Complemento, p.cep AS CEP,")
          << QStringLiteral("  p.tel AS Telefone, p.cel AS Celular, p.email AS `E-mail`, p.idPlanoVenda,")
          << QStringLiteral("  p.limiteCredito AS `Limite Crédito`, p.idClassificacao, cl.descricao AS `Classificação`,")
          << QStringLiteral("  cl.corLetra, cl.corRealce, p.pDesconto")
          << QStringLiteral("FROM pessoas AS p")
          << QStringLiteral("  LEFT JOIN cidades AS c ON (c.codCidade = p.codCidade)")
          << QStringLiteral("  LEFT JOIN classificacao AS cl ON (cl.idClassificacao = p.idClassificacao)")
          << QStringLiteral("WHERE p.tpCliente = \"S\" AND p.status = \"A\" AND (")
          << CondicoesPesquisa(m.CamposID + m.CamposNome) << QStringLiteral(")") << QStringLiteral("ORDER BY p.idPessoa");
    std::optional<TClienteEscolhido> escolhido;
    Mostrar(owner, conexao, m, [&](const TDataSet &linha) {
        escolhido = TClienteEscolhido{linha.FieldByName(QStringLiteral("ID")).AsInteger(),
                                      linha.FieldByName(QStringLiteral("pDesconto")).AsCurrency()};
    });
    return escolhido;
}

std::optional<qint32> ListaVendedores(QWidget *owner, TFDConnection &conexao)
{
    TModeloLista m;
    m.Titulo = QStringLiteral("Lista auxiliar de Vendedores");
    m.CamposID = QStringList{QStringLiteral("idPessoa")};
    m.CamposNome = QStringList{QStringLiteral("razaoSocial")};
    m.SQL << QStringLiteral("SELECT idPessoa AS ID, razaoSocial AS Nome") << QStringLiteral("FROM pessoas")
          << QStringLiteral("WHERE tpVendedor = \"S\" AND (") << CondicoesPesquisa(m.CamposID + m.CamposNome) << QStringLiteral(")")
          << QStringLiteral("ORDER BY idPessoa");
    std::optional<qint32> escolhido;
    Mostrar(owner, conexao, m, [&](const TDataSet &linha) { escolhido = linha.FieldByName(QStringLiteral("ID")).AsInteger(); });
    return escolhido;
}

std::optional<qint32> ListaPlanosVenda(QWidget *owner, TFDConnection &conexao, qint32 IdPlano)
{
    if (IdPlano > 0) {
        TFDQuery q(&conexao);
        q.SQL.Add(QStringLiteral("SELECT idPlanoVenda FROM plano_vendas WHERE idPlanoVenda = :id AND ativo = \"S\""));
        q.ParamByName(QStringLiteral("id")).AsInteger = IdPlano;
        q.Open();
        if (!q.IsEmpty()) return IdPlano;
    }
    TModeloLista m;
    m.Titulo = QStringLiteral("Lista auxiliar de Planos de Vendas");
    m.CamposID = QStringList{QStringLiteral("idPlanoVenda"), QStringLiteral("entradaMin"), QStringLiteral("descontoMax"),
                             QStringLiteral("acrescimoMax"), QStringLiteral("juros")};
    m.CamposNome = QStringList{QStringLiteral("nome"), QStringLiteral("intervalo")};
    m.Ocultar = QStringList{QStringLiteral("codTipoPgEnt"), QStringLiteral("codTipoPgPar"), QStringLiteral("baixarEntrada")};
    m.SQL << QStringLiteral("SELECT idPlanoVenda AS ID, nome AS Nome, entradaMin AS `Entrada Min. %`,")
          << QStringLiteral("  descontoMax AS `Desconto Max. %`, acrescimoMax AS `Acrescimo Max. %`, juros AS `Juros %`,")
          << QStringLiteral("  intervalo AS Parcelamento, codTipoPgEnt, codTipoPgPar, baixarEntrada") << QStringLiteral("FROM plano_vendas")
          << QStringLiteral("WHERE ativo = \"S\" AND (") << CondicoesPesquisa(m.CamposID + m.CamposNome) << QStringLiteral(")")
          << QStringLiteral("ORDER BY idPlanoVenda");
    std::optional<qint32> escolhido;
    Mostrar(owner, conexao, m, [&](const TDataSet &linha) { escolhido = linha.FieldByName(QStringLiteral("ID")).AsInteger(); });
    return escolhido;
}

std::optional<TGradeEscolhida> ListaGrades(QWidget *owner, TFDConnection &conexao, qint64 IdProduto)
{
    TModeloLista m;
    m.Titulo = QStringLiteral("Lista auxiliar Grades");
    m.CamposID = QStringList{QStringLiteral("idGrade")};
    m.CamposNome = QStringList{QStringLiteral("nome")};
    m.SQL << QStringLiteral("SELECT idGrade AS ID, nome AS Nome") << QStringLiteral("FROM grade")
          << QStringLiteral("WHERE idProduto = :idProduto AND (") << CondicoesPesquisa(m.CamposID + m.CamposNome) << QStringLiteral(")")
          << QStringLiteral("ORDER BY nome");
    m.Parametros << qMakePair(QStringLiteral("idProduto"), Variant(IdProduto));
    std::optional<TGradeEscolhida> escolhido;
    Mostrar(owner, conexao, m, [&](const TDataSet &linha) {
        escolhido = TGradeEscolhida{linha.FieldByName(QStringLiteral("ID")).AsInt64(), linha.FieldByName(QStringLiteral("Nome")).AsString()};
    });
    return escolhido;
}

std::optional<TBeneficiario> ListaBeneficiarios(QWidget *owner, TFDConnection &conexao)
{
    TModeloLista m;
    m.Titulo = QStringLiteral("Lista auxiliar de Beneficiarios");
    m.Ocultar = QStringList{QStringLiteral("pRT")};
    m.CamposID = QStringList{QStringLiteral("p.idPessoa"), QStringLiteral("p.cpfCnpj"), QStringLiteral("p.tel"), QStringLiteral("p.cel")};
    m.CamposNome = QStringList{QStringLiteral("p.razaoSocial"), QStringLiteral("c.cidade"), QStringLiteral("c.uf"),
                               QStringLiteral("p.bairro")};
    m.SQL << QStringLiteral("SELECT p.idPessoa AS ID, p.razaoSocial AS Nome, c.cidade AS Cidade, c.uf AS UF, p.bairro AS Bairro,")
          << QStringLiteral("  p.pRT, p.tel AS Telefone, p.cel AS Celular") << QStringLiteral("FROM pessoas AS p")
          << QStringLiteral("  LEFT JOIN cidades AS c ON (c.codCidade = p.codCidade)")
          << QStringLiteral("WHERE p.tpBeneficiario = \"S\" AND (") << CondicoesPesquisa(m.CamposID + m.CamposNome) << QStringLiteral(")")
          << QStringLiteral("ORDER BY p.razaoSocial");
    std::optional<TBeneficiario> escolhido;
    Mostrar(owner, conexao, m, [&](const TDataSet &linha) {
        escolhido = TBeneficiario{linha.FieldByName(QStringLiteral("ID")).AsInteger(), linha.FieldByName(QStringLiteral("Nome")).AsString(),
                                  linha.FieldByName(QStringLiteral("pRT")).AsCurrency()};
    });
    return escolhido;
}
