/*
 * Runs the lookup lists and turns the chosen row into a typed value. Each public function supplies
 * a model and a callback to Mostrar, which opens the connection, sets up the dialog and calls back
 * when a row was chosen. The callback fills an optional that otherwise stays empty, so cancelling
 * needs no separate handling and Mostrar's own answer can be ignored.
 */
#include "sale_screens/ListasVendas.h"

#include "foundation/forms/lstAuxiliar.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/dialogs/DialogService.h"
#include "sales/ConsultasVendas.h"

#include <QWidget>
#include <functional>

namespace {

// `tomar` runs while the list and its connection still exist, and must copy out the values it
// needs: the row is not to be used after this returns.
bool Mostrar(QWidget *owner, TFDConnection &conexao, const TModeloLista &modelo, const std::function<void(const TDataSet &)> &tomar)
{
    TFDConnection propria;
    propria.SetName(QStringLiteral("ListaVendas"));
    // The parameters have to be in place before Open.
    propria.Params() = conexao.Params();
    propria.Open();
    // Declared after the connection it uses, so it is destroyed before that connection.
    TlstAuxiliar lista(owner, &propria, modelo.TelaCheia);
    lista.setWindowTitle(modelo.Titulo);
    lista.SetModelo(modelo.SQL, modelo.Parametros);
    for (const QString &campo : modelo.CamposID) lista.SetCampoID(campo);
    for (const QString &campo : modelo.CamposNome) lista.SetCampoNome(campo);
    for (const QString &campo : modelo.Ocultar) lista.SetOcultarCampo(campo);
    if (modelo.Classificacao) lista.SetCoresClassificacao();
    const TDataSet *escolhida = lista.Escolher();
    // The keyboard goes back to the form that asked.
    if (owner) owner->window()->activateWindow();
    // No row means the operator cancelled; `tomar` is then not called.
    if (!escolhida) return false;
    tomar(*escolhida);
    return true;
}

}  // namespace

std::optional<TClienteEscolhido> ListaClientes(QWidget *owner, TFDConnection &conexao)
{
    std::optional<TClienteEscolhido> escolhido;
    Mostrar(owner, conexao, ModeloListaClientes(conexao), [&](const TDataSet &linha) {
        escolhido = TClienteEscolhido{linha.FieldByName(QStringLiteral("ID")).AsInteger(),
                                      linha.FieldByName(QStringLiteral("pDesconto")).AsCurrency()};
    });
    return escolhido;
}

std::optional<qint32> ListaVendedores(QWidget *owner, TFDConnection &conexao)
{
    std::optional<qint32> escolhido;
    Mostrar(owner, conexao, ModeloListaVendedores(),
            [&](const TDataSet &linha) { escolhido = linha.FieldByName(QStringLiteral("ID")).AsInteger(); });
    return escolhido;
}

std::optional<qint32> ListaPlanosVenda(QWidget *owner, TFDConnection &conexao, qint32 IdPlano)
{
    // The check runs on the caller's connection, with no list opened. Plan 2, if active, comes
    // straight back; 0, a negative id or an inactive plan leads to the list.
    if (IdPlano > 0 && PlanoVendaAtivo(conexao, IdPlano)) return IdPlano;
    std::optional<qint32> escolhido;
    Mostrar(owner, conexao, ModeloListaPlanosVenda(),
            [&](const TDataSet &linha) { escolhido = linha.FieldByName(QStringLiteral("ID")).AsInteger(); });
    return escolhido;
}

std::optional<TGradeEscolhida> ListaGrades(QWidget *owner, TFDConnection &conexao, qint64 IdProduto)
{
    std::optional<TGradeEscolhida> escolhido;
    Mostrar(owner, conexao, ModeloListaGrades(IdProduto), [&](const TDataSet &linha) {
        // The variant's id is read as 64 bits, unlike the 32-bit ids of the other lists.
        escolhido = TGradeEscolhida{linha.FieldByName(QStringLiteral("ID")).AsInt64(), linha.FieldByName(QStringLiteral("Nome")).AsString()};
    });
    return escolhido;
}

std::optional<TBeneficiario> ListaBeneficiarios(QWidget *owner, TFDConnection &conexao)
{
    std::optional<TBeneficiario> escolhido;
    Mostrar(owner, conexao, ModeloListaBeneficiarios(), [&](const TDataSet &linha) {
        escolhido = TBeneficiario{linha.FieldByName(QStringLiteral("ID")).AsInteger(), linha.FieldByName(QStringLiteral("Nome")).AsString(),
                                  linha.FieldByName(QStringLiteral("pRT")).AsCurrency()};
    });
    return escolhido;
}
