/*
 * Produces a promissory note in three forms from the same Nota, Emitente and Credor members: a
 * band report for paper, a 48-column text for a dot-matrix roll and the lines for a receipt
 * printer. The caller fills those members before asking for a form. On paper, PrepararNota starts
 * the report, and the title band's handler then sets the variables that the layout's elements name
 * in brackets. The two narrow forms share Promessa and the line helpers, and differ in accents,
 * printer commands and fonts.
 */
#include "reports/NotaPromissoria.h"

#include "foundation/Extenso.h"
#include "foundation/TextUtils.h"
#include "platform/values/FormatBR.h"
#include "printers/MiniImpressora.h"
#include "reports/TextoDocumento.h"

namespace {
// Wrapping, right alignment and the asterisk rule take their width from here, but the spaced title
// and the caption's indent in TextoMatricialBobina are typed out for 48 columns and have to change
// with it.
constexpr int Largura = 48;
const QString Asteriscos(Largura, QLatin1Char('*'));

// These names tie three places together: the Valor elements of the layout, the values set in
// TitleBand1BeforePrint, and this list, from which the constructor gives each variable an empty
// start. A new field needs all three.
const char *const Variaveis[] = {"qrlNumero", "qrlVencimento", "qrlValor", "qrmTexto", "qrmValorExtenso", "qrlPagavelEm",
                                 "qrlEmitenteNome", "qrlEmitenteCpfCnpj", "qrlEmitenteEndereco", "qrlEmissao"};

QString Numero(Currency valor) { return FormatFloat(QStringLiteral("#,##0.00"), valor); }
QString Acentos(const QString &texto, bool semAcentos) { return semAcentos ? RemoverAcentos(texto) : texto; }

ReportFont Fonte(double tamanho = 10, bool negrito = false) { return {.size = tamanho, .bold = negrito}; }

ReportElement Rotulo(QRectF r, const QString &texto, Qt::Alignment a = Qt::AlignLeft | Qt::AlignTop)
{
    return ReportElement::Text(QString(), r, texto, Fonte(10, true), a);
}

// The name serves both as the element's name and as the variable in its text: qrlNumero gives the
// text [qrlNumero], to be filled from the variable of that name.
ReportElement Valor(const char *nome, QRectF r, Qt::Alignment a = Qt::AlignLeft | Qt::AlignTop)
{
    return ReportElement::Text(QLatin1String(nome), r, QStringLiteral("[%1]").arg(QLatin1String(nome)), Fonte(), a);
}

// `filha` names the child band that follows this one; an empty string ends the chain.
ReportBand Banda(const char *nome, ReportBand::Kind tipo, double altura, int moldura, const char *filha)
{
    ReportBand b;
    b.name = QLatin1String(nome);
    b.kind = tipo;
    b.height = altura;
    b.frame = moldura;
    b.child = QLatin1String(filha);
    return b;
}
}  // namespace

