#include "platform/ui/FormRows.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Where the grid put a widget: row, column and column span.
struct Lugar {
    int linha = -1, coluna = -1, colunas = 0;
    bool operator==(const Lugar &) const = default;
};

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
    for (QLabel *l : area->findChildren<QLabel *>())
        if (l->text() == texto) return l;
    return nullptr;
}

}  // namespace

TEST(LayOutRows, EachRowPutsItsCaptionsBesideTheirControlsAndTabFollowsTheRows)
{
    QWidget area, outro;
    auto *nome = new QLineEdit(&area);
    auto *fone = new QLineEdit(&outro);  // made elsewhere: laid out, it is the area's
    auto *cidade = new QLineEdit(&area);
    auto *botao = new QPushButton(QStringLiteral("..."), &area);
    auto *painel = new QWidget(&area);
    QGridLayout *grade = LayOutRows(&area, 2, {
        {{QStringLiteral("Nome"), nome, 2}},
        {{QStringLiteral("Fone"), fone}, {QStringLiteral("Cidade"), cidade, botao}},
        {{painel, 2}},
    });
    ASSERT_EQ(area.layout(), grade);
    struct Caso {
        const char *item;
        QWidget *w;
        Lugar lugar;
    };
    for (const Caso &c : {Caso{"a control over two pairs", nome, {0, 1, 3}}, Caso{"a control of one pair", fone, {1, 1, 1}},
                          Caso{"an editor beside its button", cidade, {1, 3, 1}}, Caso{"the button", botao, {1, 3, 1}},
                          Caso{"no caption: the caption's column too", painel, {2, 0, 4}},
                          Caso{"a caption", Rotulo(&area, QStringLiteral("Cidade")), {1, 2, 1}}}) {
        SCOPED_TRACE(c.item);
        ASSERT_NE(c.w, nullptr);
        EXPECT_EQ(LugarDe(grade, c.w), c.lugar);
        EXPECT_EQ(c.w->parentWidget(), &area);
    }
    EXPECT_EQ(Rotulo(&area, QStringLiteral("Fone"))->buddy(), fone);
    EXPECT_EQ(grade->columnStretch(1), grade->columnStretch(3)) << "the controls share the width";
    EXPECT_EQ(grade->columnStretch(0), 0);
    EXPECT_EQ(nome->nextInFocusChain(), cidade) << "Tab keeps the order of making";
}

TEST(StretchRow, TheControlsRowTakesTheHeightLeftAndTheOtherRowsKeepTheirs)
{
    QWidget area;
    auto *titulo = new QLineEdit(&area);
    auto *notas = new QPlainTextEdit(&area);
    auto *rodape = new QLineEdit(&area);
    QGridLayout *grade = LayOutColumn(&area, {{QStringLiteral("Título"), titulo}, {notas}, {QStringLiteral("Rodapé"), rodape}});
    StretchRow(grade, notas);
    area.resize(300, 600);
    area.show();
    QApplication::processEvents();
    EXPECT_GT(notas->height(), 400) << "the memo fills what is left";
    EXPECT_GT(rodape->geometry().bottom(), 550) << "the rows after it go to the bottom";
    EXPECT_EQ(titulo->height(), rodape->height());
}
