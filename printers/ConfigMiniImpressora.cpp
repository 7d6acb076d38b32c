#include "printers/ConfigMiniImpressora.h"

TMiniImpressora &ConfigMiniImpressora() { return TConfigIni::GetInstance().MiniImpressora(); }

QString BibliotecaDaruma()
{
    return TConfigIni::GetInstance()
        .LerValor(QStringLiteral("MiniImpressora"), QStringLiteral("biblioteca"), QStringLiteral("libDarumaFramework.so"))
        .toString()
        .trimmed();
}

QString DispositivoDaPorta(const QString &porta)
{
    return TConfigIni::GetInstance().LerValor(QStringLiteral("Portas"), porta, QString()).toString().trimmed();
}
