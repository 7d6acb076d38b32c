/*
 * Loads the station's settings file into memory and writes changed values back. GetInstance builds
 * one shared object, whose constructor walks the keys in a fixed order, creating each group and
 * having it read its own keys. Plain keys go through the tables returned by Chaves, while the
 * connection values and the sincronizar switch go through LerCifrado and GravarCifrado. Reads and
 * writes end in IniFile, by default on the path CaminhoConfig keeps. DeleteInstance drops both the
 * object and that path.
 */
#include "foundation/ConfigIni.h"

#include "foundation/CifraConfig.h"
#include "foundation/ConfigBuild.h"
#include "foundation/SegredoConfig.h"
#include "platform/db/DatabaseError.h"
#include "platform/os/AppPaths.h"
#include "platform/os/IniFile.h"
#include "platform/values/Exception.h"

#include <QFileInfo>

namespace {

const QString SecaoConnection = QStringLiteral("Connection");
const QString SecaoServidor = QStringLiteral("Servidor");
const QString ChaveSincronizar = QStringLiteral("sincronizar");

// Held outside the settings object, so the path can be asked for before that object exists and
// while it is being built.
QString &caminhoConfig()
{
    static QString caminho;
    return caminho;
}

// Owns the one settings object; null until a load succeeds and again after DeleteInstance.
std::unique_ptr<TConfigIni> &instancia()
{
    static std::unique_ptr<TConfigIni> i;
    return i;
}

}  // namespace

// ---- TBaseConfig

QString TBaseConfig::CaminhoConfig()
{
    // An empty text means the path is not worked out yet, which is why EsquecerCaminho only has to
    // clear it.
    if (caminhoConfig().isEmpty()) caminhoConfig() = AppPath(QStringLiteral("NERP.cfg"));
    return caminhoConfig();
}

void TBaseConfig::EsquecerCaminho() { caminhoConfig().clear(); }

Variant TBaseConfig::LerValor(const QString &secao, const QString &chave, const Variant &padrao, const QString &arquivo)
{
    const QString caminho = arquivo.isEmpty() ? CaminhoConfig() : arquivo;
    // A missing file is noted, not refused: the read goes on and yields the default. The flag
    // belongs to this object alone, so a group that finds no file marks itself and not TConfigIni,
    // and nothing sets it back.
    if (!QFileInfo::exists(caminho)) fNewConfig = true;
    return IniFile::ReadString(caminho, secao, chave, padrao.toString());
}

void TBaseConfig::GravarValor(const QString &secao, const QString &chave, const Variant &valor, const QString &arquivo)
{
    const QString caminho = arquivo.isEmpty() ? CaminhoConfig() : arquivo;
    // Tested before the write, because afterwards the file may exist.
    if (!QFileInfo::exists(caminho)) fNewConfig = true;
    IniFile::WriteString(caminho, secao, chave, valor.toString());
}

void TBaseConfig::GravarValores(const QString &secao, const QList<std::pair<QString, QString>> &valores)
{
    const QString caminho = CaminhoConfig();
    if (!QFileInfo::exists(caminho)) fNewConfig = true;
    IniFile::WriteStrings(caminho, secao, valores);
}

// An absent key hands its default's text to the same conversion as a stored text, so both reach
// the field by one route.
void TBaseConfig::Carregar(const TChaveArquivo &k) { k.Ler(LerValor(k.Secao(), k.Chave(), k.Padrao()).toString()); }

void TBaseConfig::Carregar(const TChavesArquivo &chaves)
{
    for (const TChaveArquivo &k : chaves.Lista()) Carregar(k);
}

