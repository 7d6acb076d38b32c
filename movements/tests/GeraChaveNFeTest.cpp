/*
 * Checks the building and the checking of the 44-digit access key, and the small text list used
 * beside it. Gerador turns a row of parts into a TGeraChaveNFe; GeraID then joins the parts, works
 * out the check digit and leaves the result to getID and cDV. A part that does not fit its place
 * raises EParamError and leaves the ID empty.
 */
#include "foundation/Exceptions.h"
#include "movements/GeraChaveNFe.h"
#include "movements/StringListNFe.h"

#include <gtest/gtest.h>

namespace {

// The order of the fields matters: the tables below fill them by position.
struct Dados {
    qint32 cUF;
    int ano, mes;
    const char *cnpjCpf, *modelo;
    qint32 serie, nNF, tpEmis;
    const char *cNF;
};

// Day and time are fixed because only year and month enter the key, as 2401 for January 2024.
TGeraChaveNFe Gerador(const Dados &d)
{
    TGeraChaveNFe g;
    g.cUF = d.cUF;
    g.dhEmi = TDateTime::fromQDateTime(QDateTime(QDate(d.ano, d.mes, 17), QTime(23, 59)));
    g.CnpjCpf = QString::fromUtf8(d.cnpjCpf);
    g.modelo = QString::fromLatin1(d.modelo);
    g.serie = d.serie;
    g.nNF = d.nNF;
    g.tpEmis = d.tpEmis;
    g.cNF = QString::fromLatin1(d.cNF);
    return g;
}

}  // namespace

// The expected keys were worked out by hand from the published layout and check-digit rule, not
// by this code.
TEST(GeraChaveNFe, KeysOfThePublishedLayoutWithTheirCheckDigit)
{
    struct Caso {
        const char *regra;
        Dados dados;
        const char *chave;
    };
    // The first key reads 35, 2401, the CNPJ, 55, 001, 000000123, 1, 01140509 and the digit 3, so
    // short parts are padded with zeros on the left. The digit is 11 less the remainder by 11, and
    // 0 for remainders 0 and 1, where that would give two digits. The numbers 1, 5 and 9 reach
    // remainders 0, 1 and 2 because the last place of nNF weighs 3: four more adds 12 to the sum.
    const Caso casos[] = {
        {"an NF-e of January 2024, masked CNPJ, cNF of 7 digits",
         {35, 2024, 1, "12.345.678/0001-95", "55", 1, 123, 1, "1140509"}, "35240112345678000195550010000001231011405093"},
        {"weighted sum with remainder 0: digit 0", {35, 2024, 1, "12345678000195", "55", 1, 1, 1, "1140509"},
         "35240112345678000195550010000000011011405090"},
        {"remainder 1: digit 0", {35, 2024, 1, "12345678000195", "55", 1, 5, 1, "1140509"},
         "35240112345678000195550010000000051011405090"},
        {"remainder 2: digit 9", {35, 2024, 1, "12345678000195", "55", 1, 9, 1, "1140509"},
         "35240112345678000195550010000000091011405099"},
        {"an NFC-e of March 2025", {35, 2025, 3, "11222333000181", "65", 1, 1, 1, "1140509"},
         "35250311222333000181650010000000011011405091"},
        {"a CPF padded to 14 digits", {41, 2023, 12, "123.456.789-09", "65", 2, 4567, 1, "12000007"},
         "41231200012345678909650020000045671120000076"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        TGeraChaveNFe g = Gerador(c.dados);
        EXPECT_TRUE(g.GeraID());
        const QString esperada = QString::fromLatin1(c.chave);
        EXPECT_EQ(g.getID(), QStringLiteral("NFe") + esperada);
        // 3 letters of prefix and 44 digits; the key without the prefix is what ChaveNFeValida
        // accepts.
        EXPECT_EQ(g.getID().size(), 47);
        EXPECT_EQ(g.cDV, esperada.right(1).toInt());
        EXPECT_TRUE(ChaveNFeValida(esperada));
    }
}

TEST(GeraChaveNFe, MaskedAndBareDocumentGiveOneKey)
{
    Dados d{35, 2024, 1, "12.345.678/0001-95", "55", 1, 123, 1, "1140509"};
    TGeraChaveNFe comMascara = Gerador(d);
    d.cnpjCpf = "12345678000195";
    TGeraChaveNFe semMascara = Gerador(d);
    comMascara.GeraID();
    semMascara.GeraID();
    EXPECT_EQ(comMascara.getID(), semMascara.getID());
}

TEST(GeraChaveNFe, APartThatDoesNotFitIsRefusedNamingIt)
{
    struct Caso {
        const char *regra;
        Dados dados;
        const char *parte;
    };
    // Too many digits are refused, never cut. The state code is not padded either, so 5 does not
    // become 05. From CNPJ/CPF the dots, slash and dash are dropped, but a blank is not.
    const Caso casos[] = {
        {"server number 100 makes a 9-digit cNF", {35, 2024, 1, "12345678000195", "65", 1, 1, 1, "100140509"}, "cNF"},
        {"series 1000", {35, 2024, 1, "12345678000195", "55", 1000, 1, 1, "1140509"}, "série"},
        {"number of 10 digits", {35, 2024, 1, "12345678000195", "55", 1, 1000000000, 1, "1140509"}, "nNF"},
        {"a state code of one digit", {5, 2024, 1, "12345678000195", "55", 1, 1, 1, "1140509"}, "cUF"},
        {"a blank inside the CNPJ", {35, 2024, 1, "12345678 000195", "55", 1, 1, 1, "1140509"}, "CNPJ/CPF"},
        {"a CNPJ of 15 digits", {35, 2024, 1, "123456780001950", "55", 1, 1, 1, "1140509"}, "CNPJ/CPF"},
        {"a negative series", {35, 2024, 1, "12345678000195", "55", -1, 1, 1, "1140509"}, "série"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        TGeraChaveNFe g = Gerador(c.dados);
        try {
            g.GeraID();
            ADD_FAILURE() << "built " << g.getID().toStdString();
        } catch (const EParamError &e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Chave de acesso: ") + QString::fromUtf8(c.parte)))
                << e.Message().toStdString();
        }
        EXPECT_TRUE(g.getID().isEmpty());
    }
}

TEST(GeraChaveNFe, KeyCheckWantsFortyFourDigitsAndTheirCheckDigit)
{
    EXPECT_TRUE(ChaveNFeValida(QStringLiteral("35240112345678000195550010000001231011405093")));
    EXPECT_FALSE(ChaveNFeValida(QStringLiteral("35240112345678000195550010000001231011405092")));
    // This one is the valid key without its last digit, 43 in all. The trailing blank below is not
    // trimmed, so a key typed by a user must be stripped first.
    EXPECT_FALSE(ChaveNFeValida(QStringLiteral("3524011234567800019555001000000123101140509")));
    EXPECT_FALSE(ChaveNFeValida(QStringLiteral("35240112345678000195550010000001231011405093 ")));
}

TEST(StringListNFe, EmptyTextsAreLeftOut)
{
    TStringListNFe lista;
    EXPECT_EQ(lista.Add(QStringLiteral("<infNFe>")), 0);
    // The result is the position of the added text, or -1 when nothing was added. The blank that
    // follows takes position 1, so the skipped text used none up.
    EXPECT_EQ(lista.Add(QString()), -1);
    EXPECT_EQ(lista.Add(QStringLiteral(" ")), 1);
    EXPECT_EQ(lista.Strings(), (QStringList{QStringLiteral("<infNFe>"), QStringLiteral(" ")}));
}
