#pragma once

#include "foundation/ChaveConfig.h"
#include "foundation/ChavesArquivo.h"
#include "foundation/ConfigLocal.h"
#include "platform/values/Currency.h"
#include "platform/values/DateTime.h"
#include "platform/values/Variant.h"

#include <QString>
#include <memory>

// The local settings file NERP.cfg beside the executable: connection, devices, the machine's
// cash-register number and a few switches. TConfigIni reads every key once, at its first use;
// readers return the value held in memory, and every writer writes its one value to the file
// first and only then keeps it (so a refused write leaves the property unchanged). Each group's
// keys are the fields of a record (TValoresMiniImpressora, ..., TConfigLocal for TConfigIni's
// own) whose initial values are the defaults and whose Chaves names the keys (ChavesArquivo.h).

class TBaseConfig {
public:
    TBaseConfig(const TBaseConfig &) = delete;
    TBaseConfig &operator=(const TBaseConfig &) = delete;

    // True once a read or write of this object found no settings file.
    bool NewConfig() const { return fNewConfig; }

    // The key's text, or the text of Default when absent; File empty means NERP.cfg.
    Variant LerValor(const QString &secao, const QString &chave, const Variant &padrao, const QString &arquivo = QString());
    void GravarValor(const QString &secao, const QString &chave, const Variant &valor, const QString &arquivo = QString());
    // Several keys of one section in one write of NERP.cfg: all of them or none.
    void GravarValores(const QString &secao, const QList<std::pair<QString, QString>> &valores);

    // The path of NERP.cfg, worked out on first use and kept until TConfigIni::DeleteInstance.
    static QString CaminhoConfig();

protected:
    TBaseConfig() = default;
    ~TBaseConfig() = default;

    // Reads one key, or every key of a record in the order bound, into its field.
    void Carregar(const TChaveArquivo &k);
    void Carregar(const TChavesArquivo &chaves);
    // Writes the value in its key's form, then keeps it.
    template <class TRegistro, class T>
    void Atribuir(TRegistro &registro, T &campo, const T &valor)
    {
        const TChaveArquivo k = registro.Chaves().De(&campo);
        GravarValor(k.Secao(), k.Chave(), TextoArquivo(valor));
        campo = valor;
    }
    // Scrambled keys, kept as SegredoConfig.h says (sealed under an installation's own key):
    // read only when present and not empty (so an absent key gives its default); a value whose
    // line was cut short (see IniFile::LineComplete) raises, naming the key.
    QString LerCifrado(const QString &secao, const QString &chave, const TChaveInstalacao &cifra, int alfabeto);
    void GravarCifrado(const QString &secao, const QString &chave, const QString &valor, const TChaveInstalacao &cifra,
                       int alfabeto);

private:
    friend class TConfigIni;
    static void EsquecerCaminho();
    bool fNewConfig = false;
};

// A device's or function's group: its record read whole at the load, each writer writing its
// one key through the record's bindings.
template <class TValores>
class TGrupoArquivo : public TBaseConfig {
public:
    const TValores &Valores() const { return fValores; }

protected:
    TGrupoArquivo() = default;
    void LerChaves() { Carregar(fValores.Chaves()); }
    template <class T>
    void Atribuir(T &campo, const T &valor) { TBaseConfig::Atribuir(fValores, campo, valor); }
    TValores fValores;

private:
    friend class TConfigIni;
};

enum TTipoConector { tcLocal = 0, tcServidor = 1 };

