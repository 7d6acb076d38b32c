#pragma once

#include "foundation/Descompactar.h"
#include "platform/values/DateTime.h"

#include <QByteArray>
#include <QString>

#include <functional>

class TFDConnection;

// This workstation's identifier for the update lock (the serial kept in table block): the
// machine id of the operating system, or the host name where there is none. Stable across runs.
QString IdentificadorMaquina();

enum class TTipoAtualizador { Manual = 0, Automatica = 1 };

enum TSituacaoAtualizacao {
    saSemAtualizacao = 0, saAtualizacaoPendente = 1, saAtualizando = 2, saAtualizacaoConcluida = 3
};

struct TRetornoAtualizacao {
    TSituacaoAtualizacao Situacao = saSemAtualizacao;
    QString Mensagem;
};

// The wait window the updater shows while the package downloads. The screen that runs the
// updater hands one in (foundation/forms has TfrmAguardar), so that this logic needs no widget.
class TAguardeDownload {
public:
    virtual ~TAguardeDownload() = default;
    virtual void Mostrar() = 0;
    // Bytes received so far and the total (0 while the server has not said).
    virtual void Progresso(qint64 recebidos, qint64 total) = 0;
    virtual void Fechar() = 0;
};

// A folder as the external updater takes it on its command line, where a blank would split the
// argument: every blank becomes "|", every ":" "^" and every "\" "~".
QString PastaParaAtualizador(const QString &pasta);

// The update lock and the updater.
//
// The lock: while one workstation upgrades the shared database its serial stands in table block
// and the others stay out (the data module checks after every connection).
//
// The updater asks the update web service ("InfoGeral"/"url") whether a newer version exists,
// downloads the package into a folder of its own that only this user can open, checks it
// against the digest the service sent, unpacks it, checks the publisher's signature on the
// external updater program, and starts that program, then ends this one. Main thread only.
class TAtualizador {
public:
    TAtualizador();

    // The connection to work on; set by the caller.
    TFDConnection *Conector = nullptr;
    // This program's database version, compared with "MYSQL"/"VERSAO_BD".
    int VersaoBD = 0;
    // The wait window during the download; none when not set.
    TAguardeDownload *Aguarde = nullptr;
    // Told "Descompactando: i de N" while the package unpacks, then an empty text (foundation/forms
    // has the window, TfrmDescompactando); nothing shown when not set.
    TProgressoDescompactar ProgressoDescompactar;
    // This workstation's serial in table block (IdentificadorMaquina()).
    QString Maquina;
    // The company's CNPJ, by which the update service knows the shop; set by the caller (the
    // program session's company).
    QString CnpjEmpresa;
    // The publisher's Ed25519 public key (32 bytes) that must have signed the external updater
    // program; the build's NERP_ATUALIZADOR_CHAVE_PUBLICA. Without one no package is accepted.
    QByteArray ChaveEditor;
    // Whether the workstation is on a network; the operating system's answer (InternetAvailable).
    std::function<bool()> InternetDisponivel;
    // The day of the last check with the service, the local setting UltChecAtualizacao as the
    // caller read it (0: never), and where the caller keeps the day of a new check; without a
    // keeper the day counts only for this object.
    TDateTime UltimaChecagem;
    std::function<void(TDateTime)> GravarChecagem;

    // Whether this workstation may use the database: True when block is empty, when its first
    // serial is this machine's, or when the check itself fails (a missing table, for example).
    bool ChecaPermissaoConexao();
    // Takes the lock when nobody holds it, and commits the connection. The check and the insert
    // run under a named server lock, so two workstations can never both take it. True when this
    // workstation holds the lock afterwards.
    bool BloquearConexoes();
    // Releases the lock when this workstation holds it. Reconnects first (what was pending on the
    // connection is rolled back) and leaves the connection closed on every path.
    void LiberaConexoes();
    // Ends the other sessions on this database and the sessions without a database; with
    // ManterConexao clear also this connection's own, last, by closing the connection. A session
    // that cannot be ended is passed over.
    void MatarConexoes(bool ManterConexao);

    // The updater. Automatica runs at most once a day (by UltimaChecagem). When
    // the external updater starts the result is saAtualizando and the program is asked to end.
    // Errors release this workstation's lock and are raised as "TAtualizador.Execute: \r" and
    // the error's text.
    TRetornoAtualizacao Execute(TTipoAtualizador Tipo);

private:
    QString LinhaIdentificacao() const;
    QString Perguntar(const QString &endereco, const QString &linha) const;
    QString BaixarArquivo(const QString &endereco);
    bool ConferirMD5(const QString &arquivo) const;
    void DescompactarAtualizacao();
    bool AssinaturaConfere(const QString &programa) const;
    bool PodeBloquear(const QString &codigo, const QString &versao);
    void ExecutarAtualizador(const QString &programa);
    void DescartarPacote();

    QString fPasta;           // the package's own folder, made for each download
    QString fArquivoDestino;  // the package inside it: "Atualizador", the module code, ".zlib"
    QString fMD5;             // the digest the service sent
};
