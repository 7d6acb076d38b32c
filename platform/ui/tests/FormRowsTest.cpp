/*
 * Declares forms through TFormRows and TFormRow and checks where their controls land in the grid,
 * along with names, captions, buddies, Tab order and pixel geometry. A test declares rows and
 * buttons first, then asks LugarDe for a grid cell and DepoisDoTab for the next stop in the focus
 * chain; neither needs a window on screen. Where positions on screen matter, the widget is
 * resized, shown and given a turn of the event loop before they are read, because the layout sets
 * them then. The pixel limits are loose bounds, not exact positions.
 */
#include "platform/ui/FormRows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// Where the grid put a widget: row, column and column span.
struct Lugar {
    // The defaults match no real cell, so a widget that LugarDe does not find compares unequal to
    // an expected place.
    int linha = -1, coluna = -1, colunas = 0;
    bool operator==(const Lugar &) const = default;
};

// Looks at the grid's own items and at one layout level below them. A widget inside a nested
// layout reports the cell of that layout, so an editor and the button beside it can share one
// place. Deeper nesting is not searched, and the row span is read but dropped.
Lugar LugarDe(QGridLayout *grade, QWidget *w)
{
    for (int i = 0; i < grade->count(); ++i) {
        int linha, coluna, linhas, colunas;
        grade->getItemPosition(i, &linha, &coluna, &linhas, &colunas);
        QLayoutItem *item = grade->itemAt(i);
        if (item->widget() == w) return {linha, coluna, colunas};
        if (QLayout *l = item->layout())
            for (int j = 0; j < l->count(); ++j)
                if (l->itemAt(j)->widget() == w) return {linha, coluna, colunas};
    }
    return {};
}

QLabel *Rotulo(QWidget *area, const QString &texto)
{
    // findChildren also goes down through nested children; the first label with exactly this text
    // wins, and null comes back when there is none.
    for (QLabel *l : area->findChildren<QLabel *>())
        if (l->text() == texto) return l;
    return nullptr;
}

// The control Tab goes to after `w`.
QWidget *DepoisDoTab(QWidget *w)
{
    // Steps before it tests, so a widget that takes Tab is not its own answer at once. The chain
    // is a ring: with no other Tab stop the loop comes back to `w`, and it ends only if some
    // widget in the ring accepts Tab. Visibility is not looked at, so forms not yet shown work
    // too.
    do w = w->nextInFocusChain();
    while (!(w->focusPolicy() & Qt::TabFocus));
    return w;
}

}  // namespace

