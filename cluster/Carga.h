#pragma once

// The shop's load on a database server or a Galera cluster: stations, each a process with its own
// connection to one node, saving new orders, saving again orders every station shares,
// finalising, cancelling and reopening contested orders (non-fiscal, NFC-e and NF-e) and opening
// and closing shifts on shared registers; then what the rows must show of it. The cluster test
// and the cluster benchmark run it.
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class TFDConnection;
struct TestDbServer;

namespace carga {

constexpr int PedidosCompartilhados = 8;
constexpr int PedidosDisputados = 40;
constexpr int Caixas = 4;

// A connection to the database on the node at Porta (user and password of the server given).
std::unique_ptr<TFDConnection> Conectar(const TestDbServer &servidor, unsigned Porta, const QString &Banco);

// Fills a database made from the schema: the demo's data, registers 1 to Caixas, the shared and
// the contested orders (pre-sales).
void Preparar(TFDConnection &conexao, const QString &pastaDemo);

// One operation a station ran, as its line says: the node, the station, when it ended (ms since
// the epoch), what it was, on which order or register, how it ended ("ok", "falha", "incerto"
// for a commit whose answer was lost), the observation's mark a save wrote, and its message.
struct TOperacao {
    int No = 0;
    int Estacao = 0;
    qint64 Quando = 0;
    QString Tipo;  // novo, regravar, finalizar, cancelar, reabrir, abrir, fechar
    qint64 Alvo = 0;
    QString Fim;
    QString Marca;
    QString Mensagem;
    QString Linha() const;
    static TOperacao DaLinha(const QString &linha);
};

// The station's loop: runs operations on its connection for Segundos, printing one line each.
void Estacao(TFDConnection &conexao, int No, int Numero, int Segundos, unsigned Semente);

// What the rows say against what the stations reported; each entry a fault, empty when none. Every
// node's connection is given (node 1 first): each is asked for the same rows. Closes every shift
// left open first.
struct TVerificacao {
    QStringList Falhas;
    int Finalizadas = 0, Canceladas = 0, Reabertas = 0, Novos = 0, Regravados = 0, Turnos = 0;
    int Conflitos = 0;  // operations refused because another station wrote the same rows (1213)
    int Operacoes = 0;
};
TVerificacao Verificar(const QList<TFDConnection *> &nos, const QList<TOperacao> &operacoes);

}  // namespace carga