// One database connection: section "Connection" (tcLocal) or "Servidor" (tcServidor), every
// value scrambled (or sealed) with the settings key captured when the object was created.
class TConectorZeos : public TBaseConfig {
public:
    TTipoConector Tipo() const { return fTipo; }
    int Key() const { return fKey.Numero; }
    const QString &Database() const { return fDatabase; }
    const QString &HostName() const { return fHostName; }
    const QString &Password() const { return fPassword; }
    int Port() const { return fPort; }
    const QString &User() const { return fUser; }
    void SetDatabase(const QString &v);
    void SetHostName(const QString &v);
    void SetPassword(const QString &v);
    void SetPort(int v);
    void SetUser(const QString &v);
    // The whole connection in one write of the file: every value is checked first, and the file
    // takes all of them or none.
    void SetConexao(const QString &HostName, int Port, const QString &Database, const QString &User, const QString &Password);

private:
    friend class TConfigIni;
    TConectorZeos(TTipoConector tipo, TChaveInstalacao key) : fTipo(tipo), fKey(std::move(key)) {}
    QString Secao() const;
    void Gravar(const QString &chave, QString &campo, const QString &valor, int alfabeto);
    void LerChaves();
    TTipoConector fTipo;
    TChaveInstalacao fKey;
    QString fDatabase, fHostName, fPassword, fUser;
    int fPort = 3306;
};

// The receipt printer's keys (section "MiniImpressora") as plain values: what TMiniImpressora
// holds, and what the receipt printers are handed (printers/ConfigMiniImpressora) so that they
// never look for the settings file themselves.
struct TValoresMiniImpressora {
    int Fabricante = 3;  // model number of the receipt-printer factory; a text that is no number gives 0
    QString Impressora;
    QString Porta = QStringLiteral("COM0");
    int KeyCode1 = -1;
    int KeyCode2 = -1;
    int BaudRate = 9600;
    bool LogoLateral = false;
    bool QRCodeLateral = true;
    QString Mensagem = QStringLiteral("Volte Sempre!!!");
    bool Guilhotina = false;
    TChavesArquivo Chaves();
};

// Receipt printer (section "MiniImpressora").
class TMiniImpressora : public TGrupoArquivo<TValoresMiniImpressora> {
public:
    int Fabricante() const { return fValores.Fabricante; }
    const QString &Impressora() const { return fValores.Impressora; }
    const QString &Porta() const { return fValores.Porta; }
    int KeyCode1() const { return fValores.KeyCode1; }
    int KeyCode2() const { return fValores.KeyCode2; }
    int BaudRate() const { return fValores.BaudRate; }
    bool LogoLateral() const { return fValores.LogoLateral; }
    bool QRCodeLateral() const { return fValores.QRCodeLateral; }
    const QString &Mensagem() const { return fValores.Mensagem; }
    bool Guilhotina() const { return fValores.Guilhotina; }
    void SetFabricante(int v) { Atribuir(fValores.Fabricante, v); }
    void SetImpressora(const QString &v) { Atribuir(fValores.Impressora, v); }
    void SetPorta(const QString &v) { Atribuir(fValores.Porta, v); }
    void SetKeyCode1(int v) { Atribuir(fValores.KeyCode1, v); }
    void SetKeyCode2(int v) { Atribuir(fValores.KeyCode2, v); }
    void SetBaudRate(int v) { Atribuir(fValores.BaudRate, v); }
    void SetLogoLateral(bool v) { Atribuir(fValores.LogoLateral, v); }
    void SetQRCodeLateral(bool v) { Atribuir(fValores.QRCodeLateral, v); }
    void SetMensagem(const QString &v) { Atribuir(fValores.Mensagem, v); }
    void SetGuilhotina(bool v) { Atribuir(fValores.Guilhotina, v); }

private:
    friend class TConfigIni;
    TMiniImpressora() = default;
};

struct TValoresImpressoraMatricial {
    int Tipo = 0;  // output mode, 0 = none
    QString Porta;
    // The folder where the dot-matrix destination "PASTA" writes its files (relative to the
    // station's folder); empty: none.
    QString PastaSpool;
    TChavesArquivo Chaves();
};

// Dot-matrix printer (section "ImpressaoMatricial").
class TImpressoraMatricial : public TGrupoArquivo<TValoresImpressoraMatricial> {
public:
    int Tipo() const { return fValores.Tipo; }
    const QString &Porta() const { return fValores.Porta; }
    const QString &PastaSpool() const { return fValores.PastaSpool; }
    void SetTipo(int v) { Atribuir(fValores.Tipo, v); }
    void SetPorta(const QString &v) { Atribuir(fValores.Porta, v); }
    void SetPastaSpool(const QString &v) { Atribuir(fValores.PastaSpool, v); }

private:
    friend class TConfigIni;
    TImpressoraMatricial() = default;
};

