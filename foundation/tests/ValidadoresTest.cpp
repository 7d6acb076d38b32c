/*
 * Checks the validators of Brazilian registration numbers, contact data and product codes against
 * fixed texts with a known answer. Most cases sit in tables: a loop hands each row's text to one
 * validator and compares the result, and nothing is carried from row to row or from test to test.
 * Many refused rows differ from an accepted one in a single respect, such as the last check digit
 * or the length. A failing row is reported and the loop goes on, so one run shows every row that
 * broke.
 */
#include "foundation/Validadores.h"

#include <gtest/gtest.h>

// For 529982247 the weights 10 down to 2 give 295, remainder 9 by 11, so the first check digit is
// 11 - 9 = 2. With that 2 appended, the weights 11 down to 2 give 347, remainder 6, and the second
// digit is 5.
TEST(Validadores, CPF)
{
    struct Caso { const char *cpf; bool valido; };
    // The repeated-digit rows satisfy that arithmetic: nine ones sum to 54, remainder 10, digit 1,
    // and the second digit comes out as 1 too. Only a separate rule can refuse them, and these
    // rows hold it in place.
    for (const Caso &c : {Caso{"529.982.247-25", true}, Caso{"12345678909", true}, Caso{"123.456.789-09", true},
                          Caso{"529.982.247-24", false}, Caso{"12345678900", false}, Caso{"111.111.111-11", false},
                          Caso{"00000000000", false}, Caso{"1234567890", false}, Caso{"123456789091", false},
                          Caso{"123.456.789-0a", false}, Caso{"", false}}) {
        // The rows share one EXPECT line, so without the trace a failure would not tell which text
        // caused it.
        SCOPED_TRACE(c.cpf);
        EXPECT_EQ(ValidarCPF(QString::fromUtf8(c.cpf)), c.valido);
    }
}

// A letter counts as its character code less 48, so A is 17 and E is 21. 12ABC34501DE sums to 459,
// remainder 8 by 11, digit 3; with the 3 appended the sum is 424, remainder 6, digit 5.
TEST(Validadores, CNPJ)
{
    struct Caso { const char *cnpj; bool valido; };
    // Letters pass in upper and lower case within the first twelve places, but the check digits
    // must be numeric, hence the row ending in 3X. The row ending in 18 swaps the right digits 81.
    for (const Caso &c : {Caso{"11.222.333/0001-81", true}, Caso{"11222333000181", true}, Caso{"12.ABC.345/01DE-35", true},
                          Caso{"12abc34501de35", true}, Caso{"11.222.333/0001-80", false}, Caso{"11.222.333/0001-18", false},
                          Caso{"00000000000000", false}, Caso{"1122233300018", false}, Caso{"12.ABC.345/01DE-3X", false},
                          Caso{"12.ABC.345/01DE-36", false}, Caso{"", false}}) {
        SCOPED_TRACE(c.cnpj);
        EXPECT_EQ(ValidarCNPJ(QString::fromUtf8(c.cnpj)), c.valido);
    }
}

