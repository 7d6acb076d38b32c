#include "shell/forms/Programa.h"

#include "finance/ControleCaixa.h"
#include "finance/forms/TelasCaixaForms.h"
#include "foundation/Aviso.h"
#include "foundation/DM1.h"
#include "foundation/MsgBox.h"
#include "foundation/Status.h"
#include "foundation/forms/MDI.h"
#include "platform/print/SpoolerPrinter.h"
#include "platform/ui/QtDialogs.h"
#include "printers/ConfigMiniImpressora.h"
#include "sales/forms/EstoqueJanelasQt.h"
#include "sales/forms/EstoqueTela.h"
#include "shell/IndiceGuardado.h"
#include "shell/ModosAuxiliares.h"
#include "shell/ValoresPrograma.h"
#include "shell/forms/Abertura.h"
#include "shell/forms/Principal.h"

#include <QApplication>
#include <QEventLoop>
#include <QScreen>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler gMensagensQt = nullptr;

// While the window system starts: Qt ends the process with a core dump when it finds no display;
// the station says what it needs instead and ends with an error status.
void SemTela(QtMsgType tipo, const QMessageLogContext &contexto, const QString &texto)
{
    if (tipo != QtFatalMsg) {
        gMensagensQt(tipo, contexto, texto);
        return;
    }
    std::fputs("nerp: a estação precisa de uma tela para abrir (DISPLAY ou WAYLAND_DISPLAY não dá acesso a nenhuma).\n", stderr);
    std::_Exit(1);
}

}  // namespace

std::unique_ptr<TfrmPrincipal> IniciarPrograma(std::unique_ptr<TDM1> &dm)
{
    auto abertura = std::make_unique<TfrmAbertura>();
    abertura->show();
    SetLabelStatus(abertura.get());

    gAguardandoAbertura = true;
    while (gAguardandoAbertura) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

    SetApplicationTitle(QStringLiteral("Nuvora PV"));
    dm = std::make_unique<TDM1>();
    dm->Inicio.CriarMDI = [] { MDI(); };
    dm->Inicio.Avisar = PerguntarOpcoes;
    dm->Inicio.CriarControleCaixa = [](TFDConnection &conexao) {
        // The vouchers read the receipt printers' settings as the settings screen left them.
        TControleCaixa &caixa = TControleCaixa::GetInstance(&conexao);
        caixa.SetConfigMiniImpressora([] { return LerConfigMiniImpressora(TConfigIni::GetInstance()); });
        caixa.SetTelas(TelasCaixaForms());
    };
    dm->ChkBanco();
    std::unique_ptr<TfrmPrincipal> principal;
    if (dm->ConexaoPronta()) {
        dm->CriaUpdateSQL();
        principal = std::make_unique<TfrmPrincipal>(*dm);
    }

    abertura->hide();
    SetLabelStatus(nullptr);
    abertura.reset();
    if (principal) {
        // The window manager maximises; where none runs (a kiosk session, a bare X server) the
        // window still takes the screen's free area rather than staying at its minimum.
        if (const QScreen *tela = principal->screen()) principal->setGeometry(tela->availableGeometry());
        principal->showMaximized();
    }
    return principal;
}

int ExecutarPrograma(int argc, char *argv[])
{
    // The helper modes need no display.
    for (int i = 1; i < argc; ++i) {
        const QByteArray modo(argv[i]);
        if (modo != "--write-config" && modo != "--criar-operador" && modo != "--senha-liberacao" && modo != "--senha-email" &&
            modo != "--codigo-suporte" && modo != "--gerar-chave")
            continue;
        QCoreApplication app(argc, argv);
        QTextStream entrada(stdin), saida(stdout);
        if (modo == "--write-config") return GravarConexao(entrada);
        if (modo == "--senha-email") return GravarSenhaEmail(entrada, saida);
        if (modo == "--codigo-suporte") return MostrarCodigoSuporte(saida);
        if (modo == "--gerar-chave") return GerarChaveDaInstalacao(saida);
        return modo == "--criar-operador" ? CriarOperador(entrada, saida) : GravarSenhaDeLiberacao(entrada, saida);
    }

    gMensagensQt = qInstallMessageHandler(SemTela);
    QApplication app(argc, argv);
    qInstallMessageHandler(gMensagensQt);
    QApplication::setApplicationName(QStringLiteral("NERP"));
    QtDialogs dialogos;
    SetDialogService(&dialogos);
    // The receipt printers' page jobs go through Qt's printing, which the business libraries do not link.
    InstallSpoolerPrinter();
    TEstoqueJanelasQt janelasEstoque;
    // The item form's product list finds its rows through the product search's texts.
    TCargaIndice cargaProdutos;
    janelasEstoque.RestringirProdutos = [&cargaProdutos](const TPedidoBusca &pedido, const QStringList &linhas, TFDConnection &conexao) {
        return RestringirListaProdutos(pedido, linhas, conexao, cargaProdutos);
    };
    SetEstoqueJanelas(&janelasEstoque);
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TfrmPrincipal> principal = IniciarPrograma(dm);
    const int codigo = principal ? QApplication::exec() : 1;
    principal.reset();
    SetEstoqueJanelas(nullptr);
    SetDialogService(nullptr);
    return codigo;
}