struct TValoresECF {
    int Porta = 0;
    int Impressora = -1;
    QString Mensagem;
    int Baud = 115200;
    int Data = 8;
    int Parity = 2;
    int Stop = 0;
    int HandShake = 2;
    bool HardFlow = true;
    bool SoftFlow = false;
    int COOCancelavel = 0;
    Currency Subtotal1;
    Currency Subtotal2;
    bool EmitidoLX = false;
    TChavesArquivo Chaves();
};

// Fiscal printer (section "ECF").
class TECF : public TGrupoArquivo<TValoresECF> {
public:
    int Porta() const { return fValores.Porta; }
    int Impressora() const { return fValores.Impressora; }
    const QString &Mensagem() const { return fValores.Mensagem; }
    int Baud() const { return fValores.Baud; }
    int Data() const { return fValores.Data; }
    int Parity() const { return fValores.Parity; }
    int Stop() const { return fValores.Stop; }
    int HandShake() const { return fValores.HandShake; }
    bool HardFlow() const { return fValores.HardFlow; }
    bool SoftFlow() const { return fValores.SoftFlow; }
    int COOCancelavel() const { return fValores.COOCancelavel; }
    Currency Subtotal1() const { return fValores.Subtotal1; }
    Currency Subtotal2() const { return fValores.Subtotal2; }
    bool EmitidoLX() const { return fValores.EmitidoLX; }
    void SetPorta(int v) { Atribuir(fValores.Porta, v); }
    void SetImpressora(int v) { Atribuir(fValores.Impressora, v); }
    void SetMensagem(const QString &v) { Atribuir(fValores.Mensagem, v); }
    void SetBaud(int v) { Atribuir(fValores.Baud, v); }
    void SetData(int v) { Atribuir(fValores.Data, v); }
    void SetParity(int v) { Atribuir(fValores.Parity, v); }
    void SetStop(int v) { Atribuir(fValores.Stop, v); }
    void SetHandShake(int v) { Atribuir(fValores.HandShake, v); }
    void SetHardFlow(bool v) { Atribuir(fValores.HardFlow, v); }
    void SetSoftFlow(bool v) { Atribuir(fValores.SoftFlow, v); }
    void SetCOOCancelavel(int v) { Atribuir(fValores.COOCancelavel, v); }
    void SetSubtotal1(Currency v) { Atribuir(fValores.Subtotal1, v); }
    void SetSubtotal2(Currency v) { Atribuir(fValores.Subtotal2, v); }
    void SetEmitidoLX(bool v) { Atribuir(fValores.EmitidoLX, v); }

private:
    friend class TConfigIni;
    TECF() = default;
};

struct TValoresConcentrador {
    int Modelo = 0;
    QString Porta = QStringLiteral("0");
    QString IP = QStringLiteral("127.0.0.1");
    bool GravaLog = false;
    TChavesArquivo Chaves();
};

// Concentrator device on the network (section "concentrador").
class TConcentrador : public TGrupoArquivo<TValoresConcentrador> {
public:
    int Modelo() const { return fValores.Modelo; }
    const QString &Porta() const { return fValores.Porta; }
    const QString &IP() const { return fValores.IP; }
    bool GravaLog() const { return fValores.GravaLog; }
    void SetModelo(int v) { Atribuir(fValores.Modelo, v); }
    void SetPorta(const QString &v) { Atribuir(fValores.Porta, v); }
    void SetIP(const QString &v) { Atribuir(fValores.IP, v); }
    void SetGravaLog(bool v) { Atribuir(fValores.GravaLog, v); }

private:
    friend class TConfigIni;
    TConcentrador() = default;
};

struct TValoresPdv {
    bool EstoqueTempoReal = true;
    TChavesArquivo Chaves();
};

// Point-of-sale options (section "pdv").
class TPdv : public TGrupoArquivo<TValoresPdv> {
public:
    bool EstoqueTempoReal() const { return fValores.EstoqueTempoReal; }
    void SetEstoqueTempoReal(bool v) { Atribuir(fValores.EstoqueTempoReal, v); }

private:
    friend class TConfigIni;
    TPdv() = default;
};

