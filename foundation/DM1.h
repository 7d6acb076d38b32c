#pragma once

#include "foundation/Aviso.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QString>
#include <functional>
#include <map>
#include <vector>

class Exception;

// Offsets of one layout look-and-feel, in pixels: around each control, between items, and around
// the outermost item area (horizontal and vertical).
struct TLayoutLookAndFeel {
    QString Name;
    int ControlOffsets;
    int ItemOffset;
    int RootItemOffsetHorz;
    int RootItemOffsetVert;
};

// The data module: owns the system's one database connection FDConnection, through which every
// query, data object and business object works, and the shared queries of the screens. Its
// start-up check ChkBanco turns the local settings into connection parameters, checks the server
// and system versions and connects; after every connection it honours the update lock.
class TDM1 {
public:
    // What the start-up check creates of the folders above this one, wired by the program:
    // the cash-register object on the connection, and the MDI form manager; and the screen side
    // that shows the data module's notices (a version refused, the connection failed, the update
    // lock, the program ending, a new row's key that could not be had) and asks the lost
    // connection's question (mrRetry to connect again). Without it nothing is shown and a lost
    // connection ends the program.
    struct TInicio {
        std::function<void(TFDConnection &)> CriarControleCaixa;
        std::function<void()> CriarMDI;
        TPerguntaOpcoes Avisar;
    };

    // Makes this the program-wide DM1 and sets the built-in connection parameters.
    TDM1();
    ~TDM1();
    TDM1(const TDM1 &) = delete;
    TDM1 &operator=(const TDM1 &) = delete;

    TFDConnection FDConnection;
    // The second connection, with FDConnection's parameters, opened on first use. Work that is
    // not the current screen's unit of work (the operators' grid layouts) is read, written and
    // committed or rolled back here, so it never commits or drops what FDConnection holds.
    TFDConnection &FDConnectionAux();
    // The sales list's own session, with FDConnection's parameters, reading only; opened on first
    // use. zqVendas streams there, so the rows it has not read yet never hold back a statement
    // another screen runs on FDConnection (which would first read them all into memory).
    TFDConnection &FDConnectionVendas();
    TFDQuery zqEmpresa, zqCidades, zqDiferenca, zqEstoque, zqComissoes, zqCaixas, zqContas, zqLivroCaixa, zqVendas,
        zqItensVendas, zqEntrega, zqEntregaItens, zqPessoas;
    // How many times in a row the shared post-error handler has retried a post after a duplicate key.
    int PrimaryViolationCount = 0;
    TInicio Inicio;

    // The start-up check; never raises: every failure is shown, the program is asked to end and
    // the success flag stays cleared.
    void ChkBanco();
    // Whether the program may go on to its main window (the start-up success flag).
    bool ConexaoPronta() const { return fSucesso; }
    // Widens every visible field's display width to its label's length; shared queries opened
    // later are widened as they open.
    void CriaUpdateSQL();

    void FDConnectionAfterConnect();
    void FDConnectionLost();
    void PessoasBeforePost(TDataSet &dataSet);
    void PessoasAfterPost(TDataSet &dataSet);
    void PessoasPostError(TDataSet &dataSet, const Exception &erro, TDataAction &acao);
    void VendasCalcFields(TDataSet &dataSet);

    // The shared queries, in declaration order.
    std::vector<TFDQuery *> Consultas();

    // The layout look-and-feels of the record forms, tables and reports.
    const TLayoutLookAndFeel dxLayoutCxLookAndFeel1{QStringLiteral("dxLayoutCxLookAndFeel1"), 0, 3, 3, 0};
    const TLayoutLookAndFeel lfDbeRegistro{QStringLiteral("lfDbeRegistro"), 0, 1, 0, 0};
    const TLayoutLookAndFeel lfBotoes{QStringLiteral("lfBotoes"), 0, 3, 3, 3};
    const std::vector<const TLayoutLookAndFeel *> llcfMain{&dxLayoutCxLookAndFeel1, &lfDbeRegistro, &lfBotoes};

private:
    TFDConnection fFDConnectionAux;
    TFDConnection fFDConnectionVendas;
    // The session open, with FDConnection's parameters when it connects.
    TFDConnection &Aberta(TFDConnection &sessao);
    void PrepararConsultas();
    void FalhaNaConexao(const QString &erro);
    // The notice or question through the start-up's screen side; mrCancel without one.
    int Avisar(const QString &texto, const QString &titulo, TMsgBoxFlags flags) const;
    void EntregarChave(TFDQuery &q);
    bool fSucesso = false;
    // The key the shared before-post handler (or its retry) last put into each query's new row.
    std::map<const TDataSet *, qint64> fChavesEntregues;
};

// The program-wide data module; set by TDM1's constructor, cleared by its destructor.
extern TDM1 *DM1;

// Whether the server is MySQL 5.5 or later, asked on a short-lived second connection to
// information_schema with the given connection's credentials; tells avisar why when it is not.
bool VerificarVersaoMySQL(TFDConnection &conexao, const TPerguntaOpcoes &avisar);
// The program's version against the one recorded in the settings table: 0 equal, 1 the program
// is newer (or the recorded one is unknown), 2 older, 3 newer on a secondary server whose
// database version is below the minimum. Leaves the connection disconnected.
int VerificarVersaoSistema(const QString &codigoSistema, TFDConnection &conexao, int versaoMinimaBD);

// Appends the line of a failed post to the day's "PostError yyyy_mm_dd.txt" in Log/.
void GravarLogPostError(const QString &linha);

// Hands DM1's connection to code that has no data module at hand.
class TConnectionFactory {
public:
    TConnectionFactory() = delete;
    static TFDConnection &GetInstance();
};
