#pragma once

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

class QObject;
class TFDConnection;
class TFDConnectionDefParams;
class TIndicePesquisaProduto;
struct TPedidoBusca;

// The product search's texts last read in this run, with the database they were read from: the
// search window opened again and the item form's product list find them at once while the tables
// are unchanged. Main thread only.
struct TIndiceGuardado {
    QString Banco;
    std::shared_ptr<TIndicePesquisaProduto> Indice;
};
TIndiceGuardado &IndiceGuardado();
// The database a connection's parameters name (server, port, database), as the texts keep it.
QString BancoDoIndice(const TFDConnectionDefParams &Parametros);
// The texts kept for that database; nullptr when there are none.
std::shared_ptr<TIndicePesquisaProduto> IndiceGuardadoDe(const TFDConnectionDefParams &Parametros);
// Forgets the texts when they are these (found stale).
void EsquecerIndice(const std::shared_ptr<TIndicePesquisaProduto> &Indice);

// Reads the texts on a thread and a reading-only session of its own (a change too recent is let
// settle first); what it read becomes IndiceGuardado's, and Pronto's, on the main thread through
// Contexto's event loop (nothing when Contexto is gone by then). One reading at a time; stopping
// or destroying it ends the reading early.
class TCargaIndice {
public:
    TCargaIndice() = default;
    TCargaIndice(const TCargaIndice &) = delete;
    TCargaIndice &operator=(const TCargaIndice &) = delete;
    ~TCargaIndice() { Parar(); }

    void Iniciar(const TFDConnectionDefParams &Parametros, QObject *Contexto,
                 std::function<void(std::shared_ptr<TIndicePesquisaProduto>)> Pronto = {});
    void Parar();
    bool Carregando() const { return fCarregando; }

private:
    std::thread fCarga;
    std::atomic<bool> fCancelar{false};
    bool fCarregando = false;
};

// More products than this found by the texts: the statement as written finds its first rows as soon.
constexpr std::size_t kLimiteIdsPesquisaProduto = 2000;

// The statements of a product list whose template searches only columns the texts hold, over the
// products the search lists (the sale view of the item form's list): their rows, one after the
// other, are the filled lines' rows in their order. By id the lines kept to the first block the
// texts find and every product after the last of them (the statement's own scan from there), or
// as filled when that scan finds the block as soon (ScanPorIdAcompanha); in
// another order kept to all of them, when they are at most Limite; in name order with more (or,
// before the texts are read, a text every name matches), the parts the name index reads in that
// order (PartesListaProdutosPorNome), unless the search is limited.
// nullopt when there are no texts for the database (Carga then starts reading them), when they
// are stale or cannot tell, and no part is read by the name index: the lines as filled then.
std::optional<std::vector<QStringList>> RestringirListaProdutos(const TPedidoBusca &Pedido, const QStringList &Linhas,
                                                                TFDConnection &Conexao, TCargaIndice &Carga,
                                                                std::size_t Limite = kLimiteIdsPesquisaProduto);
