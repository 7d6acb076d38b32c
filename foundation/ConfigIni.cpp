#include "foundation/ConfigIni.h"

#include "foundation/CifraConfig.h"
#include "foundation/ConfigBuild.h"
#include "foundation/SegredoConfig.h"
#include "platform/db/DatabaseError.h"
#include "platform/os/AppPaths.h"
#include "platform/os/IniFile.h"
#include "platform/values/Convert.h"
#include "platform/values/Exception.h"

#include <QFileInfo>
#include <cmath>
#include <optional>

enum class TForma { Texto, Inteiro, InteiroEstrito, Booleano, Dia, Moeda };

struct TChaveConfig {
    const char16_t *secao;
    const char16_t *chave;
    TForma forma;
    const char16_t *padrao;
    // A lenient integer that is not one gives this instead of the default, where they differ.
    const char16_t *invalido = nullptr;
};

namespace {

// The key table: one entry per key, shared by the load and the writer of its property, so that
// every writer writes the key its reader reads.
namespace k {
using F = TForma;
constexpr TChaveConfig UltChecAtualizacao{u"infoGeral", u"ultimaChecagemAtualizacao", F::Dia, u"0"};
constexpr TChaveConfig IdCaixa{u"InfoGeral", u"idCaixa", F::Inteiro, u"0"};
constexpr TChaveConfig AlertaRAC{u"infoGeral", u"alertaRAC", F::Dia, u"0"};
constexpr TChaveConfig MiniFabricante{u"MiniImpressora", u"fabricante", F::Inteiro, u"3", u"0"};
constexpr TChaveConfig MiniImpressora{u"MiniImpressora", u"impressora", F::Texto, u""};
constexpr TChaveConfig MiniPorta{u"MiniImpressora", u"porta", F::Texto, u"COM0"};
constexpr TChaveConfig MiniKeyCode1{u"MiniImpressora", u"keyCode1", F::InteiroEstrito, u"-1"};
constexpr TChaveConfig MiniKeyCode2{u"MiniImpressora", u"keyCode2", F::InteiroEstrito, u"-1"};
constexpr TChaveConfig MiniBaudRate{u"MiniImpressora", u"baudrate", F::InteiroEstrito, u"9600"};
constexpr TChaveConfig MiniLogoLateral{u"MiniImpressora", u"logoLateral", F::Booleano, u"False"};
constexpr TChaveConfig MiniQRCodeLateral{u"MiniImpressora", u"qrCodeLateral", F::Booleano, u"True"};
constexpr TChaveConfig MiniMensagem{u"MiniImpressora", u"mensagem", F::Texto, u"Volte Sempre!!!"};
constexpr TChaveConfig MiniGuilhotina{u"MiniImpressora", u"guilhotina", F::Booleano, u"False"};
constexpr TChaveConfig BaixaAutomatica{u"MiniImpressora", u"BaixaAutomatica", F::Booleano, u"True"};
constexpr TChaveConfig ImpComprovante{u"MiniImpressora", u"ImpComprovante", F::Booleano, u"True"};
constexpr TChaveConfig PreVisualizarCFeNFCe{u"MiniImpressora", u"PreVisualizarCFeNFCe", F::Booleano, u"False"};
constexpr TChaveConfig BackupAutomatico{u"InfoGeral", u"BackupAutomatico", F::Booleano, u"True"};
constexpr TChaveConfig MatricialTipo{u"ImpressaoMatricial", u"usar", F::Inteiro, u"0"};
constexpr TChaveConfig MatricialPorta{u"ImpressaoMatricial", u"porta", F::Texto, u""};
constexpr TChaveConfig MatricialPastaSpool{u"ImpressaoMatricial", u"pastaSpool", F::Texto, u""};
constexpr TChaveConfig TelaInicial{u"InfoGeral", u"TelaInicial", F::Inteiro, u"0"};
constexpr TChaveConfig GerarEntrega{u"vendas", u"GerarEntrega", F::Booleano, u"False"};
constexpr TChaveConfig TipoBalanca{u"InfoGeral", u"TipoBalanca", F::Inteiro, u"0"};
constexpr TChaveConfig GerarComprovante{u"comprovante_entrega_parcial", u"gerar_comprovante", F::Booleano, u"True"};
constexpr TChaveConfig GerarResumoCliente{u"comprovante_entrega_parcial", u"gerar_resumo_cliente", F::Booleano, u"False"};
constexpr TChaveConfig GerarResumoProduto{u"comprovante_entrega_parcial", u"gerar_resumo_produto", F::Booleano, u"True"};
constexpr TChaveConfig ServServiceName{u"sincserv", u"servicename", F::Texto, NERP_SINC_SERVICE_NAME};
constexpr TChaveConfig ServServiceDescription{u"sincserv", u"servicedescription", F::Texto, NERP_SINC_SERVICE_DESCRIPTION};
constexpr TChaveConfig ServTempoIntervalo{u"sincserv", u"tempoIntervalo", F::Inteiro, u"10"};
constexpr TChaveConfig ServLogSinc{u"sincserv", u"LogSinc", F::Booleano, u"False"};
constexpr TChaveConfig ServUltimoEnvio{u"Email", u"UltimoEnvio", F::Dia, u"0"};
constexpr TChaveConfig CVAmbiente{u"ConcentradorVendas", u"Ambiente", F::Texto, u""};
constexpr TChaveConfig CVUsuario{u"ConcentradorVendas", u"Usuario", F::Texto, u""};
constexpr TChaveConfig CVSenha{u"ConcentradorVendas", u"Senha", F::Texto, u""};
constexpr TChaveConfig CVIdEmpresa{u"ConcentradorVendas", u"IdEmpresa", F::Texto, u""};
constexpr TChaveConfig CVIdLocal{u"ConcentradorVendas", u"IdLocal", F::Texto, u""};
constexpr TChaveConfig CVSincronizacao{u"ConcentradorVendas", u"Sincronizacao", F::InteiroEstrito, u"0"};
constexpr TChaveConfig ECFPorta{u"ECF", u"porta", F::Inteiro, u"0"};
constexpr TChaveConfig ECFImpressora{u"ECF", u"impressora", F::Inteiro, u"-1"};
constexpr TChaveConfig ECFMensagem{u"ECF", u"mensagem", F::Texto, u""};
constexpr TChaveConfig ECFBaud{u"ECF", u"baud", F::Inteiro, u"115200"};
constexpr TChaveConfig ECFData{u"ECF", u"data", F::Inteiro, u"8"};
constexpr TChaveConfig ECFParity{u"ECF", u"parity", F::Inteiro, u"2"};
constexpr TChaveConfig ECFStop{u"ECF", u"stop", F::Inteiro, u"0"};
constexpr TChaveConfig ECFHandShake{u"ECF", u"handShake", F::Inteiro, u"2"};
constexpr TChaveConfig ECFHardFlow{u"ECF", u"hardFlow", F::Booleano, u"True"};
constexpr TChaveConfig ECFSoftFlow{u"ECF", u"softFlow", F::Booleano, u"False"};
constexpr TChaveConfig ECFCOOCancelavel{u"ECF", u"COOCancelavel", F::Inteiro, u"0"};
constexpr TChaveConfig ECFSubtotal1{u"ECF", u"Subtotal1", F::Moeda, u"0"};
constexpr TChaveConfig ECFSubtotal2{u"ECF", u"Subtotal2", F::Moeda, u"0"};
constexpr TChaveConfig ECFEmitidoLX{u"ECF", u"EmitidoLX", F::Booleano, u"False"};
constexpr TChaveConfig ConcModelo{u"concentrador", u"modelo", F::Inteiro, u"0"};
constexpr TChaveConfig ConcPorta{u"concentrador", u"porta", F::Texto, u"0"};
constexpr TChaveConfig ConcIP{u"concentrador", u"ip", F::Texto, u"127.0.0.1"};
constexpr TChaveConfig ConcGravaLog{u"concentrador", u"gravaLog", F::Booleano, u"False"};
constexpr TChaveConfig TelaECFAberta{u"InfoGeral", u"TelaECFAberta", F::Booleano, u"False"};
constexpr TChaveConfig PdvEstoqueTempoReal{u"pdv", u"estoqueTempoReal", F::Booleano, u"True"};
constexpr TChaveConfig AtivarConferenciaTer{u"NCHF", u"AtivarConferenciaTer", F::Booleano, u"False"};
constexpr TChaveConfig AtivarImpressaoCozin{u"NCHF", u"AtivarImpressaoCozinha", F::Booleano, u"False"};
constexpr TChaveConfig TermModelo{u"Terminal", u"modelo", F::InteiroEstrito, u"0"};
constexpr TChaveConfig TermPorta{u"Terminal", u"porta", F::Texto, u""};
constexpr TChaveConfig TermComutadora{u"Terminal", u"comutadora", F::Booleano, u"False"};
constexpr TChaveConfig RestAtivar{u"ServidorREST", u"ativar", F::Booleano, u"False"};
constexpr TChaveConfig RestPorta{u"ServidorREST", u"porta", F::Texto, u"9000"};
constexpr TChaveConfig RestModoDesempenho{u"ServidorREST", u"mododesempenho", F::Booleano, u"True"};
constexpr TChaveConfig RestServidorOnline{u"ServidorREST", u"servidoronline", F::Booleano, u"False"};
constexpr TChaveConfig TefAtivarTEF{u"TEF", u"AtivarTEF", F::Booleano, u"False"};
constexpr TChaveConfig TefTipo{u"TEF", u"Tipo", F::Inteiro, u"0"};
constexpr TChaveConfig TefCaminhoCupom{u"TEF", u"CaminhoCupom", F::Texto, u""};
constexpr TChaveConfig TefPDV{u"TEF", u"PDV", F::InteiroEstrito, u"1"};
constexpr TChaveConfig TefEnderecoIP{u"TEF", u"EnderecoIP", F::Texto, u"127.0.0.1"};
constexpr TChaveConfig TefNumeroTerminal{u"TEF", u"NumeroTerminal", F::Texto, u"SE000001"};
constexpr TChaveConfig TefPortaPinPad{u"TEF", u"PortaPinPad", F::InteiroEstrito, u"0"};
constexpr TChaveConfig SatNumeroSessao{u"SAT", u"NumeroSessao", F::InteiroEstrito, u"0"};
constexpr TChaveConfig SatNumeroSessaoAtual{u"SAT", u"NumeroSessao", F::InteiroEstrito, u"1"};
constexpr TChaveConfig BalModelo{u"BALANCA", u"Modelo", F::InteiroEstrito, u"0"};
constexpr TChaveConfig BalPorta{u"BALANCA", u"Porta", F::Texto, u"COM1"};
constexpr TChaveConfig BalBaud{u"BALANCA", u"Baud", F::InteiroEstrito, u"9600"};
constexpr TChaveConfig BalData{u"BALANCA", u"Data", F::InteiroEstrito, u"8"};
constexpr TChaveConfig BalParity{u"BALANCA", u"Parity", F::InteiroEstrito, u"0"};
constexpr TChaveConfig BalStop{u"BALANCA", u"Stop", F::InteiroEstrito, u"0"};
constexpr TChaveConfig BalHandShake{u"BALANCA", u"HandShake", F::InteiroEstrito, u"0"};
constexpr TChaveConfig NfeUsarUniDANFE{u"NFE", u"UsarUniDANFE", F::Booleano, u"False"};
constexpr TChaveConfig NfeCaminhoUniDANFE{u"NFE", u"CaminhoUniDANFE", F::Texto, u""};
constexpr TChaveConfig RestAcPorta{u"AcessoREST", u"Porta", F::InteiroEstrito, u"8082"};
constexpr TChaveConfig RestAcSenha{u"AcessoREST", u"Senha", F::Texto, NERP_ACESSO_REST_PADRAO};
constexpr TChaveConfig RestAcUsuario{u"AcessoREST", u"Usuario", F::Texto, NERP_ACESSO_REST_PADRAO};
constexpr TChaveConfig RestAcGravaLog{u"AcessoREST", u"GravaLog", F::Booleano, u"False"};
constexpr TChaveConfig BloquearFinalizacao{u"vendas", u"BloquearFinalizacao", F::Booleano, u"False"};
}  // namespace k

const QString SecaoConnection = QStringLiteral("Connection");
const QString SecaoServidor = QStringLiteral("Servidor");
const QString ChaveSincronizar = QStringLiteral("sincronizar");

QString &caminhoConfig()
{
    static QString caminho;
    return caminho;
}

std::unique_ptr<TConfigIni> &instancia()
{
    static std::unique_ptr<TConfigIni> i;
    return i;
}

QString s(const char16_t *t) { return QString::fromUtf16(t); }

// "True"/"False" in any case, or a number (0 false); anything else is not a Boolean.
bool textoParaBooleano(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    bool ok = false;
    const double n = t.toDouble(&ok);
    if (!ok) throw EConvertError(QStringLiteral("'%1' não é um valor booleano válido").arg(texto));
    return n != 0;
}

QString booleanoParaTexto(bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); }

}  // namespace