// The bands form one chain from TitleBand1 to ChildBand3, and their frame sides add up to a single
// box: the top edge on the first, the bottom edge on the last, left and right on all four. A band
// put in between needs both the link and the side edges.
ReportLayout LayoutNotaPromissoria()
{
    ReportLayout l;
    l.name = QStringLiteral("rptNotaPromissoria");
    l.page.margins = {5, 8, 5, 8};
    constexpr Qt::Alignment direita = Qt::AlignRight | Qt::AlignTop;

    ReportBand titulo = Banda("TitleBand1", ReportBand::Kind::ReportTitle, 32, FrameLeft | FrameTop | FrameRight, "ChildBand1");
    titulo.elements.push_back(ReportElement::Text(QString(), {2, 2, 70, 7}, QStringLiteral("NOTA PROMISSÓRIA"), Fonte(14, true)));
    titulo.elements.push_back(Rotulo({74, 3.5, 6, 5}, QStringLiteral("N:")));
    titulo.elements.push_back(ReportElement::Frame({80, 2, 32, 7.5}));
    titulo.elements.push_back(Valor("qrlNumero", {81, 3.5, 30, 5}, Qt::AlignHCenter | Qt::AlignTop));
    titulo.elements.push_back(Rotulo({114, 3.5, 26, 5}, QStringLiteral("VENCIMENTO:")));
    titulo.elements.push_back(Valor("qrlVencimento", {140, 3.5, 58, 5}, direita));
    titulo.elements.push_back(Rotulo({140, 12, 8, 5}, QStringLiteral("R$:")));
    titulo.elements.push_back(ReportElement::Frame({148, 10.5, 50, 7.5}));
    titulo.elements.push_back(Valor("qrlValor", {149, 12, 48, 5}, direita));
    // The length varies with the creditor's name and the date in words, so this element may grow,
    // as may the amount in words below.
    ReportElement texto = Valor("qrmTexto", {2, 20, 196, 10});
    texto.grow = true;
    titulo.elements.push_back(texto);

    ReportBand extenso = Banda("ChildBand1", ReportBand::Kind::Child, 12, FrameLeft | FrameRight, "ChildBand2");
    ReportElement valorExtenso = Valor("qrmValorExtenso", {2, 1, 196, 10});
    valorExtenso.font.bold = true;
    valorExtenso.grow = true;
    extenso.elements.push_back(valorExtenso);

    ReportBand emitente = Banda("ChildBand2", ReportBand::Kind::Child, 32, FrameLeft | FrameRight, "ChildBand3");
    emitente.elements.push_back(Rotulo({2, 1, 196, 5}, QStringLiteral("EM MOEDA CORRENTE DESTE PAÍS"), direita));
    const std::pair<const char *, const char *> linhas[] = {{"PAGÁVEL EM:", "qrlPagavelEm"},
                                                            {"EMITENTE:", "qrlEmitenteNome"},
                                                            {"CPF/CNPJ:", "qrlEmitenteCpfCnpj"},
                                                            {"ENDEREÇO:", "qrlEmitenteEndereco"}};
    // Rows stand 6 apart, at 8, 14, 20 and 26; the last ends at 31, just inside the band's height
    // of 32, so a fifth row needs a taller band.
    double y = 8;
    for (const auto &[rotulo, valor] : linhas) {
        emitente.elements.push_back(Rotulo({2, y, 28, 5}, QString::fromUtf8(rotulo)));
        emitente.elements.push_back(Valor(valor, {30, y, 168, 5}));
        y += 6;
    }

    ReportBand assinatura = Banda("ChildBand3", ReportBand::Kind::Child, 22, FrameLeft | FrameRight | FrameBottom, "");
    assinatura.elements.push_back(Valor("qrlEmissao", {2, 8, 108, 5}, direita));
    assinatura.elements.push_back(ReportElement::Line({115, 13, 80, 0}));
    assinatura.elements.push_back(ReportElement::Text(QString(), {115, 14, 80, 5}, QStringLiteral("assinatura do emitente"), Fonte(),
                                                      Qt::AlignHCenter | Qt::AlignTop));

    // Elements of an initializer list are const and could only be copied, so the list holds
    // pointers and the bands are moved through them. The locals must not be read afterwards.
    for (ReportBand *b : {&titulo, &extenso, &emitente, &assinatura}) l.bands.push_back(std::move(*b));
    return l;
}

TNotaPromissoria::TNotaPromissoria() : fQuickRep(std::make_unique<PageReport>(LayoutNotaPromissoria()))
{
    for (const char *nome : Variaveis) fQuickRep->SetVariable(QLatin1String(nome), QString());
    // The members are read when the band is about to print, not here, so they can be filled after
    // construction. The captured pointer stays right because the class cannot be copied.
    fQuickRep->OnBeforeBand(QStringLiteral("TitleBand1"), [this](PageReport::BandEvent &e) { TitleBand1BeforePrint(e.report); });
}

TNotaPromissoria::~TNotaPromissoria() = default;

QString TNotaPromissoria::DataPorExtenso(TDateTime data)
{
    // An invalid QDate gives 0 for its parts, so day and year would print as 0 and MesExtenso
    // would be asked for month 0.
    const QDate d = data.toDate();
    return QString::number(d.day()) + QStringLiteral(" de ") + MesExtenso(d.month(), 0) + QStringLiteral(" de ") +
           QString::number(d.year());
}

