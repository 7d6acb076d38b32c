#pragma once

#include "data/ProdutoDto.h"
#include "data/ReturnRecords.h"
#include "foundation/Aviso.h"
#include "foundation/Constantes.h"
#include "platform/values/Variant.h"
#include "sales/Promocao.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class TDataSet;
class TFDConnection;
struct TSessao;

// How sale prices are built (settings InfoGeral/ModoVenda).
enum TModoPreco : int { mvVarejo, mvAtacado, mvAtacarejo };

// A product lookup to show in the lookup list: the template with its search placeholders, the
// values of its parameters, and how the list searches and what it hides.
struct TConsultaProduto {
    TFDConnection *Conector = nullptr;
    QStringList SQL;
    QList<QPair<QString, Variant>> Parametros;
    bool EmBranco = false;  // the list stays empty until three characters are typed
    QStringList CamposID, CamposNome, Ocultar;
};

// The windows of the lookups. The sales library holds no widget: the screens hand the real ones
// (sales/forms' TEstoqueJanelasQt) to the service they make, tests their own.
class TEstoqueJanelas {
public:
    virtual ~TEstoqueJanelas() = default;
    // The stock-location picker over the active locations; the id chosen with Ok, else -1.
    virtual int EscolherEstoque(QObject *AOwner, TFDConnection &Conector) = 0;
    // The price-table picker with the table Atual made current; the id chosen with Ok, else -1.
    virtual int EscolherTabelaPreco(QObject *AOwner, TFDConnection &Conector, int Atual) = 0;
    // The product lookup list, shown modally; on Ok Tomar reads the chosen row and the result is
    // true.
    virtual bool EscolherProduto(QObject *AOwner, const TConsultaProduto &Consulta,
                                 const std::function<void(const TDataSet &)> &Tomar) = 0;
    // The notice a lookup ends with (nothing found, a kit component short of stock).
    virtual void Avisar(const TAviso &aviso) = 0;
    // The operator's typed answer (the number of kits); none when he cancels.
    virtual std::optional<QString> Digitar(const QString &titulo, const QString &pedido) = 0;
};

// The one service that turns what the operator typed (a product id, a bar code, a piece of a
// name, or nothing) into a product record ready to become a sale line, with the prices that
// apply under the sale mode, promotions applied; it also breaks kits into their components and
// works out stock levels. Each sale or screen makes its own, with the windows its lookups open;
// nothing of one service (its properties, the settings it read) is seen by another.
class TEstoque {
public:
    // A service at its start values on the owner, connection and session given (not owned; the
    // session is kept by reference), its lookups opening Janelas (not owned; nullptr: none, and
    // every lookup that would show one gets nothing, as if the operator had cancelled it).
    // ModoVenda follows the setting and the promotions are judged at the clock's moment.
    // Errors come as "TEstoque.GetInstance: " and the message.
    TEstoque(QObject *AOwner, TFDConnection &Conector, const TSessao &Sessao, TEstoqueJanelas *Janelas);
    // A fresh service, as the constructor makes it.
    static std::unique_ptr<TEstoque> GetInstance(QObject *AOwner, TFDConnection &Conector, const TSessao &Sessao,
                                                 TEstoqueJanelas *Janelas);

    TEstoque(const TEstoque &) = delete;
    TEstoque &operator=(const TEstoque &) = delete;

    // Back to the start values for the next lookup of the screen that keeps the service: owner,
    // connection and session become the service's, every property goes back to its start value,
    // ModoVenda to the setting, and the promotions are judged from now on at the clock's moment.
    // The settings of the lookups are read again when this program has written a setting since,
    // on another connection, or when they are older than a minute: a burst of quick entries
    // reads them once.
    void Reiniciar(QObject *AOwner, TFDConnection &Conector, const TSessao &Sessao);
    // Whether the session keeps stock per location.
    bool MultiEstoque() const;

    void SetManufatura(TTIpoManufatura tipo) { fManufatura = tipo; }

    // The sale view of a product, owned by the caller: an empty record when nothing was found or
    // chosen. Its price list holds, for retail and wholesale, the price of the price table; for
    // quantity tiers, the product's own price followed by the tiers in ascending minimum
    // quantity; or the promotion price alone when a promotion wins. An empty IdProduto opens the
    // lookup list for browsing. A sale mode other than the three raises.
    std::unique_ptr<TProdutoDto> GetSaida(const QString &IdProduto);
    // The entry view (purchase price, entry taxes); nullptr when no stock location is chosen.
    std::unique_ptr<TProdutoDto> GetEntrada(const QString &IdProduto);

    // The lookup templates (SQL lines, parameters :idEstoque, :idTabelaPreco and those of the
    // typed text) for a stock location, a price table and the typed text.
    TConsultaProduto GetSQLSaida(qint32 IdEstoque, qint32 IdTabela, const QString &Texto) const;
    TConsultaProduto GetSQLEntrada(qint32 IdEstoque, const QString &Texto) const;