QString TBaseConfig::LerCifrado(const QString &secao, const QString &chave, const TChaveInstalacao &cifra, int alfabeto)
{
    const QString texto = LerValor(secao, chave, QString()).toString();
    // Absent and empty look alike here, and both end before the checks below, which make sense
    // only for a scrambled value.
    if (texto.isEmpty()) return QString();
    // A scrambled value cut short still unscrambles, into another value: it is read whole or not at all.
    if (!IniFile::LineComplete(CaminhoConfig(), secao, chave))
        throw Exception(QStringLiteral("O valor de %1/%2 em NERP.cfg está incompleto.").arg(secao, chave));
    // The last argument names the value as section/key, for example "Servidor/Port"; GravarCifrado
    // and SetConexao build it the same way.
    return DecifrarSegredo(texto, cifra, alfabeto, secao + QLatin1Char('/') + chave);
}

void TBaseConfig::GravarCifrado(const QString &secao, const QString &chave, const QString &valor, const TChaveInstalacao &cifra,
                                int alfabeto)
{
    GravarValor(secao, chave, CifrarSegredo(valor, cifra, alfabeto, secao + QLatin1Char('/') + chave));
}

// ---- TConectorZeos

QString TConectorZeos::Secao() const { return fTipo == tcLocal ? SecaoConnection : SecaoServidor; }

// The alphabet has to be the one LerChaves uses for the same key: acEndereco for HostName, acGeral
// for the others. The field is assigned last, so an exception from the write leaves it as it was.
void TConectorZeos::Gravar(const QString &chave, QString &campo, const QString &valor, int alfabeto)
{
    GravarCifrado(Secao(), chave, valor, fKey, alfabeto);
    campo = valor;
}

void TConectorZeos::LerChaves()
{
    fDatabase = LerCifrado(Secao(), QStringLiteral("Database"), fKey, acGeral);
    fHostName = LerCifrado(Secao(), QStringLiteral("HostName"), fKey, acEndereco);
    fPassword = LerCifrado(Secao(), QStringLiteral("Password"), fKey, acGeral);
    // A port that unscrambles into no port number was cut or scrambled with another key.
    const QString porta = LerCifrado(Secao(), QStringLiteral("Port"), fKey, acGeral);
    bool ok = porta.isEmpty();  // absent: the default the object starts with
    // With "3307" fPort becomes 3307 and ok stays true. With "33x6" toInt gives 0 and clears ok,
    // and with "70000" it succeeds but the range test fails; both raise. An absent port skips this
    // line and keeps the 3306 set in the class.
    if (!ok) fPort = porta.toInt(&ok);
    if (!ok || fPort < 1 || fPort > 65535)
        throw Exception(QStringLiteral("O valor de %1/Port em NERP.cfg não é uma porta (arquivo incompleto ou de outra chave).")
                            .arg(Secao()));
    fUser = LerCifrado(Secao(), QStringLiteral("User"), fKey, acGeral);
}

void TConectorZeos::SetDatabase(const QString &v) { Gravar(QStringLiteral("Database"), fDatabase, v, acGeral); }
void TConectorZeos::SetHostName(const QString &v) { Gravar(QStringLiteral("HostName"), fHostName, v, acEndereco); }
void TConectorZeos::SetPassword(const QString &v) { Gravar(QStringLiteral("Password"), fPassword, v, acGeral); }
void TConectorZeos::SetUser(const QString &v) { Gravar(QStringLiteral("User"), fUser, v, acGeral); }

void TConectorZeos::SetConexao(const QString &HostName, int Port, const QString &Database, const QString &User,
                               const QString &Password)
{
    const QString secao = Secao();
    const auto cifrado = [&](const char *chave, const QString &valor, int alfabeto) {
        const QString nome = QString::fromLatin1(chave);
        return std::pair<QString, QString>(nome, CifrarSegredo(valor, fKey, alfabeto, secao + QLatin1Char('/') + nome));
    };
    // All five values are scrambled while this list is being built, before the file is touched. If
    // one of them raises, neither the file nor the fields have changed.
    const QList<std::pair<QString, QString>> valores{
        cifrado("HostName", HostName, acEndereco), cifrado("Port", QString::number(Port), acGeral),
        cifrado("Database", Database, acGeral), cifrado("User", User, acGeral), cifrado("Password", Password, acGeral)};
    GravarValores(secao, valores);
    // The fields follow only once the write has returned; set earlier, they would disagree with
    // the file after a failed write.
    fHostName = HostName;
    fPort = Port;
    fDatabase = Database;
    fUser = User;
    fPassword = Password;
}

