#include "shell/forms/Programa.h"

#include "finance/ControleCaixa.h"
#include "foundation/DM1.h"
#include "foundation/MsgBox.h"
#include "foundation/Status.h"
#include "foundation/forms/MDI.h"
#include "platform/ui/QtDialogs.h"
#include "shell/ModosAuxiliares.h"
#include "shell/ValoresPrograma.h"
#include "shell/forms/Abertura.h"
#include "shell/forms/Principal.h"

#include <QApplication>
#include <QEventLoop>
#include <QTextStream>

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
    dm->Inicio.CriarControleCaixa = [](TFDConnection &conexao) { TControleCaixa::GetInstance(&conexao); };
    dm->ChkBanco();
    std::unique_ptr<TfrmPrincipal> principal;
    if (dm->ConexaoPronta()) {
        dm->CriaUpdateSQL();
        principal = std::make_unique<TfrmPrincipal>(*dm);
    }

    abertura->hide();
    SetLabelStatus(nullptr);
    abertura.reset();
    if (principal) principal->showMaximized();
    return principal;
}

int ExecutarPrograma(int argc, char *argv[])
{
    // The helper modes need no display.
    for (int i = 1; i < argc; ++i) {
        const QByteArray modo(argv[i]);
        if (modo != "--write-config" && modo != "--criar-operador" && modo != "--senha-liberacao") continue;
        QCoreApplication app(argc, argv);
        QTextStream entrada(stdin), saida(stdout);
        if (modo == "--write-config") return GravarConexao(entrada);
        return modo == "--criar-operador" ? CriarOperador(entrada, saida) : GravarSenhaDeLiberacao(entrada, saida);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("NERP"));
    QtDialogs dialogos;
    SetDialogService(&dialogos);
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TfrmPrincipal> principal = IniciarPrograma(dm);
    const int codigo = principal ? QApplication::exec() : 1;
    principal.reset();
    SetDialogService(nullptr);
    return codigo;
}
