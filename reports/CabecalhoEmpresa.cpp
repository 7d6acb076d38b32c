#include "reports/CabecalhoEmpresa.h"

#include "foundation/Empresa.h"
#include "platform/os/AppPaths.h"

#include <QFile>

QStringList LinhasEmpresa(const TEmpresa &e)
{
    return {e.RazaoSocial,
            e.Numero.isEmpty() ? e.Logradouro : e.Logradouro + QStringLiteral("; ") + e.Numero,
            e.Bairro,
            e.Cidade + QStringLiteral(" - ") + e.UF,
            e.Email.isEmpty() ? e.Tel : e.Tel + QStringLiteral(" / ") + e.Email};
}

QImage LogoEmpresa()
{
    const QString arquivo = AppPath(QStringLiteral("Imagens/logo.bmp"));
    return QFile::exists(arquivo) ? QImage(arquivo) : QImage();
}