void TConectorZeos::SetPort(int v)
{
    // The port is scrambled as decimal text, the form LerChaves turns back into a number.
    GravarCifrado(Secao(), QStringLiteral("Port"), QString::number(v), fKey, acGeral);
    fPort = v;
}

// ---- groups: each record's keys, in the order the settings object reads them

TChavesArquivo TValoresMiniImpressora::Chaves()
{
    // The 0 after Fabricante is the number taken when the stored text is no number; an absent key
    // still gives the field's own default, 3.
    return TChavesArquivo("MiniImpressora")
        .Chave("fabricante", Fabricante, 0)
        .Chave("impressora", Impressora)
        .Chave("porta", Porta)
        .Estrito("keyCode1", KeyCode1)
        .Estrito("keyCode2", KeyCode2)
        .Estrito("baudrate", BaudRate)
        .Chave("logoLateral", LogoLateral)
        .Chave("qrCodeLateral", QRCodeLateral)
        .Chave("mensagem", Mensagem)
        .Chave("guilhotina", Guilhotina);
}

TChavesArquivo TValoresImpressoraMatricial::Chaves()
{
    // The key "usar" holds the number of the output mode kept in Tipo, not a yes/no switch.
    return TChavesArquivo("ImpressaoMatricial").Chave("usar", Tipo).Chave("porta", Porta).Chave("pastaSpool", PastaSpool);
}

// These texts stand in the fields before Chaves binds them, so they act as the defaults of absent
// keys.
TValoresServOnline::TValoresServOnline()
    : ServiceName(QString::fromUtf16(NERP_SINC_SERVICE_NAME)), ServiceDescription(QString::fromUtf16(NERP_SINC_SERVICE_DESCRIPTION))
{
}

TChavesArquivo TValoresServOnline::Chaves()
{
    // Secao changes the section for the keys bound after it: UltimoEnvio is stored under "Email",
    // the four keys above it under "sincserv". A new key of the service therefore belongs before
    // that call.
    return TChavesArquivo("sincserv")
        .Chave("servicename", ServiceName)
        .Chave("servicedescription", ServiceDescription)
        .Chave("tempoIntervalo", TempoIntervalo)
        .Chave("LogSinc", LogSinc)
        .Secao("Email")
        .Chave("UltimoEnvio", UltimoEnvio);
}

TChavesArquivo TValoresConcentradorVendas::Chaves()
{
    return TChavesArquivo("ConcentradorVendas")
        .Chave("Ambiente", Ambiente)
        .Chave("Usuario", Usuario)
        .Chave("Senha", Senha)
        .Chave("IdEmpresa", IdEmpresa)
        .Chave("IdLocal", IdLocal)
        .Estrito("Sincronizacao", Sincronizacao);
}

TChavesArquivo TValoresECF::Chaves()
{
    return TChavesArquivo("ECF")
        .Chave("porta", Porta)
        .Chave("impressora", Impressora)
        .Chave("mensagem", Mensagem)
        .Chave("baud", Baud)
        .Chave("data", Data)
        .Chave("parity", Parity)
        .Chave("stop", Stop)
        .Chave("handShake", HandShake)
        .Chave("hardFlow", HardFlow)
        .Chave("softFlow", SoftFlow)
        .Chave("COOCancelavel", COOCancelavel)
        .Chave("Subtotal1", Subtotal1)
        .Chave("Subtotal2", Subtotal2)
        .Chave("EmitidoLX", EmitidoLX);
}

TChavesArquivo TValoresConcentrador::Chaves()
{
    return TChavesArquivo("concentrador").Chave("modelo", Modelo).Chave("porta", Porta).Chave("ip", IP).Chave("gravaLog", GravaLog);
}

TChavesArquivo TValoresPdv::Chaves() { return TChavesArquivo("pdv").Chave("estoqueTempoReal", EstoqueTempoReal); }

