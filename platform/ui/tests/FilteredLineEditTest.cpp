#include "platform/ui/FilteredLineEdit.h"

#include "platform/ui/tests/Colagem.h"
#include "platform/ui/tests/Typing.h"

#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

TEST(FilteredLineEdit, NumbersOnlyTakesDigitsAndTheCommaOnly)
{
    TFilteredLineEdit edit;
    edit.SetNumbersOnly(true);
    QTest::keyClicks(&edit, QStringLiteral("1,5-2.3a"));
    EXPECT_EQ(edit.text(), QStringLiteral("1,523"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("1,52"));
}

TEST(FilteredLineEdit, NoEspecialCharRefusesPunctuationAndSymbols)
{
    TFilteredLineEdit edit;
    edit.SetNoEspecialChar(true);
    Digitar(&edit, QStringLiteral("Rua São João, nº 1!@#º{}~"));
    EXPECT_EQ(edit.text(), QStringLiteral("Rua São João n 1"));
}

TEST(FilteredLineEdit, UpperCaseConvertsTypedAndAssignedText)
{
    TFilteredLineEdit edit;
    edit.SetUpperCase(true);
    Digitar(&edit, QStringLiteral("ação"));
    EXPECT_EQ(edit.text(), QStringLiteral("AÇÃO"));
    edit.setText(QStringLiteral("joão"));
    EXPECT_EQ(edit.text(), QStringLiteral("JOÃO"));
}

TEST(FilteredLineEdit, PasswordEchoIsAnAsterisk)
{
    TFilteredLineEdit edit;
    edit.SetPasswordEcho(true);
    EXPECT_EQ(edit.echoMode(), QLineEdit::Password);
    EXPECT_EQ(edit.style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, &edit), int('*'));
}

// A figure box takes a pasted or dropped text whole when its whole text then is a number it
// takes (blanks around the paste aside, thousands dots dropped), or refuses it whole with a
// notice naming what it takes; by every way of pasting.
TEST(FilteredLineEdit, AFigureBoxTakesAPasteWholeOrRefusesItWhole)
{
    ScopedScriptedDialogs avisos;
    TFilteredLineEdit numeros;  // digits only, no longer than 8
    numeros.SetNumbersOnly(true);
    numeros.setMaxLength(8);
    TFilteredLineEdit numero;  // the number editor: the minus too
    numero.SetNumeric(true);
    const QString positivos = QStringLiteral("Este campo aceita apenas números positivos.");
    const QString todos = QStringLiteral("Este campo aceita apenas números.");
    struct Caso {
        const char *texto;  // in the box before, the characters from inicio to fim selected
        int inicio, fim;
        const char *colado;
        const char *numeros, *numero;  // the box's text after; nullptr: refused, the text kept
    };
    for (const Caso &c : {
             Caso{"", 0, 0, "10.50", nullptr, nullptr},
             Caso{"", 0, 0, "-5", nullptr, "-5"},
             Caso{"", 0, 0, "5e3", nullptr, nullptr},
             Caso{"", 0, 0, "1,5*5", nullptr, nullptr},
             Caso{"", 0, 0, "1.234,56", "1234,56", "1234,56"},
             Caso{"", 0, 0, " 12,5 \n", "12,5", "12,5"},
             Caso{"", 0, 0, "12\n5", nullptr, nullptr},
             Caso{"", 0, 0, "123456789", nullptr, "123456789"},
             Caso{"12", 0, 0, "-", nullptr, "-12"},
             Caso{"12", 2, 2, "-", nullptr, nullptr},
             Caso{"1,5", 3, 3, ",2", nullptr, nullptr},
             Caso{"1,5", 3, 3, "25", "1,525", "1,525"},
             Caso{"10,00", 0, 5, "7,5", "7,5", "7,5"},
             Caso{"1990", 1, 3, "2,5", "12,50", "12,50"},
             Caso{"1990", 1, 3, "2.5", nullptr, nullptr},
         }) {
        for (const TColagem via : Colagens()) {
            // A drop lands at a point: it replaces no selection.
            if (via == TColagem::Soltar && c.inicio != c.fim) continue;
            for (TFilteredLineEdit *caixa : {&numeros, &numero}) {
                const char *esperado = caixa == &numeros ? c.numeros : c.numero;
                SCOPED_TRACE(testing::Message() << c.colado << " over " << c.texto << " in the " << (caixa == &numeros ? "digits" : "number")
                                                << " box by " << NomeColagem(via));
                caixa->show();
                caixa->activateWindow();
                caixa->setFocus();
                caixa->setText(QString::fromLatin1(c.texto));
                caixa->setSelection(c.inicio, c.fim - c.inicio);
                if (c.inicio == c.fim) caixa->setCursorPosition(c.inicio);
                if (!esperado) avisos.QueueAnswer(mrOk);
                if (via == TColagem::Soltar)
                    EXPECT_EQ(Soltar(caixa, QString::fromLatin1(c.colado), PontoDaPosicao(caixa, c.inicio)), esperado != nullptr);
                else
                    Colar(caixa, QString::fromLatin1(c.colado), via);
                EXPECT_EQ(caixa->text(), QString::fromLatin1(esperado ? esperado : c.texto));
                EXPECT_EQ(Mostrados(avisos), esperado ? QStringList{} : QStringList{caixa == &numeros ? positivos : todos});
                caixa->hide();
            }
        }
    }
}

// Where context menus show no shortcuts the menu's Paste goes through the box's rule still.
TEST(FilteredLineEdit, TheMenusPasteWithoutItsShortcutKeepsTheRule)
{
    ScopedScriptedDialogs avisos;
    avisos.QueueAnswer(mrOk);
    QCoreApplication::setAttribute(Qt::AA_DontShowShortcutsInContextMenus);
    TFilteredLineEdit caixa;
    caixa.SetNumbersOnly(true);
    caixa.show();
    caixa.activateWindow();
    caixa.setFocus();
    Colar(&caixa, QStringLiteral("10.50"), TColagem::Menu);
    QCoreApplication::setAttribute(Qt::AA_DontShowShortcutsInContextMenus, false);
    EXPECT_EQ(caixa.text(), QString());
    EXPECT_EQ(Mostrados(avisos), QStringList{QStringLiteral("Este campo aceita apenas números positivos.")});
}

// A text box's filters take a paste character by character, as typed; without filters it goes in
// whole, only line breaks dropped.
TEST(FilteredLineEdit, ATextBoxFiltersAPasteAsTyped)
{
    TFilteredLineEdit semSimbolos;
    semSimbolos.SetNoEspecialChar(true);
    TFilteredLineEdit livre;
    for (const TColagem via : Colagens()) {
        SCOPED_TRACE(NomeColagem(via));
        for (TFilteredLineEdit *caixa : {&semSimbolos, &livre}) {
            caixa->show();
            caixa->activateWindow();
            caixa->setFocus();
            caixa->clear();
            Colar(caixa, QStringLiteral("Rua 7, nº 5\n-A"), via);
            EXPECT_EQ(caixa->text(), caixa == &livre ? QStringLiteral("Rua 7, nº 5-A") : QStringLiteral("Rua 7 n 5A"));
            caixa->hide();
        }
    }
}