// ---- TBaseConfig

QString TBaseConfig::CaminhoConfig()
{
    if (caminhoConfig().isEmpty()) caminhoConfig() = AppPath(QStringLiteral("NERP.cfg"));
    return caminhoConfig();
}

void TBaseConfig::EsquecerCaminho() { caminhoConfig().clear(); }

Variant TBaseConfig::LerValor(const QString &secao, const QString &chave, const Variant &padrao, const QString &arquivo)
{
    const QString caminho = arquivo.isEmpty() ? CaminhoConfig() : arquivo;
    if (!QFileInfo::exists(caminho)) fNewConfig = true;
    return IniFile::ReadString(caminho, secao, chave, padrao.toString());
}

void TBaseConfig::GravarValor(const QString &secao, const QString &chave, const Variant &valor, const QString &arquivo)
{
    const QString caminho = arquivo.isEmpty() ? CaminhoConfig() : arquivo;
    if (!QFileInfo::exists(caminho)) fNewConfig = true;
    IniFile::WriteString(caminho, secao, chave, valor.toString());
}

void TBaseConfig::GravarValores(const QString &secao, const QList<std::pair<QString, QString>> &valores)
{
    const QString caminho = CaminhoConfig();
    if (!QFileInfo::exists(caminho)) fNewConfig = true;
    IniFile::WriteStrings(caminho, secao, valores);
}