// A valid registration of every state, the same number with its last digit changed, and the
// special cases of the states' rules.
TEST(Validadores, InscricaoEstadualDeCadaEstado)
{
    struct Caso { const char *uf, *ie; bool valido; };
    // The state matters as much as the number: the digits SP accepts are refused under XX, while
    // sp in lower case still selects SP. An empty registration and the word ISENTO, in capitals or
    // not, are accepted.
    for (const Caso &c : {
             // Some rows pin rules beyond the plain check digit. MT 130000019 and 19 would pass if
             // padded with zeros to eleven digits, so the length itself is tested. TO gives the
             // same digit, 6, with or without the 01 after 29, so those two places stay out of the
             // sum; 05 there is refused although the digit still fits. BA works out its last digit
             // first: 123456 sums to 77, digit 3 by modulus 10, and then 1234563 sums to 104,
             // digit 6. GO 11.094.402 accepts both 0 and 1.
             Caso{"AC", "01.004.823/001-12", true},   Caso{"AC", "01.004.823/001-13", false}, Caso{"AC", "02.004.823/001-12", false},
             Caso{"AL", "24.000.004-8", true},        Caso{"AL", "24.000.004-9", false},      Caso{"AL", "24.100.004-8", false},
             Caso{"AP", "03.012.345-9", true},        Caso{"AP", "03.012.345-8", false},      Caso{"AP", "030170011", true},
             Caso{"AP", "030190225", true},           Caso{"AM", "04.341.135-5", true},       Caso{"AM", "04.341.135-4", false},
             Caso{"AM", "000000019", true},
             Caso{"BA", "123456-63", true},           Caso{"BA", "123456-64", false},         Caso{"BA", "1000003-06", true},
             Caso{"BA", "612345-57", true},           Caso{"BA", "1000003-07", false},
             Caso{"CE", "06000001-5", true},          Caso{"CE", "06000001-4", false},
             Caso{"DF", "07.300.001.001-09", true},   Caso{"DF", "07.300.001.001-08", false},
             Caso{"ES", "082.560.67-6", true},        Caso{"ES", "082.560.67-5", false},
             Caso{"GO", "10.987.654-7", true},        Caso{"GO", "10.987.654-6", false},      Caso{"GO", "12.987.654-7", false},
             Caso{"GO", "11.094.402-0", true},        Caso{"GO", "11.094.402-1", true},
             Caso{"MA", "12.000.038-5", true},        Caso{"MA", "12.000.038-4", false},      Caso{"MA", "13.000.038-5", false},
             Caso{"MT", "0013000001-9", true},        Caso{"MT", "0013000001-8", false},      Caso{"MT", "130000019", false},
             Caso{"MT", "0", false},                  Caso{"MT", "00", false},                Caso{"MT", "19", false},
             Caso{"MT", "1324.567.890-7", true},      Caso{"MT", "13245678908", false},       Caso{"MT", "001300000190", false},
             Caso{"MS", "28.311.594-7", true},        Caso{"MS", "28.311.594-6", false},      Caso{"MS", "27.311.594-7", false},
             Caso{"MG", "062.307.904/0081", true},    Caso{"MG", "062.307.904/0082", false},  Caso{"MG", "062.307.904/0071", false},
             Caso{"PA", "15-999999-5", true},         Caso{"PA", "15-999999-4", false},
             Caso{"PB", "06000001-5", true},          Caso{"PB", "06000001-6", false},
             Caso{"PR", "123.45678-50", true},        Caso{"PR", "123.45678-51", false},
             Caso{"PE", "0321418-40", true},          Caso{"PE", "0321418-41", false},        Caso{"PE", "18.1.001.0000004-9", true},
             Caso{"PE", "18.1.001.0000004-8", false},
             Caso{"PI", "19.301.656-7", true},        Caso{"PI", "19.301.656-8", false},
             Caso{"RJ", "99.999.99-3", true},         Caso{"RJ", "99.999.99-4", false},
             Caso{"RN", "20.040.040-1", true},        Caso{"RN", "20.040.040-2", false},      Caso{"RN", "20.0.040.040-0", true},
             Caso{"RN", "20.0.040.040-1", false},
             Caso{"RS", "224/3658792", true},         Caso{"RS", "224/3658793", false},
             Caso{"RO", "0000000062521-3", true},     Caso{"RO", "0000000062521-4", false},   Caso{"RO", "101.62521-3", true},
             Caso{"RR", "24006628-1", true},          Caso{"RR", "24006628-2", false},        Caso{"RR", "25006628-1", false},
             Caso{"SC", "251.040.852", true},         Caso{"SC", "251.040.853", false},
             Caso{"SP", "110.042.490.114", true},     Caso{"SP", "110.042.490.115", false},   Caso{"SP", "110.042.491.114", false},
             Caso{"SP", "P-01100424.3/002", true},    Caso{"SP", "P-01100424.4/002", false},
             Caso{"SE", "27123456-3", true},          Caso{"SE", "27123456-4", false},
             Caso{"TO", "29.01.022783-6", true},      Caso{"TO", "29.01.022783-7", false},    Caso{"TO", "29.05.022783-6", false},
             Caso{"TO", "29.022.783-6", true},
             Caso{"sp", "110042490114", true},        Caso{"XX", "110042490114", false},      Caso{"RJ", "9999999A", false},
             Caso{"RJ", "P9999993", false},           Caso{"RJ", "", true},                   Caso{"MG", "ISENTO", true},
             Caso{"AC", "isento", true}}) {
        // The trace needs the state too, because the same digits appear under different states
        // with different answers.
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::fromUtf8(c.uf), QString::fromUtf8(c.ie)).toStdString());
        EXPECT_EQ(ValidarIE(QString::fromUtf8(c.ie), QString::fromUtf8(c.uf)), c.valido);
    }
}