TEST(TFormRows, EachRowMakesItsNamedControlsBesideTheirCaptionsAndTabFollowsTheDeclaration)
{
    QWidget area, outro;
    // Two pairs make four grid columns: 0 and 2 for captions, 1 and 3 for controls.
    TFormRows form(&area, 2);
    TFormRow primeira = form.Linha();
    // The leading 2 is the number of pairs the control covers, not a number of grid columns.
    auto *nome = primeira.Campo<QLineEdit>(2, "edtNome", "Nome");
    TFormRow segunda = form.Linha();
    auto *fone = new QLineEdit(&outro);  // made elsewhere: placed, it is the area's
    segunda.Por("Fone", fone);
    // A caption given as a name and a text gives its label an objectName as well, checked below.
    auto *cidade = segunda.Campo<QLineEdit>("edtCidade", {"lblCidade", QStringLiteral("Cidade")});
    QLabel *rotuloCidade = segunda.Rotulo();
    auto *botao = segunda.AoLado<QPushButton>("btnCidade", QStringLiteral("..."));
    // Controle makes no caption and starts in the caption's column; Campo with an empty caption,
    // on the next line, leaves that column blank.
    auto *painel = form.Linha().Controle<QCheckBox>(2, "chkAtivo", QStringLiteral("Ativo"));
    auto *soControle = form.Linha().Campo<QCheckBox>(2, "chkBloqueado", "");
    auto *ok = form.Botao<QPushButton>("btnOk", QStringLiteral("OK"));
    auto *cancelar = form.Botao<QPushButton>("btnCancelar", QStringLiteral("Cancelar"));
    // With no outer layout given, the form's grid is the area's own layout.
    ASSERT_EQ(area.layout(), form.Grade());
    struct Caso {
        const char *item;
        QWidget *w;
        const char *nome;
        Lugar lugar;
    };
    // Spans count grid columns: Campo over two pairs starts at 1 and takes 2 * 2 - 1 = 3, while
    // Controle starts at 0 and takes 4. Rows 0 to 3 hold the declared rows, row 4 the free height
    // and row 5 the buttons.
    for (const Caso &c : {Caso{"a control over two pairs", nome, "edtNome", {0, 1, 3}},
                          Caso{"a control of one pair", fone, "", {1, 1, 1}},
                          Caso{"an editor beside its button", cidade, "edtCidade", {1, 3, 1}},
                          Caso{"the button", botao, "btnCidade", {1, 3, 1}},
                          Caso{"no caption: the caption's column too", painel, "chkAtivo", {2, 0, 4}},
                          Caso{"a blank caption: the controls' column", soControle, "chkBloqueado", {3, 1, 3}},
                          Caso{"a caption named", rotuloCidade, "lblCidade", {1, 2, 1}},
                          Caso{"the buttons after the height left", ok, "btnOk", {5, 0, 4}}}) {
        SCOPED_TRACE(c.item);
        // A failed ASSERT leaves the test here, before the null pointer is used below.
        ASSERT_NE(c.w, nullptr);
        // `fone` was placed with Por and never given a name, so an empty objectName is expected
        // for it.
        EXPECT_EQ(c.w->objectName(), QLatin1String(c.nome));
        EXPECT_EQ(LugarDe(form.Grade(), c.w), c.lugar);
        EXPECT_EQ(c.w->parentWidget(), &area);
    }
    // The three are Nome, Fone and Cidade; a check box draws its own text without a QLabel.
    EXPECT_EQ(area.findChildren<QLabel *>().size(), 3) << "no label for the blank caption";
    EXPECT_EQ(rotuloCidade->text(), QStringLiteral("Cidade"));
    EXPECT_EQ(rotuloCidade->buddy(), cidade);
    EXPECT_EQ(Rotulo(&area, QStringLiteral("Fone"))->buddy(), fone);
    EXPECT_EQ(botao->text(), QStringLiteral("..."));
    EXPECT_EQ(form.Grade()->columnStretch(1), form.Grade()->columnStretch(3)) << "the controls share the width";
    // Zero stretch keeps the caption column at its natural width while the control columns take
    // the rest.
    EXPECT_EQ(form.Grade()->columnStretch(0), 0);
    EXPECT_EQ(DepoisDoTab(nome), fone) << "Tab keeps the order of declaring";
    EXPECT_EQ(DepoisDoTab(fone), cidade);
    EXPECT_EQ(DepoisDoTab(cidade), botao);
    EXPECT_EQ(DepoisDoTab(ok), cancelar);

    // 500 pixels is far more than four rows need, so the free height has to show between the rows
    // and the buttons.
    area.resize(400, 500);
    area.show();
    QApplication::processEvents();
    EXPECT_LT(painel->geometry().bottom(), 150) << "the rows keep to the top";
    EXPECT_GT(ok->geometry().bottom(), 450) << "the buttons keep to the bottom";
    EXPECT_GT(ok->geometry().left(), 200) << "and to the right";
}

TEST(TFormRows, TheStretchedControlsRowTakesTheHeightLeftAndTheOtherRowsKeepTheirs)
{
    QWidget area;
    TFormRows form(&area);
    auto *titulo = form.Linha().Campo<QLineEdit>("edtTitulo", "Título");
    auto *notas = form.Linha().Controle<QPlainTextEdit>("mmoNotas");
    // Called between two rows: the row declared afterwards still lands under the memo.
    form.Estica(notas);
    auto *rodape = form.Linha().Campo<QLineEdit>("edtRodape", "Rodapé");
    auto *ok = form.Botao<QPushButton>("btnOk", QStringLiteral("OK"));
    area.resize(300, 600);
    area.show();
    QApplication::processEvents();
    EXPECT_GT(notas->height(), 400) << "the memo fills what is left";
    EXPECT_GT(rodape->geometry().bottom(), 520) << "the rows after it go to the bottom";
    EXPECT_GT(ok->geometry().top(), rodape->geometry().bottom());
    // A gap under 20 pixels shows that no spare height is left between the last row and the
    // buttons once a row is stretched.
    EXPECT_LT(ok->geometry().top() - rodape->geometry().bottom(), 20);
    EXPECT_EQ(titulo->height(), rodape->height());
}

// A dialog of one row and its buttons, sized to its content: the space a form keeps after its rows
// makes it a window that can grow, which Qt raises to 100 pixels; without it, it is as tall as
// its row and buttons.
TEST(TFormRows, WithoutTheSpaceAfterTheRowsADialogIsAsTallAsItsRows)
{
    for (const bool semFolga : {false, true}) {
        QWidget dialogo;
        // The form goes into an outer layout here, so the dialog takes its size from `pagina`,
        // which holds the form's content.
        auto *pagina = new QVBoxLayout(&dialogo);
        TFormRows form(&dialogo, 1, pagina);
        if (semFolga) form.SemFolga();
        form.Linha().Campo<QLineEdit>("edtId", "Id");
        form.Botao<QPushButton>("btnOk", QStringLiteral("OK"));
        // adjustSize works from the size hint, so the dialog need not be shown.
        dialogo.adjustSize();
        if (semFolga)
            EXPECT_EQ(dialogo.height(), pagina->sizeHint().height());
        else
            EXPECT_GE(dialogo.height(), 100);
        // Backs the check for 100 above: if the content alone were that tall, the minimum would
        // prove nothing about the space.
        EXPECT_LT(pagina->sizeHint().height(), 100) << "the row and the buttons alone";
    }
}