void TBaseConfig::Carregar(const TChaveConfig &k, QString &campo)
{
    campo = LerValor(s(k.secao), s(k.chave), s(k.padrao)).toString();
}

void TBaseConfig::Carregar(const TChaveConfig &k, int &campo)
{
    const QString texto = LerValor(s(k.secao), s(k.chave), s(k.padrao)).toString();
    if (k.forma == TForma::InteiroEstrito) campo = StrToInt(texto);
    else campo = StrToIntDef(texto, StrToInt(s(k.invalido ? k.invalido : k.padrao)));
}

void TBaseConfig::Carregar(const TChaveConfig &k, bool &campo)
{
    campo = textoParaBooleano(LerValor(s(k.secao), s(k.chave), s(k.padrao)).toString());
}

void TBaseConfig::Carregar(const TChaveConfig &k, TDateTime &campo)
{
    // A day number with a fraction is not an integer and reads as 0.
    campo = TDateTime(StrToIntDef(LerValor(s(k.secao), s(k.chave), s(k.padrao)).toString(), 0));
}

void TBaseConfig::Carregar(const TChaveConfig &k, Currency &campo)
{
    campo = Currency::parse(LerValor(s(k.secao), s(k.chave), s(k.padrao)).toString(), QLatin1Char(',')).value_or(Currency());
}

