/*
 * Parses and validates the embedded JSON layouts on the first request and serves copies of the
 * kept ones afterwards, while the logo is looked up on disk at each call.
 */
#include "reports/LayoutsVenda.h"

#include "platform/os/AppPaths.h"
#include "platform/print/ReportJson.h"
#include "platform/values/Exception.h"

#include <QFile>

namespace {
ReportLayout Ler(const char *arquivo)
{
    QFile f(QStringLiteral(":/reports/layouts/") + QLatin1String(arquivo));
    if (!f.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("Layout %1 não encontrado.").arg(QLatin1String(arquivo)));
    ReportLayout layout = ReportLayoutFromJson(f.readAll());
    layout.Validate();
    return layout;
}
}  // namespace

ReportLayout LayoutVenda(LayoutsVenda qual)
{
    // All four are read on the first call, whichever is asked for, so one missing resource makes
    // any request throw; the static that threw stays unset and the next call reads it again.
    static const ReportLayout completo = Ler("rptVenda.json");
    static const ReportLayout completoA5 = Ler("rptVendaA5.json");
    static const ReportLayout reduzido = Ler("rptVendaReduzido.json");
    static const ReportLayout bandas = Ler("QuickRep.json");
    switch (qual) {
    case LayoutsVenda::Completo: return completo;
    case LayoutsVenda::CompletoA5: return completoA5;
    case LayoutsVenda::Reduzido: return reduzido;
    case LayoutsVenda::Bandas: return bandas;
    }
    return completo;
}

QImage LogoDocumento()
{
    const QString arquivo = AppPath(QStringLiteral("Imagens/logo.bmp"));
    return QFile::exists(arquivo) ? QImage(arquivo) : QImage();
}
