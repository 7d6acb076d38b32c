#pragma once

#include "foundation/ChaveConfig.h"
#include "platform/values/Currency.h"
#include "platform/values/DateTime.h"
#include "platform/values/Variant.h"

#include <QString>
#include <memory>

// The local settings file NERP.cfg beside the executable: connection, devices, the machine's
// cash-register number and a few switches. TConfigIni reads every key once, at its first use;
// readers return the value held in memory, and every writer writes its one value to the file
// first and only then keeps it (so a refused write leaves the property unchanged).

// A key of the file: its section, its name, and the default in text form.
struct TChaveConfig;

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

    // Reading by the key's form; a strict integer or a Boolean that does not convert throws.
    void Carregar(const TChaveConfig &k, QString &campo);
    void Carregar(const TChaveConfig &k, int &campo);
    void Carregar(const TChaveConfig &k, bool &campo);
    void Carregar(const TChaveConfig &k, TDateTime &campo);
    void Carregar(const TChaveConfig &k, Currency &campo);
    // Writes the value in the key's form, then keeps it.
    void Atribuir(const TChaveConfig &k, QString &campo, const QString &valor);
    void Atribuir(const TChaveConfig &k, int &campo, int valor);
    void Atribuir(const TChaveConfig &k, bool &campo, bool valor);
    void Atribuir(const TChaveConfig &k, TDateTime &campo, TDateTime valor);
    void Atribuir(const TChaveConfig &k, Currency &campo, Currency valor);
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
    int Fabricante = 3;  // model number of the receipt-printer factory
    QString Impressora;
    QString Porta;
    int KeyCode1 = -1;
    int KeyCode2 = -1;
    int BaudRate = 9600;
    bool LogoLateral = false;
    bool QRCodeLateral = true;
    QString Mensagem;
    bool Guilhotina = false;
};

// Receipt printer (section "MiniImpressora").
class TMiniImpressora : public TBaseConfig {
public:
    const TValoresMiniImpressora &Valores() const { return fValores; }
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
    void SetFabricante(int v);
    void SetImpressora(const QString &v);
    void SetPorta(const QString &v);
    void SetKeyCode1(int v);
    void SetKeyCode2(int v);
    void SetBaudRate(int v);
    void SetLogoLateral(bool v);
    void SetQRCodeLateral(bool v);
    void SetMensagem(const QString &v);
    void SetGuilhotina(bool v);

private:
    friend class TConfigIni;
    TMiniImpressora() = default;
    void LerChaves();
    TValoresMiniImpressora fValores;
};

// Dot-matrix printer (section "ImpressaoMatricial").
class TImpressoraMatricial : public TBaseConfig {
public:
    int Tipo() const { return fTipo; }  // output mode, 0 = none
    const QString &Porta() const { return fPorta; }
    // The folder where the dot-matrix destination "PASTA" writes its files (relative to the
    // station's folder); empty: none.
    const QString &PastaSpool() const { return fPastaSpool; }
    void SetTipo(int v);
    void SetPorta(const QString &v);
    void SetPastaSpool(const QString &v);

private:
    friend class TConfigIni;
    TImpressoraMatricial() = default;
    void LerChaves();
    int fTipo = 0;
    QString fPorta;
    QString fPastaSpool;
};

// Fiscal printer (section "ECF").
class TECF : public TBaseConfig {
public:
    int Porta() const { return fPorta; }
    int Impressora() const { return fImpressora; }
    const QString &Mensagem() const { return fMensagem; }
    int Baud() const { return fBaud; }
    int Data() const { return fData; }
    int Parity() const { return fParity; }
    int Stop() const { return fStop; }
    int HandShake() const { return fHandShake; }
    bool HardFlow() const { return fHardFlow; }
    bool SoftFlow() const { return fSoftFlow; }
    int COOCancelavel() const { return fCOOCancelavel; }
    Currency Subtotal1() const { return fSubtotal1; }
    Currency Subtotal2() const { return fSubtotal2; }
    bool EmitidoLX() const { return fEmitidoLX; }
    void SetPorta(int v);
    void SetImpressora(int v);
    void SetMensagem(const QString &v);
    void SetBaud(int v);
    void SetData(int v);
    void SetParity(int v);
    void SetStop(int v);
    void SetHandShake(int v);
    void SetHardFlow(bool v);
    void SetSoftFlow(bool v);
    void SetCOOCancelavel(int v);
    void SetSubtotal1(Currency v);
    void SetSubtotal2(Currency v);
    void SetEmitidoLX(bool v);

private:
    friend class TConfigIni;
    TECF() = default;
    void LerChaves();
    int fPorta = 0, fImpressora = -1, fBaud = 115200, fData = 8, fParity = 2, fStop = 0, fHandShake = 2, fCOOCancelavel = 0;
    QString fMensagem;
    bool fHardFlow = true, fSoftFlow = false, fEmitidoLX = false;
    Currency fSubtotal1, fSubtotal2;
};

