/*
 * Collects the receipt printer's settings from the settings object into one record, and looks up
 * port devices in a map keyed by names in capitals.
 */
#include "printers/ConfigMiniImpressora.h"

#include "printers/MiniImpressora.h"

bool TConfigMiniImpressora::SemImpressora() const { return Fabricante == int(TImpressoras::impNenhuma); }

QString DispositivoDaPorta(const QHash<QString, QString> &portas, const QString &porta) { return portas.value(porta.toUpper()); }

TConfigMiniImpressora LerConfigMiniImpressora(TConfigIni &config)
{
    TConfigMiniImpressora r;
    // Assigns the base part alone, so Biblioteca still holds its default when it serves as the
    // fallback below.
    static_cast<TValoresMiniImpressora &>(r) = config.MiniImpressora().Valores();
    // The record's own default is the key's.
    r.Biblioteca =
        config.LerValor(QStringLiteral("MiniImpressora"), QStringLiteral("biblioteca"), r.Biblioteca).toString().trimmed();
    r.Portas = LerDispositivosDasPortas(config);
    return r;
}

QHash<QString, QString> LerDispositivosDasPortas(TConfigIni &config)
{
    QHash<QString, QString> portas;
    for (const QString &porta : AMiniImpressora::GetPortas(false)) {
        const QString dispositivo = config.LerValor(QStringLiteral("Portas"), porta, QString()).toString().trimmed();
        // Blank entries are left out, so a lookup gives empty text for them as for unknown ports.
        if (!dispositivo.isEmpty()) portas.insert(porta.toUpper(), dispositivo);
    }
    return portas;
}
