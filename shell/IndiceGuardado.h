#pragma once

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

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

// The filled lines of a product list whose template searches only columns the texts hold, over the
// products the search lists (the sale view of the item form's list), kept to the ids the kept
// texts find for the search: the same rows in the same order, through the statement itself. By id
// the first block the texts find and every product after the last of them (the statement's own
// scan from there); in another order all of them, when they are few.
// nullopt when there are no texts for the database (Carga then starts reading them), when they
// are stale, cannot tell or (not by id) find more than kLimiteIdsPesquisaProduto products: the
// lines as filled then.
std::optional<QStringList> RestringirListaProdutos(const TPedidoBusca &Pedido, const QStringList &Linhas,
                                                   TFDConnection &Conexao, TCargaIndice &Carga);