// With Acima a pair is one grid column and a declared row takes two grid rows, caption over
// control. The second declared row therefore has its caption in row 2 and its controls in row 3.
TEST(TFormRows, CaptionsAboveStandOnTopOfTheirControlsEachPairOneColumn)
{
    QWidget area;
    TFormRows form(&area, 2, nullptr, TPosicaoRotulo::Acima);
    auto *tipo = form.Linha().Campo<QLineEdit>(2, "edtTipo", "Tipo");
    TFormRow copias = form.Linha();
    auto *numero = copias.Campo<QLineEdit>("edtCopias", {"lblCopias", QStringLiteral("Cópias")});
    QLabel *rotuloCopias = copias.Rotulo();
    // Having no caption, it still goes to the controls' grid row, 3, and not up into the caption's
    // row.
    auto *reduzida = copias.Controle<QCheckBox>("chkReduzida", QStringLiteral("Reduzida"));
    auto *ok = form.Botao<QPushButton>("btnOk", QStringLiteral("OK"));
    struct Caso {
        const char *item;
        QWidget *w;
        Lugar lugar;
    };
    for (const Caso &c : {Caso{"a caption over two pairs", Rotulo(&area, QStringLiteral("Tipo")), {0, 0, 2}},
                          Caso{"its control under it", tipo, {1, 0, 2}},
                          Caso{"a caption of one pair", rotuloCopias, {2, 0, 1}},
                          Caso{"its control", numero, {3, 0, 1}},
                          Caso{"no caption: beside the control", reduzida, {3, 1, 1}},
                          Caso{"the buttons after the height left", ok, {5, 0, 2}}}) {
        SCOPED_TRACE(c.item);
        ASSERT_NE(c.w, nullptr);
        EXPECT_EQ(LugarDe(form.Grade(), c.w), c.lugar);
    }
    EXPECT_EQ(rotuloCopias->objectName(), QStringLiteral("lblCopias"));
    EXPECT_EQ(rotuloCopias->buddy(), numero);
    EXPECT_EQ(form.Grade()->columnStretch(0), form.Grade()->columnStretch(1)) << "the pairs share the width";
    EXPECT_EQ(DepoisDoTab(tipo), numero);
    EXPECT_EQ(DepoisDoTab(numero), reduzida);

    area.resize(300, 400);
    area.show();
    QApplication::processEvents();
    EXPECT_LT(rotuloCopias->geometry().bottom(), numero->geometry().top()) << "the caption on top";
    EXPECT_EQ(rotuloCopias->geometry().left(), numero->geometry().left());
    EXPECT_LT(reduzida->geometry().bottom(), 150) << "the rows keep to the top";
    EXPECT_GT(ok->geometry().bottom(), 350);
}

// SemFolga drops the free space above the buttons, so spare height goes to rows whose controls can
// grow. By Qt's default size policies a QLabel may grow in height and a QLineEdit may not, so the
// two label rows split it.
TEST(TFormRows, ASpreadFormSharesTheHeightAmongTheRowsThatGrowInsteadOfKeepingToTheTop)
{
    for (const bool espalhada : {false, true}) {
        SCOPED_TRACE(espalhada ? "spread" : "kept to the top");
        QWidget area;
        TFormRows form(&area);
        if (espalhada) form.SemFolga();
        auto *titulo = form.Linha().Controle<QLabel>("lblTitulo", QStringLiteral("Título"));
        auto *nome = form.Linha().Campo<QLineEdit>("edtNome", "Nome");
        // The empty string is the caption; the last argument is the text of the label made as the
        // control.
        auto *aviso = form.Linha().Campo<QLabel>("lblAviso", "", QStringLiteral("Aviso"));
        auto *ok = form.Botao<QPushButton>("btnOk", QStringLiteral("OK"));
        area.resize(300, 300);
        area.show();
        QApplication::processEvents();
        EXPECT_GT(ok->geometry().bottom(), 270) << "the buttons keep to the bottom";
        EXPECT_EQ(nome->height(), nome->sizeHint().height()) << "an editor's row does not grow";
        if (espalhada) {
            EXPECT_GT(titulo->height(), 60);
            // One pixel of tolerance covers an odd remainder in the split.
            EXPECT_NEAR(aviso->height(), titulo->height(), 1) << "the rows that grow share the height";
            EXPECT_LT(ok->geometry().top() - aviso->geometry().bottom(), 20) << "none kept above the buttons";
        } else {
            EXPECT_EQ(titulo->height(), titulo->sizeHint().height());
            EXPECT_LT(aviso->geometry().bottom(), 120) << "the rows keep to the top";
        }
    }
}