struct TValoresTerminal {
    int Modelo = 0;  // terminal model by ordinal
    QString Porta;
    bool Comutadora = false;
    TChavesArquivo Chaves();
};

// Micro-terminal (section "Terminal").
class TTerminal : public TGrupoArquivo<TValoresTerminal> {
public:
    int Modelo() const { return fValores.Modelo; }
    const QString &Porta() const { return fValores.Porta; }
    bool Comutadora() const { return fValores.Comutadora; }
    void SetModelo(int v) { Atribuir(fValores.Modelo, v); }
    void SetPorta(const QString &v) { Atribuir(fValores.Porta, v); }
    void SetComutadora(bool v) { Atribuir(fValores.Comutadora, v); }

private:
    friend class TConfigIni;
    TTerminal() = default;
};

struct TValoresServidorREST {
    bool Ativar = false;
    QString Porta = QStringLiteral("9000");
    bool ModoDesempenho = true;
    bool ServidorOnline = false;
    TChavesArquivo Chaves();
};

// Local REST server (section "ServidorREST").
class TServidorREST : public TGrupoArquivo<TValoresServidorREST> {
public:
    bool Ativar() const { return fValores.Ativar; }
    const QString &Porta() const { return fValores.Porta; }
    bool ModoDesempenho() const { return fValores.ModoDesempenho; }
    bool ServidorOnline() const { return fValores.ServidorOnline; }
    void SetAtivar(bool v) { Atribuir(fValores.Ativar, v); }
    void SetPorta(const QString &v) { Atribuir(fValores.Porta, v); }
    void SetModoDesempenho(bool v) { Atribuir(fValores.ModoDesempenho, v); }
    void SetServidorOnline(bool v) { Atribuir(fValores.ServidorOnline, v); }

private:
    friend class TConfigIni;
    TServidorREST() = default;
};

struct TValoresTEF {
    bool AtivarTEF = false;
    int Tipo = 0;  // 0 or 1; anything else read from the file becomes 0
    QString CaminhoCupom;
    int PDV = 1;
    QString EnderecoIP = QStringLiteral("127.0.0.1");
    QString NumeroTerminal = QStringLiteral("SE000001");
    int PortaPinPad = 0;
    TChavesArquivo Chaves();
};

// Card-payment terminal (section "TEF").
class TTEF : public TGrupoArquivo<TValoresTEF> {
public:
    bool AtivarTEF() const { return fValores.AtivarTEF; }
    int Tipo() const { return fValores.Tipo; }
    const QString &CaminhoCupom() const { return fValores.CaminhoCupom; }
    int PDV() const { return fValores.PDV; }
    const QString &EnderecoIP() const { return fValores.EnderecoIP; }
    const QString &NumeroTerminal() const { return fValores.NumeroTerminal; }
    int PortaPinPad() const { return fValores.PortaPinPad; }
    void SetAtivarTEF(bool v) { Atribuir(fValores.AtivarTEF, v); }
    void SetTipo(int v) { Atribuir(fValores.Tipo, v); }
    void SetCaminhoCupom(const QString &v) { Atribuir(fValores.CaminhoCupom, v); }
    void SetPDV(int v) { Atribuir(fValores.PDV, v); }
    void SetEnderecoIP(const QString &v) { Atribuir(fValores.EnderecoIP, v); }
    void SetNumeroTerminal(const QString &v) { Atribuir(fValores.NumeroTerminal, v); }
    void SetPortaPinPad(int v) { Atribuir(fValores.PortaPinPad, v); }

private:
    friend class TConfigIni;
    TTEF() = default;
    void LerChaves();
};

// The service's name and description default to the build's settings.
struct TValoresServOnline {
    TValoresServOnline();
    QString ServiceName, ServiceDescription;
    int TempoIntervalo = 10;
    bool LogSinc = false;
    TDateTime UltimoEnvio;
    TChavesArquivo Chaves();
};

