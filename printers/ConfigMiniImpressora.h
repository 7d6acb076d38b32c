#pragma once

#include "foundation/ConfigIni.h"

#include <QHash>
#include <QString>

// The device a map of the "Portas" section (by the name in capitals) gives a local port name,
// letter case ignored; empty when none is set.
QString DispositivoDaPorta(const QHash<QString, QString> &portas, const QString &porta);

// What the receipt printers read of the station's settings, as one value: the group
// "MiniImpressora" as the settings file object holds it, the vendor library's file name and the
// devices behind the local port names. The screens and the start-up read it from the settings
// file (LerConfigMiniImpressora) and hand it to the factory and to whatever prints; the printers
// never look for the settings file themselves, so a test builds the record it needs.
struct TConfigMiniImpressora : TValoresMiniImpressora {
    // "MiniImpressora"/"biblioteca": the file name of the vendor library beside the executable.
    QString Biblioteca = QStringLiteral("libDarumaFramework.so");
    // "Portas"/name: the device behind a local port name ("COM1" -> "/dev/ttyUSB0") where it is
    // not the usual one, by the name in capitals.
    QHash<QString, QString> Portas;

    // No receipt printer is installed: the model "Nenhuma".
    bool SemImpressora() const;
    // The device set for a local port name, letter case ignored; empty when none is set.
    QString DispositivoDaPorta(const QString &porta) const { return ::DispositivoDaPorta(Portas, porta); }
};

// The record as the settings file object holds it now (a change the settings screen made
// counts); the library name and the devices of the ports are read from the file at each call.
TConfigMiniImpressora LerConfigMiniImpressora(TConfigIni &config);
// The "Portas" section for every local port name the printers know (AMiniImpressora::GetPortas),
// by the name in capitals: the dot-matrix printer's destinations use the same devices.
QHash<QString, QString> LerDispositivosDasPortas(TConfigIni &config);