TChavesArquivo TValoresTerminal::Chaves()
{
    return TChavesArquivo("Terminal").Estrito("modelo", Modelo).Chave("porta", Porta).Chave("comutadora", Comutadora);
}

TChavesArquivo TValoresServidorREST::Chaves()
{
    // The port is bound as text here, whereas "AcessoREST" has a port of its own, held as a
    // number.
    return TChavesArquivo("ServidorREST")
        .Chave("ativar", Ativar)
        .Chave("porta", Porta)
        .Chave("mododesempenho", ModoDesempenho)
        .Chave("servidoronline", ServidorOnline);
}

TChavesArquivo TValoresTEF::Chaves()
{
    return TChavesArquivo("TEF")
        .Chave("AtivarTEF", AtivarTEF)
        .Chave("Tipo", Tipo)
        .Chave("CaminhoCupom", CaminhoCupom)
        .Estrito("PDV", PDV)
        .Chave("EnderecoIP", EnderecoIP)
        .Chave("NumeroTerminal", NumeroTerminal)
        .Estrito("PortaPinPad", PortaPinPad);
}

// Hides the base's LerChaves, which is not virtual, so the correction takes place because
// TConfigIni calls it through a TTEF pointer. Only memory is corrected: a stored Tipo of 5 is held
// as 0, while the file keeps its 5 until SetTipo writes.
void TTEF::LerChaves()
{
    TGrupoArquivo::LerChaves();
    if (fValores.Tipo != 0 && fValores.Tipo != 1) fValores.Tipo = 0;
}

TChavesArquivo TValoresSAT::Chaves() { return TChavesArquivo("SAT").Estrito("NumeroSessao", NumeroSessao); }

// Reads into a scratch record, so the number returned by NumeroSessao stays as loaded or last set.
// The 1 is placed in the record before its keys are bound and so serves as the default, and De
// picks the binding by the field's address.
int TSATIni::GetNumeroSessao()
{
    TValoresSAT atual;
    atual.NumeroSessao = 1;
    Carregar(atual.Chaves().De(&atual.NumeroSessao));
    return atual.NumeroSessao;
}

TChavesArquivo TValoresBalanca::Chaves()
{
    return TChavesArquivo("BALANCA")
        .Estrito("Modelo", Modelo)
        .Chave("Porta", Porta)
        .Estrito("Baud", Baud)
        .Estrito("Data", Data)
        .Estrito("Parity", Parity)
        .Estrito("Stop", Stop)
        .Estrito("HandShake", HandShake);
}

TChavesArquivo TValoresNFe::Chaves()
{
    return TChavesArquivo("NFE").Chave("UsarUniDANFE", UsarUniDANFE).Chave("CaminhoUniDANFE", CaminhoUniDANFE);
}

TValoresAcessoREST::TValoresAcessoREST()
    : Senha(QString::fromUtf16(NERP_ACESSO_REST_PADRAO)), Usuario(QString::fromUtf16(NERP_ACESSO_REST_PADRAO))
{
}

TChavesArquivo TValoresAcessoREST::Chaves()
{
    return TChavesArquivo("AcessoREST")
        .Estrito("Porta", Porta)
        .Chave("Senha", Senha)
        .Chave("Usuario", Usuario)
        .Chave("GravaLog", GravaLog);
}

// ---- TConfigIni

TConfigIni &TConfigIni::GetInstance()
{
    // The test and the creation run without a lock, so the first call has to finish before other
    // threads call this.
    if (!instancia()) {
        try {
            // The object is built before reset takes it. If the constructor raises, the pointer
            // stays null, the groups already created are freed by their own pointers, and the next
            // call starts afresh.
            instancia().reset(new TConfigIni());
        } catch (const Exception &e) {
            RethrowWithPrefix(QStringLiteral("TConfigIni.GetInstance: "), e);
        }
    }
    return *instancia();
}