// Synchronisation service (sections "sincserv" and "Email").
class TServOnline : public TGrupoArquivo<TValoresServOnline> {
public:
    const QString &ServiceName() const { return fValores.ServiceName; }
    const QString &ServiceDescription() const { return fValores.ServiceDescription; }
    int TempoIntervalo() const { return fValores.TempoIntervalo; }
    bool LogSinc() const { return fValores.LogSinc; }
    TDateTime UltimoEnvio() const { return fValores.UltimoEnvio; }
    void SetServiceName(const QString &v) { Atribuir(fValores.ServiceName, v); }
    void SetServiceDescription(const QString &v) { Atribuir(fValores.ServiceDescription, v); }
    void SetTempoIntervalo(int v) { Atribuir(fValores.TempoIntervalo, v); }
    void SetLogSinc(bool v) { Atribuir(fValores.LogSinc, v); }
    void SetUltimoEnvio(TDateTime v) { Atribuir(fValores.UltimoEnvio, v); }

private:
    friend class TConfigIni;
    TServOnline() = default;
};

struct TValoresConcentradorVendas {
    QString Ambiente, Usuario, Senha, IdEmpresa, IdLocal;
    int Sincronizacao = 0;
    TChavesArquivo Chaves();
};

// Sales concentrator (section "ConcentradorVendas").
class TConcentradorVendas : public TGrupoArquivo<TValoresConcentradorVendas> {
public:
    const QString &Ambiente() const { return fValores.Ambiente; }
    const QString &Usuario() const { return fValores.Usuario; }
    const QString &Senha() const { return fValores.Senha; }
    const QString &IdEmpresa() const { return fValores.IdEmpresa; }
    const QString &IdLocal() const { return fValores.IdLocal; }
    int Sincronizacao() const { return fValores.Sincronizacao; }
    void SetAmbiente(const QString &v) { Atribuir(fValores.Ambiente, v); }
    void SetUsuario(const QString &v) { Atribuir(fValores.Usuario, v); }
    void SetSenha(const QString &v) { Atribuir(fValores.Senha, v); }
    void SetIdEmpresa(const QString &v) { Atribuir(fValores.IdEmpresa, v); }
    void SetIdLocal(const QString &v) { Atribuir(fValores.IdLocal, v); }
    void SetSincronizacao(int v) { Atribuir(fValores.Sincronizacao, v); }

private:
    friend class TConfigIni;
    TConcentradorVendas() = default;
};

struct TValoresSAT {
    int NumeroSessao = 0;
    TChavesArquivo Chaves();
};

// SAT fiscal device (section "SAT").
class TSATIni : public TGrupoArquivo<TValoresSAT> {
public:
    int NumeroSessao() const { return fValores.NumeroSessao; }
    void SetNumeroSessao(int v) { Atribuir(fValores.NumeroSessao, v); }
    // Reads the session number from the file anew on every call (default 1, unlike the load's 0).
    int GetNumeroSessao();

private:
    friend class TConfigIni;
    TSATIni() = default;
};

// The numbers are ordinals of the scale and serial enumerations.
struct TValoresBalanca {
    int Modelo = 0;
    QString Porta = QStringLiteral("COM1");
    int Baud = 9600;
    int Data = 8;
    int Parity = 0;
    int Stop = 0;
    int HandShake = 0;
    TChavesArquivo Chaves();
};

// Scale (section "BALANCA").
class TBalanca : public TGrupoArquivo<TValoresBalanca> {
public:
    int Modelo() const { return fValores.Modelo; }
    const QString &Porta() const { return fValores.Porta; }
    int Baud() const { return fValores.Baud; }
    int Data() const { return fValores.Data; }
    int Parity() const { return fValores.Parity; }
    int Stop() const { return fValores.Stop; }
    int HandShake() const { return fValores.HandShake; }
    void SetModelo(int v) { Atribuir(fValores.Modelo, v); }
    void SetPorta(const QString &v) { Atribuir(fValores.Porta, v); }
    void SetBaud(int v) { Atribuir(fValores.Baud, v); }
    void SetData(int v) { Atribuir(fValores.Data, v); }
    void SetParity(int v) { Atribuir(fValores.Parity, v); }
    void SetStop(int v) { Atribuir(fValores.Stop, v); }
    void SetHandShake(int v) { Atribuir(fValores.HandShake, v); }

private:
    friend class TConfigIni;
    TBalanca() = default;
};

