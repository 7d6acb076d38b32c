/*
 * Holds the model tables behind the settings screen and the factory. A model number indexes the
 * name list, and TipoImpressora sorts it into a back-end kind, from which GetImpressoras and
 * LiberarPorta derive their answers. Nothing here touches a printer except the spooler query for
 * installed names.
 */
#include "printers/MiniImpressora.h"

#include "platform/print/Spooler.h"
#include "printers/PosPrinterDevice.h"

namespace {
// Indexed by the TImpressoras number, so the order must follow the enum; itemModelo does no range
// check.
const char *const nomesModelos[] = {"Daruma DLL", "Bematech POS", "Spooler Padrão", "Nenhuma", "Epson POS", "Daruma POS",
                                    "Elgin Spooler", "Elgin POS", "Tanca POS", "Print ID POS", "Spooler ACBr"};

QString itemModelo(int modelo)
{
    return QStringLiteral("[%1] ").arg(modelo) + QString::fromUtf8(nomesModelos[modelo]);
}
}

AMiniImpressora::AMiniImpressora() = default;

// Defined here, where TPosPrinterDevice is a complete type: the header only declares it, and
// unique_ptr needs the full class to delete it.
AMiniImpressora::~AMiniImpressora() = default;

QString AMiniImpressora::Envolver(const QString &tag, const QString &texto)
{
    return QLatin1Char('<') + tag + QLatin1Char('>') + texto + QStringLiteral("</") + tag + QLatin1Char('>');
}

QStringList AMiniImpressora::GetModeloImpressoras()
{
    QStringList lista{itemModelo(int(TImpressoras::impNenhuma))};
    for (int i = 0; i <= 10; ++i)
        if (i != int(TImpressoras::impNenhuma)) lista << itemModelo(i);
    return lista;
}

// The factory also tests model 0 ports against this list, and a name missing from it is passed on
// as a network address.
QStringList AMiniImpressora::GetPortas(bool Serial)
{
    QStringList lista;
    for (int i = 1; i <= 10; ++i) lista << QStringLiteral("COM%1").arg(i);
    if (!Serial) lista << QStringLiteral("USB") << QStringLiteral("LPT1") << QStringLiteral("LPT2") << QStringLiteral("LPT3");
    return lista;
}

QStringList AMiniImpressora::GetImpressoras(int Modelo)
{
    if (ATipoMiniImpressora::TipoImpressora(Modelo) != TTipoMiniImpressora::tmiSpooler) return {};
    return SpoolerPrinterNames();
}

QStringList AMiniImpressora::GetBaud()
{
    return {QStringLiteral("110"),   QStringLiteral("300"),   QStringLiteral("600"),    QStringLiteral("1200"),
            QStringLiteral("2400"),  QStringLiteral("4800"),  QStringLiteral("9600"),   QStringLiteral("14400"),
            QStringLiteral("19200"), QStringLiteral("38400"), QStringLiteral("56000"),  QStringLiteral("57600"),
            QStringLiteral("115200"), QStringLiteral("230400")};
}

QStringList AMiniImpressora::GetData()
{
    return {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")};
}

// Model 10 counts as a spooler although its class is an ESC/POS one: it is chosen by printer name,
// not by port.
TTipoMiniImpressora ATipoMiniImpressora::TipoImpressora(int Modelo)
{
    switch (Modelo) {
    case 0: return TTipoMiniImpressora::tmiDLL;
    case 2:
    case 6:
    case 10: return TTipoMiniImpressora::tmiSpooler;
    case 1:
    case 4:
    case 5:
    case 7:
    case 8:
    case 9: return TTipoMiniImpressora::tmiPOS;
    default: return TTipoMiniImpressora::tmiNenhum;
    }
}

bool ATipoMiniImpressora::LiberarPorta(int Modelo)
{
    const TTipoMiniImpressora tipo = TipoImpressora(Modelo);
    return tipo == TTipoMiniImpressora::tmiDLL || tipo == TTipoMiniImpressora::tmiPOS;
}

// Must agree with the constructors that build their parameters from the record's BaudRate,
// TBematechPos and TDarumaPos.
bool ATipoMiniImpressora::LiberarBaudRate(int Modelo) { return Modelo == 1 || Modelo == 5; }