// Gives for example "Rua A, 10, Centro, Recife-PE"; an empty field still leaves its separators in
// place.
QString TNotaPromissoria::EnderecoEmitente() const
{
    return LinhaLimpa(Emitente.Logradouro + QStringLiteral(", ") + Emitente.Numero + QStringLiteral(", ") + Emitente.Bairro +
                      QStringLiteral(", ") + Emitente.Cidade + QLatin1Char('-') + Emitente.Estado);
}

// Day and year go through ValorPorExtenso with false, while the amount elsewhere uses true. The
// creditor's fields enter as they are, so both callers pass the result through LinhaLimpa.
QString TNotaPromissoria::Promessa(const QString &depoisDoDia) const
{
    const QDate v = Nota.Vencimento.toDate();
    return QStringLiteral("A(os) ") + ValorPorExtenso(false, v.day()) + depoisDoDia + MesExtenso(v.month(), 0) +
           QStringLiteral(" de ") + ValorPorExtenso(false, v.year()) +
           QStringLiteral(" pagar por esta única via de NOTA PROMISSÓRIA a ") + Credor.Nome + QStringLiteral(", CPF/CNPJ: ") +
           Credor.CpfCnpj + QStringLiteral(" OU A SUA ORDEM A QUANTIA DE");
}

QString TNotaPromissoria::TextoNota() const { return LinhaLimpa(Promessa(QStringLiteral(" dia(s) de ")) + QStringLiteral(": ")); }

void TNotaPromissoria::TitleBand1BeforePrint(PageReport &r)
{
    // Cleaning sits in this one helper so that no value skips it. All the variables are set at the
    // title band, because the child bands that show most of them print after it.
    const auto set = [&r](const char *nome, const QString &valor) { r.SetVariable(QLatin1String(nome), LinhaLimpa(valor)); };
    set("qrlNumero", Zeros(Nota.Numero, 10));
    set("qrlVencimento", DataPorExtenso(Nota.Vencimento));
    set("qrlValor", Numero(Nota.Valor));
    set("qrmTexto", TextoNota());
    set("qrmValorExtenso", ValorPorExtenso(true, Nota.Valor));
    set("qrlPagavelEm", Credor.Cidade + QStringLiteral(" - ") + Credor.Estado);
    set("qrlEmitenteNome", Emitente.Nome);
    set("qrlEmitenteCpfCnpj", Emitente.CpfCnpj);
    set("qrlEmitenteEndereco", EnderecoEmitente());
    set("qrlEmissao", DataPorExtenso(Nota.Emissao));
}

const PreparedReport &TNotaPromissoria::PrepararNota(PageSetup::Paper papel, const QString &titulo)
{
    PageSetup &pagina = fQuickRep->Layout().page;
    pagina.paper = papel;
    // A4 portrait and A5 landscape are both 210 mm wide, which lets one layout serve both; any
    // paper other than A5 prints upright.
    pagina.orientation = papel == PageSetup::Paper::A5 ? QPageLayout::Landscape : QPageLayout::Portrait;
    fQuickRep->SetTitle(titulo);
    return fQuickRep->Prepare();
}

QString TNotaPromissoria::LinhaNumeroVencimento(bool semAcentos) const
{
    const QDate v = Nota.Vencimento.toDate();
    const QString numero = QStringLiteral("N: ") + Zeros(Nota.Numero, 7);
    const QString vencimento = QStringLiteral("VENCIMENTO ") + QString::number(v.day()) + QStringLiteral(" de ") +
                               Acentos(MesExtenso(v.month(), 0), semAcentos) + QStringLiteral(" de ") + QString::number(v.year());
    // The date gets the columns the number leaves: "N: " and seven digits take 10, so 38 remain,
    // and "VENCIMENTO 15 de Março de 2024" with its 30 characters gets 8 blanks before it.
    return numero + AlinharDireita(vencimento, Largura - int(numero.size()));
}

QString TNotaPromissoria::LinhaValor() const { return AlinharDireita(QStringLiteral("VALOR ") + Numero(Nota.Valor), Largura); }

