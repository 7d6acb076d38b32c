#include "foundation/forms/DBEditEx.h"
#include "foundation/forms/EditEx.h"
#include "foundation/forms/EditNumericEx.h"
#include "foundation/forms/tests/Janela.h"
#include "foundation/tests/QtPrinters.h"
#include "platform/db/MemTable.h"
#include "platform/ui/tests/Colagem.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// The screens' figure boxes side by side: digits only, a money value of at most 10.000 and a
// currency field of at most 100 (two places, no minus).
class ColagemNumerosTest : public testing::Test {
protected:
    void SetUp() override
    {
        tabela.FieldDefs().Add("valor", ftCurrency);
        tabela.CreateDataSet();
        tabela.Append();
        tabela.Post();
        digitos = janela.Add(new TEditEx);
        digitos->SetNumbersOnly(true);
        valor = janela.Add(new TEditNumericEx);
        valor->SetMaxValue(Currency::fromInt(10000));
        campo = janela.Add(new TDBEditEx);
        campo->SetDataBinding(&tabela, QStringLiteral("valor"));
        campo->SetMaxValue(100);
        outro = janela.Add(new QLineEdit);
        janela.Mostrar();
        outro->setFocus();
    }
    // The box holds 7 (as each box shows it), or nothing when `vazia`, and has the focus, all of
    // it selected as on entry.
    void Preparar(QLineEdit *caixa, bool vazia)
    {
        if (caixa == campo) {
            tabela.Edit();
            if (vazia)
                tabela.FieldByName("valor").Clear();
            else
                tabela.FieldByName("valor").AsString = QStringLiteral("7");
            tabela.Post();
        } else if (caixa == valor) {
            valor->SetValue(Currency::fromInt(7));
        } else {
            digitos->setText(QStringLiteral("7"));
        }
        caixa->setFocus();
        if (vazia) caixa->clear();
    }

    ScopedScriptedDialogs avisos;
    TFDMemTable tabela;
    Janela janela;
    TEditEx *digitos = nullptr;
    TEditNumericEx *valor = nullptr;
    TDBEditEx *campo = nullptr;
    QLineEdit *outro = nullptr;
};

}  // namespace

// Every figure box takes a paste whole, over the selection, when its whole text then is a value
// it takes, and otherwise keeps its text and says what it takes; by Ctrl+V, the context menu's
// Paste and a drop alike. What it took is its value once left.
TEST_F(ColagemNumerosTest, AFigureBoxTakesAPasteWholeOrRefusesItWhole)
{
    const QStringList avisoDe[] = {{QStringLiteral("Este campo aceita apenas números positivos.")},
                                   {QStringLiteral("Este campo aceita apenas números, com até 4 casas decimais, até 10.000.")},
                                   {QStringLiteral("Este campo aceita apenas números, com até 2 casas decimais, de 0 a 100.")}};
    struct Caso {
        const char *colado;
        const char *caixa[3];  // what the digits, value and field boxes hold after; nullptr: refused
    };
    for (const Caso &c : {
             Caso{"10.50", {nullptr, nullptr, nullptr}},
             Caso{"-5", {nullptr, "-5", nullptr}},
             Caso{"5e3", {nullptr, nullptr, nullptr}},
             Caso{"1,5*5", {nullptr, nullptr, nullptr}},
             Caso{"R$ 5", {nullptr, nullptr, nullptr}},
             Caso{"1.234,56", {"1234,56", "1234,56", nullptr}},
             Caso{" 12,5 ", {"12,5", "12,5", "12,5"}},
             Caso{"99,99", {"99,99", "99,99", "99,99"}},
             Caso{"20.000", {"20000", nullptr, nullptr}},
             Caso{"1,23456", {"1,23456", nullptr, nullptr}},
         }) {
        for (const TColagem via : {TColagem::CtrlV, TColagem::Menu, TColagem::Soltar}) {
            QLineEdit *const caixas[] = {digitos, valor, campo};
            for (int k = 0; k < 3; ++k) {
                QLineEdit *caixa = caixas[k];
                SCOPED_TRACE(testing::Message() << c.colado << " into box " << k << " by " << NomeColagem(via));
                // A drop lands at a point and replaces no selection: into an empty box.
                Preparar(caixa, via == TColagem::Soltar);
                const QString antes = caixa->text();
                const char *esperado = c.caixa[k];
                if (!esperado) avisos.QueueAnswer(mrOk);
                Colar(caixa, QString::fromLatin1(c.colado), via);
                EXPECT_EQ(caixa->text(), esperado ? QString::fromLatin1(esperado) : antes);
                EXPECT_EQ(Mostrados(avisos), esperado ? QStringList{} : avisoDe[k]);
                outro->setFocus();
                QCoreApplication::processEvents();
                if (!esperado) continue;
                const Currency lido = *Currency::parse(QString::fromLatin1(esperado).trimmed(), QLatin1Char(','));
                if (caixa == valor) EXPECT_EQ(valor->Value(), lido);
                if (caixa == campo) EXPECT_EQ(tabela.FieldByName("valor").GetAsCurrency(), lido);
            }
        }
    }
}

// A drop on a box not yet focused focuses it first, as a click would: a formatted value gives
// way to the text the box edits, and the drop is a change of the box.
TEST_F(ColagemNumerosTest, ADropOnAnUnfocusedBoxGoesIntoTheTextItEdits)
{
    valor->SetDisplayFormat(QStringLiteral("#,##0.00"));
    valor->SetValue(Currency());
    ASSERT_EQ(valor->text(), QStringLiteral("0,00"));
    int saidas = 0;
    QObject::connect(valor, &TCustomEditEx::OnExit, [&] { saidas += valor->Alterado(); });
    Soltar(valor, QStringLiteral("12,5"), valor->rect().center());
    EXPECT_TRUE(valor->hasFocus());
    outro->setFocus();
    EXPECT_EQ(valor->Value(), Currency::fromRaw(125000));
    EXPECT_EQ(saidas, 1);
    EXPECT_EQ(Mostrados(avisos), QStringList{});
}