// Concentrator device on the network (section "concentrador").
class TConcentrador : public TBaseConfig {
public:
    int Modelo() const { return fModelo; }
    const QString &Porta() const { return fPorta; }
    const QString &IP() const { return fIP; }
    bool GravaLog() const { return fGravaLog; }
    void SetModelo(int v);
    void SetPorta(const QString &v);
    void SetIP(const QString &v);
    void SetGravaLog(bool v);

private:
    friend class TConfigIni;
    TConcentrador() = default;
    void LerChaves();
    int fModelo = 0;
    QString fPorta, fIP;
    bool fGravaLog = false;
};

// Point-of-sale options (section "pdv").
class TPdv : public TBaseConfig {
public:
    bool EstoqueTempoReal() const { return fEstoqueTempoReal; }
    void SetEstoqueTempoReal(bool v);

private:
    friend class TConfigIni;
    TPdv() = default;
    void LerChaves();
    bool fEstoqueTempoReal = true;
};

// Micro-terminal (section "Terminal").
class TTerminal : public TBaseConfig {
public:
    int Modelo() const { return fModelo; }  // terminal model by ordinal
    const QString &Porta() const { return fPorta; }
    bool Comutadora() const { return fComutadora; }
    void SetModelo(int v);
    void SetPorta(const QString &v);
    void SetComutadora(bool v);

private:
    friend class TConfigIni;
    TTerminal() = default;
    void LerChaves();
    int fModelo = 0;
    QString fPorta;
    bool fComutadora = false;
};

// Local REST server (section "ServidorREST").
class TServidorREST : public TBaseConfig {
public:
    bool Ativar() const { return fAtivar; }
    const QString &Porta() const { return fPorta; }
    bool ModoDesempenho() const { return fModoDesempenho; }
    bool ServidorOnline() const { return fServidorOnline; }
    void SetAtivar(bool v);
    void SetPorta(const QString &v);
    void SetModoDesempenho(bool v);
    void SetServidorOnline(bool v);

private:
    friend class TConfigIni;
    TServidorREST() = default;
    void LerChaves();
    bool fAtivar = false, fModoDesempenho = true, fServidorOnline = false;
    QString fPorta;
};

// Card-payment terminal (section "TEF").
class TTEF : public TBaseConfig {
public:
    bool AtivarTEF() const { return fAtivarTEF; }
    int Tipo() const { return fTipo; }  // 0 or 1; anything else read from the file becomes 0
    const QString &CaminhoCupom() const { return fCaminhoCupom; }
    int PDV() const { return fPDV; }
    const QString &EnderecoIP() const { return fEnderecoIP; }
    const QString &NumeroTerminal() const { return fNumeroTerminal; }
    int PortaPinPad() const { return fPortaPinPad; }
    void SetAtivarTEF(bool v);
    void SetTipo(int v);
    void SetCaminhoCupom(const QString &v);
    void SetPDV(int v);
    void SetEnderecoIP(const QString &v);
    void SetNumeroTerminal(const QString &v);
    void SetPortaPinPad(int v);

private:
    friend class TConfigIni;
    TTEF() = default;
    void LerChaves();
    bool fAtivarTEF = false;
    int fTipo = 0, fPDV = 1, fPortaPinPad = 0;
    QString fCaminhoCupom, fEnderecoIP, fNumeroTerminal;
};

// Synchronisation service (sections "sincserv" and "Email").
class TServOnline : public TBaseConfig {
public:
    const QString &ServiceName() const { return fServiceName; }
    const QString &ServiceDescription() const { return fServiceDescription; }
    int TempoIntervalo() const { return fTempoIntervalo; }
    bool LogSinc() const { return fLogSinc; }
    TDateTime UltimoEnvio() const { return fUltimoEnvio; }
    void SetServiceName(const QString &v);
    void SetServiceDescription(const QString &v);
    void SetTempoIntervalo(int v);
    void SetLogSinc(bool v);
    void SetUltimoEnvio(TDateTime v);

private:
    friend class TConfigIni;
    TServOnline() = default;
    void LerChaves();
    QString fServiceName, fServiceDescription;
    int fTempoIntervalo = 10;
    bool fLogSinc = false;
    TDateTime fUltimoEnvio;
};

// Sales concentrator (section "ConcentradorVendas").
class TConcentradorVendas : public TBaseConfig {
public:
    const QString &Ambiente() const { return fAmbiente; }
    const QString &Usuario() const { return fUsuario; }
    const QString &Senha() const { return fSenha; }
    const QString &IdEmpresa() const { return fIdEmpresa; }
    const QString &IdLocal() const { return fIdLocal; }
    int Sincronizacao() const { return fSincronizacao; }
    void SetAmbiente(const QString &v);
    void SetUsuario(const QString &v);
    void SetSenha(const QString &v);
    void SetIdEmpresa(const QString &v);
    void SetIdLocal(const QString &v);
    void SetSincronizacao(int v);

private:
    friend class TConfigIni;
    TConcentradorVendas() = default;
    void LerChaves();
    QString fAmbiente, fUsuario, fSenha, fIdEmpresa, fIdLocal;
    int fSincronizacao = 0;
};