void TBaseConfig::Atribuir(const TChaveConfig &k, QString &campo, const QString &valor)
{
    GravarValor(s(k.secao), s(k.chave), valor);
    campo = valor;
}

void TBaseConfig::Atribuir(const TChaveConfig &k, int &campo, int valor)
{
    GravarValor(s(k.secao), s(k.chave), QString::number(valor));
    campo = valor;
}

void TBaseConfig::Atribuir(const TChaveConfig &k, bool &campo, bool valor)
{
    GravarValor(s(k.secao), s(k.chave), booleanoParaTexto(valor));
    campo = valor;
}

void TBaseConfig::Atribuir(const TChaveConfig &k, TDateTime &campo, TDateTime valor)
{
    GravarValor(s(k.secao), s(k.chave), QString::number(qint64(std::floor(valor.Value()))));
    campo = valor;
}

void TBaseConfig::Atribuir(const TChaveConfig &k, Currency &campo, Currency valor)
{
    GravarValor(s(k.secao), s(k.chave), valor.toString(QLatin1Char(',')));
    campo = valor;
}

QString TBaseConfig::LerCifrado(const QString &secao, const QString &chave, const TChaveInstalacao &cifra, int alfabeto)
{
    const QString texto = LerValor(secao, chave, QString()).toString();
    if (texto.isEmpty()) return QString();
    // A scrambled value cut short still unscrambles, into another value: it is read whole or not at all.
    if (!IniFile::LineComplete(CaminhoConfig(), secao, chave))
        throw Exception(QStringLiteral("O valor de %1/%2 em NERP.cfg está incompleto.").arg(secao, chave));
    return DecifrarSegredo(texto, cifra, alfabeto, secao + QLatin1Char('/') + chave);
}

void TBaseConfig::GravarCifrado(const QString &secao, const QString &chave, const QString &valor, const TChaveInstalacao &cifra,
                                int alfabeto)
{
    GravarValor(secao, chave, CifrarSegredo(valor, cifra, alfabeto, secao + QLatin1Char('/') + chave));
}

// ---- TConectorZeos

QString TConectorZeos::Secao() const { return fTipo == tcLocal ? SecaoConnection : SecaoServidor; }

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
    bool ok = porta.isEmpty();
    fPort = ok ? 3306 : porta.toInt(&ok);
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
    const QList<std::pair<QString, QString>> valores{
        cifrado("HostName", HostName, acEndereco), cifrado("Port", QString::number(Port), acGeral),
        cifrado("Database", Database, acGeral), cifrado("User", User, acGeral), cifrado("Password", Password, acGeral)};
    GravarValores(secao, valores);
    fHostName = HostName;
    fPort = Port;
    fDatabase = Database;
    fUser = User;
    fPassword = Password;
}

void TConectorZeos::SetPort(int v)
{
    GravarCifrado(Secao(), QStringLiteral("Port"), QString::number(v), fKey, acGeral);
    fPort = v;
}

// ---- groups