void TConfigIni::DeleteInstance()
{
    // References obtained from GetInstance or from its group accessors dangle after this, so
    // callers must fetch them again.
    instancia().reset();
    EsquecerCaminho();
}

TConfigIni::~TConfigIni() = default;

// Reads every key in the order of the key table: TConfigIni's own keys in their record's order,
// each group whole where its first key comes, the group object created then.
TConfigIni::TConfigIni()
{
    // One table serves the whole constructor, so that lidas can count through it in several
    // stretches with the groups read in between.
    const TChavesArquivo local = fLocal.Chaves();
    qsizetype lidas = 0;
    // TConfigIni's own keys from the last one read up to the one of that field (all: nullptr).
    const auto lerLocaisAte = [&](const void *campo) {
        // Each call goes on where the last one stopped and includes the key of the field named:
        // after the stop at UltChecAtualizacao, the next call begins with the key bound behind it
        // and ends with AlertaRAC. The stops must come in the order TConfigLocal binds its keys,
        // because a field already passed would never match and the rest of the table would be read
        // at once.
        while (lidas < local.Lista().size()) {
            const TChaveArquivo &k = local.Lista()[lidas++];
            Carregar(k);
            if (k.Campo() == campo) return;
        }
    };
    // Plain new is needed here and for the groups below: their constructors are private and open
    // to TConfigIni as a friend, but not to std::make_unique.
    fConectorLocal.reset(new TConectorZeos(tcLocal, ChaveConfig()));
    fConectorLocal->LerChaves();
    fConectorServidor.reset(new TConectorZeos(tcServidor, ChaveConfig()));
    fConectorServidor->LerChaves();
    lerLocaisAte(&fLocal.UltChecAtualizacao);
    // Only the exact text "S" switches it on, so an absent key, which reads as empty, gives false.
    // The key lies in the local connection's section but is held by this object and not by the
    // connector.
    fSincronizar = LerCifrado(SecaoConnection, ChaveSincronizar, ChaveConfig(), acGeral) == QLatin1String("S");
    lerLocaisAte(&fLocal.AlertaRAC);
    fMiniImpressora.reset(new TMiniImpressora());
    fMiniImpressora->LerChaves();
    lerLocaisAte(&fLocal.BackupAutomatico);
    fImpressoraMatricial.reset(new TImpressoraMatricial());
    fImpressoraMatricial->LerChaves();
    lerLocaisAte(&fLocal.GerarResumoProduto);
    fServOnline.reset(new TServOnline());
    fServOnline->LerChaves();
    fConcentradorVendas.reset(new TConcentradorVendas());
    fConcentradorVendas->LerChaves();
    fECF.reset(new TECF());
    fECF->LerChaves();
    fConcentrador.reset(new TConcentrador());
    fConcentrador->LerChaves();
    lerLocaisAte(&fLocal.TelaECFAberta);
    fPdv.reset(new TPdv());
    fPdv->LerChaves();
    lerLocaisAte(&fLocal.AtivarImpressaoCozin);
    fTerminal.reset(new TTerminal());
    fTerminal->LerChaves();
    fServidorREST.reset(new TServidorREST());
    fServidorREST->LerChaves();
    fTEF.reset(new TTEF());
    fTEF->LerChaves();
    fSAT.reset(new TSATIni());
    fSAT->LerChaves();
    fBalanca.reset(new TBalanca());
    fBalanca->LerChaves();
    fNFE.reset(new TNFe());
    fNFE->LerChaves();
    fAcessoREST.reset(new TAcessoREST());
    fAcessoREST->LerChaves();
    // No bound field has a null address, so this reads on to the end of the table. A key added
    // there is picked up without a change to this constructor.
    lerLocaisAte(nullptr);
}

void TConfigIni::SetSincronizar(bool v)
{
    // Section, key name, cipher key and alphabet match those of the constructor's read, and have
    // to change together with it.
    GravarCifrado(SecaoConnection, ChaveSincronizar, v ? QStringLiteral("S") : QStringLiteral("N"), ChaveConfig(), acGeral);
    fSincronizar = v;
}