    // The lines a product becomes: its components for a kit sold (kit count times their
    // quantities, each priced by GetSaida and checked for stock), else a copy of it. Empty when
    // the operator cancels the kit count or a component lacks stock (the message was shown).
    TListaProdutosDto GetKit(const TProdutoDto &Produto, TModoMov ModoNFe);
    // The stock rule of a sale line under the settings read at the last reset: when negative stock is
    // blocked, a product that keeps its own stock must have Quantidade in stock, and one made of
    // raw materials must find them (VerificarComposicao). Services always pass. Value false with
    // the message to show otherwise.
    TReturnBoolean VerificarEstoque(const TProdutoDto &Produto, Currency Quantidade) const;
    // The stock of a product at the start of the day of aData, from the goods movements.
    TReturnCurreny GetEstoque(qint64 aIdProduto, TDateTime aData) const;

    TModoPreco ModoVenda = mvVarejo;
    qint64 IdOperacao = -1;  // the sale the lookups serve
    qint32 IdTabelaEstoque = -1;  // -1: not chosen
    // -1: not chosen (the settings' default table is used), -2: ask the operator.
    qint32 IdTabelaPreco = -1;
    bool ExibirRestaurante = true;
    bool ExibirFracionados = true;
    bool Arredondar = false;  // sale prices to two places inside the queries
    bool MensagemProduto = true;

private:
    // The settings the lookups follow, with the number of active price tables.
    struct TConfiguracao {
        TModoPreco ModoVenda = mvVarejo;
        QString EstoquePadrao, PrecoPadrao;
        bool PriorizarPromocao = false;
        bool ConsultaIDNome = false;
        bool OrdemAlfabetica = false;
        bool OtimizarLista = false;
        bool BloquearEstoqueNegativo = true;
        bool CalcularProducaoPropria = false;
        bool ModuloProducao = false;
        qint32 QtdeTabelasPreco = 0;  // active price tables
    };

    void LerConfiguracao(qint64 agora);
    bool ConfiguracaoVencida(const TFDConnection &Conector, qint64 agora) const;

    qint32 GetIdTabelaEstoque();
    qint32 GegIdTabelaPreco();
    std::unique_ptr<TProdutoDto> GetSaidaVarejo(const QString &IdProduto);
    std::unique_ptr<TProdutoDto> GetSaidaAtacarejo(const QString &IdProduto);
    // The promotion price as the only entry of the list, when a promotion holds for the product.
    bool AplicarPromocao(TProdutoDto &Produto);
    void CarregarFaixas(TProdutoDto &Produto) const;
    // What the typed text asks of a lookup: nothing (browse), the products whose id, bar code or
    // extra bar code it is, or those whose name holds it.
    // A view: its columns, joins and filters. With Promocao, the statement of a product taken
    // without the list: the columns its record takes, and its promotion price as the last column
    // (precoPromocao).
    TConsultaProduto Montar(bool Venda, qint32 IdEstoque, qint32 IdTabela, const QString &Texto,
                            const TPromocao *Promocao) const;
    void AdicionarBusca(bool Venda, TConsultaProduto &Consulta) const;
    // The lookup of a view: zero rows report (MensagemProduto) and give an empty record, one row
    // is taken at once, more rows or no typed text open the lookup list.
    std::unique_ptr<TProdutoDto> GetProduto(bool Venda, qint32 IdEstoque, qint32 IdTabela, const QString &Texto, bool Preco,
                                            bool ComissaoTabela);
    void Preencher(TProdutoDto &Produto, const TDataSet &Linha, bool Preco, bool ComissaoTabela) const;

    QPointer<QObject> fOwner;
    TFDConnection *fConector;
    const TSessao *fSessao = nullptr;
    TEstoqueJanelas *fJanelas;
    TTIpoManufatura fManufatura = tmTodos;
    TConfiguracao fConfig;
    // When (milliseconds since the epoch) and on which connection fConfig was read, and the
    // settings generation it saw.
    qint64 fConfigLida = 0;
    const TFDConnection *fConfigConector = nullptr;
    quint64 fConfigGeracao = 0;
    TPromocao fPromocao;
};

// Whether every component of the composite product that keeps stock has enough in the stock
// location for Quantidade composites; the message lists the components that fall short. The ids
// come as text, as the callers hold them, and go to the server as numbers (a text that is no
// whole number raises EConvertError). Read on the given connection (the data module's shared
// one).
TReturnBoolean VerificarComposicao(const QString &IdComposto, const QString &IdEstoque, Currency Quantidade, bool MultiEstoque,
                                   TFDConnection &Conector);

// Which stock checks a product's manufacture ("P" own production, "K" kit) and mixed-production
// flag ("S") call for under the production settings: its own stock level (Saldo), and the stock
// of its raw materials (Composicao, VerificarComposicao).
struct TRegraEstoque {
    bool Saldo = false;
    bool Composicao = false;
};
TRegraEstoque RegraEstoque(const QString &Manufatura, const QString &ProducaoMista, bool CalcularProducaoPropria,
                           bool ModuloProducao);