void TMiniImpressora::LerChaves()
{
    Carregar(k::MiniFabricante, fValores.Fabricante);
    Carregar(k::MiniImpressora, fValores.Impressora);
    Carregar(k::MiniPorta, fValores.Porta);
    Carregar(k::MiniKeyCode1, fValores.KeyCode1);
    Carregar(k::MiniKeyCode2, fValores.KeyCode2);
    Carregar(k::MiniBaudRate, fValores.BaudRate);
    Carregar(k::MiniLogoLateral, fValores.LogoLateral);
    Carregar(k::MiniQRCodeLateral, fValores.QRCodeLateral);
    Carregar(k::MiniMensagem, fValores.Mensagem);
    Carregar(k::MiniGuilhotina, fValores.Guilhotina);
}
void TMiniImpressora::SetFabricante(int v) { Atribuir(k::MiniFabricante, fValores.Fabricante, v); }
void TMiniImpressora::SetImpressora(const QString &v) { Atribuir(k::MiniImpressora, fValores.Impressora, v); }
void TMiniImpressora::SetPorta(const QString &v) { Atribuir(k::MiniPorta, fValores.Porta, v); }
void TMiniImpressora::SetKeyCode1(int v) { Atribuir(k::MiniKeyCode1, fValores.KeyCode1, v); }
void TMiniImpressora::SetKeyCode2(int v) { Atribuir(k::MiniKeyCode2, fValores.KeyCode2, v); }
void TMiniImpressora::SetBaudRate(int v) { Atribuir(k::MiniBaudRate, fValores.BaudRate, v); }
void TMiniImpressora::SetLogoLateral(bool v) { Atribuir(k::MiniLogoLateral, fValores.LogoLateral, v); }
void TMiniImpressora::SetQRCodeLateral(bool v) { Atribuir(k::MiniQRCodeLateral, fValores.QRCodeLateral, v); }
void TMiniImpressora::SetMensagem(const QString &v) { Atribuir(k::MiniMensagem, fValores.Mensagem, v); }
void TMiniImpressora::SetGuilhotina(bool v) { Atribuir(k::MiniGuilhotina, fValores.Guilhotina, v); }

void TImpressoraMatricial::LerChaves()
{
    Carregar(k::MatricialTipo, fTipo);
    Carregar(k::MatricialPorta, fPorta);
    Carregar(k::MatricialPastaSpool, fPastaSpool);
}
void TImpressoraMatricial::SetTipo(int v) { Atribuir(k::MatricialTipo, fTipo, v); }
void TImpressoraMatricial::SetPorta(const QString &v) { Atribuir(k::MatricialPorta, fPorta, v); }
void TImpressoraMatricial::SetPastaSpool(const QString &v) { Atribuir(k::MatricialPastaSpool, fPastaSpool, v); }

void TServOnline::LerChaves()
{
    Carregar(k::ServServiceName, fServiceName);
    Carregar(k::ServServiceDescription, fServiceDescription);
    Carregar(k::ServTempoIntervalo, fTempoIntervalo);
    Carregar(k::ServLogSinc, fLogSinc);
    Carregar(k::ServUltimoEnvio, fUltimoEnvio);
}
void TServOnline::SetServiceName(const QString &v) { Atribuir(k::ServServiceName, fServiceName, v); }
void TServOnline::SetServiceDescription(const QString &v) { Atribuir(k::ServServiceDescription, fServiceDescription, v); }
void TServOnline::SetTempoIntervalo(int v) { Atribuir(k::ServTempoIntervalo, fTempoIntervalo, v); }
void TServOnline::SetLogSinc(bool v) { Atribuir(k::ServLogSinc, fLogSinc, v); }
void TServOnline::SetUltimoEnvio(TDateTime v) { Atribuir(k::ServUltimoEnvio, fUltimoEnvio, v); }

void TConcentradorVendas::LerChaves()
{
    Carregar(k::CVAmbiente, fAmbiente);
    Carregar(k::CVUsuario, fUsuario);
    Carregar(k::CVSenha, fSenha);
    Carregar(k::CVIdEmpresa, fIdEmpresa);
    Carregar(k::CVIdLocal, fIdLocal);
    Carregar(k::CVSincronizacao, fSincronizacao);
}
void TConcentradorVendas::SetAmbiente(const QString &v) { Atribuir(k::CVAmbiente, fAmbiente, v); }
void TConcentradorVendas::SetUsuario(const QString &v) { Atribuir(k::CVUsuario, fUsuario, v); }
void TConcentradorVendas::SetSenha(const QString &v) { Atribuir(k::CVSenha, fSenha, v); }
void TConcentradorVendas::SetIdEmpresa(const QString &v) { Atribuir(k::CVIdEmpresa, fIdEmpresa, v); }
void TConcentradorVendas::SetIdLocal(const QString &v) { Atribuir(k::CVIdLocal, fIdLocal, v); }
void TConcentradorVendas::SetSincronizacao(int v) { Atribuir(k::CVSincronizacao, fSincronizacao, v); }