// SAT fiscal device (section "SAT").
class TSATIni : public TBaseConfig {
public:
    int NumeroSessao() const { return fNumeroSessao; }
    void SetNumeroSessao(int v);
    // Reads the session number from the file anew on every call (default 1, unlike the load's 0).
    int GetNumeroSessao();

private:
    friend class TConfigIni;
    TSATIni() = default;
    void LerChaves();
    int fNumeroSessao = 0;
};

// Scale (section "BALANCA"); the numbers are ordinals of the scale and serial enumerations.
class TBalanca : public TBaseConfig {
public:
    int Modelo() const { return fModelo; }
    const QString &Porta() const { return fPorta; }
    int Baud() const { return fBaud; }
    int Data() const { return fData; }
    int Parity() const { return fParity; }
    int Stop() const { return fStop; }
    int HandShake() const { return fHandShake; }
    void SetModelo(int v);
    void SetPorta(const QString &v);
    void SetBaud(int v);
    void SetData(int v);
    void SetParity(int v);
    void SetStop(int v);
    void SetHandShake(int v);

private:
    friend class TConfigIni;
    TBalanca() = default;
    void LerChaves();
    int fModelo = 0, fBaud = 9600, fData = 8, fParity = 0, fStop = 0, fHandShake = 0;
    QString fPorta;
};

// NF-e printing (section "NFE").
class TNFe : public TBaseConfig {
public:
    bool UsarUniDANFE() const { return fUsarUniDANFE; }
    const QString &CaminhoUniDANFE() const { return fCaminhoUniDANFE; }
    void SetUsarUniDANFE(bool v);
    void SetCaminhoUniDANFE(const QString &v);

private:
    friend class TConfigIni;
    TNFe() = default;
    void LerChaves();
    bool fUsarUniDANFE = false;
    QString fCaminhoUniDANFE;
};

// REST access (section "AcessoREST").
class TAcessoREST : public TBaseConfig {
public:
    int Porta() const { return fPorta; }
    const QString &Senha() const { return fSenha; }
    const QString &Usuario() const { return fUsuario; }
    bool GravaLog() const { return fGravaLog; }
    void SetPorta(int v);
    void SetSenha(const QString &v);
    void SetUsuario(const QString &v);
    void SetGravaLog(bool v);

private:
    friend class TConfigIni;
    TAcessoREST() = default;
    void LerChaves();
    int fPorta = 8082;
    QString fSenha, fUsuario;
    bool fGravaLog = false;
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

    TDateTime UltChecAtualizacao() const { return fUltChecAtualizacao; }
    bool Sincronizar() const { return fSincronizar; }
    int IdCaixa() const { return fIdCaixa; }
    TDateTime AlertaRAC() const { return fAlertaRAC; }
    bool BaixaAutomatica() const { return fBaixaAutomatica; }
    bool ImpComprovante() const { return fImpComprovante; }
    bool PreVisualizarCFeNFCe() const { return fPreVisualizarCFeNFCe; }
    bool BackupAutomatico() const { return fBackupAutomatico; }
    int TelaInicial() const { return fTelaInicial; }
    bool GerarEntrega() const { return fGerarEntrega; }
    int TipoBalanca() const { return fTipoBalanca; }
    bool GerarComprovante() const { return fGerarComprovante; }
    bool GerarResumoCliente() const { return fGerarResumoCliente; }
    bool GerarResumoProduto() const { return fGerarResumoProduto; }
    bool TelaECFAberta() const { return fTelaECFAberta; }
    bool AtivarConferenciaTer() const { return fAtivarConferenciaTer; }
    bool AtivarImpressaoCozin() const { return fAtivarImpressaoCozin; }
    bool BloquearFinalizacao() const { return fBloquearFinalizacao; }

    void SetUltChecAtualizacao(TDateTime v);
    void SetSincronizar(bool v);
    void SetIdCaixa(int v);
    void SetAlertaRAC(TDateTime v);
    void SetBaixaAutomatica(bool v);
    void SetImpComprovante(bool v);
    void SetPreVisualizarCFeNFCe(bool v);
    void SetBackupAutomatico(bool v);
    void SetTelaInicial(int v);
    void SetGerarEntrega(bool v);
    void SetTipoBalanca(int v);
    void SetGerarComprovante(bool v);
    void SetGerarResumoCliente(bool v);
    void SetGerarResumoProduto(bool v);
    void SetTelaECFAberta(bool v);
    void SetAtivarConferenciaTer(bool v);
    void SetAtivarImpressaoCozin(bool v);
    void SetBloquearFinalizacao(bool v);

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

    TDateTime fUltChecAtualizacao, fAlertaRAC;
    bool fSincronizar = false;
    int fIdCaixa = 0, fTelaInicial = 0, fTipoBalanca = 0;
    bool fBaixaAutomatica = true, fImpComprovante = true, fPreVisualizarCFeNFCe = false, fBackupAutomatico = true;
    bool fGerarEntrega = false, fGerarComprovante = true, fGerarResumoCliente = false, fGerarResumoProduto = true;
    bool fTelaECFAberta = false, fAtivarConferenciaTer = false, fAtivarImpressaoCozin = false, fBloquearFinalizacao = false;
};