struct TValoresNFe {
    bool UsarUniDANFE = false;
    QString CaminhoUniDANFE;
    TChavesArquivo Chaves();
};

// NF-e printing (section "NFE").
class TNFe : public TGrupoArquivo<TValoresNFe> {
public:
    bool UsarUniDANFE() const { return fValores.UsarUniDANFE; }
    const QString &CaminhoUniDANFE() const { return fValores.CaminhoUniDANFE; }
    void SetUsarUniDANFE(bool v) { Atribuir(fValores.UsarUniDANFE, v); }
    void SetCaminhoUniDANFE(const QString &v) { Atribuir(fValores.CaminhoUniDANFE, v); }

private:
    friend class TConfigIni;
    TNFe() = default;
};

// The user and password default to the build's setting.
struct TValoresAcessoREST {
    TValoresAcessoREST();
    int Porta = 8082;
    QString Senha, Usuario;
    bool GravaLog = false;
    TChavesArquivo Chaves();
};

// REST access (section "AcessoREST").
class TAcessoREST : public TGrupoArquivo<TValoresAcessoREST> {
public:
    int Porta() const { return fValores.Porta; }
    const QString &Senha() const { return fValores.Senha; }
    const QString &Usuario() const { return fValores.Usuario; }
    bool GravaLog() const { return fValores.GravaLog; }
    void SetPorta(int v) { Atribuir(fValores.Porta, v); }
    void SetSenha(const QString &v) { Atribuir(fValores.Senha, v); }
    void SetUsuario(const QString &v) { Atribuir(fValores.Usuario, v); }
    void SetGravaLog(bool v) { Atribuir(fValores.GravaLog, v); }

private:
    friend class TConfigIni;
    TAcessoREST() = default;
};

class TConfigIni : public TBaseConfig {
public:
    // The settings object, read from the file on the first call. A failure raises
    // "TConfigIni.GetInstance: " and the failure's text; the next call tries again.
    static TConfigIni &GetInstance();
    // Frees the object; the next GetInstance reads the file again.
    static void DeleteInstance();

    TConectorZeos &ConectorLocal() { return *fConectorLocal; }
    TConectorZeos &ConectorServidor() { return *fConectorServidor; }
    TMiniImpressora &MiniImpressora() { return *fMiniImpressora; }
    TImpressoraMatricial &ImpressoraMatricial() { return *fImpressoraMatricial; }
    TECF &ECF() { return *fECF; }
    TConcentrador &Concentrador() { return *fConcentrador; }
    TPdv &Pdv() { return *fPdv; }
    TTerminal &Terminal() { return *fTerminal; }
    TServidorREST &ServidorREST() { return *fServidorREST; }
    TTEF &TEF() { return *fTEF; }
    TServOnline &ServOnline() { return *fServOnline; }
    TConcentradorVendas &ConcentradorVendas() { return *fConcentradorVendas; }
    TSATIni &SAT() { return *fSAT; }
    TBalanca &Balanca() { return *fBalanca; }
    TNFe &NFE() { return *fNFE; }
    TAcessoREST &AcessoREST() { return *fAcessoREST; }