void TECF::LerChaves()
{
    Carregar(k::ECFPorta, fPorta);
    Carregar(k::ECFImpressora, fImpressora);
    Carregar(k::ECFMensagem, fMensagem);
    Carregar(k::ECFBaud, fBaud);
    Carregar(k::ECFData, fData);
    Carregar(k::ECFParity, fParity);
    Carregar(k::ECFStop, fStop);
    Carregar(k::ECFHandShake, fHandShake);
    Carregar(k::ECFHardFlow, fHardFlow);
    Carregar(k::ECFSoftFlow, fSoftFlow);
    Carregar(k::ECFCOOCancelavel, fCOOCancelavel);
    Carregar(k::ECFSubtotal1, fSubtotal1);
    Carregar(k::ECFSubtotal2, fSubtotal2);
    Carregar(k::ECFEmitidoLX, fEmitidoLX);
}
void TECF::SetPorta(int v) { Atribuir(k::ECFPorta, fPorta, v); }
void TECF::SetImpressora(int v) { Atribuir(k::ECFImpressora, fImpressora, v); }
void TECF::SetMensagem(const QString &v) { Atribuir(k::ECFMensagem, fMensagem, v); }
void TECF::SetBaud(int v) { Atribuir(k::ECFBaud, fBaud, v); }
void TECF::SetData(int v) { Atribuir(k::ECFData, fData, v); }
void TECF::SetParity(int v) { Atribuir(k::ECFParity, fParity, v); }
void TECF::SetStop(int v) { Atribuir(k::ECFStop, fStop, v); }
void TECF::SetHandShake(int v) { Atribuir(k::ECFHandShake, fHandShake, v); }
void TECF::SetHardFlow(bool v) { Atribuir(k::ECFHardFlow, fHardFlow, v); }
void TECF::SetSoftFlow(bool v) { Atribuir(k::ECFSoftFlow, fSoftFlow, v); }
void TECF::SetCOOCancelavel(int v) { Atribuir(k::ECFCOOCancelavel, fCOOCancelavel, v); }
void TECF::SetSubtotal1(Currency v) { Atribuir(k::ECFSubtotal1, fSubtotal1, v); }
void TECF::SetSubtotal2(Currency v) { Atribuir(k::ECFSubtotal2, fSubtotal2, v); }
void TECF::SetEmitidoLX(bool v) { Atribuir(k::ECFEmitidoLX, fEmitidoLX, v); }

void TConcentrador::LerChaves()
{
    Carregar(k::ConcModelo, fModelo);
    Carregar(k::ConcPorta, fPorta);
    Carregar(k::ConcIP, fIP);
    Carregar(k::ConcGravaLog, fGravaLog);
}
void TConcentrador::SetModelo(int v) { Atribuir(k::ConcModelo, fModelo, v); }
void TConcentrador::SetPorta(const QString &v) { Atribuir(k::ConcPorta, fPorta, v); }
void TConcentrador::SetIP(const QString &v) { Atribuir(k::ConcIP, fIP, v); }
void TConcentrador::SetGravaLog(bool v) { Atribuir(k::ConcGravaLog, fGravaLog, v); }

void TPdv::LerChaves() { Carregar(k::PdvEstoqueTempoReal, fEstoqueTempoReal); }
void TPdv::SetEstoqueTempoReal(bool v) { Atribuir(k::PdvEstoqueTempoReal, fEstoqueTempoReal, v); }

void TTerminal::LerChaves()
{
    Carregar(k::TermModelo, fModelo);
    Carregar(k::TermPorta, fPorta);
    Carregar(k::TermComutadora, fComutadora);
}
void TTerminal::SetModelo(int v) { Atribuir(k::TermModelo, fModelo, v); }
void TTerminal::SetPorta(const QString &v) { Atribuir(k::TermPorta, fPorta, v); }
void TTerminal::SetComutadora(bool v) { Atribuir(k::TermComutadora, fComutadora, v); }

void TServidorREST::LerChaves()
{
    Carregar(k::RestAtivar, fAtivar);
    Carregar(k::RestPorta, fPorta);
    Carregar(k::RestModoDesempenho, fModoDesempenho);
    Carregar(k::RestServidorOnline, fServidorOnline);
}
void TServidorREST::SetAtivar(bool v) { Atribuir(k::RestAtivar, fAtivar, v); }
void TServidorREST::SetPorta(const QString &v) { Atribuir(k::RestPorta, fPorta, v); }
void TServidorREST::SetModoDesempenho(bool v) { Atribuir(k::RestModoDesempenho, fModoDesempenho, v); }
void TServidorREST::SetServidorOnline(bool v) { Atribuir(k::RestServidorOnline, fServidorOnline, v); }

