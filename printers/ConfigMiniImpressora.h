#pragma once

#include <QHash>
#include <QString>

#include <functional>

// What the receipt printers read from the "MiniImpressora" group of the local settings file.
struct TConfigMiniImpressora {
    int Fabricante = 3;  // the model number (TImpressoras)
    QString Impressora;  // the spooler printer name of the spooler models
    QString Porta = QStringLiteral("COM0");
    int BaudRate = 9600;  // the serial speed of models 1 and 5
    int KeyCode1 = -1;    // key codes of the logo stored in the printer; below 0: the model's own
    int KeyCode2 = -1;
    bool Guilhotina = false;  // model 9: the printer has a cutter
    // The file name of the vendor library beside the executable.
    QString Biblioteca = QStringLiteral("libDarumaFramework.so");
    // The device behind a local port name ("COM1" -> "/dev/ttyUSB0"), where it is not the usual one.
    QHash<QString, QString> Dispositivos;
};

// The settings as they stand now.
TConfigMiniImpressora ConfigMiniImpressora();
// Tests give the settings directly; an empty function goes back to the settings file.
void SetConfigMiniImpressoraTeste(std::function<TConfigMiniImpressora()> fonte);