QString TNotaPromissoria::LinhaEmissao() const
{
    // The blank and the signature rule take 25 columns, leaving 23 for the date, exactly the
    // length of "28 de Fevereiro de 2024".
    return AlinharDireita(DataPorExtenso(Nota.Emissao) + QStringLiteral(" ________________________"), Largura);
}

QStringList TNotaPromissoria::LinhasTexto(bool semAcentos) const
{
    const QString texto = Promessa(QStringLiteral(" de ")) + QLatin1Char(' ') + ValorPorExtenso(true, Nota.Valor) +
                          QStringLiteral(" EM MOEDA CORRENTE DESTE PAIS. ");
    // Accents and line breaks are dealt with before slicing, so the lines are cut from the text as
    // it will print.
    QStringList linhas = LinhasFatiadas(LinhaLimpa(Acentos(texto, semAcentos)), Largura);
    linhas << QString();
    linhas << LinhasFatiadas(LinhaLimpa(QStringLiteral("PAGAVEL EM: ") + Credor.Cidade + QStringLiteral(" - ") + Credor.Estado), Largura);
    linhas << LinhasFatiadas(LinhaLimpa(Acentos(QStringLiteral("EMITENTE:   ") + Emitente.Nome, semAcentos)), Largura);
    // Needs no slicing: the label has 12 characters and a formatted CNPJ 18, together 30 of the 48
    // columns.
    linhas << LinhaLimpa(QStringLiteral("CPF/CNPJ:   ") + Emitente.CpfCnpj);
    linhas << LinhasFatiadas(Acentos(QStringLiteral("ENDERECO:   ") + EnderecoEmitente(), semAcentos), Largura);
    return linhas;
}

QString TNotaPromissoria::TextoMatricialBobina() const
{
    // The command goes straight into the text, not through L, whose cleaning is meant for printed
    // lines.
    QString texto = QStringLiteral("\x1bM\x0f");  // 12 characters per inch, condensed
    // The names and addresses in the lines carry no command of their own to the printer.
    const auto L = [&texto](const QString &linha) { texto += LinhaLimpa(linha) + QStringLiteral("\r\n"); };
    L(QString());
    L(Asteriscos);
    L(QStringLiteral("        N O T A    P R O M I S S O R I A        "));
    L(Asteriscos);
    L(QString());
    L(LinhaNumeroVencimento(true));
    L(LinhaValor());
    L(QString());
    for (const QString &linha : LinhasTexto(true)) L(linha);
    for (int i = 0; i < 3; ++i) L(QString());
    // LinhaEmissao has no accent switch, so the month's accent is taken off here.
    L(RemoverAcentos(LinhaEmissao()));
    // The 22-character caption fills columns 26 to 47, centred under the rule in columns 25 to 48.
    L(QString(25, QLatin1Char(' ')) + QStringLiteral("assinatura do emitente"));
    for (int i = 0; i < 4; ++i) L(QString());
    return texto;
}

// Follows the line order of TextoMatricialBobina but keeps the accents, and leaves centring, bold
// and the caption's right alignment to the font settings instead of typed blanks.
void TNotaPromissoria::MontarMiniImpressora(AMiniImpressora &impressora) const
{
    TFonteMiniImpressora titulo;
    titulo.Alinhamento = TAlinhamento::Centralizado;
    titulo.Densidade = TDensidade::Expandido;
    titulo.Negrito = true;
    TFonteMiniImpressora direita;
    direita.Alinhamento = TAlinhamento::ADireita;

    impressora.AddImagem();
    impressora.AddTexto(Asteriscos);
    impressora.AddTexto(QStringLiteral("NOTA PROMISSORIA"), &titulo);
    impressora.AddTexto(Asteriscos);
    impressora.AddTexto(QString());
    impressora.AddTexto(LinhaNumeroVencimento(false));
    impressora.AddTexto(LinhaValor());
    impressora.AddTexto(QString());
    for (const QString &linha : LinhasTexto(false)) impressora.AddTexto(linha);
    for (int i = 0; i < 3; ++i) impressora.AddTexto(QString());
    impressora.AddTexto(LinhaEmissao());
    impressora.AddTexto(QStringLiteral("assinatura do emitente"), &direita);
    impressora.AddTexto(QString());
}