void TTEF::LerChaves()
{
    Carregar(k::TefAtivarTEF, fAtivarTEF);
    Carregar(k::TefTipo, fTipo);
    if (fTipo != 0 && fTipo != 1) fTipo = 0;
    Carregar(k::TefCaminhoCupom, fCaminhoCupom);
    Carregar(k::TefPDV, fPDV);
    Carregar(k::TefEnderecoIP, fEnderecoIP);
    Carregar(k::TefNumeroTerminal, fNumeroTerminal);
    Carregar(k::TefPortaPinPad, fPortaPinPad);
}
void TTEF::SetAtivarTEF(bool v) { Atribuir(k::TefAtivarTEF, fAtivarTEF, v); }
void TTEF::SetTipo(int v) { Atribuir(k::TefTipo, fTipo, v); }
void TTEF::SetCaminhoCupom(const QString &v) { Atribuir(k::TefCaminhoCupom, fCaminhoCupom, v); }
void TTEF::SetPDV(int v) { Atribuir(k::TefPDV, fPDV, v); }
void TTEF::SetEnderecoIP(const QString &v) { Atribuir(k::TefEnderecoIP, fEnderecoIP, v); }
void TTEF::SetNumeroTerminal(const QString &v) { Atribuir(k::TefNumeroTerminal, fNumeroTerminal, v); }
void TTEF::SetPortaPinPad(int v) { Atribuir(k::TefPortaPinPad, fPortaPinPad, v); }

void TSATIni::LerChaves() { Carregar(k::SatNumeroSessao, fNumeroSessao); }
void TSATIni::SetNumeroSessao(int v) { Atribuir(k::SatNumeroSessao, fNumeroSessao, v); }
int TSATIni::GetNumeroSessao()
{
    int n = 0;
    Carregar(k::SatNumeroSessaoAtual, n);
    return n;
}

void TBalanca::LerChaves()
{
    Carregar(k::BalModelo, fModelo);
    Carregar(k::BalPorta, fPorta);
    Carregar(k::BalBaud, fBaud);
    Carregar(k::BalData, fData);
    Carregar(k::BalParity, fParity);
    Carregar(k::BalStop, fStop);
    Carregar(k::BalHandShake, fHandShake);
}
void TBalanca::SetModelo(int v) { Atribuir(k::BalModelo, fModelo, v); }
void TBalanca::SetPorta(const QString &v) { Atribuir(k::BalPorta, fPorta, v); }
void TBalanca::SetBaud(int v) { Atribuir(k::BalBaud, fBaud, v); }
void TBalanca::SetData(int v) { Atribuir(k::BalData, fData, v); }
void TBalanca::SetParity(int v) { Atribuir(k::BalParity, fParity, v); }
void TBalanca::SetStop(int v) { Atribuir(k::BalStop, fStop, v); }
void TBalanca::SetHandShake(int v) { Atribuir(k::BalHandShake, fHandShake, v); }

void TNFe::LerChaves()
{
    Carregar(k::NfeUsarUniDANFE, fUsarUniDANFE);
    Carregar(k::NfeCaminhoUniDANFE, fCaminhoUniDANFE);
}
void TNFe::SetUsarUniDANFE(bool v) { Atribuir(k::NfeUsarUniDANFE, fUsarUniDANFE, v); }
void TNFe::SetCaminhoUniDANFE(const QString &v) { Atribuir(k::NfeCaminhoUniDANFE, fCaminhoUniDANFE, v); }

void TAcessoREST::LerChaves()
{
    Carregar(k::RestAcPorta, fPorta);
    Carregar(k::RestAcSenha, fSenha);
    Carregar(k::RestAcUsuario, fUsuario);
    Carregar(k::RestAcGravaLog, fGravaLog);
}
void TAcessoREST::SetPorta(int v) { Atribuir(k::RestAcPorta, fPorta, v); }
void TAcessoREST::SetSenha(const QString &v) { Atribuir(k::RestAcSenha, fSenha, v); }
void TAcessoREST::SetUsuario(const QString &v) { Atribuir(k::RestAcUsuario, fUsuario, v); }
void TAcessoREST::SetGravaLog(bool v) { Atribuir(k::RestAcGravaLog, fGravaLog, v); }

// ---- TConfigIni

TConfigIni &TConfigIni::GetInstance()
{
    if (!instancia()) {
        try {
            instancia().reset(new TConfigIni());
        } catch (const Exception &e) {
            RethrowWithPrefix(QStringLiteral("TConfigIni.GetInstance: "), e);
        }
    }
    return *instancia();
}

void TConfigIni::DeleteInstance()
{
    instancia().reset();
    EsquecerCaminho();
}

TConfigIni::~TConfigIni() = default;