// NoRotulo puts a control where the caption would go, and the Campo after it, with a blank
// caption, completes that pair instead of opening another.
TEST(TFormRows, AControlInTheCaptionsPlaceStandsBeforeTheControlItChooses)
{
    QWidget area;
    TFormRows form(&area);
    TFormRow usuario = form.Linha();
    auto *um = usuario.NoRotulo<QRadioButton>("rbUm", QStringLiteral("Um"));
    auto *lista = usuario.Campo<QComboBox>("cbLista", "");
    auto *todos = form.Linha().NoRotulo<QRadioButton>("rbTodos", QStringLiteral("Todos"));
    EXPECT_EQ(um->objectName(), QStringLiteral("rbUm"));
    EXPECT_EQ(um->text(), QStringLiteral("Um"));
    EXPECT_EQ(LugarDe(form.Grade(), um), (Lugar{0, 0, 1})) << "in the caption's column";
    EXPECT_EQ(LugarDe(form.Grade(), lista), (Lugar{0, 1, 1})) << "the control beside it";
    EXPECT_EQ(LugarDe(form.Grade(), todos), (Lugar{1, 0, 1}));
    EXPECT_TRUE(area.findChildren<QLabel *>().isEmpty()) << "no caption label";
    EXPECT_EQ(DepoisDoTab(um), lista);
    EXPECT_EQ(DepoisDoTab(lista), todos);

    // With the captions above, it stands on top of the control.
    QWidget acima;
    TFormRows empe(&acima, 2, nullptr, TPosicaoRotulo::Acima);
    TFormRow linha = empe.Linha();
    auto *opcao = linha.NoRotulo<QRadioButton>("rbOpcao");
    auto *escolha = linha.Campo<QComboBox>("cbEscolha", "");
    auto *outra = linha.Campo<QLineEdit>("edtOutra", "Outra");
    EXPECT_EQ(LugarDe(empe.Grade(), opcao), (Lugar{0, 0, 1}));
    EXPECT_EQ(LugarDe(empe.Grade(), escolha), (Lugar{1, 0, 1}));
    // `opcao` and `escolha` fill the first pair in grid rows 0 and 1, so `outra` goes to column 1,
    // in the controls' row.
    EXPECT_EQ(LugarDe(empe.Grade(), outra), (Lugar{1, 1, 1})) << "the next pair after it";
}

// Declared left, right, left, the buttons show as Filtrar, Apagar, space, Sair, yet Tab visits
// them as declared: Filtrar, Sair, Apagar.
TEST(TFormRows, ButtonsAtTheLeftOfTheButtonsRowStayBeforeItsSpaceInTheOrderDeclared)
{
    QWidget area;
    TFormRows form(&area);
    auto *nome = form.Linha().Campo<QLineEdit>("edtNome", "Nome");
    auto *filtrar = form.BotaoAEsquerda<QPushButton>("btnFiltrar", QStringLiteral("Filtrar"));
    auto *sair = form.Botao<QPushButton>("btnSair", QStringLiteral("Sair"));
    auto *apagar = form.BotaoAEsquerda<QPushButton>("btnApagar", QStringLiteral("Apagar"));
    EXPECT_EQ(apagar->objectName(), QStringLiteral("btnApagar"));
    EXPECT_EQ(apagar->parentWidget(), &area);
    EXPECT_EQ(DepoisDoTab(nome), filtrar) << "Tab keeps the order of declaring";
    EXPECT_EQ(DepoisDoTab(filtrar), sair);
    EXPECT_EQ(DepoisDoTab(sair), apagar);

    area.resize(500, 300);
    area.show();
    QApplication::processEvents();
    EXPECT_LT(filtrar->geometry().left(), 20) << "the first one at the left end";
    EXPECT_LT(filtrar->geometry().right(), apagar->geometry().left());
    // Both left buttons end before 200 of the 500 pixels and Sair starts past 400, so the space
    // lies between the two groups.
    EXPECT_LT(apagar->geometry().right(), 200);
    EXPECT_GT(sair->geometry().left(), 400) << "the others keep to the right";
    EXPECT_EQ(filtrar->geometry().top(), sair->geometry().top());
    EXPECT_GT(sair->geometry().bottom(), 250);
}