    // TConfigIni's own keys, which the program session copies (TSessao::LerConfigLocal).
    const TConfigLocal &Local() const { return fLocal; }
    bool Sincronizar() const { return fSincronizar; }
    TDateTime UltChecAtualizacao() const { return fLocal.UltChecAtualizacao; }
    int IdCaixa() const { return fLocal.IdCaixa; }
    TDateTime AlertaRAC() const { return fLocal.AlertaRAC; }
    bool BaixaAutomatica() const { return fLocal.BaixaAutomatica; }
    bool ImpComprovante() const { return fLocal.ImpComprovante; }
    bool PreVisualizarCFeNFCe() const { return fLocal.PreVisualizarCFeNFCe; }
    bool BackupAutomatico() const { return fLocal.BackupAutomatico; }
    int TelaInicial() const { return fLocal.TelaInicial; }
    bool GerarEntrega() const { return fLocal.GerarEntrega; }
    int TipoBalanca() const { return fLocal.TipoBalanca; }
    bool GerarComprovante() const { return fLocal.GerarComprovante; }
    bool GerarResumoCliente() const { return fLocal.GerarResumoCliente; }
    bool GerarResumoProduto() const { return fLocal.GerarResumoProduto; }
    bool TelaECFAberta() const { return fLocal.TelaECFAberta; }
    bool AtivarConferenciaTer() const { return fLocal.AtivarConferenciaTer; }
    bool AtivarImpressaoCozin() const { return fLocal.AtivarImpressaoCozin; }
    bool BloquearFinalizacao() const { return fLocal.BloquearFinalizacao; }

    void SetSincronizar(bool v);
    void SetUltChecAtualizacao(TDateTime v) { Atribuir(fLocal, fLocal.UltChecAtualizacao, v); }
    void SetIdCaixa(int v) { Atribuir(fLocal, fLocal.IdCaixa, v); }
    void SetAlertaRAC(TDateTime v) { Atribuir(fLocal, fLocal.AlertaRAC, v); }
    void SetBaixaAutomatica(bool v) { Atribuir(fLocal, fLocal.BaixaAutomatica, v); }
    void SetImpComprovante(bool v) { Atribuir(fLocal, fLocal.ImpComprovante, v); }
    void SetPreVisualizarCFeNFCe(bool v) { Atribuir(fLocal, fLocal.PreVisualizarCFeNFCe, v); }
    void SetBackupAutomatico(bool v) { Atribuir(fLocal, fLocal.BackupAutomatico, v); }
    void SetTelaInicial(int v) { Atribuir(fLocal, fLocal.TelaInicial, v); }
    void SetGerarEntrega(bool v) { Atribuir(fLocal, fLocal.GerarEntrega, v); }
    void SetTipoBalanca(int v) { Atribuir(fLocal, fLocal.TipoBalanca, v); }
    void SetGerarComprovante(bool v) { Atribuir(fLocal, fLocal.GerarComprovante, v); }
    void SetGerarResumoCliente(bool v) { Atribuir(fLocal, fLocal.GerarResumoCliente, v); }
    void SetGerarResumoProduto(bool v) { Atribuir(fLocal, fLocal.GerarResumoProduto, v); }
    void SetTelaECFAberta(bool v) { Atribuir(fLocal, fLocal.TelaECFAberta, v); }
    void SetAtivarConferenciaTer(bool v) { Atribuir(fLocal, fLocal.AtivarConferenciaTer, v); }
    void SetAtivarImpressaoCozin(bool v) { Atribuir(fLocal, fLocal.AtivarImpressaoCozin, v); }
    void SetBloquearFinalizacao(bool v) { Atribuir(fLocal, fLocal.BloquearFinalizacao, v); }

    ~TConfigIni();

private:
    // Only GetInstance builds the object (a direct construction does not compile).
    TConfigIni();

    std::unique_ptr<TConectorZeos> fConectorLocal, fConectorServidor;
    std::unique_ptr<TMiniImpressora> fMiniImpressora;
    std::unique_ptr<TImpressoraMatricial> fImpressoraMatricial;
    std::unique_ptr<TServOnline> fServOnline;
    std::unique_ptr<TConcentradorVendas> fConcentradorVendas;
    std::unique_ptr<TECF> fECF;
    std::unique_ptr<TConcentrador> fConcentrador;
    std::unique_ptr<TPdv> fPdv;
    std::unique_ptr<TTerminal> fTerminal;
    std::unique_ptr<TServidorREST> fServidorREST;
    std::unique_ptr<TTEF> fTEF;
    std::unique_ptr<TSATIni> fSAT;
    std::unique_ptr<TBalanca> fBalanca;
    std::unique_ptr<TNFe> fNFE;
    std::unique_ptr<TAcessoREST> fAcessoREST;

    TConfigLocal fLocal;
    bool fSincronizar = false;
};