TEST(Validadores, EmailCepSuframa)
{
    struct Caso { const char *texto; bool valido; };
    for (const Caso &c : {Caso{"ana@loja.com.br", true}, Caso{"a.b+c@x-y.io", true}, Caso{"ana@loja", false},
                          Caso{"ana loja@x.com", false}, Caso{"ana@@x.com", false}, Caso{"@x.com", false},
                          Caso{"ana@.com", false}, Caso{"ana.@x.com", false}}) {
        SCOPED_TRACE(c.texto);
        // The second argument says whether an empty address is acceptable; false here, so the
        // table tests the form alone.
        EXPECT_EQ(ValidarEmail(QString::fromUtf8(c.texto), false), c.valido);
    }
    EXPECT_TRUE(ValidarEmail(QString(), true));
    // Blanks alone do not count as an address when one is required.
    EXPECT_FALSE(ValidarEmail(QStringLiteral("  "), false));

    // The all-zero code has the right length and only digits, yet it is refused.
    for (const Caso &c : {Caso{"01001-000", true}, Caso{"69005010", true}, Caso{"0100100", false},
                          Caso{"01001-00a", false}, Caso{"00000-000", false}, Caso{"", false}}) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(ValidarCEP(QString::fromUtf8(c.texto)), c.valido);
    }

    // Empty is valid here, unlike the postal code above. 101234015 sums to 61 with weights 9 down
    // to 2, remainder 6, digit 5, wherever the dots stand. Eight digits pass as well, but the
    // seven of 2001101 are refused although its last digit would fit.
    for (const Caso &c : {Caso{"", true}, Caso{"10.1234.015", true}, Caso{"1012340.15", true}, Caso{"20.0011.014", true},
                          Caso{"10123458", true},
                          Caso{"10.1234.018", false}, Caso{"2001101", false}, Caso{"111111111", false}, Caso{"10.1234.01X", false}}) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(ValidarSuframa(QString::fromUtf8(c.texto)), c.valido);
    }
}

TEST(Validadores, GTIN)
{
    struct Caso { const char *gtin; bool valido; };
    // Weights 3 and 1 alternate from the right: 789100031550 sums to 73, so 7 completes 80. Taken
    // as a twelve-digit code, that same text would need to end in 7, not 0, and is refused.
    for (const Caso &c : {Caso{"7891000315507", true}, Caso{"7891000315508", false}, Caso{"96385074", true},
                          Caso{"96385075", false}, Caso{"036000291452", true}, Caso{"036000291453", false},
                          Caso{"17891000315504", true}, Caso{"17891000315505", false}, Caso{"789100031550", false},
                          Caso{"78910003155A7", false}}) {
        SCOPED_TRACE(c.gtin);
        EXPECT_EQ(ValidarGTIN(QString::fromUtf8(c.gtin), false, false), c.valido);
    }
    // An internal code (13 characters beginning with 9) is not checked: it gives Padrao.
    EXPECT_TRUE(ValidarGTIN(QStringLiteral("9000000000000"), false, true));
    EXPECT_FALSE(ValidarGTIN(QStringLiteral("9000000000009"), false, false));
    // For an empty text the second argument alone decides; the third, which answers for internal
    // codes, has no effect.
    EXPECT_TRUE(ValidarGTIN(QString(), true, false));
    EXPECT_FALSE(ValidarGTIN(QString(), false, true));
}

TEST(Validadores, Celular)
{
    EXPECT_TRUE(ValidarCelular(QStringLiteral("11987654321")));
    EXPECT_TRUE(ValidarCelular(QStringLiteral("(11) 98765-4321")));
    // Eleven digits, as in the accepted numbers, so the length alone does not make a number valid.
    EXPECT_FALSE(ValidarCelular(QStringLiteral("99999999999")));
    // The first accepted number without its last digit.
    EXPECT_FALSE(ValidarCelular(QStringLiteral("1198765432")));
}
