/*
 * Turns a model number and connection data into a ready printer object. GetAMiniImpressora passes
 * the request to construir, which settles whether the settings record or the arguments rule,
 * checks them, and then calls either the test constructor or the model's class. The test
 * constructor is the only state kept between calls, and it is shared by the whole process.
 */
#include "printers/MiniImpressoraFactory.h"

#include "platform/values/Exception.h"
#include "printers/ConfigMiniImpressora.h"
#include "printers/DarumaDLL.h"
#include "printers/PosPrinter.h"
#include "printers/SpoolerPadrao.h"

namespace {
// A function-local static is created on first use, so the slot is ready however early it is asked
// for. Empty means the real models are built.
TMiniImpressoraFactory::TConstrutor &construtorTeste()
{
    static TMiniImpressoraFactory::TConstrutor c;
    return c;
}

// T needs both constructors: the one taking only the record finds its own port or printer name
// there, the other gets it as argumento.
template <typename T>
std::unique_ptr<AMiniImpressora> criar(const TConfigMiniImpressora &config, bool configurado, const QString &argumento)
{
    return configurado ? std::make_unique<T>(config) : std::make_unique<T>(config, argumento);
}

std::unique_ptr<AMiniImpressora> construir(const TConfigMiniImpressora &config, int Fabricante, const QString &Impressora,
                                           const QString &Porta)
{
    // The sign of Fabricante picks the source for everything below. With -1 and a record holding
    // model 4 and COM3, a TEpsonPos opens COM3; with 4 and COM5 as arguments, the record's port is
    // ignored.
    const bool configurado = Fabricante < 0;
    int modelo = Fabricante;
    if (configurado) {
        modelo = config.Fabricante;
        if (modelo < 0 || modelo > 10) return nullptr;
    } else {
        // A bad model passed by the caller is an error, while the same number in the record merely
        // means no printer: 11 throws here but gives nullptr above. One of name and port is enough
        // at this point, whichever the model uses.
        if (Fabricante > 10) throw Exception(QStringLiteral("Modelo de Impressora Inválida."));
        if (Impressora.trimmed().isEmpty() && Porta.trimmed().isEmpty())
            throw Exception(QStringLiteral("Informações de conexão da Impressora Inválido."));
    }
    if (modelo == int(TImpressoras::impNenhuma)) return nullptr;
    // Placed after the checks and the model 3 exit, so a test printer meets the same refusals as a
    // real one.
    if (construtorTeste())
        return construtorTeste()(modelo, configurado ? config.Impressora : Impressora, configurado ? config.Porta : Porta);
    switch (TImpressoras(modelo)) {
    case TImpressoras::impDarumaDLL: {
        const QString porta = configurado ? config.Porta : Porta;
        // Anything but a local port name is the printer's network address, which the library
        // reads from its own settings file.
        if (!AMiniImpressora::GetPortas(false).contains(porta, Qt::CaseInsensitive)) TDarumaDLL::SetIp(porta);
        return std::make_unique<TDarumaDLL>(config);
    }
    case TImpressoras::impBematechPOS: return criar<TBematechPos>(config, configurado, Porta);
    case TImpressoras::impEpsonPOS: return criar<TEpsonPos>(config, configurado, Porta);
    case TImpressoras::impDarumaPOS: return criar<TDarumaPos>(config, configurado, Porta);
    case TImpressoras::impElginPOS: return criar<TElginPos>(config, configurado, Porta);
    case TImpressoras::impTancaPOS: return criar<TTancaPos>(config, configurado, Porta);
    case TImpressoras::impPrintIDPOS: return criar<TPrintIDPos>(config, configurado, Porta);
    case TImpressoras::impSpoolerPadrao: return std::make_unique<TSpoolerPadrao>(configurado ? config.Impressora : Impressora);
    case TImpressoras::impElginSpooler: return std::make_unique<TElginSpooler>(configurado ? config.Impressora : Impressora);
    case TImpressoras::impSpoolerACBr: return criar<TSpoolerACBr>(config, configurado, Impressora);
    case TImpressoras::impNenhuma: break;
    }
    return nullptr;
}
}

std::unique_ptr<AMiniImpressora> TMiniImpressoraFactory::GetAMiniImpressora(const TConfigMiniImpressora &Config,
                                                                             int Fabricante, const QString &Impressora,
                                                                             const QString &Porta)
{
    try {
        return construir(Config, Fabricante, Impressora, Porta);
    } catch (const std::exception &e) {
        // Exception carries its text as a QString, which is taken as it is; other standard
        // exceptions only offer what(), read in the local 8-bit encoding.
        const auto *nossa = dynamic_cast<const Exception *>(&e);
        throw Exception(QStringLiteral("TMiniImpressoraFactory.GetAMiniImpressora: ") +
                        (nossa ? nossa->Message() : QString::fromLocal8Bit(e.what())));
    }
}

void TMiniImpressoraFactory::SetConstrutorTeste(TConstrutor construtor) { construtorTeste() = std::move(construtor); }