// Reads every key in the order of the key table; group objects are created as their first key
// is reached.
TConfigIni::TConfigIni()
{
    fConectorLocal.reset(new TConectorZeos(tcLocal, ChaveConfig()));
    fConectorLocal->LerChaves();
    fConectorServidor.reset(new TConectorZeos(tcServidor, ChaveConfig()));
    fConectorServidor->LerChaves();
    Carregar(k::UltChecAtualizacao, fUltChecAtualizacao);
    fSincronizar = LerCifrado(SecaoConnection, ChaveSincronizar, ChaveConfig(), acGeral) == QLatin1String("S");
    Carregar(k::IdCaixa, fIdCaixa);
    Carregar(k::AlertaRAC, fAlertaRAC);
    fMiniImpressora.reset(new TMiniImpressora());
    fMiniImpressora->LerChaves();
    Carregar(k::BaixaAutomatica, fBaixaAutomatica);
    Carregar(k::ImpComprovante, fImpComprovante);
    Carregar(k::PreVisualizarCFeNFCe, fPreVisualizarCFeNFCe);
    Carregar(k::BackupAutomatico, fBackupAutomatico);
    fImpressoraMatricial.reset(new TImpressoraMatricial());
    fImpressoraMatricial->LerChaves();
    Carregar(k::TelaInicial, fTelaInicial);
    Carregar(k::GerarEntrega, fGerarEntrega);
    Carregar(k::TipoBalanca, fTipoBalanca);
    Carregar(k::GerarComprovante, fGerarComprovante);
    Carregar(k::GerarResumoCliente, fGerarResumoCliente);
    Carregar(k::GerarResumoProduto, fGerarResumoProduto);
    fServOnline.reset(new TServOnline());
    fServOnline->LerChaves();
    fConcentradorVendas.reset(new TConcentradorVendas());
    fConcentradorVendas->LerChaves();
    fECF.reset(new TECF());
    fECF->LerChaves();
    fConcentrador.reset(new TConcentrador());
    fConcentrador->LerChaves();
    Carregar(k::TelaECFAberta, fTelaECFAberta);
    fPdv.reset(new TPdv());
    fPdv->LerChaves();
    Carregar(k::AtivarConferenciaTer, fAtivarConferenciaTer);
    Carregar(k::AtivarImpressaoCozin, fAtivarImpressaoCozin);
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
    Carregar(k::BloquearFinalizacao, fBloquearFinalizacao);
}

void TConfigIni::SetUltChecAtualizacao(TDateTime v) { Atribuir(k::UltChecAtualizacao, fUltChecAtualizacao, v); }
void TConfigIni::SetIdCaixa(int v) { Atribuir(k::IdCaixa, fIdCaixa, v); }
void TConfigIni::SetAlertaRAC(TDateTime v) { Atribuir(k::AlertaRAC, fAlertaRAC, v); }
void TConfigIni::SetBaixaAutomatica(bool v) { Atribuir(k::BaixaAutomatica, fBaixaAutomatica, v); }
void TConfigIni::SetImpComprovante(bool v) { Atribuir(k::ImpComprovante, fImpComprovante, v); }
void TConfigIni::SetPreVisualizarCFeNFCe(bool v) { Atribuir(k::PreVisualizarCFeNFCe, fPreVisualizarCFeNFCe, v); }
void TConfigIni::SetBackupAutomatico(bool v) { Atribuir(k::BackupAutomatico, fBackupAutomatico, v); }
void TConfigIni::SetTelaInicial(int v) { Atribuir(k::TelaInicial, fTelaInicial, v); }
void TConfigIni::SetGerarEntrega(bool v) { Atribuir(k::GerarEntrega, fGerarEntrega, v); }
void TConfigIni::SetTipoBalanca(int v) { Atribuir(k::TipoBalanca, fTipoBalanca, v); }
void TConfigIni::SetGerarComprovante(bool v) { Atribuir(k::GerarComprovante, fGerarComprovante, v); }
void TConfigIni::SetGerarResumoCliente(bool v) { Atribuir(k::GerarResumoCliente, fGerarResumoCliente, v); }
void TConfigIni::SetGerarResumoProduto(bool v) { Atribuir(k::GerarResumoProduto, fGerarResumoProduto, v); }
void TConfigIni::SetTelaECFAberta(bool v) { Atribuir(k::TelaECFAberta, fTelaECFAberta, v); }
void TConfigIni::SetAtivarConferenciaTer(bool v) { Atribuir(k::AtivarConferenciaTer, fAtivarConferenciaTer, v); }
void TConfigIni::SetAtivarImpressaoCozin(bool v) { Atribuir(k::AtivarImpressaoCozin, fAtivarImpressaoCozin, v); }
void TConfigIni::SetBloquearFinalizacao(bool v) { Atribuir(k::BloquearFinalizacao, fBloquearFinalizacao, v); }

void TConfigIni::SetSincronizar(bool v)
{
    GravarCifrado(SecaoConnection, ChaveSincronizar, v ? QStringLiteral("S") : QStringLiteral("N"), ChaveConfig(), acGeral);
    fSincronizar = v;
}
