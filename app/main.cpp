#include "finance/ControleCaixa.h"
#include "foundation/CifraConfig.h"
#include "foundation/ConfigIni.h"
#include "foundation/DM1.h"
#include "foundation/MsgBox.h"
#include "foundation/Versao.h"
#include "platform/os/AppPaths.h"
#include "platform/ui/QtDialogs.h"
#include "platform/values/Exception.h"

#include <QApplication>
#include <QMap>
#include <QTextStream>
#include <cstdio>

namespace {

// nerp --write-config: writes the "Servidor" connection of NERP.cfg, scrambled as the station
// reads it, from "name=value" lines on standard input (host, port, database, user, password),
// so that no password stands on a command line. scripts/run writes the demo's file with it.
int GravarConexao()
{
    QMap<QString, QString> v;
    QTextStream entrada(stdin);
    for (QString linha; entrada.readLineInto(&linha);) {
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (igual > 0) v.insert(linha.left(igual).trimmed().toLower(), linha.mid(igual + 1));
    }
    try {
        SetChaveConfig(GerarChaveConfig(GetCodigoSistema(ExecutablePath())));
        TConectorZeos &s = TConfigIni::GetInstance().ConectorServidor();
        s.SetHostName(v.value(QStringLiteral("host")));
        s.SetPort(v.value(QStringLiteral("port"), QStringLiteral("3306")).toInt());
        s.SetDatabase(v.value(QStringLiteral("database")));
        s.SetUser(v.value(QStringLiteral("user")));
        s.SetPassword(v.value(QStringLiteral("password")));
    } catch (const Exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pedidos"));
    SetApplicationTitle(QStringLiteral("Pedidos"));
    if (QApplication::arguments().contains(QStringLiteral("--write-config"))) return GravarConexao();

    QtDialogs dialogos;
    SetDialogService(&dialogos);
    TDM1 dm;
    dm.Inicio.CriarControleCaixa = [](TFDConnection &conexao) { TControleCaixa::GetInstance(&conexao); };
    dm.ChkBanco();
    if (!dm.ConexaoPronta()) return 1;
    dm.CriaUpdateSQL();
    // The main window comes with the application shell; until then the station stops here.
    const TConectorZeos &s = TConfigIni::GetInstance().ConectorServidor();
    QTextStream(stdout) << QStringLiteral("Conectado a %1:%2, banco %3.\n").arg(s.HostName()).arg(s.Port()).arg(s.Database());
    return 0;
}
